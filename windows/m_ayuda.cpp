#include "windows/m_ayuda.h"

#include "platform/fonts.h"
#include "platform/kind_button.h"

#include <QIcon>
#include <QKeyEvent>

TAyuda* Ayuda = nullptr;

TAyuda::TAyuda(QWidget* parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    platform::applyLayoutFonts(this);

    // A close box and nothing else: the window has a fixed size and no
    // context help.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/cambix/coin.png")));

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
