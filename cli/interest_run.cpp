// SPDX-License-Identifier: MIT
#include "cli/interest_run.h"

#include "cli/amounts.h"
#include "cli/csv_reader.h"
#include "cli/diagnostics.h"
#include "cli/input.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/streams.h"

#include <optional>
#include <tuple>
#include <vector>

namespace cli {
namespace {

// How --intereses is written, as the messages show it.
constexpr std::string_view kInterestForm =
    "legal|demora|procesal DESDE:HASTA, como --intereses legal 1998-06-30:2002-03-15";

// Puts the text between Spanish quotation marks, so an empty text still shows in a message, as «».
std::string quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

// Tells refusals of an amount from refusals of dates, kinds and the like; liquidateArgument picks
// the exit path by it. A fault not listed here falls to the default, so a new amount fault left
// out of the list would be reported as a usage error even when the principal caused it.
bool isAmountFault(interest::Fault fault)
{
    switch (fault) {
    case interest::Fault::AmountNotRead:
    case interest::Fault::AmountNotPositive:
    case interest::Fault::TooManyDecimals:
    case interest::Fault::AmountTooLarge: return true;
    default: return false;
    }
}

// A date of the command line, or why it is none, after the option's name.
std::optional<interest::Date> optionDate(std::string_view option, std::string_view text, std::string& error)
{
    // On success `error` is left untouched, so callers may pass an empty string and take it, still
    // empty, to mean no error.
    const interest::Result<interest::Date> date = interest::parseDate(text);
    if (date)
        return *date;
    error = std::string(option) + ": " + interest::message(date.error());
    return std::nullopt;
}

// Writes one CSV row. A non-empty `line` goes first as an extra cell, put as it is because it is
// just digits; the fields go through putCsvField, which is given the delimiter. With line "3" and
// two fields the row has three cells; with "" it has two.
void putRow(Output& out, const std::vector<std::string>& fields, char delimiter, std::string_view line)
{
    // The header passes "" here even with --csv, because putHeader has already placed "Línea"
    // among its names; passing a number too would shift the row by one cell.
    if (!line.empty()) {
        out.put(line);
        out.put(delimiter);
    }
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0)
            out.put(delimiter);
        putCsvField(out, fields[k], delimiter);
    }
    out.put('\n');
}

// The header: with --csv, the debt's line number goes first.
void putHeader(Output& out, char delimiter, bool withLine)
{
    // A copy of the library's column names, so that "Línea" can be put before them without
    // touching the shared list. The rows of putAnswer have to follow the same order, line number
    // first.
    std::vector<std::string> names(std::begin(interest::kColumns), std::end(interest::kColumns));
    if (withLine)
        names.insert(names.begin(), "Línea");
    putRow(out, names, delimiter, "");
}

// The liquidación's table on standard output, and its sentences on
// standard error, after `where` ("línea 3: " with --csv).
void putAnswer(const interest::Answer& answer, Output& out, char delimiter, std::string_view line, Reporter& reporter)
{
    // Row by row, as interest::tableRows() gives them, so that a long
    // liquidación is not held twice.
    for (const interest::Line& each : answer.lines)
        putRow(out, interest::tableRow(answer, each, true), delimiter, line);
    // The total closes the table, so with --csv each debt that is answered gives its own rows and
    // then its own total, all starting with the same line number.
    putRow(out, interest::totalRow(answer, true), delimiter, line);
    out.endOfLine();
    // The start of each sentence: the program's name and, when there is a line number, "línea 3: "
    // for line "3". The sentences go through the reporter and not through `out`, which keeps the
    // table free of prose.
    const std::string where = std::string(kProgram) + ": " + (line.empty() ? "" : "línea " + std::string(line) + ": ");
    for (const std::string* sentence : {&answer.changeOver, &answer.rounding, &answer.startRule})
        if (!sentence->empty())
            reporter.say(where + *sentence + "\n");
    for (const std::string& sentence : answer.unconfirmed)
        reporter.say(where + sentence + "\n");
}

