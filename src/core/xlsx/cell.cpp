#include "core/xlsx/cell.h"

#include "core/text/number_text.h"
#include "core/xlsx/client_response_date.h"
#include "core/xlsx/xml_text.h"

#include <cmath>

namespace corvane::xlsx {

namespace {

const QDate kSerialEpoch(1899, 12, 30);

QString openCell(const QString& column, int row, int style) {
    return QStringLiteral(R"(<c r="%1%2" s="%3")").arg(column, QString::number(row), QString::number(style));
}

} // namespace

QString Number::text() const {
    if (m_isInteger) {
        return QString::number(m_integer);
    }
    if (!std::isfinite(m_real)) {
        return QStringLiteral("0");
    }
    return text::decimalText(m_real);
}

qint64 serialDay(const QDate& date) {
    return kSerialEpoch.daysTo(date);
}

QString textCell(const QString& column, int row, const QString& text, int style) {
    return openCell(column, row, style) + QStringLiteral(R"( t="inlineStr"><is><t xml:space="preserve">)") + escapeXml(text)
        + QStringLiteral("</t></is></c>");
}

QString numberCell(const QString& column, int row, Number value, int style) {
    return openCell(column, row, style) + QStringLiteral("><v>") + value.text() + QStringLiteral("</v></c>");
}

QString formulaCell(const QString& column, int row, const QString& formula, Number cached, int style, bool calculateAlways) {
    return openCell(column, row, style) + (calculateAlways ? QStringLiteral(R"(><f ca="1">)") : QStringLiteral("><f>"))
        + escapeXml(formula) + QStringLiteral("</f><v>") + cached.text() + QStringLiteral("</v></c>");
}

QString formulaTextCell(const QString& column, int row, const QString& formula, const QString& cachedText, int style) {
    return openCell(column, row, style) + QStringLiteral(R"( t="str"><f>)") + escapeXml(formula) + QStringLiteral("</f><v>")
        + escapeXml(cachedText) + QStringLiteral("</v></c>");
}

QString dateCell(const QString& column, int row, const QDate& date, int style) {
    if (!date.isValid()) {
        return textCell(column, row, QString(), style);
    }
    return numberCell(column, row, serialDay(date), style);
}

QString dateTextCell(const QString& column, int row, const QString& text, int style) {
    const std::optional<QDate> date = clientResponseDate(text);
    return date ? numberCell(column, row, serialDay(*date), style) : textCell(column, row, QString(), style);
}

QString rowXml(int number, const QStringList& cells, std::optional<double> height) {
    QString out = QStringLiteral(R"(<row r="%1")").arg(number);
    if (height && std::isfinite(*height)) {
        out += QStringLiteral(R"( ht="%1" customHeight="1")").arg(std::llround(*height));
    }
    return out + QLatin1Char('>') + cells.join(QString()) + QStringLiteral("</row>");
}

} // namespace corvane::xlsx
