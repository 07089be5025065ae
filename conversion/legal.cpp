// SPDX-License-Identifier: MIT
#include "conversion/legal.h"

#include "conversion/detail/decimal.h"
#include "conversion/detail/window_grammar.h"

#include <algorithm>

namespace conversion::legal {
namespace {

using conversion::decimal::Decimal;
using conversion::decimal::Precision;
using conversion::decimal::Room;
using conversion::decimal::roundedQuotient;
using conversion::decimal::Wide;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Writes at the end of `out` through `write`, which is given `room`
// characters and returns the end of what it wrote. Short texts, every
// figure of the fast path among them, are written on the stack and
// appended once.
template <typename Write>
void append(std::string& out, std::size_t room, Write write)
{
    char text[64];
    if (room <= sizeof text) {
        out.append(text, std::size_t(write(text) - text));
        return;
    }
    const std::size_t size = out.size();
    out.resize(size + room);
    out.resize(std::size_t(write(out.data() + size) - out.data()));
}

// number x factor / divisor x 10^power, into `room`, which it sizes.
Decimal quotient(Room& room, std::string_view number, std::uint32_t factor, std::uint32_t divisor, int power,
                 Precision precision)
{
    char* digits = room.reserve(decimal::quotientRoom(number.size(), divisor, power, precision));
    return decimal::quotient(number, factor, divisor, power, precision, digits);
}

// A value rounded to `decimals` places.
void appendFixed(std::string& out, const Decimal& value, int decimals, std::string_view separator)
{
    append(out, decimal::fixedRoom(value, decimals, separator),
           [&](char* p) { return decimal::writeFixed(p, value, decimals, separator); });
}

void appendFixed(std::string& out, const Decimal& value, int decimals, char separator)
{
    appendFixed(out, value, decimals, std::string_view(&separator, 1));
}

// Blanks a cell may carry around its amount: spaces, tabs and, in UTF-8,
// the no-break spaces spreadsheets write (U+00A0, and U+202F, which French
// and Swiss settings use to group thousands).
std::size_t blankAtStart(std::string_view text)
{
    if (text.empty())
        return 0;
    if (text[0] == ' ' || text[0] == '\t')
        return 1;
    if (text.starts_with("\xC2\xA0"))
        return 2;
    return text.starts_with("\xE2\x80\xAF") ? 3 : 0;
}

std::size_t blankAtEnd(std::string_view text)
{
    if (text.empty())
        return 0;
    if (text.back() == ' ' || text.back() == '\t')
        return 1;
    if (text.ends_with("\xC2\xA0"))
        return 2;
    return text.ends_with("\xE2\x80\xAF") ? 3 : 0;
}

// The amount without its sign, written "-1", "+1", or as accountants do,
// "(1)" and "1-". One form only: "-(1)" leaves "(1)", which is no amount.
std::string_view withoutSign(std::string_view text, bool& negative)
{
    negative = false;
    if (text.empty())
        return text;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        return text.substr(1);
    }
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        negative = true;
        return text.substr(1, text.size() - 2);
    }
    if (text.back() == '-') {
        negative = true;
        return text.substr(0, text.size() - 1);
    }
    return text;
}

bool isLetter(char c)
{
    return upper(c) >= 'A' && upper(c) <= 'Z';
}

// The units documents write beside a figure besides the ISO codes.
struct UnitName {
    std::string_view name; // in small letters
    std::string_view code;
};
constexpr UnitName kUnitNames[] = {
    {"€", "EUR"},    {"euro", "EUR"}, {"euros", "EUR"},  {"₧", "ESP"},       {"pta", "ESP"},
    {"ptas", "ESP"}, {"pts", "ESP"},  {"peseta", "ESP"}, {"pesetas", "ESP"},
};

bool sameLetters(std::string_view text, std::string_view name)
{
    return text.size() == name.size()
           && std::equal(text.begin(), text.end(), name.begin(), [](char a, char b) { return upper(a) == upper(b); });
}

// Calls `take` with each unit name and its currency until it returns true.
template <typename Take>
const Currency* findUnit(Take take)
{
    for (const Currency& currency : currencies())
        if (take(currency.code))
            return &currency;
    for (const UnitName& unit : kUnitNames)
        if (take(unit.name))
            return findCurrency(unit.code);
    return nullptr;
}

// A unit's characters: a letter, a full stop after one, or part of a sign
// outside ASCII ("€").
bool mayEndUnit(char c)
{
    return isLetter(c) || c == '.' || static_cast<unsigned char>(c) >= 0x80;
}

