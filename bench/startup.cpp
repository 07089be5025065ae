// SPDX-License-Identifier: MIT
// Start-up benchmark: the time from starting a process to its first window
// mapped on the screen and to that window's first painted frame, and the
// peak resident memory at the first frame, for Cambix and for a bare Qt
// program (bare_window.cpp). A preloaded probe (first_frame_probe.cpp)
// reports both moments. Runs alternate between the two programs (A B B A
// ...) so that both see the same machine, on the offscreen platform and,
// when a display is there, on X11. Prints medians and their ratios.
//
// Usage: startup_bench [runs per program] (default 21)
#include "child_report.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace {

struct Sample {
    double mappedMs = 0;
    double frameMs = 0;
    long peakKiB = 0;
};

long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

bool runOnce(const char* program, const char* platform, Sample& sample)
{
    const long long start = monotonicNanoseconds();
    const auto report = childReport([&](int reportFd) {
        setenv("LD_PRELOAD", CAMBIX_PROBE_LIBRARY, 1);
        setenv("QT_QPA_PLATFORM", platform, 1);
        setenv("CAMBIX_PROBE_FD", std::to_string(reportFd).c_str(), 1);
        execl(program, program, static_cast<char*>(nullptr));
    });
    long long mapped = 0, frame = 0;
    long mappedKiB = 0;
    if (!report
        || std::sscanf(report->c_str(), "mapped %lld %ld frame %lld %ld", &mapped, &mappedKiB, &frame, &sample.peakKiB)
               != 4)
        return false;
    sample.mappedMs = double(mapped - start) / 1e6;
    sample.frameMs = double(frame - start) / 1e6;
    return true;
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool measure(const char* platform, int runs)
{
    std::vector<Sample> cambix, bare;
    for (int i = 0; i < runs; ++i) {
        Sample ours, theirs;
        // Alternate which one goes first, so neither always meets a warm cache.
        const bool cambixFirst = i % 2 == 0;
        if (!runOnce(cambixFirst ? CAMBIX_PROGRAM : CAMBIX_BARE_PROGRAM, platform, cambixFirst ? ours : theirs)
            || !runOnce(cambixFirst ? CAMBIX_BARE_PROGRAM : CAMBIX_PROGRAM, platform, cambixFirst ? theirs : ours)) {
            std::printf("%-9s could not run (no frame reported)\n", platform);
            return false;
        }
        cambix.push_back(ours);
        bare.push_back(theirs);
    }
    const auto medianOf = [](const std::vector<Sample>& samples, auto field) {
        std::vector<std::remove_cvref_t<decltype(Sample{}.*field)>> values;
        for (const Sample& s : samples)
            values.push_back(s.*field);
        return median(values);
    };
    const double mapped = medianOf(cambix, &Sample::mappedMs), bareMapped = medianOf(bare, &Sample::mappedMs);
    const double frame = medianOf(cambix, &Sample::frameMs), bareFrame = medianOf(bare, &Sample::frameMs);
    const long kib = medianOf(cambix, &Sample::peakKiB), bareKiB = medianOf(bare, &Sample::peakKiB);
    const double mappedRatio = mapped / bareMapped;
    const double memoryRatio = double(kib) / double(bareKiB);
    std::printf("%-9s exec to mapped window: cambix %.1f ms, bare %.1f ms, ratio %.2fx (target <= 1.10x)\n", platform,
                mapped, bareMapped, mappedRatio);
    std::printf("%-9s exec to first frame:   cambix %.1f ms, bare %.1f ms, ratio %.2fx\n", platform, frame, bareFrame,
                frame / bareFrame);
    std::printf("%-9s peak memory at frame:  cambix %ld KiB, bare %ld KiB, ratio %.2fx (target <= 1.10x)\n", platform,
                kib, bareKiB, memoryRatio);
    return mappedRatio <= 1.10 && memoryRatio <= 1.10;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    std::printf("start-up, median of %d alternating runs each\n", runs);
    bool met = measure("offscreen", runs);
    if (std::getenv("DISPLAY"))
        met = measure("xcb", runs) && met;
    else
        std::printf("xcb       skipped: no DISPLAY\n");
    std::printf("targets %s\n", met ? "met" : "NOT met");
    return 0;
}
