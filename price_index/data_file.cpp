// SPDX-License-Identifier: MIT
// Reading base-2025 figures from our CSV, INE's JSON and INE's table export.
#include "price_index/detail/figures.h"
#include "price_index/price_index.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>

namespace price_index {
namespace detail {

// Turns the text of a data file into a run of consecutive monthly figures held as scaled integers,
// or into one error with its line. readDataFile picks a reader from how the text begins. That
// reader takes the text apart with Lines and fields or with JsonReader, and hands each month and
// figure to a Months, which checks their order. Reading stops at the first error; Months::file
// gives the result once the last month is in. While reading, views point into the caller's text,
// which must outlive the call, but the DataFile keeps none of them.
std::optional<std::uint64_t> readFigure(std::string_view text, char decimalSeparator)
{
    std::uint64_t value = 0;
    std::size_t i = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        value = value * 10 + std::uint64_t(text[i++] - '0');
    // A longer run of digits may have wrapped value around, which unsigned arithmetic allows; it
    // is refused here before value is used.
    if (i == 0 || i > 6)
        return std::nullopt;
    int decimals = 0;
    if (i < text.size() && text[i] == decimalSeparator) {
        const std::size_t start = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            value = value * 10 + std::uint64_t(text[i++] - '0');
        decimals = int(i - start);
        // A separator needs digits after it, and surplus decimals are refused, not rounded.
        if (decimals == 0 || decimals > kFigureScale)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    // Brings every figure to the same unit: with a scale of 3, "101.5" arrives here as 1015 with
    // one decimal and leaves as 101500.
    for (; decimals < kFigureScale; ++decimals)
        value *= 10;
    if (value == 0)
        return std::nullopt;
    return value;
}

std::string unitsText(Units units, int scale, std::string_view decimalSeparator)
{
    std::string digits;
    for (; units > 0; units /= 10)
        digits += char('0' + int(units % 10));
    while (int(digits.size()) <= scale)
        digits += '0';
    std::reverse(digits.begin(), digits.end());
    std::string text = digits.substr(0, digits.size() - std::size_t(scale));
    std::string_view decimals = std::string_view(digits).substr(digits.size() - std::size_t(scale));
    while (!decimals.empty() && decimals.back() == '0')
        decimals.remove_suffix(1);
    if (!decimals.empty())
        text.append(decimalSeparator).append(decimals);
    return text;
}

} // namespace detail

namespace {

// Where a file says things: by lines, or (INE's JSON) by records of "Data".
enum class Places { Lines, Records };

void locate(Error& error, std::size_t place, Places places)
{
    (places == Places::Records ? error.record : error.line) = place;
}

Error fileError(Fault fault, std::size_t place, std::string text = {}, Places places = Places::Lines)
{
    Error error;
    error.fault = fault;
    locate(error, place, places);
    error.text = std::move(text);
    return error;
}

// Takes the months of a file one by one and keeps them only while they run
// month after month, oldest first or (INE's shapes) newest first, with
// figures that never change by more than kMaxMonthlyChange from one month to
// the next. A month without a figure (INE's not yet published) is kept
// aside: a run of them is skipped at the newest end, and refused anywhere
// else, once a figure after it or the end of the file tells where it is.
class Months {
public:
    Months(bool newestFirstAllowed, Places places)
        : newestFirstAllowed_(newestFirstAllowed)
        , places_(places)
    {}

