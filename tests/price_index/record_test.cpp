// SPDX-License-Identifier: MIT
// The justificante of an amount updated with the IPC: what each row and
// section says, for an update across the 2002 link that converts, one
// within base 2025 that does not, and one back in time to pesetas.
#include "price_index/record.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace price_index;

namespace {

// Checks the text of the record page built from an update: its rows, its sections and its footer.
// Updates are assembled from two months and ready-made amount texts; the variation is computed
// from the shipped series, so the index rows rest on real data. Each update goes through
// record::updatePage, and small lookups then find rows by label and sections by heading. A
// variation that can't be computed fails the test but yields an empty one, so the page is still
// built. Both month texts must parse, as their results are dereferenced at once.
Variation variationOf(std::string_view from, std::string_view to)
{
    const Result<Variation> v = variation(Series::shipped(), *parseMonth(from), *parseMonth(to));
    EXPECT_TRUE(v);
    return v ? *v : Variation{};
}

std::string valueOf(const conversion::record::Page& page, std::string_view label)
{
    // The first row with the label wins, so a duplicate further down would go unnoticed.
    for (const conversion::record::Row& row : page.rows)
        if (row.label == label)
            return row.value;
    // A missing row comes back as a text naming its label, so the caller's comparison fails with a
    // readable message.
    return "(no row «" + std::string(label) + "»)";
}

bool hasSection(const conversion::record::Page& page, std::string_view heading)
{
    return std::any_of(page.sections.begin(), page.sections.end(),
                       [&](const conversion::record::Section& s) { return s.heading == heading; });
}

} // namespace

// An update as the window or the page records it, dated and signed.
record::Update updateOf(std::string_view from, std::string_view to, std::string amount, bool inEuros, bool toEuros,
                        std::string updated, std::string words = {})
{
    record::Update update;
    update.when = "2 de enero de 2027, a las 22:35:00";
    update.amount = std::move(amount);
    update.amountInEuros = inEuros;
    update.updatedInEuros = toEuros;
    // Only the variation is computed here. The updated amount and its words are taken as given, so
    // a case must supply figures that agree with its months.
    update.variation = variationOf(from, to);
    update.updated = std::move(updated);
    update.updatedWords = std::move(words);
    // The source section's expected attribution uses this same month; change both together.
    update.latest = {2026, 9};
    update.program = "Cambix 1.0.0";
    return update;
}

// Shared by the cases that cross 2002 in either direction: the wording doesn't depend on which
// month comes first.
const char* const kLinked =
    "Los meses quedan a ambos lados de enero de 2002: el índice en base 2025 se lleva a la base "
    "1992 multiplicándolo por el coeficiente de enlace de su mes, y se compara con el índice "
    "en base 1992.";

