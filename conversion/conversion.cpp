// SPDX-License-Identifier: MIT
// The entry points: the lawful converter (legal.h) in the window grammar,
// between the peseta at the window's rate and the euro.
#include "conversion/conversion.h"

#include "conversion/detail/decimal.h"
#include "conversion/detail/window_grammar.h"
#include "conversion/legal.h"

namespace conversion {
namespace {

// Both shown() and detailed() build their converter from this plan, so the plain and the detailed
// text follow the same rates, cut and grammar.
legal::Plan windowPlan(Direction direction, Rate rate, std::string_view decimalSeparator)
{
    // Looked up once, on the first call; the pointers lead into a constant table and stay valid.
    // Both codes must keep their rows there, as neither result is tested for null before
    // euro->rate is read.
    static const legal::Currency* const peseta = legal::findCurrency("ESP");
    static const legal::Currency* const euro = legal::findCurrency("EUR");
    const bool toEuros = direction == Direction::PesetasToEuros;
    legal::Plan plan;
    plan.from = toEuros ? peseta : euro;
    plan.to = toEuros ? euro : peseta;
    // The caller's rate goes with the peseta to whichever side it stands on; the euro side takes
    // its rate from the table.
    plan.fromRate = toEuros ? rate : euro->rate;
    plan.toRate = toEuros ? euro->rate : rate;
    plan.output = legal::Output::Cut;
    plan.grammar = legal::Grammar::Window;
    plan.shownSeparator = decimalSeparator;
    return plan;
}

Outcome outcomeOf(legal::Status status)
{
    switch (status) {
    case legal::Status::Converted: return Outcome::Result;
    case legal::Status::Malformed: return Outcome::Malformed;
    // Any status without a case above also ends here.
    default: return Outcome::Refusal; // Empty: a zero amount or rate
    }
}

Conversion shown(Direction direction, std::string_view amount, Rate rate, std::string_view decimalSeparator)
{
    legal::Converter converter(windowPlan(direction, rate, decimalSeparator));
    Conversion result{Outcome::Result, {}};
    // convert() fills the text and its status decides the outcome, so the Result set above is only
    // a starting value.
    result.outcome = outcomeOf(converter.convert(amount, result.text));
    return result;
}

Detail detailed(Direction direction, std::string_view amount, Rate rate, std::string_view decimalSeparator)
{
    legal::Converter converter(windowPlan(direction, rate, decimalSeparator));
    Detail result{Outcome::Result, {}, {}, {}};
    // One call fills all three texts, so they come from the same reading of the amount.
    result.outcome = outcomeOf(converter.convertDetail(amount, result.text, result.fullText, result.paymentText));
    return result;
}

} // namespace

std::optional<Rate> rateFromDigits(std::string_view digits)
{
    return readRate(digits, RateGrammar::Field);
}

std::string cutToThreeDecimals(std::string_view text, std::string_view decimalSeparator)
{
    // Must come before the cut: an empty separator would be found at position 0, and "12345" would
    // shrink to "123".
    const std::string_view separator = separatorOrPoint(decimalSeparator);
    decimal::Room cut(decimal::cutRoom(text, separator));
    // writeCut() returns the end of its text, so the string is built from a pair of pointers,
    // copied before the room goes. "-1234.56789" keeps 5 + 1 + 3 characters: "-1234.567".
    return std::string(cut.data(), decimal::writeCut(cut.data(), text, separator));
}

Conversion pesetasToEuros(std::string_view amount, Rate rate, std::string_view decimalSeparator)
{
    return shown(Direction::PesetasToEuros, amount, rate, decimalSeparator);
}

Conversion eurosToPesetas(std::string_view amount, Rate rate, std::string_view decimalSeparator)
{
    return shown(Direction::EurosToPesetas, amount, rate, decimalSeparator);
}

Detail pesetasToEurosDetail(std::string_view amount, Rate rate, std::string_view decimalSeparator)
{
    return detailed(Direction::PesetasToEuros, amount, rate, decimalSeparator);
}

Detail eurosToPesetasDetail(std::string_view amount, Rate rate, std::string_view decimalSeparator)
{
    return detailed(Direction::EurosToPesetas, amount, rate, decimalSeparator);
}

} // namespace conversion
