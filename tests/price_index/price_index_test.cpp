// SPDX-License-Identifier: MIT
#include "price_index/price_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace price_index;

namespace {

const Series& shipped()
{
    return Series::shipped();
}

Month month(std::string_view iso)
{
    const std::optional<Month> read = parseMonth(iso);
    EXPECT_TRUE(read) << iso;
    return read.value_or(Month{});
}

Variation variationOf(const Series& series, std::string_view from, std::string_view to)
{
    const Result<Variation> result = variation(series, month(from), month(to));
    EXPECT_TRUE(result) << from << " -> " << to;
    return result ? *result : Variation{};
}

std::string fixture(std::string_view name)
{
    std::ifstream file(std::string(CAMBIX_IPC_FIXTURES) + "/" + std::string(name), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
}

const legal::Currency& currency(std::string_view code)
{
    return *legal::findCurrency(code);
}

// INE's DATOS_TABLA answer: a list of series.
std::string table(std::initializer_list<std::string_view> series)
{
    std::string text = "[";
    for (std::string_view one : series)
        text.append(text.size() > 1 ? "," : "").append(one);
    return text + "]";
}

// Our CSV shape with one figure a month from `first`.
std::string ourCsv(Month first, std::initializer_list<std::string_view> figures)
{
    std::string text = "mes,indice_base2025\n";
    int ordinal = first.ordinal();
    for (std::string_view figure : figures)
        text += isoText(Month::fromOrdinal(ordinal++)) + "," + std::string(figure) + "\n";
    return text;
}

} // namespace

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
    struct Case {
        const char* month;
        const char* figure;
        bool base2025;
        const char* coefficient;
    } cases[] = {
        {"1954-03", "3,282", false, "0,000"},     {"2001-12", "136,978", false, "0,000"},
        {"2002-01", "58,717", true, "2,341468"},  {"2015-03", "78,470", true, "2,339811"},
        {"2026-09", "104,978", true, "2,348744"},
    };
    for (const Case& c : cases) {
        const IndexSource source = *shipped().source(month(c.month));
        EXPECT_EQ(publishedText(source.figure, ','), c.figure) << c.month;
        EXPECT_EQ(source.base2025, c.base2025) << c.month;
        EXPECT_EQ(publishedText(source.coefficient, ','), c.coefficient) << c.month;
    }
}

TEST(Variation, InesPublishedAnswers)
{
    struct Case {
        const char* from;
        const char* to;
        const char* percent;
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(percentText(variationOf(shipped(), c.from, c.to).tenths, ','), c.percent) << c.from << " -> " << c.to;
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
    ASSERT_EQ(line, "mes,variacion_mensual,variacion_anual");
    int months = 0;
    Month last{};
    while (std::getline(rows, line)) {
        const std::size_t first = line.find(',');
        const std::size_t second = line.find(',', first + 1);
        const Month m = month(line.substr(0, first));
        const std::string published[2] = {line.substr(first + 1, second - first - 1), line.substr(second + 1)};
        for (bool annual : {false, true}) {
            const Month from = Month::fromOrdinal(m.ordinal() - (annual ? 12 : 1));
            std::string computed = percentText(variationOf(shipped(), isoText(from), isoText(m)).tenths, '.');
            const Known* listed = std::find_if(std::begin(known), std::end(known), [&](const Known& k) {
                return k.month == isoText(m) && k.annual == annual;
            });
            if (listed != std::end(known))
                EXPECT_NE(computed, published[annual]) << "listed (" << listed->why << ") but matches: " << isoText(m);
            else
                EXPECT_EQ(computed, published[annual]) << (annual ? "annual " : "monthly ") << isoText(m);
        }
        ++months;
        last = m;
    }
    EXPECT_EQ(last, shipped().last());
    EXPECT_EQ(months, shipped().last().ordinal() - kFirstEuroMonth.ordinal() + 1);
}

// What the window and the justificante show of each month: the figures INE
// publishes, and across the link the coefficient and the product.
TEST(Variation, DescribesTheFiguresItCompared)
{
    struct Case {
        const char* from;
        const char* to;
        bool linked;
        const char* fromText;
        const char* toText;
    } cases[] = {
        {"2022-02", "2022-03", false, "88,167 (base 2025)", "90,837 (base 2025)"},
        {"1987-04", "1997-04", false, "74,399 (base 1992)", "120,869 (base 1992)"},
        {"1991-09", "2022-06", true, "96,233 (base 1992)",
         "93,118 (base 2025) × 2,334158 (coeficiente de enlace de junio) = 217,352124644"},
        {"2026-09", "1985-01", true,
         "104,978 (base 2025) × 2,348744 (coeficiente de enlace de septiembre) = 246,566447632", "63,438 (base 1992)"},
    };
    for (const Case& c : cases) {
        const Variation v = variationOf(shipped(), c.from, c.to);
        EXPECT_EQ(v.linked, c.linked) << c.from;
        EXPECT_EQ(indexDescription(v, false, ','), c.fromText) << c.from;
        EXPECT_EQ(indexDescription(v, true, ','), c.toText) << c.to;
    }
}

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
    struct Case {
        const char* last;
        int tenths;
    } cases[] = {
        {"100.15", 2}, {"99.85", -2}, {"100.149999", 1}, {"99.850001", -1}, {"100.05", 1},
        {"99.95", -1}, {"100.25", 3}, {"100.000001", 0}, {"200", 1000},
    };
    for (const Case& c : cases) {
        const Result<DataFile> file = readDataFile(ourCsv(
            {2024, 1}, {"100", "101", "102", "103", "104", "105", "106", "107", "108", "109", "110", "111", c.last}));
        ASSERT_TRUE(file) << message(file.error());
        const Series series = Series::fromDataFile(*file);
        EXPECT_EQ(variationOf(series, "2024-01", "2025-01").tenths, c.tenths) << c.last;
    }
}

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
    struct Case {
        const char* amount;
        const char* from;
        const char* to;
        const char* fromMonth;
        const char* toMonth;
        const char* result;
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
    };
    for (const Case& c : cases) {
        const Variation v = variationOf(shipped(), c.fromMonth, c.toMonth);
        const Result<std::string> updated = update(c.amount, currency(c.from), currency(c.to), v.tenths, ',');
        ASSERT_TRUE(updated) << c.amount;
        EXPECT_EQ(*updated, c.result) << c.amount << " " << c.from << " " << c.fromMonth;
    }
}

