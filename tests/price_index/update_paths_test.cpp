// SPDX-License-Identifier: MIT
// The integer path of an update held against the digit-string one. Wherever
// the integer path answers, both give the same text, and update(), in both
// its forms, gives for every amount what the digit strings give. First a
// table of the places where the two could part, each row with the text an
// exact computation gives (Python's fractions.Fraction): exact halves of the
// last unit kept, results just either side of one, the largest amounts the
// integers hold and one digit more, zero and signs, both directions in time,
// the four pairs of currencies. Then a seeded random sweep.
#include "price_index/detail/update.h"
#include "price_index/price_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace {

using price_index::detail::Step;

// An amount as the batch tool reads it, kept with its digits.
struct Amount {
    std::string digits;
    bool negative = false;
    int scale = 0;
    legal::Number number() const { return {negative, digits, scale}; }
};

Amount read(std::string_view text, std::string_view from, char decimalSeparator)
{
    legal::Plan plan;
    plan.from = legal::findCurrency(from);
    plan.to = legal::findCurrency(from == "EUR" ? "ESP" : "EUR");
    plan.fromRate = plan.from->rate;
    plan.toRate = plan.to->rate;
    plan.decimalSeparator = decimalSeparator;
    plan.separatorChoice = legal::SeparatorChoice::User;
    legal::Converter reader(plan);
    EXPECT_EQ(reader.read(text), legal::Status::Converted) << text;
    const legal::Number number = reader.lastAmount();
    return {std::string(number.digits), number.negative, number.scale};
}

Step stepOf(std::string_view from, std::string_view to, int tenths)
{
    return {from == "EUR", to == "EUR", std::uint32_t(1000 + tenths), legal::findCurrency(to)->decimals};
}

enum class Path { Integers, DigitStrings };

struct Case {
    const char* tag;
    const char* from;
    const char* to;
    int tenths;
    const char* amount;
    Path path; // the one that answers through update()
    const char* result;
};

// Both paths and update() on one amount: the path that should answer does,
// and every text that is given is `expected`, or the general path's.
testing::AssertionResult agree(std::string_view tag, std::string_view from, std::string_view to, int tenths,
                               std::string_view text, char separator, const Path* path = nullptr,
                               const char* expected = nullptr)
{
    const Amount amount = read(text, from, separator);
    const Step step = stepOf(from, to, tenths);
    const std::string_view written(&separator, 1);
    const std::string general = price_index::detail::updatedGeneral(amount.number(), step, written);
    std::string integers;
    const bool answered = price_index::detail::updatedFast(amount.number(), step, written, integers);
    const price_index::Result<std::string> updated =
        price_index::update(amount.number(), *legal::findCurrency(from), *legal::findCurrency(to), tenths, written);
    auto failure = [&] {
        return testing::AssertionFailure()
               << tag << ": " << from << " " << text << " to " << to << " at " << tenths << " tenths: ";
    };
    if (expected && general != expected)
        return failure() << "digit strings give '" << general << "', not '" << expected << "'";
    if (answered && integers != general)
        return failure() << "integers give '" << integers << "', digit strings '" << general << "'";
    if (!answered && !integers.empty())
        return failure() << "the integers do not answer, yet append '" << integers << "'";
    if (path && answered != (*path == Path::Integers))
        return failure() << (answered ? "the integers answer" : "the integers do not answer");
    if (!updated || *updated != general)
        return failure() << "update() gives '" << (updated ? *updated : "an error") << "', digit strings '" << general
                         << "'";
    std::string line = "1985;";
    const std::optional<price_index::Error> error = price_index::update(
        amount.number(), *legal::findCurrency(from), *legal::findCurrency(to), tenths, written, line);
    if (error || line != "1985;" + general)
        return failure() << "update() appends '" << line << "' to '1985;', digit strings give '" << general << "'";
    return testing::AssertionSuccess();
}

