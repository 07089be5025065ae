// SPDX-License-Identifier: MIT
// What a debt is owed in interest: the legal interest of money (art. 1108
// CC), the tax interés de demora (art. 26 LGT) and the mora procesal (art.
// 576 LEC), stretch by stretch, with its liquidación.
//
// The rates are data (data/interes, each period with the provision that set
// it), turned into a table at build time. The rules, each with its source
// in data/interes/README.md:
//  - simple interest: interest never earns interest (art. 1109 CC);
//  - interest runs from the day after DESDE to HASTA, both included;
//  - each day at the rate in force that day, over its own year's length:
//    1/365, or 1/366 in a leap year;
//  - procesal: the legal rate up to the judgment's day, the legal rate + 2
//    points from the day after it;
//  - a payment goes first to the interest accrued and not yet paid, then to
//    the principal (art. 1173 CC); the principal is lower from the next day;
//  - optionally (rateAtStart), for demora whose accrual began before 23 July
//    1995, art. 58.2 of the LGT of 1963 before Ley 25/1995: every day up to
//    22 July 1995 at the rate of the day accrual began.
// A stretch is a run of days with one rate, one year length and one
// principal; it never crosses a year, a period of the table or a payment.
//
// The currency: with HASTA before 2002 the liquidación is in pesetas, to the
// whole peseta; from 2002 on in euros, to the cent, and a principal or a
// payment in pesetas is first converted at 166,386 to the cent (Ley
// 46/1998, art. 11), by conversion/legal.h's lawful conversion.
//
// Everything is exact: amounts are integers of the currency's sub-unit,
// rates integers of millionths of a percent, and each stretch's interest a
// fraction kept exactly. Each stretch is shown rounded, half up, to the
// sub-unit; the total is the exact sum rounded once, so the shown rows may
// differ from it by rounding, which the answer says. At a payment, the
// interest owed is the exact interest accrued and unpaid, rounded once.
//
// Failures are values (Error), with their Spanish message written in one
// place (message()). Nothing here knows Qt, the command line or files.
#pragma once

#include "conversion/legal.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace interest {

// A civil date of the Gregorian calendar. It need not exist: liquidate()
// refuses one that does not.
struct Date {
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;   // 1 to 31

    bool exists() const;
    // Days from 1970-01-01, for a date that exists.
    int serial() const;
    static Date fromSerial(int serial);
    Date next() const { return fromSerial(serial() + 1); }
    Date previous() const { return fromSerial(serial() - 1); }
    friend bool operator==(Date, Date) = default;
    friend auto operator<=>(Date, Date) = default;
};

bool isLeap(int year);
inline int yearLength(int year)
{
    return isLeap(year) ? 366 : 365;
}

// "1998-06-30", as options and files write a date.
std::string isoText(Date date);
// "30/06/1998", as the liquidación's table writes it.
std::string shortText(Date date);
// "30 de junio de 1998".
std::string spanishText(Date date);

// The first day the table has a rate for.
inline constexpr Date kFirstDay{1985, 1, 1};
// The first day of the euro alone: a liquidación to this day or later is in
// euros.
inline constexpr Date kFirstEuroDay{2002, 1, 1};
// Ley 25/1995 reworded art. 58.2 LGT from this day (rateAtStart).
inline constexpr Date kEachDayRuleDay{1995, 7, 23};
// Ley 1/2000, de Enjuiciamiento Civil (art. 576), in force from this day.
inline constexpr Date kLecInForce{2001, 1, 8};

// A percent a year, exactly: millionths of a percent. 4,0625 % is 4062500.
struct Percent {
    std::int64_t millionths = 0;
    friend bool operator==(Percent, Percent) = default;
    friend auto operator<=>(Percent, Percent) = default;
};
inline constexpr Percent kProcesalPoints{2000000};

// "4,0625 %", "5 %": as many decimals as it has, with a no-break space
// before the sign.
std::string percentText(Percent rate, std::string_view decimalSeparator);

// One period of the table: its rates and the provision that set them.
struct Period {
    Date from;
    Date to; // the last day; for the period still in force, 9999-12-31
    Percent legal;
    Percent demora;
    std::string_view provision; // short: "Ley 49/1998, DA 5.ª"
    std::string_view note;      // the provision read, with its BOE id and quote
    bool legalUnconfirmed = false;
    bool demoraUnconfirmed = false;
};

// The table, in order of days, without gaps, from kFirstDay.
std::span<const Period> periods();
// The period of a day from kFirstDay on.
const Period& periodOf(Date day);

