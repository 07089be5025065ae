// SPDX-License-Identifier: MIT
// The web page's questions, answered natively by the code its module is
// built from: amounts as people type them on a page, messages in the page's
// words on the field they are about, and figures grouped for reading.
//
// The conversions are at the fixed rate of Reglamento (CE) 2866/98, 1 euro
// = 166,386 pesetas, rounded to the cent as Ley 46/1998 art. 11 says:
// 1.270.000 pesetas are 7.632,85 euros (1270000 / 166,386 = 7632,8537...);
// 1 euro is 166,386 pesetas and pays 166; 6,01 euros are 999,98 pesetas.
#include "cli/page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using cli::page::Figures;
using cli::page::Question;

// Builds a plain conversion. The fields not set here keep the defaults of Question, so a test that
// needs a rate, a separator or a triangulation sets it afterwards. The defaults for `from` and
// `to` make a lone amount a sum in pesetas to be turned into euros.
Question conversion(std::string amount, std::string from = "ESP", std::string to = "EUR")
{
    Question question;
    question.amount = std::move(amount);
    question.from = std::move(from);
    question.to = std::move(to);
    return question;
}

// Builds an update between two months. Setting `update` is what turns the question from a
// conversion into an update: the empty-amount cases below come back on "ipc-importe" instead of
// "importe". The four parameters are all strings, so swapping the currency and a month still
// compiles.
Question update(std::string amount, std::string from, std::string fromMonth, std::string toMonth)
{
    Question question;
    question.amount = std::move(amount);
    question.from = std::move(from);
    question.update = true;
    question.ipcFrom = std::move(fromMonth);
    question.ipcTo = std::move(toMonth);
    return question;
}

// Takes the question by value and returns the changed copy, so a table row can state a valid
// question and its one deviation in a single expression. The member pointer admits string fields
// only; flags have to be assigned directly.
Question with(Question question, std::string Question::*field, std::string value)
{
    question.*field = std::move(value);
    return question;
}

TEST(PageAmounts, ReadAsPeopleTypeThem)
{
    struct Case {
        const char* name;
        Question question;
        const char* payable;
        const char* payableText;
    } cases[] = {
        {"points group thousands", conversion("1.270.000"), "7632,85", "7632,85 euros"},
        {"a space groups thousands", conversion("1 270 000"), "7632,85", "7632,85 euros"},
        {"a no-break space", conversion("1\u00A0270\u00A0000"), "7632,85", "7632,85 euros"},
        {"a narrow no-break space", conversion("1\u202F270\u202F000"), "7632,85", "7632,85 euros"},
        {"a unit after the blank groups", conversion("1 270 000 ptas"), "7632,85", "7632,85 euros"},
        {"five whole figures grouped", conversion("2.000.000"), "12020,24", "12.020,24 euros"},
        {"one euro", conversion("1", "EUR", "ESP"), "166", "166 pesetas"},
        {"a comma for decimals", conversion("6,01", "EUR", "ESP"), "1000", "1000 pesetas"},
        {"a billion euros, grouped", conversion("1000000000", "EUR", "ESP"), "166386000000", "166.386.000.000 pesetas"},
    };
    for (const Case& c : cases) {
        const Figures figures = cli::page::convert(c.question);
        // EXPECT rather than ASSERT, so one failing spelling does not hide the results of the
        // others; the streamed message shows why an amount was refused.
        EXPECT_EQ(figures.status, 0) << c.name << ": " << figures.message;
        EXPECT_EQ(figures.payable, c.payable) << c.name;
        EXPECT_EQ(figures.payableText, c.payableText) << c.name;
    }
}

