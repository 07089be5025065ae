// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QIcon>

namespace shell {

// The program's title: the task bar, the desktop's window class and the
// caption of the informative and error boxes.
inline constexpr char kTitle[] = "Cambix";

// The program's icon, the coin: made once, so that every window shows the
// same pixmaps and Qt's caches keep one copy of them.
QIcon programIcon();

// The application object: the program's name, desktop entry and icon. Errors
// are values here: a control that refuses its input says so through a signal,
// and the window shows the error box (showError).
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);
};

} // namespace shell
