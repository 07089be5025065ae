// SPDX-License-Identifier: MIT
// The liquidación of interest: the worked examples (fixtures/ejemplos.md
// says which are published and which only worked), the rates against the
// law's words, the edge cases of the rules, the change-over, the rate at
// the start of accrual, and what is refused.
#include "interest/interest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace interest;

namespace {

// An empty text gives no fields at all, so an empty column of stretches compares equal to an
// answer that has none.
std::vector<std::string> split(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, separator))
        fields.push_back(field);
    // getline gives nothing for the empty field after a final separator: "a;b;" reads as two
    // fields. The third is added here, or a row whose last column is empty would fail the check on
    // its number of columns.
    if (!line.empty() && line.back() == separator)
        fields.emplace_back();
    return fields;
}

// Reads a semicolon-separated table, dropping its first line and any blank ones. A file that does
// not open is reported and leaves the list empty. The callers check the size before they loop,
// since a table with no rows would otherwise pass with nothing compared.
std::vector<std::vector<std::string>> fixture(const std::string& name)
{
    std::ifstream in(std::string(CAMBIX_INTEREST_FIXTURES) + "/" + name);
    EXPECT_TRUE(in) << name;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line))
        if (!line.empty())
            rows.push_back(split(line, ';'));
    return rows;
}

// A text that does not parse fails the test but does not stop it: the caller goes on with a
// default Date. A day that must not exist is therefore built as Date{...} and not through here.
Date date(std::string_view text)
{
    const Result<Date> parsed = parseDate(text);
    EXPECT_TRUE(parsed) << text;
    return parsed ? *parsed : Date{};
}

// A null `code` leaves the currency null, and liquidate() then takes the one in force on `from`.
// Amounts are Spanish text, with points between thousands and a comma before decimals. The
// judgment, the payments and rateAtStart keep their defaults until a test sets them.
Request request(Kind kind, std::string principal, const char* code, std::string_view from, std::string_view to)
{
    Request r;
    r.kind = kind;
    r.principal = std::move(principal);
    r.currency = code ? legal::findCurrency(code) : nullptr;
    r.from = date(from);
    r.to = date(to);
    return r;
}

Answer answered(const Request& r)
{
    const Result<Answer> answer = liquidate(r);
    EXPECT_TRUE(answer) << (answer ? "" : message(answer.error()));
    return answer ? *answer : Answer{};
}

// Gathers the interest of the stretches as text, each rounded on its own, so the figures need not
// add up to the answer's total.
std::vector<std::string> shownStretches(const Answer& answer)
{
    std::vector<std::string> shown;
    for (const Stretch& stretch : answer.stretches)
        shown.push_back(stretch.interest);
    return shown;
}

// Percentages are held in millionths of a point. "4,0625" collects 40625 with four decimals and is
// multiplied by ten twice, giving 4062500; "7" has no comma and is multiplied six times, giving
// 7000000. The text has to be digits with at most one comma and six decimals: there is no handling
// of a sign or a percent mark.
Percent percent(const std::string& text)
{
    std::int64_t units = 0;
    int decimals = -1;
    for (char c : text) {
        if (c == ',') {
            decimals = 0;
            continue;
        }
        units = units * 10 + (c - '0');
        if (decimals >= 0)
            ++decimals;
    }
    for (int k = decimals < 0 ? 0 : decimals; k < 6; ++k)
        units *= 10;
    return {units};
}

} // namespace

TEST(WorkedExamples, GiveTheirFigures)
{
    // The columns are the example's name, kind, principal, currency, the two dates and the
    // judgment's date or nothing; then what is expected: the total, its currency, and the
    // stretches joined by '|'.
    const auto examples = fixture("ejemplos.csv");
    ASSERT_EQ(examples.size(), 7u);
    for (const auto& e : examples) {
        ASSERT_EQ(e.size(), 10u) << e[0];
        Request r = request(*parseKind(e[1]), e[2], e[3].c_str(), e[4], e[5]);
        if (!e[6].empty())
            r.judgment = date(e[6]);
        const Answer answer = answered(r);
        ASSERT_TRUE(answer.currency) << e[0];
        EXPECT_EQ(amountText(answer, answer.interest), e[7]) << e[0];
        EXPECT_EQ(currencyCode(answer), e[8]) << e[0];
        EXPECT_EQ(shownStretches(answer), split(e[9], '|')) << e[0];
        // The last row of the table is the total, and its seventh column the interest. It has to
        // repeat the answer's figure, which can differ from the sum of the rounded rows above it.
        EXPECT_EQ(tableRows(answer, false).back()[6], e[7]) << e[0];
    }
}

