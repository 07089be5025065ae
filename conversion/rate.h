// SPDX-License-Identifier: MIT
// The rate, one type for the windows and the lawful conversion: how it is
// held, read and written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace conversion {

// Units of a national currency per euro, exactly: digits x 10^-scale, never
// a binary fraction. 166,386 is {166386, 3}. The windows' six-digit field
// gives thousandths, the scale a rate takes when only its digits are given:
// Rate{166386} is 166,386 too.
struct Rate {
    std::int64_t digits = 0;
    int scale = 3;

    friend bool operator==(Rate, Rate) = default;
};

// The peseta's, fixed by Council Regulation (EC) No 2866/98: 166,386. The
// currency table's row and the windows' default are this one value.
inline constexpr Rate kPesetaRate{166386, 3};

// How a rate is typed.
enum class RateGrammar {
    Field, // the windows' field: exactly six ASCII digits, in thousandths; zero is read as such
    Typed, // one to three integer digits, then optionally "," or "." and one to three decimals; zero is refused
};

// The rate `text` spells in `grammar`, else nullopt.
std::optional<Rate> readRate(std::string_view text, RateGrammar grammar);

// How many decimals a rate is written with.
enum class RateDecimals {
    AsNeeded, // as a general number text, without trailing zeros: "150,5"; any rate, also a negative one
    Field,    // all three of the field's: "150,500"; for rates of at most three decimals
};

// The rate written with `decimalSeparator`, any UTF-8 text as a locale gives
// it (an empty one writes "."): 150500 thousandths with "," is "150,5" as
// needed, "150,500" in the field's decimals. The one writer of a rate, for
// the windows, the justificantes and the batch tool alike. As needed, any
// rate is written as its value, also one the conversions refuse: -1 is
// "-0,001", and the most negative is "-9,22337203685478E15".
std::string rateText(Rate rate, std::string_view decimalSeparator, RateDecimals decimals);

} // namespace conversion
