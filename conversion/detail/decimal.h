// SPDX-License-Identifier: MIT
// The decimal arithmetic and the number texts under both conversions: the
// windows' (conversion.h) and the lawful ones (legal.h). Each rule is here
// once: the digits, the product, the quotient, the half-up rounding, the 15
// significant digits, where a number is written without an exponent, the
// fixed text with a given number of decimals, and the three-decimal cut.
//
// Every writer writes into a buffer its caller owns and returns the end of
// what it wrote; each states the room it needs. So the windows keep their
// texts on the stack and the batch converter appends to a string it reuses.
// Not part of the library's interface.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace conversion::decimal {

// An empty separator writes a point; anything else is written as given.
inline std::string_view separatorOrPoint(std::string_view separator)
{
    return separator.empty() ? std::string_view(".") : separator;
}

__extension__ typedef unsigned __int128 Wide;

// The windows' texts carry 15 significant digits, rounded half up.
inline constexpr int kSignificant = 15;

inline constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (auto& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// The windows show a result cut, never rounded, to this many decimals.
inline constexpr int kCutDecimals = 3;

// A value 0.d1 d2 ... dn x 10^exponent is written without an exponent when
// 10^-4 <= |value| < 10^15, that is for these exponents.
inline constexpr int kMinFixedExponent = -3;
inline constexpr int kMaxFixedExponent = 15;
inline constexpr bool fixedNotation(int exponent)
{
    return exponent >= kMinFixedExponent && exponent <= kMaxFixedExponent;
}

// "00" to "99", so that digits are written two at a time.
inline constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[std::size_t(2 * i)] = char('0' + i / 10);
        pairs[std::size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return pairs;
}();

// Number of decimal digits of a value above zero.
inline int digitCount(std::uint64_t value)
{
    // bits x 1233 / 4096 is log10(2) x bits, rounded down: the count or one less.
    const int guess = (std::bit_width(value) * 1233) >> 12;
    return guess + (value >= kPowersOfTen[std::size_t(guess)]);
}

// Writes exactly `count` (at most 8) digit characters of `value`, zero padded.
inline void writeShortDigits(char* out, std::uint32_t value, int count)
{
    char* p = out + count;
    for (; count >= 2; count -= 2) {
        p -= 2;
        std::memcpy(p, &kDigitPairs[2 * (value % 100)], 2);
        value /= 100;
    }
    if (count > 0)
        *--p = char('0' + value);
}

// Writes exactly `count` (at most 16) digit characters of `value`, zero
// padded. The two halves are independent, so their divisions overlap.
inline void writeDigits(char* out, std::uint64_t value, int count)
{
    if (count <= 8) {
        writeShortDigits(out, std::uint32_t(value), count);
        return;
    }
    writeShortDigits(out + count - 8, std::uint32_t(value % 100000000), 8);
    writeShortDigits(out, std::uint32_t(value / 100000000), count - 8);
}

// The pieces of a text are mostly a few characters or none: the calls to
// the C library are saved for the longer ones.
inline char* putSeparator(char* p, std::string_view separator)
{
    if (separator.size() == 1) {
        *p = separator.front();
        return p + 1;
    }
    std::memcpy(p, separator.data(), separator.size());
    return p + separator.size();
}

inline char* putZeros(char* p, int count)
{
    if (count > 0)
        std::memset(p, '0', std::size_t(count));
    return p + count;
}

inline char* put(char* p, const char* text, int count)
{
    if (count > 0)
        std::memcpy(p, text, std::size_t(count));
    return p + count;
}

// Blanks, then an optional sign, as the windows' fields take them.
inline const char* skipBlanksAndSign(const char* p, const char* end, bool& negative)
{
    while (p != end && *p == ' ')
        ++p;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    return p;
}

// A value 0.d1 d2 ... dn x 10^exponent, sign apart, its digits characters in
// a buffer the caller owns; d1 is never '0', and n == 0 is zero. The digits
// of a quotient are the first n of its expansion: every rounding here is
// half up, which the first dropped digit alone decides.
struct Decimal {
    char* digits = nullptr;
    int count = 0;
    int exponent = 0;
    bool negative = false;

    bool isZero() const { return count == 0; }
};

// The same value with its digits copied into `room` (count characters), so
// that it can be rounded twice.
inline Decimal copied(const Decimal& value, char* room)
{
    Decimal copy = value;
    copy.digits = room;
    for (int k = 0; k < value.count; ++k)
        room[k] = value.digits[k];
    return copy;
}

// Long division takes this many digits at a time: the remainder stays below
// the divisor, under 10^6, so remainder x 10^13 + 13 digits fits 64 bits.
inline constexpr int kChunk = 13;

// What a quotient must know: enough digits to round it half up to
// `decimals` places and, when `significant` is not zero, to that many
// significant digits.
struct Precision {
    int decimals = 0;
    int significant = 0;
};

// The room quotient() needs for a number of `length` digits: the product
// has at most seven digits more than the number. Past the product, division
// goes on to the digit below the last decimal wanted and to significant + 1
// digits from the first one, which the first chunk of thirteen holds (its
// value is above any divisor); the last chunk may overshoot.
constexpr std::size_t quotientRoom(std::size_t length, std::uint32_t divisor, int power, Precision precision)
{
    const std::size_t product = length + 7;
    if (divisor == 1)
        return product;
    int past = power + precision.decimals + 1;
    past = past > 0 ? past : 0;
    past = past > 8 + precision.significant ? past : 8 + precision.significant;
    return product + std::size_t(past) + kChunk;
}

// number x factor / divisor x 10^power, for an integer `number` of digit
// characters (leading zeros allowed), factor and divisor below 10^6, divisor
// above zero. Schoolbook multiplication, then long division thirteen digits
// at a time. Written into `room`, which has quotientRoom() characters.
Decimal quotient(std::string_view number, std::uint32_t factor, std::uint32_t divisor, int power, Precision precision,
                 char* room);

// Keeps `keep` digits and rounds half up, away from zero, on the next one; a
// carry out of the first digit moves the value one place up. Trailing zeros
// go. keep <= 0 rounds to a power of ten or to zero.
void roundDigits(Decimal& value, int keep);
inline void roundToSignificant(Decimal& value)
{
    roundDigits(value, kSignificant);
}
inline void roundToDecimals(Decimal& value, int decimals)
{
    roundDigits(value, value.exponent + decimals);
}

// The general text of a value, which it first rounds in place to 15
// significant digits: fixed where fixedNotation() says
// ("0,00601012104383782", "1000"), otherwise one digit before the separator
// and an exponent ("1,66386E-5", "1E15"); no trailing zeros, "0" for zero,
// no thousands separators.
constexpr std::size_t generalRoom(std::string_view separator)
{
    return 40 + separator.size();
}
char* writeGeneral(char* out, Decimal& value, std::string_view separator);

// A value already rounded to `decimals` places (roundToDecimals), in fixed
// notation with exactly that many decimals ("-7632,85", "0,00", "41597"); no
// sign for zero.
inline std::size_t fixedRoom(const Decimal& value, int decimals, std::string_view separator)
{
    return std::size_t(3 + (value.exponent > 0 ? value.exponent : 0) + decimals) + separator.size();
}
// Inline, as the lawful fast path writes every figure through it.
inline char* writeFixed(char* out, const Decimal& value, int decimals, std::string_view separator)
{
    char* p = out;
    if (value.negative && !value.isZero())
        *p++ = '-';
    // Digit k weighs 10^(e - 1 - k): the whole part is digits 0 to e - 1,
    // the decimals digits e to e + decimals - 1, zeros outside the value's.
    const int e = value.exponent;
    const int count = value.count;
    if (e <= 0) {
        *p++ = '0';
    } else if (count >= e) {
        p = put(p, value.digits, e);
    } else {
        p = putZeros(put(p, value.digits, count), e - count);
    }
    if (decimals > 0) {
        p = putSeparator(p, separator);
        const int leadingZeros = e < 0 ? std::min(-e, decimals) : 0;
        const int from = e < 0 ? 0 : e;
        const int shown = count > from ? std::min(count - from, decimals - leadingZeros) : 0;
        p = put(putZeros(p, leadingZeros), value.digits + from, shown);
        p = putZeros(p, decimals - leadingZeros - shown);
    }
    return p;
}

// Room for digits or a text: on the stack up to 96 characters, so that what
// the windows convert never reaches the heap; only a longer amount or an
// absurdly long separator spills.
class Room {
public:
    Room() = default;
    explicit Room(std::size_t size) { reserve(size); }
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    // `size` characters, replacing what was reserved before.
    char* reserve(std::size_t size)
    {
        if (size <= sizeof stack_)
            return data_ = stack_;
        heap_ = std::make_unique<char[]>(size);
        return data_ = heap_.get();
    }
    char* data() { return data_; }

private:
    char stack_[96];
    std::unique_ptr<char[]> heap_;
    char* data_ = stack_;
};

// The three-decimal cut of a general text: at most three characters after
// the separator's first occurrence before any exponent, never rounded. A
// positive exponent stays; below 10^-4 the text becomes "0" + separator +
// "000", signed as the value.
inline std::size_t cutRoom(std::string_view text, std::string_view separator)
{
    return text.size() + separator.size() + 5;
}
char* writeCut(char* out, std::string_view text, std::string_view separator);

// The integer path of the lawful figures, the plain conversion's and the
// IPC update's alike: an amount of at most 18 significant digits, one
// rounded quotient in 128 bits, its digits written as writeFixed() writes
// a Decimal. Each step says when it does not fit; the caller then takes the
// digit-string path above, which gives the same text.

// The value of at most 18 digit characters; false for more.
inline bool smallValue(std::string_view digits, std::uint64_t& value)
{
    if (digits.size() > 18)
        return false;
    std::uint64_t a = 0;
    for (char c : digits)
        a = a * 10 + std::uint64_t(c - '0');
    value = a;
    return true;
}

inline bool multiplyChecked(Wide& value, Wide factor)
{
    return !__builtin_mul_overflow(value, factor, &value);
}

// round(a x m x 10^t / d), half up, in integers; false when it does not fit.
inline bool roundedQuotient(std::uint64_t a, std::uint64_t m, int t, std::uint32_t d, Wide& result)
{
    Wide numerator = Wide(a) * m;
    Wide denominator = d;
    if (t >= 0) {
        for (; t > 19; t -= 19)
            if (!multiplyChecked(numerator, kPowersOfTen[19]))
                return false;
        if (!multiplyChecked(numerator, kPowersOfTen[std::size_t(t)]))
            return false;
    } else {
        t = -t;
        for (; t > 19; t -= 19)
            if (!multiplyChecked(denominator, kPowersOfTen[19]))
                return false;
        if (!multiplyChecked(denominator, kPowersOfTen[std::size_t(t)]))
            return false;
    }
    // Most amounts fit a 64-bit division, several times cheaper.
    Wide q;
    Wide r;
    if ((numerator >> 64) == 0 && (denominator >> 64) == 0) {
        q = std::uint64_t(numerator) / std::uint64_t(denominator);
        r = std::uint64_t(numerator) % std::uint64_t(denominator);
    } else {
        q = numerator / denominator;
        r = numerator % denominator;
    }
    if (r >= denominator - r)
        ++q;
    result = q;
    return true;
}

// The digits of n, no leading zeros, "" for zero; into the end of `buffer`,
// sixteen at a time.
inline std::string_view wideDigits(Wide n, std::array<char, 40>& buffer)
{
    std::size_t at = buffer.size();
    while (n >= kPowersOfTen[16]) {
        at -= 16;
        writeDigits(buffer.data() + at, std::uint64_t(n % kPowersOfTen[16]), 16);
        n /= kPowersOfTen[16];
    }
    if (n != 0) {
        const int count = digitCount(std::uint64_t(n));
        at -= std::size_t(count);
        writeDigits(buffer.data() + at, std::uint64_t(n), count);
    }
    return {buffer.data() + at, buffer.size() - at};
}

// `units` of 10^-decimals, signed, as writeFixed() writes it: "-7632,85",
// "0,05", "41597", no sign for zero. Up to 16 digits and three decimals
// (every lawful figure below 10^13 euros) the digits go straight to their
// places, the decimals then stepping aside for the separator; longer ones
// go through a Decimal.
constexpr std::size_t unitsRoom(int decimals, std::string_view separator)
{
    return std::size_t(3 + 40 + decimals) + separator.size();
}
inline char* writeUnits(char* out, Wide units, int decimals, bool negative, std::string_view separator)
{
    if ((units >> 64) == 0 && decimals <= 3) {
        const std::uint64_t n = std::uint64_t(units);
        const int count = std::max(n == 0 ? 0 : digitCount(n), decimals + 1);
        if (count <= 16) {
            char* p = out;
            if (negative && n != 0)
                *p++ = '-';
            writeDigits(p, n, count);
            p += count;
            if (decimals > 0) {
                const int width = int(separator.size());
                for (int k = 1; k <= decimals; ++k)
                    p[width - k] = p[-k];
                putSeparator(p - decimals, separator);
                p += width;
            }
            return p;
        }
    }
    std::array<char, 40> buffer;
    const std::string_view digits = wideDigits(units, buffer);
    const int count = int(digits.size());
    const Decimal value{buffer.data() + (buffer.size() - digits.size()), count, count - decimals, negative};
    return writeFixed(out, value, decimals, separator);
}

} // namespace conversion::decimal
