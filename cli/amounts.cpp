// SPDX-License-Identifier: MIT
#include "cli/amounts.h"

#include <utility>

#include "cli/diagnostics.h"
#include "cli/words_ahead.h"

namespace cli {

// Three steps: keep the first 244 bytes, decode them to UTF-8, then cut at 60 characters. The
// quotes put around the result are two bytes each, and rowMonth() counts on that when it takes
// them off again.
std::string shown(std::string_view text, Encoding encoding)
{
    // Noted before the text is cut to kShownBytes, because the decoded string no longer tells that
    // a tail was dropped. A text of 300 bytes is decoded from its first 244, and this flag alone
    // may be what brings the "…".
    const bool shortened = text.size() > kShownBytes;
    std::string decoded;
    appendUtf8(decoded, text.substr(0, kShownBytes), encoding, true);
    // Cut after kShownLength characters, counted in UTF-8 ("\xNN" counts
    // four, which only shortens what is shown).
    std::size_t characters = 0;
    std::size_t cut = 0;
    while (cut < decoded.size() && characters < kShownLength) {
        ++cut;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves past them: "é",
        // two bytes, counts as one character. The cut thus falls between characters and the resize
        // below does not split one.
        while (cut < decoded.size() && (static_cast<unsigned char>(decoded[cut]) & 0xC0) == 0x80)
            ++cut;
        ++characters;
    }
    // Worked out before the resize, after which cut and size would be equal.
    const bool cutHere = cut < decoded.size();
    decoded.resize(cut);
    return "«" + decoded + (shortened || cutHere ? "…»" : "»");
}

void Reporter::refuse(std::string_view kind, long number, std::string_view message)
{
    ++refusals_;
    std::string line;
    // Without a kind the number is dropped too, so callers with no line to name can pass any
    // number.
    if (!kind.empty())
        line = std::string(kind) + " " + std::to_string(number) + ": ";
    line += message;
    say(std::string(kProgram) + ": " + line + "\n");
}

void Reporter::say(std::string_view text)
{
    // The queue comes first, even when there is a capture: while one is set, messages keep their
    // place behind whatever it already holds. Descriptor 2 is the last resort.
    if (queue_)
        queue_->say(text);
    else if (capture_)
        capture_->append(text);
    else
        writeAll(2, text);
}

Amounts::Amounts(legal::Converter& converter, Reporter& reporter, Encoding encoding, bool totals)
    : converter_(&converter)
    , base_(converter)
    , inForce_(&converter)
    , reporter_(reporter)
    , encoding_(encoding)
    , totals_(totals)
{
    // A second converter is needed only when the output asked for is not the lawful one, since the
    // totals add lawful results. Otherwise lawful_ stays empty and convert() adds the very text it
    // appended. The plan is copied, so the caller's converter keeps its own output.
    if (totals_ && converter_->plan().output != legal::Output::Lawful) {
        legal::Plan plan = converter_->plan();
        plan.output = legal::Output::Lawful;
        lawful_.emplace(plan);
    }
}

// An amount in a single-byte encoding, in UTF-8 for the reader: only its
// no-break spaces can make a difference, and only when it is not ASCII.
std::string_view Amounts::decoded(std::string_view amount)
{
    // The view returned is either the argument itself or decoded_, which the next call overwrites.
    // A caller must be done with one decoded cell before decoding another; convert() handles
    // month, currency and amount in turn for that reason.
    if (encoding_ == Encoding::Utf8 || isAscii(amount))
        return amount;
    decoded_.clear();
    appendUtf8(decoded_, amount, encoding_, false);
    return decoded_;
}

std::optional<std::string_view> Amounts::figureOf(std::string_view text, std::string_view asWritten,
                                                  std::string_view kind, long number)
{
    // The unit is taken off before looking for letters, so that a figure with its unit beside it
    // is left to the converter and not read as words.
    if (!readWords_ || !words::hasLetters(legal::withoutUnit(text).text))
        return text;
    figure_.clear();
    words::Reading reading = words::readDeed(text, *converter_, figure_);
    // With the currency still open, an amount in words may belong to either reader. The block may
    // switch converter_, and whatever reads the figure afterwards must go through the one left
    // there.
    if (currencyOpen()) {
        // Words that name the other currency are in it; whether words read
        // in one name it shows in the other's reading of them.
        legal::Converter& other = otherReader();
        if (reading.status == words::Status::OtherCurrency && reading.currency == other.plan().from->code) {
            converter_ = &other;
            figure_.clear();
            reading = words::readDeed(text, *converter_, figure_);
            wordsNamed_ = true;
        } else if (reading.status == words::Status::Read) {
            // The figure is already read; this second reading serves to learn whether the words
            // named a currency. If the other reader rejects them as another currency, they named
            // this one. If it accepts them too, they named none, and countUpdate() may count the
            // row as taken by its month. The probe keeps figure_ intact.
            std::string probe;
            wordsNamed_ = words::readDeed(text, other, probe).status == words::Status::OtherCurrency;
        }
    }
    switch (reading.status) {
    // The view points into figure_ and holds until the next amount in words is read.
    case words::Status::Read: return std::string_view(figure_);
    // Not a refusal: convert() goes on with the empty figure, and the converter's own status
    // decides how the row is counted.
    case words::Status::Empty: return std::string_view();
    case words::Status::Malformed:
        refuseRow(kind, number, shown(asWritten, encoding_) + " no es un importe en letra.");
        return std::nullopt;
    case words::Status::OtherCurrency:
        refuseOtherCurrency(kind, number, asWritten, reading.currency);
        return std::nullopt;
    case words::Status::Disagree:
        refuseRow(kind, number,
                  shown(asWritten, encoding_) + " dice " + figure_ + " en letra y " + std::string(reading.inFigures)
                      + " en cifras.");
        return std::nullopt;
    }
    return std::nullopt;
}

void Amounts::refuseOtherCurrency(std::string_view kind, long number, std::string_view asWritten, std::string_view code)
{
    const std::string what =
        shown(asWritten, encoding_) + " está en " + (code.empty() ? std::string("otra moneda") : std::string(code));
    // A currency cell is tested first because it closes the currency: the message must then set
    // the amount against the cell, not against the plan's source.
    if (stated_) {
        refuseRow(kind, number, what + ", y la columna de la moneda dice " + shown(statedCell_, encoding_) + ".");
    } else if (currencyOpen()) {
        // Under --ipc without --de, any unit is read; only these two update.
        price_index::Error error;
        error.fault = price_index::Fault::NotUpdatable;
        error.text = code.empty() ? "otras monedas" : std::string(code);
        refuseRow(kind, number, shown(asWritten, encoding_) + ": " + price_index::message(error));
    } else {
        refuseRow(kind, number,
                  what + ", y la moneda de origen es " + std::string(converter_->plan().from->code) + ".");
    }
}

// Pointers to the series, the other reader and the data are kept, not copies, so all three must
// outlive the updates. To be called before fromMonth() or a row's month, which read series_ and
// to_.
void Amounts::updateWith(const price_index::Series& series, price_index::Month to, legal::Converter* other,
                         bool byMonthCounted, const IpcData* data)
{
    series_ = &series;
    ipcData_ = data;
    to_ = to;
    other_ = other;
    byMonthCounted_ = other && byMonthCounted;
    variations_.clear(); // of another series or month to
}

void Amounts::fromMonth(price_index::Month month)
{
    // Rows of the same month in a row cost nothing: the variation, its text and inForce_ are still
    // those of that month.
    if (from_ == month)
        return;
    const int first = series_->first().ordinal();
    // Sized once, for the whole series, and not grown later: variationText_ points into a slot,
    // and a reallocation could leave it dangling.
    if (variations_.empty())
        variations_.resize(std::size_t(series_->last().ordinal() - first + 1));
    // The slot is the distance from the first month of the series. If that month has ordinal 100
    // and the last 111, there are 12 slots and ordinal 103 uses slot 3. A month outside the series
    // would index out of the vector, hence the precondition.
    std::optional<KnownVariation>& known = variations_[std::size_t(month.ordinal() - first)];
    // The month is in the series: its variation is always found.
    if (!known) {
        const price_index::Variation variation = *price_index::variation(*series_, month, to_);
        // The separator is a single char with no terminator, so the view is given its length of 1.
        const std::string_view separator(&base_.plan().decimalSeparator, 1);
        known = KnownVariation{variation, price_index::percentText(variation.tenths, separator) + " %"};
    }
    from_ = month;
    // Decides the reader for amounts that state no currency. convert() starts from it on each row,
    // and a cell, a unit or words may then override it.
    inForce_ = &readerOf(price_index::currencyInForce(month));
    variation_ = known->variation;
    tenths_ = known->variation.tenths;
    variationText_ = known->text;
}

bool Amounts::rowMonth(const CellText& month, std::string_view kind, long number)
{
    // Set before the month is read, so that even a refused row makes the totals speak of a
    // variation per row.
    monthPerRow_ = true;
    const price_index::Result<price_index::Month> read =
        series_->month(decoded(month.text), price_index::MonthForm::Ledger);
    if (read) {
        fromMonth(*read);
        return true;
    }
    price_index::Error error = read.error();
    // The month as the input writes it, without the quotes shown() puts around it.
    const std::string asShown = shown(month.asWritten, encoding_);
    // Takes off "«" and "»", two bytes each in UTF-8: «2001-13» is 11 bytes, and the 7 from offset
    // 2 are kept. The "…" of a shortened text stays.
    error.text = asShown.substr(2, asShown.size() - 4);
    refuseRow(kind, number, "el mes: " + (ipcData_ ? monthMessage(*ipcData_, error) : price_index::message(error)));
    return false;
}

legal::Converter& Amounts::readerOf(const legal::Currency& currency)
{
    // Currencies are compared by address, not by code. Anything that is not the base source goes
    // to other_, so when there is one the caller must pass one of the two sources.
    return !other_ || base_.plan().from == &currency ? base_ : *other_;
}

bool Amounts::rowCurrency(const CellText& currency, std::string_view kind, long number)
{
    constexpr std::string_view kNames = "ESP, EUR, pesetas, ptas., pts., euros o €";
    const std::string_view text = decoded(currency.text);
    // A ledger writes its currencies the same way row after row.
    const bool asBefore = lastCurrency_ && text == lastCurrencyCell_;
    const legal::Currency* named = asBefore ? lastCurrency_ : legal::unitAlone(text);
    // Without other_, the base source is the one currency accepted here.
    if (named && (named == base_.plan().from || (other_ && named == other_->plan().from))) {
        if (!asBefore) {
            lastCurrencyCell_.assign(text);
            lastCurrency_ = named;
        }
        stated_ = named;
        // A view of the caller's cell, kept for the message of refuseOtherCurrency(). It has to
        // stay alive until convert() returns.
        statedCell_ = currency.asWritten;
        converter_ = &readerOf(*named);
        return true;
    }
    if (named) {
        price_index::Error error;
        error.fault = price_index::Fault::NotUpdatable;
        error.text = std::string(named->code);
        refuseRow(kind, number,
                  "la moneda " + shown(currency.asWritten, encoding_) + ": " + price_index::message(error));
    } else if (legal::withoutBlanks(text).empty()) {
        // Reached with an amount present, since convert() does not read the cell of a row whose
        // amount is blank.
        refuseRow(kind, number, "la celda de la moneda está vacía: escriba " + std::string(kNames) + ".");
    } else {
        refuseRow(kind, number,
                  "la moneda " + shown(currency.asWritten, encoding_) + " no es una moneda: escriba "
                      + std::string(kNames) + ".");
    }
    return false;
}

legal::Status Amounts::readForUpdate(std::string_view text)
{
    const legal::Status status = converter_->read(text);
    if (status != legal::Status::OtherCurrency || !currencyOpen())
        return status;
    const legal::Currency* unit = converter_->lastUnit();
    legal::Converter& other = otherReader();
    // When the unit is neither of the two currencies, converter_ must stay as it is: refuse() asks
    // it for the last unit to name in the message.
    if (unit != other.plan().from)
        return status;
    // The switch lasts for the rest of the row, so that appendUpdate() and countUpdate() take the
    // plan and the amount from the reader that succeeded. The text is read again because
    // lastAmount() belongs to each converter.
    converter_ = &other;
    return converter_->read(text);
}

void Amounts::countUpdate(bool currencyWritten)
{
    // Slot 0 is the peseta and slot 1 the euro, the order printUpdateTotals() relies on.
    ByCurrency& slot = byCurrency_[legal::isEuro(*converter_->plan().from) ? 1 : 0];
    ++slot.rows;
    slot.amounts.add(converter_->lastAmount());
    // A row goes into one of the two counts, not both, so they can be printed as separate lines.
    // The month must have been set by now, as from_ is dereferenced.
    if (other_ && !currencyWritten)
        ++(price_index::bothCurrenciesInUse(*from_) ? slot.byMonthBoth : slot.byMonth);
}

bool Amounts::appendUpdate(std::string_view asWritten, std::string_view kind, long number, std::string& result)
{
    const legal::Plan& plan = converter_->plan();
    // Source, target and amount come from the reader that took this amount, while tenths_ comes
    // from the last month set. Both must be settled before this call.
    const std::optional<price_index::Error> error = price_index::update(
        converter_->lastAmount(), *plan.from, *plan.to, tenths_, std::string_view(&plan.decimalSeparator, 1), result);
    if (error) {
        refuseRow(kind, number, shown(asWritten, encoding_) + ": " + price_index::message(*error));
        return false;
    }
    return true;
}

bool Amounts::convert(std::string_view amount, std::string_view asWritten, std::string_view kind, long number,
                      std::string& result, const CellText* month, const CellText* currency)
{
    // `result` may already hold text from the caller; what this amount adds starts here, and the
    // totals take that part alone.
    const std::size_t before = result.size();
    // The mark is consumed before anything can fail. Otherwise a refused totals line would pass it
    // on to the next row, which would be left out of the sums.
    const bool totalsLine = std::exchange(totalsLine_, false);
    // A row without an amount is one, whatever its month and currency say.
    const bool cells = (month || currency) && !legal::withoutBlanks(decoded(amount)).empty();
    // The month goes before the currency because it sets inForce_, the starting reader below; the
    // currency cell then has the last word over it.
    if (month && cells && !rowMonth(*month, kind, number))
        return false;
    // What the previous row stated must not reach this one: a leftover currency would close the
    // choice that units and words still have here.
    stated_ = nullptr;
    wordsNamed_ = false;
    converter_ = inForce_;
    if (currency && cells && !rowCurrency(*currency, kind, number))
        return false;
    const std::optional<std::string_view> figure = figureOf(decoded(amount), asWritten, kind, number);
    if (!figure)
        return false;
    const std::string_view text = *figure;
    // Under --ipc the amount is just read here and appendUpdate() writes the result; without it,
    // reading and appending are one step.
    const legal::Status status = series_ ? readForUpdate(text) : converter_->convert(text, result);
    if (status != legal::Status::Converted) {
        refuse(kind, number, status, asWritten);
        return false;
    }
    if (series_ && !appendUpdate(asWritten, kind, number, result))
        return false;
    // Placed after the conversion, so the line still gets its result but stays out of converted_
    // and both sums. A totals line that is refused or empty has already been counted as such, and
    // is not listed here.
    if (totals_ && totalsLine) {
        totalsLines_.push_back(number);
        return true;
    }
    if (totals_) {
        ++converted_;
        if (series_)
            countUpdate(stated_ || wordsNamed_ || converter_->lastUnit());
        else
            amounts_.add(converter_->lastAmount());
        const legal::Plan& plan = converter_->plan();
        if (lawful_) {
            // The converter appends, so the buffer is emptied first. What is summed is this lawful
            // result, not the text put in `result`.
            scratch_.clear();
            lawful_->convert(text, scratch_);
            results_.add(scratch_, plan.decimalSeparator);
        } else {
            results_.add(std::string_view(result).substr(before), plan.decimalSeparator);
        }
    }
    return true;
}

void Amounts::refuse(std::string_view kind, long number, legal::Status status, std::string_view asWritten)
{
    switch (status) {
    case legal::Status::Converted: return;
    // A row without an amount is counted but not reported, and does not raise the number of
    // refusals.
    case legal::Status::Empty: ++empty_; return;
    case legal::Status::Malformed: refuseRow(kind, number, shown(asWritten, encoding_) + " no es un importe."); return;
    case legal::Status::TooLong:
        refuseRow(kind, number,
                  "el importe pasa de " + std::to_string(legal::kMaxAmountLength)
                      + " caracteres: " + shown(asWritten, encoding_) + ".");
        return;
    case legal::Status::OtherCurrency:
        refuseOtherCurrency(kind, number, asWritten, converter_->lastUnit()->code);
        return;
    case legal::Status::Ambiguous: {
        // The unit goes first because it may carry a point of its own: in "1,234 ptas." the search
        // below would find that point and blame it instead of the comma.
        const std::string_view text = legal::withoutUnit(decoded(asWritten)).text;
        // The message names the separator found: "1.234" could be one thousand two hundred
        // thirty-four or a number with three decimals.
        const char separator = text.find('.') != std::string_view::npos ? '.' : ',';
        refuseRow(kind, number,
                  shown(asWritten, encoding_) + " es ambiguo: «" + separator
                      + "» puede separar los miles o los decimales. Diga cuál es el separador decimal con "
                        "--separador , o --separador .");
        return;
    }
    }
}

void Amounts::refuseRow(std::string_view kind, long number, std::string_view message)
{
    // The messages of the refusals above all pass through here, which keeps this count in step
    // with the reporter's, one for one.
    ++refused_;
    reporter_.refuse(kind, number, message);
}

bool Amounts::readsAsAmount(std::string_view text)
{
    scratch_.clear();
    const std::string_view utf8 = decoded(text);
    if (readWords_ && words::hasLetters(legal::withoutUnit(utf8).text))
        return words::readDeed(utf8, *converter_, scratch_).status == words::Status::Read;
    const legal::Status status = converter_->convert(utf8, scratch_);
    // An ambiguous amount or one in another currency would be refused by convert(), yet it is
    // still an amount, which is what is asked here. Words get no such leeway: they must read in
    // full.
    return status == legal::Status::Converted || status == legal::Status::Ambiguous
           || status == legal::Status::OtherCurrency;
}

void Amounts::putInWords(std::string_view result, WordsForm form, char delimiter)
{
    // There is no check for null: callers ask writesWords() first.
    ahead_->put(result, form, delimiter);
}

namespace {

// A row of the totals: its label, then its value in a column.
void totalsRow(std::string& text, std::string_view label, std::string_view value)
{
    std::size_t width = 0; // in characters: "leídas" has a letter of two bytes
    for (char c : label)
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    text += "  ";
    text += label;
    // Pads to 30 characters: "filas leídas" has 12, in 13 bytes, and gets 18 spaces. A label of 30
    // or more still gets one, so it does not run into its value.
    text.append(width < 30 ? 30 - width : 1, ' ');
    text += value;
    text += '\n';
}

// The total at once, converted or updated, when the exact sum is longer
// than an amount may be.
std::string sumTooLong()
{
    return "no se calcula: la suma pasa de " + std::to_string(legal::kMaxAmountLength) + " cifras";
}

} // namespace

namespace {

// "1, no sumada (línea 7)", "2, no sumadas (líneas 7 y 12)".
std::string totalsLinesText(const std::vector<long>& lines)
{
    std::string list;
    for (std::size_t k = 0; k < lines.size(); ++k)
        list += (k == 0 ? "" : k + 1 == lines.size() ? " y " : ", ") + std::to_string(lines[k]);
    return std::to_string(lines.size()) + (lines.size() == 1 ? ", no sumada (línea " : ", no sumadas (líneas ") + list
           + ")";
}

} // namespace

void Amounts::printUpdateTotals() const
{
    // Taken from base_, since converter_ is whichever reader the last row happened to use.
    const legal::Plan& plan = base_.plan();
    const char separator = plan.decimalSeparator;
    const std::string to(plan.to->code);
    const int decimals = plan.to->decimals;
    // The order must match the slots of byCurrency_: the same index is used for both.
    const std::array<const legal::Currency*, 2> currencies = {legal::findCurrency("ESP"), legal::findCurrency("EUR")};
    // The currencies read, the peseta first; the plan's when none was.
    std::vector<std::size_t> read;
    for (std::size_t k = 0; k < byCurrency_.size(); ++k)
        if (byCurrency_[k].rows > 0)
            read.push_back(k);
    // With no row updated, the heading and the sums still need a currency to name.
    if (read.empty())
        read.push_back(legal::isEuro(*plan.from) ? 1 : 0);
    // A list as the totals say it: "ESP y EUR".
    const auto spoken = [](const std::vector<std::string>& items) {
        std::string list;
        // Joining with " y " alone is enough because there are two currencies at most.
        for (const std::string& item : items)
            list += (list.empty() ? "" : " y ") + item;
        return list;
    };
    // What `text` says of each currency read.
    const auto each = [&](auto&& text) {
        std::vector<std::string> items;
        for (std::size_t k : read)
            items.push_back(text(k));
        return spoken(items);
    };
    const auto code = [&](std::size_t k) { return std::string(currencies[k]->code); };
    // "3 en ESP y 1 en EUR": rows of a count, by currency.
    const auto rowsIn = [&](long ByCurrency::*count) {
        std::vector<std::string> items;
        for (std::size_t k = 0; k < byCurrency_.size(); ++k)
            if (byCurrency_[k].*count > 0)
                items.push_back(std::to_string(byCurrency_[k].*count) + " en " + code(k));
        return spoken(items);
    };

    std::string text =
        std::string(kProgram) + ": totales, de " + each(code) + " a " + to + ", actualizados con el IPC\n";
    const auto row = [&](std::string_view label, std::string_view value) { totalsRow(text, label, value); };
    // A row ends in exactly one of these four counts, so their sum is the rows read.
    row("filas leídas", std::to_string(converted_ + refused_ + empty_ + long(totalsLines_.size())));
    row("actualizadas", std::to_string(converted_));
    if (!totalsLines_.empty())
        row("filas de totales del fichero", totalsLinesText(totalsLines_));
    row("rechazadas", std::to_string(refused_));
    row("sin importe", std::to_string(empty_));
    if (byMonthCounted_) {
        const std::string byMonth = rowsIn(&ByCurrency::byMonth);
        row("en la moneda de su mes", (byMonth.empty() ? std::string("ninguno") : byMonth) + " (no dicen su moneda)");
        if (const std::string both = rowsIn(&ByCurrency::byMonthBoth); !both.empty())
            row("y de " + price_index::isoText(price_index::kFirstMonthOfBoth) + " a "
                    + price_index::isoText(price_index::kLastMonthOfBoth),
                both + ", aparte: en esos meses corrían pesetas y euros; compruebe su moneda");
    }
    // Pesetas and euros are not added together: each currency read has its own sum. The results
    // can share one, being all in the target currency.
    row("suma de los importes", each([&](std::size_t k) {
            return byCurrency_[k].amounts.text(separator, currencies[k]->decimals) + " " + code(k);
        }));
    row("suma de los resultados", results_.text(separator, decimals) + " " + to);
    // When months differ by row no single variation applies to the sum, so the update at once and
    // its difference are left out. Without any month set, variation_ is empty and must not be
    // dereferenced below.
    if (monthPerRow_ || !from_) {
        row("variación aplicada", "la de cada fila, de su mes a " + price_index::spanishText(to_));
        reporter_.say(text);
        return;
    }
    row("variación aplicada", price_index::variationSentence(*variation_));
    // The total updated at once: each currency's exact sum, updated as one amount.
    legal::Sum total;
    bool fits = true;
    for (std::size_t k : read) {
        const price_index::Result<std::string> atOnce =
            price_index::update(byCurrency_[k].amounts.text(separator), *currencies[k], *plan.to, tenths_, separator,
                                std::string_view(&plan.decimalSeparator, 1));
        // One currency that does not fit spoils the whole total, since a partial one would give a
        // false difference.
        fits = fits && atOnce;
        if (atOnce)
            total.add(*atOnce, separator);
    }
    if (fits) {
        // Subtracting changes the sum, so it is done on a copy and results_ is kept.
        legal::Sum difference = results_;
        difference.subtract(total);
        row("total actualizado de una vez", total.text(separator, decimals) + " " + to);
        row("diferencia", difference.text(separator, decimals) + " " + to
                              + " (suma de los resultados menos total actualizado de una vez)");
    } else {
        row("total actualizado de una vez", sumTooLong());
    }
    reporter_.say(text);
}

bool Amounts::isTotalsLabel(std::string_view cell)
{
    std::string words;
    for (char c : legal::withoutBlanks(cell)) {
        // Runs of blanks become one space, so that "Saldo   final" matches "saldo final".
        if (c == ' ' || c == '\t') {
            if (!words.empty() && words.back() != ' ')
                words += ' ';
        } else {
            // Only A to Z are folded, whatever the locale; other bytes pass unchanged. The labels
            // are plain ASCII, so no more is needed.
            words += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
    }
    // Colons and spaces are stripped in the same loop because they may alternate: "Total :" loses
    // the colon, then the space.
    while (!words.empty() && (words.back() == ':' || words.back() == ' '))
        words.pop_back();
    for (std::string_view label : {"total", "totales", "total general", "suma", "sumas", "suma total", "saldo",
                                   "saldo final", "saldo inicial", "saldo anterior", "saldo actual"})
        if (words == label)
            return true;
    return false;
}

void Amounts::printTotals() const
{
    if (!totals_)
        return;
    // An update can have two source currencies and a variation, which the single plan used below
    // does not cover.
    if (series_) {
        printUpdateTotals();
        return;
    }
    const legal::Plan& plan = converter_->plan();
    const std::string from(plan.from->code);
    const std::string to(plan.to->code);
    const int decimals = plan.to->decimals;

    // The total converted at once: the exact sum, read back as one amount.
    legal::Plan once = plan;
    once.output = legal::Output::Lawful;
    // The sum is written with the plan's separator, so it is declared as chosen; a sum such as
    // "1,234" is then not open to the doubt that refuse() reports as ambiguous.
    once.separatorChoice = legal::SeparatorChoice::User;
    // A converter of its own leaves the state of the one that read the rows untouched.
    legal::Converter converter(once);
    std::string atOnce;
    const legal::Status status = converter.convert(amounts_.text(plan.decimalSeparator), atOnce);

    std::string text = std::string(kProgram) + ": totales, de " + from + " a " + to + "\n";
    const auto row = [&](std::string_view label, std::string_view value) { totalsRow(text, label, value); };
    row("filas leídas", std::to_string(converted_ + refused_ + empty_ + long(totalsLines_.size())));
    row("convertidas", std::to_string(converted_));
    if (!totalsLines_.empty())
        row("filas de totales del fichero", totalsLinesText(totalsLines_));
    row("rechazadas", std::to_string(refused_));
    row("sin importe", std::to_string(empty_));
    row("suma de los importes", amounts_.text(plan.decimalSeparator, plan.from->decimals) + " " + from);
    row("suma de los resultados", results_.text(plan.decimalSeparator, decimals) + " " + to);
    // An empty status counts as a total of 0, so the difference can still be printed; any other
    // failure is told as a sum too long.
    if (status == legal::Status::Converted || status == legal::Status::Empty) {
        legal::Sum difference = results_;
        legal::Sum total;
        total.add(status == legal::Status::Empty ? std::string_view("0") : std::string_view(atOnce),
                  plan.decimalSeparator);
        // The difference shows what rounding row by row adds or takes. At 166,386 pesetas a euro
        // and rounding to cents, three amounts of 1 ESP give 0,01 each, 0,03 in all, while 3 ESP
        // at once give 0,02: the difference is 0,01.
        difference.subtract(total);
        row("total convertido de una vez", total.text(plan.decimalSeparator, decimals) + " " + to);
        row("diferencia", difference.text(plan.decimalSeparator, decimals) + " " + to
                              + " (suma de los resultados menos total convertido de una vez)");
    } else {
        row("total convertido de una vez", sumTooLong());
    }
    reporter_.say(text);
}

} // namespace cli
