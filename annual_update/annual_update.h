// SPDX-License-Identifier: MIT
// An amount that a document updates every year with the IPC: a rent, a
// pension, a maintenance order. The question is asked once, as a Request,
// and the Answer holds every figure and sentence the faces show.
//
// The schedule, as art. 18 LAU and INE's "periodos anuales completos" do it:
//  - the document runs from its first month (`start`); update k takes effect
//    on the first day of start + 12k, up to `stop`;
//  - update k compares the IPC of reference + 12(k - 1) with that of
//    reference + 12k, INE's one-decimal variation (price_index::variation);
//  - a housing lease's update is capped by the lowest legal cap in force on
//    its day that fits the lease (data/lau), an IRAV cap by the IRAV of the
//    later month compared (data/irav): the lower of the two as published,
//    the IPC's to one decimal and the IRAV's to two;
//  - "solo al alza", when the document says so, keeps a negative variation
//    from lowering the amount;
//  - the new amount is the previous one x (1 + applied / 100), rounded once,
//    half away from zero, to the cent (to the whole peseta for pesetas);
//  - an amount in pesetas becomes euros on 1 January 2002 (or on its first
//    month, when it starts later) at 166,386, rounded to the cent (Ley
//    46/1998), as a step of its own; an update of that day applies to the
//    euros.
// With payments, every month from `owedFrom` to `stop` gives what was due,
// what was paid and the difference, with totals per year and overall; no
// interest and no limitation period is computed.
//
// Everything is exact: amounts are integers of the currency's sub-unit,
// variations integers of hundredths of a percent. Failures are values
// (Error), with their Spanish message written in one place (message()).
// Nothing here knows Qt, the command line or files: the caller reads them.
#pragma once

#include "conversion/legal.h"
#include "price_index/price_index.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace annual {

using price_index::Month;

__extension__ typedef __int128 Units;

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(Date, Date) = default;
    friend auto operator<=>(Date, Date) = default;
};

// "AAAA-MM-DD", a day that exists; nullopt otherwise.
std::optional<Date> parseDate(std::string_view text);
// "26 de mayo de 2023".
std::string spanishText(Date date);

enum class Document {
    Vivienda, // a housing lease: the legal caps apply
    Local,    // any other lease
    Pension,  // a maintenance order, an agreed pension
    Otro,
};
// "vivienda", "local", "pension" (or "pensión"), "otro"; nullopt otherwise.
std::optional<Document> parseDocument(std::string_view text);
// "arrendamiento de vivienda", ...
std::string_view documentText(Document document);

// An amount paid: its text as read, in `currency` (the peseta or the euro),
// or, when nullptr, in the currency of what was due that month.
struct Paid {
    std::string amount;
    const legal::Currency* currency = nullptr;
};
struct Payment {
    Month month;
    Paid paid;
};
struct Payments {
    // The same amount every month, or the months paid (two payments of one
    // month add up; a month not listed was not paid).
    std::variant<Paid, std::vector<Payment>> paid;
    std::optional<Month> owedFrom; // nullopt: the document's first month
};

struct Request {
    // The document's first amount as written ("50.000", "1.000,00 €"), read
    // as legal::Converter reads documents with `amountSeparator`; a unit in
    // the text must agree with `currency`.
    std::string amount;
    // The peseta or the euro; nullptr: the unit in the text, or else the
    // currency in force in `start`.
    const legal::Currency* currency = nullptr;
    char amountSeparator = ',';
    Month start;
    std::optional<Month> reference; // nullopt: two months before start (kReferenceLag)
    std::optional<Month> stop;      // nullopt: the latest month of the IPC data
    Document document = Document::Otro;
    // A housing lease's, and only a housing lease's (HousingOnly otherwise).
    std::optional<Date> signedOn;    // required for Vivienda
    std::optional<bool> granTenedor; // unstated: not a gran tenedor
    std::optional<bool> pactado;     // unstated: the parties did not agree the update
    std::optional<bool> sobreLimite; // unstated: the rent is within the reference-price limit
    bool soloAlAlza = false;
    std::optional<Payments> payments;
    std::string decimalSeparator = ","; // every figure's, UTF-8 as a locale gives it
};

// The last IPC published when a document is signed: INE publishes a
// month's figure in the middle of the next.
inline constexpr int kReferenceLag = 2;

// A legal cap on a housing lease's update, as data/lau gives it.
struct Cap {
    std::int64_t hundredths = 0; // the ceiling: 200 is 2 %, 215 the IRAV 2,15 %
    bool irav = false;
    Month iravMonth;       // for an IRAV cap, the month whose IRAV it is
    std::string label;     // "IGC 2 %", "3 %", "IRAV 2,15 %": a name, with its decimal comma
    std::string appliesTo; // who and what the data row applies to
    std::string norm;      // the provision and its BOE identifier
    Date from;
    std::optional<Date> to;
    std::size_t line = 0; // of data/lau/limites.csv
    friend bool operator==(const Cap&, const Cap&) = default;
};

// The answers that were not given, and taken by default.
enum class Assumption { Reference, Stop, GranTenedor, Pactado, SobreLimite };
struct Assumed {
    Assumption which;
    std::string label; // "Arrendador gran tenedor"
    std::string value; // "no (por defecto)"
};

// Another answer to an assumed default that would change a row's cap.
struct Alternative {
    Assumption which;
    std::optional<Cap> cap; // nullopt: no cap at all
    std::string sentence;   // "Con pacto de actualización, sin límite legal."
};

