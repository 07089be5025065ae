// SPDX-License-Identifier: MIT
// Amounts in words, in Spanish, as deeds and contracts write them twice:
// "UN MILLÓN DOSCIENTAS SETENTA MIL PESETAS (1.270.000 ptas.)".
//
// Writing is libnumbertext's, the library behind LibreOffice's MONEYTEXT,
// with the Spanish rules of libnumbertext-data (es.sor): its money rules
// put the peseta in the feminine ("doscientas veintiuna pesetas") and the
// euro with its céntimos. Those rules name the euro and the peseta but none
// of the other currencies the euro replaced, so a few rules of ours, built
// from the table in words.cpp, are put in front of them: the names, and
// where the rules' own guess of the gender (a name ending in -a or -as is
// feminine) is wrong, the forms written out.
//
// Reading is ours: libnumbertext writes but does not read. The reader takes
// what libnumbertext writes and what deeds write: any case, with or without
// accents, "un"/"uno"/"una", "veintiún"/"veintiuno"/"veintiuna", "un
// millón"/"un millón de", "menos" in front, the currency's word optional
// and its sub-unit after "con"; and, with readDeed, the same amount in
// figures in brackets after the words, checked against them. Anything else
// is refused whole.
//
// Nothing here knows Qt or the command line. Beside the conversion library,
// which uses the standard library only, this is a library of its own: only
// what writes words links libnumbertext, and only the writer reads a file,
// libnumbertext's rules, once.
#pragma once

#include "conversion/legal.h"

#include <memory>
#include <string>
#include <string_view>

namespace conversion::words {

enum class Status {
    Read,
    Empty,         // blanks only
    Malformed,     // not an amount in words, or not one way of writing one
    OtherCurrency, // names a currency other than the one expected
    Disagree,      // the words and the figure in brackets are two amounts
};

struct Reading {
    Status status = Status::Empty;
    // On OtherCurrency, the code of the currency the words name; empty
    // when they name it by a noun several currencies share ("francos").
    std::string_view currency;
    // On Disagree, the figure in brackets as written, without its unit.
    std::string_view inFigures;
};

// Reads `text`, an amount in words in `currency`, and appends it to `figure`
// in fixed notation with `decimalSeparator` and no thousands separator
// ("-7632,85", "1270000"), which legal::Converter reads back exactly. On
// anything but Read nothing is appended. Amounts up to 999 999 billones
// (10^18 - 1) and, with the sub-unit, two decimals.
Reading read(std::string_view text, const legal::Currency& currency, char decimalSeparator, std::string& figure);

// A deed's amount, written twice: in words, then in figures in brackets,
// "UN MILLÓN DOSCIENTAS SETENTA MIL PESETAS (1.270.000 ptas.)". The words
// are read as read() reads them, in the currency `figures` converts from;
// the figure in brackets as `figures` reads any amount, its unit included
// (legal::Converter::read), so a unit of another currency there is
// OtherCurrency and a figure that is no amount makes the text Malformed.
// Read when both are the same amount; Disagree when they are not. A figure
// the two separators read a thousand times apart (legal::Status::Ambiguous)
// agrees when either reading is the words' amount: the words settle what
// the figure alone cannot. A text without a figure in brackets is read as
// read() reads it. On Read, and on Disagree for the message, the words'
// figure is appended to `figure`; on anything else nothing is.
Reading readDeed(std::string_view text, legal::Converter& figures, std::string& figure);

// Whether `text` has any letter: an amount written in figures has none.
bool hasLetters(std::string_view text);

class Writer {
public:
    // Loads libnumbertext's Spanish rules from its data folder, or from
    // `rulesFile` when one is given (for tests). When they cannot be
    // loaded, available() is false and nothing is ever written.
    explicit Writer(std::string rulesFile = {});
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool available() const { return soros_ != nullptr; }
    // The rules file read, for a message when it could not be.
    const std::string& rulesFile() const { return rulesFile_; }

    // Appends the words of `figure` (fixed notation as legal::Converter
    // writes it, with `decimalSeparator`) in `currency`: "siete mil
    // seiscientos treinta y dos euros con ochenta y cinco céntimos". Returns
    // false, appending nothing, when the figure has more decimals than the
    // currency's sub-unit (the exact and cut results), or is no figure.
    bool write(std::string_view figure, char decimalSeparator, const legal::Currency& currency, std::string& out);

    // The rules put in front of libnumbertext's: the other currencies.
    static std::string ownRules();

private:
    class Rules;
    std::string rulesFile_;
    std::unique_ptr<Rules> soros_;
    std::wstring scratch_;
};

// The rules file a Writer reads for a program that runs from `programFolder`
// (without a trailing separator, a narrow name as the C library opens it: on
// Windows in the ANSI code page). On Windows the Spanish rules travel with
// the program, in libnumbertext\es.sor beside it; elsewhere "", the Writer's
// own default (the system's data folder).
std::string rulesFileBeside(std::string_view programFolder);

} // namespace conversion::words

// Its callers know it as words::, beside legal::.
namespace words = conversion::words;
