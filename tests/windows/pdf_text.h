// SPDX-License-Identifier: MIT
// A PDF read back as any other reader of the file reads it: with
// poppler-utils (pdftotext, pdfinfo, pdffonts).
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>

// A program of poppler-utils run on a file: its standard output, or a
// failure that names what is missing.
inline std::optional<QString> poppler(const QString& program, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        qWarning("%s is missing: tools/ensure-deps test installs poppler-utils", qPrintable(program));
        return std::nullopt;
    }
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page's text as pdftotext reads it, every run of blanks and line ends
// one space: a value wrapped over two lines reads as one.
inline QString pageText(const QString& pdf)
{
    const std::optional<QString> text = poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    return text ? text->simplified() : QString();
}

// The text as pdftotext lays it out on its page (-layout), every run of
// blanks and line ends one space: a table's row reads as its cells in
// order, one space apart.
inline QString laidOutText(const QString& pdf)
{
    const std::optional<QString> text =
        poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    return text ? text->simplified() : QString();
}

// The number of pages pdfinfo counts; 0 when it cannot be read.
inline int pageCount(const QString& pdf)
{
    const std::optional<QString> info = poppler(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        return 0;
    for (const QString& line : info->split(u'\n')) {
        if (line.startsWith(QLatin1String("Pages:")))
            return line.section(u':', 1).trimmed().toInt();
    }
    return 0;
}