    std::optional<Error> add(std::size_t place, Month month, std::optional<std::uint64_t> figure)
    {
        if (month < kFirstEuroMonth)
            return placed(Fault::BeforeBase, place, month);
        if (std::optional<Error> error = follow(place, month))
            return error;
        const int m = month.ordinal();
        if (!figure) {
            if (unpublished_.empty())
                unpublished_ = {place, m, m, !figures_.empty()};
            unpublished_.low = std::min(unpublished_.low, m);
            unpublished_.high = std::max(unpublished_.high, m);
            return std::nullopt;
        }
        if (!unpublished_.empty()) {
            if (std::optional<Error> error = unpublishedBetween(true))
                return error;
            unpublished_ = {};
        } else if (!figures_.empty()) {
            // The month read before is next to this one, older or newer.
            const bool newer = m > lastMonth_;
            const std::uint64_t before = newer ? figures_.back() : *figure;
            const std::uint64_t after = newer ? *figure : figures_.back();
            if (std::optional<Error> error = detail::jump(Month::fromOrdinal(std::max(m, lastMonth_)), before, after)) {
                locate(*error, newer ? place : placesRead_.back(), places_);
                return error;
            }
        }
        lastMonth_ = m;
        figures_.push_back(*figure);
        placesRead_.push_back(place);
        return std::nullopt;
    }

    Result<DataFile> file(DataFile::Shape shape, std::size_t lastPlace)
    {
        if (figures_.empty())
            return fileError(Fault::FileEmpty, lastPlace, {}, places_);
        if (!unpublished_.empty())
            if (std::optional<Error> error = unpublishedBetween(false))
                return *error;
        int first = lastMonth_;
        if (direction_ < 0) {
            std::reverse(figures_.begin(), figures_.end());
            std::reverse(placesRead_.begin(), placesRead_.end());
        } else {
            first -= int(figures_.size()) - 1;
        }
        return DataFile{shape, Month::fromOrdinal(first), std::move(figures_), std::move(placesRead_)};
    }

private:
    // Months without a figure read one after another, in the file's order.
    struct Unpublished {
        std::size_t place = 0; // of the first of them
        int low = 0;
        int high = 0;
        bool afterFigures = false;
        bool empty() const { return place == 0; }
    };

    Error placed(Fault fault, std::size_t place, Month month, Month other = {}) const
    {
        Error error = fileError(fault, place, {}, places_);
        error.month = month;
        error.other = other;
        return error;
    }

    // Repeated, Disordered or Gap when `month` does not follow the months read.
    std::optional<Error> follow(std::size_t place, Month month)
    {
        const int m = month.ordinal();
        if (count_ > 0) {
            if (m >= low_ && m <= high_)
                return placed(Fault::Repeated, place, month, month);
            const int previous = direction_ < 0 ? low_ : high_;
            if (direction_ == 0)
                direction_ = m > high_ || !newestFirstAllowed_ ? 1 : -1;
            if ((direction_ > 0 && m < low_) || (direction_ < 0 && m > high_))
                return placed(Fault::Disordered, place, month, Month::fromOrdinal(previous));
            if (direction_ > 0 && m != high_ + 1)
                return placed(Fault::Gap, place, Month::fromOrdinal(high_ + 1), Month::fromOrdinal(m - 1));
            if (direction_ < 0 && m != low_ - 1)
                return placed(Fault::Gap, place, Month::fromOrdinal(m + 1), Month::fromOrdinal(low_ - 1));
        }
        low_ = count_ == 0 ? m : std::min(low_, m);
        high_ = count_ == 0 ? m : std::max(high_, m);
        ++count_;
        return std::nullopt;
    }

    // The run of months without a figure, now that a figure follows it in
    // the file (`beforeFigures`) or the file ends: fine only at the newest
    // end, a gap between figures, and missing at the oldest end.
    std::optional<Error> unpublishedBetween(bool beforeFigures) const
    {
        const Unpublished& run = unpublished_;
        if (run.afterFigures && beforeFigures)
            return placed(Fault::Gap, run.place, Month::fromOrdinal(run.low), Month::fromOrdinal(run.high));
        const bool newestEnd = beforeFigures ? direction_ < 0 : direction_ > 0;
        if (newestEnd)
            return std::nullopt;
        return placed(Fault::FigureMissing, run.place, Month::fromOrdinal(direction_ < 0 ? run.high : run.low));
    }

