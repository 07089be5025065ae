// SPDX-License-Identifier: MIT
#include "windows/justificante.h"

#include "conversion/record.h"
#include "conversion/words.h"
#include "price_index/record.h"
#include "shell/message_boxes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDevice>
#include <QFileDialog>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace justificante {

namespace {

// The page is laid out on A4 in tenths of a millimetre.
constexpr qreal kPageWidth = 2100;
constexpr qreal kPageHeight = 2970;
constexpr qreal kMargin = 200;
constexpr qreal kTop = 220;
constexpr qreal kLabelWidth = 640;
constexpr qreal kColumnGap = 40;
constexpr qreal kRowGap = 26;
constexpr qreal kRule = 4; // a line's thickness

// Fonts by their height in tenths of a millimetre: 37 is about 10.5 points.
// Liberation fonts are the program's own (fonts-liberation) and may be
// embedded: the PDF carries them whole enough to be read anywhere.
QFont pageFont(const char* family, int height, bool bold = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(height);
    font.setBold(bold);
    font.setKerning(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString text(const std::string& figure)
{
    return QString::fromStdString(figure);
}

using Page = conversion::record::Page;

// Lays out `text` in `width` from `top`, breaking between words or, in a
// figure too long for the line, anywhere; draws it unless `draw` is false.
// Returns the height it takes.
qreal paragraph(QPainter& painter, const QFont& font, const QString& text, QPointF topLeft, qreal width,
                bool draw = true)
{
    QTextLayout layout(text, font, painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(font, painter.device()).leading();
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height() + leading;
    }
    layout.endLayout();
    if (draw)
        layout.draw(&painter, topLeft);
    return height;
}

void rule(QPainter& painter, qreal y, qreal thickness = kRule)
{
    painter.fillRect(QRectF(kMargin, y, kPageWidth - 2 * kMargin, thickness), Qt::black);
}

} // namespace

QString programName()
{
    return QStringLiteral("Cambix " CAMBIX_VERSION);
}

void paint(QPainter& painter, const Page& page)
{
    const QPaintDevice* device = painter.device();
    // A4 fills an A4 page; any other paper gets the page scaled to fit.
    const qreal scale = std::min(device->width() / kPageWidth, device->height() / kPageHeight);

    painter.save();
    painter.scale(scale, scale);
    painter.setPen(Qt::black);

    const QFont titleFont = pageFont("Liberation Serif", 70, true);
    const QFont labelFont = pageFont("Liberation Sans", 34, true);
    const QFont valueFont = pageFont("Liberation Serif", 40);
    const QFont paymentFont = pageFont("Liberation Serif", 40, true);
    const QFont bodyFont = pageFont("Liberation Serif", 37);
    const QFont headingFont = pageFont("Liberation Sans", 40, true);
    const QFont footerFont = pageFont("Liberation Sans", 30);
    const qreal textWidth = kPageWidth - 2 * kMargin;
    const qreal valueLeft = kMargin + kLabelWidth + kColumnGap;
    const qreal valueWidth = kPageWidth - kMargin - valueLeft;

    qreal y = kTop;
    y += paragraph(painter, titleFont, text(page.title), {kMargin, y}, textWidth);
    y += 30;
    rule(painter, y);
    y += kRule + 60;

    // A rate that is not the fixed one is said before anything else.
    if (!page.warning.empty()) {
        constexpr qreal pad = 30;
        const qreal height = paragraph(painter, headingFont, text(page.warning), {}, textWidth - 2 * pad, false);
        const QRectF box(kMargin, y, textWidth, height + 2 * pad);
        painter.save();
        painter.setPen(QPen(Qt::black, 8));
        painter.drawRect(box);
        painter.restore();
        paragraph(painter, headingFont, text(page.warning), {kMargin + pad, y + pad}, textWidth - 2 * pad);
        y = box.bottom() + 60;
    }

    for (const conversion::record::Row& row : page.rows) {
        // The label's first line and the value's share a baseline.
        const qreal labelDrop = QFontMetricsF(valueFont, device).ascent() - QFontMetricsF(labelFont, device).ascent();
        const qreal labelHeight =
            labelDrop + paragraph(painter, labelFont, text(row.label), {kMargin, y + labelDrop}, kLabelWidth);
        const qreal valueHeight =
            paragraph(painter, row.payment ? paymentFont : valueFont, text(row.value), {valueLeft, y}, valueWidth);
        y += std::max(labelHeight, valueHeight) + kRowGap;
    }

    for (const conversion::record::Section& section : page.sections) {
        y += 50;
        y += paragraph(painter, headingFont, text(section.heading), {kMargin, y}, textWidth);
        y += 10;
        rule(painter, y, 2);
        y += 30;
        for (const std::string& item : section.paragraphs)
            y += paragraph(painter, bodyFont, text(item), {kMargin, y}, textWidth) + 20;
    }

    const qreal footerHeight = paragraph(painter, footerFont, text(page.footer), {}, textWidth, false);
    const qreal footerTop = std::max(y + 60, kPageHeight - kTop - footerHeight);
    rule(painter, footerTop - 20, 2);
    paragraph(painter, footerFont, text(page.footer), {kMargin, footerTop}, textWidth);

    painter.restore();
}

bool writePdf(const Page& page, QIODevice& device)
{
    QPdfWriter writer(&device);
    // PDF/A-1b: fonts embedded, colours in the sRGB intent Qt writes, the
    // identification in the document's XMP metadata.
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(600);
    writer.setTitle(text(page.title));
    writer.setCreator(programName());

    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    paint(painter, page);
    if (!painter.end())
        return false;
    if (auto* file = qobject_cast<QFileDevice*>(&device)) {
        // A buffered file hands the last bytes over only now.
        return file->flush() && file->error() == QFileDevice::NoError;
    }
    return true;
}

SaveResult save(const Page& page, const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, QStringLiteral("No se ha podido guardar el justificante en «%1»: no se puede escribir en "
                                      "esa carpeta")
                           .arg(shown)};
    if (!writePdf(page, file) || !file.commit()) {
        // commit() removes the unfinished copy; cancelWriting() makes sure
        // it is not kept when writePdf already failed.
        file.cancelWriting();
        return {false, QStringLiteral("No se ha podido guardar el justificante en «%1»: no se ha podido escribir "
                                      "entero (¿está lleno el disco?). No se ha guardado nada")
                           .arg(shown)};
    }
    return {true, {}};
}

bool print(const Page& page, QPrinter& printer)
{
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    paint(painter, page);
    return painter.end();
}

conversion::record::Moment moment(const QDateTime& made)
{
    const QDate date = made.date();
    const QTime time = made.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

namespace {

// Runs a dialog modally and gives the activation back to the window it came
// from: a window manager does, but without one (offscreen, a bare X server)
// nothing would, as the shell's message boxes also find.
bool accepted(QDialog& dialog, QWidget* parent)
{
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (parent && parent->isVisible() && !parent->isActiveWindow())
        parent->activateWindow();
    return accepted;
}

} // namespace

Dialogs standardDialogs()
{
    Dialogs dialogs;
    dialogs.savePath = [](QWidget* parent, const QString& suggested) {
        QFileDialog dialog(parent, QStringLiteral("Guardar justificante"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("Documentos PDF (*.pdf)"));
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        dialog.selectFile(suggested);
        if (!accepted(dialog, parent) || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    };
    dialogs.setUpPrinter = [](QWidget* parent, QPrinter& printer) {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("Imprimir justificante"));
        return accepted(dialog, parent);
    };
    return dialogs;
}

void saveAsked(QWidget* parent, const Dialogs& dialogs, const Page& page, const std::string& suggested)
{
    const QString path = dialogs.savePath(parent, text(suggested));
    if (path.isEmpty())
        return;
    if (const SaveResult saved = save(page, path); !saved.saved)
        shell::showError(saved.reason);
}

void printAsked(QWidget* parent, const Dialogs& dialogs, const Page& page)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(text(page.title));
    printer.setCreator(programName());
    if (!dialogs.setUpPrinter(parent, printer))
        return;
    if (!print(page, printer))
        shell::showError(QStringLiteral("No se ha podido imprimir el justificante"));
}

std::unique_ptr<words::Writer> programWordWriter()
{
    const QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    return std::make_unique<words::Writer>(words::rulesFileBeside(folder.toLocal8Bit().toStdString()));
}

} // namespace justificante
