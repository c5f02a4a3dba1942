#pragma once

// What the "Today's Portfolio" hero shows, worked out from its inputs without a window: the four
// next-14-days lists, the six financial figures and the texts around them.

#include "core/money/money.h"
#include "features/dashboard/domain/period_commercial_row.h"
#include "features/dashboard/domain/reporting_period.h"
#include "features/preconstruction/domain/preconstruction_tender_summary.h"
#include "features/projects/domain/project.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace corvane::dashboard {

// Each list is ordered by its date, earliest first; equal dates keep the input's order.
struct PortfolioHeroLists {
    // Planned projects starting within the next 14 days.
    QList<projects::Project> starts;
    // Active projects whose proposed handover falls within them (the forecast is not looked at).
    QList<projects::Project> handovers;
    // Defects-period projects whose defects period ends within them.
    QList<projects::Project> retentionReleases;
    // Live tenders not yet submitted, returning within them by the calendar date held.
    QList<preconstruction::PreconstructionTenderSummary> tenderReturns;
};

PortfolioHeroLists portfolioHeroLists(const QList<projects::Project>& projects,
                                      const QList<preconstruction::PreconstructionTenderSummary>& tenders,
                                      const QDate& today);

// The period's totals over the rows' scaled summaries; a missing valued amount or retention
// percentage counts as 0.
struct PortfolioFinancialFigures {
    // Contract sums plus approved movements.
    Money currentAgreed;
    Money valued;
    // Each row's agreed less valued, floored at 0 before it is added.
    Money agreedOutstanding;
    Money agreedVariations;
    Money pendingVariations;
    // Each row's agreed value times its project's retention percentage.
    Money retentionOwed;
};

PortfolioFinancialFigures portfolioFinancialFigures(const std::vector<PeriodCommercialRow>& rows);

// "Full portfolio position", or "1 Apr 2025 – 31 Mar 2026".
QString portfolioPeriodLabel(const std::optional<ReportingPeriod>& period);
// The label, " · ", "n project(s). " and the hint of having a period or not.
QString portfolioOverviewLine(const std::optional<ReportingPeriod>& period, int rowCount);
// "All clear" for none, else "n due".
QString portfolioDuePill(int count);
// "+n more in this period" for what the collapsed list leaves out.
QString portfolioMoreInPeriod(int hidden);
// "Resubmission" in a revision cycle, the return date and the trimmed estimator, joined by " · ".
QString tenderReturnLineText(const preconstruction::PreconstructionTenderSummary& tender);
// "/pre-construction?tender=" and the id encoded as a URI component.
QString tenderReturnRoute(const QString& tenderId);

// A collapsed list shows this many lines.
inline constexpr int kPortfolioCollapsedLines = 3;

} // namespace corvane::dashboard
