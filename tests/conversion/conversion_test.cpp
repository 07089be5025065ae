// SPDX-License-Identifier: MIT
// The conversions as the user sees them: exact results, 15 digits, the cut.
// Expected values were worked out with exact decimal arithmetic by hand
// and by an arbitrary-precision calculator, never by this code.
#include "conversion/conversion.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using conversion::Outcome;
using conversion::Rate;

using conversion::Direction;

// Lets a table row choose the direction as data. The amount goes through as a view, so its length
// is kept even when it holds a null character, which one malformed row relies on.
conversion::Conversion run(Direction way, std::string_view amount, Rate rate, std::string_view separator)
{
    return way == Direction::PesetasToEuros ? conversion::pesetasToEuros(amount, rate, separator)
                                            : conversion::eurosToPesetas(amount, rate, separator);
}

// Names the unit the amount is in, not that of the result; it is used just for the failure traces.
const char* name(Direction way)
{
    return way == Direction::PesetasToEuros ? "pesetas" : "euros";
}

// Shared by several tables. Those that expect a refusal leave shown null, so their loops must not
// compare a text with it.
struct Row {
    Direction way;
    const char* amount;
    const char* shown; // written with "," as the separator
};

// The default rate, a comma separator: what the windows show.
const Row kDefaultRateRows[] = {
    {Direction::PesetasToEuros, "1", "0,006"},
    {Direction::PesetasToEuros, "100", "0,601"},
    {Direction::PesetasToEuros, "1000", "6,010"},
    {Direction::PesetasToEuros, "10000", "60,101"},
    {Direction::PesetasToEuros, "166386", "1000"},
    {Direction::PesetasToEuros, "12345678", "74199,019"},
    {Direction::PesetasToEuros, "99999999", "601012,098"},
    {Direction::PesetasToEuros, "-1000", "-6,010"},
    {Direction::PesetasToEuros, "  +1000", "6,010"},
    {Direction::PesetasToEuros, "00001000", "6,010"},
    {Direction::EurosToPesetas, "1", "166,386"},
    {Direction::EurosToPesetas, "10", "1663,86"},
    {Direction::EurosToPesetas, "100", "16638,6"},
    {Direction::EurosToPesetas, "0.01", "1,663"},
    {Direction::EurosToPesetas, "12.34", "2053,203"},
    {Direction::EurosToPesetas, "1000", "166386"},
    {Direction::EurosToPesetas, "9999999999", "1663859999833,61"},
    {Direction::EurosToPesetas, "0.000001", "0,000"},
    {Direction::EurosToPesetas, "0.0000001", "0,000"},
    {Direction::EurosToPesetas, "-1", "-166,386"},
    {Direction::EurosToPesetas, "5.", "831,93"},
    {Direction::EurosToPesetas, ".5", "83,193"},
    {Direction::EurosToPesetas, "1e3", "166386"},
    {Direction::EurosToPesetas, "1E-2", "1,663"},
    {Direction::EurosToPesetas, "1E40", "1,663E42"},
    {Direction::EurosToPesetas, "-1E40", "-1,663E42"},
    {Direction::EurosToPesetas, "1E-10", "0,000"},
    {Direction::EurosToPesetas, "-1E-10", "-0,000"},
    {Direction::EurosToPesetas, "1000000000000000000000000000000000000000000000", "1,663E47"},
};

// An empty separator writes a point.
std::string withSeparator(std::string text, const std::string& separator)
{
    // Replacing the first comma is enough because no expected text holds two. One without a comma,
    // such as 1000 or 1E15, is expected unchanged under any separator.
    const auto at = text.find(',');
    if (at != std::string::npos)
        text.replace(at, 1, separator.empty() ? "." : separator);
    return text;
}

// Every row again with a point, with a two-byte separator (U+066B, ARABIC
// DECIMAL SEPARATOR): the cut counts characters after the separator,
// whatever its width; and with an empty one, which is a point.
TEST(Results, DefaultRateAnySeparator)
{
    for (const std::string separator : {",", ".", "\xD9\xAB", ""}) {
        for (const Row& row : kDefaultRateRows) {
            SCOPED_TRACE(std::string(name(row.way)) + " '" + row.amount + "' with '" + separator + "'");
            // The separator applies to the result alone: euro amounts in the table keep their
            // point even when the result is asked for with a comma. For example, 12.34 times
            // 166,386 is 2053,20324, shown as 2053,203.
            const auto result = run(row.way, row.amount, conversion::kDefaultRate, separator);
            // A result too small to show is still a Result: 1E-10 euros give 0,000, and -1E-10
            // give -0,000 with the sign kept. A Refusal is for an amount that is itself zero.
            EXPECT_EQ(result.outcome, Outcome::Result);
            EXPECT_EQ(result.text, withSeparator(row.shown, separator));
        }
    }
}

