// SPDX-License-Identifier: MIT
// What the user can do with the result the conversion window shows: the
// menu on it (right click, the menu key or Shift+F10 on the result) copies
// it, copies the amount to pay in figures or in words, and saves or prints
// its justificante (justificante.h), and opens the amount's update with the
// IPC (actualizacion.h), its yearly updates (anuales.h) and the interest on
// it (intereses.h); Ctrl+C copies it from anywhere in the window. The window
// says when a result is shown and when it is gone, and wires its events
// here.
#pragma once

#include "conversion/answer.h"
#include "windows/justificante.h"

#include <QMenu>
#include <QString>

#include <memory>
#include <optional>

class QAction;
class QDialog;
class QLabel;
class QPoint;
class QWidget;
namespace conversion::words {
class Writer;
}

class ResultActions {
public:
    // The menu belongs to `window`, which is also the dialogs' parent; it is
    // made before the window's controls, as the window's first child.
    explicit ResultActions(QWidget* window);
    ~ResultActions();
    ResultActions(const ResultActions&) = delete;
    ResultActions& operator=(const ResultActions&) = delete;

    // The label that shows the result's number: what "Copiar" and Ctrl+C
    // copy, and shown while there is a result to act on.
    void setResultLabel(QLabel* label) { resultLabel = label; }

    // The dialogs that ask where to save a justificante and set up the
    // printer: QFileDialog and QPrintDialog unless a test answers instead.
    void setDialogs(justificante::Dialogs dialogs);

    // The result now shown: the question the window asked and the core's
    // answer, as yet without words.
    void show(conversion::Request request, conversion::Answer answer);
    // No result is shown any more: the menu closes and has nothing to act on.
    void forget();

    // Opens the menu at `position` (global) while a result is shown.
    void popup(const QPoint& position);

    // Ctrl+C with the focus on `focus`: copies the result, unless `focus`
    // has a selection of its own. False when it copied nothing.
    bool copyResult(const QWidget* focus);

private:
    void copyShownClick();
    void copyPaymentClick();
    void copyInWordsClick();
    void saveJustificanteClick();
    void printJustificanteClick();
    void updateWithIpcClick();
    void yearlyUpdatesClick();
    void interestClick();
    // Runs `dialog` modally over the conversion window.
    void runModal(QDialog& dialog);
    const conversion::Answer& answeredInWords();

    QWidget* window;
    QLabel* resultLabel = nullptr;

    // The question of the result shown and its answer; empty while none is
    // shown.
    std::optional<conversion::Request> shownRequest;
    conversion::Answer shownAnswer;
    // Whether shownAnswer has its words yet: they are asked for when the
    // menu first needs them.
    bool wordsWritten = false;
    // Loaded when words are first needed; kept for the window's life.
    std::unique_ptr<conversion::words::Writer> wordWriter;

    QMenu menu;
    QAction* copyShown = nullptr;
    QAction* copyPayment = nullptr;
    QAction* copyInWords = nullptr;
    QAction* saveJustificante = nullptr;
    QAction* printJustificante = nullptr;
    QAction* updateWithIpc = nullptr;
    QAction* yearlyUpdates = nullptr;
    QAction* interestOwed = nullptr;
    justificante::Dialogs dialogs;
};
