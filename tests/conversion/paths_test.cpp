// SPDX-License-Identifier: MIT
// The fast path held against the general one. Wherever the fast path
// answers, both give the same text; for every input, the entry points give
// what the general path gives. The inputs are generated where the two could
// part: the last digit the fast path can hold, halves on the 16th digit,
// roundings that carry into a new digit, the largest amounts of each field
// at the ends of the rate field; then a seeded random sweep.
#include "conversion/detail/paths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using conversion::Outcome;
using conversion::Rate;

__extension__ typedef unsigned __int128 Wide;

using conversion::Direction;

struct Case {
    Direction way;
    std::string amount;
    std::int64_t rate;
    std::string separator;
};

std::string describe(const Case& c)
{
    return std::string(c.way == Direction::PesetasToEuros ? "pesetas '" : "euros '") + c.amount + "' at "
           + std::to_string(c.rate) + " with '" + c.separator + "'";
}

std::optional<conversion::Conversion> fastOf(const Case& c)
{
    return c.way == Direction::PesetasToEuros ? conversion::fast::pesetasToEuros(c.amount, Rate{c.rate}, c.separator)
                                              : conversion::fast::eurosToPesetas(c.amount, Rate{c.rate}, c.separator);
}

testing::AssertionResult agree(const Case& c)
{
    const Rate rate{c.rate};
    const auto general = c.way == Direction::PesetasToEuros
                             ? conversion::general::pesetasToEuros(c.amount, rate, c.separator)
                             : conversion::general::eurosToPesetas(c.amount, rate, c.separator);
    const auto shown = c.way == Direction::PesetasToEuros ? conversion::pesetasToEuros(c.amount, rate, c.separator)
                                                          : conversion::eurosToPesetas(c.amount, rate, c.separator);
    if (shown.outcome != general.outcome || shown.text != general.text)
        return testing::AssertionFailure()
               << describe(c) << ": shown '" << shown.text << "', general '" << general.text << "'";
    const auto fast = fastOf(c);
    if (fast && (general.outcome != Outcome::Result || fast->outcome != Outcome::Result || fast->text != general.text))
        return testing::AssertionFailure()
               << describe(c) << ": fast '" << fast->text << "', general '" << general.text << "'";
    return testing::AssertionSuccess();
}

