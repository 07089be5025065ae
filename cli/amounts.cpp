// SPDX-License-Identifier: MIT
#include "cli/amounts.h"

#include "cli/diagnostics.h"
#include "cli/words_ahead.h"

namespace cli {

std::string shown(std::string_view text, Encoding encoding)
{
    const bool shortened = text.size() > kShownBytes;
    std::string decoded;
    appendUtf8(decoded, text.substr(0, kShownBytes), encoding, true);
    // Cut after kShownLength characters, counted in UTF-8 ("\xNN" counts
    // four, which only shortens what is shown).
    std::size_t characters = 0;
    std::size_t cut = 0;
    while (cut < decoded.size() && characters < kShownLength) {
        ++cut;
        while (cut < decoded.size() && (static_cast<unsigned char>(decoded[cut]) & 0xC0) == 0x80)
            ++cut;
        ++characters;
    }
    const bool cutHere = cut < decoded.size();
    decoded.resize(cut);
    return "«" + decoded + (shortened || cutHere ? "…»" : "»");
}

void Reporter::refuse(std::string_view kind, long number, std::string_view message)
{
    ++refusals_;
    std::string line;
    if (!kind.empty())
        line = std::string(kind) + " " + std::to_string(number) + ": ";
    line += message;
    say(std::string(kProgram) + ": " + line + "\n");
}

void Reporter::say(std::string_view text)
{
    if (queue_)
        queue_->say(text);
    else if (capture_)
        capture_->append(text);
    else
        writeAll(2, text);
}

Amounts::Amounts(legal::Converter& converter, Reporter& reporter, Encoding encoding, bool totals)
    : converter_(converter)
    , reporter_(reporter)
    , encoding_(encoding)
    , totals_(totals)
{
    if (totals_ && converter_.plan().output != legal::Output::Lawful) {
        legal::Plan plan = converter_.plan();
        plan.output = legal::Output::Lawful;
        lawful_.emplace(plan);
    }
}

// An amount in a single-byte encoding, in UTF-8 for the reader: only its
// no-break spaces can make a difference, and only when it is not ASCII.
std::string_view Amounts::decoded(std::string_view amount)
{
    if (encoding_ == Encoding::Utf8 || isAscii(amount))
        return amount;
    decoded_.clear();
    appendUtf8(decoded_, amount, encoding_, false);
    return decoded_;
}

std::optional<std::string_view> Amounts::figureOf(std::string_view text, std::string_view asWritten,
                                                  std::string_view kind, long number)
{
    if (!readWords_ || !words::hasLetters(legal::withoutUnit(text).text))
        return text;
    figure_.clear();
    const words::Reading reading = words::readDeed(text, converter_, figure_);
    switch (reading.status) {
    case words::Status::Read: return std::string_view(figure_);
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
    refuseRow(kind, number,
              shown(asWritten, encoding_) + " está en "
                  + (code.empty() ? std::string("otra moneda") : std::string(code)) + ", y la moneda de origen es "
                  + std::string(converter_.plan().from->code) + ".");
}

bool Amounts::convert(std::string_view amount, std::string_view asWritten, std::string_view kind, long number,
                      std::string& result)
{
    const std::size_t before = result.size();
    const std::optional<std::string_view> figure = figureOf(decoded(amount), asWritten, kind, number);
    if (!figure)
        return false;
    const std::string_view text = *figure;
    const legal::Status status = converter_.convert(text, result);
    if (status != legal::Status::Converted) {
        refuse(kind, number, status, asWritten);
        return false;
    }
    if (totals_) {
        ++converted_;
        amounts_.add(converter_.lastAmount());
        const legal::Plan& plan = converter_.plan();
        if (lawful_) {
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
    case legal::Status::Empty: ++empty_; return;
    case legal::Status::Malformed: refuseRow(kind, number, shown(asWritten, encoding_) + " no es un importe."); return;
    case legal::Status::TooLong:
        refuseRow(kind, number,
                  "el importe pasa de " + std::to_string(legal::kMaxAmountLength)
                      + " caracteres: " + shown(asWritten, encoding_) + ".");
        return;
    case legal::Status::OtherCurrency:
        refuseOtherCurrency(kind, number, asWritten, converter_.lastUnit()->code);
        return;
    case legal::Status::Ambiguous: {
        const std::string_view text = legal::withoutUnit(decoded(asWritten)).text;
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
    ++refused_;
    reporter_.refuse(kind, number, message);
}

bool Amounts::readsAsAmount(std::string_view text)
{
    scratch_.clear();
    const std::string_view utf8 = decoded(text);
    if (readWords_ && words::hasLetters(legal::withoutUnit(utf8).text))
        return words::readDeed(utf8, converter_, scratch_).status == words::Status::Read;
    const legal::Status status = converter_.convert(utf8, scratch_);
    return status == legal::Status::Converted || status == legal::Status::Ambiguous
           || status == legal::Status::OtherCurrency;
}

void Amounts::putInWords(std::string_view result, WordsForm form, char delimiter)
{
    ahead_->put(result, form, delimiter);
}

void Amounts::printTotals() const
{
    if (!totals_)
        return;
    const legal::Plan& plan = converter_.plan();
    const std::string from(plan.from->code);
    const std::string to(plan.to->code);
    const int decimals = plan.to->decimals;

    // The total converted at once: the exact sum, read back as one amount.
    legal::Plan once = plan;
    once.output = legal::Output::Lawful;
    once.separatorChoice = legal::SeparatorChoice::User;
    legal::Converter converter(once);
    std::string atOnce;
    const legal::Status status = converter.convert(amounts_.text(plan.decimalSeparator), atOnce);

    std::string text = std::string(kProgram) + ": totales, de " + from + " a " + to + "\n";
    const auto row = [&](std::string_view label, std::string_view value) {
        std::size_t width = 0; // in characters: "leídas" has a letter of two bytes
        for (char c : label)
            width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        text += "  ";
        text += label;
        text.append(width < 30 ? 30 - width : 1, ' ');
        text += value;
        text += '\n';
    };
    row("filas leídas", std::to_string(converted_ + refused_ + empty_));
    row("convertidas", std::to_string(converted_));
    row("rechazadas", std::to_string(refused_));
    row("sin importe", std::to_string(empty_));
    row("suma de los importes", amounts_.text(plan.decimalSeparator, plan.from->decimals) + " " + from);
    row("suma de los resultados", results_.text(plan.decimalSeparator, decimals) + " " + to);
    if (status == legal::Status::Converted || status == legal::Status::Empty) {
        legal::Sum difference = results_;
        legal::Sum total;
        total.add(status == legal::Status::Empty ? std::string_view("0") : std::string_view(atOnce),
                  plan.decimalSeparator);
        difference.subtract(total);
        row("total convertido de una vez", total.text(plan.decimalSeparator, decimals) + " " + to);
        row("diferencia", difference.text(plan.decimalSeparator, decimals) + " " + to
                              + " (suma de los resultados menos total convertido de una vez)");
    } else {
        row("total convertido de una vez",
            "no se calcula: la suma pasa de " + std::to_string(legal::kMaxAmountLength) + " cifras");
    }
    reporter_.say(text);
}

} // namespace cli
