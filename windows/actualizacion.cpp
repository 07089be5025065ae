// SPDX-License-Identifier: MIT
#include "windows/actualizacion.h"

#include "conversion/legal.h"
#include "conversion/words.h"
#include "platform/focus_ring.h"
#include "platform/fonts.h"
#include "platform/kind_button.h"
#include "shell/application.h"
#include "shell/message_boxes.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QGuiApplication>
#include <QSpinBox>

namespace {

// The last month of the peseta: a peseta amount is of this month or before.
const price_index::Month kLastPesetaMonth = price_index::Month::fromOrdinal(price_index::kFirstEuroMonth.ordinal() - 1);

QString monthName(int month)
{
    return QString::fromStdString(price_index::spanishText({2000, month})).section(u' ', 0, 0);
}

QString unitText(bool euros)
{
    return euros ? QStringLiteral("euros") : QStringLiteral("pesetas");
}

const legal::Currency& currencyOf(bool euros)
{
    return *legal::findCurrency(euros ? "EUR" : "ESP");
}

// The library's messages start in lower case, to follow a file's name; a
// box starts a sentence.
QString sentence(const price_index::Error& error)
{
    QString text = QString::fromStdString(price_index::message(error));
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

TActualizacion::TActualizacion(const QString& typed, bool euros, std::string_view decimalSeparator, IpcSource data,
                               QWidget* parent)
    : QDialog(parent)
    , decimalSeparator(decimalSeparator)
    , amountText(justificante::amountAsRead(typed, decimalSeparator))
    , amountRead(justificante::amountAsRead(typed, ".").toStdString())
    , amountInEuros(euros)
    , data(std::move(data))
    , dialogs(justificante::standardDialogs())
{
    platform::setUpLayout(this, [this] { ui.setupUi(this); });
    // A close box and nothing else: the window has a fixed size and no
    // context help.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(shell::programIcon());
    setFixedSize(620, 446);

    ui.LabImporteValor->setText(grouped(amountText) + u' ' + unitText(euros));
    const price_index::Series& series = this->data.series;
    const int lastFromYear = euros ? series.last().year : std::min(series.last().year, kLastPesetaMonth.year);
    for (QComboBox* month : {ui.CBMesDesde, ui.CBMesHasta}) {
        for (int m = 1; m <= 12; ++m)
            month->addItem(monthName(m));
    }
    ui.SEAnyoDesde->setRange(series.first().year, lastFromYear);
    ui.SEAnyoHasta->setRange(series.first().year, series.last().year);
    // The amount's month starts at the last month of the peseta, or the first
    // of the euro: the currency's edge, from which the user moves.
    const price_index::Month from =
        euros ? std::max(price_index::kFirstEuroMonth, series.first()) : std::min(kLastPesetaMonth, series.last());
    choose(*ui.CBMesDesde, *ui.SEAnyoDesde, std::min(from, series.last()));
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

void TActualizacion::setDialogs(justificante::Dialogs dialogs)
{
    this->dialogs = std::move(dialogs);
}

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
    const price_index::Month from = chosen(*ui.CBMesDesde, *ui.SEAnyoDesde);
    const price_index::Month to = chosen(*ui.CBMesHasta, *ui.SEAnyoHasta);
    const price_index::Result<price_index::Variation> variation = price_index::variation(data.series, from, to);
    if (!variation) {
        forgetUpdate();
        shell::showMessage(sentence(variation.error()));
        const bool fromRefused = !data.series.contains(from);
        (fromRefused ? ui.CBMesDesde : ui.CBMesHasta)->setFocus();
        return;
    }
    const bool toEuros = legal::isEuro(price_index::currencyInForce(to));
    const price_index::Result<std::string> updated = price_index::update(
        amountRead, currencyOf(amountInEuros), currencyOf(toEuros), variation->tenths, '.', decimalSeparator);
    if (!updated) {
        forgetUpdate();
        shell::showMessage(sentence(updated.error()));
        return;
    }
    justificante::UpdateRecord record;
    record.made = QDateTime::currentDateTime();
    record.amount = amountText;
    record.amountInEuros = amountInEuros;
    record.updatedInEuros = toEuros;
    record.variation = *variation;
    record.decimalSeparator = decimalSeparator;
    record.updated = QString::fromStdString(*updated);
    record.updatedWords = inWords(record.updated, toEuros);
    record.latest = data.series.last();
    if (data.refusal.isEmpty() && data.series.last() != price_index::Series::shipped().last())
        record.dataFile = data.file;
    showUpdate(record);
}

void TActualizacion::showUpdate(const justificante::UpdateRecord& record)
{
    const price_index::Variation& variation = record.variation;
    const auto indexLine = [&](bool to) {
        return QStringLiteral("Índice de %1: %2")
            .arg(QString::fromStdString(price_index::spanishText(to ? variation.to : variation.from)),
                 QString::fromStdString(price_index::indexDescription(variation, to, decimalSeparator)));
    };
    ui.LabIndiceDesde->setText(indexLine(false));
    ui.LabIndiceHasta->setText(indexLine(true));
    ui.LabVariacion->setText(
        QString::fromStdString(price_index::variationSentence(variation, price_index::kNoBreakSpace)));
    ui.LabResultado->setCaption(grouped(record.updated) + u' ' + unitText(record.updatedInEuros));
    ui.LabLetra->setText(record.updatedWords);
    for (QWidget* shown : std::initializer_list<QWidget*>{ui.LabIndiceDesde, ui.LabIndiceHasta, ui.LabVariacion,
                                                          ui.LabResultado, ui.LabLetra})
        shown->show();
    for (QWidget* action : std::initializer_list<QWidget*>{ui.BCopiar, ui.BGuardar, ui.BImprimir})
        action->setEnabled(true);
    shownUpdate = record;
}

// A month changed: the update shown is not of the months chosen any more.
void TActualizacion::forgetUpdate()
{
    shownUpdate.reset();
    for (QWidget* shown : std::initializer_list<QWidget*>{ui.LabIndiceDesde, ui.LabIndiceHasta, ui.LabVariacion,
                                                          ui.LabResultado, ui.LabLetra})
        shown->hide();
    for (QWidget* action : std::initializer_list<QWidget*>{ui.BCopiar, ui.BGuardar, ui.BImprimir})
        action->setEnabled(false);
}

void TActualizacion::MonthChange()
{
    if (shownUpdate)
        forgetUpdate();
}

// An amount as the window shows it, its thousands grouped: "1.000.000".
QString TActualizacion::grouped(const QString& figure) const
{
    return QString::fromStdString(legal::grouped(figure.toStdString(), decimalSeparator));
}

// The updated amount in words, or empty when libnumbertext's Spanish rules
// are missing.
QString TActualizacion::inWords(const QString& figure, bool euros)
{
    if (!wordWriter)
        wordWriter = justificante::programWordWriter();
    return justificante::inWords(*wordWriter, figure.toStdString(), decimalSeparator, currencyOf(euros));
}

void TActualizacion::BCopiarClick()
{
    if (shownUpdate)
        QGuiApplication::clipboard()->setText(shownUpdate->updated);
}

void TActualizacion::BGuardarClick()
{
    if (shownUpdate)
        justificante::saveAsked(this, dialogs, *shownUpdate);
}

void TActualizacion::BImprimirClick()
{
    if (shownUpdate)
        justificante::printAsked(this, dialogs, *shownUpdate);
}