// Pins the whole refusal: status 1, the form field to mark and the exact sentence, which often
// quotes the text as typed. The same blank amount is reported on a different field, in different
// words, depending on whether a conversion or an update was asked.
TEST(PageAmounts, RefusedInThePagesWordsOnTheirField)
{
    // The cases sit just outside what is accepted: "12 5" has a blank that does not separate three
    // digits, "12,3456" has four decimals where three are allowed, and a triangulation of 2 is
    // below the minimum of 3. The month messages spell out the first and last month with an IPC,
    // so extending the series means changing these texts too.
    struct Case {
        const char* name;
        Question question;
        const char* field;
        const char* message;
    } cases[] = {
        {"empty", conversion(""), "importe", "Escriba el importe."},
        {"blanks", conversion("  "), "importe", "Escriba el importe."},
        {"empty update", update(" ", "ESP", "2001-05", "2010-01"), "ipc-importe", "Escriba el importe a actualizar."},
        {"a point for decimals", conversion("6.01 €", "EUR", "ESP"), "importe",
         "«6.01 €» no es un importe: los decimales se escriben con coma, como 6,01."},
        {"blanks that group nothing", conversion("12 5"), "importe", "«12 5» no es un importe."},
        {"a rate", with(conversion("1000"), &Question::rate, "12,3456"), "tasa",
         "El valor del euro «12,3456» no vale: escriba pesetas por euro, mayor que cero, con hasta tres cifras "
         "enteras y tres decimales (166,386)."},
        {"the step through the euro", with(conversion("1000", "DEM", "FRF"), &Question::triangulation, "2"),
         "triangulacion",
         "El paso por el euro necesita un número de decimales entre 3 y 99, no «2»: la ley pide al menos tres."},
        {"a month", update("1000", "ESP", "mayo", "2010-01"), "ipc-desde",
         "Desde: «mayo» no es un mes: escríbalo como 1987-04, 04/1987, 15/04/1987, abril de 1987 o abr-87; los meses "
         "van de marzo de 1954 a septiembre de 2026."},
        {"a month without figures", update("1000", "EUR", "2002-01", "2030-01"), "ipc-hasta",
         "Hasta: no hay IPC de enero de 2030: los meses van de marzo de 1954 a septiembre de 2026."},
    };
    for (const Case& c : cases) {
        const Figures figures = cli::page::convert(c.question);
        EXPECT_EQ(figures.status, 1) << c.name;
        EXPECT_EQ(figures.field, c.field) << c.name;
        EXPECT_EQ(figures.message, c.message) << c.name;
        // Someone filling in a form has no command-line options, so a message that mentions one
        // with its leading dashes would be of no use there.
        EXPECT_EQ(figures.message.find("--"), std::string::npos) << c.name << ": an option named";
    }
}

// "6,010" euros is 6,01 euros to a Spaniard and 6.010 euros to someone who
// writes decimals with a point: the page offers both, and each converts.
TEST(PageAmounts, AnAmountThatReadsTwoWaysOffersBoth)
{
    // No separator is chosen here, which is what leaves "6,010" ambiguous. The answer has status 1
    // like a refusal, but it also carries the readings to choose from.
    const Figures figures = cli::page::convert(conversion("6,010", "EUR", "ESP"));
    EXPECT_EQ(figures.status, 1);
    EXPECT_EQ(figures.field, "importe");
    EXPECT_EQ(figures.message, "«6,010» se puede leer de dos maneras: elija la que quería decir.");
    // Has to be an ASSERT: the lines below index both readings, and going on with fewer would read
    // past the end of the vector.
    ASSERT_EQ(figures.readings.size(), 2u);
    EXPECT_EQ(figures.readings[0].text, "6,01 euros");
    EXPECT_EQ(figures.readings[1].text, "6010 euros");
    // The order must match that of `readings`: the decimal reading first, the thousands reading
    // second. Both results are rounded to whole pesetas.
    const std::vector<std::string> payable{"1000", "999980"}; // 6,01 x 166,386 = 999,98; 6010 x 166,386 = 999.979,86
    for (std::size_t k = 0; k < 2; ++k) {
        Question chosen = conversion("6,010", "EUR", "ESP");
        // Asks again with the same text and only the separator taken from the offered reading.
        // This proves that the value handed out with a reading is enough to settle the ambiguity
        // when it is sent back.
        chosen.separator = figures.readings[k].separator;
        const Figures answer = cli::page::convert(chosen);
        EXPECT_EQ(answer.status, 0) << answer.message;
        EXPECT_EQ(answer.payable, payable[k]) << figures.readings[k].text;
    }
}

