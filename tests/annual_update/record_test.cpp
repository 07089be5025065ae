// SPDX-License-Identifier: MIT
// The justificante of a yearly update: its rows, its tables and its
// sections, for a peseta pension through the change-over, a capped housing
// lease with its defaults, and what is owed.
#include "annual_update/record.h"

#include "price_index/record.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace annual;
using conversion::record::Page;

namespace {

// Returns the value of the first row whose label matches exactly. A missing label gives a marker
// text that quotes it, so the caller's EXPECT_EQ fails with the label in its output and the other
// checks still run.
std::string valueOf(const Page& page, std::string_view label)
{
    for (const conversion::record::Row& row : page.rows)
        if (row.label == label)
            return row.value;
    return "(no row «" + std::string(label) + "»)";
}

// The pointer refers into `page`, so the page must outlive it. Null means the heading is absent,
// which the tests use both ways: ASSERT_TRUE before reading a section, EXPECT_FALSE where it must
// not appear.
const conversion::record::Section* sectionOf(const Page& page, std::string_view heading)
{
    for (const conversion::record::Section& section : page.sections)
        if (section.heading == heading)
            return &section;
    return nullptr;
}

const conversion::record::Table* tableOf(const Page& page, std::string_view heading)
{
    for (const conversion::record::Table& table : page.tables)
        if (table.heading == heading)
            return &table;
    return nullptr;
}

// A fixed date and program name keep the page's text the same on each run. The final amount in
// words is for the test to set; the housing test leaves it alone and expects the fallback text
// instead.
record::Context context()
{
    return {"2 de enero de 2027, a las 22:35:00", "", "", "Cambix 1.0.0"};
}

Answer answerOf(const Request& request)
{
    const Result<Answer> answer = compute(request);
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and cannot
    // be used in a function that returns one. A refused request therefore yields an empty Answer,
    // with the library's message in the failure.
    EXPECT_TRUE(answer) << (answer ? std::string() : message(answer.error()));
    return answer ? *answer : Answer{};
}

} // namespace

TEST(Page, PesetasThroughTheChangeOver)
{
    Request request;
    request.amount = "50.000";
    request.currency = legal::findCurrency("ESP");
    // No stop month is set, so the updates run to the last month with IPC data. The expectations
    // naming September 2026 depend on the data ending there.
    request.start = {1995, 6};
    request.document = Document::Pension;
    const Answer answer = answerOf(request);
    record::Context ctx = context();
    ctx.finalWords = "seiscientos veintiocho euros con dieciocho céntimos";
    const Page page = record::page(answer, ctx);

    EXPECT_EQ(page.title, "Justificante de actualizaciones anuales con el IPC");
    EXPECT_EQ(valueOf(page, "Documento"), "pensión");
    EXPECT_EQ(valueOf(page, "Importe inicial"), "50.000 pesetas");
    EXPECT_EQ(valueOf(page, "Primer mes del documento"), "junio de 1995");
    EXPECT_EQ(valueOf(page, "Mes de referencia"),
              "abril de 1995 (dos meses antes del primer mes: el último IPC publicado al empezar)");
    EXPECT_EQ(valueOf(page, "Hasta"), "septiembre de 2026 (el último mes con datos del IPC)");
    EXPECT_EQ(valueOf(page, "Importe en letra"), ctx.finalWords);
    // The expected figure is taken from the answer itself: this checks the row's label, grouping
    // and unit, not the arithmetic.
    EXPECT_EQ(valueOf(page, "Importe en septiembre de 2026 (redondeado al céntimo)"),
              legal::grouped(answer.final, ",") + " euros");

    const conversion::record::Table* steps = tableOf(page, "Actualizaciones");
    ASSERT_TRUE(steps);
    EXPECT_EQ(steps->columns, (std::vector<std::string>{"Efecto", "Desde", "Hasta", "Variación", "Límite", "Aplicada",
                                                        "Anterior", "Nuevo", "Moneda"}));
    ASSERT_EQ(steps->rows.size(), answer.steps.size());
    // The first update falls a year after the start and compares April with April, two months
    // before each June: 50.000 x 1,035 = 51.750. The limit cell is empty because no cap applied.
    EXPECT_EQ(steps->rows[0],
              (std::vector<std::string>{"1996-06", "1995-04", "1996-04", "3,5", "", "3,5", "50.000", "51.750", "ESP"}));
    // The change-over has a row of its own among the updates, so it is searched for by its
    // currency cell, the ninth column, and not by position.
    const auto changeOver = std::find_if(steps->rows.begin(), steps->rows.end(),
                                         [](const std::vector<std::string>& row) { return row[8] == "ESP → EUR"; });
    ASSERT_NE(changeOver, steps->rows.end());
    EXPECT_EQ((*changeOver)[0], "2002-01");

    const conversion::record::Section* euros = sectionOf(page, "Paso de pesetas a euros");
    ASSERT_TRUE(euros);
    // 58.885 / 166,386 = 353,906, which rounds to 353,91.
    EXPECT_NE(euros->paragraphs[0].find("El 1 de enero de 2002 el importe de 58.885 pesetas pasa a 353,91 euros"),
              std::string::npos)
        << euros->paragraphs[0];
    const std::vector<std::string> basis = conversion::record::lawfulBasis(true, ",");
    // The first paragraph is the converted amount, so the legal basis is compared from the second
    // one on.
    EXPECT_TRUE(std::equal(basis.begin(), basis.end(), euros->paragraphs.begin() + 1));

    const conversion::record::Section* source = sectionOf(page, "Fuente");
    ASSERT_TRUE(source);
    EXPECT_EQ(source->paragraphs, (std::vector<std::string>{price_index::record::attribution({2026, 9})}));
    EXPECT_FALSE(sectionOf(page, "Límites legales aplicados"));
    EXPECT_FALSE(sectionOf(page, "Lo debido"));
    EXPECT_EQ(page.footer, "Cambix 1.0.0, conversor exacto entre pesetas y euros.");
}

