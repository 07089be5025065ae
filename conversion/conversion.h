// SPDX-License-Identifier: MIT
// Exact peseta/euro arithmetic and the number texts Cambix shows.
//
// The rate is six digits typed by the user, so it is held exactly in
// thousandths of a peseta per euro. Amounts are read from text exactly, the
// quotient or product is formed exactly, and rounded only once: half up to
// 15 significant digits, decided by the 16th digit. No binary floating point
// is used anywhere, so what the user sees is the true value written to 15
// digits and then cut (never rounded) to three decimals.
//
// The functions here are the fronts of the lawful converter
// (legal::Converter) set for the windows' grammar (legal::Grammar::Window),
// the plain conversions and the detailed ones alike. It holds amounts as
// digit strings, forms the quotient by long division and the product by
// schoolbook multiplication, and so takes every input within the limits
// below. No text that fits std::string's own buffer (15 characters) reaches
// the heap: texts are built on the stack and copied once.
//
// Limits, and what happens past them:
//  - an amount may hold at most kMaxDigits significant digits and a decimal
//    exponent of at most kMaxExponent in magnitude; past that it is
//    Malformed. A zero is a zero however many zeros spell it: a Refusal;
//  - a rate must lie in 0 < rate <= 999,999; a zero (or negative) rate makes
//    every conversion a Refusal, never a division by zero.
//
// The decimal separator, in every function that takes one, is written as
// given between the whole digits and the fraction; an empty one writes ".".
// The cut keeps three characters after its first occurrence before any
// exponent: meant for one character as a locale gives it. A separator with a
// digit, "E" or "-" in it still gives a defined text, but the cut may find
// it in the number rather than where it was written. Amounts are always read
// with a point, whatever the separator.
//
// This library knows nothing of Qt or of the windows that call it.
#pragma once

#include "conversion/rate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace conversion {

// Pesetas per euro (rate.h): the lawful rate, 166,386, unless the user types
// another. The conversions here take a rate in thousandths or coarser; a
// finer one is refused.
inline constexpr Rate kDefaultRate = kPesetaRate;
inline constexpr std::int64_t kMaxRateThousandths = 999'999;
inline constexpr int kMaxDigits = 36;
inline constexpr int kMaxExponent = 99'999;

// Exactly six ASCII digits ("166386", "000000"), else nullopt. A zero rate is
// returned as such: refusing it is the caller's business. The field's
// grammar of readRate().
std::optional<Rate> rateFromDigits(std::string_view digits);

// Which way an amount is converted: the windows' two choices, the
// justificante's "Sentido".
enum class Direction { PesetasToEuros, EurosToPesetas };

enum class Outcome {
    Result,    // text holds the result, cut to three decimals
    Refusal,   // the value is zero (a zero amount, or a zero rate)
    Malformed, // the amount is not a number this converter reads
};

struct Conversion {
    Outcome outcome;
    std::string text; // set only for Result
};

// Peseta amounts: optional leading blanks, an optional sign, decimal digits.
// Empty text, or text that ends after the blanks or the sign, is zero.
Conversion pesetasToEuros(std::string_view amount, Rate rate, std::string_view decimalSeparator);

// Euro amounts: optional leading blanks, an optional sign, digits with at most
// one point ("5." is five, "." alone is zero), an optional exponent "E"/"e"
// with an optional sign and at least one digit. Empty text is zero.
Conversion eurosToPesetas(std::string_view amount, Rate rate, std::string_view decimalSeparator);

// The same conversions, with the result also written two more ways for a
// closer look: the full 15-significant-digit text before the cut, and the
// amount as it is paid under the euro rules: rounded half up (away from
// zero) to the cent for euros, to the whole peseta for pesetas. The texts
// are empty unless the outcome is Result; `text` is the shown text, as the
// plain conversion gives it.
struct Detail {
    Outcome outcome;
    std::string text;
    std::string fullText;
    std::string paymentText;
};
Detail pesetasToEurosDetail(std::string_view amount, Rate rate, std::string_view decimalSeparator);
Detail eurosToPesetasDetail(std::string_view amount, Rate rate, std::string_view decimalSeparator);

// The three-decimal cut of a general number text: keeps at most three
// characters after the decimal separator and never rounds. A text in
// scientific notation keeps its exponent when it is positive and becomes
// "0" + separator + "000" (signed as the value) when it is negative.
std::string cutToThreeDecimals(std::string_view text, std::string_view decimalSeparator);

} // namespace conversion
