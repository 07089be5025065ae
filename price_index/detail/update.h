// SPDX-License-Identifier: MIT
// The two ways to an updated amount behind update() (price_index.h), each
// callable on its own so that tests can hold one against the other. Not
// part of the library's interface.
#pragma once

#include "price_index/price_index.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace price_index::detail {

// What an update does to every amount of a run: the same for each row of a
// month, so only the amount changes from one call to the next.
struct Step {
    bool fromEuros = false;
    bool toEuros = false;
    std::uint32_t factor = 1000; // 1000 + tenths of a percent, below 10^6
    int decimals = 0;            // of the target's sub-unit: 2 for the euro, 0 for the peseta
};

// amount x factor / 1000, divided by 166,386 from pesetas to euros or
// multiplied by it from euros to pesetas, rounded once, half away from
// zero, to the target's sub-unit; written as update() returns it.

// On integers: one rounded quotient in 128 bits, appended to `out`. False,
// appending nothing, when the amount has more than 18 significant digits,
// so many decimals that a step passes 128 bits, or a separator longer than
// one UTF-8 character.
bool updatedFast(legal::Number amount, const Step& step, std::string_view decimalSeparator, std::string& out);
// On digit strings, for any amount.
std::string updatedGeneral(legal::Number amount, const Step& step, std::string_view decimalSeparator);

} // namespace price_index::detail
