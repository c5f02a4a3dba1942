/*
 * Reduces tender summaries to the sums, counts, rates and groupings shown on the dashboard,
 * without keeping state between calls. One path narrows the tenders to a reporting period and
 * totals their value. The other walks the full list once, sorts each tender into decided and live
 * lists, and derives the totals and win rates from those lists afterwards. The win breakdowns
 * start from the decided list, so they are empty until that pass has filled it. Both paths get
 * their day counts from the same local-calendar helper.
 */
#include "features/dashboard/domain/tender_pipeline_figures.h"

#include "features/dashboard/domain/dashboard_text.h"

#include <QDateTime>
#include <QHash>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace corvane::dashboard {

namespace {

// Both ends are inclusive: each test is a negated less-than, so a time equal to start or end
// passes. An absent time is never within.
bool pipelineWithin(const std::optional<DateTime>& at, const DateTime& start, const DateTime& end) {
    return at && !(*at < start) && !(end < *at);
}

// Takes its list by value because it sorts in place; the caller's list keeps its order. The stable
// sort leaves tenders of equal priority in the order they arrived.
QList<PreconstructionTenderSummary> pipelineByPriority(QList<PreconstructionTenderSummary> tenders) {
    std::stable_sort(tenders.begin(), tenders.end(),
                     [](const PreconstructionTenderSummary& a, const PreconstructionTenderSummary& b) {
                         return preconstruction::compareTenderPriority(a, b) < 0;
                     });
    return tenders;
}

} // namespace

// A value that does not convert adds nothing to a sum, but its tender still stays in the lists and
// counts.
Money tenderValueOf(const PreconstructionTenderSummary& tender) {
    return Money::fromDouble(tender.value).value_or(Money());
}

Money tenderValueSum(const QList<PreconstructionTenderSummary>& tenders) {
    Money sum;
    for (const PreconstructionTenderSummary& tender : tenders) {
        sum += tenderValueOf(tender);
    }
    return sum;
}

QList<PreconstructionTenderSummary> tendersInPeriod(const QList<PreconstructionTenderSummary>& tenders,
                                                    const std::optional<ReportingPeriod>& period) {
    if (!period) {
        return tenders;
    }
    const DateTime start = DateTime::fromDate(period->start);
    const DateTime end = DateTime::fromQDateTime(QDateTime(period->end, QTime(23, 59, 59), Qt::LocalTime));
    QList<PreconstructionTenderSummary> inPeriod;
    for (const PreconstructionTenderSummary& tender : tenders) {
        // One matching time is enough, and the joined test appends a tender once even when several
        // of its times match. A tender returned in March with its outcome in May is therefore in
        // both a March and a May period.
        if (pipelineWithin(tender.returnDate, start, end) || pipelineWithin(tender.submittedAt, start, end) ||
            pipelineWithin(tender.outcomeAt, start, end)) {
            inPeriod.append(tender);
        }
    }
    return inPeriod;
}

QList<PreconstructionTenderSummary> overdueTenderReturns(const QList<PreconstructionTenderSummary>& tenders,
                                                         const DateTime& now) {
    QList<PreconstructionTenderSummary> overdue;
    for (const PreconstructionTenderSummary& tender : tenders) {
        // The day count ignores the time of day, so a return due at 09:00 today is not overdue at
        // 17:00; it becomes so tomorrow, when the count is -1.
        const std::optional<qint64> days = tenderDaysToGo(tender, now);
        if (tender.isLive() && days && *days < 0) {
            overdue.append(tender);
        }
    }
    return overdue;
}

AdminPortfolioTenderFigures adminPortfolioTenderFigures(const QList<PreconstructionTenderSummary>& tenders,
                                                        const std::optional<ReportingPeriod>& period,
                                                        const DateTime& now) {
    AdminPortfolioTenderFigures figures;
    for (const PreconstructionTenderSummary& tender : tendersInPeriod(tenders, period)) {
        figures.tenderValue += tenderValueOf(tender);
        if (tender.isWon()) {
            figures.securedValue += tenderValueOf(tender);
        }
    }
    // Counted from the full list, not the period's, so narrowing the period changes the two values
    // but not this count.
    figures.overdueCount = static_cast<int>(overdueTenderReturns(tenders, now).size());
    return figures;
}

QString adminPortfolioPeriodLabel(const std::optional<ReportingPeriod>& period) {
    if (!period) {
        return QStringLiteral("Full portfolio");
    }
    const QString pattern = QStringLiteral("d MMM yyyy");
    return period->start.toString(pattern) + QStringLiteral(" – ") + period->end.toString(pattern);
}

std::optional<qint64> tenderDaysToGo(const PreconstructionTenderSummary& tender, const DateTime& now) {
    if (!tender.returnDate) {
        return std::nullopt;
    }
    // Both times become local before their dates are taken. Near midnight the UTC date can differ
    // from the local one, which would shift the count by a day.
    return now.toLocal().date().daysTo(tender.returnDate->toLocal().date());
}

