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
// Used at both ends of the page: the title starts this far down, and the footer normally ends this
// far above the bottom edge.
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
    // Pixels, not points: paintPage() scales the painter so that one unit is a tenth of a
    // millimetre on A4, and a size in points would bring the device's resolution in a second time.
    font.setPixelSize(height);
    font.setBold(bold);
    font.setKerning(true);
    // Hinting fits glyphs to whole pixels of one size, which would distort their widths once the
    // page is scaled.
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
    // The layout measures against the painter's own device, and design metrics keep widths from
    // being rounded to its pixels, so that lines break in the same places on a PDF and on a
    // printer.
    QTextLayout layout(text, font, painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    // QTextLine::height() leaves the leading out unless told otherwise, so it is added to each
    // line by hand.
    const qreal leading = QFontMetricsF(font, painter.device()).leading();
    qreal height = 0;
    layout.beginLayout();
    // createLine() gives an invalid line once the text is used up. The width must be set before
    // the height is read, since it decides what fits on the line. Positions are relative to the
    // layout; draw() adds topLeft.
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

// `y` is the top edge of the line, so a caller that continues below it has to add the thickness.
// It is a filled rectangle, which does not depend on the pen in use.
void rule(QPainter& painter, qreal y, qreal thickness = kRule)
{
    painter.fillRect(QRectF(kMargin, y, kPageWidth - 2 * kMargin, thickness), Qt::black);
}

} // namespace

QString programName()
{
    // The two literals are joined when compiling, so CAMBIX_VERSION must be defined as a quoted
    // string, not as a bare number.
    return QStringLiteral("Cambix " CAMBIX_VERSION);
}

namespace {

// The page's fonts, by their height in tenths of a millimetre.
struct Fonts {
    QFont title = pageFont("Liberation Serif", 70, true);
    QFont label = pageFont("Liberation Sans", 34, true);
    QFont value = pageFont("Liberation Serif", 40);
    QFont payment = pageFont("Liberation Serif", 40, true);
    QFont body = pageFont("Liberation Serif", 37);
    QFont heading = pageFont("Liberation Sans", 40, true);
    QFont footer = pageFont("Liberation Sans", 30);
    // A schedule's nine columns fit the width of the text at this size.
    QFont tableHeader = pageFont("Liberation Sans", 28, true);
    QFont cell = pageFont("Liberation Sans", 28);
};

constexpr qreal kTextWidth = kPageWidth - 2 * kMargin;
constexpr qreal kCellPad = 12; // either side of a cell's text
constexpr qreal kCellRowGap = 10;

// Lays the page out over as many A4 sheets as it needs, drawing only when
// `draw` is set: a first pass counts the sheets, so that the second can say
// "Página N de M". A row, a table row or a section that does not fit above
// the footer goes to the next sheet; a table's header row is repeated at the
// top of every sheet it continues on. A page that fits one sheet is drawn as
// it always was, with no number.
class Sheets {
public:
    Sheets(QPainter& painter, const Page& page, bool draw, int total)
        : painter(painter)
        , device(painter.device())
        , page(page)
        , draw(draw)
        , total(total)
    {
        footerHeight = measure(fonts.footer, text(page.footer), kTextWidth);
    }

    // Lays out the whole page; returns the number of sheets it took.
    int run()
    {
        y = kTop;
        y += put(fonts.title, text(page.title), {kMargin, y}, kTextWidth);
        y += 30;
        rule(y);
        y += kRule + 60;
        if (!page.warning.empty())
            warning();
        for (const conversion::record::Row& row : page.rows)
            this->row(row);
        for (const conversion::record::Table& table : page.tables)
            this->table(table);
        for (const conversion::record::Section& section : page.sections)
            this->section(section);
        footer();
        return sheet;
    }

private:
    qreal put(const QFont& font, const QString& text, QPointF topLeft, qreal width)
    {
        return paragraph(painter, font, text, topLeft, width, draw);
    }
    qreal measure(const QFont& font, const QString& text, qreal width)
    {
        return paragraph(painter, font, text, {}, width, false);
    }
    void rule(qreal at, qreal thickness = kRule)
    {
        if (draw)
            justificante::rule(painter, at, thickness);
    }

    // Where a sheet's content must end: above its footer, as far from it as
    // a one-sheet page's content is at the least.
    qreal bottom() const { return kPageHeight - kTop - footerHeight - 60; }
    bool fits(qreal height) const { return y + height <= bottom(); }

    void nextSheet()
    {
        footer();
        ++sheet;
        if (draw) {
            // Only a paged device has more sheets; any other shows the first.
            if (auto* paged = dynamic_cast<QPagedPaintDevice*>(painter.device()))
                paged->newPage();
        }
        y = kTop;
    }