// E1's stretches, shown to the cent, add up to one cent more than the exact
// sum rounded once: the answer says so.
TEST(WorkedExamples, SayWhenTheRowsDoNotAddUpToTheTotal)
{
    const Answer e1 = answered(request(Kind::Legal, "1.000.000", "ESP", "1998-06-30", "2002-03-15"));
    EXPECT_EQ(amountText(e1, e1.shownSum), "1.059,85");
    EXPECT_EQ(amountText(e1, e1.interest), "1.059,84");
    EXPECT_EQ(e1.rounding, "Los tramos, redondeados al céntimo uno a uno, suman 1.059,85; el total, 1.059,84, es su "
                           "suma exacta redondeada una sola vez: la diferencia es de redondeo.");
    const Answer e2 = answered(request(Kind::Demora, "10.000", "EUR", "2008-09-30", "2009-06-30"));
    EXPECT_EQ(e2.rounding, "");
}

TEST(Rates, AreTheLawsWords)
{
    // A row quotes one day, the legal rate in force on it, the demora rate where there is one to
    // compare, and a text for the failure message. The lookup goes through periodOf(), so the
    // period's dates are tested along with its rates.
    const auto quoted = fixture("tipos_citados.csv");
    ASSERT_FALSE(quoted.empty());
    for (const auto& q : quoted) {
        const Period& period = periodOf(date(q[0]));
        EXPECT_EQ(period.legal, percent(q[1])) << q[3];
        if (!q[2].empty()) {
            EXPECT_EQ(period.demora, percent(q[2])) << q[3];
        }
    }
}

TEST(Rates, CoverEveryDayFromTheFirstOnce)
{
    const auto table = periods();
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table.front().from, kFirstDay);
    // With the first period pinned to kFirstDay, this leaves neither a gap nor an overlap between
    // one period and the next.
    for (std::size_t k = 1; k < table.size(); ++k)
        EXPECT_EQ(table[k].from, table[k - 1].to.next()) << isoText(table[k].from);
    // RDL 3/2009 changed both rates in the middle of the year.
    EXPECT_EQ(periodOf(date("2009-03-31")).demora, Percent{7000000});
    EXPECT_EQ(periodOf(date("2009-04-01")).demora, Percent{5000000});
    EXPECT_EQ(percentText(periodOf(date("2023-01-01")).demora, ","), "4,0625\u00a0%");
}

// Figures below without a publisher: each is worked by hand in its comment
// from the table's rates, P x rate x days / (100 x base).
TEST(EdgeCases, FollowTheRules)
{
    // `from` itself earns nothing and `to` does: 28 February to 1 March 2024 is two days. In these
    // cases a new stretch begins where the rate or the year's base changes. `judgment` is null
    // where there is none, because a judgment's date is refused for legal interest.
    struct Case {
        const char* tag;
        Kind kind;
        const char* principal;
        const char* from;
        const char* to;
        const char* judgment;
        std::vector<std::string> stretches;
        std::vector<int> days;
        const char* total;
    } cases[] = {
        // 29 February and 1 March 2024 at 3,25 %: 1000 x 3,25 x 2 / 36600 = 0,1776.
        {"leap year", Kind::Legal, "1.000", "2024-02-28", "2024-03-01", nullptr, {"0,18"}, {2}, "0,18"},
        // 31 March at 7 %, 1 and 2 April at 5 %: 1,917808 + 2,739726.
        {"1 April 2009", Kind::Demora, "10.000", "2009-03-30", "2009-04-02", nullptr, {"1,92", "2,74"}, {1, 2}, "4,66"},
        // Legal up to the judgment's day, 2 to 10 May at 3,25 % (4,006849);
        // then 11 and 12 May at 5,25 % (1,438356).
        {"judgment date",
         Kind::Procesal,
         "5.000",
         "2023-05-01",
         "2023-05-12",
         "2023-05-10",
         {"4,01", "1,44"},
         {9, 2},
         "5,45"},
        // One day, 15 June 2023, at 3,25 %: 1000 x 3,25 / 36500 = 0,0890.
        {"DESDE the day before HASTA",
         Kind::Legal,
         "1.000",
         "2023-06-14",
         "2023-06-15",
         nullptr,
         {"0,09"},
         {1},
         "0,09"},
        {"DESDE is HASTA: no day", Kind::Legal, "1.000", "2023-06-15", "2023-06-15", nullptr, {}, {}, "0,00"},
        // The years' lengths apart: 31 December 2023 at /365, 1 January 2024 at /366.
        {"across the new year",
         Kind::Legal,
         "100.000",
         "2023-12-30",
         "2024-01-01",
         nullptr,
         {"8,90", "8,88"},
         {1, 1},
         "17,78"},
    };
    for (const Case& c : cases) {
        Request r = request(c.kind, c.principal, "EUR", c.from, c.to);
        if (c.judgment)
            r.judgment = date(c.judgment);
        const Answer answer = answered(r);
        EXPECT_EQ(shownStretches(answer), c.stretches) << c.tag;
        std::vector<int> days;
        for (const Stretch& s : answer.stretches)
            days.push_back(s.days);
        EXPECT_EQ(days, c.days) << c.tag;
        // The total is the exact sum rounded once, not the shown rows added up. Across the new
        // year, 100.000 x 3,25 / 36500 = 8,904110 and 100.000 x 3,25 / 36600 = 8,879781 make
        // 17,783891, which is 17,78.
        EXPECT_EQ(amountText(answer, answer.interest), c.total) << c.tag;
    }
}