    bool newestFirstAllowed_;
    Places places_;
    int direction_ = 0;
    int low_ = 0; // of every month read, with a figure or not
    int high_ = 0;
    int count_ = 0;
    int lastMonth_ = 0; // the last read with a figure
    Unpublished unpublished_;
    std::vector<std::uint64_t> figures_;
    std::vector<std::size_t> placesRead_;
};

// The lines of a text, without their CR; blank lines are the caller's.
class Lines {
public:
    explicit Lines(std::string_view text)
        : rest_(text)
    {}
    // At the end it gives false and leaves line as it was. A final newline opens no further line:
    // "a\nb\n" gives two.
    bool next(std::string_view& line)
    {
        if (rest_.empty())
            return false;
        const std::size_t end = rest_.find('\n');
        line = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ++number_;
        return true;
    }
    // 0 before the first next(), then counted from 1, blank lines included.
    std::size_t number() const { return number_; }

private:
    std::string_view rest_;
    std::size_t number_ = 0;
};

bool blank(std::string_view line)
{
    return legal::withoutBlanks(line).empty();
}

// Gives at least one field, even for an empty line, and a trailing delimiter adds an empty last
// one. Blanks go before quotes do, so blanks inside the quotes stay.
std::vector<std::string_view> fields(std::string_view line, char delimiter)
{
    std::vector<std::string_view> row;
    for (;;) {
        const std::size_t end = line.find(delimiter);
        std::string_view field = legal::withoutBlanks(line.substr(0, end));
        // The size test keeps a lone quote from counting as both ends of a pair.
        if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
            field = field.substr(1, field.size() - 2);
        row.push_back(field);
        if (end == std::string_view::npos)
            return row;
        line.remove_prefix(end + 1);
    }
}

constexpr std::string_view kOurHeader = "mes,indice_base2025";

Result<DataFile> readOurCsv(std::string_view text)
{
    Lines lines(text);
    std::string_view line;
    lines.next(line); // the header, already recognised
    Months months(false, Places::Lines);
    while (lines.next(line)) {
        if (blank(line))
            continue;
        const std::vector<std::string_view> row = fields(line, ',');
        if (row.size() != 2)
            return fileError(Fault::FileSyntax, lines.number(), "la fila no tiene dos campos, mes e índice");
        const std::optional<Month> month = parseMonth(row[0]);
        if (!month)
            return fileError(Fault::MonthNotRead, lines.number(), std::string(row[0]));
        const std::optional<std::uint64_t> figure = detail::readFigure(row[1], '.');
        if (!figure)
            return fileError(Fault::FigureNotPositive, lines.number(), std::string(row[1]));
        if (std::optional<Error> error = months.add(lines.number(), *month, *figure))
            return *error;
    }
    return months.file(DataFile::Shape::OurCsv, lines.number());
}

// INE writes a month of its tables as 2026M10.
std::optional<Month> ineMonth(std::string_view text)
{
    // The length is tested first, so text[4] exists. "2026M10" becomes "2026-10", and parseMonth
    // judges the digits.
    if (text.size() != 7 || (text[4] != 'M' && text[4] != 'm'))
        return std::nullopt;
    std::string iso(text);
    iso[4] = '-';
    return parseMonth(iso);
}

// INE's table export, its fields separated by `delimiter`.
Result<DataFile> readIneCsv(std::string_view text, char delimiter)
{
    Lines lines(text);
    std::string_view line;
    lines.next(line);
    const std::vector<std::string_view> header = fields(line, delimiter);
    const auto column = [&](std::string_view name) {
        return std::size_t(std::find(header.begin(), header.end(), name) - header.begin());
    };
    const std::size_t period = column("Periodo");
    const std::size_t total = column("Total");
    if (period == header.size() || total == header.size())
        return fileError(Fault::FileSyntax, 1, "la cabecera no tiene las columnas «Periodo» y «Total»");
    Months months(true, Places::Lines);
    std::vector<std::string_view> labels; // the first row's other columns
    while (lines.next(line)) {
        if (blank(line))
            continue;
        std::vector<std::string_view> row = fields(line, delimiter);
        if (row.size() != header.size())
            return fileError(Fault::FileSyntax, lines.number(),
                             "la fila tiene " + std::to_string(row.size()) + " campos y la cabecera "
                                 + std::to_string(header.size()));
        const std::optional<Month> month = ineMonth(row[period]);
        if (!month)
            return fileError(Fault::MonthNotRead, lines.number(), std::string(row[period]));
        // An empty "Total": a month INE has not published yet.
        std::optional<std::uint64_t> figure;
        if (!row[total].empty()) {
            figure = detail::readFigure(row[total], ',');
            if (!figure)
                return fileError(Fault::FigureNotPositive, lines.number(), std::string(row[total]));
        }
        row[period] = row[total] = {};
        if (labels.empty()) {
            labels = row;
        } else if (row != labels) {
            std::string named;
            for (std::string_view label : row)
                if (!label.empty())
                    named += (named.empty() ? "" : ", ") + std::string(label);
            return fileError(Fault::OtherSeries, lines.number(), named);
        }
        if (std::optional<Error> error = months.add(lines.number(), *month, figure))
            return *error;
    }
    return months.file(DataFile::Shape::IneCsv, lines.number());
}

// A JSON value. Numbers keep their text: the figure reader reads it exactly.
struct Json {
    enum Kind { Null, False, True, Number, String, Array, Object } kind = Null;
    std::string text;
    std::vector<Json> items;
    // An object's members, each key beside its value: a pair of a key and
    // a Json could not be declared inside Json, which is incomplete here.
    std::vector<std::string> keys;
    std::vector<Json> values;

