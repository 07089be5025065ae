// SPDX-License-Identifier: MIT
// Opening the secondary windows, the conversion window and the help window,
// each measured from its construction to its first painted frame and its
// closing:
// - the first opening in a fresh process, as the user meets it: once the
//   presentation window has been shown and painted, against an empty QDialog
//   of the same size opened at the same point (this program run again with
//   --first, alternating between the two);
// - warm openings, against the same .ui form on Qt's stock widgets (the
//   promoted classes as the classes they extend, compiled by uic; see
//   stock_form.cmake), and, for the record, against the empty dialog;
// - the resident memory left behind by 1,000 openings and closings after 50
//   warm-up openings.
// Every comparison alternates its two sides (A B B A ...) and compares
// medians, of this process's processor time (the targets are judged on it:
// the machine's other processes stretch the clock at random) and of the time
// on the clock. Prints ratios and whether the targets are met.
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "shell/application.h"
#include "windows/aplicc.h"
#include "windows/m_ayuda.h"
#include "windows/present.h"

#include "child_report.h"
#include "stock_form_aplicc.h"
#include "stock_form_m_ayuda.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Counts the paint events a window receives, so an opening is measured up
// to its first painted frame.
class PaintWatch : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class ConversionAtDefaultRate : public TFicha2 {
public:
    ConversionAtDefaultRate()
        : TFicha2(conversion::kDefaultRate, justificante::RateSource::Default,
                  QStringLiteral(" Valor actual del Euro: 166,386 Ptas. "))
    {}
};

// The help window as the help menu opens it: one of its three texts shown,
// each in turn.
int nextHelpText()
{
    static int turn = 0;
    return turn++ % 3;
}

struct HelpWithText : TAyuda {
    HelpWithText()
    {
        QPlainTextEdit* const memos[] = {ui.MemAutor, ui.MemProg, ui.MemGraf};
        memos[nextHelpText()]->setVisible(true);
    }
};

// The same forms on stock widgets, with nothing of the windows' own code.
struct StockConversion : QDialog {
    StockConversion() { ui.setupUi(this); }
    Ui::StockTFicha2 ui;
};

struct StockHelp : QDialog {
    StockHelp()
    {
        ui.setupUi(this);
        QPlainTextEdit* const memos[] = {ui.MemAutor, ui.MemProg, ui.MemGraf};
        memos[nextHelpText()]->setVisible(true);
    }
    Ui::StockTAyuda ui;
};

class EmptyDialog : public QDialog {
public:
    explicit EmptyDialog(int width, int height) { setFixedSize(width, height); }
};
struct EmptyLikeConversion : EmptyDialog {
    EmptyLikeConversion()
        : EmptyDialog(564, 229)
    {}
};
struct EmptyLikeHelp : EmptyDialog {
    EmptyLikeHelp()
        : EmptyDialog(358, 213)
    {}
};

// What an opening took, in microseconds: on the clock, and of this
// process's processor time, which the machine's other processes cannot
// stretch (on X11 it leaves out what the display server does).
struct Cost {
    double wall = -1;
    double cpu = -1;
};

double processCpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// Builds the window, shows it, waits for its first paint, closes it and
// destroys it.
template <typename Window>
Cost openPaintClose()
{
    QElapsedTimer clock;
    clock.start();
    const double cpuStart = processCpuMicroseconds();
    {
        auto window = std::make_unique<Window>();
        PaintWatch watch;
        window->installEventFilter(&watch);
        window->show();
        // A display server answers in its own time: wait for events, with a
        // timer so that a window that never paints cannot hang the run.
        QTimer giveUp;
        giveUp.start(5000);
        while (watch.paints == 0 && giveUp.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        window->close();
        window->removeEventFilter(&watch);
    }
    return {double(clock.nsecsElapsed()) / 1000.0, processCpuMicroseconds() - cpuStart};
}

using Opening = Cost (*)();

struct Window {
    const char* name;
    Opening ours;
    Opening stock;
    Opening empty;
};

const Window kWindows[] = {
    {"conversion", openPaintClose<ConversionAtDefaultRate>, openPaintClose<StockConversion>,
     openPaintClose<EmptyLikeConversion>},
    {"help", openPaintClose<HelpWithText>, openPaintClose<StockHelp>, openPaintClose<EmptyLikeHelp>},
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

long residentKiB()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// --first <window> ours|empty: in this fresh process, the presentation
// window shown and painted as the program starts, then one opening; prints
// its microseconds.
int firstOpening(int argc, char** argv, const char* window, bool ours)
{
    shell::Application app(argc, argv);
    TFicha1 presentation;
    PaintWatch watch;
    presentation.installEventFilter(&watch);
    presentation.show();
    QTimer giveUp;
    giveUp.start(5000);
    while (watch.paints == 0 && giveUp.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    presentation.removeEventFilter(&watch);
    // The conversion window takes the presentation window's place; the help
    // window opens over it.
    if (std::strcmp(window, "conversion") == 0)
        presentation.hide();
    for (const Window& w : kWindows) {
        if (std::strcmp(w.name, window) == 0) {
            const Cost cost = ours ? w.ours() : w.empty();
            std::printf("%.1f %.1f\n", cost.wall, cost.cpu);
            return 0;
        }
    }
    return 2;
}

// One fresh process doing one first opening; negative if it failed.
Cost firstOpeningInChild(const char* window, bool ours)
{
    const auto report = childReport([&](int reportFd) {
        dup2(reportFd, STDOUT_FILENO);
        execl("/proc/self/exe", "windows_bench", "--first", window, ours ? "ours" : "empty",
              static_cast<char*>(nullptr));
    });
    Cost cost;
    if (!report || std::sscanf(report->c_str(), "%lf %lf", &cost.wall, &cost.cpu) != 2)
        return {};
    return cost;
}

struct Comparison {
    Cost a;
    Cost b;

    double cpuRatio() const { return a.cpu / b.cpu; }
    double wallRatio() const { return a.wall / b.wall; }
};

// Alternates a and b, which goes first changing every round, and gives the
// medians of each measure.
template <typename A, typename B>
bool interleaved(int rounds, A a, B b, Comparison& result)
{
    std::vector<double> aWall, aCpu, bWall, bCpu;
    for (int i = 0; i < rounds; ++i) {
        const bool aFirst = i % 2 == 0;
        const Cost first = aFirst ? a() : b();
        const Cost second = aFirst ? b() : a();
        const Cost& x = aFirst ? first : second;
        const Cost& y = aFirst ? second : first;
        if (x.wall < 0 || y.wall < 0)
            return false;
        aWall.push_back(x.wall);
        aCpu.push_back(x.cpu);
        bWall.push_back(y.wall);
        bCpu.push_back(y.cpu);
    }
    result = {{median(aWall), median(aCpu)}, {median(bWall), median(bCpu)}};
    return true;
}

// "cpu 1234 us against 567 us, 2.18x; on the clock 2345 us against 1234 us,
// 1.90x", the target judged on the processor time.
void printComparison(const char* what, const char* against, const Comparison& c, const char* target)
{
    std::printf("%-24s cpu %7.0f us, %s %7.0f us, ratio %.2fx%s; clock %7.0f us against %7.0f us, %.2fx\n", what,
                c.a.cpu, against, c.b.cpu, c.cpuRatio(), target, c.a.wall, c.b.wall, c.wallRatio());
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc == 4 && std::strcmp(argv[1], "--first") == 0)
        return firstOpening(argc, argv, argv[2], std::strcmp(argv[3], "ours") == 0);

    std::printf("secondary windows on %s\n", std::getenv("QT_QPA_PLATFORM"));
    bool met = true;

    // Fresh processes first: the measuring process has no application yet.
    constexpr int kFreshRounds = 21;
    for (const Window& w : kWindows) {
        Comparison first;
        if (!interleaved(
                kFreshRounds, [&] { return firstOpeningInChild(w.name, true); },
                [&] { return firstOpeningInChild(w.name, false); }, first)) {
            std::printf("first opening of the %s window could not run\n", w.name);
            met = false;
            continue;
        }
        met = met && first.cpuRatio() <= 2.0;
        const std::string what = std::string("first opening, ") + w.name;
        printComparison(what.c_str(), "empty dialog", first, " (target <= 2.0x)");
    }

    shell::Application app(argc, argv);
    constexpr int kWarmRounds = 201;
    for (const Window& w : kWindows) {
        // Warm every path first: fonts, style and glyphs are made once per run.
        for (int i = 0; i < 20; ++i) {
            w.ours();
            w.stock();
            w.empty();
        }
        Comparison stock, empty;
        interleaved(kWarmRounds, w.ours, w.stock, stock);
        interleaved(kWarmRounds, w.ours, w.empty, empty);
        met = met && stock.cpuRatio() <= 1.10;
        const std::string what = std::string("warm opening, ") + w.name;
        printComparison(what.c_str(), "stock form", stock, " (target <= 1.10x)");
        printComparison(what.c_str(), "empty dialog", empty, "");
    }
    for (const Window& w : kWindows) {
        for (int i = 0; i < 50; ++i)
            w.ours();
        const long before = residentKiB();
        for (int i = 0; i < 1000; ++i)
            w.ours();
        const long growth = residentKiB() - before;
        met = met && growth < 256;
        std::printf("1,000 openings of the %-10s window: resident memory grew %ld KiB (target < 256 KiB)\n", w.name,
                    growth);
    }
    std::printf("targets %s\n", met ? "met" : "NOT met");
    return 0;
}
