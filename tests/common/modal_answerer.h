// Answers the modal boxes and dialogs that one step of a test opens, from
// inside the nested event loop each runs, as Qt's tst_qmessagebox does: a
// timer polls QApplication::activeModalWidget(), records what it finds and
// posts it the next answer (posted, so that a box the answer opens in turn
// finds the timer free to answer it too). One that comes when no answer is left, or stays
// open after its answer, is closed by force and reported in problems(), so
// the test fails instead of hanging; one that never comes leaves seen() short.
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
        QString text;       // the message of a QMessageBox, else empty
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

    QList<Answer> pending;
    QList<Seen> seenBoxes;
    QStringList trouble;
    QPointer<QWidget> answered;
    QElapsedTimer sinceAnswer;
    QTimer poll;
};