// The exact value of an amount of `plan.from` (digits x 10^-scale, sign
// apart) in `plan.to`, between fromRate and toRate, to `precision`; its
// digits in `room`. Every result of either grammar is formed here.
Decimal exactValue(const Plan& plan, Rate fromRate, Rate toRate, std::string_view digits, int scale,
                   Precision precision, Room& room)
{
    if (isEuro(*plan.from))
        return quotient(room, digits, std::uint32_t(toRate.digits), 1, -scale - toRate.scale, precision);
    if (isEuro(*plan.to))
        return quotient(room, digits, 1, std::uint32_t(fromRate.digits), fromRate.scale - scale, precision);
    if (plan.triangulation) {
        const int between = *plan.triangulation;
        Room eurosRoom;
        Decimal euros =
            quotient(eurosRoom, digits, 1, std::uint32_t(fromRate.digits), fromRate.scale - scale, {between, 0});
        decimal::roundToDecimals(euros, between);
        return quotient(room, {euros.digits, std::size_t(euros.count)}, std::uint32_t(toRate.digits), 1,
                        euros.exponent - euros.count - toRate.scale, precision);
    }
    return quotient(room, digits, std::uint32_t(toRate.digits), std::uint32_t(fromRate.digits),
                    fromRate.scale - scale - toRate.scale, precision);
}

// A value as `output` writes it, rounding it in place. Lawful takes
// `decimals`.
void appendOutput(std::string& out, Decimal& value, Output output, int decimals, std::string_view separator)
{
    switch (output) {
    case Output::Lawful:
        decimal::roundToDecimals(value, decimals);
        appendFixed(out, value, decimals, separator);
        break;
    case Output::Exact:
        append(out, decimal::generalRoom(separator),
               [&](char* p) { return decimal::writeGeneral(p, value, separator); });
        break;
    case Output::Cut: {
        Room full(decimal::generalRoom(separator));
        const std::string_view fullText(
            full.data(), std::size_t(decimal::writeGeneral(full.data(), value, separator) - full.data()));
        append(out, decimal::cutRoom(fullText, separator),
               [&](char* p) { return decimal::writeCut(p, fullText, separator); });
        break;
    }
    }
}

// Digits enough for the 15-digit text and for the payable figure's sub-unit:
// none in the currency table is finer than the cent.
constexpr Precision kWindowPrecision{2, decimal::kSignificant};

// The window grammar's amount read and converted exactly, its digits in
// `room`: Empty for a zero amount or a rate the windows do not take.
Status windowValue(const Plan& plan, std::string_view text, Room& room, Decimal& value)
{
    const bool toEuros = isEuro(*plan.to);
    window::Amount amount;
    if (!window::read(toEuros ? Direction::PesetasToEuros : Direction::EurosToPesetas, text, amount))
        return Status::Malformed;
    const std::uint32_t thousandths = validThousandths(toEuros ? plan.fromRate : plan.toRate);
    if (amount.count == 0 || thousandths == 0)
        return Status::Empty;
    const Rate rate{thousandths, 3};
    value = exactValue(plan, toEuros ? rate : plan.fromRate, toEuros ? plan.toRate : rate, amount.text(), -amount.scale,
                       kWindowPrecision, room);
    value.negative = amount.negative;
    return Status::Converted;
}

} // namespace

std::string_view withoutBlanks(std::string_view text)
{
    while (std::size_t n = blankAtStart(text))
        text.remove_prefix(n);
    while (std::size_t n = blankAtEnd(text))
        text.remove_suffix(n);
    return text;
}

Figure withoutUnit(std::string_view text)
{
    text = withoutBlanks(text);
    // Most amounts have no unit: a figure starts and ends with no letter.
    if (!text.empty() && mayEndUnit(text.back())) {
        std::string_view before;
        const Currency* unit = findUnit([&](std::string_view name) {
            std::string_view rest = text;
            if (isLetter(name.front()) && rest.ends_with('.'))
                rest.remove_suffix(1);
            if (rest.size() < name.size() || !sameLetters(rest.substr(rest.size() - name.size()), name))
                return false;
            rest.remove_suffix(name.size());
            if (!rest.empty() && isLetter(rest.back()) && isLetter(name.front()))
                return false; // part of a longer word
            before = rest;
            return true;
        });
        if (unit)
            return {withoutBlanks(before), unit};
    }
    if (!text.empty() && mayEndUnit(text.front()) && text.front() != '.') {
        std::string_view after;
        const Currency* unit = findUnit([&](std::string_view name) {
            if (text.size() < name.size() || !sameLetters(text.substr(0, name.size()), name))
                return false;
            std::string_view rest = text.substr(name.size());
            if (isLetter(name.front()) && rest.starts_with('.'))
                rest.remove_prefix(1);
            else if (!rest.empty() && isLetter(rest.front()) && isLetter(name.front()))
                return false;
            after = rest;
            return true;
        });
        if (unit)
            return {withoutBlanks(after), unit};
    }
    return {text, nullptr};
}