// One liquidación, of the principal in the arguments.
int liquidateArgument(const Options& options)
{
    // Needs at least one amount, since front() on an empty list is undefined; checkInterest
    // refuses --intereses without --csv when there is none. The request is copied because
    // `options` is const and the principal is still to be filled in.
    Reporter reporter;
    interest::Request request = options.interest.request;
    request.principal = std::string(options.amounts.front());
    const interest::Result<interest::Answer> answer = interest::liquidate(request);
    if (!answer) {
        // The principal is an amount like any other: refused, not a usage
        // error. Everything else came from an option.
        const interest::Error& error = answer.error();
        // An amount fault without a payment can only be about the principal, which is reported as
        // argument 1 and gives exit code 1. An amount fault that does name a payment came from
        // --pago, and goes out as a usage error with that option's name in front.
        if (isAmountFault(error.fault) && !error.payment) {
            reporter.refuse("argumento", 1, interest::message(error));
            return 1;
        }
        // A payment's amount is named by its option.
        return usageError((isAmountFault(error.fault) ? "--pago: " : "") + interest::message(error));
    }
    // The output is set up once the liquidación has succeeded, so a refused request does not leave
    // a header without rows.
    Output out(false);
    putHeader(out, options.layout.delimiter, false);
    putAnswer(*answer, out, options.layout.delimiter, "", reporter);
    out.flush();
    // Failure is looked at after the flush, since bytes still held back could fail to be written
    // at that point.
    return out.failed() ? 1 : 0;
}

// A cell the liquidación reads: its content, and its bytes as written
// (quotes and all) for a cell that is not well formed, both up to what an
// amount can hold, which is more than a date needs.
struct Cell {
    std::string content;
    std::string raw;
    // Set when the field ends, even with no bytes in it. It tells an empty cell, which goes on to
    // be read and judged, from a column the row does not have.
    bool seen = false;
    bool wellFormed = true;

    void add(std::string_view bytes, bool isContent)
    {
        // One byte more than the longest amount: a longer cell is cut, yet what is kept is still
        // over the limit and cannot pass for a shorter amount that fits. The same cut bounds the
        // memory a huge cell can take.
        constexpr std::size_t kRoom = legal::kMaxAmountLength + 1;
        // The min keeps the unsigned subtraction from wrapping round. With 3 bytes of room left, a
        // piece of 10 gives its first 3; with the room full, the count is 0 and nothing is added.
        // The reader may hand a field over in several pieces, hence the appending.
        raw.append(bytes.substr(0, kRoom - std::min(kRoom, raw.size())));
        if (isContent)
            content.append(bytes.substr(0, kRoom - std::min(kRoom, content.size())));
    }
    void clear()
    {
        // Has to run between rows: add() appends, so a cell left uncleared would run into the next
        // row's, and an old `seen` would hide a missing column.
        content.clear();
        raw.clear();
        seen = false;
        wellFormed = true;
    }
    // What the library is given: the content, or for a field such as "12"3
    // the bytes as written, which it refuses showing them; in UTF-8.
    std::string text(Encoding encoding) const
    {
        std::string utf8;
        // Control characters are left as they are here (false); bytes that are not valid in the
        // encoding come out as \xNN, so the library is given valid UTF-8.
        appendUtf8(utf8, wellFormed ? content : raw, encoding, false);
        return utf8;
    }
};

// Each row a debt: the caller of the CSV reader keeps the cells of the
// principal, DESDE and HASTA, and at the row's end liquidates it and writes
// its table. Nothing of the input is written back; only the header's
// fields are held, to find the columns.
class InterestCsv {
public:
    InterestCsv(const Options& options, char delimiter, Encoding encoding, Output& out, Reporter& reporter)
        : options_(options)
        , plan_(options.interest)
        , encoding_(encoding)
        , out_(out)
        , reporter_(reporter)
        , reader_(delimiter, options.layout.preamble)
    {
        // A preamble comes first whatever follows it, and preambleEnd() then makes the choice
        // between header and rows. Without a preamble the choice is made here, and for headerless
        // input the output's header is written from this constructor, so `out` must be ready by
        // then.
        phase_ = options.layout.preamble > 0 ? Phase::Preamble
                 : options.layout.headerless ? Phase::Rows
                                             : Phase::Header;
        if (phase_ == Phase::Rows)
            numberedColumns();
    }

    // False to stop on a usage error, error() the message; nothing is
    // written then.
    bool read(std::string_view input)
    {
        // The reader calls the event methods below on this object while it goes through the block.
        // The error is looked at once the block is done, which is why recordEnd() has to ignore
        // the records that follow one.
        reader_.read(input, *this);
        return error_.empty();
    }
    bool finish();
    const std::string& error() const { return error_; }