TEST(Results, TypedRates)
{
    // The six digits are thousandths with no separator written, so 150500 stands for 150,500
    // pesetas a euro.
    const auto rate = conversion::rateFromDigits("150500");
    // This stops the test when the optional is empty, because the lines below dereference it.
    ASSERT_TRUE(rate);
    EXPECT_EQ(conversion::rateText(*rate, ",", conversion::RateDecimals::AsNeeded), "150,5");
    EXPECT_EQ(conversion::rateText(conversion::kDefaultRate, ".", conversion::RateDecimals::AsNeeded), "166.386");
    EXPECT_EQ(conversion::rateText(Rate{1}, ",", conversion::RateDecimals::AsNeeded), "0,001");
    // 1505 / 150,5 is exactly 10, and a whole result is written without a separator or padding
    // zeros.
    EXPECT_EQ(conversion::pesetasToEuros("1505", *rate, ".").text, "10");
    EXPECT_EQ(conversion::eurosToPesetas("2", *rate, ",").text, "301");
    // The smallest and largest rates the field can hold.
    EXPECT_EQ(conversion::pesetasToEuros("1", Rate{1}, ",").text, "1000");
    // Dividing by 0,001 multiplies by a thousand. The 11 digits are below the 16 at which a whole
    // part takes an exponent, so the figure stays plain.
    EXPECT_EQ(conversion::pesetasToEuros("99999999", Rate{1}, ",").text, "99999999000");
    EXPECT_EQ(conversion::pesetasToEuros("1", Rate{999999}, ",").text, "0,001");
    // The exact product is 9999989999000,000001. Rounded to 15 significant digits it loses its
    // last decimals, and the zeros that remain after the separator are dropped.
    EXPECT_EQ(conversion::eurosToPesetas("9999999999", Rate{999999}, ",").text, "9999989999000");
}

// Rounding happens once, on the 16th significant digit, and may carry all
// the way into a new digit and across the fixed/scientific boundary. A unit
// rate (1,000) makes the product the amount itself.
TEST(Results, FifteenDigitRounding)
{
    const Rate unit{1000};
    // In 123456789012345.5 the 16th digit is a 5, so the 15th goes up. 999999999999999.5 carries
    // into a 16th whole digit and is therefore written 1E15. The cut comes after the rounding and
    // never rounds again: 1234567890123456789 becomes 1,23456789012346E18 and then 1,234E18.
    const Row rows[] = {
        {Direction::EurosToPesetas, "123456789012345.4", "123456789012345"},
        {Direction::EurosToPesetas, "123456789012345.5", "123456789012346"},
        {Direction::EurosToPesetas, "12345678901234.549", "12345678901234,5"},
        {Direction::EurosToPesetas, "999999999999999.4", "999999999999999"},
        {Direction::EurosToPesetas, "999999999999999.5", "1E15"},
        {Direction::EurosToPesetas, "9999999999999995", "1E16"},
        {Direction::EurosToPesetas, "1234567890123456789", "1,234E18"},
        {Direction::EurosToPesetas, "0.0001", "0,000"},
        {Direction::EurosToPesetas, "0.99999999999999951", "1"},
        {Direction::EurosToPesetas, "0.9999999999999994", "0,999"},
        // 2/3 and 1/3 of a peseta at a rate of 3,000: endless expansions.
        {Direction::PesetasToEuros, "2", "0,666"},
        {Direction::PesetasToEuros, "1", "0,333"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(name(row.way)) + " '" + row.amount + "'");
        // Rate{3000} makes the peseta rows a division by three. 2 / 3 rounds to 0,666666666666667
        // and is then cut to 0,666, so an answer of 0,667 would mean that the cut had rounded.
        const Rate rate = row.way == Direction::PesetasToEuros ? Rate{3000} : unit;
        EXPECT_EQ(run(row.way, row.amount, rate, ",").text, row.shown);
    }
}

