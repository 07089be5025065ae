// SPDX-License-Identifier: MIT
// The figures of a conversion as the web page shows them, once its question
// has been read: what cli::page::convert() answers for an amount converted
// between two currencies, and what the page's small core module
// (web/core.cpp) answers by itself while the full module loads. Both call
// these, so that the figures the page shows first are the full module's,
// byte for byte.
//
// This needs the conversion library only: no options, no streams, no IPC,
// no words, so that the core module stays a few kilobytes.
#pragma once

#include "cli/page.h"
#include "conversion/legal.h"

#include <string>
#include <string_view>

namespace cli::page {

// "1 000 000" as "1000000": figures grouped in threes by single blanks, as
// people type them and French and ISO write them, lose the blanks; any
// other blank stays, for the reader to refuse ("12 5").
std::string withoutBlankGrouping(std::string_view text);

// A figure as the page shows it: grouped for reading from five whole
// figures on, as the RAE and ISO 80000 write numbers ("7632,85", "12.345",
// "1.270.000"); and the same with its unit.
std::string readable(std::string_view figure);
std::string shownWithUnit(std::string_view figure, const legal::Currency& unit);

// The peseta's rate in force, and what the page says of it: figures.rate,
// lawfulRate and rateNote.
void setRate(legal::Rate rate, Figures& figures);

// The amount converted by `plan` (whatever its output) to the lawful, the
// cut and the exact figures, as the batch tool writes them and grouped with
// their unit, and the currencies' codes. False, leaving `figures` as it
// was, when the amount does not read as legal::Status::Converted.
bool setConverted(const legal::Plan& plan, std::string_view amount, Figures& figures);

} // namespace cli::page
