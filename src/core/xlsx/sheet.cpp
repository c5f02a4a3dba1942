/*
 * Collects finished row elements and merge ranges as strings, then hands them with the widths,
 * panes, filter and footer to worksheetXml. The row counter m_nextRow ties the calls together, so
 * rows can only be added downwards; xml() changes nothing and may be called again.
 */
#include "core/xlsx/sheet.h"

#include "core/xlsx/cell.h"
#include "core/xlsx/worksheet.h"
#include "core/xlsx/xml_text.h"

namespace corvane::xlsx {

Sheet::Sheet(QString name, QList<double> columnWidths, std::optional<int> freezeRows, std::optional<int> freezeColumns)
    : m_name(std::move(name))
    , m_columnWidths(std::move(columnWidths))
    , m_freezeRows(freezeRows)
    , m_freezeColumns(freezeColumns) {}

// The cells already carry their own references, so the caller builds them with nextRow() before
// this call moves it on.
void Sheet::row(const QStringList& cells, std::optional<double> height) {
    m_rows.append(rowXml(m_nextRow, cells, height));
    ++m_nextRow;
}

void Sheet::merge(const QString& range) {
    m_merges.append(range);
}

void Sheet::section(const QString& title, int lastColumn) {
    // Taken before row() advances the counter, as the title cell and the merge must name the same
    // row.
    const int at = m_nextRow;
    row({textCell(QStringLiteral("A"), at, title, 3)}, 24);
    merge(QStringLiteral("A%1:%2%1").arg(QString::number(at), columnName(lastColumn)));
}

QString Sheet::xml(bool hasDrawing) const {
    Worksheet sheet;
    // An empty sheet or one without columns still needs a valid reference.
    const int lastRow = m_nextRow - 1;
    const QString lastColumn = columnName(int(m_columnWidths.size()));
    sheet.dimension = lastRow >= 1 && !lastColumn.isEmpty() ? QStringLiteral("A1:%1%2").arg(lastColumn).arg(lastRow) : QStringLiteral("A1");
    const int rows = m_freezeRows.value_or(0);
    const int columns = m_freezeColumns.value_or(0);
    if (rows > 0 || columns > 0) {
        // The pane's cell is the first one that scrolls: 2 frozen rows and 1 frozen column give
        // B3.
        sheet.pane = Pane{columns, rows, columnName(columns + 1) + QString::number(rows + 1)};
    }
    for (qsizetype i = 0; i < m_columnWidths.size(); ++i) {
        sheet.columns.push_back({int(i + 1), int(i + 1), m_columnWidths[i], false});
    }
    sheet.rows = m_rows;
    sheet.autoFilter = m_autoFilter.value_or(QString());
    sheet.merges = m_merges;
    if (m_footer) {
        sheet.oddFooter = QStringLiteral("&L") + footerLiteral(*m_footer) + QStringLiteral("&RPage &P of &N");
    }
    if (hasDrawing) {
        sheet.drawingRelationshipId = QStringLiteral("rId1");
    }
    return worksheetXml(sheet, XmlLayout::Indented);
}

} // namespace corvane::xlsx
