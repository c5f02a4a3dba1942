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

SheetCells readWorksheetCells(const QByteArray& xml, const QString& partName, const QStringList& sharedStrings,
                              const QByteArrayList& columns) {
    std::optional<SheetCells> cells = xlsx::readWorksheetCellsInColumns(xml, sharedStrings, columns);
    if (!cells) {
        throw CommercialWorkbookFormatError(QStringLiteral("The workbook part \"%1\" is not valid UTF-8.").arg(partName));
    }
    return *cells;
}

SectionTitles::SectionTitles(const SheetCells& cells) {
    for (const QString& reference : cells.references()) {
        // A walk up column A looks for "A12" and so never meets "A012" or "A0" (a row number
        // past int reads as 0).
        const std::optional<int> row = rowInColumn(reference, u"A");
        if (!row || *row < 1 || reference[1] == u'0') {
            continue;
        }
        const QString title = cells.text(reference).trimmed().toUpper();
        if (title == u"PROVISIONAL SUMS") {
            m_titleRows[*row] = QStringLiteral("provisional");
        } else if (title == u"VARIATIONS") {
            m_titleRows[*row] = QStringLiteral("variation");
        }
    }
}

QString SectionTitles::sectionForRow(int row) const {
    // The nearest title at or above the row, as a walk up column A would find it.
    auto after = m_titleRows.upper_bound(row);
    if (after == m_titleRows.begin()) {
        return {};
    }
    return std::prev(after)->second;
}

} // namespace corvane::commercial
