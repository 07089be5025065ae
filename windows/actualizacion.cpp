// SPDX-License-Identifier: MIT
#include "windows/actualizacion.h"

#include "conversion/words.h"
#include "platform/focus_ring.h"
#include "platform/fonts.h"
#include "platform/kind_button.h"
#include "shell/application.h"
#include "shell/message_boxes.h"
#include "windows/core_text.h"
#include "windows/schedule_view.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QGuiApplication>
#include <QSpinBox>

// Lets the user pick two months and brings an amount up to date between them with a price index
// series. The constructor fills a request with what stays fixed (amount, currency, series,
// separator), and each press of BActualizar adds the months, the time and the word writer before
// asking price_index for the answer. An answer goes to showUpdate(), which keeps it in shownUpdate
// for copying, saving and printing. A refusal or a changed month goes to forgetUpdate(), so those
// actions work only on the result in view.
TActualizacion::TActualizacion(const QString& typed, bool euros, std::string_view decimalSeparator, IpcSource data,
                               QWidget* parent)
    : QDialog(parent)
    , data(std::move(data))
    , dialogs(justificante::standardDialogs())
{
    request.amount = typed.toStdString();
    request.amountInEuros = euros;
    // The parameter data has the member's name and has already been moved from, hence this->data.
    // The request keeps a pointer into the member, so the member must not be replaced while the
    // window lives.
    request.series = &this->data.series;
    // A refused file left the shipped series in use: it extends nothing.
    if (this->data.refusal.isEmpty())
        request.dataFile = this->data.file.toStdString();
    request.decimalSeparator = std::string(decimalSeparator);
    request.program = justificante::programName().toStdString();
    platform::setUpLayout(this, [this] { ui.setupUi(this); });
    // A close box and nothing else: the window has a fixed size and no
    // context help.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(shell::programIcon());
    setFixedSize(620, 446);

    // Reads the request, so the amount, its currency and the separator have to be set before this.
    ui.LabImporteValor->setText(QString::fromStdString(price_index::shownAmount(request)));
    const price_index::Series& series = this->data.series;
    const price_index::AmountMonths months = price_index::amountMonths(euros, series);
    for (QComboBox* month : {ui.CBMesDesde, ui.CBMesHasta}) {
        // Months go in from January, so an item's index is the month number less one; chosen() and
        // choose() count on it.
        for (int m = 1; m <= 12; ++m)
            month->addItem(monthName(m));
    }
    // Only the years are limited. If a series ended in March, later months of that year could
    // still be picked, and BActualizarClick() deals with them. The ranges must precede choose(): a
    // spin box starts with 0 to 99 and would cut 2002 down to 99.
    ui.SEAnyoDesde->setRange(series.first().year, months.last.year);
    ui.SEAnyoHasta->setRange(series.first().year, series.last().year);
    choose(*ui.CBMesDesde, *ui.SEAnyoDesde, months.start);
    choose(*ui.CBMesHasta, *ui.SEAnyoHasta, series.last());
    ui.MemoDatos->setPlainText(describe(this->data));

    ui.BCerrar->setKind(platform::KindButton::Kind::Close);
    ui.BActualizar->setDefault(true);
    connect(ui.BActualizar, &QPushButton::clicked, this, &TActualizacion::BActualizarClick);
    connect(ui.BCopiar, &QPushButton::clicked, this, &TActualizacion::BCopiarClick);
    connect(ui.BGuardar, &QPushButton::clicked, this, &TActualizacion::BGuardarClick);
    connect(ui.BImprimir, &QPushButton::clicked, this, &TActualizacion::BImprimirClick);
    for (QComboBox* month : {ui.CBMesDesde, ui.CBMesHasta})
        connect(month, &QComboBox::currentIndexChanged, this, &TActualizacion::MonthChange);
    for (QSpinBox* year : {ui.SEAnyoDesde, ui.SEAnyoHasta})
        connect(year, &QSpinBox::valueChanged, this, &TActualizacion::MonthChange);

    platform::keepFocusVisible(this);
    // Nothing is shown until the user asks for it: a result beside months
    // the user has not yet chosen would read as the answer.
    forgetUpdate();
    ui.CBMesDesde->setFocus();
}

TActualizacion::~TActualizacion() = default;

// Saving and printing read these callbacks at the time of the click, so the change applies from
// the next one. Whatever the callbacks capture must outlive its use here, as with DialogAnswers in
// the window tests.
void TActualizacion::setDialogs(justificante::Dialogs dialogs)
{
    this->dialogs = std::move(dialogs);
}

