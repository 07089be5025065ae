// SPDX-License-Identifier: MIT
#include "price_index/price_index.h"

#include "conversion/record.h"

#include <array>
#include <cctype>

namespace price_index {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// ASCII only, whatever the locale: a byte of an accented letter is no letter, and tokens() then
// refuses the whole text.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string_view trimmed(std::string_view text)
{
    return legal::withoutBlanks(text);
}

// Expects digits only. Callers check the length first and pass at most four, so the int can't
// overflow.
int number(std::string_view digits)
{
    int value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// A month's name in full or cut to three letters ("sept" too); nullopt
// otherwise.
std::optional<int> monthOfName(std::string_view word)
{
    std::string folded;
    for (char c : word)
        folded += lower(c);
    if (folded == "setiembre" || folded == "sept" || folded == "set")
        return 9;
    for (int k = 1; k <= 12; ++k)
        if (const std::string_view name = conversion::record::monthName(k);
            folded == name || (folded.size() == 3 && name.starts_with(folded)))
            return k;
    return std::nullopt;
}

// The ledger forms are read as a row of tokens: runs of digits, runs of
// letters and the separators between them. The longest form, "15 de abril
// de 1987", has nine; a text of more is no month. A ledger's every row has
// a month to read: the row lives on the stack, and is not cleared first.
struct Token {
    enum Kind { Digits, Word, Separator } kind;
    const char* at;
    std::size_t length;
    std::string_view text() const { return {at, length}; }
};

struct Tokens {
    static constexpr std::size_t kMax = 9;
    Token items[kMax];
    std::size_t count = 0;

    std::size_t size() const { return count; }
    const Token& operator[](std::size_t k) const { return items[k]; }
};

bool tokens(std::string_view text, Tokens& row)
{
    row.count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        std::size_t j = i + 1;
        Token::Kind kind;
        if (isDigit(c)) {
            kind = Token::Digits;
            while (j < text.size() && isDigit(text[j]))
                ++j;
        } else if (isLetter(c)) {
            kind = Token::Word;
            while (j < text.size() && isLetter(text[j]))
                ++j;
        } else if (c == ' ' || c == '-' || c == '/' || c == '.') {
            // One separator: a full stop and blanks after it ("abr. 1987")
            // or blanks alone, or one "-" or "/"; or, after an abbreviation's
            // full stop, one "-" or "/" ("abr.-87"). The numeric forms take
            // only separators of one character.
            kind = Token::Separator;
            if (c == '.' && j < text.size() && (text[j] == '-' || text[j] == '/'))
                ++j;
            else if (c == '.' || c == ' ')
                while (j < text.size() && text[j] == ' ')
                    ++j;
        } else {
            return false;
        }
        if (row.count == Tokens::kMax)
            return false;
        row.items[row.count++] = {kind, text.data() + i, j - i};
        i = j;
    }
    return true;
}

std::optional<int> year(std::string_view digits)
{
    if (digits.size() == 4)
        return number(digits);
    if (digits.size() == 2) {
        const int y = number(digits);
        return y >= 54 ? 1900 + y : 2000 + y;
    }
    return std::nullopt;
}

// The month must already be 1 to 12, since it indexes the table; made() checks it first.
bool validDay(int day, int month, int year)
{
    // February has 29 here, and the leap test below takes the day back in common years: 29/02/2000
    // passes, 29/02/1900 doesn't.
    constexpr std::array<int, 12> kDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (day < 1 || day > kDays[std::size_t(month - 1)])
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return !(month == 2 && day == 29 && !leap);
}

std::optional<Month> made(std::optional<int> y, int month, std::optional<int> day = std::nullopt)
{
    if (!y || month < 1 || month > 12)
        return std::nullopt;
    if (day && !validDay(*day, month, *y))
        return std::nullopt;
    return Month{*y, month};
}

bool shortNumber(const Token& token)
{
    return token.kind == Token::Digits && token.text().size() <= 2;
}

// A numeric date, and how it was written: a time may follow only a whole
// date, and ISO 8601's "T" only a date written year first.
struct NumericDate {
    Month month;
    bool yearFirst = false;
    bool withDay = false;
};

// Digits and separators only: 1987-04, 1987-04-15, 04/1987, 15/04/87.
std::optional<NumericDate> numericDate(const Tokens& row)
{
    std::array<std::string_view, 3> numbers;
    std::size_t count = 0;
    std::string_view separator;
    for (std::size_t k = 0; k < row.size(); ++k) {
        const bool even = k % 2 == 0;
        if (even != (row[k].kind == Token::Digits))
            return std::nullopt;
        if (!even) {
            if (row[k].text().size() != 1 || row[k].text() == " " || (!separator.empty() && row[k].text() != separator))
                return std::nullopt;
            separator = row[k].text();
        } else {
            if (count == numbers.size())
                return std::nullopt;
            numbers[count++] = row[k].text();
        }
    }
    if (row.size() % 2 == 0)
        return std::nullopt;
    const auto date = [&](std::optional<Month> month, bool yearFirst) -> std::optional<NumericDate> {
        if (!month)
            return std::nullopt;
        return NumericDate{*month, yearFirst, count == 3};
    };
    if (count >= 2 && numbers[0].size() == 4 && numbers[1].size() <= 2 && separator != ".") {
        if (count == 2)
            return date(made(number(numbers[0]), number(numbers[1])), true);
        if (numbers[2].size() <= 2)
            return date(made(number(numbers[0]), number(numbers[1]), number(numbers[2])), true);
        return std::nullopt;
    }
    if (count == 2 && numbers[0].size() <= 2)
        return date(made(year(numbers[1]), number(numbers[0])), false);
    if (count == 3 && numbers[0].size() <= 2 && numbers[1].size() <= 2)
        return date(made(year(numbers[2]), number(numbers[1]), number(numbers[0])), false);
    return std::nullopt;
}

// [day (de|sep)] name [.] [de|sep] year.
std::optional<Month> namedMonth(const Tokens& row)
{
    std::size_t k = 0;
    std::optional<int> day;
    auto skipJoin = [&] {
        // A separator, or "de"/"del" between blanks.
        if (k < row.size() && row[k].kind == Token::Separator) {
            ++k;
            if (k + 1 < row.size() && row[k].kind == Token::Word && row[k].text().size() <= 3) {
                std::string word;
                for (char c : row[k].text())
                    word += lower(c);
                if ((word == "de" || word == "del") && row[k + 1].kind == Token::Separator
                    && row[k + 1].text().front() == ' ' && row[k - 1].text().back() == ' ')
                    k += 2;
            }
            return true;
        }
        return false;
    };
    if (k < row.size() && shortNumber(row[k])) {
        day = number(row[k].text());
        ++k;
        if (!skipJoin())
            return std::nullopt;
    }
    if (k >= row.size() || row[k].kind != Token::Word)
        return std::nullopt;
    const std::optional<int> month = monthOfName(row[k].text());
    ++k;
    if (!month || !skipJoin())
        return std::nullopt;
    if (k + 1 != row.size() || row[k].kind != Token::Digits)
        return std::nullopt;
    return made(year(row[k].text()), *month, day);
}

// The time a spreadsheet or a database writes after a date: H:MM or HH:MM,
// then optionally :SS; hours 0 to 23, minutes and seconds 00 to 59.
bool validTime(std::string_view text)
{
    const auto field = [&](std::size_t at, std::size_t length, int most) {
        if (at + length > text.size())
            return false;
        for (std::size_t k = at; k < at + length; ++k)
            if (!isDigit(text[k]))
                return false;
        return number(text.substr(at, length)) <= most;
    };
    const std::size_t hours = text.find(':');
    if (hours == 0 || hours > 2 || !field(0, hours, 23) || !field(hours + 1, 2, 59))
        return false;
    const std::size_t rest = hours + 3;
    if (rest == text.size())
        return true;
    return text[rest] == ':' && rest + 3 == text.size() && field(rest + 1, 2, 59);
}

// A text that holds a time, split into its date and whether the date and
// the time stand apart by blanks or by ISO 8601's "T"; nullopt when what
// follows the date is no time.
struct DateAndTime {
    std::string_view date;
    bool timed = false;
    bool isoT = false;
};

std::optional<DateAndTime> splitTime(std::string_view text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return DateAndTime{text};
    std::size_t start = colon;
    while (start > 0 && isDigit(text[start - 1]))
        --start;
    if (start == 0 || !validTime(text.substr(start)))
        return std::nullopt;
    const char before = text[start - 1];
    if (before == 'T')
        return DateAndTime{text.substr(0, start - 1), true, true};
    if (before != ' ' && before != '\t')
        return std::nullopt;
    return DateAndTime{trimmed(text.substr(0, start)), true, false};
}

bool allDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (!isDigit(c))
            return false;
    return true;
}

} // namespace

