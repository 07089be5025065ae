// SPDX-License-Identifier: MIT
#include "windows/intereses.h"

#include "conversion/answer.h"
#include "conversion/legal.h"
#include "conversion/words.h"
#include "interest/record.h"
#include "platform/focus_ring.h"
#include "platform/fonts.h"
#include "platform/kind_button.h"
#include "shell/application.h"
#include "shell/message_boxes.h"
#include "windows/core_text.h"
#include "windows/schedule_view.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

#include <initializer_list>

namespace {

// The class box is filled in this order and its current index is read back as an index into this
// array, so the two stay in step: index 1 is Demora both in the box and here.
constexpr interest::Kind kKinds[] = {interest::Kind::Legal, interest::Kind::Demora, interest::Kind::Procesal};

// The length is passed explicitly because a string_view need not end in a null character.
QString text(std::string_view core)
{
    return QString::fromUtf8(core.data(), qsizetype(core.size()));
}

interest::Date dateOf(const QDate& date)
{
    return {date.year(), date.month(), date.day()};
}

} // namespace

// The members are built in the order the header declares them, not the order of this list: amount
// reads the member amountSeparator, so amountSeparator must stay declared before it. Any locale
// separator but "." gives the comma.
TIntereses::TIntereses(const QString& typed, bool euros, std::string_view decimalSeparator, const QDate& today,
                       QWidget* parent)
    : QDialog(parent)
    , euros(euros)
    , decimalSeparator(decimalSeparator)
    , amountSeparator(decimalSeparator == "." ? '.' : ',')
    , amount(conversion::amountAsRead(typed.toStdString(), std::string(1, amountSeparator)))
    , dialogs(justificante::standardDialogs())
{
    platform::setUpLayout(this, [this] { ui.setupUi(this); });
    // CustomizeWindowHint drops the default title bar buttons, so only the hints named here
    // remain: a title, the system menu and a close button, with no minimise or maximise to go with
    // the fixed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(shell::programIcon());
    setFixedSize(776, 738);

    ui.LabImporteValor->setText(text(conversion::shownAmount(typed.toStdString(), euros, this->decimalSeparator)));

    for (interest::Kind kind : kKinds)
        ui.CBClase->addItem(text(interest::kindName(kind)));
    // The table's first day is the earliest a date can be; a date the table
    // refuses is the library's to refuse, with its message.
    for (QDateEdit* date : {ui.DEDesde, ui.DEHasta, ui.DESentencia, ui.DEPago})
        date->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
    ui.DEHasta->setDate(today);
    // A year back from 29 February lands on the 28th: 2024-02-29 gives 2023-02-28.
    ui.DEDesde->setDate(today.addYears(-1));
    ui.DESentencia->setDate(today);
    ui.DEPago->setDate(today);
    setUpSchedule(*ui.TablaIntereses);
    setUpSchedule(*ui.TablaPagos);
    ui.TablaPagos->setColumnCount(2);
    ui.TablaPagos->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Importe")});

    ui.BCerrar->setKind(platform::KindButton::Kind::Close);
    ui.BCalcular->setDefault(true);
    // The signals are connected after the fields have their first values, so filling the box and
    // setting the dates runs none of these slots.
    connect(ui.BCalcular, &QPushButton::clicked, this, &TIntereses::BCalcularClick);
    connect(ui.BAnadirPago, &QPushButton::clicked, this, &TIntereses::BAnadirPagoClick);
    connect(ui.BQuitarPago, &QPushButton::clicked, this, &TIntereses::BQuitarPagoClick);
    connect(ui.BCopiar, &QPushButton::clicked, this, &TIntereses::BCopiarClick);
    connect(ui.BGuardar, &QPushButton::clicked, this, &TIntereses::BGuardarClick);
    connect(ui.BImprimir, &QPushButton::clicked, this, &TIntereses::BImprimirClick);
    connect(ui.CBClase, &QComboBox::currentIndexChanged, this, &TIntereses::ClaseChange);
    // DEPago is left out, as is the payment's amount field: what they hold counts only once
    // BAnadirPagoClick puts it in the list, and PagosChange then drops the result.
    for (QDateEdit* date : {ui.DEDesde, ui.DEHasta, ui.DESentencia})
        connect(date, &QDateEdit::dateChanged, this, &TIntereses::FieldChange);
    connect(ui.CBTipoInicio, &QCheckBox::toggled, this, &TIntereses::FieldChange);

    platform::keepFocusVisible(this);
    // These calls bring the enabled states and the payment list in line with the first values.
    // Both end in FieldChange, which does nothing while no result is held, so forgetResult is
    // called directly to hide the result labels and disable the actions at the start.
    ClaseChange();
    PagosChange();
    forgetResult();
    ui.CBClase->setFocus();
}