    // The reader's events.
    void preamble(std::string_view) {}
    void preambleEnd()
    {
        // The same choice as in the constructor, put off until the skipped lines are over.
        phase_ = options_.layout.headerless ? Phase::Rows : Phase::Header;
        if (phase_ == Phase::Rows)
            numberedColumns();
    }
    void text(std::string_view bytes, bool isContent);
    void fieldEnd(bool wellFormed) { endField(wellFormed); }
    void recordEnd(std::string_view terminator, bool wellFormed);
    void blankLine(std::string_view) {}

private:
    enum class Phase { Preamble, Header, Rows };

    // The cell that keeps the given field (from 0), or null for a field that is not used. Targets
    // at -1 match no field, as field_ counts up from 0. The first match wins, so two roles on one
    // column would leave the second cell empty; checkInterest() and endHeader() refuse that
    // beforehand.
    Cell* cellOf(long field)
    {
        if (field == principalTarget_)
            return &principal_;
        if (field == fromTarget_)
            return &from_;
        if (field == toTarget_)
            return &to_;
        return nullptr;
    }
    void numberedColumns();
    void endField(bool wellFormed);
    void endHeader();
    void endRow();
    std::optional<interest::Date> rowDate(const Cell& cell, long line);

    const Options& options_;
    const InterestPlan& plan_;
    Encoding encoding_;
    Output& out_;
    Reporter& reporter_;
    CsvReader reader_;
    Phase phase_;
    std::string error_;
    long principalTarget_ = -1; // from 0; -1 until found
    long fromTarget_ = -1;      // -1 also when the range gives DESDE
    long toTarget_ = -1;
    long field_ = 0;
    Cell principal_;
    Cell from_;
    Cell to_;
    std::vector<std::string> header_;
    std::string headerField_;
    long width_ = -1;
};

// Without a header, the columns are numbered.
void InterestCsv::numberedColumns()
{
    // Options count columns from 1 and targets from 0: column 3 becomes target 2. A date whose
    // column was not asked for stays at -1, and endRow() then keeps the one from the range.
    principalTarget_ = options_.layout.columnNumber - 1;
    fromTarget_ = plan_.fromColumn ? plan_.fromColumnNumber - 1 : -1;
    toTarget_ = plan_.toColumn ? plan_.toColumnNumber - 1 : -1;
    putHeader(out_, options_.layout.delimiter, true);
}

void InterestCsv::text(std::string_view bytes, bool isContent)
{
    // Header names are held without their quotes and up to the length of an amount, so a longer
    // name is compared cut. Fields of later rows that are in none of the three columns are dropped
    // here, which keeps memory independent of the row's size.
    if (phase_ == Phase::Header) {
        if (isContent)
            headerField_.append(
                bytes.substr(0, legal::kMaxAmountLength - std::min(legal::kMaxAmountLength, headerField_.size())));
    } else if (Cell* cell = cellOf(field_)) {
        cell->add(bytes, isContent);
    }
}

void InterestCsv::endField(bool wellFormed)
{
    if (phase_ == Phase::Header) {
        // The clear() after the move matters: a moved-from string is valid but its content is
        // unspecified, and the next name is appended to it.
        header_.push_back(std::move(headerField_));
        headerField_.clear();
    } else if (Cell* cell = cellOf(field_)) {
        cell->seen = true;
        cell->wellFormed = wellFormed;
    }
    // Counts each field, used or not, so that at the record's end field_ is the row's width.
    ++field_;
}

void InterestCsv::endHeader()
{
    // Ties each role to the member that takes its column, by reference, so that the loop below can
    // fill the three targets in the same way.
    struct Wanted {
        bool given;
        ColumnRole role;
        long number;
        std::string_view name;
        long& target;
    };
    Wanted wanted[] = {
        {true, kAmountColumn, options_.layout.columnNumber, options_.layout.columnName, principalTarget_},
        {plan_.fromColumn, kFromColumn, plan_.fromColumnNumber, plan_.fromColumnName, fromTarget_},
        {plan_.toColumn, kToColumn, plan_.toColumnNumber, plan_.toColumnName, toTarget_},
    };
    for (std::size_t k = 0; k < std::size(wanted); ++k) {
        if (!wanted[k].given)
            continue;
        const auto found = headerColumn(header_, wanted[k].role.option, wanted[k].number, wanted[k].name, encoding_);
        // headerColumn() gives either a message or a position from 0. On a message the phase stays
        // at Header and nothing has been written, as putHeader() comes last.
        if (const std::string* message = std::get_if<std::string>(&found)) {
            error_ = *message;
            return;
        }
        wanted[k].target = std::get<long>(found);
        for (std::size_t before = 0; before < k; ++before) {
            // Compares resolved positions, which catches what checkInterest() cannot see from
            // numbers alone: in a header "Importe;Fecha", the name "Fecha" and the number 2 both
            // give target 1. The message counts from 1, hence the + 1.
            if (wanted[before].given && wanted[before].target == wanted[k].target) {
                error_ = sameColumnMessage(wanted[k].role, wanted[before].role, wanted[k].target + 1);
                return;
            }
        }
    }
    // The width has to be taken before the names are let go. After this every row must have as
    // many fields as the header.
    width_ = long(header_.size());
    header_.clear();
    header_.shrink_to_fit();
    phase_ = Phase::Rows;
    putHeader(out_, options_.layout.delimiter, true);
}