enum class Kind { Legal, Demora, Procesal };

// "interés legal del dinero", "interés de demora tributario", "interés
// procesal (mora procesal)".
std::string_view kindName(Kind kind);

struct Payment {
    Date date;
    std::string amount; // as typed, read as the principal is
    // The peseta or the euro; nullptr: the one in force on its date.
    const legal::Currency* currency = nullptr;
};

// The question.
struct Request {
    std::string principal; // as typed: "1.000.000", "6.010,12", "1.000 €"
    // The peseta or the euro; nullptr: the one in force on `from`.
    const legal::Currency* currency = nullptr;
    Date from; // DESDE: the due date; interest runs from the day after it
    Date to;   // HASTA: the last day interest runs, included
    Kind kind = Kind::Legal;
    std::optional<Date> judgment; // the first-instance judgment: procesal only
    std::vector<Payment> payments;
    bool rateAtStart = false; // art. 58.2 LGT 1963 (see the top); demora only
    // The decimal separator of the amounts typed (the thousands separator
    // is the other of "," and "."), and the one every figure is written
    // with (UTF-8, as a locale gives it).
    char amountSeparator = ',';
    std::string decimalSeparator = ",";
};

// A run of days with one rate, one year length and one principal.
struct Stretch {
    Date from;
    Date to;
    int days = 0;
    int base = 365; // the year's length
    Percent rate;
    bool procesal = false;       // legal + 2 points
    std::string provision;       // "Ley 49/1998, DA 5.ª", "+ 2 puntos, art. 576 LEC" where procesal
    bool unconfirmed = false;    // the table marks the rate SIN CONFIRMAR
    bool rateOfFirstDay = false; // rateAtStart: the rate of the day accrual began
    std::int64_t principal = 0;  // in sub-units of the liquidación's currency
    std::string interest;        // rounded half up to the sub-unit: "166,64"
};

struct PaymentRow {
    Date date;
    std::int64_t amount = 0; // in the liquidación's currency
    std::string typed;       // as typed, with its currency: "100.000 pesetas"
    bool converted = false;  // typed in pesetas, liquidated in euros (or the other way)
    std::int64_t owed = 0;   // the interest owed that day, rounded once
    std::int64_t toInterest = 0;
    std::int64_t toPrincipal = 0;
    std::int64_t principalAfter = 0;
};

// One line of the liquidación, in order of days: a stretch or a payment.
struct Line {
    bool payment = false;
    std::size_t index = 0; // in stretches or payments
};

// The answer: every figure and sentence a face shows.
struct Answer {
    const legal::Currency* currency = nullptr;      // of the liquidación
    const legal::Currency* typedCurrency = nullptr; // of the principal as typed
    std::string typedPrincipal;                     // "1.000.000 pesetas"
    std::int64_t principal = 0;                     // in the liquidación's currency
    Kind kind = Kind::Legal;
    Date from;
    Date to;
    std::optional<Date> judgment;
    bool rateAtStart = false;
    std::vector<Stretch> stretches;
    std::vector<PaymentRow> payments;
    std::vector<Line> lines;
    int days = 0; // from the day after `from` to `to`, both included

    // Totals, in sub-units.
    std::int64_t interest = 0; // the exact sum, rounded once, half up
    std::int64_t shownSum = 0; // the sum of the stretches as shown
    std::int64_t paidToInterest = 0;
    std::int64_t paidToPrincipal = 0;
    std::int64_t interestOwed = 0;  // interest - paidToInterest
    std::int64_t principalOwed = 0; // principal - paidToPrincipal
    std::int64_t owed = 0;          // interestOwed + principalOwed

    std::string decimalSeparator;
    // Sentences, each ending with a full stop; empty where there is none.
    std::string changeOver;         // the currency, where the peseta enters
    std::string rounding;           // when the rows as shown do not add up to the total
    std::vector<std::string> rules; // the rules applied, each with its article
    // Of the rules, the one that says how the demora rate of the days before
    // 23 July 1995 was taken (art. 58.2 LGT 1963, rateAtStart), where accrual
    // began before that day or rateAtStart was asked; empty otherwise.
    std::string startRule;
    std::vector<std::string> unconfirmed; // one per period whose rate is not confirmed
};

// An amount of sub-units in the liquidación's currency, with its decimals
// and grouped: "1.059,84", "114.437".
std::string amountText(const Answer& answer, std::int64_t subUnits);
// The same as the batch tool writes every figure, without the grouping:
// "1059,84", what a face copies and writes in words.
std::string figureText(const Answer& answer, std::int64_t subUnits);
// "EUR" or "ESP".
std::string_view currencyCode(const Answer& answer);

