// SPDX-License-Identifier: MIT
#include "windows/present.h"

#include "platform/focus_ring.h"
#include "platform/fonts.h"
#include "platform/kind_button.h"
#include "platform/modal_result.h"
#include "platform/pictures.h"
#include "shell/application.h"
#include "shell/message_boxes.h"
#include "windows/aplicc.h"
#include "windows/m_ayuda.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QSessionManager>
#include <QTextDocument>
#include <QTextOption>

namespace {

// What LabEuro shows until the rate field is first changed.
const QString kLabEuroUntouched = QStringLiteral("LabEuro");

const QString kExitQuestion = QStringLiteral(" ¿Realmente quiere salir de la aplicación? ");
const QString kFarewell = QStringLiteral(" Ahora se cerrara la aplicación. ");
const QString kZeroRate = QStringLiteral(" El valor del Euro tiene que ser mayor que cero. ");

// The default rate as the sentences write it, whatever the locale: "166,386".
QString defaultRateText()
{
    return QString::fromStdString(
        conversion::rateText(conversion::kDefaultRate, ",", conversion::RateDecimals::AsNeeded));
}

} // namespace

TFicha1::TFicha1(QWidget* parent)
    : QMainWindow(parent)
{
    platform::setUpLayout(this, [this] { ui.setupUi(this); });

    // Minimise and close only: the window has a fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(shell::programIcon());
    showSkyline();
    // The client area is fixed by the layout; the menu bar sits above it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    ui.BSalir->setKind(platform::KindButton::Kind::Close);
    ui.BContinua->setKind(platform::KindButton::Kind::Ignore);

    QTextOption centred = ui.Memo1->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    ui.Memo1->document()->setDefaultTextOption(centred);

    // LabEuro shows an untouched field: the layout put in the initial value
    // before MascEuroChange is connected, and that is not the user's change.
    showRate();
    connect(ui.MascEuro, &platform::MaskEdit::changed, this, &TFicha1::MascEuroChange);
    connect(ui.MascEuro, &platform::MaskEdit::invalidInput, this, &shell::showError);
    connect(ui.BContinua, &QPushButton::clicked, this, &TFicha1::BContinuaClick);
    connect(ui.Sobreelautor1, &QAction::triggered, this, &TFicha1::Sobreelautor1Click);
    connect(ui.Sobreelprograma1, &QAction::triggered, this, &TFicha1::Sobreelprograma1Click);
    connect(ui.ModoGrafico1, &QAction::triggered, this, &TFicha1::ModoGrafico1Click);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TFicha1::SessionCommitData);

    // The first digit typed starts a new value.
    ui.MascEuro->setFocus();
    ui.MascEuro->selectAll();

    platform::keepFocusVisible(this);
    // Settle the fixed size now, so the window can be centred before it shows.
    layout()->activate();
}

void TFicha1::MascEuroChange()
{
    rateDigits = ui.MascEuro->strippedText();
    rateChanged = true;
    showRate();
}

void TFicha1::showRate()
{
    ui.LabEuro->setText(rateChanged ? rateDigits : kLabEuroUntouched);
}

void TFicha1::BContinuaClick()
{
    // Alt+C and Space press the button without the focus leaving the field,
    // so the field's own check would not run: an incomplete rate must never
    // be read as a number. The field has shown why.
    if (!ui.MascEuro->validateEdit())
        return;

    if (rateChanged) {
        const auto rate = conversion::rateFromDigits(rateDigits.toStdString());
        if (!rate)
            return; // cannot happen: the field has just been checked complete
        if (rate->digits == 0) {
            // A zero rate would make every conversion a refusal.
            shell::showMessage(kZeroRate);
            ui.MascEuro->setFocus();
            ui.MascEuro->selectAll();
            return;
        }
        ValorEuro = *rate;
        ui.LabMuestra->setCaption(QStringLiteral("El valor del Euro sera de ") + ui.MascEuro->displayText()
                                  + QStringLiteral(" Ptas."));
        rateSource = justificante::RateSource::Typed;
    } else {
        ValorEuro = conversion::kDefaultRate;
        ui.LabMuestra->setCaption(QStringLiteral("El valor por defecto sera de %1 Ptas.").arg(defaultRateText()));
        rateSource = justificante::RateSource::Default;
    }

    openConversionWindow();
}

// Hides this window, shows a fresh conversion window modally with the rate
// and the sentence that announces it, and however that window is closed
// ("Valor Euro o Salir" gives Retry, the window manager's close gives Cancel),
// shows this window again with the focus in the rate field: the program is
// never left running with no window to see.
void TFicha1::openConversionWindow()
{
    const QString shownRate =
        rateSource == justificante::RateSource::Typed ? ui.MascEuro->displayText() : defaultRateText();
    hide();
    {
        TFicha2 Ficha2(ValorEuro, rateSource, QStringLiteral(" Valor actual del Euro: %1 Ptas. ").arg(shownRate));
        platform::showModal(Ficha2);
    }
    show();
    activateWindow();
    ui.MascEuro->setFocus();
}

// The skyline in the resolution of the screen, picked again whenever the
// window moves to a screen of another ratio.
void TFicha1::showSkyline()
{
    // Drawn unscaled from its top-left corner and clipped to the image.
    const QIcon skyline = platform::pictureIcon(QStringLiteral(":/cambix/skyline.argb"));
    ui.Image1->setPixmap(skyline.pixmap(QSize(240, 180), devicePixelRatioF()));
}

bool TFicha1::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
        showSkyline();
        break;
    default: break;
    }
    return QMainWindow::event(event);
}

void TFicha1::keyPressEvent(QKeyEvent* event)
{
    // The window has no default button, so Enter in the rate field presses
    // nothing; but a button the user has tabbed to takes Enter as it takes
    // Space.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (auto* button = qobject_cast<platform::KindButton*>(focusWidget())) {
            event->accept();
            button->click();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

void TFicha1::closeEvent(QCloseEvent* event)
{
    if (sessionEnding) {
        event->accept();
        return;
    }
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TFicha1::FormCloseQuery(bool& canClose)
{
    if (shell::confirm(kExitQuestion) == platform::ModalResult::Cancel)
        canClose = false;
}

void TFicha1::FormClose()
{
    shell::showMessage(kFarewell);
}

void TFicha1::SessionCommitData(QSessionManager& manager)
{
    // Logging off or shutting down asks the same question as closing the
    // window, and Cancel refuses the end of the session; there is no farewell
    // on this path.
    if (manager.allowsInteraction()) {
        const bool confirmed = shell::confirm(kExitQuestion) == platform::ModalResult::Ok;
        manager.release();
        if (!confirmed) {
            manager.cancel();
            return;
        }
    }
    sessionEnding = true;
}

void TFicha1::Sobreelautor1Click()
{
    showHelp(&Ui::TAyuda::MemAutor);
}

void TFicha1::Sobreelprograma1Click()
{
    showHelp(&Ui::TAyuda::MemProg);
}

void TFicha1::ModoGrafico1Click()
{
    showHelp(&Ui::TAyuda::MemGraf);
}

void TFicha1::showHelp(QPlainTextEdit* Ui::TAyuda::*memo)
{
    // A fresh window per opening, owned by the application (no parent) and
    // gone as soon as it closes.
    TAyuda Ayuda;
    (Ayuda.ui.*memo)->setVisible(true);
    platform::showModal(Ayuda);
}
