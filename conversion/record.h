// SPDX-License-Identifier: MIT
// What the justificante of a conversion between pesetas and euros says: its
// rows, the warning when the rate is not the fixed one, the rules that give
// the figures, and the footer. The desktop draws these texts on an A4 page
// (windows/justificante.cpp) and the web page lays them out in the browser
// (web/module.cpp): one wording for both.
//
// Nothing here computes or formats a figure: every text is the caller's,
// already written with its decimal separator; these functions only put them
// into sentences. Texts are UTF-8.
#pragma once

#include "conversion/conversion.h"

#include <string>
#include <string_view>
#include <vector>

namespace conversion::record {

// One conversion as its record names it.
struct Conversion {
    Direction direction = Direction::PesetasToEuros;
    std::string when;   // the date and time of the conversion, as the caller writes them
    std::string amount; // the amount as read, without its unit: "1000", "12,50"
    Rate rate;
    bool rateTyped = false;       // false: the default 166,386 kept
    std::string full;             // 15 significant digits
    std::string shown;            // cut to three decimals, as the window shows it
    std::string payable;          // lawfully rounded
    std::string payableWords;     // the payable figure in words; empty when none can be written
    std::string decimalSeparator; // the one every figure is written with
    std::string program;          // "Cambix 1.0.0"
    bool onPage = false;          // shown by the web page, rather than the window
};

struct Row {
    std::string label;
    std::string value;
    bool payment = false; // the amount to pay: in bold
};

// A heading and its paragraphs.
struct Section {
    std::string heading;
    std::vector<std::string> paragraphs;
};

// A schedule: one header row, then one row per step, every cell a text as
// the core wrote it. A table longer than a page goes on to the next one,
// its header repeated.
struct Table {
    std::string heading;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

struct Page {
    std::string title; // "Justificante de conversión"
    std::vector<Row> rows;
    std::string warning;       // set only when the rate is not the fixed one of Reglamento (CE) 2866/98
    std::vector<Table> tables; // after the rows; none on a conversion's or an update's page
    // A conversion's one section: "Base legal" at the fixed rate, "Reglas
    // aplicadas" at any other.
    std::vector<Section> sections;
    std::string footer;
};

Page conversionPage(const Conversion& conversion);

// A moment of the user's clock, as the caller reads it.
struct Moment {
    int year = 0;
    int month = 1; // 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// As a justificante dates itself: "2 de enero de 2027, a las 22:35:00".
std::string whenText(const Moment& moment);

// The name a justificante's file is offered under, from what it records
// and when: "justificante-20261215-193210.pdf" for `kind` "justificante".
std::string fileName(std::string_view kind, const Moment& moment);

// "enero" to "diciembre", for `month` 1 to 12.
std::string_view monthName(int month);

// "1 euro = 166,386 pesetas", the rate with all three decimals of its field.
std::string rateSentence(Rate rate, std::string_view decimalSeparator);

// The legal basis of a conversion at 166,386: the rate, the conversion and
// the rounding to the euro's cent (`toEuros`) or to the peseta, each with its
// rule. An update with the IPC that converts cites it too.
std::vector<std::string> lawfulBasis(bool toEuros, std::string_view decimalSeparator);

// What a screen says beside the figures of the rate in force, written with
// `decimalSeparator`: "El valor legal es 166,386." at the fixed rate, and
// otherwise that the figures are not the lawful conversion. The
// justificante's warning (Page::warning) says the same at more length.
std::string rateNote(Rate rate, std::string_view decimalSeparator);

// "Cambix 1.0.0, conversor exacto entre pesetas y euros."
std::string footer(std::string_view program);

} // namespace conversion::record
