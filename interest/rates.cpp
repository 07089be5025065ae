// SPDX-License-Identifier: MIT
// The table of rates shipped, from data/interes.
#include "interest/interest.h"

#include <cstdlib>
#include <vector>

namespace interest {
namespace {

// Builds the table of rates from the shipped rows and answers which period a day falls in.
// periods() parses the rows on its first call and stops the program unless they run without gap or
// overlap from kFirstDay to 9999-12-31; periodOf() relies on that order for its binary search. The
// rest writes a rate as text and turns kinds into names and words into kinds.
Error textError(Fault fault, std::string_view text)
{
    Error error;
    error.fault = fault;
    error.text = std::string(text);
    return error;
}

} // namespace

namespace {

struct ShippedPeriod {
    std::string_view from;
    std::string_view to; // empty: still in force
    std::string_view legal;
    std::string_view demora;
    std::string_view provision;
    std::string_view note;
    bool legalUnconfirmed;
    bool demoraUnconfirmed;
};

#include "shipped_rates.inc"

// The generator has checked the shape of every figure and date; one that
// still does not read, or periods that do not follow each other, are a fault
// in the data folder, which every test finds.
[[noreturn]] void faultInData()
{
    std::abort();
}

Date shippedDate(std::string_view text)
{
    const Result<Date> date = parseDate(text);
    if (!date)
        faultInData();
    return *date;
}

// "13.125" as the law writes it, in millionths of a percent.
Percent shippedPercent(std::string_view text)
{
    std::int64_t value = 0;
    // -1 until the point is seen, then the count of decimals. A second point or a seventh decimal
    // therefore ends in faultInData().
    int decimals = -1;
    for (char c : text) {
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9' || decimals >= 6)
            faultInData();
        value = value * 10 + (c - '0');
        if (decimals >= 0)
            ++decimals;
    }
    // Scales to six decimals: "13.125" arrives as 13125 with three and becomes 13125000; "4", with
    // no point, becomes 4000000.
    for (int k = decimals < 0 ? 0 : decimals; k < 6; ++k)
        value *= 10;
    return {value};
}

} // namespace

std::span<const Period> periods()
{
    // Built once, at the first call, and kept until the program ends, so spans and references into
    // it stay valid.
    static const std::vector<Period> table = [] {
        std::vector<Period> rows;
        for (const ShippedPeriod& row : kShippedPeriods) {
            Period period;
            period.from = shippedDate(row.from);
            // A period still in force gets a last day like the others, so comparisons need no
            // special case.
            period.to = row.to.empty() ? Date{9999, 12, 31} : shippedDate(row.to);
            period.legal = shippedPercent(row.legal);
            period.demora = shippedPercent(row.demora);
            period.provision = row.provision;
            period.note = row.note;
            period.legalUnconfirmed = row.legalUnconfirmed;
            period.demoraUnconfirmed = row.demoraUnconfirmed;
            // After a period ending 1998-12-31 the next must start on 1999-01-01.
            const Date expected = rows.empty() ? kFirstDay : rows.back().to.next();
            if (period.from != expected || period.to < period.from)
                faultInData();
            rows.push_back(period);
        }
        // Also guarantees at least one row, which size() - 1 in periodOf() needs.
        if (rows.empty() || rows.back().to != Date{9999, 12, 31})
            faultInData();
        return rows;
    }();
    return table;
}

// Finds the last period that starts on or before the day. A day before kFirstDay gets the first
// period, not an error.
const Period& periodOf(Date day)
{
    const std::span<const Period> table = periods();
    std::size_t low = 0;
    std::size_t high = table.size() - 1;
    while (low < high) {
        // Rounded up: with low 3 and high 4, rounding down would give 3 and low would never move.
        const std::size_t middle = (low + high + 1) / 2;
        if (table[middle].from <= day)
            low = middle;
        else
            high = middle - 1;
    }
    return table[low];
}

std::string percentText(Percent rate, std::string_view decimalSeparator)
{
    std::string text = std::to_string(rate.millionths / 1000000);
    // The added million keeps leading zeros: a remainder of 50000 becomes 1050000, then "050000",
    // and "05" once trimmed.
    std::string decimals = std::to_string(1000000 + rate.millionths % 1000000).substr(1);
    while (!decimals.empty() && decimals.back() == '0')
        decimals.pop_back();
    if (!decimals.empty())
        text.append(decimalSeparator.empty() ? std::string_view(".") : decimalSeparator).append(decimals);
    return text + "\u00a0%";
}

std::string_view kindName(Kind kind)
{
    switch (kind) {
    case Kind::Legal: return "interés legal del dinero";
    case Kind::Demora: return "interés de demora tributario";
    case Kind::Procesal: return "interés procesal (mora procesal)";
    }
    return {};
}

Result<Kind> parseKind(std::string_view text)
{
    if (text == "legal")
        return Kind::Legal;
    if (text == "demora")
        return Kind::Demora;
    if (text == "procesal")
        return Kind::Procesal;
    return textError(Fault::KindUnknown, text);
}

} // namespace interest