QString wholePercentText(std::optional<double> rate) {
    // Rounding needs a finite number: llround has no defined result for NaN or infinity, so those
    // read the same as no rate.
    if (!rate || !std::isfinite(*rate)) {
        return QStringLiteral("Not set");
    }
    return QString::number(std::llround(*rate * 100.0)) + QLatin1Char('%');
}

QString TenderWinGroup::rateText() const {
    // The size test keeps an empty group from dividing by zero. With 2 won of 3 the rate is 0.667,
    // which gives "67%".
    return wholePercentText(size > 0 ? std::optional<double>(double(won) / size) : std::nullopt);
}

QList<TenderWinGroup>
tenderWinBreakdown(const QList<PreconstructionTenderSummary>& tenders,
                   const std::function<QString(const PreconstructionTenderSummary&)>& keyOf) {
    QList<TenderWinGroup> groups;
    // Maps each key to its group's position in the list. The positions hold only until the sort
    // below, after which the map is not read again.
    QHash<QString, qsizetype> indexOf;
    for (const PreconstructionTenderSummary& tender : tenders) {
        const QString key = keyOf(tender);
        auto found = indexOf.constFind(key);
        if (found == indexOf.constEnd()) {
            // The size before the append is the index the new group is about to get, so the insert
            // has to come first.
            found = indexOf.insert(key, groups.size());
            groups.append(TenderWinGroup{key, 0, 0});
        }
        // Taken after any append, since growing the list could move its elements and leave an
        // earlier reference dangling.
        TenderWinGroup& group = groups[*found];
        ++group.size;
        if (tender.isWon()) {
            ++group.won;
        }
    }
    // Clients met as A, B, B, C give sizes 1, 2, 1 and come out as B, A, C. Sorting has to precede
    // the cut to five, or a large group met late would be lost.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const TenderWinGroup& a, const TenderWinGroup& b) { return a.size > b.size; });
    if (groups.size() > 5) {
        groups.resize(5);
    }
    return groups;
}

QList<TenderWinGroup> TenderPipelineFigures::byClient() const {
    return tenderWinBreakdown(decided,
                              [](const PreconstructionTenderSummary& tender) { return tender.client; });
}

QList<TenderWinGroup> TenderPipelineFigures::byWorkstream() const {
    return tenderWinBreakdown(decided,
                              [](const PreconstructionTenderSummary& tender) { return tender.workstream; });
}

TenderPipelineFigures tenderPipelineFigures(const QList<PreconstructionTenderSummary>& tenders,
                                            const DateTime& now) {
    TenderPipelineFigures figures;
    QList<PreconstructionTenderSummary> due;
    QList<PreconstructionTenderSummary> overdue;
    for (const PreconstructionTenderSummary& tender : tenders) {
        // Decided and live are tested separately, so neither test relies on the other. The
        // counters further down cover live tenders only.
        if (tender.isWon() || tender.isLost()) {
            figures.decided.append(tender);
            if (tender.isWon()) {
                figures.won.append(tender);
            }
        }
        if (!tender.isLive()) {
            continue;
        }
        figures.live.append(tender);
        if (tender.status == QLatin1String("submitted")) {
            figures.submitted.append(tender);
        } else {
            figures.tendering.append(tender);
        }
        if (const std::optional<qint64> days = tenderDaysToGo(tender, now)) {
            // Day 14 is still due; from day 15 on, a tender is in neither list but remains in the
            // live ones.
            if (*days >= 0 && *days <= 14) {
                due.append(tender);
            } else if (*days < 0) {
                overdue.append(tender);
            }
        }
        // Whatever differs from this one status counts, including an empty text.
        if (tender.bidGateStatus != QLatin1String("not_requested")) {
            ++figures.directorNotified;
        }
        if (!tender.estimator || tender.estimator->trimmed().isEmpty()) {
            ++figures.estimatorUnallocated;
        }
        if (tender.masterProgrammeStatus == QLatin1String("provisional")) {
            ++figures.provisionalForecast;
        }
    }
    figures.due = pipelineByPriority(due);
    figures.overdue = pipelineByPriority(overdue);
    figures.liveValue = tenderValueSum(figures.live);
    figures.tenderingValue = tenderValueSum(figures.tendering);
    figures.submittedValue = tenderValueSum(figures.submitted);
    figures.wonValue = tenderValueSum(figures.won);
    // This rate weighs tenders equally, the next one by value. With £300k won and £100k and £200k
    // lost, they are 1/3 and 300/600 = 0.5.
    if (!figures.decided.isEmpty()) {
        figures.overallWinRate = double(figures.won.size()) / double(figures.decided.size());
    }
    const Money decidedValue = tenderValueSum(figures.decided);
    // Decided tenders can add up to zero, for instance when their values did not convert; the rate
    // then stays unset instead of dividing by it.
    if (decidedValue > Money()) {
        figures.valueWinRate = figures.wonValue.toDouble() / decidedValue.toDouble();
    }
    return figures;
}

} // namespace corvane::dashboard
