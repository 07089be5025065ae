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
#include "cli/page.h"
#include "cli/run.h"

#include <emscripten/bind.h>

#include <string>
#include <vector>

namespace {

struct CommandLine {
    explicit CommandLine(std::vector<std::string> arguments)
        : args(std::move(arguments))
    {
        args.insert(args.begin(), std::string(cli::kProgram));
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
    }
    int argc() const { return int(args.size()); }
    std::vector<std::string> args;
    std::vector<char*> argv;
};

int run(std::vector<std::string> args, std::string separator, bool chosen)
{
    CommandLine line(std::move(args));
    const cli::DefaultSeparator locale{separator == "." ? '.' : ',', chosen};
    return cli::run(line.argc(), line.argv.data(), locale, {});
}

} // namespace

EMSCRIPTEN_BINDINGS(cambix)
{
    using namespace emscripten;
    using cli::page::CurrencyName;
    using cli::page::Figures;
    using cli::page::IpcRange;
    using cli::page::Question;
    using cli::page::Reading;
    using conversion::record::Moment;
    using conversion::record::Page;
    using conversion::record::Row;
    using conversion::record::Section;
    register_vector<std::string>("Strings");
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
    value_object<Row>("Row").field("label", &Row::label).field("value", &Row::value).field("payment", &Row::payment);
    register_vector<Row>("Rows");
    value_object<Section>("Section").field("heading", &Section::heading).field("paragraphs", &Section::paragraphs);
    register_vector<Section>("Sections");
    value_object<Page>("Page")
        .field("title", &Page::title)
        .field("rows", &Page::rows)
        .field("warning", &Page::warning)
        .field("sections", &Page::sections)
        .field("footer", &Page::footer);
    value_object<Moment>("Moment")
        .field("year", &Moment::year)
        .field("month", &Moment::month)
        .field("day", &Moment::day)
        .field("hour", &Moment::hour)
        .field("minute", &Moment::minute)
        .field("second", &Moment::second);
    function("run", &run);
    function("convert", &cli::page::convert);
    function("justificante", &cli::page::justificante);
    function("ipcJustificante", &cli::page::ipcJustificante);
    function("csvNote", &cli::page::csvNote);
    function("csvVerdict", &cli::page::csvVerdict);
    function("currencies", &cli::page::currencies);
    function("ipcRange", &cli::page::ipcRange);
}
