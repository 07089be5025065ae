// SPDX-License-Identifier: MIT
// How a CSV input is laid out, as the command line says: what the CSV
// converter needs to find the amount's column and the rows.
#pragma once

#include <string_view>

namespace cli {

struct CsvLayout {
    char delimiter = ';';
    bool delimiterChosen = false; // if not, a UTF-16 input is read with tabs, as Excel writes it
    long columnNumber = 1;        // 1-based; 0 when the column is named
    std::string_view columnName;  // a header's field
    // --columna-mes: the column of each row's month, as the amount's.
    bool monthColumn = false;
    long monthColumnNumber = 0;
    std::string_view monthColumnName;
    // --columna-moneda: the column of each row's currency, as the amount's.
    bool currencyColumn = false;
    long currencyColumnNumber = 0;
    std::string_view currencyColumnName;
    bool headerless = false;
    long preamble = 0; // lines before the header, written back as they are
};

} // namespace cli
