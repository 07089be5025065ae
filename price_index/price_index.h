// SPDX-License-Identifier: MIT
// Spain's consumer price index (IPC), and updating an amount with it
// exactly as INE's calculator does.
//
// The series: a month before 2002 has INE's base-1992 figure, a month from
// 2002-01 its base-2025 figure. The figures are data (data/ipc, with their
// source and licence), turned into a table at build time; a user's file of
// newer base-2025 figures extends them.
//
// The variation from month A to month B is (index B / index A - 1) x 100,
// where the indices are, as INE's calculator takes them:
//  - two months from 2002-01 on: their base-2025 figures, as published;
//  - two months before 2002: their base-1992 figures;
//  - a pair across 2002-01, either way: the base-1992 figure against the
//    base-2025 figure times INE's linking coefficient of its own calendar
//    month (June 2022: 93.118 x 2.334158), which puts it on the base-1992
//    scale.
// A coefficient belongs to a calendar month: applying one to each month of
// a pair of the same base would distort every pair whose calendar months
// differ. The variation is rounded to one decimal: halves away from zero, so
// +0,15 % is 0,2 % and -0,15 % is -0,2 %, as the lawful figures round
// (conversion/legal.h) and as INE shows a rate, a figure and its opposite
// alike. A may come after B: that takes a value back in time.
//
// An amount is updated by multiplying it by 1 + that one-decimal variation
// / 100 (INE updates with the figure it shows, not with the unrounded
// ratio); pesetas to euros then divides by 166,386, euros to pesetas
// multiplies by it, and the result is rounded once, half away from zero, to
// the cent or the whole peseta.
//
// Everything is exact: figures are integers of millionths, indices integers
// of 10^-12, amounts digit strings. Failures are values (Error), with their
// Spanish message written in one place (message()).
//
// This library knows nothing of Qt, of the command line or of files on disk:
// it reads texts its caller has read.
#pragma once

#include "conversion/legal.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace price_index {

struct Month {
    int year = 0;
    int month = 0; // 1 to 12

    // Months counted from year 0: consecutive months differ by one.
    int ordinal() const { return year * 12 + month - 1; }
    static Month fromOrdinal(int ordinal) { return {ordinal / 12, ordinal % 12 + 1}; }
    friend bool operator==(Month, Month) = default;
    friend auto operator<=>(Month a, Month b) { return a.ordinal() <=> b.ordinal(); }
};

// The first month with euros: the currency in force before it is the peseta.
inline constexpr Month kFirstEuroMonth{2002, 1};

// The currency in force in a month: the peseta before kFirstEuroMonth, the
// euro from it. An update that names no currency takes this one.
const legal::Currency& currencyInForce(Month month);

// The months in which both were in use: the euro from 1999-01, as money of
// account, and the peseta's notes and coins until 2002-02. An amount of
// these months that does not say its currency may be in either.
inline constexpr Month kFirstMonthOfBoth{1999, 1};
inline constexpr Month kLastMonthOfBoth{2002, 2};
inline bool bothCurrenciesInUse(Month month)
{
    return month >= kFirstMonthOfBoth && month <= kLastMonthOfBoth;
}

// "AAAA-MM" exactly, as options take it ("2001-05"); nullopt otherwise.
std::optional<Month> parseMonth(std::string_view text);

// A month as Spanish ledgers write it, blanks around it aside:
//   1987-04, 1987/04, 1987-04-15    year first, four digits
//   198704                          year and month, six figures
//   04/1987, 4/1987, 04-87          month and year
//   15/04/1987, 15-04-87, 15.04.1987 day, month and year, one separator
//   abril de 1987, Abril 1987, abr-87, abr. 1987, ABR/1987, 15 de abril de 1987
//   abr.-87, abr./1987              an abbreviation's full stop, then "-" or "/"
//   15/04/1987 10:30, 15/04/1987 10:30:00, 1987-04-15 00:00:00,
//   1987-04-15T00:00:00             a whole date in figures, then its time
// A month by name is its full name (septiembre or setiembre) or its first
// three letters (and "sept"), in any case, with an optional full stop; no
// Spanish month name carries an accent. Words between are "de" or "del".
// A two-digit year from 54 to 99 is 19xx and from 00 to 53 is 20xx (the data
// begin in 1954). A day must exist in its month. A time, as spreadsheets and
// databases export a date, follows a date in figures with its day, after
// blanks or, year first, after ISO 8601's "T": H:MM or HH:MM, optionally
// :SS, a time that exists (00:00 to 23:59:59), and nothing after it. Anything
// else is nullopt.
std::optional<Month> parseLedgerMonth(std::string_view text);

