// SPDX-License-Identifier: MIT
// Fuzz target for cambix-convertir's CSV converter, on what users hand it:
// any bytes, any layout options.
//
// Input layout: byte 0 picks the delimiter (;  ,  tab) and the column (1 to
// 3); byte 1 the preamble (0 to 2 lines), no header (bit 2), the encoding
// (bits 3-4), the separator (bit 5) and the totals (bit 6); the rest is the
// file.
//
// Properties checked besides the sanitizers' own:
//  - a usage error writes nothing;
//  - otherwise the output is the input, byte for byte, with one field put
//    before each record's line end (a heading on the header, a figure or
//    nothing on a row) and nothing else: each record in gives one record
//    out, and a refused cell leaves its row whole. The records are found
//    here by a splitter of this file's own, not by the program's reader.
#include "cli/streams.h"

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
        if (c == '\r' && i + 1 == input.size())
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
                                       cli::Encoding::Utf8};
    const cli::Encoding encoding = encodings[(data[1] >> 3) & 3];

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
    {
        legal::Converter converter(plan);
        cli::Reporter reporter(&messages);
        cli::Amounts amounts(converter, reporter, encoding, data[1] & 64);
        cli::Output out(false, &output);
        usageError = cli::convertCsv(input, layout, amounts, out);
        if (usageError.empty())
            amounts.printTotals();
    }
    if (!usageError.empty()) {
        if (!output.empty())
            fail("a usage error wrote something", input, output);
        return 0;
    }

    std::string_view in = input;
    std::string_view out = output;
    const auto expect = [&](std::string_view bytes, const char* what) {
        if (!out.starts_with(bytes))
            fail(what, input, output);
        out.remove_prefix(bytes.size());
    };
    if (in.starts_with("\xEF\xBB\xBF")) {
        expect(in.substr(0, 3), "the byte-order mark is not written back");
        in.remove_prefix(3);
    }
    for (long line = 0; line < layout.preamble && !in.empty(); ++line) {
        const std::size_t length = std::min(in.find('\n'), in.size() - 1) + 1;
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