TEST(PageMonths, ReadAsLedgersWriteThem)
{
    // INE's calculator: May 2001 to January 2010, 25,6 %.
    for (const char* month : {"2001-05", "05/2001", "mayo de 2001", "200105", "may-01"}) {
        // The spellings all have to come out as one month, so a single expected sentence serves
        // for the five. It names the month in full whatever was typed, "may-01" with its two-digit
        // year included, and keeps the percent sign on the figure's line with a no-break space.
        const Figures figures = cli::page::convert(update("1000", "ESP", month, "enero de 2010"));
        EXPECT_EQ(figures.status, 0) << month << ": " << figures.message;
        EXPECT_EQ(figures.variation, "IPC general, de mayo de 2001 a enero de 2010: 25,6\u00A0%") << month;
    }
}

TEST(PageCsv, TheNoteSaysWhatTheFileIsConvertedWith)
{
    // The amount is empty on purpose: the note depends on the currencies and the rate, and must
    // come out even though converting this same question would be refused.
    EXPECT_EQ(cli::page::csvNote(conversion("", "ESP", "EUR")),
              "Convertido de pesetas (ESP) a euros (EUR), con 1 euro = 166,386 pesetas.");
    Question typed = conversion("", "EUR", "ESP");
    // The legal value with two digits swapped, 166,368 for 166,386: a well-formed rate, so it is
    // accepted and used, but the note has to add the warning.
    typed.rate = "166,368";
    EXPECT_EQ(cli::page::csvNote(typed), "Convertido de euros (EUR) a pesetas (ESP), con 1 euro = 166,368 pesetas. "
                                         "Atención: 166,368 no es el valor legal del euro (166,386). Las cifras valen "
                                         "solo para ese valor: no son la conversión legal.");
    // With marks and euros there are no pesetas on either side, and the note leaves out the peseta
    // value altogether.
    EXPECT_EQ(cli::page::csvNote(conversion("", "DEM", "EUR")), "Convertido de marcos alemanes (DEM) a euros (EUR).");
}

TEST(PageJustificante, NamesThePagesFigure)
{
    // `conversion` means two things on this line. Before `::` the lookup considers namespaces and
    // types but not functions, so it finds the namespace; the call finds the helper defined above.
    // Renaming either one needs care with the other.
    const conversion::record::Page page = cli::page::justificante(conversion("1.270.000"), {2027, 1, 3, 10, 0, 0});
    ASSERT_FALSE(page.rows.empty());
    bool named = false;
    // `rfind(text, 0) == 0` tests for a prefix, since the search may only match at position 0. The
    // label may go on after those words, and the row may stand anywhere on the page.
    for (const conversion::record::Row& row : page.rows)
        named = named || row.label.rfind("Cifra que muestra la página", 0) == 0;
    EXPECT_TRUE(named);
}

} // namespace

