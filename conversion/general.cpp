// The general path: amounts of any length as digit strings, long division
// and schoolbook multiplication. It takes every input, and it is what the
// fast path in conversion.cpp is held against.
#include "conversion/detail/paths.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <memory_resource>
#include <utility>

namespace conversion::general {
namespace {

// Room for the longest amount times the largest rate, or for the digits a
// quotient needs: kMaxDigits + 3 integer positions and kFractionDigits more.
constexpr int kFractionDigits = 24;
constexpr int kCapacity = kMaxDigits + 3 + kFractionDigits;
constexpr int kSignificant = 15;

constexpr std::uint64_t kPowersOfTen[] = {
    1,          10,          100,          1000,          10000,          100000,          1000000,
    10000000,   100000000,   1000000000,   10000000000,   100000000000,   1000000000000,   10000000000000,
};

// A decimal value 0.d1 d2 ... dn x 10^exponent, sign apart. Leading zeros are
// never stored, so n == 0 means zero. For a quotient the digits are the first
// n of an endless expansion; as every rounding here is half up, decided by
// the first dropped digit, those are all it needs.
struct Decimal {
    bool negative = false;
    int count = 0;
    int exponent = 0;
    std::array<char, kCapacity> digits{}; // values 0..9, not characters

    bool isZero() const { return count == 0; }
};

// An amount as read: significand digits without leading zeros, and the power
// of ten that scales them as an integer (value = digits x 10^scale).
struct Amount {
    bool negative = false;
    int count = 0;
    int scale = 0;
    std::array<char, kMaxDigits> digits{};
};

enum class Read { Ok, Malformed };

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipBlanksAndSign(std::string_view text, bool& negative)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return i;
}

// Appends one digit of an amount; false when the amount does not fit.
bool pushDigit(Amount& amount, char digit)
{
    if (amount.count == 0 && digit == 0)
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
        if (!isDigit(text[i]) || !pushDigit(amount, char(text[i] - '0')))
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
            if (!pushDigit(amount, char(c - '0'))) {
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
    while (amount.count > 0 && amount.digits[amount.count - 1] == 0) {
        --amount.count;
        ++amount.scale;
    }
    if (amount.scale > kMaxExponent || amount.scale < -kMaxExponent - kMaxDigits)
        return Read::Malformed;
    return Read::Ok;
}

// Leading zeros of a digit buffer move into the exponent.
void normalise(Decimal& value)
{
    int zeros = 0;
    while (zeros < value.count && value.digits[zeros] == 0)
        ++zeros;
    if (zeros == value.count) {
        value.count = 0;
        value.exponent = 0;
        return;
    }
    std::copy(value.digits.begin() + zeros, value.digits.begin() + value.count, value.digits.begin());
    value.count -= zeros;
    value.exponent -= zeros;
}

// amount x rate / 1000, exactly.
Decimal multiply(const Amount& amount, std::int64_t rateThousandths)
{
    Decimal product;
    product.negative = amount.negative;
    if (amount.count == 0)
        return product;

    // Schoolbook multiplication by a number below 10^6, right to left; the
    // buffer is filled from its end and then moved to the front.
    std::array<char, kMaxDigits + 7> buffer{};
    int end = int(buffer.size());
    std::int64_t carry = 0;
    for (int k = amount.count - 1; k >= 0; --k) {
        carry += amount.digits[k] * rateThousandths;
        buffer[--end] = char(carry % 10);
        carry /= 10;
    }
    while (carry > 0) {
        buffer[--end] = char(carry % 10);
        carry /= 10;
    }
    product.count = int(buffer.size()) - end;
    std::copy(buffer.begin() + end, buffer.end(), product.digits.begin());
    product.exponent = product.count + amount.scale - 3;
    normalise(product);
    // Trailing zeros of an exact product carry no information.
    while (product.count > 0 && product.digits[product.count - 1] == 0)
        --product.count;
    return product;
}

// Writes `value` as exactly `width` digit values (not characters), zero
// padded. Splitting it into 32-bit halves keeps the divisions cheap: this is
// the inner loop of every peseta conversion.
void writeDigits(char* out, int width, std::uint64_t value)
{
    auto writeSmall = [](char* end, int count, std::uint32_t part) {
        for (int k = 1; k <= count; ++k) {
            end[-k] = char(part % 10);
            part /= 10;
        }
    };
    if (width > 8) {
        writeSmall(out + width, 8, std::uint32_t(value % 100000000));
        writeSmall(out + width - 8, width - 8, std::uint32_t(value / 100000000));
    } else {
        writeSmall(out + width, width, std::uint32_t(value));
    }
}

// amount x 1000 / rate, to kFractionDigits places after the point: at least
// 16 significant digits, and the cent, for any amount of at least one peseta.
Decimal divide(const Amount& amount, std::int64_t rateThousandths)
{
    Decimal quotient;
    quotient.negative = amount.negative;
    if (amount.count == 0)
        return quotient;

    // The dividend's digits: the amount, three zeros for the thousandths of
    // the rate, then the fraction. Long division takes thirteen digits at a
    // time: the remainder stays below 10^6, so remainder x 10^13 + 13 digits
    // fits in 64 bits. Stop once the cent and 17 significant digits are
    // known: more would never change a rounding.
    const int integerDigits = amount.count + amount.scale + 3;
    const int total = integerDigits + kFractionDigits;
    const auto rate = std::uint64_t(rateThousandths);
    std::uint64_t remainder = 0;
    int firstSignificant = -1;
    int start = 0;
    for (; start < total; start += 13) {
        if (firstSignificant >= 0 && start >= integerDigits + 3 && start - firstSignificant >= 17)
            break;
        const int width = std::min(13, total - start);
        std::uint64_t chunk = 0;
        const int amountDigits = std::clamp(amount.count - start, 0, width);
        for (int k = 0; k < amountDigits; ++k)
            chunk = chunk * 10 + std::uint64_t(amount.digits[start + k]);
        chunk *= kPowersOfTen[width - amountDigits];
        const std::uint64_t value = remainder * kPowersOfTen[width] + chunk;
        std::uint64_t part = value / rate;
        remainder = value % rate;
        if (firstSignificant < 0 && part != 0) {
            int k = width - 1;
            while (k > 0 && part >= kPowersOfTen[width - k])
                --k;
            firstSignificant = start + k;
        }
        writeDigits(quotient.digits.data() + start, width, part);
    }
    quotient.count = start < total ? start : total;
    quotient.exponent = integerDigits;
    normalise(quotient);
    return quotient;
}

// Keeps `keep` digits and rounds half up on the next one; drops trailing
// zeros. keep <= 0 rounds to a power of ten or to zero.
void roundDigits(Decimal& value, int keep)
{
    if (value.isZero() || value.count <= keep)
        return;
    if (keep < 0) {
        value.count = 0;
        value.exponent = 0;
        return;
    }
    const bool up = value.digits[keep] >= 5;
    value.count = keep;
    if (up) {
        int k = keep - 1;
        while (k >= 0 && value.digits[k] == 9) {
            value.digits[k] = 0;
            --k;
        }
        if (k >= 0) {
            ++value.digits[k];
        } else {
            // 999.. rounds up to 1 followed by zeros, one place higher.
            value.digits[0] = 1;
            value.count = 1;
            ++value.exponent;
        }
    }
    while (value.count > 0 && value.digits[value.count - 1] == 0)
        --value.count;
    if (value.count == 0)
        value.exponent = 0;
}

// Number texts are built on the stack and copied once into the result, so a
// result that fits std::string's own buffer never reaches the heap, even
// when the full text it is cut from does not fit. The longest text is some
// thirty characters and the separator; only an absurdly long separator
// spills to the heap.
class StackText {
    static constexpr std::size_t kLongestText = 32;
    std::array<std::byte, 96> room_;
    std::pmr::monotonic_buffer_resource arena_{room_.data(), room_.size()};

public:
    std::pmr::string text{&arena_};

    explicit StackText(std::string_view separator) { text.reserve(kLongestText + separator.size()); }
    StackText(const StackText&) = delete;
    StackText& operator=(const StackText&) = delete;
};

void appendDigits(std::pmr::string& out, const Decimal& value, int from, int to)
{
    char buffer[kCapacity + 16];
    int n = 0;
    for (int k = from; k < to; ++k)
        buffer[n++] = char('0' + (k < value.count ? value.digits[k] : 0));
    out.append(buffer, std::size_t(n));
}

// 15 significant digits, fixed notation for 10^-4 <= |x| < 10^15, otherwise
// scientific ("1,66386E-5", "1,66386E42"); no thousands separators.
void generalText(Decimal value, std::string_view separator, std::pmr::string& out)
{
    roundDigits(value, kSignificant);
    if (value.isZero()) {
        out.push_back('0');
        return;
    }

    if (value.negative)
        out.push_back('-');
    const int e = value.exponent;
    if (e >= -3 && e <= 15) {
        if (e > 0) {
            appendDigits(out, value, 0, e);
            if (value.count > e) {
                out.append(separator);
                appendDigits(out, value, e, value.count);
            }
        } else {
            out.push_back('0');
            out.append(separator);
            out.append(std::size_t(-e), '0');
            appendDigits(out, value, 0, value.count);
        }
        return;
    }
    appendDigits(out, value, 0, 1);
    if (value.count > 1) {
        out.append(separator);
        appendDigits(out, value, 1, value.count);
    }
    out.push_back('E');
    const int shown = e - 1;
    if (shown < 0)
        out.push_back('-');
    char buffer[12];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, shown < 0 ? -shown : shown);
    out.append(buffer, written.ptr);
}

// The amount rounded half up to `decimals` places, in fixed notation with
// exactly that many decimals. Values too large for fixed notation keep
// their general text.
void paymentText(Decimal value, int decimals, std::string_view separator, std::pmr::string& out)
{
    if (value.exponent > 15) {
        generalText(value, separator, out);
        return;
    }
    roundDigits(value, value.exponent + decimals);
    // Digit k weighs 10^(exponent - 1 - k).
    auto digitOfPower = [&](int power) -> char {
        const int k = value.exponent - 1 - power;
        return char('0' + (k >= 0 && k < value.count ? value.digits[k] : 0));
    };
    if (value.negative && !value.isZero())
        out.push_back('-');
    if (value.isZero() || value.exponent <= 0)
        out.push_back('0');
    for (int power = value.exponent - 1; power >= 0; --power)
        out.push_back(digitOfPower(power));
    if (decimals > 0) {
        out.append(separator);
        for (int power = -1; power >= -decimals; --power)
            out.push_back(digitOfPower(power));
    }
}

// Joins up to three pieces into a string sized once.
std::string joined(std::string_view a, std::string_view b = {}, std::string_view c = {})
{
    std::string out;
    out.reserve(a.size() + b.size() + c.size());
    out.append(a).append(b).append(c);
    return out;
}

// The three-decimal cut of a text.
std::string cut(std::string_view text, std::string_view separator)
{
    const std::size_t exponentAt = text.find('E');
    if (exponentAt != std::string_view::npos && exponentAt + 1 < text.size() && text[exponentAt + 1] == '-') {
        // Below 10^-4: what cutting the fixed form would leave.
        return joined(text.front() == '-' ? "-0" : "0", separator, "000");
    }
    const std::size_t mantissaEnd = exponentAt == std::string_view::npos ? text.size() : exponentAt;
    const std::size_t separatorAt = text.substr(0, mantissaEnd).find(separator);
    if (separatorAt == std::string_view::npos)
        return std::string(text);
    const std::size_t keepTo = separatorAt + separator.size() + 3;
    if (keepTo >= mantissaEnd)
        return std::string(text);
    return joined(text.substr(0, keepTo), text.substr(mantissaEnd));
}

bool validRate(Rate rate) { return rate.thousandths > 0 && rate.thousandths <= kMaxRateThousandths; }

enum class Direction { PesetasToEuros, EurosToPesetas };

// Reads the amount and forms the exact result; Refusal and Malformed leave
// `value` untouched.
Outcome exactResult(Direction direction, std::string_view text, Rate rate, Decimal& value)
{
    Amount amount;
    const Read read = direction == Direction::PesetasToEuros ? readPesetas(text, amount) : readEuros(text, amount);
    if (read == Read::Malformed)
        return Outcome::Malformed;
    if (amount.count == 0 || !validRate(rate))
        return Outcome::Refusal;
    value = direction == Direction::PesetasToEuros ? divide(amount, rate.thousandths)
                                                   : multiply(amount, rate.thousandths);
    return Outcome::Result;
}

Conversion convert(Direction direction, std::string_view text, Rate rate, std::string_view separator)
{
    Decimal value;
    const Outcome outcome = exactResult(direction, text, rate, value);
    if (outcome != Outcome::Result)
        return {outcome, {}};
    StackText full(separator);
    generalText(value, separator, full.text);
    return {Outcome::Result, cut(full.text, separator)};
}

Detail detail(Direction direction, std::string_view text, Rate rate, std::string_view separator)
{
    Decimal value;
    const Outcome outcome = exactResult(direction, text, rate, value);
    if (outcome != Outcome::Result)
        return {outcome, {}, {}, {}};
    const int decimals = direction == Direction::PesetasToEuros ? 2 : 0;
    StackText full(separator);
    generalText(value, separator, full.text);
    StackText payment(separator);
    paymentText(value, decimals, separator, payment.text);
    return {Outcome::Result, cut(full.text, separator), std::string(full.text), std::string(payment.text)};
}

} // namespace

std::string rateText(Rate rate, std::string_view decimalSeparator)
{
    if (rate.thousandths == 0)
        return "0";
    Amount amount;
    amount.negative = rate.thousandths < 0;
    // The magnitude in unsigned arithmetic: negating the most negative rate
    // would overflow.
    const std::uint64_t magnitude =
        amount.negative ? 0 - std::uint64_t(rate.thousandths) : std::uint64_t(rate.thousandths);
    char digits[20];
    const auto written = std::to_chars(digits, digits + sizeof digits, magnitude);
    for (const char* c = digits; c != written.ptr; ++c)
        pushDigit(amount, char(*c - '0'));
    // thousandths x 1 / 1000: a product with the unit rate.
    const std::string_view separator = separatorOrPoint(decimalSeparator);
    StackText text(separator);
    generalText(multiply(amount, 1), separator, text.text);
    return std::string(text.text);
}

std::string cutToThreeDecimals(std::string_view text, std::string_view decimalSeparator)
{
    return cut(text, separatorOrPoint(decimalSeparator));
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
