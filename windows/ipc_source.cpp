// SPDX-License-Identifier: MIT
#include "windows/ipc_source.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// As cambix-convertir: a data file of a few hundred months is a few
// kilobytes; anything this large is not one, and is not read whole.
constexpr qint64 kMaxFileBytes = qint64(4) << 20;

QString monthText(price_index::Month month)
{
    return QString::fromStdString(price_index::spanishText(month));
}

} // namespace

QString userIpcFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#ifndef Q_OS_WIN
    // Qt 6.4 takes a relative XDG_DATA_HOME as it stands, a folder below
    // wherever the program was started; the XDG base directory rules, later
    // Qt and cambix-convertir ignore it for ~/.local/share.
    if (!folder.isEmpty() && QDir::isRelativePath(folder))
        folder = QDir::homePath() + QStringLiteral("/.local/share/") + QCoreApplication::applicationName();
#endif
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/ipc.csv");
}

IpcSource loadIpcSource()
{
    const QString path = userIpcFile();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    return loadIpcSource(path);
}

IpcSource loadIpcSource(const QString& path)
{
    IpcSource source;
    source.file = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (info.isDir()) {
        source.refusal = QStringLiteral("es una carpeta, no un fichero.");
        return source;
    }
    if (info.size() > kMaxFileBytes) {
        source.refusal = QStringLiteral("pasa de 4 MiB: no es un fichero de IPC.");
        return source;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        source.refusal = QStringLiteral("no se puede leer: %1.").arg(file.errorString());
        return source;
    }
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        source.refusal = QStringLiteral("no se puede leer: %1.").arg(file.errorString());
        return source;
    }
    const price_index::Result<price_index::DataFile> read =
        price_index::readDataFile(std::string_view(text.constData(), std::size_t(text.size())));
    if (!read) {
        source.refusal = QString::fromStdString(price_index::message(read.error()));
        return source;
    }
    const price_index::Result<price_index::Series> extended = price_index::Series::shipped().extendedWith(*read);
    if (!extended) {
        source.refusal = QString::fromStdString(price_index::message(extended.error()));
        return source;
    }
    source.series = *extended;
    return source;
}

QString describe(const IpcSource& source)
{
    const price_index::Month shipped = price_index::Series::shipped().last();
    QString text = QStringLiteral("Datos: IPC general del INE, de %1 a %2; ")
                       .arg(monthText(source.series.first()), monthText(source.series.last()));
    if (source.series.last() == shipped || source.file.isEmpty())
        text += QStringLiteral("los que trae Cambix.");
    else
        text +=
            QStringLiteral("los que trae Cambix hasta %1, y después los de %2.").arg(monthText(shipped), source.file);
    if (!source.refusal.isEmpty())
        text += QStringLiteral(" No se ha usado %1: %2").arg(source.file, source.refusal);
    return text
           + QStringLiteral(" «Elaboración propia con datos extraídos del sitio web del INE: www.ine.es», con el "
                            "índice de %1 como último.")
                 .arg(monthText(source.series.last()))
           + u' '
           + QString::fromUtf8(price_index::kPrecisionNote.data(), qsizetype(price_index::kPrecisionNote.size()));
}
