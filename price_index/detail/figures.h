// SPDX-License-Identifier: MIT
// The figures' one reader and one writer, shared by the shipped table and
// the data files, and the data files' rules the series applies again at
// their seam with it. Not part of the library's interface.
#pragma once

#include "price_index/price_index.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace price_index::detail {

// A positive decimal, in millionths: one to six integer digits, then
// optionally the separator and one to six decimals ("105,123", "15");
// nullopt for anything else, zero included.
std::optional<std::uint64_t> readFigure(std::string_view text, char decimalSeparator);

// units x 10^-scale written exactly, without trailing zeros: "183,60496917",
// "15".
std::string unitsText(Units units, int scale, std::string_view decimalSeparator);

inline std::string figureText(std::uint64_t millionths, std::string_view decimalSeparator)
{
    return unitsText(millionths, kFigureScale, decimalSeparator);
}

// `error` placed at a data file's `k`-th figure: at its line or, in INE's
// JSON, its record.
Error placedAt(Error error, const DataFile& file, std::size_t k);

// Jump, without its place, when `figure`, the index of `month`, changes by
// more than kMaxMonthlyChange from `before`, the month before's; nullopt
// otherwise.
std::optional<Error> jump(Month month, std::uint64_t before, std::uint64_t figure);

} // namespace price_index::detail
