// SPDX-License-Identifier: MIT
// Amounts in words: what libnumbertext writes through us, what our reader
// reads, and the two against each other over a generated table of amounts.
#include "conversion/words.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The code must be one that findCurrency knows, since its result is dereferenced at once. It
// returns a reference, not a copy, so that a plan can keep the address of the currency.
const legal::Currency& currency(std::string_view code)
{
    return *legal::findCurrency(code);
}

// One writer, built with its default rules on first use and shared by the tests, so the round
// trips do not construct it again for each amount.
words::Writer& writer()
{
    static words::Writer instance;
    return instance;
}

// Turns a refusal into the marker "(sin letra)", so that tables can compare plain strings. The
// marker cannot be mistaken for an amount, as no amount's words have brackets.
std::string written(std::string_view code, std::string_view figure, char separator = ',')
{
    std::string out;
    if (!writer().write(figure, separator, currency(code), out))
        return "(sin letra)";
    return out;
}

// What one reading gave, gathered so that a test can check it all: the status, the figure in
// digits, and the code of the currency found when it is not the expected one. That code is empty
// when the noun fits several currencies.
struct Read {
    words::Status status;
    std::string figure;
    std::string_view other;
};

// The figure is an output argument of words::read and starts empty here, so an empty figure
// afterwards shows that the reader added nothing.
Read read(std::string_view code, std::string_view text, char separator = ',')
{
    Read r;
    const words::Reading reading = words::read(text, currency(code), separator, r.figure);
    r.status = reading.status;
    r.other = reading.currency;
    return r;
}

// If the rules cannot be loaded, the message gives the path that was tried. The ASSERT ends this
// test only; the other writing tests still run and meet "(sin letra)".
TEST(WordsWriting, LibnumbertextIsFound)
{
    ASSERT_TRUE(writer().available()) << writer().rulesFile();
}

