// SPDX-License-Identifier: MIT
#include "annual_update/record.h"

#include "price_index/record.h"

#include <algorithm>

namespace annual::record {
namespace {

using price_index::isoText;
using price_index::spanishText;

// Needs a currency that is not null. Whatever is not the euro reads as pesetas, which is enough
// because an answer's amounts are in one of the two.
std::string unitText(const legal::Currency* currency)
{
    return legal::isEuro(*currency) ? "euros" : "pesetas";
}

// `fixed` is a figure not yet grouped, and `separator` must be the decimal separator it was
// written with.
std::string amountText(std::string_view fixed, const legal::Currency* currency, std::string_view separator)
{
    return legal::grouped(fixed, separator) + " " + unitText(currency);
}

std::string yesNo(bool value)
{
    return value ? "sí" : "no";
}

// The row of a housing lease's answer, with "(por defecto)" when it was not given.
std::string answered(const Answer& answer, Assumption which, bool value)
{
    // An entry in `assumed` wins over `value`, because its text carries the "(por defecto)" mark.
    // Without an entry the question was answered, and a plain "sí" or "no" is printed.
    for (const Assumed& assumed : answer.assumed)
        if (assumed.which == which)
            return assumed.value;
    return yesNo(value);
}

// A cap without an end date is worded as open, "desde el", instead of as a range.
std::string period(const Cap& cap)
{
    return cap.to ? "actualizaciones del " + spanishText(cap.from) + " al " + spanishText(*cap.to)
                  : "actualizaciones desde el " + spanishText(cap.from);
}

} // namespace

// Both branches must give nine cells in the order of kStepColumns. page() relies on the positions
// too: it groups cells 6 and 7, the previous and the new amount.
std::vector<std::string> stepCells(const Step& step)
{
    // A change-over compares no indices, so its variation is empty and the cells for months,
    // variation, cap and applied percent stay blank. Its two amounts are in different currencies,
    // which is why the last cell names both.
    if (step.kind == Step::Kind::ChangeOver)
        return {isoText(step.effect), "", "", "", "", "", step.previous, step.next, "ESP → EUR"};
    // The cap is shown whether or not it binds. An update with a variation of 1,5 under a 2 % cap
    // lists the cap and still shows 1,5 as applied.
    return {isoText(step.effect),
            isoText(step.variation.from),
            isoText(step.variation.to),
            step.variationText,
            step.cap ? step.cap->label : std::string(),
            step.appliedText,
            step.previous,
            step.next,
            std::string(step.after->code)};
}

// `paid` is already in the currency due, so the one currency code holds for the three amounts.
// Those are cells 1 to 3, the ones page() groups.
std::vector<std::string> owedCells(const OwedMonth& month)
{
    return {isoText(month.month), month.due, month.paid, month.difference, std::string(month.currency->code)};
}

// Year 0 marks a total over all the months of a currency. A document that went through the
// change-over can have two "Total" rows, told apart by the currency cell.
std::vector<std::string> totalCells(const OwedTotal& total)
{
    return {total.year == 0 ? std::string("Total") : std::to_string(total.year), total.due, total.paid,
            total.difference, std::string(total.currency->code)};
}

std::string owedLabel(const Owed& owed)
{
    return "Diferencia debida de " + spanishText(owed.from) + " a " + spanishText(owed.to);
}

// Builds one paragraph by appending: the IPC attribution first, then the optional sentences, each
// starting with the space that parts it from the one before.
std::string sourceText(const Answer& answer, std::string_view dataFile)
{
    std::string source = price_index::record::attribution(answer.latestIndex);
    // The IRAV is credited only when one of the caps listed is an IRAV cap; otherwise none of its
    // figures appear in the answer.
    if (std::any_of(answer.capsApplied.begin(), answer.capsApplied.end(), [](const Cap& cap) { return cap.irav; }))
        source += " IRAV (serie IRAV1 del INE, Resolución de 18-12-2024, BOE-A-2024-26685): el más reciente de los "
                  "datos es el de "
                  + spanishText(answer.latestIrav) + ".";
    // The last month of the shipped series is the boundary named: figures after it are credited to
    // the user's file.
    if (!dataFile.empty())
        source += " Los índices posteriores a " + spanishText(price_index::Series::shipped().last())
                  + " se han leído del fichero " + std::string(dataFile) + ".";
    return source;
}

// Fills the page in reading order: rows, then tables, then sections and the footer. Rows, tables
// and sections are appended, so moving a block moves it on the page. The answer must come from a
// successful computation, since `signedOn` (for housing) and the currencies are dereferenced
// unchecked.
conversion::record::Page page(const Answer& answer, const Context& context)
{
    const std::string& separator = answer.decimalSeparator;
    const bool housing = answer.document == Document::Vivienda;
    conversion::record::Page page;
    page.title = "Justificante de actualizaciones anuales con el IPC";
    page.rows = {
        {"Fecha y hora del cálculo", context.when},
        {"Documento", std::string(documentText(answer.document))},
        {"Importe inicial", amountText(answer.amount, answer.currency, separator)},
        {"Primer mes del documento", spanishText(answer.start)},
        {"Mes de referencia", spanishText(answer.reference)},
        {"Hasta", spanishText(answer.stop)},
    };
    // A reference or stop month taken by default replaces the plain month in its row. The row is
    // found by its label, so `Assumed::label` must match "Mes de referencia" or "Hasta" exactly;
    // after a change to just one of them the row would silently lose its mark.
    for (const Assumed& assumed : answer.assumed)
        if (assumed.which == Assumption::Reference || assumed.which == Assumption::Stop)
            for (conversion::record::Row& row : page.rows)
                if (row.label == assumed.label)
                    row.value = assumed.value;
    if (housing) {
        // The date can be dereferenced because a housing lease without one is refused with
        // SignedOnMissing and yields no answer.
        page.rows.push_back({"Fecha de firma", spanishText(*answer.signedOn)});
        page.rows.push_back({"Arrendador gran tenedor", answered(answer, Assumption::GranTenedor, answer.granTenedor)});
        page.rows.push_back(
            {"Actualización pactada por las partes", answered(answer, Assumption::Pactado, answer.pactado)});
        page.rows.push_back({"Renta por encima del límite del índice de precios de referencia",
                             answered(answer, Assumption::SobreLimite, answer.sobreLimite)});
    }
    page.rows.push_back({"Solo al alza", answer.soloAlAlza ? "sí: una variación negativa no baja el importe"
                                                           : "no: una variación negativa baja el importe"});
    page.rows.push_back({legal::isEuro(*answer.finalCurrency)
                             ? "Importe en " + spanishText(answer.stop) + " (redondeado al céntimo)"
                             : "Importe en " + spanishText(answer.stop) + " (redondeado a la peseta)",
                         amountText(answer.final, answer.finalCurrency, separator), true});
    // Empty words mean that the amount could not be written out; the row stays and says so.
    page.rows.push_back({"Importe en letra",
                         context.finalWords.empty() ? "(no se puede escribir en letra)" : context.finalWords, true});
    // `overallEuros` is in euros even when the months owed or the final amount are in pesetas, so
    // the unit is looked up and not taken from `finalCurrency`.
    if (answer.owed)
        page.rows.push_back({owedLabel(*answer.owed),
                             amountText(answer.owed->overallEuros, legal::findCurrency("EUR"), separator), true});

    conversion::record::Table steps;
    steps.heading = "Actualizaciones";
    steps.columns.assign(std::begin(kStepColumns), std::end(kStepColumns));
    for (const Step& step : answer.steps) {
        std::vector<std::string> cells = stepCells(step);
        // Cells 6 and 7 are "Anterior" and "Nuevo". They are grouped here and not in stepCells(),
        // whose other user prints them ungrouped; a change in the column order has to change these
        // indexes.
        cells[6] = legal::grouped(cells[6], separator);
        cells[7] = legal::grouped(cells[7], separator);
        steps.rows.push_back(std::move(cells));
    }
    page.tables.push_back(std::move(steps));

    if (answer.owed) {
        conversion::record::Table months;
        months.heading = "Lo debido, mes a mes";
        months.columns.assign(std::begin(kOwedColumns), std::end(kOwedColumns));
        for (const OwedMonth& month : answer.owed->months) {
            std::vector<std::string> cells = owedCells(month);
            // Cells 1 to 3 are due, paid and difference; the month in cell 0 and the currency code
            // in cell 4 are left alone.
            for (std::size_t k = 1; k <= 3; ++k)
                cells[k] = legal::grouped(cells[k], separator);
            months.rows.push_back(std::move(cells));
        }
        page.tables.push_back(std::move(months));
        conversion::record::Table totals;
        totals.heading = "Totales";
        totals.columns.assign(std::begin(kTotalColumns), std::end(kTotalColumns));
        // Writes into `totals` by reference, so it may be called only before `totals` is moved
        // into the page.
        auto add = [&](const OwedTotal& total) {
            std::vector<std::string> cells = totalCells(total);
            for (std::size_t k = 1; k <= 3; ++k)
                cells[k] = legal::grouped(cells[k], separator);
            totals.rows.push_back(std::move(cells));
        };
        // Years go first and the totals per currency after them, so the "Total" rows close the
        // table.
        for (const OwedTotal& total : answer.owed->years)
            add(total);
        for (const OwedTotal& total : answer.owed->overall)
            add(total);
        page.tables.push_back(std::move(totals));
    }

    // Keeps the figure and its percent sign on one line when the paragraph wraps.
    const std::string noBreak(price_index::kNoBreakSpace);
    std::vector<std::string> method = {
        "Cada año, la variación es la del IPC general que calcula el INE entre el mes de referencia y el mismo mes "
        "doce meses después, a un decimal; la actualización siguiente parte del mes en que terminó la anterior "
        "(art. 18 LAU; «periodos anuales completos» del INE). Cada actualización rige desde el día 1 de su mes de "
        "efecto.",
        "El importe nuevo es el anterior × (1 + variación aplicada / 100), redondeado una sola vez, la mitad por "
        "exceso: al céntimo en euros, a la peseta en pesetas.",
        std::string(price_index::kPrecisionNote),
    };
    if (answer.soloAlAlza)
        method.push_back("El documento se actualiza solo al alza: una variación negativa se aplica como 0,0" + noBreak
                         + "%.");
    page.sections.push_back({"Método", std::move(method)});

    // An answer without caps gets no section at all, so the introduction never stands without a
    // list under it.
    if (!answer.capsApplied.empty()) {
        std::vector<std::string> caps = {
            "Cada actualización de un arrendamiento de vivienda tiene como tope el límite legal más bajo en vigor el "
            "día en que surte efecto que corresponde al contrato; un límite es un máximo: una variación menor se "
            "aplica tal cual. El IRAV es el del último mes comparado, con sus dos decimales."};
        // `iravMonth` has a meaning only for an IRAV cap, so the month is added just for those.
        // `appliesTo` and `norm` come without closing punctuation, which is supplied here.
        for (const Cap& cap : answer.capsApplied)
            caps.push_back(cap.label + (cap.irav ? " (IRAV de " + spanishText(cap.iravMonth) + ")" : std::string())
                           + ": " + cap.appliesTo + ". " + cap.norm + "; " + period(cap) + ".");
        page.sections.push_back({"Límites legales aplicados", std::move(caps)});
    }

    // Gathers first the defaults taken, then, step by step, what another answer would have
    // changed. An assumption reads "Arrendador gran tenedor: no (por defecto)." with the full stop
    // added here; an alternative's sentence already ends with its own.
    std::vector<std::string> defaults;
    for (const Assumed& assumed : answer.assumed)
        defaults.push_back(assumed.label + ": " + assumed.value + ".");
    for (const Step& step : answer.steps)
        for (const Alternative& alternative : step.alternatives)
            defaults.push_back("Actualización de " + spanishText(step.effect) + ": " + alternative.sentence);
    if (!defaults.empty())
        page.sections.push_back({"Respuestas por defecto", std::move(defaults)});

    for (const Step& step : answer.steps)
        if (step.kind == Step::Kind::ChangeOver) {
            // The usual change-over falls on 1 January 2002. A document in pesetas that starts
            // later changes on its first month, so one from May 2003 reads "El día 1 de mayo de
            // 2003".
            std::vector<std::string> basis = {
                "El "
                + std::string(step.effect == price_index::kFirstEuroMonth ? "1 de enero de 2002"
                                                                          : "día 1 de " + spanishText(step.effect))
                + " el importe de " + amountText(step.previous, step.before, separator) + " pasa a "
                + amountText(step.next, step.after, separator)
                + ": desde el 1 de enero de 2002 las referencias a la peseta se entienden hechas al euro, "
                  "convertidas al tipo fijo y redondeadas al céntimo (Ley 46/1998, de 17 de diciembre, sobre "
                  "Introducción del Euro), y las actualizaciones siguientes se aplican a los euros."};
            for (std::string& paragraph : conversion::record::lawfulBasis(true, separator))
                basis.push_back(std::move(paragraph));
            page.sections.push_back({"Paso de pesetas a euros", std::move(basis)});
        }

    // The rules for the amounts owed and the sentence on limitation appear only with payments,
    // like the two tables they explain.
    if (answer.owed) {
        std::vector<std::string> owed = {
            "Lo debido cada mes es el importe en vigor ese mes; lo pagado en la otra moneda se convierte al tipo "
            "fijo y se redondea como manda la ley. Los totales son sumas de las filas tal como se escriben; el "
            "total en euros convierte una sola vez el total en pesetas.",
            answer.owed->limitation};
        page.sections.push_back({"Lo debido", std::move(owed)});
    }

    page.sections.push_back({"Fuente", {sourceText(answer, context.dataFile)}});
    page.footer = conversion::record::footer(context.program);
    return page;
}

} // namespace annual::record
