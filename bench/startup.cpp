// Start-up benchmark: time from starting a process to its first window's
// first painted frame, and the peak resident memory at that moment, for
// Cambix and for a bare Qt program (bare_window.cpp). Runs alternate between
// the two so that both see the same machine, on the offscreen platform and,
// when a display is there, on X11. Prints medians and their ratios.
//
// Usage: startup [runs per program] (default 21)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Sample {
    double milliseconds = 0;
    long peakKiB = 0;
};

bool runOnce(const char* program, const char* platform, Sample& sample)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (FILE* quiet = std::freopen("/dev/null", "w", stderr); !quiet)
            _exit(126);
        setenv("LD_PRELOAD", CAMBIX_PROBE_LIBRARY, 1);
        setenv("QT_QPA_PLATFORM", platform, 1);
        setenv("CAMBIX_PROBE_FD", std::to_string(fds[1]).c_str(), 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char line[64] = {};
    const ssize_t n = read(fds[0], line, sizeof line - 1);
    const auto end = std::chrono::steady_clock::now();
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (n <= 0 || std::sscanf(line, "frame %ld", &sample.peakKiB) != 1)
        return false;
    sample.milliseconds = std::chrono::duration<double, std::milli>(end - start).count();
    return true;
}

template <typename T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool measure(const char* platform, int runs)
{
    std::vector<double> cambixMs, bareMs;
    std::vector<long> cambixKiB, bareKiB;
    for (int i = 0; i < runs; ++i) {
        Sample cambix, bare;
        // Alternate which one goes first, so neither always meets a warm cache.
        const bool cambixFirst = i % 2 == 0;
        if (!runOnce(cambixFirst ? CAMBIX_PROGRAM : CAMBIX_BARE_PROGRAM, platform, cambixFirst ? cambix : bare)
            || !runOnce(cambixFirst ? CAMBIX_BARE_PROGRAM : CAMBIX_PROGRAM, platform, cambixFirst ? bare : cambix)) {
            std::printf("%-9s could not run (no frame reported)\n", platform);
            return false;
        }
        cambixMs.push_back(cambix.milliseconds);
        bareMs.push_back(bare.milliseconds);
        cambixKiB.push_back(cambix.peakKiB);
        bareKiB.push_back(bare.peakKiB);
    }
    const double timeRatio = median(cambixMs) / median(bareMs);
    const double memoryRatio = double(median(cambixKiB)) / double(median(bareKiB));
    std::printf("%-9s first frame: cambix %.1f ms, bare %.1f ms, ratio %.2fx (target <= 1.2x)\n", platform,
                median(cambixMs), median(bareMs), timeRatio);
    std::printf("%-9s peak memory: cambix %ld KiB, bare %ld KiB, ratio %.2fx (target <= 1.2x)\n", platform,
                median(cambixKiB), median(bareKiB), memoryRatio);
    return timeRatio <= 1.2 && memoryRatio <= 1.2;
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
