// SPDX-License-Identifier: MIT
// A thousand openings and closings of each secondary window, as the program
// makes them: a fresh window, shown and painted, closed and destroyed. Each
// must leave nothing of itself behind: no window, nothing hung on the
// application object. In the sanitizer build, LeakSanitizer then checks at
// exit that every allocation the openings made was freed.
#include "modal_answerer.h"
#include "window_test.h"
#include "windows/actualizacion.h"
#include "windows/anuales.h"
#include "windows/aplicc.h"
#include "windows/intereses.h"
#include "windows/ipc_source.h"
#include "windows/m_ayuda.h"

#include <QDate>
#include <QEvent>
#include <QPlainTextEdit>

#include <functional>
#include <memory>

namespace {

constexpr int kOpenings = 1000;

class PaintSeen : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Shows the window until its first frame is painted, then closes and
// destroys it. False if no frame came.
bool openPaintClose(std::unique_ptr<QDialog> window)
{
    PaintSeen paint;
    window->installEventFilter(&paint);
    window->show();
    for (int spins = 0; !paint.painted && spins < 1000; ++spins)
        QCoreApplication::processEvents();
    window->close();
    window->removeEventFilter(&paint);
    return paint.painted;
}

std::unique_ptr<QDialog> conversionWindow(int)
{
    auto window = makeConversionWindow();
    return window;
}

// As the help menu opens it: one of the three texts shown, each in turn.
std::unique_ptr<QDialog> helpWindow(int opening)
{
    auto window = std::make_unique<TAyuda>();
    QPlainTextEdit* const memos[] = {window->ui.MemAutor, window->ui.MemProg, window->ui.MemGraf};
    memos[opening % 3]->setVisible(true);
    return window;
}

// As the result's menu opens it: an amount, in pesetas or in euros in turn,
// updated as the window opens.
std::unique_ptr<QDialog> updateWindow(int opening)
{
    return std::make_unique<TActualizacion>(QStringLiteral("1000"), opening % 2 == 1, ".", IpcSource{});
}

// As the result's menu opens them: an amount, in pesetas or in euros in
// turn.
std::unique_ptr<QDialog> yearlyWindow(int opening)
{
    return std::make_unique<TAnuales>(QStringLiteral("1000"), opening % 2 == 1, ".", IpcSource{});
}

std::unique_ptr<QDialog> interestWindow(int opening)
{
    return std::make_unique<TIntereses>(QStringLiteral("1000"), opening % 2 == 1, ".", QDate(2026, 12, 1));
}

} // namespace

using WindowMaker = std::function<std::unique_ptr<QDialog>(int)>;
Q_DECLARE_METATYPE(WindowMaker)

class TestOpenClose : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CAMBIX_VERIFY_NO_WINDOW_LEFT(); }
    void leavesNothingBehind_data();
    void leavesNothingBehind();
};

// One case a line.
// clang-format off
void TestOpenClose::leavesNothingBehind_data()
{
    QTest::addColumn<WindowMaker>("make");
    QTest::newRow("conversion window") << WindowMaker(conversionWindow);
    QTest::newRow("help window") << WindowMaker(helpWindow);
    QTest::newRow("update window") << WindowMaker(updateWindow);
    QTest::newRow("yearly updates window") << WindowMaker(yearlyWindow);
    QTest::newRow("interest window") << WindowMaker(interestWindow);
}
// clang-format on

void TestOpenClose::leavesNothingBehind()
{
    QFETCH(WindowMaker, make);

    // The first opening loads what the program keeps for good (fonts, the
    // style's pictures); what is there after it is the baseline.
    QVERIFY(openPaintClose(make(0)));
    const qsizetype windows = QApplication::topLevelWidgets().size();
    const qsizetype appChildren = qApp->children().size();

    for (int opening = 1; opening < kOpenings; ++opening) {
        if (!openPaintClose(make(opening)))
            QFAIL(qPrintable(QStringLiteral("opening %1 was never painted").arg(opening)));
    }
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QCOMPARE(qApp->children().size(), appChildren);
}

CAMBIX_WINDOW_TEST_MAIN(TestOpenClose)

#include "tst_open_close.moc"
