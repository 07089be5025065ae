// SPDX-License-Identifier: MIT
// The two ways to a result behind conversion.h, each callable on its own so
// that tests, the fuzz target and the benchmark can hold one against the
// other. Not part of the library's interface: callers use conversion.h.
#pragma once

#include "conversion/conversion.h"
#include "conversion/legal.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace conversion {

// An empty separator writes a point; anything else is written as given.
inline std::string_view separatorOrPoint(std::string_view separator)
{
    return separator.empty() ? std::string_view(".") : separator;
}

// A rate the conversions take in thousandths, the field's scale; 0 for one
// they refuse: not above zero, above kMaxRateThousandths, or finer than
// thousandths.
inline std::uint32_t validThousandths(Rate rate)
{
    if (rate.scale == 3) // the windows' rates
        return rate.digits > 0 && rate.digits <= kMaxRateThousandths ? std::uint32_t(rate.digits) : 0;
    constexpr std::int64_t kToThousandths[] = {1000, 100, 10};
    if (rate.scale < 0 || rate.scale > 3 || rate.digits <= 0
        || rate.digits > kMaxRateThousandths / kToThousandths[rate.scale])
        return 0;
    return std::uint32_t(rate.digits * kToThousandths[rate.scale]);
}

// The window grammar's reader. An amount as read: significand digits
// without leading zeros, and the power of ten that scales them as an integer
// (value = digits x 10^scale); count 0 is zero.
namespace window {
struct Amount {
    bool negative = false;
    int count = 0;
    int scale = 0;
    std::array<char, kMaxDigits> digits{};

    std::string_view text() const { return {digits.data(), std::size_t(count)}; }
};
// False when `text` is not an amount the field of `direction` takes.
bool read(Direction direction, std::string_view text, Amount& amount);
} // namespace window

// The lawful converter's general path in the window grammar: any amount, any
// rate, any separator, as digit strings. The reference for the fast path.
namespace general {
Conversion pesetasToEuros(std::string_view amount, Rate rate, std::string_view decimalSeparator);
Conversion eurosToPesetas(std::string_view amount, Rate rate, std::string_view decimalSeparator);
} // namespace general

// Amounts as they are typed, in 64-bit integers (see conversion.h for what
// it takes). nullopt when it does not take the input: the general path then
// answers, and where both answer they agree.
namespace fast {
std::optional<Conversion> pesetasToEuros(std::string_view amount, Rate rate, std::string_view decimalSeparator);
std::optional<Conversion> eurosToPesetas(std::string_view amount, Rate rate, std::string_view decimalSeparator);
// Behind legal::Converter, with the separator it writes (never empty):
// appends the shown text; false, appending nothing, when it does not take
// the input.
bool write(Direction direction, std::string_view amount, Rate rate, std::string_view separator, std::string& out);
} // namespace fast

} // namespace conversion
