// SPDX-License-Identifier: MIT
// Writes the options of cambix-convertir into its manual pages and into
// docs/cambix-convertir.md from the table --ayuda prints, so that an option's
// help is written once, in its row. It runs on the build machine:
//   cambix_options_doc man es|en TEMPLATE OUTPUT  the page, its @OPTIONS@ line replaced
//   cambix_options_doc markdown PAGE              exit 1 when the page's list is not the table's
//   cambix_options_doc markdown PAGE --write      the page with the table's list
#include "cli/encoding.h"
#include "cli/options.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kOptionsLine = "@OPTIONS@";
// The page's list lies between these lines, both included.
constexpr std::string_view kListStart =
    "<!-- The options, written by cambix_options_doc from cli/options.cpp: edit them there, "
    "then `cmake --build build --target cambix_options_markdown`. -->";
constexpr std::string_view kListEnd = "<!-- The end of the options. -->";

enum class Language { Es, En };

// Text as roff reads it literally: hyphens as minus signs, as the pages
// write option names, and no line taken for a request.
std::string roff(std::string_view text)
{
    std::string out;
    bool lineStart = true;
    for (char c : text) {
        if (lineStart && (c == '.' || c == '\''))
            out += "\\&";
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
        lineStart = c == '\n';
    }
    return out;
}

// A table cell's text as Markdown shows it literally; its lines joined.
std::string markdown(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += ' ';
            continue;
        }
        if (std::string_view("\\`*_|~<[]").find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
    return out;
}

std::string replaced(std::string text, std::string_view key, std::string_view value)
{
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// "utf-8 (o utf8), windows-1252 (o cp1252, windows1252)…", marked up as the
// page writes a literal name.
std::string encodings(Language language, bool forRoff)
{
    // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) of "`" + std::string.
    const auto mark = [&](std::string_view name) {
        std::string marked(forRoff ? "\\fB" : "`");
        marked += forRoff ? roff(name) : std::string(name);
        marked += forRoff ? "\\fP" : "`";
        return marked;
    };
    std::string list;
    for (const std::vector<std::string_view>& spellings : cli::encodingSpellings()) {
        if (!list.empty())
            list += ", ";
        list += mark(spellings.front());
        for (std::size_t k = 1; k < spellings.size(); ++k)
            list += (k == 1 ? (language == Language::Es ? " (o " : " (or ") : ", ") + mark(spellings[k])
                    + (k + 1 == spellings.size() ? ")" : "");
    }
    return list;
}

// The option's names and value as a man page's .TP tag: the value in
// italics, its separators (N|NOMBRE, DESDE:HASTA) upright.
std::string manualTag(const cli::OptionDoc& option)
{
    const std::string_view value = option.valueName;
    if (option.names.size() == 1 && value.find_first_of("|:") == std::string_view::npos)
        return (value.empty() ? ".B " : ".BI ") + roff(option.names.front())
               + (value.empty() ? "" : " \" " + roff(value) + "\"");
    std::string tag = option.names.size() == 1 && value.empty() ? ".B" : ".BR";
    for (std::size_t k = 0; k < option.names.size(); ++k)
        tag += (k == 0 ? " " : " \", \" ") + roff(option.names[k]);
    if (!value.empty()) {
        std::string italic = "\\fI";
        for (char c : roff(value))
            italic += c == '|' || c == ':' ? std::string("\\fP") + c + "\\fI" : std::string(1, c);
        tag += " \" " + italic + "\\fP\"";
    }
    return tag;
}

std::string manualOptions(Language language)
{
    std::string text;
    for (const cli::OptionDoc& option : cli::optionDocs()) {
        text += ".TP\n" + manualTag(option) + "\n" + roff(option.help);
        if (language == Language::Es)
            text += option.manualEs.empty() ? "." : replaced(option.manualEs, "{encodings}", encodings(language, true));
        else
            text += "\n.IP\n" + replaced(option.manualEn, "{encodings}", encodings(language, true));
        text += "\n";
    }
    return text;
}

std::string markdownOptions()
{
    std::string text = std::string(kListStart) + "\n\n| option | `--ayuda` | meaning |\n|---|---|---|\n";
    for (const cli::OptionDoc& option : cli::optionDocs()) {
        std::string names;
        for (std::size_t k = 0; k < option.names.size(); ++k) {
            names += (k == 0 ? "`" : ", `") + std::string(option.names[k]);
            if (k + 1 == option.names.size() && !option.valueName.empty())
                names += " " + replaced(std::string(option.valueName), "|", "\\|");
            names += "`";
        }
        text += "| " + names + " | " + markdown(option.help) + " | "
                + replaced(option.docsEn, "{encodings}", encodings(Language::En, false)) + " |\n";
    }
    return text + "\n" + std::string(kListEnd) + "\n";
}

bool readFile(const std::string& name, std::string& text)
{
    std::ifstream in(name, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
    return in.good() || in.eof();
}

bool writeFile(const std::string& name, const std::string& text)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return bool(out);
}

int fail(const std::string& message)
{
    std::cerr << "cambix_options_doc: " << message << "\n";
    return 1;
}

int manualPage(Language language, const std::string& templateName, const std::string& output)
{
    std::string text;
    if (!readFile(templateName, text))
        return fail(templateName + ": cannot be read");
    std::string line(1, '\n');
    line += kOptionsLine;
    line += '\n';
    const std::size_t at = text.find(line);
    if (at == std::string::npos || text.find(line, at + 1) != std::string::npos)
        return fail(templateName + ": needs one line " + std::string(kOptionsLine));
    text.replace(at + 1, line.size() - 1, manualOptions(language));
    return writeFile(output, text) ? 0 : fail(output + ": cannot be written");
}

int markdownPage(const std::string& page, bool write)
{
    std::string text;
    if (!readFile(page, text))
        return fail(page + ": cannot be read");
    const std::size_t start = text.find(std::string(kListStart) + "\n");
    const std::size_t end = text.find(std::string(kListEnd) + "\n", start);
    if (start == std::string::npos || end == std::string::npos)
        return fail(page + ": the list of options has no marks around it");
    const std::size_t length = end + kListEnd.size() + 1 - start;
    const std::string list = markdownOptions();
    if (text.compare(start, length, list) == 0)
        return 0;
    if (!write)
        return fail(page
                    + ": the list of options is not the one cli/options.cpp gives; "
                      "`cmake --build build --target cambix_options_markdown` writes it");
    text.replace(start, length, list);
    return writeFile(page, text) ? 0 : fail(page + ": cannot be written");
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "man" && argc == 5 && (std::string_view(argv[2]) == "es" || std::string_view(argv[2]) == "en"))
        return manualPage(std::string_view(argv[2]) == "es" ? Language::Es : Language::En, argv[3], argv[4]);
    if (mode == "markdown" && (argc == 3 || (argc == 4 && std::string_view(argv[3]) == "--write")))
        return markdownPage(argv[2], argc == 4);
    std::cerr << "usage: cambix_options_doc man es|en TEMPLATE OUTPUT\n"
                 "       cambix_options_doc markdown PAGE [--write]\n";
    return 2;
}