TEST(Page, HousingLeaseWithCapsAndDefaults)
{
    Request request;
    request.amount = "1.000,00";
    request.currency = legal::findCurrency("EUR");
    request.start = {2023, 11};
    request.stop = {2026, 11};
    request.document = Document::Vivienda;
    request.signedOn = Date{2023, 10, 20};
    const Answer answer = answerOf(request);
    const Page page = record::page(answer, context());

    EXPECT_EQ(valueOf(page, "Fecha de firma"), "20 de octubre de 2023");
    EXPECT_EQ(valueOf(page, "Arrendador gran tenedor"), "no (por defecto)");
    EXPECT_EQ(valueOf(page, "Hasta"), "noviembre de 2026");
    EXPECT_EQ(valueOf(page, "Importe en letra"), "(no se puede escribir en letra)");
    const conversion::record::Table* steps = tableOf(page, "Actualizaciones");
    ASSERT_TRUE(steps);
    // November 2024, 2025 and 2026: the stop month's update is included, and the first month has
    // none.
    ASSERT_EQ(steps->rows.size(), 3u);
    // 2024: 3 %, IPC September 2024 1,5 %; 2025: IRAV of September 2025;
    // 2026: RDL 29/2026's 2 %, below the IRAV of September 2026.
    EXPECT_EQ(steps->rows[0][4], "3 %");
    // Column 4 is the limit. The IRAV is that of September, two months before the November update.
    EXPECT_EQ(steps->rows[1][4], "IRAV 2,22 %");
    EXPECT_EQ(steps->rows[2][4], "2 %");

    const conversion::record::Section* caps = sectionOf(page, "Límites legales aplicados");
    ASSERT_TRUE(caps);
    ASSERT_EQ(caps->paragraphs.size(), 4u);
    // rfind with position 0 tests only how the paragraph starts; the legal text may go on after
    // it.
    EXPECT_EQ(caps->paragraphs[2].rfind("IRAV 2,22 % (IRAV de septiembre de 2025): Contratos de vivienda firmados "
                                        "desde el 26-05-2023",
                                        0),
              0u)
        << caps->paragraphs[2];
    const conversion::record::Section* defaults = sectionOf(page, "Respuestas por defecto");
    ASSERT_TRUE(defaults);
    // The whole paragraph must match, but its place among the defaults is free. It tells what the
    // limit would have been under the other answer.
    EXPECT_NE(std::find(defaults->paragraphs.begin(), defaults->paragraphs.end(),
                        "Actualización de noviembre de 2026: Si la renta superara el límite del índice de precios de "
                        "referencia: límite 0 % (RDL 29/2026, DF 6.ª (BOE-A-2026-20823; en vigor 08-10-2026, DF 11.ª; "
                        "convalidado: Resolución de 12-11-2026, BOE-A-2026-23755); contenido de la DF 6.ª según el "
                        "preámbulo oficial)."),
              defaults->paragraphs.end());
    const conversion::record::Section* source = sectionOf(page, "Fuente");
    ASSERT_TRUE(source);
    EXPECT_NE(source->paragraphs[0].find("el más reciente de los datos es el de septiembre de 2026."),
              std::string::npos);
    EXPECT_FALSE(sectionOf(page, "Paso de pesetas a euros"));
}

TEST(Page, WhatIsOwed)
{
    Request request;
    request.amount = "300";
    request.currency = legal::findCurrency("EUR");
    request.start = {2019, 1};
    request.stop = {2020, 2};
    request.document = Document::Pension;
    // The same 300 is paid every month, with no currency named, and the debt is counted from
    // December 2019.
    request.payments = Payments{Paid{"300", nullptr}, Month{2019, 12}};
    const Answer answer = answerOf(request);
    const Page page = record::page(answer, context());
    // December 2019 still owes 300,00; the update of January 2020 raises it to 301,20, so January
    // and February lack 1,20 each, 2,40 in all.
    EXPECT_EQ(valueOf(page, "Diferencia debida de diciembre de 2019 a febrero de 2020"), "2,40 euros");
    const conversion::record::Table* months = tableOf(page, "Lo debido, mes a mes");
    ASSERT_TRUE(months);
    EXPECT_EQ(months->columns, (std::vector<std::string>{"Mes", "Debido", "Pagado", "Diferencia", "Moneda"}));
    ASSERT_EQ(months->rows.size(), 3u);
    EXPECT_EQ(months->rows[1], (std::vector<std::string>{"2020-01", "301,20", "300,00", "1,20", "EUR"}));
    const conversion::record::Table* totals = tableOf(page, "Totales");
    ASSERT_TRUE(totals);
    // One row for 2019, one for 2020 and the overall total last: 300,00 + 301,20 + 301,20 = 902,40
    // owed against 900,00 paid.
    ASSERT_EQ(totals->rows.size(), 3u);
    EXPECT_EQ(totals->rows[2], (std::vector<std::string>{"Total", "902,40", "900,00", "2,40", "EUR"}));
    const conversion::record::Section* owed = sectionOf(page, "Lo debido");
    ASSERT_TRUE(owed);
    EXPECT_EQ(owed->paragraphs.back(), kLimitationSentence);
}
