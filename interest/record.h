// SPDX-License-Identifier: MIT
// What the "Liquidación de intereses" says: the principal, the dates and the
// kind; every stretch with its rate and provision, and every payment, in
// one table; the totals; the change-over sentence where the peseta enters;
// the rules applied, each with its article; the rates the table does not
// confirm; and the footer. The desktop draws it over as many A4 pages as it
// needs and the web page prints it: one wording for both.
//
// Nothing here computes: every figure and sentence is the Answer's, as
// liquidate() gave it. Texts are UTF-8.
#pragma once

#include "conversion/record.h"
#include "interest/interest.h"

#include <string_view>

namespace interest::record {

inline constexpr std::string_view kTitle = "Liquidación de intereses";

// `when`: conversion::record::whenText; `program`: "Cambix 1.0.0".
conversion::record::Page liquidationPage(const Answer& answer, std::string_view when, std::string_view program);

} // namespace interest::record
