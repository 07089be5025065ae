// SPDX-License-Identifier: MIT
// The command line of cambix-convertir, read into a plan for the converter
// and the choices of how to stream. Everything the user can get wrong here
// is a usage error (exit status 2), reported before any input is read.
#pragma once

#include "cli/annual.h"
#include "cli/csv_layout.h"
#include "cli/diagnostics.h"
#include "cli/encoding.h"
#include "cli/interest_run.h"
#include "cli/ipc_data.h"
#include "conversion/legal.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// --ipc: the amounts are updated with Spain's IPC, each from its month to
// one month, rather than only converted.
struct IpcPlan {
    bool on = false;
    std::string_view range;                 // as given: DESDE:HASTA, or :HASTA with --columna-mes
    std::optional<price_index::Month> from; // nullopt with --columna-mes
    price_index::Month to;
    std::optional<price_index::Variation> variation; // from `from` to `to`, when there is one `from`
    // Without --de: each amount's currency, the peseta or the euro, is read
    // from --columna-moneda or from the unit beside its figure; an amount
    // that states none is in the currency in force in its month (DESDE, or
    // its row's). The plan's source is then that of DESDE, or the peseta.
    bool currencyRead = false;
    // "último", as the user wrote it, when a month of the range is the last
    // of the data; empty otherwise.
    std::string_view latestWord;
    std::string_view dataFile; // --datos-ipc
    IpcData data;              // read with --ipc or --ayuda
};

struct Options {
    legal::Plan plan;
    std::optional<legal::Rate> pesetaRate; // --tasa, for whichever side is the peseta
    std::vector<std::string_view> amounts; // from the arguments, in order
    bool csv = false;
    CsvLayout layout;
    Encoding encoding = Encoding::Utf8;
    bool totals = false;
    bool inWords = false;   // --en-letra
    bool readWords = false; // --leer-letra
    IpcPlan ipc;
    AnnualPlan annual;     // --anual
    InterestPlan interest; // --intereses
    bool help = false;
    bool version = false;
};

struct Parsed {
    Options options;
    std::string error; // a usage error, in Spanish; empty when none
};

// The decimal separator used when --separador is not given, which the
// caller reads from the user's locale. Only a locale that writes decimals
// with a comma counts as a choice: C and POSIX, which nobody picks, get the
// Spanish comma, and locales with a point get the point; in both cases
// amounts that the other reading would make a thousand times larger or
// smaller are refused (legal::Status::Ambiguous).
struct DefaultSeparator {
    char separator = ',';
    bool chosen = false;
};

Parsed parseOptions(int argc, char** argv, DefaultSeparator localeSeparator);

// Why a rate, or the decimals of the step through the euro, are refused,
// after `subject`, which names what was typed: the option ("la tasa",
// "--triangulacion") or the page's field.
std::string rateRefusal(std::string_view subject, std::string_view text);
std::string triangulationRefusal(std::string_view subject, std::string_view text);
// The decimals of the step through the euro, as --triangulacion takes them:
// digits, from legal::kMinTriangulationDecimals to kMaxTriangulationDecimals.
std::optional<int> triangulationDecimals(std::string_view text);

// An option that only means something with another: "--datos-ipc solo vale
// con --ipc."
std::string onlyWithMessage(std::string_view option, std::string_view other);

// The help text for these options: what --ayuda prints, with the
// directions, rate and triangulation in force.
std::string helpText(const Options& options);

// One option as the manual pages and docs/cambix-convertir.md list it, from
// the same row of the options' table as --ayuda: what --ayuda says of it is
// written once, and the longer texts of the manual and the web page beside it.
struct OptionDoc {
    std::vector<std::string_view> names; // as --ayuda's first column shows them: the first, then the short ones
    std::string_view valueName;          // empty for a flag
    std::string help;                    // as --ayuda prints it, its lines apart, unindented
    // What the pages say besides, with the help's figures put in: the Spanish
    // manual's words right after the help (roff, from its punctuation on),
    // the English manual's paragraph (roff) and the web page's cell
    // (Markdown). "{encodings}" stands for every spelling of the encodings,
    // which each page writes its own way.
    std::string manualEs;
    std::string manualEn;
    std::string docsEn;
};

// In the table's order, which is that of --ayuda.
std::vector<OptionDoc> optionDocs();

} // namespace cli
