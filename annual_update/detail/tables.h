// SPDX-License-Identifier: MIT
// The legal caps on housing rents and the IRAV, as data/lau and data/irav
// give them, read once from the tables generated at build time. Not part of
// the library's interface.
#pragma once

#include "annual_update/annual_update.h"

#include <span>

namespace annual::detail {

enum class Landlord { Any, GranTenedor, Other };
enum class Agreement { Any, Agreed, NotAgreed };
enum class Rent { Any, AboveLimit, WithinLimit };

// One row of data/lau/limites.csv.
struct CapRule {
    Date from;
    std::optional<Date> to;
    bool irav = false;
    std::int64_t hundredths = 0; // when not the IRAV
    std::string_view appliesTo;
    std::string_view norm;
    std::optional<Date> signedFrom;
    std::optional<Date> signedBefore;
    Landlord landlord = Landlord::Any;
    Agreement agreement = Agreement::Any;
    Rent rent = Rent::Any;
    std::string_view name; // "IGC", or empty
    std::size_t line = 0;
};

std::span<const CapRule> capRules();

// What a housing lease's caps turn on.
struct Lease {
    Date signedOn;
    bool granTenedor = false;
    bool pactado = false;
    bool sobreLimite = false;
};

// Whether `rule` caps an update of `lease` that takes effect on `day`.
bool fits(const CapRule& rule, const Lease& lease, Date day);

} // namespace annual::detail
