// SPDX-License-Identifier: MIT
// What is done with each amount cambix-convertir reads: converted, or
// refused with a message that shows it as it was written; and counted for
// the totals.
#pragma once

#include "cli/encoding.h"
#include "cli/ipc_data.h"
#include "cli/output.h"
#include "conversion/legal.h"
#include "conversion/words.h"
#include "price_index/price_index.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Characters of a text shown in a message, and the bytes kept of it: four
// per character at most in UTF-8, and room to tell that it went on.
inline constexpr std::size_t kShownLength = 60;
inline constexpr std::size_t kShownBytes = 4 * kShownLength + 4;

// Refusals go to standard error, one line each, naming where and what; and
// the totals, when asked for. With `capture`, they go there instead.
class Reporter {
public:
    explicit Reporter(std::string* capture = nullptr)
        : capture_(capture)
    {}

    // "línea 3: <message>"; with no kind, the message alone.
    void refuse(std::string_view kind, long number, std::string_view message);
    // Text as it stands, on standard error.
    void say(std::string_view text);
    int refusals() const { return refusals_; }
    // From now on, messages wait in `queue`; null to stop.
    void waitBehind(Queue* queue) { queue_ = queue; }

private:
    std::string* capture_;
    Queue* queue_ = nullptr;
    int refusals_ = 0;
};

// "«12a»": the text as it was written, in UTF-8, with control characters
// and bytes the encoding does not allow shown as \xNN, and a long text
// shortened.
std::string shown(std::string_view text, Encoding encoding = Encoding::Utf8);

// A row's cell beside its amount, its month (--columna-mes) or its
// currency (--columna-moneda), as its input writes it, and as written,
// quotes and all, for messages.
struct CellText {
    std::string_view text;
    std::string_view asWritten;
};

class WordsAhead;
// How a stream puts a result's words after it: `words` null when it has
// none. The words are in the input's encoding.
using WordsForm = void (*)(Output& out, std::string_view figure, const std::string* words, char delimiter);

// Every amount the streams read goes through here: converted, or refused
// with a message; and counted, when totals were asked for.
class Amounts {
public:
    Amounts(legal::Converter& converter, Reporter& reporter, Encoding encoding, bool totals);

    // Appends the result of `amount` to `result` and returns true; or
    // reports why it is refused, showing `asWritten` (the text as it stands
    // in the input, quotes and all), and returns false. With `month`, the
    // amount is updated from that month, which is refused when it cannot
    // be read as a ledger writes it or has no index. With `currency`, the
    // amount is in the currency it names, which is refused when it names
    // none, or another than the peseta and the euro, or another than the
    // amount's unit.
    bool convert(std::string_view amount, std::string_view asWritten, std::string_view kind, long number,
                 std::string& result, const CellText* month = nullptr, const CellText* currency = nullptr);
    // A row refused before its amount could be read.
    void refuse(std::string_view kind, long number, legal::Status status, std::string_view asWritten);
    void refuseRow(std::string_view kind, long number, std::string_view message);
    // An amount in another currency than the source, named by `code`
    // ("" when its name is shared by several): in words or by its unit.
    void refuseOtherCurrency(std::string_view kind, long number, std::string_view asWritten, std::string_view code);
    // Whether `text` reads as an amount; nothing is counted or reported.
    bool readsAsAmount(std::string_view text);

    // --ipc: each amount is updated with the IPC to `to` instead of only
    // converted, from the month fromMonth() set or its own (convert()).
    // With `other`, a converter whose source is the other of the peseta and
    // the euro, each amount's currency is read: its currency cell's, or its
    // unit's, or, when it states none, the one in force in its month; and
    // the totals count those taken so, `byMonthCounted` to say so even when
    // there are none. `data`, where the series comes from, says why a month
    // it lacks is refused (monthMessage()).
    void updateWith(const price_index::Series& series, price_index::Month to, legal::Converter* other,
                    bool byMonthCounted = false, const IpcData* data = nullptr);
    // The month every amount is updated from; it is in the series.
    void fromMonth(price_index::Month month);
    // With --ipc, the month updated to.
    std::optional<price_index::Month> updatedTo() const
    {
        return series_ ? std::optional<price_index::Month>(to_) : std::nullopt;
    }
    // The variation of the amount just updated, as INE writes it: "44,6 %".
    std::string_view variationText() const { return variationText_; }

    // --leer-letra: an amount with letters is read as an amount in words.
    void readWords(bool on) { readWords_ = on; }
    // --en-letra: what writes the results in words; null for none.
    void writeWords(WordsAhead* ahead) { ahead_ = ahead; }
    bool writesWords() const { return ahead_ != nullptr; }
    // Puts the words of a result just converted through `form`, in the
    // output's order: at once, or when they have been written.
    void putInWords(std::string_view result, WordsForm form, char delimiter = 0);

