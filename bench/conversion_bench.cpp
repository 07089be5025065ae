// SPDX-License-Identifier: MIT
// How the exact conversions compare with the usual ways of doing the same
// job: read the amount with strtol/strtod, divide or multiply in floating
// point, write 15 significant digits, swap in the separator, cut.
//
// The figure that matters is the time of a pair of conversions (pesetas to
// euros, then euros to pesetas) over a table of amounts as they are typed,
// against the same pair done
//  - with double and std::to_chars: target at most 0.50x;
//  - with float and snprintf("%.15g"): target at most 0.20x.
// The targets were set for an integer path that no program reached and
// that is gone: the digit-string path that every caller takes does not meet
// them (about 0.8x and 0.3x here), and they stay as the measure of what
// winning them back would take.
// Those ratios come from interleaved rounds: each round times one pass of
// every way over the same table, in an order that rotates from round to
// round, and the ratio is taken between the medians over all rounds. A
// neighbour that loads the machine for a while then slows every way alike
// instead of the one that happened to run meanwhile.
//
// The windows' button asks for the detailed conversion instead (the shown,
// the full and the payable text at once): its pair is timed in the same
// rounds, with no target, to show what a click costs.
//
// Google Benchmark's table before them gives each direction on its own, for
// a closer look; its figures are not the ones the targets are about.
#include "conversion/conversion.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

// The exact path's results fit std::string's own buffer: counted, it
// should not allocate.
#include "tests/common/allocation_counter.h"

using allocation_counter::allocations;

namespace {

constexpr float kRateFloat = 166.386f;
constexpr double kRateDouble = 166.386;

// Amounts as the two fields take them: up to eight peseta digits; up to ten
// euro characters, a whole number or one with one or two decimals. The
// number of digits is drawn first, so short and long amounts are equally
// common, as they are when people type them.
struct Amounts {
    std::vector<std::string> pesetas;
    std::vector<std::string> euros;
};

Amounts typedAmounts(std::size_t count)
{
    std::mt19937_64 random(20020101);
    auto digits = [&](int n) {
        std::string text(1, char('1' + random() % 9));
        while (int(text.size()) < n)
            text.push_back(char('0' + random() % 10));
        return text;
    };
    Amounts amounts;
    for (std::size_t i = 0; i < count; ++i) {
        amounts.pesetas.push_back(digits(1 + int(random() % 8)));
        const int decimals = int(random() % 3);
        std::string euros = digits(1 + int(random() % (decimals ? 10 - decimals - 1 : 10)));
        if (decimals) {
            euros += '.';
            euros += digits(decimals);
        }
        amounts.euros.push_back(euros);
    }
    return amounts;
}

const Amounts& amounts()
{
    static const Amounts table = typedAmounts(4096);
    return table;
}

std::string cutAtComma(std::string text)
{
    const auto at = text.find(',');
    if (at != std::string::npos && text.size() > at + 4)
        text.erase(at + 4);
    return text;
}

// The C library writes "." whatever we want; swap in the separator as a
// converter on these functions would have to.
std::string withComma(const char* begin, const char* end)
{
    std::string text(begin, end);
    const auto at = text.find('.');
    if (at != std::string::npos)
        text[at] = ',';
    return text;
}

std::string snprintfText(double value)
{
    char buffer[40];
    const int n = std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return cutAtComma(withComma(buffer, buffer + n));
}

std::string toCharsText(double value)
{
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return cutAtComma(withComma(buffer, written.ptr));
}

std::string exactToEuros(const std::string& pesetas)
{
    return conversion::pesetasToEuros(pesetas, conversion::kDefaultRate, ",").text;
}

std::string exactToPesetas(const std::string& euros)
{
    return conversion::eurosToPesetas(euros, conversion::kDefaultRate, ",").text;
}

// What the windows' conversion button calls: the shown text with the full
// and the payable ones beside it.
std::string windowsToEuros(const std::string& pesetas)
{
    return conversion::pesetasToEurosDetail(pesetas, conversion::kDefaultRate, ",").text;
}

std::string windowsToPesetas(const std::string& euros)
{
    return conversion::eurosToPesetasDetail(euros, conversion::kDefaultRate, ",").text;
}

std::string snprintfToEuros(const std::string& pesetas)
{
    const long whole = std::strtol(pesetas.c_str(), nullptr, 10);
    return snprintfText(float(whole) / kRateFloat);
}

std::string snprintfToPesetas(const std::string& euros)
{
    return snprintfText(std::strtof(euros.c_str(), nullptr) * kRateFloat);
}

std::string toCharsToEuros(const std::string& pesetas)
{
    return toCharsText(std::strtod(pesetas.c_str(), nullptr) / kRateDouble);
}

std::string toCharsToPesetas(const std::string& euros)
{
    return toCharsText(std::strtod(euros.c_str(), nullptr) * kRateDouble);
}

using OneWay = std::string (*)(const std::string&);

template <OneWay convert, bool toEuros>
void oneDirection(benchmark::State& state)
{
    const auto& table = toEuros ? amounts().pesetas : amounts().euros;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(convert(table[i]));
        i = (i + 1) % table.size();
    }
}