const Currency* unitAlone(std::string_view text)
{
    const Figure figure = withoutUnit(text);
    return figure.text.empty() ? figure.unit : nullptr;
}

std::optional<Rate> rateFromText(std::string_view text)
{
    return readRate(text, RateGrammar::Typed);
}

std::string grouped(std::string_view fixed, std::string_view decimalSeparator)
{
    const std::string_view separator = decimalSeparator.empty() ? std::string_view(".") : decimalSeparator;
    const char thousandsSeparator = separator == "," ? '.' : ',';
    const std::size_t sign = !fixed.empty() && fixed.front() == '-' ? 1 : 0;
    const std::size_t point = std::min(fixed.find(separator, sign), fixed.size());
    const std::string_view whole = fixed.substr(sign, point - sign);
    const std::string_view decimals = fixed.substr(point);
    const auto digits = [](std::string_view text) { return std::all_of(text.begin(), text.end(), isDigit); };
    if (whole.empty() || !digits(whole) || (!decimals.empty() && !digits(decimals.substr(separator.size()))))
        return std::string(fixed);
    std::string text(fixed.substr(0, sign));
    for (std::size_t k = 0; k < whole.size(); ++k) {
        if (k > 0 && (whole.size() - k) % 3 == 0)
            text += thousandsSeparator;
        text += whole[k];
    }
    return text.append(decimals);
}

Converter::Converter(const Plan& plan)
    : plan_(plan)
    , thousands_(plan.decimalSeparator == ',' ? '.' : ',')
    , targetDecimals_(plan.to->decimals)
{
    // The windows convert one amount per converter: nothing to keep.
    if (plan.grammar == Grammar::Document)
        amount_.digits.reserve(64);
}

bool Converter::parse(std::string_view text)
{
    const char decimal = plan_.decimalSeparator;
    std::size_t i = 0;
    amount_.digits.clear();
    amount_.scale = 0;

    const std::size_t integerStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    const std::size_t firstGroup = i - integerStart;
    if (firstGroup == 0)
        return false;
    amount_.digits.append(text.substr(integerStart, firstGroup));
    if (i < text.size() && text[i] == thousands_) {
        // "1.270.000": a first group of one to three digits, not starting
        // with a zero ("0.500" is a decimal written with the other point),
        // then groups of exactly three.
        if (firstGroup > 3 || text[integerStart] == '0')
            return false;
        while (i < text.size() && text[i] == thousands_) {
            if (i + 4 > text.size() || !isDigit(text[i + 1]) || !isDigit(text[i + 2]) || !isDigit(text[i + 3]))
                return false;
            amount_.digits.append(text.substr(i + 1, 3));
            i += 4;
            if (i < text.size() && isDigit(text[i]))
                return false; // a group of four or more
        }
    }
    if (i < text.size()) {
        if (text[i] != decimal)
            return false;
        const std::size_t decimalsStart = ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i == decimalsStart || i < text.size())
            return false;
        amount_.digits.append(text.substr(decimalsStart));
        amount_.scale = int(i - decimalsStart);
    }

    // Trailing decimal zeros carry nothing; leading zeros neither.
    while (amount_.scale > 0 && amount_.digits.back() == '0') {
        amount_.digits.pop_back();
        --amount_.scale;
    }
    const std::size_t first = amount_.digits.find_first_not_of('0');
    amount_.digits.erase(0, first == std::string::npos ? amount_.digits.size() : first);
    return true;
}

// One separator, three digits after it: "85,000" taken for 85 when the
// comma is the decimal separator, or for 85000 when it groups thousands.
// The text has already been read as an amount.
bool Converter::ambiguous(std::string_view body) const
{
    if (plan_.separatorChoice == SeparatorChoice::User)
        return false;
    const std::size_t at = body.find_first_of(".,");
    if (at == std::string_view::npos || at + 4 != body.size())
        return false;
    if (body[at] == plan_.decimalSeparator)
        return plan_.from->decimals < 3;
    return plan_.separatorChoice == SeparatorChoice::Default && plan_.from->decimals == 0;
}

