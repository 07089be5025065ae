// SPDX-License-Identifier: MIT
#include "conversion/detail/decimal.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace conversion::decimal {
Decimal quotient(std::string_view number, std::uint32_t factor, std::uint32_t divisor, int power, Precision precision,
                 char* room)
{
    Decimal value;
    value.digits = room;

    // Schoolbook multiplication right to left, into the end of the product's
    // room; then the product's significant digits move to the front.
    const int end = int(number.size()) + 7;
    int at = end;
    if (factor == 1) {
        at -= int(number.size());
        put(room + at, number.data(), int(number.size()));
    } else {
        std::uint64_t carry = 0;
        for (std::size_t k = number.size(); k-- > 0;) {
            carry += std::uint64_t(number[k] - '0') * factor;
            room[--at] = char('0' + carry % 10);
            carry /= 10;
        }
        for (; carry > 0; carry /= 10)
            room[--at] = char('0' + carry % 10);
    }
    while (at < end && room[at] == '0')
        ++at;
    const int length = end - at;
    if (length == 0)
        return value;
    std::memmove(room, room + at, std::size_t(length));
    value.exponent = length + power;
    if (divisor == 1) {
        value.count = length;
        return value;
    }

    // Long division in place: each chunk of quotient digits overwrites the
    // chunk of the product it came from. Quotient digit i weighs
    // 10^(length - 1 - i + power), so the one below the last decimal wanted
    // is i = length + power + decimals. Past the product it stops once the
    // division is exact, or once that digit and the significant ones are known.
    const int lastNeeded = length + power + precision.decimals;
    std::uint64_t remainder = 0;
    int first = -1;
    int start = 0;
    for (;; start += kChunk) {
        if (start >= length
            && (remainder == 0
                || (start > lastNeeded
                    && (precision.significant == 0 || (first >= 0 && start - first > precision.significant)))))
            break;
        std::uint64_t chunk = 0;
        for (int k = start; k < start + kChunk; ++k)
            chunk = chunk * 10 + (k < length ? std::uint64_t(room[k] - '0') : 0);
        const std::uint64_t dividend = remainder * kPowersOfTen[kChunk] + chunk;
        const std::uint64_t part = dividend / divisor;
        remainder = dividend % divisor;
        if (first < 0 && part != 0)
            first = start + kChunk - digitCount(part);
        writeDigits(room + start, part, kChunk);
    }
    std::memmove(room, room + first, std::size_t(start - first));
    value.count = start - first;
    value.exponent -= first;
    return value;
}

void roundDigits(Decimal& value, int keep)
{
    if (value.count > keep) {
        const bool up = keep >= 0 && value.digits[keep] >= '5';
        value.count = std::max(keep, 0);
        if (up) {
            int k = keep - 1;
            while (k >= 0 && value.digits[k] == '9')
                value.digits[k--] = '0';
            if (k >= 0) {
                ++value.digits[k];
            } else {
                // 999.. rounds up to 1 followed by zeros, one place higher.
                value.digits[0] = '1';
                value.count = 1;
                ++value.exponent;
            }
        }
    }
    while (value.count > 0 && value.digits[value.count - 1] == '0')
        --value.count;
    if (value.count == 0)
        value.exponent = 0;
}

char* writeGeneral(char* out, Decimal& value, std::string_view separator)
{
    roundToSignificant(value);
    char* p = out;
    if (value.isZero()) {
        *p++ = '0';
        return p;
    }
    if (value.negative)
        *p++ = '-';
    const char* digits = value.digits;
    const int count = value.count;
    const int e = value.exponent;
    if (fixedNotation(e)) {
        if (e > 0) {
            p = put(p, digits, std::min(e, count));
            if (e > count)
                p = putZeros(p, e - count);
            if (count > e)
                p = put(putSeparator(p, separator), digits + e, count - e);
        } else {
            *p++ = '0';
            p = putZeros(putSeparator(p, separator), -e);
            p = put(p, digits, count);
        }
        return p;
    }
    *p++ = digits[0];
    if (count > 1)
        p = put(putSeparator(p, separator), digits + 1, count - 1);
    *p++ = 'E';
    return std::to_chars(p, p + 12, e - 1).ptr;
}

char* writeCut(char* out, std::string_view text, std::string_view separator)
{
    char* p = out;
    const std::size_t exponentAt = text.find('E');
    if (exponentAt != std::string_view::npos && exponentAt + 1 < text.size() && text[exponentAt + 1] == '-') {
        // Below 10^-4: what cutting the fixed form would leave.
        if (text.front() == '-')
            *p++ = '-';
        *p++ = '0';
        return putZeros(putSeparator(p, separator), kCutDecimals);
    }
    const std::size_t mantissaEnd = exponentAt == std::string_view::npos ? text.size() : exponentAt;
    const std::size_t separatorAt = text.substr(0, mantissaEnd).find(separator);
    const std::size_t keepTo =
        separatorAt == std::string_view::npos ? mantissaEnd : separatorAt + separator.size() + kCutDecimals;
    if (keepTo >= mantissaEnd)
        return put(p, text.data(), int(text.size()));
    p = put(p, text.data(), int(keepTo));
    return put(p, text.data() + mantissaEnd, int(text.size() - mantissaEnd));
}

} // namespace conversion::decimal
