// SPDX-License-Identifier: MIT
// The justificante's wording: the rows as the desktop and the web page print
// them, and, at any rate but 166,386, the warning and the rules applied in
// place of the legal basis. Figures are given, as their callers give them.
#include "conversion/record.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using conversion::Direction;
using conversion::Rate;
using conversion::record::Conversion;

// Both rounding clauses open in lower case because they are joined to other text: a lawful page
// puts them after "artículo 11: ", and the page of another rate after the "y " that closes
// kTypedRateRules. The joined paragraph is compared whole.
const std::string kToCent = "el importe a pagar se redondea al céntimo de euro más próximo, y la mitad de un céntimo, "
                            "por exceso.";
const std::string kToPeseta = "el importe a pagar se redondea a la peseta más próxima, y la mitad de una peseta, por "
                              "exceso.";
// The paragraph of a typed rate's rules, before its rounding.
const std::string kTypedRateRules =
    "Al tipo confirmado se le han aplicado las reglas de conversión y de redondeo del Reglamento (CE) n.º 1103/97, "
    "artículos 4 y 5, y de la Ley 46/1998, artículo 11: el tipo se aplica con sus seis cifras significativas y sin "
    "tipos inversos, y ";

// The warning of a rate that is not the lawful one.
std::string warningFor(const std::string& rate)
{
    // `rate` is the whole equation as the page prints it, for instance "1 euro = 150,500 pesetas",
    // not the bare figure. The lawful rate in the sentence is spelt with a comma, as in the two
    // cases that call this.
    return "Atención: el tipo confirmado, " + rate
           + ", no es el tipo oficial de conversión de la peseta (1 euro = 166,386 pesetas). Las cifras de este "
             "justificante valen solo para el tipo confirmado: no son la conversión legal entre pesetas y euros.";
}

// One conversion and the page expected of it. An empty `warning` stands for the lawful rate, and
// the test takes from it the number of paragraphs and the form of the last one.
struct RecordCase {
    const char* tag;
    Conversion conversion;
    std::vector<std::pair<std::string, std::string>> rows; // label, value
    std::string warning;
    std::string heading;
    std::vector<std::string> paragraphs; // the first ones of the section; the last ends with the rounding rule
    // At the lawful rate, the clause that follows the fixed citation of regulation and law; at
    // another rate, the entire single paragraph, kTypedRateRules included.
    std::string rounding;
};

