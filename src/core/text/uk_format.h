#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// en_GB formats of the interface: pounds sterling and British dates.
namespace corvane::text {

const QLocale& ukLocale();

// "£1,234.56", "-£1,234.56"; `decimals` places, half away from zero.
QString formatMoney(double pounds, int decimals = 2);
// Whole pounds: "£1,235".
QString formatMoneyWhole(double pounds);
// Integer pence as pounds: 123456 -> "£1,234.56".
QString formatPence(qint64 pence);
// Grouped whole number: "1,234,567".
QString formatGrouped(qint64 value);
// A date in a QLocale pattern under en_GB ("d MMM yyyy" -> "1 May 2026"); empty when invalid.
QString formatDate(const QDate& date, const QString& pattern = QStringLiteral("dd/MM/yyyy"));

} // namespace corvane::text
