#include "app/application.h"

#include "app/message_boxes.h"

#include <QIcon>
#include <QThread>

#include <exception>

namespace shell {

QIcon programIcon()
{
    // Dropped with the application object: pixmaps outlive it badly.
    static QIcon coin;
    if (coin.isNull()) {
        coin = QIcon(QStringLiteral(":/cambix/coin.png"));
        qAddPostRoutine([] { coin = QIcon(); });
    }
    return coin;
}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // The application name, not a display name: Qt would append a display
    // name to every window title.
    setApplicationName(QLatin1String(kTitle));
    setDesktopFileName(QStringLiteral("cambix"));
    setWindowIcon(programIcon());
    installEventFilter(this);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // Qt calls this for the events of its own worker threads too; a box can
    // only be shown from this thread, and only its events are ours.
    if (QThread::currentThread() != thread())
        return QApplication::notify(receiver, event);

    // Saved and restored: an error box shown while this press is delivered
    // runs presses of its own.
    const int outerMark = errorsBeforePress;
    if (event->spontaneous()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
        errorsBeforePress = errorsShown;
    try {
        const bool handled = QApplication::notify(receiver, event);
        errorsBeforePress = outerMark;
        return handled;
    } catch (const std::exception& error) {
        errorsBeforePress = outerMark;
        ++errorsShown;
        showError(QString::fromUtf8(error.what()));
        return true;
    }
}

bool Application::eventFilter(QObject* watched, QEvent* event)
{
    // A press gives the focus to the pressed widget before it is delivered. If
    // leaving the old focus failed (a field refusing its text) and the error
    // was shown, the press has ended there: the widget does not get it.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            && errorsBeforePress >= 0 && errorsShown != errorsBeforePress)
        return true;
    return QApplication::eventFilter(watched, event);
}

} // namespace shell
