#include "cli/streams.h"

#include "cli/options.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace cli {
namespace {

constexpr std::size_t kBlock = 1 << 16;
constexpr std::size_t kShownLength = 60;

void writeError(std::string_view message)
{
    std::string line = std::string(kProgram) + ": " + std::string(message) + "\n";
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(2, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += std::size_t(n);
    }
}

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

} // namespace

void Output::put(std::string_view bytes)
{
    if (bytes.size() > buffer_.size() - used_)
        flush();
    if (bytes.size() <= buffer_.size() - used_) {
        std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
        return;
    }
    // Larger than the whole buffer: straight through.
    writeOut(bytes);
}

void Output::writeOut(std::string_view bytes)
{
    std::size_t done = 0;
    while (!failed_ && done < bytes.size()) {
        const ssize_t n = ::write(1, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed_ = true;
            writeError(std::string("no se pudo escribir el resultado: ") + std::strerror(errno) + ".");
        } else {
            done += std::size_t(n);
        }
    }
}

void Output::flush()
{
    writeOut(std::string_view(buffer_.data(), used_));
    used_ = 0;
}

std::string shown(std::string_view text)
{
    std::string out = "«";
    const bool shortened = text.size() > kShownLength;
    if (shortened)
        text = text.substr(0, kShownLength);
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out.push_back(char(c));
        }
    }
    out += shortened ? "…»" : "»";
    return out;
}

void Reporter::refuse(std::string_view kind, long number, std::string_view message)
{
    ++refusals_;
    std::string line;
    if (!kind.empty())
        line = std::string(kind) + " " + std::to_string(number) + ": ";
    line += message;
    writeError(line);
}

void Reporter::refuseAmount(std::string_view kind, long number, legal::Status status, std::string_view text)
{
    switch (status) {
    case legal::Status::Converted:
    case legal::Status::Empty:
        return;
    case legal::Status::Malformed:
        refuse(kind, number, shown(text) + " no es un importe.");
        return;
    case legal::Status::TooLong:
        refuse(kind, number,
               "el importe pasa de " + std::to_string(legal::kMaxAmountLength) + " caracteres: " + shown(text) + ".");
        return;
    }
}

void convertArguments(const std::vector<std::string_view>& amounts, legal::Converter& converter, Output& out,
                      Reporter& reporter)
{
    std::string result;
    long number = 0;
    for (std::string_view amount : amounts) {
        ++number;
        result.clear();
        const legal::Status status = converter.convert(amount, result);
        if (status == legal::Status::Converted)
            out.put(result);
        else
            reporter.refuseAmount("argumento", number, status, amount);
        out.put('\n');
    }
}

void convertLines(int fd, legal::Converter& converter, Output& out, Reporter& reporter)
{
    const auto buffer = std::make_unique<char[]>(kBlock);
    std::size_t start = 0;
    std::size_t end = 0;
    bool atEnd = false;
    bool overlong = false;   // the current line did not fit the buffer
    std::string overlongHead; // its first bytes, for the message
    long number = 0;
    std::string result;
    result.reserve(64);

    auto finishLine = [&](std::string_view line) {
        ++number;
        const bool crlf = !line.empty() && line.back() == '\r';
        if (crlf)
            line.remove_suffix(1);
        legal::Status status = legal::Status::TooLong;
        result.clear();
        if (!overlong)
            status = converter.convert(line, result);
        if (status == legal::Status::Converted)
            out.put(result);
        else
            reporter.refuseAmount("línea", number, status, overlong ? std::string_view(overlongHead) : line);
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
                overlongHead.assign(buffer.get(), kShownLength + 1);
            overlong = true;
            end = 0;
        }
        const ssize_t n = readSome(fd, buffer.get() + end, kBlock - end, reporter);
        if (n <= 0)
            atEnd = true;
        else
            end += std::size_t(n);
    }
}