std::uint64_t power10(int n)
{
    std::uint64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

std::string text(Wide value)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

// The same digits with a point `decimals` places from the end.
std::string withPoint(std::string digits, int decimals)
{
    if (decimals <= 0)
        return digits;
    while (int(digits.size()) <= decimals)
        digits.insert(digits.begin(), '0');
    digits.insert(digits.end() - decimals, '.');
    return digits;
}

// The inverse of `value` modulo `modulus`, for a value prime to ten.
std::uint64_t inverse(std::uint64_t value, std::uint64_t modulus)
{
    for (std::uint64_t k = 1; k < modulus; ++k) {
        if (Wide(value) * k % modulus == 1)
            return k;
    }
    return 0;
}

const std::int64_t kEdgeRates[] = {1, 2, 999, 1000, 1001, 3000, 150500, 166386, 999999};

struct Table {
    std::vector<Case> cases;
    int quotientHalves = 0;
    int productHalves = 0;
    int productCarries = 0;

    void add(Direction way, const std::string& amount, std::int64_t rate)
    {
        for (const char* separator : {",", "."})
            cases.push_back({way, amount, rate, separator});
    }
};

Table boundaryTable()
{
    Table table;

    // The largest amounts of each field, and the smallest, at the ends of
    // the rate field and between.
    for (std::int64_t rate : kEdgeRates) {
        for (const char* pesetas : {"99999999", "1", "00000001", "10000000", "-99999999", " +99999999"})
            table.add(Direction::PesetasToEuros, pesetas, rate);
        for (const char* euros : {"9999999999", "99999999.9", "9999999.99", "999999999.", ".999999999", "0.0000001",
                                  "0.000001", "0.00000001", ".0000001", "1", "-9999999999", "  -0.5"})
            table.add(Direction::EurosToPesetas, euros, rate);
    }

    // 12 to 16 significant digits in the amount: around the last the fast
    // path holds in 64 bits.
    for (int digits = 12; digits <= 16; ++digits) {
        const std::string nines(std::size_t(digits), '9');
        const std::string oneOne = std::string("1").append(std::size_t(digits - 2), '0').append("1");
        for (std::int64_t rate : {std::int64_t(1), std::int64_t(166386), std::int64_t(999999)}) {
            for (const std::string& amount : {nines, oneOne}) {
                table.add(Direction::PesetasToEuros, amount, rate);
                table.add(Direction::PesetasToEuros, std::string("000").append(amount), rate);
                for (int decimals : {0, 1, digits - 1, digits + 3})
                    table.add(Direction::EurosToPesetas, withPoint(amount, decimals), rate);
            }
        }
    }

    // Quotients of exactly 15 significant digits, written as they are, and
    // of 16 ending in 5, halves on the 16th digit: pesetas x 1000 / 2^k is
    // pesetas x 5^k / 10^(k - 3), exact, and ends in 5 for odd pesetas.
    for (int k = 1; (std::int64_t(1) << k) <= conversion::kMaxRateThousandths; ++k) {
        const std::uint64_t five = power10(k) >> k; // 5^k
        for (int digits : {15, 16}) {
            const std::uint64_t low = (power10(digits - 1) + five - 1) / five;
            const std::uint64_t high = (power10(digits) - 1) / five;
            for (std::uint64_t pesetas : {low, (low + high) / 2, high}) {
                pesetas |= 1;
                if (pesetas > high)
                    pesetas -= 2;
                for (std::uint64_t near : {pesetas - 1, pesetas, pesetas + 1})
                    table.add(Direction::PesetasToEuros, text(near), std::int64_t(1) << k);
                table.quotientHalves += digits == 16;
            }
        }
    }

    // Products of exactly 15 and of 16 significant digits, the last not a
    // zero: euros not ending in 0 at rates prime to ten.
    for (std::int64_t rate : {std::int64_t(3), std::int64_t(999), std::int64_t(166387), std::int64_t(999999)}) {
        for (int digits : {15, 16}) {
            const std::uint64_t low = (power10(digits - 1) + std::uint64_t(rate) - 1) / std::uint64_t(rate);
            const std::uint64_t high = (power10(digits) - 1) / std::uint64_t(rate);
            for (std::uint64_t euros : {low, (low + high) / 2, high}) {
                if (euros % 10 == 0)
                    euros = euros == high ? euros - 1 : euros + 1;
                for (int decimals : {0, 3})
                    table.add(Direction::EurosToPesetas, withPoint(text(euros), decimals), rate);
            }
        }
    }

    // Halves on the 16th digit of a product: for a rate prime to ten, euros
    // whose product with it has 16 + j digits ending in 5 and j zeros, or
    // one below or above that.
    for (std::int64_t rate : {std::int64_t(3), std::int64_t(7), std::int64_t(999), std::int64_t(1001),
                              std::int64_t(123457), std::int64_t(166387), std::int64_t(999999)}) {
        for (int j = 0; j <= 3; ++j) {
            const std::uint64_t modulus = power10(j + 1);
            const std::uint64_t half = 5 * power10(j);
            const std::uint64_t low = (power10(15 + j) + std::uint64_t(rate) - 1) / std::uint64_t(rate);
            const std::uint64_t high = (power10(16 + j) - 1) / std::uint64_t(rate);
            for (std::uint64_t ending : {half - 1, half, half + 1}) {
                const std::uint64_t residue = Wide(ending) * inverse(std::uint64_t(rate), modulus) % modulus;
                const std::uint64_t first = low + (residue + modulus - low % modulus) % modulus;
                for (std::uint64_t euros : {first, high - (high % modulus + modulus - residue) % modulus}) {
                    if (euros < low || euros > high)
                        continue;
                    for (int decimals : {0, 2, 7})
                        table.add(Direction::EurosToPesetas, withPoint(text(euros), decimals), rate);
                    table.productHalves += ending == half;
                }
            }
        }
    }

    // Roundings that carry into a new leading digit: products whose 16
    // leading digits are 9999999999999995 or more.
    for (int digits = 16; digits <= 18; ++digits) {
        const std::uint64_t low = power10(digits) - 5 * power10(digits - 16);
        int found = 0;
        for (std::int64_t rate = conversion::kMaxRateThousandths; rate > 0 && found < 3; --rate) {
            const std::uint64_t euros = (low + std::uint64_t(rate) - 1) / std::uint64_t(rate);
            if (Wide(euros) * std::uint64_t(rate) >= power10(digits) || euros >= power10(13))
                continue;
            table.add(Direction::EurosToPesetas, text(euros), rate);
            table.add(Direction::EurosToPesetas, withPoint(text(euros), 5), rate);
            ++found;
            ++table.productCarries;
        }
    }
    // Quotients on either side of a power of ten, where the number of
    // digits before the point changes: the largest pesetas with
    // pesetas x 1000 < rate x 10^k, and their neighbours. (A quotient never
    // carries into a new digit here: that needs 16 leading digits of 9999...95
    // or more, so a dividend within 5 parts in 10^16 of rate x 10^k but not
    // on it, and that takes more pesetas than 15 digits hold.)
    std::mt19937_64 random(1999);
    for (int k = 0; k <= 15; ++k) {
        for (int n = 0; n < 10; ++n) {
            const std::int64_t rate = 1 + std::int64_t(random() % std::uint64_t(conversion::kMaxRateThousandths));
            const Wide pesetas = (Wide(std::uint64_t(rate)) * power10(k) - 1) / 1000;
            for (Wide near : {pesetas - 1, pesetas, pesetas + 1}) {
                if (near > 0 && near < power10(16))
                    table.add(Direction::PesetasToEuros, text(near), rate);
            }
        }
    }
    return table;
}

const Table& boundaries()
{
    static const Table table = boundaryTable();
    return table;
}

TEST(FastAndGeneral, BoundaryTableHasItsCases)
{
    EXPECT_GT(boundaries().quotientHalves, 0);
    EXPECT_GT(boundaries().productHalves, 0);
    EXPECT_GT(boundaries().productCarries, 0);
}

TEST(FastAndGeneral, AgreeOnBoundaries)
{
    int taken = 0;
    for (const Case& c : boundaries().cases) {
        EXPECT_TRUE(agree(c));
        taken += fastOf(c).has_value();
    }
    // Most of the table lies in the fast path's range; the rest tells that
    // the entry points hand what it leaves to the general path.
    EXPECT_GT(taken, int(boundaries().cases.size()) / 2);
    EXPECT_LT(taken, int(boundaries().cases.size()));
}

// What the fast path takes: everything the fields let through at any rate of
// the field, with any one-character separator; and what it leaves.
TEST(FastAndGeneral, WhatTheFastPathTakes)
{
    struct Row {
        Direction way;
        const char* amount;
        std::int64_t rate;
        const char* separator;
        bool taken;
    };
    const Row rows[] = {
        {Direction::PesetasToEuros, "99999999", 1, ",", true},
        {Direction::PesetasToEuros, "1", 999999, ".", true},
        {Direction::PesetasToEuros, "999999999999999", 1, "\xD9\xAB", true},
        {Direction::PesetasToEuros, "9999999999999999", 1, ",", false},
        {Direction::PesetasToEuros, "0", 166386, ",", false},
        {Direction::PesetasToEuros, "12x", 166386, ",", false},
        {Direction::EurosToPesetas, "9999999999", 999999, ",", true},
        {Direction::EurosToPesetas, "99999999.9", 1, ".", true},
        {Direction::EurosToPesetas, "0.0000001", 166386, "\xD9\xAB", true},
        {Direction::EurosToPesetas, "9999999999999", 999999, ",", true},
        {Direction::EurosToPesetas, "99999999999999", 999999, ",", false},
        {Direction::EurosToPesetas, "1E3", 166386, ",", false},
        {Direction::EurosToPesetas, "0.000", 166386, ",", false},
        {Direction::EurosToPesetas, "1..5", 166386, ",", false},
        // The rate field's ends, and rates outside it.
        {Direction::EurosToPesetas, "1", 0, ",", false},
        {Direction::PesetasToEuros, "1", 1000000, ",", false},
        // Separators the cut could take for a part of the number, and one
        // longer than a character.
        {Direction::PesetasToEuros, "1000", 166386, "E", false},
        {Direction::PesetasToEuros, "1000", 166386, "0", false},
        {Direction::EurosToPesetas, "1", 166386, "-", false},
        {Direction::EurosToPesetas, "1", 166386, "\xD9\xAB\xD9\xAB.", false},
        // An empty separator is a point.
        {Direction::EurosToPesetas, "1", 166386, "", true},
    };
    for (const Row& row : rows) {
        const Case c{row.way, row.amount, row.rate, row.separator};
        SCOPED_TRACE(describe(c));
        EXPECT_EQ(fastOf(c).has_value(), row.taken);
        EXPECT_TRUE(agree(c));
    }
}

// Amounts drawn around what the fields let through and past it: more digits
// than either path holds in 64 bits, leading zeros, signs, blanks, stray
// characters and exponents; rates across the field and outside it;
// separators plain and odd.
Case randomCase(std::mt19937_64& random)
{
    auto chance = [&](int percent) { return int(random() % 100) < percent; };
    auto digits = [&](int n) {
        std::string text;
        for (int k = 0; k < n; ++k)
            text.push_back(char('0' + random() % 10));
        return text;
    };

    Case c;
    c.way = chance(50) ? Direction::PesetasToEuros : Direction::EurosToPesetas;
    std::string amount = digits(1 + int(random() % 17));
    if (c.way == Direction::EurosToPesetas && chance(70))
        amount.insert(random() % (amount.size() + 1), 1, '.');
    if (c.way == Direction::EurosToPesetas && chance(5))
        amount.append(chance(50) ? "E-" : "E").append(digits(1 + int(random() % 2)));
    if (chance(2))
        amount.insert(random() % (amount.size() + 1), 1, " x.E-+"[random() % 6]);
    std::string front;
    if (chance(5))
        front.push_back(' ');
    if (chance(5))
        front.push_back(chance(50) ? '-' : '+');
    if (chance(10))
        front.append(random() % 12, '0');
    if (c.way == Direction::EurosToPesetas && chance(10))
        front.append("0.").append(random() % 12, '0');
    c.amount = front.append(amount);

    const std::int64_t outside[] = {
        0, -1, -166386, 1'000'000, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
    if (chance(90))
        c.rate = 1 + std::int64_t(random() % std::uint64_t(conversion::kMaxRateThousandths));
    else if (chance(50))
        c.rate = kEdgeRates[random() % std::size(kEdgeRates)];
    else
        c.rate = outside[random() % std::size(outside)];

    const char* const plain[] = {",", "."};
    const char* const odd[] = {"\xD9\xAB", "", "E", "0", "-", "--", "\xD9\xAB\xD9\xAB."};
    c.separator = chance(90) ? plain[random() % 2] : odd[random() % std::size(odd)];
    return c;
}

TEST(FastAndGeneral, AgreeOnASeededRandomSweep)
{
    std::mt19937_64 random(20020228);
    int taken = 0;
    constexpr int kCases = 200'000;
    for (int n = 0; n < kCases; ++n) {
        const Case c = randomCase(random);
        ASSERT_TRUE(agree(c));
        taken += fastOf(c).has_value();
    }
    EXPECT_GT(taken, kCases / 4);
}

} // namespace
