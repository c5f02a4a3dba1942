#pragma once

#include "core/money/money.h"
#include "features/commercial/domain/commercial_line.h"
#include "features/commercial/domain/commercial_response_freshness.h"
#include "features/variations/data/variation_resource_estimate.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// What the statement grid shows of a line, without a window.
namespace corvane::commercial {

// The six choices of a line's status, in their order.
const QStringList& statementStatusChoices();
// The status when it is one of the six exactly, else "Pending".
QString shownStatusChoice(const QString& status);
// By the lower-cased text, first match: approved/agreed green, disputed orange,
// rejected/withdrawn red, review sky blue, anything else amber.
QColor statusColor(const QString& status);

// A breakdown total other than 0, breakdown notes or breakdown files.
bool hasCommercialBreakdownDraft(const CommercialLine& line);
// The summaries of the four newest displayed journal entries, newest first, one a line.
QString commercialJournalSummary(const CommercialLine& line);
// A summary line split at " | ", parts trimmed, empty parts dropped.
QStringList journalSummaryCardParts(const QString& summaryLine);
// "n CVR allocation(s) · <money>", else "Allocate to CVR · <trade>", else "Allocate value to CVR".
QString cvrAllocationLabel(const CommercialLine& line);

// Day first: "dd/MM/yy", "d/M/yy", "dd/MM/yyyy" or "d/M/yyyy" of the trimmed text, a two-digit
// year in 2000-2099; none for anything else, including a day the month does not have.
std::optional<QDate> parseCommercialDate(const QString& text);
// A valuation entry's date as "dd MMM yyyy" (day-first, else ISO 8601), an unreadable text as it
// is, an empty one "Select date".
QString valuationDateText(const QString& date);

// 3 for 3.0; else two decimals with trailing zeros and point dropped (2.5, 0.33).
QString resourceNumber(double number);
// "Internal site estimate · " and the labour and material line counts and labour hours, joined
// " · "; plant lines are not counted.
QString internalEstimateSummaryText(const variations::VariationResourceEstimate& estimate);

} // namespace corvane::commercial
