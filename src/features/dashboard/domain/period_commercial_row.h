#pragma once

// Each project's commercial position apportioned to the reporting period by calendar days: the
// share of the project's date window that falls inside the period. Shares are exact fractions of
// whole days, and every scaled amount is one exact product rounded once.

#include "core/money/money.h"
#include "features/commercial/domain/commercial_statement_summary.h"
#include "features/dashboard/domain/reporting_period.h"
#include "features/projects/domain/project.h"

#include <QString>

#include <optional>
#include <vector>

namespace corvane::dashboard {

// Days in the period over the window's days; {0, 1} stands for nothing and {1, 1} for all.
struct PeriodDayShare {
    qint64 daysInPeriod = 1;
    qint64 totalDays = 1;

    // The amount times the share, exact and rounded once to the millionth.
    Money of(Money amount) const;
    friend bool operator==(const PeriodDayShare&, const PeriodDayShare&) = default;
};

struct PeriodCommercialRow {
    projects::Project project;
    // Scaled to the period: what the period panel, its breakdown, PDF and workbook show.
    commercial::CommercialStatementSummary summary;
    // Unscaled, for the profitability figures.
    commercial::CommercialStatementSummary fullSummary;
    // Both absent for a project without dates.
    std::optional<qint64> daysInPeriod;
    std::optional<qint64> totalDays;
};

// The project's row for the period (none: all dates). A project without dates keeps its summary
// unscaled and has no day counts.
PeriodCommercialRow periodCommercialRow(const projects::Project& project,
                                        const commercial::CommercialStatementSummary& summary,
                                        const std::optional<ReportingPeriod>& period);

// The period's share of every apportioned figure: contract sum, provisional and variation adds and
// omits, approved and pending movement, each CVR section's three costs (key, name and place kept)
// and the CVR forecast cost when there is one. Valuation entries stay only when dated inside the
// period (every dated one without a period); the valued amount is their sum plus the undated
// entries' (those times the share with a period, in full without), or the stored amount times the
// share when the statement has no entries. Everything else is carried over.
commercial::CommercialStatementSummary scaleCommercialSummary(const commercial::CommercialStatementSummary& summary,
                                                              const std::optional<ReportingPeriod>& period,
                                                              PeriodDayShare share);

// One CVR summary line of the period, merged across projects.
struct PeriodCvrSectionTotal {
    QString name;
    // Costs entered to date.
    Money paid;
    // Cost still to complete.
    Money pending;
    // Forecast final cost.
    Money forecast;

    friend bool operator==(const PeriodCvrSectionTotal&, const PeriodCvrSectionTotal&) = default;
};

// The scaled CVR sections of the rows, merged by their trimmed, lower-cased name under the first
// spelling met, in order of first appearance.
std::vector<PeriodCvrSectionTotal> periodCvrSections(const std::vector<PeriodCommercialRow>& rows);

} // namespace corvane::dashboard
