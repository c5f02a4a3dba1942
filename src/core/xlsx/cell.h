#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <concepts>
#include <optional>

// Cell and row elements of a worksheet's sheetData. Every builder returns the element's text;
// columns are given as letters ("A", "AB"), rows from 1, styles as indices into the workbook's
// cell formats. Text is escaped here: callers pass plain text and plain formulas.
namespace corvane::xlsx {

// A cell value that remembers whether the caller meant a whole number or a real: 45292 is
// written "45292", 1500.0 is written "1500.0". A value that is not finite is written "0".
class Number {
public:
    template <std::integral T>
    Number(T value)
        : m_integer(qint64(value))
        , m_isInteger(true) {}
    Number(double value)
        : m_real(value) {}

    bool isInteger() const { return m_isInteger; }
    // The value as text: plain digits for integers; for reals the shortest text that reads back
    // to the same double, keeping ".0" when whole, exponent form from 1e21 on and below 1e-6.
    QString text() const;
    // text() appended to `out`.
    void appendTo(QString& out) const;

private:
    qint64 m_integer = 0;
    double m_real = 0;
    bool m_isInteger = false;
};

// Whole days from 30 December 1899 to the date: 1 January 2024 -> 45292.
qint64 serialDay(const QDate& date);

// Inline-string cell: <c r s t="inlineStr"><is><t xml:space="preserve">text</t></is></c>.
QString textCell(const QString& column, int row, const QString& text, int style);
QString numberCell(const QString& column, int row, Number value, int style);
// A live formula (without the leading "=") with the value the system computed for it;
// `calculateAlways` marks it for recalculation on every change (ca="1").
QString formulaCell(const QString& column, int row, const QString& formula, Number cached, int style,
                    bool calculateAlways = false);
// A formula whose result is text (t="str"), with that text cached.
QString formulaTextCell(const QString& column, int row, const QString& formula, const QString& cachedText, int style = 26);
// The serial day of the date's calendar day; an invalid date gives an empty text cell so the
// cell keeps its date format and border.
QString dateCell(const QString& column, int row, const QDate& date, int style = 12);
// A date the user typed, read with the client response date rule: its serial day when the text
// gives a date, else an empty text cell with the same style.
QString dateTextCell(const QString& column, int row, const QString& text, int style = 12);

enum class RowHeightDigits { Whole, OneDecimal };

// <row r="number" ht customHeight="1">cells</row>; the height is rounded to whole points, or to
// one decimal ("24.0") when asked. A row with no cells is still an element.
QString rowXml(int number, const QStringList& cells, std::optional<double> height = std::nullopt,
               RowHeightDigits digits = RowHeightDigits::Whole);

} // namespace corvane::xlsx