    // The first of several equal keys wins. A missing name gives nullptr, as does a value that is
    // no object, since its keys are empty. The pointer holds while this Json stays unchanged.
    const Json* member(std::string_view name) const
    {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == name)
                return &values[i];
        return nullptr;
    }
};

// The text as nlohmann's lexer takes it, a byte at a time, marking in `read`
// how far it has got: SAX events carry no place, and a syntax error is told
// from what the text holds after the last event.
class MarkedText {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    MarkedText(const char* at, const char** read)
        : at_(at)
        , read_(read)
    {}
    const char& operator*() const { return *at_; }
    MarkedText& operator++()
    {
        *read_ = ++at_;
        return *this;
    }
    bool operator==(const MarkedText& other) const { return at_ == other.at_; }

private:
    const char* at_;
    const char** read_;
};

// Builds the Json tree from nlohmann's SAX events (RFC 8259, strict: nothing
// may follow the value) and bounds the nesting, so that a hostile file
// cannot make the tree deep (its destruction recurses). INE writes its JSON on one line: a fault in the
// list "Data" is placed at its record. nlohmann says only where its lexer
// stopped; what was due there (what this handler expected after its last
// event) and the text from that event on give the message.
class JsonHandler {
public:
    using NlohmannJson = nlohmann::json;

    JsonHandler(std::string_view text, Json& root)
        : text_(text)
        , read_(text.data())
        , root_(root)
    {}

    std::optional<Error> read()
    {
        const MarkedText begin(text_.data(), &read_);
        const MarkedText end(text_.data() + text_.size(), &read_);
        bool parsed = NlohmannJson::sax_parse(begin, end, this, NlohmannJson::input_format_t::json, true, false);
        // nlohmann's lexer takes a NUL byte between tokens for the end of
        // the text: whatever it ends follows the value.
        if (parsed && text_.find('\0') != std::string_view::npos)
            parsed = fail("sobra texto detrás del valor");
        if (!parsed)
            return fileError(Fault::FileSyntax, record_, "no es JSON válido: " + problem_, Places::Records);
        return std::nullopt;
    }

