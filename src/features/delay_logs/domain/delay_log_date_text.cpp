#include "features/delay_logs/domain/delay_log_date_text.h"

#include <QLocale>

namespace corvane::delay_logs {

QString shortDateText(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

QString shortDateTimeText(const DateTime& value) {
    return value.isValid() ? value.toQDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

QString compactDateText(const QDate& date) { return date.toString(QStringLiteral("yyyyMMdd")); }

QString mediumDateText(const QDate& date) {
    // British English abbreviates September as "Sept"; the delay log's texts use "Sep".
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(date, QStringLiteral("dd MMM yyyy"));
}

} // namespace corvane::delay_logs