// The rule for two-digit years, as the help quotes it.
inline constexpr std::string_view kTwoDigitYearRule = "un año de dos cifras de 54 a 99 es 19xx, y de 00 a 53, 20xx";

// "2001-05" and "mayo de 2001".
std::string isoText(Month month);
std::string spanishText(Month month);

// An exact positive decimal: value = units x 10^-scale.
__extension__ typedef unsigned __int128 Units;

// An index value, in units of 10^-12.
struct Index {
    Units units = 0;
    friend bool operator==(Index, Index) = default;
};
inline constexpr int kIndexScale = 12;

// A figure as INE publishes it, in units of 10^-6 (millionths).
inline constexpr int kFigureScale = 6;

// The writers of figures below take the decimal separator as UTF-8 text,
// as a locale gives it ("," and "." as much as the Arabic "٫"), and write
// it whole; an empty one writes ".".

// The index written exactly, without trailing zeros: "183,60496917".
std::string indexText(Index index, std::string_view decimalSeparator);

enum class Fault {
    // months
    MonthMalformed,   // `text` is not a month in `form`
    YearWithoutMonth, // `text`, a ledger's month, is a year alone
    DateNumber,       // `text`, a ledger's month, is a spreadsheet's date number
    MonthOutOfRange,  // `month` has no index
    // updates
    NotUpdatable,      // `text` is a currency other than the peseta and the euro
    AmountNotRead,     // `text` is not an amount (`status` says why)
    VariationTooLarge, // the factor 1 + variation / 100 passes 999,999
    // data files, each with its `line` (or, in INE's JSON, its `record`)
    FileUnknown,       // neither of the shapes
    FileSyntax,        // `text` says what is wrong
    FileEmpty,         // no month with a figure
    MonthNotRead,      // `text` is not a month in the file's form; "": a record that does not say its month
    FigureNotPositive, // `text` is not a positive decimal
    FigureMissing,     // `month` has no figure, and it is not at the newest end
    FigureSecret,      // INE marks `month`'s figure secret
    OtherSeries,       // `text` names another series than the general index
    Gap,               // the months from `month` to `other` are missing
    Repeated,          // `month` comes twice
    Disordered,        // `month` comes after `other`
    BeforeBase,        // `month` is before 2002-01: base 2025 starts there
    Contradiction,     // `month` is `text` in the file, `figure` in the data shipped
    Jump,              // from `other` (`figure`) to `month` (`text`) changes by `tenths`: more than kMaxMonthlyChange
};

// How the months of a text were to be written, for MonthMalformed.
enum class MonthForm { Iso, Ledger };

// Why a text parseLedgerMonth refuses is no month, when a ledger often holds
// it: YearWithoutMonth for a year alone ("1987"), DateNumber for a whole
// number of five digits ("31882"), the number a spreadsheet keeps a date as
// and writes when the column has lost its date format; MonthMalformed for
// anything else.
Fault ledgerMonthFault(std::string_view text);

struct Error {
    Fault fault = Fault::MonthMalformed;
    std::size_t line = 0; // in a data file, from 1; 0 elsewhere
    // In INE's JSON, which INE writes on one line, the record of "Data" the
    // fault is in, from 1; 0 elsewhere. The message names the record by
    // `month` when it was read (month.month is not 0), else by this number.
    std::size_t record = 0;
    std::string text;
    std::string figure;
    Month month;
    Month other;
    Month first; // the months available, for messages naming them
    Month last;
    MonthForm form = MonthForm::Iso;
    legal::Status status = legal::Status::Converted;
    std::int64_t tenths = 0; // of a percent, for Jump; a typo may give millions
};