    // The summary asked for with --totales, on standard error; nothing
    // when it was not asked for.
    void printTotals() const;

    // With --totales, a bank export's own totals line ("Total;;1.234,56",
    // ";Saldo final;12.345,67"): a row whose cells other than the amount's
    // are empty but one, which says "Total", "Suma" or "Saldo". Its amount
    // is converted as any other, and left out of the sums: it is the sum
    // of the rows above it, or a balance, not a movement.
    static bool isTotalsLabel(std::string_view cell);
    // The next amount convert() takes is such a line's, at `number`.
    void nextIsTotalsLine() { totalsLine_ = true; }
    bool counting() const { return totals_; }

    Encoding encoding() const { return encoding_; }
    const legal::Plan& plan() const { return converter_->plan(); }
    Reporter& reporter() { return reporter_; }

private:
    std::string_view decoded(std::string_view amount);
    // The amount as the converter reads it: `text` itself, or with
    // --leer-letra the figure of its words. Empty, after reporting it, when
    // the words are refused.
    std::optional<std::string_view> figureOf(std::string_view text, std::string_view asWritten, std::string_view kind,
                                             long number);

    void printUpdateTotals() const;
    // Whether the row's month was read and set; refused otherwise.
    bool rowMonth(const CellText& month, std::string_view kind, long number);
    // Whether the row's currency was read and its reader set; refused otherwise.
    bool rowCurrency(const CellText& currency, std::string_view kind, long number);
    // The reader of amounts in `currency`, the peseta or the euro, with --ipc.
    legal::Converter& readerOf(const legal::Currency& currency);
    // The reader of the other currency than the current amount's, with an
    // open currency (currencyOpen()).
    legal::Converter& otherReader() { return converter_ == &base_ ? *other_ : base_; }
    // Whether the current amount's currency may still be read from its
    // unit or words: with --ipc, and stated neither by --de nor by a cell.
    bool currencyOpen() const { return other_ && !stated_; }
    // Reads the amount as convert() does, under --ipc: a unit of the other
    // updatable currency, when the currency is open, sets its reader.
    legal::Status readForUpdate(std::string_view text);
    // Appends the update of the amount just read to `result`.
    bool appendUpdate(std::string_view asWritten, std::string_view kind, long number, std::string& result);
    // With --ipc, the amount just updated, in the totals.
    void countUpdate(bool currencyWritten);

    legal::Converter* converter_; // the one reading the current amount
    legal::Converter& base_;
    legal::Converter* inForce_; // with --ipc, the reader of the currency in force in the month updated from
    Reporter& reporter_;
    Encoding encoding_;
    bool totals_;
    bool totalsLine_ = false;
    std::vector<long> totalsLines_; // the numbers of the lines left out of the sums
    std::string decoded_;
    std::string scratch_;
    bool readWords_ = false;
    std::string figure_; // of the amount in words being read
    WordsAhead* ahead_ = nullptr;

    // The totals: an exact sum of the amounts read and one of their lawful
    // results, whatever the output shown.
    std::optional<legal::Converter> lawful_;
    long converted_ = 0;
    long refused_ = 0;
    long empty_ = 0;
    legal::Sum amounts_;
    legal::Sum results_;

    // --ipc
    const price_index::Series* series_ = nullptr;
    const IpcData* ipcData_ = nullptr;
    price_index::Month to_;
    legal::Converter* other_ = nullptr; // the other currency's reader, when each amount's is read
    bool byMonthCounted_ = false;
    std::optional<price_index::Month> from_; // of the variation below
    std::optional<price_index::Variation> variation_;
    int tenths_ = 0;
    std::string_view variationText_;
    // A ledger's rows go back and forth between months: each month's
    // variation, and its text, are worked out once, at the first row that
    // has it. One slot a month of the series, so memory does not grow with
    // the input.
    struct KnownVariation {
        price_index::Variation variation;
        std::string text;
    };
    std::vector<std::optional<KnownVariation>> variations_;
    bool monthPerRow_ = false;
    // The currency the current row's cell states, and the cell as written;
    // null when it has none.
    const legal::Currency* stated_ = nullptr;
    std::string_view statedCell_;
    bool wordsNamed_ = false; // the current amount's words name its currency
    // The last currency cell read, and the currency it names.
    std::string lastCurrencyCell_;
    const legal::Currency* lastCurrency_ = nullptr;
    // The totals of an update, by currency: the peseta's first, the euro's.
    struct ByCurrency {
        long rows = 0;
        legal::Sum amounts;
        long byMonth = 0;     // that stated no currency, outside the months of both
        long byMonthBoth = 0; // that stated none, in the months of both
    };
    std::array<ByCurrency, 2> byCurrency_;
};

} // namespace cli
