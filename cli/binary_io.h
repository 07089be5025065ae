// SPDX-License-Identifier: MIT
#pragma once
// What cambix-convertir needs to read and write the same bytes on Windows as
// on Linux, and to find what it reads there. Elsewhere these change nothing.

#include <clocale>
#include <string>

namespace cli {

// Windows' C library reads and writes the standard streams in text mode,
// where "\n" goes out as "\r\n", "\r\n" comes in as "\n" and Ctrl+Z ends the
// input, and hands main() its arguments in the ANSI code page, where "ó" is
// one byte and "€" may be none. This puts the three streams in binary mode,
// points argv at the arguments in UTF-8, as a Linux terminal gives them, and
// has a console show what the program writes as UTF-8 (putting the
// console's code page back at exit). Call it first thing in main().
void prepareWindowsIo(int& argc, char**& argv);

// libnumbertext's Spanish rules: on Windows they travel with the program, in
// libnumbertext\es.sor beside the .exe; elsewhere "", the words library's
// own default (the system's data folder).
std::string wordsRulesFile();

} // namespace cli

#if defined(_WIN32) && !defined(LC_MESSAGES)
// MinGW's C library has no LC_MESSAGES, and its system error texts follow no
// locale category. Asking for the user's messages there must change nothing
// the program uses: it formats no dates, so the time category stands in.
#define LC_MESSAGES LC_TIME
#endif
