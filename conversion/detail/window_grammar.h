// SPDX-License-Identifier: MIT
// The windows' grammar (legal::Grammar::Window) as the entry points of
// conversion.h, its reader (window_grammar.cpp) and the lawful converter
// share it: the separator written, the rates taken, the amounts read. Not
// part of the library's interface: callers use conversion.h.
#pragma once

#include "conversion/conversion.h"
#include "conversion/detail/decimal.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace conversion {

using decimal::separatorOrPoint;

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

} // namespace conversion
