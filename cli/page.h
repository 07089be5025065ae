// SPDX-License-Identifier: MIT
// What the web page asks of the batch tool's code, and every text it shows
// back. The page fills a Question from its form's fields, typed, as
// squoosh's codecs take their options; these functions read it with the
// batch tool's own readers and parser, and answer with the figures as the
// batch tool writes them (what the page copies), the same grouped for
// reading with their unit, the words, the sentences, and the messages in
// the page's own words: they name its fields, never an option.
//
// web/module.cpp only binds these for JavaScript. Texts are UTF-8; every
// figure has a comma for decimals, as Spain writes them.
#pragma once

#include "conversion/record.h"

#include <string>
#include <vector>

namespace cli::page {

struct Question {
    std::string amount;
    std::string from;          // the currencies' codes: "ESP", "EUR", "DEM"...
    std::string to;            // with an update, empty: the one in force in ipcTo
    std::string rate;          // the peseta's rate as typed; empty: 166,386 kept
    std::string triangulation; // decimals of the euro between two other currencies; empty: exact
    // The decimal separator the user chose for an amount that reads two
    // ways ("6,010"): "," or "."; empty: the page's comma, and an amount
    // that reads two ways is refused with both readings.
    std::string separator;
    bool update = false; // an update with the IPC from ipcFrom to ipcTo, rather than a conversion
    std::string ipcFrom; // months as ledgers write them: 2001-05, 05/2001, mayo de 2001, 200105
    std::string ipcTo;
    bool inWords = false; // the lawful figure in words too
};

// One way of reading an amount that reads two ("6,010"): how it reads, and
// the separator that reads it so.
struct Reading {
    std::string text;      // "6,01 euros"
    std::string separator; // "," or "."
};

struct Figures {
    int status = 0;                // 0 answered, 1 a field refused
    std::string message;           // why, in Spanish, in the page's words
    std::string field;             // the id of the field refused: "importe", "tasa", "triangulacion", "ipc-importe"...
    std::vector<Reading> readings; // an amount that reads two ways: both
    // As the batch tool writes them, which is what the page copies.
    std::string shown;   // cut to three decimals, as the desktop's window shows it
    std::string full;    // 15 significant digits
    std::string payable; // the lawful figure
    std::string words;   // the lawful figure in words; "" when it has none
    // The same, grouped for reading, with the unit: "1.270.000 pesetas".
    std::string shownText;
    std::string fullText;
    std::string payableText;
    std::string from; // the currencies' codes
    std::string to;
    std::string rate;         // the peseta's rate in force, "166,386"
    bool lawfulRate = true;   // false when another rate was typed
    std::string rateNote;     // what the page says of the rate in force
    std::string variation;    // an update: the variation applied, as a sentence
    std::string announcement; // what the live region reads of the answer
};

// With `question.inWords`, the payable figure in words too. libnumbertext's
// rules take a few hundred milliseconds to load the first time: the page
// shows the figures first and asks for the words after.
Figures convert(const Question& question);

// The desktop's justificante (conversion/record.h) for one amount
// converted between pesetas and euros, dated `when` on the user's clock,
// with the page's figure for the window's. Empty when the amount does not
// convert, or converts between other currencies.
conversion::record::Page justificante(const Question& question, const conversion::record::Moment& when);

// The justificante of an update with the IPC, the desktop's answer
// (price_index/answer.h) to the same question. Empty when it is refused.
conversion::record::Page ipcJustificante(const Question& question, const conversion::record::Moment& when);

// What a CSV file converted with the conversion form's fields was
// converted with: the currencies, the direction and the rate, and the
// note on a rate other than the lawful one. Empty when the fields are
// refused (convert() says why).
std::string csvNote(const Question& question);

// What a CSV run's exit status says, as the page says it: "Convertido.",
// "Convertido, con importes rechazados: vea los mensajes.", "No se ha
// convertido: vea el mensaje." (cambix-convertir's 0, 1 and 2).
std::string csvVerdict(int status);

// A rent or a pension that a document updates every year with the IPC
// (annual_update/), as the page's form types it. The housing lease's
// answers count only for a housing lease, which alone shows them.
struct YearlyQuestion {
    std::string amount;   // the document's first amount, as typed
    std::string currency; // "ESP" or "EUR"; empty: the unit typed, or the one in force in the first month
    // Months as ledgers write them: 2001-05, 05/2001, mayo de 2001, 200105.
    std::string start;        // the document's first month
    std::string reference;    // empty: two months before the first month
    std::string stop;         // empty: the latest month with IPC
    std::string document;     // "vivienda", "local", "pension", "otro"
    std::string signedOn;     // AAAA-MM-DD
    bool granTenedor = false; // unchecked: not said, taken as no
    bool pactado = false;
    bool sobreLimite = false;
    bool soloAlAlza = false;
    // What was paid: the same amount every month, or one payment a line
    // ("2021-01; 700", a month and an amount, separated by a semicolon or a
    // tab). With either, or with the month owed from, the months owed.
    std::string paid;
    std::string payments;
    std::string owedFrom; // empty: the document's first month
};

struct YearlyFigures {
    int status = 0;      // 0 answered, 1 a field refused
    std::string message; // why, in the page's words
    std::string field;   // the id of the field refused: "anual-importe", "anual-inicio"...
    // One row per update, amounts grouped for reading; the batch tool's columns.
    conversion::record::Table steps;
    // As the batch tool writes them, which the page copies, and grouped for reading with their unit.
    std::string final; // the amount in force in the last month
    std::string finalText;
    std::string finalLabel; // "Importe en septiembre de 2026"
    std::string words;      // the final amount in words; "" when it has none
    std::string owed;       // with payments, the difference owed in euros; "" without
    std::string owedText;
    conversion::record::Table owedYears; // with payments, the totals of each year and overall
    // The answers taken by default, the caps another answer would give, and
    // with payments the sentence on limitation.
    std::vector<std::string> notes;
    std::string announcement;
};

YearlyFigures yearlyUpdates(const YearlyQuestion& question);

// The justificante of the yearly updates (annual_update/record.h), over as
// many pages as its tables need. Empty when the question is refused.
conversion::record::Page yearlyJustificante(const YearlyQuestion& question, const conversion::record::Moment& when);

// A debt's legal interest, tax demora or mora procesal (interest/), as the
// page's form types it. The judgment counts only for procesal and the rate
// at the start only for demora, which alone show them.
struct InterestQuestion {
    std::string principal; // as typed
    std::string currency;  // "ESP" or "EUR"; empty: the unit typed, or the one in force on the due date
    std::string kind;      // "legal", "demora", "procesal"
    std::string from;      // AAAA-MM-DD: the due date
    std::string to;        // AAAA-MM-DD: the last day of interest
    std::string judgment;  // AAAA-MM-DD
    bool rateAtStart = false;
    // One payment a line: "2010-03-01; 1.000", a date and an amount,
    // separated by a semicolon or a tab.
    std::string payments;
};

struct InterestFigures {
    int status = 0;
    std::string message;
    std::string field; // "intereses-capital", "intereses-hasta"...
    // Every stretch and payment, then the total; amounts grouped for reading.
    conversion::record::Table table;
    std::string interest; // the interest accrued, as the batch tool writes it
    std::string interestText;
    std::string owed; // principal and interest still owed
    std::string owedText;
    std::string words; // the amount owed in words
    // The change-over, the rounding of the rows, the rates not confirmed.
    std::vector<std::string> notes;
    std::string announcement;
};

InterestFigures liquidation(const InterestQuestion& question);

// The "Liquidación de intereses" (interest/record.h). Empty when refused.
conversion::record::Page interestJustificante(const InterestQuestion& question, const conversion::record::Moment& when);

// One whole run of cambix-convertir with `args` (without the program's
// name), on the streams the page attaches to descriptors 0, 1 and 2, in a
// locale whose decimal separator is `separator` ("," or "."), `chosen` when
// the locale chose it (cli::DefaultSeparator).
int run(std::vector<std::string> args, std::string separator, bool chosen);

struct CurrencyName {
    std::string code;
    std::string name; // plural, as a list of currencies names them
};
std::vector<CurrencyName> currencies();

struct IpcRange {
    std::string first; // "1954-01"
    std::string last;
    std::string source; // up to which month the figures go, and whose they are
    std::string note;   // that INE computes with more decimals than it publishes
};
IpcRange ipcRange();

} // namespace cli::page
