// SPDX-License-Identifier: MIT
#include "windows/ipc_source.h"

#include "cli/ipc_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <optional>

namespace {

QString monthText(price_index::Month month)
{
    return QString::fromStdString(price_index::spanishText(month));
}

} // namespace

QString userIpcFile()
{
    // The batch tool's folder rule (XDG_DATA_HOME or ~/.local/share, and
    // %APPDATA% on Windows), which is also where Qt's AppDataLocation puts
    // the application "Cambix".
    const std::optional<std::filesystem::path> folder = cli::userDataFolder();
    // With no data folder the path is empty, which loadIpcSource() takes as having no file.
    if (!folder)
        return QString();
    const std::filesystem::path file = *folder / cli::kUserIpcFile;
#ifdef Q_OS_WIN
    // Goes through wide characters, so that a user name outside the local code page survives.
    return QDir::fromNativeSeparators(QString::fromStdWString(file.wstring()));
#else
    return QFile::decodeName(QByteArray::fromStdString(file.string()));
#endif
}

IpcSource loadIpcSource()
{
    const QString path = userIpcFile();
    // A missing file is no refusal: the default IpcSource has the shipped series and both texts
    // empty.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    return loadIpcSource(path);
}

IpcSource loadIpcSource(const QString& path)
{
    IpcSource source;
    // Set before reading, so that describe() can name the file whether it was used or refused.
    source.file = QDir::toNativeSeparators(path);
#ifdef Q_OS_WIN
    const std::filesystem::path file(path.toStdWString());
#else
    const std::filesystem::path file(QFile::encodeName(path).toStdString());
#endif
    // On a refusal the series keeps its default, the shipped one, and only the reason is added.
    cli::IpcFile read = cli::readIpcFile(file);
    if (read.series)
        source.series = std::move(*read.series);
    else
        source.refusal = QString::fromStdString(read.refusal);
    return source;
}

QString describe(const IpcSource& source)
{
    const price_index::Month shipped = price_index::Series::shipped().last();
    QString text = QStringLiteral("Datos: IPC general del INE, de %1 a %2; ")
                       .arg(monthText(source.series.first()), monthText(source.series.last()));
    // The last month tells whether the file added anything: a refused file, or one with no month
    // after the shipped ones, leaves it equal to shipped, and the user's file is not credited.
    if (source.series.last() == shipped || source.file.isEmpty())
        text += QStringLiteral("los que trae Cambix.");
    else
        text +=
            QStringLiteral("los que trae Cambix hasta %1, y después los de %2.").arg(monthText(shipped), source.file);
    // Both texts go in one arg() call, so a "%2" inside the file's path is not taken for a
    // placeholder.
    if (!source.refusal.isEmpty())
        text += QStringLiteral(" No se ha usado %1: %2").arg(source.file, source.refusal);
    return text
           + QStringLiteral(" «%1», con el índice de %2 como último.")
                 .arg(QString::fromUtf8(price_index::kAttribution.data(), qsizetype(price_index::kAttribution.size())),
                      monthText(source.series.last()))
           + u' '
           + QString::fromUtf8(price_index::kPrecisionNote.data(), qsizetype(price_index::kPrecisionNote.size()));
}
