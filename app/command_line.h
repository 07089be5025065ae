// SPDX-License-Identifier: MIT
#pragma once

// What the program answers before it opens a window, so that none of it needs
// a display: --help and --version on standard output, a one-line refusal of
// any other argument, and one Spanish line instead of Qt's abort (and its
// core file) when there is no display to open the windows on.
//
// Exit statuses, as --help lists them:
//   0  --help or --version answered (or the windows were opened and closed)
//   1  no display: none is set, or Qt could not open the one that is
//   2  an argument the program does not take
//
// Only QtCore is used here, and only for the guard below.

#include <optional>

namespace app {

inline constexpr int kNoDisplay = 1;
inline constexpr int kBadArgument = 2;

// Answers the command line and checks that a display is named. Returns the
// exit status when the program must end here, having written what it had to;
// nothing when the windows may open.
// Qt's own options (-platform, -style...) are refused like any other
// argument: the windowed program takes none. Qt still reads its environment
// (QT_QPA_PLATFORM and the others).
std::optional<int> answerBeforeWindows(int argc, char* argv[]);

// While one lives, Qt's messages are held back, and the fatal one that Qt
// gives when it cannot open the display (an X server that does not answer,
// a platform plug-in that is missing) ends the program at once with one
// Spanish line and kNoDisplay, instead of Qt's abort. Make one just before
// the application object and release it as soon as that object stands: the
// held messages then go out as Qt would have written them.
class DisplayFailureGuard {
public:
    DisplayFailureGuard();
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard&) = delete;
    DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;

    void release();

private:
    bool holding = false;
};

} // namespace app