std::optional<Month> parseMonth(std::string_view text)
{
    // Tested first, so that the fixed positions read below exist.
    if (text.size() != 7 || text[4] != '-')
        return std::nullopt;
    for (std::size_t k : {0, 1, 2, 3, 5, 6})
        if (!isDigit(text[k]))
            return std::nullopt;
    return made(number(text.substr(0, 4)), number(text.substr(5, 2)));
}

std::optional<Month> parseLedgerMonth(std::string_view text)
{
    const std::optional<DateAndTime> split = splitTime(trimmed(text));
    if (!split)
        return std::nullopt;
    Tokens row;
    if (!tokens(split->date, row) || row.size() == 0)
        return std::nullopt;
    bool named = false;
    for (std::size_t k = 0; k < row.size(); ++k)
        named = named || row[k].kind == Token::Word;
    if (named)
        return split->timed ? std::nullopt : namedMonth(row);
    // Six figures, year first, as systems file a month: 200105.
    if (!split->timed && row.size() == 1 && row[0].kind == Token::Digits && row[0].length == 6)
        return made(number(row[0].text().substr(0, 4)), number(row[0].text().substr(4, 2)));
    const std::optional<NumericDate> date = numericDate(row);
    if (!date || (split->timed && !date->withDay) || (split->isoT && !date->yearFirst))
        return std::nullopt;
    return date->month;
}

Fault ledgerMonthFault(std::string_view text)
{
    const std::string_view digits = trimmed(text);
    if (!allDigits(digits) || digits.front() == '0')
        return Fault::MonthMalformed;
    if (digits.size() == 4)
        return Fault::YearWithoutMonth;
    if (digits.size() == 5)
        return Fault::DateNumber;
    return Fault::MonthMalformed;
}

const legal::Currency& currencyInForce(Month month)
{
    static const legal::Currency& peseta = *legal::findCurrency("ESP");
    static const legal::Currency& euro = *legal::findCurrency("EUR");
    return month < kFirstEuroMonth ? peseta : euro;
}

// The year isn't padded, so parseMonth() reads the result back only for years of four digits.
std::string isoText(Month month)
{
    std::string text = std::to_string(month.year) + "-";
    if (month.month < 10)
        text += '0';
    return text + std::to_string(month.month);
}

std::string spanishText(Month month)
{
    return std::string(conversion::record::monthName(month.month)) + " de " + std::to_string(month.year);
}

} // namespace price_index
