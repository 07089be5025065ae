// SPDX-License-Identifier: MIT
#include "annual_update/annual_update.h"
#include "annual_update/detail/tables.h"

#include "conversion/record.h"

#include <algorithm>
#include <map>

namespace annual {
namespace {

using price_index::isoText;

// Bound once to the entry that findCurrency returns. The code below compares currencies by
// address, which works because each call hands out the same object.
const legal::Currency& peseta()
{
    static const legal::Currency& currency = *legal::findCurrency("ESP");
    return currency;
}

const legal::Currency& euro()
{
    static const legal::Currency& currency = *legal::findCurrency("EUR");
    return currency;
}

bool pesetaOrEuro(const legal::Currency& currency)
{
    return &currency == &peseta() || &currency == &euro();
}

// Goes through the ordinal so that the year turns over: January 2020 minus 2 months is November
// 2019.
Month plusMonths(Month month, int months)
{
    return Month::fromOrdinal(month.ordinal() + months);
}

Error errorOf(Fault fault)
{
    Error error;
    error.fault = fault;
    return error;
}

constexpr Units kTen = 10;

Units powerOfTen(int exponent)
{
    Units power = 1;
    for (int k = 0; k < exponent; ++k)
        power *= kTen;
    return power;
}

// An amount as read, in whole units of the currency's sub-unit. A value
// with a fraction of the sub-unit ("1.000,555 €") is no sum of money:
// nullopt with `fraction` set. More than 30 digits: nullopt.
std::optional<Units> unitsOf(legal::Number number, int decimals, bool& fraction)
{
    fraction = false;
    std::string_view digits = number.digits;
    int scale = number.scale;
    // Decimals beyond the sub-unit are dropped while they are zeros: with 2 decimals, digits
    // 1000500 at scale 3 become 100050 at scale 2, while 1000555 stops at its last 5.
    for (; scale > decimals; --scale) {
        if (digits.empty())
            break;
        if (digits.back() != '0') {
            fraction = true;
            return std::nullopt;
        }
        digits.remove_suffix(1);
    }
    if (scale > decimals)
        scale = decimals; // zero
    // The count includes the zeros still to be appended, so the value stays below 10^30 and
    // neither multiplication below can overflow 128 bits.
    if (digits.size() + std::size_t(decimals - scale) > 30)
        return std::nullopt;
    Units value = 0;
    for (char c : digits)
        value = value * kTen + Units(c - '0');
    value *= powerOfTen(decimals - scale);
    return number.negative ? -value : value;
}

// Units of the sub-unit as a fixed text: "-7632,85", "50000".
std::string fixedText(Units units, int decimals, std::string_view separator)
{
    const bool negative = units < 0;
    Units magnitude = negative ? -units : units;
    std::string digits;
    // The loop runs at least once, so zero yields the digit "0".
    do {
        digits.insert(digits.begin(), char('0' + int(magnitude % kTen)));
        magnitude /= kTen;
    } while (magnitude != 0);
    // Pads to one digit before the separator: 5 units with 2 decimals become "005" and print as
    // 0,05.
    if (int(digits.size()) <= decimals)
        digits.insert(0, std::size_t(decimals + 1) - digits.size(), '0');
    std::string text = negative ? "-" : "";
    text += digits.substr(0, digits.size() - std::size_t(decimals));
    if (decimals > 0)
        text.append(separator.empty() ? std::string_view(".") : separator)
            .append(digits.substr(digits.size() - std::size_t(decimals)));
    return text;
}

// amount x (10000 + hundredths) / 10000, rounded half away from zero to the
// sub-unit. Hand-written: price_index::update takes a one-decimal variation,
// and an IRAV cap has two; the amount here is always whole sub-units, so one
// rounded quotient in 128 bits is the whole rule.
std::optional<Units> updated(Units amount, std::int64_t hundredths)
{
    // 2,20 % is 220 hundredths and a factor of 10220: 33350 cents x 10220 is 340837000, which
    // divides to 34083 with 7000 left over and rounds up to 34084.
    const Units factor = 10000 + Units(hundredths);
    Units product = 0;
    // A fall of more than 100 % gives a negative factor and is refused along with overflow;
    // compute reports both as AmountTooLarge.
    if (factor < 0 || __builtin_mul_overflow(amount, factor, &product))
        return std::nullopt;
    const bool negative = product < 0;
    const Units magnitude = negative ? -product : product;
    Units quotient = magnitude / 10000;
    if (magnitude % 10000 >= 5000)
        ++quotient;
    return negative ? -quotient : quotient;
}

// The lawful conversion (legal.h) of whole sub-units between the peseta and
// the euro, rounded once to the target's sub-unit.
Units converted(Units units, const legal::Currency& from, const legal::Currency& to)
{
    legal::Plan plan;
    plan.from = &from;
    plan.to = &to;
    plan.fromRate = from.rate;
    plan.toRate = to.rate;
    // The separator has to match the "." that fixedText is given below.
    plan.decimalSeparator = '.';
    plan.separatorChoice = legal::SeparatorChoice::User;
    legal::Converter converter(plan);
    std::string out;
    converter.convert(fixedText(units, from.decimals, "."), out);
    // Reading the output back makes lastAmount the converted figure, as convert printed it,
    // instead of the one put in.
    converter.read(out);
    bool fraction = false;
    return unitsOf(converter.lastAmount(), to.decimals, fraction).value_or(0);
}

// An amount read as legal::Converter reads documents, in `currency` or, when
// nullptr, in the unit its text names, else in `otherwise`.
struct Read {
    legal::Status status = legal::Status::Converted;
    const legal::Currency* currency = nullptr;
    const legal::Currency* unit = nullptr; // on OtherCurrency
    bool negative = false;
    bool fraction = false;
    // Empty when the text did not read, has a fraction of the sub-unit or exceeds 30 digits;
    // status and fraction tell which.
    std::optional<Units> units;
};

Read readAmount(std::string_view text, const legal::Currency* currency, const legal::Currency& otherwise,
                char separator)
{
    Read read;
    if (!currency) {
        const legal::Figure figure = legal::withoutUnit(text);
        currency = figure.unit ? figure.unit : &otherwise;
    }
    read.currency = currency;
    legal::Plan plan;
    plan.from = currency;
    // Nothing is converted here, but a Plan has two ends, so the euro fills the second, or the
    // peseta when the amount is in euros.
    plan.to = legal::isEuro(*currency) ? &peseta() : &euro();
    plan.fromRate = plan.from->rate;
    plan.toRate = plan.to->rate;
    plan.decimalSeparator = separator;
    plan.separatorChoice = legal::SeparatorChoice::User;
    legal::Converter converter(plan);
    read.status = converter.read(text);
    read.unit = converter.lastUnit();
    // currency is already set at this point, so callers can test it whatever the status.
    if (read.status != legal::Status::Converted)
        return read;
    const legal::Number number = converter.lastAmount();
    // A number without digits is zero, and a minus in front of it does not count as negative.
    read.negative = number.negative && !number.digits.empty();
    read.units = unitsOf(number, currency->decimals, read.fraction);
    return read;
}

std::string roundingText(const legal::Currency& currency)
{
    return legal::isEuro(currency) ? "al céntimo" : "a la peseta";
}

// "2 %", "IGC 2 %", "IRAV 2,15 %": as the norms name them, with a decimal
// comma whatever the separator of the figures.
std::string capLabel(std::string_view name, bool isIrav, std::int64_t hundredths)
{
    // 200 gives "2", 250 gives "2,5" and 215 gives "2,15", but an IRAV figure keeps both decimals,
    // so 220 reads "2,20".
    const int decimals = isIrav ? 2 : hundredths % 100 == 0 ? 0 : hundredths % 10 == 0 ? 1 : 2;
    // percentText prints at least one decimal, so a whole percent goes through std::to_string.
    std::string figure = decimals == 0 ? std::to_string(hundredths / 100) : percentText(hundredths, decimals, ",");
    std::string label = isIrav ? "IRAV" : std::string(name);
    if (!label.empty())
        label += ' ';
    return label + figure + " %";
}

// Both empty means that no row fitted. When iravMissing is set the search broke off early, and cap
// may hold a row found before that, which need not be the lowest.
struct CapSearch {
    std::optional<Cap> cap;
    std::optional<Month> iravMissing;
};

// The lowest cap of the rows that fit, the first of them on a tie.
CapSearch lowestCap(const detail::Lease& lease, Month effect, Month compared)
{
    CapSearch search;
    // Rules are tested on the first day of the month of effect, so one that starts on the 2nd does
    // not reach that month's update.
    const Date day{effect.year, effect.month, 1};
    for (const detail::CapRule& rule : detail::capRules()) {
        if (!detail::fits(rule, lease, day))
            continue;
        std::int64_t value = rule.hundredths;
        if (rule.irav) {
            const std::optional<std::int64_t> published = irav(compared);
            if (!published) {
                // Without this month's figure the lowest cap cannot be told, so the search stops
                // instead of skipping the row.
                search.iravMissing = compared;
                return search;
            }
            value = *published;
        }
        if (search.cap && search.cap->hundredths <= value)
            continue;
        Cap cap;
        cap.hundredths = value;
        cap.irav = rule.irav;
        if (rule.irav)
            cap.iravMonth = compared;
        cap.label = capLabel(rule.name, rule.irav, value);
        cap.appliesTo = std::string(rule.appliesTo);
        cap.norm = std::string(rule.norm);
        cap.from = rule.from;
        cap.to = rule.to;
        cap.line = rule.line;
        search.cap = std::move(cap);
    }
    return search;
}

// Two caps are the same answer when they are the same ceiling of the same
// norm: the rows for gran tenedor and other landlords of one period are.
bool sameCap(const std::optional<Cap>& a, const std::optional<Cap>& b)
{
    // If one side has no cap, they match only when the other has none either.
    if (!a || !b)
        return !a && !b;
    return a->hundredths == b->hundredths && a->irav == b->irav && a->norm == b->norm;
}

std::string alternativeSentence(Assumption which, const std::optional<Cap>& cap)
{
    std::string condition;
    switch (which) {
    case Assumption::GranTenedor: condition = "Si el arrendador fuera gran tenedor"; break;
    case Assumption::Pactado: condition = "Si las partes hubieran pactado la actualización"; break;
    case Assumption::SobreLimite:
        condition = "Si la renta superara el límite del índice de precios de referencia";
        break;
    // These two are no conditions on the lease; compute passes the housing defaults alone.
    case Assumption::Reference:
    case Assumption::Stop: break;
    }
    return condition + ": " + (cap ? "límite " + cap->label + " (" + cap->norm + ")" : std::string("sin límite legal"))
           + ".";
}

// The amount in force and its currency. The units count that currency's sub-unit, so both fields
// have to change together at the change-over.
struct Chain {
    const legal::Currency* currency;
    Units units;
};

} // namespace

std::optional<Date> parseDate(std::string_view text)
{
    // The length is tested first, so the fixed positions below lie inside the text. "2024-3-05" is
    // refused because each field needs its full width.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    int fields[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (int f = 0; f < 3; ++f)
        for (std::size_t k = 0; k < lengths[f]; ++k) {
            const char c = text[starts[f] + k];
            if (c < '0' || c > '9')
                return std::nullopt;
            fields[f] = fields[f] * 10 + (c - '0');
        }
    const Date date{fields[0], fields[1], fields[2]};
    // The month has to be in range before kDays is indexed with month - 1.
    if (date.month < 1 || date.month > 12 || date.day < 1)
        return std::nullopt;
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year and 1900 is not.
    const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
    const int days = kDays[date.month - 1] + (date.month == 2 && leap ? 1 : 0);
    if (date.day > days)
        return std::nullopt;
    return date;
}

std::string spanishText(Date date)
{
    return std::to_string(date.day) + " de " + std::string(conversion::record::monthName(date.month)) + " de "
           + std::to_string(date.year);
}

// The match is exact, capitals included; "pensión" is accepted with or without its accent.
std::optional<Document> parseDocument(std::string_view text)
{
    if (text == "vivienda")
        return Document::Vivienda;
    if (text == "local")
        return Document::Local;
    if (text == "pension" || text == "pensión")
        return Document::Pension;
    if (text == "otro")
        return Document::Otro;
    return std::nullopt;
}

std::string_view documentText(Document document)
{
    switch (document) {
    case Document::Vivienda: return "arrendamiento de vivienda";
    case Document::Local: return "arrendamiento de local u otro uso distinto del de vivienda";
    case Document::Pension: return "pensión";
    case Document::Otro: return "otro documento";
    }
    return {};
}

std::string percentText(std::int64_t hundredths, int decimals, std::string_view decimalSeparator)
{
    // One decimal is cut, not rounded: 225 would print as 2,2. The calls in this file ask for it
    // when the last digit is zero, so nothing is lost.
    const std::int64_t divisor = decimals >= 2 ? 1 : 10;
    return fixedText(Units(hundredths / divisor), decimals >= 2 ? 2 : 1, decimalSeparator);
}

// Checks the request, reads the first amount, settles the months, then walks the years and finally
// sets the payments against the result. The first fault met is returned as an Error, without a
// partial Answer. Update k takes effect 12 x k months after the start and uses the index from
// reference + 12 x (k - 1) to reference + 12 x k: with a start in March 2020 and a reference of
// January 2020, the amount changes in March 2021 by the variation from January 2020 to January
// 2021.
Result<Answer> compute(const Request& request, const price_index::Series& series)
{
    const std::string& separator = request.decimalSeparator;
    const bool housing = request.document == Document::Vivienda;
    // What counts is whether a field is set, so for other documents an explicit "no" is refused
    // too.
    if (!housing && (request.signedOn || request.granTenedor || request.pactado || request.sobreLimite)) {
        Error error = errorOf(Fault::HousingOnly);
        error.document = request.document;
        return error;
    }
    // Unlike the three yes-or-no facts below, the signing date has no default; the lease built
    // further down dereferences it.
    if (housing && !request.signedOn)
        return errorOf(Fault::SignedOnMissing);

    // The first amount.
    if (request.currency && !pesetaOrEuro(*request.currency)) {
        Error error = errorOf(Fault::NotPesetaOrEuro);
        error.text = std::string(request.currency->code);
        return error;
    }
    // A unit in the text decides when the request names no currency; a bare figure is in the
    // currency in force in the start month.
    const Read first = readAmount(request.amount, request.currency, price_index::currencyInForce(request.start),
                                  request.amountSeparator);
    // Tested again because the currency may now come from the text itself.
    if (!pesetaOrEuro(*first.currency)) {
        Error error = errorOf(Fault::NotPesetaOrEuro);
        error.text = std::string(first.currency->code);
        return error;
    }
    if (first.status == legal::Status::OtherCurrency) {
        Error error = errorOf(Fault::OtherUnit);
        error.text = request.amount;
        error.currency = first.currency;
        return error;
    }
    if (first.status != legal::Status::Converted) {
        Error error = errorOf(Fault::AmountNotRead);
        error.text = request.amount;
        error.status = first.status;
        return error;
    }
    if (first.fraction || first.negative || (first.units && *first.units <= 0) || !first.units) {
        // The order matters: a fraction also leaves units empty and would otherwise pass for an
        // amount too large.
        Error error = errorOf(first.fraction   ? Fault::AmountFraction
                              : first.negative ? Fault::AmountNotPositive
                              : !first.units   ? Fault::AmountTooLarge
                                               : Fault::AmountNotPositive);
        error.text = request.amount;
        error.currency = first.currency;
        return error;
    }
    if (legal::isEuro(*first.currency) && request.start < price_index::kFirstMonthOfBoth) {
        Error error = errorOf(Fault::EuroTooEarly);
        error.month = request.start;
        return error;
    }

    // The months.
    const Month reference = request.reference.value_or(plusMonths(request.start, -kReferenceLag));
    if (reference > request.start) {
        Error error = errorOf(Fault::ReferenceAfterStart);
        error.month = reference;
        error.other = request.start;
        return error;
    }
    if (!series.contains(reference)) {
        Error error = errorOf(Fault::ReferenceWithoutData);
        error.month = reference;
        error.first = series.first();
        error.last = series.last();
        return error;
    }
    const Month stop = request.stop.value_or(series.last());
    if (stop < request.start) {
        Error error = errorOf(Fault::StopBeforeStart);
        error.month = stop;
        error.other = request.start;
        return error;
    }

    // From here on the answer holds the values in use, defaults included; assumed lists those the
    // request left out.
    Answer answer;
    answer.currency = first.currency;
    answer.amount = fixedText(*first.units, first.currency->decimals, separator);
    answer.start = request.start;
    answer.reference = reference;
    answer.stop = stop;
    answer.document = request.document;
    answer.signedOn = request.signedOn;
    answer.granTenedor = request.granTenedor.value_or(false);
    answer.pactado = request.pactado.value_or(false);
    answer.sobreLimite = request.sobreLimite.value_or(false);
    answer.soloAlAlza = request.soloAlAlza;
    answer.latestIndex = series.last();
    answer.latestIrav = lastIrav();
    answer.decimalSeparator = separator;

    if (!request.reference)
        answer.assumed.push_back({Assumption::Reference, "Mes de referencia",
                                  price_index::spanishText(reference)
                                      + " (dos meses antes del primer mes: el último IPC publicado al empezar)"});
    if (!request.stop)
        answer.assumed.push_back(
            {Assumption::Stop, "Hasta", price_index::spanishText(stop) + " (el último mes con datos del IPC)"});
    // The housing facts taken as "no"; for each, the yearly loop asks what cap the opposite would
    // give.
    std::vector<Assumption> defaults;
    if (housing) {
        if (!request.granTenedor) {
            answer.assumed.push_back({Assumption::GranTenedor, "Arrendador gran tenedor", "no (por defecto)"});
            defaults.push_back(Assumption::GranTenedor);
        }
        if (!request.pactado) {
            answer.assumed.push_back({Assumption::Pactado, "Actualización pactada por las partes", "no (por defecto)"});
            defaults.push_back(Assumption::Pactado);
        }
        if (!request.sobreLimite) {
            answer.assumed.push_back({Assumption::SobreLimite,
                                      "Renta por encima del límite del índice de precios de referencia",
                                      "no (por defecto)"});
            defaults.push_back(Assumption::SobreLimite);
        }
    }
    // Other documents leave this as it is; caps are looked up for housing alone.
    detail::Lease lease;
    if (housing)
        lease = {*request.signedOn, answer.granTenedor, answer.pactado, answer.sobreLimite};

    // The chain.
    Chain chain{first.currency, *first.units};
    // A peseta amount that starts after the first euro month changes over in its start month.
    const Month changeOverMonth = std::max(request.start, price_index::kFirstEuroMonth);
    // Puts the change-over in as a step of its own. Later updates start from the euros rounded to
    // the cent: 50000 pesetas become 300,51 €.
    auto changeOver = [&] {
        Step step;
        step.kind = Step::Kind::ChangeOver;
        step.effect = changeOverMonth;
        step.before = &peseta();
        step.after = &euro();
        step.previousUnits = chain.units;
        step.nextUnits = converted(chain.units, peseta(), euro());
        step.previous = fixedText(step.previousUnits, peseta().decimals, separator);
        step.next = fixedText(step.nextUnits, euro().decimals, separator);
        step.rounding = roundingText(euro());
        // With the currency now the euro, neither call below can fire a second time.
        chain = {&euro(), step.nextUnits};
        answer.steps.push_back(std::move(step));
    };
    // k starts at 1 because the first year runs at the starting amount. An update that falls in
    // the stop month itself is included.
    for (int k = 1;; ++k) {
        const Month effect = plusMonths(request.start, 12 * k);
        if (effect > stop)
            break;
        // The change-over goes before an update of the same month, which is then computed and
        // rounded in euros.
        if (chain.currency == &peseta() && changeOverMonth <= effect)
            changeOver();
        // Each window opens in the month where the one before closed, so the yearly variations
        // join without gap or overlap.
        const Month from = plusMonths(reference, 12 * (k - 1));
        const Month to = plusMonths(reference, 12 * k);
        // A given stop can lie beyond the series; month names the update and other the index month
        // it lacks.
        if (!series.contains(to)) {
            Error error = errorOf(Fault::StopPastData);
            error.month = effect;
            error.other = to;
            error.last = series.last();
            return error;
        }
        const price_index::Result<price_index::Variation> variation = price_index::variation(series, from, to);
        if (!variation) {
            Error error = errorOf(Fault::StopPastData);
            error.month = effect;
            error.other = to;
            error.last = series.last();
            return error;
        }
        Step step;
        step.effect = effect;
        step.variation = *variation;
        step.variationText = price_index::percentText(variation->tenths, separator);
        // The variation comes in tenths of a percent: 31, or 3,1 %, becomes 310 and compares with
        // caps in hundredths.
        std::int64_t applied = std::int64_t(variation->tenths) * 10;
        if (housing) {
            CapSearch search = lowestCap(lease, effect, to);
            if (search.iravMissing) {
                Error error = errorOf(Fault::IravMissing);
                error.month = effect;
                error.other = *search.iravMissing;
                error.first = firstIrav();
                error.last = lastIrav();
                return error;
            }
            step.cap = std::move(search.cap);
            // A cap equal to the variation does not bind, since it changes nothing.
            if (step.cap && step.cap->hundredths < applied) {
                applied = step.cap->hundredths;
                step.capBinds = true;
            }
            // Each assumed fact is turned around on its own, with the others left as they are, and
            // is reported if the cap found then differs.
            for (Assumption which : defaults) {
                detail::Lease other = lease;
                if (which == Assumption::GranTenedor)
                    other.granTenedor = !other.granTenedor;
                else if (which == Assumption::Pactado)
                    other.pactado = !other.pactado;
                else
                    other.sobreLimite = !other.sobreLimite;
                CapSearch alternative = lowestCap(other, effect, to);
                if (!sameCap(alternative.cap, step.cap))
                    step.alternatives.push_back({which, alternative.cap, alternativeSentence(which, alternative.cap)});
            }
        }
        // Comes after the cap, so a negative cap is raised to 0 as well.
        if (request.soloAlAlza && applied < 0) {
            applied = 0;
            step.floored = true;
        }
        step.appliedHundredths = applied;
        // An IRAV cap that binds keeps two decimals even where the second is 0; otherwise 310
        // prints as 3,1 and 215 as 2,15.
        const bool twoDecimals = applied % 10 != 0 || (step.capBinds && step.cap->irav);
        step.appliedText = percentText(applied, twoDecimals ? 2 : 1, separator);
        // Starts from the rounded amount of the step before, so each rounding carries into the
        // next year.
        const std::optional<Units> next = updated(chain.units, applied);
        if (!next) {
            Error error = errorOf(Fault::AmountTooLarge);
            error.text = request.amount;
            error.currency = first.currency;
            return error;
        }
        step.before = chain.currency;
        step.after = chain.currency;
        step.previousUnits = chain.units;
        step.nextUnits = *next;
        step.previous = fixedText(chain.units, chain.currency->decimals, separator);
        step.next = fixedText(*next, chain.currency->decimals, separator);
        step.rounding = roundingText(*chain.currency);
        // Lists the caps that were in force, binding or not, and each one once.
        if (step.cap && std::none_of(answer.capsApplied.begin(), answer.capsApplied.end(), [&](const Cap& cap) {
                return cap == *step.cap;
            }))
            answer.capsApplied.push_back(*step.cap);
        chain.units = *next;
        answer.steps.push_back(std::move(step));
    }
    // Covers a stop that reaches the change-over with no update after it, as when the last update
    // falls in October, the change in January and the stop in February.
    if (chain.currency == &peseta() && changeOverMonth <= stop)
        changeOver();
    answer.finalCurrency = chain.currency;
    answer.finalUnits = chain.units;
    answer.final = fixedText(chain.units, chain.currency->decimals, separator);

    if (!request.payments)
        return answer;

    // What is owed.
    const Payments& payments = *request.payments;
    Owed owed;
    owed.from = payments.owedFrom.value_or(request.start);
    owed.to = stop;
    owed.limitation = std::string(kLimitationSentence);
    // With from no earlier than start and no later than stop, the rows below cover at least one
    // month and each has an amount due.
    if (owed.from < request.start) {
        Error error = errorOf(Fault::OwedFromBeforeStart);
        error.month = owed.from;
        error.other = request.start;
        return error;
    }
    if (owed.from > stop) {
        Error error = errorOf(Fault::OwedFromAfterStop);
        error.month = owed.from;
        error.other = stop;
        return error;
    }
    // The amount due in a month: the last step in force by then.
    auto dueIn = [&](Month month) {
        // Steps are in order of time, so the last match wins. When a change-over and an update
        // share a month, the update was added second and gives the amount.
        Chain due{first.currency, *first.units};
        for (const Step& step : answer.steps)
            if (step.effect <= month)
                due = {step.after, step.nextUnits};
        return due;
    };
    // A payment read, converted into the currency due where it is in the other.
    struct Taken {
        Units units = 0;
        // Left empty when nothing had to be converted.
        std::string asGiven;
    };
    auto take = [&](const Paid& paid, Month month, const legal::Currency& dueCurrency) -> Result<Taken> {
        if (paid.currency && !pesetaOrEuro(*paid.currency)) {
            Error error = errorOf(Fault::NotPesetaOrEuro);
            error.text = std::string(paid.currency->code);
            return error;
        }
        // A bare figure is taken to be in the currency due that month.
        const Read read = readAmount(paid.amount, paid.currency, dueCurrency, request.amountSeparator);
        if (!pesetaOrEuro(*read.currency)) {
            Error error = errorOf(Fault::NotPesetaOrEuro);
            error.text = std::string(read.currency->code);
            return error;
        }
        Error error;
        error.text = paid.amount;
        error.month = month;
        error.currency = read.currency;
        error.status = read.status;
        if (read.status == legal::Status::Empty) {
            error.fault = Fault::PaymentNotRead;
            return error;
        }
        if (read.status != legal::Status::Converted || !read.units) {
            error.fault = read.fraction ? Fault::PaymentFraction : Fault::PaymentNotRead;
            return error;
        }
        // Zero passes, unlike in the first amount: a month may have gone unpaid.
        if (read.negative) {
            error.fault = Fault::PaymentNegative;
            return error;
        }
        if (read.currency == &dueCurrency)
            return Taken{*read.units, {}};
        return Taken{converted(*read.units, *read.currency, dueCurrency),
                     fixedText(*read.units, read.currency->decimals, separator) + " "
                         + std::string(read.currency->code)};
    };

    std::map<int, Taken> paidIn; // by month ordinal
    if (const auto* list = std::get_if<std::vector<Payment>>(&payments.paid)) {
        for (const Payment& payment : *list) {
            if (payment.month < owed.from || payment.month > owed.to) {
                Error error = errorOf(Fault::PaymentOutside);
                error.month = payment.month;
                error.first = owed.from;
                error.last = owed.to;
                return error;
            }
            const Result<Taken> taken = take(payment.paid, payment.month, *dueIn(payment.month).currency);
            if (!taken)
                return taken.error();
            // The first payment of a month creates an entry at 0 and later ones add to it.
            Taken& sum = paidIn[payment.month.ordinal()];
            sum.units += taken->units;
            // Collects the converted payments alone; those already in the currency due show up in
            // the sum.
            if (!taken->asGiven.empty())
                sum.asGiven += (sum.asGiven.empty() ? "" : " + ") + taken->asGiven;
        }
    }
    for (Month month = owed.from; month <= owed.to; month = plusMonths(month, 1)) {
        const Chain due = dueIn(month);
        OwedMonth row;
        row.month = month;
        row.currency = due.currency;
        row.dueUnits = due.units;
        if (const auto* fixed = std::get_if<Paid>(&payments.paid)) {
            // Read anew for each month, because the currency due can change within the period.
            const Result<Taken> taken = take(*fixed, month, *due.currency);
            if (!taken) {
                Error error = taken.error();
                error.month = {}; // the same amount every month: no month to name
                return error;
            }
            row.paidUnits = taken->units;
            row.paidAsGiven = taken->asGiven;
        } else if (auto found = paidIn.find(month.ordinal()); found != paidIn.end()) {
            row.paidUnits = found->second.units;
            row.paidAsGiven = found->second.asGiven;
        }
        const int decimals = due.currency->decimals;
        row.due = fixedText(row.dueUnits, decimals, separator);
        row.paid = fixedText(row.paidUnits, decimals, separator);
        // Positive when money is still owed, negative when too much was paid.
        row.difference = fixedText(row.dueUnits - row.paidUnits, decimals, separator);
        owed.months.push_back(std::move(row));
    }
    // Totals are sums of the rows as printed: every row is whole sub-units.
    auto total = [&](int year, const legal::Currency* currency) {
        Units due = 0;
        Units paid = 0;
        // Year 0 takes in all years. Pesetas and euros are kept in separate totals, since their
        // units cannot be added.
        for (const OwedMonth& row : owed.months)
            if (row.currency == currency && (year == 0 || row.month.year == year)) {
                due += row.dueUnits;
                paid += row.paidUnits;
            }
        OwedTotal sum;
        sum.year = year;
        sum.currency = currency;
        sum.due = fixedText(due, currency->decimals, separator);
        sum.paid = fixedText(paid, currency->decimals, separator);
        sum.differenceUnits = due - paid;
        sum.difference = fixedText(due - paid, currency->decimals, separator);
        return sum;
    };
    // Rows run in month order, so a change of year or currency from the last total opens a new
    // one. A year in which the currency changes part-way gets two.
    for (const OwedMonth& row : owed.months)
        if (owed.years.empty() || owed.years.back().year != row.month.year
            || owed.years.back().currency != row.currency)
            owed.years.push_back(total(row.month.year, row.currency));
    Units euros = 0;
    for (const legal::Currency* currency : {&peseta(), &euro()})
        if (std::any_of(owed.months.begin(), owed.months.end(),
                        [&](const OwedMonth& row) { return row.currency == currency; })) {
            owed.overall.push_back(total(0, currency));
            const Units difference = owed.overall.back().differenceUnits;
            // The peseta difference is converted once, as a sum; converting month by month would
            // add up the rounding of each.
            euros += currency == &euro() ? difference : converted(difference, peseta(), euro());
        }
    owed.overallEuros = fixedText(euros, euro().decimals, separator);
    answer.owed = std::move(owed);
    return answer;
}

} // namespace annual
