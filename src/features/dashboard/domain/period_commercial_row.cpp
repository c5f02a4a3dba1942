/*
 * Scales a project's commercial summary to the part of its dates that lies in the reporting
 * period, then merges the scaled CVR sections across projects. periodCommercialRow counts the
 * overlapping days and hands them as a share to scaleCommercialSummary, which applies it to each
 * amount separately. Because each amount is rounded by itself, scaled parts may differ from a
 * scaled total by a few millionths. The untouched summary travels along in the same row.
 */
#include "features/dashboard/domain/period_commercial_row.h"

#include "core/money/money_fraction.h"

#include <QHash>

namespace corvane::dashboard {

Money PeriodDayShare::of(Money amount) const {
    // Guards the division below; a share without days is worth nothing.
    if (totalDays <= 0) {
        return Money();
    }
    const std::optional<Money> days = Money::fromPounds(daysInPeriod);
    if (!days) {
        return amount;
    }
    MoneyFraction scaled(amount);
    scaled.times(*days).dividedBy(totalDays);
    // Days in the period never exceed the window's, so the product stays within the amount's range.
    return scaled.rounded().value_or(amount);
}

PeriodCommercialRow periodCommercialRow(const projects::Project& project,
                                        const commercial::CommercialStatementSummary& summary,
                                        const std::optional<ReportingPeriod>& period) {
    const std::optional<ProjectDateWindow> window = projectDateWindow(project);
    if (!window) {
        // Without a window there is no share to compute, so the same unscaled summary fills both
        // places and the project counts in full in any period.
        return {project, summary, summary, std::nullopt, std::nullopt};
    }
    // Calendar days between dates, never clock time: a clock change inside either range counts
    // the same whole days.
    const qint64 totalDays = window->start.daysTo(window->end) + 1;
    qint64 daysInPeriod = totalDays;
    // Both ends count as days, hence the added 1. A window of 1 to 10 January has 10 days; a
    // period starting on 6 January overlaps it by 5, so an amount of 200 becomes 100. Ranges that
    // do not meet give 0 instead of a negative count.
    if (period) {
        const QDate overlapStart = std::max(window->start, period->start);
        const QDate overlapEnd = std::min(window->end, period->end);
        daysInPeriod = overlapEnd < overlapStart ? 0 : overlapStart.daysTo(overlapEnd) + 1;
    }
    // A window ending before it starts has no positive length; {0, 1} then turns the amounts to
    // zero without dividing by zero.
    const PeriodDayShare share = totalDays > 0 ? PeriodDayShare{daysInPeriod, totalDays} : PeriodDayShare{0, 1};
    return {project, scaleCommercialSummary(summary, period, share), summary, daysInPeriod, totalDays};
}

commercial::CommercialStatementSummary scaleCommercialSummary(const commercial::CommercialStatementSummary& summary,
                                                              const std::optional<ReportingPeriod>& period,
                                                              PeriodDayShare share) {
    std::vector<commercial::CommercialValuationEntrySummary> keptEntries;
    Money keptValue;
    Money undatedValue;
    for (const auto& entry : summary.valuationEntries) {
        // The missing date is tested first because the next branch reads it. Dated entries are
        // kept or dropped whole, since their date already places them; only undated ones need the
        // share.
        if (!entry.date) {
            undatedValue += entry.value;
        } else if (!period || period->contains(calendarDateOf(*entry.date))) {
            keptEntries.push_back(entry);
            keptValue += entry.value;
        }
    }
    // With a share of 5/10, an entry of 100 dated inside the period and an undated one of 40 give
    // 100 + 20 = 120. Entries that all fall outside give 0, while a statement with neither entries
    // nor a stored amount keeps no value.
    std::optional<Money> valued;
    if (summary.valuationEntries.empty()) {
        if (summary.valuedToDate) {
            valued = share.of(*summary.valuedToDate);
        }
    } else {
        valued = keptValue + (period ? share.of(undatedValue) : undatedValue);
    }

    std::vector<commercial::CommercialCvrSectionSummary> sections;
    sections.reserve(summary.cvrSections.size());
    for (const auto& section : summary.cvrSections) {
        sections.push_back({
            section.sectionKey,
            section.sectionName,
            share.of(section.costsToDate),
            share.of(section.costToComplete),
            share.of(section.forecastFinalCost),
        });
    }
    std::optional<Money> cvrForecastCost;
    if (summary.cvrForecastCost) {
        cvrForecastCost = share.of(*summary.cvrForecastCost);
    }

    // The values are matched to the struct's fields by position, so this order must follow the
    // declaration.
    return {
        summary.projectId,
        summary.projectName,
        summary.projectStatus,
        share.of(summary.contractSum),
        share.of(summary.provisionalOmit),
        share.of(summary.provisionalAdd),
        share.of(summary.variationOmit),
        share.of(summary.variationAdd),
        share.of(summary.approvedMovement),
        share.of(summary.pendingMovement),
        valued,
        std::move(keptEntries),
        summary.hasStatement,
        summary.clientSubmissions,
        summary.namedStatements,
        std::move(sections),
        cvrForecastCost,
        summary.cvrUpdatedAt,
    };
}

std::vector<PeriodCvrSectionTotal> periodCvrSections(const std::vector<PeriodCommercialRow>& rows) {
    std::vector<PeriodCvrSectionTotal> lines;
    // Holds positions, not pointers, because the vector may move its elements as it grows.
    QHash<QString, size_t> lineOfKey;
    for (const PeriodCommercialRow& row : rows) {
        for (const auto& section : row.summary.cvrSections) {
            const QString key = section.sectionName.trimmed().toLower();
            auto found = lineOfKey.constFind(key);
            if (found == lineOfKey.constEnd()) {
                found = lineOfKey.insert(key, lines.size());
                lines.push_back({section.sectionName, Money(), Money(), Money()});
            }
            // The reference is taken after any push_back for the same reason. "Roofing" and "
            // roofing " share one line, named after whichever came first.
            PeriodCvrSectionTotal& line = lines[*found];
            line.paid += section.costsToDate;
            line.pending += section.costToComplete;
            line.forecast += section.forecastFinalCost;
        }
    }
    return lines;
}

} // namespace corvane::dashboard