bool convertCsv(int fd, char delimiter, long columnNumber, std::string_view columnName, legal::Converter& converter,
                Output& out,
                Reporter& reporter)
{
    const auto buffer = std::make_unique<char[]>(kBlock);
    std::size_t length = 0;

    // A byte-order mark is echoed and is no part of the first field.
    std::size_t first = 0;
    while (length < 3) {
        const ssize_t n = readSome(fd, buffer.get() + length, kBlock - length, reporter);
        if (n <= 0)
            break;
        length += std::size_t(n);
    }
    if (length >= 3 && std::memcmp(buffer.get(), "\xEF\xBB\xBF", 3) == 0) {
        out.put(std::string_view(buffer.get(), 3));
        first = 3;
    }

    const bool byName = columnNumber == 0;
    long target = columnNumber - 1;
    const std::string resultName = "Importe (" + std::string(converter.plan().to->code) + ")";

    enum class State { FieldStart, Unquoted, Quoted, QuoteSeen };
    State state = State::FieldStart;
    bool header = true;
    bool recordEmpty = true;
    bool pendingCarriageReturn = false;
    long line = 1;
    long recordLine = 1;
    long field = 0;
    std::string content;      // of the field being read, when it matters
    bool contentLong = false; // past what an amount can hold
    bool fieldBad = false;    // text after a closing quote
    std::string amount;
    bool amountSeen = false;
    bool amountLong = false;
    bool amountBad = false;
    std::string result;

    auto keep = [&] { return header ? byName : field == target; };
    auto addContent = [&](char c) {
        if (!keep())
            return;
        if (content.size() <= legal::kMaxAmountLength)
            content.push_back(c);
        else
            contentLong = true;
    };
    auto endField = [&] {
        if (header) {
            if (byName && target < 0 && !contentLong && content == columnName)
                target = field;
        } else if (field == target) {
            amount.swap(content);
            amountSeen = true;
            amountLong = contentLong;
            amountBad = fieldBad;
        }
        ++field;
        content.clear();
        contentLong = false;
        fieldBad = false;
    };
    auto startRecord = [&] {
        if (recordEmpty)
            recordLine = line;
        recordEmpty = false;
    };
    // Returns false when the header lacks the named column.
    auto endRecord = [&](std::string_view terminator) {
        if (recordEmpty) {
            out.put(terminator); // a blank line holds no row
            return true;
        }
        endField();
        out.put(delimiter);
        if (header) {
            putField(out, resultName, delimiter);
            header = false;
            if (target < 0) {
                out.put(terminator);
                out.flush();
                return false;
            }
        } else if (!amountSeen) {
            reporter.refuse("línea", recordLine, "la fila no tiene columna " + std::to_string(target + 1) + ".");
        } else {
            result.clear();
            const legal::Status status = amountLong  ? legal::Status::TooLong
                                         : amountBad ? legal::Status::Malformed
                                                     : converter.convert(amount, result);
            if (status == legal::Status::Converted)
                putField(out, result, delimiter);
            else
                reporter.refuseAmount("línea", recordLine, status, amount);
        }
        out.put(terminator);
        out.endOfLine();
        state = State::FieldStart;
        recordEmpty = true;
        field = 0;
        amountSeen = false;
        amount.clear();
        return true;
    };

    auto step = [&](char c) {
        if (pendingCarriageReturn) {
            pendingCarriageReturn = false;
            if (c == '\n') {
                ++line;
                return endRecord("\r\n");
            }
            // A carriage return alone is data.
            startRecord();
            out.put('\r');
            addContent('\r');
            if (state == State::QuoteSeen)
                fieldBad = true;
            if (state != State::Quoted)
                state = State::Unquoted;
        }
        if (state == State::Quoted) {
            out.put(c);
            if (c == '"')
                state = State::QuoteSeen;
            else
                addContent(c);
            if (c == '\n')
                ++line;
            return true;
        }
        if (c == '\r') {
            pendingCarriageReturn = true;
            return true;
        }
        if (c == '\n') {
            ++line;
            return endRecord("\n");
        }
        startRecord();
        out.put(c);
        if (c == delimiter) {
            endField();
            state = State::FieldStart;
        } else if (state == State::FieldStart && c == '"') {
            state = State::Quoted;
        } else if (state == State::QuoteSeen && c == '"') {
            addContent('"'); // a doubled quote inside a quoted field
            state = State::Quoted;
        } else {
            if (state == State::QuoteSeen)
                fieldBad = true; // "12"3: not a field RFC 4180 allows
            addContent(c);
            state = State::Unquoted;
        }
        return true;
    };

    for (;;) {
        for (std::size_t i = first; i < length; ++i) {
            if (!step(buffer[i]))
                return false;
        }
        first = 0;
        const ssize_t n = readSome(fd, buffer.get(), kBlock, reporter);
        if (n <= 0)
            break;
        length = std::size_t(n);
    }

    if (pendingCarriageReturn) {
        ++line;
        return endRecord("\r");
    }
    if (state == State::Quoted) {
        reporter.refuse("línea", recordLine,
                        "unas comillas abiertas en esta fila no se cierran antes del final de la entrada; la fila "
                        "se deja como está, sin resultado.");
        return true;
    }
    if (!recordEmpty)
        return endRecord("");
    return true;
}

} // namespace cli