TEST(EdgeCases, StretchesSayTheirRateBaseAndProvision)
{
    Request r = request(Kind::Procesal, "5.000", "EUR", "2023-05-01", "2023-05-12");
    r.judgment = date("2023-05-10");
    const Answer answer = answered(r);
    const auto rows = tableRows(answer, false);
    // Two stretches and the total. The columns are from, to, days, base of the year, rate with its
    // provision, principal, interest and currency. With false, dates and amounts come in the
    // reading form, 02/05/2023 and 5.000,00; with true, as 2013-12-31 and 9400,00.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"02/05/2023", "10/05/2023", "9", "365",
                                                 "3,25\u00a0% Ley 31/2022, DA 42.ª", "5.000,00", "4,01", "EUR"}));
    // The day of the judgment still belongs to the legal stretch. From the next day the rate is
    // the legal one plus two points, 3,25 + 2 = 5,25, and the text names both sources.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"11/05/2023", "12/05/2023", "2", "365",
                                                 "5,25\u00a0% Ley 31/2022, DA 42.ª + 2 puntos, art. 576 LEC",
                                                 "5.000,00", "1,44", "EUR"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"Total", "", "11", "", "", "5.000,00", "5,45", "EUR"}));
}

// 10.000 € at 4 % through 2013 owe 400,00 € on 31 December 2013; a payment of
// 1.000 € pays them and 600,00 € of the principal, and 2014 runs on 9.400 €:
// 376,00 €. Worked by hand: no publisher.
TEST(Payments, GoToInterestFirstThenToThePrincipal)
{
    Request r = request(Kind::Legal, "10.000", "EUR", "2012-12-31", "2014-12-31");
    r.payments.push_back({date("2013-12-31"), "1.000", nullptr});
    const Answer answer = answered(r);
    ASSERT_EQ(answer.payments.size(), 1u);
    const PaymentRow& payment = answer.payments[0];
    // Amounts held as numbers are in the smallest unit of the answer's currency, cents here: 40000
    // is 400,00 €. The two parts add up to the payment, 40000 + 60000 = 100000.
    EXPECT_EQ(payment.owed, 40000);
    EXPECT_EQ(payment.toInterest, 40000);
    EXPECT_EQ(payment.toPrincipal, 60000);
    ASSERT_EQ(answer.stretches.size(), 2u);
    EXPECT_EQ(answer.stretches[1].principal, 940000);
    EXPECT_EQ(answer.stretches[1].interest, "376,00");
    // `interest` is all that accrued, 400,00 + 376,00, whatever was paid. `interestOwed` takes off
    // the 400,00 already paid, and `owed` adds the principal left: 376,00 + 9.400,00.
    EXPECT_EQ(amountText(answer, answer.interest), "776,00");
    EXPECT_EQ(amountText(answer, answer.interestOwed), "376,00");
    EXPECT_EQ(amountText(answer, answer.principalOwed), "9.400,00");
    EXPECT_EQ(amountText(answer, answer.owed), "9.776,00");
    // A file carries the figures as the batch tool writes them; the
    // justificante groups them for reading.
    const auto rows = tableRows(answer, true);
    ASSERT_EQ(rows.size(), 4u);
    // The payment is a row of its own between the stretches: its day in both date columns, no days
    // and no base, its amount in the rate's column, and what it took from principal and interest
    // as negative figures.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"2013-12-31", "2013-12-31", "", "", "Pago de 1000,00", "-600,00",
                                                 "-400,00", "EUR"}));
    EXPECT_EQ(rows[3][5], "9400,00");
    EXPECT_EQ(tableRows(answer, false)[3][5], "9.400,00");
}

