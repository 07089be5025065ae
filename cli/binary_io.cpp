// SPDX-License-Identifier: MIT
#include "cli/binary_io.h"

#include "conversion/words.h"

#ifdef _WIN32
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>
#include <windows.h>
#endif

namespace cli {

#ifdef _WIN32
namespace {

// Switches the streams to binary, swaps argv for UTF-8 copies and locates the folder of the words
// rules. prepareWindowsIo() saves the console's code page here before changing it, because
// restoreConsoleCodePage() runs through atexit() and can take no argument. Outside Windows the
// arguments stay untouched and wordsRulesFile() passes an empty folder.
UINT consoleCodePageAtStart = 0;

void restoreConsoleCodePage()
{
    SetConsoleOutputCP(consoleCodePageAtStart);
}

std::string utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // One byte even on failure, so that pop_back() has something to remove and the result is "".
    std::string out(size > 0 ? std::size_t(size) : 1, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.pop_back(); // the terminating zero WideCharToMultiByte counts
    return out;
}

} // namespace
#endif

void prepareWindowsIo([[maybe_unused]] int& argc, [[maybe_unused]] char**& argv)
{
#ifdef _WIN32
    for (int fd = 0; fd <= 2; ++fd)
        _setmode(fd, _O_BINARY);

    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        // Both parse the same command line by the same rules; should they
        // ever count differently, the C library's arguments stay.
        if (count == argc) {
            // Static, because argv points into them after this function returns.
            static std::vector<std::string> texts;
            static std::vector<char*> pointers;
            for (int i = 0; i < count; ++i)
                texts.push_back(utf8(wide[i]));
            // Pointers are taken once `texts` is complete: growing the vector moves its strings,
            // and short ones hold their characters inside themselves.
            for (std::string& text : texts)
                pointers.push_back(text.data());
            // main()'s argv ends in a null pointer, which argc does not count.
            pointers.push_back(nullptr);
            argv = pointers.data();
        }
        LocalFree(wide);
    }

    DWORD mode = 0;
    const bool console =
        GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) || GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode);
    if (console && GetConsoleOutputCP() != CP_UTF8) {
        consoleCodePageAtStart = GetConsoleOutputCP();
        SetConsoleOutputCP(CP_UTF8);
        std::atexit(restoreConsoleCodePage);
    }
#endif
}

std::string wordsRulesFile()
{
#ifdef _WIN32
    std::vector<wchar_t> path(MAX_PATH);
    DWORD length = 0;
    // A return equal to the buffer's size means the path was cut, so the buffer doubles until the
    // path fits.
    while ((length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()))) == path.size())
        path.resize(path.size() * 2);
    std::wstring folder(path.data(), length);
    folder.resize(folder.find_last_of(L"\\/"));
    // The words library opens the rules with the C library, which reads a
    // narrow name in the ANSI code page.
    const int size = WideCharToMultiByte(CP_ACP, 0, folder.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? std::size_t(size) : 1, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_ACP, 0, folder.c_str(), -1, out.data(), size, nullptr, nullptr);
    out.pop_back();
    return words::rulesFileBeside(out);
#else
    return words::rulesFileBeside({});
#endif
}

} // namespace cli
