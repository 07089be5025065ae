// SPDX-License-Identifier: MIT
// How the windows' fields are read (legal::Grammar::Window): blanks and a
// sign, then whole pesetas, or euros with at most one point and an exponent,
// of any length up to kMaxDigits significant digits. What the amount is
// worth is the lawful converter's business.
#include "conversion/detail/window_grammar.h"

#include "conversion/detail/decimal.h"

namespace conversion::window {
namespace {

enum class Read { Ok, Malformed };

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t skipBlanksAndSign(std::string_view text, bool& negative)
{
    const char* const begin = text.data();
    return std::size_t(decimal::skipBlanksAndSign(begin, begin + text.size(), negative) - begin);
}

// Appends one digit of an amount; false when the amount does not fit.
bool pushDigit(Amount& amount, char digit)
{
    if (amount.count == 0 && digit == '0')
        return true; // a leading zero
    if (amount.count == kMaxDigits)
        return false;
    amount.digits[amount.count++] = digit;
    return true;
}

// Whole pesetas: blanks, a sign, decimal digits and nothing else.
Read readPesetas(std::string_view text, Amount& amount)
{
    std::size_t i = skipBlanksAndSign(text, amount.negative);
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i]) || !pushDigit(amount, text[i]))
            return Read::Malformed;
    }
    return Read::Ok;
}

// Euros: blanks, a sign, digits with at most one point, an exponent.
Read readEuros(std::string_view text, Amount& amount)
{
    if (text.empty())
        return Read::Ok;
    std::size_t i = skipBlanksAndSign(text, amount.negative);
    if (i == text.size())
        return Read::Malformed; // nothing after the blanks or the sign

    bool point = false;
    int fractionDigits = 0;
    int zerosPastRoom = 0; // zeros that did not fit: fine if nothing follows them
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            if (zerosPastRoom > 0 && c != '0')
                return Read::Malformed;
            if (!pushDigit(amount, c)) {
                ++zerosPastRoom;
                if (c != '0')
                    return Read::Malformed;
                if (!point)
                    ++amount.scale; // a whole-number zero still counts
                continue;
            }
            // Zeros right after the point are not significant but still scale.
            if (point)
                ++fractionDigits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }

    long exponent = 0;
    if (i < text.size()) {
        if (text[i] != 'E' && text[i] != 'e')
            return Read::Malformed;
        ++i;
        bool exponentNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        if (i == text.size())
            return Read::Malformed;
        for (; i < text.size(); ++i) {
            if (!isDigit(text[i]))
                return Read::Malformed;
            exponent = exponent * 10 + (text[i] - '0');
            if (exponent > kMaxExponent)
                return Read::Malformed;
        }
        if (exponentNegative)
            exponent = -exponent;
    }

    if (amount.count == 0) {
        amount.scale = 0; // zero however many zeros spell it
        return Read::Ok;
    }
    amount.scale += int(exponent) - fractionDigits;
    // Trailing zeros belong to the scale, so "1000000" and "1E6" read alike.
    while (amount.count > 0 && amount.digits[amount.count - 1] == '0') {
        --amount.count;
        ++amount.scale;
    }
    if (amount.scale > kMaxExponent || amount.scale < -kMaxExponent - kMaxDigits)
        return Read::Malformed;
    return Read::Ok;
}

} // namespace

bool read(Direction direction, std::string_view text, Amount& amount)
{
    amount = Amount{};
    const Read read = direction == Direction::PesetasToEuros ? readPesetas(text, amount) : readEuros(text, amount);
    return read == Read::Ok;
}

} // namespace conversion::window
