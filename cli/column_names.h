// SPDX-License-Identifier: MIT
// A column asked for by name (--columna Débito) and the names of a
// header, compared as a reader sees them rather than byte by byte: blanks
// at either end do not count, nor how an accented letter is encoded (one
// composed character, or a letter and a combining mark, as macOS and some
// exports write it).
#pragma once

#include <string>
#include <string_view>

namespace cli {

// The form names are compared in: trimmed of spaces, tabs and no-break
// spaces, and in Unicode's NFC for Latin letters with the combining marks
// U+0300-U+036F. Invalid UTF-8 is kept as it is.
std::string columnKey(std::string_view utf8);

// Why `header`, a header's name, is not `wanted`, when they are close
// enough for the user to have meant it: "en mayúsculas y minúsculas", "en
// los acentos", "en los espacios" or a mix of them. "" when they are not
// close. Both are columnKey()s.
std::string howNamesDiffer(std::string_view wanted, std::string_view header);

// The columns the command line names, each with what it holds as the
// messages say it: the parser and the CSV reader name them alike.
struct ColumnRole {
    std::string_view option;
    std::string_view what;
};
inline constexpr ColumnRole kAmountColumn{"--columna", "el importe"};
inline constexpr ColumnRole kMonthColumn{"--columna-mes", "el mes"};
inline constexpr ColumnRole kCurrencyColumn{"--columna-moneda", "la moneda"};

// Two options that name one column, the `column`th from 1, where each needs
// its own: "--columna-mes y --columna nombran la misma columna, la 2: el mes
// y el importe van en columnas distintas."
std::string sameColumnMessage(const ColumnRole& role, const ColumnRole& otherRole, long column);

} // namespace cli
