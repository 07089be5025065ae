// SPDX-License-Identifier: MIT
// The IPC series cambix-convertir and the windows update with: the one
// shipped, extended by a file of newer figures. cambix-convertir reads
// --datos-ipc's or, without it, the one in the user's data folder, the one
// the windows read. A file that is refused is refused whole: nothing is
// updated with half of it. --datos-ipc's is a usage error; the user's data
// folder's is set aside, as the windows do, and the shipped figures are used.
// Qt-free, so that the windows share it (windows/ipc_source.cpp).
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

// A file of newer figures, read and checked.
struct IpcFile {
    std::optional<price_index::Series> series; // the shipped one extended by the file; nullopt when refused
    // Why the file was refused, a sentence ending with a full stop: that it
    // cannot be read ("no se puede leer: …", `unread`), or the fault in it
    // ("línea 3: falta …"). Empty when it was read.
    std::string refusal;
    bool unread = false;
};

// Reads a file in any of the shapes price_index::readDataFile reads, no
// more than 4 MiB of it, whatever the file system says of its size (a pipe,
// a device or a file being written has none, or a wrong one).
IpcFile readIpcFile(const std::filesystem::path& path);

struct IpcData {
    std::optional<price_index::Series> series; // nullopt when --datos-ipc's file was refused
    std::string file;                          // the file read or refused, as shown to the user; "" when none
    std::string error;                         // why --datos-ipc's file was refused, a usage error
    // Why the user's data folder's file was refused; the shipped series is
    // used instead.
    std::string refusal;
};

// The shipped series, extended by `option`'s file (--datos-ipc) or, when
// `option` is empty, by the user's data folder's file if there is one.
IpcData loadIpcData(std::string_view option);

// The line said on standard error when the user's data folder's file was
// refused, without the program's name and the line end; "" otherwise.
std::string ipcDataWarning(const IpcData& data);

// The message of `error`, a month the series in use refused: a month after
// the shipped data's last, when the user's data folder's file was refused,
// is refused with that file's reason too.
std::string monthMessage(const IpcData& data, const price_index::Error& error);

// For --ayuda: up to which month the data go and where they come from.
std::string ipcDataText(const IpcData& data);

// Whose figures an update uses, for the line that gives its variation:
// "datos del INE que trae Cambix, hasta septiembre de 2026", or, extended by
// a file, "datos del INE que trae Cambix hasta septiembre de 2026, y de
// ipc.csv hasta octubre de 2026". The data must be usable.
std::string ipcSourceText(const IpcData& data);

} // namespace cli
