// SPDX-License-Identifier: MIT
#include "windows/anuales.h"

#include "annual_update/record.h"
#include "conversion/answer.h"
#include "conversion/words.h"
#include "platform/focus_ring.h"
#include "platform/fonts.h"
#include "platform/kind_button.h"
#include "price_index/answer.h"
#include "shell/application.h"
#include "shell/message_boxes.h"
#include "windows/core_text.h"
#include "windows/schedule_view.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSpinBox>

#include <initializer_list>

namespace {

using price_index::Month;

// The order here is the order of the items in CBDocumento: question() and DocumentoChange() turn
// the list's index straight back into a document through this array. The last entry is the one the
// window starts on.
constexpr annual::Document kDocuments[] = {annual::Document::Vivienda, annual::Document::Local,
                                           annual::Document::Pension, annual::Document::Otro};

// Counts on the month's ordinal, so a step across New Year needs no special case, and a negative
// count goes back: January 2020 plus -2 is November 2019.
Month plus(Month month, int months)
{
    return Month::fromOrdinal(month.ordinal() + months);
}

} // namespace

// Several parameters share their name with a member. Inside the initializers the plain name is the
// parameter; amount is built from the member amountSeparator, which therefore has to stay declared
// before it in the class.
TAnuales::TAnuales(const QString& typed, bool euros, std::string_view decimalSeparator, IpcSource data, QWidget* parent)
    : QDialog(parent)
    , data(std::move(data))
    , euros(euros)
    , decimalSeparator(decimalSeparator)
    , amountSeparator(decimalSeparator == "." ? '.' : ',')
    , amount(conversion::amountAsRead(typed.toStdString(), std::string(1, amountSeparator)))
    , dialogs(justificante::standardDialogs())
{
    platform::setUpLayout(this, [this] { ui.setupUi(this); });
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(shell::programIcon());
    setFixedSize(776, 730);

    ui.LabImporteValor->setText(
        QString::fromStdString(conversion::shownAmount(typed.toStdString(), euros, this->decimalSeparator)));

    // The parameter of the same name has been moved from by now, so the figures must be read
    // through this->data.
    const price_index::Series& series = this->data.series;
    const price_index::AmountMonths months = price_index::amountMonths(euros, series);
    for (QComboBox* month : {ui.CBMesInicio, ui.CBMesReferencia, ui.CBMesHasta, ui.CBMesDebido}) {
        // January goes in first, at index 0: chosen() and choose() count on the index being the
        // month less one.
        for (int m = 1; m <= 12; ++m)
            month->addItem(monthName(m));
    }
    // A document may start before the data or after them: the library says
    // which months it can update.
    for (QSpinBox* year : {ui.SEAnyoInicio, ui.SEAnyoReferencia, ui.SEAnyoHasta, ui.SEAnyoDebido})
        year->setRange(series.first().year, series.last().year + 1);
    for (annual::Document document : kDocuments)
        ui.CBDocumento->addItem(
            QString::fromUtf8(annual::documentText(document).data(), qsizetype(annual::documentText(document).size())));
    // Otro is selected, so the housing fields start disabled once DocumentoChange() runs below.
    ui.CBDocumento->setCurrentIndex(int(std::size(kDocuments)) - 1);
    ui.DEFirma->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
    ui.DEFirma->setDate(QDate::currentDate());
    // The months set here are the window's own proposals. The chosen flags stay false, so
    // question() leaves the reference and the stop unsaid although both fields show a month.
    following = true;
    choose(*ui.CBMesInicio, *ui.SEAnyoInicio, months.start);
    choose(*ui.CBMesReferencia, *ui.SEAnyoReferencia, plus(months.start, -annual::kReferenceLag));
    choose(*ui.CBMesHasta, *ui.SEAnyoHasta, series.last());
    choose(*ui.CBMesDebido, *ui.SEAnyoDebido, months.start);
    following = false;
    setUpSchedule(*ui.TablaAnual);

    ui.BCerrar->setKind(platform::KindButton::Kind::Close);
    ui.BCalcular->setDefault(true);
    // The signals are connected only after the fields have their first values, so filling them
    // runs no slot and marks nothing as the user's choice.
    connect(ui.BCalcular, &QPushButton::clicked, this, &TAnuales::BCalcularClick);
    connect(ui.BCopiar, &QPushButton::clicked, this, &TAnuales::BCopiarClick);
    connect(ui.BGuardar, &QPushButton::clicked, this, &TAnuales::BGuardarClick);
    connect(ui.BImprimir, &QPushButton::clicked, this, &TAnuales::BImprimirClick);
    connect(ui.CBMesInicio, &QComboBox::currentIndexChanged, this, &TAnuales::InicioChange);
    connect(ui.SEAnyoInicio, &QSpinBox::valueChanged, this, &TAnuales::InicioChange);
    connect(ui.CBMesReferencia, &QComboBox::currentIndexChanged, this, &TAnuales::ReferenciaChange);
    connect(ui.SEAnyoReferencia, &QSpinBox::valueChanged, this, &TAnuales::ReferenciaChange);
    connect(ui.CBMesHasta, &QComboBox::currentIndexChanged, this, &TAnuales::HastaChange);
    connect(ui.SEAnyoHasta, &QSpinBox::valueChanged, this, &TAnuales::HastaChange);
    connect(ui.CBMesDebido, &QComboBox::currentIndexChanged, this, &TAnuales::DebidoChange);
    connect(ui.SEAnyoDebido, &QSpinBox::valueChanged, this, &TAnuales::DebidoChange);
    connect(ui.CBDocumento, &QComboBox::currentIndexChanged, this, &TAnuales::DocumentoChange);
    connect(ui.CBPagado, &QCheckBox::toggled, this, &TAnuales::PagadoChange);
    connect(ui.DEFirma, &QDateEdit::dateChanged, this, &TAnuales::FieldChange);
    connect(ui.EPagado, &QLineEdit::textEdited, this, &TAnuales::FieldChange);
    for (QCheckBox* box : {ui.CBSoloAlza, ui.CBGranTenedor, ui.CBPactado, ui.CBSobreLimite})
        connect(box, &QCheckBox::toggled, this, &TAnuales::FieldChange);

    platform::keepFocusVisible(this);
    // No signal has announced the initial document and tick, so both slots are run once by hand to
    // enable or disable the fields that depend on them.
    DocumentoChange();
    PagadoChange();
    // Called directly because FieldChange() does nothing while no result is held, and the result
    // widgets still have to be hidden and the three actions disabled.
    forgetResult();
    ui.CBMesInicio->setFocus();
}