// The rate is an integer and its count of decimals: {166386, 3} is 166,386, and {1505, 1} is
// 150,5, which the page pads to 150,500. The three figures after the typed-rate flag are the exact
// value, that value cut to three decimals and the amount to pay: 1000 / 166,386 gives
// 6,01012104383782, then 6,010 and 6,01. An empty amount in words, as in the second case, has to
// become "(no se puede escribir en letra)".
const RecordCase kCases[] = {
    {"lawful rate kept, pesetas to euros",
     {Direction::PesetasToEuros, "15 de diciembre de 2026, a las 19:32:10", "1000", Rate{166386, 3}, false,
      "6,01012104383782", "6,010", "6,01", "SEIS EUROS CON UN CÉNTIMO", ",", "Cambix 1.0.0"},
     {{"Fecha y hora de la conversión", "15 de diciembre de 2026, a las 19:32:10"},
      {"Importe introducido", "1000 pesetas"},
      {"Sentido", "De pesetas a euros"},
      {"Tipo confirmado", "1 euro = 166,386 pesetas, el valor por defecto"},
      {"Valor exacto (15 cifras significativas)", "6,01012104383782 euros"},
      {"Cifra que muestra la ventana (cortada, sin redondear, a tres decimales)", "6,010 euros"},
      {"Importe a pagar (redondeado al céntimo)", "6,01 euros"},
      {"Importe a pagar en letra", "SEIS EUROS CON UN CÉNTIMO"}},
     "",
     "Base legal",
     {"Tipo de conversión: 1 euro = 166,386 pesetas, fijado irrevocablemente por el Reglamento (CE) n.º 2866/98 del "
      "Consejo, de 31 de diciembre de 1998, sobre los tipos de conversión entre el euro y las monedas de los Estados "
      "miembros que adoptan el euro.",
      "Conversión: Reglamento (CE) n.º 1103/97 del Consejo, de 17 de junio de 1997, artículo 4: el tipo se aplica con "
      "sus seis cifras significativas, sin redondearlo ni truncarlo, y sin tipos inversos: de pesetas a euros se "
      "divide por él, de euros a pesetas se multiplica."},
     kToCent},
    // Typed, but the lawful one: the page is a lawful record all the same.
    {"lawful rate typed, euros to pesetas, point",
     {Direction::EurosToPesetas, "1 de enero de 2002, a las 00:00:01", "12.50", Rate{166386, 3}, true, "2079.825",
      "2079.825", "2080", "", ".", "Cambix 2.3.4"},
     {{"Fecha y hora de la conversión", "1 de enero de 2002, a las 00:00:01"},
      {"Importe introducido", "12.50 euros"},
      {"Sentido", "De euros a pesetas"},
      {"Tipo confirmado", "1 euro = 166.386 pesetas, tecleado por el usuario"},
      {"Valor exacto (15 cifras significativas)", "2079.825 pesetas"},
      {"Cifra que muestra la ventana (cortada, sin redondear, a tres decimales)", "2079.825 pesetas"},
      {"Importe a pagar (redondeado a la peseta)", "2080 pesetas"},
      {"Importe a pagar en letra", "(no se puede escribir en letra)"}},
     "",
     "Base legal",
     {"Tipo de conversión: 1 euro = 166.386 pesetas, fijado irrevocablemente por el Reglamento (CE) n.º 2866/98 del "
      "Consejo, de 31 de diciembre de 1998, sobre los tipos de conversión entre el euro y las monedas de los Estados "
      "miembros que adoptan el euro."},
     kToPeseta},
    {"another rate typed, pesetas to euros",
     {Direction::PesetasToEuros, "15 de diciembre de 2026, a las 19:32:10", "1000", Rate{1505, 1}, true,
      "6,64451827242525", "6,644", "6,64", "SEIS EUROS CON SESENTA Y CUATRO CÉNTIMOS", ",", "Cambix 1.0.0"},
     {{"Importe introducido", "1000 pesetas"},
      {"Tipo confirmado", "1 euro = 150,500 pesetas, tecleado por el usuario"},
      {"Importe a pagar (redondeado al céntimo)", "6,64 euros"},
      {"Importe a pagar en letra", "SEIS EUROS CON SESENTA Y CUATRO CÉNTIMOS"}},
     warningFor("1 euro = 150,500 pesetas"),
     "Reglas aplicadas",
     {},
     kTypedRateRules + kToCent},
    {"another rate typed, euros to pesetas",
     {Direction::EurosToPesetas, "2 de marzo de 2001, a las 09:05:00", "0,5", Rate{200, 0}, true, "100", "100,000",
      "100", "CIEN PESETAS", ",", "Cambix 1.0.0"},
     {{"Importe introducido", "0,5 euros"},
      {"Sentido", "De euros a pesetas"},
      {"Tipo confirmado", "1 euro = 200,000 pesetas, tecleado por el usuario"},
      {"Cifra que muestra la ventana (cortada, sin redondear, a tres decimales)", "100,000 pesetas"},
      {"Importe a pagar (redondeado a la peseta)", "100 pesetas"}},
     warningFor("1 euro = 200,000 pesetas"),
     "Reglas aplicadas",
     {},
     kTypedRateRules + kToPeseta},
};

// A label that is not on the page gives a marker with its name and not an empty string, so the
// failure message tells an absent row from a row with a wrong value.
std::string valueOf(const conversion::record::Page& page, const std::string& label)
{
    for (const conversion::record::Row& row : page.rows)
        if (row.label == label)
            return row.value;
    return "<no row " + label + ">";
}

