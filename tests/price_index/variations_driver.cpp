// SPDX-License-Identifier: MIT
// Reads pairs of months "AAAA-MM AAAA-MM", one a line, and writes for each
// both indices and the one-decimal variation as the library computes them:
// "1987-04 1997-04 41.871 68.04 625". check_variations.py compares these
// lines with its own exact computation from data/ipc.
#include "price_index/price_index.h"

#include <iostream>
#include <string>

int main()
{
    const price_index::Series& series = price_index::Series::shipped();
    std::string from;
    std::string to;
    while (std::cin >> from >> to) {
        const auto a = series.month(from, price_index::MonthForm::Iso);
        const auto b = series.month(to, price_index::MonthForm::Iso);
        if (!a || !b) {
            std::cerr << price_index::message(a ? b.error() : a.error()) << '\n';
            return 1;
        }
        const auto v = price_index::variation(series, *a, *b);
        std::cout << from << ' ' << to << ' ' << price_index::indexText(v->fromIndex, '.') << ' '
                  << price_index::indexText(v->toIndex, '.') << ' ' << v->tenths << '\n';
    }
    return 0;
}