// Defined here and not in the header, where Writer is only declared: the unique_ptr needs the
// complete type to delete it.
TAnuales::~TAnuales() = default;

void TAnuales::setDialogs(justificante::Dialogs dialogs)
{
    this->dialogs = std::move(dialogs);
}

// The list counts from 0 and Month from 1: index 0 with 2020 gives January 2020.
Month TAnuales::chosen(const QComboBox& month, const QSpinBox& year)
{
    return {year.value(), month.currentIndex() + 1};
}

// The year and the month are set one after the other, and each may emit its own signal. Going from
// March 2020 to January 2019 passes through March 2019, so callers raise `following` around this
// once the slots are connected.
void TAnuales::choose(QComboBox& month, QSpinBox& year, Month chosen)
{
    year.setValue(chosen.year);
    month.setCurrentIndex(chosen.month - 1);
}

// Gathers the fields into the library's request without judging them: whatever does not fit
// together comes back from annual::compute() as an error, which refused() ties to a field.
annual::Request TAnuales::question() const
{
    annual::Request request;
    request.amount = amount;
    request.currency = legal::findCurrency(euros ? "EUR" : "ESP");
    request.amountSeparator = amountSeparator;
    request.start = chosen(*ui.CBMesInicio, *ui.SEAnyoInicio);
    if (referenceChosen)
        request.reference = chosen(*ui.CBMesReferencia, *ui.SEAnyoReferencia);
    if (stopChosen)
        request.stop = chosen(*ui.CBMesHasta, *ui.SEAnyoHasta);
    request.document = kDocuments[ui.CBDocumento->currentIndex()];
    // Disabled fields keep their date and ticks, so these are read only for a housing lease;
    // otherwise an answer given before switching to another document would still be sent.
    if (request.document == annual::Document::Vivienda) {
        const QDate signedOn = ui.DEFirma->date();
        request.signedOn = annual::Date{signedOn.year(), signedOn.month(), signedOn.day()};
        // An answer left unticked is left unsaid: the answer says it took
        // the default.
        const auto said = [](const QCheckBox* box) { return box->isChecked() ? std::optional(true) : std::nullopt; };
        request.granTenedor = said(ui.CBGranTenedor);
        request.pactado = said(ui.CBPactado);
        request.sobreLimite = said(ui.CBSobreLimite);
    }
    request.soloAlAlza = ui.CBSoloAlza->isChecked();
    if (ui.CBPagado->isChecked()) {
        annual::Payments payments;
        // The text goes as typed; reading it is left to the library, whose Payment faults lead the
        // focus back to EPagado.
        payments.paid = annual::Paid{ui.EPagado->text().toStdString(), nullptr};
        // Unlike the reference and the stop, this month is sent whether the user chose it or it
        // just followed the first month.
        payments.owedFrom = chosen(*ui.CBMesDebido, *ui.SEAnyoDebido);
        request.payments = std::move(payments);
    }
    request.decimalSeparator = decimalSeparator;
    return request;
}

