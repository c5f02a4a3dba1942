#pragma once

#include "core/time/date_time.h"
#include "features/cvr/domain/cvr_record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The closed period's banner and review, drawn from the snapshot record alone.
namespace corvane::cvr {

struct CvrClosedReviewGroup {
    CvrSectionDefinition section;
    QList<CvrCostLine> lines;
};

// The record's sections in order with their lines; sections without lines are left out.
QList<CvrClosedReviewGroup> cvrClosedReviewGroups(const CvrRecord& record);

// "1 line", "3 lines".
QString cvrLineCountText(qsizetype count);

QStringList cvrClosedReviewHeaders();
// The eight cells of a line, its current client value summed in whole pence.
QStringList cvrClosedReviewCells(const CvrRecord& record, const CvrCostLine& line);

// "Closed CVR period · 31 March 2026".
QString cvrClosedBannerTitle(const CvrRecord& record);
// "Closed 31 Mar 2026, 18:05" in local time, or "Read-only snapshot".
QString cvrClosedAtText(const std::optional<DateTime>& closedAt);

} // namespace corvane::cvr
