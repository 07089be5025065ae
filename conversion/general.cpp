// SPDX-License-Identifier: MIT
// The general path: amounts of any length read as digit strings, and their
// exact results formed and written by the decimal core (detail/decimal.h).
// It takes every input, and it is what the fast path in conversion.cpp is
// held against.
#include "conversion/detail/paths.h"

#include "conversion/detail/decimal.h"
#include "conversion/legal.h"

#include <array>
#include <charconv>
#include <memory>

namespace conversion::general {
namespace {

using decimal::Decimal;

// An amount as read: significand digits without leading zeros, and the power
// of ten that scales them as an integer (value = digits x 10^scale).
struct Amount {
    bool negative = false;
    int count = 0;
    int scale = 0;
    std::array<char, kMaxDigits> digits{};

    std::string_view text() const { return {digits.data(), std::size_t(count)}; }
};

enum class Read { Ok, Malformed };

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t skipBlanksAndSign(std::string_view text, bool& negative)
{
    const char* const begin = text.data();
    return std::size_t(decimal::skipBlanksAndSign(begin, begin + text.size(), negative) - begin);
}

// Appends one digit of an amount; false when the amount does not fit.
bool pushDigit(Amount& amount, char digit)
{
    if (amount.count == 0 && digit == '0')
        return true; // a leading zero
    if (amount.count == kMaxDigits)
        return false;
    amount.digits[amount.count++] = digit;
    return true;
}

// Whole pesetas: blanks, a sign, decimal digits and nothing else.
Read readPesetas(std::string_view text, Amount& amount)
{
    std::size_t i = skipBlanksAndSign(text, amount.negative);
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i]) || !pushDigit(amount, text[i]))
            return Read::Malformed;
    }
    return Read::Ok;
}

// Euros: blanks, a sign, digits with at most one point, an exponent.
Read readEuros(std::string_view text, Amount& amount)
{
    if (text.empty())
        return Read::Ok;
    std::size_t i = skipBlanksAndSign(text, amount.negative);
    if (i == text.size())
        return Read::Malformed; // nothing after the blanks or the sign

    bool point = false;
    int fractionDigits = 0;
    int zerosPastRoom = 0; // zeros that did not fit: fine if nothing follows them
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            if (zerosPastRoom > 0 && c != '0')
                return Read::Malformed;
            if (!pushDigit(amount, c)) {
                ++zerosPastRoom;
                if (c != '0')
                    return Read::Malformed;
                if (!point)
                    ++amount.scale; // a whole-number zero still counts
                continue;
            }
            // Zeros right after the point are not significant but still scale.
            if (point)
                ++fractionDigits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }

    long exponent = 0;
    if (i < text.size()) {
        if (text[i] != 'E' && text[i] != 'e')
            return Read::Malformed;
        ++i;
        bool exponentNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        if (i == text.size())
            return Read::Malformed;
        for (; i < text.size(); ++i) {
            if (!isDigit(text[i]))
                return Read::Malformed;
            exponent = exponent * 10 + (text[i] - '0');
            if (exponent > kMaxExponent)
                return Read::Malformed;
        }
        if (exponentNegative)
            exponent = -exponent;
    }

    if (amount.count == 0) {
        amount.scale = 0; // zero however many zeros spell it
        return Read::Ok;
    }
    amount.scale += int(exponent) - fractionDigits;
    // Trailing zeros belong to the scale, so "1000000" and "1E6" read alike.
    while (amount.count > 0 && amount.digits[amount.count - 1] == '0') {
        --amount.count;
        ++amount.scale;
    }
    if (amount.scale > kMaxExponent || amount.scale < -kMaxExponent - kMaxDigits)
        return Read::Malformed;
    return Read::Ok;
}

// Room for a text: on the stack, so that a result that fits std::string's
// own buffer never reaches the heap; only an absurdly long separator spills.
class Room {
public:
    explicit Room(std::size_t size)
        : data_(size <= sizeof stack_ ? stack_ : (heap_ = std::make_unique<char[]>(size)).get())
    {}
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;
    char* data() { return data_; }

private:
    char stack_[96];
    std::unique_ptr<char[]> heap_;
    char* data_;
};

std::string_view between(const char* begin, const char* end)
{
    return {begin, std::size_t(end - begin)};
}

// Digits enough for the 15-digit text and for the payable figure's sub-unit:
// none in the currency table is finer than the cent.
constexpr decimal::Precision kPrecision{2, decimal::kSignificant};
// Room for the exact result of the longest amount, either way.
constexpr std::size_t kExactRoom = 96;
static_assert(decimal::quotientRoom(kMaxDigits, kMaxRateThousandths, 0, kPrecision) <= kExactRoom);
static_assert(decimal::quotientRoom(kMaxDigits, 1, 0, kPrecision) <= kExactRoom);

