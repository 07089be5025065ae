// SPDX-License-Identifier: MIT
// Standard output for cambix-convertir's results.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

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
    {}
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

} // namespace cli
