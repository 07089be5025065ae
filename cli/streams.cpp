// SPDX-License-Identifier: MIT
#include "cli/streams.h"

#include "cli/column_names.h"
#include "cli/csv_reader.h"
#include "cli/diagnostics.h"

#include <algorithm>
#include <optional>
#include <variant>

namespace cli {
namespace {

// What is held before a CSV's header has been checked. A real preamble and
// header are a few lines; this much without their end is a broken file.
constexpr std::size_t kMaxHeld = std::size_t(1) << 20;

// Where a line of `block` ends: its first CR or LF, npos when it has none.
// A loop of its own: string_view's find_first_of calls memchr once for each
// character, which on amounts of a few digits costs more than reading them.
std::size_t lineEnd(std::string_view block)
{
    for (std::size_t i = 0; i < block.size(); ++i)
        if (block[i] == '\n' || block[i] == '\r')
            return i;
    return std::string_view::npos;
}

// Where both readers start: the mark, if any, written back as it came, and
// the rest written in the input's encoding.
void startOutput(const Input& in, Output& out)
{
    if (isUtf16(in.encoding()))
        out.writeUtf16(in.encoding() == Encoding::Utf16Be);
    out.put(in.mark());
}

// And where a CSV, which writes its input back, ends: what the input held
// that was no text goes back last.
void endOutput(const Input& in, Output& out)
{
    out.putUntranscoded(in.leftover());
}

// A CSV field as RFC 4180 writes it: quoted only when it has to be.
void putField(Output& out, std::string_view field, char delimiter)
{
    // A loop of its own, as lineEnd(): a result is a few bytes.
    bool plain = true;
    for (std::size_t i = 0; i < field.size() && plain; ++i)
        plain = field[i] != delimiter && field[i] != '"' && field[i] != '\r' && field[i] != '\n';
    if (plain) {
        out.put(field);
        return;
    }
    out.put('"');
    for (char c : field) {
        if (c == '"')
            out.put('"');
        out.put(c);
    }
    out.put('"');
}

// With --en-letra, a result on its line is followed by its words after a
// tab, all in one put.
void resultAndWords(Output& out, std::string_view figure, const std::string* words, char)
{
    if (!words) {
        out.put(figure);
        return;
    }
    std::string line(figure);
    line += '\t';
    line += *words;
    out.put(line);
}

// A result on its line; with --en-letra, its words after a tab.
void putResult(Output& out, std::string& result, Amounts& amounts)
{
    if (amounts.writesWords())
        amounts.putInWords(result, resultAndWords);
    else
        out.put(result);
}

// With --en-letra, a CSV row's last field: the result's words, or empty.
void wordsField(Output& out, std::string_view, const std::string* words, char delimiter)
{
    out.put(delimiter);
    putField(out, words ? std::string_view(*words) : std::string_view(), delimiter);
}

} // namespace

void convertArguments(const std::vector<std::string_view>& amounts, Amounts& converter, Output& out)
{
    std::string result;
    long number = 0;
    for (std::string_view amount : amounts) {
        ++number;
        result.clear();
        if (converter.convert(amount, amount, "argumento", number, result))
            putResult(out, result, converter);
        out.put('\n');
    }
}

void convertLines(Input& in, Amounts& converter, Output& out)
{
    startOutput(in, out);
    std::string pending;      // a line a block ended in the middle of
    bool overlong = false;    // the current line is longer than a block
    std::string overlongHead; // its first bytes, for the message
    bool afterCr = false;     // a line just ended in CR: a LF now is its CR LF's
    long number = 0;
    std::string result;
    result.reserve(64);

    const auto keep = [&](std::string_view bytes) {
        if (overlong)
            return;
        if (pending.size() + bytes.size() <= kBlock) {
            pending.append(bytes);
            return;
        }
        // A line longer than a block cannot be an amount: keep its head
        // for the message and drop the rest up to its end.
        pending.append(bytes.substr(0, kShownBytes + 1));
        overlongHead = pending.substr(0, kShownBytes + 1);
        pending.clear();
        overlong = true;
    };
    const auto finishLine = [&](std::string_view line, std::string_view end) {
        ++number;
        result.clear();
        if (overlong)
            converter.refuse("línea", number, legal::Status::TooLong, overlongHead);
        else if (converter.convert(line, line, "línea", number, result))
            putResult(out, result, converter);
        out.put(end);
        out.endOfLine();
        overlong = false;
        pending.clear();
    };

    for (std::string_view block = in.next(); !block.empty(); block = in.next()) {
        if (afterCr && block.front() == '\n') {
            out.put('\n');
            out.endOfLine();
            block.remove_prefix(1);
        }
        afterCr = false;
        while (!block.empty()) {
            const std::size_t end = lineEnd(block);
            if (end == std::string_view::npos) {
                keep(block);
                break;
            }
            std::string_view line = block.substr(0, end);
            if (!pending.empty() || overlong) {
                keep(line);
                line = pending;
            }
            // A CR ends its line at once; the LF of a CR LF, if it is in
            // the next block, is written back when it comes.
            const bool crlf = block.substr(end).starts_with("\r\n");
            afterCr = block[end] == '\r' && end + 1 == block.size();
            finishLine(line, block.substr(end, crlf ? 2 : 1));
            block.remove_prefix(end + (crlf ? 2 : 1));
        }
    }
    // The last line, without its end, gets one.
    if (!pending.empty() || overlong)
        finishLine(pending, "\n");
}

namespace {

// What stops a CSV before anything is written: a usage error.
struct NoColumnNamed {
    std::string_view wanted;
    std::vector<std::string> header;
    long close = -1; // a column whose name differs from the wanted one only in `how`, from 0
    std::string how;
};
struct ColumnPastHeader {
    std::string_view option; // --columna or --columna-mes
    long column;             // from 0
    std::vector<std::string> header;
};
struct AmountInHeader {
    long column;      // from 0
    std::string cell; // as written
};
struct HeaderNotFound {};
struct PreambleTooLong {
    long asked;
    long found;
};
// Two options that need columns of their own name one.
struct SameColumn {
    ColumnRole role;
    ColumnRole otherRole;
    long column; // from 0
};
using CsvError =
    std::variant<NoColumnNamed, ColumnPastHeader, AmountInHeader, HeaderNotFound, PreambleTooLong, SameColumn>;

std::string columnList(const std::vector<std::string>& header, Encoding encoding)
{
    std::string list;
    for (std::size_t i = 0; i < header.size(); ++i) {
        list += i == 0 ? " " : ", ";
        list += std::to_string(i + 1) + " " + shown(header[i], encoding);
    }
    return list;
}

// The one place a CsvError becomes the user's text.
std::string describe(const CsvError& error, Encoding encoding)
{
    struct Describe {
        Encoding encoding;
        std::string operator()(const NoColumnNamed& e) const
        {
            std::string close;
            if (e.close >= 0)
                close = "; la columna " + std::to_string(e.close + 1) + ", "
                        + shown(e.header[std::size_t(e.close)], encoding) + ", difiere solo " + e.how;
            return "la cabecera no tiene ninguna columna «" + std::string(e.wanted) + "»" + close
                   + ". Sus columnas son:" + columnList(e.header, encoding) + ".";
        }
        std::string operator()(const ColumnPastHeader& e) const
        {
            const long width = long(e.header.size());
            return std::string(e.option) + " " + std::to_string(e.column + 1) + " no está en la cabecera, que tiene "
                   + std::to_string(width) + (width == 1 ? " columna:" : " columnas:") + columnList(e.header, encoding)
                   + ".";
        }
        std::string operator()(const AmountInHeader& e) const
        {
            return "la primera fila lleva un importe, " + shown(e.cell, encoding) + ", en la columna "
                   + std::to_string(e.column + 1)
                   + ", y no una cabecera. Si la entrada no tiene cabecera, use --sin-cabecera; si hay líneas "
                     "antes de la cabecera, use --preambulo N.";
        }
        std::string operator()(const HeaderNotFound&) const
        {
            return "no se encuentra el final de la cabecera en el primer MiB de la entrada: ¿faltan unas comillas "
                   "de cierre, o sobra o falta --preambulo?";
        }
        std::string operator()(const SameColumn& e) const
        {
            return sameColumnMessage(e.role, e.otherRole, e.column + 1);
        }
        std::string operator()(const PreambleTooLong& e) const { return preambleTooLongMessage(e.asked, e.found); }
    };
    return std::visit(Describe{encoding}, error);
}

// A column in a header, from 0: the one `option` names (`number` 0) or
// numbers, with the names compared as a reader sees them.
std::variant<long, CsvError> findColumn(std::vector<std::string> header, std::string_view option, long number,
                                        std::string_view name, Encoding encoding)
{
    if (number == 0) {
        const std::string wanted = columnKey(name);
        std::vector<std::string> keys;
        for (const std::string& field : header) {
            std::string name;
            appendUtf8(name, field, encoding, false);
            keys.push_back(columnKey(name));
        }
        const auto found = std::find(keys.begin(), keys.end(), wanted);
        if (found != keys.end())
            return long(found - keys.begin());
        NoColumnNamed error{name, std::move(header), -1, {}};
        for (std::size_t i = 0; i < keys.size() && error.close < 0; ++i) {
            error.how = howNamesDiffer(wanted, keys[i]);
            error.close = error.how.empty() ? -1 : long(i);
        }
        return error;
    }
    const long column = number - 1;
    if (column >= long(header.size()))
        return ColumnPastHeader{option, column, std::move(header)};
    return column;
}

// The current field's text, as far as it matters: its content up to what
// an amount can hold, and its bytes as written, quotes and all, for
// messages. Most fields have no quotes, and are written as their content:
// their bytes are kept apart only from the first that is not content.
struct FieldText {
    std::string content;
    std::string raw;
    bool rawApart = false; // `raw` holds the bytes as written; otherwise they are `content`
    bool tooLong = false;  // past what an amount can hold

