// SPDX-License-Identifier: MIT
#include "cli/streams.h"

#include "cli/column_names.h"
#include "cli/csv_reader.h"
#include "cli/diagnostics.h"

#include <algorithm>

namespace cli {
namespace {

// What is held before a CSV's header has been checked. A real preamble and
// header are a few lines; this much without their end is a broken file.
constexpr std::size_t kMaxHeld = std::size_t(1) << 20;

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
    if (field.find_first_of(std::string{delimiter, '"', '\r', '\n'}) == std::string_view::npos) {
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
            const std::size_t end = block.find_first_of("\r\n");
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

// The caller of the CSV reader: every byte is written back as it came, and
// at each row's end the result field goes in before the line end. The
// lines of the preamble and the header are held until the header has been
// checked, so that a usage error leaves the output empty.
class CsvConverter {
public:
    CsvConverter(const CsvLayout& layout, Amounts& amounts, Output& out)
        : layout_(layout)
        , amounts_(amounts)
        , out_(out)
        , reader_(layout.delimiter)
        , byName_(layout.columnNumber == 0)
        , target_(layout.columnNumber - 1)
        , preambleLeft_(layout.preamble)
        , resultName_("Importe (" + std::string(amounts.plan().to->code) + ")")
        , wordsName_("En letra (" + std::string(amounts.plan().to->code) + ")")
    {
        phase_ = layout.preamble > 0 ? Phase::Preamble : layout.headerless ? Phase::Rows : Phase::Header;
        if (phase_ != Phase::Rows)
            out_.hold();
    }

    // False to stop: usageError() says why, and nothing has been written.
    bool read(std::string_view input);
    bool finish();
    const std::string& usageError() const { return usageError_; }

    // The reader's events.
    void text(std::string_view bytes, bool isContent);
    void fieldEnd(bool wellFormed);
    void recordEnd(std::string_view terminator, bool wellFormed);
    void blankLine(std::string_view terminator);

private:
    enum class Phase { Preamble, Header, Rows };

    std::string_view preamble(std::string_view input);
    void preambleLineEnded();
    void endField(bool wellFormed);
    void endRow();
    std::string checkHeader();
    std::string columnList() const;
    bool stop(std::string message);

    const CsvLayout& layout_;
    Amounts& amounts_;
    Output& out_;
    CsvReader reader_;
    const bool byName_;
    long target_;
    long preambleLeft_;
    bool preambleLineOpen_ = false;
    bool preambleCr_ = false; // a preamble line ended in CR, maybe the first half of a CR LF
    const std::string resultName_;
    const std::string wordsName_; // the column --en-letra adds
    Phase phase_;
    bool stopped_ = false;

    long field_ = 0;           // of the current record, from 0
    std::string content_;      // of the current field, when it matters
    std::string raw_;          // its bytes as written, quotes and all, for messages
    bool contentLong_ = false; // past what an amount can hold

    std::string amount_; // the amount column's field of the current row
    std::string amountRaw_;
    bool amountSeen_ = false;
    bool amountLong_ = false;
    bool amountWellFormed_ = true;

    std::vector<std::string> header_; // the header's fields, as read
    long width_ = -1;                 // the fields of every row: the header's, or the first row's
    std::string result_;
    std::string usageError_;
};

void CsvConverter::text(std::string_view bytes, bool isContent)
{
    out_.put(bytes);
    if (phase_ != Phase::Header && field_ != target_)
        return;
    if (field_ == target_ && raw_.size() <= kShownBytes)
        raw_.append(bytes.substr(0, kShownBytes + 1 - raw_.size()));
    if (!isContent)
        return;
    if (content_.size() + bytes.size() <= legal::kMaxAmountLength + 1)
        content_.append(bytes);
    else
        contentLong_ = true;
}

void CsvConverter::endField(bool wellFormed)
{
    if (phase_ == Phase::Header) {
        header_.push_back(contentLong_ ? std::string() : content_);
        if (field_ == target_)
            amountRaw_ = raw_;
    } else if (field_ == target_) {
        amount_.swap(content_);
        amountRaw_.swap(raw_);
        amountSeen_ = true;
        amountLong_ = contentLong_ || amount_.size() > legal::kMaxAmountLength;
        amountWellFormed_ = wellFormed;
    }
    ++field_;
    content_.clear();
    raw_.clear();
    contentLong_ = false;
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

std::string CsvConverter::columnList() const
{
    std::string list;
    for (std::size_t i = 0; i < header_.size(); ++i) {
        list += i == 0 ? " " : ", ";
        list += std::to_string(i + 1) + " " + shown(header_[i], amounts_.encoding());
    }
    return list;
}

std::string CsvConverter::checkHeader()
{
    const long width = long(header_.size());
    if (byName_) {
        const std::string wanted = columnKey(layout_.columnName);
        std::vector<std::string> keys;
        for (const std::string& field : header_) {
            std::string name;
            appendUtf8(name, field, amounts_.encoding(), false);
            keys.push_back(columnKey(name));
        }
        const auto found = std::find(keys.begin(), keys.end(), wanted);
        if (found != keys.end()) {
            target_ = long(found - keys.begin());
            return {};
        }
        std::string close;
        for (std::size_t i = 0; i < keys.size() && close.empty(); ++i)
            if (const std::string how = howNamesDiffer(wanted, keys[i]); !how.empty())
                close = "; la columna " + std::to_string(i + 1) + ", " + shown(header_[i], amounts_.encoding())
                        + ", difiere solo " + how;
        return "la cabecera no tiene ninguna columna «" + std::string(layout_.columnName) + "»" + close
               + ". Sus columnas son:" + columnList() + ".";
    }
    if (target_ >= width)
        return "--columna " + std::to_string(target_ + 1) + " no está en la cabecera, que tiene "
               + std::to_string(width) + (width == 1 ? " columna:" : " columnas:") + columnList() + ".";
    // A header names its columns; an amount where the name should be means
    // the file has no header, and taking its first row as one would drop it.
    if (amounts_.readsAsAmount(header_[std::size_t(target_)]))
        return "la primera fila lleva un importe, " + shown(amountRaw_, amounts_.encoding()) + ", en la columna "
               + std::to_string(target_ + 1)
               + ", y no una cabecera. Si la entrada no tiene cabecera, use --sin-cabecera; si hay líneas antes de "
                 "la cabecera, use --preambulo N.";
    return {};
}

bool CsvConverter::stop(std::string message)
{
    usageError_ = std::move(message);
    stopped_ = true;
    out_.discard();
    return false;
}

void CsvConverter::endRow()
{
    out_.put(layout_.delimiter);
    const long line = reader_.recordLine();
    const long fields = field_;
    if (width_ < 0)
        width_ = fields; // without a header, the first row says how many
    if (fields != width_) {
        amounts_.refuseRow("línea", line,
                           "la fila tiene " + std::to_string(fields) + (fields == 1 ? " campo" : " campos") + " y "
                               + (layout_.headerless ? "la primera " : "la cabecera ") + std::to_string(width_)
                               + "; se deja sin resultado.");
    } else if (!amountSeen_) {
        amounts_.refuseRow("línea", line, "la fila no tiene columna " + std::to_string(target_ + 1) + ".");
    } else if (amountLong_ || !amountWellFormed_) {
        amounts_.refuse("línea", line, amountLong_ ? legal::Status::TooLong : legal::Status::Malformed, amountRaw_);
    } else {
        result_.clear();
        if (amounts_.convert(amount_, amountRaw_, "línea", line, result_)) {
            putField(out_, result_, layout_.delimiter);
            if (amounts_.writesWords())
                amounts_.putInWords(result_, wordsField, layout_.delimiter);
            return;
        }
    }
    if (amounts_.writesWords())
        wordsField(out_, {}, nullptr, layout_.delimiter);
}

void CsvConverter::recordEnd(std::string_view terminator, bool wellFormed)
{
    if (stopped_)
        return;
    endField(wellFormed);
    if (phase_ == Phase::Header) {
        std::string error = checkHeader();
        if (!error.empty()) {
            stop(std::move(error));
            return;
        }
        out_.put(layout_.delimiter);
        putField(out_, resultName_, layout_.delimiter);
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
    } else {
        endRow();
        out_.put(terminator);
    }
    out_.endOfLine();
    field_ = 0;
    amountSeen_ = false;
    amount_.clear();
    amountRaw_.clear();
}

// The preamble's lines, written back as they are, whatever quotes they
// hold; what is left of `input` after them. Their lines end as the
// reader's do, at LF, CR LF or a lone CR.
std::string_view CsvConverter::preamble(std::string_view input)
{
    while (phase_ == Phase::Preamble && !input.empty()) {
        if (preambleCr_) {
            // The line ended in a CR; a LF now is its CR LF's.
            preambleCr_ = false;
            if (input.front() == '\n') {
                out_.put('\n');
                input.remove_prefix(1);
            }
            preambleLineEnded();
            continue;
        }
        const std::size_t end = input.find_first_of("\r\n");
        const std::size_t length = end == std::string_view::npos ? input.size() : end + 1;
        out_.put(input.substr(0, length));
        input.remove_prefix(length);
        preambleLineOpen_ = true;
        if (end == std::string_view::npos)
            continue;
        if (input.data()[-1] == '\r')
            preambleCr_ = true;
        else
            preambleLineEnded();
    }
    return input;
}

void CsvConverter::preambleLineEnded()
{
    preambleLineOpen_ = false;
    reader_.linesBefore(1);
    if (--preambleLeft_ == 0) {
        phase_ = layout_.headerless ? Phase::Rows : Phase::Header;
        if (phase_ == Phase::Rows)
            out_.release();
    }
}

bool CsvConverter::read(std::string_view input)
{
    // The preamble and the header are held whole before they are checked;
    // a file whose header does not end within a bound is broken, and is
    // not held whole.
    constexpr std::size_t kSlice = 4096;
    while (phase_ != Phase::Rows && !input.empty()) {
        if (out_.heldSize() > kMaxHeld)
            return stop("no se encuentra el final de la cabecera en el primer MiB de la entrada: ¿faltan unas "
                        "comillas de cierre, o sobra o falta --preambulo?");
        std::string_view slice = input.substr(0, kSlice);
        input.remove_prefix(slice.size());
        if (phase_ == Phase::Preamble)
            slice = preamble(slice);
        reader_.read(slice, *this);
        if (stopped_)
            return false;
    }
    reader_.read(input, *this);
    return true;
}

bool CsvConverter::finish()
{
    if (preambleCr_) {
        preambleCr_ = false;
        preambleLineEnded();
    }
    if (phase_ == Phase::Preamble) {
        const long lines = layout_.preamble - preambleLeft_ + (preambleLineOpen_ ? 1 : 0);
        if (lines < layout_.preamble)
            return stop("--preambulo " + std::to_string(layout_.preamble)
                        + " pide más líneas de las que tiene la entrada (" + std::to_string(lines) + ").");
        out_.release();
        return true;
    }
    if (!reader_.finish(*this)) {
        out_.release();
        amounts_.refuseRow("línea", reader_.recordLine(),
                           "unas comillas abiertas en esta fila no se cierran antes del final de la entrada; la "
                           "fila se deja como está, sin resultado.");
        return true;
    }
    if (stopped_)
        return false;
    out_.release();
    return true;
}

} // namespace

std::string convertCsv(Input& in, const CsvLayout& layout, Amounts& amounts, Output& out)
{
    CsvLayout read = layout;
    if (!layout.delimiterChosen && isUtf16(in.encoding()))
        read.delimiter = '\t';
    CsvConverter csv(read, amounts, out);
    startOutput(in, out);
    for (std::string_view block = in.next(); !block.empty(); block = in.next())
        if (!csv.read(block))
            return csv.usageError();
    if (!csv.finish())
        return csv.usageError();
    endOutput(in, out);
    return {};
}

} // namespace cli
