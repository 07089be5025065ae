// SPDX-License-Identifier: MIT
// --intereses: what a debt is owed in legal interest, tax demora or mora
// procesal, liquidated by the interest library (interest/interest.h). The
// options fill one interest::Request; the run asks for the liquidación and
// prints its table (interest::tableRows) as CSV on standard output, and its
// sentences on standard error, word for word as the library gives them.
// With --csv, one debt a row: its principal, and DESDE or HASTA where the
// command line names their columns, each debt's table after its line number.
#pragma once

#include "cli/column_names.h"
#include "interest/interest.h"

#include <string>
#include <string_view>

namespace cli {

struct Options;

inline constexpr ColumnRole kFromColumn{"--columna-desde", "la fecha DESDE"};
inline constexpr ColumnRole kToColumn{"--columna-hasta", "la fecha HASTA"};

struct InterestPlan {
    bool on = false;
    // The question without its principal (an argument, or each row's), and
    // without the dates the range leaves to columns.
    interest::Request request;
    bool rangeRead = false; // --intereses was read whole: its kind and dates are in `request`
    bool fromInRange = false;
    bool toInRange = false;
    // --columna-desde and --columna-hasta, as --columna: a number from 1, or
    // 0 and the header's name.
    bool fromColumn = false;
    long fromColumnNumber = 0;
    std::string_view fromColumnName;
    bool toColumn = false;
    long toColumnNumber = 0;
    std::string_view toColumnName;
};

// The rows' parsers (cli/options.cpp): "legal 1998-06-30:2002-03-15", a
// judgment's date, "2005-03-31:1.000", and the flag --tipo-al-inicio.
std::string parseInterest(std::string_view value, Options& options);
std::string parseJudgment(std::string_view value, Options& options);
std::string parsePayment(std::string_view value, Options& options);
std::string parseRateAtStart(std::string_view value, Options& options);

// What no single row judges: the options that only go with --intereses, or
// not with it; the range's dates against the columns and the principal's
// arguments; and what the library refuses before it reads an amount. Run
// before the conversion's defaults are set, so that it sees what --de and
// --a were given. The first usage error, or "".
std::string checkInterest(Options& options);

// The liquidación, or with --csv every row's: the exit status (0, 1 when a
// principal or row was refused or the output could not be written, 2 for a
// usage error only the liquidación or the header finds).
int runInterest(const Options& options);

} // namespace cli
