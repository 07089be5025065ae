// SPDX-License-Identifier: MIT
#include "cli/encoding.h"

#include <array>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace cli {
namespace {

// Windows-1252 0x80-0x9F; 0 where the code page assigns nothing.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// ISO-8859-15 is ISO-8859-1 but for these eight places.
char32_t iso885915(unsigned char byte)
{
    // Bytes outside the eight keep their own number as code point, so 0x80-0x9F come out as C1
    // controls, which appendUtf8() can then escape.
    switch (byte) {
    case 0xA4: return 0x20AC;
    case 0xA6: return 0x0160;
    case 0xA8: return 0x0161;
    case 0xB4: return 0x017D;
    case 0xB8: return 0x017E;
    case 0xBC: return 0x0152;
    case 0xBD: return 0x0153;
    case 0xBE: return 0x0178;
    default: return byte;
    }
}

std::string lower(std::string_view text)
{
    std::string out(text);
    // Only A-Z change, whatever the locale; bytes of accented letters pass through untouched.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return out;
}

void appendEscaped(std::string& out, unsigned char byte)
{
    // Room for a backslash, an x, two hexadecimal digits and the closing null: byte 0x1B gives
    // \x1B.
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    out += escaped;
}

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The length of the well-formed UTF-8 sequence at the start of `text` and
// its code point; 0 when the first byte starts none (RFC 3629: no overlong
// forms, no surrogates, nothing past U+10FFFF).
std::size_t utf8Sequence(std::string_view text, char32_t& c)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only start overlong forms, and 0xF5 upwards
    // because they would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    // The lead byte alone does not rule out every bad form: E0 80 80 decodes to 0, below the
    // minimum 0x800 for three bytes. By now `c` has been overwritten, so a caller must ignore it
    // when the result is 0.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

// Checks nothing: a lone surrogate is written as three bytes like its neighbours, and
// Utf16Decoder::unpaired() relies on that. U+20AC gives E2 82 AC.
void appendCodePoint(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

// Each encoding with its name first, then its other spellings, in small
// letters.
struct EncodingNames {
    Encoding encoding;
    // Rows with fewer than four spellings end in empty views, which the loops over the names must
    // skip.
    std::array<std::string_view, 4> names;
};
// The order of the rows matters to encodingList(), whose `from` is an index into them. A plain
// "utf-16" means little endian.
constexpr EncodingNames kEncodingNames[] = {
    {Encoding::Utf8, {"utf-8", "utf8"}},
    {Encoding::Windows1252, {"windows-1252", "cp1252", "windows1252"}},
    {Encoding::Iso885915, {"iso-8859-15", "iso8859-15", "latin9", "latin-9"}},
    {Encoding::Utf16Le, {"utf-16le", "utf16le", "utf-16"}},
    {Encoding::Utf16Be, {"utf-16be", "utf16be"}},
};

std::optional<Encoding> encodingFromName(std::string_view name)
{
    const std::string n = lower(name);
    for (const EncodingNames& row : kEncodingNames)
        for (std::string_view spelling : row.names)
            if (!spelling.empty() && n == spelling)
                return row.encoding;
    return std::nullopt;
}

std::string_view encodingName(Encoding encoding)
{
    for (const EncodingNames& row : kEncodingNames)
        if (row.encoding == encoding)
            return row.names.front();
    // Reached only for a value with no row in the table; the result is then an empty view.
    return {};
}

std::string encodingList(std::string_view last, std::size_t from)
{
    std::string list;
    const std::size_t count = std::size(kEncodingNames);
    for (std::size_t k = from; k < count; ++k) {
        // `last` replaces the comma before the final name only. With `from` 3 and " o " the list
        // is "utf-16le o utf-16be"; a single name gets no separator, and a `from` past the end
        // gives "".
        if (k > from)
            list += k + 1 == count ? std::string(last) : std::string(", ");
        list += kEncodingNames[k].names.front();
    }
    return list;
}

std::vector<std::vector<std::string_view>> encodingSpellings()
{
    std::vector<std::vector<std::string_view>> spellings;
    for (const EncodingNames& row : kEncodingNames) {
        spellings.emplace_back();
        for (std::string_view spelling : row.names)
            if (!spelling.empty())
                spellings.back().push_back(spelling);
    }
    return spellings;
}

bool isAscii(std::string_view text)
{
    // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
    // the cast.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void appendUtf8(std::string& out, std::string_view text, Encoding encoding, bool escapeControls)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        char32_t c = byte;
        std::size_t length = 1;
        bool valid = true;
        switch (encoding) {
        case Encoding::Utf16Le:
        case Encoding::Utf16Be: // read as UTF-8, once transcoded
        case Encoding::Utf8:
            length = utf8Sequence(text.substr(i), c);
            valid = length != 0;
            // An invalid byte still counts as one, so the loop moves on and tries again at the
            // very next byte. A cut E2 82 is thus escaped as two separate bytes.
            length = std::max<std::size_t>(length, 1);
            break;
        case Encoding::Windows1252:
            if (byte >= 0x80 && byte <= 0x9F) {
                c = kWindows1252High[byte - 0x80];
                // A place the code page leaves unassigned is 0 in the table; the byte is escaped
                // rather than written as U+0000.
                valid = c != 0;
            }
            break;
        case Encoding::Iso885915: c = iso885915(byte); break;
        }
        // The escape shows the source bytes, not the code point: U+0085 read from UTF-8 gives
        // \xC2\x85, but \x85 from ISO-8859-15.
        if (!valid || (escapeControls && isControl(c)))
            for (std::size_t k = 0; k < length; ++k)
                appendEscaped(out, static_cast<unsigned char>(text[i + k]));
        else
            appendCodePoint(out, c);
        i += length;
    }
}

void appendInEncoding(std::string& out, std::string_view utf8, Encoding encoding)
{
    if (textEncoding(encoding) == Encoding::Utf8) {
        out += utf8;
        return;
    }
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(char(c));
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
            // Leads C2 and C3 cover U+0080 to U+00FF, written as the byte of the same number: C3
            // B3 gives 0xC0 | 0x33, that is 0xF3.
            out.push_back(char(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F)));
        } else {
            out.push_back('?');
            // Skipping the continuation bytes leaves one question mark per character, not one per
            // byte.
            while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80)
                ++i;
        }
    }
}

