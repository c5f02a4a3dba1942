/*
 * Filters, sums and groups tenders for the report. A TenderBreakdown holds just a name and its
 * tenders, so its figures are filtered and summed anew on each call and can't go stale. Grouping
 * runs either by a text the caller derives from the tender or by calendar month. The win rates
 * share two ratio functions that settle the zero denominator in one place.
 */
#include "features/reports/domain/portfolio/tender_breakdown.h"

#include <QHash>
#include <QTime>

#include <algorithm>
#include <numeric>

namespace corvane::reports {
namespace {

std::optional<DateTime> returnMonthMoment(const PreconstructionTenderSummary& tender) {
    // The order of this list is the precedence: the first valid moment wins, so an invalid return
    // date falls through to the submission time.
    for (const std::optional<DateTime>* moment : {&tender.returnDate, &tender.submittedAt, &tender.outcomeAt}) {
        if (*moment && moment->value().isValid()) {
            return **moment;
        }
    }
    return std::nullopt;
}

// Submitted by the end of the return date's calendar day as held, read as local time.
bool submittedOnTimeAsHeld(const PreconstructionTenderSummary& tender) {
    // The return's time of day is dropped: a return due at 12:00 still counts as met by a
    // submission at 17:00 local time that day. Both dates must be present, which the caller tests
    // beforehand.
    const DateTime dayEnd =
        DateTime::fromQDateTime(QDateTime(tender.returnDate->date(), QTime(23, 59, 59), Qt::LocalTime));
    return !(dayEnd < *tender.submittedAt);
}

} // namespace

TenderList tendersWithStatus(const TenderList& tenders, const char* status) {
    TenderList picked;
    for (const PreconstructionTenderSummary& tender : tenders) {
        if (tender.status == QLatin1String(status)) {
            picked.append(tender);
        }
    }
    return picked;
}

double totalTenderValue(const TenderList& tenders) {
    double total = 0;
    for (const PreconstructionTenderSummary& tender : tenders) {
        total += tender.value;
    }
    return total;
}

double countWinRateOf(int won, int lost) {
    // The casts keep the fraction: 3 won and 1 lost give 0.75, where integer division would give
    // 0.
    return won + lost == 0 ? 0.0 : double(won) / double(won + lost);
}

double valueWinRateOf(double secured, double lost) {
    return secured + lost == 0 ? 0.0 : secured / (secured + lost);
}

TenderList TenderBreakdown::won() const { return tendersWithStatus(tenders, "won"); }
TenderList TenderBreakdown::lost() const { return tendersWithStatus(tenders, "lost"); }
double TenderBreakdown::totalValue() const { return totalTenderValue(tenders); }
double TenderBreakdown::securedValue() const { return totalTenderValue(won()); }
double TenderBreakdown::lostValue() const { return totalTenderValue(lost()); }
double TenderBreakdown::countWinRate() const { return countWinRateOf(int(won().size()), int(lost().size())); }
double TenderBreakdown::valueWinRate() const { return valueWinRateOf(securedValue(), lostValue()); }

QList<TenderBreakdown> tenderBreakdown(const TenderList& tenders,
                                       const std::function<QString(const PreconstructionTenderSummary&)>& groupOf) {
    QList<TenderBreakdown> groups;
    // Runs parallel to groups by index, so the sort can compare ready sums instead of adding up
    // the tenders in each comparison.
    QList<double> totals;
    QHash<QString, qsizetype> indexOf;
    for (const PreconstructionTenderSummary& tender : tenders) {
        // Trimming before the lookup puts "North" and " North " in one group; a difference in case
        // still makes two.
        QString key = groupOf(tender).trimmed();
        if (key.isEmpty()) {
            key = QStringLiteral("Unclassified");
        }
        auto found = indexOf.constFind(key);
        if (found == indexOf.constEnd()) {
            // The size before the append is the new group's index, so this must come before groups
            // grows. Reassigning found lets the lines below serve new and known groups alike.
            found = indexOf.insert(key, groups.size());
            groups.append(TenderBreakdown{key, {}});
            totals.append(0);
        }
        groups[*found].tenders.append(tender);
        totals[*found] += tender.value;
    }
    QList<qsizetype> order(groups.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    // Sorts indices, not groups, so that totals stays lined up while comparing. Totals of 100, 300
    // and 100 give the order 1, 0, 2; the stable sort keeps the two equal ones as first seen.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return totals[a] > totals[b]; });
    QList<TenderBreakdown> sorted;
    sorted.reserve(groups.size());
    for (qsizetype index : order) {
        sorted.append(std::move(groups[index]));
    }
    return sorted;
}

QList<MonthlyTenderBreakdown> monthlyTenderBreakdown(const TenderList& tenders, const ReportingPeriod& period) {
    QList<MonthlyTenderBreakdown> months;
    const QDate last(period.end.year(), period.end.month(), 1);
    // The cursor stays on the first of the month, so adding a month never shortens a day. 15
    // January to 10 March gives three entries, and a month without tenders still gets its own.
    for (QDate cursor(period.start.year(), period.start.month(), 1); cursor <= last; cursor = cursor.addMonths(1)) {
        MonthlyTenderBreakdown month;
        month.month = cursor;
        int dated = 0;
        int onTime = 0;
        for (const PreconstructionTenderSummary& tender : tenders) {
            const std::optional<DateTime> moment = returnMonthMoment(tender);
            if (!moment) {
                continue;
            }
            const QDate held = moment->date();
            // Only year and month are compared, so with a period starting on 15 January a tender
            // dated 3 January still lands in January.
            if (held.year() != cursor.year() || held.month() != cursor.month()) {
                continue;
            }
            month.tenders.append(tender);
            if (tender.submittedAt) {
                month.submitted.append(tender);
            }
            if (tender.status == QLatin1String("won")) {
                month.won.append(tender);
            } else if (tender.status == QLatin1String("lost")) {
                month.lost.append(tender);
            }
            if (tender.submittedAt && tender.returnDate) {
                ++dated;
                onTime += submittedOnTimeAsHeld(tender) ? 1 : 0;
            }
        }
        // A month without a tender holding both dates keeps its rate at none, which differs from
        // 0, where all were late.
        if (dated > 0) {
            month.onTimeRate = double(onTime) / double(dated);
        }
        months.append(month);
    }
    return months;
}

std::optional<double> weightedTenderMargin(const TenderList& tenders) {
    double weights = 0;
    double weighted = 0;
    for (const PreconstructionTenderSummary& tender : tenders) {
        // A tender without a margin adds to neither sum and so doesn't pull the mean down. 100,000
        // at 10 and 300,000 at 20 give 7,000,000 / 400,000 = 17.5.
        if (tender.tenderMargin) {
            weights += tender.value;
            weighted += tender.value * *tender.tenderMargin;
        }
    }
    if (weights == 0) {
        return std::nullopt;
    }
    return weighted / weights;
}

} // namespace corvane::reports
