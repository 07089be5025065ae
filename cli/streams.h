// Streaming the amounts: arguments, lines of standard input, or a CSV
// column. Input is read and output written in fixed blocks, so memory stays
// the same whatever the input's size; only the amount being converted is
// ever held whole, and, in a CSV, the lines up to its header, so that a
// header that cannot be used is reported before anything is written.
#pragma once

#include "cli/encoding.h"
#include "conversion/legal.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Standard output in large blocks. A terminal on standard input gets each
// line's result at once, so the program can be used by hand. While held,
// nothing reaches standard output: it is kept until released, or dropped.
// With `capture`, what would go to standard output goes there instead.
class Output {
public:
    explicit Output(bool flushEachLine, std::string* capture = nullptr)
        : flushEachLine_(flushEachLine)
        , capture_(capture)
    {
    }
    ~Output() { flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void put(std::string_view bytes);
    void put(char byte)
    {
        if (used_ == buffer_.size())
            flush();
        buffer_[used_++] = byte;
    }
    void endOfLine()
    {
        if (flushEachLine_)
            flush();
    }
    void flush();
    bool failed() const { return failed_; }

    void hold() { holding_ = true; }
    void release();
    // Drops what is held, and everything put from now on.
    void discard();
    std::size_t heldSize() const { return held_.size() + used_; }

private:
    void sink(std::string_view bytes);
    void writeOut(std::string_view bytes);

    std::array<char, 1 << 16> buffer_;
    std::size_t used_ = 0;
    bool flushEachLine_;
    std::string* capture_;
    bool failed_ = false;
    bool holding_ = false;
    std::string held_;
};

// Refusals go to standard error, one line each, naming where and what; and
// the totals, when asked for. With `capture`, they go there instead.
class Reporter {
public:
    explicit Reporter(std::string* capture = nullptr) : capture_(capture) {}

    // "línea 3: <message>"; with no kind, the message alone.
    void refuse(std::string_view kind, long number, std::string_view message);
    // Text as it stands, on standard error.
    void say(std::string_view text);
    int refusals() const { return refusals_; }

private:
    std::string* capture_;
    int refusals_ = 0;
};

// "«12a»": the text as it was written, in UTF-8, with control characters
// and bytes the encoding does not allow shown as \xNN, and a long text
// shortened.
std::string shown(std::string_view text, Encoding encoding = Encoding::Utf8);

// Every amount the streams read goes through here: converted, or refused
// with a message; and counted, when totals were asked for.
class Amounts {
public:
    Amounts(legal::Converter& converter, Reporter& reporter, Encoding encoding, bool totals);

    // Appends the result of `amount` to `result` and returns true; or
    // reports why it is refused, showing `asWritten` (the text as it stands
    // in the input, quotes and all), and returns false.
    bool convert(std::string_view amount, std::string_view asWritten, std::string_view kind, long number,
                 std::string& result);
    // A row refused before its amount could be read.
    void refuse(std::string_view kind, long number, legal::Status status, std::string_view asWritten);
    void refuseRow(std::string_view kind, long number, std::string_view message);
    // Whether `text` reads as an amount; nothing is counted or reported.
    bool readsAsAmount(std::string_view text);

    // The summary asked for with --totales, on standard error; nothing
    // when it was not asked for.
    void printTotals() const;

    Encoding encoding() const { return encoding_; }
    const legal::Plan& plan() const { return converter_.plan(); }
    Reporter& reporter() { return reporter_; }

private:
    std::string_view decoded(std::string_view amount);

    legal::Converter& converter_;
    Reporter& reporter_;
    Encoding encoding_;
    bool totals_;
    std::string decoded_;
    std::string scratch_;

    // The totals: an exact sum of the amounts read and one of their lawful
    // results, whatever the output shown.
    std::optional<legal::Converter> lawful_;
    long read_ = 0;
    long converted_ = 0;
    long refused_ = 0;
    long empty_ = 0;
    legal::Sum amounts_;
    legal::Sum results_;
};

void convertArguments(const std::vector<std::string_view>& amounts, Amounts& converter, Output& out);
// One amount per line; a line ending in CR LF gets its result ended the same way.
void convertLines(int fd, Amounts& converter, Output& out);

struct CsvLayout {
    char delimiter = ';';
    long columnNumber = 1; // 1-based; 0 when the column is named
    std::string_view columnName;
    bool headerless = false;
    long preamble = 0; // lines before the header, written back as they are
};

// The CSV on `fd`, each row written back with the column's result added.
// Returns a usage error found before anything was written (a column the
// header lacks, a first row that is no header, a preamble longer than the
// input), or an empty string.
std::string convertCsv(int fd, const CsvLayout& layout, Amounts& converter, Output& out);
// The same on a CSV held in memory.
std::string convertCsv(std::string_view input, const CsvLayout& layout, Amounts& converter, Output& out);

} // namespace cli
