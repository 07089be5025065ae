// SPDX-License-Identifier: MIT
#include "cli/streams.h"

#include "cli/csv_reader.h"
#include "cli/diagnostics.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace cli {
namespace {

constexpr std::size_t kBlock = 1 << 16;
// What is held before a CSV's header has been checked. A real preamble and
// header are a few lines; this much without their end is a broken file.
constexpr std::size_t kMaxHeld = std::size_t(1) << 20;

// Reads up to `size` bytes; 0 at the end, -1 on an error (already reported).
ssize_t readSome(int fd, char* into, std::size_t size, Reporter& reporter)
{
    for (;;) {
        const ssize_t n = ::read(fd, into, size);
        if (n >= 0)
            return n;
        if (errno != EINTR) {
            reporter.refuse("", 0, std::string("no se pudo leer la entrada: ") + std::strerror(errno) + ".");
            return -1;
        }
    }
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

void convertLines(int fd, Amounts& converter, Output& out)
{
    const auto buffer = std::make_unique<char[]>(kBlock);
    std::size_t start = 0;
    std::size_t end = 0;
    bool atEnd = false;
    bool overlong = false;    // the current line did not fit the buffer
    std::string overlongHead; // its first bytes, for the message
    long number = 0;
    std::string result;
    result.reserve(64);

    auto finishLine = [&](std::string_view line) {
        ++number;
        const bool crlf = !line.empty() && line.back() == '\r';
        if (crlf)
            line.remove_suffix(1);
        result.clear();
        if (overlong)
            converter.refuse("línea", number, legal::Status::TooLong, overlongHead);
        else if (converter.convert(line, line, "línea", number, result))
            putResult(out, result, converter);
        out.put(crlf ? std::string_view("\r\n") : std::string_view("\n"));
        out.endOfLine();
        overlong = false;
    };

    for (;;) {
        const char* from = buffer.get() + start;
        const auto* newline = static_cast<const char*>(std::memchr(from, '\n', end - start));
        if (newline) {
            finishLine({from, std::size_t(newline - from)});
            start = std::size_t(newline - buffer.get()) + 1;
            continue;
        }
        if (atEnd) {
            if (start < end || overlong)
                finishLine({from, end - start});
            return;
        }
        if (start > 0) {
            std::memmove(buffer.get(), from, end - start);
            end -= start;
            start = 0;
        }
        if (end == kBlock) {
            // A line longer than the buffer cannot be an amount: keep its
            // head for the message and drop the rest up to its end.
            if (!overlong)
                overlongHead.assign(buffer.get(), kShownBytes + 1);
            overlong = true;
            end = 0;
        }
        const ssize_t n = readSome(fd, buffer.get() + end, kBlock - end, converter.reporter());
        if (n <= 0)
            atEnd = true;
        else
            end += std::size_t(n);
    }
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
        for (long i = 0; i < width && target_ < 0; ++i) {
            std::string name;
            appendUtf8(name, header_[std::size_t(i)], amounts_.encoding(), false);
            if (name == layout_.columnName)
                target_ = i;
        }
        if (target_ < 0)
            return "la cabecera no tiene ninguna columna «" + std::string(layout_.columnName)
                   + "». Sus columnas son:" + columnList() + ".";
        return {};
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
    if (!amountSeen_) {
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
// hold; what is left of `input` after them.
std::string_view CsvConverter::preamble(std::string_view input)
{
    while (phase_ == Phase::Preamble && !input.empty()) {
        const std::size_t newline = input.find('\n');
        const std::size_t length = newline == std::string_view::npos ? input.size() : newline + 1;
        out_.put(input.substr(0, length));
        preambleLineOpen_ = newline == std::string_view::npos;
        input.remove_prefix(length);
        if (newline != std::string_view::npos)
            reader_.linesBefore(1);
        if (newline != std::string_view::npos && --preambleLeft_ == 0) {
            phase_ = layout_.headerless ? Phase::Rows : Phase::Header;
            if (phase_ == Phase::Rows)
                out_.release();
        }
    }
    return input;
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

// A byte-order mark is written back and is no part of the first field.
std::size_t byteOrderMark(std::string_view head)
{
    return head.starts_with("\xEF\xBB\xBF") ? 3 : 0;
}

std::string convertCsv(int fd, const CsvLayout& layout, Amounts& amounts, Output& out)
{
    const auto buffer = std::make_unique<char[]>(kBlock);
    std::size_t length = 0;
    Reporter& reporter = amounts.reporter();

    while (length < 3) {
        const ssize_t n = readSome(fd, buffer.get() + length, kBlock - length, reporter);
        if (n <= 0)
            break;
        length += std::size_t(n);
    }
    CsvConverter csv(layout, amounts, out);
    std::size_t first = byteOrderMark(std::string_view(buffer.get(), length));
    out.put(std::string_view(buffer.get(), first));

    for (;;) {
        if (!csv.read(std::string_view(buffer.get() + first, length - first)))
            return csv.usageError();
        first = 0;
        const ssize_t n = readSome(fd, buffer.get(), kBlock, reporter);
        if (n <= 0)
            break;
        length = std::size_t(n);
    }
    if (!csv.finish())
        return csv.usageError();
    return {};
}

std::string convertCsv(std::string_view input, const CsvLayout& layout, Amounts& amounts, Output& out)
{
    CsvConverter csv(layout, amounts, out);
    const std::size_t bom = byteOrderMark(input);
    out.put(input.substr(0, bom));
    if (!csv.read(input.substr(bom)) || !csv.finish())
        return csv.usageError();
    return {};
}

} // namespace cli