Status Converter::read(std::string_view amount)
{
    unit_ = nullptr;
    if (plan_.grammar == Grammar::Window) {
        std::string scratch;
        return convertWindow(amount, scratch);
    }
    if (amount.empty())
        return Status::Empty;
    if (amount.size() > kMaxAmountLength)
        return Status::TooLong;
    const Figure figure = withoutUnit(amount);
    unit_ = figure.unit;
    if (figure.text.empty())
        return unit_ ? Status::Malformed : Status::Empty;
    const std::string_view body = withoutSign(figure.text, amount_.negative);
    if (!parse(body))
        return Status::Malformed;
    if (unit_ && unit_ != plan_.from)
        return Status::OtherCurrency;
    if (ambiguous(body))
        return Status::Ambiguous;
    return Status::Converted;
}

Status Converter::convert(std::string_view amount, std::string& out, Path path)
{
    if (plan_.grammar == Grammar::Window)
        return convertWindow(amount, out);
    if (const Status status = read(amount); status != Status::Converted)
        return status;
    if (path == Path::Fastest && plan_.output == Output::Lawful && convertFast(out))
        return Status::Converted;
    convertGeneral(out);
    return Status::Converted;
}

Status Converter::convertWindow(std::string_view amount, std::string& out) const
{
    Room room;
    Decimal value;
    if (const Status status = windowValue(plan_, amount, room, value); status != Status::Converted)
        return status;
    appendOutput(out, value, plan_.output, targetDecimals_, separatorOrPoint(plan_.shownSeparator));
    return Status::Converted;
}

// The payable figure is the exact value rounded half up to the target's
// sub-unit, written as the lawful output writes it. From 10^15 on, where every
// text takes an exponent, it is the full text: 15 digits rounded once from
// the exact value, which the payable figure's units no longer reach.
Status Converter::convertDetail(std::string_view amount, std::string& shown, std::string& full, std::string& payment)
{
    unit_ = nullptr;
    if (plan_.grammar != Grammar::Window)
        return Status::Malformed;
    Room room;
    Decimal value;
    if (const Status status = windowValue(plan_, amount, room, value); status != Status::Converted)
        return status;
    Room payableRoom(std::size_t(value.count));
    Decimal payable = decimal::copied(value, payableRoom.data());

    const std::string_view separator = separatorOrPoint(plan_.shownSeparator);
    Room fullRoom(decimal::generalRoom(separator));
    const std::string_view fullText(
        fullRoom.data(), std::size_t(decimal::writeGeneral(fullRoom.data(), value, separator) - fullRoom.data()));
    append(shown, decimal::cutRoom(fullText, separator),
           [&](char* p) { return decimal::writeCut(p, fullText, separator); });
    full.append(fullText);

    decimal::roundToDecimals(payable, targetDecimals_);
    if (!decimal::fixedNotation(payable.exponent))
        payment.append(fullText);
    else
        appendFixed(payment, payable, targetDecimals_, separator);
    return Status::Converted;
}

bool Converter::convertFast(std::string& out) const
{
    std::uint64_t a = 0;
    if (!decimal::smallValue(amount_.digits, a))
        return false;
    const int s = amount_.scale;
    const int decimals = targetDecimals_;
    Wide n = 0;
    if (isEuro(*plan_.from)) {
        const Rate r = plan_.toRate;
        if (!roundedQuotient(a, std::uint32_t(r.digits), decimals - s - r.scale, 1, n))
            return false;
    } else if (isEuro(*plan_.to)) {
        const Rate r = plan_.fromRate;
        if (!roundedQuotient(a, 1, decimals + r.scale - s, std::uint32_t(r.digits), n))
            return false;
    } else {
        const Rate r1 = plan_.fromRate;
        const Rate r2 = plan_.toRate;
        if (plan_.triangulation) {
            const int between = *plan_.triangulation;
            Wide euros = 0;
            if (!roundedQuotient(a, 1, between + r1.scale - s, std::uint32_t(r1.digits), euros) || (euros >> 64) != 0)
                return false;
            if (!roundedQuotient(std::uint64_t(euros), std::uint32_t(r2.digits), decimals - between - r2.scale, 1, n))
                return false;
        } else if (!roundedQuotient(a, std::uint32_t(r2.digits), decimals + r1.scale - s - r2.scale,
                                    std::uint32_t(r1.digits), n)) {
            return false;
        }
    }
    const std::string_view separator(&plan_.decimalSeparator, 1);
    append(out, decimal::unitsRoom(decimals, separator),
           [&](char* p) { return decimal::writeUnits(p, n, decimals, amount_.negative, separator); });
    return true;
}

