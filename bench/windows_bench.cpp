// Opening the secondary windows: the time to build, show and paint a fresh
// conversion window and a fresh help window, each against an empty QDialog
// of the same size doing the same; then the resident memory left behind by
// 1,000 openings and closings of each. Prints ratios; targets: at most 1.2x
// the empty dialog, and less than 1 MiB of growth.
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "shell/application.h"
#include "windows/aplicc.h"
#include "windows/m_ayuda.h"

#include <QDialog>
#include <QEvent>
#include <QPlainTextEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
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
        : TFicha2(conversion::kDefaultRate, QStringLiteral(" Valor actual del Euro: 166,386 Ptas. "))
    {
    }
};

template <typename Window> void openPaintClose()
{
    auto window = std::make_unique<Window>();
    PaintWatch watch;
    window->installEventFilter(&watch);
    window->show();
    for (int spins = 0; watch.paints == 0 && spins < 1000; ++spins)
        QCoreApplication::processEvents();
    window->close();
    window->removeEventFilter(&watch);
}

// The help window as the help menu opens it: one of its three texts shown,
// each in turn.
struct HelpWithText : TAyuda {
    HelpWithText()
    {
        static int turn = 0;
        QPlainTextEdit* const memos[] = {ui.MemAutor, ui.MemProg, ui.MemGraf};
        memos[turn++ % 3]->setVisible(true);
    }
};

class EmptyDialog : public QDialog {
public:
    explicit EmptyDialog(int width, int height) { setFixedSize(width, height); }
};
struct EmptyLikeConversion : EmptyDialog {
    EmptyLikeConversion() : EmptyDialog(564, 229) {}
};
struct EmptyLikeHelp : EmptyDialog {
    EmptyLikeHelp() : EmptyDialog(358, 213) {}
};

double medianMicroseconds(const std::function<void()>& open, int runs)
{
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        open();
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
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

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    shell::Application app(argc, argv);
    constexpr int kRuns = 201;
    bool met = true;

    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<void()> openEmpty;
    };
    const Case cases[] = {
        {"conversion window", openPaintClose<ConversionAtDefaultRate>, openPaintClose<EmptyLikeConversion>},
        {"help window", openPaintClose<HelpWithText>, openPaintClose<EmptyLikeHelp>},
    };
    for (const Case& c : cases) {
        // Warm both paths first: fonts, style and the resource are loaded once per run.
        for (int i = 0; i < 20; ++i) {
            c.open();
            c.openEmpty();
        }
        double ours = 0, empty = 0;
        // Alternate in blocks so a busy moment of the machine hits both.
        for (int block = 0; block < 5; ++block) {
            ours += medianMicroseconds(c.open, kRuns / 5);
            empty += medianMicroseconds(c.openEmpty, kRuns / 5);
        }
        const double ratio = ours / empty;
        met = met && ratio <= 1.2;
        std::printf("opening the %-17s %8.0f us, empty dialog %8.0f us, ratio %.2fx (target <= 1.2x)\n", c.name,
                    ours / 5, empty / 5, ratio);
    }
    for (const Case& c : cases) {
        for (int i = 0; i < 50; ++i)
            c.open();
        const long before = residentKiB();
        for (int i = 0; i < 1000; ++i)
            c.open();
        const long growth = residentKiB() - before;
        met = met && growth < 1024;
        std::printf("1,000 openings of the %-17s resident memory grew %ld KiB (target < 1024 KiB)\n", c.name, growth);
    }
    std::printf("targets %s\n", met ? "met" : "NOT met");
    return 0;
}