void Utf16Decoder::unpaired(char16_t surrogate, std::string& out, std::vector<Fault>& faults)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "%04X", unsigned(surrogate));
    faults.push_back(
        {line_, std::string("un carácter UTF-16 está roto: la mitad 0x") + hex + " de un par sustituto, sin la otra."});
    // The half is kept as a three-byte sequence, which is not valid UTF-8 but which Utf16Encoder
    // turns back into the same unit: D800 becomes ED A0 80 and then D800 again.
    appendCodePoint(out, surrogate);
}

void Utf16Decoder::unit(char16_t u, std::string& out, std::vector<Fault>& faults)
{
    // A high surrogate waits here for its other half, even from one decode() call to the next; 0
    // means none is waiting.
    if (highSurrogate_) {
        const char16_t high = highSurrogate_;
        highSurrogate_ = 0;
        if (u >= 0xDC00 && u <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is U+1F600.
            appendCodePoint(out, 0x10000 + ((char32_t(high) - 0xD800) << 10) + (u - 0xDC00));
            afterCr_ = false;
            return;
        }
        // Reported before `u` is looked at, so the fault carries the line the half stood on even
        // if `u` ends it. `u` is then handled as usual and may itself be a high surrogate.
        unpaired(high, out, faults);
    }
    if (u >= 0xD800 && u <= 0xDBFF) {
        highSurrogate_ = u;
        return;
    }
    if (u >= 0xDC00 && u <= 0xDFFF)
        unpaired(u, out, faults);
    else
        appendCodePoint(out, u);
    // The line count, for the messages.
    if (u == '\r' || (u == '\n' && !afterCr_))
        ++line_;
    // Lets the LF of a CRLF go uncounted, since its CR has already moved the line on.
    afterCr_ = u == '\r';
}

