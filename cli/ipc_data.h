// SPDX-License-Identifier: MIT
// The IPC series cambix-convertir updates with: the one shipped, extended by
// a file of newer figures, either --datos-ipc's or, without it, the one in
// the user's data folder, the folder the windows use. A file that is
// refused is refused whole, and is a usage error: nothing is updated with
// half of it.
#pragma once

#include "price_index/price_index.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The file of newer figures looked for in the user's data folder, in any
// of the shapes price_index::readDataFile reads.
inline constexpr std::string_view kUserIpcFile = "ipc.csv";
// That file, as the help names it.
#ifdef _WIN32
inline constexpr std::string_view kUserIpcFileHelp = "%APPDATA%\\Cambix\\ipc.csv";
#else
inline constexpr std::string_view kUserIpcFileHelp = "~/.local/share/Cambix/ipc.csv";
#endif

// Where Qt's QStandardPaths::AppDataLocation puts the windows' data, the
// application being "Cambix" with no organisation: $XDG_DATA_HOME/Cambix,
// or ~/.local/share/Cambix, on Linux; %APPDATA%\Cambix on Windows. nullopt
// when the environment names no such place.
std::optional<std::filesystem::path> userDataFolder();

struct IpcData {
    std::optional<price_index::Series> series; // nullopt when a file was refused
    std::string file;                          // the file read, as shown to the user; "" when none
    std::string error;                         // why the file was refused, a usage error
};

// The shipped series, extended by `option`'s file (--datos-ipc) or, when
// `option` is empty, by the user's data folder's file if there is one.
IpcData loadIpcData(std::string_view option);

// For --ayuda: up to which month the data go and where they come from.
std::string ipcDataText(const IpcData& data);

// Whose figures an update uses, for the line that gives its variation:
// "datos del INE que trae Cambix, hasta septiembre de 2026", or, extended by
// a file, "datos del INE que trae Cambix hasta septiembre de 2026, y de
// ipc.csv hasta octubre de 2026". The data must be usable.
std::string ipcSourceText(const IpcData& data);

} // namespace cli
