// Streaming the amounts: arguments, lines of standard input, or a CSV
// column. Input is read and output written in fixed blocks, so memory stays
// the same whatever the input's size; only the amount being converted is
// ever held whole.
#pragma once

#include "conversion/legal.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Standard output in large blocks. A terminal on standard input gets each
// line's result at once, so the program can be used by hand.
class Output {
public:
    explicit Output(bool flushEachLine) : flushEachLine_(flushEachLine) {}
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

private:
    void writeOut(std::string_view bytes);

    std::array<char, 1 << 16> buffer_;
    std::size_t used_ = 0;
    bool flushEachLine_;
    bool failed_ = false;
};

// Refusals go to standard error, one line each, naming where and what.
class Reporter {
public:
    // "línea 3: <message>"; with no kind, the message alone.
    void refuse(std::string_view kind, long number, std::string_view message);
    // The message for an amount's status; Converted and Empty are no refusal.
    void refuseAmount(std::string_view kind, long number, legal::Status status, std::string_view text);
    int refusals() const { return refusals_; }

private:
    int refusals_ = 0;
};

// "«12a»", with control bytes shown as \xNN and a long text shortened.
std::string shown(std::string_view text);

void convertArguments(const std::vector<std::string_view>& amounts, legal::Converter& converter, Output& out,
                      Reporter& reporter);
// One amount per line; a line ending in CR LF gets its result ended the same way.
void convertLines(int fd, legal::Converter& converter, Output& out, Reporter& reporter);
// The column by its 1-based number, or by its header name when the number is
// 0. False when the named column is not in the header: a usage error.
bool convertCsv(int fd, char delimiter, long columnNumber, std::string_view columnName, legal::Converter& converter,
                Output& out,
                Reporter& reporter);

} // namespace cli
