#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The CSV register of a section's records: a header line and one line per record, 24 quoted
// cells each, lines joined by CR LF with no break after the last.
namespace corvane::actions {

// The value quoted, every double quote doubled; absent gives two quotes.
QString csvCell(const std::optional<QString>& value);
// As csvCell, except that text a spreadsheet would read as a formula (starting "=", "+", "-",
// "@", a tab or a carriage return) is written with a leading apostrophe, so it opens as text.
QString csvTextCell(const std::optional<QString>& value);
// "yyyy-MM-dd" of the value as it is held, without a shift to local time.
QString csvDate(const DateTime& value);

// Days overdue are counted against `today`.
QString recordCsvRegister(const QList<ProjectActionItem>& items, const QDate& today);

} // namespace corvane::actions
