/*
 * Turns plain inputs into the hero's lists, totals and texts, with no widget, clock or stored
 * state; today comes in as an argument. The three project lists share one filter and sort, while
 * tenders run through their own loop with the same fourteen-day test. Totals are summed row by
 * row, and the overview line builds on the period label.
 */
#include "features/dashboard/presentation/content/portfolio_hero_figures.h"

#include "core/money/money_fraction.h"
#include "features/commercial/domain/statement_money.h"
#include "features/dashboard/domain/dashboard_text.h"
#include "features/dashboard/domain/project_filters.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace corvane::dashboard {

namespace {

using projects::Project;
using projects::ProjectStatus;

// The member pointer dateOf picks which date is both tested and sorted by, so one function serves
// starts, handovers and retention releases.
QList<Project> heroProjectsDueBy(const QList<Project>& projects, ProjectStatus status,
                                 std::optional<DateTime> Project::*dateOf, const QDate& today) {
    QList<Project> due;
    for (const Project& project : projects) {
        if (project.status == status && isWithinNextFourteenDays(project.*dateOf, today)) {
            due.append(project);
        }
    }
    // Every kept project has the date; the times of day order equal dates by time, as held.
    std::stable_sort(due.begin(), due.end(), [dateOf](const Project& a, const Project& b) { return *(a.*dateOf) < *(b.*dateOf); });
    return due;
}

} // namespace

// The three project lists ask for different statuses, so a project lands in at most one of them.
PortfolioHeroLists portfolioHeroLists(const QList<Project>& projects,
                                      const QList<preconstruction::PreconstructionTenderSummary>& tenders,
                                      const QDate& today) {
    PortfolioHeroLists lists;
    lists.starts = heroProjectsDueBy(projects, ProjectStatus::Planned, &Project::projectStartDate, today);
    lists.handovers = heroProjectsDueBy(projects, ProjectStatus::Active, &Project::proposedHandoverDate, today);
    lists.retentionReleases = heroProjectsDueBy(projects, ProjectStatus::DefectsPeriod, &Project::defectsEndDate, today);
    for (const preconstruction::PreconstructionTenderSummary& tender : tenders) {
        if (tender.isLive() && tender.status != QStringLiteral("submitted") && isWithinNextFourteenDays(tender.returnDate, today)) {
            lists.tenderReturns.append(tender);
        }
    }
    std::stable_sort(lists.tenderReturns.begin(), lists.tenderReturns.end(),
                     [](const preconstruction::PreconstructionTenderSummary& a, const preconstruction::PreconstructionTenderSummary& b) {
                         // The unchecked dereference rests on the window test above having dropped
                         // tenders without a return date; letting one through would be undefined
                         // behaviour.
                         return *a.returnDate < *b.returnDate;
                     });
    return lists;
}

PortfolioFinancialFigures portfolioFinancialFigures(const std::vector<PeriodCommercialRow>& rows) {
    PortfolioFinancialFigures figures;
    for (const PeriodCommercialRow& row : rows) {
        const commercial::CommercialStatementSummary& summary = row.summary;
        const Money agreed = summary.contractSum + summary.approvedMovement;
        const Money valued = summary.valuedToDate.value_or(Money());
        figures.currentAgreed += agreed;
        figures.valued += valued;
        // Flooring per row stops an over-valued project from hiding what others still owe. Rows of
        // agreed 100, valued 120 and agreed 50, valued 20 give 0 + 30 = 30, whereas the totals
        // would give 150 - 140 = 10.
        figures.agreedOutstanding += std::max(Money(), agreed - valued);
        figures.agreedVariations += summary.approvedMovement;
        figures.pendingVariations += summary.pendingMovement;
        if (row.project.retentionPercentage) {
            const Money percentage = commercial::moneyOfNumber(*row.project.retentionPercentage);
            // Rounding comes once per row, after the division, so the total is a sum of rounded
            // amounts. An agreed 2000 at 5 percent adds 2000 * 5 / 100 = 100; a fraction that
            // yields no rounded value adds nothing.
            figures.retentionOwed += MoneyFraction(agreed).times(percentage).dividedBy(qint64(100)).rounded().value_or(Money());
        }
    }
    return figures;
}

QString portfolioPeriodLabel(const std::optional<ReportingPeriod>& period) {
    if (!period) {
        return QStringLiteral("Full portfolio position");
    }
    return date(std::optional<QDate>(period->start)) + QStringLiteral(" \u2013 ") + date(std::optional<QDate>(period->end));
}

QString portfolioOverviewLine(const std::optional<ReportingPeriod>& period, int rowCount) {
    return portfolioPeriodLabel(period) + QStringLiteral(" · ") + QString::number(rowCount) +
           (rowCount == 1 ? QStringLiteral(" project. ") : QStringLiteral(" projects. ")) +
           (period ? QStringLiteral("Figures shown for the selected reporting period.")
                   : QStringLiteral("Select a financial year or any custom period."));
}

QString portfolioDuePill(int count) {
    return count == 0 ? QStringLiteral("All clear") : QString::number(count) + QStringLiteral(" due");
}

QString portfolioMoreInPeriod(int hidden) {
    // The count is printed as given, even 0, so the caller decides whether the line appears. Five
    // entries collapsed to three lines give "+2 more in this period".
    return QStringLiteral("+") + QString::number(hidden) + QStringLiteral(" more in this period");
}

QString tenderReturnLineText(const preconstruction::PreconstructionTenderSummary& tender) {
    QStringList parts;
    if (tender.isRevisionCycle()) {
        parts.append(QStringLiteral("Resubmission"));
    }
    parts.append(date(tender.returnDate));
    // A missing and a blank estimator both end up empty here, so neither leaves a dangling
    // separator.
    const QString estimator = tender.estimator.value_or(QString()).trimmed();
    if (!estimator.isEmpty()) {
        parts.append(estimator);
    }
    return parts.join(QStringLiteral(" · "));
}

QString tenderReturnRoute(const QString& tenderId) {
    // The listed characters are exempted because Qt would otherwise encode them. An id of "A/1
    // (b)" becomes "A%2F1%20(b)", and an "&" is encoded too, so it cannot start another query
    // parameter.
    return QStringLiteral("/pre-construction?tender=") + QString::fromUtf8(QUrl::toPercentEncoding(tenderId, QByteArrayLiteral("!*'()")));
}

} // namespace corvane::dashboard
