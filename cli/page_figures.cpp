// SPDX-License-Identifier: MIT
#include "cli/page_figures.h"

#include "conversion/record.h"

#include <algorithm>

namespace cli::page {

namespace {

// The blanks people group thousands with on a page: a space, a no-break
// space, a narrow no-break space.
std::size_t blankAt(std::string_view text, std::size_t at)
{
    // Both no-break spaces take more than one byte in UTF-8, so the result is a length in bytes,
    // which the caller adds to its position. At the end of the text, substr gives an empty view
    // and the answer is 0.
    for (std::string_view blank : {std::string_view(" "), std::string_view("\u00A0"), std::string_view("\u202F")})
        if (text.substr(at, blank.size()) == blank)
            return blank.size();
    return 0;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string withoutBlankGrouping(std::string_view text)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isDigit(text[i])) {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        out.append(text.substr(i, end - i));
        // Only a run of one to three digits can open a grouped figure: "1234 567" keeps its blank.
        if (end - i <= 3) {
            for (;;) {
                const std::size_t blank = blankAt(text, end);
                const std::size_t group = end + blank;
                // The length is checked before any digit is indexed. A fourth digit rules the
                // group out, so "1 0000" stays as it is.
                if (blank == 0 || group + 3 > text.size() || !isDigit(text[group]) || !isDigit(text[group + 1])
                    || !isDigit(text[group + 2]) || (group + 3 < text.size() && isDigit(text[group + 3])))
                    break;
                out.append(text.substr(group, 3));
                end = group + 3;
            }
        }
        // A blank that joined no group is still at `end`, and the next turn copies it as an
        // ordinary character.
        i = end;
    }
    return out;
}

std::string readable(std::string_view figure)
{
    const std::size_t start = figure.starts_with('-') ? 1 : 0;
    // Counts the whole digits without sign or decimals; with no comma, find gives npos and min
    // falls back to the size. "-7632,85" gives 5 - 1 = 4 and stays ungrouped.
    const std::size_t whole = std::min(figure.find(','), figure.size()) - start;
    return whole > 4 ? legal::grouped(figure, ",") : std::string(figure);
}

std::string shownWithUnit(std::string_view figure, const legal::Currency& unit)
{
    return readable(figure) + " " + std::string(unit.names.plural);
}

void setRate(legal::Rate rate, Figures& figures)
{
    figures.rate = conversion::rateText(rate, ",", conversion::RateDecimals::AsNeeded);
    figures.lawfulRate = rate == legal::findCurrency("ESP")->rate;
    figures.rateNote = conversion::record::rateNote(rate, ",");
}

bool setConverted(const legal::Plan& plan, std::string_view amount, Figures& figures)
{
    // The results wait here until all three conversions succeed, so a failure leaves `figures`
    // untouched. Their order is that of `outputs`.
    std::string texts[3];
    const legal::Output outputs[3] = {legal::Output::Lawful, legal::Output::Cut, legal::Output::Exact};
    for (int i = 0; i < 3; ++i) {
        legal::Plan asked = plan;
        asked.output = outputs[i];
        if (legal::Converter(asked).convert(amount, texts[i]) != legal::Status::Converted)
            return false;
    }
    figures.from = std::string(plan.from->code);
    figures.to = std::string(plan.to->code);
    figures.payable = std::move(texts[0]);
    figures.shown = std::move(texts[1]);
    figures.full = std::move(texts[2]);
    // Reads the figure from its new place, as the entries of `texts` have been moved from.
    figures.payableText = shownWithUnit(figures.payable, *plan.to);
    figures.shownText = shownWithUnit(figures.shown, *plan.to);
    figures.fullText = shownWithUnit(figures.full, *plan.to);
    return true;
}

} // namespace cli::page