std::optional<interest::Date> InterestCsv::rowDate(const Cell& cell, long line)
{
    // Reports the date itself, so endRow() has just to give the row up when nothing comes back.
    const interest::Result<interest::Date> date = interest::parseDate(cell.text(encoding_));
    if (date)
        return *date;
    reporter_.refuse("línea", line, interest::message(date.error()));
    return std::nullopt;
}

void InterestCsv::endRow()
{
    const long line = reader_.recordLine();
    if (width_ < 0)
        width_ = field_; // without a header, the first row says how many
    // With a width of 4, a row of 3 or 5 fields is refused and the run goes on with the next; the
    // refusal counts towards the exit code in liquidateRows().
    if (field_ != width_) {
        reporter_.refuse("línea", line, rowWidthMessage(field_, width_, options_.layout.headerless));
        return;
    }
    for (const long target : {principalTarget_, fromTarget_, toTarget_}) {
        // Without a header, a column number may lie beyond the row: target 4 in rows of 3 fields
        // passes the width check, but its cell was never ended.
        if (target >= 0 && !cellOf(target)->seen) {
            reporter_.refuse("línea", line, missingColumnMessage(target));
            return;
        }
    }
    // A fresh copy for each row, so that one debt's principal and dates do not stay for the next.
    interest::Request request = plan_.request;
    request.principal = principal_.text(encoding_);
    for (const auto& [target, cell, date] :
         {std::tuple{fromTarget_, &from_, &request.from}, std::tuple{toTarget_, &to_, &request.to}}) {
        // No column for this date: the one given in --intereses is already in the copy.
        if (target < 0)
            continue;
        // The first date that cannot be read ends the row, so a row with two bad dates is reported
        // for DESDE alone.
        const std::optional<interest::Date> read = rowDate(*cell, line);
        if (!read)
            return;
        *date = *read;
    }
    const interest::Result<interest::Answer> answer = interest::liquidate(request);
    if (!answer) {
        reporter_.refuse("línea", line, interest::message(answer.error()));
        return;
    }
    putAnswer(*answer, out_, options_.layout.delimiter, std::to_string(line), reporter_);
}

void InterestCsv::recordEnd(std::string_view, bool wellFormed)
{
    // After a usage error the rest of the block still arrives; its records must not be taken for a
    // header again, nor replace the message.
    if (!error_.empty())
        return;
    // The record's end also closes its last field: "a;b;c" has two delimiters and three fields,
    // and the third is counted here.
    endField(wellFormed);
    if (phase_ == Phase::Header)
        endHeader();
    else
        endRow();
    // The reset stands here and not in endRow(), which returns early on every refusal; a refused
    // row would otherwise leave its count and cells to the next one.
    field_ = 0;
    principal_.clear();
    from_.clear();
    to_.clear();
}

bool InterestCsv::finish()
{
    // A short preamble is a usage error. A quote left open is a refusal of that record alone: true
    // is returned, so the tables already written stay and the refusal sets the exit code. The
    // reader can still send events from its own finish, so error_ is checked again at the end.
    switch (reader_.finish(*this)) {
    case CsvReader::End::ShortPreamble:
        error_ = preambleTooLongMessage(options_.layout.preamble, reader_.preambleLinesRead());
        return false;
    case CsvReader::End::OpenQuote: reporter_.refuse("línea", reader_.recordLine(), openQuoteMessage()); return true;
    case CsvReader::End::Complete: break;
    }
    return error_.empty();
}