// Amounts that land on a half of the last unit kept, and long ones.
TEST(Update, RoundsOnceHalfAwayFromZero)
{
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
        const Result<std::string> updated = update(c.amount, currency(c.from), currency(c.to), c.tenths, ',');
        ASSERT_TRUE(updated) << c.amount;
        EXPECT_EQ(*updated, c.result) << c.amount;
    }
}

TEST(Update, OnlyPesetasAndEuros)
{
    const Result<std::string> updated = update("1000", currency("DEM"), currency("EUR"), 10, ',');
    ASSERT_FALSE(updated);
    EXPECT_EQ(updated.error().fault, Fault::NotUpdatable);
    EXPECT_EQ(message(updated.error()), "solo se pueden actualizar con el IPC pesetas y euros, no DEM.");
    const Result<std::string> unread = update("mil", currency("ESP"), currency("EUR"), 10, ',');
    ASSERT_FALSE(unread);
    EXPECT_EQ(message(unread.error()), "«mil» no es un importe.");
}

TEST(Month, OptionsTakeYearDashMonthOnly)
{
    EXPECT_EQ(parseMonth("2001-05"), (Month{2001, 5}));
    for (const char* text : {"2001-5", "2001-13", "2001-00", "01-2001", "2001/05", " 2001-05", "2001-05-01", ""})
        EXPECT_FALSE(parseMonth(text)) << text;
}

TEST(Month, LedgersAreReadAsSpanishLedgersWriteThem)
{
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseLedgerMonth(c.text), std::optional<Month>(c.month)) << c.text;
}

TEST(Month, LedgerRefusesAnythingElse)
{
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
                             "1987abril"})
        EXPECT_FALSE(parseLedgerMonth(text)) << text;
}

TEST(Month, IsWrittenInBothForms)
{
    EXPECT_EQ(isoText({1987, 4}), "1987-04");
    EXPECT_EQ(spanishText({1987, 4}), "abril de 1987");
}

TEST(Month, ARefusalNamesTheMonthsAvailable)
{
    const Result<Month> iso = shipped().month("2001-5", MonthForm::Iso);
    ASSERT_FALSE(iso);
    EXPECT_EQ(message(iso.error()), "«2001-5» no es un mes: escríbalo AAAA-MM, como 1987-04; los meses van de "
                                    "marzo de 1954 a septiembre de 2026.");
    const Result<Month> ledger = shipped().month("13/1987", MonthForm::Ledger);
    ASSERT_FALSE(ledger);
    EXPECT_EQ(message(ledger.error()),
              "«13/1987» no es un mes: escríbalo como 1987-04, 04/1987, 15/04/1987, abril de 1987 o abr-87; los "
              "meses van de marzo de 1954 a septiembre de 2026.");
    const Result<Month> outside = shipped().month("dic-53", MonthForm::Ledger);
    ASSERT_FALSE(outside);
    EXPECT_EQ(message(outside.error()),
              "no hay IPC de diciembre de 2053: los meses van de marzo de 1954 a septiembre de 2026.");
    EXPECT_EQ(*shipped().month("abr-87", MonthForm::Ledger), (Month{1987, 4}));
}

