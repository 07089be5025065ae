// SPDX-License-Identifier: MIT
// Fuzz target for cambix-convertir's CSV converter, on what users hand it:
// any bytes, any layout options.
//
// Input layout: byte 0 picks the delimiter (;  ,  tab) and the column (1 to
// 3); byte 1 the preamble (0 to 2 lines), no header (bit 2), the encoding
// (bits 3-4: UTF-8, Windows-1252, ISO-8859-15, UTF-16LE), the separator
// (bit 5), the totals (bit 6) and whether the input is read three bytes at
// a time (bit 7), which splits characters and line ends between blocks;
// the rest is the file.
//
// Properties checked besides the sanitizers' own:
//  - a usage error writes nothing;
//  - otherwise the output is the input, byte for byte, with one field put
//    before each record's line end (a heading on the header, a figure or
//    nothing on a row) and nothing else: each record in gives one record
//    out, and a refused cell leaves its row whole. The records are found
//    here by a splitter of this file's own, not by the program's reader;
//  - a UTF-16 input (by its mark, or by the encoding) comes back in
//    UTF-16: read back to UTF-8 by this file's own decoder, which keeps
//    broken units as the program does, input and output pass the same
//    checks.
#include "cli/streams.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void fail(const char* what, std::string_view input, std::string_view output)
{
    std::fprintf(stderr, "%s\ninput:  '%.*s'\noutput: '%.*s'\n", what, int(input.size()), input.data(),
                 int(output.size()), output.data());
    std::abort();
}

// One record of RFC 4180 as spreadsheets write it: its bytes without the
// line end, and the line end ("\n", "\r\n", "\r" or "" at the end of the
// input). `open` when the input ends inside quotes.
struct Record {
    std::string_view body;
    std::string_view end;
    bool open = false;
};

Record nextRecord(std::string_view input, char delimiter)
{
    bool quoted = false;
    bool atFieldStart = true;
    for (std::size_t i = 0; i < input.size(); ++i) {
        const char c = input[i];
        if (quoted) {
            if (c == '"') {
                const bool doubled = i + 1 < input.size() && input[i + 1] == '"';
                quoted = doubled;
                i += doubled;
            }
            continue;
        }
        if (c == '\n')
            return {input.substr(0, i), input.substr(i, 1)};
        if (c == '\r' && i + 1 < input.size() && input[i + 1] == '\n')
            return {input.substr(0, i), input.substr(i, 2)};
        if (c == '\r')
            return {input.substr(0, i), input.substr(i, 1)};
        if (c == '"' && atFieldStart)
            quoted = true;
        atFieldStart = c == delimiter;
    }
    return {input, {}, quoted};
}

// The field cambix-convertir adds: empty, a figure (quoted when it holds
// the delimiter), or the heading. Its length in `output`, or npos.
std::size_t addedField(std::string_view output, bool header, char delimiter)
{
    if (header) {
        const std::size_t close = output.find(')');
        const bool ok = output.starts_with("Importe (") && close == 12;
        return ok ? close + 1 : std::string_view::npos;
    }
    const bool quoted = output.starts_with('"');
    std::size_t i = quoted ? 1 : 0;
    while (i < output.size()
           && ((output[i] >= '0' && output[i] <= '9') || output[i] == '-' || output[i] == ',' || output[i] == '.'
               || output[i] == 'E'))
        ++i;
    if (quoted) {
        const bool closed = i < output.size() && output[i] == '"';
        return closed && output.substr(1, i - 1).find(delimiter) != std::string_view::npos ? i + 1
                                                                                           : std::string_view::npos;
    }
    return output.substr(0, i).find(delimiter) == std::string_view::npos ? i : std::string_view::npos;
}

