// SPDX-License-Identifier: MIT
// Which font Windows gives each font the windows draw with: for every font
// set on a control of the three windows (after the layouts' fonts are turned
// into the ones drawn), the family asked for and the family the system
// matched, with the pixel size. Exits 1 when a family is not the one asked
// for, that is, when Windows lacks a font the layouts need and draws another.
// Built for Windows only, and run under Wine by tools/test-windows.
#include "shell/application.h"
#include "windows/aplicc.h"
#include "windows/m_ayuda.h"
#include "windows/present.h"

#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QWidget>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    shell::Application application(argc, argv);
    std::unique_ptr<QWidget> windows[] = {
        std::make_unique<TFicha1>(),
        std::make_unique<TFicha2>(conversion::kDefaultRate, justificante::RateSource::Default,
                                  QStringLiteral(" Valor actual del Euro: 166.386 Ptas. ")),
        std::make_unique<TAyuda>(),
    };
    QSet<QString> seen;
    int missing = 0;
    for (const auto& window : windows) {
        QList<QWidget*> controls = window->findChildren<QWidget*>();
        controls.prepend(window.get());
        for (QWidget* control : controls) {
            // Menus (the menu bar's, the result's) keep the desktop's font;
            // it is the system's own.
            if (qobject_cast<QMenuBar*>(control) || qobject_cast<QMenuBar*>(control->parentWidget())
                || qobject_cast<QMenu*>(control))
                continue;
            const QFont font = control->font();
            const QFontInfo matched(font);
            const QString line = QStringLiteral("%1 %2px%3 -> %4")
                                     .arg(font.family())
                                     .arg(font.pixelSize())
                                     .arg(font.bold() ? QStringLiteral(" bold") : QString(), matched.family());
            if (seen.contains(line))
                continue;
            seen.insert(line);
            const bool same = matched.family().compare(font.family(), Qt::CaseInsensitive) == 0;
            missing += same ? 0 : 1;
            std::printf("%s%s\n", qPrintable(line), same ? "" : "   MISSING");
        }
    }
    return missing == 0 ? 0 : 1;
}
