// SPDX-License-Identifier: MIT
#include "interest/record.h"

#include <iterator>

namespace interest::record {

// Lays out a finished Answer as a page: rows of data and totals, a warning if needed, one table of
// stretches and payments, then the sections and the footer. The order of the push_back calls is
// the order of the page, and parts that do not apply are left out rather than shown empty.
conversion::record::Page liquidationPage(const Answer& answer, std::string_view when, std::string_view program)
{
    // answer.currency must point to a currency; money() puts its plural after every amount, even
    // an amount of one.
    const std::string unit(answer.currency->names.plural);
    const auto money = [&](std::int64_t subUnits) { return amountText(answer, subUnits) + " " + unit; };

    conversion::record::Page page;
    page.title = std::string(kTitle);
    page.rows = {
        {"Fecha y hora de la liquidación", std::string(when)},
        {"Clase de interés", std::string(kindName(answer.kind))},
        {"Capital", answer.typedPrincipal},
    };
    // Compares pointers, not names: the row appears when the principal was typed in one currency
    // and settled in another, and then both amounts are shown.
    if (answer.typedCurrency != answer.currency)
        page.rows.push_back({"Capital liquidado", money(answer.principal)});
    page.rows.push_back({"Vencimiento (desde)", spanishText(answer.from)});
    page.rows.push_back({"Fecha final (hasta, incluida)", spanishText(answer.to)});
    if (answer.judgment)
        page.rows.push_back({"Sentencia", spanishText(*answer.judgment)});
    page.rows.push_back({"Días de interés", std::to_string(answer.days)});
    page.rows.push_back({legal::isEuro(*answer.currency) ? "Intereses devengados (redondeados al céntimo)"
                                                         : "Intereses devengados (redondeados a la peseta)",
                         money(answer.interest), true});
    // The split of payments matters only if there were some; the principal owed and the total
    // follow in either case.
    if (!answer.payments.empty()) {
        page.rows.push_back({"Pagado a intereses", money(answer.paidToInterest)});
        page.rows.push_back({"Pagado a capital", money(answer.paidToPrincipal)});
        page.rows.push_back({"Intereses pendientes", money(answer.interestOwed)});
    }
    page.rows.push_back({"Capital pendiente", money(answer.principalOwed)});
    page.rows.push_back({"Total adeudado (capital e intereses pendientes)", money(answer.owed), true});
    // The warning sends the reader to the section "Tipos sin confirmar", added below under this
    // same condition; change title or condition in both places.
    if (!answer.unconfirmed.empty())
        page.warning = "Atención: algún tipo aplicado no está confirmado en la ley; se ha calculado con la cifra de "
                       "la tabla (véase «Tipos sin confirmar»).";

    conversion::record::Table table;
    table.heading = answer.payments.empty() ? "Tramos" : "Tramos y pagos";
    table.columns.assign(std::begin(kColumns), std::end(kColumns));
    table.rows = tableRows(answer, false);
    page.tables.push_back(std::move(table));

    if (!answer.changeOver.empty())
        page.sections.push_back({"Moneda", {answer.changeOver}});
    // A copy of the rules, so adding the rounding paragraph leaves the Answer as it was.
    conversion::record::Section rules{"Reglas aplicadas", answer.rules};
    if (!answer.rounding.empty())
        rules.paragraphs.push_back(answer.rounding);
    page.sections.push_back(std::move(rules));
    if (!answer.unconfirmed.empty())
        page.sections.push_back({"Tipos sin confirmar", answer.unconfirmed});
    page.sections.push_back(
        {"Fuente",
         {"Tipos del interés legal del dinero y del interés de demora fijados por las Leyes de Presupuestos Generales "
          "del Estado y las demás disposiciones que cita cada tramo, leídos en los textos consolidados del BOE."}});
    page.footer = conversion::record::footer(program);
    return page;
}

} // namespace interest::record
