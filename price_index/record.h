// SPDX-License-Identifier: MIT
// What the justificante of an amount updated with the IPC says: its rows
// (the months, both indices and what they are, the variation, the updated
// amount in figures and words, the conversion where the currencies differ),
// the method, the conversion's legal basis where there is one, INE's
// attribution with the month of the latest figure, and the footer. The
// desktop draws it on an A4 page and the web page prints it: one wording
// for both, beside the conversion's (conversion/record.h).
//
// Nothing here computes: the variation and the updated figure are the
// caller's, as price_index gave them; these functions only put them into
// sentences. Texts are UTF-8.
#pragma once

#include "conversion/record.h"
#include "price_index/price_index.h"

#include <string>

namespace price_index::record {

struct Update {
    std::string when;   // conversion::record::whenText
    std::string amount; // as read, with decimalSeparator, not grouped: "1000", "12,50"
    bool amountInEuros = false;
    bool updatedInEuros = false;
    Variation variation;
    std::string updated;      // lawfully rounded, with decimalSeparator: "23,36"
    std::string updatedWords; // empty when they cannot be written
    Month latest;             // the month of the latest figure of the data used
    // The user's file of newer figures, when the data used extend the
    // shipped ones; empty otherwise.
    std::string dataFile;
    std::string decimalSeparator = ","; // every figure's, UTF-8 as a locale gives it
    std::string program;                // "Cambix 1.0.0"
};

conversion::record::Page updatePage(const Update& update);

// The attribution INE's licence asks for, with the month of the latest
// figure: "Elaboración propia con datos extraídos del sitio web del INE:
// www.ine.es. Índice más reciente de los datos: septiembre de 2026."
std::string attribution(Month latest);

} // namespace price_index::record
