// SPDX-License-Identifier: MIT
// What the schedule windows (anuales.h, intereses.h) share: a table of the
// core's cells, read-only, as the justificante's page holds them, and the
// page's sections as a detail to read.
#pragma once

#include "conversion/record.h"

#include <QString>

class QTableWidget;

// "enero" to "diciembre", as the month lists offer them.
QString monthName(int month);

// A read-only table of whole rows, one selected at a time.
void setUpSchedule(QTableWidget& table);
// The table's columns and rows, every cell the core's text; the columns as
// wide as their texts, the table scrolling sideways when they are wider
// than it.
void fillSchedule(QTableWidget& table, const conversion::record::Table& schedule);
void clearSchedule(QTableWidget& table);

// The page's warning and its sections, each heading on a line of its own
// before its paragraphs.
QString detailText(const conversion::record::Page& page);