// The yearly updates and the legal interest as the page asks them: the
// form's texts in, the table, the figures grouped for reading, the words
// and the messages on their fields out. The figures are the publishers':
//  - the IRAV's worked examples (data/irav/README.md, "Worked examples";
//    tests/annual_update/fixtures/irav_ejemplos.csv): a rent of 1.000,00 €
//    updated with the IRAV of November 2024, 2,20 %, is 1.022,00 €; with
//    that of December 2024, 2,28 %, 1.022,80 €;
//  - the interest library's published examples
//    (tests/interest/fixtures/ejemplos.md): P1, 20.000 € of demora at 5 %
//    for 272 days of 2009, 745,21 €; P2, 2.000 € for 73 days of 2010 at 5 %,
//    20,00 €.
// The page writes four whole figures without a point (1022,00), as it
// writes every figure, and groups from five on (20.745,21).
namespace {

using cli::page::InterestFigures;
using cli::page::InterestQuestion;
using cli::page::YearlyFigures;
using cli::page::YearlyQuestion;

// A housing lease signed in December 2023 (the IRAV caps its updates from
// 2025), whose first update compares the IPC of `reference` with that of
// twelve months later.
YearlyQuestion housingLease(std::string amount, std::string start, std::string stop)
{
    // The signing date is fixed whatever `start` is, and it cannot be dropped: a housing lease
    // without it is refused on "anual-firmado". `stop` is inclusive: a lease from 2024-02 to
    // 2025-02 already gets its update of February 2025.
    YearlyQuestion question;
    question.amount = std::move(amount);
    question.currency = "EUR";
    question.start = std::move(start);
    question.stop = std::move(stop);
    question.document = "vivienda";
    question.signedOn = "2023-12-01";
    return question;
}

// The day in `from` is not itself counted, while `to` is: from 2009-03-31 to 2009-12-28 are 272
// days, starting on 1 April. Moving either date by a day changes the published figures the tests
// compare with.
InterestQuestion debt(std::string principal, std::string kind, std::string from, std::string to)
{
    InterestQuestion question;
    question.principal = std::move(principal);
    question.kind = std::move(kind);
    question.from = std::move(from);
    question.to = std::move(to);
    return question;
}

// The same helper for the other question types. Here `Question` is the template parameter, which
// hides the cli::page type of that name. It is deduced from both the object and the member
// pointer, so the two must name the same class. For a cli::page::Question the plain overload above
// is preferred.
template <class Question>
Question with(Question question, std::string Question::*field, std::string value)
{
    question.*field = std::move(value);
    return question;
}

// The final rent is exactly the cap applied to 1.000,00 (1000 x 1,0228 = 1022,80), which shows
// that the IRAV and not the IPC set the update. Stopping in February 2025 leaves room for a single
// update from either start, so the first row is the whole schedule.
TEST(PageYearly, TheIravCapsTheUpdateAsItsWorkedExamples)
{
    struct Case {
        const char* tag;
        const char* start; // ten months before the IRAV's month: the first update compares it
        const char* iravMonth;
        const char* cap;
        const char* finalText;
        const char* words;
    } cases[] = {
        {"irav-2024-11", "2024-01", "2024-11", "IRAV 2,20 %", "1022,00 euros", "mil veintidós euros"},
        {"irav-2024-12", "2024-02", "2024-12", "IRAV 2,28 %", "1022,80 euros",
         "mil veintidós euros con ochenta céntimos"},
    };
    for (const Case& c : cases) {
        // The ASSERTs below leave the whole test at the first failure; the trace says which case
        // it was.
        SCOPED_TRACE(c.tag);
        const YearlyFigures figures = cli::page::yearlyUpdates(housingLease("1.000,00", c.start, "2025-02"));
        ASSERT_EQ(figures.status, 0) << figures.message;
        ASSERT_EQ(figures.steps.rows.size(), 1u);
        const std::vector<std::string>& row = figures.steps.rows[0];
        EXPECT_EQ(figures.steps.columns.front(), "Efecto");
        // The cells are read by position, and only the first column's heading is checked, so
        // inserting a column in the steps table shifts these indexes.
        EXPECT_EQ(row[2], c.iravMonth) << "the later month compared is the IRAV's";
        EXPECT_EQ(row[4], c.cap);
        EXPECT_EQ(row[6], "1000,00");
        EXPECT_EQ(figures.finalText, c.finalText);
        // This equality holds only because the rent has four whole figures. From five on,
        // `finalText` is grouped and `final` is not, so a larger rent in the table would break
        // this line without anything being wrong.
        EXPECT_EQ(figures.final + " euros", c.finalText) << "copied as the batch tool writes it";
        EXPECT_EQ(figures.words, c.words);
        EXPECT_NE(figures.announcement.find(c.finalText), std::string::npos);
        // The answers not given are said, as taken by default.
        EXPECT_NE(std::find(figures.notes.begin(), figures.notes.end(), "Arrendador gran tenedor: no (por defecto)."),
                  figures.notes.end());
    }
}

// What was paid, the same each month or a list: the months owed add up, per
// year and overall. No publisher gives a figure owed; these hold the totals
// to the rows the same answer shows (twelve months of 22,00 € unpaid).
TEST(PageYearly, WhatWasPaidGivesWhatIsOwed)
{
    YearlyQuestion question = housingLease("1.000,00", "2024-01", "2025-12");
    question.paid = "1.000,00 €";
    // Counting starts with the first updated month, so the months at the original rent stay out:
    // 12 x (1022,00 - 1000,00) = 264,00.
    question.owedFrom = "2025-01";
    const YearlyFigures fixed = cli::page::yearlyUpdates(question);
    ASSERT_EQ(fixed.status, 0) << fixed.message;
    EXPECT_EQ(fixed.owed, "264,00");
    EXPECT_EQ(fixed.owedText, "264,00 euros");
    ASSERT_FALSE(fixed.owedYears.rows.empty());
    EXPECT_EQ(fixed.owedYears.rows.back()[0], "Total");
    // The second cell is what fell due, not what is owed: 12 x 1.022,00 = 12.264,00.
    EXPECT_EQ(fixed.owedYears.rows.back()[1], "12.264,00") << "grouped from five whole figures";
    EXPECT_NE(fixed.notes.back().find("art. 1966"), std::string::npos);

    // The question is reused, so the fixed payment has to go before the list is given; otherwise
    // it would state the payments in two ways at once.
    question.paid.clear();
    // The list mixes what a paste may bring: a semicolon or a tab as separator, an empty line, and
    // both kinds of line ending. Months that are not listed count as unpaid: 10 x 1022,00 plus the
    // 22,00 missing in February make 10242,00.
    question.payments = "2025-01; 1.022,00\n\n2025-02\t1.000,00\r\n";
    const YearlyFigures listed = cli::page::yearlyUpdates(question);
    ASSERT_EQ(listed.status, 0) << listed.message;
    EXPECT_EQ(listed.owed, "10242,00") << "ten months unpaid, one short by 22,00";
}

// Checks the interest, the total owed and the table against each other. For P1, 20.000 x 5 % x 272
// / 365 = 745,21, and with the principal 20.745,21; for P2, 2.000 x 5 % x 73 / 365 = 20,00.
TEST(PageInterest, ThePublishedExamples)
{
    struct Case {
        const char* tag;
        InterestQuestion question;
        const char* interestText;
        const char* owedText;
    } cases[] = {
        {"P1 demora 2009", debt("20.000", "demora", "2009-03-31", "2009-12-28"), "745,21 euros", "20.745,21 euros"},
        {"P2 demora 2010", debt("2.000 €", "demora", "2010-01-31", "2010-04-14"), "20,00 euros", "2020,00 euros"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const InterestFigures figures = cli::page::liquidation(c.question);
        ASSERT_EQ(figures.status, 0) << figures.message;
        EXPECT_EQ(figures.interestText, c.interestText);
        EXPECT_EQ(figures.owedText, c.owedText);
        EXPECT_EQ(figures.interest + " euros", c.interestText) << "copied as the batch tool writes it";
        ASSERT_EQ(figures.table.rows.size(), 2u) << "one stretch at 5 %, then the total";
        EXPECT_EQ(figures.table.columns[4], "Tipo");
        // Only the start of the cell is fixed, as more text may follow the rate.
        EXPECT_EQ(figures.table.rows[0][4].rfind("5\u00A0%", 0), 0u) << figures.table.rows[0][4];
        EXPECT_EQ(figures.table.rows.back()[0], "Total");
        EXPECT_EQ(figures.table.rows.back()[6] + " euros", c.interestText);
        EXPECT_NE(figures.announcement.find(c.interestText), std::string::npos);
    }
    // The words spell the total owed, 20.745,21, and not the interest.
    EXPECT_EQ(cli::page::liquidation(cases[0].question).words,
              "veinte mil setecientos cuarenta y cinco euros con veintiún céntimos");
}

TEST(PageSchedules, RefusedInThePagesWordsOnTheirField)
{
    // Two questions that are answered without error as they stand. Each refusal below changes one
    // field of one of them, so nothing else can be the cause; if a base stopped being valid, every
    // row built on it would fail.
    const YearlyQuestion lease = housingLease("1.000,00", "2024-01", "2025-02");
    const InterestQuestion p1 = debt("20.000", "demora", "2009-03-31", "2009-12-28");
    // The field and message are std::string copies because the figures they come from are gone
    // once the lambda returns.
    struct Case {
        const char* tag;
        int status;
        std::string field;
        std::string message;
    };
    // This lambda and the next reduce two unrelated result types to the same Case, so a single
    // table and loop can cover both schedules.
    const auto yearly = [](const char* tag, const YearlyQuestion& question) {
        const YearlyFigures figures = cli::page::yearlyUpdates(question);
        return Case{tag, figures.status, figures.field, figures.message};
    };
    const auto owed = [](const char* tag, const InterestQuestion& question) {
        const InterestFigures figures = cli::page::liquidation(question);
        return Case{tag, figures.status, figures.field, figures.message};
    };
    // The questions are asked while this array is being initialised, before the loop starts, so a
    // crash inside one of them appears without its tag. A blank alone does not separate a
    // payment's date from its amount, unlike the semicolon and the tab accepted above. The 1984
    // case is named by the first day that bears interest, 1 July, not by the due date typed.
    const struct Expected {
        Case asked;
        const char* field;
        const char* message;
    } cases[] = {
        {yearly("no amount", with(lease, &YearlyQuestion::amount, " ")), "anual-importe",
         "Escriba el importe del documento."},
        {yearly("a point for decimals", with(lease, &YearlyQuestion::amount, "6.01")), "anual-importe",
         "«6.01» no es un importe: los decimales se escriben con coma, como 6,01."},
        {yearly("a lease without its date", with(lease, &YearlyQuestion::signedOn, "")), "anual-firmado",
         "Falta la fecha de firma del arrendamiento de vivienda: de ella dependen los límites legales."},
        {yearly("a month", with(lease, &YearlyQuestion::start, "enero")), "anual-inicio",
         "Primer mes: «enero» no es un mes: escríbalo como 1987-04, 04/1987, 15/04/1987, abril de 1987 o abr-87; los "
         "meses van de marzo de 1954 a septiembre de 2026."},
        {yearly("a reference after the start", with(lease, &YearlyQuestion::reference, "2024-03")), "anual-referencia",
         "El mes de referencia, marzo de 2024, es posterior al primer mes del documento, enero de 2024: la primera "
         "actualización parte de un IPC ya publicado."},
        {yearly("a payment without its amount", with(lease, &YearlyQuestion::payments, "2025-01 1.000")), "anual-pagos",
         "Pagos, línea 1: «2025-01 1.000» no es un pago: escríbalo como 2021-01; 700, la fecha y el importe "
         "separados por punto y coma."},
        {owed("no principal", with(p1, &InterestQuestion::principal, "")), "intereses-capital", "Escriba el capital."},
        {owed("a day that does not exist", with(p1, &InterestQuestion::to, "2009-02-30")), "intereses-hasta",
         "Fecha final: «2009-02-30» no es una fecha que exista."},
        {owed("the end before the start", with(p1, &InterestQuestion::to, "2009-01-15")), "intereses-hasta",
         "La fecha final (15 de enero de 2009) es anterior a la del vencimiento (31 de marzo de 2009)."},
        {owed("procesal without the judgment", with(p1, &InterestQuestion::kind, "procesal")), "intereses-sentencia",
         "El interés procesal necesita la fecha de la sentencia."},
        {owed("before the table", with(p1, &InterestQuestion::from, "1984-06-30")), "intereses-desde",
         "Los intereses correrían desde el 1 de julio de 1984, antes del 1 de enero de 1985, el primer día de la "
         "tabla de tipos."},
        {owed("a payment larger than owed", with(p1, &InterestQuestion::payments, "2009-06-30; 30.000")),
         "intereses-pagos",
         // 20.000 € and 91 days of 2009 at 5 %: 249,32 € of interest.
         "El pago del 30 de junio de 2009, de 30.000 euros, es mayor que todo lo debido ese día: 20.249,32 euros."},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.asked.tag);
        EXPECT_EQ(c.asked.status, 1);
        EXPECT_EQ(c.asked.field, c.field);
        EXPECT_EQ(c.asked.message, c.message);
        EXPECT_EQ(c.asked.message.find("--"), std::string::npos) << "an option named";
    }
}

// What the form hides does not count: a housing lease's answers for another
// document, a judgment for legal interest.
TEST(PageSchedules, HiddenFieldsDoNotCount)
{
    // Starts from a housing lease so that its signing date is still filled in when the document
    // changes, as happens in a form whose hidden fields keep their values.
    YearlyQuestion local = housingLease("1.000,00", "2024-01", "2025-02");
    local.document = "local";
    local.granTenedor = true;
    // The second call runs only if the check fails, to show the message. Just the status is
    // checked here, not the figures.
    EXPECT_EQ(cli::page::yearlyUpdates(local).status, 0) << cli::page::yearlyUpdates(local).message;
    InterestQuestion legal = debt("20.000", "legal", "2009-03-31", "2009-12-28");
    legal.judgment = "2009-05-01";
    legal.rateAtStart = true;
    EXPECT_EQ(cli::page::liquidation(legal).status, 0) << cli::page::liquidation(legal).message;
}

// The justificantes are the libraries' pages, with every row of their
// tables, which the page prints after the rows.
TEST(PageSchedules, TheJustificantesCarryTheirTables)
{
    // Built by hand because housingLease would set euros and a signing date. A pension needs no
    // such date, and the amount stands from before the euro, which is why the steps include a row
    // for the change-over.
    YearlyQuestion pension;
    pension.amount = "50.000";
    pension.start = "1995-06";
    pension.stop = "2026-06";
    pension.document = "pension";
    const YearlyFigures figures = cli::page::yearlyUpdates(pension);
    ASSERT_EQ(figures.status, 0) << figures.message;
    const conversion::record::Page yearly = cli::page::yearlyJustificante(pension, {2027, 1, 3, 10, 0, 0});
    ASSERT_FALSE(yearly.tables.empty());
    // Compares the printed table with the one on screen, so a row lost on the way to the page is
    // noticed even if the schedule's length changes.
    EXPECT_EQ(yearly.tables[0].rows.size(), figures.steps.rows.size());
    EXPECT_EQ(yearly.tables[0].rows.size(), 32u) << "31 updates, 1996 to 2026, and the change-over";

    const conversion::record::Page liquidated = cli::page::interestJustificante(
        with(debt("20.000", "demora", "2009-03-31", "2009-12-28"), &InterestQuestion::payments, "2009-06-30; 1.000"),
        {2027, 1, 3, 10, 0, 0});
    EXPECT_EQ(liquidated.title, "Liquidación de intereses");
    ASSERT_EQ(liquidated.tables.size(), 1u);
    // The payment of 30 June splits the single stretch of P1 in two, which turns the two rows of
    // the unpaid debt into four.
    EXPECT_EQ(liquidated.tables[0].rows.size(), 4u) << "two stretches, the payment between them, the total";
    // A question that is refused gives a page without rows, so a caller can tell from that alone
    // that there is nothing to print.
    EXPECT_TRUE(cli::page::yearlyJustificante(with(pension, &YearlyQuestion::amount, ""), {}).rows.empty());
}

} // namespace
