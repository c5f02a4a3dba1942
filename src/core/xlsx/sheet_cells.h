#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// Reading the cells of a worksheet part as texts, the way a spreadsheet application saves them
// (inline strings turned into shared strings, dates into numbers). Formulas and styles are not
// evaluated.
namespace corvane::xlsx {

// The bytes as text; none when they are not valid UTF-8.
std::optional<QString> strictUtf8Text(const QByteArray& bytes);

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

SheetCells readWorksheetCells(const QString& xml, const QStringList& sharedStrings);

} // namespace corvane::xlsx