// Defined here because the header only forward-declares conversion::words::Writer, and the
// unique_ptr that owns one needs the complete type to delete it.
TIntereses::~TIntereses() = default;

// Replaces the standard dialogs set by the constructor; saving and printing both read this member
// at each click.
void TIntereses::setDialogs(justificante::Dialogs dialogs)
{
    this->dialogs = std::move(dialogs);
}

// Gathers the fields into a request without judging them: payments go as typed, and whatever is
// wrong with them comes back from liquidate as an error for refused().
interest::Request TIntereses::question() const
{
    interest::Request request;
    request.principal = amount;
    request.currency = legal::findCurrency(euros ? "EUR" : "ESP");
    request.from = dateOf(ui.DEDesde->date());
    request.to = dateOf(ui.DEHasta->date());
    request.kind = kKinds[ui.CBClase->currentIndex()];
    // The date field holds a date even while it is disabled, so it is sent only for Procesal; for
    // the other kinds the judgment stays unset.
    if (request.kind == interest::Kind::Procesal)
        request.judgment = dateOf(ui.DESentencia->date());
    // ClaseChange disables this box without unticking it, so a tick left over from Demora must not
    // count under another kind.
    request.rateAtStart = request.kind == interest::Kind::Demora && ui.CBTipoInicio->isChecked();
    request.payments = payments;
    request.amountSeparator = amountSeparator;
    request.decimalSeparator = decimalSeparator;
    return request;
}

void TIntereses::BCalcularClick()
{
    const interest::Result<interest::Answer> answer = interest::liquidate(question());
    if (!answer) {
        refused(answer.error());
        return;
    }
    // The writer is made at the first successful calculation and kept for later ones. It must
    // exist before showResult, whose inWords dereferences it.
    if (!wordWriter)
        wordWriter = justificante::programWordWriter();
    // One reading of the clock serves both the page and the file name, so the two cannot disagree.
    const conversion::record::Moment when = justificante::moment(QDateTime::currentDateTime());
    showResult({*answer,
                interest::record::liquidationPage(*answer, conversion::record::whenText(when),
                                                  justificante::programName().toStdString()),
                conversion::record::fileName("liquidacion-intereses", when)});
}

// The library's message, and the focus on the field it refused: a payment
// refused is chosen in the list.
void TIntereses::refused(const interest::Error& error)
{
    forgetResult();
    shell::showMessage(sentence(interest::message(error)));
    QWidget* field = ui.BCalcular;
    // -1 means that no listed payment matches the error.
    int payment = -1;
    // The loop runs to the end, so of several matching payments the last one entered is chosen:
    // with matches in rows 0 and 2, row 2 is selected.
    for (int i = 0; i < int(payments.size()); ++i) {
        const interest::Payment& made = payments[std::size_t(i)];
        // These two faults are matched by the payment's date; the others by the amount exactly as
        // it was typed.
        const bool byDate =
            error.fault == interest::Fault::PaymentOutside || error.fault == interest::Fault::PaymentTooLarge;
        if (byDate ? made.date == error.date : made.amount == error.text)
            payment = i;
    }
    // A fault with a field of its own gets that field. Any other goes to the matching payment, or
    // leaves the focus on BCalcular when there is none.
    switch (error.fault) {
    case interest::Fault::BeforeTable: field = ui.DEDesde; break;
    case interest::Fault::ToBeforeFrom: field = ui.DEHasta; break;
    case interest::Fault::NoJudgment:
    case interest::Fault::JudgmentAfterTo: field = ui.DESentencia; break;
    case interest::Fault::JudgmentNotProcesal:
    case interest::Fault::RateAtStartNotDemora: field = ui.CBClase; break;
    default:
        if (payment >= 0) {
            ui.TablaPagos->selectRow(payment);
            field = ui.TablaPagos;
        }
        break;
    }
    field->setFocus(Qt::OtherFocusReason);
}

// A sum of sub-units in words, in the liquidación's currency.
QString TIntereses::inWords(std::int64_t subUnits) const
{
    // Needs both shown and wordWriter set; showResult stores the result before calling here.
    const interest::Answer& answer = shown->answer;
    return text(conversion::inWords(*wordWriter, interest::figureText(answer, subUnits), answer.decimalSeparator,
                                    *answer.currency));
}

