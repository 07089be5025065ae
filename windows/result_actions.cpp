// SPDX-License-Identifier: MIT
#include "windows/result_actions.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "conversion/legal.h"
#include "conversion/words.h"
#include "platform/modal_result.h"
#include "windows/actualizacion.h"
#include "windows/ipc_source.h"

namespace {

// Whether the user has highlighted something of their own in `widget`.
bool hasSelection(const QWidget* widget)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->hasSelectedText();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->hasSelectedText();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
        return memo->textCursor().hasSelection();
    return false;
}

} // namespace

ResultActions::ResultActions(QWidget* window)
    : window(window)
    , menu(window)
    , dialogs(justificante::standardDialogs())
{
    menu.setObjectName(QStringLiteral("ResultMenu"));
    copyShown = menu.addAction(QStringLiteral("&Copiar"));
    copyPayment = menu.addAction(QStringLiteral("Copiar &importe a pagar"));
    copyInWords = menu.addAction(QStringLiteral("Copiar en &letra"));
    menu.addSeparator();
    saveJustificante = menu.addAction(QStringLiteral("&Guardar justificante…"));
    printJustificante = menu.addAction(QStringLiteral("Im&primir justificante…"));
    menu.addSeparator();
    updateWithIpc = menu.addAction(QStringLiteral("&Actualizar con el IPC…"));
    QObject::connect(copyShown, &QAction::triggered, &menu, [this] { copyShownClick(); });
    QObject::connect(copyPayment, &QAction::triggered, &menu, [this] { copyPaymentClick(); });
    QObject::connect(copyInWords, &QAction::triggered, &menu, [this] { copyInWordsClick(); });
    QObject::connect(saveJustificante, &QAction::triggered, &menu, [this] { saveJustificanteClick(); });
    QObject::connect(printJustificante, &QAction::triggered, &menu, [this] { printJustificanteClick(); });
    QObject::connect(updateWithIpc, &QAction::triggered, &menu, [this] { updateWithIpcClick(); });
}

ResultActions::~ResultActions() = default;

void ResultActions::setDialogs(justificante::Dialogs dialogs)
{
    this->dialogs = std::move(dialogs);
}

void ResultActions::show(justificante::Record record)
{
    shownResult = std::move(record);
    wordsWritten = false;
}

void ResultActions::forget()
{
    menu.hide();
    shownResult.reset();
    wordsWritten = false;
}

// The menu opens only while a result is shown; the entry for words only
// when the amount to pay could be written in words.
void ResultActions::popup(const QPoint& position)
{
    if (!shownResult || !resultLabel->isVisible() || menu.isVisible())
        return;
    copyInWords->setEnabled(!paymentInWords().isEmpty());
    menu.popup(position);
}

// Ctrl+C copies the result whenever one is shown, wherever the focus is,
// except when the focused control has a selection of its own: what the user
// has highlighted is what they mean to copy, as anywhere else. With nothing
// highlighted, the result is the one thing in the window worth copying.
bool ResultActions::copyResult(const QWidget* focus)
{
    if (!resultLabel->isVisible() || hasSelection(focus))
        return false;
    QGuiApplication::clipboard()->setText(resultLabel->text());
    return true;
}

// The amount to pay in words, written by libnumbertext the first time it is
// asked for; empty when it cannot be written (the Spanish rules missing).
QString ResultActions::paymentInWords()
{
    if (!shownResult)
        return {};
    if (!wordsWritten) {
        wordsWritten = true;
        if (!wordWriter)
            wordWriter = justificante::programWordWriter();
        const bool toEuros = shownResult->direction == conversion::Direction::PesetasToEuros;
        if (const legal::Currency* currency = legal::findCurrency(toEuros ? "EUR" : "ESP"))
            shownResult->paymentWords = justificante::inWords(*wordWriter, shownResult->result.paymentText,
                                                              shownResult->decimalSeparator, *currency);
    }
    return shownResult->paymentWords;
}

// "Copiar" copies what Ctrl+C copies: the part of the result selected, or
// the whole result.
void ResultActions::copyShownClick()
{
    const QString selected = resultLabel->selectedText();
    QGuiApplication::clipboard()->setText(selected.isEmpty() ? resultLabel->text() : selected);
}

void ResultActions::copyPaymentClick()
{
    if (shownResult)
        QGuiApplication::clipboard()->setText(QString::fromStdString(shownResult->result.paymentText));
}

void ResultActions::copyInWordsClick()
{
    if (const QString words = paymentInWords(); !words.isEmpty())
        QGuiApplication::clipboard()->setText(words);
}

void ResultActions::saveJustificanteClick()
{
    if (!shownResult)
        return;
    paymentInWords();
    const justificante::Record record = *shownResult;
    justificante::saveAsked(window, dialogs, record);
}

void ResultActions::printJustificanteClick()
{
    if (!shownResult)
        return;
    paymentInWords();
    const justificante::Record record = *shownResult;
    justificante::printAsked(window, dialogs, record);
}

// The amount typed, in its currency, updated in a window of its own with the
// IPC figures of the moment: the shipped ones and the user's file, read anew
// at each opening.
void ResultActions::updateWithIpcClick()
{
    if (!shownResult)
        return;
    const bool euros = shownResult->direction == conversion::Direction::EurosToPesetas;
    TActualizacion update(shownResult->amount, euros, shownResult->decimalSeparator, loadIpcSource(), window);
    update.setDialogs(dialogs);
    platform::showModal(update);
    // The activation goes back to the conversion window: a window manager
    // gives it back, but without one (offscreen, a bare X server) nothing
    // would, as the justificante's dialogs also find.
    if (window->isVisible() && !window->isActiveWindow())
        window->activateWindow();
}