TEST(Details, FullTextAndPayment)
{
    // The rate is in thousandths, and full and payment are written with a comma. The short text
    // has no column because the loop derives it from full.
    struct DetailRow {
        Direction way;
        const char* amount;
        std::int64_t rate;
        const char* full;
        const char* payment;
    };
    // The payable figure has two decimals in euros and none in pesetas: 12345678 pesetas show
    // 74199,019 but are paid as 74199,02. In the full text 0,000166386 is still plain, while a
    // value ten times smaller turns into 1,66386E-5 and its payable figure is 0. The 1E40 row is
    // too large for a plain figure, so its payable text repeats the full one.
    const DetailRow rows[] = {
        {Direction::PesetasToEuros, "1000", 166386, "6,01012104383782", "6,01"},
        {Direction::PesetasToEuros, "12345678", 166386, "74199,0191482456", "74199,02"},
        {Direction::PesetasToEuros, "1", 166386, "0,00601012104383782", "0,01"},
        {Direction::PesetasToEuros, "1", 200000, "0,005", "0,01"},    // a half cent goes up
        {Direction::PesetasToEuros, "-1", 200000, "-0,005", "-0,01"}, // and away from zero
        {Direction::PesetasToEuros, "1", 999999, "0,001000001000001", "0,00"},
        {Direction::EurosToPesetas, "0.000001", 166386, "0,000166386", "0"},
        {Direction::EurosToPesetas, "1", 166386, "166,386", "166"},
        {Direction::EurosToPesetas, "1", 150500, "150,5", "151"}, // a half peseta goes up
        {Direction::EurosToPesetas, "3", 166386, "499,158", "499"},
        {Direction::EurosToPesetas, "9999999999", 166386, "1663859999833,61", "1663859999834"},
        {Direction::EurosToPesetas, "0.0000001", 166386, "1,66386E-5", "0"},
        {Direction::EurosToPesetas, "1E40", 166386, "1,66386E42", "1,66386E42"},
    };
    for (const DetailRow& row : rows) {
        SCOPED_TRACE(std::string(name(row.way)) + " '" + row.amount + "' at " + std::to_string(row.rate));
        const auto detail = row.way == Direction::PesetasToEuros
                                ? conversion::pesetasToEurosDetail(row.amount, Rate{row.rate}, ",")
                                : conversion::eurosToPesetasDetail(row.amount, Rate{row.rate}, ",");
        // A failure here leaves the whole test, so the remaining rows are not run; the texts are
        // compared only for an actual result.
        ASSERT_EQ(detail.outcome, Outcome::Result);
        // This ties the two functions together: the short text must be the cut of the full text.
        // The cut itself is checked against literal values in the Cut test.
        EXPECT_EQ(detail.text, conversion::cutToThreeDecimals(row.full, ","));
        EXPECT_EQ(detail.fullText, row.full);
        EXPECT_EQ(detail.paymentText, row.payment);
    }
}

// An empty separator never drops the decimal point, in any text.
TEST(Details, EmptySeparatorWritesAPoint)
{
    const auto euros = conversion::pesetasToEurosDetail("1000", conversion::kDefaultRate, "");
    EXPECT_EQ(euros.text, "6.010");
    EXPECT_EQ(euros.fullText, "6.01012104383782");
    EXPECT_EQ(euros.paymentText, "6.01");
    // The first amount gives plain figures; this one gives an exponent, where the point belongs
    // inside the mantissa. The cut must also recognise that point to turn 1.66386E-5 into 0.000.
    const auto pesetas = conversion::eurosToPesetasDetail("0.0000001", conversion::kDefaultRate, "");
    EXPECT_EQ(pesetas.text, "0.000");
    EXPECT_EQ(pesetas.fullText, "1.66386E-5");
    EXPECT_EQ(conversion::rateText(conversion::kDefaultRate, "", conversion::RateDecimals::AsNeeded), "166.386");
}