// The liquidación as a table, the justificante's and the command line's:
// Desde;Hasta;Días;Base;Tipo;Capital;Intereses;Moneda. A stretch's row has
// its rate with its provision in Tipo ("5,5 % Ley 65/1997, DA 6.ª", and
// "(sin confirmar)" where the table marks it), its principal and its
// interest. A payment's row has the date twice, "Pago de 1.000,00" in Tipo,
// and with a minus sign what it took off the principal and off the
// interest. The last row is "Total": the days, the principal owed and the
// total interest. Dates as `iso` chooses: "1998-06-30" or "30/06/1998".
inline constexpr std::string_view kColumns[] = {"Desde", "Hasta",   "Días",      "Base",
                                                "Tipo",  "Capital", "Intereses", "Moneda"};
// With `iso`, as a file carries them: dates AAAA-MM-DD and figures without
// the thousands' grouping, as the batch tool writes every figure;
// otherwise as the justificante shows them.
std::vector<std::vector<std::string>> tableRows(const Answer& answer, bool iso);
// The same a row at a time, for a face that writes them as it goes: the
// row of one line, and the Total row.
std::vector<std::string> tableRow(const Answer& answer, const Line& line, bool iso);
std::vector<std::string> totalRow(const Answer& answer, bool iso);

enum class Fault {
    DateMalformed,        // `text` is not AAAA-MM-DD
    DateImpossible,       // `text` (or `date`) does not exist
    BeforeTable,          // interest would run on days before kFirstDay
    ToBeforeFrom,         // HASTA `date` is before DESDE `other`
    NoJudgment,           // procesal without the judgment's date
    JudgmentNotProcesal,  // a judgment's date for another kind
    JudgmentAfterTo,      // the judgment `date` is after HASTA `other`
    RateAtStartNotDemora, // rateAtStart for another kind than demora
    KindUnknown,          // `text` is not legal, demora or procesal
    NotPesetaOrEuro,      // `text` is a currency other than the peseta and the euro
    AmountNotRead,        // `text` is not an amount (`status` says why)
    AmountNotPositive,    // `text` is zero or negative
    TooManyDecimals,      // `text` has more decimals than `text2`'s sub-unit
    AmountTooLarge,       // `text` has more than kMaxIntegerDigits integer digits
    PaymentOutside,       // a payment on `date`, outside DESDE `other` to HASTA `last`
    PaymentTooLarge,      // the payment on `date` (`text`) is more than owed (`text2`)
};

struct Error {
    Fault fault = Fault::DateMalformed;
    std::string text;
    std::string text2;
    Date date;
    Date other;
    Date last;
    legal::Status status = legal::Status::Converted;
    // The payment it is about, by its place in Request::payments; nullopt
    // when it is about no payment.
    std::optional<std::size_t> payment;
};

// The Spanish message of an error, ending with a full stop.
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

// An amount's whole part has at most this many digits: the exact sums stay
// within 128 bits for any liquidación of the table's years.
inline constexpr int kMaxIntegerDigits = 15;

// "AAAA-MM-DD" exactly, a date that exists: DateMalformed or DateImpossible.
Result<Date> parseDate(std::string_view text);
// "legal", "demora" or "procesal": KindUnknown otherwise.
Result<Kind> parseKind(std::string_view text);

// The liquidación. Refused: a date that does not exist, HASTA before DESDE,
// a day before the table, procesal without the judgment's date (or a
// judgment after HASTA, or one for another kind), rateAtStart for another
// kind than demora, a currency other than the peseta and the euro, an
// amount that does not read, is not positive, has more decimals than its
// currency or is too large, a payment before DESDE or after HASTA, and a
// payment larger than what is owed on its day.
Result<Answer> liquidate(const Request& request);

// What liquidate() refuses in a request before it reads any amount, for a
// face that checks a question before it has every amount: the principal's
// currency other than the peseta and the euro, procesal without the
// judgment's date (or a judgment for another kind), a judgment that does
// not exist, rateAtStart for another kind than demora; and, with `dates`,
// the dates: DESDE, HASTA or a payment's that does not exist, HASTA before
// DESDE, a day before the table, a judgment after HASTA, a payment before
// DESDE or after HASTA. nullopt when there is none.
std::optional<Error> refusedBeforeAmounts(const Request& request, bool dates = true);

} // namespace interest
