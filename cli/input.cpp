// SPDX-License-Identifier: MIT
#include "cli/input.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace cli {
namespace {

struct Mark {
    std::string_view bytes;
    Encoding encoding;
};

constexpr Mark kMarks[] = {
    {"\xEF\xBB\xBF", Encoding::Utf8},
    {"\xFF\xFE", Encoding::Utf16Le},
    {"\xFE\xFF", Encoding::Utf16Be},
};

// True while `head` could still grow into a mark.
bool couldBeMark(std::string_view head)
{
    for (const Mark& mark : kMarks)
        if (head.size() < mark.bytes.size() && mark.bytes.starts_with(head))
            return true;
    return false;
}

} // namespace

Input::Input(int fd, Encoding encoding, Reporter& reporter)
    : fd_(fd)
    , reporter_(reporter)
    , raw_(std::make_unique<char[]>(kBlock))
{
    start(encoding);
}

Input::Input(std::string_view bytes, Encoding encoding, Reporter& reporter, std::size_t block)
    : memory_(bytes)
    , block_(std::max<std::size_t>(block, 1))
    , reporter_(reporter)
    , raw_(std::make_unique<char[]>(kBlock))
{
    start(encoding);
}

std::size_t Input::readRaw(char* into, std::size_t size)
{
    if (ended_)
        return 0;
    if (fd_ < 0) {
        const std::size_t n = std::min({size, block_, memory_.size()});
        if (n > 0) // an empty view may hold no pointer, which memcpy must not get
            std::memcpy(into, memory_.data(), n);
        memory_.remove_prefix(n);
        ended_ = n == 0;
        return n;
    }
    for (;;) {
        const ssize_t n = ::read(fd_, into, size);
        if (n > 0)
            return std::size_t(n);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            reporter_.refuse("", 0, std::string("no se pudo leer la entrada: ") + std::strerror(errno) + ".");
        ended_ = true;
        return 0;
    }
}

void Input::start(Encoding encoding)
{
    // A terminal hands over a line at a time: read only while what came
    // could still be the start of a mark.
    do {
        const std::size_t n = readRaw(raw_.get() + headLength_, kBlock - headLength_);
        if (n == 0)
            break;
        headLength_ += n;
    } while (couldBeMark(std::string_view(raw_.get(), headLength_)));

    const std::string_view head(raw_.get(), headLength_);
    encoding_ = encoding;
    for (const Mark& mark : kMarks) {
        if (head.starts_with(mark.bytes)) {
            encoding_ = mark.encoding;
            mark_ = "\xEF\xBB\xBF"; // in UTF-8, which is what UTF-16 is read as
            headStart_ = mark.bytes.size();
            break;
        }
    }
    if (isUtf16(encoding_))
        utf16_.emplace(encoding_ == Encoding::Utf16Be);
}

void Input::report(const std::vector<Utf16Decoder::Fault>& faults)
{
    for (const Utf16Decoder::Fault& fault : faults)
        reporter_.refuse("línea", fault.line, fault.what);
}

std::string_view Input::next()
{
    for (;;) {
        std::string_view raw;
        if (headStart_ < headLength_) {
            raw = std::string_view(raw_.get() + headStart_, headLength_ - headStart_);
            headStart_ = headLength_ = 0;
        } else {
            headStart_ = headLength_ = 0;
            raw = std::string_view(raw_.get(), readRaw(raw_.get(), kBlock));
        }
        if (!utf16_)
            return raw;
        text_.clear();
        faults_.clear();
        if (raw.empty())
            utf16_->finish(text_, faults_);
        else
            utf16_->decode(raw, text_, faults_);
        report(faults_);
        // A block that ended inside a character may give nothing yet.
        if (!text_.empty() || raw.empty())
            return text_;
    }
}

} // namespace cli
