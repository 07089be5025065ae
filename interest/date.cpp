// SPDX-License-Identifier: MIT
// Civil dates on std::chrono's calendar, and how the liquidación writes them.
#include "interest/interest.h"

#include "conversion/record.h"

#include <chrono>
#include <cstdio>

namespace interest {
namespace {

// Only the fault and the text as typed are filled in; the date fields keep their defaults.
Error textError(Fault fault, std::string_view text)
{
    Error error;
    error.fault = fault;
    error.text = std::string(text);
    return error;
}

} // namespace

bool Date::exists() const
{
    // The table's days, and whatever a typist can mistype into four digits.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    // The range check above keeps month and day within what the chrono types can hold; ok() then
    // refuses days the month lacks, such as 1999-02-30.
    return std::chrono::year_month_day(std::chrono::year(year), std::chrono::month(unsigned(month)),
                                       std::chrono::day(unsigned(day)))
        .ok();
}

int Date::serial() const
{
    // 1970-01-01 gives 0 and 1970-01-02 gives 1. A day its month lacks is not refused here:
    // 1999-02-30 would count on into March, so exists() must be asked first.
    const std::chrono::sys_days days{std::chrono::year_month_day(
        std::chrono::year(year), std::chrono::month(unsigned(month)), std::chrono::day(unsigned(day)))};
    return int(days.time_since_epoch().count());
}

Date Date::fromSerial(int serial)
{
    // Inverse of serial(), which together make next() and previous() cross month and year ends
    // correctly.
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(serial))};
    return {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day()))};
}

bool isLeap(int year)
{
    return std::chrono::year(year).is_leap();
}

std::string isoText(Date date)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string shortText(Date date)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day, date.month, date.year);
    return text;
}

std::string spanishText(Date date)
{
    // The day is not padded, unlike in shortText().
    return std::to_string(date.day) + " de " + std::string(conversion::record::monthName(date.month)) + " de "
           + std::to_string(date.year);
}

Result<Date> parseDate(std::string_view text)
{
    // Signs and spaces are refused too. "1998" grows as 1, 19, 199, 1998.
    const auto digits = [&](std::size_t from, std::size_t count, int& value) {
        value = 0;
        for (std::size_t k = from; k < from + count; ++k) {
            if (text[k] < '0' || text[k] > '9')
                return false;
            value = value * 10 + (text[k] - '0');
        }
        return true;
    };
    Date date;
    // The length is tested first because the indexing after it relies on ten characters.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !digits(0, 4, date.year) || !digits(5, 2, date.month)
        || !digits(8, 2, date.day))
        return textError(Fault::DateMalformed, text);
    // Well-formed text can still name no day: "1999-02-30" gets this far and is DateImpossible.
    if (!date.exists())
        return textError(Fault::DateImpossible, text);
    return date;
}

} // namespace interest
