/*
 * Reads the parts of a returned workbook into text and cells, turning undecodable bytes into a
 * CommercialWorkbookFormatError that names the part, and works out from the titles in column A
 * which section a row belongs to.
 */
#include "features/commercial/workbook/returned_sheet_cells.h"

namespace corvane::commercial {

CommercialWorkbookFormatError::CommercialWorkbookFormatError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message) {}

QString strictUtf8(const QByteArray& bytes, const QString& partName) {
    std::optional<QString> text = xlsx::strictUtf8Text(bytes);
    if (!text) {
        throw CommercialWorkbookFormatError(
            QStringLiteral("The workbook part \"%1\" is not valid UTF-8.").arg(partName));
    }
    return *text;
}

ColumnCells readColumnCells(const QByteArray& xml, const QString& partName, const QStringList& sharedStrings,
                            const QList<int>& columns) {
    std::optional<ColumnCells> cells = ColumnCells::read(xml, sharedStrings, columns);
    if (!cells) {
        throw CommercialWorkbookFormatError(QStringLiteral("The workbook part \"%1\" is not valid UTF-8.").arg(partName));
    }
    // The move is spelled out because the value sits inside an optional and would otherwise be
    // copied.
    return std::move(*cells);
}

SectionTitles::SectionTitles(const ColumnCells& cells) {
    for (const ColumnCells::Cell& cell : cells.cells()) {
        // A walk up column A looks for "A12" and so never meets "A012" or "A0".
        if (cell.column != 1 || !cell.plainReference || cell.row < 1) {
            continue;
        }
        // Spaces around a title and its letter case don't matter, but the rest must match in full.
        const QString title = cells.text(cell).trimmed().toUpper();
        if (title == u"PROVISIONAL SUMS") {
            m_titleRows[cell.row] = QStringLiteral("provisional");
        } else if (title == u"VARIATIONS") {
            m_titleRows[cell.row] = QStringLiteral("variation");
        }
    }
}

// With titles on rows 10 and 16, row 13 is provisional, row 16 is already a variation and row 9
// has no section.
QString SectionTitles::sectionForRow(int row) const {
    // The nearest title at or above the row, as a walk up column A would find it.
    auto after = m_titleRows.upper_bound(row);
    if (after == m_titleRows.begin()) {
        return {};
    }
    return std::prev(after)->second;
}

} // namespace corvane::commercial
