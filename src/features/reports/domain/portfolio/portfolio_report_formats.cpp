/*
 * Turns amounts, fractions, dates and status keys into the display texts of the report, holding no
 * state and putting a fixed text in place of an absent optional.
 */
#include "features/reports/domain/portfolio/portfolio_report_formats.h"

#include "core/text/uk_format.h"

#include <QStringList>

#include <cmath>

namespace corvane::reports {

QString portfolioMoney(double amount) {
    // The magnitude picks the decimals, so -1,500,000 gets two as well, while 999,999 gets none.
    return text::formatMoney(amount, std::fabs(amount) >= 1000000.0 ? 2 : 0);
}

QString portfolioSignedMoney(double amount) {
    // The sign is set here and the magnitude formatted without one, so a negative amount can't
    // show two signs.
    return (amount >= 0 ? QStringLiteral("+") : QStringLiteral("\u2212")) + portfolioMoney(std::fabs(amount));
}

QString portfolioPercent(const std::optional<double>& fraction) {
    if (!fraction) {
        return QStringLiteral("\u2013");
    }
    return portfolioPercentHeld(*fraction * 100);
}

QString portfolioPercentHeld(double percent) {
    return QString::number(percent, 'f', 1) + QLatin1Char('%');
}

QString portfolioShortDate(const std::optional<QDate>& date) {
    if (!date || !date->isValid()) {
        return QStringLiteral("Not set");
    }
    return text::formatDate(*date, QStringLiteral("d MMM yyyy"));
}

QString portfolioMonthName(const QDate& date) {
    return text::formatDate(date, QStringLiteral("MMMM yyyy"));
}

QString portfolioLongDate(const QDate& date) {
    return text::formatDate(date, QStringLiteral("d MMMM yyyy"));
}

QString portfolioReportStatusLabel(const QString& status) {
    QStringList words;
    for (const QString& piece : status.split(QLatin1Char('_'), Qt::SkipEmptyParts)) {
        // The rest of each piece keeps its case, and doubled or outer underscores leave no empty
        // word.
        words.append(piece.left(1).toUpper() + piece.mid(1));
    }
    return words.join(QLatin1Char(' '));
}

} // namespace corvane::reports
