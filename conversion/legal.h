// SPDX-License-Identifier: MIT
// Lawful conversion between the euro and the currencies it replaced, for
// the batch converter.
//
// The windows show a 15-digit value cut to three decimals (conversion.h);
// documents and tax returns need the amount as the law fixes it instead:
//  - each fixed rate is used as it stands, six significant figures, held
//    here as an integer and a power of ten: never as a binary fraction;
//  - to the euro divides by the rate, from the euro multiplies: there are
//    never inverse rates;
//  - between two national currencies the amount goes through the euro,
//    either kept exact or, when asked, rounded half up to N >= 3 decimals;
//  - the result is rounded once, half up, to the target's sub-unit. For a
//    negative amount "up" means away from zero: -0,005 euros is -0,01, so
//    an amount and its opposite always round to opposite results.
//
// Amounts are read as documents and bank exports write them: digits,
// optionally grouped in threes by the thousands separator, and an optional
// decimal part; a sign as "-1", "+1", or the accounting forms "(1)" and
// "1-"; blanks around the whole (spaces, tabs, no-break spaces) are not
// part of it. A unit may stand before or after the signed figure
// ("1.000 ptas.", "€ -1.000", see withoutUnit): an amount whose unit names
// a currency other than the source is OtherCurrency. Anything else is
// Malformed and nothing of it is used.
//
// When the user did not give the decimal separator, "85,000" may mean
// eighty-five thousand or eighty-five: an amount whose one separator is the
// decimal one followed by exactly three digits, in a currency with fewer
// than three decimals (all of them), is Ambiguous, and refused, rather than
// read a thousand times off. Where the separator is only a default (no
// locale that writes decimals with a comma chose it), so is a lone thousands
// separator followed by three digits in a currency without decimals:
// "85.000" pesetas under the C locale.
//
// Two paths give the same results: a fast one on 64/128-bit integers for
// the lawful figure of an amount with at most 18 significant digits, and a
// general one on digit strings for every output and any length up to
// kMaxAmountLength characters.
//
// This library knows nothing of Qt, of the command line or of files.
#pragma once

#include "conversion/rate.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace conversion::legal {

// A fixed rate: units of the national currency per euro, digits x 10^-scale
// (rate.h). 166,386 is {166386, 3}.
using Rate = conversion::Rate;

// The Spanish names of a currency and of its sub-unit, singular and plural,
// as the words write them and read them back. A sub-unit without a name of
// its own in Spanish is the "céntimo", as Spanish texts call it.
struct Names {
    std::string_view singular;
    std::string_view plural;
    std::string_view subSingular;
    std::string_view subPlural;
    bool feminine;
    bool subFeminine;
    bool inLibnumbertext; // its rules (es.sor) name it already
};

// Everything the library knows of a currency, in one row of one table.
struct Currency {
    std::string_view code; // ISO 4217
    Rate rate;             // zero for the euro itself
    int decimals;          // of the sub-unit the law rounds to
    Names names;
};

// The euro first, then the national currencies in the order of their codes.
std::span<const Currency> currencies();

// The currency of an ISO code, in capitals or not; nullptr when unknown.
const Currency* findCurrency(std::string_view code);

// `text` without the blanks around it: spaces, tabs and, in UTF-8, the
// no-break spaces U+00A0 and U+202F.
std::string_view withoutBlanks(std::string_view text);

// A figure and the unit documents write beside it, before or after, blanks
// (no-break spaces too) between them or not: "100.000 ptas.", "Pts. 100.000",
// "1.000 €", "€ 1.000", "1.000 EUR", "1.000 euros". A unit is the ISO code
// of any currency in the table; "€", "euro", "euros"; "₧", "pta", "ptas",
// "pts", "peseta", "pesetas"; in any case, the letters with an optional
// full stop. It stands outside the sign: "-1.000 €", "(1.000) €",
// "€ -1.000", never "(1.000 €)" or "-€ 1.000".
struct Figure {
    std::string_view text;          // without the unit and its blanks
    const Currency* unit = nullptr; // nullptr when there is none
};
// `text` without blanks around it, split into figure and unit. A text that
// is only a unit leaves an empty figure; one unit only is taken off.
Figure withoutUnit(std::string_view text);
// The currency a text that is a unit alone names, as withoutUnit() reads
// units: "ESP", "ptas.", " € ", "Euros"; nullptr for any other text.
const Currency* unitAlone(std::string_view text);

inline bool isEuro(const Currency& currency)
{
    return currency.code == "EUR";
}

// A figure in fixed notation ("1000000", "-1234,5", as the results here are
// written) with its whole part grouped in threes: by "." when the decimal
// separator is ",", by "," for any other ("1,000,000.5" with ".", and
// "1,234٫5" with the Arabic decimal separator, U+066B). The decimal
// separator is any UTF-8 text, as a locale gives it; an empty one is ".".
// The thousands separator is never the locale's own grouping: the figures
// are written in ASCII digits whatever the locale, a "," or "." beside them
// never reads as the decimal separator, and the usual locales' texts stay
// those of "," and ".". Any other text is returned as it is.
std::string grouped(std::string_view fixed, std::string_view decimalSeparator);

// A rate as a user types it: one to three integer digits, then optionally
// the decimal separator ("," or ".": a rate never reaches a thousand, so
// either can only be a decimal point) and one to three decimals. Zero is
// refused. This is the range the windows' six-digit field allows. The typed
// grammar of readRate().
std::optional<Rate> rateFromText(std::string_view text);

