/*
 * Formats money, whole numbers and dates for display. Amounts are formatted as magnitudes, with
 * the sign put before the pound symbol afterwards, and grouping comes from the one shared locale.
 */
#include "core/text/uk_format.h"

#include <cmath>

namespace corvane::text {

const QLocale& ukLocale() {
    static const QLocale locale(QLocale::English, QLocale::UnitedKingdom);
    return locale;
}

QString formatMoney(double pounds, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(std::fabs(pounds) * scale) / scale;
    const QString body = ukLocale().toString(rounded, 'f', decimals);
    // Judged on the rounded amount: -0.004 at two places shows as "£0.00", without a minus.
    const bool negative = pounds < 0 && rounded != 0;
    return (negative ? QStringLiteral("-£") : QStringLiteral("£")) + body;
}

QString formatMoneyWhole(double pounds) { return formatMoney(pounds, 0); }

QString formatPence(qint64 pence) {
    const qint64 magnitude = pence < 0 ? -pence : pence;
    // The remainder is padded to two digits: 5 pence gives "0" and "05", so "£0.05".
    const QString body = ukLocale().toString(magnitude / 100) + QLatin1Char('.') +
                         QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return (pence < 0 ? QStringLiteral("-£") : QStringLiteral("£")) + body;
}

QString formatGrouped(qint64 value) { return ukLocale().toString(value); }

QString formatDate(const QDate& date, const QString& pattern) {
    // The C locale's English month names: en_GB abbreviates September "Sept", every other month
    // in three letters, so dates from different pages disagreed.
    return date.isValid() ? QLocale::c().toString(date, pattern) : QString();
}

} // namespace corvane::text
