// SPDX-License-Identifier: MIT
// Fuzz target for the lawful converter's amount reader, the one that reads
// what users hand cambix-convertir.
//
// Input layout: byte 0 picks the source currency (and, bit 7, whether a
// separator the user did not give comes from a comma locale), byte 1 the
// target, byte 2 the separator (bit 0), whether the user gave it (bit 1),
// the output (bits 2-3) and the triangulation (bits 4-7, 0 for none); the
// rest is the amount text.
//
// Properties checked besides the sanitizers' own:
//  - a refusal appends nothing, and the two paths agree on every amount;
//  - a lawful result has exactly the target's decimals;
//  - blanks around an amount change nothing;
//  - "(x)", "x-" and "-x" are the same amount, and "+x" is x;
//  - the amount read, summed alone and written back, converts the same.
#include "conversion/legal.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "%s: '%.*s'\n", what, int(text.size()), text.data());
    std::abort();
}

struct Answer {
    legal::Status status;
    std::string text;
    friend bool operator==(const Answer&, const Answer&) = default;
};

Answer convert(const legal::Plan& plan, std::string_view amount, legal::Path path = legal::Path::Fastest)
{
    legal::Converter converter(plan);
    Answer answer{legal::Status::Empty, "kept"};
    answer.status = converter.convert(amount, answer.text, path);
    if (answer.status != legal::Status::Converted && answer.text != "kept")
        fail("a refusal appended text", amount);
    if (answer.status == legal::Status::Converted)
        answer.text.erase(0, 4);
    return answer;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

void checkLawfulText(const legal::Plan& plan, std::string_view text)
{
    std::size_t i = text.starts_with('-') ? 1 : 0;
    const std::size_t digits = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    bool good = i > digits;
    const int decimals = plan.to->decimals;
    if (decimals > 0) {
        good = good && i < text.size() && text[i] == plan.decimalSeparator;
        const std::size_t start = ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        good = good && int(i - start) == decimals;
    }
    if (!good || i != text.size())
        fail("not a lawful figure", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const auto all = legal::currencies();
    legal::Plan plan;
    plan.from = &all[data[0] % all.size()];
    plan.to = &all[data[1] % all.size()];
    if (plan.from == plan.to)
        return 0;
    plan.fromRate = plan.from->rate;
    plan.toRate = plan.to->rate;
    plan.decimalSeparator = data[2] & 1 ? '.' : ',';
    plan.separatorChoice = data[2] & 2      ? legal::SeparatorChoice::User
                           : data[0] & 0x80 ? legal::SeparatorChoice::CommaLocale
                                            : legal::SeparatorChoice::Default;
    const int output = (data[2] >> 2) & 3;
    plan.output = output == 2 ? legal::Output::Exact : output == 3 ? legal::Output::Cut : legal::Output::Lawful;
    if (const int n = data[2] >> 4; n > 0 && !legal::isEuro(*plan.from) && !legal::isEuro(*plan.to))
        plan.triangulation = legal::kMinTriangulationDecimals + n - 1;
    const std::string_view text(reinterpret_cast<const char*>(data) + 3, size - 3);

    const Answer answer = convert(plan, text);
    if (convert(plan, text, legal::Path::General) != answer)
        fail("the paths disagree", text);
    if (answer.status == legal::Status::Converted && plan.output == legal::Output::Lawful)
        checkLawfulText(plan, answer.text);

    const bool roomFor = text.size() + 8 <= legal::kMaxAmountLength;
    if (roomFor && convert(plan, " \t" + std::string(text) + "\xC2\xA0\t") != answer)
        fail("blanks around changed the amount", text);

    // The sign forms, on an amount written without one.
    if (roomFor && !text.empty() && isDigit(text.front()) && isDigit(text.back())) {
        const std::string x(text);
        const Answer negative = convert(plan, "-" + x);
        if (convert(plan, "(" + x + ")") != negative || convert(plan, x + "-") != negative)
            fail("the accounting negatives differ from the minus", text);
        if (convert(plan, "+" + x) != answer)
            fail("a plus sign changed the amount", text);
        if ((answer.status == legal::Status::Converted) != (negative.status == legal::Status::Converted))
            fail("an amount and its opposite are read differently", text);
    }

    if (answer.status == legal::Status::Converted) {
        legal::Converter converter(plan);
        std::string ignored;
        converter.convert(text, ignored);
        legal::Sum sum;
        sum.add(converter.lastAmount());
        const std::string again = sum.text(plan.decimalSeparator);
        legal::Plan chosen = plan;
        chosen.separatorChoice = legal::SeparatorChoice::User;
        if (again.size() <= legal::kMaxAmountLength && convert(chosen, again) != answer)
            fail("the amount summed alone converts otherwise", text);
    }
    return 0;
}
