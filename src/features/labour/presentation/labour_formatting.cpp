/*
 * Converts between typed text, numbers and display text without keeping state; the money text uses
 * British grouping whatever the device's locale.
 */
#include "features/labour/presentation/labour_formatting.h"

#include <QLocale>

#include <cmath>

namespace corvane::labour {

double parseLabourNumber(const QString& text) {
    QString plain = text;
    plain.remove(QLatin1Char(','));
    bool ok = false;
    const double value = plain.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

QString labourMoney(double amount) {
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    // Formatted without its sign, so the minus can stand before the pound sign.
    const QString digits = english.toString(std::fabs(amount), 'f', 2);
    return (amount < 0 ? QStringLiteral("-£") : QStringLiteral("£")) + digits;
}

QString labourDecimalText(double number) {
    if (!std::isfinite(number) || number != std::trunc(number)) {
        return QString::number(number, 'f', 2);
    }
    return QString::number(number, 'f', 0);
}

} // namespace corvane::labour