    void footer()
    {
        const qreal footerTop = std::max(y + 60, kPageHeight - kTop - footerHeight);
        rule(footerTop - 20, 2);
        if (total <= 1) {
            put(fonts.footer, text(page.footer), {kMargin, footerTop}, kTextWidth);
            return;
        }
        const QString number = QStringLiteral("Página %1 de %2").arg(sheet).arg(total);
        const qreal numberWidth = QFontMetricsF(fonts.footer, device).horizontalAdvance(number) + 1;
        put(fonts.footer, text(page.footer), {kMargin, footerTop}, kTextWidth - numberWidth - kColumnGap);
        if (draw) {
            painter.save();
            painter.setFont(fonts.footer);
            painter.drawText(QRectF(kPageWidth - kMargin - numberWidth, footerTop, numberWidth, footerHeight),
                             Qt::AlignRight | Qt::AlignTop, number);
            painter.restore();
        }
    }

    // A rate that is not the fixed one is said before anything else.
    void warning()
    {
        constexpr qreal pad = 30;
        const qreal height = measure(fonts.heading, text(page.warning), kTextWidth - 2 * pad);
        const QRectF box(kMargin, y, kTextWidth, height + 2 * pad);
        if (draw) {
            painter.save();
            painter.setPen(QPen(Qt::black, 8));
            painter.drawRect(box);
            painter.restore();
        }
        put(fonts.heading, text(page.warning), {kMargin + pad, y + pad}, kTextWidth - 2 * pad);
        y = box.bottom() + 60;
    }

    void row(const conversion::record::Row& row)
    {
        const qreal valueLeft = kMargin + kLabelWidth + kColumnGap;
        const qreal valueWidth = kPageWidth - kMargin - valueLeft;
        const QFont& valueFont = row.payment ? fonts.payment : fonts.value;
        // The label's first line and the value's share a baseline.
        const qreal labelDrop =
            QFontMetricsF(fonts.value, device).ascent() - QFontMetricsF(fonts.label, device).ascent();
        const qreal height = std::max(labelDrop + measure(fonts.label, text(row.label), kLabelWidth),
                                      measure(valueFont, text(row.value), valueWidth));
        if (!fits(height))
            nextSheet();
        put(fonts.label, text(row.label), {kMargin, y + labelDrop}, kLabelWidth);
        put(valueFont, text(row.value), {valueLeft, y}, valueWidth);
        y += height + kRowGap;
    }

    // Each column as wide as its widest cell when they all fit; otherwise
    // the narrow ones keep their width and the wide ones share what is left
    // in proportion to theirs, their texts wrapping.
    std::vector<qreal> columnWidths(const conversion::record::Table& table)
    {
        const std::size_t count = table.columns.size();
        std::vector<qreal> natural(count, 0);
        const QFontMetricsF header(fonts.tableHeader, device);
        const QFontMetricsF cell(fonts.cell, device);
        for (std::size_t c = 0; c < count; ++c) {
            natural[c] = header.horizontalAdvance(text(table.columns[c]));
            for (const std::vector<std::string>& cells : table.rows)
                if (c < cells.size())
                    natural[c] = std::max(natural[c], cell.horizontalAdvance(text(cells[c])));
            natural[c] += 2 * kCellPad + 1;
        }
        std::vector<qreal> widths = natural;
        qreal sum = 0;
        for (qreal w : natural)
            sum += w;
        if (sum <= kTextWidth) {
            // The room left is shared evenly, so that the table spans the text.
            for (qreal& w : widths)
                w += (kTextWidth - sum) / qreal(count);
            return widths;
        }
        std::vector<bool> wide(count, true);
        for (bool settled = false; !settled;) {
            settled = true;
            qreal room = kTextWidth;
            qreal wideSum = 0;
            for (std::size_t c = 0; c < count; ++c) {
                if (wide[c])
                    wideSum += natural[c];
                else
                    room -= natural[c];
            }
            for (std::size_t c = 0; c < count; ++c) {
                if (!wide[c])
                    continue;
                widths[c] = room * natural[c] / wideSum;
                if (natural[c] <= widths[c]) {
                    wide[c] = false;
                    widths[c] = natural[c];
                    settled = false;
                }
            }
        }
        return widths;
    }

    qreal cellsHeight(const std::vector<std::string>& cells, const std::vector<qreal>& widths, const QFont& font)
    {
        qreal height = 0;
        for (std::size_t c = 0; c < widths.size() && c < cells.size(); ++c)
            height = std::max(height, measure(font, text(cells[c]), widths[c] - 2 * kCellPad));
        return height;
    }

    void cells(const std::vector<std::string>& cells, const std::vector<qreal>& widths, const QFont& font, qreal height)
    {
        qreal x = kMargin;
        for (std::size_t c = 0; c < widths.size() && c < cells.size(); ++c) {
            put(font, text(cells[c]), {x + kCellPad, y}, widths[c] - 2 * kCellPad);
            x += widths[c];
        }
        y += height;
    }

