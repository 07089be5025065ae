// SPDX-License-Identifier: MIT
// The "Liquidación de intereses" page: its rows, table and sections for a
// peseta debt across the change-over, a euro debt with a payment, and a rate
// the table does not confirm.
#include "interest/record.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace interest;

namespace {

// A failed liquidation is recorded against the running test, which then goes on with an empty
// Answer, so later checks may fail as a consequence of the first.
Answer answerOf(Kind kind, std::string principal, const char* code, Date from, Date to,
                std::vector<Payment> payments = {})
{
    Request r;
    r.kind = kind;
    r.principal = std::move(principal);
    r.currency = legal::findCurrency(code);
    r.from = from;
    r.to = to;
    r.payments = std::move(payments);
    const Result<Answer> answer = liquidate(r);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // Answer cannot do.
    EXPECT_TRUE(answer) << (answer ? "" : message(answer.error()));
    return answer ? *answer : Answer{};
}

// Takes the first row with this label. A missing label gives a text naming it, so the comparison
// in the test fails and shows which row was absent.
std::string valueOf(const conversion::record::Page& page, std::string_view label)
{
    for (const conversion::record::Row& row : page.rows)
        if (row.label == label)
            return row.value;
    return "(no row «" + std::string(label) + "»)";
}

// The pointer goes into the page's own sections, so it holds only while the page lives unchanged.
// Null means no such heading, which the tests also use to check that a section is left out.
const conversion::record::Section* section(const conversion::record::Page& page, std::string_view heading)
{
    const auto found = std::find_if(page.sections.begin(), page.sections.end(),
                                    [&](const conversion::record::Section& s) { return s.heading == heading; });
    return found == page.sections.end() ? nullptr : &*found;
}

constexpr std::string_view kWhen = "2 de enero de 2027, a las 22:35:00";

} // namespace

TEST(LiquidationPage, APesetaDebtAcrossTheChangeOver)
{
    // Interest runs from the day after the due date to the final day included: 184 days of 1998,
    // 365 + 366 + 365 for the next three years and 74 of 2002 make 1354.
    const Answer e1 = answerOf(Kind::Legal, "1.000.000", "ESP", {1998, 6, 30}, {2002, 3, 15});
    const conversion::record::Page page = record::liquidationPage(e1, kWhen, "Cambix 1.0.0");
    EXPECT_EQ(page.title, "Liquidación de intereses");
    EXPECT_EQ(valueOf(page, "Fecha y hora de la liquidación"), kWhen);
    EXPECT_EQ(valueOf(page, "Clase de interés"), "interés legal del dinero");
    EXPECT_EQ(valueOf(page, "Capital"), "1.000.000 pesetas");
    // 1.000.000 pesetas at 166,386 to the euro, rounded to the cent.
    EXPECT_EQ(valueOf(page, "Capital liquidado"), "6.010,12 euros");
    EXPECT_EQ(valueOf(page, "Vencimiento (desde)"), "30 de junio de 1998");
    EXPECT_EQ(valueOf(page, "Fecha final (hasta, incluida)"), "15 de marzo de 2002");
    EXPECT_EQ(valueOf(page, "Días de interés"), "1354");
    EXPECT_EQ(valueOf(page, "Intereses devengados (redondeados al céntimo)"), "1.059,84 euros");
    // 6.010,12 + 1.059,84, both already rounded to the cent.
    EXPECT_EQ(valueOf(page, "Total adeudado (capital e intereses pendientes)"), "7.069,96 euros");
    EXPECT_EQ(page.warning, "");
    ASSERT_EQ(page.tables.size(), 1u);
    EXPECT_EQ(page.tables[0].columns,
              (std::vector<std::string>{"Desde", "Hasta", "Días", "Base", "Tipo", "Capital", "Intereses", "Moneda"}));
    // Fatal on a mismatch, since the next check indexes the first row.
    ASSERT_EQ(page.tables[0].rows.size(), 6u);
    // 6.010,12 × 5,5 % × 184 / 365 = 166,637, shown as 166,64. The blank before the percent sign
    // is a no-break space and must match exactly.
    EXPECT_EQ(page.tables[0].rows[0],
              (std::vector<std::string>{"01/07/1998", "31/12/1998", "184", "365", "5,5\u00a0% Ley 65/1997, DA 6.ª",
                                        "6.010,12", "166,64", "EUR"}));
    ASSERT_TRUE(section(page, "Moneda"));
    EXPECT_EQ(section(page, "Moneda")->paragraphs, std::vector<std::string>{e1.changeOver});
    const conversion::record::Section* rules = section(page, "Reglas aplicadas");
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->paragraphs.back(), e1.rounding);
    // Each rule with its article, but the rounding, which no text fixes and
    // which says so.
    ASSERT_FALSE(e1.rules.empty());
    // Written as k + 1 < size() so that the unsigned size is never decremented; the last rule is
    // left to the check after the loop.
    for (std::size_t k = 0; k + 1 < e1.rules.size(); ++k)
        EXPECT_NE(e1.rules[k].find("art"), std::string::npos) << e1.rules[k];
    // rfind from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(e1.rules.back().rfind("Ninguna norma fija el redondeo", 0), 0u) << e1.rules.back();
    EXPECT_FALSE(section(page, "Tipos sin confirmar"));
    EXPECT_EQ(page.footer, "Cambix 1.0.0, conversor exacto entre pesetas y euros.");
}