TEST(Payments, SmallerThanTheInterestLeaveThePrincipalWhole)
{
    Request r = request(Kind::Legal, "10.000", "EUR", "2012-12-31", "2014-12-31");
    r.payments.push_back({date("2013-12-31"), "100", nullptr});
    const Answer answer = answered(r);
    // The 100,00 falls short of the 400,00 owed, so 300,00 of interest stays unpaid. That
    // remainder earns nothing in turn: 2014 accrues 400,00 on the 10.000 alone, not 4 % of 10.300.
    // So 800,00 accrues, and 800,00 - 100,00 = 700,00 is owed.
    EXPECT_EQ(answer.payments[0].toInterest, 10000);
    EXPECT_EQ(answer.payments[0].toPrincipal, 0);
    EXPECT_EQ(amountText(answer, answer.interest), "800,00");
    EXPECT_EQ(amountText(answer, answer.interestOwed), "700,00");
    EXPECT_EQ(amountText(answer, answer.owed), "10.700,00");
}

TEST(Payments, ThatPayEverythingEndTheInterest)
{
    Request r = request(Kind::Legal, "10.000", "EUR", "2012-12-31", "2014-12-31");
    // 10.400 is the principal and the 400,00 of 2013, to the cent. Nothing is left for 2014 to run
    // on, and the answer must not carry an empty stretch for it.
    r.payments.push_back({date("2013-12-31"), "10.400", nullptr});
    const Answer answer = answered(r);
    EXPECT_EQ(answer.stretches.size(), 1u);
    EXPECT_EQ(answer.owed, 0);
    EXPECT_EQ(amountText(answer, answer.interest), "400,00");
}

TEST(Payments, MoreThanIsOwedAreRefused)
{
    Request r = request(Kind::Legal, "10.000", "EUR", "2012-12-31", "2014-12-31");
    // One cent above the payment that the test before this one accepts, so the two fix the limit:
    // paying all is allowed, and paying more is refused, not cut down to the debt.
    r.payments.push_back({date("2013-12-31"), "10.400,01", nullptr});
    const Result<Answer> answer = liquidate(r);
    ASSERT_FALSE(answer);
    EXPECT_EQ(message(answer.error()),
              "el pago del 31 de diciembre de 2013, de 10.400,01 euros, es mayor que todo lo debido ese día: 10.400,00 "
              "euros.");
}

TEST(ChangeOver, APesetaDebtToAfter2001IsConvertedFirst)
{
    const Answer e1 = answered(request(Kind::Legal, "1.000.000", "ESP", "1998-06-30", "2002-03-15"));
    EXPECT_EQ(currencyCode(e1), "EUR");
    // 1.000.000 / 166,386 = 6.010,1210, held as 601012 cents. The conversion comes before the
    // interest is worked, so the days of 1998 accrue on the euro principal too.
    EXPECT_EQ(e1.principal, 601012);
    EXPECT_EQ(e1.changeOver,
              "La fecha final es del 1 de enero de 2002 en adelante: el capital, 1.000.000 pesetas, se convierte "
              "primero a euros al cambio fijo de 1 euro = 166,386 pesetas, redondeando al céntimo (Ley 46/1998, art. "
              "11), lo que da 6.010,12 euros, y toda la liquidación va en euros, redondeada al céntimo.");
}

TEST(ChangeOver, BeforeThe2002EverythingIsInPesetas)
{
    const Answer e4 = answered(request(Kind::Legal, "500.000", "ESP", "1994-03-31", "1996-10-15"));
    EXPECT_EQ(currencyCode(e4), "ESP");
    EXPECT_EQ(e4.changeOver,
              "La fecha final es anterior al 1 de enero de 2002: toda la liquidación va en pesetas, redondeada a la "
              "peseta.");
    // A euro amount of 1999 to 2001 is converted the other way, to the peseta.
    const Answer euros = answered(request(Kind::Legal, "6.010,12", "EUR", "2000-12-31", "2001-12-31"));
    EXPECT_EQ(currencyCode(euros), "ESP");
    // Pesetas are held whole, with no cents: 6.010,12 x 166,386 = 999.999,826, which rounds to
    // 1000000.
    EXPECT_EQ(euros.principal, 1000000);
    EXPECT_NE(euros.changeOver.find("se convierte primero a pesetas"), std::string::npos) << euros.changeOver;
    // 1.000.000 x 5,5 % over 2001.
    EXPECT_EQ(amountText(euros, euros.interest), "55.000");
}

