// SPDX-License-Identifier: MIT
// The entry points, and the fast path they try before the general one.
//
// The fast path holds an amount in a 64-bit integer: whole pesetas of up to
// 15 significant digits, so that pesetas x 1000 < 10^18; euros of up to 13
// significant digits, so that euros x rate < 10^19 < 2^64. From there one
// division (pesetas x 1000 x 10^k / rate, in 128 bits) or one product gives
// the 16 leading digits of the exact result, which round half up to 15 on
// the 16th, as in the general path. The text is then written two digits at
// a time into a stack buffer, and only as far as the cut keeps it. The
// powers of ten, the digit writer and the rules of the text are the decimal
// core's (detail/decimal.h).
#include "conversion/detail/paths.h"

#include "conversion/detail/decimal.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace conversion {
namespace {

using decimal::digitCount;
using decimal::kPowersOfTen;
using decimal::kSignificant;
using decimal::Wide;
using decimal::writeDigits;

constexpr int kMaxPesetaDigits = 15;
constexpr int kMaxEuroDigits = 13;
// Longer euro texts are left to the general path, which keeps the fast
// path's decimal exponents small.
constexpr std::size_t kMaxEuroText = 64;
// One character in UTF-8.
constexpr std::size_t kMaxSeparator = 4;
// Digits and zeros are copied 16 bytes at a time whatever their number (a
// fixed size is two moves, a variable one a call), so the buffers have room
// for 16 bytes past the last place such a copy starts: for the shown text, a
// sign, 15 digits and the separator.
constexpr std::size_t kCopy = 16;
constexpr std::size_t kShownRoom = 1 + kSignificant + kMaxSeparator + kCopy;

// 0.d1 d2 ... dn x 10^exponent, sign apart, its n <= 15 digits held as an
// integer of exactly n digits (trailing zeros allowed).
struct Significand {
    std::uint64_t digits;
    int count;
    int exponent;
    bool negative;
};

// Sixteen digits rounded to fifteen on the 16th alone, half up, with a carry
// into a new leading digit.
Significand roundSixteen(std::uint64_t sixteen, int exponent, bool negative)
{
    std::uint64_t digits = sixteen / 10;
    if (sixteen % 10 >= 5 && ++digits == kPowersOfTen[kSignificant]) {
        digits = kPowersOfTen[kSignificant - 1];
        ++exponent;
    }
    return {digits, kSignificant, exponent, negative};
}

// The shown text: what decimal::writeCut keeps of the general text, written
// straight from the value and only as far as the cut keeps it, for the
// separators plainSeparator() takes. The tests and the fuzz target hold it
// against the general path, which writes the full text and cuts it. Returns
// the end of the text.
char* writeShown(char* out, const Significand& value, std::string_view separator)
{
    char* p = out;
    auto putSeparator = [&p, separator] {
        for (char c : separator)
            *p++ = c;
    };
    auto putDigits = [&p](const char* digits, int count) {
        std::memcpy(p, digits, kCopy);
        p += count;
    };
    auto putZeros = [&p](int count) {
        std::memset(p, '0', kCopy);
        p += count;
    };
    if (value.negative)
        *p++ = '-';
    if (value.exponent < decimal::kMinFixedExponent) {
        // Scientific notation with a negative exponent: the cut leaves zeros.
        *p++ = '0';
        putSeparator();
        putZeros(decimal::kCutDecimals);
        return p;
    }

    // Digits before the separator, zeros right after it, and the digits the
    // cut keeps: up to the third decimal, or three after the first digit in
    // scientific notation.
    const bool scientific = value.exponent > decimal::kMaxFixedExponent;
    const int whole = scientific ? 1 : std::max(value.exponent, 0);
    const int zeros = std::max(-value.exponent, 0);
    const int kept = std::min(value.count, whole + decimal::kCutDecimals - zeros);
    const std::uint64_t dropped = kPowersOfTen[std::size_t(value.count - kept)];
    const std::uint64_t top = value.digits / dropped;
    char digits[kSignificant + kCopy] = {};
    writeDigits(digits, top, kept);

    // Trailing zeros go, unless the full text carries on past the cut.
    int decimals = kept - whole;
    if (top * dropped == value.digits) {
        while (decimals > 0 && digits[whole + decimals - 1] == '0')
            --decimals;
    }

    if (whole == 0) {
        *p++ = '0';
        putSeparator();
        putZeros(zeros);
        putDigits(digits, decimals);
        return p;
    }
    if (kept >= whole) {
        putDigits(digits, whole);
    } else {
        putDigits(digits, kept);
        putZeros(whole - kept);
    }
    if (decimals > 0) {
        putSeparator();
        putDigits(digits + whole, decimals);
    }
    if (scientific) {
        *p++ = 'E';
        p = std::to_chars(p, p + 4, value.exponent - 1).ptr;
    }
    return p;
}

// A separator the fast path writes: one character that no part of a number
// text can be taken for, so the cut finds it where it was written.
bool plainSeparator(std::string_view separator)
{
    if (separator.size() > kMaxSeparator)
        return false;
    return std::none_of(separator.begin(), separator.end(),
                        [](char c) { return (c >= '0' && c <= '9') || c == 'E' || c == '-'; });
}

// Whole pesetas above zero, of at most kMaxPesetaDigits significant digits.
bool readPesetas(std::string_view text, bool& negative, std::uint64_t& pesetas)
{
    const char* const end = text.data() + text.size();
    const char* p = decimal::skipBlanksAndSign(text.data(), end, negative);
    while (p != end && *p == '0')
        ++p;
    if (p == end || end - p > kMaxPesetaDigits)
        return false;
    std::uint64_t value = 0;
    for (; p != end; ++p) {
        const unsigned digit = unsigned(*p) - '0';
        if (digit > 9)
            return false;
        value = value * 10 + digit;
    }
    pesetas = value;
    return true;
}

// Euros above zero, digits with at most one point, of at most kMaxEuroDigits
// significant digits: value = euros x 10^scale.
bool readEuros(std::string_view text, bool& negative, std::uint64_t& euros, int& scale)
{
    if (text.size() > kMaxEuroText)
        return false;
    const char* const end = text.data() + text.size();
    const char* p = decimal::skipBlanksAndSign(text.data(), end, negative);
    std::uint64_t value = 0;
    int digits = 0;
    int fractionDigits = 0;
    bool point = false;
    for (; p != end; ++p) {
        const unsigned digit = unsigned(*p) - '0';
        if (digit <= 9) {
            fractionDigits += point;
            if (value == 0 && digit == 0)
                continue; // a leading zero
            if (++digits > kMaxEuroDigits)
                return false;
            value = value * 10 + digit;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (value == 0)
        return false;
    euros = value;
    scale = -fractionDigits;
    return true;
}

// pesetas x 1000 / rate, to 15 digits.
Significand quotient(std::uint64_t pesetas, bool negative, std::uint64_t rate)
{
    const std::uint64_t dividend = pesetas * 1000;
    const std::uint64_t whole = dividend / rate;
    int exponent = 0;
    if (whole != 0) {
        exponent = digitCount(whole);
    } else {
        for (std::uint64_t scaled = dividend * 10; scaled < rate; scaled *= 10)
            --exponent;
    }
    // The 16 leading digits: the quotient scaled to lie in [10^15, 10^16).
    const int shift = 16 - exponent;
    const std::uint64_t sixteen = shift >= 0 ? std::uint64_t(Wide(dividend) * kPowersOfTen[std::size_t(shift)] / rate)
                                             : whole / kPowersOfTen[std::size_t(-shift)];
    return roundSixteen(sixteen, exponent, negative);
}

// euros x 10^scale x rate / 1000, to 15 digits.
Significand product(std::uint64_t euros, int scale, bool negative, std::uint64_t rate)
{
    const std::uint64_t exact = euros * rate;
    const int count = digitCount(exact);
    const int exponent = count + scale - 3;
    if (count <= kSignificant)
        return {exact, count, exponent, negative};
    return roundSixteen(exact / kPowersOfTen[std::size_t(count - 16)], exponent, negative);
}

// The fast conversions write the shown text into `out` and return its
// length, or 0 when they do not take the input.
std::size_t fastPesetasToEuros(std::string_view amount, Rate rate, std::string_view separator, char* out)
{
    bool negative = false;
    std::uint64_t pesetas = 0;
    const std::uint32_t thousandths = validThousandths(rate);
    if (thousandths == 0 || !plainSeparator(separator) || !readPesetas(amount, negative, pesetas))
        return 0;
    return std::size_t(writeShown(out, quotient(pesetas, negative, thousandths), separator) - out);
}

std::size_t fastEurosToPesetas(std::string_view amount, Rate rate, std::string_view separator, char* out)
{
    bool negative = false;
    std::uint64_t euros = 0;
    int scale = 0;
    const std::uint32_t thousandths = validThousandths(rate);
    if (thousandths == 0 || !plainSeparator(separator) || !readEuros(amount, negative, euros, scale))
        return 0;
    return std::size_t(writeShown(out, product(euros, scale, negative, thousandths), separator) - out);
}

// The windows' conversions are the lawful converter's, in the window
// grammar, between the peseta at the window's rate and the euro.
legal::Plan windowPlan(Direction direction, Rate rate, std::string_view decimalSeparator, legal::Output output)
{
    static const legal::Currency* const peseta = legal::findCurrency("ESP");
    static const legal::Currency* const euro = legal::findCurrency("EUR");
    const bool toEuros = direction == Direction::PesetasToEuros;
    legal::Plan plan;
    plan.from = toEuros ? peseta : euro;
    plan.to = toEuros ? euro : peseta;
    plan.fromRate = toEuros ? rate : euro->rate;
    plan.toRate = toEuros ? euro->rate : rate;
    plan.output = output;
    plan.grammar = legal::Grammar::Window;
    plan.shownSeparator = decimalSeparator;
    return plan;
}

Outcome outcomeOf(legal::Status status)
{
    switch (status) {
    case legal::Status::Converted: return Outcome::Result;
    case legal::Status::Malformed: return Outcome::Malformed;
    default: return Outcome::Refusal; // Empty: a zero amount or rate
    }
}

// The fast path's shown text into `out`; its length, or 0 when it does not
// take the input.
std::size_t fastShown(Direction direction, std::string_view amount, Rate rate, std::string_view separator, char* out)
{
    return direction == Direction::PesetasToEuros ? fastPesetasToEuros(amount, rate, separator, out)
                                                  : fastEurosToPesetas(amount, rate, separator, out);
}

// Kept apart, so that the fast path's caller sets up no converter's room.
[[gnu::noinline]] Conversion shownByConverter(Direction direction, std::string_view amount, Rate rate,
                                              std::string_view decimalSeparator)
{
    legal::Converter converter(windowPlan(direction, rate, decimalSeparator, legal::Output::Cut));
    Conversion result{Outcome::Result, {}};
    result.outcome = outcomeOf(converter.convert(amount, result.text, legal::Path::General));
    return result;
}

// The converter's fast path is tried before the converter is set up: on the
// amounts the windows type, setting one up per call would cost a third of
// the conversion (bench/conversion_bench.cpp).
Conversion shown(Direction direction, std::string_view amount, Rate rate, std::string_view decimalSeparator)
{
    char text[kShownRoom];
    if (const std::size_t size = fastShown(direction, amount, rate, separatorOrPoint(decimalSeparator), text))
        return {Outcome::Result, std::string(text, size)};
    return shownByConverter(direction, amount, rate, decimalSeparator);
}

Detail detailed(Direction direction, std::string_view amount, Rate rate, std::string_view decimalSeparator)
{
    legal::Converter converter(windowPlan(direction, rate, decimalSeparator, legal::Output::Cut));
    Detail result{Outcome::Result, {}, {}, {}};
    result.outcome = outcomeOf(converter.convertDetail(amount, result.text, result.fullText, result.paymentText));
    return result;
}

} // namespace

namespace fast {

bool write(Direction direction, std::string_view amount, Rate rate, std::string_view separator, std::string& out)
{
    char text[kShownRoom];
    const std::size_t size = fastShown(direction, amount, rate, separator, text);
    if (size == 0)
        return false;
    out.append(text, size);
    return true;
}

std::optional<Conversion> pesetasToEuros(std::string_view amount, Rate rate, std::string_view decimalSeparator)
{
    char text[kShownRoom];
    if (const std::size_t size = fastPesetasToEuros(amount, rate, separatorOrPoint(decimalSeparator), text))
        return Conversion{Outcome::Result, std::string(text, size)};
    return std::nullopt;
}

std::optional<Conversion> eurosToPesetas(std::string_view amount, Rate rate, std::string_view decimalSeparator)
{
    char text[kShownRoom];
    if (const std::size_t size = fastEurosToPesetas(amount, rate, separatorOrPoint(decimalSeparator), text))
        return Conversion{Outcome::Result, std::string(text, size)};
    return std::nullopt;
}

} // namespace fast

namespace general {

Conversion pesetasToEuros(std::string_view amount, Rate rate, std::string_view decimalSeparator)
{
    return shownByConverter(Direction::PesetasToEuros, amount, rate, decimalSeparator);
}

Conversion eurosToPesetas(std::string_view amount, Rate rate, std::string_view decimalSeparator)
{
    return shownByConverter(Direction::EurosToPesetas, amount, rate, decimalSeparator);
}

} // namespace general

std::optional<Rate> rateFromDigits(std::string_view digits)
{
    return readRate(digits, RateGrammar::Field);
}

std::string cutToThreeDecimals(std::string_view text, std::string_view decimalSeparator)
{
    const std::string_view separator = separatorOrPoint(decimalSeparator);
    decimal::Room cut(decimal::cutRoom(text, separator));
    return std::string(cut.data(), decimal::writeCut(cut.data(), text, separator));
}

Conversion pesetasToEuros(std::string_view amount, Rate rate, std::string_view decimalSeparator)
{
    return shown(Direction::PesetasToEuros, amount, rate, decimalSeparator);
}

Conversion eurosToPesetas(std::string_view amount, Rate rate, std::string_view decimalSeparator)
{
    return shown(Direction::EurosToPesetas, amount, rate, decimalSeparator);
}

Detail pesetasToEurosDetail(std::string_view amount, Rate rate, std::string_view decimalSeparator)
{
    return detailed(Direction::PesetasToEuros, amount, rate, decimalSeparator);
}

Detail eurosToPesetasDetail(std::string_view amount, Rate rate, std::string_view decimalSeparator)
{
    return detailed(Direction::EurosToPesetas, amount, rate, decimalSeparator);
}

} // namespace conversion
