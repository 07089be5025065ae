// SPDX-License-Identifier: MIT
// What the window tests share: a main() that runs them under the program's
// own application object (its error box is part of what they check), and a
// way to bring a window up as the user would see it.
#pragma once

#include "conversion/conversion.h"
#include "modal_answerer.h"
#include "shell/application.h"
#include "windows/aplicc.h"
#include "windows/justificante.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLibraryInfo>
#include <QPointer>
#include <QPrinter>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <memory>

// The application must not quit when a test closes its last window.
#define CAMBIX_WINDOW_TEST_MAIN(TestObject) CAMBIX_WINDOW_TEST_MAIN_WITH(TestObject, (void)0)

// The same, with results written in Spain's decimal comma ("6,010"): only
// the numeric category changes. Qt takes the separator from its own locale
// data, so the system need not have es_ES installed.
#define CAMBIX_WINDOW_TEST_MAIN_COMMA(TestObject)                                                                      \
    CAMBIX_WINDOW_TEST_MAIN_WITH(TestObject, (qunsetenv("LC_ALL"), qputenv("LC_NUMERIC", "es_ES.UTF-8")))

#define CAMBIX_WINDOW_TEST_MAIN_WITH(TestObject, prepare)                                                              \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        prepare;                                                                                                       \
        if (const int skip = skipWithoutPlatformTheme())                                                               \
            return skip;                                                                                               \
        shell::Application app(argc, argv);                                                                            \
        app.setQuitOnLastWindowClosed(false);                                                                          \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

// A window's control by its object name, the layout's.
template <typename T = QWidget>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

// The test answers an update window's dialogs: the save dialog with a path,
// the print dialog by sending the printer's page to a PDF file, or, with no
// file given, by cancelling.
struct DialogAnswers {
    QString savePath;
    QString printFile;

    justificante::Dialogs dialogs()
    {
        justificante::Dialogs dialogs;
        dialogs.savePath = [this](QWidget*, const QString&) { return savePath; };
        dialogs.setUpPrinter = [this](QWidget*, QPrinter& printer) {
            printer.setOutputFileName(printFile);
            return !printFile.isEmpty();
        };
        return dialogs;
    }
};

// A run under the desktop's GTK theme (QT_QPA_PLATFORMTHEME=gtk3) needs Qt's
// GTK platform theme and an X display; without them it is skipped (77, as
// ctest is told), since GTK would end the program.
inline int skipWithoutPlatformTheme()
{
    if (qgetenv("QT_QPA_PLATFORMTHEME") != "gtk3")
        return 0;
    const QString plugin =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes/libqgtk3.so");
    if (!QFile::exists(plugin)) {
        std::printf("SKIP: no GTK platform theme (%s)\n", qPrintable(plugin));
        return 77;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf("SKIP: the GTK platform theme needs an X display\n");
        return 77;
    }
    return 0;
}

// Mnemonics and focus need the window to be the active one.
[[nodiscard]] inline bool showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// A conversion window as "Continuar" opens it at a typed rate, or the default.
inline std::unique_ptr<TFicha2> makeConversionWindow(conversion::Rate rate = conversion::kDefaultRate)
{
    const QString digits = QStringLiteral("%1").arg(rate.digits, 6, 10, QLatin1Char('0'));
    const auto source =
        rate == conversion::kDefaultRate ? justificante::RateSource::Default : justificante::RateSource::Typed;
    return std::make_unique<TFicha2>(
        rate, source, QStringLiteral(" Valor actual del Euro: %1.%2 Ptas. ").arg(digits.left(3), digits.mid(3)));
}

// Runs `trigger`, which should open a modal window, and `scenario` inside that
// window's own event loop. True when a modal window opened and the scenario
// closed it; a window the scenario leaves open is closed by force.
inline bool insideModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& scenario)
{
    QWidget* const before = QApplication::activeModalWidget();
    bool opened = false;
    bool closed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* const modal = QApplication::activeModalWidget();
        if (opened || !modal || modal == before || !modal->isVisible())
            return;
        opened = true;
        poll.stop();
        QPointer<QWidget> guard(modal);
        scenario(modal);
        closed = !guard || !guard->isVisible();
        if (!closed) {
            if (auto* dialog = qobject_cast<QDialog*>(guard.data()))
                dialog->done(0);
            else
                guard->close();
        }
    });
    poll.start(10);
    trigger();
    poll.stop();
    return opened && closed;
}