TEST(LiquidationPage, PaymentsAndWhatRemains)
{
    // The year 2013 yields 400,00 on 10.000, a 4 % rate. The payment of 1.000 covers that interest
    // first and the remaining 600 reduces the capital to 9.400, which yields 376,00 in 2014.
    const Answer answer =
        answerOf(Kind::Legal, "10.000", "EUR", {2012, 12, 31}, {2014, 12, 31}, {{{2013, 12, 31}, "1.000", nullptr}});
    const conversion::record::Page page = record::liquidationPage(answer, kWhen, "Cambix 1.0.0");
    EXPECT_EQ(page.tables[0].heading, "Tramos y pagos");
    EXPECT_EQ(valueOf(page, "Pagado a intereses"), "400,00 euros");
    EXPECT_EQ(valueOf(page, "Pagado a capital"), "600,00 euros");
    EXPECT_EQ(valueOf(page, "Intereses pendientes"), "376,00 euros");
    EXPECT_EQ(valueOf(page, "Capital pendiente"), "9.400,00 euros");
    // A debt in euros throughout has no change of currency to explain.
    EXPECT_FALSE(section(page, "Moneda"));
    const conversion::record::Section* rules = section(page, "Reglas aplicadas");
    ASSERT_TRUE(rules);
    // Searches all the paragraphs, so the rule's place in the list is free to change.
    EXPECT_TRUE(std::any_of(rules->paragraphs.begin(), rules->paragraphs.end(), [](const std::string& p) {
        return p.find("art. 1173 del Código Civil") != std::string::npos;
    }));
}

TEST(LiquidationPage, SaysWhichRatesAreNotConfirmed)
{
    // An unconfirmed rate must show in three places: the page's warning, a section of its own and
    // the table row that uses it.
    const Answer answer = answerOf(Kind::Demora, "1.000.000", "ESP", {1984, 12, 31}, {1985, 3, 31});
    const conversion::record::Page page = record::liquidationPage(answer, kWhen, "Cambix 1.0.0");
    EXPECT_NE(page.warning.find("no está confirmado"), std::string::npos) << page.warning;
    const conversion::record::Section* open = section(page, "Tipos sin confirmar");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->paragraphs, answer.unconfirmed);
    // Cell 4 is the "Tipo" column, counting from 0.
    EXPECT_NE(page.tables[0].rows[0][4].find("(sin confirmar)"), std::string::npos);
}
