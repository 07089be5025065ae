// SPDX-License-Identifier: MIT
// One conversion between pesetas and euros as a face asks it, and the whole
// answer it shows: the figure cut to three decimals, the exact value, the
// amount to pay and that amount in words, the lines beside them, the note
// on the rate, and the justificante's page (record.h) with the name its
// file is offered under. The windows fill a Request from their fields and
// show what comes back; the web page's justificante is asked the same way.
//
// Words are written only when the request brings a writer
// (conversion/words.h): loading libnumbertext's rules takes a moment, and a
// face asks for them when it first needs them. Texts are UTF-8.
#pragma once

#include "conversion/conversion.h"
#include "conversion/legal.h"
#include "conversion/record.h"

#include <string>
#include <string_view>

namespace conversion {

namespace words {
class Writer;
}

struct Request {
    Direction direction = Direction::PesetasToEuros;
    // In the window's grammar (conversion.h): "1000", "12.50", "-3e2".
    std::string amount;
    Rate rate = kDefaultRate;
    bool rateTyped = false;             // false: the default 166,386 kept
    std::string decimalSeparator = ","; // of every figure written, as the locale gives it
    words::Writer* words = nullptr;     // none: the answer has no words
    record::Moment when;                // for the justificante
    std::string program;                // "Cambix 1.0.0"
};

struct Answer {
    Outcome outcome = Outcome::Malformed;
    // The rest is set only for Outcome::Result.
    std::string amount;       // as read, with the separator (amountAsRead)
    std::string unit;         // the result's: "euros", "pesetas"
    std::string shown;        // cut to three decimals, as the window shows it
    std::string full;         // 15 significant digits
    std::string payable;      // lawfully rounded
    std::string payableWords; // empty without a writer, or when none can be written
    std::string fullLine;     // "Valor completo: 6,01012104383 euros"
    std::string payableLine;  // "A pagar: 6,01 euros"
    std::string rateNote;     // record::rateNote
    record::Page page;
    std::string fileName; // the justificante's suggested file: "justificante-20261215-193210.pdf"
};

Answer answer(const Request& request);

// The amount as a page writes it: the digits as typed in the window's
// grammar, with `separator` for the point, so that a reader reads the amount
// converted in the notation of every other figure. "1.000" with "," is
// "1,000" (one euro, the decimals typed kept); ".5" is "0,5"; "5." is "5";
// anything without a point is as typed. An amount converted holds at most
// one point.
std::string amountAsRead(std::string_view typed, std::string_view separator);

// An amount typed in the window's grammar as the windows show it, read
// with `separator`, grouped, with its unit: "1.000 pesetas", "12,50 euros".
std::string shownAmount(std::string_view typed, bool euros, std::string_view separator);

// `figure`, in fixed notation with `separator` ("6,01", "6٫01", "1664"), in
// words of `currency`, by `writer`; empty when they cannot be written. The
// writer reads a figure with a "," or a ".": the figure goes to it with a
// comma, whatever the separator.
std::string inWords(words::Writer& writer, std::string_view figure, std::string_view separator,
                    const legal::Currency& currency);

} // namespace conversion
