// SPDX-License-Identifier: MIT
#include "price_index/price_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <fstream>
#include <sstream>

using namespace price_index;

namespace {

// Each test reads the library's one shipped series through this reference. Nothing here changes
// it: extendedWith() answers with a series of its own, and the tests go on comparing against
// shipped().last() after calling it.
const Series& shipped()
{
    return Series::shipped();
}

// Turns a test's own month text into a Month. Text that does not parse fails the test without
// stopping it, and the caller goes on with a default Month instead of reading an empty optional.
Month month(std::string_view iso)
{
    const std::optional<Month> read = parseMonth(iso);
    EXPECT_TRUE(read) << iso;
    return read.value_or(Month{});
}

// For pairs that must have a variation. A refusal is recorded as a failure naming both months, and
// a default Variation comes back so that a table of cases can run on to its end. Tests of refusals
// call variation() themselves.
Variation variationOf(const Series& series, std::string_view from, std::string_view to)
{
    const Result<Variation> result = variation(series, month(from), month(to));
    EXPECT_TRUE(result) << from << " -> " << to;
    return result ? *result : Variation{};
}

// CAMBIX_IPC_FIXTURES has to be a string the build defines, the directory of the fixtures. The
// file is opened in binary so that its line endings reach the reader unchanged. A file that cannot
// be opened leaves the text empty, and that is what the check catches: a wrong path fails here
// under the fixture's name, not later as a puzzling parse error.
std::string fixture(std::string_view name)
{
    std::ifstream file(std::string(CAMBIX_IPC_FIXTURES) + "/" + std::string(name), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
}

// The result is dereferenced without a look at it, so a test may ask just for codes that
// findCurrency() knows. DEM is one of them, although update() refuses it.
const legal::Currency& currency(std::string_view code)
{
    return *legal::findCurrency(code);
}

// INE's DATOS_TABLA answer: a list of series.
std::string table(std::initializer_list<std::string_view> series)
{
    // The text starts as one character, the bracket, so a size above 1 means that a series is
    // already in and a comma is due before the next. With {a, b} the result is [a,b], and with a
    // single series there is no comma.
    std::string text = "[";
    for (std::string_view one : series)
        text.append(text.size() > 1 ? "," : "").append(one);
    return text + "]";
}

// `text` with `what` replaced by `with`, which must be there.
std::string replaced(std::string text, std::string_view what, std::string_view with)
{
    // The first occurrence alone is replaced. The cases on INE's JSON count on it: its newest
    // month comes first, so replacing a text that each record repeats, such as "Secreto":false},
    // changes record 1. When the text is not there the check fails and the input comes back whole,
    // so a fixture that has changed shape cannot pass unnoticed.
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

// INE's JSON as INE writes it, on one line.
std::string oneLine(std::string text)
{
    // Just the newlines go, and the spaces that indent a record stay. That is why a case below
    // looks for a comma and two spaces before a record's opening brace.
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
}

// INE's table export: the fixture's header, then a row per month given,
// "2026M10;105,321" ("2026M11;" for a month not yet published).
std::string ineTable(std::initializer_list<std::string_view> periods, char delimiter = ';')
{
    // The rows end in CRLF, as the header does. Each period given supplies the last two fields of
    // its row, the month and the figure, so a text with more separators makes a row with too many
    // fields.
    std::string text = "Grupos ECOICOP;Tipo de dato;Periodo;Total\r\n";
    for (std::string_view period : periods)
        text += "Índice general;Índice;" + std::string(period) + "\r\n";
    // The delimiter is changed over the finished text, so header and rows cannot disagree. The
    // decimal commas are left alone, since only semicolons are replaced. A period that already
    // holds tabs keeps them: "2026M09\t104,978\t1" after the two fixed fields gives a row of 5
    // fields under a header of 4.
    std::replace(text.begin(), text.end(), ';', delimiter);
    return text;
}

// Our CSV shape with one figure a month from `first`.
std::string ourCsv(Month first, std::initializer_list<std::string_view> figures)
{
    std::string text = "mes,indice_base2025\n";
    // Counting by ordinal carries the months over a year's end: two figures from 2026-12 are
    // written as 2026-12 and 2027-01.
    int ordinal = first.ordinal();
    for (std::string_view figure : figures)
        text += isoText(Month::fromOrdinal(ordinal++)) + "," + std::string(figure) + "\n";
    return text;
}

// The series of `figures`, one a month from `first`, as a file gives them
// but without the rules between months: each is read alone, so that a jump
// no file may have can be put in a series.
Series seriesOf(Month first, std::initializer_list<std::string_view> figures)
{
    // The DataFile is filled by hand, field by field in the order shape, first month, figures,
    // places. The figures and the places must grow together, one of each for every month.
    DataFile file{DataFile::Shape::OurCsv, first, {}, {}};
    int ordinal = first.ordinal();
    for (std::string_view figure : figures) {
        // A file of one month gives the reader no earlier month to compare with, so its limit on
        // the change between months cannot apply. The figure still goes through the real parser
        // and gets the same scale as any other.
        const Result<DataFile> one = readDataFile(ourCsv(Month::fromOrdinal(ordinal++), {figure}));
        EXPECT_TRUE(one) << figure;
        file.figures.push_back(one ? one->figures.front() : 0);
        file.places.push_back(file.places.size() + 2);
    }
    return Series::fromDataFile(file);
}

} // namespace

// Both ends are tested from the two sides: the first and last months, and the month next to each
// on the outside, for which source() must have nothing. New shipped data moves the last month, and
// with it the messages below that spell out the range.
TEST(Series, CoversMarch1954ToTheLastMonthOfTheData)
{
    EXPECT_EQ(shipped().first(), (Month{1954, 3}));
    EXPECT_EQ(shipped().last(), (Month{2026, 9}));
    EXPECT_FALSE(shipped().source(Month{1954, 2}));
    EXPECT_FALSE(shipped().source(Month{2026, 10}));
}

// The figures as data/ipc has them, and the coefficient of each base-2025
// month's calendar month.
TEST(Series, KeepsEachMonthsPublishedFigureInItsBase)
{
    // A row that leaves out the separator gets the Spanish comma. The literals with a two-byte
    // separator are broken in pieces because a hexadecimal escape takes in all the hexadecimal
    // digits after it: \xAB followed directly by 282 would be read as one escape too large for a
    // char.
    struct Case {
        const char* month;
        const char* figure;
        bool base2025;
        const char* coefficient;
        const char* separator = ",";
    } cases[] = {
        {"1954-03", "3,282", false, "0,000"},
        {"2001-12", "136,978", false, "0,000"},
        {"2002-01", "58,717", true, "2,341468"},
        {"2015-03", "78,470", true, "2,339811"},
        {"2026-09", "104,978", true, "2,348744"},
        // A locale's separator of two bytes, Arabic's U+066B, written whole
        // and followed by the same three decimals at least.
        {"1954-03",
         "3\xD9\xAB"
         "282",
         false,
         "0\xD9\xAB"
         "000",
         "\xD9\xAB"},
        {"2026-09",
         "104\xD9\xAB"
         "978",
         true,
         "2\xD9\xAB"
         "348744",
         "\xD9\xAB"},
    };
    for (const Case& c : cases) {
        // source() is dereferenced directly, so each month listed must lie within the shipped
        // data.
        const IndexSource source = *shipped().source(month(c.month));
        // At least three decimals are written and up to six where the value has them: 78,470 keeps
        // its final zero, while the coefficient 2,341468 shows all six. A base-1992 month has no
        // coefficient of its own and carries a zero, written 0,000.
        EXPECT_EQ(publishedText(source.figure, c.separator), c.figure) << c.month;
        EXPECT_EQ(source.base2025, c.base2025) << c.month;
        EXPECT_EQ(publishedText(source.coefficient, c.separator), c.coefficient) << c.month;
    }
}

TEST(Variation, InesPublishedAnswers)
{
    // The expected percentages have one decimal because a variation is held in whole tenths of a
    // percent. From 2022-02 to 2022-03 the figures go from 88,167 to 90,837, a rise of 3,028 %,
    // held as 30 tenths and written 3,0.
    struct Case {
        const char* from;
        const char* to;
        const char* percent;
        const char* separator = ",";
    } cases[] = {
        // INE's calculator (data/ipc/README.md)
        {"1987-04", "1997-04", "62,5"},
        {"2001-05", "2021-05", "44,6"},
        {"2002-08", "2003-08", "3,0"},
        // Across the link, by the coefficient of the later month's calendar
        // month (June's): September's would give 127,3, and the base-2025
        // figure alone would not be on the same scale at all.
        {"1991-09", "2022-06", "125,9"},
        // INE's monthly press releases: months of one base are compared by
        // their own figures, with no coefficient.
        {"2018-12", "2019-01", "-1,3"},
        {"2019-12", "2020-01", "-1,0"},
        {"2022-02", "2022-03", "3,0"},
        {"2022-05", "2022-06", "1,9"},
        {"2022-12", "2023-01", "-0,2"},
        {"2024-06", "2024-07", "-0,5"},
        // with a locale's separator
        {"2001-05", "2021-05",
         "44\xD9\xAB"
         "6",
         "\xD9\xAB"},
        {"2018-12", "2019-01",
         "-1\xD9\xAB"
         "3",
         "\xD9\xAB"},
        {"2022-02", "2022-03", "3.0", "."},
    };
    // The text is compared and not the number of tenths, so the sign, the separator and the
    // decimal of a round figure such as 3,0 are tested along with the sum.
    for (const Case& c : cases)
        EXPECT_EQ(percentText(variationOf(shipped(), c.from, c.to).tenths, c.separator), c.percent)
            << c.from << " -> " << c.to;
}

// INE's published monthly and annual rates of the general index, every
// month from 2002-01 to the last of the data (fixtures/ine_variaciones.md
// says where they come from), against the variation of the month before and
// of the same month a year before. The monthly rate of 2002-01 and the
// annual rates of 2002 cross the link.
TEST(Variation, InesPublishedMonthlyAndAnnualRates)
{
    // The months whose published rate the published figures do not give.
    // Listed with the reason, not bent to.
    struct Known {
        // An exception is one month and one kind of rate: listing the monthly rate of 2017-01 does
        // not excuse its annual rate. The reason is printed if the entry ever stops being an
        // exception.
        const char* month;
        bool annual;
        const char* why;
    };
    const Known known[] = {
        // INE computes its rates from indices with more decimals than it
        // publishes: the published figures give a ratio within a hair of a
        // half, which rounds to the other side.
        {"2017-01", false, "80,338 → 79,896: -0,5502 %, INE -0,5"},
        {"2020-09", false, "81,540 → 81,662: +0,1496 %, INE +0,2"},
        {"2022-12", false, "92,669 → 92,808: +0,14999 %, INE +0,2"},
        // Across the link. INE published January 2002's monthly rate on its
        // new base-2001 series, which has a December 2001 of its own. Its
        // calculator, and Cambix, compare January 2002 times January's
        // coefficient with December 2001 in base 1992: +0,4 %. The annual
        // rates of 2002, which cross the same link, all agree.
        {"2002-01", false, "136,978 (base 1992) → 58,717 × 2,341468: +0,369 %, INE -0,1"},
    };
    std::istringstream rows(fixture("ine_variaciones.csv"));
    std::string line;
    std::getline(rows, line);
    // The rows are cut by position further down, so the header is checked first. With the columns
    // in another order the monthly rates would be compared with the annual ones, and the test
    // stops here instead of failing on every row.
    ASSERT_EQ(line, "mes,variacion_mensual,variacion_anual");
    int months = 0;
    Month last{};
    while (std::getline(rows, line)) {
        // Two commas cut the row in three: the month before the first, the monthly rate between
        // them, the annual rate after the second. The two rates go into an array in that order so
        // that the flag annual can serve as its index, false for 0 and true for 1.
        const std::size_t first = line.find(',');
        const std::size_t second = line.find(',', first + 1);
        const Month m = month(line.substr(0, first));
        const std::string published[2] = {line.substr(first + 1, second - first - 1), line.substr(second + 1)};
        for (bool annual : {false, true}) {
            // Going back by ordinal crosses the year: for 2002-01 the month before is 2001-12 and
            // the same month a year before is 2001-01, both in the earlier base, so both rates of
            // that row need the link.
            const Month from = Month::fromOrdinal(m.ordinal() - (annual ? 12 : 1));
            // Written with a point, since this file uses the comma to separate its columns.
            std::string computed = percentText(variationOf(shipped(), isoText(from), isoText(m)).tenths, ".");
            // The search ends at the array's end for a month and rate that are not listed, and the
            // pointer is dereferenced only after a comparison with that end.
            const Known* listed = std::find_if(std::begin(known), std::end(known), [&](const Known& k) {
                return k.month == isoText(m) && k.annual == annual;
            });
            // A listed exception must really differ. If the data or the arithmetic change so that
            // it agrees with INE, the test fails until the entry is taken out, and the list cannot
            // hold exceptions that are no longer needed.
            if (listed != std::end(known))
                EXPECT_NE(computed, published[annual]) << "listed (" << listed->why << ") but matches: " << isoText(m);
            else
                EXPECT_EQ(computed, published[annual]) << (annual ? "annual " : "monthly ") << isoText(m);
        }
        ++months;
        last = m;
    }
    // The last month and the count guard the loop itself, which would pass without comparing
    // anything on a file with no rows. Counting both ends, 2002-01 to 2026-09 is 24 years of 12
    // months and 9 more, 297 rows. New shipped months need their rows in the fixture too.
    EXPECT_EQ(last, shipped().last());
    EXPECT_EQ(months, shipped().last().ordinal() - kFirstEuroMonth.ordinal() + 1);
}

// What the window and the justificante show of each month: the figures INE
// publishes, and across the link the coefficient and the product.
TEST(Variation, DescribesTheFiguresItCompared)
{
    // The coefficient goes with the base-2025 month, whichever side it is on: with the later month
    // from 1991-09 to 2022-06, and with the starting month when going back from 2026-09 to
    // 1985-01. The other side shows its plain figure.
    struct Case {
        const char* from;
        const char* to;
        bool linked;
        const char* fromText;
        const char* toText;
        const char* separator = ",";
    } cases[] = {
        {"2022-02", "2022-03", false, "88,167 (base 2025)", "90,837 (base 2025)"},
        {"1987-04", "1997-04", false, "74,399 (base 1992)", "120,869 (base 1992)"},
        {"1991-09", "2022-06", true, "96,233 (base 1992)",
         "93,118 (base 2025) × 2,334158 (coeficiente de enlace de junio) = 217,352124644"},
        {"2026-09", "1985-01", true,
         "104,978 (base 2025) × 2,348744 (coeficiente de enlace de septiembre) = 246,566447632", "63,438 (base 1992)"},
        {"2026-09", "1985-01", true,
         "104\xD9\xAB"
         "978 (base 2025) × 2\xD9\xAB"
         "348744 (coeficiente de enlace de septiembre) = 246\xD9\xAB"
         "566447632",
         "63\xD9\xAB"
         "438 (base 1992)",
         "\xD9\xAB"},
    };
    for (const Case& c : cases) {
        const Variation v = variationOf(shipped(), c.from, c.to);
        EXPECT_EQ(v.linked, c.linked) << c.from;
        // The flag picks the side described, false for the starting month and true for the final
        // one. The product is written in full, three decimals times six giving nine: 93,118 ×
        // 2,334158 = 217,352124644. Rounding it would show a sum that a reader could not repeat.
        EXPECT_EQ(indexDescription(v, false, c.separator), c.fromText) << c.from;
        EXPECT_EQ(indexDescription(v, true, c.separator), c.toText) << c.to;
    }
}

// Three signs of result: a rise, a fall and no change. January 2002 back to December 2001 crosses
// the link, 58,717 × 2,341468 = 137,484 against 136,978, a fall of 0,368 % written -0,4. The same
// month on both sides is allowed and gives 0,0 with no sign.
TEST(Variation, IsWrittenAsInesSentence)
{
    EXPECT_EQ(variationSentence(variationOf(shipped(), "2001-05", "2021-05")),
              "IPC general, de mayo de 2001 a mayo de 2021: 44,6 %");
    EXPECT_EQ(variationSentence(variationOf(shipped(), "2002-01", "2001-12")),
              "IPC general, de enero de 2002 a diciembre de 2001: -0,4 %");
    EXPECT_EQ(variationSentence(variationOf(shipped(), "2015-03", "2015-03")),
              "IPC general, de marzo de 2015 a marzo de 2015: 0,0 %");
}

// Figures chosen so that the variation lands exactly on a half: 100 to
// 100.15 is +0,15 %, 100 to 99.85 is -0,15 %. The same calendar month a year
// apart, so that the coefficient cancels out.
TEST(Variation, AnExactHalfRoundsAwayFromZero)
{
    // The last figure stands for 2025-01, the thirteenth month, and is compared with the 100 of
    // 2024-01. With 100.25 the change is 2,5 tenths and rounds to 3. With 100.149999 it is 1,49999
    // tenths and rounds to 1, which a rounding in two steps could turn into 2.
    struct Case {
        const char* last;
        int tenths;
    } cases[] = {
        {"100.15", 2}, {"99.85", -2}, {"100.149999", 1}, {"99.850001", -1}, {"100.05", 1},
        {"99.95", -1}, {"100.25", 3}, {"100.000001", 0}, {"200", 1000},
    };
    for (const Case& c : cases) {
        // The months between rise gently to 111 and take no part in the result. The last step,
        // from 111 to a figure near 100 or to 200, is more than the 5 % a file may have, so the
        // series comes from seriesOf() and not from reading one file of 13 months.
        const Series series = seriesOf(
            {2024, 1}, {"100", "101", "102", "103", "104", "105", "106", "107", "108", "109", "110", "111", c.last});
        EXPECT_EQ(variationOf(series, "2024-01", "2025-01").tenths, c.tenths) << c.last;
    }
}

// Each refusal is one month beyond an end of the data, first as the starting month and then as the
// final one. The error carries the month at fault, so the message names the right one of the two.
TEST(Variation, RefusesAMonthOutsideTheData)
{
    const Result<Variation> before = variation(shipped(), Month{1954, 2}, Month{2000, 1});
    ASSERT_FALSE(before);
    EXPECT_EQ(message(before.error()),
              "no hay IPC de febrero de 1954: los meses van de marzo de 1954 a septiembre de 2026.");
    const Result<Variation> after = variation(shipped(), Month{2000, 1}, Month{2026, 10});
    ASSERT_FALSE(after);
    EXPECT_EQ(after.error().month, (Month{2026, 10}));
}

TEST(Update, InesExamplesToTheCent)
{
    // The variation is applied as published, rounded to tenths of a percent. For 1985-01 to
    // 2026-09 it is 288,7 %, so 1000 pesetas are 1000 / 166,386 × 3,887 = 23,3613, written 23,36.
    // Going back is not the inverse of going forward: 1446 × 0,692 = 1000,632, not 1000.
    struct Case {
        const char* amount;
        const char* from;
        const char* to;
        const char* fromMonth;
        const char* toMonth;
        const char* result;
        char read = ',';           // the amount's decimal separator
        const char* written = ","; // the result's
    } cases[] = {
        {"1000", "ESP", "EUR", "1985-01", "2026-09", "23,36"},
        {"1000", "EUR", "EUR", "2001-05", "2021-05", "1446,00"},
        {"1.000 ptas.", "ESP", "ESP", "1987-04", "1997-04", "1625"},
        {"1000", "EUR", "ESP", "2001-05", "2021-05", "240594"}, // 1446 x 166,386 = 240594,156
        {"-1000", "ESP", "EUR", "1985-01", "2026-09", "-23,36"},
        {"(1.000)", "EUR", "EUR", "2001-05", "2021-05", "-1446,00"},
        {"0", "ESP", "EUR", "1985-01", "2026-09", "0,00"},
        {"1446", "EUR", "EUR", "2021-05", "2001-05", "1000,63"}, // back in time: -30,8 %
        // INE's monthly rate for September 2026, +0,3 %
        {"1000", "EUR", "EUR", "2026-08", "2026-09", "1003,00"},
        // As the windows ask: the amount read with its point, the result
        // written with the locale's separator.
        {"1000", "ESP", "EUR", "1985-01", "2026-09",
         "23\xD9\xAB"
         "36",
         '.', "\xD9\xAB"},
        {"1446", "EUR", "EUR", "2021-05", "2001-05",
         "1000\xD9\xAB"
         "63",
         '.', "\xD9\xAB"},
        {"1000.00", "EUR", "EUR", "2001-05", "2021-05", "1446.00", '.', "."},
    };
    for (const Case& c : cases) {
        const Variation v = variationOf(shipped(), c.fromMonth, c.toMonth);
        // The currency of the result decides its decimals: euros are written with two and pesetas
        // with none. Points between thousands, a trailing "ptas." and parentheses for a negative
        // amount are all accepted in the text read.
        const Result<std::string> updated =
            update(c.amount, currency(c.from), currency(c.to), v.tenths, c.read, c.written);
        // An ASSERT, because the next line dereferences the result. It leaves the whole test, so
        // the cases after a refused amount do not run.
        ASSERT_TRUE(updated) << c.amount;
        EXPECT_EQ(*updated, c.result) << c.amount << " " << c.from << " " << c.fromMonth;
    }
}

// Amounts that land on a half of the last unit kept, and long ones.
TEST(Update, RoundsOnceHalfAwayFromZero)
{
    // The tenths are given directly, without a pair of months, so that each amount lands where it
    // is wanted. 5 pesetas at -900 tenths, that is -90 %, are 0,5 and round to 1. An amount of
    // 0,0049 must give 0,00: rounded first to 0,005 and then to cents it would come out as 0,01.
    struct Case {
        const char* amount;
        const char* from;
        const char* to;
        int tenths;
        const char* result;
    } cases[] = {
        {"0,005", "EUR", "EUR", 0, "0,01"},
        {"-0,005", "EUR", "EUR", 0, "-0,01"},
        {"0,0049", "EUR", "EUR", 0, "0,00"},
        {"5", "ESP", "ESP", -900, "1"},      // 0,5 pesetas
        {"83,193", "ESP", "EUR", 0, "0,50"}, // 83,193 / 166,386 is 0,5 exactly
        {"1", "EUR", "EUR", 5, "1,01"},      // 1,005
        {"-1", "EUR", "EUR", 5, "-1,01"},
        {"1", "EUR", "ESP", 0, "166"}, // 166,386
        {"3", "EUR", "ESP", 0, "499"}, // 499,158
        {"123456789012345678901234567890", "EUR", "EUR", 1000, "246913578024691357802469135780,00"},
    };
    for (const Case& c : cases) {
        // These cases need exact decimal arithmetic. In binary floating point 1,005 is held as
        // slightly less and would round to 1,00 instead of 1,01, and the amount of 30 digits fits
        // neither a double nor a 64-bit integer without losing digits.
        const Result<std::string> updated = update(c.amount, currency(c.from), currency(c.to), c.tenths, ',', ",");
        ASSERT_TRUE(updated) << c.amount;
        EXPECT_EQ(*updated, c.result) << c.amount;
    }
}

// Two refusals with different causes: a known currency the index does not serve, and a text that
// is no amount in a currency it does serve. The messages name the offending code or text.
TEST(Update, OnlyPesetasAndEuros)
{
    const Result<std::string> updated = update("1000", currency("DEM"), currency("EUR"), 10, ',', ",");
    ASSERT_FALSE(updated);
    EXPECT_EQ(updated.error().fault, Fault::NotUpdatable);
    EXPECT_EQ(message(updated.error()), "solo se pueden actualizar con el IPC pesetas y euros, no DEM.");
    const Result<std::string> unread = update("mil", currency("ESP"), currency("EUR"), 10, ',', ",");
    ASSERT_FALSE(unread);
    EXPECT_EQ(message(unread.error()), "«mil» no es un importe.");
}

TEST(Month, OptionsTakeYearDashMonthOnly)
{
    EXPECT_EQ(parseMonth("2001-05"), (Month{2001, 5}));
    // Near misses of the one form accepted: one digit for the month, a month 13 or 00, the order
    // reversed, another separator, a space before, a day after, and nothing at all.
    for (const char* text : {"2001-5", "2001-13", "2001-00", "01-2001", "2001/05", " 2001-05", "2001-05-01", ""})
        EXPECT_FALSE(parseMonth(text)) << text;
}

TEST(Month, LedgersAreReadAsSpanishLedgersWriteThem)
{
    // A year of two digits falls between 1954 and 2053, so that 54 is 1954, 00 is 2000 and 53 is
    // 2053. The window starts in the year of the first shipped month. Six digits together are the
    // year and then the month, as in 198704.
    struct Case {
        const char* text;
        Month month;
    } cases[] = {
        {"1987-04", {1987, 4}},        {"1987/4", {1987, 4}},
        {"1987-04-15", {1987, 4}},     {"04/1987", {1987, 4}},
        {"4/1987", {1987, 4}},         {"04-87", {1987, 4}},
        {"15/04/1987", {1987, 4}},     {"15-04-1987", {1987, 4}},
        {"15.04.1987", {1987, 4}},     {"1/4/87", {1987, 4}},
        {"29/02/2000", {2000, 2}},     {"abril de 1987", {1987, 4}},
        {"Abril 1987", {1987, 4}},     {"ABRIL DE 1987", {1987, 4}},
        {"abr-87", {1987, 4}},         {"Abr-87", {1987, 4}},
        {"abr. 1987", {1987, 4}},      {"abr.87", {1987, 4}},
        {"abr/1987", {1987, 4}},       {"15 de abril de 1987", {1987, 4}},
        {"15-abr-1987", {1987, 4}},    {"  septiembre de 2001 ", {2001, 9}},
        {"setiembre 2001", {2001, 9}}, {"sept. 2001", {2001, 9}},
        {"dic-53", {2053, 12}},        {"ene-54", {1954, 1}},
        {"ene-00", {2000, 1}},         {"enero del 2002", {2002, 1}},
        {"abr.-87", {1987, 4}},        {"Sept./2001", {2001, 9}},
        {"15-abr.-1987", {1987, 4}},   {"198704", {1987, 4}},
        {" 200105 ", {2001, 5}},
    };
    // The expected month is wrapped in an optional so that both sides have the same type: a text
    // that is refused shows up as an empty value against the month, not as a read of nothing.
    for (const Case& c : cases)
        EXPECT_EQ(parseLedgerMonth(c.text), std::optional<Month>(c.month)) << c.text;
}

TEST(Month, LedgerRefusesAnythingElse)
{
    // Several of these differ by one detail from a text the test above accepts. The day must exist
    // in its month and year, so 29/02/2001 fails where 29/02/2000 passes. The separators of a date
    // must match, a year written first needs four digits, and a month's name must be complete or a
    // known abbreviation followed by nothing unexpected.
    for (const char* text : {"",
                             "1987",
                             "abril",
                             "13/1987",
                             "0/1987",
                             "31/04/1987",
                             "29/02/2001",
                             "15/04-1987",
                             "04/987",
                             "87-04",
                             "abril de",
                             "abrilde 1987",
                             "abri 1987",
                             "april 1987",
                             "abril de 1987 x",
                             "15 abril de 1987 de",
                             "1987-04-15-01",
                             "04 1987",
                             "4,1987",
                             "abril de 19877",
                             "año 1987",
                             "1987abril",
                             "15.-04.-1987",
                             "abr.--87",
                             "198713",
                             "198700",
                             "19870415",
                             "87041"})
        EXPECT_FALSE(parseLedgerMonth(text)) << text;
}

// A date as spreadsheets and databases export it, with its time: a time
// that exists, after a whole date in figures, and nothing after it.
TEST(Month, ADateMayCarryItsTime)
{
    // An empty expected month means that the text is refused whole. A bad time spoils a good date
    // and a good time does not save a bad one: 15/04/1987 24:00 and 31/04/1987 10:30 are both
    // refused. The hour may have one digit, as in 9:05, but minutes need two.
    struct Case {
        const char* text;
        std::optional<Month> month;
    } cases[] = {
        {"15/04/1987 10:30", Month{1987, 4}},
        {"15/04/1987 10:30:00", Month{1987, 4}},
        {"1987-04-15T00:00:00", Month{1987, 4}},
        {"1987-04-15 00:00:00", Month{1987, 4}},
        {"1987-04-15T23:59:59", Month{1987, 4}},
        {"1/4/87 9:05", Month{1987, 4}},
        {" 31/12/2001  0:00 ", Month{2001, 12}},
        {"15/04/1987 24:00", std::nullopt},
        {"15/04/1987 10:60", std::nullopt},
        {"15/04/1987 10:30:60", std::nullopt},
        {"15/04/1987 10:3", std::nullopt},
        {"15/04/1987 100:30", std::nullopt},
        {"15/04/1987 :30", std::nullopt},
        {"15/04/1987 10:30:00.000", std::nullopt},
        {"15/04/1987 10:30 h", std::nullopt},
        {"15/04/1987 10:30:00 UTC", std::nullopt},
        {"1987-04-15T00:00:00Z", std::nullopt},
        {"1987-04-15T", std::nullopt},
        {"15/04/198710:30", std::nullopt},
        {"31/04/1987 10:30", std::nullopt},
        // "T" after a date written year first only; a time after a day only.
        {"15/04/1987T10:30", std::nullopt},
        {"1987-04T10:30", std::nullopt},
        {"04/1987 10:30", std::nullopt},
        {"abril de 1987 10:30", std::nullopt},
        {"10:30", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseLedgerMonth(c.text), c.month) << c.text;
}

// What a ledger's column often holds instead of a month is refused with
// what to write instead.
TEST(Month, AYearOrASpreadsheetsDateNumberIsToldApart)
{
    // The message here is a fragment, looked for anywhere in the full text, because the range of
    // months that can follow it is not what is tested. The faults are compared exactly.
    struct Case {
        const char* text;
        Fault fault;
        const char* message;
    } cases[] = {
        {"1987", Fault::YearWithoutMonth, "«1987» es un año, no un mes: escriba el mes, como 04/1987 o abril de 1987."},
        {" 2003 ", Fault::YearWithoutMonth, "como 04/2003 o abril de 2003."},
        {"31882", Fault::DateNumber,
         "«31882» parece el número con que una hoja de cálculo guarda una fecha, y no un mes: dé a la columna "
         "formato de fecha, como dd/mm/aaaa, y vuelva a exportarla."},
        {"45000", Fault::DateNumber, "formato de fecha"},
        // Other numbers are no month, as any text.
        {"198", Fault::MonthMalformed, "«198» no es un mes: escríbalo como"},
        {"0198", Fault::MonthMalformed, "no es un mes"},
        {"319820", Fault::MonthMalformed, "no es un mes"},
        {"1987,5", Fault::MonthMalformed, "no es un mes"},
    };
    for (const Case& c : cases) {
        // Asked through the series and not parseLedgerMonth(), which answers with a month or
        // nothing and cannot say why. The suggestion is built from the text read: a 2003 with
        // spaces around it is answered with 04/2003.
        const Result<Month> read = shipped().month(c.text, MonthForm::Ledger);
        ASSERT_FALSE(read) << c.text;
        EXPECT_EQ(read.error().fault, c.fault) << c.text;
        EXPECT_NE(message(read.error()).find(c.message), std::string::npos) << message(read.error());
    }
    // An option's month is written AAAA-MM: a year there is just not one.
    const Result<Month> option = shipped().month("1987", MonthForm::Iso);
    // The same text has another fault in the other form: 1987 is a year without its month in a
    // ledger, but merely malformed as an option. The kinds of refusal told apart above belong to
    // the ledger form.
    ASSERT_FALSE(option);
    EXPECT_EQ(option.error().fault, Fault::MonthMalformed);
}

TEST(Month, BothCurrenciesWereInUseFrom1999To2002February)
{
    // The two answers change at different months. Both currencies are in use from 1999-01 to
    // 2002-02, while the one in force passes from the peseta to the euro at 2002-01, inside that
    // span. Each change is tested on its two sides.
    struct Case {
        Month month;
        bool both;
        const char* inForce;
    } cases[] = {
        {{1998, 12}, false, "ESP"}, {{1999, 1}, true, "ESP"}, {{2001, 12}, true, "ESP"},
        {{2002, 1}, true, "EUR"},   {{2002, 2}, true, "EUR"}, {{2002, 3}, false, "EUR"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bothCurrenciesInUse(c.month), c.both) << isoText(c.month);
        EXPECT_EQ(currencyInForce(c.month).code, c.inForce) << isoText(c.month);
    }
}

TEST(Month, IsWrittenInBothForms)
{
    EXPECT_EQ(isoText({1987, 4}), "1987-04");
    EXPECT_EQ(spanishText({1987, 4}), "abril de 1987");
}

TEST(Month, ARefusalNamesTheMonthsAvailable)
{
    // A text that is no month is told how to write one, in the forms that the option or the ledger
    // takes.
    const Result<Month> iso = shipped().month("2001-5", MonthForm::Iso);
    ASSERT_FALSE(iso);
    EXPECT_EQ(message(iso.error()), "«2001-5» no es un mes: escríbalo AAAA-MM, como 1987-04; los meses van de "
                                    "marzo de 1954 a septiembre de 2026.");
    const Result<Month> ledger = shipped().month("13/1987", MonthForm::Ledger);
    ASSERT_FALSE(ledger);
    EXPECT_EQ(message(ledger.error()),
              "«13/1987» no es un mes: escríbalo como 1987-04, 04/1987, 15/04/1987, abril de 1987 o abr-87; los "
              "meses van de marzo de 1954 a septiembre de 2026.");
    // This text is well formed, and its two-digit year is read as 2053. It is therefore refused
    // for lying outside the data and the message spells out the month as it was understood, so
    // that the user can see how the year was taken.
    const Result<Month> outside = shipped().month("dic-53", MonthForm::Ledger);
    ASSERT_FALSE(outside);
    EXPECT_EQ(message(outside.error()),
              "no hay IPC de diciembre de 2053: los meses van de marzo de 1954 a septiembre de 2026.");
    EXPECT_EQ(*shipped().month("abr-87", MonthForm::Ledger), (Month{1987, 4}));
}

TEST(DataFile, ReadsInesDownloadsAndOurCsvAlike)
{
    // Every case holds the same three months with figures, 2026-08 to 2026-10, and must give the
    // same DataFile contents. Newest first or oldest first, comma or point, and newest months
    // still without a figure must all make no difference.
    struct Case {
        const char* what;
        std::string text;
        DataFile::Shape shape;
    } cases[] = {
        {"INE's JSON", fixture("ine_datos_serie.json"), DataFile::Shape::IneJson},
        {"INE's JSON as a table of one series", table({fixture("ine_datos_serie.json")}), DataFile::Shape::IneJson},
        {"INE's CSV", fixture("ine_tabla.csv"), DataFile::Shape::IneCsv},
        {"INE's CSV separated by tabs", fixture("ine_tabla_tabuladores.csv"), DataFile::Shape::IneCsv},
        {"ours", ourCsv({2026, 8}, {"104.638", "104.978", "105.321"}), DataFile::Shape::OurCsv},
        // A month INE has not published yet, at the newest end, is skipped.
        {"INE's JSON, November without its figure yet",
         replaced(fixture("ine_datos_serie.json"), "\"Data\":[",
                  "\"Data\":[{\"FK_TipoDato\":1,\"FK_Periodo\":11,\"Anyo\":2026,\"Valor\":null,\"Secreto\":false},"),
         DataFile::Shape::IneJson},
        {"INE's CSV, November and December without their figures yet",
         ineTable({"2026M12;", "2026M11;", "2026M10;105,321", "2026M09;104,978", "2026M08;104,638"}),
         DataFile::Shape::IneCsv},
        {"INE's CSV oldest first, November without its figure yet",
         ineTable({"2026M08;104,638", "2026M09;104,978", "2026M10;105,321", "2026M11;"}), DataFile::Shape::IneCsv},
        {"INE's CSV separated by tabs, November without its figure yet",
         ineTable({"2026M11;", "2026M10;105,321", "2026M09;104,978", "2026M08;104,638"}, '\t'),
         DataFile::Shape::IneCsv},
    };
    for (const Case& c : cases) {
        const Result<DataFile> file = readDataFile(c.text);
        ASSERT_TRUE(file) << c.what << ": " << message(file.error());
        EXPECT_EQ(file->shape, c.shape) << c.what;
        EXPECT_EQ(file->first, (Month{2026, 8})) << c.what;
        // The figures are whole millionths, oldest first whatever the order of the file: 104.638
        // is held as 104638000. Comparing integers leaves no room for a rounding in the reader.
        EXPECT_EQ(file->figures, (std::vector<std::uint64_t>{104638000, 104978000, 105321000})) << c.what;

        // The file overlaps the shipped data by two months, 2026-08 and 2026-09, which must agree,
        // and adds one, 2026-10. The start of the series stays at 1954-03.
        const Result<Series> extended = shipped().extendedWith(*file);
        ASSERT_TRUE(extended) << c.what << ": " << message(extended.error());
        EXPECT_EQ(extended->last(), (Month{2026, 10})) << c.what;
        EXPECT_EQ(extended->first(), (Month{1954, 3})) << c.what;
        EXPECT_EQ(publishedText(extended->source({2026, 10})->figure, "."), "105.321") << c.what;
        // None of the files gives a coefficient. The new month gets one from its calendar month,
        // October, and without it could not be compared with any month of base 1992.
        EXPECT_EQ(publishedText(extended->source({2026, 10})->coefficient, "."), "2.333996") << c.what;
    }
}

// The windows run in the user's locale, whose decimal point nlohmann's
// reader puts in a number's text: INE's figures are read alike in any.
TEST(DataFile, ReadsInesJsonInALocaleOfDecimalComma)
{
    // A locale that is not installed makes setlocale() return null and change nothing, and the
    // test would then pass in the C locale without testing what it is for. Hence the ASSERT.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "es_ES.UTF-8"), nullptr) << "es_ES.UTF-8 missing: tools/ensure-deps test";
    const Result<DataFile> file = readDataFile(fixture("ine_datos_serie.json"));
    // The locale belongs to the whole process, so it is put back before anything is checked. An
    // ASSERT that failed earlier would leave the test at once and the tests after it would run
    // with a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    ASSERT_TRUE(file) << message(file.error());
    EXPECT_EQ(file->figures, (std::vector<std::uint64_t>{104638000, 104978000, 105321000}));
}

// A CSV's figures by their lines; INE's JSON, one line, by their records.
TEST(DataFile, TellsWhereItsFiguresWereReadOldestFirst)
{
    const Result<DataFile> json = readDataFile(fixture("ine_datos_serie.json"));
    ASSERT_TRUE(json);
    EXPECT_EQ(json->places, (std::vector<std::size_t>{3, 2, 1}));
    const Result<DataFile> csv = readDataFile(fixture("ine_tabla.csv"));
    ASSERT_TRUE(csv);
    EXPECT_EQ(csv->places, (std::vector<std::size_t>{4, 3, 2}));
}

// Each file is refused whole, at the line of its fault.
TEST(DataFile, RefusesAFileWithAFault)
{
    struct Case {
        const char* what;
        std::string text;
        Fault fault;
        std::size_t line;
        // Null where the fault and its line are enough. The fault itself is always compared: a
        // decimal comma in our CSV is a fault of syntax, since it makes one field too many, while
        // a seventh decimal or an exponent is a fault of the figure.
        const char* message;
    } cases[] = {
        {"gap", ourCsv({2026, 8}, {"104.638", "104.978"}) + "2026-11,105.5\n", Fault::Gap, 4,
         "línea 4: falta octubre de 2026, entre septiembre y noviembre: los meses han de seguirse sin huecos."},
        {"gap newest first", ineTable({"2026M11;105,5", "2026M09;104,978", "2026M08;104,638"}), Fault::Gap, 3,
         "línea 3: falta octubre de 2026, entre septiembre y noviembre: los meses han de seguirse sin huecos."},
        {"gap of months across a year", ourCsv({2026, 10}, {"105.321", "105.5"}) + "2027-02,106\n", Fault::Gap, 4,
         "línea 4: faltan los meses de diciembre de 2026 a enero de 2027, entre noviembre y febrero: los meses han "
         "de seguirse sin huecos."},
        {"repeat", ourCsv({2026, 8}, {"104.638", "104.978"}) + "2026-09,104.978\n", Fault::Repeated, 4,
         "línea 4: septiembre de 2026 está repetido."},
        {"disorder", ourCsv({2026, 8}, {"104.638", "104.978"}) + "2026-07,103.899\n", Fault::Disordered, 4,
         "línea 4: julio de 2026 va fuera de orden, detrás de septiembre de 2026."},
        {"newest first in ours", "mes,indice_base2025\n2026-09,104.978\n2026-08,104.638\n", Fault::Disordered, 3,
         "línea 3: agosto de 2026 va fuera de orden, detrás de septiembre de 2026."},
        {"zero", ourCsv({2026, 8}, {"104.638", "0"}), Fault::FigureNotPositive, 3,
         "línea 3: «0» no es un índice: ha de ser un número decimal positivo."},
        {"negative", ourCsv({2026, 8}, {"-104.638"}), Fault::FigureNotPositive, 2, nullptr},
        {"decimal comma in ours", ourCsv({2026, 8}, {"104,638"}), Fault::FileSyntax, 2, nullptr},
        {"seven decimals", ourCsv({2026, 8}, {"104.6380001"}), Fault::FigureNotPositive, 2, nullptr},
        {"exponent", ourCsv({2026, 8}, {"1e2"}), Fault::FigureNotPositive, 2, nullptr},
        {"month", "mes,indice_base2025\n2026-8,104.638\n", Fault::MonthNotRead, 2, "línea 2: «2026-8» no es un mes."},
        {"before base 2025", ourCsv({2001, 12}, {"57.9", "58.717"}), Fault::BeforeBase, 2,
         "línea 2: diciembre de 2001 es anterior a la base 2025 del IPC, que empieza en enero de 2002."},
        {"empty", "mes,indice_base2025\n\n", Fault::FileEmpty, 2,
         "línea 2: el fichero no trae el índice de ningún mes."},
        {"unknown", "hola\n", Fault::FileUnknown, 1, nullptr},
        {"INE CSV two series",
         "Grupos ECOICOP;Tipo de dato;Periodo;Total\nÍndice general;Índice;2026M09;104,978\n"
         "Índice general;Variación anual;2026M08;2,9\n",
         Fault::OtherSeries, 3,
         "línea 3: «Índice general, Variación anual» es otra serie: solo se lee el índice "
         "general, serie IPC290751."},
        {"INE CSV period", "Grupos ECOICOP;Tipo de dato;Periodo;Total\nÍndice general;Índice;2026-09;104,978\n",
         Fault::MonthNotRead, 2, nullptr},
        {"INE CSV secret figure", "Grupos ECOICOP;Tipo de dato;Periodo;Total\nÍndice general;Índice;2026M09;..\n",
         Fault::FigureNotPositive, 2, nullptr},
        {"INE CSV without Total", "Grupos ECOICOP;Tipo de dato;Periodo;Valor\n", Fault::FileSyntax, 1, nullptr},
        {"INE tabs with three fields", ineTable({"2026M09\t104,978\t1"}, '\t'), Fault::FileSyntax, 2,
         "línea 2: la fila tiene 5 campos y la cabecera 4."},
        // Only the newest months may come without their figure.
        {"INE CSV without a figure in the middle", ineTable({"2026M10;105,321", "2026M09;", "2026M08;104,638"}),
         Fault::Gap, 3,
         "línea 3: falta septiembre de 2026, entre agosto y octubre: los meses han de seguirse sin huecos."},
        {"INE CSV oldest first without a figure in the middle",
         ineTable({"2026M08;104,638", "2026M09;", "2026M10;", "2026M11;105,5"}), Fault::Gap, 3,
         "línea 3: faltan los meses de septiembre a octubre de 2026, entre agosto y noviembre: los meses han de "
         "seguirse sin huecos."},
        {"INE CSV without the oldest figure", ineTable({"2026M10;105,321", "2026M09;104,978", "2026M08;"}),
         Fault::FigureMissing, 4,
         "línea 4: falta el índice de agosto de 2026: solo puede faltar el de los meses más recientes, que el INE "
         "aún no ha publicado."},
        {"INE CSV oldest first without the oldest figure", ineTable({"2026M08;", "2026M09;104,978"}),
         Fault::FigureMissing, 2, nullptr},
        {"INE CSV without any figure", ineTable({"2026M11;", "2026M10;"}), Fault::FileEmpty, 3,
         "línea 3: el fichero no trae el índice de ningún mes."},
        {"ours without a figure", ourCsv({2026, 9}, {"104.978", ""}), Fault::FigureNotPositive, 3, nullptr},
    };
    for (const Case& c : cases) {
        const Result<DataFile> file = readDataFile(c.text);
        // Nothing is returned of a file with a fault, not even the months before it, so a caller
        // never has a part of a file to extend the series with.
        ASSERT_FALSE(file) << c.what;
        EXPECT_EQ(file.error().fault, c.fault) << c.what << ": " << message(file.error());
        EXPECT_EQ(file.error().line, c.line) << c.what << ": " << message(file.error());
        if (c.message) {
            EXPECT_EQ(message(file.error()), c.message) << c.what;
        }
    }
}

TEST(DataFile, HistoryMustMatchTheShippedFiguresToTheLastDigit)
{
    const Result<DataFile> changed = readDataFile(ourCsv({2026, 7}, {"103.899", "104.639", "104.978", "105.3"}));
    ASSERT_TRUE(changed);
    const Result<Series> refused = shipped().extendedWith(*changed);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().fault, Fault::Contradiction);
    EXPECT_EQ(message(refused.error()),
              "línea 3: el índice de agosto de 2026 es 104,639 en el fichero y 104,638 en los datos del INE que "
              "trae Cambix.");

    // A file that lies wholly within the shipped months is accepted when it agrees with them,
    // although it adds nothing: the series still ends at the same month.
    const Result<DataFile> whole = readDataFile(ourCsv({2002, 1}, {"58.717", "58.768", "59.253"}));
    ASSERT_TRUE(whole);
    const Result<Series> same = shipped().extendedWith(*whole);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->last(), shipped().last());

    const Result<DataFile> late = readDataFile(ourCsv({2026, 11}, {"105.5"}));
    ASSERT_TRUE(late);
    const Result<Series> gap = shipped().extendedWith(*late);
    ASSERT_FALSE(gap);
    EXPECT_EQ(message(gap.error()),
              "línea 2: falta octubre de 2026, entre septiembre y noviembre: los meses han de seguirse sin huecos.");
}

// INE's general index has not moved more than 3,0 % in a month since 2002:
// a change of more than 5 % is a file cut while it was written or a typo,
// within the file or from the last month shipped (2026-09, 104.978) to its
// first new one. The file is refused whole, at the later month's place.
TEST(DataFile, RefusesAMonthThatChangesByMoreThanFivePercent)
{
    // On one line, as INE sends it, so that a fault in the JSON can be placed by its record and by
    // nothing else.
    const std::string json = oneLine(fixture("ine_datos_serie.json"));
    const char* why = ": el IPC del INE no cambia más de un 5 % en un mes (desde 2002, un 3,0 % como mucho), y esto "
                      "parece un fichero cortado o una errata.";
    struct Case {
        const char* what;
        std::string text;
        // The limit is applied in two stages, between the months of the file by readDataFile(),
        // and from the last shipped month to the first new one by extendedWith(). This flag says
        // which must refuse, so that a check moved or lost in one stage is not hidden by the
        // other.
        bool byReader; // else found by extendedWith()
        std::size_t line;
        std::size_t record;
        std::string message; // before `why`
    } cases[] = {
        {"cut while written", ourCsv({2026, 8}, {"104.638", "104.978", "105.321"}) + "2026-11,10\n", true, 5, 0,
         "línea 5: de octubre a noviembre de 2026 el índice pasa de 105,321 a 10, un -90,5 %"},
        {"a typo, newest first", ineTable({"2026M10;1053,21", "2026M09;104,978"}), true, 2, 0,
         "línea 2: de septiembre a octubre de 2026 el índice pasa de 104,978 a 1053,21, un +903,3 %"},
        {"a typo in the oldest month, newest first", ineTable({"2026M10;105,321", "2026M09;10,4978"}), true, 2, 0,
         "línea 2: de septiembre a octubre de 2026 el índice pasa de 10,4978 a 105,321, un +903,3 %"},
        {"across a year", ourCsv({2026, 12}, {"106.1", "112"}), true, 3, 0,
         "línea 3: de diciembre de 2026 a enero de 2027 el índice pasa de 106,1 a 112, un +5,6 %"},
        {"INE's JSON", replaced(json, "105.321", "1053.21"), true, 0, 1,
         "de septiembre a octubre de 2026 el índice pasa de 104,978 a 1053,21, un +903,3 %"},
        {"from the last month shipped, cut", ourCsv({2026, 10}, {"10"}), false, 2, 0,
         "línea 2: de septiembre a octubre de 2026 el índice pasa de 104,978 a 10, un -90,5 %"},
        {"from the last month shipped, a typo", ourCsv({2026, 10}, {"1053.21"}), false, 2, 0,
         "línea 2: de septiembre a octubre de 2026 el índice pasa de 104,978 a 1053,21, un +903,3 %"},
        {"from the last month shipped, in INE's JSON",
         R"({"COD":"IPC290751","Data":[{"FK_Periodo":10,"Anyo":2026,"Valor":1053.21,"Secreto":false}]})", false, 0, 1,
         "de septiembre a octubre de 2026 el índice pasa de 104,978 a 1053,21, un +903,3 %"},
    };
    for (const Case& c : cases) {
        const Result<DataFile> file = readDataFile(c.text);
        // The message is asked for only when there is an error. If a file expected to be refused
        // were read, this check would fail with a good file in hand, which has no error to
        // describe.
        ASSERT_EQ(bool(file), !c.byReader) << c.what << ": " << (file ? "" : message(file.error()));
        // Joins the two stages: a file that was read goes on to extend the series, and a refused
        // one passes its error along as the result. The checks below then serve both, and show
        // that the message has the same form from either stage.
        const Result<Series> extended = file ? shipped().extendedWith(*file) : Result<Series>(file.error());
        ASSERT_FALSE(extended) << c.what;
        const Error& error = extended.error();
        EXPECT_EQ(error.fault, Fault::Jump) << c.what << ": " << message(error);
        EXPECT_EQ(error.line, c.line) << c.what;
        EXPECT_EQ(error.record, c.record) << c.what;
        EXPECT_EQ(message(error), c.message + why) << c.what;
    }

    // Five percent either way is still a month INE could publish.
    for (const char* figure : {"110.22690", "99.7291"}) {
        const Result<DataFile> file = readDataFile(ourCsv({2026, 10}, {figure}));
        // The two figures are exactly 5 % from the last shipped one, 104.978 × 1.05 = 110.2269 and
        // 104.978 × 0.95 = 99.7291, so the limit itself is allowed. The test depends on that last
        // figure and must be worked out again when the shipped data grows.
        ASSERT_TRUE(file) << figure;
        EXPECT_TRUE(shipped().extendedWith(*file)) << figure;
    }
    // A millionth beyond each limit, the smallest step a figure can have, is already refused. Here
    // September is in the file too, so it is the reader that compares the two months and not the
    // extension.
    for (const char* figure : {"110.226901", "99.729099"}) {
        const Result<DataFile> file = readDataFile(ourCsv({2026, 9}, {"104.978", figure}));
        ASSERT_FALSE(file) << figure;
        EXPECT_EQ(file.error().fault, Fault::Jump) << figure;
    }
}

// INE writes its JSON on one line: a fault is placed at its record of
// "Data" (the newest first), named by its month, or by its number where the
// month cannot be read; a fault of the whole file has no place.
TEST(DataFile, NamesTheRecordOfInesJson)
{
    const std::string json = oneLine(fixture("ine_datos_serie.json"));
    // Most texts are the good fixture with a single change, so the fault expected is the only one
    // there. The fixture holds October, September and August as records 1, 2 and 3. Turning
    // October into November leaves a hole that is noticed on reaching September, hence record 2.
    struct Case {
        const char* what;
        // A string with its own length, because one case holds a NUL byte in the middle and a
        // pointer to char would end there, hiding the text after it.
        std::string text;
        // Counted from 1, with 0 for a fault that belongs to no record. Broken JSON is placed at
        // the record being read: cut after record 1 and before its comma it is record 1, and cut
        // after the comma it is already record 2. Faults in the series' name or after its end give
        // 0.
        std::size_t record;
        // A record whose month could be read is named by that month, as with a negative figure.
        // One that lacks its year, is no object or is broken JSON is named by its number in «Data»
        // instead.
        const char* message;
    } cases[] = {
        {"gap", replaced(json, "\"FK_Periodo\":10", "\"FK_Periodo\":11"), 2,
         "falta octubre de 2026, entre septiembre y noviembre: los meses han de seguirse sin huecos."},
        {"gap of two months", replaced(json, "\"FK_Periodo\":9", "\"FK_Periodo\":7"), 2,
         "faltan los meses de agosto a septiembre de 2026, entre julio y octubre: los meses han de seguirse sin "
         "huecos."},
        {"null in the middle", replaced(json, "104.978", "null"), 2,
         "falta septiembre de 2026, entre agosto y octubre: los meses han de seguirse sin huecos."},
        {"null at the oldest end", replaced(json, "104.638", "null"), 3,
         "falta el índice de agosto de 2026: solo puede faltar el de los meses más recientes, que el INE aún no ha "
         "publicado."},
        {"repeated", replaced(json, "\"FK_Periodo\":9", "\"FK_Periodo\":10"), 2, "octubre de 2026 está repetido."},
        {"secret", replaced(json, "\"Secreto\":false}", "\"Secreto\":true}"), 1,
         "el INE marca como secreto el índice de octubre de 2026."},
        {"negative", replaced(json, "104.978", "-104.978"), 2,
         "dato de septiembre de 2026: «-104.978» no es un índice: ha de ser un número decimal positivo."},
        {"without Valor", replaced(json, "\"Valor\":104.978,", ""), 2, "dato de septiembre de 2026: no tiene «Valor»."},
        {"without its year", replaced(json, "\"FK_Periodo\":9,\"Anyo\":2026,", "\"FK_Periodo\":9,"), 2,
         "dato 2 de «Data»: no dice su año y su mes."},
        {"not an object", replaced(json, "\"Data\":[", "\"Data\":[[],"), 1, "dato 1 de «Data»: no es un objeto."},
        {"cut", json.substr(0, json.find("104.978")), 2,
         "dato 2 de «Data»: no es JSON válido: el texto se acaba antes de tiempo."},
        {"a broken record", replaced(json, "\"Anyo\":2026,\"Valor\":104.638", "\"Anyo\":2026 \"Valor\":104.638"), 3,
         "dato 3 de «Data»: no es JSON válido: se esperaba «,»."},
        {"other series", replaced(json, "IPC290751", "IPC290750"), 0,
         "«IPC290750» es otra serie: solo se lee el índice general, serie IPC290751."},
        {"cut before its data", json.substr(0, json.find("\"Data\"")), 0,
         "no es JSON válido: se esperaba el nombre de un campo."},
        {"cut after a record", json.substr(0, json.find(",  {\"Fecha\":1788213600000")), 1,
         "dato 1 de «Data»: no es JSON válido: se esperaba «,»."},
        {"cut after a record's comma", json.substr(0, json.find("{\"Fecha\":1788213600000")), 2,
         "dato 2 de «Data»: no es JSON válido: el texto se acaba antes de tiempo."},
        {"cut in a word", json.substr(0, json.find("false")) + "fal", 1,
         "dato 1 de «Data»: no es JSON válido: el texto se acaba antes de tiempo."},
        {"cut in a name", json.substr(0, json.find("Anyo")) + "An", 1,
         "dato 1 de «Data»: no es JSON válido: una cadena no se cierra."},
        {"a name without its colon", replaced(json, "\"Anyo\":2026", "\"Anyo\" 2026"), 1,
         "dato 1 de «Data»: no es JSON válido: se esperaba «:»."},
        {"a comma too many", replaced(json, "\"Secreto\":false}", "\"Secreto\":false,}"), 1,
         "dato 1 de «Data»: no es JSON válido: se esperaba el nombre de un campo."},
        {"a record missing", replaced(json, "\"Data\":[", "\"Data\":[,"), 1,
         "dato 1 de «Data»: no es JSON válido: sobra «,»."},
        {"a word misspelt", replaced(json, "\"Secreto\":false", "\"Secreto\":flase"), 1,
         "dato 1 de «Data»: no es JSON válido: se esperaba un valor."},
        {"a figure in single quotes", replaced(json, "105.321", "'105.321'"), 1,
         "dato 1 de «Data»: no es JSON válido: sobra «'»."},
        {"a figure cut at its point", replaced(json, "105.321", "105."), 1,
         "dato 1 de «Data»: no es JSON válido: un número está mal escrito."},
        {"a figure beyond a double", replaced(json, "105.321", "1e999"), 1,
         "dato 1 de «Data»: no es JSON válido: un número es demasiado grande."},
        {"text after the series", json + " {}", 0, "no es JSON válido: sobra texto detrás del valor."},
        {"a NUL byte after the series", json + std::string(1, '\0') + "{}", 0,
         "no es JSON válido: sobra texto detrás del valor."},
        {"a name across two lines", replaced(json, "Índice general", "Índice\ngeneral"), 0,
         "no es JSON válido: una cadena no puede partirse en dos líneas."},
        {"a tab in a name", replaced(json, "Índice general", "Índice\tgeneral"), 0,
         "no es JSON válido: una cadena lleva un carácter de control sin escapar."},
        {"a name in Latin-1",
         replaced(json, "Índice",
                  "\xCD"
                  "ndice"),
         0, "no es JSON válido: una cadena no está en UTF-8."},
        {"an escape JSON has not", replaced(json, "Total", "\\xTotal"), 0,
         "no es JSON válido: un escape de una cadena no es válido."},
        {"a \\u escape cut", json.substr(0, json.find("Total")) + "\\u00", 0,
         "no es JSON válido: un escape \\u está cortado."},
        {"a \\u escape not in hexadecimal", replaced(json, "Total", "\\u00Total"), 0,
         "no es JSON válido: un escape \\u no es hexadecimal."},
        {"half a \\u pair", replaced(json, "Total", "\\ud800Total"), 0,
         "no es JSON válido: un escape \\u no forma un carácter."},
        {"two series", table({json, json}), 0, "ha de tener una sola serie, la IPC290751."},
        {"nested too deep", std::string(100, '[') + std::string(100, ']'), 0,
         "no es JSON válido: demasiados niveles anidados."},
        {"no month at all", replaced(json, json.substr(json.find("{\"Fecha\"")), "]}"), 0,
         "el fichero no trae el índice de ningún mes."},
    };
    for (const Case& c : cases) {
        const Result<DataFile> file = readDataFile(c.text);
        ASSERT_FALSE(file) << c.what;
        // No fault of the JSON may give a line, which would be 1 for all of them on a file of one
        // line and tell the user nothing.
        EXPECT_EQ(file.error().line, 0U) << c.what << ": " << message(file.error());
        EXPECT_EQ(file.error().record, c.record) << c.what << ": " << message(file.error());
        EXPECT_EQ(message(file.error()), c.message) << c.what;
    }
    // A figure the shipped data contradict, in the same terms.
    const Result<DataFile> changed = readDataFile(replaced(json, "104.978", "104.979"));
    // September is off by a thousandth, far within the 5 % limit and with no fault of its own, so
    // the file must read well.
    ASSERT_TRUE(changed);
    const Result<Series> refused = shipped().extendedWith(*changed);
    ASSERT_FALSE(refused);
    // The record survives from reading to extending through the file's places: September is second
    // in the file, although it is also second in the figures kept oldest first. The message has no
    // line in front, and it names the month itself.
    EXPECT_EQ(refused.error().record, 2U);
    EXPECT_EQ(message(refused.error()), "el índice de septiembre de 2026 es 104,979 en el fichero y 104,978 en los "
                                        "datos del INE que trae Cambix.");
}
