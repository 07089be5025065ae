// SPDX-License-Identifier: MIT
// The one table of currencies: what the law, the amounts and the words need
// of each.
#include "conversion/legal.h"

#include <algorithm>
#include <array>

namespace conversion::legal {
namespace {

// Council Regulation (EC) No 2866/98 and its amendments, one rate per
// currency joining the euro. Sub-units: see docs/cambix-convertir.md. The
// names of the euro and the peseta are libnumbertext's own (es.sor).
// One row a line.
// clang-format off
constexpr std::array<Currency, 22> kCurrencies{{
    {"EUR", {0, 0}, 2, {"euro", "euros", "céntimo", "céntimos", false, false, true}},
    {"ATS", {137603, 4}, 2, {"chelín austriaco", "chelines austriacos", "groschen", "groschen", false, false, false}},
    {"BEF", {403399, 4}, 0, {"franco belga", "francos belgas", "céntimo", "céntimos", false, false, false}},
    {"BGN", {195583, 5}, 2, {"lev búlgaro", "levs búlgaros", "stotinka", "stotinkas", false, true, false}},
    {"CYP", {585274, 6}, 2, {"libra chipriota", "libras chipriotas", "céntimo", "céntimos", true, false, false}},
    {"DEM", {195583, 5}, 2, {"marco alemán", "marcos alemanes", "pfennig", "pfennigs", false, false, false}},
    {"EEK", {156466, 4}, 2, {"corona estonia", "coronas estonias", "céntimo", "céntimos", true, false, false}},
    {"ESP", kPesetaRate, 0, {"peseta", "pesetas", "céntimo", "céntimos", true, false, true}},
    {"FIM", {594573, 5}, 2, {"marco finlandés", "marcos finlandeses", "penni", "pennis", false, false, false}},
    {"FRF", {655957, 5}, 2, {"franco francés", "francos franceses", "céntimo", "céntimos", false, false, false}},
    {"GRD", {340750, 3}, 0, {"dracma", "dracmas", "lepton", "leptos", true, false, false}},
    {"HRK", {753450, 5}, 2, {"kuna", "kunas", "lipa", "lipas", true, true, false}},
    {"IEP", {787564, 6}, 2, {"libra irlandesa", "libras irlandesas", "penique", "peniques", true, false, false}},
    {"ITL", {193627, 2}, 0, {"lira italiana", "liras italianas", "céntimo", "céntimos", true, false, false}},
    {"LTL", {345280, 5}, 2, {"litas lituano", "litas lituanos", "céntimo", "céntimos", false, false, false}},
    {"LUF",
     {403399, 4},
     0,
     {"franco luxemburgués", "francos luxemburgueses", "céntimo", "céntimos", false, false, false}},
    {"LVL", {702804, 6}, 2, {"lats letón", "lats letones", "céntimo", "céntimos", false, false, false}},
    {"MTL", {429300, 6}, 2, {"lira maltesa", "liras maltesas", "céntimo", "céntimos", true, false, false}},
    {"NLG", {220371, 5}, 2, {"florín neerlandés", "florines neerlandeses", "céntimo", "céntimos", false, false, false}},
    {"PTE", {200482, 3}, 0, {"escudo portugués", "escudos portugueses", "centavo", "centavos", false, false, false}},
    {"SIT", {239640, 3}, 2, {"tolar esloveno", "tolares eslovenos", "céntimo", "céntimos", false, false, false}},
    {"SKK", {301260, 4}, 2, {"corona eslovaca", "coronas eslovacas", "céntimo", "céntimos", true, false, false}},
}};
// clang-format on

char upper(char c)
{
    // Changes ASCII a to z only, whatever the locale; other bytes, such as those of an accented
    // letter, pass through unchanged.
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

} // namespace

std::span<const Currency> currencies()
{
    // A view of the constant table, not a copy, so it stays valid for the whole run. Rows come in
    // table order: EUR first, then the rest by code.
    return kCurrencies;
}

// Scans the rows in order, ignoring the case of the code asked for: "esp" finds ESP, while " ESP"
// with its blank finds nothing. The result points into the table, so the caller must not free it.
const Currency* findCurrency(std::string_view code)
{
    for (const Currency& currency : kCurrencies) {
        // The sizes must be compared first. std::equal reads as many characters from the row as
        // `code` has, so a longer code would run past the row's end, and a shorter one would match
        // as a prefix: "ES" would find ESP, and an empty code the first row, EUR. Only the
        // caller's letters are raised, so codes in the table must be in capitals.
        if (currency.code.size() == code.size()
            && std::equal(code.begin(), code.end(), currency.code.begin(),
                          [](char a, char b) { return upper(a) == b; }))
            return &currency;
    }
    // An unknown code gives null; test for it before storing the result in a plan meant for
    // setRates().
    return nullptr;
}

// Needs plan.from and plan.to already set and not null, as both are followed at once. Rates the
// plan held before are overwritten.
void setRates(Plan& plan, std::optional<Rate> pesetaRate)
{
    // Both sides start from the table, so without a pesetaRate the peseta too keeps its table
    // rate.
    plan.fromRate = plan.from->rate;
    plan.toRate = plan.to->rate;
    // The given rate replaces at most one side's, the peseta's. Between two other currencies, say
    // DEM to FRF, it is ignored and both table rates stand.
    if (pesetaRate && plan.from->code == "ESP")
        plan.fromRate = *pesetaRate;
    else if (pesetaRate && plan.to->code == "ESP")
        plan.toRate = *pesetaRate;
}

} // namespace conversion::legal
