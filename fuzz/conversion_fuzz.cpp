// SPDX-License-Identifier: MIT
// Fuzz target for the conversions and the rate.
//
// Input layout: byte 0 picks the operation and the separator (an empty one
// among them), bytes 1-6 are rate digits (used as they are for the rate
// operation, folded into a rate of the field for the conversions), the rest
// is the amount text.
//
// Properties checked besides the sanitizers' own:
//  - a Result's text is an optional "-", digits, at most one separator
//    followed by one to three digits, and an optional exponent;
//  - the detailed conversion agrees: same outcome, same shown text, and its
//    full text cut to three decimals is that text;
//  - there and back: the full text of a result converted back at the same
//    rate gives the amount again, within two roundings to 15 significant
//    digits;
//  - the rate operation accepts exactly six digits and nothing else;
//  - the amount text read as a typed rate or a field's is accepted only
//    within their lengths, however many digits it holds.
#include "conversion/conversion.h"
#include "conversion/detail/window_grammar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "%s: '%.*s'\n", what, int(text.size()), text.data());
    std::abort();
}

bool digitsAt(std::string_view text, std::size_t& i, std::size_t atMost)
{
    const std::size_t start = i;
    while (i < text.size() && i - start < atMost && text[i] >= '0' && text[i] <= '9')
        ++i;
    return i > start;
}

bool wellFormedResult(std::string_view text, std::string_view separator)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    if (!digitsAt(text, i, std::string_view::npos))
        return false;
    if (text.substr(i, separator.size()) == separator) {
        i += separator.size();
        if (!digitsAt(text, i, 3))
            return false;
    }
    if (i < text.size() && text[i] == 'E') {
        ++i;
        if (i < text.size() && text[i] == '-')
            ++i;
        if (!digitsAt(text, i, std::string_view::npos))
            return false;
    }
    return i == text.size();
}

// A full text as a whole number of pesetas, which is all the peseta reading
// takes, and the power of ten that scales it back: "-1,66386E-5" is
// "-166386" and -10. Leading zeros are kept; they read as nothing.
std::string wholeDigits(std::string_view text, std::string_view separator, int& shift)
{
    std::string whole;
    shift = 0;
    bool fraction = false;
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, separator.size()) == separator) {
            fraction = true;
            i += separator.size();
        } else if (text[i] == 'E') {
            shift += std::atoi(std::string(text.substr(i + 1)).c_str());
            break;
        } else {
            whole.push_back(text[i]);
            shift -= fraction ? 1 : 0;
            ++i;
        }
    }
    return whole;
}

// A number text with its separator turned into the point that the euro
// reading and the C library read.
std::string withPoint(std::string_view text, std::string_view separator)
{
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos)
        return std::string(text);
    std::string plain(text.substr(0, at));
    plain.push_back('.');
    plain.append(text.substr(at + separator.size()));
    return plain;
}

long double valueOf(std::string_view text, std::string_view separator)
{
    return std::strtold(withPoint(text, separator).c_str(), nullptr);
}

// Each way rounds once to 15 significant digits, half up: an error of at
// most 5 parts in 10^15 of the value. There and back, at most 10^-14 of the
// amount and a little more (the second rounding is of a value that is
// itself off by 5 parts in 10^15); long double reads the texts to some
// 10^-19, far inside the allowance.
void checkThereAndBack(std::string_view amount, conversion::Rate rate, std::string_view separator, bool toEuros)
{
    const long double original = std::strtold(std::string(amount).c_str(), nullptr);
    if (!std::isnormal(original) || std::fabs(original) > 1e4000L || std::fabs(original) < 1e-4000L)
        return; // past what long double holds well: nothing to compare with
    const auto there = toEuros ? conversion::pesetasToEurosDetail(amount, rate, separator)
                               : conversion::eurosToPesetasDetail(amount, rate, separator);
    long double back = 0;
    if (toEuros) {
        const std::string euros = withPoint(there.fullText, separator);
        const auto again = conversion::eurosToPesetasDetail(euros, rate, separator);
        if (again.outcome != conversion::Outcome::Result)
            fail("euros do not convert back to pesetas", euros);
        back = valueOf(again.fullText, separator);
    } else {
        int shift = 0;
        const std::string pesetas = wholeDigits(there.fullText, separator, shift);
        const auto again = conversion::pesetasToEurosDetail(pesetas, rate, separator);
        if (again.outcome != conversion::Outcome::Result)
            fail("pesetas do not convert back to euros", pesetas);
        back = valueOf(again.fullText, separator) * std::pow(10.0L, shift);
    }
    if (!(std::fabs(back - original) <= 1.0001e-14L * std::fabs(original)))
        fail("there and back is not the amount again", amount);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 7)
        return 0;
    static constexpr std::string_view kSeparators[] = {",", ".", "\xD9\xAB", ""};
    const std::string_view separator = kSeparators[(data[0] >> 2) % 4];
    const std::string_view written = conversion::separatorOrPoint(separator);
    const std::string_view rateDigits(reinterpret_cast<const char*>(data + 1), 6);
    const std::string_view amount(reinterpret_cast<const char*>(data + 7), size - 7);

    const auto parsed = conversion::rateFromDigits(rateDigits);
    bool sixDigits = true;
    std::int64_t folded = 0;
    for (char c : rateDigits) {
        const bool digit = c >= '0' && c <= '9';
        sixDigits = sixDigits && digit;
        folded = folded * 10 + (digit ? c - '0' : static_cast<unsigned char>(c) % 10);
    }
    if (parsed.has_value() != sixDigits || (parsed && parsed->digits != folded))
        fail("rate digits misread", rateDigits);

    for (const auto grammar : {conversion::RateGrammar::Typed, conversion::RateGrammar::Field})
        if (conversion::readRate(amount, grammar) && amount.size() > 7)
            fail("a rate text too long was taken", amount);

    const conversion::Rate rate{folded};
    const bool toEuros = data[0] & 1;
    const auto result = toEuros ? conversion::pesetasToEuros(amount, rate, separator)
                                : conversion::eurosToPesetas(amount, rate, separator);
    const auto detail = toEuros ? conversion::pesetasToEurosDetail(amount, rate, separator)
                                : conversion::eurosToPesetasDetail(amount, rate, separator);
    if (detail.outcome != result.outcome)
        fail("detail disagrees on the outcome", amount);

    if (result.outcome == conversion::Outcome::Result) {
        if (!wellFormedResult(result.text, written))
            fail("result text is not a number text", result.text);
        if (detail.text != result.text || conversion::cutToThreeDecimals(detail.fullText, separator) != result.text)
            fail("full text does not cut to the shown text", detail.fullText);
        if (detail.paymentText.empty())
            fail("no payment text", amount);
        // The payable figure is written as every other text: fixed below
        // 10^15, and from there the full text, with its exponent.
        const std::string_view payment = detail.paymentText;
        const std::string_view magnitude = payment.substr(payment.front() == '-' ? 1 : 0);
        const std::size_t wholeDigits = std::min(magnitude.find(written), magnitude.size());
        if (payment.find('E') != std::string_view::npos ? payment != detail.fullText : wholeDigits > 15)
            fail("payable figure in the wrong notation", detail.paymentText);
        checkThereAndBack(amount, rate, written, toEuros);
    } else if (!result.text.empty()) {
        fail("text without a result", result.text);
    }
    return 0;
}