// Zero values are refused, never divided: a zero amount in any spelling,
// however many zeros it takes and whatever exponent within the limit follows
// them, and any amount at a zero rate.
TEST(Refusals, ZeroAmountsAndZeroRate)
{
    // One digit more than kMaxDigits, to show that the limit does not turn a long zero into a
    // malformed amount. The same length in sevens is malformed in the next test.
    const std::string manyZeros(conversion::kMaxDigits + 1, '0');
    // The two directions differ on what counts as zero. Blanks alone and a lone sign are zero
    // pesetas but malformed euros, while a lone point or E5 is zero euros. The empty text is a
    // refusal both ways.
    const Row zeros[] = {
        {Direction::PesetasToEuros, "0", nullptr},        {Direction::PesetasToEuros, "", nullptr},
        {Direction::PesetasToEuros, "00000000", nullptr}, {Direction::PesetasToEuros, "-0", nullptr},
        {Direction::PesetasToEuros, "  ", nullptr},       {Direction::PesetasToEuros, "-", nullptr},
        {Direction::EurosToPesetas, "0", nullptr},        {Direction::EurosToPesetas, "", nullptr},
        {Direction::EurosToPesetas, ".", nullptr},        {Direction::EurosToPesetas, "0.000", nullptr},
        {Direction::EurosToPesetas, "-0", nullptr},       {Direction::EurosToPesetas, "0E5", nullptr},
        {Direction::EurosToPesetas, "E5", nullptr},
    };
    // These texts are joined at run time, so the table owns them as std::string; the character
    // pointers of Row would be left dangling once the temporaries were gone.
    const std::vector<std::pair<Direction, std::string>> longZeros = {
        {Direction::PesetasToEuros, manyZeros},
        {Direction::EurosToPesetas, "0." + manyZeros + "E-99999"},
        {Direction::EurosToPesetas, "-." + manyZeros + manyZeros + "E-99999"},
        {Direction::EurosToPesetas, manyZeros + "." + manyZeros + "e99999"},
        {Direction::EurosToPesetas, "0.0000000000000000000000000000000000000E-99999"},
    };
    for (const auto& [way, text] : longZeros) {
        SCOPED_TRACE(std::string(name(way)) + " '" + text + "'");
        const auto result = run(way, text, conversion::kDefaultRate, ",");
        EXPECT_EQ(result.outcome, Outcome::Refusal);
        EXPECT_TRUE(result.text.empty());
    }
    for (const Row& row : zeros) {
        SCOPED_TRACE(std::string(name(row.way)) + " '" + row.amount + "'");
        const auto result = run(row.way, row.amount, conversion::kDefaultRate, ",");
        EXPECT_EQ(result.outcome, Outcome::Refusal);
        EXPECT_TRUE(result.text.empty());
    }
    for (Direction way : {Direction::PesetasToEuros, Direction::EurosToPesetas}) {
        // The amount is one that converts at the default rate, so the refusal comes from the rate.
        // Usable thousandths run from 1 to 999999, as the typed rates show, which makes 1000000,
        // or 1000,000 pesetas, the first value past the top.
        for (std::int64_t rate : {0, -166386, 1000000}) {
            SCOPED_TRACE(std::string(name(way)) + " at " + std::to_string(rate));
            EXPECT_EQ(run(way, "1000", Rate{rate}, ",").outcome, Outcome::Refusal);
        }
    }
}

// What the arithmetic cannot read exactly is refused as malformed, never
// read as a part of itself.
TEST(Refusals, MalformedAmounts)
{
    // Too many digits make a nonzero amount malformed; it is not shortened to those that fit.
    const std::string tooLong(conversion::kMaxDigits + 1, '7');
    // Peseta amounts are whole, so 1.5 and 1e3 are malformed there though valid as euros. Euros
    // take a point and not a comma. The exponent limit holds even for a zero, as in 0E100000. The
    // last row gives its length because the text contains a null character, and its literal is
    // split because the 5 would otherwise join the octal escape before it.
    const std::vector<std::pair<Direction, std::string>> texts = {
        {Direction::PesetasToEuros, "12x"},
        {Direction::PesetasToEuros, "1.5"},
        {Direction::PesetasToEuros, "$1F"},
        {Direction::PesetasToEuros, "1000 "},
        {Direction::PesetasToEuros, "1 000"},
        {Direction::PesetasToEuros, "--5"},
        {Direction::PesetasToEuros, "1e3"},
        {Direction::PesetasToEuros, tooLong},
        {Direction::PesetasToEuros, "\xC2\xB3"},
        {Direction::EurosToPesetas, "1.2.3"},
        {Direction::EurosToPesetas, "1..5"},
        {Direction::EurosToPesetas, "-12x"},
        {Direction::EurosToPesetas, "1,5"},
        {Direction::EurosToPesetas, "   "},
        {Direction::EurosToPesetas, "-"},
        {Direction::EurosToPesetas, "1e"},
        {Direction::EurosToPesetas, "1e+"},
        {Direction::EurosToPesetas, "E"},
        {Direction::EurosToPesetas, "1E5x"},
        {Direction::EurosToPesetas, "1E1.5"},
        {Direction::EurosToPesetas, "+-1"},
        {Direction::EurosToPesetas, "1 "},
        {Direction::EurosToPesetas, tooLong},
        {Direction::EurosToPesetas, "1E100000"},
        {Direction::EurosToPesetas, "1E-100000"},
        {Direction::EurosToPesetas, "1E99999999999999999999"},
        {Direction::EurosToPesetas, "0E100000"},
        {Direction::EurosToPesetas, "0.000E-100000"},
        {Direction::EurosToPesetas, std::string("1\0"
                                                "5",
                                                3)},
    };
    for (const auto& [way, text] : texts) {
        SCOPED_TRACE(std::string(name(way)) + " '" + text + "'");
        const auto result = run(way, text, conversion::kDefaultRate, ",");
        EXPECT_EQ(result.outcome, Outcome::Malformed);
        EXPECT_TRUE(result.text.empty());
    }
    // The limits themselves are still read.
    EXPECT_EQ(run(Direction::PesetasToEuros, std::string(conversion::kMaxDigits, '9'), Rate{1000}, ",").outcome,
              Outcome::Result);
    // At a unit rate the product is the amount itself, so the largest exponent read comes back
    // unchanged. One more, 1E100000, is in the malformed table above.
    EXPECT_EQ(run(Direction::EurosToPesetas, "1E99999", Rate{1000}, ",").text, "1E99999");
}

