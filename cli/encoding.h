// SPDX-License-Identifier: MIT
// The encodings a CSV or a list of amounts may come in, turned into UTF-8
// for what the program reads (header names, amounts) and shows (messages).
// The bytes written to standard output are always the input's own.
//
// Three encodings cover what Spanish users' files are written in: UTF-8,
// Windows-1252 (what Excel still writes for "CSV") and ISO-8859-15. The two
// single-byte ones are fixed tables, written out here rather than asked of
// iconv: the program must decode the same way on Windows, whose C library
// has no iconv, and must show every byte it cannot decode instead of
// stopping at it, which iconv does not do.
//
// UTF-16 (Excel's "Texto Unicode") is not read as it stands: the readers
// see it transcoded to UTF-8 as it is read (Utf16Decoder), and what they
// write is transcoded back (Utf16Encoder), so that the bytes written are
// still the input's own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

enum class Encoding { Utf8, Windows1252, Iso885915, Utf16Le, Utf16Be };

// "utf-8", "windows-1252", "iso-8859-15", "utf-16le", "utf-16be" and their
// usual other spellings ("UTF8", "cp1252", "latin9", "utf-16" for the
// little-endian one Windows writes...), in any case; nothing for anything
// else.
std::optional<Encoding> encodingFromName(std::string_view name);

// The encodings' names as the help and the messages list them, from the
// same table: "utf-8, windows-1252, iso-8859-15, utf-16le, utf-16be" with
// `last` ", " and `from` 0; "windows-1252, iso-8859-15, utf-16le o utf-16be"
// with `last` " o " and `from` 1 (the default, UTF-8, apart).
std::string encodingList(std::string_view last, std::size_t from = 0);
// An encoding's name as the list writes it: "utf-8".
std::string_view encodingName(Encoding encoding);
// Every encoding's spellings, its name first, in the list's order: what
// the manual pages name.
std::vector<std::vector<std::string_view>> encodingSpellings();

inline bool isUtf16(Encoding encoding)
{
    return encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be;
}

// The encoding of the text the readers see: UTF-8 for UTF-16 input.
inline Encoding textEncoding(Encoding encoding)
{
    return isUtf16(encoding) ? Encoding::Utf8 : encoding;
}

// Appends `text` in UTF-8. A byte that is not valid in the encoding (a
// broken UTF-8 sequence, a byte Windows-1252 leaves unassigned) is written
// as "\xNN"; so are control characters when `escapeControls` is set. The
// result is always valid UTF-8.
void appendUtf8(std::string& out, std::string_view text, Encoding encoding, bool escapeControls);

// Appends `utf8`, text of ours such as an amount in words, in `encoding`,
// so that it matches the bytes of the input around it. Its letters are all
// in Latin-1 ("á", "ñ"), which the two single-byte encodings hold at the
// same places; any other character would be written as "?".
void appendInEncoding(std::string& out, std::string_view utf8, Encoding encoding);

// True when `text` is plain ASCII, the same in every encoding here.
bool isAscii(std::string_view text);

// Appends code point `c` in UTF-8.
void appendCodePoint(std::string& out, char32_t c);

// UTF-16 to UTF-8, in blocks as they are read: a character split between
// two blocks (an odd byte, the two halves of a surrogate pair) waits for
// the next. The round trip through Utf16Encoder gives back every unit, even
// of a broken input: an unpaired surrogate is written as UTF-8 would write
// it if it allowed surrogates (as WTF-8 does), bytes no UTF-8 text holds,
// which messages show as \xNN. An odd last byte is no part of the text: it
// is left for the caller (oddByte()), which writes a CSV back, to write
// after everything else.
// Each of them is a fault, for the caller to report.
class Utf16Decoder {
public:
    struct Fault {
        long line;        // from 1, counted as the readers count: LF, CR LF or CR ends a line
        std::string what; // in Spanish, for a message
    };

    explicit Utf16Decoder(bool bigEndian)
        : bigEndian_(bigEndian)
    {}
    // Appends the UTF-8 of the next bytes of the input; faults are added
    // to `faults`.
    void decode(std::string_view bytes, std::string& out, std::vector<Fault>& faults);
    // The end of the input: what was waiting for more.
    void finish(std::string& out, std::vector<Fault>& faults);
    // After finish(), the input's odd last byte, or "".
    std::string_view oddByte() const { return std::string_view(&lastByte_, oddLast_ ? 1 : 0); }

private:
    void unit(char16_t u, std::string& out, std::vector<Fault>& faults);
    void unpaired(char16_t surrogate, std::string& out, std::vector<Fault>& faults);

    bool bigEndian_;
    int oddByte_ = -1; // the first byte of a unit, waiting for its second
    char lastByte_ = 0;
    bool oddLast_ = false;
    char16_t highSurrogate_ = 0; // waiting for its low half
    bool afterCr_ = false;
    long line_ = 1;
};

// The way back: UTF-8 (as Utf16Decoder writes it, and the program's own
// texts) to UTF-16. A sequence split between two calls waits for the next.
class Utf16Encoder {
public:
    explicit Utf16Encoder(bool bigEndian)
        : bigEndian_(bigEndian)
    {}
    void encode(std::string_view utf8, std::string& out);

private:
    static std::size_t sequenceLength(unsigned char lead);
    void put(char16_t u, std::string& out) const;

    bool bigEndian_;
    std::string waiting_; // the start of a sequence
};

} // namespace cli
