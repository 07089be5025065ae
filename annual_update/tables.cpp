// SPDX-License-Identifier: MIT
#include "annual_update/detail/tables.h"

#include <cstdlib>
#include <vector>

namespace annual {
namespace {

// One month of the IRAV table, its figure still text; hundredthsOf turns it into a number when the
// table is first asked for.
struct ShippedIrav {
    int year;
    int month;
    std::string_view figure;
};

// One cap row, text throughout except the line number. capRules gives the columns their types: an
// empty to, signedFrom or signedBefore sets no limit, and a landlord, agreement or rent word
// outside the known ones becomes Any.
struct ShippedCap {
    std::string_view from;
    std::string_view to;
    std::string_view cap;
    std::string_view appliesTo;
    std::string_view norm;
    std::string_view signedFrom;
    std::string_view signedBefore;
    std::string_view landlord;
    std::string_view agreement;
    std::string_view rent;
    std::string_view name;
    std::size_t line;
};

#include "shipped_tables.inc"

// The generator has checked every shape; a text that still does not read is
// a fault in the data folder, which every test finds.
[[noreturn]] void badData()
{
    std::abort();
}

// "2.20", "-0.10", "2", "2.5": a percent of at most two decimals, in hundredths.
std::int64_t hundredthsOf(std::string_view text)
{
    // The sign is kept apart because "-0.10" has a whole part of 0, which cannot carry it.
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    // -1 means no point seen yet; from 0 on it counts decimals, so a second point or a third
    // decimal ends in badData.
    int decimals = -1;
    for (char c : text) {
        if (c == '.' && decimals < 0) {
            decimals = 0;
        } else if (c >= '0' && c <= '9' && decimals < 2) {
            if (decimals < 0) {
                whole = whole * 10 + (c - '0');
            } else {
                fraction = fraction * 10 + (c - '0');
                ++decimals;
            }
        } else {
            badData();
        }
    }
    // "2.5" leaves fraction at 5 after one decimal; it has to count as 50 for the value to be 250.
    if (decimals == 1)
        fraction *= 10;
    const std::int64_t value = whole * 100 + fraction;
    return negative ? -value : value;
}

// An empty text is a date left open; any other text must parse, so a mistyped limit aborts instead
// of passing for no limit.
std::optional<Date> optionalDate(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const std::optional<Date> date = parseDate(text);
    if (!date)
        badData();
    return date;
}

std::vector<std::int64_t> iravTable()
{
    std::vector<std::int64_t> values;
    const Month first{kShippedIrav[0].year, kShippedIrav[0].month};
    for (const ShippedIrav& row : kShippedIrav) {
        // values.size() is the index of this row, so a gap, a repeated month or a wrong order
        // aborts. irav and lastIrav count on this when they turn months into positions and back.
        if (Month{row.year, row.month}.ordinal() != first.ordinal() + int(values.size()))
            badData();
        values.push_back(hundredthsOf(row.figure));
    }
    return values;
}

const std::vector<std::int64_t>& iravValues()
{
    // Built on the first call and kept until the program ends, so the reference stays valid.
    static const std::vector<std::int64_t> values = iravTable();
    return values;
}

} // namespace

Month firstIrav()
{
    return {kShippedIrav[0].year, kShippedIrav[0].month};
}

Month lastIrav()
{
    // With a first month of January and three figures, the last is January + 3 - 1, which is
    // March.
    return Month::fromOrdinal(firstIrav().ordinal() + int(iravValues().size()) - 1);
}

std::optional<std::int64_t> irav(Month month)
{
    // The range test comes first: a month before the table would give a negative difference and,
    // as std::size_t, a huge index.
    if (month < firstIrav() || month > lastIrav())
        return std::nullopt;
    return iravValues()[std::size_t(month.ordinal() - firstIrav().ordinal())];
}

namespace detail {

std::span<const CapRule> capRules()
{
    static const std::vector<CapRule> rules = [] {
        std::vector<CapRule> read;
        for (const ShippedCap& row : kShippedCaps) {
            CapRule rule;
            rule.from = optionalDate(row.from).value_or(Date{});
            rule.to = optionalDate(row.to);
            // An IRAV row has no figure of its own; the 0 is a placeholder, and lowestCap looks up
            // the value for the month compared.
            rule.irav = row.cap == "IRAV";
            rule.hundredths = rule.irav ? 0 : hundredthsOf(row.cap);
            rule.appliesTo = row.appliesTo;
            rule.norm = row.norm;
            rule.signedFrom = optionalDate(row.signedFrom);
            rule.signedBefore = optionalDate(row.signedBefore);
            rule.landlord = row.landlord == "gran_tenedor" ? Landlord::GranTenedor
                            : row.landlord == "otro"       ? Landlord::Other
                                                           : Landlord::Any;
            rule.agreement = row.agreement == "si"   ? Agreement::Agreed
                             : row.agreement == "no" ? Agreement::NotAgreed
                                                     : Agreement::Any;
            rule.rent = row.rent == "sobre_limite" ? Rent::AboveLimit
                        : row.rent == "dentro"     ? Rent::WithinLimit
                                                   : Rent::Any;
            rule.name = row.name;
            rule.line = row.line;
            read.push_back(rule);
        }
        return read;
    }();
    return rules;
}

bool fits(const CapRule& rule, const Lease& lease, Date day)
{
    // The to day still belongs to the rule, whereas a lease signed on the signedBefore day is
    // already outside it.
    if (day < rule.from || (rule.to && day > *rule.to))
        return false;
    if ((rule.signedFrom && lease.signedOn < *rule.signedFrom)
        || (rule.signedBefore && !(lease.signedOn < *rule.signedBefore)))
        return false;
    switch (rule.landlord) {
    case Landlord::Any: break;
    case Landlord::GranTenedor:
        if (!lease.granTenedor)
            return false;
        break;
    case Landlord::Other:
        if (lease.granTenedor)
            return false;
        break;
    }
    switch (rule.agreement) {
    case Agreement::Any: break;
    case Agreement::Agreed:
        if (!lease.pactado)
            return false;
        break;
    case Agreement::NotAgreed:
        if (lease.pactado)
            return false;
        break;
    }
    switch (rule.rent) {
    case Rent::Any: break;
    case Rent::AboveLimit:
        if (!lease.sobreLimite)
            return false;
        break;
    case Rent::WithinLimit:
        if (lease.sobreLimite)
            return false;
        break;
    }
    return true;
}

} // namespace detail
} // namespace annual
