#pragma once

// The CSV register of a whole delay log: a header row, then the events, the linked commercial
// items and the visible potential delay signals, 28 columns each. Every cell is quoted; rows are
// joined by CRLF with no break after the last.

#include "features/delay_logs/domain/delay_eot_state.h"
#include "features/delay_logs/domain/linked_commercial_eot_item.h"
#include "features/delay_logs/domain/potential_delay_signal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::delay_logs {

// The cell quoted, quotes doubled. A text cell that starts like a spreadsheet formula ("=", "+",
// "-", "@", a tab or a carriage return) gets a leading apostrophe so it opens as text.
QString delayLogCsvCell(const QString& value, bool isText = true);
// "dd/MM/yyyy", empty for none.
QString delayLogCsvDate(const std::optional<QDate>& date);

QList<QStringList> delayLogCsvRows(const DelayEotState& state, const QList<LinkedCommercialEotItem>& linkedItems,
                                   const QList<PotentialDelaySignal>& visibleSignals);
QString delayLogCsvText(const DelayEotState& state, const QList<LinkedCommercialEotItem>& linkedItems,
                        const QList<PotentialDelaySignal>& visibleSignals);

// "<slug of the project name>-delay-eot-log.csv"
QString delayLogCsvFileName(const QString& projectName);

} // namespace corvane::delay_logs
