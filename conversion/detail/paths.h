// SPDX-License-Identifier: MIT
// The two ways to a result behind conversion.h, each callable on its own so
// that tests, the fuzz target and the benchmark can hold one against the
// other. Not part of the library's interface: callers use conversion.h.
#pragma once

#include "conversion/conversion.h"

#include <optional>
#include <string>
#include <string_view>

namespace conversion {

// An empty separator writes a point; anything else is written as given.
inline std::string_view separatorOrPoint(std::string_view separator)
{
    return separator.empty() ? std::string_view(".") : separator;
}

// The rates the conversions take, of at most three decimals; any other is
// refused.
inline bool validRate(Rate rate)
{
    constexpr std::int64_t kMaxDigitsAtScale[] = {kMaxRateThousandths / 1000, kMaxRateThousandths / 100,
                                                  kMaxRateThousandths / 10, kMaxRateThousandths};
    return rate.scale >= 0 && rate.scale <= 3 && rate.digits > 0 && rate.digits <= kMaxDigitsAtScale[rate.scale];
}

// A valid rate in thousandths, as the conversions here hold it.
inline std::uint32_t thousandths(Rate rate)
{
    constexpr std::uint32_t kToThousandths[] = {1000, 100, 10, 1};
    return std::uint32_t(rate.digits) * kToThousandths[rate.scale];
}

// Any amount, any rate, any separator: digit strings of any length, long
// division and schoolbook multiplication. The reference for the fast path.
namespace general {
Conversion pesetasToEuros(std::string_view amount, Rate rate, std::string_view decimalSeparator);
Conversion eurosToPesetas(std::string_view amount, Rate rate, std::string_view decimalSeparator);
Detail pesetasToEurosDetail(std::string_view amount, Rate rate, std::string_view decimalSeparator);
Detail eurosToPesetasDetail(std::string_view amount, Rate rate, std::string_view decimalSeparator);
std::string rateText(Rate rate, std::string_view decimalSeparator);
std::string cutToThreeDecimals(std::string_view text, std::string_view decimalSeparator);
} // namespace general

// Amounts as they are typed, in 64-bit integers (see conversion.h for what
// it takes). nullopt when it does not take the input: the general path then
// answers, and where both answer they agree.
namespace fast {
std::optional<Conversion> pesetasToEuros(std::string_view amount, Rate rate, std::string_view decimalSeparator);
std::optional<Conversion> eurosToPesetas(std::string_view amount, Rate rate, std::string_view decimalSeparator);
} // namespace fast

} // namespace conversion