TEST(ChangeOver, TheCurrencyInForceAtDesdeIsTheDefault)
{
    const Answer pesetas = answered(request(Kind::Legal, "1.000.000", nullptr, "1998-06-30", "2002-03-15"));
    // typedCurrency is the currency the request was read in, while the liquidation itself goes in
    // euros because `to` is after 2001. With no currency given, 30 June 1998 means pesetas, and
    // the total equals the one with "ESP" written out.
    EXPECT_EQ(pesetas.typedCurrency->code, "ESP");
    EXPECT_EQ(amountText(pesetas, pesetas.interest), "1.059,84");
    Request r = request(Kind::Legal, "10.000", nullptr, "2012-12-31", "2014-12-31");
    // The point separates thousands: the payment is 166386 pesetas, not the rate. At 166,386 to
    // the euro that is 1.000,00 €, or 100000 cents, set against a debt that was in euros from the
    // start.
    r.payments.push_back({date("2013-12-31"), "166.386", legal::findCurrency("ESP")});
    const Answer paidInPesetas = answered(r);
    EXPECT_EQ(paidInPesetas.payments[0].amount, 100000);
    EXPECT_NE(paidInPesetas.changeOver.find("los pagos hechos en pesetas se convierten a euros"), std::string::npos)
        << paidInPesetas.changeOver;
}

// Demora on 1.000.000 pesetas from 1 July 1990 to 31 December 1995, worked by
// hand from the table: no publisher.
TEST(RateAtStart, TakesTheFirstDaysRateUpTo22July1995)
{
    Request r = request(Kind::Demora, "1.000.000", "ESP", "1990-06-30", "1995-12-31");
    // Each day: 1990-07..12 at 12 % (60.493,150685), 1991-1993 at 12 %, 1994
    // and 1995 at 11 %.
    const Answer eachDay = answered(r);
    // 60.493,150685 + 3 x 120.000 + 2 x 110.000 = 640.493,150685. The leap year 1992 gives 120.000
    // like its neighbours, as its 366 days go over a base of 366.
    EXPECT_EQ(amountText(eachDay, eachDay.interest), "640.493");
    EXPECT_NE(eachDay.rules[2].find("también antes del 23 de julio de 1995"), std::string::npos) << eachDay.rules[2];
    // At the start: 12 % up to 22 July 1995 (203 days of 1995: 66.739,726027),
    // 11 % from 23 July (162 days: 48.821,917808).
    r.rateAtStart = true;
    const Answer atStart = answered(r);
    // Keeping 12 % gives 120.000 for 1994 in place of 110.000: 60.493,150685 + 360.000 + 120.000 +
    // 66.739,726027 + 48.821,917808 = 656.054,794520, rounded to 656.055.
    EXPECT_EQ(amountText(atStart, atStart.interest), "656.055");
    ASSERT_FALSE(atStart.stretches.empty());
    // 1995 is cut in two although the table has one rate for it: the last stretch follows the
    // table from 23 July, and the one before it keeps the rate of the first day. That day is 1
    // July 1990, the one after `from`, and the provision has to name it.
    const Stretch& last = atStart.stretches.back();
    EXPECT_EQ(last.from, date("1995-07-23"));
    EXPECT_FALSE(last.rateOfFirstDay);
    const Stretch& before = atStart.stretches[atStart.stretches.size() - 2];
    EXPECT_EQ(before.to, date("1995-07-22"));
    EXPECT_TRUE(before.rateOfFirstDay);
    EXPECT_EQ(before.rate, Percent{12000000});
    EXPECT_EQ(before.provision, "Ley 4/1990, DA 5.ª, tipo del 01/07/1990");
    EXPECT_NE(atStart.rules[2].find("Hasta el 22 de julio de 1995"), std::string::npos) << atStart.rules[2];
}

