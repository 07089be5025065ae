// SPDX-License-Identifier: MIT
// cambix-convertir --anual: the yearly update of a rent or a pension, and
// what is owed when it was not paid, asked of annual_update/ once per
// document. The command line is read into an annual::Request here; the
// answer is printed as CSV, one row per update (or, with payments, one per
// month), with the answer's own cells (annual::record). Every sentence
// about the computation is the library's; this file only says which line
// or option it is about.
//
// One document comes from the arguments: its first amount, with INICIO and
// HASTA from --anual. With --csv every row is a document, its amount, first
// month and reference month in the columns named; the table then starts
// each row with the document's line. Streaming as the other CSV modes do:
// memory stays the same whatever the number of documents.
#pragma once

#include "annual_update/annual_update.h"

#include <optional>
#include <string>
#include <string_view>

namespace cli {

struct Options;

struct AnnualPlan {
    bool on = false;
    // As the command line gives them; read by checkAnnual().
    std::string_view range;        // --anual INICIO:HASTA, or :HASTA with --columna-inicio
    std::string_view reference;    // --referencia
    std::string_view signedOn;     // --firmado
    std::string_view paid;         // --pagado
    std::string_view paymentsFile; // --pagos
    std::string_view owedFrom;     // --debido-desde
    bool documentGiven = false;
    annual::Document document = annual::Document::Otro;
    bool granTenedor = false;
    bool pactado = false;
    bool sobreLimite = false;
    bool soloAlAlza = false;
    // With --csv, the columns of each document's first month and reference
    // month, as the amount's (CsvLayout).
    bool startColumn = false;
    long startColumnNumber = 0;
    std::string_view startColumnName;
    bool referenceColumn = false;
    long referenceColumnNumber = 0;
    std::string_view referenceColumnName;

    // What checkAnnual() makes of them: the question, whole but for, with
    // --csv, each row's amount and months; and, without --csv, its answer.
    annual::Request request;
    std::optional<annual::Result<annual::Answer>> answer;
};

// The rows' parsers (see OptionSpec in options.cpp).
std::string parseAnnual(std::string_view text, Options& options);
std::string parseReference(std::string_view text, Options& options);
std::string parseDocumentKind(std::string_view text, Options& options);
std::string parseSignedOn(std::string_view text, Options& options);
std::string parseGranTenedor(std::string_view text, Options& options);
std::string parsePactado(std::string_view text, Options& options);
std::string parseSobreLimite(std::string_view text, Options& options);
std::string parseSoloAlAlza(std::string_view text, Options& options);
std::string parsePaid(std::string_view text, Options& options);
std::string parsePayments(std::string_view text, Options& options);
std::string parseOwedFrom(std::string_view text, Options& options);

// Once every row is read, before the defaults that depend on other options
// are filled in (options.plan.from is --de's or null): the options that
// need --anual, those that do not go with it, the months, the payments'
// file, and, without --csv, the answer. A usage error, or "". The IPC data
// must be loaded; `isLatest` tells "último" as --ipc reads it.
std::string checkAnnual(Options& options, bool (*isLatest)(std::string_view));

// The run, once the options are read without a usage error: the exit status.
int runAnnual(const Options& options);

} // namespace cli
