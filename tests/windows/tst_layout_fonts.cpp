// SPDX-License-Identifier: MIT
// Every font a window asks Qt for is a font it draws with. A control told of
// the font its layout names ("System", "Times New Roman" at the designed
// size) lays its text out in it and has Qt load a font engine for it, and
// look for fallbacks for a family that does not exist: work a user pays for
// at every start and first opening, and never sees. Qt's font matching log
// names every family a font engine is loaded for.
#include "window_test.h"
#include "windows/actualizacion.h"
#include "windows/anuales.h"
#include "windows/intereses.h"
#include "windows/ipc_source.h"
#include "windows/m_ayuda.h"
#include "windows/present.h"

#include <QDate>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <functional>
#include <memory>

namespace {

QStringList* requestedFamilies = nullptr;
QtMessageHandler previousHandler = nullptr;

void noteFontRequest(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (requestedFamilies && qstrcmp(context.category, "qt.text.font.match") == 0) {
        static const QRegularExpression family(QStringLiteral("family: (.+?) \\["));
        for (const auto& match : family.globalMatch(message))
            requestedFamilies->append(match.captured(1));
        return;
    }
    previousHandler(type, context, message);
}

using Opening = std::function<std::unique_ptr<QWidget>()>;

} // namespace

class TstLayoutFonts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("qt.text.font.match.debug=true"));
        previousHandler = qInstallMessageHandler(noteFontRequest);
    }
    void cleanupTestCase()
    {
        qInstallMessageHandler(previousHandler);
        QLoggingCategory::setFilterRules(QString());
    }
    void cleanup() { CAMBIX_VERIFY_NO_WINDOW_LEFT(); }

    void onlyDrawnFontsAreLoaded_data()
    {
        QTest::addColumn<Opening>("open");
        QTest::newRow("presentation") << Opening([] { return std::make_unique<TFicha1>(); });
        QTest::newRow("conversion") << Opening([] { return makeConversionWindow(conversion::kDefaultRate); });
        QTest::newRow("help") << Opening([] {
            auto help = std::make_unique<TAyuda>();
            for (QPlainTextEdit* memo : {help->ui.MemAutor, help->ui.MemProg, help->ui.MemGraf})
                memo->setVisible(true);
            return help;
        });
        QTest::newRow("update") << Opening(
            [] { return std::make_unique<TActualizacion>(QStringLiteral("1000"), false, ".", IpcSource{}); });
        QTest::newRow("yearly updates") << Opening(
            [] { return std::make_unique<TAnuales>(QStringLiteral("1000"), false, ".", IpcSource{}); });
        QTest::newRow("interest") << Opening(
            [] { return std::make_unique<TIntereses>(QStringLiteral("1000"), false, ".", QDate(2026, 12, 1)); });
    }

    void onlyDrawnFontsAreLoaded()
    {
        QFETCH(Opening, open);
        QStringList requested;
        requestedFamilies = &requested;
        {
            const std::unique_ptr<QWidget> window = open();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            window->repaint();
            window->hide();
        }
        requestedFamilies = nullptr;

        QStringList designedOnly{QStringLiteral("System"), QStringLiteral("MS Sans Serif")};
        // Where Times New Roman is installed, it is drawn with.
        if (!QFontDatabase::families().contains(QStringLiteral("Times New Roman"), Qt::CaseInsensitive))
            designedOnly << QStringLiteral("Times New Roman");
        for (const QString& family : designedOnly)
            QVERIFY2(!requested.contains(family, Qt::CaseInsensitive), qPrintable(requested.join(", ")));
    }

    // The log this test reads is there: the first window loads the faces
    // it draws with.
    void theLogIsRead()
    {
        // A fresh font of a size no window draws makes Qt load an engine.
        QStringList requested;
        requestedFamilies = &requested;
        QFont probe(QStringLiteral("Liberation Sans"));
        probe.setPixelSize(97);
        (void)QFontMetrics(probe).height();
        requestedFamilies = nullptr;
        QVERIFY2(requested.contains(QStringLiteral("Liberation Sans")), qPrintable(requested.join(", ")));
    }
};

CAMBIX_WINDOW_TEST_MAIN(TstLayoutFonts)
#include "tst_layout_fonts.moc"
