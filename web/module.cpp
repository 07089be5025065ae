// SPDX-License-Identifier: MIT
// The web page's module: the batch tool's own code, bound for JavaScript
// with embind. The page only wires its controls to these functions; every
// rule and every text it shows (reading an amount, converting it, writing
// it in words, updating it with the IPC, streaming a CSV, the messages and
// the justificantes) comes from the sources the desktop and
// cambix-convertir are built from: cli/page.h and cli/run.h.
//
//  - run(): one whole run of cambix-convertir, on the streams the script
//    attaches to descriptors 0, 1 and 2 (a file chosen on the page, a
//    download; or, under node, the process's own).
//  - convert(), justificante(), ipcJustificante(), csvNote(): one question
//    of the page's form (cli::page::Question) and its answer.
//  - yearlyUpdates(), yearlyJustificante(): the yearly updates' question
//    (cli::page::YearlyQuestion); liquidation(), interestJustificante(): the
//    legal interest's (cli::page::InterestQuestion).
#include "cli/page.h"

#include <emscripten/bind.h>

#include <string>
#include <vector>

// Registers with embind the C++ types and functions that JavaScript may use. The registrations run
// while the module starts, so the page can call nothing here until its runtime is ready. A call
// copies a JavaScript object field by field into a C++ struct, runs a function of cli::page, and
// copies the struct it returns into a new object. Structs cross as plain objects and vectors as
// handles to C++ memory, which the script must free with delete(). A type left unregistered still
// compiles, and fails only when a function that needs it is called.
EMSCRIPTEN_BINDINGS(cambix)
{
    using namespace emscripten;
    using cli::page::CurrencyName;
    using cli::page::Figures;
    using cli::page::InterestFigures;
    using cli::page::InterestQuestion;
    using cli::page::IpcRange;
    using cli::page::Question;
    using cli::page::Reading;
    using cli::page::YearlyFigures;
    using cli::page::YearlyQuestion;
    using conversion::record::Moment;
    using conversion::record::Page;
    using conversion::record::Row;
    using conversion::record::Section;
    using conversion::record::Table;
    // For a vector the quoted name becomes a class on the module, so a script builds a list with
    // new Module.Strings() and push_back(). Embind refuses a second registration of the same C++
    // type, so a vector type shared by several structs is registered once.
    register_vector<std::string>("Strings");
    // Reading one row with get(i) gives a copied Strings handle, which has to be freed apart from
    // the table's own; changing that copy does not change the row.
    register_vector<std::vector<std::string>>("TableRows");
    // In a value_object the quoted field names are what the script reads and writes. Renaming a
    // C++ member breaks the build here, but changing a quoted name breaks only the page, when it
    // runs.
    value_object<Table>("Table")
        .field("heading", &Table::heading)
        .field("columns", &Table::columns)
        .field("rows", &Table::rows);
    register_vector<Table>("Tables");
    // An object passed in must have every field listed, even those that do not apply: embind
    // throws a TypeError for a missing one. The small module in core.cpp returns 0 when
    // triangulation or separator is filled, and it has no place for update, the IPC months or
    // inWords, so such questions need this binding.
    value_object<Question>("Question")
        .field("amount", &Question::amount)
        .field("from", &Question::from)
        .field("to", &Question::to)
        .field("rate", &Question::rate)
        .field("triangulation", &Question::triangulation)
        .field("separator", &Question::separator)
        .field("update", &Question::update)
        .field("ipcFrom", &Question::ipcFrom)
        .field("ipcTo", &Question::ipcTo)
        .field("inWords", &Question::inWords);
    value_object<Reading>("Reading").field("text", &Reading::text).field("separator", &Reading::separator);
    register_vector<Reading>("Readings");
    // The core module sends eleven of these fields as zero-ended texts in a fixed order, with
    // lawfulRate as "1" or "". Here they go by name and the order is free. The status, message,
    // field, readings, words, variation and announcement reach the page only through this binding.
    value_object<Figures>("Figures")
        .field("status", &Figures::status)
        .field("message", &Figures::message)
        .field("field", &Figures::field)
        .field("readings", &Figures::readings)
        .field("shown", &Figures::shown)
        .field("full", &Figures::full)
        .field("payable", &Figures::payable)
        .field("words", &Figures::words)
        .field("shownText", &Figures::shownText)
        .field("fullText", &Figures::fullText)
        .field("payableText", &Figures::payableText)
        .field("from", &Figures::from)
        .field("to", &Figures::to)
        .field("rate", &Figures::rate)
        .field("lawfulRate", &Figures::lawfulRate)
        .field("rateNote", &Figures::rateNote)
        .field("variation", &Figures::variation)
        .field("announcement", &Figures::announcement);
    value_object<CurrencyName>("CurrencyName").field("code", &CurrencyName::code).field("name", &CurrencyName::name);
    register_vector<CurrencyName>("CurrencyNames");
    value_object<IpcRange>("IpcRange")
        .field("first", &IpcRange::first)
        .field("last", &IpcRange::last)
        .field("source", &IpcRange::source)
        .field("note", &IpcRange::note);
    // A member added to the C++ struct but not listed here still compiles, yet never reaches the
    // script, and keeps its initial value when the object comes from the script.
    value_object<Row>("Row").field("label", &Row::label).field("value", &Row::value).field("payment", &Row::payment);
    register_vector<Row>("Rows");
    value_object<Section>("Section").field("heading", &Section::heading).field("paragraphs", &Section::paragraphs);
    register_vector<Section>("Sections");
    // Page is built from the Row, Table and Section types registered above. Embind links types
    // once their parts are known, so the order of these registrations is free, but none may be
    // dropped.
    value_object<Page>("Page")
        .field("title", &Page::title)
        .field("rows", &Page::rows)
        .field("warning", &Page::warning)
        .field("tables", &Page::tables)
        .field("sections", &Page::sections)
        .field("footer", &Page::footer);
    value_object<Moment>("Moment")
        .field("year", &Moment::year)
        .field("month", &Moment::month)
        .field("day", &Moment::day)
        .field("hour", &Moment::hour)
        .field("minute", &Moment::minute)
        .field("second", &Moment::second);
    // The same rule holds for this longer form: a box the user leaves blank still needs its field
    // in the object, with a value of the type the C++ member has.
    value_object<YearlyQuestion>("YearlyQuestion")
        .field("amount", &YearlyQuestion::amount)
        .field("currency", &YearlyQuestion::currency)
        .field("start", &YearlyQuestion::start)
        .field("reference", &YearlyQuestion::reference)
        .field("stop", &YearlyQuestion::stop)
        .field("document", &YearlyQuestion::document)
        .field("signedOn", &YearlyQuestion::signedOn)
        .field("granTenedor", &YearlyQuestion::granTenedor)
        .field("pactado", &YearlyQuestion::pactado)
        .field("sobreLimite", &YearlyQuestion::sobreLimite)
        .field("soloAlAlza", &YearlyQuestion::soloAlAlza)
        .field("paid", &YearlyQuestion::paid)
        .field("payments", &YearlyQuestion::payments)
        .field("owedFrom", &YearlyQuestion::owedFrom);
    // The word final is special in C++ only in certain places, so it is a valid member name here,
    // and a valid property name in JavaScript.
    value_object<YearlyFigures>("YearlyFigures")
        .field("status", &YearlyFigures::status)
        .field("message", &YearlyFigures::message)
        .field("field", &YearlyFigures::field)
        .field("steps", &YearlyFigures::steps)
        .field("final", &YearlyFigures::final)
        .field("finalText", &YearlyFigures::finalText)
        .field("finalLabel", &YearlyFigures::finalLabel)
        .field("words", &YearlyFigures::words)
        .field("owed", &YearlyFigures::owed)
        .field("owedText", &YearlyFigures::owedText)
        .field("owedYears", &YearlyFigures::owedYears)
        .field("notes", &YearlyFigures::notes)
        .field("announcement", &YearlyFigures::announcement);
    value_object<InterestQuestion>("InterestQuestion")
        .field("principal", &InterestQuestion::principal)
        .field("currency", &InterestQuestion::currency)
        .field("kind", &InterestQuestion::kind)
        .field("from", &InterestQuestion::from)
        .field("to", &InterestQuestion::to)
        .field("judgment", &InterestQuestion::judgment)
        .field("rateAtStart", &InterestQuestion::rateAtStart)
        .field("payments", &InterestQuestion::payments);
    value_object<InterestFigures>("InterestFigures")
        .field("status", &InterestFigures::status)
        .field("message", &InterestFigures::message)
        .field("field", &InterestFigures::field)
        .field("table", &InterestFigures::table)
        .field("interest", &InterestFigures::interest)
        .field("interestText", &InterestFigures::interestText)
        .field("owed", &InterestFigures::owed)
        .field("owedText", &InterestFigures::owedText)
        .field("words", &InterestFigures::words)
        .field("notes", &InterestFigures::notes)
        .field("announcement", &InterestFigures::announcement);
    // Each function is bound by its address, with the parameter and return types taken from its
    // declaration. Giving one of them an overload in cli::page would make the address ambiguous
    // and stop the build until a signature is chosen here.
    function("run", &cli::page::run);
    function("convert", &cli::page::convert);
    function("justificante", &cli::page::justificante);
    function("ipcJustificante", &cli::page::ipcJustificante);
    function("csvNote", &cli::page::csvNote);
    function("csvVerdict", &cli::page::csvVerdict);
    function("currencies", &cli::page::currencies);
    function("ipcRange", &cli::page::ipcRange);
    function("yearlyUpdates", &cli::page::yearlyUpdates);
    function("yearlyJustificante", &cli::page::yearlyJustificante);
    function("liquidation", &cli::page::liquidation);
    function("interestJustificante", &cli::page::interestJustificante);
}
