// SPDX-License-Identifier: MIT
// One amount updated with the IPC as a face asks it, and the whole answer it
// shows: the amount, both months' indices and what they are, the variation
// as INE writes it, the updated amount in figures and in words in the
// currency in force in the month updated to, and the justificante's page
// (record.h) with the name its file is offered under. The update window
// and the web page fill an UpdateRequest and show what comes back.
//
// Texts are UTF-8, every figure written with the request's separator.
#pragma once

#include "conversion/record.h"
#include "price_index/price_index.h"

#include <string>

namespace conversion::words {
class Writer;
}

namespace price_index {

struct UpdateRequest {
    // In the window's grammar, the point as decimal point: "1000", "12.50".
    std::string amount;
    bool amountInEuros = false; // pesetas otherwise
    Month from;
    Month to;
    const Series* series = &Series::shipped();
    // The user's file the series was extended with; empty when the series
    // is the shipped one. The justificante names it when the update used it.
    std::string dataFile;
    std::string decimalSeparator = ",";
    conversion::words::Writer* words = nullptr; // none: the answer has no words
    conversion::record::Moment when;            // for the justificante
    std::string program;                        // "Cambix 1.0.0"
};

struct UpdateAnswer {
    Variation variation;
    bool updatedInEuros = false;   // the currency in force in the month updated to
    std::string amount;            // as read, with the separator: "1000", "12,50"
    std::string amountShown;       // grouped, with its unit: "1.000 pesetas"
    std::string fromIndexLine;     // "Índice de enero de 2010: 88,167 (base 2025)"
    std::string toIndexLine;       //
    std::string variationLine;     // variationSentence, with a no-break space before "%"
    std::string updated;           // lawfully rounded: "23,36"
    std::string updatedShown;      // grouped, with its unit: "23,36 euros"
    std::string updatedWords;      // empty without a writer, or when none can be written
    conversion::record::Page page; //
    std::string fileName;          // "justificante-ipc-20261215-193210.pdf"
};

// The months an amount in euros (or pesetas) can be of, in `series`: a
// peseta amount is of December 2001 or before. `start` is the month an
// update starts from until the user picks one: the currency's edge, the
// last month of the peseta or the first of the euro.
struct AmountMonths {
    Month first;
    Month last;
    Month start;
};
AmountMonths amountMonths(bool euros, const Series& series);

// The amount asked about as the window shows it before any update: grouped,
// with its unit, "1.000 pesetas".
std::string shownAmount(const UpdateRequest& request);

// Refused as the variation or the update is: a month without figures, an
// amount too large.
Result<UpdateAnswer> answer(const UpdateRequest& request);

} // namespace price_index
