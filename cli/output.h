// SPDX-License-Identifier: MIT
// Standard output for cambix-convertir's results.
#pragma once

#include "cli/encoding.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// Where output waits behind something not written yet: the words of
// --en-letra, worked out on other threads (cli/words_ahead.h). While one is
// set, every put to standard output and every message for standard error
// goes to it, in order.
class Queue {
public:
    virtual void put(std::string_view bytes) = 0;
    virtual void say(std::string_view text) = 0;
    // Writes out all that waits, once what it waits for is written.
    virtual void catchUp() = 0;

protected:
    ~Queue() = default;
};

// Standard output in large blocks. A terminal on standard input gets each
// line's result at once, so the program can be used by hand. While held,
// nothing reaches standard output: it is kept until released, or dropped.
// With `capture`, what would go to standard output goes there instead.
// Given a UTF-16 input, it takes the UTF-8 the readers see and writes it
// back in the input's UTF-16.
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
        if (queue_) {
            queue_->put(std::string_view(&byte, 1));
            return;
        }
        if (used_ == buffer_.size())
            flush();
        buffer_[used_++] = byte;
    }
    void endOfLine()
    {
        if (flushEachLine_)
            flush();
    }
    // Writes out what waits in the queue, then the buffer.
    void flush();
    bool failed() const { return failed_; }

    // From now on, what is put is UTF-8 to be written in UTF-16.
    void writeUtf16(bool bigEndian) { utf16_.emplace(bigEndian); }
    // Bytes written as they are, after all that was put, whatever the
    // encoding: the input's own that were not text.
    void putUntranscoded(std::string_view bytes);

    void hold() { holding_ = true; }
    void release();
    // Drops what is held, and everything put from now on.
    void discard();
    std::size_t heldSize() const { return held_.size() + used_; }

    // From now on, what is put waits in `queue`; null to stop.
    void waitBehind(Queue* queue) { queue_ = queue; }

private:
    void sink(std::string_view bytes);
    void writeOut(std::string_view bytes);
    void writeBytes(std::string_view bytes);

    std::array<char, 1 << 16> buffer_;
    std::size_t used_ = 0;
    bool flushEachLine_;
    std::string* capture_;
    bool failed_ = false;
    bool holding_ = false;
    std::string held_;
    std::optional<Utf16Encoder> utf16_;
    std::string encoded_;
    Queue* queue_ = nullptr;
};

} // namespace cli