TEST(UpdatePaths, AgreeWhereTheyCouldPart)
{
    constexpr Path kInt = Path::Integers;
    constexpr Path kDigits = Path::DigitStrings;
    const Case cases[] = {
        {"zero", "ESP", "EUR", 2887, "0", kInt, "0,00"},
        {"zero with a minus sign", "ESP", "EUR", 2887, "-0", kInt, "0,00"},
        {"a negative amount that rounds to zero", "EUR", "EUR", 0, "-0,004", kInt, "0,00"},
        // exact halves of the last unit kept
        {"half a cent", "EUR", "EUR", 0, "0,005", kInt, "0,01"},
        {"half a cent after +0,5 %", "EUR", "EUR", 5, "1", kInt, "1,01"},
        {"minus half a cent after +0,5 %", "EUR", "EUR", 5, "-1", kInt, "-1,01"},
        {"half a cent after -0,5 %, carrying", "EUR", "EUR", -5, "1", kInt, "1,00"},
        {"minus half a cent after -0,5 %, carrying", "EUR", "EUR", -5, "-1", kInt, "-1,00"},
        {"half a peseta", "ESP", "ESP", -900, "5", kInt, "1"},
        {"minus half a peseta", "ESP", "ESP", -900, "-5", kInt, "-1"},
        {"one peseta and a half", "ESP", "ESP", -900, "15", kInt, "2"},
        {"half a cent from pesetas", "ESP", "EUR", 0, "0,83193", kInt, "0,01"},
        {"half a cent from pesetas after +25 %", "ESP", "EUR", 250, "0,665544", kInt, "0,01"},
        {"minus half a cent from pesetas after +25 %", "ESP", "EUR", 250, "-0,665544", kInt, "-0,01"},
        {"half a cent from pesetas carrying to 10000", "ESP", "EUR", 0, "1663859,16807", kInt, "10000,00"},
        {"half a cent from pesetas after -50 %", "ESP", "EUR", -500, "3327718,33614", kInt, "10000,00"},
        // euros to pesetas never land on a half (166,386 has the factor 3):
        // just either side of one
        {"euros just under half a peseta", "EUR", "ESP", 0, "0,003005", kInt, "0"},
        {"euros just over half a peseta", "EUR", "ESP", 0, "0,003006", kInt, "1"},
        {"minus euros just over half a peseta", "EUR", "ESP", 0, "-0,003006", kInt, "-1"},
        {"euros just under half a peseta after +0,5 %", "EUR", "ESP", 5, "0,002990", kInt, "0"},
        {"euros just over half a peseta after +0,5 %", "EUR", "ESP", 5, "0,002991", kInt, "1"},
        // the largest amounts the integers hold, at the largest factor, and one digit more
        {"largest euros to pesetas", "EUR", "ESP", 998999, "999999999999999999", kInt, "166385833613999999833614"},
        {"largest minus euros to pesetas", "EUR", "ESP", 998999, "-999999999999999999", kInt,
         "-166385833613999999833614"},
        {"euros to pesetas, one digit more", "EUR", "ESP", 998999, "1000000000000000000", kDigits,
         "166385833614000000000000"},
        {"largest pesetas to euros", "ESP", "EUR", 998999, "999999999999999999", kInt, "6010115033716779049,92"},
        {"pesetas to euros, one digit more", "ESP", "EUR", 998999, "1000000000000000000", kDigits,
         "6010115033716779055,93"},
        {"largest euros with cents", "EUR", "EUR", 998999, "9999999999999999,99", kInt, "9999989999999999990,00"},
        {"euros with cents, one digit more", "EUR", "EUR", 998999, "99999999999999999,99", kDigits,
         "99999899999999999990,00"},
        {"largest pesetas", "ESP", "ESP", 998999, "999999999999999999", kInt, "999998999999999999000"},
        {"pesetas, one digit more", "ESP", "ESP", 998999, "1000000000000000000", kDigits, "999999000000000000000"},
        {"decimals 128 bits hold", "EUR", "EUR", 0, "0,000000000000000000000000000000000005", kInt, "0,00"},
        {"decimals past 128 bits", "EUR", "EUR", 0, "0,0000000000000000000000000000000000000051", kDigits, "0,00"},
        {"euros to pesetas, decimals past 128 bits", "EUR", "ESP", 998999, "0,000000000000000000000000000000003",
         kDigits, "0"},
        // results of sixteen digits, written straight to their places, and of seventeen
        {"sixteen digits of cents", "EUR", "EUR", 0, "99999999999999,99", kInt, "99999999999999,99"},
        {"seventeen digits of cents", "EUR", "EUR", 0, "999999999999999,99", kInt, "999999999999999,99"},
        {"half a cent carrying to seventeen digits", "EUR", "EUR", 0, "99999999999999,995", kInt, "100000000000000,00"},
        {"sixteen digits of pesetas", "ESP", "ESP", 0, "9999999999999999", kInt, "9999999999999999"},
        {"seventeen digits of pesetas", "ESP", "ESP", 0, "99999999999999999", kInt, "99999999999999999"},
        // both directions in time
        {"1985-01 to 2026-09, +288,7 %", "ESP", "EUR", 2887, "1000", kInt, "23,36"},
        {"2026-09 back to 1985-01, -74,3 %", "ESP", "EUR", -743, "1000", kInt, "1,54"},
        {"2001-05 to 2021-05, +44,6 %", "EUR", "EUR", 446, "1000", kInt, "1446,00"},
        {"2021-05 back to 2001-05, -30,8 %", "EUR", "EUR", -308, "1446", kInt, "1000,63"},
        {"nearly everything lost, -99,9 %", "ESP", "ESP", -999, "999999", kInt, "1000"},
        {"everything lost, -100,0 %", "ESP", "ESP", -1000, "999999", kInt, "0"},
        {"pesetas with a decimal", "ESP", "EUR", 2887, "123456789,5", kInt, "2884116,10"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(agree(c.tag, c.from, c.to, c.tenths, c.amount, ',', &c.path, c.result));
}

TEST(UpdatePaths, AgreeOnASeededRandomSweep)
{
    std::mt19937_64 random(19850101);
    const auto chance = [&](int percent) { return int(random() % 100) < percent; };
    const auto digits = [&](std::string& text, int count) {
        for (int k = 0; k < count; ++k)
            text.push_back(char('0' + random() % 10));
    };
    constexpr int kCases = 100'000;
    int taken = 0;
    for (int n = 0; n < kCases; ++n) {
        const char* const codes[] = {"ESP", "EUR"};
        const std::string_view from = codes[random() % 2];
        const std::string_view to = codes[random() % 2];
        // Mostly variations the data give, now and then any factor update() takes.
        const int tenths = chance(90) ? -1000 + int(random() % 5001) : -1000 + int(random() % 999'000);
        const char separator = chance(50) ? ',' : '.';
        std::string text = chance(30) ? "-" : "";
        digits(text, 1 + int(random() % (chance(80) ? 12 : 22)));
        if (chance(60)) {
            text.push_back(separator);
            digits(text, 1 + int(random() % (chance(80) ? 6 : 40)));
        }
        const std::string tag = "sweep " + std::to_string(n);
        ASSERT_TRUE(agree(tag, from, to, tenths, text, separator));
        const Amount amount = read(text, from, separator);
        std::string integers;
        taken += price_index::detail::updatedFast(amount.number(), stepOf(from, to, tenths),
                                                  std::string_view(&separator, 1), integers);
    }
    // Most amounts fit the integers; the rest tell that update() hands them on.
    EXPECT_GT(taken, kCases / 2);
    EXPECT_LT(taken, kCases);
}

} // namespace