TEST(RateAtStart, DoesNotReachAPeriodStartingLater)
{
    Request r = request(Kind::Demora, "1.000", "EUR", "2015-07-20", "2016-03-01");
    // The option is not refused here, as it is for legal interest, but it has no effect: accrual
    // from 21 July 2015 is long past 22 July 1995, and the rules have to say so.
    r.rateAtStart = true;
    const Answer answer = answered(r);
    EXPECT_EQ(amountText(answer, answer.interest), "25,91");
    EXPECT_NE(answer.rules[2].find("no alcanza a este periodo"), std::string::npos) << answer.rules[2];
}

TEST(Unconfirmed, RatesAreUsedAndSaidSo)
{
    struct Case {
        const char* tag;
        Kind kind;
        const char* from;
        const char* to;
        // Confirmation goes by kind as well as by date: the first two cases share their days, and
        // only demora is in doubt.
        std::size_t sentences;
    } cases[] = {
        {"1985 demora", Kind::Demora, "1984-12-31", "1985-03-31", 1},
        {"1985 legal is confirmed", Kind::Legal, "1984-12-31", "1985-03-31", 0},
        {"first half of 1990", Kind::Legal, "1989-12-31", "1990-12-31", 1},
        {"first half of 2012", Kind::Demora, "2011-12-31", "2012-12-31", 1},
        {"2013 is confirmed", Kind::Demora, "2012-12-31", "2013-12-31", 0},
    };
    for (const Case& c : cases) {
        const Answer answer = answered(request(c.kind, "1.000.000", "ESP", c.from, c.to));
        EXPECT_EQ(answer.unconfirmed.size(), c.sentences) << c.tag;
        // The stretches and the sentences have to agree: a stretch marked unconfirmed without a
        // sentence fails, and so does a sentence without such a stretch.
        bool flagged = false;
        for (const Stretch& s : answer.stretches)
            flagged = flagged || s.unconfirmed;
        EXPECT_EQ(flagged, c.sentences > 0) << c.tag;
    }
    // 1 January to 29 June 1990 at the table's 8 %: 1.000.000 x 8 x 180 / 36500.
    const Answer h1 = answered(request(Kind::Legal, "1.000.000", "ESP", "1989-12-31", "1990-06-29"));
    // The days are 31 + 28 + 31 + 30 + 31 + 29 = 180, which gives 39.452,05 pesetas. The period
    // stops on the last unconfirmed day, so a single stretch covers it.
    ASSERT_EQ(h1.stretches.size(), 1u);
    EXPECT_EQ(h1.stretches[0].interest, "39.452");
    EXPECT_EQ(tableRows(h1, true)[0][4], "8\u00a0% sin norma leída (sin confirmar)");
    // rfind with position 0 can match only at the start of the text, so a result of 0 means that
    // the sentence opens with these words.
    EXPECT_EQ(h1.unconfirmed[0].rfind("El tipo legal del 1 de enero de 1990 al 29 de junio de 1990 (8\u00a0%) no está "
                                      "confirmado en la ley",
                                      0),
              0u)
        << h1.unconfirmed[0];
}

