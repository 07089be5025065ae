// SPDX-License-Identifier: MIT
// Fuzz target for the reader of amounts in words, which reads what deeds
// hand cambix-convertir --leer-letra.
//
// Input layout: byte 0 picks the source currency; the rest is the text.
//
// Properties checked besides the sanitizers' own:
//  - a refusal appends nothing; a reading appends a figure of the form
//    [-]digits[,dd] that the lawful converter reads;
//  - case does not matter: the text in capitals reads the same;
//  - libnumbertext's words for the figure read back to the same figure,
//    so the reader never takes a text for an amount other than the one
//    libnumbertext would write for it.
#include "conversion/words.h"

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

std::string capitals(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 512)
        return 0;
    const auto currencies = legal::currencies();
    const legal::Currency& currency = currencies[data[0] % currencies.size()];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::string figure = "kept";
    const words::Reading reading = words::read(text, currency, ',', figure);
    if (reading.status != words::Status::Read) {
        if (figure != "kept")
            fail("a refusal appended text", text);
        return 0;
    }
    figure.erase(0, 4);

    legal::Plan plan;
    plan.from = &currency;
    plan.to = legal::isEuro(currency) ? legal::findCurrency("ESP") : legal::findCurrency("EUR");
    plan.fromRate = plan.from->rate;
    plan.toRate = plan.to->rate;
    legal::Converter converter(plan);
    std::string converted;
    if (converter.convert(figure, converted) != legal::Status::Converted)
        fail("the figure read is no amount", text);

    std::string upper;
    if (words::read(capitals(text), currency, ',', upper).status != words::Status::Read || upper != figure)
        fail("capitals read otherwise", text);

    // Pesetas and the other currencies without decimals in their lawful
    // results still read céntimos ("cien pesetas con cincuenta céntimos"),
    // which the writer leaves to the figure.
    const bool cents = figure.find(',') != std::string::npos;
    if (cents && currency.decimals == 0)
        return 0;
    static words::Writer writer;
    std::string written;
    if (!writer.write(figure, ',', currency, written))
        fail("no words for the figure read", text);
    std::string again;
    if (words::read(written, currency, ',', again).status != words::Status::Read || again != figure)
        fail("libnumbertext's words read back otherwise", text);
    return 0;
}
