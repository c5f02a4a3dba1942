#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace corvane::xlsx {

// The cells of a few columns of a worksheet part, read in one pass over its UTF-8 bytes and found
// by their row and column numbers. A cell keeps only where its value stands in the part (the part
// is held), so its text is made when it is asked for and the rest of the sheet is never held. For
// a large sheet of which a few columns matter. Texts read as readWorksheetCells reads them.
class ColumnCells {
public:
    enum class ValueKind : std::uint8_t {
        Empty,        // an inline string without runs, or a shared string the part does not hold
        Characters,   // character data, its entities decoded when read
        SharedString, // an index into the shared strings
        TextRuns,     // an inline string of several runs, joined when read
    };

    struct Cell {
        int row = 0;    // the reference's digits as a number, as rowInColumn reads them (0 past int)
        int column = 0; // 1 for A
        // The digits are the row number as it is written ("L12", not "L012" or a row past int):
        // only such a cell is found by its row and column.
        bool plainReference = true;
        ValueKind kind = ValueKind::Empty;
        qsizetype at = 0;   // where the value stands in the part, or the shared string's index
        qsizetype size = 0; // the value's bytes
    };

    // The cells whose column is one of `columns` (numbers, 1 for A: "L" takes L12, never AL12);
    // none when the part is not UTF-8. A cell without a value (and not an inline string) is absent.
    static std::optional<ColumnCells> read(const QByteArray& sheet, const QStringList& sharedStrings,
                                           const QList<int>& columns);

    // In document order; a reference that occurs twice keeps its first place and its later value.
    const std::vector<Cell>& cells() const { return m_cells; }
    QString text(const Cell& cell) const;
    // The text of the cell of a plain reference at the row and column; empty for a missing cell.
    QString text(int row, int column) const;

private:
    ColumnCells() = default;
    // Keeps the first place and the last value of a plain reference written more than once, and
    // indexes the plain references by place; `inOrder` when they came by row, then column, once each.
    void indexPlaces(bool inOrder);
    const Cell* find(int row, int column) const;

    QByteArray m_sheet;
    QStringList m_sharedStrings;
    std::vector<Cell> m_cells;
    std::vector<qsizetype> m_byPlace; // the plain references' cells by row, then column
};

} // namespace corvane::xlsx
