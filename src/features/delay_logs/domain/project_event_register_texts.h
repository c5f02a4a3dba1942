#pragma once

// The texts of the Project Event Register PDF that follow rules of their own: the project week,
// the document's dates and amounts, and the labelled lines read from a potential event's details.

#include "core/time/date_time.h"
#include "features/projects/domain/project.h"

#include <QDate>
#include <QString>

#include <optional>

namespace corvane::delay_logs {

// "Week <n>" of the project at `at`: the start date and the six days after it are Week 1, the
// seven days before it Week -1; there is no Week 0. "Not set" without a start date. Days are
// counted between the local calendar dates, so a clock change in between loses none.
QString delayProjectWeekLabel(const projects::Project& project, const DateTime& at);

// "dd.MM.yyyy", or "Not set" for none.
QString delayPdfDate(const std::optional<QDate>& date);

// "GBP " and the amount with two decimals and no thousands separators ("GBP 1234.50").
QString delayPdfAmount(double pounds);

// The rest of the line after the last `label` in `details` (any letter case), trimmed. White
// space after the label may run over line breaks, so a label standing alone on its line takes
// the next line that is not blank. Empty for blank details or without the label.
QString noticeMetadataLine(const QString& details, const QString& label);

} // namespace corvane::delay_logs