TEST(Refusals, SayWhyInSpanish)
{
    struct Case {
        const char* tag;
        Request request;
        const char* message;
    };
    // Each case takes a fresh copy of this request and changes what its refusal needs, so no
    // change carries over to the next one.
    const auto base = [] { return request(Kind::Legal, "1.000", "EUR", "2020-01-31", "2021-01-31"); };
    std::vector<Case> cases;
    {
        Request r = base();
        r.to = date("2019-12-31");
        cases.push_back({"HASTA before DESDE", r,
                         "la fecha final (31 de diciembre de 2019) es anterior a la del vencimiento (31 de enero de "
                         "2020)."});
    }
    {
        Request r = base();
        // Built by hand because date() would report it as a failure. A Date can hold a day that
        // the calendar does not have, so liquidate() must check it and not count on parseDate()
        // having done so.
        r.to = Date{2023, 2, 29};
        cases.push_back({"a day that does not exist", r, "«2023-02-29» no es una fecha que exista."});
    }
    {
        Request r = base();
        r.kind = Kind::Procesal;
        cases.push_back({"procesal without judgment", r, "el interés procesal necesita la fecha de la sentencia."});
    }
    {
        Request r = base();
        r.judgment = date("2020-06-01");
        cases.push_back({"judgment for legal", r, "la fecha de la sentencia solo vale para el interés procesal."});
    }
    {
        Request r = base();
        r.kind = Kind::Procesal;
        r.judgment = date("2021-06-01");
        cases.push_back({"judgment after HASTA", r,
                         "la sentencia, del 1 de junio de 2021, es posterior a la fecha final (31 de enero de 2021): "
                         "no hay ningún día de interés procesal."});
    }
    {
        Request r = base();
        // Interest would begin on 31 December 1984, one day before the table. The request after
        // the loop starts a day later and is accepted, which fixes the limit from both sides.
        r.from = date("1984-12-30");
        cases.push_back({"before the table", r,
                         "los intereses correrían desde el 31 de diciembre de 1984, antes del 1 de enero de 1985, el "
                         "primer día de la tabla de tipos."});
    }
    {
        Request r = base();
        r.rateAtStart = true;
        cases.push_back({"rate at start for legal", r,
                         "el tipo al inicio (art. 58.2 de la Ley General Tributaria de 1963) solo vale para el interés "
                         "de demora."});
    }
    {
        Request r = base();
        // findCurrency() knows the mark, so the refusal is about a real currency that is not
        // liquidated. A null one would be taken as no currency given.
        r.currency = legal::findCurrency("DEM");
        cases.push_back(
            {"another currency", r, "solo se liquidan intereses de pesetas y de euros, no de marcos alemanes."});
    }
    {
        Request r = base();
        r.principal = "1.000,5";
        r.currency = legal::findCurrency("ESP");
        cases.push_back({"pesetas with decimals", r, "«1.000,5» tiene decimales, y la peseta no los tiene."});
    }
    {
        Request r = base();
        r.principal = "10,001";
        cases.push_back(
            {"a thousandth of a euro", r, "«10,001» tiene más de dos decimales, y el euro no pasa del céntimo."});
    }
    {
        Request r = base();
        r.principal = "-1.000";
        cases.push_back({"negative", r, "«-1.000» no es un importe mayor que cero."});
    }
    {
        Request r = base();
        r.principal = "0";
        cases.push_back({"zero", r, "«0» no es un importe mayor que cero."});
    }
    {
        Request r = base();
        r.principal = "mil euros";
        cases.push_back({"not an amount", r, "«mil euros» no es un importe: escríbalo como 1.000.000 o 6.010,12."});
    }
    {
        Request r = base();
        // The text names pesetas where the request says euros. Neither wins over the other: the
        // amount is refused.
        r.principal = "1.000 ptas.";
        cases.push_back({"a unit other than the currency", r, "«1.000 ptas.» está en otra moneda que la indicada."});
    }
    {
        Request r = base();
        r.principal = "1234567890123456";
        cases.push_back({"too large", r, "«1234567890123456» es demasiado grande: como mucho, 15 cifras enteras."});
    }
    {
        Request r = base();
        r.payments.push_back({date("2021-02-01"), "10", nullptr});
        cases.push_back({"payment after HASTA", r,
                         "el pago del 1 de febrero de 2021 cae fuera del periodo, del 31 de enero de 2020 al 31 de "
                         "enero de 2021."});
    }
    for (const Case& c : cases) {
        const Result<Answer> answer = liquidate(c.request);
        ASSERT_FALSE(answer) << c.tag;
        EXPECT_EQ(message(answer.error()), c.message) << c.tag;
    }
    // The first day of the table is allowed: DESDE is the day before it.
    Request first = base();
    first.from = date("1984-12-31");
    first.currency = legal::findCurrency("ESP");
    first.to = date("1985-01-31");
    EXPECT_TRUE(liquidate(first));
}

// A face that checks its question before it has every amount (the command
// line, before it reads a CSV of principals) is refused as liquidate() would
// refuse it; without the dates, only for what needs none.
TEST(Refusals, BeforeTheAmountsAsLiquidateRefuses)
{
    // The principal stays empty until the last step, so the check must not look at it. The false
    // says that the dates are not known yet, and the zeroed ones must not be refused either; what
    // remains to refuse is the kind without its judgment.
    Request r = request(Kind::Procesal, "", "EUR", "2020-01-31", "2021-01-31");
    r.from = {};
    r.to = {};
    const std::optional<Error> withoutDates = refusedBeforeAmounts(r, false);
    ASSERT_TRUE(withoutDates);
    EXPECT_EQ(message(*withoutDates), "el interés procesal necesita la fecha de la sentencia.");
    r.judgment = date("2020-06-01");
    EXPECT_FALSE(refusedBeforeAmounts(r, false));
    r.from = date("2020-01-31");
    r.to = date("2019-12-31");
    // Without the second argument the dates are checked too, and the end before the start is
    // refused while the principal is still empty.
    const std::optional<Error> withDates = refusedBeforeAmounts(r);
    ASSERT_TRUE(withDates);
    EXPECT_EQ(withDates->fault, Fault::ToBeforeFrom);
    r.to = date("2021-01-31");
    EXPECT_FALSE(refusedBeforeAmounts(r));
    r.principal = "1.000";
    EXPECT_TRUE(liquidate(r));
}

