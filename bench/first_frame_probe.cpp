// Loaded into a Qt program with LD_PRELOAD by the start-up benchmark: when
// the program's first top-level window has painted its first frame, it
// writes the process's peak resident memory to the descriptor named in
// CAMBIX_PROBE_FD and ends the process at once. The program itself is not
// changed in any way for the measurement.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

class FirstFrame : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow()) {
            seen = true;
            // Report once this paint, and the flush that follows it, are done.
            QTimer::singleShot(0, [] {
                const char* fd = std::getenv("CAMBIX_PROBE_FD");
                char message[64];
                const int n = std::snprintf(message, sizeof message, "frame %ld\n", peakResidentKiB());
                if (fd && n > 0 && write(std::atoi(fd), message, std::size_t(n)) < 0)
                    _exit(3);
                _exit(0);
            });
        }
        return false;
    }

private:
    bool seen = false;
};

void install()
{
    qApp->installEventFilter(new FirstFrame);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