// The sixth item has index 5 and gives month 6. With nothing selected the index is -1 and the
// month would be 0; the constructor selects one in both lists.
price_index::Month TActualizacion::chosen(const QComboBox& month, const QSpinBox& year)
{
    return {year.value(), month.currentIndex() + 1};
}

void TActualizacion::choose(QComboBox& month, QSpinBox& year, price_index::Month chosen)
{
    year.setValue(chosen.year);
    month.setCurrentIndex(chosen.month - 1);
}

void TActualizacion::BActualizarClick()
{
    request.from = chosen(*ui.CBMesDesde, *ui.SEAnyoDesde);
    request.to = chosen(*ui.CBMesHasta, *ui.SEAnyoHasta);
    // Taken anew at each press; saving or printing later reuses the answer already made and does
    // not read the clock again.
    request.when = justificante::moment(QDateTime::currentDateTime());
    // Made at the first press and kept for later ones. The request only borrows the pointer, so
    // the writer stays owned by the window.
    if (!wordWriter)
        wordWriter = justificante::programWordWriter();
    request.words = wordWriter.get();
    price_index::Result<price_index::UpdateAnswer> answer = price_index::answer(request);
    if (!answer) {
        // Clears an earlier result before the message appears. When both months lack figures, the
        // start month gets the focus, being tested first.
        forgetUpdate();
        shell::showMessage(sentence(price_index::message(answer.error())));
        // A month without figures takes the focus; an amount the update
        // cannot write leaves it where it was.
        if (!data.series.contains(request.from))
            ui.CBMesDesde->setFocus();
        else if (!data.series.contains(request.to))
            ui.CBMesHasta->setFocus();
        return;
    }
    showUpdate(*answer);
}

void TActualizacion::showUpdate(const price_index::UpdateAnswer& answer)
{
    const auto text = [](const std::string& core) { return QString::fromStdString(core); };
    ui.LabIndiceDesde->setText(text(answer.fromIndexLine));
    ui.LabIndiceHasta->setText(text(answer.toIndexLine));
    ui.LabVariacion->setText(text(answer.variationLine));
    ui.LabResultado->setCaption(text(answer.updatedShown));
    ui.LabLetra->setText(text(answer.updatedWords));
    // The list's type is spelled out because the controls are of different classes, from which a
    // plain braced list could not deduce one.
    for (QWidget* shown : std::initializer_list<QWidget*>{ui.LabIndiceDesde, ui.LabIndiceHasta, ui.LabVariacion,
                                                          ui.LabResultado, ui.LabLetra})
        shown->show();
    for (QWidget* action : std::initializer_list<QWidget*>{ui.BCopiar, ui.BGuardar, ui.BImprimir})
        action->setEnabled(true);
    // A copy, since the caller's answer ends with the click while the buttons need it afterwards.
    shownUpdate = answer;
}

// A month changed: the update shown is not of the months chosen any more.
void TActualizacion::forgetUpdate()
{
    // Undoes showUpdate(): a control added to one of its lists belongs in the matching list here
    // too.
    shownUpdate.reset();
    for (QWidget* shown : std::initializer_list<QWidget*>{ui.LabIndiceDesde, ui.LabIndiceHasta, ui.LabVariacion,
                                                          ui.LabResultado, ui.LabLetra})
        shown->hide();
    for (QWidget* action : std::initializer_list<QWidget*>{ui.BCopiar, ui.BGuardar, ui.BImprimir})
        action->setEnabled(false);
}

// Going back to the earlier months does not bring the result back; it takes another press of
// BActualizar.
void TActualizacion::MonthChange()
{
    if (shownUpdate)
        forgetUpdate();
}

// Copies the answer's updated text, not the updatedShown text that the window displays.
void TActualizacion::BCopiarClick()
{
    if (shownUpdate)
        QGuiApplication::clipboard()->setText(QString::fromStdString(shownUpdate->updated));
}

void TActualizacion::BGuardarClick()
{
    if (shownUpdate)
        justificante::saveAsked(this, dialogs, shownUpdate->page, shownUpdate->fileName);
}

// Prints the page kept with the answer, the same one BGuardarClick() saves. The test matters even
// with the button disabled, as a direct call would otherwise read an empty shownUpdate.
void TActualizacion::BImprimirClick()
{
    if (shownUpdate)
        justificante::printAsked(this, dialogs, shownUpdate->page);
}