TEST(DataFile, ReadsInesDownloadsAndOurCsvAlike)
{
    struct Case {
        const char* what;
        std::string text;
        DataFile::Shape shape;
    } cases[] = {
        {"INE's JSON", fixture("ine_datos_serie.json"), DataFile::Shape::IneJson},
        {"INE's JSON as a table of one series", table({fixture("ine_datos_serie.json")}), DataFile::Shape::IneJson},
        {"INE's CSV", fixture("ine_tabla.csv"), DataFile::Shape::IneCsv},
        {"ours", ourCsv({2026, 8}, {"104.638", "104.978", "105.321"}), DataFile::Shape::OurCsv},
    };
    for (const Case& c : cases) {
        const Result<DataFile> file = readDataFile(c.text);
        ASSERT_TRUE(file) << c.what << ": " << message(file.error());
        EXPECT_EQ(file->shape, c.shape) << c.what;
        EXPECT_EQ(file->first, (Month{2026, 8})) << c.what;
        EXPECT_EQ(file->figures, (std::vector<std::uint64_t>{104638000, 104978000, 105321000})) << c.what;

        const Result<Series> extended = shipped().extendedWith(*file);
        ASSERT_TRUE(extended) << c.what << ": " << message(extended.error());
        EXPECT_EQ(extended->last(), (Month{2026, 10})) << c.what;
        EXPECT_EQ(extended->first(), (Month{1954, 3})) << c.what;
        EXPECT_EQ(publishedText(extended->source({2026, 10})->figure, '.'), "105.321") << c.what;
        EXPECT_EQ(publishedText(extended->source({2026, 10})->coefficient, '.'), "2.333996") << c.what;
    }
}

TEST(DataFile, TellsTheLinesOfItsFiguresOldestFirst)
{
    const Result<DataFile> json = readDataFile(fixture("ine_datos_serie.json"));
    ASSERT_TRUE(json);
    EXPECT_EQ(json->lines, (std::vector<std::size_t>{5, 4, 3}));
    const Result<DataFile> csv = readDataFile(fixture("ine_tabla.csv"));
    ASSERT_TRUE(csv);
    EXPECT_EQ(csv->lines, (std::vector<std::size_t>{4, 3, 2}));
}

// Each file is refused whole, at the line of its fault.
TEST(DataFile, RefusesAFileWithAFault)
{
    const std::string json = fixture("ine_datos_serie.json");
    auto replaced = [](std::string text, std::string_view what, std::string_view with) {
        text.replace(text.find(what), what.size(), with);
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        Fault fault;
        std::size_t line;
        const char* message;
    } cases[] = {
        {"gap", ourCsv({2026, 8}, {"104.638", "104.978"}) + "2026-11,105.5\n", Fault::Gap, 4,
         "línea 4: falta octubre de 2026 antes de noviembre de 2026: los meses han de seguirse sin huecos."},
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
        {"empty", "mes,indice_base2025\n\n", Fault::FileEmpty, 2, "línea 2: el fichero no tiene ningún mes."},
        {"unknown", "hola\n", Fault::FileUnknown, 1, nullptr},
        {"JSON gap", replaced(json, "\"FK_Periodo\":9", "\"FK_Periodo\":7"), Fault::Gap, 4, nullptr},
        {"JSON secret", replaced(json, "\"Secreto\":false}", "\"Secreto\":true}"), Fault::FigureSecret, 3,
         "línea 3: el INE marca como secreto el índice de octubre de 2026."},
        {"JSON null", replaced(json, "105.321", "null"), Fault::FigureNotPositive, 3, nullptr},
        {"JSON other series", replaced(json, "IPC290751", "IPC290750"), Fault::OtherSeries, 1,
         "línea 1: «IPC290750» es otra serie: solo se lee el índice general, serie IPC290751."},
        {"JSON cut", json.substr(0, json.size() / 2), Fault::FileSyntax, 3, nullptr},
        {"JSON two series", table({json, json}), Fault::FileSyntax, 1, nullptr},
        {"JSON nested too deep", std::string(100, '[') + std::string(100, ']'), Fault::FileSyntax, 1, nullptr},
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
    };
    for (const Case& c : cases) {
        const Result<DataFile> file = readDataFile(c.text);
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
              "línea 2: falta octubre de 2026 antes de noviembre de 2026: los meses han de seguirse sin huecos.");
}
