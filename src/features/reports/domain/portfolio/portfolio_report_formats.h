#pragma once

// The number, date and status texts of the portfolio performance report.

#include <QDate>
#include <QString>

#include <optional>

namespace corvane::reports {

// "£450,000"; two decimal places from a magnitude of one million ("£26,000,000.00").
QString portfolioMoney(double amount);
// "+£0", "+£1,200", "−£1,200" (U+2212).
QString portfolioSignedMoney(double amount);
// A fraction as a percentage with one decimal ("62.5%"); "–" when absent.
QString portfolioPercent(const std::optional<double>& fraction);
// A value already held in percent, with one decimal ("19.0%").
QString portfolioPercentHeld(double percent);
// "3 Mar 2026"; "Not set" when absent.
QString portfolioShortDate(const std::optional<QDate>& date);
// "March 2026".
QString portfolioMonthName(const QDate& date);
// "3 March 2026".
QString portfolioLongDate(const QDate& date);
// "approved_to_contact" -> "Approved To Contact".
QString portfolioReportStatusLabel(const QString& status);

} // namespace corvane::reports
