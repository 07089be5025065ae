// SPDX-License-Identifier: MIT
#include "conversion/words.h"

#include <Numbertext.hxx>
#include <Soros.hxx>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#ifndef CAMBIX_NUMBERTEXT_DATA
#define CAMBIX_NUMBERTEXT_DATA "/usr/share/libnumbertext"
#endif

namespace conversion::words {
namespace {

// The currency of a code, whose names the words use; nullptr when unknown.
const legal::Currency* currencyOf(std::string_view code)
{
    for (const legal::Currency& currency : legal::currencies())
        if (currency.code == code)
            return &currency;
    return nullptr;
}

// es.sor guesses a currency's gender from its name: feminine when it ends
// in -a or -as ("peseta", "libras"). It guesses wrong for "francos belgas".
bool looksFeminine(std::string_view name)
{
    return name.ends_with("a") || name.ends_with("as");
}

// ---------------------------------------------------------------- reading
//
// Written by hand: no library kept in Debian reads amounts in Spanish words
// as deeds write them. libnumbertext only writes. ICU's RuleBasedNumberFormat
// parses its own spellings alone (no "veintiún mil", no accents left off,
// no currency), and its parse is satisfied by a prefix of the text, where
// a deed's amount must be read whole or not at all.

// A text in lower case without accents, cut into words at blanks (spaces,
// tabs, no-break spaces). Only letters and blanks may appear; anything else makes it no amount in words.
std::optional<std::vector<std::string>> tokens(std::string_view text)
{
    std::vector<std::string> out;
    std::string word;
    auto endWord = [&] {
        if (!word.empty())
            out.push_back(std::move(word));
        word.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t') {
            endWord();
            ++i;
        } else if (c >= 'a' && c <= 'z') {
            word.push_back(char(c));
            ++i;
        } else if (c >= 'A' && c <= 'Z') {
            word.push_back(char(c - 'A' + 'a'));
            ++i;
        } else if (text.substr(i).starts_with("\u00A0") || text.substr(i).starts_with("\u202F")) {
            endWord(); // the no-break spaces the lawful reader takes as blanks too
            i += text.substr(i).starts_with("\u00A0") ? 2 : 3;
        } else if (c == 0xC3 && i + 1 < text.size()) {
            // The letters with accents Spanish writes, in either case.
            struct Accented {
                unsigned char second; // byte after 0xC3 in UTF-8
                std::string_view plain;
            };
            static constexpr Accented kAccented[] = {
                {0x81, "a"}, {0xA1, "a"}, {0x89, "e"}, {0xA9, "e"}, {0x8D, "i"}, {0xAD, "i"}, {0x93, "o"},
                {0xB3, "o"}, {0x9A, "u"}, {0xBA, "u"}, {0x9C, "u"}, {0xBC, "u"}, {0x91, "ñ"}, {0xB1, "ñ"},
            };
            const unsigned char d = static_cast<unsigned char>(text[i + 1]);
            const Accented* letter = nullptr;
            for (const Accented& a : kAccented)
                if (a.second == d)
                    letter = &a;
            if (!letter)
                return std::nullopt;
            word += letter->plain;
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    endWord();
    return out;
}

std::vector<std::string> tokensOf(std::string_view name)
{
    return tokens(name).value_or(std::vector<std::string>{});
}

enum class Kind {
    Unit,     // 1..9
    Teen,     // 10..19
    Twenty,   // 20..29
    Tens,     // 30..90, may take "y" and a unit
    Cien,     // 100 alone in its group
    Ciento,   // 100 followed by 1..99
    Hundreds, // 200..900, either gender
    Y,
    Mil,
    Millon,
    Millones,
    Billon,
    Billones,
    Cero,
    Menos,
    Con,
    De,
    Other,
};

// Which "one" a word ends in: "un"/"veintiún" go before a noun or a
// multiplier; "una"/"veintiuna" before a feminine noun or "mil"; "uno" and
// "veintiuno" end a number and go before nothing but the currency.
enum class One { None, Un, Una, Uno };

struct Word {
    Kind kind = Kind::Other;
    int value = 0;
    One one = One::None;
};

Word lookUp(std::string_view w)
{
    struct Entry {
        std::string_view word;
        Word meaning;
    };
    // Without accents: the text is compared after they are taken off.
    static constexpr Entry kWords[] = {
        {"un", {Kind::Unit, 1, One::Un}},
        {"una", {Kind::Unit, 1, One::Una}},
        {"uno", {Kind::Unit, 1, One::Uno}},
        {"dos", {Kind::Unit, 2}},
        {"tres", {Kind::Unit, 3}},
        {"cuatro", {Kind::Unit, 4}},
        {"cinco", {Kind::Unit, 5}},
        {"seis", {Kind::Unit, 6}},
        {"siete", {Kind::Unit, 7}},
        {"ocho", {Kind::Unit, 8}},
        {"nueve", {Kind::Unit, 9}},
        {"diez", {Kind::Teen, 10}},
        {"once", {Kind::Teen, 11}},
        {"doce", {Kind::Teen, 12}},
        {"trece", {Kind::Teen, 13}},
        {"catorce", {Kind::Teen, 14}},
        {"quince", {Kind::Teen, 15}},
        {"dieciseis", {Kind::Teen, 16}},
        {"diecisiete", {Kind::Teen, 17}},
        {"dieciocho", {Kind::Teen, 18}},
        {"diecinueve", {Kind::Teen, 19}},
        {"veinte", {Kind::Twenty, 20}},
        {"veintiun", {Kind::Twenty, 21, One::Un}},
        {"veintiuna", {Kind::Twenty, 21, One::Una}},
        {"veintiuno", {Kind::Twenty, 21, One::Uno}},
        {"veintidos", {Kind::Twenty, 22}},
        {"veintitres", {Kind::Twenty, 23}},
        {"veinticuatro", {Kind::Twenty, 24}},
        {"veinticinco", {Kind::Twenty, 25}},
        {"veintiseis", {Kind::Twenty, 26}},
        {"veintisiete", {Kind::Twenty, 27}},
        {"veintiocho", {Kind::Twenty, 28}},
        {"veintinueve", {Kind::Twenty, 29}},
        {"treinta", {Kind::Tens, 30}},
        {"cuarenta", {Kind::Tens, 40}},
        {"cincuenta", {Kind::Tens, 50}},
        {"sesenta", {Kind::Tens, 60}},
        {"setenta", {Kind::Tens, 70}},
        {"ochenta", {Kind::Tens, 80}},
        {"noventa", {Kind::Tens, 90}},
        {"cien", {Kind::Cien, 100}},
        {"ciento", {Kind::Ciento, 100}},
        {"doscientos", {Kind::Hundreds, 200}},
        {"doscientas", {Kind::Hundreds, 200}},
        {"trescientos", {Kind::Hundreds, 300}},
        {"trescientas", {Kind::Hundreds, 300}},
        {"cuatrocientos", {Kind::Hundreds, 400}},
        {"cuatrocientas", {Kind::Hundreds, 400}},
        {"quinientos", {Kind::Hundreds, 500}},
        {"quinientas", {Kind::Hundreds, 500}},
        {"seiscientos", {Kind::Hundreds, 600}},
        {"seiscientas", {Kind::Hundreds, 600}},
        {"setecientos", {Kind::Hundreds, 700}},
        {"setecientas", {Kind::Hundreds, 700}},
        {"ochocientos", {Kind::Hundreds, 800}},
        {"ochocientas", {Kind::Hundreds, 800}},
        {"novecientos", {Kind::Hundreds, 900}},
        {"novecientas", {Kind::Hundreds, 900}},
        {"y", {Kind::Y}},
        {"mil", {Kind::Mil}},
        {"millon", {Kind::Millon}},
        {"millones", {Kind::Millones}},
        {"billon", {Kind::Billon}},
        {"billones", {Kind::Billones}},
        {"cero", {Kind::Cero}},
        {"menos", {Kind::Menos}},
        {"con", {Kind::Con}},
        {"de", {Kind::De}},
    };
    for (const Entry& entry : kWords)
        if (entry.word == w)
            return entry.meaning;
    return {};
}

// The reader proper: a machine over the words, one state per place in
// "[menos] NUMBER [de] [CURRENCY] [con NUMBER SUB-UNIT]", and within a
// number one per place in a group of three digits. Every word must be
// taken; a word no state takes makes the whole text Malformed.
class Reader {
public:
    Reader(const std::vector<std::string>& words, const legal::Currency& expected)
        : words_(words)
        , expected_(expected)
    {}

    Reading run(char decimalSeparator, std::string& figure);

private:
    struct Group {
        int value = 0;
        One lastOne = One::None; // the "one" it ends in, if any
        bool single = false;     // one word, "un" or "una" alone
    };
    struct Count { // a number below a million, before a multiplier or not
        std::uint64_t value = 0;
        One lastOne = One::None;
        bool singleUn = false; // the word "un" and nothing else
    };

    Kind kindAt(std::size_t i) const { return i < words_.size() ? lookUp(words_[i]).kind : Kind::Other; }
    bool atEnd() const { return at_ == words_.size(); }
    std::optional<Group> group();
    std::optional<Count> belowMillion();
    std::optional<std::uint64_t> integer(bool& endsInMultiplier);
    // The currency's name here: 1 if the expected one's, 0 if none, -1 if
    // another's (whose code goes to `other`).
    int currency(bool subUnit, std::string_view& other);
    // How many words from here spell `name`; 0 when they do not.
    std::size_t nameLength(std::string_view name) const;

    const std::vector<std::string>& words_;
    const legal::Currency& expected_;
    std::size_t at_ = 0;
};

// 1..999: [cien | ciento TENS | HUNDREDS [TENS]] or TENS, where TENS is a
// unit, a teen, a twenty, or a ten with optionally "y" and a unit.
std::optional<Reader::Group> Reader::group()
{
    enum class State { Start, AfterHundreds, AfterCiento, AfterTens, AfterY, Done };
    State state = State::Start;
    Group g;
    int words = 0;
    while (state != State::Done && !atEnd()) {
        const Word w = lookUp(words_[at_]);
        const bool belowHundred =
            w.kind == Kind::Unit || w.kind == Kind::Teen || w.kind == Kind::Twenty || w.kind == Kind::Tens;
        switch (state) {
        case State::Start:
            if (w.kind == Kind::Cien) {
                g.value = 100;
                state = State::Done;
            } else if (w.kind == Kind::Ciento) {
                g.value = 100;
                state = State::AfterCiento;
            } else if (w.kind == Kind::Hundreds) {
                g.value = w.value;
                state = State::AfterHundreds;
            } else if (belowHundred) {
                g.value = w.value;
                g.lastOne = w.one;
                state = w.kind == Kind::Tens ? State::AfterTens : State::Done;
            } else {
                return words == 0 ? std::nullopt : std::optional(g);
            }
            break;
        case State::AfterHundreds:
        case State::AfterCiento:
            if (!belowHundred)
                return state == State::AfterCiento ? std::nullopt : std::optional(g);
            g.value += w.value;
            g.lastOne = w.one;
            state = w.kind == Kind::Tens ? State::AfterTens : State::Done;
            break;
        case State::AfterTens:
            if (w.kind != Kind::Y)
                return g;
            state = State::AfterY;
            break;
        case State::AfterY:
            if (w.kind != Kind::Unit)
                return std::nullopt;
            g.value += w.value;
            g.lastOne = w.one;
            state = State::Done;
            break;
        case State::Done: break;
        }
        ++at_;
        ++words;
    }
    if (state == State::AfterCiento || state == State::AfterY || words == 0)
        return std::nullopt;
    g.single = words == 1 && g.value == 1;
    return g;
}

// 1..999 999: [GROUP] mil [GROUP], or GROUP. Before "mil" the group is not
// one ("un mil", "uno mil") and does not end in "uno" ("veintiuno mil").
std::optional<Reader::Count> Reader::belowMillion()
{
    Count count;
    std::optional<Group> first;
    if (kindAt(at_) != Kind::Mil) {
        first = group();
        if (!first)
            return std::nullopt;
    }
    if (kindAt(at_) != Kind::Mil) {
        count.value = std::uint64_t(first->value);
        count.lastOne = first->lastOne;
        count.singleUn = first->single && first->lastOne == One::Un;
        return count;
    }
    if (first && (first->single || first->lastOne == One::Uno))
        return std::nullopt;
    ++at_;
    count.value = std::uint64_t(first ? first->value : 1) * 1000;
    const std::size_t before = at_;
    const std::optional<Group> second = group();
    if (!second && at_ != before)
        return std::nullopt;
    if (second) {
        count.value += std::uint64_t(second->value);
        count.lastOne = second->lastOne;
    }
    return count;
}

// 1..10^18 - 1: [COUNT billón|billones] [COUNT millón|millones] [COUNT].
// A count of one is "un" and takes the singular; any other the plural, and
// does not end in "uno" or "una".
std::optional<std::uint64_t> Reader::integer(bool& endsInMultiplier)
{
    std::uint64_t total = 0;
    int rank = 2; // 2: billones may come; 1: millones may; 0: the rest
    endsInMultiplier = false;
    while (!atEnd()) {
        const std::size_t before = at_;
        const std::optional<Count> count = belowMillion();
        if (!count) {
            if (at_ != before)
                return std::nullopt; // a number began and broke off
            break;
        }
        const Kind next = kindAt(at_);
        const bool singular = next == Kind::Millon || next == Kind::Billon;
        const bool plural = next == Kind::Millones || next == Kind::Billones;
        if (!singular && !plural) {
            total += count->value;
            endsInMultiplier = false;
            return total;
        }
        const int place = next == Kind::Billon || next == Kind::Billones ? 2 : 1;
        if (place > rank)
            return std::nullopt; // "mil millones billones", "un millón un billón"
        if (singular != count->singleUn)
            return std::nullopt; // "dos millón", "un millones", "una millón"
        if (plural && (count->lastOne == One::Uno || count->lastOne == One::Una))
            return std::nullopt;
        total += count->value * (place == 2 ? 1'000'000'000'000ULL : 1'000'000ULL);
        rank = place - 1;
        ++at_;
        endsInMultiplier = true;
    }
    if (total == 0)
        return std::nullopt;
    return total;
}

std::size_t Reader::nameLength(std::string_view name) const
{
    const std::vector<std::string> expected = tokensOf(name);
    if (expected.empty() || at_ + expected.size() > words_.size())
        return 0;
    for (std::size_t k = 0; k < expected.size(); ++k)
        if (words_[at_ + k] != expected[k])
            return 0;
    return expected.size();
}

// The full name, singular or plural, or its noun alone ("marcos" for
// "marcos alemanes"): full names first, and the expected currency's before
// the others', so that a noun two currencies share reads as the one
// expected. A noun several other currencies share names none of them.
int Reader::currency(bool subUnit, std::string_view& other)
{
    auto length = [&](const legal::Currency& currency, bool nounOnly) {
        const legal::Names& names = currency.names;
        std::string_view singular = subUnit ? names.subSingular : names.singular;
        std::string_view plural = subUnit ? names.subPlural : names.plural;
        if (nounOnly) {
            singular = singular.substr(0, singular.find(' '));
            plural = plural.substr(0, plural.find(' '));
        }
        return std::max(nameLength(plural), nameLength(singular));
    };
    for (const bool nounOnly : {false, true}) {
        if (const std::size_t n = length(expected_, nounOnly)) {
            at_ += n;
            return 1;
        }
        if (subUnit)
            continue;
        const legal::Currency* found = nullptr;
        int count = 0;
        for (const legal::Currency& currency : legal::currencies())
            if (&currency != &expected_ && length(currency, nounOnly) > 0) {
                found = &currency;
                ++count;
            }
        if (found) {
            other = count == 1 ? found->code : std::string_view();
            return -1;
        }
    }
    return 0;
}

Reading Reader::run(char decimalSeparator, std::string& figure)
{
    const Reading malformed{Status::Malformed, {}, {}};
    if (words_.empty())
        return {Status::Empty, {}, {}};

    bool negative = false;
    if (kindAt(at_) == Kind::Menos) {
        negative = true;
        ++at_;
    }

    // The units: a number, or "cero".
    std::uint64_t units = 0;
    bool endsInMultiplier = false;
    if (kindAt(at_) == Kind::Cero) {
        ++at_;
    } else {
        const std::optional<std::uint64_t> value = integer(endsInMultiplier);
        if (!value)
            return malformed;
        units = *value;
    }

    // The currency's name, optional; "de" only joins "millón(es)" or
    // "billón(es)" to it.
    const bool de = kindAt(at_) == Kind::De;
    if (de) {
        if (!endsInMultiplier)
            return malformed;
        ++at_;
    }
    std::string_view other;
    const int found = currency(false, other);
    if (found < 0)
        return {Status::OtherCurrency, other, {}};
    if (de && found == 0)
        return malformed;

    // The sub-unit: "con" NUMBER SUB-UNIT, its name required.
    int cents = 0;
    const bool haveCents = kindAt(at_) == Kind::Con;
    if (haveCents) {
        ++at_;
        const std::optional<Group> g = group();
        if (!g || g->value > 99 || currency(true, other) != 1)
            return malformed;
        cents = g->value;
    }
    if (!atEnd())
        return malformed;

    if (negative && (units != 0 || cents != 0))
        figure.push_back('-');
    figure += std::to_string(units);
    if (haveCents) {
        figure.push_back(decimalSeparator);
        figure.push_back(char('0' + cents / 10));
        figure.push_back(char('0' + cents % 10));
    }
    return {Status::Read, {}, {}};
}

} // namespace

bool hasLetters(std::string_view text)
{
    for (char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            return true;
    return false;
}

Reading read(std::string_view text, const legal::Currency& currency, char decimalSeparator, std::string& figure)
{
    const legal::Currency* expected = currencyOf(currency.code);
    const std::optional<std::vector<std::string>> words = tokens(text);
    if (!expected || !words)
        return {Status::Malformed, {}, {}};
    Reader reader(*words, *expected);
    return reader.run(decimalSeparator, figure);
}

namespace {

// Whether `number` is the amount written `inWords`, a figure read() wrote.
bool sameAmount(legal::Number number, std::string_view inWords, char decimalSeparator)
{
    legal::Sum words;
    legal::Sum figures;
    words.add(inWords, decimalSeparator);
    figures.add(number);
    return words.text(',') == figures.text(',');
}

} // namespace

Reading readDeed(std::string_view text, legal::Converter& figures, std::string& figure)
{
    const legal::Plan& plan = figures.plan();
    const std::string_view whole = legal::withoutBlanks(text);
    const std::size_t open = whole.find('(');
    if (!whole.ends_with(')') || open == std::string_view::npos || !hasLetters(whole.substr(0, open)))
        return read(text, *plan.from, plan.decimalSeparator, figure);

    const std::size_t start = figure.size();
    const Reading words = read(whole.substr(0, open), *plan.from, plan.decimalSeparator, figure);
    if (words.status != Status::Read)
        return words;
    const std::string_view inWords = std::string_view(figure).substr(start);
    const std::string_view inFigures = whole.substr(open + 1, whole.size() - open - 2);

    bool agree = false;
    switch (figures.read(inFigures)) {
    case legal::Status::Converted: agree = sameAmount(figures.lastAmount(), inWords, plan.decimalSeparator); break;
    case legal::Status::Ambiguous:
        for (const char separator : {',', '.'}) {
            legal::Plan given = plan;
            given.decimalSeparator = separator;
            given.separatorChoice = legal::SeparatorChoice::User;
            legal::Converter reading(given);
            agree = agree
                    || (reading.read(inFigures) == legal::Status::Converted
                        && sameAmount(reading.lastAmount(), inWords, plan.decimalSeparator));
        }
        break;
    case legal::Status::OtherCurrency:
        figure.resize(start);
        return {Status::OtherCurrency, figures.lastUnit()->code, {}};
    case legal::Status::Empty:
    case legal::Status::Malformed:
    case legal::Status::TooLong: figure.resize(start); return {Status::Malformed, {}, {}};
    }
    if (!agree)
        return {Status::Disagree, {}, legal::withoutUnit(inFigures).text};
    return words;
}

// ---------------------------------------------------------------- writing

class Writer::Rules {
public:
    explicit Rules(const std::wstring& program)
        : soros(program, L"es")
    {}
    Soros soros;
};

std::string Writer::ownRules()
{
    std::string rules = "# Cambix: the currencies the euro replaced, in front of es.sor's rules\n";
    for (const legal::Currency& currency : legal::currencies()) {
        const legal::Names& n = currency.names;
        if (n.inLibnumbertext)
            continue;
        const std::string code(currency.code);
        rules += code + ":(\\D+) $(\\1: " + std::string(n.singular) + ", " + std::string(n.plural) + ", "
                 + std::string(n.subSingular) + ", " + std::string(n.subPlural) + ")\n";
        // Where es.sor would guess the gender wrong, the unit's forms in
        // full: these rules come first, so they win.
        if (!n.feminine && (looksFeminine(n.singular) || looksFeminine(n.plural))) {
            const std::string s(n.singular);
            const std::string p(n.plural);
            rules += "\"" + code + " ([-−]?1)([.,]00?)?\" $1 " + s + "\n";
            rules += "\"" + code + " ([-−]?\\d+0{6,})([.,]00?)?\" $1 de " + p + "\n";
            rules += "\"" + code + " ([-−]?\\d+)([.,]00?)?\" $1 " + p + "\n";
        }
        // es.sor writes every sub-unit in the masculine.
        if (n.subFeminine) {
            const std::string s(n.subSingular);
            const std::string p(n.subPlural);
            rules += "\"(" + code + " [-−]?\\d+)[.,](01)\" $1 con una " + s + "\n";
            rules += "\"(" + code + " [-−]?\\d+)[.,](\\d)\" $1 con $(feminine \\20) " + p + "\n";
            rules += "\"(" + code + " [-−]?\\d+)[.,](\\d\\d)\" $1 con $(feminine \\2) " + p + "\n";
        }
    }
    return rules;
}

Writer::Writer(std::string rulesFile)
    : rulesFile_(rulesFile.empty() ? std::string(CAMBIX_NUMBERTEXT_DATA) + "/es.sor" : std::move(rulesFile))
{
    std::ifstream in(rulesFile_, std::ios::binary);
    if (!in)
        return;
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof())
        return;
    soros_ = std::make_unique<Rules>(Numbertext::string2wstring(ownRules() + text.str()));
}

Writer::~Writer() = default;

bool Writer::write(std::string_view figure, char decimalSeparator, const legal::Currency& currency, std::string& out)
{
    if (!soros_ || !currencyOf(currency.code))
        return false;
    std::string_view digits = figure;
    const bool negative = digits.starts_with('-');
    if (negative)
        digits.remove_prefix(1);
    const std::size_t point = digits.find(decimalSeparator);
    const std::string_view whole = digits.substr(0, point);
    const std::string_view decimals = point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
    auto allDigits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // Beyond 999 999 billones es.sor has more names, but the reader stops there.
    if (!allDigits(whole) || whole.size() > 18 || (point != std::string_view::npos && !allDigits(decimals))
        || decimals.size() > std::size_t(currency.decimals))
        return false;

    scratch_.assign(currency.code.begin(), currency.code.end());
    scratch_ += negative ? L" -" : L" ";
    scratch_.append(whole.begin(), whole.end());
    if (!decimals.empty()) {
        scratch_ += L'.';
        scratch_.append(decimals.begin(), decimals.end());
    }
    soros_->soros.run(scratch_);
    if (scratch_.empty())
        return false;
    out += Numbertext::wstring2string(scratch_);
    return true;
}

std::string rulesFileBeside([[maybe_unused]] std::string_view programFolder)
{
#ifdef _WIN32
    return std::string(programFolder) + "\\libnumbertext\\es.sor";
#else
    return {};
#endif
}

} // namespace conversion::words
