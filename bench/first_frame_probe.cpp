// SPDX-License-Identifier: MIT
// Loaded into a Qt program with LD_PRELOAD by the start-up benchmark. It
// watches for two moments: the first top-level window mapped (its first
// expose event: on X11, once the server has mapped it), and that window's
// first painted frame (its first paint, and the flush that follows it). At
// each it notes the monotonic clock and the process's peak resident memory;
// once both are seen it writes
//   mapped <nanoseconds> <KiB>
//   frame <nanoseconds> <KiB>
// to the descriptor named in CAMBIX_PROBE_FD and ends the process at once.
// The program itself is not changed in any way for the measurement.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

long peakResidentKiB()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kib = std::strtol(line + 6, nullptr, 10);
    }
    std::fclose(status);
    return kib;
}

long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

struct Moment {
    bool seen = false;
    long long nanoseconds = 0;
    long peakKiB = 0;

    void note()
    {
        seen = true;
        nanoseconds = monotonicNanoseconds();
        peakKiB = peakResidentKiB();
    }
};

class Watch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!mapped.seen && event->type() == QEvent::Expose && watched->isWindowType()
            && static_cast<QWindow*>(watched)->isExposed()) {
            mapped.note();
            reportWhenDone();
        }
        if (!painted && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow()) {
            painted = true;
            // The frame counts once this paint, and the flush that follows
            // it, are done.
            QTimer::singleShot(0, this, [this] {
                frame.note();
                reportWhenDone();
            });
        }
        return false;
    }

private:
    void reportWhenDone()
    {
        if (!mapped.seen || !frame.seen)
            return;
        const char* fd = std::getenv("CAMBIX_PROBE_FD");
        char message[128];
        const int n = std::snprintf(message, sizeof message, "mapped %lld %ld\nframe %lld %ld\n", mapped.nanoseconds,
                                    mapped.peakKiB, frame.nanoseconds, frame.peakKiB);
        if (fd && n > 0 && write(std::atoi(fd), message, std::size_t(n)) < 0)
            _exit(3);
        _exit(0);
    }

    Moment mapped;
    Moment frame;
    bool painted = false;
};

void install()
{
    qApp->installEventFilter(new Watch);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