inline constexpr int kMinTriangulationDecimals = 3;
inline constexpr int kMaxTriangulationDecimals = 99;
inline constexpr std::size_t kMaxAmountLength = 4096;

enum class Output {
    Lawful, // rounded half up to the target's sub-unit, with exactly its decimals
    Exact,  // 15 significant digits, half up, as the windows' full value
    Cut,    // the windows' shown text: those 15 digits cut to three decimals
};

// How amounts are read, and what results can be asked of them.
enum class Grammar {
    Document, // as documents write them (above); any Output
    // The windows' fields (conversion.h): blanks and a sign, then whole
    // pesetas, or euros with at most one point and an exponent, always read
    // with a point, of any length. A zero amount, or a rate the windows do
    // not take (conversion.h), is Empty: there is nothing to convert. Between
    // the peseta, at the plan's rate, and the euro; Output Cut or Exact,
    // written with shownSeparator.
    Window,
};

// Who set the decimal separator, which decides what is Ambiguous (above).
enum class SeparatorChoice {
    User,        // given for this run: every amount reads as it says
    CommaLocale, // a locale that writes decimals with a comma: its grouping is trusted
    Default,     // nobody: C, POSIX, or a locale that writes decimals with a point
};

struct Plan {
    const Currency* from = nullptr;
    const Currency* to = nullptr;
    Rate fromRate; // usually from->rate; the peseta's may be replaced
    Rate toRate;
    Output output = Output::Lawful;
    // Decimals of the intermediate euro amount between two national
    // currencies; unset keeps it exact.
    std::optional<int> triangulation;
    char decimalSeparator = ','; // the thousands separator is the other one
    SeparatorChoice separatorChoice = SeparatorChoice::User;
    Grammar grammar = Grammar::Document;
    // The window grammar's decimal separator: any text, as a locale gives it;
    // an empty one writes ".".
    std::string_view shownSeparator;
};

// The plan's rates for its two currencies: each one's own, but the
// peseta's, which `pesetaRate` replaces when given and the plan has it.
void setRates(Plan& plan, std::optional<Rate> pesetaRate);

enum class Status { Converted, Empty, Malformed, TooLong, Ambiguous, OtherCurrency };

// An amount as read: value = (negative ? -1 : 1) x digits x 10^-scale,
// digits without leading zeros ("" for zero).
struct Number {
    bool negative = false;
    std::string_view digits;
    int scale = 0;
};

// An exact running sum of amounts, whatever their length and scale.
class Sum {
public:
    void add(Number number);
    // Adds a figure as Converter writes it in fixed notation ("-7632,85",
    // "41597"); false, adding nothing, for any other text.
    bool add(std::string_view figure, char decimalSeparator);
    // Adds the opposite of another sum.
    void subtract(const Sum& other);
    // The sum in fixed notation, no thousands separator, with at least
    // `decimals` decimals and as many more as it needs to be exact.
    std::string text(char decimalSeparator, int decimals = 0) const;

private:
    void align(int scale);
    static void addTo(std::string& to, std::string_view digits, int shift);

    // What was added with a plus sign and what with a minus, kept apart, as
    // digit characters least significant first, in units of 10^-scale_.
    std::string plus_;
    std::string minus_;
    int scale_ = 0;
};

// The way convert() takes to a lawful figure in the document grammar. The
// other outputs, and the window grammar, have the digit-string path only.
enum class Path {
    Fastest, // the integer path when the amount fits it, else the general one
    General, // the digit-string path always; for checking the other
};

class Converter {
public:
    explicit Converter(const Plan& plan);

    // Reads `amount` and appends the result to `out`. On anything but
    // Converted nothing is appended. Empty text is Empty; past
    // kMaxAmountLength it is TooLong.
    Status convert(std::string_view amount, std::string& out, Path path = Path::Fastest);
    // Reads `amount` as convert() does, without converting it: Converted
    // when convert() would convert it.
    Status read(std::string_view amount);
    // The window grammar's closer look (conversion.h's Detail): the shown,
    // the full and the payable text of one amount, each appended to its
    // string. Malformed in the document grammar, which has Output instead.
    Status convertDetail(std::string_view amount, std::string& shown, std::string& full, std::string& payment);

    // The amount the last Converted call read in the document grammar;
    // valid until the next call.
    Number lastAmount() const { return {amount_.negative, amount_.digits, amount_.scale}; }
    // The currency the last amount's unit named, nullptr for none: on
    // OtherCurrency, the one it is in.
    const Currency* lastUnit() const { return unit_; }

    const Plan& plan() const { return plan_; }

private:
    struct Amount {
        bool negative = false;
        std::string digits; // significant digits, as characters
        int scale = 0;      // value = digits x 10^-scale
    };

    // The window grammar's conversion, on digit strings.
    Status convertWindow(std::string_view amount, std::string& out) const;
    bool parse(std::string_view text);
    bool ambiguous(std::string_view body) const;
    bool convertFast(std::string& out) const;
    void convertGeneral(std::string& out) const;

    Plan plan_;
    char thousands_;
    int targetDecimals_;
    Amount amount_; // kept between calls so its digits are not reallocated
    const Currency* unit_ = nullptr;
};

} // namespace conversion::legal

// Callers outside the library know the lawful conversion as legal::.
namespace legal = conversion::legal;
