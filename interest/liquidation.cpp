// SPDX-License-Identifier: MIT
// The liquidación: the days walked stretch by stretch, the payments imputed,
// the totals and the sentences that say how.
#include "interest/interest.h"

#include "conversion/rate.h"
#include "conversion/record.h"

#include <algorithm>
#include <string>

namespace interest {
namespace {

// A stretch multiplies sub-units, millionths of a percent, days and a year length, which can pass
// 64 bits long before the division. __extension__ keeps pedantic builds from warning about the
// non-standard type.
__extension__ typedef __int128 Exact;

// Every stretch's interest is P x rate x days / (100 x 10^6 x base), P in
// sub-units and the rate in millionths of a percent. Over the common
// denominator of both year lengths (365 x 366) every stretch, and so every
// sum of them, is an exact integer numerator.
constexpr std::int64_t kBoth = 365 * 366;
// A numerator equal to this is exactly one sub-unit. For 100000 cents at 4 % over 365 days of a
// common year, 100000 x 4000000 x 365 x 366 divided by it gives 4000 cents.
constexpr Exact kDenominator = Exact(100) * 1000000 * kBoth;

// Half up, for the positive sums of interest; a sum a payment has taken
// below zero (by less than half a sub-unit) owes nothing.
std::int64_t rounded(Exact exact)
{
    if (exact <= 0)
        return 0;
    // Adding half the denominator before the truncating division rounds half up: 2.5 sub-units
    // become 3, and 2.49 become 2.
    return std::int64_t((exact + kDenominator / 2) / kDenominator);
}

const legal::Currency& peseta()
{
    // Looked up once and returned by reference. The code below tells currencies apart by address,
    // so both functions must keep handing out the entries findCurrency() returns, never copies.
    static const legal::Currency& currency = *legal::findCurrency("ESP");
    return currency;
}

const legal::Currency& euro()
{
    static const legal::Currency& currency = *legal::findCurrency("EUR");
    return currency;
}

const legal::Currency& inForce(Date day)
{
    // 2001-12-31 gives the peseta, 2002-01-01 the euro.
    return day < kFirstEuroDay ? peseta() : euro();
}

std::string unitOf(const legal::Currency& currency)
{
    return std::string(currency.names.plural);
}

// Sub-units as a fixed figure with the currency's decimals, grouped.
std::string subUnitText(std::int64_t subUnits, int decimals, std::string_view separator)
{
    // The sign is set aside so that the zero padding and the separator's place are worked out on
    // digits alone.
    const bool negative = subUnits < 0;
    std::string digits = std::to_string(negative ? -subUnits : subUnits);
    if (decimals > 0) {
        // At least one digit must stand before the separator: 5 with two decimals is padded to
        // "005" and then becomes "0,05".
        if (digits.size() <= std::size_t(decimals))
            digits.insert(0, std::size_t(decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - std::size_t(decimals), separator);
    }
    return legal::grouped((negative ? "-" : "") + digits, separator);
}

struct Amount {
    std::int64_t subUnits = 0; // in the target currency
    bool converted = false;
};

// An amount as typed, in `typed`, into sub-units of `target`, converted by
// the lawful conversion when the two differ.
Result<Amount> readAmount(std::string_view text, const legal::Currency& typed, const legal::Currency& target,
                          char separator)
{
    // The plan needs two currencies even when the amount is only read, so `to` is the other one of
    // the pair, whatever the target. The callers let only the peseta or the euro through to here.
    legal::Plan plan;
    plan.from = &typed;
    plan.to = legal::isEuro(typed) ? &peseta() : &euro();
    plan.fromRate = plan.from->rate;
    plan.toRate = plan.to->rate;
    plan.output = legal::Output::Lawful;
    plan.decimalSeparator = separator;
    plan.separatorChoice = legal::SeparatorChoice::User;
    legal::Converter converter(plan);
    // Compared by address, as the currencies are entries of one table.
    const bool convert = &typed != &target;
    std::string out;
    // Either call leaves the parsed amount in lastAmount(), so the checks below are the same for
    // both; only convert() fills `out`.
    const legal::Status status = convert ? converter.convert(text, out) : converter.read(text);
    Error error;
    error.text = std::string(text);
    if (status != legal::Status::Converted) {
        error.fault = Fault::AmountNotRead;
        error.status = status;
        return error;
    }
    const legal::Number number = converter.lastAmount();
    // No digits at all stands for zero, which is refused along with negative amounts.
    if (number.negative || number.digits.empty()) {
        error.fault = Fault::AmountNotPositive;
        return error;
    }
    // Digits less scale is the length of the whole part: 6010,12 has six digits and scale 2, so
    // four. The limit also keeps the 64-bit accumulation below from overflowing.
    if (int(number.digits.size()) - number.scale > kMaxIntegerDigits) {
        error.fault = Fault::AmountTooLarge;
        return error;
    }
    // Judged by the typed currency, not the target: decimals the typed currency lacks are refused
    // instead of being rounded away.
    if (number.scale > typed.decimals) {
        error.fault = Fault::TooManyDecimals;
        error.text2 = std::string(typed.code);
        return error;
    }
    // A converted amount is taken from the converter's written figure, an unconverted one from the
    // digits as read, padded to the currency's decimals: 6010,1 in euros is "60101" with scale 1,
    // and one zero makes it 601010 cents.
    std::string digits = convert ? out : std::string(number.digits);
    if (!convert)
        digits.append(std::size_t(typed.decimals - number.scale), '0');
    // Separators in the converted figure are skipped, so "6010,12" becomes 601012. This relies on
    // the figure carrying all the decimals of the target currency.
    std::int64_t value = 0;
    for (char c : digits)
        if (c >= '0' && c <= '9')
            value = value * 10 + (c - '0');
    return Amount{value, convert};
}

// A payment once its amount is read. `index` keeps its place in the request, which sorting by date
// would otherwise lose and which an error has to report.
struct Typed {
    Date date;
    const legal::Currency* currency;
    std::string text;
    Amount amount;
    std::size_t index; // in Request::payments
};

// The meaning of `other` and `last` depends on the fault: for PaymentOutside they are DESDE and
// HASTA, for ToBeforeFrom `other` is DESDE.
Error dateError(Fault fault, Date date, Date other = {}, Date last = {})
{
    Error error;
    error.fault = fault;
    error.date = date;
    error.other = other;
    error.last = last;
    return error;
}

// Marks an error built elsewhere with the payment it concerns, so that dateError() and
// readAmount() need not know about payments.
Error paymentError(Error error, std::size_t payment)
{
    error.payment = payment;
    return error;
}

std::optional<Error> checkedCurrency(const legal::Currency* currency)
{
    // The test is on the pointer: a Currency with the same contents at another address is refused.
    // A null pointer must be dealt with before the call, since the refusal reads the currency's
    // name.
    if (currency != &peseta() && currency != &euro()) {
        Error error;
        error.fault = Fault::NotPesetaOrEuro;
        error.text = std::string(currency->names.plural);
        return error;
    }
    return std::nullopt;
}

// The rules applied, one sentence each with its source; and, of them, the
// one that says how the demora rate before 23 July 1995 was taken.
std::vector<std::string> rulesOf(Answer& answer, Date firstDay)
{
    // The answer is not const because startRule is set here as well. Call it once the payments are
    // in the answer, as the imputation rule is added only when there are some.
    std::vector<std::string> rules;
    rules.push_back("Interés simple: los intereses vencidos no se suman al capital ni devengan a su vez intereses "
                    "(art. 1109 del Código Civil).");
    rules.push_back("Los intereses corren desde el día siguiente al vencimiento (" + spanishText(answer.from)
                    + ") hasta el " + spanishText(answer.to)
                    + ", ambos incluidos (art. 5 del Código Civil; TEAC, resolución de 23 de febrero de 2010, RG "
                      "00/12157/2005).");
    switch (answer.kind) {
    case Kind::Legal:
        rules.push_back("Cada día devenga el interés legal del dinero vigente ese día, el que fija la Ley de "
                        "Presupuestos de su año (art. 1108 del Código Civil y art. 1 de la Ley 24/1984).");
        break;
    case Kind::Demora:
        // The choice turns on the first day of accrual, not on DESDE: with DESDE 1995-07-22
        // accrual begins on the 23rd, and the rule of the starting day's rate no longer reaches
        // it.
        if (answer.rateAtStart && firstDay < kEachDayRuleDay)
            rules.push_back("Hasta el 22 de julio de 1995, todo el periodo al tipo de demora vigente el día en que "
                            "comenzó el devengo, el "
                            + spanishText(firstDay)
                            + " (art. 58.2 de la Ley 230/1963, General Tributaria, antes de la Ley 25/1995); desde "
                              "el 23 de julio de 1995, cada día al tipo vigente ese día (art. 58.2.c en la redacción "
                              "de la Ley 25/1995, hoy art. 26.6 de la Ley 58/2003, General Tributaria).");
        else if (answer.rateAtStart)
            rules.push_back("El devengo comenzó el " + spanishText(firstDay)
                            + ", después del 22 de julio de 1995: el tipo del día en que comienza el devengo (art. "
                              "58.2 de la Ley 230/1963 antes de la Ley 25/1995) no alcanza a este periodo, y cada "
                              "día devenga el tipo de demora vigente ese día (art. 26.6 de la Ley 58/2003, General "
                              "Tributaria).");
        else if (firstDay < kEachDayRuleDay)
            rules.push_back("Cada día devenga el tipo de demora vigente ese día (art. 26.6 de la Ley 58/2003, "
                            "General Tributaria), también antes del 23 de julio de 1995: no se ha aplicado la regla "
                            "del art. 58.2 de la Ley 230/1963 antes de la Ley 25/1995, que tomaba para todo el "
                            "periodo el tipo vigente el día en que comenzó el devengo (opción «tipo al inicio»).");
        else
            rules.push_back("Cada día devenga el tipo de demora vigente ese día, el que fija la Ley de "
                            "Presupuestos de su año (art. 26.6 de la Ley 58/2003, General Tributaria).");
        // This has to follow the push directly, while back() is still the demora sentence. It
        // stays empty only for an accrual from 23 July 1995 on without rateAtStart.
        if (answer.rateAtStart || firstDay < kEachDayRuleDay)
            answer.startRule = rules.back();
        break;
    case Kind::Procesal:
        // The judgment can be dereferenced because refusedBeforeAmounts() has already refused a
        // procesal request without one.
        rules.push_back("Hasta el día de la sentencia (" + spanishText(*answer.judgment)
                        + "), el interés legal del dinero vigente cada día (art. 1108 del Código Civil); desde el día "
                          "siguiente, el interés legal incrementado en dos puntos (art. 576 de la Ley 1/2000, de "
                          "Enjuiciamiento Civil).");
        break;
    }
    rules.push_back("Cada día es la 365.ª parte del tipo anual, o la 366.ª en año bisiesto (TEAC, resoluciones de 23 "
                    "de febrero de 2010 y 16 de septiembre de 2014; STS de 19 de julio de 2007).");
    if (!answer.payments.empty())
        rules.push_back("Cada pago se imputa primero a los intereses devengados y no pagados, redondeados ese día, y "
                        "después al capital, que deja de devengar desde el día siguiente (art. 1173 del Código "
                        "Civil).");
    const bool euros = legal::isEuro(*answer.currency);
    rules.push_back(std::string("Ninguna norma fija el redondeo de los intereses: cada tramo se muestra redondeado ")
                    + (euros ? "al céntimo" : "a la peseta")
                    + ", y el total es la suma exacta de los tramos redondeada una sola vez, la mitad por exceso.");
    return rules;
}

std::string changeOverOf(const Answer& answer, bool paymentsConverted)
{
    const bool principalConverted = answer.typedCurrency != answer.currency;
    const bool euros = legal::isEuro(*answer.currency);
    // Only a liquidación in euros with nothing converted goes without a sentence; one in pesetas
    // gets it even when everything was typed in pesetas.
    if (!principalConverted && !paymentsConverted && euros)
        return {};
    const std::string rate = conversion::record::rateSentence(conversion::kPesetaRate, answer.decimalSeparator);
    const std::string when = euros ? "La fecha final es del 1 de enero de 2002 en adelante"
                                   : "La fecha final es anterior al 1 de enero de 2002";
    const std::string all = euros ? "toda la liquidación va en euros, redondeada al céntimo"
                                  : "toda la liquidación va en pesetas, redondeada a la peseta";
    const std::string how = std::string("al cambio fijo de ") + rate + ", redondeando "
                            + (euros ? "al céntimo" : "a la peseta") + " (Ley 46/1998, art. 11)";
    // With two currencies in play, whatever was converted came from the one the liquidación does
    // not use.
    const std::string other = euros ? "pesetas" : "euros";
    // The principal's sentence comes first and mentions converted payments in passing, so the next
    // branch is reached only when payments alone were converted.
    if (principalConverted)
        return when + ": el capital, " + answer.typedPrincipal + ", se convierte primero a " + unitOf(*answer.currency)
               + " " + how + ", lo que da " + amountText(answer, answer.principal) + " " + unitOf(*answer.currency)
               + ", y " + all + (paymentsConverted ? ", también los pagos hechos en " + other : std::string()) + ".";
    if (paymentsConverted)
        return when + ", y " + all + ": los pagos hechos en " + other + " se convierten a " + unitOf(*answer.currency)
               + " " + how + ".";
    return when + ": " + all + ".";
}

} // namespace

std::string amountText(const Answer& answer, std::int64_t subUnits)
{
    return subUnitText(subUnits, answer.currency->decimals, answer.decimalSeparator);
}

std::string figureText(const Answer& answer, std::int64_t subUnits)
{
    std::string text = amountText(answer, subUnits);
    // Removes the grouping mark, which is the dot when decimals take a comma and the comma
    // otherwise: "1.059,84" becomes "1059,84".
    std::erase(text, answer.decimalSeparator == "," ? '.' : ',');
    return text;
}

std::string_view currencyCode(const Answer& answer)
{
    return answer.currency->code;
}

std::optional<Error> refusedBeforeAmounts(const Request& request, bool dates)
{
    // Existence is settled before any comparison or next(), which count days and would give a
    // wrong answer for a date such as 30 February. The order of the checks also decides which
    // fault is reported when several apply.
    if (dates) {
        for (Date date : {request.from, request.to})
            if (!date.exists())
                return dateError(Fault::DateImpossible, date);
    }
    if (request.judgment && !request.judgment->exists())
        return dateError(Fault::DateImpossible, *request.judgment);
    if (dates) {
        for (std::size_t k = 0; k < request.payments.size(); ++k)
            if (!request.payments[k].date.exists())
                return paymentError(dateError(Fault::DateImpossible, request.payments[k].date), k);
        if (request.to < request.from)
            return dateError(Fault::ToBeforeFrom, request.to, request.from);
        // What must be in the table is the first day of interest, not DESDE itself: 1984-12-31
        // passes, because interest starts on 1985-01-01, and 1984-12-30 is refused.
        if (request.from.next() < kFirstDay)
            return dateError(Fault::BeforeTable, request.from.next());
    }
    if (request.kind == Kind::Procesal && !request.judgment)
        return dateError(Fault::NoJudgment, {});
    if (request.kind != Kind::Procesal && request.judgment)
        return dateError(Fault::JudgmentNotProcesal, *request.judgment);
    // A judgment on HASTA itself is accepted, and the two points then never apply. One before
    // DESDE is accepted too, and they apply from the first day.
    if (dates && request.judgment && request.to < *request.judgment)
        return dateError(Fault::JudgmentAfterTo, *request.judgment, request.to);
    if (request.rateAtStart && request.kind != Kind::Demora)
        return dateError(Fault::RateAtStartNotDemora, {});
    // No currency is no error here: liquidate() picks the one in force on DESDE.
    if (request.currency)
        if (const std::optional<Error> error = checkedCurrency(request.currency))
            return error;
    if (dates) {
        for (std::size_t k = 0; k < request.payments.size(); ++k) {
            const Date date = request.payments[k].date;
            // Both ends are allowed. A payment on DESDE comes before any interest, and one on
            // HASTA after all of it.
            if (date < request.from || request.to < date)
                return paymentError(dateError(Fault::PaymentOutside, date, request.from, request.to), k);
        }
    }
    return std::nullopt;
}

Result<Answer> liquidate(const Request& request)
{
    // Everything below relies on these checks: dates that exist and are in order, payments within
    // the range, and a judgment exactly when the kind is procesal.
    if (const std::optional<Error> error = refusedBeforeAmounts(request))
        return *error;
    const Date firstDay = request.from.next();

    Answer answer;
    answer.kind = request.kind;
    answer.from = request.from;
    answer.to = request.to;
    answer.judgment = request.judgment;
    answer.rateAtStart = request.rateAtStart;
    answer.decimalSeparator = request.decimalSeparator;
    // DESDE is not counted and HASTA is: from 1998-06-30 to 1998-07-02 is two days. Equal dates
    // give 0, and the walk below makes no stretch.
    answer.days = request.to.serial() - request.from.serial();
    // HASTA fixes the currency of the whole liquidación, while DESDE gives only the default for
    // the typed principal. A debt from 1998 claimed to 2003 is thus read in pesetas and liquidated
    // in euros.
    answer.currency = &inForce(request.to);
    answer.typedCurrency = request.currency ? request.currency : &inForce(request.from);
    const Result<Amount> principal =
        readAmount(request.principal, *answer.typedCurrency, *answer.currency, request.amountSeparator);
    if (!principal)
        return principal.error();
    answer.principal = principal->subUnits;
    // The unit as typed is dropped before the currency's name is added, so that "1.000 €" does not
    // show its unit twice.
    answer.typedPrincipal =
        std::string(legal::withoutUnit(request.principal).text) + " " + unitOf(*answer.typedCurrency);

    std::vector<Typed> payments;
    // All payments are read before the walk and in the order given, so the first unreadable one in
    // the request is the one reported, whatever its date.
    for (std::size_t k = 0; k < request.payments.size(); ++k) {
        const Payment& payment = request.payments[k];
        const legal::Currency* currency = payment.currency ? payment.currency : &inForce(payment.date);
        if (const std::optional<Error> error = checkedCurrency(currency))
            return paymentError(*error, k);
        const Result<Amount> amount = readAmount(payment.amount, *currency, *answer.currency, request.amountSeparator);
        if (!amount)
            return paymentError(amount.error(), k);
        payments.push_back({payment.date, currency, payment.amount, *amount, k});
    }
    // Stable, so payments of the same day are imputed in the order they were given. The walk
    // consumes this list from the front and needs it in order of days.
    std::stable_sort(payments.begin(), payments.end(), [](const Typed& a, const Typed& b) { return a.date < b.date; });

    std::int64_t owedPrincipal = answer.principal;
    // `pending` goes down with each payment, while `total` only grows; the two differ by exactly
    // what has been paid to interest.
    Exact pending = 0; // interest accrued and not yet paid
    Exact total = 0;
    std::size_t nextPayment = 0;
    bool paymentsConverted = false;
    bool judgmentBeforeLec = false;
    // Imputes every payment of one day and moves the cursor past them. The walk must call it on
    // each payment's day, in order: a skipped date would leave the cursor stuck there.
    const auto pay = [&](Date day) -> std::optional<Error> {
        for (; nextPayment < payments.size() && payments[nextPayment].date == day; ++nextPayment) {
            const Typed& typed = payments[nextPayment];
            PaymentRow row;
            row.date = typed.date;
            row.amount = typed.amount.subUnits;
            row.typed = std::string(legal::withoutUnit(typed.text).text) + " " + unitOf(*typed.currency);
            row.converted = typed.amount.converted;
            // With 1000.4 cents pending and 5000 paid, 1000 go to interest and 4000 to the
            // principal. A second payment on the same day finds only what the first one left.
            row.owed = rounded(pending);
            row.toInterest = std::min(row.amount, row.owed);
            row.toPrincipal = row.amount - row.toInterest;
            // Tested before the balances change. The limit is the rounded interest plus the
            // principal, the same sum the error reports, so a payment of exactly that much settles
            // the debt.
            if (row.toPrincipal > owedPrincipal) {
                Error error;
                error.fault = Fault::PaymentTooLarge;
                error.date = day;
                error.text = row.typed;
                error.text2 = amountText(answer, row.owed + owedPrincipal) + " " + unitOf(*answer.currency);
                return paymentError(error, typed.index);
            }
            // Only whole sub-units are taken off, so the remainder of the rounding stays in
            // `pending`: 1000.4 leaves 0.4, and 1000.6, paid as 1001, leaves -0.4, which later
            // interest makes up.
            pending -= Exact(row.toInterest) * kDenominator;
            owedPrincipal -= row.toPrincipal;
            row.principalAfter = owedPrincipal;
            paymentsConverted = paymentsConverted || row.converted;
            answer.paidToInterest += row.toInterest;
            answer.paidToPrincipal += row.toPrincipal;
            // The index is the size before the push, so the line points at the row added next.
            answer.lines.push_back({true, answer.payments.size()});
            answer.payments.push_back(row);
        }
        return std::nullopt;
    };
    // Payments on DESDE are imputed before the first stretch. No interest has accrued, so they go
    // wholly to the principal, and interest starts on the lowered amount.
    if (const std::optional<Error> error = pay(request.from))
        return *error;

    const bool startRule = request.rateAtStart && firstDay < kEachDayRuleDay;
    const Period& firstPeriod = periodOf(firstDay);
    // Each pass starts with the longest run the year allows, then shortens it at every day where
    // the rate, the principal or the payments may change. `end` is never before `day`, so the walk
    // always moves forward.
    for (Date day = firstDay; day <= request.to;) {
        const Date yearEnd{day.year, 12, 31};
        Date end = std::min(request.to, yearEnd);
        // Under the starting day's rate, changes of period up to 22 July 1995 are ignored and the
        // run is cut at that day; from the 23rd each day looks up its own period again.
        const bool atStart = startRule && day < kEachDayRuleDay;
        const Period& period = atStart ? firstPeriod : periodOf(day);
        if (atStart)
            end = std::min(end, kEachDayRuleDay.previous());
        else
            end = std::min(end, period.to);
        // The judgment's own day still bears the plain legal rate, so the run is cut there and the
        // two points begin with the next stretch.
        const bool procesal = request.kind == Kind::Procesal && *request.judgment < day;
        if (request.kind == Kind::Procesal && !procesal)
            end = std::min(end, *request.judgment);
        // Earlier payments have been consumed, so this date is never before `day`. The payment's
        // day closes the run and still accrues on the principal as it was.
        if (nextPayment < payments.size())
            end = std::min(end, payments[nextPayment].date);

        // With the principal paid off there is no stretch to show, but the walk goes on, since
        // later payments may still cover interest that is pending.
        if (owedPrincipal > 0) {
            Stretch stretch;
            stretch.from = day;
            stretch.to = end;
            // Both ends count: 1 to 31 January is a difference of 30 and so 31 days.
            stretch.days = end.serial() - day.serial() + 1;
            stretch.base = yearLength(day.year);
            stretch.procesal = procesal;
            stretch.rateOfFirstDay = atStart;
            stretch.principal = owedPrincipal;
            stretch.provision = std::string(period.provision);
            if (request.kind == Kind::Demora) {
                stretch.rate = period.demora;
                stretch.unconfirmed = period.demoraUnconfirmed;
            } else {
                stretch.rate = period.legal;
                stretch.unconfirmed = period.legalUnconfirmed;
            }
            if (procesal) {
                // The points are added as millionths: 5,5 % is 5500000 and becomes 7500000, or 7,5
                // %.
                stretch.rate.millionths += kProcesalPoints.millionths;
                stretch.provision += " + 2 puntos, art. 576 LEC";
                // A judgment from before the LEC came into force marks the stretch unconfirmed
                // even if the table's rate is confirmed; the flag adds one sentence at the end.
                if (*request.judgment < kLecInForce) {
                    stretch.unconfirmed = true;
                    judgmentBeforeLec = true;
                }
            }
            if (atStart)
                stretch.provision += ", tipo del " + shortText(firstDay);
            // kBoth / base is the other year length, 366 for a base of 365, and divides exactly.
            // The cast comes first so that every product is made in 128 bits. 1000000 pesetas at
            // 5,5 % for 30 days of 1998 give about 4520.55, shown as 4521.
            const Exact exact = Exact(owedPrincipal) * stretch.rate.millionths * stretch.days * (kBoth / stretch.base);
            pending += exact;
            total += exact;
            // The rounded figure serves the row and shownSum only; feeding it back into `pending`
            // or `total` would pile up rounding from stretch to stretch.
            const std::int64_t shown = rounded(exact);
            answer.shownSum += shown;
            stretch.interest = amountText(answer, shown);
            answer.lines.push_back({false, answer.stretches.size()});
            answer.stretches.push_back(stretch);
        }
        // Payments come after the accrual, so they meet the interest of their own day as well.
        // Imputing them first would leave that day's interest out of what is owed.
        if (const std::optional<Error> error = pay(end))
            return *error;
        if (end == request.to)
            break;
        day = end.next();
    }

    // Rounded from the exact total, not from the rows. The interest owed cannot fall below zero: a
    // payment takes at most half a sub-unit too much, and half up brings that back to the amount
    // paid.
    answer.interest = rounded(total);
    answer.interestOwed = answer.interest - answer.paidToInterest;
    answer.principalOwed = owedPrincipal;
    answer.owed = answer.interestOwed + answer.principalOwed;

    answer.changeOver = changeOverOf(answer, paymentsConverted);
    const std::string unit = legal::isEuro(*answer.currency) ? "al céntimo" : "a la peseta";
    // Two stretches of 0.4 sub-units are each shown as 0, yet their sum of 0.8 rounds to 1; this
    // sentence explains such a gap.
    if (answer.shownSum != answer.interest)
        answer.rounding = "Los tramos, redondeados " + unit + " uno a uno, suman " + amountText(answer, answer.shownSum)
                          + "; el total, " + amountText(answer, answer.interest)
                          + ", es su suma exacta redondeada una sola vez: la diferencia es de redondeo.";
    answer.rules = rulesOf(answer, firstDay);

    // One sentence for each period of the table whose rate was used and is
    // not confirmed, in order of days.
    const Period* last = nullptr;
    // Year ends and payments split one period into several stretches. They come in order of days,
    // so comparing with the last period reported is enough to mention each one once.
    for (const Stretch& stretch : answer.stretches) {
        const Period& period = stretch.rateOfFirstDay ? firstPeriod : periodOf(stretch.from);
        // Read from the period and not from the stretch, whose flag may have been set by the
        // judgment's date with the table's rate confirmed.
        const bool open = request.kind == Kind::Demora ? period.demoraUnconfirmed : period.legalUnconfirmed;
        if (!open || &period == last)
            continue;
        last = &period;
        const Percent rate = request.kind == Kind::Demora ? period.demora : period.legal;
        // 9999-12-31 marks the period still in force, so it is written as open-ended rather than
        // as a date.
        const std::string to =
            period.to == Date{9999, 12, 31} ? std::string("en adelante") : "al " + spanishText(period.to);
        answer.unconfirmed.push_back(std::string("El tipo ") + (request.kind == Kind::Demora ? "de demora" : "legal")
                                     + " del " + spanishText(period.from) + " " + to + " ("
                                     + percentText(rate, answer.decimalSeparator)
                                     + ") no está confirmado en la ley: se ha calculado con la cifra de la tabla. "
                                       "Nota de la tabla: "
                                     + std::string(period.note) + ".");
    }
    if (judgmentBeforeLec)
        answer.unconfirmed.push_back(
            "La sentencia es anterior al 8 de enero de 2001, cuando entró en vigor la Ley 1/2000, de Enjuiciamiento "
            "Civil: los dos puntos se han sumado como manda su art. 576, pero a las sentencias anteriores se aplicaba "
            "el art. 921 de la Ley de Enjuiciamiento Civil de 1881, cuyo texto no se ha comprobado aquí.");
    return answer;
}

namespace {

// A figure of the table as a file carries it: without the thousands'
// grouping, as the batch tool writes every figure ("6010,12").
std::string ungrouped(std::string text, std::string_view decimalSeparator)
{
    // Same choice of mark as in figureText(), for cells that are already text.
    const char grouping = decimalSeparator == "," ? '.' : ',';
    std::erase(text, grouping);
    return text;
}

std::vector<std::string> shownRow(const Answer& answer, const Line& line, bool iso);
std::vector<std::string> shownTotalRow(const Answer& answer);

} // namespace

std::vector<std::string> tableRow(const Answer& answer, const Line& line, bool iso)
{
    std::vector<std::string> cells = shownRow(answer, line, iso);
    // Tipo is stripped only for a payment, where it holds an amount. In a stretch it also holds
    // the provision, and removing dots would turn "DA 5.ª" into "DA 5ª".
    if (iso)
        for (std::size_t k : {std::size_t(4), std::size_t(5), std::size_t(6)})
            if (k != 4 || line.payment)
                cells[k] = ungrouped(cells[k], answer.decimalSeparator);
    return cells;
}

std::vector<std::string> totalRow(const Answer& answer, bool iso)
{
    std::vector<std::string> cells = shownTotalRow(answer);
    // Only Capital and Intereses hold amounts in this row.
    if (iso)
        for (std::size_t k : {std::size_t(5), std::size_t(6)})
            cells[k] = ungrouped(cells[k], answer.decimalSeparator);
    return cells;
}

namespace {

// The rows as the justificante shows them, figures grouped for reading.
std::vector<std::string> shownRow(const Answer& answer, const Line& line, bool iso)
{
    const auto date = [&](Date day) { return iso ? isoText(day) : shortText(day); };
    const std::string code(currencyCode(answer));
    // The flag says which of the two vectors `index` refers to.
    if (line.payment) {
        const PaymentRow& payment = answer.payments[line.index];
        return {date(payment.date),
                date(payment.date),
                "",
                "",
                "Pago de " + amountText(answer, payment.amount),
                payment.toPrincipal == 0 ? amountText(answer, 0) : amountText(answer, -payment.toPrincipal),
                payment.toInterest == 0 ? amountText(answer, 0) : amountText(answer, -payment.toInterest),
                code};
    }
    // The interest was written out during the walk with the answer's separator and is copied as it
    // stands.
    const Stretch& stretch = answer.stretches[line.index];
    return {date(stretch.from),
            date(stretch.to),
            std::to_string(stretch.days),
            std::to_string(stretch.base),
            percentText(stretch.rate, answer.decimalSeparator) + " " + stretch.provision
                + (stretch.unconfirmed ? " (sin confirmar)" : ""),
            amountText(answer, stretch.principal),
            stretch.interest,
            code};
}

std::vector<std::string> shownTotalRow(const Answer& answer)
{
    // The days are those of the whole range, so they exceed the sum of the rows where the
    // principal was paid off early. Capital is what is still owed, while Intereses is all that
    // accrued, including what payments have covered.
    return {"Total",
            "",
            std::to_string(answer.days),
            "",
            "",
            amountText(answer, answer.principalOwed),
            amountText(answer, answer.interest),
            std::string(currencyCode(answer))};
}

} // namespace

std::vector<std::vector<std::string>> tableRows(const Answer& answer, bool iso)
{
    std::vector<std::vector<std::string>> rows;
    // The lines already interleave stretches and payments as the walk met them: a payment follows
    // the stretch that ends on its day.
    for (const Line& line : answer.lines)
        rows.push_back(tableRow(answer, line, iso));
    rows.push_back(totalRow(answer, iso));
    return rows;
}

} // namespace interest
