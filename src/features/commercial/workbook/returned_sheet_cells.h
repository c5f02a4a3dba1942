#pragma once

#include "core/xlsx/column_cells.h"
#include "core/xlsx/sheet_cells.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <stdexcept>

// Reading a returned workbook's sheet: the cell reader of core/xlsx, with this workbook's errors
// and its section titles.
namespace corvane::commercial {

// A returned workbook that is not one this system wrote, or a part that cannot be read.
class CommercialWorkbookFormatError : public std::runtime_error {
public:
    explicit CommercialWorkbookFormatError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The part's bytes as text; bytes that are not valid UTF-8 throw CommercialWorkbookFormatError
// naming the part.
QString strictUtf8(const QByteArray& bytes, const QString& partName);

using xlsx::ColumnCells;
using xlsx::readSharedStrings;

// The cells of the sheet part in `columns` only (numbers, 1 for A), read in one pass
// (xlsx::ColumnCells); bytes that are not UTF-8 throw CommercialWorkbookFormatError naming the part.
ColumnCells readColumnCells(const QByteArray& xml, const QString& partName, const QStringList& sharedStrings,
                            const QList<int>& columns);

// The section each row stands in: the nearest title in column A at or above the row,
// "PROVISIONAL SUMS" giving "provisional" and "VARIATIONS" "variation"; empty text above both.
class SectionTitles {
public:
    explicit SectionTitles(const ColumnCells& cells);
    QString sectionForRow(int row) const;

private:
    std::map<int, QString> m_titleRows;
};

} // namespace corvane::commercial
