// SPDX-License-Identifier: MIT
// Lawful conversions: rounding at the sub-unit, amounts as documents write
// them, triangulation, agreement with the windows' text, and the two paths.
// Expected values were worked out with exact rational arithmetic outside
// this code (Python's fractions), never by it.
#include "conversion/conversion.h"
#include "conversion/legal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>

namespace {

using legal::Output;
using legal::Path;
using legal::Status;

// Builds a plan from two currency codes. Both codes must be in the table, because the pointers
// findCurrency gives are used at once without a check. Each rate is copied into the plan, so a
// test can put another rate there and leave the currency's own row alone. Fields not set here keep
// their defaults, and the tables below rely on that: "-0,001" has a lone decimal separator before
// three digits, and it is read only because the default separator choice counts as the user's own.
legal::Plan plan(std::string_view from, std::string_view to, char separator = ',')
{
    legal::Plan p;
    p.from = legal::findCurrency(from);
    p.to = legal::findCurrency(to);
    p.fromRate = p.from->rate;
    p.toRate = p.to->rate;
    p.decimalSeparator = separator;
    return p;
}

// Runs one amount through a converter of its own, so no state passes between rows. Anything but
// Converted comes back as "<refused>", which no table expects as a figure. The particular status
// is lost here, so tests that tell refusals apart call Converter themselves.
std::string convert(const legal::Plan& p, std::string_view amount, Path path = Path::Fastest)
{
    legal::Converter converter(p);
    std::string out;
    const Status status = converter.convert(amount, out, path);
    return status == Status::Converted ? out : "<refused>";
}

struct Row {
    const char* from;
    const char* to;
    const char* amount; // written with "," for decimals and "." for thousands
    // Holds exactly the decimals of the target currency, and no thousands separators even when the
    // amount has them: 10.000.000 pesetas give "60101,21".
    const char* lawful;
};

// Halves round up, away from zero for negatives; just below a half rounds
// down. Each half is exact: 0,83193 pesetas are 0,005 euros.
const Row kBoundaries[] = {
    {"ESP", "EUR", "0,83193", "0,01"},
    {"ESP", "EUR", "0,83192", "0,00"},
    {"ESP", "EUR", "-0,83193", "-0,01"},
    {"ESP", "EUR", "-0,83192", "0,00"},
    {"ESP", "EUR", "2,49579", "0,02"},
    {"ESP", "EUR", "2,49578", "0,01"},
    {"DEM", "EUR", "0,00977915", "0,01"},
    {"DEM", "EUR", "0,00977914", "0,00"},
    {"DEM", "EUR", "-0,00977915", "-0,01"},
    {"EUR", "ESP", "250", "41597"},
    {"EUR", "ESP", "249,999999", "41596"},
    {"EUR", "ESP", "-250", "-41597"},
    {"EUR", "ESP", "-249,999999", "-41596"},
    {"EUR", "ESP", "0,5", "83"},
    {"EUR", "DEM", "500", "977,92"},
    {"EUR", "DEM", "499,999999", "977,91"},
    {"EUR", "DEM", "-500", "-977,92"},
    {"EUR", "ITL", "0,005", "10"},
    {"ESP", "EUR", "0", "0,00"},
    {"EUR", "ESP", "-0", "0"},
    {"EUR", "ESP", "-0,001", "0"},
};

// The tax agency's worked examples and the other figures users check first.
const Row kExamples[] = {
    {"ESP", "EUR", "1270000", "7632,85"},
    {"ESP", "EUR", "65732", "395,06"},
    {"ESP", "EUR", "506766", "3045,73"},
    {"ESP", "EUR", "10.000.000", "60101,21"},
    {"ESP", "EUR", "1.270.000,50", "7632,86"},
    {"EUR", "ESP", "5,50", "915"},
    {"DEM", "ESP", "0,10", "9"},
    {"FRF", "GRD", "100", "5195"},
    // Past the 64-bit range, on the general path.
    {"ESP", "EUR", "1.000.000.000.000.000.000.000", "6010121043837822893,75"},
    {"EUR", "ITL", "123456789012345678901234567890,123", "239045676860934567686093456768608"},
};

// The other rows follow from the same half: 2,49579 pesetas are three times 0,83193, so 0,015
// euros, written 0,02; 250 euros are 41596,5 pesetas, written 41597. A negative that rounds to
// nothing loses its sign, so -0,83192 gives "0,00" and not "-0,00".
TEST(Lawful, RoundingBoundaries)
{
    for (const Row& row : kBoundaries)
        EXPECT_EQ(convert(plan(row.from, row.to), row.amount), row.lawful) << row.from << " " << row.amount;
}

// The rows between two national currencies show that the euro amount in the middle is not rounded
// to cents. 0,10 marks are 0,0511... euros, which make 8,507 pesetas and so 9; going through 0,05
// euros would give 8,32 and so 8.
TEST(Lawful, Examples)
{
    for (const Row& row : kExamples)
        EXPECT_EQ(convert(plan(row.from, row.to), row.amount), row.lawful) << row.from << " " << row.amount;
}

// Every row again with the point as decimal separator: the separators swap.
TEST(Lawful, PointSeparatorReadsTheSameAmounts)
{
    // Both separators are exchanged in one pass over the characters. Two replacements in a row
    // would turn every separator into the same one, since the second would also catch what the
    // first had written. "1.270.000,50" becomes "1,270,000.50".
    auto swapped = [](std::string text) {
        for (char& c : text)
            c = c == ',' ? '.' : c == '.' ? ',' : c;
        return text;
    };
    // Spans let one loop walk two arrays of different lengths.
    for (const std::span<const Row> table : {std::span<const Row>(kBoundaries), std::span<const Row>(kExamples)}) {
        for (const Row& row : table) {
            // The expected text is swapped as well, because the plan's single decimalSeparator
            // governs both how the amount is read and how the result is written.
            EXPECT_EQ(convert(plan(row.from, row.to, '.'), swapped(row.amount)), swapped(row.lawful))
                << row.from << " " << row.amount;
        }
    }
}

// With the comma for decimals, a point can only group. "1.5" fails because a group needs three
// digits, "1234.567" because the first group has more than three, and "0.500" because a grouped
// figure may not start with a lone zero. Carriage returns, line feeds and vertical tabs are not
// among the blanks skipped around an amount, and half of a no-break space is not one either.
TEST(Reading, RefusesAnythingButAnAmountAsDocumentsWriteIt)
{
    const char* refused[] = {
        "5,",
        ",5",
        "-",
        "--5",
        "1.5",
        "1.50",
        "1.5000",
        "12.34.567",
        "1234.567",
        "1.234.56",
        "0.500",
        "1,000.5",
        "1,5,6",
        "1e3",
        "1E3",
        "5 $",
        "5 pesos",
        "€ 5 €",
        "5 ptas ptas",
        "١٢٣",
        "１２３",
        "0x10",
        "1.234,5,6",
        "1..234",
        "1.234.",
        "5\r",
        "½",
        "1 234",
        "1'234",
        "nan",
        "inf", // one sign, in one of the four forms, and nothing inside the brackets
        "-(5)",
        "(-5)",
        "+-5",
        "++5",
        "5--",
        "+5-",
        "-5-",
        "(5)-",
        "(5",
        "5)",
        "()",
        "( 5)",
        "(5 )",
        "- 5",
        "5 -",
        "+ 5",
        "\xC2\xA0"
        "5\xC2",
        "\xA0"
        "5",
        "\v5",
        "\n5",
    };
    // One converter takes the whole list, so a refused text must leave nothing behind that changes
    // how the next one is read.
    legal::Converter converter(plan("ESP", "EUR"));
    for (const char* text : refused) {
        // Starting from a non-empty string shows that a refusal neither clears nor extends what
        // the caller already had, as convert() appends to its output.
        std::string out = "kept";
        EXPECT_EQ(converter.convert(text, out), Status::Malformed) << text;
        EXPECT_EQ(out, "kept") << "nothing appended for " << text;
    }
    std::string out;
    // Blanks alone count as an empty cell, not as a malformed amount. The last two texts contain
    // U+00A0 and U+202F, the no-break spaces.
    for (const char* empty : {"", " ", "\t \xC2\xA0", "\xE2\x80\xAF"})
        EXPECT_EQ(converter.convert(empty, out), Status::Empty) << empty;
    // The limit is inclusive: a text of exactly kMaxAmountLength digits still converts, and one
    // more digit gives TooLong, not Malformed.
    EXPECT_EQ(converter.convert(std::string(legal::kMaxAmountLength + 1, '1'), out), Status::TooLong);
    EXPECT_EQ(converter.convert(std::string(legal::kMaxAmountLength, '1'), out), Status::Converted);
}

// Leading zeros are fine as long as the figure is not grouped, and more decimals than the currency
// has are read in full. A result under half a cent is still a conversion: 0,5 pesetas are 0,003
// euros, written "0,00".
TEST(Reading, AcceptsGroupedAndUngroupedForms)
{
    const Row accepted[] = {
        {"ESP", "EUR", "1.270.000", "7632,85"}, {"ESP", "EUR", "1270000", "7632,85"},
        {"ESP", "EUR", "001270000", "7632,85"}, {"ESP", "EUR", "1270000,000000", "7632,85"},
        {"ESP", "EUR", "-1.000", "-6,01"},      {"ESP", "EUR", "999", "6,00"},
        {"ESP", "EUR", "0,5", "0,00"},
    };
    for (const Row& row : accepted)
        EXPECT_EQ(convert(plan(row.from, row.to), row.amount), row.lawful) << row.amount;
}

// What bank exports write: the accounting negatives, a plus sign, and
// blanks around the cell, no-break spaces included.
TEST(Reading, AccountingFormsAndBlanksAroundTheAmount)
{
    // Brackets and a trailing minus mean the same as a leading minus: 1234 pesetas are 7,416...
    // euros, so each negative form gives -7,42. The sign is applied before rounding is judged, so
    // "(0,83193)" goes away from zero to -0,01, while "(0)" is written without a sign.
    const Row accepted[] = {
        {"ESP", "EUR", "(1.234)", "-7,42"},
        {"ESP", "EUR", "1.234-", "-7,42"},
        {"ESP", "EUR", "+1.234", "7,42"},
        {"ESP", "EUR", "-1.234", "-7,42"},
        {"EUR", "ESP", "(0,5)", "-83"},
        {"EUR", "ESP", "0,5-", "-83"},
        {"ESP", "EUR", "  1.234\t", "7,42"},
        {"ESP", "EUR", "\xC2\xA0(1.234)\xC2\xA0", "-7,42"},
        {"ESP", "EUR",
         "\xE2\x80\xAF"
         "1.234-\t ",
         "-7,42"},
        {"ESP", "EUR", "(0)", "0,00"},
        {"ESP", "EUR", "(0,83193)", "-0,01"},
    };
    for (const Row& row : accepted) {
        EXPECT_EQ(convert(plan(row.from, row.to), row.amount), row.lawful) << row.amount;
        // The general path has to understand the same signs and blanks, so each form is tried
        // there too and not only on the path chosen by default.
        EXPECT_EQ(convert(plan(row.from, row.to), row.amount, Path::General), row.lawful) << row.amount;
    }
}

// "85,000" may be eighty-five thousand or eighty-five. Unless the user gave
// the separator, a lone decimal separator followed by three digits is
// refused in every currency (none has three decimals) and every locale;
// where the separator is only a default, so is a lone thousands separator
// followed by three digits in a currency without decimals. A comma locale's
// grouping is trusted, and a separator the user gives is obeyed.
TEST(Reading, LoneGroupOfThreeIsAmbiguousUnlessTheUserGaveTheSeparator)
{
    // The two "reads" flags say whether the bare grammar accepts the text with that decimal
    // separator, before units or ambiguity are considered. "0,500" reads with a comma, but not
    // with a point, where the comma would have to group after a lone zero.
    struct Case {
        const char* text;
        bool readsWithComma;
        bool readsWithPoint;
        // True when the figure has a single separator with exactly three digits after it.
        // "1.234,567" has two separators, so its meaning is settled.
        bool loneGroupOfThree;
    };
    const Case cases[] = {
        {"85.000", true, true, true},      {"85,000", true, true, true},       {"-85.000", true, true, true},
        {"(85,000)", true, true, true},    {"0,500", true, false, true},       {"0.500", false, true, true},
        {"1.234.567", true, false, false}, {"1,234,567", false, true, false},  {"1.234,567", true, false, false},
        {"85.00", false, true, false},     {"85,0000", true, false, false},    {"85", true, true, false},
        {" 85.000 ", true, true, true},    {"85.000 ptas.", true, true, true}, {"€ 85,000", true, true, true},
    };
    using legal::SeparatorChoice;
    for (const Case& c : cases) {
        const std::string_view text(c.text);
        // Takes the first separator in the text, which in "85.000 ptas." is the one inside the
        // figure and not the one that ends the abbreviation. With no separator, as in "85", it
        // falls back to the first character; that is harmless because loneGroupOfThree is false
        // there.
        const char lone = text[text.find_first_of(".,") == std::string_view::npos ? 0 : text.find_first_of(".,")];
        for (const char separator : {',', '.'}) {
            const bool reads = separator == ',' ? c.readsWithComma : c.readsWithPoint;
            for (const SeparatorChoice choice :
                 {SeparatorChoice::User, SeparatorChoice::CommaLocale, SeparatorChoice::Default}) {
                for (const char* from : {"ESP", "ITL", "GRD", "BEF", "LUF", "PTE", "EUR", "DEM"}) {
                    // The target only has to differ from the source, so pesetas stand in when the
                    // source is the euro.
                    legal::Plan p = plan(from, std::string_view(from) == "EUR" ? "ESP" : "EUR", separator);
                    p.separatorChoice = choice;
                    const bool wholeUnits = p.from->decimals == 0;
                    // For "85.000" with the comma as decimal separator, the lone point is not the
                    // decimal one, so only a Default choice in a currency without decimals makes
                    // it ambiguous: refused for ESP, read as 85000 for DEM. For "85,000" the lone
                    // comma is the decimal separator, and every currency refuses it unless the
                    // choice is User.
                    const bool ambiguous = choice != SeparatorChoice::User && c.loneGroupOfThree
                                           && (lone == separator || (choice == SeparatorChoice::Default && wholeUnits));
                    // The texts use just two units, so searching for these two strings is enough
                    // to tell when the unit names a currency other than the source.
                    const bool otherUnit = (text.find("ptas") != std::string_view::npos && p.from->code != "ESP")
                                           || (text.find("€") != std::string_view::npos && p.from->code != "EUR");
                    // The order of the cases is the order of precedence. A text that does not read
                    // is Malformed whatever its unit, and a foreign unit is reported before
                    // ambiguity: "85.000 ptas." as drachmas under a Default comma meets both
                    // conditions and must give OtherCurrency.
                    const Status expected = !reads      ? Status::Malformed
                                            : otherUnit ? Status::OtherCurrency
                                            : ambiguous ? Status::Ambiguous
                                                        : Status::Converted;
                    legal::Converter converter(p);
                    std::string out;
                    EXPECT_EQ(converter.convert(c.text, out), expected)
                        << c.text << " " << from << " separator " << separator << " choice " << int(choice);
                    if (expected != Status::Converted) {
                        EXPECT_EQ(out, "");
                    }
                }
            }
        }
    }
}

// The cases users meet, as they meet them.
TEST(Reading, AmbiguityInEveryLocale)
{
    using legal::SeparatorChoice;
    // Each row fixes the locale as a separator plus how that separator was chosen, since the same
    // text changes meaning with either one. "85,000" pesetas is refused under a comma locale but
    // gives 0,51 euros when the user named the comma; read as thousands it would be 510,86.
    // "1.085,000" passes in a comma locale because its point already shows which separator groups.
    struct Case {
        const char* from;
        char separator;
        SeparatorChoice choice;
        const char* amount;
        const char* result; // "" when refused as ambiguous
    };
    const Case cases[] = {
        // es_ES: the comma is the decimal separator and the point groups.
        {"ESP", ',', SeparatorChoice::CommaLocale, "85,000", ""},
        {"ESP", ',', SeparatorChoice::CommaLocale, "85.000", "510,86"},
        {"EUR", ',', SeparatorChoice::CommaLocale, "85,000", ""},
        {"EUR", ',', SeparatorChoice::CommaLocale, "85.000", "14142810"},
        {"EUR", ',', SeparatorChoice::CommaLocale, "85,50", "14226"},
        {"EUR", ',', SeparatorChoice::CommaLocale, "1.085,000", "180529"},
        // en_US: the point is the decimal separator, only a default.
        {"EUR", '.', SeparatorChoice::Default, "85.000", ""},
        {"EUR", '.', SeparatorChoice::Default, "85,000", "14142810"},
        {"ESP", '.', SeparatorChoice::Default, "85,000", ""},
        // C: the comma, only a default.
        {"ESP", ',', SeparatorChoice::Default, "85.000", ""},
        {"EUR", ',', SeparatorChoice::Default, "85,000", ""},
        {"EUR", ',', SeparatorChoice::Default, "85.000", "14142810"},
        // Given by the user: read as it says.
        {"ESP", ',', SeparatorChoice::User, "85,000", "0,51"},
        {"EUR", '.', SeparatorChoice::User, "85.000", "14143"},
    };
    for (const Case& c : cases) {
        legal::Plan p = plan(c.from, std::string_view(c.from) == "EUR" ? "ESP" : "EUR", c.separator);
        p.separatorChoice = c.choice;
        legal::Converter converter(p);
        std::string out;
        const Status status = converter.convert(c.amount, out);
        // An empty expected result stands for Ambiguous, so no row here can expect any other
        // refusal.
        EXPECT_EQ(status, *c.result ? Status::Converted : Status::Ambiguous) << c.from << " " << c.amount;
        EXPECT_EQ(out, c.result) << c.from << " " << c.amount;
    }
}

// Units as documents write them beside a figure: read when they name the
// source currency, OtherCurrency when they name another; a unit alone is
// no amount.
TEST(Reading, UnitsBesideTheFigure)
{
    struct Case {
        const char* from;
        const char* amount;
        const char* unit;   // the code the unit names; "" for none
        const char* figure; // what is left of the text
    };
    const Case units[] = {
        {"ESP", "100.000 ptas.", "ESP", "100.000"},
        {"ESP", "100.000 Pts", "ESP", "100.000"},
        {"ESP", "Pts. 100.000", "ESP", "100.000"},
        {"ESP", "100.000 pts", "ESP", "100.000"},
        {"ESP", "100.000 ptas", "ESP", "100.000"},
        {"ESP", "100.000 PESETAS", "ESP", "100.000"},
        {"ESP", "1 peseta", "ESP", "1"},
        {"ESP", "Ptas.100.000", "ESP", "100.000"},
        {"ESP", "100.000ESP", "ESP", "100.000"},
        {"ESP", "100.000 \xE2\x82\xA7", "ESP", "100.000"},
        {"EUR", "1.000 €", "EUR", "1.000"},
        {"EUR", "€ 1.000", "EUR", "1.000"},
        {"EUR", "€1.000", "EUR", "1.000"},
        {"EUR", "1.000 EUR", "EUR", "1.000"},
        {"EUR", "1.000 euros", "EUR", "1.000"},
        {"EUR", "1 Euro", "EUR", "1"},
        {"EUR",
         "\xC2\xA0"
         "1.000\xC2\xA0"
         "€	",
         "EUR", "1.000"},
        {"EUR",
         "1.000\xE2\x80\xAF"
         "EUR",
         "EUR", "1.000"},
        {"EUR", "-1.000 €", "EUR", "-1.000"},
        {"EUR", "(1.000) €", "EUR", "(1.000)"},
        {"EUR", "1.000- €", "EUR", "1.000-"},
        {"EUR", "€ -1.000", "EUR", "-1.000"},
        {"DEM", "1.000 dem", "DEM", "1.000"},
        {"SKK", "SKK 1.000", "SKK", "1.000"},
        {"ESP", "1.000", "", "1.000"},
        {"ESP", "mil pesetas", "ESP", "mil"},
        {"ESP", "pesetasx 1", "", "pesetasx 1"},
        {"ESP", "1 xpts", "", "1 xpts"},
        {"ESP", "€", "EUR", ""},
    };
    for (const Case& c : units) {
        const legal::Figure figure = legal::withoutUnit(c.amount);
        EXPECT_EQ(figure.text, c.figure) << c.amount;
        EXPECT_EQ(figure.unit ? figure.unit->code : "", c.unit) << c.amount;
    }
    // A unit alone, as a ledger's currency column holds it.
    const std::pair<const char*, const char*> alone[] = {
        {"ESP", "ESP"}, {"eur", "EUR"},  {"pesetas", "ESP"}, {"Ptas.", "ESP"}, {" pts. ", "ESP"},
        {"PTS", "ESP"}, {"€", "EUR"},    {"Euros", "EUR"},   {"DEM", "DEM"},   {"", ""},
        {"1 €", ""},    {"dólares", ""}, {"ptas..", ""},     {"€ €", ""},
    };
    for (const auto& [text, code] : alone) {
        const legal::Currency* unit = legal::unitAlone(text);
        EXPECT_EQ(unit ? unit->code : "", code) << text;
    }

    struct Conversion {
        const char* from;
        const char* amount;
        Status status;
        const char* result;
    };
    const Conversion conversions[] = {
        {"ESP", "100.000 ptas.", Status::Converted, "601,01"},
        {"ESP", "Pts. 100.000", Status::Converted, "601,01"},
        {"ESP", "-100.000 Pts", Status::Converted, "-601,01"},
        {"EUR", "1.000 €", Status::Converted, "166386"},
        {"EUR", "€ 1.000,50", Status::Converted, "166469"},
        {"EUR", "(1.000) €", Status::Converted, "-166386"},
        {"EUR", "1.000 euros", Status::Converted, "166386"},
        {"ESP", "1.000 €", Status::OtherCurrency, ""},
        {"ESP", "1.000 EUR", Status::OtherCurrency, ""},
        {"EUR", "100.000 ptas.", Status::OtherCurrency, ""},
        {"ESP", "1.000 DEM", Status::OtherCurrency, ""},
        {"ESP", "ptas.", Status::Malformed, ""},
        {"ESP", "€", Status::Malformed, ""},
        {"ESP", "abc €", Status::Malformed, ""},
        {"ESP", "€ 1.000 €", Status::Malformed, ""},
        {"EUR", "(1.000 €)", Status::Malformed, ""},
        {"EUR", "-€ 1.000", Status::Malformed, ""},
        {"EUR", "1.000 € €", Status::Malformed, ""},
        {"ESP", "1.000 ptas..", Status::Malformed, ""},
        {"ESP", "1 000 ptas", Status::Malformed, ""},
    };
    for (const Conversion& c : conversions) {
        legal::Plan p = plan(c.from, std::string_view(c.from) == "EUR" ? "ESP" : "EUR");
        legal::Converter converter(p);
        std::string out;
        EXPECT_EQ(converter.convert(c.amount, out), c.status) << c.from << " " << c.amount;
        EXPECT_EQ(out, c.result) << c.from << " " << c.amount;
        if (c.status == Status::OtherCurrency) {
            ASSERT_NE(converter.lastUnit(), nullptr) << c.amount;
            EXPECT_NE(converter.lastUnit(), p.from) << c.amount;
        }
    }
}

// Totals are exact whatever the lengths and scales added.
TEST(Sum, ExactAcrossScalesSignsAndLengths)
{
    // A Number is a sign, its digits and a scale, so {true, "763199", 2} is -7631,99 and brings
    // the total back to zero, which is written without a sign. The second argument of text() is a
    // minimum of decimals, not a limit: it pads zero to "0,00", yet thirty decimals are still all
    // written when two are asked for.
    legal::Sum sum;
    EXPECT_EQ(sum.text(',', 2), "0,00");
    EXPECT_TRUE(sum.add("7632,85", ','));
    EXPECT_TRUE(sum.add("-0,86", ','));
    EXPECT_EQ(sum.text(',', 2), "7631,99");
    sum.add(legal::Number{true, "763199", 2});
    EXPECT_EQ(sum.text(',', 2), "0,00");
    EXPECT_EQ(sum.text(','), "0");
    sum.add(legal::Number{false, "1", 30});
    EXPECT_EQ(sum.text('.', 2), "0.000000000000000000000000000001");
    // The scales differ by one, so the sum has to be aligned before subtracting: 1 at scale 30
    // less 1 at scale 29 is 1 - 10 = -9 at scale 30.
    sum.add(legal::Number{true, "1", 29});
    EXPECT_EQ(sum.text(',', 0), "-0,000000000000000000000000000009");

    // A thousand times (10^30 - 1) is 10^33 - 1000, far past 64 bits, so the carries have to run
    // along the digits and lengthen the number.
    legal::Sum big;
    for (int i = 0; i < 1000; ++i)
        big.add(legal::Number{false, "999999999999999999999999999999", 0});
    EXPECT_EQ(big.text(','), "999999999999999999999999999999000");

    // Subtracting a larger total must turn the sign, and the total subtracted must keep its own
    // value, which the last check of the test reads again.
    legal::Sum difference;
    difference.add("10,00", ',');
    legal::Sum other;
    other.add("10,01", ',');
    difference.subtract(other);
    EXPECT_EQ(difference.text(',', 2), "-0,01");
    // add() takes plain figures without grouping, so "1.000" is refused here although the
    // converter reads it. A refused text adds nothing, not even the part before the bad character.
    for (const char* bad : {"", "-", "1,", ",5", "1.000", "1,2,3", "a", "1e3"})
        EXPECT_FALSE(other.add(bad, ',')) << bad;
    EXPECT_EQ(other.text(',', 2), "10,01");
}

// One row a currency holds what the law, the windows and the words use.
TEST(Currencies, OneRowHoldsWhatEveryUseNeeds)
{
    EXPECT_EQ(legal::findCurrency("ESP")->rate, conversion::kDefaultRate);
    // Both sides are pointers, so the lookup must ignore case and also return the very same row.
    EXPECT_EQ(legal::findCurrency("esp"), legal::findCurrency("ESP"));
    // The triangulation test counts on the euro being first: it picks national currencies by
    // starting at index 1.
    EXPECT_EQ(legal::currencies().front().code, "EUR");
    for (const legal::Currency& currency : legal::currencies()) {
        SCOPED_TRACE(std::string(currency.code));
        // Zero digits in the rate mark the euro, which has no rate against itself. Any other
        // currency needs a non-zero rate.
        EXPECT_EQ(currency.rate.digits == 0, legal::isEuro(currency));
        EXPECT_TRUE(currency.decimals == 0 || currency.decimals == 2);
        const legal::Names& names = currency.names;
        for (std::string_view name : {names.singular, names.plural, names.subSingular, names.subPlural})
            EXPECT_FALSE(name.empty());
    }
}

TEST(Rates, ReplacedPesetaRateAndItsText)
{
    EXPECT_EQ(legal::rateFromText("166,386"), (legal::Rate{166386, 3}));
    EXPECT_EQ(legal::rateFromText("150.5"), (legal::Rate{1505, 1}));
    EXPECT_EQ(legal::rateFromText("200"), (legal::Rate{200, 0}));
    // Twenty digits would pass a 64-bit integer: refused, never multiplied in.
    for (const char* bad : {"", "0", "000,000", "1000", "1,2345", "166,", ",5", "1.5.0", "-166", "1e2",
                            "99999999999999999999", "1,99999999999999999999", "99999999999999999999,5"})
        EXPECT_FALSE(legal::rateFromText(bad)) << bad;
    EXPECT_EQ(conversion::rateText({1505, 1}, ",", conversion::RateDecimals::AsNeeded), "150,5");
    EXPECT_EQ(conversion::rateText({787564, 6}, ".", conversion::RateDecimals::AsNeeded), "0.787564");

    legal::Plan p = plan("ESP", "EUR");
    p.fromRate = *legal::rateFromText("150,5");
    EXPECT_EQ(convert(p, "1505"), "10,00");
    EXPECT_EQ(convert(p, "1505,7525"), "10,01"); // 10,005 exactly
    EXPECT_EQ(convert(p, "1505,7524"), "10,00");
}

// --cortado must be the window's own text, and --exacto its full value: the
// peseta/euro conversions of the windows over a generated table.
TEST(Window, CutAndExactAgreeWithTheWindows)
{
    // A fixed seed gives the same amounts in every run, so a failure can be repeated.
    std::mt19937_64 random(11);
    for (int rateDigits : {166386, 150500, 1}) {
        const conversion::Rate windowRate{rateDigits};
        for (int k = 0; k < 3000; ++k) {
            // Choosing the length first spreads the amounts over all sizes from one digit to
            // twelve; drawing the number directly would make nearly all of them long. Twelve
            // digits is also a ceiling that matters: at the rate of 0,001 the largest amount gives
            // 999999999999000 euros, still below 10^15, where the windows' payable figure stops
            // matching the lawful one.
            const std::uint64_t magnitude = random() % 12;
            std::uint64_t whole = random() % 10;
            for (std::uint64_t m = 0; m < magnitude; ++m)
                whole = whole * 10 + random() % 10;
            const bool negative = random() % 5 == 0;
            const std::string pesetas = std::to_string(negative ? -std::int64_t(whole) : std::int64_t(whole));
            // Adding 100 and dropping the first character keeps the leading zero: 7 becomes 107
            // and then "07".
            const std::string cents = std::to_string(100 + random() % 100).substr(1);
            // The same amount is spelled twice, because the windows read a point in euros while
            // the converter's plan here expects a comma.
            const std::string eurosPoint = pesetas + "." + cents;
            const std::string eurosComma = pesetas + "," + cents;
            // The windows refuse a zero; the batch converter writes it.
            if (whole == 0)
                continue;

            for (Output output : {Output::Cut, Output::Exact}) {
                legal::Plan toEuros = plan("ESP", "EUR");
                legal::Plan toPesetas = plan("EUR", "ESP");
                // The peseta is the source of one plan and the target of the other, so the
                // replaced rate goes into a different field of each. Scale 3 matches windowRate,
                // which is given in thousandths.
                toEuros.fromRate = toPesetas.toRate = legal::Rate{std::uint32_t(rateDigits), 3};
                toEuros.output = toPesetas.output = output;

                const auto windowEuros = conversion::pesetasToEurosDetail(pesetas, windowRate, ",");
                const auto windowPesetas = conversion::eurosToPesetasDetail(eurosPoint, windowRate, ",");
                const bool cut = output == Output::Cut;
                EXPECT_EQ(convert(toEuros, pesetas), cut ? windowEuros.text : windowEuros.fullText) << pesetas;
                EXPECT_EQ(convert(toPesetas, eurosComma), cut ? windowPesetas.text : windowPesetas.fullText)
                    << eurosComma;
            }
            // The windows' payable figure is the lawful one, both ways.
            legal::Plan toEuros = plan("ESP", "EUR");
            // Both plans are built anew because those in the loop above had their output set to
            // Cut or Exact, and this comparison needs the default lawful output.
            legal::Plan toPesetas = plan("EUR", "ESP");
            toEuros.fromRate = toPesetas.toRate = legal::Rate{std::uint32_t(rateDigits), 3};
            EXPECT_EQ(convert(toEuros, pesetas), conversion::pesetasToEurosDetail(pesetas, windowRate, ",").paymentText)
                << pesetas;
            EXPECT_EQ(convert(toPesetas, eurosComma),
                      conversion::eurosToPesetasDetail(eurosPoint, windowRate, ",").paymentText)
                << eurosComma;
        }
    }
}

// The windows' conversions are the converter's in the window grammar: the
// fields' own reading (blanks and a sign, "5." and "." for euros, an
// exponent, a zero refused, any length), the locale's separator, and read()
// says what convert() would do.
TEST(Window, TheWindowGrammarIsTheWindowsConversion)
{
    const std::string longAmount(60, '7');
    const std::string longZero(5000, '0');
    const std::string_view amounts[] = {
        "1000",
        "  -12",
        "+7",
        "",
        "0",
        "000",
        "-",
        "+",
        ".",
        "5.",
        ".5",
        "1..5",
        "1.2.3",
        "1E3",
        "-1e-10",
        "12x",
        " 1 ",
        "1,5",
        "12.34",
        "0.0000001",
        "1E99999",
        "1E100000",
        "9999999999999999",
        longAmount,
        longZero,
    };
    for (const char* separator : {",", "\xD9\xAB", ""}) {
        for (const conversion::Rate rate : {conversion::kDefaultRate, conversion::Rate{1}, conversion::Rate{0}}) {
            for (const bool toEuros : {true, false}) {
                for (const std::string_view amount : amounts) {
                    SCOPED_TRACE(std::string(amount.substr(0, 20)) + (toEuros ? " to euros" : " to pesetas") + " at "
                                 + std::to_string(rate.digits) + " with '" + separator + "'");
                    const conversion::Conversion window = toEuros ? conversion::pesetasToEuros(amount, rate, separator)
                                                                  : conversion::eurosToPesetas(amount, rate, separator);
                    const conversion::Detail detail = toEuros
                                                          ? conversion::pesetasToEurosDetail(amount, rate, separator)
                                                          : conversion::eurosToPesetasDetail(amount, rate, separator);
                    legal::Plan p = toEuros ? plan("ESP", "EUR") : plan("EUR", "ESP");
                    (toEuros ? p.fromRate : p.toRate) = rate;
                    p.grammar = legal::Grammar::Window;
                    p.shownSeparator = separator;
                    const Status expected = window.outcome == conversion::Outcome::Result      ? Status::Converted
                                            : window.outcome == conversion::Outcome::Malformed ? Status::Malformed
                                                                                               : Status::Empty;
                    for (const Output output : {Output::Cut, Output::Exact}) {
                        p.output = output;
                        legal::Converter converter(p);
                        EXPECT_EQ(converter.read(amount), expected);
                        std::string out = "kept ";
                        EXPECT_EQ(converter.convert(amount, out), expected);
                        EXPECT_EQ(out, "kept " + (output == Output::Cut ? window.text : detail.fullText));
                    }
                    legal::Converter converter(p);
                    std::string shown;
                    std::string full;
                    std::string payment;
                    EXPECT_EQ(converter.convertDetail(amount, shown, full, payment), expected);
                    EXPECT_EQ(shown, detail.text);
                    EXPECT_EQ(full, detail.fullText);
                    EXPECT_EQ(payment, detail.paymentText);
                }
            }
        }
    }
    // The closer look is the window grammar's alone.
    legal::Converter documents(plan("ESP", "EUR"));
    std::string shown;
    std::string full;
    std::string payment;
    EXPECT_EQ(documents.convertDetail("1000", shown, full, payment), Status::Malformed);
    EXPECT_EQ(shown + full + payment, "");
}

// The windows' payable figure is the lawful output's while it is below
// 10^15. From there every text of the windows takes an exponent, and the
// payable figure is the full text: 15 digits rounded once from the exact
// value, not from the rounded figure (1234567890123454,5 is ...45E15, where
// the lawful 1234567890123455 would round again to ...46E15).
TEST(Window, PayableFigureUpToTheExponent)
{
    // The last two rows sit on either side of the limit. 199999999999999998 pesetas at 200 are
    // 999999999999999,99 euros: fifteen digits round that to 1E15, but the payable figure stays
    // below 10^15 and keeps its cents. One peseta more gives ...999,995, the cent rounds up to
    // 10^15, and the payable figure becomes the full text.
    struct Row {
        const char* from;
        const char* amount; // with ","; the windows get it with "."
        std::uint32_t rate; // thousandths
        const char* lawful;
        const char* full;
        const char* payment;
    };
    const Row rows[] = {
        {"EUR", "999999999999998,5", 1000, "999999999999999", "999999999999999", "999999999999999"},
        {"EUR", "999999999999999,4", 1000, "999999999999999", "999999999999999", "999999999999999"},
        {"EUR", "999999999999999,49999", 1000, "999999999999999", "999999999999999", "999999999999999"},
        {"EUR", "999999999999999,5", 1000, "1000000000000000", "1E15", "1E15"},
        {"EUR", "999999999999999,99999999999999", 1000, "1000000000000000", "1E15", "1E15"},
        {"EUR", "-999999999999999,5", 1000, "-1000000000000000", "-1E15", "-1E15"},
        {"EUR", "1000000000000000", 1000, "1000000000000000", "1E15", "1E15"},
        {"EUR", "1234567890123454,5", 1000, "1234567890123455", "1,23456789012345E15", "1,23456789012345E15"},
        // Euros at 200 pesetas: the cent decides, the 15 digits do not.
        {"ESP", "199999999999999998", 200000, "999999999999999,99", "1E15", "999999999999999,99"},
        {"ESP", "199999999999999999", 200000, "1000000000000000,00", "1E15", "1E15"},
    };
    for (const Row& row : rows) {
        const bool toEuros = std::string_view(row.from) == "ESP";
        legal::Plan p = toEuros ? plan("ESP", "EUR") : plan("EUR", "ESP");
        (toEuros ? p.fromRate : p.toRate) = legal::Rate{row.rate, 3};
        EXPECT_EQ(convert(p, row.amount), row.lawful) << row.amount;

        std::string point = row.amount;
        // Changing the comma alone is enough, as none of these amounts has thousands separators.
        std::replace(point.begin(), point.end(), ',', '.');
        const conversion::Rate windowRate{row.rate};
        const auto window = toEuros ? conversion::pesetasToEurosDetail(point, windowRate, ",")
                                    : conversion::eurosToPesetasDetail(point, windowRate, ",");
        EXPECT_EQ(window.fullText, row.full) << row.amount;
        EXPECT_EQ(window.paymentText, row.payment) << row.amount;
    }
}

// Cutting only removes decimals, so 1663,86 is not padded to three. A positive exponent survives
// the cut, while 1,66386E-5 becomes "0,000" because its first three decimals are zeros. A plain
// zero is written as "0", where the windows would refuse it.
TEST(Window, ScientificAndTinyResults)
{
    legal::Plan toPesetas = plan("EUR", "ESP");
    toPesetas.output = Output::Cut;
    EXPECT_EQ(convert(toPesetas, "10"), "1663,86");
    EXPECT_EQ(convert(toPesetas, "10000000000000000000000000000000000000000"), "1,663E42");
    EXPECT_EQ(convert(toPesetas, "0,0000001"), "0,000");
    EXPECT_EQ(convert(toPesetas, "0"), "0");
    toPesetas.output = Output::Exact;
    EXPECT_EQ(convert(toPesetas, "0,0000001"), "1,66386E-5");
    EXPECT_EQ(convert(toPesetas, "-5,5"), "-915,123");
}

// Round half up in integers: the test's own reference, on 128 bits.
__extension__ typedef __int128 Wide;

// Divides the magnitude and puts the sign back afterwards, which sends halves away from zero on
// both sides: 5 / 10 gives 1 and -5 / 10 gives -1. The denominator must be positive, since only
// the numerator's sign is handled.
Wide roundedQuotient(Wide numerator, Wide denominator)
{
    const bool negative = numerator < 0;
    const Wide n = negative ? -numerator : numerator;
    Wide q = n / denominator;
    // Comparing twice the remainder with the denominator finds the half exactly, without
    // fractions, and also for odd denominators.
    if (2 * (n % denominator) >= denominator)
        ++q;
    return negative ? -q : q;
}

// Ten to the power n, and 1 when n is zero or negative. Nothing checks for overflow, so n has to
// stay small enough for 128 bits together with whatever the caller multiplies.
Wide power(int n)
{
    Wide p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Writes an integer as a decimal text with a comma, reading the last `decimals` digits as the
// fraction. Zero gets no minus, since the sign comes from n itself.
std::string fixed(Wide n, int decimals)
{
    const bool negative = n < 0;
    std::string reversed;
    Wide m = negative ? -n : n;
    // Digits come out lowest first and are reversed at the end. The second condition keeps the
    // loop going past the comma, so there is at least one integer digit: 5 with two decimals
    // collects "5", "0", ",", "0" and ends as "0,05".
    for (int k = 0; m > 0 || k <= decimals; ++k, m /= 10) {
        if (k == decimals && decimals > 0)
            reversed.push_back(',');
        reversed.push_back(char('0' + int(m % 10)));
    }
    if (negative)
        reversed.push_back('-');
    return {reversed.rbegin(), reversed.rend()};
}

// Between two national currencies: the euro amount rounded to N decimals
// (a reference on integers), then the library's own conversion from the
// euro, must give what the triangulated conversion gives; without N the
// intermediate is exact.
TEST(Triangulation, EqualsTwoStepsThroughTheEuro)
{
    std::mt19937_64 random(3);
    const auto all = legal::currencies();
    for (int k = 0; k < 4000; ++k) {
        // Starting at index 1 leaves out the euro, so both ends are national currencies and the
        // conversion really has an amount in the middle.
        const legal::Currency& from = all[1 + random() % (all.size() - 1)];
        const legal::Currency& to = all[1 + random() % (all.size() - 1)];
        if (&from == &to)
            continue;
        // Amounts run from -100000000,00 to 899999999,99, so about one in ten is negative. This
        // bound also leaves room in 128 bits for the powers of ten and the second rate multiplied
        // in below.
        const std::int64_t cents = std::int64_t(random() % 100'000'000'000) - 10'000'000'000;
        const std::string amount = fixed(cents, 2);
        const auto r1 = Wide(from.rate.digits);
        const auto r2 = Wide(to.rate.digits);

        for (int n : {3, 4, 6, 9}) {
            // euros = cents / 100 / (r1 / 10^k1), to n decimals.
            const Wide euros = roundedQuotient(cents * power(from.rate.scale + n), r1 * 100);
            // The intermediate goes back through the converter as text. With n = 3 it can look
            // like "1,234", which is accepted only because the plan's separator choice counts as
            // given by the user.
            const std::string eurosText = fixed(euros, n);
            const std::string twoSteps = convert(plan("EUR", to.code), eurosText);

            legal::Plan triangulated = plan(from.code, to.code);
            // Sets the decimals to which the euro amount is rounded before the second step. A plan
            // without this setting keeps that amount exact, as the last check in the loop
            // requires.
            triangulated.triangulation = n;
            EXPECT_EQ(convert(triangulated, amount), twoSteps) << from.code << " " << amount << " N=" << n;
            EXPECT_EQ(convert(triangulated, amount, Path::General), twoSteps) << from.code << " " << amount;
        }
        // Exact: cents x 10^k1 x r2 / (100 x r1 x 10^k2), to the sub-unit.
        const Wide exact =
            roundedQuotient(cents * power(from.rate.scale + to.decimals) * r2, 100 * r1 * power(to.rate.scale));
        // One division at the very end means one rounding, done at the target's last decimal.
        EXPECT_EQ(convert(plan(from.code, to.code), amount), fixed(exact, to.decimals)) << from.code << " " << amount;
    }
}

// The integer path and the digit-string path agree everywhere the integer
// path reaches, including its edge of 18 digits and long decimal tails.
TEST(Paths, FastAndGeneralAgree)
{
    std::mt19937_64 random(7);
    const auto all = legal::currencies();
    for (int k = 0; k < 20000; ++k) {
        const legal::Currency& from = all[random() % all.size()];
        const legal::Currency& to = all[random() % all.size()];
        if (&from == &to)
            continue;
        legal::Plan p = plan(from.code, to.code);
        // Rounding the intermediate makes sense only when neither side is the euro. About half of
        // those pairs get it, with 3 to 10 decimals; the rest stay exact.
        if (!legal::isEuro(from) && !legal::isEuro(to) && random() % 2)
            p.triangulation = 3 + int(random() % 8);
        std::string amount = random() % 3 == 0 ? "-" : "";
        // One to nineteen integer digits, so some amounts fall on each side of the 18-digit edge
        // even before decimals add to the length. The first digit may be zero, which tests leading
        // zeros as well.
        const int integers = 1 + int(random() % 19);
        for (int i = 0; i < integers; ++i)
            amount.push_back(char('0' + random() % 10));
        // Zero to twenty-four decimals; with none, the comma is left out too, because "5," would
        // be refused.
        const int decimals = int(random() % 25);
        if (decimals > 0) {
            amount.push_back(',');
            for (int i = 0; i < decimals; ++i)
                amount.push_back(char('0' + random() % 10));
        }
        // The texts are compared whole, so a sign, a decimal or a refusal on just one of the paths
        // shows up as a difference.
        EXPECT_EQ(convert(p, amount, Path::Fastest), convert(p, amount, Path::General))
            << from.code << " -> " << to.code << " " << amount;
    }
}

// Amounts as the windows and their pages write them, thousands grouped by
// the other separator; a text that is not a plain fixed figure is left as
// it is.
TEST(Grouped, WholePartInThrees)
{
    struct Case {
        const char* fixed;
        const char* separator;
        const char* grouped;
    } cases[] = {
        {"1000000", ",", "1.000.000"},
        {"-1234,5", ",", "-1.234,5"},
        {"999", ",", "999"},
        {"1000,00", ",", "1.000,00"},
        {"1000000.5", ".", "1,000,000.5"},
        {"0,05", ",", "0,05"},
        {"123456", ",", "123.456"},
        {"1E42", ",", "1E42"},
        {"", ",", ""},
        {"-", ",", "-"},
        {",5", ",", ",5"},
        {"12,3,4", ",", "12,3,4"},
        // A separator a locale gives, of any length in UTF-8: Arabic's U+066B
        // takes two bytes; a comma beside it groups.
        {"1000000\xD9\xAB"
         "5",
         "\xD9\xAB",
         "1,000,000\xD9\xAB"
         "5"},
        {"-1234\xD9\xAB"
         "50",
         "\xD9\xAB",
         "-1,234\xD9\xAB"
         "50"},
        {"999\xD9\xAB"
         "9",
         "\xD9\xAB",
         "999\xD9\xAB"
         "9"},
        {"1000,5", "\xD9\xAB", "1000,5"},
        {"12\xD9\xAB"
         "3\xD9\xAB"
         "4",
         "\xD9\xAB",
         "12\xD9\xAB"
         "3\xD9\xAB"
         "4"},
        {"1000\xD9", "\xD9\xAB", "1000\xD9"},
        {"1000000.5", "", "1,000,000.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(legal::grouped(c.fixed, c.separator), c.grouped) << c.fixed;
}

} // namespace
