// Fuzz target for the conversions and the rate.
//
// Input layout: byte 0 picks the operation and the separator, bytes 1-6 are
// rate digits (used as they are for the rate operation, folded into a valid
// rate for the conversions), the rest is the amount text.
//
// Properties checked besides the sanitizers' own:
//  - a Result's text is an optional "-", digits, at most one separator
//    followed by one to three digits, and an optional exponent;
//  - the detailed conversion agrees: same outcome, same shown text, and its
//    full text cut to three decimals is that text;
//  - the rate operation accepts exactly six digits and nothing else.
#include "conversion/conversion.h"

#include <cstdint>
#include <cstdlib>
#include <cstdio>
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 7)
        return 0;
    static constexpr std::string_view kSeparators[] = {",", ".", "\xD9\xAB"};
    const std::string_view separator = kSeparators[(data[0] >> 2) % 3];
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
    if (parsed.has_value() != sixDigits || (parsed && parsed->thousandths != folded))
        fail("rate digits misread", rateDigits);

    const conversion::Rate rate{folded};
    const bool toEuros = data[0] & 1;
    const auto result = toEuros ? conversion::pesetasToEuros(amount, rate, separator)
                                : conversion::eurosToPesetas(amount, rate, separator);
    const auto detail = toEuros ? conversion::pesetasToEurosDetail(amount, rate, separator)
                                : conversion::eurosToPesetasDetail(amount, rate, separator);
    if (detail.outcome != result.outcome)
        fail("detail disagrees on the outcome", amount);
    if (result.outcome == conversion::Outcome::Result) {
        if (!wellFormedResult(result.text, separator))
            fail("result text is not a number text", result.text);
        if (detail.text != result.text || conversion::cutToThreeDecimals(detail.fullText, separator) != result.text)
            fail("full text does not cut to the shown text", detail.fullText);
        if (detail.paymentText.empty())
            fail("no payment text", amount);
    } else if (!result.text.empty()) {
        fail("text without a result", result.text);
    }
    return 0;
}
