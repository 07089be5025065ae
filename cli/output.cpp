// SPDX-License-Identifier: MIT
#include "cli/output.h"

#include "cli/diagnostics.h"

#include <cerrno>
#include <cstring>

namespace cli {

void Output::put(std::string_view bytes)
{
    // An empty view may hold no pointer at all, which memcpy must not get.
    if (bytes.empty())
        return;
    if (queue_) {
        queue_->put(bytes);
        return;
    }
    if (bytes.size() > buffer_.size() - used_)
        flush();
    if (bytes.size() <= buffer_.size() - used_) {
        std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
        return;
    }
    // Larger than the whole buffer: straight through.
    sink(bytes);
}

void Output::sink(std::string_view bytes)
{
    if (holding_)
        held_.append(bytes);
    else
        writeOut(bytes);
}

void Output::writeOut(std::string_view bytes)
{
    if (!utf16_) {
        writeBytes(bytes);
        return;
    }
    encoded_.clear();
    utf16_->encode(bytes, encoded_);
    writeBytes(encoded_);
}

void Output::putUntranscoded(std::string_view bytes)
{
    flush();
    if (!holding_) // unless dropped
        writeBytes(bytes);
}

void Output::writeBytes(std::string_view bytes)
{
    if (capture_) {
        capture_->append(bytes);
        return;
    }
    if (!failed_ && !writeAll(1, bytes)) {
        failed_ = true;
        error(std::string("no se pudo escribir el resultado: ") + std::strerror(errno) + ".");
    }
}

void Output::flush()
{
    if (queue_)
        queue_->catchUp();
    sink(std::string_view(buffer_.data(), used_));
    used_ = 0;
}

void Output::release()
{
    if (queue_)
        queue_->catchUp();
    holding_ = false;
    writeOut(held_);
    held_.clear();
    held_.shrink_to_fit();
}

void Output::discard()
{
    // Still held: whatever comes after is dropped too.
    held_.clear();
    used_ = 0;
}

} // namespace cli
