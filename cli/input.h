// SPDX-License-Identifier: MIT
// Standard input as both readers (lines and CSV) see it: in fixed blocks,
// so memory stays the same whatever the input's size; after its
// byte-order mark, which is the one place a mark is looked for; and, when
// it is UTF-16, transcoded to UTF-8 as it is read. A read error is
// reported once, and ends the input.
#pragma once

#include "cli/amounts.h"
#include "cli/encoding.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

inline constexpr std::size_t kBlock = 1 << 16;

class Input {
public:
    // The input on `fd`, in `encoding` unless it starts with a mark, which
    // says its encoding whatever `encoding` says. The first bytes are read
    // here, as many as it takes to tell whether they are a mark.
    Input(int fd, Encoding encoding, Reporter& reporter);
    // The same for bytes held in memory, handed over `block` bytes at a time.
    Input(std::string_view bytes, Encoding encoding, Reporter& reporter, std::size_t block = kBlock);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    Encoding encoding() const { return encoding_; }
    // What next() hands over: the input's bytes, or UTF-8 for UTF-16.
    Encoding textEncoding() const { return cli::textEncoding(encoding_); }
    // The mark the input starts with, in the form next() hands over (the
    // UTF-8 mark for a UTF-16 one), to be written back; "" when none.
    std::string_view mark() const { return mark_; }

    // The next bytes after the mark; empty at the end of the input.
    std::string_view next();
    // At the end, the bytes that next() could not hand over as text (the
    // odd last byte of a UTF-16 input), to be written back as they are.
    std::string_view leftover() const { return utf16_ ? utf16_->oddByte() : std::string_view(); }

private:
    void start(Encoding encoding);
    // Raw bytes of the input; 0 at its end or after an error.
    std::size_t readRaw(char* into, std::size_t size);
    void report(const std::vector<Utf16Decoder::Fault>& faults);

    int fd_ = -1;
    std::string_view memory_;
    std::size_t block_ = kBlock;
    Reporter& reporter_;
    bool ended_ = false;

    Encoding encoding_ = Encoding::Utf8;
    std::string mark_;
    std::unique_ptr<char[]> raw_;
    std::size_t headLength_ = 0; // raw bytes read with the mark, not handed over yet
    std::size_t headStart_ = 0;
    std::optional<Utf16Decoder> utf16_;
    std::string text_; // the UTF-8 of the last UTF-16 block
    std::vector<Utf16Decoder::Fault> faults_;
};

} // namespace cli
