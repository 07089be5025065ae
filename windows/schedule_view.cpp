// SPDX-License-Identifier: MIT
#include "windows/schedule_view.h"

#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

namespace {

QString text(const std::string& core)
{
    return QString::fromStdString(core);
}

} // namespace

QString monthName(int month)
{
    // The view need not end in a null character, so its length goes along with the pointer.
    const std::string_view name = conversion::record::monthName(month);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

void setUpSchedule(QTableWidget& table)
{
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    table.verticalHeader()->hide();
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table.horizontalHeader()->setHighlightSections(false);
}

void fillSchedule(QTableWidget& table, const conversion::record::Table& schedule)
{
    // Drops the items and headers of the schedule shown before but keeps its dimensions, which the
    // two counts below then replace.
    table.clear();
    table.setColumnCount(int(schedule.columns.size()));
    QStringList headers;
    for (const std::string& column : schedule.columns)
        headers << text(column);
    table.setHorizontalHeaderLabels(headers);
    table.setRowCount(int(schedule.rows.size()));
    for (int row = 0; row < int(schedule.rows.size()); ++row) {
        const std::vector<std::string>& cells = schedule.rows[std::size_t(row)];
        // The shorter of row and header sets the limit: under 3 columns, a row of 5 cells loses
        // its last two, and a row of 2 leaves the third place without an item. The table owns and
        // deletes the items it is given.
        for (int column = 0; column < int(cells.size()) && column < table.columnCount(); ++column)
            table.setItem(row, column, new QTableWidgetItem(text(cells[std::size_t(column)])));
    }
    table.resizeColumnsToContents();
    table.scrollToTop();
}

void clearSchedule(QTableWidget& table)
{
    // Clearing alone would leave an empty grid of the old size, hence the zero counts.
    table.clear();
    table.setRowCount(0);
    table.setColumnCount(0);
}

// A warning W and a section H with paragraphs P and Q give "W\n\nH\nP\nQ"; a page with neither
// gives an empty string.
QString detailText(const conversion::record::Page& page)
{
    QStringList blocks;
    if (!page.warning.empty())
        blocks << text(page.warning);
    for (const conversion::record::Section& section : page.sections) {
        QStringList lines{text(section.heading)};
        for (const std::string& paragraph : section.paragraphs)
            lines << text(paragraph);
        blocks << lines.join(u'\n');
    }
    return blocks.join(QStringLiteral("\n\n"));
}
