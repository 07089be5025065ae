// SPDX-License-Identifier: MIT
// The yearly update of a rent or a pension, held to what INE and the BOE
// publish: INE's annual rates, the IRAV's worked examples, the caps of each
// period as data/lau states them with their norms; a chain against the
// single-step updates it is made of; the change-over to euros; solo al
// alza; what is owed; and every refusal with its message.
#include "annual_update/annual_update.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

using namespace annual;

namespace {

// The tests compare currencies by pointer (EXPECT_EQ(update.before, currency("EUR"))) and
// dereference the result unchecked in calls to price_index::update, so a code passed here has to
// be one findCurrency knows and has to give the same pointer at each call.
const legal::Currency* currency(std::string_view code)
{
    return legal::findCurrency(code);
}

Month month(std::string_view iso)
{
    // A month that does not parse marks the test failed but does not stop it: the caller goes on
    // with Month{}, so the first failure reported is the one to read.
    const std::optional<Month> read = price_index::parseMonth(iso);
    EXPECT_TRUE(read) << iso;
    return read.value_or(Month{});
}

Month plus(Month m, int months)
{
    // Counting through the ordinal carries over the year's end in both directions: December 2002
    // plus 2 is February 2003, and April 2022 minus 12 is April 2021.
    return Month::fromOrdinal(m.ordinal() + months);
}

std::string fixture(std::string_view directory, std::string_view name)
{
    // Opened in binary so that the bytes reach the tests as they are on disk on any platform. A
    // file that cannot be opened gives an empty text, which fails the expectation below and leaves
    // rowsOf() with no rows.
    std::ifstream file(std::string(directory) + "/" + std::string(name), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
}

// The comma-separated rows of a fixture, its header skipped; quotes around
// a field dropped.
std::vector<std::vector<std::string>> rowsOf(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    // The first line is read and dropped whatever it holds, so a fixture without a header would
    // lose its first row of data.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        if (line.empty())
            continue;
        std::vector<std::string> fields;
        std::string field;
        // The quote state starts afresh on each line, so a quoted field cannot run over a line
        // break.
        bool quoted = false;
        // A comma inside quotes belongs to its field: "a,b",c gives the two fields a,b and c. A
        // doubled quote only switches the state twice and leaves nothing in the text.
        for (char c : line) {
            if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted) {
                fields.push_back(field);
                field.clear();
            } else
                field += c;
        }
        // The last field has no comma after it to push it, so it is pushed here; a line that ends
        // in a comma therefore ends in an empty field.
        fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

// INE's published annual rate of each month from 2002-01, in tenths.
const std::map<int, int>& publishedAnnual()
{
    // The fixture is read at the first call and kept for the whole run, since the tests look rates
    // up inside their loops.
    static const std::map<int, int> rates = [] {
        std::map<int, int> read;
        for (const auto& row : rowsOf(fixture(CAMBIX_IPC_FIXTURES, "ine_variaciones.csv"))) {
            const std::string& text = row.at(2);
            // The sign is taken off before the parts are read: the whole part of -0.6 is "-0",
            // which stoi reads as 0, and the minus would be lost. Here 0.6 gives 0 * 10 + 6 = 6,
            // then -6.
            const bool negative = text.front() == '-';
            const std::string digits = negative ? text.substr(1) : text;
            const std::size_t point = digits.find('.');
            // The figure must have exactly one digit after the point. With two, 2.19 would be read
            // as 2 * 10 + 19 = 39 tenths.
            const int tenths = std::stoi(digits.substr(0, point)) * 10 + std::stoi(digits.substr(point + 1));
            // Keyed by ordinal, so that a step's later month, variation.to, finds its rate
            // directly.
            read[month(row.at(0)).ordinal()] = negative ? -tenths : tenths;
        }
        return read;
    }();
    return rates;
}

std::string tenthsText(int tenths)
{
    // Gives INE's figure the form of Step::variationText, with a decimal comma: 30 tenths are
    // "3,0" and -6 are "-0,6".
    return price_index::percentText(tenths, ",");
}

Request euros(std::string amount, std::string_view start)
{
    // Sets only the amount, its currency and the first month. What a test leaves alone keeps
    // Request's defaults: the reference month, for one, is then two months before the start.
    Request request;
    request.amount = std::move(amount);
    request.currency = currency("EUR");
    request.start = month(start);
    return request;
}

Answer answerOf(const Request& request)
{
    // A refusal is reported with its message, and the caller gets an empty Answer. ASSERT macros
    // return nothing and cannot be used in a function with a result, so callers assert the number
    // of steps themselves before they index them.
    const Result<Answer> answer = compute(request);
    EXPECT_TRUE(answer) << (answer ? std::string() : message(answer.error()));
    return answer ? *answer : Answer{};
}

std::vector<const Step*> updates(const Answer& answer)
{
    // The pointers lead into answer.steps, so the answer must be a named object that outlives the
    // list; a temporary passed here would leave them dangling. Change-over steps are left out
    // because they carry no variation to compare.
    std::vector<const Step*> found;
    for (const Step& step : answer.steps)
        if (step.kind == Step::Kind::Update)
            found.push_back(&step);
    return found;
}

} // namespace

// Every row's variation is INE's published annual rate of the later month
// it compares: one chain per reference month of 2002 covers every month
// from 2003-01 to the end of the data.
TEST(PublishedRates, EveryYearIsInesAnnualRate)
{
    // Counts the rows compared, because a chain that came back empty would pass through the inner
    // loop without checking anything.
    int checked = 0;
    for (int m = 1; m <= 12; ++m) {
        Request request = euros("1000", "2002-01");
        request.reference = Month{2002, m};
        // Two months after the reference is the gap the later months keep too. For m = 1 the
        // document starts in March 2002, and its first update, in March 2003, compares January
        // 2002 with January 2003.
        request.start = plus(*request.reference, 2);
        // The updates of the last two months with data take effect two
        // months later.
        request.stop = Month{2026, 11};
        const Answer answer = answerOf(request);
        for (const Step* step : updates(answer)) {
            // A month missing from the fixture fails here with its name; at() would throw and say
            // nothing of which month it was.
            const auto published = publishedAnnual().find(step->variation.to.ordinal());
            ASSERT_NE(published, publishedAnnual().end()) << price_index::isoText(step->variation.to);
            EXPECT_EQ(step->variationText, tenthsText(published->second)) << price_index::isoText(step->variation.to);
            // Each comparison spans exactly twelve months, so the chain neither skips a year nor
            // counts one twice.
            EXPECT_EQ(step->variation.from, plus(step->variation.to, -12));
            ++checked;
        }
    }
    // The twelve months of 2002 serve only as starting points, so they are published but not
    // checked. With data to September 2026 that is 297 - 12 = 285 rows. The cast keeps the
    // subtraction signed if the fixture came back empty.
    EXPECT_EQ(checked, int(publishedAnnual().size()) - 12);
}

// December on December, 2002 (across the 2002 link) to 2024, as INE
// published them (data/ipc/README.md).
TEST(PublishedRates, DecemberOnDecember)
{
    Request request = euros("1000", "2002-02");
    // With this reference the first update, in February 2003, compares December 2001 with December
    // 2002, and the last, in February 2025, compares December 2023 with December 2024.
    request.reference = Month{2001, 12};
    request.stop = Month{2025, 2};
    const Answer answer = answerOf(request);
    const auto rows = rowsOf(fixture(CAMBIX_ANNUAL_FIXTURES, "ine_diciembre.csv"));
    const std::vector<const Step*> steps = updates(answer);
    // Rows and steps are walked side by side below, so their numbers must agree before either is
    // indexed; one update missing would also shift each year after it.
    ASSERT_EQ(steps.size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(rows[k][0]);
        EXPECT_EQ(steps[k]->variation.to, (Month{std::stoi(rows[k][0]), 12}));
        std::string expected = rows[k][1];
        // The fixture writes a decimal point and the answer a comma. Each value must contain a
        // point: without one, find() gives npos and the index falls outside the string.
        expected[expected.find('.')] = ',';
        EXPECT_EQ(steps[k]->variationText, expected);
    }
}

// INE's published answer for one year, August 2002 to August 2003: 3,0 %,
// and 1.000 € become 1.030,00 €.
TEST(PublishedRates, OneYearAsInePublishesIt)
{
    Request request = euros("1.000,00", "2002-10");
    request.reference = Month{2002, 8};
    // The first anniversary of October 2002, so the chain has just one update; a stop in October
    // 2004 would add a second.
    request.stop = Month{2003, 10};
    const Answer answer = answerOf(request);
    ASSERT_EQ(answer.steps.size(), 1u);
    EXPECT_EQ(answer.steps[0].variationText, "3,0");
    EXPECT_EQ(answer.steps[0].effect, (Month{2003, 10}));
    // The point that groups thousands in the amount given does not come back in the answer.
    EXPECT_EQ(answer.final, "1030,00");
}

// data/irav/README.md's worked examples, through a housing lease signed
// after 26 May 2023 whose update compares the IRAV's month with the same
// month a year before; INE's IPC of each month was higher.
TEST(Irav, WorkedExamples)
{
    for (const auto& row : rowsOf(fixture(CAMBIX_ANNUAL_FIXTURES, "irav_ejemplos.csv"))) {
        SCOPED_TRACE(row[1]);
        const Month iravMonth = month(row[1]);
        Request request = euros(row[0], "2000-01");
        // The fixture writes its amounts with a decimal point, which would otherwise be taken for
        // the thousands separator, as in "1.000,00".
        request.amountSeparator = '.';
        // The three months are set around the IRAV's month so that exactly one update falls in the
        // range. For November 2024 the reference is November 2023, the start January 2024 and the
        // stop January 2025. The start passed to euros() above is replaced here.
        request.reference = plus(iravMonth, -12);
        request.start = plus(iravMonth, -10);
        request.stop = plus(iravMonth, 2);
        request.document = Document::Vivienda;
        request.signedOn = Date{2023, 12, 1};
        const Answer answer = answerOf(request);
        ASSERT_EQ(answer.steps.size(), 1u);
        const Step& step = answer.steps[0];
        std::string irav = row[2];
        irav[irav.find('.')] = ',';
        ASSERT_TRUE(step.cap);
        EXPECT_EQ(step.cap->label, "IRAV " + irav + " %");
        EXPECT_EQ(step.cap->iravMonth, iravMonth);
        // The cap binds because the IPC of the month was higher than the IRAV; the rate applied is
        // then the IRAV, with its two decimals, and not the IPC's variation.
        EXPECT_TRUE(step.capBinds);
        EXPECT_EQ(step.appliedText, irav);
        std::string updated = row[3];
        updated[updated.find('.')] = ',';
        EXPECT_EQ(answer.final, updated);
    }
}

// A chain is its single steps: each year's new amount is price_index's
// update of the year before's amount by that year's variation, and the
// change-over is its conversion at 166,386.
TEST(Chain, YearByYearIsTheSingleStepsItIsMadeOf)
{
    struct Case {
        const char* tag;
        const char* amount;
        const char* currency;
        const char* start;
        Document document;
    };
    // The two peseta cases run through the change-over, the two in euros do not. None is a housing
    // lease: that would need a signing date and could be capped, and the steps would no longer
    // equal the plain variation.
    const Case cases[] = {
        {"pesetas-1995", "50.000", "ESP", "1995-06", Document::Otro},
        {"pesetas-1961-pension", "1.500", "ESP", "1961-03", Document::Pension},
        {"euros-2004-local", "1.234,56", "EUR", "2004-03", Document::Local},
        {"euros-2014-negative-years", "800", "EUR", "2014-06", Document::Otro},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Request request;
        request.amount = c.amount;
        request.currency = currency(c.currency);
        request.start = month(c.start);
        request.document = c.document;
        // No stop is given, so the chain runs to the last month of the shipped series, which the
        // end of the loop checks through answer.stop.
        const Answer answer = answerOf(request);
        ASSERT_FALSE(answer.steps.empty());
        // Starts from the amount as compute() read it, not as it was typed: "50.000" has lost its
        // grouping point by then, and the first step's previous has to match that form.
        std::string previous = answer.amount;
        for (const Step& step : answer.steps) {
            SCOPED_TRACE(price_index::isoText(step.effect));
            EXPECT_EQ(step.previous, previous);
            if (step.kind == Step::Kind::ChangeOver) {
                EXPECT_EQ(step.effect, price_index::kFirstEuroMonth);
                // A variation of 0 between two currencies leaves the conversion alone, so this
                // checks the change-over without any update mixed in.
                EXPECT_EQ(step.next,
                          *price_index::update(step.previous, *currency("ESP"), *currency("EUR"), 0, ',', ","));
            } else {
                // The variation is worked out again from the series, outside compute(), so a chain
                // that picked the right months but carried a wrong rate would fail.
                const price_index::Result<price_index::Variation> single =
                    price_index::variation(price_index::Series::shipped(), step.variation.from, step.variation.to);
                ASSERT_TRUE(single);
                EXPECT_EQ(step.variation.tenths, single->tenths);
                // The same currency stands on both sides because the conversion is a step of its
                // own; an update never changes currency.
                EXPECT_EQ(step.next,
                          *price_index::update(step.previous, *step.before, *step.before, single->tenths, ',', ","));
            }
            // Carries the rounded amount on. Each year starts from the figure of the year before
            // as it was written down, so rounding adds up along the chain just as it would in the
            // yearly receipts.
            previous = step.next;
        }
        EXPECT_EQ(answer.final, previous);
        EXPECT_EQ(answer.stop, price_index::Series::shipped().last());
    }
}

// An update that takes effect on 1 January 2002 applies to the amount
// already in euros; a document that starts in 2002 in pesetas changes over
// on its first month.
TEST(ChangeOver, IsAStepOfItsOwnBeforeAnUpdateOfTheSameDay)
{
    // 166.386 pesetas are 1.000,00 €, by the rate of Reglamento (CE) 2866/98.
    Request request;
    request.amount = "166.386";
    request.currency = currency("ESP");
    request.start = month("2001-01");
    request.stop = month("2002-01");
    Answer answer = answerOf(request);
    // The order matters to the amount. Were the update applied first, its result would be rounded
    // to the whole peseta and then converted, which can differ by a cent from updating 1000,00
    // euros.
    ASSERT_EQ(answer.steps.size(), 2u);
    EXPECT_EQ(answer.steps[0].kind, Step::Kind::ChangeOver);
    EXPECT_EQ(answer.steps[0].previous, "166386");
    EXPECT_EQ(answer.steps[0].next, "1000,00");
    EXPECT_EQ(answer.steps[0].rounding, "al céntimo");
    const Step& update = answer.steps[1];
    EXPECT_EQ(update.kind, Step::Kind::Update);
    EXPECT_EQ(update.effect, month("2002-01"));
    EXPECT_EQ(update.before, currency("EUR"));
    EXPECT_EQ(update.previous, "1000,00");
    // The reference month is not given, so it is two months before the start, November 2000; a
    // year later the comparison ends in November 2001.
    EXPECT_EQ(update.variation.to, month("2001-11"));
    EXPECT_EQ(update.next,
              *price_index::update("1000,00", *currency("EUR"), *currency("EUR"), update.variation.tenths, ',', ","));
    EXPECT_EQ(answer.finalCurrency, currency("EUR"));

    // Before 2002 the amount is rounded to the whole peseta, and nothing
    // changes over before its day.
    request.stop = month("2001-12");
    // Both the change-over and the first update would take effect in January 2002, one month past
    // this stop, so no step is left and the final amount is the one given.
    answer = answerOf(request);
    EXPECT_TRUE(answer.steps.empty());
    EXPECT_EQ(answer.final, "166386");
    EXPECT_EQ(answer.finalCurrency, currency("ESP"));

    // By February 2002 pesetas are no longer in force, so the change-over falls on the document's
    // own first month instead of January. A range of one month is accepted and holds that single
    // step.
    request.start = month("2002-02");
    request.stop = month("2002-02");
    answer = answerOf(request);
    ASSERT_EQ(answer.steps.size(), 1u);
    EXPECT_EQ(answer.steps[0].effect, month("2002-02"));
    EXPECT_EQ(answer.final, "1000,00");
}

// INE's published annual rates of April 2015 (-0,6 %) and April 2016
// (-1,1 %): they lower the amount, unless the document says "solo al alza".
TEST(Negative, LowersUnlessUpwardOnly)
{
    Request request = euros("1000", "2014-06");
    request.stop = month("2016-06");
    Answer answer = answerOf(request);
    // 1000 x 0.994 = 994,00 in June 2015, then 994 x 0.989 = 983,066, rounded to 983,07, in June
    // 2016: the second fall works on the amount already lowered.
    ASSERT_EQ(answer.steps.size(), 2u);
    EXPECT_EQ(answer.steps[0].variationText, "-0,6");
    EXPECT_EQ(answer.steps[0].appliedText, "-0,6");
    EXPECT_EQ(answer.steps[0].next, "994,00");
    EXPECT_EQ(answer.steps[1].variationText, "-1,1");
    EXPECT_EQ(answer.steps[1].next, "983,07");
    EXPECT_FALSE(answer.steps[1].floored);

    // With the floor, a negative variation is applied as 0,0 and the step is marked as floored;
    // the row is still there, so the year does not vanish from the answer.
    request.soloAlAlza = true;
    answer = answerOf(request);
    for (const Step& step : answer.steps) {
        EXPECT_TRUE(step.floored);
        EXPECT_EQ(step.appliedText, "0,0");
        EXPECT_EQ(step.next, "1000,00");
    }
    // A positive year goes on from the amount kept.
    request.stop = month("2017-06");
    answer = answerOf(request);
    ASSERT_EQ(answer.steps.size(), 3u);
    EXPECT_FALSE(answer.steps[2].floored);
    EXPECT_EQ(answer.steps[2].variationText, "2,6");
    // The falls that were not applied are not set off later: 1000 x 1.026 = 1026,00. Had they been
    // carried, 983,07 x 1.026 would give 1008,63.
    EXPECT_EQ(answer.final, "1026,00");
}

// Each period's cap, as data/lau/limites.csv gives it with its norm: one
// update per case, taking effect in `effect` and comparing the IPC of two
// months before it with a year earlier. `ipc` is INE's published annual
// rate of that month, `applied` the lower of it and the cap, and
// `alternatives` the defaults whose other answer would change the cap.
TEST(Caps, EachPeriodAsTheLawSetsIt)
{
    struct Case {
        const char* tag;
        // The month the update takes effect is what picks the period, so neighbouring rows can
        // differ by one month alone: March 2022 has no cap and April 2022 has one.
        const char* effect;
        const char* signedOn;
        // These three answers have three states. Left unset, compute() assumes a default and may
        // list the other answer among the step's alternatives; set to true or false, the answer
        // counts as stated and is not listed.
        std::optional<bool> granTenedor;
        std::optional<bool> pactado;
        std::optional<bool> sobreLimite;
        const char* ipc;
        const char* label; // "" for no cap
        const char* norm;  // a part of it
        const char* applied;
        std::vector<Assumption> alternatives;
        // Last and with a default, so that the housing rows can leave it out; only the shop lease
        // names its document.
        Document document = Document::Vivienda;
    };
    const std::optional<bool> unstated;
    // Several rows come in pairs about a limit: signed on 25 or 26 May 2023, effective in April or
    // May 2026. The alternatives follow the same logic: in April 2022 the default is 2 %, and an
    // agreement would lift it, so Pactado is listed; once agreed, a large landlord would still be
    // capped, so GranTenedor is listed instead.
    const Case cases[] = {
        {"2022-03-before-rdl-6-2022", "2022-03", "2020-01-15", unstated, unstated, unstated, "6,1", "", "", "6,1", {}},
        {"2022-04-igc-default",
         "2022-04",
         "2020-01-15",
         unstated,
         unstated,
         unstated,
         "7,6",
         "IGC 2 %",
         "RDL 6/2022, art. 46 (BOE-A-2022-4972)",
         "2,0",
         {Assumption::Pactado}},
        {"2022-04-agreed",
         "2022-04",
         "2020-01-15",
         unstated,
         true,
         unstated,
         "7,6",
         "",
         "",
         "7,6",
         {Assumption::GranTenedor}},
        {"2022-04-gran-tenedor-agreed",
         "2022-04",
         "2020-01-15",
         true,
         true,
         unstated,
         "7,6",
         "IGC 2 %",
         "RDL 6/2022",
         "2,0",
         {}},
        {"2022-04-local", "2022-04", nullptr, unstated, unstated, unstated, "7,6", "", "", "7,6", {}, Document::Local},
        {"2022-09-rdl-11-2022",
         "2022-09",
         "2019-08-01",
         unstated,
         unstated,
         unstated,
         "10,8",
         "IGC 2 %",
         "RDL 11/2022, art. 1.13 (BOE-A-2022-10557)",
         "2,0",
         {Assumption::Pactado}},
        {"2023-06-rdl-20-2022",
         "2023-06",
         "2021-05-20",
         unstated,
         unstated,
         unstated,
         "4,1",
         "IGC 2 %",
         "RDL 20/2022, art. 67 (BOE-A-2022-22685)",
         "2,0",
         {Assumption::Pactado}},
        {"2024-03-three",
         "2024-03",
         "2022-02-01",
         unstated,
         unstated,
         unstated,
         "3,4",
         "3 %",
         "RDL 6/2022, art. 46.2, redactado por Ley 12/2023, DF 6.ª (BOE-A-2023-12203)",
         "3,0",
         {Assumption::Pactado}},
        {"2024-03-gran-tenedor-agreed",
         "2024-03",
         "2022-02-01",
         true,
         true,
         unstated,
         "3,4",
         "3 %",
         "Ley 12/2023",
         "3,0",
         {}},
        {"2024-03-agreed", "2024-03", "2022-02-01", false, true, unstated, "3,4", "", "", "3,4", {}},
        {"2024-05-three-binds",
         "2024-05",
         "2022-02-01",
         unstated,
         unstated,
         unstated,
         "3,2",
         "3 %",
         "Ley 12/2023",
         "3,0",
         {Assumption::Pactado}},
        {"2025-03-irav-new-lease",
         "2025-03",
         "2023-06-01",
         unstated,
         unstated,
         unstated,
         "2,9",
         "IRAV 2,19 %",
         "BOE-A-2024-26685",
         "2,19",
         {}},
        {"2025-03-irav-signed-26-may",
         "2025-03",
         "2023-05-26",
         unstated,
         unstated,
         unstated,
         "2,9",
         "IRAV 2,19 %",
         "Ley 12/2023, DF 1.ª",
         "2,19",
         {}},
        {"2025-03-signed-25-may", "2025-03", "2023-05-25", unstated, unstated, unstated, "2,9", "", "", "2,9", {}},
        {"2025-04-irav",
         "2025-04",
         "2024-02-10",
         unstated,
         unstated,
         unstated,
         "3,0",
         "IRAV 2,08 %",
         "BOE-A-2024-26685",
         "2,08",
         {}},
        {"2026-04-rdl-8-2026-new-lease",
         "2026-04",
         "2023-06-01",
         unstated,
         unstated,
         unstated,
         "2,3",
         "2 %",
         "RDL 8/2026, art. 2 (BOE-A-2026-6545)",
         "2,0",
         {Assumption::Pactado}},
        {"2026-04-rdl-8-2026-old-lease",
         "2026-04",
         "2020-01-10",
         unstated,
         unstated,
         unstated,
         "2,3",
         "2 %",
         "RDL 8/2026",
         "2,0",
         {Assumption::Pactado}},
        {"2026-05-after-derogation", "2026-05", "2020-01-10", unstated, unstated, unstated, "3,4", "", "", "3,4", {}},
        {"2026-10-rdl-26-2026",
         "2026-10",
         "2020-01-10",
         unstated,
         unstated,
         unstated,
         "4,3",
         "2 %",
         "RDL 26/2026, DF 6.ª (BOE-A-2026-20266)",
         "2,0",
         {Assumption::Pactado, Assumption::SobreLimite}},
        {"2026-10-rdl-26-2026-above-limit",
         "2026-10",
         "2020-01-10",
         unstated,
         unstated,
         true,
         "4,3",
         "0 %",
         "RDL 26/2026",
         "0,0",
         {}},
        {"2026-10-new-lease-agreed",
         "2026-10",
         "2024-01-10",
         unstated,
         true,
         unstated,
         "4,3",
         "IRAV 2,47 %",
         "BOE-A-2024-26685",
         "2,47",
         {Assumption::SobreLimite}},
        {"2026-11-rdl-29-2026",
         "2026-11",
         "2020-01-10",
         unstated,
         unstated,
         unstated,
         "4,9",
         "2 %",
         "RDL 29/2026, DF 6.ª (BOE-A-2026-20823",
         "2,0",
         {Assumption::Pactado, Assumption::SobreLimite}},
        {"2026-11-rdl-29-2026-old-lease-agreed",
         "2026-11",
         "2020-01-10",
         unstated,
         true,
         unstated,
         "4,9",
         "IRAV 2,54 %",
         "RDL 29/2026, art. 4.Dos",
         "2,54",
         {Assumption::SobreLimite}},
        {"2026-11-rdl-29-2026-above-limit",
         "2026-11",
         "2024-01-10",
         true,
         true,
         true,
         "4,9",
         "0 %",
         "RDL 29/2026, DF 6.ª",
         "0,0",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const Month effect = month(c.effect);
        Request request = euros("1000", "2000-01");
        // The year before the effect as start and the effect as stop leave room for one update.
        // For 2022-04 the document starts in April 2021, and February 2021 is compared with
        // February 2022.
        request.start = plus(effect, -12);
        request.stop = effect;
        request.document = c.document;
        // The shop lease has no signing date. The terms of housing leases are not simply ignored
        // elsewhere: a pension that states one is refused (Refusals below), so that row leaves
        // them all unset.
        if (c.signedOn)
            request.signedOn = parseDate(c.signedOn);
        request.granTenedor = c.granTenedor;
        request.pactado = c.pactado;
        request.sobreLimite = c.sobreLimite;
        const Answer answer = answerOf(request);
        ASSERT_EQ(answer.steps.size(), 1u);
        const Step& step = answer.steps[0];
        EXPECT_EQ(step.variationText, c.ipc);
        // Holds the table's own ipc column to INE's fixture, so a figure mistyped in a row cannot
        // pass just because the code agrees with it.
        EXPECT_EQ(step.variationText, tenthsText(publishedAnnual().at(plus(effect, -2).ordinal())));
        if (*c.label == '\0') {
            // The label is read only when the expectation fails, which is when there is a cap to
            // read it from.
            EXPECT_FALSE(step.cap) << step.cap->label;
        } else {
            ASSERT_TRUE(step.cap);
            EXPECT_EQ(step.cap->label, c.label);
            // The table quotes only a part of the norm, so a row still passes when the full
            // citation says more around it.
            EXPECT_NE(step.cap->norm.find(c.norm), std::string::npos) << step.cap->norm;
            ASSERT_EQ(answer.capsApplied.size(), 1u);
        }
        EXPECT_EQ(step.appliedText, c.applied);
        std::vector<Assumption> alternatives;
        for (const Alternative& alternative : step.alternatives)
            alternatives.push_back(alternative.which);
        // Compared as a list, so the order counts as well: Pactado comes before SobreLimite.
        EXPECT_EQ(alternatives, c.alternatives);
    }
}

// What the other answer to a default would give, said in the row.
TEST(Caps, TheOtherAnswerIsSaid)
{
    Request request = euros("1000", "2025-11");
    request.stop = month("2026-11");
    request.document = Document::Vivienda;
    request.signedOn = Date{2020, 1, 10};
    const Answer answer = answerOf(request);
    ASSERT_EQ(answer.steps.size(), 1u);
    const std::vector<Alternative>& alternatives = answer.steps[0].alternatives;
    // The same lease and month as the row 2026-11-rdl-29-2026 in the table above, which lists only
    // which answers matter; here the cap and the sentence that each one would bring are checked.
    ASSERT_EQ(alternatives.size(), 2u);
    ASSERT_TRUE(alternatives[0].cap);
    EXPECT_EQ(alternatives[0].cap->label, "IRAV 2,54 %");
    EXPECT_EQ(alternatives[0].sentence,
              "Si las partes hubieran pactado la actualización: límite IRAV 2,54 % (RDL 29/2026, art. 4.Dos (nueva DT "
              "4.ª.1 de la Ley 12/2023) y art. 3.Once (art. 18.1 LAU) (BOE-A-2026-20823)).");
    ASSERT_TRUE(alternatives[1].cap);
    EXPECT_EQ(alternatives[1].cap->label, "0 %");
    // The defaults assumed are more than the alternatives. GranTenedor is assumed because nothing
    // was stated, yet it has no alternative here, since changing that answer alone would leave the
    // cap at 2 %.
    std::vector<Assumption> assumed;
    for (const Assumed& a : answer.assumed)
        assumed.push_back(a.which);
    EXPECT_EQ(assumed, (std::vector<Assumption>{Assumption::Reference, Assumption::GranTenedor, Assumption::Pactado,
                                                Assumption::SobreLimite}));
}

// What is owed, month by month, from INE's published annual rates: November
// 2019, +0,4 % (300,00 -> 301,20 in January 2020), and November 2020, -0,8 %
// (301,20 -> 298,79 in January 2021). No published figure: derived by hand.
TEST(Owed, MonthByMonthWithTotals)
{
    Request request = euros("300,00", "2019-01");
    request.document = Document::Pension;
    request.stop = month("2021-03");
    Payments payments;
    std::vector<Payment> list;
    // The payments come one by one with their months, and no currency is named; the amounts count
    // as euros, as the expected table shows.
    for (const auto& row : rowsOf(fixture(CAMBIX_ANNUAL_FIXTURES, "pagos.csv")))
        list.push_back({month(row[0]), {row[1], nullptr}});
    payments.paid = list;
    // The months before November 2020 are not listed, but the chain still runs from January 2019:
    // the 301,20 due in November comes from the update of January 2020.
    payments.owedFrom = month("2020-11");
    request.payments = payments;
    const Answer answer = answerOf(request);
    ASSERT_TRUE(answer.owed);
    const Owed& owed = *answer.owed;
    struct Expected {
        const char* month;
        const char* due;
        const char* paid;
        const char* difference;
    };
    // The difference is what was due less what was paid, so a minus means too much was paid:
    // 298,79 - 400,00 = -101,21. A month with nothing paid owes the whole amount.
    const Expected expected[] = {
        {"2020-11", "301,20", "300,00", "1,20"},    {"2020-12", "301,20", "300,00", "1,20"},
        {"2021-01", "298,79", "300,00", "-1,21"},   {"2021-02", "298,79", "0,00", "298,79"},
        {"2021-03", "298,79", "400,00", "-101,21"},
    };
    ASSERT_EQ(owed.months.size(), std::size(expected));
    for (std::size_t k = 0; k < owed.months.size(); ++k) {
        SCOPED_TRACE(expected[k].month);
        EXPECT_EQ(owed.months[k].month, month(expected[k].month));
        EXPECT_EQ(owed.months[k].due, expected[k].due);
        EXPECT_EQ(owed.months[k].paid, expected[k].paid);
        EXPECT_EQ(owed.months[k].difference, expected[k].difference);
        EXPECT_EQ(owed.months[k].currency, currency("EUR"));
    }
    // The yearly totals set overpaid months off against the rest: 2021 is 3 x 298,79 = 896,37 due,
    // less 700,00 paid, 196,37. With the 2,40 of 2020 that makes the 198,77 overall.
    ASSERT_EQ(owed.years.size(), 2u);
    EXPECT_EQ(owed.years[0].year, 2020);
    EXPECT_EQ(owed.years[0].due, "602,40");
    EXPECT_EQ(owed.years[0].paid, "600,00");
    EXPECT_EQ(owed.years[0].difference, "2,40");
    EXPECT_EQ(owed.years[1].due, "896,37");
    EXPECT_EQ(owed.years[1].paid, "700,00");
    EXPECT_EQ(owed.years[1].difference, "196,37");
    // The overall totals are kept apart by currency, so a debt wholly in euros has a single entry.
    ASSERT_EQ(owed.overall.size(), 1u);
    EXPECT_EQ(owed.overall[0].due, "1498,77");
    EXPECT_EQ(owed.overall[0].difference, "198,77");
    EXPECT_EQ(owed.overallEuros, "198,77");
    EXPECT_EQ(owed.limitation, kLimitationSentence);
}

// A fixed amount paid in pesetas through the change-over: from January 2002
// what was due is in euros, and the pesetas paid are converted at 166,386.
// 100.000 pesetas are 601,01 € (the lawful conversion, legal_test.cpp).
TEST(Owed, AcrossTheChangeOver)
{
    Request request;
    request.amount = "100.000";
    request.currency = currency("ESP");
    request.start = month("2001-06");
    // The first update would fall in June 2002, after this stop, so the change-over is the only
    // step and the amount due does not move for any other reason.
    request.stop = month("2002-02");
    Payments payments;
    // One amount instead of a list stands for the same payment in each month owed.
    payments.paid = Paid{"100.000", currency("ESP")};
    payments.owedFrom = month("2001-11");
    request.payments = payments;
    const Answer answer = answerOf(request);
    ASSERT_TRUE(answer.owed);
    const Owed& owed = *answer.owed;
    // November and December 2001 are due in pesetas, January and February 2002 in euros; the
    // indexes 1 and 2 below are the months on either side of the change.
    ASSERT_EQ(owed.months.size(), 4u);
    EXPECT_EQ(owed.months[1].due, "100000");
    EXPECT_EQ(owed.months[1].currency, currency("ESP"));
    // Empty when the payment was made in the currency that was due; it is filled only where a
    // conversion would otherwise hide what was really paid.
    EXPECT_EQ(owed.months[1].paidAsGiven, "");
    EXPECT_EQ(owed.months[2].due, "601,01");
    EXPECT_EQ(owed.months[2].paid, "601,01");
    EXPECT_EQ(owed.months[2].paidAsGiven, "100000 ESP");
    EXPECT_EQ(owed.months[2].difference, "0,00");
    // The change falls at the turn of the year, so each year's total is in one currency: 2 x
    // 100.000 pesetas for 2001 and 2 x 601,01 = 1202,02 euros for 2002.
    ASSERT_EQ(owed.years.size(), 2u);
    EXPECT_EQ(owed.years[0].currency, currency("ESP"));
    EXPECT_EQ(owed.years[0].due, "200000");
    EXPECT_EQ(owed.years[1].currency, currency("EUR"));
    EXPECT_EQ(owed.years[1].due, "1202,02");
    // Pesetas and euros have a total each; overallEuros is the one figure that brings the two
    // together.
    ASSERT_EQ(owed.overall.size(), 2u);
    EXPECT_EQ(owed.overallEuros, "0,00");

    // Euros paid while pesetas were due: 601,01 € are 100.000 pesetas
    // (601,01 x 166,386 = 99.999,65, to the whole peseta).
    payments.paid = Paid{"601,01 €", nullptr};
    // The request holds its own copy of the payments, so the change above has no effect until it
    // is assigned again. The euro sign in the text names the currency that the null pointer leaves
    // open.
    request.payments = payments;
    const Answer inEuros = answerOf(request);
    EXPECT_EQ(inEuros.owed->months[0].paid, "100000");
    EXPECT_EQ(inEuros.owed->months[0].paidAsGiven, "601,01 EUR");
}

// Bad input is refused, with its Spanish message.
TEST(Refusals, EachWithItsMessage)
{
    struct Case {
        const char* tag;
        // A plain function pointer, so the lambdas in the table cannot capture anything; what a
        // case needs is written inside it.
        void (*change)(Request&);
        Fault fault;
        const char* message;
    };
    const Case cases[] = {
        {"housing-without-date", [](Request& r) { r.document = Document::Vivienda; }, Fault::SignedOnMissing,
         "falta la fecha de firma del arrendamiento de vivienda: de ella dependen los límites legales."},
        {"housing-terms-for-a-pension",
         [](Request& r) {
             r.document = Document::Pension;
             r.granTenedor = true;
         },
         Fault::HousingOnly,
         "la fecha de firma, el gran tenedor, el pacto y el límite de renta solo cuentan en un arrendamiento de "
         "vivienda, no en un documento de tipo «pensión»."},
        {"reference-after-start",
         [](Request& r) {
             // One month after the start, January 2020, is already too late.
             r.reference = Month{2020, 2};
         },
         Fault::ReferenceAfterStart,
         "el mes de referencia, febrero de 2020, es posterior al primer mes del documento, enero de 2020: la "
         "primera actualización parte de un IPC ya publicado."},
        {"reference-without-data",
         [](Request& r) {
             // Pesetas, because a document in euros that starts in 1950 has a fault of its own,
             // EuroTooEarly.
             r.currency = legal::findCurrency("ESP");
             r.start = Month{1950, 3};
         },
         Fault::ReferenceWithoutData,
         "no hay IPC de enero de 1950, el mes de referencia: los meses van de marzo de 1954 a septiembre de 2026."},
        {"stop-past-data",
         [](Request& r) {
             // Starting in December puts an update in December 2026, which needs October's IPC,
             // one month past the data.
             r.start = Month{2020, 12};
             r.stop = Month{2026, 12};
         },
         Fault::StopPastData,
         "la actualización de diciembre de 2026 necesita el IPC de octubre de 2026, y los datos llegan a septiembre "
         "de 2026: pare antes de diciembre de 2026."},
        {"stop-far-past-data",
         [](Request& r) {
             // The message names the first update that lacks data, not the stop asked for: from
             // January 2020 on, that is January 2027, although the stop is in 2030.
             r.stop = Month{2030, 1};
         },
         Fault::StopPastData,
         "la actualización de enero de 2027 necesita el IPC de noviembre de 2026, y los datos llegan a septiembre "
         "de 2026: pare antes de enero de 2027."},
        {"stop-before-start",
         [](Request& r) {
             r.stop = Month{2019, 12};
         },
         Fault::StopBeforeStart,
         "el último mes, diciembre de 2019, es anterior al primer mes del documento, enero de 2020."},
        {"irav-before-its-first-month",
         [](Request& r) {
             r.start = Month{2024, 1};
             // By default the reference would be November 2023, and the update of January 2025
             // would use November 2024, the first month the IRAV has. One month earlier, it asks
             // for October 2024, which does not exist.
             r.reference = Month{2023, 10};
             r.stop = Month{2025, 1};
             r.document = Document::Vivienda;
             r.signedOn = Date{2023, 12, 20};
         },
         Fault::IravMissing,
         "la actualización de enero de 2025 tiene como límite el IRAV de octubre de 2024, y el IRAV va de "
         "noviembre de 2024 a septiembre de 2026."},
        {"amount-not-read", [](Request& r) { r.amount = "mil"; }, Fault::AmountNotRead, "«mil»: no es un importe."},
        {"amount-empty", [](Request& r) { r.amount = ""; }, Fault::AmountNotRead, "falta el importe del documento."},
        {"amount-zero", [](Request& r) { r.amount = "0,00"; }, Fault::AmountNotPositive,
         "«0,00» no es un importe que se actualice: ha de ser mayor que cero."},
        {"amount-negative", [](Request& r) { r.amount = "-500"; }, Fault::AmountNotPositive,
         "«-500» no es un importe que se actualice: ha de ser mayor que cero."},
        {"amount-fraction-of-a-cent", [](Request& r) { r.amount = "1.000,555"; }, Fault::AmountFraction,
         "«1.000,555» tiene fracciones de céntimo: escriba el importe del documento al céntimo."},
        {"amount-other-unit", [](Request& r) { r.amount = "1.000 ptas."; }, Fault::OtherUnit,
         "«1.000 ptas.» está en otra moneda: el documento está en euros."},
        {"amount-in-marks", [](Request& r) { r.currency = legal::findCurrency("DEM"); }, Fault::NotPesetaOrEuro,
         "solo se actualizan importes en pesetas o en euros, no en DEM."},
        {"euros-before-1999",
         [](Request& r) {
             r.start = Month{1995, 6};
         },
         Fault::EuroTooEarly,
         "un documento de junio de 1995 no puede estar en euros: el euro existe desde enero de 1999."},
        {"owed-before-start",
         [](Request& r) {
             r.payments = Payments{Paid{"1000", nullptr}, Month{2019, 6}};
         },
         Fault::OwedFromBeforeStart,
         "lo debido no puede empezar en junio de 2019, antes del primer mes del documento, enero de 2020."},
        {"owed-after-stop",
         [](Request& r) {
             r.stop = Month{2021, 1};
             r.payments = Payments{Paid{"1000", nullptr}, Month{2021, 2}};
         },
         Fault::OwedFromAfterStop,
         "lo debido no puede empezar en febrero de 2021, después del último mes, enero de 2021."},
        {"paid-not-read",
         [](Request& r) {
             // A fixed amount has no month to name in its message, unlike the listed payments in
             // the cases that follow.
             r.payments = Payments{Paid{"mil", nullptr}, std::nullopt};
         },
         Fault::PaymentNotRead, "el importe pagado, «mil»: no es un importe."},
        {"payment-negative",
         [](Request& r) {
             r.payments = Payments{std::vector<Payment>{{Month{2020, 3}, {"-10", nullptr}}}, std::nullopt};
         },
         Fault::PaymentNegative, "el pago de marzo de 2020, «-10», es negativo."},
        {"payment-fraction",
         [](Request& r) {
             r.payments = Payments{std::vector<Payment>{{Month{2020, 3}, {"10,001", nullptr}}}, std::nullopt};
         },
         Fault::PaymentFraction, "el pago de marzo de 2020, «10,001», tiene fracciones de céntimo."},
        {"payment-outside",
         [](Request& r) {
             // Without a month to count from, what is owed starts with the document, so the
             // message gives January 2020 to June 2021 as the range; a payment of July 2021 is
             // refused and not left out silently.
             r.stop = Month{2021, 6};
             r.payments = Payments{std::vector<Payment>{{Month{2021, 7}, {"10", nullptr}}}, std::nullopt};
         },
         Fault::PaymentOutside,
         "hay un pago de julio de 2021, fuera de los meses debidos, de enero de 2020 a junio de 2021."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Each case starts from a fresh request that would be accepted as it stands, so the
        // refusal comes from what the case changes.
        Request request = euros("1000", "2020-01");
        c.change(request);
        // Calls compute() itself: answerOf() would count the expected refusal as a failure.
        const Result<Answer> answer = compute(request);
        ASSERT_FALSE(answer);
        EXPECT_EQ(answer.error().fault, c.fault);
        EXPECT_EQ(message(answer.error()), c.message);
    }
}

// Reading is strict about form: a date needs its zeros and must exist in the calendar, so 29
// February is taken in 2024 and refused in 2023. A document type may drop its accent, but its
// capitals count.
TEST(Reading, DatesAndDocuments)
{
    EXPECT_EQ(parseDate("2023-05-26"), (Date{2023, 5, 26}));
    EXPECT_EQ(parseDate("2024-02-29"), (Date{2024, 2, 29}));
    for (const char* bad : {"2023-02-29", "2023-13-01", "2023-5-26", "26/05/2023", "2023-05-00", ""})
        EXPECT_FALSE(parseDate(bad)) << bad;
    EXPECT_EQ(parseDocument("pensión"), Document::Pension);
    EXPECT_EQ(parseDocument("pension"), Document::Pension);
    EXPECT_EQ(parseDocument("vivienda"), Document::Vivienda);
    EXPECT_FALSE(parseDocument("Vivienda"));
}

// The figures take the separator given, whole, one of several bytes too.
TEST(Reading, FiguresWithTheSeparatorGiven)
{
    Request request = euros("1000", "2014-06");
    request.stop = month("2015-06");
    // Two bytes long, so code that took only the first character of the separator would cut it in
    // half and fail here.
    request.decimalSeparator = "\xd9\xab";
    const Answer answer = answerOf(request);
    ASSERT_EQ(answer.steps.size(), 1u);
    // The literal is split after the separator because a hexadecimal escape takes in every
    // hexadecimal digit that follows: joined, the 6 would become part of the escape. The 00 below
    // is kept apart for the same reason.
    EXPECT_EQ(answer.steps[0].variationText, "-0\xd9\xab"
                                             "6");
    EXPECT_EQ(answer.final, "994\xd9\xab"
                            "00");
}

// Rounded once, half away from zero, on exact halves: INE's 3,0 % of August
// 2003 on 10,50 € (10,815), its -0,6 % of April 2015 on 2,50 € (2,485), and
// 3,5 % (April 1995 to April 1996, from the base-1992 figures) on 100
// pesetas (103,5); each as price_index's single update gives it too.
TEST(Rounding, HalvesAwayFromZero)
{
    struct Case {
        const char* tag;
        const char* amount;
        const char* currency;
        const char* reference;
        const char* start;
        const char* variation;
        const char* expected;
    };
    // The three halves do not test the same thing. Rounding to the even digit would also give
    // 10,82 and 104, but it would turn 2,485 into 2,48, so the second case is the one that tells
    // the two rules apart.
    const Case cases[] = {
        {"euros-up", "10,50", "EUR", "2002-08", "2002-10", "3,0", "10,82"},
        {"euros-down", "2,50", "EUR", "2014-04", "2014-06", "-0,6", "2,49"},
        {"pesetas", "100", "ESP", "1995-04", "1995-06", "3,5", "104"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Request request;
        request.amount = c.amount;
        request.currency = currency(c.currency);
        request.reference = month(c.reference);
        request.start = month(c.start);
        // One year after the start gives a single update, so the result is rounded once and no
        // earlier rounding can hide how the half was treated.
        request.stop = plus(request.start, 12);
        const Answer answer = answerOf(request);
        ASSERT_EQ(answer.steps.size(), 1u);
        EXPECT_EQ(answer.steps[0].variationText, c.variation);
        EXPECT_EQ(answer.final, c.expected);
        // The same figure is asked of price_index directly, so the chain and the single update
        // cannot drift apart in how they round.
        EXPECT_EQ(answer.final, *price_index::update(c.amount, *request.currency, *request.currency,
                                                     answer.steps[0].variation.tenths, ',', ","));
    }
}
