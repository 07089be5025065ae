// SPDX-License-Identifier: MIT
// No text that fits std::string's own buffer reaches the heap: a result
// allocates once for each of its texts that is longer, and not at all
// otherwise, however long the text it was cut from.
#include "conversion/conversion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <new>
#include <string>

#include "tests/common/allocation_counter.h"

using allocation_counter::allocations;

namespace {

using conversion::Rate;

// A default-constructed string reports the size of its own buffer as its capacity, 15 characters
// in libstdc++, so a text of exactly that length still needs nothing. The answer is one block, not
// an upper limit on growth: a result that reallocates while it is built fails the comparison.
std::size_t needed(const std::string& text)
{
    return text.size() > std::string().capacity() ? 1 : 0;
}

// Counts the allocations made while `call` runs, and those its texts need.
template <typename Call, typename Needed>
void expectOnlyWhatTheTextsNeed(Call call, Needed textsOf)
{
    // The difference is fixed right after the call, before textsOf and EXPECT_EQ run, since either
    // may allocate and would otherwise be charged to the conversion. The result stays alive so
    // that its texts can be measured afterwards.
    const std::size_t before = allocations;
    const auto result = call();
    const std::size_t made = allocations - before;
    EXPECT_EQ(made, textsOf(result));
}

using conversion::Direction;

TEST(Allocations, OnlyForTextsLongerThanTheStringsOwnBuffer)
{
    // The amount is a std::string because one row is built at run time from kMaxDigits nines. Its
    // own allocation comes before any count starts.
    struct Row {
        Direction way;
        std::string amount;
        std::int64_t rate;
        const char* separator;
    };
    const Row rows[] = {
        {Direction::PesetasToEuros, "1000", 166386, ","}, // 6,010 cut from 6,01012104383782
        {Direction::PesetasToEuros, "12345678", 166386, "\xD9\xAB"},
        {Direction::PesetasToEuros, "99999999", 1, "."},              // 99999999000
        {Direction::PesetasToEuros, "1", 999999, ","},                // 0,001 cut from 0,001000001000001
        {Direction::PesetasToEuros, "9999999999999999", 166386, ","}, // 60101210438378,2
        {Direction::PesetasToEuros, "0", 166386, ","},                // a refusal
        {Direction::PesetasToEuros, "12x", 166386, ","},              // malformed
        {Direction::EurosToPesetas, "12.34", 166386, ","},
        {Direction::EurosToPesetas, "9999999999", 166386, ","}, // 1663859999833,61: too long
        {Direction::EurosToPesetas, "0.0000001", 166386, ","},  // 0,000 cut from 1,66386E-5
        {Direction::EurosToPesetas, "1E40", 166386, ","},       // 1,663E42
        {Direction::EurosToPesetas, "-1E-10", 166386, "\xD9\xAB"},
        {Direction::EurosToPesetas, std::string(conversion::kMaxDigits, '9'), 1000, ","},
        {Direction::EurosToPesetas, "1000", 166386, "E"}, // a separator the cut could take for an exponent
    };
    auto ofConversion = [](const conversion::Conversion& c) { return needed(c.text); };
    // Each text is a separate string, so their needs add up. With a 15-character buffer, 1000
    // pesetas need one block: 6,01012104383782 has 16 characters, while 6,010 and 6,01 fit.
    auto ofDetail = [](const conversion::Detail& d) {
        return needed(d.text) + needed(d.fullText) + needed(d.paymentText);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.amount);
        const Rate rate{row.rate};
        // The arguments are passed as views, so handing them over copies no text to the heap
        // during the count.
        const std::string_view amount = row.amount;
        const std::string_view separator = row.separator;
        if (row.way == Direction::PesetasToEuros) {
            expectOnlyWhatTheTextsNeed([&] { return conversion::pesetasToEuros(amount, rate, separator); },
                                       ofConversion);
            expectOnlyWhatTheTextsNeed([&] { return conversion::pesetasToEurosDetail(amount, rate, separator); },
                                       ofDetail);
        } else {
            expectOnlyWhatTheTextsNeed([&] { return conversion::eurosToPesetas(amount, rate, separator); },
                                       ofConversion);
            expectOnlyWhatTheTextsNeed([&] { return conversion::eurosToPesetasDetail(amount, rate, separator); },
                                       ofDetail);
        }
    }
}

TEST(Allocations, RateTextAndCut)
{
    // The last value is the one whose negation does not fit in 64 bits. Its text,
    // -9,22337203685478E15, has 20 characters and needs a block where 166,386 and 0,001 do not.
    for (std::int64_t thousandths : {std::int64_t(166386), std::int64_t(1), std::numeric_limits<std::int64_t>::min()}) {
        SCOPED_TRACE(thousandths);
        expectOnlyWhatTheTextsNeed(
            [&] { return conversion::rateText(Rate{thousandths}, ",", conversion::RateDecimals::AsNeeded); }, needed);
    }
    // What counts is the length after the cut: 1,66386456456456E42 shrinks from 19 characters to
    // the 8 of 1,663E42, while 12345678901234567,1 has a single decimal, keeps its 19 characters
    // and takes a block in a 15-character buffer.
    for (std::string_view text : {"6,01012104383782", "-1,66386E-5", "1,66386456456456E42", "12345678901234567,1"}) {
        SCOPED_TRACE(text);
        expectOnlyWhatTheTextsNeed([&] { return conversion::cutToThreeDecimals(text, ","); }, needed);
    }
}

} // namespace