BENCHMARK(oneDirection<exactToEuros, true>)->Name("Exact_PesetasToEuros");
BENCHMARK(oneDirection<exactToPesetas, false>)->Name("Exact_EurosToPesetas");
BENCHMARK(oneDirection<windowsToEuros, true>)->Name("Windows_PesetasToEuros");
BENCHMARK(oneDirection<windowsToPesetas, false>)->Name("Windows_EurosToPesetas");
BENCHMARK(oneDirection<snprintfToEuros, true>)->Name("Snprintf_PesetasToEuros");
BENCHMARK(oneDirection<snprintfToPesetas, false>)->Name("Snprintf_EurosToPesetas");
BENCHMARK(oneDirection<toCharsToEuros, true>)->Name("ToChars_PesetasToEuros");
BENCHMARK(oneDirection<toCharsToPesetas, false>)->Name("ToChars_EurosToPesetas");

struct Way {
    const char* name;
    OneWay toEuros;
    OneWay toPesetas;
    std::vector<double> nanosecondsPerPair;
};

// One pass over the table, a pair of conversions per row.
double timePass(const Way& way)
{
    const Amounts& table = amounts();
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < table.pesetas.size(); ++i) {
        benchmark::DoNotOptimize(way.toEuros(table.pesetas[i]));
        benchmark::DoNotOptimize(way.toPesetas(table.euros[i]));
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / double(table.pesetas.size());
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double allocationsPerPair()
{
    const Amounts& table = amounts();
    const std::size_t before = allocations;
    for (std::size_t i = 0; i < table.pesetas.size(); ++i) {
        benchmark::DoNotOptimize(exactToEuros(table.pesetas[i]));
        benchmark::DoNotOptimize(exactToPesetas(table.euros[i]));
    }
    return double(allocations - before) / double(table.pesetas.size());
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::array<Way, 4> ways{{
        {"exact", exactToEuros, exactToPesetas, {}},
        {"double + to_chars", toCharsToEuros, toCharsToPesetas, {}},
        {"float + snprintf", snprintfToEuros, snprintfToPesetas, {}},
        {"windows' detail", windowsToEuros, windowsToPesetas, {}},
    }};
    constexpr int kRounds = 201;
    for (Way& way : ways)
        timePass(way); // warm-up: caches, branch predictors, the table itself
    for (int round = 0; round < kRounds; ++round) {
        for (std::size_t k = 0; k < ways.size(); ++k) {
            Way& way = ways[(std::size_t(round) + k) % ways.size()];
            way.nanosecondsPerPair.push_back(timePass(way));
        }
    }

    std::printf("\npair of conversions (pesetas to euros + euros to pesetas), %zu typed amounts,\n"
                "%d interleaved rounds, medians:\n",
                amounts().pesetas.size(), kRounds);
    for (const Way& way : ways)
        std::printf("  %-18s %7.1f ns per pair\n", way.name, median(way.nanosecondsPerPair));
    const double exact = median(ways[0].nanosecondsPerPair);
    const double toChars = exact / median(ways[1].nanosecondsPerPair);
    const double snprintf = exact / median(ways[2].nanosecondsPerPair);
    std::printf("ratios (exact time / other time):\n"
                "  vs double + to_chars  %.2fx (target <= 0.50x)\n"
                "  vs float + snprintf   %.2fx (target <= 0.20x)\n",
                toChars, snprintf);
    std::printf("heap allocations per exact pair: %.2f\n", allocationsPerPair());
    std::printf("targets %s\n", toChars <= 0.50 && snprintf <= 0.20 ? "met" : "NOT met");
    return 0;
}