TEST(Record, ConversionPage)
{
    for (const RecordCase& c : kCases) {
        SCOPED_TRACE(c.tag);
        const conversion::record::Page page = conversion::record::conversionPage(c.conversion);
        // Always the same eight rows, in the same order; only the amount to
        // pay is in bold.
        ASSERT_EQ(page.rows.size(), 8u);
        // Rows 6 and 7 are the amount to pay in figures and in words; the six before them must not
        // be marked.
        for (std::size_t i = 0; i < page.rows.size(); ++i)
            EXPECT_EQ(page.rows[i].payment, i >= 6) << page.rows[i].label;
        // The first two cases give all eight rows, so their labels are checked position by
        // position. The other two give four and five, which the loop below finds by label whatever
        // their place.
        if (c.rows.size() == page.rows.size()) {
            for (std::size_t i = 0; i < c.rows.size(); ++i) {
                EXPECT_EQ(page.rows[i].label, c.rows[i].first);
                EXPECT_EQ(page.rows[i].value, c.rows[i].second);
            }
        }
        for (const auto& [label, value] : c.rows)
            EXPECT_EQ(valueOf(page, label), value);
        EXPECT_EQ(page.warning, c.warning);
        ASSERT_EQ(page.sections.size(), 1u);
        const conversion::record::Section& rules = page.sections.front();
        EXPECT_EQ(rules.heading, c.heading);
        // Three paragraphs at the lawful rate, on the rate, the conversion and the rounding; one
        // at another rate. The count is asserted because the loop then indexes the list and back()
        // needs an element.
        ASSERT_EQ(rules.paragraphs.size(), c.warning.empty() ? 3u : 1u);
        for (std::size_t i = 0; i < c.paragraphs.size(); ++i)
            EXPECT_EQ(rules.paragraphs[i], c.paragraphs[i]);
        const std::string& last = rules.paragraphs.back();
        // The choice hangs on the rate's value, not on who gave it: the second case is typed by
        // the user, but at 166,386 its warning is empty and it must cite the law.
        if (c.warning.empty())
            EXPECT_EQ(last, "Redondeo: Reglamento (CE) n.º 1103/97, artículo 5, y Ley 46/1998, de 17 de diciembre, "
                            "sobre Introducción del Euro, artículo 11: "
                                + c.rounding);
        else
            EXPECT_EQ(last, c.rounding);
        EXPECT_EQ(page.footer, c.conversion.program + ", conversor exacto entre pesetas y euros.");
    }
}

// An update with the IPC that converts cites the same basis as a lawful
// conversion in that direction.
TEST(Record, LawfulBasisIsTheLawfulConversionsOwn)
{
    // Only the direction, the rate and the separator are set; the figures keep their defaults, so
    // the two lists can match only if the page's basis does not depend on them. lawfulBasis()
    // takes the direction as a bool, true for pesetas to euros.
    for (const Direction direction : {Direction::PesetasToEuros, Direction::EurosToPesetas}) {
        Conversion lawful;
        lawful.direction = direction;
        lawful.rate = conversion::kPesetaRate;
        lawful.decimalSeparator = ",";
        EXPECT_EQ(conversion::record::lawfulBasis(direction == Direction::PesetasToEuros, ","),
                  conversion::record::conversionPage(lawful).sections.front().paragraphs);
    }
}

// As the desktop and the web page date a justificante, the same moment the
// same text.
TEST(Record, DatesAsASpanishReaderWritesIt)
{
    // A moment is year, month, day, hour, minute, second, with January as 1. The day is written
    // without a leading zero and the parts of the time with two digits: {2002, 9, 30, 0, 0, 9}
    // ends in 00:00:09.
    struct Case {
        conversion::record::Moment moment;
        const char* text;
    } cases[] = {
        {{2027, 1, 2, 22, 35, 0}, "2 de enero de 2027, a las 22:35:00"},
        {{2026, 12, 16, 2, 3, 41}, "16 de diciembre de 2026, a las 02:03:41"},
        {{2002, 9, 30, 0, 0, 9}, "30 de septiembre de 2002, a las 00:00:09"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(conversion::record::whenText(c.moment), c.text);
}

} // namespace

// What a screen says beside the figures: the rate in force, and plainly that
// another one's figures are not the lawful conversion.
TEST(Record, SaysWhetherTheRateIsTheLawfulOne)
{
    // The note writes the rate without padding, 150,5, where the justificante has 150,500. The
    // third rate is the lawful one with its last two digits swapped: 166.368 is close to 166.386
    // and still has to bring the warning. The separator applies to both figures in the text.
    struct Case {
        conversion::Rate rate;
        const char* separator;
        const char* note;
    } cases[] = {
        {conversion::kPesetaRate, ",", "El valor legal es 166,386."},
        {{1505, 1},
         ",",
         "Atención: 150,5 no es el valor legal del euro (166,386). Las cifras valen solo para ese valor: no son la "
         "conversión legal."},
        {{166368, 3},
         ".",
         "Atención: 166.368 no es el valor legal del euro (166.386). Las cifras valen solo para ese valor: no son la "
         "conversión legal."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(conversion::record::rateNote(c.rate, c.separator), c.note);
}
