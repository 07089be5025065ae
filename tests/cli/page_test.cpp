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

#include <string>
#include <vector>

namespace {

using cli::page::Figures;
using cli::page::Question;

Question conversion(std::string amount, std::string from = "ESP", std::string to = "EUR")
{
    Question question;
    question.amount = std::move(amount);
    question.from = std::move(from);
    question.to = std::move(to);
    return question;
}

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
        EXPECT_EQ(figures.status, 0) << c.name << ": " << figures.message;
        EXPECT_EQ(figures.payable, c.payable) << c.name;
        EXPECT_EQ(figures.payableText, c.payableText) << c.name;
    }
}

TEST(PageAmounts, RefusedInThePagesWordsOnTheirField)
{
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
        EXPECT_EQ(figures.message.find("--"), std::string::npos) << c.name << ": an option named";
    }
}

// "6,010" euros is 6,01 euros to a Spaniard and 6.010 euros to someone who
// writes decimals with a point: the page offers both, and each converts.
TEST(PageAmounts, AnAmountThatReadsTwoWaysOffersBoth)
{
    const Figures figures = cli::page::convert(conversion("6,010", "EUR", "ESP"));
    EXPECT_EQ(figures.status, 1);
    EXPECT_EQ(figures.field, "importe");
    EXPECT_EQ(figures.message, "«6,010» se puede leer de dos maneras: elija la que quería decir.");
    ASSERT_EQ(figures.readings.size(), 2u);
    EXPECT_EQ(figures.readings[0].text, "6,01 euros");
    EXPECT_EQ(figures.readings[1].text, "6010 euros");
    const std::vector<std::string> payable{"1000", "999980"}; // 6,01 x 166,386 = 999,98; 6010 x 166,386 = 999.979,86
    for (std::size_t k = 0; k < 2; ++k) {
        Question chosen = conversion("6,010", "EUR", "ESP");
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
        const Figures figures = cli::page::convert(update("1000", "ESP", month, "enero de 2010"));
        EXPECT_EQ(figures.status, 0) << month << ": " << figures.message;
        EXPECT_EQ(figures.variation, "IPC general, de mayo de 2001 a enero de 2010: 25,6\u00A0%") << month;
    }
}

TEST(PageCsv, TheNoteSaysWhatTheFileIsConvertedWith)
{
    EXPECT_EQ(cli::page::csvNote(conversion("", "ESP", "EUR")),
              "Convertido de pesetas (ESP) a euros (EUR), con 1 euro = 166,386 pesetas.");
    Question typed = conversion("", "EUR", "ESP");
    typed.rate = "166,368";
    EXPECT_EQ(cli::page::csvNote(typed), "Convertido de euros (EUR) a pesetas (ESP), con 1 euro = 166,368 pesetas. "
                                         "Atención: 166,368 no es el valor legal del euro (166,386). Las cifras valen "
                                         "solo para ese valor: no son la conversión legal.");
    EXPECT_EQ(cli::page::csvNote(conversion("", "DEM", "EUR")), "Convertido de marcos alemanes (DEM) a euros (EUR).");
}

TEST(PageJustificante, NamesThePagesFigure)
{
    const conversion::record::Page page = cli::page::justificante(conversion("1.270.000"), {2027, 1, 3, 10, 0, 0});
    ASSERT_FALSE(page.rows.empty());
    bool named = false;
    for (const conversion::record::Row& row : page.rows)
        named = named || row.label.rfind("Cifra que muestra la página", 0) == 0;
    EXPECT_TRUE(named);
}

} // namespace