TEST(UpdatePage, SaysWhatWasComparedAndHow)
{
    // In the first case 246,566447632 / 63,438 is about 3,8867, a rise of 288,7 %; 1000 × 3,887 /
    // 166,386 = 23,361..., hence 23,36 euros. The amounts go in ungrouped, as "1030000,00", and
    // are expected with thousands points, as "1.030.000,00".
    struct Case {
        const char* what;
        record::Update update;
        // Only the rows listed are compared, each by its label: neither their order nor additional
        // rows on the page are checked.
        std::vector<std::pair<const char*, const char*>> rows;
        // True where the two currencies differ. The euros-to-euros case expects the section to be
        // absent.
        bool conversionBasis;
        const char* method; // the method section's second paragraph
    } cases[] = {
        {"1000 pesetas of 1985 to euros of 2026",
         updateOf("1985-01", "2026-09", "1000", false, true, "23,36", "veintitrés euros con treinta y seis céntimos"),
         {{"Fecha y hora de la actualización", "2 de enero de 2027, a las 22:35:00"},
          {"Importe", "1.000 pesetas de enero de 1985"},
          {"Índice de enero de 1985", "63,438 (base 1992)"},
          {"Índice de septiembre de 2026",
           "104,978 (base 2025) × 2,348744 (coeficiente de enlace de septiembre) = 246,566447632"},
          {"Variación del IPC (a un decimal)", "IPC general, de enero de 1985 a septiembre de 2026: 288,7\u00a0%"},
          {"Conversión", "1 euro = 166,386 pesetas"},
          {"Importe actualizado (redondeado al céntimo)", "23,36 euros"},
          {"Importe actualizado en letra", "veintitrés euros con treinta y seis céntimos"}},
         true,
         kLinked},
        {"a million euros, INE's monthly rate for March 2022",
         updateOf("2022-02", "2022-03", "1000000", true, true, "1030000,00"),
         {{"Importe", "1.000.000 euros de febrero de 2022"},
          {"Índice de febrero de 2022", "88,167 (base 2025)"},
          {"Índice de marzo de 2022", "90,837 (base 2025)"},
          {"Importe actualizado (redondeado al céntimo)", "1.030.000,00 euros"},
          {"Importe actualizado en letra", "(no se puede escribir en letra)"}},
         false,
         "Los dos meses son de la base 2025 del INE: se comparan sus índices publicados, sin coeficiente."},
        {"euros of 2021 back to pesetas of 2001",
         updateOf("2021-05", "2001-05", "1000", true, false, "115139"),
         {{"Importe actualizado (redondeado a la peseta)", "115.139 pesetas"},
          {"Índice de mayo de 2001", "135,624 (base 1992)"}},
         true,
         kLinked},
    };
    for (const Case& c : cases) {
        const conversion::record::Page page = record::updatePage(c.update);
        EXPECT_EQ(page.title, "Justificante de actualización con el IPC") << c.what;
        for (const auto& [label, value] : c.rows)
            EXPECT_EQ(valueOf(page, label), value) << c.what;
        EXPECT_EQ(hasSection(page, "Base legal de la conversión"), c.conversionBasis) << c.what;
        // The assertions here and on the paragraph count stop the test before front() or an index
        // could reach past the end; the other checks let the remaining ones run.
        ASSERT_FALSE(page.sections.empty()) << c.what;
        ASSERT_EQ(page.sections.front().heading, "Método") << c.what;
        ASSERT_EQ(page.sections.front().paragraphs.size(), 3u) << c.what;
        EXPECT_EQ(page.sections.front().paragraphs[1], c.method) << c.what;
        EXPECT_EQ(page.sections.front().paragraphs[2], kPrecisionNote) << c.what;
        EXPECT_EQ(page.sections.back().heading, "Fuente") << c.what;
        // Compared with the library's own attribution, so this ties the page to that function; the
        // literal wording is pinned in the next test.
        EXPECT_EQ(page.sections.back().paragraphs.front(), record::attribution({2026, 9})) << c.what;
        EXPECT_EQ(page.footer, "Cambix 1.0.0, conversor exacto entre pesetas y euros.") << c.what;
    }
}

TEST(UpdatePage, NamesTheUsersFileWhenItsFiguresWereUsed)
{
    // Both months come before September 2026, yet the file is still expected in the source text:
    // naming it doesn't depend on the months compared.
    record::Update update = updateOf("1985-01", "1995-01", "1000", false, false, "1782");
    // Later than the September 2026 named in the expected text, and the source of its "noviembre
    // de 2026".
    update.latest = {2026, 11};
    update.dataFile = "/home/ana/.local/share/Cambix/ipc.csv";
    EXPECT_EQ(record::updatePage(update).sections.back().paragraphs.front(),
              "Elaboración propia con datos extraídos del sitio web del INE: www.ine.es. Índice más reciente de los "
              "datos: noviembre de 2026. Los índices posteriores a septiembre de 2026 se han leído del fichero "
              "/home/ana/.local/share/Cambix/ipc.csv.");
}
