// SPDX-License-Identifier: MIT
// Batch conversion benchmark: a million peseta amounts, one per line,
// through cambix-convertir and through the one-line awk program people
// reach for, mawk '{printf "%.2f\n", $1/166.386}', which rounds a binary
// quotient. Runs alternate between the two, each pinned to the same core;
// prints medians and their ratio. Then peak memory of cambix-convertir for
// a thousand and for a million lines: streaming must keep it flat.
//
// Usage: convertir_bench [runs per program] (default 11)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kTimeTarget = 0.3;
constexpr long kMemoryToleranceKiB = 1024;

struct Sample {
    double milliseconds = 0;
    long peakKiB = 0;
    bool ok = false;
};

// Runs `argv` with stdin from `input` and stdout to `output`, on CPU 0 in
// the C locale; the time is the wall-clock time from fork to exit.
Sample runOnce(const std::vector<const char*>& argv, const std::string& input, const char* output = "/dev/null")
{
    Sample sample;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(0, &one);
        sched_setaffinity(0, sizeof one, &one);
        const int in = open(input.c_str(), O_RDONLY);
        const int out = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0)
            _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        setenv("LC_ALL", "C", 1);
        std::vector<char*> args;
        for (const char* arg : argv)
            args.push_back(const_cast<char*>(arg));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    sample.milliseconds = std::chrono::duration<double, std::milli>(end - start).count();
    sample.peakKiB = usage.ru_maxrss;
    sample.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return sample;
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Whole pesetas up to 99.999.999, as the windows' field allows.
void writeAmounts(const std::string& path, int lines)
{
    std::mt19937_64 random(1999);
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < lines; ++i)
        out << 1 + random() % 99'999'999 << '\n';
}

int differingLines(const std::string& a, const std::string& b)
{
    std::ifstream first(a), second(b);
    std::string x, y;
    int differing = 0;
    while (std::getline(first, x) && std::getline(second, y))
        differing += x != y;
    return differing;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    char directoryTemplate[] = "/tmp/convertir-bench-XXXXXX";
    const char* directory = mkdtemp(directoryTemplate);
    if (!directory) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string million = std::string(directory) + "/million.txt";
    const std::string thousand = std::string(directory) + "/thousand.txt";
    writeAmounts(million, 1'000'000);
    writeAmounts(thousand, 1'000);

    const std::vector<const char*> ours{CAMBIX_CONVERTIR, "--separador", "."};
    const std::vector<const char*> awk{"mawk", "{printf \"%.2f\\n\", $1/166.386}"};

    bool met = true;
    std::printf("a million amounts, pesetas to euros, median of %d alternating runs each, one core\n", runs);
    std::vector<double> oursMs, awkMs;
    for (int i = 0; i < runs; ++i) {
        const bool oursFirst = i % 2 == 0;
        const Sample first = runOnce(oursFirst ? ours : awk, million);
        const Sample second = runOnce(oursFirst ? awk : ours, million);
        if (!first.ok || !second.ok) {
            std::printf("could not run %s\n", (!first.ok) == oursFirst ? CAMBIX_CONVERTIR : "mawk");
            return 1;
        }
        (oursFirst ? oursMs : awkMs).push_back(first.milliseconds);
        (oursFirst ? awkMs : oursMs).push_back(second.milliseconds);
    }
    const double ratio = median(oursMs) / median(awkMs);
    met = met && ratio <= kTimeTarget;
    std::printf("  cambix-convertir %.1f ms, mawk %.1f ms, ratio %.2fx (target <= %.1fx)\n", median(oursMs),
                median(awkMs), ratio, kTimeTarget);

    const std::string oursOut = std::string(directory) + "/ours.txt";
    const std::string awkOut = std::string(directory) + "/awk.txt";
    runOnce(ours, million, oursOut.c_str());
    runOnce(awk, million, awkOut.c_str());
    std::printf("  lines where mawk's binary quotient rounds otherwise: %d\n", differingLines(oursOut, awkOut));

    std::vector<long> smallKiB, largeKiB;
    for (int i = 0; i < 3; ++i) {
        smallKiB.push_back(runOnce(ours, thousand).peakKiB);
        largeKiB.push_back(runOnce(ours, million).peakKiB);
    }
    const long difference = median(largeKiB) - median(smallKiB);
    met = met && std::labs(difference) <= kMemoryToleranceKiB;
    std::printf("peak memory: 10^3 lines %ld KiB, 10^6 lines %ld KiB, difference %ld KiB (target within %ld KiB)\n",
                median(smallKiB), median(largeKiB), difference, kMemoryToleranceKiB);

    for (const std::string& path : {million, thousand, oursOut, awkOut})
        std::remove(path.c_str());
    rmdir(directory);
    std::printf("targets %s\n", met ? "met" : "NOT met");
    return 0;
}