    // The events, as nlohmann's SAX interface names them. true, false and
    // null keep their word, to be shown where a figure was due.
    bool null() { return scalar(Json::Null, "null"); }
    bool boolean(bool value) { return value ? scalar(Json::True, "true") : scalar(Json::False, "false"); }
    // nlohmann gives a signed integer only to a minus sign: its 0 was "-0".
    bool number_integer(NlohmannJson::number_integer_t value)
    {
        return number(value == 0 ? "-0" : std::to_string(value));
    }
    bool number_unsigned(NlohmannJson::number_unsigned_t value) { return number(std::to_string(value)); }
    // The text as written, but for its point: nlohmann puts the C locale's
    // decimal point (setlocale's LC_NUMERIC) in its stead, for strtod.
    bool number_float(NlohmannJson::number_float_t, const std::string& written)
    {
        std::string text = written;
        for (char& c : text)
            if (std::string_view("0123456789+-eE").find(c) == std::string_view::npos)
                c = '.';
        return number(std::move(text));
    }
    bool string(std::string& value) { return scalar(Json::String, std::move(value)); }
    bool binary(NlohmannJson::binary_t&) { return false; } // only binary formats have it
    bool start_object(std::size_t) { return open(Json::Object); }
    bool start_array(std::size_t) { return open(Json::Array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(std::string& name)
    {
        // The series is the root, or the one item of a table.
        dataKey_ = name == "Data" && open_.size() <= 2;
        open_.back()->keys.push_back(std::move(name));
        placeEvent(Due::Colon);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const NlohmannJson::exception& error)
    {
        // The byte the lexer stopped at, or the text's size at its end.
        const std::size_t stop = std::clamp<std::size_t>(position, 1, text_.size() + 1) - 1;
        std::size_t at = blanksFrom(after_);
        Due due = due_;
        if (due == Due::Colon || due == Due::Comma) {
            const char mark = due == Due::Colon ? ':' : ',';
            if (at == text_.size() || text_[at] != mark)
                return fail(std::string("se esperaba «") + mark + "»");
            at = blanksFrom(at + 1);
            due = due == Due::Colon || open_.back()->kind == Json::Array ? Due::Value : Due::Key;
        }
        if (due == Due::End)
            return fail("sobra texto detrás del valor");
        if (at < text_.size() && text_[at] == '"')
            return fail(stringProblem(at, stop), due == Due::Value);
        if (due == Due::Key)
            return fail("se esperaba el nombre de un campo");
        if (at == text_.size() || stop == text_.size())
            return fail("el texto se acaba antes de tiempo", true);
        const char c = text_[at];
        if (c == 't' || c == 'f' || c == 'n')
            return fail("se esperaba un valor", true);
        if (c == '-' || (c >= '0' && c <= '9'))
            // 406: nlohmann's number out of range, a double's.
            return fail(error.id == 406 ? "un número es demasiado grande" : "un número está mal escrito", true);
        return fail(std::string("sobra «") + c + "»", true);
    }

private:
    // The outermost value has depth 0, so 33 nested lists are read, but a value inside the 33rd is
    // refused.
    static constexpr int kMaxDepth = 32;

    // What the text must give after the last event.
    enum class Due { Value, Key, Colon, Comma, End };

    std::size_t blanksFrom(std::size_t at) const
    {
        while (at < text_.size() && std::string_view(" \t\r\n").find(text_[at]) != std::string_view::npos)
            ++at;
        return at;
    }

    // `itemDue`: the fault is where an item was due, which in "Data" is the
    // record after those read.
    bool fail(std::string problem, bool itemDue = false)
    {
        problem_ = std::move(problem);
        record_ = records_ ? records_->items.size() + (itemDue && open_.back() == records_ ? 1 : 0) : 0;
        return false;
    }

    // The event just taken ends where the lexer has read to; `due` follows.
    void placeEvent(Due due, std::size_t lookahead = 0)
    {
        after_ = std::size_t(read_ - text_.data()) - lookahead;
        due_ = due;
    }

    Due afterValue() const { return open_.empty() ? Due::End : Due::Comma; }

    // A new value in the innermost container, or the root; null when it
    // would nest too deep.
    Json* place()
    {
        if (open_.size() > std::size_t(kMaxDepth)) {
            fail("demasiados niveles anidados", true);
            return nullptr;
        }
        if (open_.empty())
            return &root_;
        Json& container = *open_.back();
        return &(container.kind == Json::Array ? container.items : container.values).emplace_back();
    }

    bool scalar(Json::Kind kind, std::string text, std::size_t lookahead = 0)
    {
        Json* value = place();
        if (!value)
            return false;
        value->kind = kind;
        value->text = std::move(text);
        dataKey_ = false;
        placeEvent(afterValue(), lookahead);
        return true;
    }

    // The lexer has read the byte after a number, unless the text ended
    // there: that byte is never a separator, so one back is right for both.
    bool number(std::string text) { return scalar(Json::Number, std::move(text), 1); }

    bool open(Json::Kind kind)
    {
        Json* value = place();
        if (!value)
            return false;
        value->kind = kind;
        if (dataKey_ && kind == Json::Array)
            records_ = value;
        dataKey_ = false;
        // Only the innermost container grows: the pointers to the others hold.
        open_.push_back(value);
        placeEvent(kind == Json::Object ? Due::Key : Due::Value);
        return true;
    }

    bool close()
    {
        if (open_.back() == records_)
            records_ = nullptr;
        open_.pop_back();
        placeEvent(afterValue());
        return true;
    }

    // Why the string opened at `start` stopped the lexer at `stop`: the
    // string is walked up to it, escapes and all.
    std::string stringProblem(std::size_t start, std::size_t stop) const
    {
        int hexDue = 0; // of a \u escape
        unsigned code = 0;
        bool escape = false;
        bool lowDue = false; // a \u of the first half of a pair was read
        for (std::size_t i = start + 1; i < stop; ++i) {
            const char c = text_[i];
            if (hexDue > 0) {
                code = code * 16 + unsigned(hexDigit(c));
                if (--hexDue == 0)
                    lowDue = code >= 0xD800 && code <= 0xDBFF;
            } else if (escape) {
                escape = false;
                if (c == 'u') {
                    hexDue = 4;
                    code = 0;
                }
            } else {
                escape = c == '\\';
            }
        }
        if (stop == text_.size())
            return hexDue > 0 ? "un escape \\u está cortado" : "una cadena no se cierra";
        const char c = text_[stop];
        if (hexDue > 0)
            return hexDigit(c) < 0 ? "un escape \\u no es hexadecimal" : "un escape \\u no forma un carácter";
        if (lowDue)
            return "un escape \\u no forma un carácter";
        if (escape)
            return "un escape de una cadena no es válido";
        if (c == '\n' || c == '\r')
            return "una cadena no puede partirse en dos líneas";
        if (std::uint8_t(c) < 0x20)
            return "una cadena lleva un carácter de control sin escapar";
        return "una cadena no está en UTF-8";
    }

    static int hexDigit(char h)
    {
        return h >= '0' && h <= '9'   ? h - '0'
               : h >= 'a' && h <= 'f' ? h - 'a' + 10
               : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                      : -1;
    }

    std::string_view text_;
    const char* read_; // by the lexer, so far
    Json& root_;
    std::vector<Json*> open_; // the containers being read, outermost first
    std::size_t after_ = 0;   // where the last event's token ends
    Due due_ = Due::Value;
    bool dataKey_ = false;          // the key just read names the list "Data"
    const Json* records_ = nullptr; // "Data", being read
    std::size_t record_ = 0;
    std::string problem_;
};

// Compared with the series' COD; a series without that field is accepted.
constexpr std::string_view kGeneralIndexSeries = "IPC290751";

// A whole number of a JSON field, as INE writes years and periods.
std::optional<int> wholeNumber(const Json* value)
{
    // Takes the null pointer of a missing field as no number. Four characters at most keep n
    // within 9999, so it cannot overflow.
    if (!value || value->kind != Json::Number || value->text.empty() || value->text.size() > 4)
        return std::nullopt;
    int n = 0;
    for (char c : value->text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

Result<DataFile> readIneJson(std::string_view text)
{
    Json root;
    if (std::optional<Error> error = JsonHandler(text, root).read())
        return *error;
    const Json* series = &root;
    if (root.kind == Json::Array) {
        if (root.items.size() != 1)
            return fileError(Fault::FileSyntax, 0, "ha de tener una sola serie, la IPC290751");
        series = &root.items.front();
    }
    if (series->kind != Json::Object)
        return fileError(Fault::FileSyntax, 0, "no es una serie del INE");
    if (const Json* code = series->member("COD")) {
        if (code->kind != Json::String || code->text != kGeneralIndexSeries)
            return fileError(Fault::OtherSeries, 0, code->text);
    }
    const Json* data = series->member("Data");
    if (!data || data->kind != Json::Array)
        return fileError(Fault::FileSyntax, 0, "la serie no tiene la lista «Data»");
    Months months(true, Places::Records);
    for (std::size_t record = 1; record <= data->items.size(); ++record) {
        const Json& point = data->items[record - 1];
        const auto fault = [&](Fault kind, std::string text, std::optional<Month> month = {}) {
            Error error = fileError(kind, record, std::move(text), Places::Records);
            error.month = month.value_or(Month{});
            return error;
        };
        if (point.kind != Json::Object)
            return fault(Fault::FileSyntax, "no es un objeto");
        const std::optional<int> year = wholeNumber(point.member("Anyo"));
        std::optional<int> period = wholeNumber(point.member("FK_Periodo"));
        if (const Json* t3 = point.member("T3_Periodo"); !period && t3 && t3->kind == Json::String) {
            const std::optional<Month> read = ineMonth("0000" + t3->text);
            period = read ? std::optional<int>(read->month) : std::nullopt;
        }
        if (!year || !period || *year < 1000 || *period < 1 || *period > 12)
            return fault(Fault::MonthNotRead, {});
        const Month month{*year, *period};
        if (const Json* secret = point.member("Secreto"); secret && secret->kind == Json::True)
            return fault(Fault::FigureSecret, {}, month);
        // "Valor": null, a month INE has not published yet.
        const Json* value = point.member("Valor");
        if (!value)
            return fault(Fault::FileSyntax, "no tiene «Valor»", month);
        std::optional<std::uint64_t> figure;
        if (value->kind != Json::Null) {
            figure = value->kind == Json::Number ? detail::readFigure(value->text, '.') : std::nullopt;
            if (!figure)
                return fault(Fault::FigureNotPositive, value->text, month);
        }
        if (std::optional<Error> error = months.add(record, month, figure))
            return *error;
    }
    return months.file(DataFile::Shape::IneJson, 0);
}

} // namespace

namespace detail {

Error placedAt(Error error, const DataFile& file, std::size_t k)
{
    locate(error, file.places[k], file.shape == DataFile::Shape::IneJson ? Places::Records : Places::Lines);
    return error;
}

std::optional<Error> jump(Month month, std::uint64_t before, std::uint64_t figure)
{
    const std::uint64_t change = figure > before ? figure - before : before - figure;
    // Figures are below 10^12 millionths: these products fit in 64 bits.
    if (change * 100 <= std::uint64_t(kMaxMonthlyChange) * before)
        return std::nullopt;
    std::uint64_t tenths = change * 1000 / before;
    if (2 * (change * 1000 % before) >= before)
        ++tenths;
    Error error;
    error.fault = Fault::Jump;
    error.month = month;
    error.other = Month::fromOrdinal(month.ordinal() - 1);
    error.text = figureText(figure, ",");
    error.figure = figureText(before, ",");
    error.tenths = figure > before ? std::int64_t(tenths) : -std::int64_t(tenths);
    return error;
}

} // namespace detail

Result<DataFile> readDataFile(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start != std::string_view::npos && (text[start] == '{' || text[start] == '['))
        return readIneJson(text);
    std::string_view first;
    Lines(text).next(first);
    if (legal::withoutBlanks(first) == kOurHeader)
        return readOurCsv(text);
    if (first.find(';') != std::string_view::npos)
        return readIneCsv(text, ';');
    if (first.find('\t') != std::string_view::npos)
        return readIneCsv(text, '\t');
    return fileError(Fault::FileUnknown, 1);
}

} // namespace price_index
