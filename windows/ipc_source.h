// SPDX-License-Identifier: MIT
// The IPC figures the windows update with: the series shipped, extended by
// the user's file of newer figures when there is one and it is whole. The
// file is the one cambix-convertir reads without --datos-ipc, ipc.csv in the
// user's data folder: Qt's QStandardPaths::AppDataLocation, which for the
// application "Cambix" with no organisation is the folder
// cli::userDataFolder() names ($XDG_DATA_HOME/Cambix or
// ~/.local/share/Cambix; %APPDATA%\Cambix on Windows). It is read and
// checked as cambix-convertir reads it (cli::readIpcFile()), and refused
// alike: whole, the shipped series used, and the window saying why.
#pragma once

#include "price_index/price_index.h"

#include <QString>

struct IpcSource {
    price_index::Series series = price_index::Series::shipped();
    // The user's file, as shown to the user: the one whose figures extend
    // the series, or the one refused; empty when there is none.
    QString file;
    // Why the file was refused, in Spanish, ending with a full stop; empty
    // when it was read or there is none.
    QString refusal;
};

// The file looked for in the user's data folder.
QString userIpcFile();

// The shipped series, extended by userIpcFile() when it exists and is whole.
IpcSource loadIpcSource();
// The same with the file at `path`.
IpcSource loadIpcSource(const QString& path);

// What the window says of the data in use: up to which month they go and
// where they come from, with INE's attribution.
QString describe(const IpcSource& source);
