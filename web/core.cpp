// SPDX-License-Identifier: MIT
// The page's small core module (cambix-core.wasm), written inside the page
// by tools/build-web: it answers the conversion form while the full module
// (module.cpp) is still on its way, so that the first figures need no
// second request. It answers only an amount that converts between the two
// currencies chosen, at the lawful or a typed rate of the peseta, with the
// figures cli::page::convert() gives (cli/page_figures.h, which both call);
// anything else (a refusal and its message, an amount that reads two ways,
// the step through the euro, an update, the words) waits for the full
// module.
//
// A plain C interface rather than embind, whose runtime would be larger
// than the conversions themselves: the page writes the question's texts one
// after the other into question(), and reads the answer's from answer(),
// each ended by a zero byte.
#include "cli/page_figures.h"

#include <optional>
#include <string>
#include <string_view>

namespace {

std::string question;
std::string answer;

// The conversion form's fields, as cli::page::Question holds them.
struct Asked {
    std::string_view from;
    std::string_view to;
    std::string_view rate;
    std::string_view triangulation;
    std::string_view separator;
    std::string_view amount;
};

bool answered(const Asked& asked, cli::page::Figures& figures)
{
    if (!asked.triangulation.empty() || !asked.separator.empty())
        return false;
    const legal::Currency* source = legal::findCurrency(asked.from);
    const legal::Currency* target = legal::findCurrency(asked.to);
    if (!source || !target || source == target)
        return false;
    std::optional<legal::Rate> typed;
    if (!asked.rate.empty()) {
        typed = legal::rateFromText(asked.rate);
        if (!typed || (source->code != "ESP" && target->code != "ESP"))
            return false;
    }
    legal::Plan plan;
    plan.from = source;
    plan.to = target;
    // As cli::page reads the form: a comma for decimals, as a Spanish
    // locale chooses it (cambix-convertir's DefaultSeparator{',', true}).
    plan.decimalSeparator = ',';
    plan.separatorChoice = legal::SeparatorChoice::CommaLocale;
    legal::setRates(plan, typed);
    if (!cli::page::setConverted(plan, cli::page::withoutBlankGrouping(asked.amount), figures))
        return false;
    cli::page::setRate(typed.value_or(legal::findCurrency("ESP")->rate), figures);
    return true;
}

} // namespace

extern "C" {

// Room for a question of `bytes` bytes: where the page writes it.
char* cambix_core_question(int bytes)
{
    question.resize(std::size_t(bytes));
    return question.data();
}

// The question written (the currencies' codes, the rate as typed or
// empty, the decimals of the step through the euro, the decimal separator
// chosen for an amount that reads two ways, the amount as typed; their
// lengths in bytes), answered: 1, and the answer's texts in answer(): the
// payable, the cut and the exact figures, the same with their unit, the
// currencies' codes, the rate, its note, and "1" when it is the lawful one
// or "" when not. 0, for the full module to answer.
int cambix_core_convert(int fromBytes, int toBytes, int rateBytes, int triangulationBytes, int separatorBytes,
                        int amountBytes)
{
    const std::string_view written = question;
    const int sizes[] = {fromBytes, toBytes, rateBytes, triangulationBytes, separatorBytes, amountBytes};
    std::string_view texts[6];
    std::size_t at = 0;
    for (int i = 0; i < 6; ++i) {
        if (sizes[i] < 0 || std::size_t(sizes[i]) > written.size() - at)
            return 0;
        texts[i] = written.substr(at, std::size_t(sizes[i]));
        at += std::size_t(sizes[i]);
    }
    cli::page::Figures figures;
    if (!answered({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]}, figures))
        return 0;
    answer.clear();
    for (const std::string* text :
         {&figures.payable, &figures.shown, &figures.full, &figures.payableText, &figures.shownText, &figures.fullText,
          &figures.from, &figures.to, &figures.rate, &figures.rateNote}) {
        answer += *text;
        answer += '\0';
    }
    answer += figures.lawfulRate ? "1" : "";
    answer += '\0';
    return 1;
}

const char* cambix_core_answer()
{
    return answer.data();
}

int cambix_core_answer_bytes()
{
    return int(answer.size());
}
}