void TIntereses::showResult(Shown shown)
{
    // Stored first because inWords reads the member. The parameter is moved from, so everything
    // below works on the stored copy.
    this->shown = std::move(shown);
    const interest::Answer& answer = this->shown->answer;
    const auto money = [&](std::int64_t subUnits) {
        return text(interest::amountText(answer, subUnits)) + u' ' + text(answer.currency->names.plural);
    };
    // The first table of the page is the one shown on screen, so the page must have at least one.
    fillSchedule(*ui.TablaIntereses, this->shown->page.tables.front());
    ui.LabResultado->setCaption(money(answer.interest));
    ui.LabLetra->setText(inWords(answer.interest));
    ui.LabTotal->setText(money(answer.owed));
    ui.LabLetraTotal->setText(inWords(answer.owed));
    ui.MemoDetalle->setPlainText(detailText(this->shown->page));
    // The same widgets are listed in forgetResult; one added here must be added there too, or it
    // would stay visible after a change.
    for (QWidget* result : std::initializer_list<QWidget*>{ui.LabResultado, ui.LabLetra, ui.LabTotalTitulo, ui.LabTotal,
                                                           ui.LabLetraTotal, ui.MemoDetalle})
        result->show();
    for (QWidget* action : std::initializer_list<QWidget*>{ui.BCopiar, ui.BGuardar, ui.BImprimir})
        action->setEnabled(true);
}

// An input changed: what is shown is not the answer to the fields any more.
void TIntereses::forgetResult()
{
    // Copy, save and print test this member, so emptying it stops them as well as disabling their
    // buttons does.
    shown.reset();
    clearSchedule(*ui.TablaIntereses);
    for (QWidget* result : std::initializer_list<QWidget*>{ui.LabResultado, ui.LabLetra, ui.LabTotalTitulo, ui.LabTotal,
                                                           ui.LabLetraTotal, ui.MemoDetalle})
        result->hide();
    for (QWidget* action : std::initializer_list<QWidget*>{ui.BCopiar, ui.BGuardar, ui.BImprimir})
        action->setEnabled(false);
}

// The judgment's date is the mora procesal's; the rate of the first day is
// a rule of the demora.
void TIntereses::ClaseChange()
{
    const interest::Kind kind = kKinds[ui.CBClase->currentIndex()];
    ui.LabSentencia->setEnabled(kind == interest::Kind::Procesal);
    ui.DESentencia->setEnabled(kind == interest::Kind::Procesal);
    ui.CBTipoInicio->setEnabled(kind == interest::Kind::Demora);
    // Switching the class changes the question even if no date or tick changes, so any result
    // goes.
    FieldChange();
}

// Adds the payment unchecked, even with an empty amount; the library reads it when "Calcular" is
// pressed.
void TIntereses::BAnadirPagoClick()
{
    payments.push_back({dateOf(ui.DEPago->date()), ui.EImportePago->text().toStdString(), nullptr});
    ui.EImportePago->clear();
    PagosChange();
    // The row exists only after PagosChange has rebuilt the list; with three payments the new one
    // is row 2.
    ui.TablaPagos->selectRow(int(payments.size()) - 1);
}

void TIntereses::BQuitarPagoClick()
{
    const int row = ui.TablaPagos->currentRow();
    // currentRow() is -1 when no row is current. Otherwise the row is also the index in payments,
    // because PagosChange fills the list in that order.
    if (row < 0 || row >= int(payments.size()))
        return;
    payments.erase(payments.begin() + row);
    PagosChange();
}

// The list shows the payments as typed, in order of entry.
void TIntereses::PagosChange()
{
    ui.TablaPagos->setRowCount(int(payments.size()));
    for (int row = 0; row < int(payments.size()); ++row) {
        const interest::Payment& payment = payments[std::size_t(row)];
        // The table takes ownership of each item and deletes the one it replaces.
        ui.TablaPagos->setItem(row, 0, new QTableWidgetItem(text(interest::shortText(payment.date))));
        ui.TablaPagos->setItem(row, 1, new QTableWidgetItem(text(payment.amount)));
    }
    ui.TablaPagos->resizeColumnsToContents();
    ui.BQuitarPago->setEnabled(!payments.empty());
    FieldChange();
}

// Runs on every change of an input, so it clears the window only when there is a result to clear.
void TIntereses::FieldChange()
{
    if (shown)
        forgetResult();
}

// Copies the interest alone, not the total owed, and without the currency name that the label
// adds.
void TIntereses::BCopiarClick()
{
    if (shown)
        QGuiApplication::clipboard()->setText(text(interest::figureText(shown->answer, shown->answer.interest)));
}

// Saves the page built when "Calcular" was pressed, so its time is that of the calculation, not of
// the saving.
void TIntereses::BGuardarClick()
{
    if (shown)
        justificante::saveAsked(this, dialogs, shown->page, shown->fileName);
}

// Prints the same stored page that BGuardarClick saves.
void TIntereses::BImprimirClick()
{
    if (shown)
        justificante::printAsked(this, dialogs, shown->page);
}