void Utf16Decoder::decode(std::string_view bytes, std::string& out, std::vector<Fault>& faults)
{
    std::size_t i = 0;
    const auto pair = [&](unsigned char first, unsigned char second) {
        return bigEndian_ ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
    };
    // Input may be cut at any byte: a first half left by the previous call is joined to this
    // call's first byte, and the pairs then start at index 1. -1 marks no leftover, as 0 is a
    // possible byte.
    if (oddByte_ >= 0 && !bytes.empty()) {
        unit(pair(static_cast<unsigned char>(oddByte_), static_cast<unsigned char>(bytes[0])), out, faults);
        oddByte_ = -1;
        i = 1;
    }
    for (; i + 1 < bytes.size(); i += 2)
        unit(pair(static_cast<unsigned char>(bytes[i]), static_cast<unsigned char>(bytes[i + 1])), out, faults);
    if (i < bytes.size())
        oddByte_ = static_cast<unsigned char>(bytes[i]);
}

void Utf16Decoder::finish(std::string& out, std::vector<Fault>& faults)
{
    // The waiting surrogate came before the stray byte, so it is reported first. Both are reset
    // once reported, and the stray byte is not added to `out` but kept in lastByte_.
    if (highSurrogate_) {
        unpaired(highSurrogate_, out, faults);
        highSurrogate_ = 0;
    }
    if (oddByte_ >= 0) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%02X", unsigned(oddByte_));
        faults.push_back({line_, std::string("la entrada UTF-16 acaba en un byte suelto, 0x") + hex
                                     + ", que no forma ningún carácter."});
        lastByte_ = char(oddByte_);
        oddLast_ = true;
        oddByte_ = -1;
    }
}

// What Utf16Decoder writes, and the program's texts, are well formed: the
// lead byte alone tells the length.
std::size_t Utf16Encoder::sequenceLength(unsigned char lead)
{
    // A continuation byte would be taken for a two-byte lead, so the text must start on a
    // character boundary.
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

void Utf16Encoder::put(char16_t u, std::string& out) const
{
    const char high = char(u >> 8);
    const char low = char(u & 0xFF);
    out.push_back(bigEndian_ ? high : low);
    out.push_back(bigEndian_ ? low : high);
}

void Utf16Encoder::encode(std::string_view utf8, std::string& out)
{
    std::string_view text = utf8;
    if (!waiting_.empty()) {
        // The rest of the sequence an earlier text ended in the middle of.
        const std::size_t missing = sequenceLength(static_cast<unsigned char>(waiting_[0])) - waiting_.size();
        // The new text may still be too short: with E2 waiting and only 82 arriving, one byte is
        // still missing and the sequence goes on waiting.
        const std::size_t take = std::min(missing, text.size());
        waiting_.append(text.substr(0, take));
        text.remove_prefix(take);
        if (take < missing)
            return;
        const std::string sequence = std::move(waiting_);
        // Must be empty before the call below, which would otherwise try to complete it again.
        // That call gets one whole sequence, so it goes no deeper.
        waiting_.clear();
        encode(sequence, out);
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = byte(i);
        const std::size_t length = sequenceLength(lead);
        if (i + length > text.size()) {
            // A sequence cut by the end of the text is held back whole; nothing of it is written
            // until the next call brings the rest.
            waiting_.assign(text.substr(i));
            return;
        }
        char32_t c = 0;
        switch (length) {
        case 1: c = lead; break;
        case 2: c = char32_t(lead & 0x1F) << 6 | (byte(i + 1) & 0x3F); break;
        case 3: c = char32_t(lead & 0x0F) << 12 | char32_t(byte(i + 1) & 0x3F) << 6 | (byte(i + 2) & 0x3F); break;
        default:
            c = char32_t(lead & 0x07) << 18 | char32_t(byte(i + 1) & 0x3F) << 12 | char32_t(byte(i + 2) & 0x3F) << 6
                | (byte(i + 3) & 0x3F);
            break;
        }
        if (c >= 0x10000) {
            // The reverse of Utf16Decoder::unit(): U+1F600 less 0x10000 is 0xF600, whose upper
            // bits 0x3D give D83D and lower ten bits 0x200 give DE00.
            put(char16_t(0xD800 + ((c - 0x10000) >> 10)), out);
            put(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)), out);
        } else {
            put(char16_t(c), out);
        }
        i += length;
    }
}

} // namespace cli