// The Spanish message of an error, ending with a full stop. A data file's
// starts with "línea N: " (INE's JSON: "dato de octubre de 2026: " or "dato
// 3 de «Data»: ", unless the sentence names the month itself); the caller
// adds the file's name.
std::string message(const Error& error);

template <class T>
class Result {
public:
    Result(T value)
        : value_(std::move(value))
    {}
    Result(Error error)
        : value_(std::move(error))
    {}
    bool ok() const { return value_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<0>(value_); }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }
    const Error& error() const { return std::get<1>(value_); }

private:
    std::variant<T, Error> value_;
};

// Base-2025 figures read from a file, in order of months, without gaps.
struct DataFile {
    enum class Shape { OurCsv, IneJson, IneCsv };
    Shape shape = Shape::OurCsv;
    Month first;
    std::vector<std::uint64_t> figures; // millionths, one a month from `first`
    // Where each figure was read: its line or, in INE's JSON, its record of
    // "Data", from 1.
    std::vector<std::size_t> places;
};

// The largest change from one month's figure to the next's that a file may
// give, in percent, either way: INE's largest since 2002 is 3,0 % (March
// 2022). A larger one is a file cut while it was written or a typo.
inline constexpr int kMaxMonthlyChange = 5;

// Reads one of three shapes, told apart by their start:
//  - ours: a header "mes,indice_base2025", then rows "2026-10,105.123";
//  - INE's JSON for series IPC290751 (DATOS_SERIE, or DATOS_TABLA with that
//    one series): {"COD": "IPC290751", "Data": [{"Anyo": 2026, "FK_Periodo":
//    10, "Valor": 105.123, "Secreto": false, ...}, ...]}, "T3_Periodo":
//    "M10" for FK_Periodo in its other form;
//  - INE's table export, as CSV separated by ";" or by tabs: a header
//    naming the columns "Periodo" (2026M10) and "Total" (105,123, decimal
//    comma), and every other column the same on every row (one series).
// INE's shapes may list the months newest first, and leave out the figure
// of the newest months, not yet published (an empty "Total", "Valor":
// null): those months are skipped. A month without a figure anywhere else
// is a gap. A gap, a repeated or disordered month, a figure that is not a
// positive decimal (at most six integer digits and six decimals) or one
// that changes by more than kMaxMonthlyChange from the month before's
// refuses the whole file, with its line (in INE's JSON, which INE writes on
// one line, its record). INE's JSON is read by nlohmann-json's SAX parser
// (strict RFC 8259: UTF-8, nothing after the value), at most 32 levels deep,
// its numbers kept as written; the CSV readers are our own.
Result<DataFile> readDataFile(std::string_view text);

// A month's figure as INE publishes it, in its base.
struct IndexSource {
    bool base2025 = false;    // base 1992 otherwise
    std::uint64_t figure = 0; // millionths
    // The linking coefficient of the month's calendar month, in millionths,
    // for a base-2025 figure; 0 for a base-1992 one. It enters a variation
    // only across 2002-01.
    std::uint64_t coefficient = 0;
};

class Series {
public:
    // The series in data/ipc.
    static const Series& shipped();

    // This series with a file's months: those it has must be the same
    // figures to the last digit, those after its last month extend it. A file
    // that starts after the month following the last is a gap; its first new
    // month may not change by more than kMaxMonthlyChange from the last.
    Result<Series> extendedWith(const DataFile& file) const;
    // The file's months alone, linked with the shipped coefficients.
    static Series fromDataFile(const DataFile& file);

    Month first() const { return Month::fromOrdinal(first_); }
    Month last() const { return Month::fromOrdinal(first_ + int(sources_.size()) - 1); }
    bool contains(Month month) const { return month >= first() && month <= last(); }

    // nullopt outside first() to last().
    std::optional<IndexSource> source(Month month) const;

