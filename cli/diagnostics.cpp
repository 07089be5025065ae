// SPDX-License-Identifier: MIT
#include "cli/diagnostics.h"

#include <cerrno>
#include <string>
#include <unistd.h>

namespace cli {

// Sends messages to descriptor 2 through one loop, which advances by what write() took, retries
// after EINTR and gives up on another error or a count of zero, leaving earlier bytes written.
bool writeAll(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

void error(std::string_view message)
{
    // Joined first, so one write() can carry the whole line.
    writeAll(2, std::string(kProgram) + ": " + std::string(message) + "\n");
}

int usageError(std::string_view message)
{
    const std::string program(kProgram);
    writeAll(2, program + ": " + std::string(message) + "\nPruebe «" + program + " --ayuda».\n");
    return 2;
}

} // namespace cli