void TAnuales::BCalcularClick()
{
    const annual::Result<annual::Answer> answer = annual::compute(question(), data.series);
    // A refusal ends here, before any record is made, and refused() also drops the result of an
    // earlier calculation.
    if (!answer) {
        refused(answer.error());
        return;
    }
    // Made at the first calculation that succeeds and kept for the later ones.
    if (!wordWriter)
        wordWriter = justificante::programWordWriter();
    // The clock is read once, so the time written in the record and the one used for its file name
    // are the same.
    const conversion::record::Moment when = justificante::moment(QDateTime::currentDateTime());
    annual::record::Context context;
    context.when = conversion::record::whenText(when);
    context.finalWords =
        conversion::inWords(*wordWriter, answer->final, answer->decimalSeparator, *answer->finalCurrency);
    // A refused file left the shipped series in use: it extends nothing.
    if (data.refusal.isEmpty() && data.series.last() != price_index::Series::shipped().last())
        context.dataFile = data.file.toStdString();
    context.program = justificante::programName().toStdString();
    // The values follow the order of Shown's fields. The page and file name are fixed now, so
    // saving and printing later use what was calculated, not the state of the fields at that time.
    showResult({*answer, annual::record::page(*answer, context),
                conversion::record::fileName("justificante-anual", when), QString::fromStdString(context.finalWords)});
}

// The library's message, and the focus on the field it refused.
void TAnuales::refused(const annual::Error& error)
{
    // The old result goes first, so it does not stand beside a message about a question that got
    // no answer.
    forgetResult();
    shell::showMessage(sentence(annual::message(error)));
    // Stays the target for any fault without a field of its own below.
    QWidget* field = ui.BCalcular;
    // Faults about two months lead to one of them: a stop before the start goes to the first
    // month, not to the stop. A euro amount dated too early goes there too, as the currency cannot
    // be changed in this window.
    switch (error.fault) {
    case annual::Fault::EuroTooEarly:
    case annual::Fault::StopBeforeStart: field = ui.CBMesInicio; break;
    case annual::Fault::ReferenceAfterStart:
    case annual::Fault::ReferenceWithoutData: field = ui.CBMesReferencia; break;
    case annual::Fault::StopPastData:
    case annual::Fault::IravMissing: field = ui.CBMesHasta; break;
    case annual::Fault::SignedOnMissing: field = ui.DEFirma; break;
    case annual::Fault::HousingOnly: field = ui.CBDocumento; break;
    case annual::Fault::OwedFromBeforeStart:
    case annual::Fault::OwedFromAfterStop: field = ui.CBMesDebido; break;
    case annual::Fault::PaymentNotRead:
    case annual::Fault::PaymentNegative:
    case annual::Fault::PaymentFraction:
    case annual::Fault::PaymentOutside: field = ui.EPagado; break;
    // The amount came from the conversion window: nothing here can change it.
    default: break;
    }
    field->setFocus(Qt::OtherFocusReason);
}

void TAnuales::showResult(Shown shown)
{
    const annual::Answer& answer = shown.answer;
    // A string_view need not end in a null, so the length is passed along.
    const auto text = [](std::string_view core) { return QString::fromUtf8(core.data(), qsizetype(core.size())); };
    const auto amountText = [&](const std::string& fixed, const legal::Currency* currency) {
        return text(legal::grouped(fixed, answer.decimalSeparator)) + u' ' + text(currency->names.plural);
    };
    // Takes the page's first table, so the page must hold at least one.
    fillSchedule(*ui.TablaAnual, shown.page.tables.front());
    ui.LabResultado->setCaption(amountText(answer.final, answer.finalCurrency));
    ui.LabLetra->setText(shown.words);
    // What is owed is written in euros whatever the currency of the final amount. Without payments
    // there is no such figure, and the label and its title are hidden below.
    ui.LabDebido->setText(answer.owed ? amountText(answer.owed->overallEuros, legal::findCurrency("EUR")) : QString());
    ui.MemoDetalle->setPlainText(detailText(shown.page));
    for (QWidget* result : std::initializer_list<QWidget*>{ui.LabResultado, ui.LabLetra, ui.MemoDetalle})
        result->show();
    ui.LabDebidoTitulo->setVisible(bool(answer.owed));
    ui.LabDebido->setVisible(bool(answer.owed));
    for (QWidget* action : std::initializer_list<QWidget*>{ui.BCopiar, ui.BGuardar, ui.BImprimir})
        action->setEnabled(true);
    // Moved last, because `answer` refers into the parameter and the widgets above read from it.
    // From here on FieldChange() has a result to forget.
    this->shown = std::move(shown);
}