TEST(WordsWriting, EurosWithCentimosAndPesetasInTheFeminine)
{
    struct Case {
        std::string_view code;
        std::string_view figure;
        std::string_view words;
    };
    // Exact millions take "de" before the name, while 1270000 does not, because thousands follow
    // the million. A single decimal digit counts tenths: 5,5 is fifty céntimos, not five. Zero
    // units are still written out before the céntimos, as in 0,01.
    const Case cases[] = {
        {"EUR", "7632,85", "siete mil seiscientos treinta y dos euros con ochenta y cinco céntimos"},
        {"EUR", "1", "un euro"},
        {"EUR", "0,01", "cero euros con un céntimo"},
        {"EUR", "21,21", "veintiún euros con veintiún céntimos"},
        {"EUR", "5,5", "cinco euros con cincuenta céntimos"},
        {"EUR", "-6,01", "menos seis euros con un céntimo"},
        {"EUR", "1000000", "un millón de euros"},
        {"ESP", "221", "doscientas veintiuna pesetas"},
        {"ESP", "1000000", "un millón de pesetas"},
        {"ESP", "1", "una peseta"},
        {"ESP", "1270000", "un millón doscientas setenta mil pesetas"},
        {"ESP", "201000000", "doscientos un millones de pesetas"},
        {"ESP", "1000000000000", "un billón de pesetas"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(written(c.code, c.figure), c.words) << c.code << " " << c.figure;
}

// The names and genders that our rules add in front of libnumbertext's.
TEST(WordsWriting, OtherCurrenciesThroughOurRules)
{
    struct Case {
        std::string_view code;
        std::string_view figure;
        std::string_view words;
    };
    // The unit and the sub-unit have a gender each: 21,21 Cypriot pounds give "veintiuna libras"
    // but "veintiún céntimos", and for the kuna both are feminine. The adjective follows the
    // number too, as in "un franco belga" and "veintiún francos belgas".
    const Case cases[] = {
        {"DEM", "221,01", "doscientos veintiún marcos alemanes con un pfennig"},
        {"CYP", "21,21", "veintiuna libras chipriotas con veintiún céntimos"},
        {"ITL", "1000000", "un millón de liras italianas"},
        {"GRD", "201", "doscientas una dracmas"},
        // es.sor would make these feminine for their -as; they are not.
        {"BEF", "221", "doscientos veintiún francos belgas"},
        {"BEF", "1", "un franco belga"},
        {"BEF", "21000000", "veintiún millones de francos belgas"},
        {"LTL", "1", "un litas lituano"},
        {"LTL", "201", "doscientos un litas lituanos"},
        // Feminine sub-units, which es.sor writes in the masculine.
        {"HRK", "221,21", "doscientas veintiuna kunas con veintiuna lipas"},
        {"HRK", "1,01", "una kuna con una lipa"},
        {"BGN", "1,5", "un lev búlgaro con cincuenta stotinkas"},
        {"PTE", "1", "un escudo portugués"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(written(c.code, c.figure), c.words) << c.code << " " << c.figure;
}

TEST(WordsWriting, NoWordsForMoreDecimalsThanTheSubUnitOrNoFigure)
{
    EXPECT_EQ(written("EUR", "7632,851"), "(sin letra)"); // --exacto, --cortado
    EXPECT_EQ(written("ESP", "41,597"), "(sin letra)");   // pesetas have no decimals
    EXPECT_EQ(written("EUR", "7632.85"), "(sin letra)");  // the other separator
    // With the point as separator the same amount must give the same words. Two refusals would
    // also compare equal here, but the words for 7632,85 are spelled out in the table of euros
    // above.
    EXPECT_EQ(written("EUR", "7632.85", '.'), written("EUR", "7632,85"));
    EXPECT_EQ(written("EUR", ""), "(sin letra)");
    EXPECT_EQ(written("EUR", "12a"), "(sin letra)");
    // This is 10^18, one more than the largest whole amount the reader can take: 999 999 billones
    // and 999 999 999 999 units, a billón being 10^12.
    EXPECT_EQ(written("EUR", "1000000000000000000"), "(sin letra)"); // past what the reader reads
}

TEST(WordsWriting, WithoutTheRulesNothingIsWritten)
{
    // A separate writer with its own path, so the shared one keeps its rules. A failed write must
    // return false and also leave the output empty.
    words::Writer missing("/nonexistent/es.sor");
    EXPECT_FALSE(missing.available());
    std::string out;
    EXPECT_FALSE(missing.write("1", ',', currency("EUR"), out));
    EXPECT_EQ(out, "");
}

// Every currency the converter knows has names, and its words read back.
TEST(WordsRoundTrip, EveryCurrency)
{
    for (const legal::Currency& c : legal::currencies()) {
        // 1 needs the singular, 21 and 221 change with gender, 1000000 takes "de", 21000001 has a
        // shortened "veintiún" before millones and a one at the end, and 999999 fills each place
        // below a million.
        for (std::string_view figure : {"1", "21", "221", "1000000", "21000001", "999999"}) {
            const std::string text = written(c.code, figure);
            // Without words there is nothing to read back, so the test stops at the first currency
            // that lacks them and names it.
            ASSERT_NE(text, "(sin letra)") << c.code << " " << figure;
            const Read r = read(c.code, text);
            EXPECT_EQ(r.status, words::Status::Read) << c.code << " «" << text << "»";
            EXPECT_EQ(r.figure, figure) << c.code << " «" << text << "»";
        }
        // Decimals are tried only where the sub-unit is a hundredth. The figures have both digits
        // because the reader writes both: 221,5 would come back as 221,50 and fail the comparison.
        if (c.decimals == 2)
            for (std::string_view figure : {"0,01", "1,21", "221,50", "1000000,99"}) {
                const std::string text = written(c.code, figure);
                const Read r = read(c.code, text);
                EXPECT_EQ(r.figure, figure) << c.code << " «" << text << "»";
            }
    }
}

// The amounts of the round trip: every one below 2 100, every power of ten
// to 10^12 and its neighbours, every amount made of a few digits in each
// place (21 000 021, 100 200 000 001...), and a fixed pseudo-random sample
// of every length to 12 digits.
std::vector<std::uint64_t> generatedAmounts()
{
    // The lists below overlap, and duplicates are kept: they cost a repeated round trip and change
    // no result.
    std::vector<std::uint64_t> amounts;
    for (std::uint64_t n = 0; n < 2100; ++n)
        amounts.push_back(n);
    // For p = 1000 this gives 999, 1000, 1001, 2000 and 1201. At p = 10^12 the limit lets through
    // only p - 1 and p.
    for (std::uint64_t p = 1000; p <= 1'000'000'000'000ULL; p *= 10)
        for (std::uint64_t n : {p - 1, p, p + 1, 2 * p, p + p / 10 * 2 + 1})
            if (n <= 1'000'000'000'000ULL)
                amounts.push_back(n);
    const int digits[] = {1, 2, 5, 7, 9};
    // Two nonzero digits with at least one zero between them: high = 1000, d = 2, low = 10 and e =
    // 6 give 20 060. There is no limit check here, so the amounts go past 10^12, up to 9 060 000
    // 000 000.
    for (std::uint64_t high = 1; high <= 100'000'000'000ULL; high *= 10)
        for (int d : digits)
            for (std::uint64_t low = 1; low < high; low *= 10)
                for (int e : {1, 2, 6})
                    amounts.push_back(std::uint64_t(d) * high * 10 + std::uint64_t(e) * low);
    // The start value is fixed, so each run tests the same amounts and a failure can be repeated.
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (std::uint64_t bound = 10; bound <= 1'000'000'000'000ULL; bound *= 10)
        for (int k = 0; k < 500; ++k) {
            // A linear congruential step; it relies on unsigned arithmetic wrapping modulo 2^64,
            // which the language defines. The shift below drops the lowest bits, which repeat
            // after short periods in such a generator. Each bound then gets 500 amounts below it,
            // 0 to 999 for a bound of 1000.
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            amounts.push_back((state >> 11) % bound);
        }
    amounts.push_back(1'000'000'000'000ULL);
    return amounts;
}

// Both genders: the peseta is feminine and the euro masculine, with its
// céntimos in each amount's last two digits too.
TEST(WordsRoundTrip, LibnumbertextsWordsReadBackToTheAmount)
{
    const std::vector<std::uint64_t> amounts = generatedAmounts();
    int checked = 0;
    for (std::uint64_t n : amounts) {
        const std::string whole = std::to_string(n);
        // The céntimos are the amount's own last two digits, written one by one to keep a leading
        // zero: 1234 gives "1234,34" and 5 gives "5,05".
        const std::string cents = whole + "," + std::to_string(n % 100 / 10) + std::to_string(n % 10);
        // Four figures for each amount: pesetas, whole euros, euros with céntimos, and negative
        // pesetas. For 0 the last would be "-0", which is skipped.
        const std::pair<std::string_view, std::string> figures[] = {
            {"ESP", whole}, {"EUR", whole}, {"EUR", cents}, {"ESP", "-" + whole}};
        for (const auto& [code, figure] : figures) {
            if (figure == "-0")
                continue;
            const std::string text = written(code, figure);
            const Read r = read(code, text);
            // Words write no "con cero céntimos": 5,00 reads back as 5.
            const std::string value = figure.ends_with(",00") ? figure.substr(0, figure.size() - 3) : figure;
            // ASSERT stops at the first mismatch; one broken rule could otherwise print thousands
            // of failures.
            ASSERT_EQ(r.status, words::Status::Read) << code << " " << figure << " «" << text << "»";
            ASSERT_EQ(r.figure, value) << code << " «" << text << "»";
            ++checked;
        }
    }
    // The counts show in the log how much was covered. The bracketed blank lines the text up with
    // GoogleTest's own output.
    std::printf("[          ] %zu amounts, %d round trips\n", amounts.size(), checked);
}

TEST(WordsReading, AsDeedsWriteThem)
{
    struct Case {
        std::string_view code;
        std::string_view text;
        std::string_view figure;
    };
    // Case, accents, gender, the currency's name and the "de" after millón may vary without
    // changing the amount, and no-break spaces count as blanks. Larger units multiply what
    // precedes them: "un billón doscientos mil millones tres" is 10^12 + 200 000 × 10^6 + 3.
    // Céntimos are read for pesetas too, although the writer gives no words for a peseta amount
    // with decimals.
    const Case cases[] = {
        {"ESP", "UN MILLÓN DOSCIENTAS SETENTA MIL PESETAS", "1270000"},
        {"ESP", "un millon doscientas setenta mil pesetas", "1270000"},
        {"ESP", "Un Millón Doscientas Setenta Mil", "1270000"},
        {"ESP", "doscientas veintiuna", "221"},
        {"ESP", "doscientos veintiuno", "221"},
        {"ESP", "DOSCIENTAS VEINTIÚN PESETAS", "221"},
        {"ESP", "veintiún mil", "21000"},
        {"ESP", "veintiuna mil pesetas", "21000"},
        {"ESP", "un millón", "1000000"},
        {"ESP", "un millón de pesetas", "1000000"},
        {"ESP", "un millón pesetas", "1000000"},
        {"ESP", "UN MILLÓN DE PESETAS", "1000000"},
        {"ESP", "mil millones de pesetas", "1000000000"},
        {"ESP", "una peseta", "1"},
        {"ESP", "uno", "1"},
        {"ESP", "cien", "100"},
        {"ESP", "ciento uno", "101"},
        {"ESP", "cien mil", "100000"},
        {"ESP", "treinta y una pesetas", "31"},
        {"ESP", "dieciseis", "16"},
        {"ESP", "  veinte\tmil\u00a0pesetas\u202f", "20000"},
        {"ESP", "cero pesetas", "0"},
        {"ESP", "menos cien pesetas", "-100"},
        {"ESP", "cien pesetas con cincuenta céntimos", "100,50"},
        {"EUR", "SIETE MIL SEISCIENTOS TREINTA Y DOS EUROS CON OCHENTA Y CINCO CÉNTIMOS", "7632,85"},
        {"EUR", "siete mil seiscientos treinta y dos con ochenta y cinco centimos", "7632,85"},
        {"EUR", "cero euros con un céntimo", "0,01"},
        {"EUR", "un euro con cinco céntimos", "1,05"},
        {"EUR", "menos cero euros con un céntimo", "-0,01"},
        {"EUR", "veintiún euros", "21"},
        {"EUR", "un billón doscientos mil millones tres", "1200000000003"},
        {"EUR", "novecientos noventa y nueve mil novecientos noventa y nueve billones", "999999000000000000"},
        {"DEM", "cien marcos alemanes", "100"},
        {"DEM", "cien marcos", "100"},
        {"FIM", "cien marcos", "100"}, // the noun both share: the expected one's
        {"HRK", "una kuna con veintiuna lipas", "1,21"},
    };
    for (const Case& c : cases) {
        const Read r = read(c.code, c.text);
        EXPECT_EQ(r.status, words::Status::Read) << c.code << " «" << c.text << "»";
        EXPECT_EQ(r.figure, c.figure) << c.code << " «" << c.text << "»";
    }
    // The separator passed in is the one put into the figure; the words themselves hold none.
    EXPECT_EQ(read("EUR", "siete mil con ochenta y cinco céntimos", '.').figure, "7000.85");
}

TEST(WordsReading, RefusesWhatIsMalformedOrAmbiguousWhole)
{
    struct Case {
        std::string_view text;
        std::string_view why;
    };
    // Each text breaks one rule of the number's grammar, or of what may stand around it, and the
    // second column says which. That column is only printed on failure.
    const Case cases[] = {
        {"mil mil", "two thousands"},
        {"cien cincuenta", "cien takes nothing after it"},
        {"ciento", "ciento needs what follows"},
        {"ciento mil", "ciento needs tens or units"},
        {"dos y tres", "y joins tens and units only"},
        {"treinta y", "y with nothing after"},
        {"veinte y uno", "veintiuno is one word"},
        {"diez y seis", "dieciséis is one word"},
        {"treinta y diez", "y takes a unit"},
        {"un mil", "a thousand is mil"},
        {"uno mil", "a thousand is mil"},
        {"veintiuno mil", "uno ends a number"},
        {"dos millón", "millón is one"},
        {"un millones", "millones is more than one"},
        {"una millón", "millón is masculine"},
        {"veintiuna millones", "millones is masculine"},
        {"mil millones un billón", "billones come first"},
        {"un millón un millón", "millones once"},
        {"un millón de", "de needs the currency"},
        {"mil de pesetas", "de only after millón"},
        {"un millón mil de pesetas", "de only after millón"},
        {"un trillón", "past what is read"},
        {"cero mil", "cero stands alone"},
        {"cero cero", "cero stands alone"},
        {"menos", "no number"},
        {"pesetas", "no number"},
        {"doscientas pesetas veintiuna", "the currency ends the units"},
        {"cien pesetas con", "con with nothing after"},
        {"cien pesetas con cincuenta", "the sub-unit's name is needed"},
        {"cien pesetas con cien céntimos", "céntimos below a hundred"},
        {"cien pesetas con cero céntimos", "no zero céntimos"},
        {"cincuenta céntimos", "the units come first"},
        {"1.000 pesetas", "figures are no words"},
        {"mil pesetas.", "no punctuation"},
        {"mil-doscientas", "no hyphens"},
        {"mil doscientas mil", "mil once"},
        {"mil ochocientos noventa y dos euros", "other currency than pesetas"},
        {"peso mil", "not a number word"},
        {"mil pesetas pesetas", "the name once"},
    };
    for (const Case& c : cases) {
        const Read r = read("ESP", c.text);
        // The check is for any status but Read, because the table mixes causes: most texts are
        // malformed, while the one in euros names another currency.
        EXPECT_NE(r.status, words::Status::Read) << "«" << c.text << "»: " << c.why;
        EXPECT_EQ(r.figure, "") << "«" << c.text << "»: nothing is appended";
    }
    // A text with nothing but blanks has a status of its own, distinct from a malformed one.
    EXPECT_EQ(read("ESP", "").status, words::Status::Empty);
    EXPECT_EQ(read("ESP", " \t ").status, words::Status::Empty);
}

TEST(WordsReading, TheCurrencyGivenMustBeTheSourceCurrency)
{
    struct Case {
        std::string_view code;
        std::string_view text;
        std::string_view other;
    };
    // The third column is the code of the currency named, or empty when several share the noun. A
    // shared noun is accepted only if the expected currency is among its owners: "cien marcos"
    // reads as DEM, but "cien marcos finlandeses" names FIM and is refused.
    const Case cases[] = {
        {"ESP", "mil euros", "EUR"},
        {"ESP", "un millón de euros", "EUR"},
        {"EUR", "doscientas veintiuna pesetas", "ESP"},
        {"DEM", "cien marcos finlandeses", "FIM"},
        {"ESP", "cien francos", ""}, // Belgian, French or Luxembourg
        {"ESP", "cien francos belgas", "BEF"},
        {"DEM", "cien francos", ""},
        {"ESP", "cien liras maltesas", "MTL"},
    };
    for (const Case& c : cases) {
        const Read r = read(c.code, c.text);
        EXPECT_EQ(r.status, words::Status::OtherCurrency) << c.code << " «" << c.text << "»";
        EXPECT_EQ(r.other, c.other) << c.code << " «" << c.text << "»";
        EXPECT_EQ(r.figure, "");
    }
}

TEST(WordsReading, LettersTellWordsFromFigures)
{
    // A single letter is enough, even after a digit. Digits, separators and brackets do not count,
    // and an empty text has no letters.
    EXPECT_TRUE(words::hasLetters("mil"));
    EXPECT_TRUE(words::hasLetters("1 mil"));
    EXPECT_FALSE(words::hasLetters("1.270.000,50"));
    EXPECT_FALSE(words::hasLetters("(1.234)"));
    EXPECT_FALSE(words::hasLetters(""));
}

// A deed writes the amount twice, in words and in figures in brackets: the
// figure is read as any amount, unit and separators included, and must be
// the words' amount. Where the separator is only a default, a figure the
// two separators read a thousand times apart is the words' if either
// reading is.
TEST(WordsReading, DeedsWriteTheAmountTwiceAndBothMustAgree)
{
    using legal::SeparatorChoice;
    struct Case {
        std::string_view code;
        SeparatorChoice choice;
        std::string_view text;
        words::Status status;
        std::string_view figure;    // the words' figure, on Read and Disagree
        std::string_view inFigures; // on Disagree; the other currency's code on OtherCurrency
    };
    // With the separator chosen by the user, the comma marks decimals: "1,000" is one, so it
    // disagrees with "mil". With a default one, "85.000" may be 85 000 or 85, and the words
    // decide; "siete" matches neither and disagrees. Brackets inside the outer pair make the
    // figure negative, as the minus sign does. On Disagree both sides are reported, the bracketed
    // one as written but without its unit.
    const Case cases[] = {
        {"ESP", SeparatorChoice::User, "UN MILLÓN DOSCIENTAS SETENTA MIL PESETAS (1.270.000 ptas.)",
         words::Status::Read, "1270000", ""},
        {"ESP", SeparatorChoice::User, "  un millón doscientas setenta mil (1270000)\t", words::Status::Read, "1270000",
         ""},
        {"ESP", SeparatorChoice::User, "mil pesetas (Pts. 1.000)", words::Status::Read, "1000", ""},
        {"ESP", SeparatorChoice::User, "menos mil pesetas (-1.000 ptas.)", words::Status::Read, "-1000", ""},
        {"ESP", SeparatorChoice::User, "menos mil pesetas ((1.000) ptas.)", words::Status::Read, "-1000", ""},
        {"ESP", SeparatorChoice::User, "cien pesetas con cincuenta céntimos (100,50)", words::Status::Read, "100,50",
         ""},
        {"EUR", SeparatorChoice::User, "SEIS MIL DIEZ EUROS CON DOCE CÉNTIMOS (6.010,12 €)", words::Status::Read,
         "6010,12", ""},
        {"EUR", SeparatorChoice::User, "diez euros (10,00 EUR)", words::Status::Read, "10", ""},
        {"ESP", SeparatorChoice::User, "UN MILLÓN DOSCIENTAS SETENTA MIL PESETAS (1.207.000 ptas.)",
         words::Status::Disagree, "1270000", "1.207.000"},
        {"ESP", SeparatorChoice::User, "mil pesetas (-1.000)", words::Status::Disagree, "1000", "-1.000"},
        {"ESP", SeparatorChoice::User, "mil pesetas (1,000)", words::Status::Disagree, "1000", "1,000"},
        {"ESP", SeparatorChoice::User, "mil pesetas (6,01 €)", words::Status::OtherCurrency, "", "EUR"},
        {"ESP", SeparatorChoice::User, "mil euros (1.000)", words::Status::OtherCurrency, "", "EUR"},
        {"ESP", SeparatorChoice::User, "mil pesetas (1.0000)", words::Status::Malformed, "", ""},
        {"ESP", SeparatorChoice::User, "mil pesetas ()", words::Status::Malformed, "", ""},
        {"ESP", SeparatorChoice::User, "mil pesetas (ptas.)", words::Status::Malformed, "", ""},
        {"ESP", SeparatorChoice::User, "mil pesetas (1.000) ptas.", words::Status::Malformed, "", ""},
        {"ESP", SeparatorChoice::User, "mil mil (1.000)", words::Status::Malformed, "", ""},
        {"ESP", SeparatorChoice::User, "(1.000) mil pesetas", words::Status::Malformed, "", ""},
        // The words settle what a default separator leaves open.
        {"ESP", SeparatorChoice::Default, "OCHENTA Y CINCO MIL PESETAS (85.000 ptas.)", words::Status::Read, "85000",
         ""},
        {"ESP", SeparatorChoice::Default, "ochenta y cinco pesetas (85.000)", words::Status::Read, "85", ""},
        {"EUR", SeparatorChoice::CommaLocale, "ochenta y cinco mil euros (85,000 €)", words::Status::Read, "85000", ""},
        {"ESP", SeparatorChoice::Default, "siete pesetas (85.000)", words::Status::Disagree, "7", "85.000"},
    };
    // A new plan and converter for each case, because the source currency and the separator choice
    // both vary. The target is the euro, or the peseta when the source is the euro, so the two
    // currencies always differ.
    for (const Case& c : cases) {
        legal::Plan plan;
        plan.from = &currency(c.code);
        plan.to = &currency(c.code == "EUR" ? "ESP" : "EUR");
        plan.fromRate = plan.from->rate;
        plan.toRate = plan.to->rate;
        plan.separatorChoice = c.choice;
        legal::Converter figures(plan);
        std::string figure;
        // The currency and the separator are not passed here as they are to words::read; they
        // reach the reader through the converter, which also reads the bracketed figure.
        const words::Reading reading = words::readDeed(c.text, figures, figure);
        EXPECT_EQ(reading.status, c.status) << "«" << c.text << "»";
        EXPECT_EQ(figure, c.figure) << "«" << c.text << "»";
        // The last column is checked against the currency for OtherCurrency and against inFigures
        // for the other statuses, so inFigures must be empty on Read and on Malformed.
        EXPECT_EQ(c.status == words::Status::OtherCurrency ? reading.currency : reading.inFigures, c.inFigures)
            << "«" << c.text << "»";
    }
}

} // namespace