// UTF-16 to UTF-8, every unit kept: a surrogate without its pair as the
// three bytes UTF-8 would give it. An odd last byte is left out.
std::string fromUtf16(std::string_view bytes, bool bigEndian)
{
    std::string out;
    const auto put = [&](char32_t c) {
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
    };
    const auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return char32_t(bigEndian ? a << 8 | b : b << 8 | a);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                put(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        put(u);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    static const char kDelimiters[] = {';', ',', '\t'};
    cli::CsvLayout layout;
    layout.delimiter = kDelimiters[data[0] % 3];
    layout.columnNumber = 1 + (data[0] / 3) % 3;
    layout.preamble = data[1] % 3;
    layout.headerless = data[1] & 4;
    const cli::Encoding encodings[] = {cli::Encoding::Utf8, cli::Encoding::Windows1252, cli::Encoding::Iso885915,
                                       cli::Encoding::Utf16Le};
    const cli::Encoding encoding = encodings[(data[1] >> 3) & 3];
    const std::size_t block = data[1] & 128 ? 3 : cli::kBlock;

    legal::Plan plan;
    plan.from = legal::findCurrency("ESP");
    plan.to = legal::findCurrency("EUR");
    plan.fromRate = plan.from->rate;
    plan.toRate = plan.to->rate;
    plan.decimalSeparator = data[1] & 32 ? '.' : ',';
    plan.separatorChoice = legal::SeparatorChoice::Default;
    const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);

    std::string output;
    std::string messages;
    std::string usageError;
    cli::Encoding read = encoding;
    {
        legal::Converter converter(plan);
        cli::Reporter reporter(&messages);
        cli::Input in(input, encoding, reporter, block);
        read = in.encoding();
        cli::Amounts amounts(converter, reporter, in.textEncoding(), data[1] & 64);
        cli::Output out(false, &output);
        usageError = cli::convertCsv(in, layout, amounts, out);
        if (usageError.empty())
            amounts.printTotals();
    }
    if (!usageError.empty()) {
        if (!output.empty())
            fail("a usage error wrote something", input, output);
        return 0;
    }

    // UTF-16 is checked as the UTF-8 it is read as; tab-delimited unless
    // a delimiter was given, which the layout here never is.
    const bool utf16 = read == cli::Encoding::Utf16Le || read == cli::Encoding::Utf16Be;
    const bool bigEndian = read == cli::Encoding::Utf16Be;
    std::string_view rawInput = input;
    if (utf16 && (input.starts_with("\xFF\xFE") || input.starts_with("\xFE\xFF"))) {
        if (!output.starts_with(input.substr(0, 2)))
            fail("the UTF-16 mark is not written back", input, output);
        rawInput.remove_prefix(2);
        output.erase(0, 2);
        layout.delimiter = '\t';
    } else if (utf16) {
        layout.delimiter = '\t';
    }
    if (utf16 && rawInput.size() % 2 == 1) {
        if (output.size() % 2 == 0 || output.back() != rawInput.back())
            fail("the odd last byte of a UTF-16 input is not written back last", input, output);
        rawInput.remove_suffix(1);
        output.pop_back();
    } else if (utf16 && output.size() % 2 == 1) {
        fail("the UTF-16 output is not made of whole units", input, output);
    }
    const std::string inputText = utf16 ? fromUtf16(rawInput, bigEndian) : std::string(input);
    const std::string outputText = utf16 ? fromUtf16(output, bigEndian) : output;
    std::string_view in = inputText;
    std::string_view out = outputText;
    const auto expect = [&](std::string_view bytes, const char* what) {
        if (!out.starts_with(bytes))
            fail(what, input, output);
        out.remove_prefix(bytes.size());
    };
    // A UTF-16 input's mark was checked above: a U+FEFF after it is text.
    if (!utf16 && in.starts_with("\xEF\xBB\xBF")) {
        expect(in.substr(0, 3), "the byte-order mark is not written back");
        in.remove_prefix(3);
    }
    for (long line = 0; line < layout.preamble && !in.empty(); ++line) {
        std::size_t length = std::min(in.find_first_of("\r\n"), in.size() - 1) + 1;
        if (in.substr(length - 1, 2) == "\r\n")
            ++length;
        expect(in.substr(0, length), "the preamble is not written back");
        in.remove_prefix(length);
    }
    bool header = !layout.headerless;
    while (!in.empty()) {
        const Record record = nextRecord(in, layout.delimiter);
        expect(record.body, "a record is not written back whole");
        in.remove_prefix(record.body.size() + record.end.size());
        if (record.open)
            break; // left as it was, with nothing added
        if (!record.body.empty()) {
            expect(std::string_view(&layout.delimiter, 1), "no delimiter before the added field");
            const std::size_t added = addedField(out, header, layout.delimiter);
            if (added == std::string_view::npos)
                fail("the added field is not a figure", input, output);
            out.remove_prefix(added);
            header = false;
        }
        expect(record.end, "the line end is not written back");
    }
    if (!out.empty())
        fail("more output than input", input, output);
    return 0;
}
