// SPDX-License-Identifier: MIT
// Everything cambix-convertir says besides its results goes through here,
// as coreutils does with error() and usage(): one place for the program's
// name in front of a message, one for the pointer to the help, and one
// write loop that no interruption cuts short.
#pragma once

#include <string_view>

namespace cli {

inline constexpr std::string_view kProgram = "cambix-convertir";

// Writes all of `bytes`, through interruptions; false when it could not.
bool writeAll(int fd, std::string_view bytes);

// "cambix-convertir: <message>" on standard error: a refusal or an I/O error.
void error(std::string_view message);

// A usage error: the message, then the pointer to --ayuda. Returns the exit
// status for it, 2.
int usageError(std::string_view message);

} // namespace cli
