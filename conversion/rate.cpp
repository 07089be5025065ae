// SPDX-License-Identifier: MIT
#include "conversion/rate.h"

#include "conversion/detail/decimal.h"

#include <charconv>

namespace conversion {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<Rate> readRate(std::string_view text, RateGrammar grammar)
{
    Rate rate{0, 0};
    std::size_t i = 0;
    // The digits from `i` on, into the rate; how many there were. No
    // grammar takes more than six in a run: those after the seventh are
    // counted, never multiplied in, so that a long text is refused below
    // instead of overflowing the rate.
    constexpr std::size_t kMostDigits = 7;
    auto digits = [&] {
        const std::size_t start = i;
        for (; i < text.size() && isDigit(text[i]); ++i)
            if (i - start < kMostDigits)
                rate.digits = rate.digits * 10 + (text[i] - '0');
        return i - start;
    };

    const std::size_t whole = digits();
    if (grammar == RateGrammar::Field) {
        if (whole != 6 || i != text.size())
            return std::nullopt;
        rate.scale = 3;
        return rate;
    }
    if (whole == 0 || whole > 3)
        return std::nullopt;
    if (i < text.size()) {
        // A rate never reaches a thousand: either point can only be a
        // decimal one.
        if (text[i] != ',' && text[i] != '.')
            return std::nullopt;
        ++i;
        rate.scale = int(digits());
        if (i < text.size() || rate.scale < 1 || rate.scale > 3)
            return std::nullopt;
    }
    if (rate.digits == 0)
        return std::nullopt;
    return rate;
}

std::string rateText(Rate rate, std::string_view decimalSeparator, RateDecimals decimals)
{
    // The magnitude in unsigned arithmetic: negating the most negative rate
    // would overflow.
    const bool negative = rate.digits < 0;
    const std::uint64_t magnitude = negative ? 0 - std::uint64_t(rate.digits) : std::uint64_t(rate.digits);
    char digits[20];
    const char* end = digits;
    if (magnitude != 0)
        end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    char room[decimal::quotientRoom(sizeof digits, 1, 0, {})];
    decimal::Decimal value = decimal::quotient({digits, std::size_t(end - digits)}, 1, 1, -rate.scale, {}, room);
    value.negative = negative;

    const std::string_view separator = decimalSeparator.empty() ? std::string_view(".") : decimalSeparator;
    const int fixed = decimals == RateDecimals::Field ? 3 : 0;
    const std::size_t size = fixed ? decimal::fixedRoom(value, fixed, separator) : decimal::generalRoom(separator);
    // On the stack, so that a text that fits std::string's own buffer never
    // reaches the heap; only an absurdly long separator spills.
    char stack[96];
    std::string heap;
    char* const out = size <= sizeof stack ? stack : (heap.resize(size), heap.data());
    const char* const written =
        fixed ? decimal::writeFixed(out, value, fixed, separator) : decimal::writeGeneral(out, value, separator);
    return std::string(out, std::size_t(written - out));
}

} // namespace conversion
