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

// The application object. Any std::exception that escapes the handling of an
// event is caught around that event and shown in the error box (showError);
// the rest of that event's handling is skipped and the program goes on, in
// whichever event loop was running.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int errorsShown = 0;
    int errorsBeforePress = -1; // errorsShown when the mouse press being delivered arrived
};

} // namespace shell
