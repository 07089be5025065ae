// SPDX-License-Identifier: MIT
#include "windows/result_actions.h"

#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "conversion/words.h"
#include "platform/modal_result.h"
#include "windows/actualizacion.h"
#include "windows/anuales.h"
#include "windows/intereses.h"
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
    yearlyUpdates = menu.addAction(QStringLiteral("Actualizaciones an&uales…"));
    interestOwed = menu.addAction(QStringLiteral("In&tereses…"));
    QObject::connect(copyShown, &QAction::triggered, &menu, [this] { copyShownClick(); });
    QObject::connect(copyPayment, &QAction::triggered, &menu, [this] { copyPaymentClick(); });
    QObject::connect(copyInWords, &QAction::triggered, &menu, [this] { copyInWordsClick(); });
    QObject::connect(saveJustificante, &QAction::triggered, &menu, [this] { saveJustificanteClick(); });
    QObject::connect(printJustificante, &QAction::triggered, &menu, [this] { printJustificanteClick(); });
    QObject::connect(updateWithIpc, &QAction::triggered, &menu, [this] { updateWithIpcClick(); });
    QObject::connect(yearlyUpdates, &QAction::triggered, &menu, [this] { yearlyUpdatesClick(); });
    QObject::connect(interestOwed, &QAction::triggered, &menu, [this] { interestClick(); });
}

ResultActions::~ResultActions() = default;

void ResultActions::setDialogs(justificante::Dialogs dialogs)
{
    this->dialogs = std::move(dialogs);
}

void ResultActions::show(conversion::Request request, conversion::Answer answer)
{
    shownRequest = std::move(request);
    shownAnswer = std::move(answer);
    wordsWritten = false;
}

void ResultActions::forget()
{
    menu.hide();
    shownRequest.reset();
    shownAnswer = {};
    wordsWritten = false;
}

// The menu opens only while a result is shown; the entry for words only
// when the amount to pay could be written in words.
void ResultActions::popup(const QPoint& position)
{
    if (!shownRequest || !resultLabel->isVisible() || menu.isVisible())
        return;
    copyInWords->setEnabled(!answeredInWords().payableWords.empty());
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

// The answer with the amount to pay in words, which libnumbertext writes
// the first time they are asked for; without them when they cannot be
// written (the Spanish rules missing).
const conversion::Answer& ResultActions::answeredInWords()
{
    if (shownRequest && !wordsWritten) {
        wordsWritten = true;
        if (!wordWriter)
            wordWriter = justificante::programWordWriter();
        conversion::Request request = *shownRequest;
        request.words = wordWriter.get();
        shownAnswer = conversion::answer(request);
    }
    return shownAnswer;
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
    if (shownRequest)
        QGuiApplication::clipboard()->setText(QString::fromStdString(shownAnswer.payable));
}

void ResultActions::copyInWordsClick()
{
    if (const std::string& words = answeredInWords().payableWords; !words.empty())
        QGuiApplication::clipboard()->setText(QString::fromStdString(words));
}

void ResultActions::saveJustificanteClick()
{
    if (!shownRequest)
        return;
    // The dialog may outlive the result: the page is kept whole.
    const conversion::Answer answer = answeredInWords();
    justificante::saveAsked(window, dialogs, answer.page, answer.fileName);
}

void ResultActions::printJustificanteClick()
{
    if (!shownRequest)
        return;
    const conversion::Answer answer = answeredInWords();
    justificante::printAsked(window, dialogs, answer.page);
}

// The amount typed, in its currency, updated in a window of its own with the
// IPC figures of the moment: the shipped ones and the user's file, read anew
// at each opening.
void ResultActions::updateWithIpcClick()
{
    if (!shownRequest)
        return;
    const bool euros = shownRequest->direction == conversion::Direction::EurosToPesetas;
    TActualizacion update(QString::fromStdString(shownRequest->amount), euros, shownRequest->decimalSeparator,
                          loadIpcSource(), window);
    update.setDialogs(dialogs);
    runModal(update);
}

// The amount typed, in its currency, updated year after year in a window of
// its own, with the IPC figures of the moment.
void ResultActions::yearlyUpdatesClick()
{
    if (!shownRequest)
        return;
    const bool euros = shownRequest->direction == conversion::Direction::EurosToPesetas;
    TAnuales yearly(QString::fromStdString(shownRequest->amount), euros, shownRequest->decimalSeparator,
                    loadIpcSource(), window);
    yearly.setDialogs(dialogs);
    runModal(yearly);
}

// The amount typed, in its currency, as a debt whose interest is liquidated
// in a window of its own, up to today.
void ResultActions::interestClick()
{
    if (!shownRequest)
        return;
    const bool euros = shownRequest->direction == conversion::Direction::EurosToPesetas;
    TIntereses owed(QString::fromStdString(shownRequest->amount), euros, shownRequest->decimalSeparator,
                    QDate::currentDate(), window);
    owed.setDialogs(dialogs);
    runModal(owed);
}

void ResultActions::runModal(QDialog& dialog)
{
    platform::showModal(dialog);
    // The activation goes back to the conversion window: a window manager
    // gives it back, but without one (offscreen, a bare X server) nothing
    // would, as the justificante's dialogs also find.
    if (window->isVisible() && !window->isActiveWindow())
        window->activateWindow();
}
