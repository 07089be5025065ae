// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace app {

namespace {

constexpr char kHelp[] = "Uso: cambix [--help | --version]\n"
                         "\n"
                         "Conversor de pesetas a euros y de euros a pesetas, en ventanas. Se confirma\n"
                         "el valor de un euro en pesetas (166,386 si no se escribe otro), se elige el\n"
                         "sentido, se escribe el importe y se ve el resultado: exacto, cortado (nunca\n"
                         "redondeado) a tres decimales, con el separador decimal del sistema.\n"
                         "\n"
                         "  --help     muestra esta ayuda y termina\n"
                         "  --version  muestra la versión y termina\n"
                         "\n"
                         "Sin argumentos abre la ventana de presentación, en la pantalla que nombran\n"
                         "DISPLAY (X11) o WAYLAND_DISPLAY (Wayland).\n"
                         "Para convertir muchos importes, o una columna de un CSV, desde la línea de\n"
                         "órdenes: cambix-convertir --ayuda.\n"
                         "\n"
                         "Estado de salida: 0 si todo fue bien; 1 si no hay pantalla en la que abrir\n"
                         "la ventana; 2 si se da un argumento que no se admite.\n";

constexpr char kVersion[] = "cambix " CAMBIX_VERSION "\n";

std::string_view environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// The display Qt was going to open, as the user named it.
std::string displayNamed()
{
    if (const auto platform = environment("QT_QPA_PLATFORM"); !platform.empty())
        return "la plataforma «" + std::string(platform) + "»";
    if (const auto x11 = environment("DISPLAY"); !x11.empty())
        return "la pantalla «" + std::string(x11) + "»";
    return "la pantalla Wayland «" + std::string(environment("WAYLAND_DISPLAY")) + "»";
}

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

// Qt may log from the threads it starts while it connects (the X event
// reader), hence the lock.
std::mutex heldLock;
bool holdingMessages = false;
std::vector<HeldMessage> heldMessages;
QtMessageHandler previousHandler = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    std::unique_lock lock(heldLock);
    if (holdingMessages) {
        if (type == QtFatalMsg) {
            // While the application object is made, this is Qt finding no
            // platform plug-in that could open the display; it would abort
            // right after. The messages held so far say the same in Qt's
            // words, which the one line replaces.
            std::fprintf(stderr, "cambix: no se ha podido abrir %s.\n", displayNamed().c_str());
            std::_Exit(kNoDisplay);
        }
        heldMessages.push_back({type, context.category ? context.category : "", text});
        return;
    }
    lock.unlock();
    previousHandler(type, context, text);
}

} // namespace

std::optional<int> answerBeforeWindows(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument != "--help" && argument != "--version") {
            std::fprintf(stderr, "cambix: no se admite el argumento «%s»; «cambix --help» dice cuáles se admiten.\n",
                         argv[i]);
            return kBadArgument;
        }
    }
    if (argc > 1) {
        std::fputs(std::string_view(argv[1]) == "--help" ? kHelp : kVersion, stdout);
        return 0;
    }
    // Without a platform named, Qt takes X11 or Wayland; with neither set it
    // would abort. A platform that is named (offscreen, vnc...) is Qt's to open.
    if (environment("QT_QPA_PLATFORM").empty() && environment("DISPLAY").empty()
        && environment("WAYLAND_DISPLAY").empty()) {
        std::fputs("cambix: no hay pantalla en la que abrir la ventana: ni DISPLAY ni WAYLAND_DISPLAY "
                   "están definidas.\n",
                   stderr);
        return kNoDisplay;
    }
    return std::nullopt;
}

DisplayFailureGuard::DisplayFailureGuard()
{
    // Whoever asked Qt to abort on its warnings is debugging Qt: it gets them
    // as they come.
    if (qEnvironmentVariableIsSet("QT_FATAL_WARNINGS") || qEnvironmentVariableIsSet("QT_FATAL_CRITICALS"))
        return;
    {
        const std::lock_guard lock(heldLock);
        holdingMessages = true;
    }
    previousHandler = qInstallMessageHandler(holdMessage);
    holding = true;
}

DisplayFailureGuard::~DisplayFailureGuard()
{
    release();
}

void DisplayFailureGuard::release()
{
    if (!holding)
        return;
    holding = false;
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldLock);
        holdingMessages = false;
        messages.swap(heldMessages);
    }
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        previousHandler(message.type, context, message.text);
    }
}

} // namespace app