// Every row's liquidación.
int liquidateRows(const Options& options)
{
    Reporter reporter;
    Input in(0, options.encoding, reporter);
    // UTF-16 input is taken as tab-separated unless a delimiter was chosen. It asks the input for
    // its encoding and not the options, because a byte-order mark overrides what they say.
    const char delimiter = !options.layout.delimiterChosen && isUtf16(in.encoding()) ? '\t' : options.layout.delimiter;
    // Nothing is written before the input's header has given its columns:
    // a usage error leaves the output empty.
    Output out(false);
    InterestCsv csv(options, delimiter, in.textEncoding(), out, reporter);
    // Each block is a view into the input's own buffers, good until the next call to next();
    // InterestCsv copies the bytes it keeps. An empty block means the end of the input.
    for (std::string_view block = in.next(); !block.empty(); block = in.next())
        if (!csv.read(block))
            return usageError(csv.error());
    if (!csv.finish())
        return usageError(csv.error());
    out.flush();
    if (out.failed())
        return 1;
    // Refused rows do not stop the run, but one is enough for exit code 1.
    return reporter.refusals() > 0 ? 1 : 0;
}

} // namespace

// Returns the message to show, or an empty string when the value was read, as the other option
// parsers here do. "legal 1998-06-30:2002-03-15" splits at the space into the kind and the range,
// and the range at its one colon into the two dates. Without a space the range is empty and is
// refused for lacking a colon.
std::string parseInterest(std::string_view value, Options& options)
{
    InterestPlan& plan = options.interest;
    plan.on = true;
    const std::size_t space = value.find(' ');
    const interest::Result<interest::Kind> kind = interest::parseKind(value.substr(0, space));
    if (!kind)
        return "--intereses: " + interest::message(kind.error());
    plan.request.kind = *kind;
    const std::string_view range = space == std::string_view::npos ? std::string_view() : value.substr(space + 1);
    const std::size_t colon = range.find(':');
    if (colon == std::string_view::npos || range.find(':', colon + 1) != std::string_view::npos)
        return "--intereses lleva la clase de interés y las dos fechas, " + std::string(kInterestForm) + ", no "
               + quoted(range) + ".";
    std::string error;
    const std::string_view from = range.substr(0, colon);
    const std::string_view to = range.substr(colon + 1);
    for (const auto& [text, date, inRange] :
         {std::tuple{from, &plan.request.from, &plan.fromInRange}, std::tuple{to, &plan.request.to, &plan.toInRange}}) {
        // A side may be left empty, as in "legal :2002-03-15": its inRange flag is not set, and
        // checkInterest() then asks for a column to supply it.
        if (text.empty())
            continue;
        const std::optional<interest::Date> read = optionDate("--intereses", text, error);
        if (!read)
            return error;
        *date = *read;
        *inRange = true;
    }
    // Set last, once all has been read, so that checkInterest() does not complain of missing dates
    // after a value that failed halfway.
    plan.rangeRead = true;
    return {};
}

std::string parseJudgment(std::string_view value, Options& options)
{
    std::string error;
    // On a bad date the judgment is left empty and the message is returned.
    options.interest.request.judgment = optionDate("--sentencia", value, error);
    return error;
}

// "2005-03-31:1.000" gives the date before the first colon and "1.000" after it. The amount is
// kept as text and not read here, so one that is wrong comes to light in liquidate(). Each use of
// the option adds a payment.
std::string parsePayment(std::string_view value, Options& options)
{
    const std::size_t colon = value.find(':');
    if (colon == std::string_view::npos || colon + 1 == value.size())
        return "--pago lleva la fecha y el importe, AAAA-MM-DD:IMPORTE, como --pago 2005-03-31:1.000, no "
               + quoted(value) + ".";
    std::string error;
    const std::optional<interest::Date> date = optionDate("--pago", value.substr(0, colon), error);
    if (!date)
        return error;
    options.interest.request.payments.push_back({*date, std::string(value.substr(colon + 1)), nullptr});
    return {};
}

std::string parseRateAtStart(std::string_view, Options& options)
{
    options.interest.request.rateAtStart = true;
    return {};
}

