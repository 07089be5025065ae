// How the exact conversions compare with the usual way of doing the same
// job: read the amount with strtol/strtod, divide or multiply in floating
// point, write 15 significant digits, cut at the separator.
//
// Prints, after Google Benchmark's own table, the ratio of our time to each
// of the two float-based paths. Targets: at most 0.5x the snprintf path and
// no slower than the to_chars path.
#include "conversion/conversion.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

constexpr const char* kPesetas = "12345678";
constexpr const char* kEuros = "12.34";
constexpr float kRateFloat = 166.386f;
constexpr double kRateDouble = 166.386;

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

void Exact_PesetasToEuros(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(conversion::pesetasToEuros(kPesetas, conversion::kDefaultRate, ","));
}

void Exact_EurosToPesetas(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(conversion::eurosToPesetas(kEuros, conversion::kDefaultRate, ","));
}

void Snprintf_PesetasToEuros(benchmark::State& state)
{
    for (auto _ : state) {
        const long pesetas = std::strtol(kPesetas, nullptr, 10);
        const float euros = float(pesetas) / kRateFloat;
        benchmark::DoNotOptimize(snprintfText(euros));
    }
}

void Snprintf_EurosToPesetas(benchmark::State& state)
{
    for (auto _ : state) {
        const float euros = std::strtof(kEuros, nullptr);
        benchmark::DoNotOptimize(snprintfText(euros * kRateFloat));
    }
}

void ToChars_PesetasToEuros(benchmark::State& state)
{
    for (auto _ : state) {
        const double pesetas = std::strtod(kPesetas, nullptr);
        benchmark::DoNotOptimize(toCharsText(pesetas / kRateDouble));
    }
}

void ToChars_EurosToPesetas(benchmark::State& state)
{
    for (auto _ : state) {
        const double euros = std::strtod(kEuros, nullptr);
        benchmark::DoNotOptimize(toCharsText(euros * kRateDouble));
    }
}

BENCHMARK(Exact_PesetasToEuros);
BENCHMARK(Exact_EurosToPesetas);
BENCHMARK(Snprintf_PesetasToEuros);
BENCHMARK(Snprintf_EurosToPesetas);
BENCHMARK(ToChars_PesetasToEuros);
BENCHMARK(ToChars_EurosToPesetas);

// Keeps each run's time per iteration while printing the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nanoseconds;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        // With repetitions the median stands for the benchmark: another
        // process on the machine disturbs a mean far more.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !nanoseconds.count(run.run_name.str()))
                nanoseconds[run.run_name.str()] = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                nanoseconds[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& ns = reporter.nanoseconds;
    bool allMet = true;
    std::printf("\nratios (exact path time / other path time):\n");
    for (const char* way : {"PesetasToEuros", "EurosToPesetas"}) {
        const std::string suffix = std::string("_") + way;
        const auto exact = ns.find("Exact" + suffix);
        const auto viaSnprintf = ns.find("Snprintf" + suffix);
        const auto viaToChars = ns.find("ToChars" + suffix);
        if (exact == ns.end() || viaSnprintf == ns.end() || viaToChars == ns.end())
            continue;
        const double toSnprintf = exact->second / viaSnprintf->second;
        const double toToChars = exact->second / viaToChars->second;
        allMet = allMet && toSnprintf <= 0.5 && toToChars <= 1.0;
        std::printf("  %-15s vs snprintf %.2fx (target <= 0.5x)   vs to_chars %.2fx (target <= 1.0x)\n", way,
                    toSnprintf, toToChars);
    }
    std::printf("targets %s\n", allMet ? "met" : "NOT met");
    return 0;
}
