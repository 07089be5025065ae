// Answers the modal boxes and windows that one step of a test opens, from
// inside the nested event loop each of them runs (the way Qt's own
// tst_qmessagebox does it): every modal widget found is recorded, then gets
// the next answer. A modal widget that is still open a while after its
// answer, or one that comes when no answer is left, is closed by force and
// reported as a problem, so a test fails instead of hanging. A box that never
// comes simply leaves seen() short.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

class ModalAnswerer {
public:
    using Answer = std::function<void(QWidget* modal)>;

    struct Seen {
        QString objectName; // "ConfirmBox", "MessageBox", "ErrorBox", "Ayuda"...
        QString title;
        QString text;       // the message of a QMessageBox, else empty
    };

    explicit ModalAnswerer(QList<Answer> answers)
        : pending(std::move(answers))
    {
        QObject::connect(&poll, &QTimer::timeout, [this] { look(); });
        poll.start(20);
    }

    // The key goes where a user's key would: to the focused control of the
    // box, and from there to the box if the control does not want it.
    static Answer key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return [key, modifiers](QWidget* modal) {
            QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
            QTest::keyClick(target, key, modifiers);
        };
    }

    // The close box (or Alt+F4): the window system's close request.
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
                modal->close();
            }
            return;
        }
        Seen box{modal->objectName(), modal->windowTitle(), {}};
        if (auto* messageBox = qobject_cast<QMessageBox*>(modal))
            box.text = messageBox->text();
        seenBoxes << box;
        if (pending.isEmpty()) {
            trouble << QStringLiteral("unexpected %1: \"%2\"").arg(box.objectName, box.text);
            modal->close();
            return;
        }
        answered = modal;
        sinceAnswer.start();
        const Answer answer = pending.takeFirst();
        answer(modal);
    }

    static constexpr qint64 kPatienceMs = 3000;

    QList<Answer> pending;
    QList<Seen> seenBoxes;
    QStringList trouble;
    QPointer<QWidget> answered;
    QElapsedTimer sinceAnswer;
    QTimer poll;
};