// An input changed: what is shown is not the answer to the fields any more.
void TAnuales::forgetResult()
{
    // Emptying this is what stops the copy, save and print slots, which test it themselves besides
    // having their buttons disabled.
    shown.reset();
    clearSchedule(*ui.TablaAnual);
    for (QWidget* result : std::initializer_list<QWidget*>{ui.LabResultado, ui.LabLetra, ui.LabDebidoTitulo,
                                                           ui.LabDebido, ui.MemoDetalle})
        result->hide();
    for (QWidget* action : std::initializer_list<QWidget*>{ui.BCopiar, ui.BGuardar, ui.BImprimir})
        action->setEnabled(false);
}

void TAnuales::InicioChange()
{
    // Set while choose() is moving fields, whose signals must not be handled as the user's.
    if (following)
        return;
    // The reference and the first month owed follow the first month until
    // the user chooses them.
    following = true;
    // With a lag of two, moving the first month to January 2020 puts the reference at November
    // 2019 and the first month owed at January 2020, unless the user has already chosen them.
    const Month start = chosen(*ui.CBMesInicio, *ui.SEAnyoInicio);
    if (!referenceChosen)
        choose(*ui.CBMesReferencia, *ui.SEAnyoReferencia, plus(start, -annual::kReferenceLag));
    if (!owedFromChosen)
        choose(*ui.CBMesDebido, *ui.SEAnyoDebido, start);
    following = false;
    // The slots of the fields just moved returned early without reaching FieldChange(), so the
    // result is dropped here, once for all of them.
    FieldChange();
}

void TAnuales::ReferenciaChange()
{
    if (following)
        return;
    // Nothing lowers this flag again: from now on the reference stays put when the first month
    // changes, and question() sends it even if it equals the default.
    referenceChosen = true;
    FieldChange();
}

void TAnuales::HastaChange()
{
    if (following)
        return;
    // From here on the stop is sent with the request, even when the user has gone back to the
    // latest month of the data.
    stopChosen = true;
    FieldChange();
}

void TAnuales::DebidoChange()
{
    if (following)
        return;
    // Only ends the following of the first month; question() sends this month either way.
    owedFromChosen = true;
    FieldChange();
}

// The signing date and the answers of a housing lease are asked for one.
void TAnuales::DocumentoChange()
{
    const bool housing = kDocuments[ui.CBDocumento->currentIndex()] == annual::Document::Vivienda;
    for (QWidget* field :
         std::initializer_list<QWidget*>{ui.LabFirma, ui.DEFirma, ui.CBGranTenedor, ui.CBPactado, ui.CBSobreLimite})
        field->setEnabled(housing);
    FieldChange();
}

// Unticking disables the payment fields but keeps their contents, so ticking again brings back
// what was typed; question() ignores them meanwhile.
void TAnuales::PagadoChange()
{
    for (QWidget* field :
         std::initializer_list<QWidget*>{ui.EPagado, ui.LabDebidoDesde, ui.CBMesDebido, ui.SEAnyoDebido})
        field->setEnabled(ui.CBPagado->isChecked());
    FieldChange();
}

// The common end of the change slots. With no result held there is nothing to hide, so typing on
// costs nothing.
void TAnuales::FieldChange()
{
    if (shown)
        forgetResult();
}

void TAnuales::BCopiarClick()
{
    // Copies the bare figure as the library gave it, without the grouping and the currency name
    // that LabResultado shows.
    if (shown)
        QGuiApplication::clipboard()->setText(QString::fromStdString(shown->answer.final));
}

void TAnuales::BGuardarClick()
{
    // Hands over the page made when the result was calculated, with its file name as the proposal.
    if (shown)
        justificante::saveAsked(this, dialogs, shown->page, shown->fileName);
}

void TAnuales::BImprimirClick()
{
    // The same page that BGuardarClick() saves, so the printed and the saved record agree.
    if (shown)
        justificante::printAsked(this, dialogs, shown->page);
}
