#pragma once

// The text rules every cell of the project evidence pack goes through. Each has its own fallback,
// so a missing value never fails a row.

#include "core/time/date_time.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::reports {

// "-" when missing; else the local date as "dd.MM.yyyy".
QString adjudicationDate(const std::optional<DateTime>& value);
QString adjudicationDate(const QDate& value);
// "-" when missing; else local "dd.MM.yyyy HH:mm", or the date alone at exactly local midnight.
QString adjudicationDateTime(const std::optional<DateTime>& value);
// "GBP 12,450.00"; a negative amount "-GBP 12,450.00".
QString adjudicationMoney(double amount);
// "0d", "+4d", "-3d".
QString adjudicationSignedDays(qint64 days);
// "Not recorded" when blank; "OPEN" gives "Open", "awaiting_client" "Awaiting client",
// "no-action-required" "No action required".
QString adjudicationStatusLabel(const QString& status);
// The present parts trimmed, blanks dropped, one a line; "-" when nothing is left.
QString adjudicationJoin(const QList<std::optional<QString>>& parts);
// As adjudicationJoin, joined with " / "; "" when nothing is left.
QString joinText(const QList<std::optional<QString>>& parts);
// Trimmed; "-" when empty; longer than 320 characters cut to 317 and "...".
QString adjudicationCellText(const QString& text);

// The trimmed text, "-" when absent or blank.
QString textOrDash(const std::optional<QString>& text);

} // namespace corvane::reports
