#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <stdexcept>

// Reading the cells of a returned workbook's sheet as texts, the way the financial statement
// workbook writes them and a spreadsheet application saves them (inline strings turned into
// shared strings, dates into numbers). Formulas and styles are not evaluated.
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

// The five predefined entities replaced, "&amp;" last, so "&amp;lt;" reads "&lt;"; numeric
// character references are left as they are.
QString xmlDecode(QStringView text);

// The decoded texts of every <t> element in the fragment, joined without separator.
QString readTextRuns(QStringView fragment);

// Every <si> of the shared-strings part in order, rich text as its runs joined.
QStringList readSharedStrings(const QString& xml);

// The row of a reference that is exactly `column` followed by digits ("O12" in column O, not
// "AO12" or "O12A"); the digits read as a number, so "O012" is row 12.
std::optional<int> rowInColumn(QStringView reference, QStringView column);

// A sheet's cells by reference ("L12") in document order. A cell without a value (and not an
// inline string) is absent; a reference that occurs twice keeps its first place and its later text.
class SheetCells {
public:
    void set(const QString& reference, const QString& text);
    bool contains(const QString& reference) const { return m_texts.contains(reference); }
    // Empty text for a missing cell.
    QString text(const QString& reference) const { return m_texts.value(reference); }
    const QStringList& references() const { return m_order; }

private:
    QHash<QString, QString> m_texts;
    QStringList m_order;
};

// The cells of the sheet part whose column is exactly one of `columns` ("L" takes L12, not AL12),
// read in one pass over its UTF-8 bytes; the rest of the sheet is never held. Bytes that are not
// UTF-8 throw CommercialWorkbookFormatError naming the part.
SheetCells readWorksheetCells(const QByteArray& xml, const QString& partName, const QStringList& sharedStrings,
                              const QByteArrayList& columns);

// The section each row stands in: the nearest title in column A at or above the row,
// "PROVISIONAL SUMS" giving "provisional" and "VARIATIONS" "variation"; empty text above both.
class SectionTitles {
public:
    explicit SectionTitles(const SheetCells& cells);
    QString sectionForRow(int row) const;

private:
    std::map<int, QString> m_titleRows;
};

} // namespace corvane::commercial