// Needs all the options parsed, since it weighs them against each other, and must run before
// runInterest(), as it also completes the request. The first conflict found is the one returned;
// an empty string means none.
std::string checkInterest(Options& options)
{
    InterestPlan& plan = options.interest;
    interest::Request& request = plan.request;
    // Without --intereses, the options that depend on it are refused by name and the request is
    // left as it was.
    if (!plan.on) {
        const std::pair<bool, std::string_view> alone[] = {
            {request.judgment.has_value(), "--sentencia"},
            {!request.payments.empty(), "--pago"},
            {request.rateAtStart, "--tipo-al-inicio"},
            {plan.fromColumn, kFromColumn.option},
            {plan.toColumn, kToColumn.option},
        };
        for (const auto& [given, option] : alone)
            if (given)
                return onlyWithMessage(option, "--intereses");
        return {};
    }
    // The liquidación has its own currencies, rounding and output.
    const legal::Plan& conversion = options.plan;
    const std::pair<bool, std::string_view> others[] = {
        {conversion.to != nullptr, "--a"},
        {options.pesetaRate.has_value(), "--tasa"},
        {conversion.triangulation.has_value(), "--triangulacion"},
        {conversion.output == legal::Output::Cut, "--cortado"},
        {conversion.output == legal::Output::Exact, "--exacto"},
        {options.inWords, "--en-letra"},
        {options.readWords, "--leer-letra"},
        {options.ipc.on, "--ipc"},
        {options.totals, "--totales"},
    };
    for (const auto& [given, option] : others)
        if (given)
            return std::string(option) + " no va con --intereses.";
    if (!plan.rangeRead)
        return {}; // its row said why
    const bool columns[] = {plan.fromColumn, plan.toColumn};
    const bool inRange[] = {plan.fromInRange, plan.toInRange};
    const ColumnRole roles[] = {kFromColumn, kToColumn};
    const std::string_view names[] = {"DESDE", "HASTA"};
    for (std::size_t k = 0; k < 2; ++k) {
        // Each date must come from exactly one place when there is a CSV: the range or a column.
        // Without one, a column cannot supply it, so a missing side is refused at once and the
        // check after this is reached for CSV input alone.
        if (!inRange[k] && !options.csv)
            return "a --intereses le falta la fecha " + std::string(names[k]) + ": " + std::string(kInterestForm) + ".";
        if (!inRange[k] && !columns[k])
            return "a --intereses le falta la fecha " + std::string(names[k]) + ": escríbala en --intereses, "
                   + std::string(kInterestForm) + ", o dé su columna con " + std::string(roles[k].option) + ".";
        if (inRange[k] && columns[k] && options.csv)
            return "la fecha " + std::string(names[k]) + " está en --intereses y en " + std::string(roles[k].option)
                   + ": déjela en uno de los dos.";
    }
    if (!options.csv && options.amounts.empty())
        return "a --intereses le falta el capital: escríbalo tras las opciones, como cambix-convertir --intereses "
               "legal 1998-06-30:2002-03-15 1.000.000.";
    if (!options.csv && options.amounts.size() > 1)
        return "--intereses liquida un solo capital, y hay " + std::to_string(options.amounts.size()) + " ("
               + quoted(options.amounts[0]) + ", " + quoted(options.amounts[1])
               + "…): para varias deudas, use --csv, una por fila.";
    if (options.csv && !request.payments.empty())
        return "--pago no va con --csv: cada fila es una deuda, sin sus pagos.";
    if (options.csv) {
        struct Numbered {
            ColumnRole role;
            bool given;
            long number;
        };
        const Numbered numbered[] = {
            {kAmountColumn, true, options.layout.columnNumber},
            {kFromColumn, plan.fromColumn, plan.fromColumnNumber},
            {kToColumn, plan.toColumn, plan.toColumnNumber},
        };
        // Compares each pair once. Number 0 is passed over, as it stands for no number given;
        // columns given by name are compared in endHeader(), when the header is known.
        for (std::size_t a = 0; a < std::size(numbered); ++a)
            for (std::size_t b = a + 1; b < std::size(numbered); ++b)
                if (numbered[a].given && numbered[b].given && numbered[a].number != 0
                    && numbered[a].number == numbered[b].number)
                    return sameColumnMessage(numbered[b].role, numbered[a].role, numbered[a].number);
    }
    // Currency and decimal separator come from the conversion's own options, which is why they are
    // copied here and not while --intereses is parsed: those options may come after it.
    request.currency = conversion.from;
    request.amountSeparator = conversion.decimalSeparator;
    request.decimalSeparator = std::string(1, conversion.decimalSeparator);
    // Refuses what can be judged without an amount, before any input is read. The flag says
    // whether both dates are already in the request; with a date column they are not known until
    // each row.
    if (const std::optional<interest::Error> error =
            interest::refusedBeforeAmounts(request, plan.fromInRange && plan.toInRange))
        return interest::message(*error);
    return {};
}

// Expects a request that checkInterest() has completed; it gives the program's exit code.
int runInterest(const Options& options)
{
    return options.csv ? liquidateRows(options) : liquidateArgument(options);
}

} // namespace cli
