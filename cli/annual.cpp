// SPDX-License-Identifier: MIT
#include "cli/annual.h"

#include "annual_update/record.h"
#include "cli/amounts.h"
#include "cli/column_names.h"
#include "cli/csv_reader.h"
#include "cli/diagnostics.h"
#include "cli/input.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/streams.h"
#include "price_index/record.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <unordered_set>

namespace cli {
namespace {

using price_index::Month;

std::string quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

// --anual's months, as the messages show how to write them.
constexpr std::string_view kRange = "INICIO:HASTA, como 1995-06:último";

// A payments' file is a few hundred months; more than this is no such file.
constexpr std::size_t kMaxPaymentsBytes = std::size_t(4) << 20;

// A cell of a document's row, as far as it matters: an amount or a month.
constexpr std::size_t kMaxCellBytes = legal::kMaxAmountLength + 1;

// Whether a fault is in the amount as the document writes it, which is
// input refused, rather than in what the options ask, a usage error.
bool inTheAmount(const annual::Error& error, const annual::Request& request)
{
    // The same fault can fall on either side. An amount whose own unit is neither peseta nor euro
    // is refused as input, but the same fault when --de named the currency, so that
    // request.currency is not null, is a usage error. Faults not listed count as the options'.
    switch (error.fault) {
    case annual::Fault::AmountNotRead:
    case annual::Fault::AmountNotPositive:
    case annual::Fault::AmountFraction:
    case annual::Fault::AmountTooLarge:
    case annual::Fault::OtherUnit: return true;
    // Without --de the currency is the unit beside the figure.
    case annual::Fault::NotPesetaOrEuro:
    case annual::Fault::EuroTooEarly: return request.currency == nullptr;
    default: return false;
    }
}

// A fault that every row of a CSV would have, whatever its cells: the
// options' alone, reported before anything is read.
bool inTheOptions(const annual::Error& error, const annual::Request& request, bool monthsInColumns)
{
    // The last case depends on where the months come from. With both months fixed by --anual, a
    // fault outside the amount would meet each row alike; with a month column it may come from the
    // month put in for the trial, so it is left for the rows to show.
    switch (error.fault) {
    case annual::Fault::HousingOnly:
    case annual::Fault::SignedOnMissing: return true;
    case annual::Fault::NotPesetaOrEuro: return request.currency != nullptr;
    default: return !monthsInColumns && !inTheAmount(error, request);
    }
}

// Going through char8_t makes the path decode the bytes as UTF-8, whatever narrow encoding the
// platform uses for plain char paths.
std::filesystem::path pathOf(std::string_view utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// The months and amounts of --pagos's file: a header of two columns, then a
// month and an amount a row, separated by the one of ";", "," and the tab
// the header holds. A cell in quotes may hold the delimiter ("300,00").
class PaymentsReader {
public:
    PaymentsReader(const CsvReader& reader, const price_index::Series& series)
        : reader_(reader)
        , series_(series)
    {}

    // Keeps at most kMaxCellBytes of a cell, which is one byte over kMaxAmountLength: a cut cell
    // is thus still longer than an amount may be and cannot pass for a shorter one. Text may come
    // in several pieces, so each is appended to what the cell holds.
    void text(std::string_view bytes, bool isContent)
    {
        if (isContent && cell_.size() < kMaxCellBytes)
            cell_.append(bytes.substr(0, kMaxCellBytes - cell_.size()));
    }
    void fieldEnd(bool) { endCell(); }
    // The last field of a record has no fieldEnd of its own, so it is closed here before the cells
    // are counted. For "1995-06;300", fieldEnd stores "1995-06" and recordEnd stores "300", which
    // makes two. After a first error the later records are skipped, so that error is the one
    // reported.
    void recordEnd(std::string_view, bool)
    {
        const long line = reader_.recordLine();
        endCell();
        if (error_.empty() && header_) {
            header_ = false;
            if (cells_.size() != 2)
                error_ =
                    "línea " + std::to_string(line) + ": la cabecera ha de tener dos columnas, el mes y el importe.";
        } else if (error_.empty()) {
            endRow(line);
        }
        cells_.clear();
    }
    void blankLine(std::string_view) {}
    void preamble(std::string_view) {}
    void preambleEnd() {}

    const std::string& error() const { return error_; }
    std::vector<annual::Payment> payments;

private:
    // A moved-from string holds an unspecified value, so it is cleared before the next cell is
    // gathered.
    void endCell()
    {
        cells_.push_back(std::move(cell_));
        cell_.clear();
    }
    // Adds one payment or sets error_, never both. The month is parsed here, while the amount is
    // handed on as written.
    void endRow(long line)
    {
        const std::string where = "línea " + std::to_string(line) + ": ";
        if (cells_.size() != 2) {
            error_ = where + "la fila tiene " + std::to_string(cells_.size())
                     + (cells_.size() == 1 ? " campo" : " campos") + ", y son dos: el mes y el importe.";
            return;
        }
        const std::optional<Month> month = price_index::parseLedgerMonth(cells_[0]);
        if (!month) {
            // The message is built from the error's fields: the fault, the cell as written, the
            // form of month expected, and the first and last months of the series.
            price_index::Error error;
            error.fault = price_index::ledgerMonthFault(cells_[0]);
            error.text = cells_[0];
            error.form = price_index::MonthForm::Ledger;
            error.first = series_.first();
            error.last = series_.last();
            error_ = where + price_index::message(error);
            return;
        }
        payments.push_back({*month, {cells_[1], nullptr}});
    }

    // Held by reference and asked for the line at each record's end, so the reader must outlive
    // this handler.
    const CsvReader& reader_;
    const price_index::Series& series_;
    std::string cell_;
    std::vector<std::string> cells_;
    bool header_ = true;
    std::string error_;
};

// --pagos's file, read whole: its payments, or why it is refused.
std::string readPayments(std::string_view file, const price_index::Series& series,
                         std::vector<annual::Payment>& payments)
{
    // Returns an empty string on success and the reason otherwise; `payments` is assigned only
    // once the whole file has been accepted, so a refused file leaves the caller's list as it was.
    const std::string name = "el fichero de pagos " + std::string(file);
    const std::filesystem::path path = pathOf(file);
    std::error_code failure;
    // Tested before opening, because some systems let a directory be opened as a stream and fail
    // only on reading. The error_code overload does not throw; a path that cannot be examined
    // falls through to the open below, which reports it.
    if (std::filesystem::is_directory(path, failure))
        return name + " es una carpeta, no un fichero.";
    // A failed stream open need not set errno, so it is zeroed first: a value left from an earlier
    // call would otherwise be reported as the cause. If it is still zero, ENOENT's text is used.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return name + " no se puede leer: " + std::strerror(errno ? errno : ENOENT) + ".";
    std::string text;
    char piece[1 << 14];
    // Reading stops once the text passes the limit, so a huge file costs at most one piece of 16
    // KiB beyond 4 MiB. Going over, rather than stopping at the limit, is what lets the test below
    // tell a file of exactly 4 MiB from a larger one.
    while (in && text.size() <= kMaxPaymentsBytes) {
        in.read(piece, sizeof piece);
        text.append(piece, std::size_t(in.gcount()));
    }
    if (text.size() > kMaxPaymentsBytes)
        return name + " pasa de 4 MiB: no es un fichero de pagos.";
    // Reaching the end sets the stream's eof and fail bits in the normal course, so only bad()
    // shows a real read error here.
    if (in.bad())
        return name + " no se puede leer.";
    // The UTF-8 byte order mark goes before any position is computed, so that it is not part of
    // the first header cell and `at` still indexes the text that is parsed.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    const std::size_t headerEnd = std::min(text.find_first_of("\r\n"), text.size());
    // The first separator anywhere in the text must fall inside the first line. In "mes;importe"
    // it is at 3 and the line ends at 11, so ";" is taken; in "mes", a line break and
    // "1995-06;300" it is at 11, past the line's end at 3, and the file is refused. An empty file
    // has no separator and is refused too.
    const std::size_t at = text.find_first_of(";,\t");
    if (at == std::string::npos || at >= headerEnd)
        return std::string(file)
               + ": línea 1: la cabecera ha de tener dos columnas, el mes y el importe, separadas por «;», «,» o un "
                 "tabulador.";
    CsvReader reader(text[at]);
    PaymentsReader handler(reader, series);
    reader.read(text, handler);
    // finish() can deliver a last record that has no line break, and so set an error of its own;
    // that is why the handler's error is looked at both before and after it.
    if (handler.error().empty()) {
        if (reader.finish(handler) == CsvReader::End::OpenQuote)
            return std::string(file) + ": línea " + std::to_string(reader.recordLine())
                   + ": unas comillas abiertas no se cierran antes del final del fichero.";
    }
    if (!handler.error().empty())
        return std::string(file) + ": " + handler.error();
    payments = std::move(handler.payments);
    return {};
}

// Prints on standard error what the answer says besides its table: the
// answers taken by default, each row's cap another answer would change,
// and, with payments, the totals and the sentence on limitation. `said`
// keeps what was said already, so that many documents say each once.
class Notes {
public:
    // The delimiter is the table's, so the totals on standard error are split the same way as the
    // rows on standard output.
    Notes(Reporter& reporter, char delimiter)
        : reporter_(reporter)
        , delimiter_(delimiter)
    {}

    // Goes through once(), so with many documents an assumption or an alternative with the same
    // wording is said for the first document that has it and not again.
    void defaults(const annual::Answer& answer)
    {
        for (const annual::Assumed& assumed : answer.assumed)
            once(assumed.label + ": " + assumed.value + ".");
        for (const annual::Step& step : answer.steps)
            for (const annual::Alternative& alternative : step.alternatives)
                once(price_index::isoText(step.effect) + ": " + alternative.sentence);
    }

    // Uses line(), not once(): these figures belong to one answer, and two equal rows of totals
    // must both be shown. The yearly totals come before the overall ones, under one row of column
    // names.
    void owed(const annual::Owed& owed)
    {
        line(joined(annual::record::kTotalColumns));
        for (const annual::OwedTotal& total : owed.years)
            line(joined(annual::record::totalCells(total)));
        for (const annual::OwedTotal& total : owed.overall)
            line(joined(annual::record::totalCells(total)));
        line(annual::record::owedLabel(owed) + ": " + owed.overallEuros + " EUR.");
        line(owed.limitation);
    }

    // INE's attribution, once each, with the month of the latest figure used.
    void source(const annual::Answer& answer, const IpcData& data)
    {
        // The data counts as extended when its last month differs from that of the series shipped
        // with the program; only then is the data file's name passed to the attribution.
        const bool extended = data.series && data.series->last() != price_index::Series::shipped().last();
        once(annual::record::sourceText(answer, extended ? data.file : std::string()));
    }

private:
    template <class Cells>
    std::string joined(const Cells& cells) const
    {
        std::string text;
        for (const auto& cell : cells) {
            if (!text.empty())
                text += delimiter_;
            text += cell;
        }
        return text;
    }
    void line(std::string_view text) { reporter_.say(std::string(kProgram) + ": " + std::string(text) + "\n"); }
    // insert() reports in `second` whether the sentence was new, so one call both tests and
    // records it.
    void once(std::string text)
    {
        if (said_.insert(text).second)
            line(text);
    }

    Reporter& reporter_;
    char delimiter_;
    // Bounded by the months of the data: a sentence names at most a month.
    std::unordered_set<std::string> said_;
};

// Writes one row. A non-empty `line` becomes the first cell: line "7" with cells a and b gives
// 7;a;b. It goes out unquoted, which suits the line numbers the callers pass, while the other
// cells go through putCsvField for the delimiter in use.
template <class Cells>
void putRow(Output& out, std::string_view line, const Cells& cells, char delimiter)
{
    bool first = true;
    if (!line.empty()) {
        out.put(line);
        first = false;
    }
    for (const auto& cell : cells) {
        if (!first)
            out.put(delimiter);
        putCsvField(out, cell, delimiter);
        first = false;
    }
    out.put('\n');
}

// The answer's table: the updates or, with payments, the months owed;
// `line` before each row, when it is one of many documents.
void putTable(Output& out, const annual::Answer& answer, std::string_view line, char delimiter)
{
    // The same test picks the column names in runOne, so header and rows keep the same number of
    // cells.
    if (answer.owed) {
        for (const annual::OwedMonth& month : answer.owed->months)
            putRow(out, line, annual::record::owedCells(month), delimiter);
        return;
    }
    for (const annual::Step& step : answer.steps)
        putRow(out, line, annual::record::stepCells(step), delimiter);
}

// Prints the answer checkAnnual left in options.annual.answer, so it may run only after that call
// has succeeded without --csv. An error still held there is one in the amount: a refused argument
// with exit status 1, not a usage error.
int runOne(const Options& options, Reporter& reporter)
{
    const char delimiter = options.layout.delimiter;
    const annual::Result<annual::Answer>& answer = *options.annual.answer;
    if (!answer) {
        reporter.refuse("argumento", 1, annual::message(answer.error()));
        return 1;
    }
    Notes notes(reporter, delimiter);
    notes.defaults(*answer);
    {
        // The block ends the table's output before the totals and the attribution go to standard
        // error, so on a terminal they follow it. If writing the table failed, they are not
        // printed at all.
        Output out(false);
        if (answer->owed)
            putRow(out, "", annual::record::kOwedColumns, delimiter);
        else
            putRow(out, "", annual::record::kStepColumns, delimiter);
        putTable(out, *answer, "", delimiter);
        out.flush();
        if (out.failed())
            return 1;
    }
    if (answer->owed)
        notes.owed(*answer->owed);
    notes.source(*answer, options.ipc.data);
    return 0;
}

// A CSV of documents, one a row, read as a small state machine's caller:
// the header's names until it ends, then each row's cells in the columns
// of the amount, the first month and the reference month.
class Documents {
public:
    Documents(const Options& options, const CsvReader& reader, Reporter& reporter, Output& out, Encoding encoding)
        : options_(options)
        , reader_(reader)
        , plan_(options.annual)
        , reporter_(reporter)
        , out_(out)
        , encoding_(encoding)
        , delimiter_(options.layout.delimiter)
        , notes_(reporter, options.layout.delimiter)
        , headerless_(options.layout.headerless)
    {
        // Column numbers count from 1 and fields from 0, so column 3 becomes target 2. A target of
        // -1 matches no field, since field_ starts at 0; number 0 also gives -1, until endHeader
        // finds the column by name.
        targets_[kAmount] = options.layout.columnNumber - 1;
        targets_[kStart] = plan_.startColumn ? plan_.startColumnNumber - 1 : -1;
        targets_[kReference] = plan_.referenceColumn ? plan_.referenceColumnNumber - 1 : -1;
        header_ = !headerless_;
        // Without a header there is nothing left to check about the columns, so the table's own
        // header is written straight away. Otherwise endHeader does it.
        if (headerless_)
            startTable();
    }

    const std::string& error() const { return error_; }

    void text(std::string_view bytes, bool isContent)
    {
        // Bytes that are not content, as the reader marks them, are dropped, so that the cells
        // hold only the field's value.
        if (!isContent)
            return;
        if (header_) {
            if (headerCell_.size() < kMaxCellBytes)
                headerCell_.append(bytes.substr(0, kMaxCellBytes - headerCell_.size()));
            return;
        }
        // Only the target columns are kept, so a row's other fields cost no memory however long
        // they are. A kept cell may run to two bytes over kMaxAmountLength, enough for endRow to
        // see that it is too long.
        for (int k = 0; k < kColumns; ++k)
            if (field_ == targets_[k] && cells_[k].size() <= kMaxCellBytes)
                cells_[k].append(bytes.substr(0, kMaxCellBytes + 1 - cells_[k].size()));
    }
    void fieldEnd(bool wellFormed) { endField(wellFormed); }
    void recordEnd(std::string_view, bool wellFormed)
    {
        // The reader goes on to the end of its block after an error, and runMany looks only then,
        // so the records in between must do nothing.
        if (!error_.empty())
            return;
        // Taken before the row is handled, because the refusals and the table's first column both
        // use it.
        line_ = reader_.recordLine();
        endField(wellFormed);
        if (header_)
            endHeader();
        else
            endRow();
        // The per-row state is reset after header and rows alike, so the first data row starts
        // again at field 0.
        field_ = 0;
        wellFormed_ = true;
        for (std::string& cell : cells_)
            cell.clear();
    }
    void blankLine(std::string_view) {}
    void preamble(std::string_view) {}
    void preambleEnd() {}

private:
    enum Column { kAmount, kStart, kReference, kColumns };

    // Closes one field, whether a delimiter or the end of the record ended it.
    void endField(bool wellFormed)
    {
        if (header_) {
            std::string name;
            // Header names are kept as UTF-8, whatever the input's encoding, for comparing with
            // the options and for the messages.
            appendUtf8(name, headerCell_, encoding_, false);
            headerNames_.push_back(std::move(name));
            headerCell_.clear();
        } else {
            for (int k = 0; k < kColumns; ++k)
                if (field_ == targets_[k]) {
                    seen_[k] = true;
                    // One malformed cell among the target columns spoils the row. A malformed cell
                    // in a column that is not used does not.
                    wellFormed_ = wellFormed_ && wellFormed;
                }
        }
        ++field_;
    }

    // Turns the three column options into field indexes, then opens the table. On an error it
    // returns with header_ still true and the output still held, so runMany can discard it and
    // report a usage error.
    void endHeader()
    {
        struct Wanted {
            bool given;
            ColumnRole role;
            long number;
            std::string_view name;
        };
        static constexpr ColumnRole kStartRole{"--columna-inicio", "el primer mes"};
        static constexpr ColumnRole kReferenceRole{"--columna-referencia", "el mes de referencia"};
        const Wanted wanted[kColumns] = {
            {true, kAmountColumn, options_.layout.columnNumber, options_.layout.columnName},
            {plan_.startColumn, kStartRole, plan_.startColumnNumber, plan_.startColumnName},
            {plan_.referenceColumn, kReferenceRole, plan_.referenceColumnNumber, plan_.referenceColumnName},
        };
        for (int k = 0; k < kColumns; ++k) {
            if (!wanted[k].given)
                continue;
            // The result holds either the reason for a refusal or the column's index counted from
            // 0, which is why 1 is added when a message names it.
            auto found = headerColumn(headerNames_, wanted[k].role.option, wanted[k].number, wanted[k].name, encoding_);
            if (const std::string* why = std::get_if<std::string>(&found)) {
                error_ = *why;
                return;
            }
            targets_[k] = std::get<long>(found);
            // Comparing with the earlier columns is enough, since each pair meets once, when its
            // later member is resolved. An option that was not given is passed over, as its target
            // is no real column.
            for (int other = 0; other < k; ++other)
                if (wanted[other].given && targets_[other] == targets_[k]) {
                    error_ = sameColumnMessage(wanted[k].role, wanted[other].role, targets_[k] + 1);
                    return;
                }
        }
        // A header names its columns: a first row with a month where the
        // first month's name should be, or an amount where the amount's
        // should be, is no header, and taking it for one would drop it.
        const std::string& amountName = headerNames_[std::size_t(targets_[kAmount])];
        legal::Converter reader(options_.plan);
        // Only a column chosen by number needs this: one chosen by name was found by its name in
        // this very row. With the amount in column 1, a first row that starts with 300,00 is
        // refused instead of being lost as a header.
        if (options_.layout.columnNumber != 0 && reader.read(amountName) == legal::Status::Converted) {
            error_ = amountInHeaderMessage(targets_[kAmount], amountName, Encoding::Utf8);
            return;
        }
        // From here on each row must have as many fields as the header had names.
        width_ = long(headerNames_.size());
        headerNames_.clear();
        headerNames_.shrink_to_fit();
        header_ = false;
        startTable();
        // Pairs with the hold() in runMany: the columns are settled, so rows may now be written as
        // they come.
        out_.release();
    }

    void startTable()
    {
        // The source line comes first, because one document can give several rows, and documents
        // that are refused give none.
        std::vector<std::string_view> columns{"Línea"};
        if (plan_.request.payments)
            columns.insert(columns.end(), std::begin(annual::record::kOwedColumns),
                           std::end(annual::record::kOwedColumns));
        else
            columns.insert(columns.end(), std::begin(annual::record::kStepColumns),
                           std::end(annual::record::kStepColumns));
        putRow(out_, "", columns, delimiter_);
    }

    // A month of a row's cell, or the refusal that says why there is none.
    std::optional<Month> monthOf(const std::string& cell, std::string_view what, bool& refused)
    {
        // Converted to UTF-8 before parsing, so the parser and the message see the same text.
        // `refused` lets the caller store the result straight into an optional month and still
        // tell a refusal, already reported here, from a month not given.
        std::string text;
        appendUtf8(text, cell, encoding_, false);
        if (const std::optional<Month> month = price_index::parseLedgerMonth(text))
            return month;
        price_index::Error error;
        error.fault = price_index::ledgerMonthFault(text);
        error.text = text;
        error.form = price_index::MonthForm::Ledger;
        error.first = options_.ipc.data.series->first();
        error.last = options_.ipc.data.series->last();
        reporter_.refuse("línea", line_, std::string(what) + ": " + monthMessage(options_.ipc.data, error));
        refused = true;
        return std::nullopt;
    }

    // Computes one document and writes its rows. Each check that fails reports one refusal and
    // returns, so a bad row adds nothing to the table and the following rows are still read.
    void endRow()
    {
        const long fields = field_;
        if (width_ < 0)
            width_ = fields; // without a header, the first row says how many
        // If the first row of a file without header has 3 fields, a later row of 4 is refused,
        // since its cells may have shifted and the wrong column be taken for the amount.
        if (fields != width_) {
            reporter_.refuse("línea", line_,
                             "la fila tiene " + std::to_string(fields) + (fields == 1 ? " campo" : " campos") + " y "
                                 + (headerless_ ? "la primera " : "la cabecera ") + std::to_string(width_) + ".");
            return;
        }
        for (int k = 0; k < kColumns; ++k)
            if (targets_[k] >= 0 && !seen_[k]) {
                reporter_.refuse("línea", line_, "la fila no tiene columna " + std::to_string(targets_[k] + 1) + ".");
                return;
            }
        if (!wellFormed_ || cells_[kAmount].size() > legal::kMaxAmountLength) {
            reporter_.refuse("línea", line_,
                             shown(cells_[kAmount], encoding_)
                                 + (wellFormed_ ? " es demasiado largo." : " no es un importe."));
            return;
        }
        // A fresh copy of the plan's request for each row, so that one row's start or reference
        // month cannot carry over to the next.
        annual::Request request = plan_.request;
        request.amount.clear();
        appendUtf8(request.amount, cells_[kAmount], encoding_, false);
        bool refused = false;
        // Without a start column, the start month from --anual stays in the copy.
        if (targets_[kStart] >= 0)
            if (const std::optional<Month> start = monthOf(cells_[kStart], "el primer mes", refused))
                request.start = *start;
        // A blank reference cell is not an error: the request keeps no reference month, as
        // checkAnnual does not let --referencia be combined with this column. If the first month
        // was refused this is skipped, so the row is reported once.
        if (!refused && targets_[kReference] >= 0 && !legal::withoutBlanks(cells_[kReference]).empty())
            request.reference = monthOf(cells_[kReference], "el mes de referencia", refused);
        if (refused)
            return;
        const annual::Result<annual::Answer> answer = annual::compute(request, *options_.ipc.data.series);
        if (!answer) {
            reporter_.refuse("línea", line_, annual::message(answer.error()));
            return;
        }
        notes_.defaults(*answer);
        notes_.source(*answer, options_.ipc.data);
        putTable(out_, *answer, std::to_string(line_), delimiter_);
        out_.endOfLine();
    }

    const Options& options_;
    // Asked for the current line at each record's end; like the options and the output, it must
    // outlive this object.
    const CsvReader& reader_;
    const AnnualPlan& plan_;
    Reporter& reporter_;
    Output& out_;
    Encoding encoding_;
    char delimiter_;
    Notes notes_;
    bool headerless_;
    bool header_ = true;
    std::string error_;
    // Field index of each wanted column, counted from 0, or -1 for none.
    long targets_[kColumns];
    std::string headerCell_;
    std::vector<std::string> headerNames_;
    // Fields a row must have; -1 until the header or, without one, the first row sets it.
    long width_ = -1;
    long field_ = 0;
    long line_ = 1;
    bool wellFormed_ = true;
    bool seen_[kColumns] = {false, false, false};
    std::string cells_[kColumns];
};

int runMany(const Options& options, Reporter& reporter)
{
    Input input(0, options.encoding, reporter);
    CsvLayout layout = options.layout;
    // UTF-16 text is taken as tab-separated unless a delimiter was chosen. The output changes with
    // it, since the same layout is passed on to Documents.
    if (!layout.delimiterChosen && isUtf16(input.encoding()))
        layout.delimiter = '\t';
    CsvReader reader(layout.delimiter, layout.preamble);
    Output out(::isatty(0));
    // Nothing is written before the header has been checked: a usage error
    // leaves the output empty.
    if (!layout.headerless)
        out.hold();
    // Documents takes its delimiter from the options, so it gets a copy with the layout just
    // settled. It keeps references into that copy, which must therefore be declared before it and
    // live as long.
    Options read = options;
    read.layout = layout;
    Documents documents(read, reader, reporter, out, input.textEncoding());
    // An empty block means the end of the input. An error in the header stops the reading at the
    // end of its block instead of going through the rest.
    for (std::string_view block = input.next(); !block.empty(); block = input.next()) {
        reader.read(block, documents);
        if (!documents.error().empty()) {
            out.discard();
            return usageError(documents.error());
        }
    }
    // finish() can hand over a last record without a line break, even the header itself, so the
    // documents' error is looked at again after it.
    switch (reader.finish(documents)) {
    case CsvReader::End::ShortPreamble:
        out.discard();
        return usageError("--preambulo " + std::to_string(layout.preamble)
                          + " pide más líneas de las que tiene la entrada ("
                          + std::to_string(reader.preambleLinesRead()) + ").");
    case CsvReader::End::OpenQuote:
        // Counts as one refused row: the rows before it stay in the output, and the refusal makes
        // the exit status 1.
        reporter.refuse("línea", reader.recordLine(),
                        "unas comillas abiertas en esta fila no se cierran antes del final de la entrada.");
        break;
    case CsvReader::End::Complete: break;
    }
    if (!documents.error().empty()) {
        out.discard();
        return usageError(documents.error());
    }
    // Does the work for an input that ended before any header was checked and so left the output
    // on hold.
    out.release();
    out.flush();
    if (out.failed())
        return 1;
    return reporter.refusals() > 0 ? 1 : 0;
}

} // namespace

// Checks only that there is one colon: "1995-06:2024-01" and ":2024-01" pass, "1995-06" does not.
// Reading the months waits for checkAnnual, which has the price data and knows whether
// --columna-inicio was given.
std::string parseAnnual(std::string_view text, Options& options)
{
    options.annual.on = true;
    options.annual.range = text;
    if (std::count(text.begin(), text.end(), ':') == 1)
        return {};
    return "--anual lleva dos meses, " + std::string(kRange) + " (con --columna-inicio, solo :HASTA), no "
           + quoted(text) + ".";
}

std::string parseReference(std::string_view text, Options& options)
{
    options.annual.reference = text;
    return {};
}

// documentGiven is set apart from the kind, since the kind alone cannot show whether the option
// was written, and checkAnnual must refuse it without --anual.
std::string parseDocumentKind(std::string_view text, Options& options)
{
    options.annual.documentGiven = true;
    if (const std::optional<annual::Document> document = annual::parseDocument(text)) {
        options.annual.document = *document;
        return {};
    }
    return "--documento es vivienda, local, pension u otro, no " + quoted(text) + ".";
}

// The date is only tested here, so that a bad one is refused at once; checkAnnual parses the same
// text again to fill the request.
std::string parseSignedOn(std::string_view text, Options& options)
{
    options.annual.signedOn = text;
    if (annual::parseDate(text))
        return {};
    return "--firmado lleva el día de la firma, AAAA-MM-DD, como 2023-06-01, y que exista; no " + quoted(text) + ".";
}

// A flag without a value, so the text is ignored. The request receives it as true or as not
// stated, never as false.
std::string parseGranTenedor(std::string_view, Options& options)
{
    options.annual.granTenedor = true;
    return {};
}

std::string parsePactado(std::string_view, Options& options)
{
    options.annual.pactado = true;
    return {};
}

std::string parseSobreLimite(std::string_view, Options& options)
{
    options.annual.sobreLimite = true;
    return {};
}

std::string parseSoloAlAlza(std::string_view, Options& options)
{
    options.annual.soloAlAlza = true;
    return {};
}

std::string parsePaid(std::string_view text, Options& options)
{
    options.annual.paid = text;
    return {};
}

std::string parsePayments(std::string_view text, Options& options)
{
    options.annual.paymentsFile = text;
    return {};
}

std::string parseOwedFrom(std::string_view text, Options& options)
{
    options.annual.owedFrom = text;
    return {};
}

// Returns an empty string if the options hold together, or the message for a usage error. On the
// way it fills plan.request and, without --csv, computes plan.answer, so it must come before
// runAnnual and after every option has been parsed.
std::string checkAnnual(Options& options, bool (*isLatest)(std::string_view))
{
    AnnualPlan& plan = options.annual;
    // Without --anual, the options that depend on it are refused rather than ignored, and the
    // first one given in this list is named. With none of them there is nothing to prepare.
    if (!plan.on) {
        const std::pair<bool, std::string_view> needing[] = {
            {!plan.reference.empty(), "--referencia"},
            {plan.documentGiven, "--documento"},
            {!plan.signedOn.empty(), "--firmado"},
            {plan.granTenedor, "--gran-tenedor"},
            {plan.pactado, "--pactado"},
            {plan.sobreLimite, "--sobre-limite"},
            {plan.soloAlAlza, "--solo-al-alza"},
            {!plan.paid.empty(), "--pagado"},
            {!plan.paymentsFile.empty(), "--pagos"},
            {!plan.owedFrom.empty(), "--debido-desde"},
            {plan.startColumn, "--columna-inicio"},
            {plan.referenceColumn, "--columna-referencia"},
        };
        for (const auto& [given, option] : needing)
            if (given)
                return std::string(option) + " solo vale con --anual.";
        return {};
    }
    if (options.ipc.on)
        return "--anual y --ipc no van juntos: elija uno.";
    const legal::Plan& legalPlan = options.plan;
    const std::pair<bool, std::string_view> conflicting[] = {
        {legalPlan.to != nullptr, "--a"},
        {options.pesetaRate.has_value(), "--tasa"},
        {legalPlan.triangulation.has_value(), "--triangulacion"},
        {legalPlan.output == legal::Output::Cut, "--cortado"},
        {legalPlan.output == legal::Output::Exact, "--exacto"},
        {options.inWords, "--en-letra"},
        {options.readWords, "--leer-letra"},
        {options.totals, "--totales"},
    };
    for (const auto& [given, option] : conflicting)
        if (given)
            return std::string(option) + " no va con --anual.";
    // Every use of the series below, and those in runMany, rely on this test.
    if (!options.ipc.data.series)
        return options.ipc.data.error;
    const price_index::Series& series = *options.ipc.data.series;

    // Reads one month into `into` and returns the reason if it cannot, leaving `into` empty. The
    // option's name opens the message, as several options share this code.
    const auto month = [&](std::string_view option, std::string_view text, std::optional<Month>& into) {
        into = price_index::parseMonth(text);
        if (into)
            return std::string();
        price_index::Error error;
        error.fault = price_index::Fault::MonthMalformed;
        error.text = std::string(text);
        error.first = series.first();
        error.last = series.last();
        return std::string(option) + ": " + monthMessage(options.ipc.data, error);
    };
    // parseAnnual let only a text with one colon through, so the position exists. For
    // "1995-06:2024-01" it is 7, which gives "1995-06" and "2024-01".
    const std::size_t colon = plan.range.find(':');
    const std::string_view startText = plan.range.substr(0, colon);
    const std::string_view stopText = plan.range.substr(colon + 1);
    // The start must come from exactly one place: either the range or the column. These two tests
    // refuse both and neither.
    if (plan.startColumn && !startText.empty())
        return "con --columna-inicio cada documento empieza en el mes de su fila: dé solo el último mes, --anual :"
               + std::string(stopText) + ".";
    if (!plan.startColumn && startText.empty())
        return "a --anual le falta el primer mes del documento: --anual " + std::string(kRange)
               + "; o, con --csv, --columna-inicio y --anual :HASTA.";
    if (stopText.empty())
        return "a --anual le falta el último mes: --anual " + std::string(kRange) + ".";
    if (plan.referenceColumn && !plan.reference.empty())
        return "--columna-referencia da el mes de referencia de cada fila, y --referencia el de todas: no van juntos.";

    annual::Request& request = plan.request;
    std::optional<Month> read;
    if (!startText.empty()) {
        if (std::string why = month("--anual", startText, read); !why.empty())
            return why;
        request.start = *read;
    } else {
        // A month that is sure to be in the data, so that the trial computation below has a start;
        // endRow replaces it with the row's own.
        request.start = series.last(); // each row's, with --columna-inicio
    }
    // When the text asks for the latest month, request.stop is left without a value.
    if (!isLatest(stopText)) {
        if (std::string why = month("--anual", stopText, request.stop); !why.empty())
            return why;
    }
    if (!plan.reference.empty())
        if (std::string why = month("--referencia", plan.reference, request.reference); !why.empty())
            return why;
    request.currency = options.plan.from;
    request.amountSeparator = options.plan.decimalSeparator;
    request.decimalSeparator = std::string(1, options.plan.decimalSeparator);
    request.document = plan.document;
    if (!plan.signedOn.empty())
        request.signedOn = annual::parseDate(plan.signedOn);
    // A flag that was not given becomes no value instead of false, which keeps "not stated" apart
    // from a stated answer.
    const auto stated = [](bool flag) { return flag ? std::optional<bool>(true) : std::nullopt; };
    request.granTenedor = stated(plan.granTenedor);
    request.pactado = stated(plan.pactado);
    request.sobreLimite = stated(plan.sobreLimite);
    request.soloAlAlza = plan.soloAlAlza;

    // What was paid.
    const bool paid = !plan.paid.empty() || !plan.paymentsFile.empty();
    // These tests come before the payments file is opened, so a wrong combination of options is
    // reported without reading it.
    if (!plan.paid.empty() && !plan.paymentsFile.empty())
        return "--pagado y --pagos no van juntos: elija uno.";
    if (!paid && !plan.owedFrom.empty())
        return "--debido-desde solo vale con --pagado o --pagos.";
    if (paid && options.csv)
        return std::string(plan.paid.empty() ? "--pagos" : "--pagado")
               + " no va con --csv: cada fila es un documento, y lo pagado es de uno solo.";
    if (paid) {
        annual::Payments payments;
        if (!plan.owedFrom.empty())
            if (std::string why = month("--debido-desde", plan.owedFrom, payments.owedFrom); !why.empty())
                return why;
        if (!plan.paid.empty()) {
            payments.paid = annual::Paid{std::string(plan.paid), nullptr};
        } else {
            std::vector<annual::Payment> list;
            if (std::string why = readPayments(plan.paymentsFile, series, list); !why.empty())
                return why;
            payments.paid = std::move(list);
        }
        request.payments = std::move(payments);
    }

    if (options.csv) {
        // Asked with a stand-in amount: what every row would be refused for.
        annual::Request probe = request;
        // The amount only has to be valid, so that a fault the options cause shows before any
        // input is read. Other faults are dropped here, and each row is judged when it is
        // computed.
        probe.amount = "1";
        const annual::Result<annual::Answer> answer = annual::compute(probe, series);
        if (!answer && inTheOptions(answer.error(), probe, plan.startColumn || plan.referenceColumn))
            return annual::message(answer.error());
        return {};
    }
    if (options.amounts.size() != 1)
        return "--anual actualiza el importe de un documento: dé uno en los argumentos, o, con --csv, un documento "
               "por fila.";
    request.amount = std::string(options.amounts.front());
    // An error in the amount is kept in plan.answer with an empty string returned, so that runOne
    // reports it as refused input. Any other error is returned as a usage error.
    annual::Result<annual::Answer> answer = annual::compute(request, series);
    if (!answer && !inTheAmount(answer.error(), request))
        return annual::message(answer.error());
    plan.answer = std::move(answer);
    return {};
}

int runAnnual(const Options& options)
{
    Reporter reporter;
    // The warning about the price data goes out first, before any result or refusal, and does not
    // change the exit status.
    if (const std::string warning = ipcDataWarning(options.ipc.data); !warning.empty())
        reporter.say(std::string(kProgram) + ": " + warning + "\n");
    return options.csv ? runMany(options, reporter) : runOne(options, reporter);
}

} // namespace cli
