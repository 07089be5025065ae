// SPDX-License-Identifier: MIT
#include "price_index/detail/figures.h"
#include "price_index/detail/update.h"
#include "price_index/price_index.h"

#include "conversion/detail/decimal.h"

#include <array>
#include <cstdlib>

namespace price_index {
namespace {

// Keeps the price index as one unbroken run of monthly figures, base 1992 first and base 2025
// after it, and works out variations and updated amounts in whole-number arithmetic. The shipped
// tables are read once into a shared series; a data file either makes a series of its own or
// extends a copy of an existing one. variation() takes two months' sources, brings them to one
// base when they differ, and returns a record from which the text functions write their sentences.
// update() needs only the tenths of a percent, not the series: it tries updatedFast() and turns to
// updatedGeneral() when that declines.
struct ShippedFigure {
    int year;
    int month;
    std::string_view figure;
};

#include "shipped_series.inc"

constexpr std::uint64_t kMillion = 1000000;

using conversion::decimal::separatorOrPoint;

std::uint64_t shippedFigure(std::string_view text)
{
    const std::optional<std::uint64_t> figure = detail::readFigure(text, '.');
    // The table generator has checked the shape; a figure that still does
    // not read is a fault in the data folder, found by every test.
    if (!figure)
        std::abort();
    return *figure;
}

// Read on the first call and shared afterwards. January is at index 0, and the shipped list needs
// one figure for each of the twelve places.
const std::array<std::uint64_t, 12>& coefficients()
{
    static const std::array<std::uint64_t, 12> table = [] {
        std::array<std::uint64_t, 12> values{};
        for (std::size_t k = 0; k < values.size(); ++k)
            values[k] = shippedFigure(kShippedCoefficients[k]);
        return values;
    }();
    return table;
}

// 166,386 pesetas a euro, looked up once.
legal::Rate pesetaRate()
{
    // The look-up is dereferenced unchecked, so "ESP" has to stay in the currency table.
    static const legal::Rate rate = legal::findCurrency("ESP")->rate;
    return rate;
}

// The coefficient depends on the month of the year alone: January of any year takes entry 0.
IndexSource base2025Source(Month month, std::uint64_t figure)
{
    return {true, figure, coefficients()[std::size_t(month.month - 1)]};
}

// Fills in the bounds of the series; the caller adds the month or the text that failed.
Error rangeError(Fault fault, const Series& series)
{
    Error error;
    error.fault = fault;
    error.first = series.first();
    error.last = series.last();
    return error;
}

} // namespace

// Only the first month's ordinal is kept beside the sources. A month's place is its ordinal less
// that start, which is why the run may have no holes.
const Series& Series::shipped()
{
    static const Series series = [] {
        const ShippedFigure& first = kShippedBase1992[0];
        const int start = Month{first.year, first.month}.ordinal();
        std::vector<IndexSource> sources;
        // These rows are taken in table order. Their coefficient is 0 because it is read only for
        // base 2025 sources.
        for (const ShippedFigure& row : kShippedBase1992)
            sources.push_back({false, shippedFigure(row.figure), 0});
        for (const ShippedFigure& row : kShippedBase2025) {
            const Month month{row.year, row.month};
            // The expected month comes from the number of sources so far, so a row missing from
            // the base 1992 table also stops here: after 3 rows, the next must be start + 3.
            if (month.ordinal() != start + int(sources.size()))
                std::abort(); // base 2025 must follow base 1992 with no gap
            sources.push_back(base2025Source(month, shippedFigure(row.figure)));
        }
        return Series(start, std::move(sources));
    }();
    return series;
}

// The k-th figure belongs to the k-th month after the file's first, and all count as base 2025.
// Nothing shipped is compared or mixed in.
Series Series::fromDataFile(const DataFile& file)
{
    std::vector<IndexSource> sources;
    for (std::size_t k = 0; k < file.figures.size(); ++k)
        sources.push_back(base2025Source(Month::fromOrdinal(file.first.ordinal() + int(k)), file.figures[k]));
    return Series(file.first.ordinal(), std::move(sources));
}

// Works on a copy, so this series stays as it was and a failure yields no half-extended one. If
// the last month has ordinal 100, a file of four figures starting at 99 has two compared and the
// other two, 101 and 102, appended.
Result<Series> Series::extendedWith(const DataFile& file) const
{
    Series series = *this;
    const int end = last().ordinal() + 1;
    // The error names the first and last missing months, both included: with end at 101 and a file
    // starting at 103, they are 101 and 102.
    if (file.first.ordinal() > end) {
        Error error;
        error.fault = Fault::Gap;
        error.month = Month::fromOrdinal(end);
        error.other = Month::fromOrdinal(file.first.ordinal() - 1);
        return detail::placedAt(std::move(error), file, 0);
    }
    for (std::size_t k = 0; k < file.figures.size(); ++k) {
        const Month month = Month::fromOrdinal(file.first.ordinal() + int(k));
        if (month.ordinal() < end) {
            const IndexSource& shipped = sources_[std::size_t(month.ordinal() - first_)];
            // A repeated month is accepted only if it agrees exactly. A base 1992 month is refused
            // even when the figures match, since the file's are read as base 2025.
            if (shipped.figure != file.figures[k] || !shipped.base2025) {
                Error error;
                error.fault = shipped.base2025 ? Fault::Contradiction : Fault::BeforeBase;
                error.month = month;
                error.text = detail::figureText(file.figures[k], ",");
                error.figure = detail::figureText(shipped.figure, ",");
                return detail::placedAt(std::move(error), file, k);
            }
            // Appending a month already held would shift the place of every later one.
            continue;
        }
        // The file's figures follow each other; its first new month must
        // follow the last shipped one too (both base 2025).
        if (k == 0 && sources_.back().base2025)
            if (std::optional<Error> jump = detail::jump(month, sources_.back().figure, file.figures[k]))
                return detail::placedAt(std::move(*jump), file, k);
        series.sources_.push_back(base2025Source(month, file.figures[k]));
    }
    return series;
}

std::optional<IndexSource> Series::source(Month month) const
{
    if (!contains(month))
        return std::nullopt;
    return sources_[std::size_t(month.ordinal() - first_)];
}

Result<Month> Series::checked(Month month) const
{
    if (contains(month))
        return month;
    Error error = rangeError(Fault::MonthOutOfRange, *this);
    error.month = month;
    return error;
}

// Text that does not parse and a month outside the series are separate failures: the first carries
// the text and its form, the second, from checked(), carries the month. The ledger parser only
// says that it failed, so the reason is sought in the text again.
Result<Month> Series::month(std::string_view text, MonthForm form) const
{
    const std::optional<Month> read = form == MonthForm::Iso ? parseMonth(text) : parseLedgerMonth(text);
    if (!read) {
        Error error = rangeError(form == MonthForm::Iso ? Fault::MonthMalformed : ledgerMonthFault(text), *this);
        error.text = std::string(text);
        error.form = form;
        return error;
    }
    return checked(*read);
}

std::string indexText(Index index, std::string_view decimalSeparator)
{
    return detail::unitsText(index.units, kIndexScale, separatorOrPoint(decimalSeparator));
}

// The months may come in either order, and equal months give 0. If both lie outside the series,
// the error is about the first.
Result<Variation> variation(const Series& series, Month from, Month to)
{
    // This check must stay ahead of the source() calls below, whose results are dereferenced
    // without a test.
    for (Month month : {from, to})
        if (const Result<Month> checked = series.checked(month); !checked)
            return checked.error();
    Variation result;
    result.from = from;
    result.to = to;
    result.fromSource = *series.source(from);
    result.toSource = *series.source(to);
    // The coefficient comes in only when the bases differ; two base 2025 months are compared by
    // their published figures.
    result.linked = result.fromSource.base2025 != result.toSource.base2025;
    // Twelve decimals: a figure's six, times the coefficient's six or 10^6.
    const auto compared = [&](const IndexSource& source) {
        // A figure of 100.5 with a coefficient of 1.5 gives 100500000 x 1500000 = 150750000000000,
        // which is 150.75 at twelve decimals.
        return Index{Units(source.figure) * (result.linked && source.base2025 ? source.coefficient : kMillion)};
    };
    result.fromIndex = compared(result.fromSource);
    result.toIndex = compared(result.toSource);
    // (B / A - 1) x 1000 tenths = 1000 (B - A) / A, rounded half away from
    // zero on the remainder: exact, whatever the digits.
    const Units a = result.fromIndex.units;
    const Units b = result.toIndex.units;
    // The sign is set aside and the smaller taken from the larger, so rises and falls round alike.
    const bool negative = b < a;
    const Units numerator = 1000 * (negative ? a - b : b - a);
    // With A = 200 and B = 207.3, 7300 / 200 is 36 with 100 left over; twice 100 reaches 200, so
    // the result is 37, or 3.7 %. The first index is the divisor and must not be zero.
    Units tenths = numerator / a;
    if (2 * (numerator % a) >= a)
        ++tenths;
    result.tenths = negative ? -int(tenths) : int(tenths);
    return result;
}

std::string percentText(int tenths, std::string_view decimalSeparator)
{
    const int magnitude = std::abs(tenths);
    // The sign is written apart because -5 / 10 is 0 in whole numbers and would lose it: -5 has to
    // read -0.5.
    std::string text = tenths < 0 ? "-" : "";
    return text.append(std::to_string(magnitude / 10))
        .append(separatorOrPoint(decimalSeparator))
        .append(1, char('0' + magnitude % 10));
}

// The decimal comma is fixed, as the sentence is Spanish; the caller chooses only what stands
// before the percent sign.
std::string variationSentence(const Variation& variation, std::string_view space)
{
    return "IPC general, de " + spanishText(variation.from) + " a " + spanishText(variation.to) + ": "
           + percentText(variation.tenths, ",") + std::string(space) + "%";
}

// Writes at least three decimals and keeps any beyond them: "103" becomes "103.000" and "103.25"
// becomes "103.250". The separator is settled first because the same string is searched for
// afterwards.
std::string publishedText(std::uint64_t millionths, std::string_view decimalSeparator)
{
    const std::string_view separator = separatorOrPoint(decimalSeparator);
    std::string text = detail::figureText(millionths, separator);
    std::size_t point = text.find(separator);
    if (point == std::string::npos) {
        point = text.size();
        text += separator;
    }
    // The decimals follow the separator, however many bytes it takes.
    const std::size_t decimals = point + separator.size();
    while (text.size() - decimals < 3)
        text += '0';
    return text;
}

// The product with the coefficient is shown only for the base 2025 end of a linked pair, so at
// most one of the two descriptions has it.
std::string indexDescription(const Variation& variation, bool to, std::string_view decimalSeparator)
{
    const IndexSource& source = to ? variation.toSource : variation.fromSource;
    std::string text =
        publishedText(source.figure, decimalSeparator) + (source.base2025 ? " (base 2025)" : " (base 1992)");
    if (variation.linked && source.base2025) {
        const Month month = to ? variation.to : variation.from;
        // The name is cut at its first space to leave out the year, since the coefficient serves
        // that month in any year.
        const std::string name = spanishText(month);
        text += " × " + publishedText(source.coefficient, decimalSeparator) + " (coeficiente de enlace de "
                + name.substr(0, name.find(' '))
                + ") = " + indexText(to ? variation.toIndex : variation.fromIndex, decimalSeparator);
    }
    return text;
}

// When the pair is not linked both months share a base, so looking at one is enough. January 2002
// is written into the sentence, not taken from the series, and must agree with where the shipped
// base 2025 begins.
std::string methodSentence(const Variation& variation)
{
    if (!variation.linked)
        return variation.fromSource.base2025
                   ? "Los dos meses son de la base 2025 del INE: se comparan sus índices publicados, sin coeficiente."
                   : "Los dos meses son de la base 1992 del INE: se comparan sus índices publicados.";
    return "Los meses quedan a ambos lados de enero de 2002: el índice en base 2025 se lleva a la base 1992 "
           "multiplicándolo por el coeficiente de enlace de su mes, y se compara con el índice en base 1992.";
}

namespace detail {

namespace decimal = conversion::decimal;

// Returns false with out untouched when the input is beyond its limits, so the caller can still
// take the general path. Variation and rate go into a single quotient, rounded once.
bool updatedFast(legal::Number amount, const Step& step, std::string_view decimalSeparator, std::string& out)
{
    // The peseta's and the euro's sub-units, which the text's room below holds.
    constexpr int kMaxDecimals = 2;
    // A separator of one character as UTF-8 writes it, whose room is on the
    // stack below; a longer one is left to the general path.
    constexpr std::string_view kWidest = "\xF0\x80\x80\x80";
    std::uint64_t a = 0;
    if (step.decimals > kMaxDecimals || decimalSeparator.size() > kWidest.size()
        || !decimal::smallValue(amount.digits, a))
        return false;
    // The result in units of the target's sub-unit: amount x factor x
    // 10^(decimals - scale - 3), through the rate of 10^-rate.scale.
    const int t = step.decimals - amount.scale - 3;
    const legal::Rate rate = pesetaRate();
    decimal::Wide units = 0;
    bool fits = false;
    // Equal flags mean the same currency on both sides, so no rate is needed. For 1000 pesetas to
    // euros with no variation, t = -1 becomes 2 with the rate's scale, and 1000 x 1000 x 100 /
    // 166386 rounds to 601, that is 6.01.
    if (step.fromEuros == step.toEuros)
        fits = decimal::roundedQuotient(a, step.factor, t, 1, units);
    else if (step.toEuros)
        fits = decimal::roundedQuotient(a, step.factor, t + rate.scale, std::uint32_t(rate.digits), units);
    else
        fits = decimal::roundedQuotient(a, std::uint64_t(step.factor) * std::uint64_t(rate.digits), t - rate.scale, 1,
                                        units);
    if (!fits)
        return false;
    // The limits tested at the top are what make this room enough; raise them together. The length
    // comes from the end that writeUnits returns.
    char text[decimal::unitsRoom(kMaxDecimals, kWidest)];
    out.append(text,
               std::size_t(decimal::writeUnits(text, units, step.decimals, amount.negative, decimalSeparator) - text));
    return true;
}

std::string updatedGeneral(legal::Number amount, const Step& step, std::string_view decimalSeparator)
{
    const legal::Rate rate = pesetaRate();
    const int decimals = step.decimals;
    const decimal::Precision precision{decimals, 0};
    const int power = -amount.scale - 3;
    // The Decimal values point at digits held in these strings, so both must outlive them. There
    // are two because the second quotient reads the product while writing its own digits.
    std::string room;
    std::string productRoom;
    decimal::Decimal value;
    auto quotient = [&](std::string& into, std::string_view digits, std::uint32_t times, std::uint32_t divisor,
                        int at) {
        into.resize(decimal::quotientRoom(digits.size(), divisor, at, precision));
        return decimal::quotient(digits, times, divisor, at, precision, into.data());
    };
    if (step.fromEuros == step.toEuros) {
        value = quotient(room, amount.digits, step.factor, 1, power);
    } else if (step.toEuros) {
        // x (1000 + t) / 1000 / (166386 / 1000) = x (1000 + t) / 166386
        value = quotient(room, amount.digits, step.factor, std::uint32_t(rate.digits), power + rate.scale);
    } else {
        // Done in two steps because 1037 x 166386 is already far above the multiplier
        // decimal::quotient takes. The product's digits are then read as a whole number, so its
        // power is exponent less count: "1037" with exponent 2 is 1037 x 10^-2.
        const decimal::Decimal product = quotient(productRoom, amount.digits, step.factor, 1, power);
        value = quotient(room, {product.digits, std::size_t(product.count)}, std::uint32_t(rate.digits), 1,
                         product.exponent - product.count - rate.scale);
    }
    // The quotients see digits only, so the sign is put back before the text is written.
    value.negative = amount.negative;
    decimal::roundToDecimals(value, decimals);
    // Room is measured after rounding, as a carry from 9.996 to 10.00 adds a digit, and then cut
    // to what was written.
    std::string out(decimal::fixedRoom(value, decimals, decimalSeparator), '\0');
    out.resize(std::size_t(decimal::writeFixed(out.data(), value, decimals, decimalSeparator) - out.data()));
    return out;
}

} // namespace detail

// An empty result means success, with the text added after whatever out already held. Both errors
// return before anything is written.
std::optional<Error> update(legal::Number amount, const legal::Currency& from, const legal::Currency& to, int tenths,
                            std::string_view decimalSeparator, std::string& out)
{
    for (const legal::Currency* currency : {&from, &to}) {
        if (currency->code != "EUR" && currency->code != "ESP") {
            Error error;
            error.fault = Fault::NotUpdatable;
            error.text = std::string(currency->code);
            return error;
        }
    }
    // amount x (1000 + tenths) / 1000, then through the fixed rate, the
    // factors below 10^6 that decimal::quotient takes.
    const long factor = 1000L + tenths;
    // A variation of 37 tenths gives 1037; the largest accepted is 998999 tenths. Callers must not
    // go below -1000, since the factor is passed on unsigned.
    if (factor >= 1000000) {
        Error error;
        error.fault = Fault::VariationTooLarge;
        return error;
    }
    const detail::Step step{legal::isEuro(from), legal::isEuro(to), std::uint32_t(factor), to.decimals};
    const std::string_view separator = separatorOrPoint(decimalSeparator);
    if (!detail::updatedFast(amount, step, separator, out))
        out += detail::updatedGeneral(amount, step, separator);
    return std::nullopt;
}

Result<std::string> update(legal::Number amount, const legal::Currency& from, const legal::Currency& to, int tenths,
                           std::string_view decimalSeparator)
{
    std::string text;
    if (std::optional<Error> error = update(amount, from, to, tenths, decimalSeparator, text))
        return std::move(*error);
    return text;
}

// The converter serves only to read the amount, with amountSeparator; decimalSeparator is for the
// result. Reading comes first, so an unreadable amount is reported ahead of a currency that cannot
// be updated.
Result<std::string> update(std::string_view amount, const legal::Currency& from, const legal::Currency& to, int tenths,
                           char amountSeparator, std::string_view decimalSeparator)
{
    legal::Plan plan;
    plan.from = &from;
    plan.to = &to;
    plan.fromRate = from.rate;
    plan.toRate = to.rate;
    plan.decimalSeparator = amountSeparator;
    plan.separatorChoice = legal::SeparatorChoice::User;
    legal::Converter reader(plan);
    if (const legal::Status status = reader.read(amount); status != legal::Status::Converted) {
        Error error;
        error.fault = Fault::AmountNotRead;
        error.text = std::string(amount);
        error.status = status;
        return error;
    }
    return update(reader.lastAmount(), from, to, tenths, decimalSeparator);
}

} // namespace price_index
