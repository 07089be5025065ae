// SPDX-License-Identifier: MIT
#include "price_index/answer.h"

#include "conversion/answer.h"
#include "conversion/legal.h"
#include "conversion/words.h"
#include "price_index/record.h"

namespace price_index {

// The two currencies differ in their upper end and start, not in `first`: an amount in euros may
// be of a month before the euro. With a series ending in October 2026, pesetas get December 2001
// as both `last` and `start`, euros get October 2026 and January 2002.
AmountMonths amountMonths(bool euros, const Series& series)
{
    const Month lastPeseta = Month::fromOrdinal(kFirstEuroMonth.ordinal() - 1);
    const Month last = euros ? series.last() : std::min(series.last(), lastPeseta);
    const Month edge = euros ? std::max(kFirstEuroMonth, series.first()) : std::min(lastPeseta, series.last());
    // The outer min matters only for euros: in a series that ends before the first euro month,
    // `edge` would otherwise lie past `last`.
    return {series.first(), last, std::min(edge, series.last())};
}

std::string shownAmount(const UpdateRequest& request)
{
    return conversion::shownAmount(request.amount, request.amountInEuros, request.decimalSeparator);
}

Result<UpdateAnswer> answer(const UpdateRequest& request)
{
    // Dereferenced unchecked, so `request.series` must not be null.
    const Series& series = *request.series;
    // Qualified because the local variable hides the function of the same name.
    const Result<Variation> variation = price_index::variation(series, request.from, request.to);
    if (!variation)
        return variation.error();
    const std::string& separator = request.decimalSeparator;
    // The source currency is the one the request states, whatever its month; the target follows
    // from the month updated to.
    const legal::Currency& from = *legal::findCurrency(request.amountInEuros ? "EUR" : "ESP");
    const legal::Currency& to = currencyInForce(request.to);
    // The amount is read with a point but the result is written with the request's separator, so
    // `updated` needs no further conversion below.
    const Result<std::string> updated = update(request.amount, from, to, variation->tenths, '.', separator);
    if (!updated)
        return updated.error();

    UpdateAnswer answer;
    answer.variation = *variation;
    answer.updatedInEuros = legal::isEuro(to);
    answer.amount = conversion::amountAsRead(request.amount, separator);
    answer.amountShown = shownAmount(request);
    // `last` picks the month and its index description together, so a line cannot pair one month
    // with the other's figure.
    const auto indexLine = [&](bool last) {
        return "Índice de " + spanishText(last ? variation->to : variation->from) + ": "
               + indexDescription(*variation, last, separator);
    };
    answer.fromIndexLine = indexLine(false);
    answer.toIndexLine = indexLine(true);
    answer.variationLine = variationSentence(*variation, kNoBreakSpace);
    answer.updated = *updated;
    answer.updatedShown = conversion::shownAmount(answer.updated, answer.updatedInEuros, separator);
    if (request.words && request.words->available())
        answer.updatedWords = conversion::inWords(*request.words, answer.updated, separator, to);
    // The justificante names the user's file only when the update took
    // figures from it: a series that ends where the shipped one does used
    // none of them.
    const bool fileUsed = !request.dataFile.empty() && series.last() != Series::shipped().last();
    // Built once the fields it copies from `answer` are set; designated initialisers must keep the
    // order in which the page's data declares them.
    answer.page = record::updatePage({
        .when = conversion::record::whenText(request.when),
        .amount = answer.amount,
        .amountInEuros = request.amountInEuros,
        .updatedInEuros = answer.updatedInEuros,
        .variation = *variation,
        .updated = answer.updated,
        .updatedWords = answer.updatedWords,
        .latest = series.last(),
        .dataFile = fileUsed ? request.dataFile : std::string(),
        .decimalSeparator = separator,
        .program = request.program,
    });
    // Takes the same moment as the page, so the file's name and its contents agree.
    answer.fileName = conversion::record::fileName("justificante-ipc", request.when);
    return answer;
}

} // namespace price_index