// Reads the amount and forms the exact result into `room`: pesetas x 1000 /
// rate, or euros x rate / 1000. Refusal and Malformed leave `value` untouched.
Outcome exactResult(Direction direction, std::string_view text, Rate rate, char* room, Decimal& value)
{
    Amount amount;
    const Read read = direction == Direction::PesetasToEuros ? readPesetas(text, amount) : readEuros(text, amount);
    if (read == Read::Malformed)
        return Outcome::Malformed;
    const std::uint32_t thousandths = validThousandths(rate);
    if (amount.count == 0 || thousandths == 0)
        return Outcome::Refusal;
    value = direction == Direction::PesetasToEuros
                ? decimal::quotient(amount.text(), 1000, thousandths, amount.scale, kPrecision, room)
                : decimal::quotient(amount.text(), thousandths, 1, amount.scale - 3, kPrecision, room);
    value.negative = amount.negative;
    return Outcome::Result;
}

// The decimals of the sub-unit a result is paid in, from the currency table.
int paymentDecimals(Direction direction)
{
    static const int euro = legal::findCurrency("EUR")->decimals;
    static const int peseta = legal::findCurrency("ESP")->decimals;
    return direction == Direction::PesetasToEuros ? euro : peseta;
}

} // namespace

Outcome write(Direction direction, std::string_view text, Rate rate, std::string_view separator, legal::Output output,
              std::string& out)
{
    char digits[kExactRoom];
    Decimal value;
    const Outcome outcome = exactResult(direction, text, rate, digits, value);
    if (outcome != Outcome::Result)
        return outcome;
    Room full(decimal::generalRoom(separator));
    const std::string_view fullText = between(full.data(), decimal::writeGeneral(full.data(), value, separator));
    if (output == legal::Output::Exact) {
        out.append(fullText);
        return Outcome::Result;
    }
    Room shown(decimal::cutRoom(fullText, separator));
    out.append(between(shown.data(), decimal::writeCut(shown.data(), fullText, separator)));
    return Outcome::Result;
}

// The payable figure is the exact value rounded half up to the target's
// sub-unit, written as the lawful output writes it. From 10^15 on, where every
// text takes an exponent, it is the full text: 15 digits rounded once from
// the exact value, which the payable figure's units no longer reach.
Outcome writeDetail(Direction direction, std::string_view text, Rate rate, std::string_view separator,
                    std::string& shownOut, std::string& fullOut, std::string& paymentOut)
{
    char digits[kExactRoom];
    Decimal value;
    const Outcome outcome = exactResult(direction, text, rate, digits, value);
    if (outcome != Outcome::Result)
        return outcome;
    char payableDigits[kExactRoom];
    Decimal payable = decimal::copied(value, payableDigits);

    Room full(decimal::generalRoom(separator));
    const std::string_view fullText = between(full.data(), decimal::writeGeneral(full.data(), value, separator));
    Room shown(decimal::cutRoom(fullText, separator));
    shownOut.append(between(shown.data(), decimal::writeCut(shown.data(), fullText, separator)));
    fullOut.append(fullText);

    const int decimals = paymentDecimals(direction);
    decimal::roundToDecimals(payable, decimals);
    if (!decimal::fixedNotation(payable.exponent)) {
        paymentOut.append(fullText);
        return Outcome::Result;
    }
    Room payment(decimal::fixedRoom(payable, decimals, separator));
    paymentOut.append(between(payment.data(), decimal::writeFixed(payment.data(), payable, decimals, separator)));
    return Outcome::Result;
}

namespace {

Conversion convert(Direction direction, std::string_view text, Rate rate, std::string_view separator)
{
    Conversion result{Outcome::Result, {}};
    result.outcome = write(direction, text, rate, separator, legal::Output::Cut, result.text);
    return result;
}

Detail detail(Direction direction, std::string_view text, Rate rate, std::string_view separator)
{
    Detail result{Outcome::Result, {}, {}, {}};
    result.outcome = writeDetail(direction, text, rate, separator, result.text, result.fullText, result.paymentText);
    return result;
}

} // namespace

std::string rateText(Rate rate, std::string_view decimalSeparator)
{
    return conversion::rateText(rate, decimalSeparator, RateDecimals::AsNeeded);
}

std::string cutToThreeDecimals(std::string_view text, std::string_view decimalSeparator)
{
    const std::string_view separator = separatorOrPoint(decimalSeparator);
    Room cut(decimal::cutRoom(text, separator));
    return std::string(cut.data(), decimal::writeCut(cut.data(), text, separator));
}

Conversion pesetasToEuros(std::string_view amount, Rate rate, std::string_view decimalSeparator)
{
    return convert(Direction::PesetasToEuros, amount, rate, separatorOrPoint(decimalSeparator));
}

Conversion eurosToPesetas(std::string_view amount, Rate rate, std::string_view decimalSeparator)
{
    return convert(Direction::EurosToPesetas, amount, rate, separatorOrPoint(decimalSeparator));
}

Detail pesetasToEurosDetail(std::string_view amount, Rate rate, std::string_view decimalSeparator)
{
    return detail(Direction::PesetasToEuros, amount, rate, separatorOrPoint(decimalSeparator));
}

Detail eurosToPesetasDetail(std::string_view amount, Rate rate, std::string_view decimalSeparator)
{
    return detail(Direction::EurosToPesetas, amount, rate, separatorOrPoint(decimalSeparator));
}

} // namespace conversion::general
