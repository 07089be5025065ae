// SPDX-License-Identifier: MIT
#include "shell/message_boxes.h"

#include "platform/modal_result.h"
#include "platform/placement.h"
#include "shell/application.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace shell {

namespace {

// QMessageBox wraps its text at half the screen's width (or 500 pixels) on
// its own, but lets a single word wider than that widen the box; such a
// word gets break opportunities (zero-width spaces) so the box stays within
// half the screen.
QString wrappable(const QString& text, const QFont& font, int limit)
{
    const QFontMetrics metrics(font);
    QString result;
    QString word;
    const auto flush = [&] {
        if (metrics.horizontalAdvance(word) > limit) {
            for (qsizetype i = 0; i < word.size(); ++i) {
                result += word.at(i);
                if (i + 1 < word.size() && !word.at(i).isHighSurrogate())
                    result += QChar(0x200B);
            }
        } else {
            result += word;
        }
        word.clear();
    };
    for (const QChar c : text) {
        if (c.isSpace()) {
            flush();
            result += c;
        } else {
            word += c;
        }
    }
    flush();
    return result;
}

class Box : public QMessageBox {
public:
    Box(const char* name, const QString& caption, Icon icon, const QString& text)
    {
        setObjectName(QLatin1String(name));
        setWindowTitle(caption);
        setIcon(icon);
        const QScreen* screen = this->screen() ? this->screen() : QApplication::primaryScreen();
        const int half = screen ? screen->availableGeometry().width() / 2 : 400;
        setTextFormat(Qt::PlainText);
        // Well inside what the icon and the margins leave of half the screen.
        setText(wrappable(text, font(), half / 2));
    }

    QPushButton* button(const char* text, ButtonRole role) { return addButton(QLatin1String(text), role); }

    void run()
    {
        QPointer<QWidget> before = QApplication::activeWindow();
        exec();
        // A window manager gives the activation back to the window the box
        // came from; without one (offscreen, a bare X server) nothing would,
        // and the focus that window keeps for its field would not come back.
        // The platform may not have told yet that the box, hidden now, is
        // no longer active: that news comes later, and leaves no window
        // active unless the request below follows it.
        const QWidget* const now = QApplication::activeWindow();
        if (before && before->isVisible() && (!now || now == this))
            before->activateWindow();
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        // Qt may place a box without a parent over the active window; ours
        // open in the middle of the screen.
        platform::centreOnScreen(*this);
    }
};

} // namespace

void showMessage(const QString& text)
{
    Box box("MessageBox", QLatin1String(kTitle), QMessageBox::NoIcon, text);
    QPushButton* ok = box.button("OK", QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.run();
}

platform::ModalResult confirm(const QString& text)
{
    Box box("ConfirmBox", QStringLiteral("Confirm"), QMessageBox::Question, text);
    // Both in the action role: the desktop's button order would put Cancel
    // first on some desktops, and the box reads "OK", then "Cancel".
    QPushButton* ok = box.button("OK", QMessageBox::ActionRole);
    QPushButton* cancel = box.button("Cancel", QMessageBox::ActionRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel);
    box.run();
    return box.clickedButton() == ok ? platform::ModalResult::Ok : platform::ModalResult::Cancel;
}

void showError(const QString& text)
{
    Box box("ErrorBox", QLatin1String(kTitle), QMessageBox::Critical, text + u'.');
    QPushButton* ok = box.button("OK", QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.run();
}

} // namespace shell
