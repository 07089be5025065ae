// SPDX-License-Identifier: MIT
// What the justificante of a yearly update says: the document's first
// amount, months and kind and the answers taken by default; a table of the
// yearly steps and, with payments, one of the months owed and one of the
// totals; the caps applied with their norms, the change-over to euros with
// its legal basis, the sentence on limitation, INE's attribution, and the
// footer. The desktop draws it over as many A4 pages as its tables need and
// the web page prints it: one wording for both, beside the conversion's
// (conversion/record.h) and the single update's (price_index/record.h).
//
// Nothing here computes: every figure is the Answer's, already written with
// its decimal separator; these functions group them and put them into
// sentences. Texts are UTF-8.
#pragma once

#include "annual_update/annual_update.h"
#include "conversion/record.h"

#include <string>

namespace annual::record {

// What the page needs beside the answer.
struct Context {
    std::string when;       // conversion::record::whenText
    std::string finalWords; // the final amount in words; empty when they cannot be written
    // The user's file of newer IPC figures, when the series used extends the
    // shipped one; empty otherwise.
    std::string dataFile;
    std::string program; // "Cambix 1.0.0"
};

// The columns of the yearly table, as the batch tool's CSV header names them.
inline constexpr std::string_view kStepColumns[] = {"Efecto",   "Desde",    "Hasta", "Variación", "Límite",
                                                    "Aplicada", "Anterior", "Nuevo", "Moneda"};
inline constexpr std::string_view kOwedColumns[] = {"Mes", "Debido", "Pagado", "Diferencia", "Moneda"};
inline constexpr std::string_view kTotalColumns[] = {"Año", "Debido", "Pagado", "Diferencia", "Moneda"};

// A step's cells, in kStepColumns' order, figures as the answer wrote them
// (not grouped): the batch tool prints them as they are, the page groups
// the amounts.
std::vector<std::string> stepCells(const Step& step);
// A month owed's cells, in kOwedColumns' order.
std::vector<std::string> owedCells(const OwedMonth& month);
// A total's cells, in kTotalColumns' order: the year, or "Total" for every
// month of its currency.
std::vector<std::string> totalCells(const OwedTotal& total);
// What owed.overallEuros is: "Diferencia debida de noviembre de 2020 a
// marzo de 2021".
std::string owedLabel(const Owed& owed);

// Whose figures the answer used, as INE's licence asks: the IPC's and, when
// an IRAV capped a row, the IRAV's, with the month of the latest of each,
// and the user's file of newer IPC figures (Context::dataFile) if any.
std::string sourceText(const Answer& answer, std::string_view dataFile);

conversion::record::Page page(const Answer& answer, const Context& context);

} // namespace annual::record
