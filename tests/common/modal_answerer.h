// SPDX-License-Identifier: MIT
// Answers the modal boxes and dialogs that one step of a test opens, from
// inside the nested event loop each runs, as Qt's tst_qmessagebox does: a
// timer polls QApplication::activeModalWidget(), records what it finds and
// posts it the next answer (posted, so that a box the answer opens in turn
// finds the timer free to answer it too). One that comes when no answer is left, or stays
// open after its answer, is closed by force and reported in problems(), so
// the test fails instead of hanging; one that never comes leaves seen() short.
//
// Made with everyMessageBox, it answers every message box with Enter, however
// many come and at any depth of modal windows, and leaves the other modal
// windows (the program's own, which a test drives itself) alone; any box but
// the informative one is noted in problems().
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

class ModalAnswerer {
public:
    using Answer = std::function<void(QWidget* modal)>;

    struct Seen {
        QString objectName; // "ConfirmBox", "MessageBox", "ErrorBox", "Ayuda"...
        QString title;
        QString text; // the message of a QMessageBox, else empty
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons; // left to right
        QString defaultButton;
        QRect frame;  // with the window's decorations
        QRect client; // without
        QRect screen; // available area of the box's screen
    };

    explicit ModalAnswerer(QList<Answer> answers)
        : pending(std::move(answers))
    {
        QObject::connect(&poll, &QTimer::timeout, [this] { look(); });
        poll.start(10);
    }

    struct EveryMessageBox {
        explicit EveryMessageBox() = default;
    };
    static constexpr EveryMessageBox everyMessageBox{};

    explicit ModalAnswerer(EveryMessageBox)
        : ModalAnswerer(QList<Answer>{})
    {
        onlyMessageBoxes = true;
    }

    // A key where a user's key goes: to the focused control of the box, which
    // passes on what it does not use.
    static Answer key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return [key, modifiers](QWidget* modal) {
            QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, key, modifiers);
        };
    }

    // The close box: the window system's close request.
    static Answer closeBox()
    {
        return [](QWidget* modal) { modal->close(); };
    }

    const QList<Seen>& seen() const { return seenBoxes; }
    const QStringList& problems() const { return trouble; }
    QStringList texts() const
    {
        QStringList all;
        for (const Seen& box : seenBoxes)
            all << box.text;
        return all;
    }
    QStringList seenNames() const
    {
        QStringList names;
        for (const Seen& box : seenBoxes)
            names << box.objectName;
        return names;
    }

private:
    void look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (modal == answered) {
            if (sinceAnswer.elapsed() > kPatienceMs) {
                trouble << QStringLiteral("%1 stayed open after its answer").arg(modal->objectName());
                answered = nullptr;
                forceClose(modal);
            }
            return;
        }
        if (onlyMessageBoxes) {
            if (!qobject_cast<QMessageBox*>(modal))
                return;
            seenBoxes << record(modal);
            if (modal->objectName() != QLatin1String("MessageBox"))
                trouble << QStringLiteral("%1 instead of the informative box: \"%2\"")
                               .arg(modal->objectName(), seenBoxes.last().text);
            answered = modal;
            sinceAnswer.start();
            key(Qt::Key_Enter)(modal);
            return;
        }
        seenBoxes << record(modal);
        if (pending.isEmpty()) {
            trouble << QStringLiteral("unexpected %1: \"%2\"").arg(modal->objectName(), seenBoxes.last().text);
            forceClose(modal);
            return;
        }
        answered = modal;
        sinceAnswer.start();
        QMetaObject::invokeMethod(
            modal, [modal, answer = pending.takeFirst()] { answer(modal); }, Qt::QueuedConnection);
    }

    static Seen record(QWidget* modal)
    {
        Seen box;
        box.objectName = modal->objectName();
        box.title = modal->windowTitle();
        box.frame = modal->frameGeometry();
        box.client = modal->geometry();
        box.screen = modal->screen()->availableGeometry();
        if (auto* messageBox = qobject_cast<QMessageBox*>(modal)) {
            box.text = messageBox->text();
            box.icon = messageBox->icon();
            QList<QAbstractButton*> buttons = messageBox->buttons();
            std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
                return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
            });
            for (QAbstractButton* button : buttons)
                box.buttons << button->text();
            if (messageBox->defaultButton())
                box.defaultButton = messageBox->defaultButton()->text();
        }
        return box;
    }

    static void forceClose(QWidget* modal)
    {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->close();
    }

    static constexpr qint64 kPatienceMs = 3000;

    bool onlyMessageBoxes = false;
    QList<Answer> pending;
    QList<Seen> seenBoxes;
    QStringList trouble;
    QPointer<QWidget> answered;
    QElapsedTimer sinceAnswer;
    QTimer poll;
};

// The top-level windows still shown, by object name; tool tips aside, which
// come and go on their own. A test ends with none, as Qt's own message-box
// tests check in their cleanup().
inline QStringList windowsLeftOpen()
{
    QStringList open;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() != Qt::ToolTip)
            open << (window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                    : window->objectName());
    }
    return open;
}

#define CAMBIX_VERIFY_NO_WINDOW_LEFT() QTRY_COMPARE(windowsLeftOpen(), QStringList())

// Lets every event already posted be handled: a check that something did
// not happen waits for this state, never for a time.
inline bool postedEventsHandled()
{
    bool handled = false;
    QMetaObject::invokeMethod(
        qApp, [&handled] { handled = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&handled] { return handled; });
}