struct Step {
    enum class Kind { Update, ChangeOver };
    Kind kind = Kind::Update;
    Month effect; // takes effect on its first day
    // An update's; empty on the change-over.
    price_index::Variation variation; // INE's: from, to, the indices and the tenths
    std::string variationText;        // "3,0"
    std::optional<Cap> cap;           // the cap in force, binding or not
    bool capBinds = false;            // the cap, not INE's variation, gave the applied one
    bool floored = false;             // solo al alza: a negative variation taken as 0
    std::int64_t appliedHundredths = 0;
    std::string appliedText; // "2,0", "2,15": the decimals of its source
    std::vector<Alternative> alternatives;
    // Every step's.
    const legal::Currency* before = nullptr; // the currency of `previous`
    const legal::Currency* after = nullptr;  // of `next`
    Units previousUnits = 0;                 // of the currency's sub-unit
    Units nextUnits = 0;
    std::string previous; // fixed, with the decimal separator, not grouped: "50000", "300,51"
    std::string next;
    std::string rounding; // "al céntimo", "a la peseta"
};

struct OwedMonth {
    Month month;
    const legal::Currency* currency = nullptr; // of what was due
    std::string due;
    std::string paid;        // in the currency due; converted when given in the other
    std::string paidAsGiven; // the text read, when it was converted; empty otherwise
    std::string difference;  // due - paid
    Units dueUnits = 0;
    Units paidUnits = 0;
};

struct OwedTotal {
    int year = 0; // 0: every month of the currency
    const legal::Currency* currency = nullptr;
    std::string due;
    std::string paid;
    std::string difference;
    Units differenceUnits = 0;
};

struct Owed {
    Month from;
    Month to;
    std::vector<OwedMonth> months;
    std::vector<OwedTotal> years;   // one per calendar year (two in a year of both currencies, never here)
    std::vector<OwedTotal> overall; // one per currency, pesetas first
    // The whole difference in euros, pesetas converted at 166,386 once, on
    // their total; the same as the euro total when there are none.
    std::string overallEuros;
    std::string limitation; // art. 1966 CC, one sentence
};

struct Answer {
    std::string amount; // as read, fixed, with the decimal separator, not grouped
    const legal::Currency* currency = nullptr;
    Month start;
    Month reference;
    Month stop;
    Document document = Document::Otro;
    std::optional<Date> signedOn;
    bool granTenedor = false;
    bool pactado = false;
    bool sobreLimite = false;
    bool soloAlAlza = false;
    std::vector<Assumed> assumed;
    std::vector<Step> steps;
    std::vector<Cap> capsApplied; // every cap of a row, once, in order
    std::string final;            // the amount in force in `stop`
    const legal::Currency* finalCurrency = nullptr;
    Units finalUnits = 0;
    std::optional<Owed> owed;
    Month latestIndex; // of the IPC data used
    Month latestIrav;
    std::string decimalSeparator;
};

enum class Fault {
    AmountNotRead,        // `text` is not an amount (`status` says why)
    AmountNotPositive,    // `text` is zero or negative
    AmountFraction,       // `text` has a fraction of the currency's sub-unit
    AmountTooLarge,       // `text` has more than 18 significant digits, or the chain outgrows the arithmetic
    NotPesetaOrEuro,      // `text` is a currency code other than ESP and EUR
    OtherUnit,            // the unit in `text` is not `currency`
    EuroTooEarly,         // an amount in euros from `month`, before the euro existed
    ReferenceAfterStart,  // `month` (the reference) is after `other` (the start)
    ReferenceWithoutData, // `month` has no IPC; `first` to `last` have
    StopBeforeStart,      // `month` (the stop) is before `other` (the start)
    StopPastData,         // the update of `month`, before the stop, needs the IPC of `other`; the data end in `last`
    IravMissing,          // the update of `month` needs the IRAV of `other`; the IRAV runs `first` to `last`
    SignedOnMissing,      // a housing lease without its date
    HousingOnly,          // a signing date, gran tenedor, pacto or sobre límite for `document`
    OwedFromBeforeStart,  // `month` (owed from) is before `other` (the start)
    OwedFromAfterStop,    // `month` (owed from) is after `other` (the stop)
    PaymentNotRead,       // the payment of `month`, `text`, is not an amount
    PaymentNegative,      // the payment of `month`, `text`, is negative
    PaymentFraction,      // the payment of `month`, `text`, has a fraction of its sub-unit
    PaymentOutside,       // a payment of `month`, outside `first` to `last`, the months owed
};

struct Error {
    Fault fault = Fault::AmountNotRead;
    std::string text;
    Month month;
    Month other;
    Month first;
    Month last;
    Document document = Document::Otro;
    legal::Status status = legal::Status::Converted;
    const legal::Currency* currency = nullptr;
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

// The whole schedule, over `series` (the shipped IPC, or one a user's file
// extends).
Result<Answer> compute(const Request& request, const price_index::Series& series = price_index::Series::shipped());

// The IRAV of a month, in hundredths of a percent, as data/irav gives it;
// nullopt outside firstIrav() to lastIrav().
std::optional<std::int64_t> irav(Month month);
Month firstIrav();
Month lastIrav();

// A percent of hundredths with `decimals` (1 or 2) decimals: "2,15",
// "-0,5"; the value must have no more than those decimals.
std::string percentText(std::int64_t hundredths, int decimals, std::string_view decimalSeparator);

// The sentence on limitation every statement of what is owed carries.
inline constexpr std::string_view kLimitationSentence =
    "Las acciones para reclamar pagos periódicos, como rentas y pensiones, prescriben a los cinco años (art. 1966 del "
    "Código Civil): el total de cada año permite ver qué importes pueden haber prescrito, algo que aquí no se "
    "calcula, como tampoco se calculan intereses.";

} // namespace annual
