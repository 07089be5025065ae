// SPDX-License-Identifier: MIT
// The justificante on paper: the page the core writes for a conversion or
// an update (conversion::record::Page, part of their answers:
// conversion/answer.h, price_index/answer.h), drawn on whatever device it
// is given. The PDF file (QPdfWriter, PDF/A-1b, fonts embedded, text kept
// as text) and the printer get the same page. The page is laid out on A4;
// a printer set to another paper gets it scaled to fit, never cut.
//
// Nothing here computes or words anything: every text is the core's.
#pragma once

#include "conversion/record.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QIODevice;
class QPainter;
class QPagedPaintDevice;
class QPrinter;
class QWidget;
namespace conversion::words {
class Writer;
}

namespace justificante {

// Where the rate came from: the default 166,386 kept, or digits typed.
enum class RateSource { Default, Typed };

using Page = conversion::record::Page;

// The user's clock, as a justificante dates itself.
conversion::record::Moment moment(const QDateTime& made);

// "Cambix 1.0.0": the program as the page names it.
QString programName();

// Paints the page on the device `painter` is active on, the whole page
// from its top-left corner (a printer set to full-page mode).
void paint(QPainter& painter, const Page& page);

// Writes the page as a PDF/A-1b document to `device`, open for writing.
// False when the device reported a failed write: the document is not whole.
bool writePdf(const Page& page, QIODevice& device);

struct SaveResult {
    bool saved = false;
    QString reason; // when not saved: why, in Spanish, for the error box
};

// Writes the PDF to `path` all or nothing: a temporary file beside it,
// renamed over `path` only when whole. A failure leaves no file behind, and
// an earlier file at `path` as it was.
SaveResult save(const Page& page, const QString& path);

// Paints the page on a printer that the print dialog has set up, the whole
// sheet (full-page mode). False when the printer could not be started.
bool print(const Page& page, QPrinter& printer);

// What the conversion window asks the user, as dialogs; a test answers
// instead of a dialog.
struct Dialogs {
    // Where to save, from a suggested file name; empty when cancelled.
    std::function<QString(QWidget* parent, const QString& suggested)> savePath;
    // Sets up `printer` with the user; false when cancelled.
    std::function<bool(QWidget* parent, QPrinter& printer)> setUpPrinter;
};

// QFileDialog and QPrintDialog.
Dialogs standardDialogs();

// Asks through `dialogs` where to save the page, offering `suggested` (the
// answer's file name), or sets up the printer, then saves or prints it; a
// failure is said in the error box, a cancelled dialog does nothing. The
// print job is named by the page's title.
void saveAsked(QWidget* parent, const Dialogs& dialogs, const Page& page, const std::string& suggested);
void printAsked(QWidget* parent, const Dialogs& dialogs, const Page& page);

// The writer of amounts in words for the running program: libnumbertext's
// Spanish rules where the program finds them (words::rulesFileBeside).
std::unique_ptr<conversion::words::Writer> programWordWriter();

} // namespace justificante
