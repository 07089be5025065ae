// SPDX-License-Identifier: MIT
#include "windows/m_ayuda.h"

#include "platform/focus_ring.h"
#include "platform/fonts.h"
#include "platform/kind_button.h"
#include "shell/application.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QScrollBar>

namespace {

// The memo wraps its lines, so only its vertical bar can ever show.
void setPlainScrollBars(QPlainTextEdit* memo)
{
    memo->verticalScrollBar()->setStyleSheet(QStringLiteral("background-color: #FFFF00;"));
}

// Sets them when the memo is made visible, before the window shows it.
class PlainScrollBarsWhenShown : public QObject {
public:
    explicit PlainScrollBarsWhenShown(QPlainTextEdit* memo)
        : QObject(memo)
    {
        memo->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShowToParent) {
            watched->removeEventFilter(this);
            setPlainScrollBars(static_cast<QPlainTextEdit*>(watched));
        }
        return false;
    }
};

} // namespace

TAyuda::TAyuda(QWidget* parent)
    : QDialog(parent)
{
    platform::setUpLayout(this, [this] { ui.setupUi(this); });

    // A close box and nothing else: the window has a fixed size and no
    // context help.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(shell::programIcon());

    // The layout gives this memo a style sheet of its background colour,
    // which Qt's style sheets pass on to the memo's scroll bars: drawn plain,
    // in that colour. The memo has the colour as its palette, and only its
    // scroll bars have the style sheet. Each sheet costs a style of its own,
    // so a bar gets its sheet when its memo is made visible, in one opening
    // of three, not all three at every opening.
    if (ui.MemProg->isHidden())
        new PlainScrollBarsWhenShown(ui.MemProg);
    else
        setPlainScrollBars(ui.MemProg);

    // "OK" is written in black, the button text of the standard
    // palette. Only where the desktop's palette has another does the button
    // get a palette of its own: Qt's style caches a button's face per
    // palette, and a palette per opening would leave a face per opening in
    // its cache.
    QPalette okPalette = ui.BotonOk->palette();
    if (okPalette.color(QPalette::Active, QPalette::ButtonText) != Qt::black
        || okPalette.color(QPalette::Inactive, QPalette::ButtonText) != Qt::black) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            okPalette.setColor(group, QPalette::ButtonText, Qt::black);
        ui.BotonOk->setPalette(okPalette);
    }
    platform::keepFocusVisible(this);
    ui.BotonOk->setKind(platform::KindButton::Kind::Ok);
    ui.BotonOk->setDefault(true);
    ui.BotonOk->setFocus();
}

void TAyuda::keyPressEvent(QKeyEvent* event)
{
    // The window has no cancel button, so Escape must not reject it as
    // QDialog would; only "OK" and the close box end it.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