    // A month in the series: MonthMalformed (in `form`) or MonthOutOfRange,
    // naming the months available, otherwise.
    Result<Month> month(std::string_view text, MonthForm form) const;
    Result<Month> checked(Month month) const;

private:
    Series() = default;
    Series(int first, std::vector<IndexSource> sources)
        : first_(first)
        , sources_(std::move(sources))
    {}

    int first_ = 0;
    std::vector<IndexSource> sources_;
};

// The one-decimal variation between two months, with what it compared.
struct Variation {
    Month from;
    Month to;
    IndexSource fromSource; // each month's published figure
    IndexSource toSource;
    // Across 2002-01: the base-2025 month's figure enters times its
    // coefficient. Within one base the figures enter as published.
    bool linked = false;
    Index fromIndex; // the values compared
    Index toIndex;
    int tenths = 0; // of a percent: 446 is 44,6 %
};

Result<Variation> variation(const Series& series, Month from, Month to);

// "44,6", "-3,0", "0,0".
std::string percentText(int tenths, std::string_view decimalSeparator);
// As INE writes it: "IPC general, de mayo de 2001 a mayo de 2021: 44,6 %",
// with `space` between the figure and its sign. INE's sentence, quoted: its
// decimal comma is INE's whatever the separator of the other figures. A page or a window that
// wraps lines passes kNoBreakSpace, so that "79,3 %" never breaks; a
// terminal's line keeps the plain space.
inline constexpr std::string_view kNoBreakSpace = "\u00a0";
std::string variationSentence(const Variation& variation, std::string_view space = " ");

// A figure as INE publishes it, with at least three decimals: "104,978",
// "2,348744".
std::string publishedText(std::uint64_t millionths, std::string_view decimalSeparator);

// One month of a variation as the window and the justificante show it,
// `to` choosing which:
//   within one base  "104,978 (base 2025)"
//   across the link  "104,978 (base 2025) × 2,348744 (coeficiente de enlace
//                    de septiembre) = 246,566447632"
// and "136,978 (base 1992)" for the base-1992 month of a linked pair.
std::string indexDescription(const Variation& variation, bool to, std::string_view decimalSeparator);

// How the two indices were compared, one sentence.
std::string methodSentence(const Variation& variation);

// What INE's licence (CC BY 4.0) asks whatever shows or ships its figures to
// say, with the month of the latest figure.
inline constexpr std::string_view kAttribution =
    "Elaboración propia con datos extraídos del sitio web del INE: www.ine.es";

// Said wherever the indices are shown: INE publishes them rounded.
inline constexpr std::string_view kPrecisionNote =
    "El INE calcula con más decimales de los que publica: en casos raros, su calculadora puede diferir en 0,1.";

// The updated amount, lawfully rounded, in fixed notation with the target's
// decimals and no thousands separator ("1446,00", "23,36", "-7"), written
// with `decimalSeparator`. Only the peseta and the euro: NotUpdatable for
// any other currency. As the plain conversion (legal.h), an amount of at
// most 18 significant digits is updated on integers, any other on digit
// strings, to the same text.
Result<std::string> update(legal::Number amount, const legal::Currency& from, const legal::Currency& to, int tenths,
                           std::string_view decimalSeparator);
// The same, appended to `out`, as the batch converter writes every result
// into one string it reuses: the error, with nothing appended, or nullopt.
std::optional<Error> update(legal::Number amount, const legal::Currency& from, const legal::Currency& to, int tenths,
                            std::string_view decimalSeparator, std::string& out);
// The same for an amount as legal::Converter reads it, units and signs
// included, with `amountSeparator` ("," or ".") as the user's decimal
// separator: AmountNotRead otherwise. The result is written with
// `decimalSeparator`, which need not be the one read: the windows read the
// amount typed with its point and write with the locale's separator.
Result<std::string> update(std::string_view amount, const legal::Currency& from, const legal::Currency& to, int tenths,
                           char amountSeparator, std::string_view decimalSeparator);

} // namespace price_index
