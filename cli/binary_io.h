#pragma once
// What cambix-convertir needs to write the same bytes on Windows as on Linux.
// Elsewhere this header declares a function that does nothing.

#include <clocale>

namespace cli {

// Windows' C library reads and writes the standard streams in text mode,
// where "\n" goes out as "\r\n", "\r\n" comes in as "\n" and Ctrl+Z ends the
// input. The program reads and writes bytes: this puts the three streams in
// binary mode. It must run before the first read or write.
void useBinaryStandardStreams();

} // namespace cli

#if defined(_WIN32) && !defined(LC_MESSAGES)
// MinGW's C library has no LC_MESSAGES, and its system error texts follow no
// locale category. Asking for the user's messages there must change nothing
// the program uses: it formats no dates, so the time category stands in.
#define LC_MESSAGES LC_TIME
#endif