    void add(std::string_view bytes, bool isContent, bool keepRaw)
    {
        if (keepRaw && !isContent && !rawApart) {
            raw.assign(content, 0, std::min(content.size(), kShownBytes + 1));
            rawApart = true;
        }
        if (keepRaw && rawApart && raw.size() <= kShownBytes)
            raw.append(bytes.substr(0, kShownBytes + 1 - raw.size()));
        if (!isContent)
            return;
        if (content.size() + bytes.size() <= legal::kMaxAmountLength + 1)
            content.append(bytes);
        else
            tooLong = true;
    }
    // The bytes as written, as far as messages show them.
    std::string_view asWritten() const { return rawApart ? std::string_view(raw) : std::string_view(content); }
    void clear()
    {
        content.clear();
        raw.clear();
        rawApart = false;
        tooLong = false;
    }
};

// The amount column's field of the current row.
struct RowAmount {
    std::string text;
    std::string raw;
    bool rawApart = false;
    bool seen = false;
    bool tooLong = false;
    bool wellFormed = true;

    void take(FieldText& field, bool fieldWellFormed)
    {
        text.swap(field.content);
        raw.swap(field.raw);
        rawApart = field.rawApart;
        seen = true;
        tooLong = field.tooLong || text.size() > legal::kMaxAmountLength;
        wellFormed = fieldWellFormed;
    }
    std::string_view asWritten() const { return rawApart ? std::string_view(raw) : std::string_view(text); }
    void clear()
    {
        seen = false;
        text.clear();
        raw.clear();
    }
};

// The header of a column added after the input's: "Importe (EUR)", and
// with --ipc the month the amounts are worth in, "Importe (EUR de 2026-09)".
std::string resultName(std::string_view what, const Amounts& amounts)
{
    std::string name = std::string(what) + " (" + std::string(amounts.plan().to->code);
    if (const std::optional<price_index::Month> to = amounts.updatedTo())
        name += " de " + price_index::isoText(*to);
    return name + ")";
}

// With --columna-mes, each row's variation follows its updated amount.
constexpr std::string_view kVariationName = "Variación IPC";

// The caller of the CSV reader: every byte is written back as it came, and
// at each row's end the result field goes in before the line end. The
// lines of the preamble and the header are held until the header has been
// checked, so that a usage error leaves the output empty.
// With --totales, what a row's other cells say: whether one labels the row
// as the file's own totals ("Total", "Saldo final") and the others are
// empty (Amounts::isTotalsLabel). Only a cell's first bytes are kept: a
// label is short.
class OtherCells {
public:
    void add(std::string_view bytes)
    {
        const std::size_t room = kLabelBytes + 1 - std::min(cell_.size(), kLabelBytes + 1);
        cell_.append(bytes.substr(0, room));
    }
    void end()
    {
        if (cell_.size() > kLabelBytes || (!legal::withoutBlanks(cell_).empty() && !Amounts::isTotalsLabel(cell_)))
            ++others_;
        else if (!legal::withoutBlanks(cell_).empty())
            ++labels_;
        cell_.clear();
    }
    bool totalsLine() const { return labels_ == 1 && others_ == 0; }
    void clearRow()
    {
        labels_ = 0;
        others_ = 0;
        cell_.clear();
    }

private:
    static constexpr std::size_t kLabelBytes = 24;
    std::string cell_;
    int labels_ = 0;
    int others_ = 0;
};

class CsvConverter {
public:
    CsvConverter(const CsvLayout& layout, Amounts& amounts, Output& out)
        : layout_(layout)
        , amounts_(amounts)
        , out_(out)
        , reader_(layout.delimiter, layout.preamble)
        , target_(layout.columnNumber - 1)
        , monthTarget_(layout.monthColumn ? layout.monthColumnNumber - 1 : -1)
        , currencyTarget_(layout.currencyColumn ? layout.currencyColumnNumber - 1 : -1)
        , resultName_(resultName("Importe", amounts))
        , wordsName_(resultName("En letra", amounts))
    {
        phase_ = layout.preamble > 0 ? Phase::Preamble : layout.headerless ? Phase::Rows : Phase::Header;
        if (phase_ != Phase::Rows)
            out_.hold();
    }