void Converter::convertGeneral(std::string& out) const
{
    const bool lawful = plan_.output == Output::Lawful;
    const int decimals = lawful ? targetDecimals_ : 0;
    Room room;
    Decimal value = exactValue(plan_, plan_.fromRate, plan_.toRate, amount_.digits, amount_.scale,
                               {decimals, lawful ? 0 : decimal::kSignificant}, room);
    value.negative = amount_.negative;
    appendOutput(out, value, plan_.output, decimals, std::string_view(&plan_.decimalSeparator, 1));
}

// Digits are kept as characters, as everywhere in the library, but least
// significant first, so that aligning two scales is an insertion at the
// front and a carry runs to the end.
void Sum::align(int scale)
{
    if (scale <= scale_)
        return;
    const std::size_t shift = std::size_t(scale - scale_);
    plus_.insert(0, shift, '0');
    minus_.insert(0, shift, '0');
    scale_ = scale;
}

void Sum::addTo(std::string& to, std::string_view digits, int shift)
{
    const std::size_t needed = std::size_t(shift) + digits.size() + 1;
    if (to.size() < needed)
        to.resize(needed, '0');
    int carry = 0;
    std::size_t k = std::size_t(shift);
    for (std::size_t i = digits.size(); i-- > 0; ++k) {
        const int d = (to[k] - '0') + (digits[i] - '0') + carry;
        to[k] = char('0' + d % 10);
        carry = d / 10;
    }
    for (; carry != 0; ++k) {
        if (k == to.size())
            to.push_back('0');
        const int d = (to[k] - '0') + carry;
        to[k] = char('0' + d % 10);
        carry = d / 10;
    }
}

void Sum::add(Number number)
{
    if (number.digits.empty())
        return;
    align(number.scale);
    addTo(number.negative ? minus_ : plus_, number.digits, scale_ - number.scale);
}

bool Sum::add(std::string_view figure, char decimalSeparator)
{
    Number number;
    if (!figure.empty() && figure.front() == '-') {
        number.negative = true;
        figure.remove_prefix(1);
    }
    const std::size_t point = figure.find(decimalSeparator);
    std::string digits(figure.substr(0, point));
    if (point != std::string_view::npos) {
        digits.append(figure.substr(point + 1));
        number.scale = int(figure.size() - point - 1);
    }
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit)
        || (point != std::string_view::npos && (point == 0 || number.scale == 0)))
        return false;
    number.digits = digits;
    add(number);
    return true;
}

void Sum::subtract(const Sum& other)
{
    align(other.scale_);
    const int shift = scale_ - other.scale_;
    // The other sum's positive and negative digits, most significant first
    // as add() takes them.
    const auto forward = [](const std::string& part) { return std::string(part.rbegin(), part.rend()); };
    addTo(minus_, forward(other.plus_), shift);
    addTo(plus_, forward(other.minus_), shift);
}

std::string Sum::text(char decimalSeparator, int decimals) const
{
    // |plus - minus|, least significant first.
    const std::size_t size = std::max(plus_.size(), minus_.size());
    std::string a = plus_;
    std::string b = minus_;
    a.resize(size, '0');
    b.resize(size, '0');
    bool negative = false;
    for (std::size_t k = size; k-- > 0;) {
        if (a[k] != b[k]) {
            negative = a[k] < b[k];
            break;
        }
    }
    if (negative)
        a.swap(b);
    int borrow = 0;
    for (std::size_t k = 0; k < size; ++k) {
        int d = a[k] - b[k] - borrow;
        borrow = d < 0;
        a[k] = char('0' + d + (borrow ? 10 : 0));
    }

    // Decimals: all of the sum's that are not trailing zeros, and at least
    // the ones asked for.
    int scale = scale_;
    std::size_t low = 0;
    while (scale > decimals && low < a.size() && a[low] == '0') {
        ++low;
        --scale;
    }
    std::string digits;
    for (std::size_t k = a.size(); k-- > low;)
        digits.push_back(a[k]);
    const std::size_t first = digits.find_first_not_of('0');
    digits.erase(0, first == std::string::npos ? digits.size() : first);
    if (scale < decimals) {
        digits.append(std::size_t(decimals - scale), '0');
        scale = decimals;
    }
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    const int count = zero ? 0 : int(digits.size());
    std::string out;
    appendFixed(out, Decimal{digits.data(), count, count - scale, negative && !zero}, scale, decimalSeparator);
    return out;
}

} // namespace conversion::legal
