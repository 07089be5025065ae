// SPDX-License-Identifier: MIT
#include "conversion/answer.h"

#include "conversion/legal.h"
#include "conversion/words.h"

namespace conversion {

std::string amountAsRead(std::string_view typed, std::string_view separator)
{
    const std::size_t point = typed.find('.');
    if (point == std::string_view::npos)
        return std::string(typed);
    // For ".5" the part before the point is empty, and without the "0" the figure would start with
    // the separator.
    const std::string whole = point == 0 ? std::string("0") : std::string(typed.substr(0, point));
    const std::string_view decimals = typed.substr(point + 1);
    return decimals.empty() ? whole : whole + std::string(separator) + std::string(decimals);
}

std::string shownAmount(std::string_view typed, bool euros, std::string_view separator)
{
    // The point is already replaced when the figure reaches grouped, so both calls need the same
    // separator: "1234.5" with "," goes in as "1234,5".
    return legal::grouped(amountAsRead(typed, separator), separator) + (euros ? " euros" : " pesetas");
}

std::string inWords(words::Writer& writer, std::string_view figure, std::string_view separator,
                    const legal::Currency& currency)
{
    std::string withComma(figure);
    // An empty separator is found at 0 in any figure, and without its test "1664" would become
    // ",1664". The separator may take several bytes: in "6٫01" it is found at 1 and takes two, so
    // the decimals start at byte 3.
    if (const std::size_t at = figure.find(separator); !separator.empty() && at != std::string_view::npos)
        withComma = std::string(figure.substr(0, at)).append(1, ',').append(figure.substr(at + separator.size()));
    std::string written;
    if (!writer.write(withComma, ',', currency, written))
        return {};
    return written;
}

Answer answer(const Request& request)
{
    const bool toEuros = request.direction == Direction::PesetasToEuros;
    const std::string& separator = request.decimalSeparator;
    const Detail detail = toEuros ? pesetasToEurosDetail(request.amount, request.rate, separator)
                                  : eurosToPesetasDetail(request.amount, request.rate, separator);
    Answer answer;
    answer.outcome = detail.outcome;
    // A refused amount stops here with its outcome alone: amountAsRead counts on the single point
    // at most that a converted amount has.
    if (detail.outcome != Outcome::Result)
        return answer;
    answer.amount = amountAsRead(request.amount, separator);
    answer.unit = toEuros ? "euros" : "pesetas";
    answer.shown = detail.text;
    answer.full = detail.fullText;
    answer.payable = detail.paymentText;
    // The words are of the amount to pay, in the result's currency: EUR when pesetas come in.
    // findCurrency must know both codes, since its result is dereferenced directly.
    if (request.words && request.words->available())
        answer.payableWords =
            inWords(*request.words, answer.payable, separator, *legal::findCurrency(toEuros ? "EUR" : "ESP"));
    answer.fullLine = "Valor completo: " + answer.full + " " + answer.unit;
    answer.payableLine = "A pagar: " + answer.payable + " " + answer.unit;
    answer.rateNote = record::rateNote(request.rate, separator);
    // The page is filled from the answer's own fields, so they must be set before this.
    answer.page = record::conversionPage({
        .direction = request.direction,
        .when = record::whenText(request.when),
        .amount = answer.amount,
        .rate = request.rate,
        .rateTyped = request.rateTyped,
        .full = answer.full,
        .shown = answer.shown,
        .payable = answer.payable,
        .payableWords = answer.payableWords,
        .decimalSeparator = separator,
        .program = request.program,
    });
    answer.fileName = record::fileName("justificante", request.when);
    return answer;
}

} // namespace conversion