TEST(Rate, FromSixDigits)
{
    EXPECT_EQ(conversion::rateFromDigits("166386"), conversion::kDefaultRate);
    // Reading does not judge the value: six zeros give a rate of zero, and it is the conversions
    // that refuse it.
    EXPECT_EQ(conversion::rateFromDigits("000000"), Rate{0});
    EXPECT_EQ(conversion::rateFromDigits("999999"), Rate{999999});
    // Exactly six digits are accepted. Some of these texts do have six characters, such as +16638
    // and 16638a, so checking the length alone would let them through.
    for (const char* bad : {"", "16638", "1663860", "16 3", "16638a", "+16638", " 16638", "166.38"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(conversion::rateFromDigits(bad));
    }
}

// Any rate is written as its value, those the conversions refuse included,
// down to the most negative one.
TEST(Rate, TextOfAnyRate)
{
    constexpr auto kMost = std::numeric_limits<std::int64_t>::max();
    constexpr auto kLeast = std::numeric_limits<std::int64_t>::min();
    // The largest value is 9223372036854775,807, whose 16 whole digits call for an exponent; its
    // 16th significant digit is a 5, so the 15 kept end in 478. kLeast + 1 is the last value that
    // can be negated in 64 bits. Negating kLeast itself would overflow, so its magnitude has to be
    // obtained another way.
    const std::pair<std::int64_t, const char*> rows[] = {
        {0, "0"},
        {999999, "999,999"},
        {1000000, "1000"},
        {-166386, "-166,386"},
        {kMost, "9,22337203685478E15"},
        {kLeast + 1, "-9,22337203685478E15"},
        {kLeast, "-9,22337203685478E15"},
    };
    for (const auto& [thousandths, text] : rows) {
        SCOPED_TRACE(thousandths);
        EXPECT_EQ(conversion::rateText(Rate{thousandths}, ",", conversion::RateDecimals::AsNeeded), text);
    }
}

// One rate type for the field and the typed rates: the same value reads
// alike in both grammars, converts alike at any scale up to thousandths, and
// is written with the field's three decimals for the justificante.
TEST(Rate, OneTypeReadAndWrittenOneWay)
{
    // The field gives thousandths, hence scale 3, while a typed rate takes its scale from the
    // decimals written. The extra parentheses keep the comma inside the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(conversion::readRate("150500", conversion::RateGrammar::Field), (Rate{150500, 3}));
    EXPECT_EQ(conversion::readRate("150,5", conversion::RateGrammar::Typed), (Rate{1505, 1}));
    // Neither grammar falls back on the other's spelling, so a rate written for one cannot be
    // taken by the other at a different scale.
    EXPECT_FALSE(conversion::readRate("150,5", conversion::RateGrammar::Field));
    EXPECT_FALSE(conversion::readRate("150500", conversion::RateGrammar::Typed));
    // Unlike rateFromDigits with six zeros, the typed grammar refuses a zero rate while reading
    // it.
    EXPECT_FALSE(conversion::readRate("000,000", conversion::RateGrammar::Typed));
    EXPECT_FALSE(conversion::readRate("99999999999999999999", conversion::RateGrammar::Field));

    // A Rate given without a scale is in thousandths. Field form pads to three decimals and
    // AsNeeded drops the zeros at the end, so Rate{200, 0} is 200.000 in one and 200 in the other.
    // The two-byte separators are split from the digits because a hexadecimal escape would take
    // the 001 that follows as part of itself.
    const struct {
        Rate rate;
        const char* separator;
        const char* field;
        const char* asNeeded;
    } rows[] = {
        {Rate{166386}, ",", "166,386", "166,386"},
        {Rate{150500}, ",", "150,500", "150,5"},
        {Rate{1505, 1}, ",", "150,500", "150,5"},
        {Rate{200, 0}, ".", "200.000", "200"},
        {Rate{1}, "\xD9\xAB",
         "0\xD9\xAB"
         "001",
         "0\xD9\xAB"
         "001"},
        {Rate{0}, ",", "0,000", "0"},
        {Rate{999999}, "", "999.999", "999.999"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.field);
        EXPECT_EQ(conversion::rateText(row.rate, row.separator, conversion::RateDecimals::Field), row.field);
        EXPECT_EQ(conversion::rateText(row.rate, row.separator, conversion::RateDecimals::AsNeeded), row.asNeeded);
    }

    // A coarser scale converts as its thousandths; a finer one is refused.
    for (const char* amount : {"1505", "99999999999999999"}) {
        // The first amount divides exactly, 1505 / 150,5 being 10. The second has 17 digits, more
        // than the 15 a result can show, so the scaling is also tried on an amount that must be
        // rounded.
        SCOPED_TRACE(amount);
        EXPECT_EQ(conversion::pesetasToEuros(amount, Rate{1505, 1}, ",").text,
                  conversion::pesetasToEuros(amount, Rate{150500}, ",").text);
        // Here 1505 / 150 is 10,0333..., so the payable figure goes through rounding, to 10,03,
        // and must not depend on the scale the rate was given in.
        EXPECT_EQ(conversion::pesetasToEurosDetail(amount, Rate{150, 0}, ",").paymentText,
                  conversion::pesetasToEurosDetail(amount, Rate{150000}, ",").paymentText);
        // 1663860 ten-thousandths are exactly 166,386, a value that is accepted at scale 3. The
        // refusal therefore depends on the scale and not on the value.
        EXPECT_EQ(conversion::pesetasToEuros(amount, Rate{1663860, 4}, ",").outcome, Outcome::Refusal);
    }
}

TEST(Cut, NeverRoundsAndKeepsPositiveExponents)
{
    // Decimals past the third are dropped, so 6,019999 stays at 6,019, and shorter ones are not
    // padded. With a positive exponent just the mantissa is cut. A negative exponent makes the
    // whole figure 0,000 with its sign, even without a separator as in 1E-5, because cutting the
    // mantissa alone would leave 1,663E-5.
    const std::pair<const char*, const char*> rows[] = {
        {"6,01012104383782", "6,010"},
        {"6,019999", "6,019"},
        {"1000", "1000"},
        {"0,0001", "0,000"},
        {"1,5", "1,5"},
        {"1,25", "1,25"},
        {"1,663E42", "1,663E42"},
        {"1,66386E42", "1,663E42"},
        {"1E16", "1E16"},
        {"1,66386E-5", "0,000"},
        {"-1,66386E-5", "-0,000"},
        {"1E-5", "0,000"},
        {"-6,0101", "-6,010"},
    };
    for (const auto& [text, cut] : rows) {
        SCOPED_TRACE(text);
        EXPECT_EQ(conversion::cutToThreeDecimals(text, ","), cut);
    }
    // Only the separator it is told about counts.
    EXPECT_EQ(conversion::cutToThreeDecimals("6.01012", ","), "6.01012");
    EXPECT_EQ(conversion::cutToThreeDecimals("6.01012", "."), "6.010");
    // An empty separator means a point when reading the text to cut as well, matching what the
    // conversions write for it.
    EXPECT_EQ(conversion::cutToThreeDecimals("6.01012", ""), "6.010");
}

} // namespace
