/*
 * Formats money and dates for the dashboard panels. The overloads funnel into one another: project
 * numbers are converted to Money first, and date-times are reduced to their calendar date, so each
 * rule lives in one place.
 */
#include "features/dashboard/domain/dashboard_text.h"

#include "features/commercial/domain/statement_money.h"

#include <QLocale>

namespace corvane::dashboard {

namespace {
const QString& dashboardTextNotSet() {
    static const QString notSet = QStringLiteral("Not set");
    return notSet;
}
} // namespace

QString moneyExact(Money amount) {
    return commercial::moneyText(amount);
}

QString moneyExact(const projects::ProjectNumber& amount) {
    return moneyExact(commercial::moneyOfNumber(amount));
}

QString money(Money amount) {
    return amount.isZero() ? dashboardTextNotSet() : moneyExact(amount);
}

QString money(const projects::ProjectNumber& amount) {
    // The zero test runs on the converted amount, not on the raw number.
    return money(commercial::moneyOfNumber(amount));
}

QString money(const std::optional<projects::ProjectNumber>& amount) {
    return amount ? money(*amount) : dashboardTextNotSet();
}

QString moneySigned(Money amount) {
    if (amount.isZero()) {
        return moneyExact(amount);
    }
    // Zero has already returned, so money cannot answer "Not set" here. The magnitude is used
    // because the sign is written in front; -250 would otherwise carry two minus signs.
    return (amount.sign() > 0 ? QStringLiteral("+") : QStringLiteral("-")) + money(amount.abs());
}

QString moneySigned(const projects::ProjectNumber& amount) {
    return moneySigned(commercial::moneyOfNumber(amount));
}

QString date(const std::optional<QDate>& value) {
    if (!value || !value->isValid()) {
        return dashboardTextNotSet();
    }
    // en_GB abbreviates September as "Sept"; the dashboard writes "Sep" as every other month's three letters.
    static const QLocale english = QLocale::c();
    return english.toString(*value, QStringLiteral("d MMM yyyy"));
}

QString date(const std::optional<DateTime>& value) {
    if (!value || !value->isValid()) {
        return dashboardTextNotSet();
    }
    // The explicit optional of QDate picks the overload above rather than this one.
    return date(std::optional<QDate>(value->date()));
}

} // namespace corvane::dashboard
