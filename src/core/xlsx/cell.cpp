/*
 * Builds worksheet cells and rows as XML text. Each cell builder starts from a common opening,
 * adds its own type attribute and content, and closes the element; rowXml then joins finished
 * cells. Dates become whole day numbers and go through the number cell, with an empty text cell
 * standing in when there is no date.
 */
#include "core/xlsx/cell.h"

#include "core/text/number_text.h"
#include "core/xlsx/client_response_date.h"
#include "core/xlsx/xml_text.h"

#include <charconv>
#include <cmath>

namespace corvane::xlsx {

namespace {

// With this epoch 1 March 1900 is day 61, as spreadsheets number it; they count a 29 February 1900
// that the calendar lacks.
const QDate kSerialEpoch(1899, 12, 30);

// Cells are the bulk of a large sheet: they are appended piece by piece into one reserved text
// rather than through temporaries.
void appendInteger(QString& out, qint64 value) {
    // The longest qint64, with its sign, takes 20 characters, so the conversion cannot run out of
    // room and its error code is not checked.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out += QLatin1StringView(digits, end - digits);
}

// Leaves the opening tag unfinished so the caller can still add a t attribute; the caller must
// write the closing ">". The content size only guides the reservation, so a low estimate costs a
// reallocation, not text.
QString openCell(const QString& column, int row, int style, qsizetype contentSize) {
    QString out;
    out.reserve(48 + column.size() + contentSize);
    out += u"<c r=\"";
    out += column;
    appendInteger(out, row);
    out += u"\" s=\"";
    appendInteger(out, style);
    out += u'"';
    return out;
}

void appendNumber(QString& out, const Number& value) {
    value.appendTo(out);
}

} // namespace

QString Number::text() const {
    QString out;
    appendTo(out);
    return out;
}

void Number::appendTo(QString& out) const {
    if (m_isInteger) {
        appendInteger(out, m_integer);
    } else if (!std::isfinite(m_real)) {
        // Infinity and NaN have no numeric form in a cell value.
        out += u'0';
    } else {
        char digits[text::kDecimalCharsMax];
        out += QLatin1StringView(digits, text::decimalChars(m_real, digits));
    }
}

qint64 serialDay(const QDate& date) {
    return kSerialEpoch.daysTo(date);
}

QString textCell(const QString& column, int row, const QString& text, int style) {
    QString out = openCell(column, row, style, text.size() + 48);
    // Without xml:space="preserve" a reader may drop leading and trailing spaces.
    out += u" t=\"inlineStr\"><is><t xml:space=\"preserve\">";
    appendEscapedXml(out, text);
    out += u"</t></is></c>";
    return out;
}

QString numberCell(const QString& column, int row, Number value, int style) {
    QString out = openCell(column, row, style, 32);
    out += u"><v>";
    appendNumber(out, value);
    out += u"</v></c>";
    return out;
}

QString formulaCell(const QString& column, int row, const QString& formula, Number cached, int style, bool calculateAlways) {
    QString out = openCell(column, row, style, formula.size() + 48);
    out += calculateAlways ? u"><f ca=\"1\">" : u"><f>";
    appendEscapedXml(out, formula);
    out += u"</f><v>";
    appendNumber(out, cached);
    out += u"</v></c>";
    return out;
}

QString formulaTextCell(const QString& column, int row, const QString& formula, const QString& cachedText, int style) {
    QString out = openCell(column, row, style, formula.size() + cachedText.size() + 48);
    out += u" t=\"str\"><f>";
    appendEscapedXml(out, formula);
    out += u"</f><v>";
    appendEscapedXml(out, cachedText);
    out += u"</v></c>";
    return out;
}

QString dateCell(const QString& column, int row, const QDate& date, int style) {
    // daysTo gives 0 for an invalid date, which would otherwise be written as day 0.
    if (!date.isValid()) {
        return textCell(column, row, QString(), style);
    }
    // serialDay returns an integer, so Number takes its integral constructor and writes "45292",
    // not "45292.0".
    return numberCell(column, row, serialDay(date), style);
}

QString dateTextCell(const QString& column, int row, const QString& text, int style) {
    const std::optional<QDate> date = clientResponseDate(text);
    // "5/3/2024" is read day first, as 5 March 2024, and written as 45356.
    return date ? numberCell(column, row, serialDay(*date), style) : textCell(column, row, QString(), style);
}

QString rowXml(int number, const QStringList& cells, std::optional<double> height, RowHeightDigits digits) {
    // Summing the cells first lets the row be built in one allocation; the 64 leaves room for the
    // row's own tags.
    qsizetype size = 64;
    for (const QString& cell : cells) {
        size += cell.size();
    }
    QString out;
    out.reserve(size);
    out += u"<row r=\"";
    appendInteger(out, number);
    out += u'"';
    // A height that is not finite is left out, as if none were given.
    if (height && std::isfinite(*height)) {
        out += u" ht=\"";
        if (digits == RowHeightDigits::OneDecimal) {
            out += QString::number(*height, 'f', 1);
        } else {
            // Halves round away from zero: 15.5 is written as 16.
            appendInteger(out, std::llround(*height));
        }
        out += u"\" customHeight=\"1\"";
    }
    out += u'>';
    // Cells go in unescaped, so they must be finished elements from the builders above, not plain
    // text.
    for (const QString& cell : cells) {
        out += cell;
    }
    out += u"</row>";
    return out;
}

} // namespace corvane::xlsx
