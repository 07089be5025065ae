// SPDX-License-Identifier: MIT
// The justificante: a one-page record, in Spanish, of one conversion the
// conversion window showed: when, what was typed, which rate, the exact
// value, the figure shown, the amount as it is paid (in figures and in
// words) and the rules that give it.
//
// One function paints the page on whatever device it is given: the PDF file
// (QPdfWriter, PDF/A-1b, fonts embedded, text kept as text) and the printer
// get the same page. The page is laid out on A4; a printer set to another
// paper gets it scaled to fit, never cut.
//
// Nothing here computes: every figure is the one the window already has
// (conversion::Detail), written as the window writes it.
#pragma once

#include "conversion/conversion.h"
#include "price_index/price_index.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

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

struct Record {
    QDateTime converted; // when the window showed the result
    QString amount;      // the amount as typed, without its unit (see amountAsRead)
    conversion::Direction direction = conversion::Direction::PesetasToEuros;
    conversion::Rate rate;
    RateSource rateSource = RateSource::Default;
    std::string decimalSeparator; // the one the window writes its figures with, UTF-8 as the locale gives it
    conversion::Detail result;    // as the window has it; outcome Result
    QString paymentWords;         // the amount to pay in words; empty when none can be written
};

// An amount updated with the IPC (windows/actualizacion.h): the same page,
// with the two months, their indices and the series they come from, the
// variation and the method, the updated amount in figures and in words, the
// conversion at 166,386 where the currencies differ, and INE's attribution.
// As for a conversion, nothing here computes: every figure is price_index's.
struct UpdateRecord {
    QDateTime made; // when the window showed the update
    QString amount; // as the page writes it, with decimalSeparator: "1000", "12,50"
    bool amountInEuros = false;
    bool updatedInEuros = false;
    price_index::Variation variation;
    std::string decimalSeparator; // UTF-8, as the locale gives it
    QString updated;              // lawfully rounded, with decimalSeparator: "23,36"
    QString updatedWords;         // empty when they cannot be written
    price_index::Month latest;    // the month of the latest figure of the data used
    QString dataFile;             // the user's file of newer figures, when the data used extend the shipped ones
};

// The amount the window converted, as the page writes it: the digits as
// typed, with the page's decimal separator for the field's point, so that a
// reader of the page reads the amount that was converted, in the notation of
// every other figure on it. "1.000" with "," is "1,000" (one euro, the
// decimals typed kept); ".5" is "0,5"; "5." is "5"; whole pesetas are as
// typed. An amount the window converted holds at most one point.
QString amountAsRead(const QString& typed, std::string_view separator);

// "Cambix 1.0.0": the program as the page names it.
QString programName();

// Paints the page on the device `painter` is active on, the whole page
// from its top-left corner (a printer set to full-page mode).
void paint(QPainter& painter, const Record& record);
void paint(QPainter& painter, const UpdateRecord& record);

// Writes the page as a PDF/A-1b document to `device`, open for writing.
// False when the device reported a failed write: the document is not whole.
bool writePdf(const Record& record, QIODevice& device);
bool writePdf(const UpdateRecord& record, QIODevice& device);

struct SaveResult {
    bool saved = false;
    QString reason; // when not saved: why, in Spanish, for the error box
};

// Writes the PDF to `path` all or nothing: a temporary file beside it,
// renamed over `path` only when whole. A failure leaves no file behind, and
// an earlier file at `path` as it was.
SaveResult save(const Record& record, const QString& path);
SaveResult save(const UpdateRecord& record, const QString& path);

// Paints the page on a printer that the print dialog has set up, the whole
// sheet (full-page mode). False when the printer could not be started.
bool print(const Record& record, QPrinter& printer);
bool print(const UpdateRecord& record, QPrinter& printer);

// The page's title, which is also the PDF's and the print job's:
// "Justificante de conversión", "Justificante de actualización con el IPC".
QString title(const Record& record);
QString title(const UpdateRecord& record);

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

// Asks through `dialogs` where to save the page, or sets up the printer, then
// saves or prints it; a failure is said in the error box, a cancelled dialog
// does nothing.
void saveAsked(QWidget* parent, const Dialogs& dialogs, const Record& record);
void saveAsked(QWidget* parent, const Dialogs& dialogs, const UpdateRecord& record);
void printAsked(QWidget* parent, const Dialogs& dialogs, const Record& record);
void printAsked(QWidget* parent, const Dialogs& dialogs, const UpdateRecord& record);

// The suggested file name: "justificante-20261215-193210.pdf",
// "justificante-ipc-20261215-193210.pdf".
QString suggestedFileName(const Record& record);
QString suggestedFileName(const UpdateRecord& record);

// The writer of amounts in words for the running program: libnumbertext's
// Spanish rules where the program finds them (words::rulesFileBeside).
std::unique_ptr<conversion::words::Writer> programWordWriter();

// `figure`, in fixed notation with `separator` ("6,01", "6٫01", "1664"), in
// words of `currency`; empty when they cannot be written. The writer reads
// a figure with a "," or a ".": the figure goes to it with a comma, whatever
// the window's separator.
QString inWords(conversion::words::Writer& writer, std::string_view figure, std::string_view separator,
                const legal::Currency& currency);

} // namespace justificante