    // False to stop: error() says why, and nothing has been written.
    bool read(std::string_view input);
    bool finish();
    const std::optional<CsvError>& error() const { return error_; }

    // The reader's events.
    void preamble(std::string_view bytes) { out_.put(bytes); }
    void preambleEnd();
    void text(std::string_view bytes, bool isContent);
    void fieldEnd(bool wellFormed);
    void recordEnd(std::string_view terminator, bool wellFormed);
    void blankLine(std::string_view terminator);

private:
    enum class Phase { Preamble, Header, Rows };

    void endField(bool wellFormed);
    void endHeader(std::string_view terminator);
    void endRow();
    bool stop(CsvError error);

    const CsvLayout& layout_;
    Amounts& amounts_;
    Output& out_;
    CsvReader reader_;
    long target_;         // the amount's column, from 0; -1 until a named one is found
    long monthTarget_;    // the month's, with --columna-mes; -1 otherwise, or until found
    long currencyTarget_; // the currency's, with --columna-moneda; the same
    const std::string resultName_;
    const std::string wordsName_; // the column --en-letra adds
    Phase phase_;
    std::optional<CsvError> error_;

    long field_ = 0; // of the current record, from 0
    FieldText fieldText_;
    RowAmount amount_;
    RowAmount month_;                 // with --columna-mes
    RowAmount currency_;              // with --columna-moneda
    OtherCells otherCell_;            // with --totales: whether the row is the file's own totals line
    std::vector<std::string> header_; // the header's fields, as read
    std::string headerCell_;          // the header's field in the amount's column, as written
    long width_ = -1;                 // the fields of every row: the header's, or the first row's
    std::string result_;
};

void CsvConverter::preambleEnd()
{
    phase_ = layout_.headerless ? Phase::Rows : Phase::Header;
    if (phase_ == Phase::Rows)
        out_.release();
}

void CsvConverter::text(std::string_view bytes, bool isContent)
{
    out_.put(bytes);
    const bool kept = field_ == target_ || field_ == monthTarget_ || field_ == currencyTarget_;
    if (phase_ == Phase::Header || kept)
        fieldText_.add(bytes, isContent, kept);
    else if (isContent && amounts_.counting() && phase_ == Phase::Rows)
        otherCell_.add(bytes);
}

void CsvConverter::endField(bool wellFormed)
{
    if (phase_ == Phase::Header) {
        header_.push_back(fieldText_.tooLong ? std::string() : fieldText_.content);
        if (field_ == target_)
            headerCell_ = fieldText_.asWritten();
    } else if (field_ == target_) {
        amount_.take(fieldText_, wellFormed);
    } else if (field_ == monthTarget_) {
        month_.take(fieldText_, wellFormed);
    } else if (field_ == currencyTarget_) {
        currency_.take(fieldText_, wellFormed);
    } else if (amounts_.counting() && phase_ == Phase::Rows) {
        otherCell_.end();
    }
    ++field_;
    fieldText_.clear();
}

void CsvConverter::fieldEnd(bool wellFormed)
{
    endField(wellFormed);
    out_.put(layout_.delimiter);
}

void CsvConverter::blankLine(std::string_view terminator)
{
    out_.put(terminator); // a blank line holds no row
}

bool CsvConverter::stop(CsvError error)
{
    error_ = std::move(error);
    out_.discard();
    return false;
}

void CsvConverter::endHeader(std::string_view terminator)
{
    auto column =
        findColumn(header_, kAmountColumn.option, layout_.columnNumber, layout_.columnName, amounts_.encoding());
    if (CsvError* error = std::get_if<CsvError>(&column)) {
        stop(std::move(*error));
        return;
    }
    target_ = std::get<long>(column);
    // The month's and the currency's, each in a column of its own.
    struct Other {
        bool given;
        ColumnRole role;
        long number;
        std::string_view name;
        long& target;
    };
    Other others[] = {
        {layout_.monthColumn, kMonthColumn, layout_.monthColumnNumber, layout_.monthColumnName, monthTarget_},
        {layout_.currencyColumn, kCurrencyColumn, layout_.currencyColumnNumber, layout_.currencyColumnName,
         currencyTarget_},
    };
    for (Other& other : others) {
        if (!other.given)
            continue;
        auto found = findColumn(header_, other.role.option, other.number, other.name, amounts_.encoding());
        if (CsvError* error = std::get_if<CsvError>(&found)) {
            stop(std::move(*error));
            return;
        }
        other.target = std::get<long>(found);
        if (other.target == target_) {
            stop(SameColumn{other.role, kAmountColumn, target_});
            return;
        }
    }
    if (currencyTarget_ >= 0 && currencyTarget_ == monthTarget_) {
        stop(SameColumn{kCurrencyColumn, kMonthColumn, monthTarget_});
        return;
    }
    // A header names its columns; an amount where the name should be means
    // the file has no header, and taking its first row as one would drop it.
    if (layout_.columnNumber != 0 && amounts_.readsAsAmount(header_[std::size_t(target_)])) {
        stop(AmountInHeader{target_, headerCell_});
        return;
    }
    out_.put(layout_.delimiter);
    putField(out_, resultName_, layout_.delimiter);
    if (monthTarget_ >= 0) {
        out_.put(layout_.delimiter);
        putField(out_, kVariationName, layout_.delimiter);
    }
    if (amounts_.writesWords()) {
        out_.put(layout_.delimiter);
        putField(out_, wordsName_, layout_.delimiter);
    }
    out_.put(terminator);
    out_.release();
    width_ = long(header_.size());
    header_.clear();
    header_.shrink_to_fit();
    phase_ = Phase::Rows;
}

void CsvConverter::endRow()
{
    out_.put(layout_.delimiter);
    const long line = reader_.recordLine();
    const long fields = field_;
    if (width_ < 0)
        width_ = fields; // without a header, the first row says how many
    if (fields != width_) {
        amounts_.refuseRow("línea", line, rowWidthMessage(fields, width_, layout_.headerless));
    } else if (!amount_.seen || (monthTarget_ >= 0 && !month_.seen) || (currencyTarget_ >= 0 && !currency_.seen)) {
        const long missing = !amount_.seen                       ? target_
                             : monthTarget_ >= 0 && !month_.seen ? monthTarget_
                                                                 : currencyTarget_;
        amounts_.refuseRow("línea", line, missingColumnMessage(missing));
    } else if (amount_.tooLong || !amount_.wellFormed) {
        amounts_.refuse("línea", line, amount_.tooLong ? legal::Status::TooLong : legal::Status::Malformed,
                        amount_.asWritten());
    } else {
        result_.clear();
        const CellText month{month_.text, month_.asWritten()};
        const CellText currency{currency_.text, currency_.asWritten()};
        if (otherCell_.totalsLine() && (monthTarget_ < 0 || legal::withoutBlanks(month_.text).empty()))
            amounts_.nextIsTotalsLine();
        if (amounts_.convert(amount_.text, amount_.asWritten(), "línea", line, result_,
                             monthTarget_ >= 0 ? &month : nullptr, currencyTarget_ >= 0 ? &currency : nullptr)) {
            putField(out_, result_, layout_.delimiter);
            if (monthTarget_ >= 0) {
                out_.put(layout_.delimiter);
                putField(out_, amounts_.variationText(), layout_.delimiter);
            }
            if (amounts_.writesWords())
                amounts_.putInWords(result_, wordsField, layout_.delimiter);
            return;
        }
    }
    if (monthTarget_ >= 0)
        out_.put(layout_.delimiter);
    if (amounts_.writesWords())
        wordsField(out_, {}, nullptr, layout_.delimiter);
}

void CsvConverter::recordEnd(std::string_view terminator, bool wellFormed)
{
    if (error_)
        return;
    endField(wellFormed);
    if (phase_ == Phase::Header) {
        endHeader(terminator);
        if (error_)
            return;
    } else {
        endRow();
        out_.put(terminator);
    }
    out_.endOfLine();
    field_ = 0;
    amount_.clear();
    month_.clear();
    currency_.clear();
    otherCell_.clearRow();
}

bool CsvConverter::read(std::string_view input)
{
    // The preamble and the header are held whole before they are checked;
    // a file whose header does not end within a bound is broken, and is
    // not held whole.
    constexpr std::size_t kSlice = 4096;
    while (phase_ != Phase::Rows && !input.empty()) {
        if (out_.heldSize() > kMaxHeld)
            return stop(HeaderNotFound{});
        reader_.read(input.substr(0, kSlice), *this);
        input.remove_prefix(std::min(kSlice, input.size()));
        if (error_)
            return false;
    }
    reader_.read(input, *this);
    return true;
}

bool CsvConverter::finish()
{
    switch (reader_.finish(*this)) {
    case CsvReader::End::ShortPreamble: return stop(PreambleTooLong{layout_.preamble, reader_.preambleLinesRead()});
    case CsvReader::End::OpenQuote:
        out_.release();
        amounts_.refuseRow("línea", reader_.recordLine(), openQuoteMessage());
        return true;
    case CsvReader::End::Complete: break;
    }
    if (error_)
        return false;
    out_.release();
    return true;
}

} // namespace

std::string rowWidthMessage(long fields, long width, bool headerless)
{
    return "la fila tiene " + std::to_string(fields) + (fields == 1 ? " campo" : " campos") + " y "
           + (headerless ? "la primera " : "la cabecera ") + std::to_string(width) + "; se deja sin resultado.";
}

std::string missingColumnMessage(long column)
{
    return "la fila no tiene columna " + std::to_string(column + 1) + ".";
}

std::string openQuoteMessage()
{
    return "unas comillas abiertas en esta fila no se cierran antes del final de la entrada; la fila se deja como "
           "está, sin resultado.";
}

std::string preambleTooLongMessage(long asked, long found)
{
    return "--preambulo " + std::to_string(asked) + " pide más líneas de las que tiene la entrada ("
           + std::to_string(found) + ").";
}

std::string convertCsv(Input& in, const CsvLayout& layout, Amounts& amounts, Output& out)
{
    CsvLayout read = layout;
    if (!layout.delimiterChosen && isUtf16(in.encoding()))
        read.delimiter = '\t';
    CsvConverter csv(read, amounts, out);
    startOutput(in, out);
    for (std::string_view block = in.next(); !block.empty(); block = in.next())
        if (!csv.read(block))
            return describe(*csv.error(), amounts.encoding());
    if (!csv.finish())
        return describe(*csv.error(), amounts.encoding());
    endOutput(in, out);
    return {};
}

void putCsvField(Output& out, std::string_view field, char delimiter)
{
    putField(out, field, delimiter);
}

std::variant<long, std::string> headerColumn(const std::vector<std::string>& header, std::string_view option,
                                             long number, std::string_view name, Encoding encoding)
{
    auto found = findColumn(header, option, number, name, encoding);
    if (const CsvError* error = std::get_if<CsvError>(&found))
        return describe(*error, encoding);
    return std::get<long>(found);
}

std::string amountInHeaderMessage(long column, std::string_view cell, Encoding encoding)
{
    return describe(AmountInHeader{column, std::string(cell)}, encoding);
}

} // namespace cli
