#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::xlsx {

// A worksheet built top to bottom: each row() writes the next row. Used by workbooks whose
// sheets are laid out as a run of rows, bands and sections.
class Sheet {
public:
    // `columnWidths` are the widths of columns 1, 2, ... in character units; their count also
    // fixes the last column of the sheet's dimension.
    Sheet(QString name, QList<double> columnWidths, std::optional<int> freezeRows = std::nullopt,
          std::optional<int> freezeColumns = std::nullopt);

    const QString& name() const { return m_name; }
    const QList<double>& columnWidths() const { return m_columnWidths; }
    std::optional<int> freezeRows() const { return m_freezeRows; }
    std::optional<int> freezeColumns() const { return m_freezeColumns; }
    const QStringList& rows() const { return m_rows; }
    const QStringList& merges() const { return m_merges; }
    // The number of the row that the next row() writes; starts at 1.
    int nextRow() const { return m_nextRow; }

    const std::optional<QString>& autoFilter() const { return m_autoFilter; }
    void setAutoFilter(const QString& range) { m_autoFilter = range; }
    // Shown at the left of the printed footer, with "Page X of Y" at the right.
    const std::optional<QString>& footer() const { return m_footer; }
    void setFooter(const QString& text) { m_footer = text; }

    // Writes one row element at the next row from cells in ascending column order, then moves on.
    void row(const QStringList& cells, std::optional<double> height = std::nullopt);
    void merge(const QString& range);
    // Moves on one row without writing a row element (a gap the spreadsheet shows as blank).
    void skipRow() { ++m_nextRow; }
    // A section band: the title in A (style 3) at height 24, merged from A to `lastColumn`.
    void section(const QString& title, int lastColumn);

    // The worksheet part; `hasDrawing` adds the reference to the sheet's drawing (rId1).
    QString xml(bool hasDrawing) const;

private:
    QString m_name;
    QList<double> m_columnWidths;
    std::optional<int> m_freezeRows;
    std::optional<int> m_freezeColumns;
    QStringList m_rows;
    QStringList m_merges;
    int m_nextRow = 1;
    std::optional<QString> m_autoFilter;
    std::optional<QString> m_footer;
};

} // namespace corvane::xlsx