// An error about a payment says which, by its place in the request, so that
// a face can put the message on its field; one about the principal names
// none.
TEST(Refusals, NameThePaymentTheyAreAbout)
{
    Request r = request(Kind::Legal, "1.000", "EUR", "2020-01-31", "2021-01-31");
    // The payments are not in order of date: June comes first and March second. Sorted by date the
    // unreadable one would be 0, so a result of 1 shows that the index counts, from zero, the
    // places in the request.
    r.payments.push_back({date("2020-06-01"), "10", nullptr});
    r.payments.push_back({date("2020-03-01"), "diez", nullptr});
    const Result<Answer> notRead = liquidate(r);
    ASSERT_FALSE(notRead);
    EXPECT_EQ(notRead.error().payment, std::optional<std::size_t>(1));
    // The amount now reads well but exceeds the 1.000 owed and its interest. This fault depends on
    // the debt on the payment's day, and the index still has to be the place in the request.
    r.payments[1].amount = "5.000";
    const Result<Answer> tooLarge = liquidate(r);
    ASSERT_FALSE(tooLarge);
    EXPECT_EQ(tooLarge.error().fault, Fault::PaymentTooLarge);
    EXPECT_EQ(tooLarge.error().payment, std::optional<std::size_t>(1));
    r.payments[1].date = date("2021-03-01");
    EXPECT_EQ(liquidate(r).error().payment, std::optional<std::size_t>(1));
    r.payments.clear();
    r.principal = "mil";
    const Result<Answer> principal = liquidate(r);
    ASSERT_FALSE(principal);
    EXPECT_FALSE(principal.error().payment);
}

TEST(RateAtStart, TheRuleUsedIsNamedApart)
{
    Request r = request(Kind::Demora, "1.000.000", "ESP", "1990-06-30", "1995-12-31");
    const Answer eachDay = answered(r);
    // startRule repeats the third rule, the one on which day's rate applies, so that a caller can
    // show it apart. It is empty where the question does not arise.
    EXPECT_EQ(eachDay.startRule, eachDay.rules[2]);
    r.rateAtStart = true;
    const Answer atStart = answered(r);
    EXPECT_EQ(atStart.startRule.rfind("Hasta el 22 de julio de 1995", 0), 0u) << atStart.startRule;
    // Accrual that began later, and the other kinds, need no such rule.
    EXPECT_EQ(answered(request(Kind::Demora, "1.000", "EUR", "2015-07-20", "2016-03-01")).startRule, "");
    EXPECT_EQ(answered(request(Kind::Legal, "1.000.000", "ESP", "1990-06-30", "1995-12-31")).startRule, "");
}

TEST(Refusals, OfTypedDatesAndKinds)
{
    // The first two have the right shape and fail on the calendar; the other three fail on the
    // shape, for which a month of one digit is enough. The messages differ, since only the second
    // kind tells how a date is written.
    struct Case {
        const char* text;
        const char* message;
    } dates[] = {
        {"2023-02-29", "«2023-02-29» no es una fecha que exista."},
        {"2023-13-01", "«2023-13-01» no es una fecha que exista."},
        {"2023-4-01", "«2023-4-01» no es una fecha: escríbala AAAA-MM-DD, como 1998-06-30."},
        {"01/04/2023", "«01/04/2023» no es una fecha: escríbala AAAA-MM-DD, como 1998-06-30."},
        {"", "«» no es una fecha: escríbala AAAA-MM-DD, como 1998-06-30."},
    };
    for (const Case& c : dates) {
        const Result<Date> parsed = parseDate(c.text);
        ASSERT_FALSE(parsed) << c.text;
        EXPECT_EQ(message(parsed.error()), c.message) << c.text;
    }
    EXPECT_EQ(*parseDate("2024-02-29"), (Date{2024, 2, 29}));
    const Result<Kind> kind = parseKind("usura");
    ASSERT_FALSE(kind);
    EXPECT_EQ(message(kind.error()), "«usura» no es una clase de interés: ha de ser legal, demora o procesal.");
}