    void headerRow(const conversion::record::Table& table, const std::vector<qreal>& widths, qreal height)
    {
        cells(table.columns, widths, fonts.tableHeader, height);
        y += kCellRowGap / 2;
        rule(y, 2);
        y += 2 + kCellRowGap / 2;
    }

    void table(const conversion::record::Table& table)
    {
        const std::vector<qreal> widths = columnWidths(table);
        const qreal headingHeight = measure(fonts.heading, text(table.heading), kTextWidth) + 10 + 2 + 30;
        const qreal headerHeight = cellsHeight(table.columns, widths, fonts.tableHeader);
        const qreal headerBlock = headerHeight + kCellRowGap + 2;
        const qreal firstRow =
            table.rows.empty() ? 0 : cellsHeight(table.rows.front(), widths, fonts.cell) + kCellRowGap;
        // The heading never ends a sheet alone: it goes with the header
        // row and the first row.
        if (!fits(50 + headingHeight + headerBlock + firstRow))
            nextSheet();
        else
            y += 50;
        y += put(fonts.heading, text(table.heading), {kMargin, y}, kTextWidth);
        y += 10;
        rule(y, 2);
        y += 30;
        headerRow(table, widths, headerHeight);
        for (const std::vector<std::string>& row : table.rows) {
            const qreal height = cellsHeight(row, widths, fonts.cell);
            if (!fits(height + kCellRowGap)) {
                nextSheet();
                headerRow(table, widths, headerHeight);
            }
            cells(row, widths, fonts.cell, height);
            y += kCellRowGap;
        }
    }

    void section(const conversion::record::Section& section)
    {
        const qreal headingHeight = measure(fonts.heading, text(section.heading), kTextWidth);
        std::vector<qreal> heights;
        qreal whole = 50 + headingHeight + 10 + 2 + 30;
        for (const std::string& item : section.paragraphs) {
            heights.push_back(measure(fonts.body, text(item), kTextWidth) + 20);
            whole += heights.back();
        }
        // A section goes whole to the next sheet when it does not fit on
        // this one; one longer than a sheet breaks between paragraphs, its
        // heading kept with the first.
        const qreal headBlock = 50 + headingHeight + 10 + 2 + 30;
        const qreal firstParagraph = heights.empty() ? 0 : heights.front();
        if (!fits(whole) && (whole <= bottom() - kTop || !fits(headBlock + firstParagraph)))
            nextSheet();
        // At the top of a sheet the heading needs no room above it.
        if (y > kTop)
            y += 50;
        y += put(fonts.heading, text(section.heading), {kMargin, y}, kTextWidth);
        y += 10;
        rule(y, 2);
        y += 30;
        for (std::size_t i = 0; i < section.paragraphs.size(); ++i) {
            if (!fits(heights[i]))
                nextSheet();
            y += put(fonts.body, text(section.paragraphs[i]), {kMargin, y}, kTextWidth) + 20;
        }
    }

    QPainter& painter;
    const QPaintDevice* device;
    const Page& page;
    const bool draw;
    const int total;
    const Fonts fonts;
    qreal footerHeight = 0;
    qreal y = 0;
    int sheet = 1;
};

} // namespace

void paint(QPainter& painter, const Page& page)
{
    const QPaintDevice* device = painter.device();
    // A4 fills an A4 page; any other paper gets the page scaled to fit.
    const qreal scale = std::min(device->width() / kPageWidth, device->height() / kPageHeight);

    painter.save();
    painter.scale(scale, scale);
    painter.setPen(Qt::black);
    const int sheets = Sheets(painter, page, false, 0).run();
    Sheets(painter, page, true, sheets).run();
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
    // `parent` may be null. A window that is hidden or already active is left alone, so the focus
    // is not taken without need.
    if (parent && parent->isVisible() && !parent->isActiveWindow())
        parent->activateWindow();
    return accepted;
}

} // namespace

Dialogs standardDialogs()
{
    Dialogs dialogs;
    // Returns an empty string when the user cancels, which saveAskedAny() takes as an order to do
    // nothing.
    dialogs.savePath = [](QWidget* parent, const QString& suggested) {
        QFileDialog dialog(parent, QStringLiteral("Guardar justificante"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("Documentos PDF (*.pdf)"));
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        // The folder is set before the name because the suggestion is a bare file name, to be
        // placed in the dialog's current folder.
        dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        dialog.selectFile(suggested);
        if (!accepted(dialog, parent) || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    };
    // The dialog writes the user's choices into the printer it was given, the same one
    // printAskedAny() prints with afterwards.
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

// The rules are looked for beside the executable, not in the folder the program was started from.
// Qt needs the application object to exist before it can tell that path. The caller owns the
// writer.
std::unique_ptr<words::Writer> programWordWriter()
{
    const QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    return std::make_unique<words::Writer>(words::rulesFileBeside(folder.toLocal8Bit().toStdString()));
}

} // namespace justificante
