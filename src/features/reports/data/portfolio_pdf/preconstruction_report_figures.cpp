/*
 * Works out the numbers, table rows and chart series of the preconstruction report from tenders,
 * leads, projects and the report options. computeFigures first narrows the tenders to those dated
 * within the period, and its tender totals, rankings, breakdowns and checks are all drawn from
 * that list. Projects pass a period test of their own, while leads are taken as given. Later steps
 * build on earlier ones: the win rate by value sets the tendering target, and the month groups
 * supply the actuals set against it. The small formatters turn values into report text, with "-"
 * for several kinds of missing value.
 */
#include "features/reports/data/portfolio_pdf/preconstruction_report_figures.h"

#include "core/text/uk_format.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace corvane::reports::report_figures {

namespace {

const char* const kRfMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

// An invalid QDate has month 0; the clamp turns that into January instead of reading outside the
// array.
QString rfMonthName(int month) {
    return QString::fromLatin1(kRfMonths[std::clamp(month, 1, 12) - 1]);
}

// Halves away from zero, as std::round does.
qint64 rfRound(double value) {
    return qint64(std::llround(value));
}

// The day has no leading zero and the month is cut to three letters unless fullMonth is set: "5
// Mar 2025" or "5 March 2025".
QString rfDayMonthYear(const QDate& date, bool fullMonth) {
    const QString month = fullMonth ? rfMonthName(date.month()) : rfMonthName(date.month()).left(3);
    return QString::number(date.day()) + QLatin1Char(' ') + month + QLatin1Char(' ') +
           QString::number(date.year());
}

bool rfIsBlank(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

// Keeps the input order, which the stable sorts further down fall back on when values are equal.
Tenders rfWhere(const Tenders& tenders,
                const std::function<bool(const PreconstructionTenderSummary&)>& keep) {
    Tenders kept;
    for (const PreconstructionTenderSummary& tender : tenders) {
        if (keep(tender)) {
            kept.append(tender);
        }
    }
    return kept;
}

int rfDecidedCount(const Tenders& tenders) {
    return int(
        std::count_if(tenders.begin(), tenders.end(), [](const auto& t) { return t.isWon() || t.isLost(); }));
}

// Each tender weighs the same whatever its value, and one without a margin is left out of both the
// sum and the count: margins of 10, 20 and none give "15.0%".
QString rfMeanMargin(const Tenders& tenders) {
    double sum = 0;
    int count = 0;
    for (const PreconstructionTenderSummary& tender : tenders) {
        if (tender.tenderMargin) {
            sum += *tender.tenderMargin;
            ++count;
        }
    }
    return count == 0 ? QStringLiteral("-") : oneDecimal(sum / count);
}

// The cells are, in order, name, tender count, total value, won count, won value, win rate and
// mean margin. The win rate is taken over decided tenders, so 2 won, 1 lost and 3 still open give
// 2 / 3, shown as "67%".
QStringList rfBreakdownRow(const QString& name, const Tenders& tenders) {
    const Tenders won = rfWhere(tenders, [](const auto& t) { return t.isWon(); });
    const int decided = rfDecidedCount(tenders);
    return {name,
            QString::number(tenders.size()),
            money(total(tenders)),
            QString::number(won.size()),
            money(total(won)),
            decided == 0 ? QStringLiteral("-") : percent(double(won.size()) / decided),
            rfMeanMargin(tenders)};
}

// Groups in first-seen order, then the highest total first (equal totals keep that order).
QList<QPair<QString, Tenders>>
rfGroups(const Tenders& tenders, const std::function<QString(const PreconstructionTenderSummary&)>& keyOf) {
    QList<QPair<QString, Tenders>> groups;
    for (const PreconstructionTenderSummary& tender : tenders) {
        const QString key = keyOf(tender);
        // Keys must match exactly, including case and spaces, so a keyOf that wants variants
        // grouped together has to normalise them itself.
        auto found =
            std::find_if(groups.begin(), groups.end(), [&](const auto& group) { return group.first == key; });
        if (found == groups.end()) {
            groups.append({key, {tender}});
        } else {
            found->second.append(tender);
        }
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return total(a.second) > total(b.second); });
    return groups;
}

QList<QStringList> rfBreakdownTable(const Tenders& tenders,
                                    const std::function<QString(const PreconstructionTenderSummary&)>& keyOf,
                                    int most) {
    QList<QStringList> rows;
    for (const auto& group : rfGroups(tenders, keyOf)) {
        // The groups arrive sorted by total, so the limit drops those with the lowest totals; they
        // are not gathered into a remainder row.
        if (rows.size() == most) {
            break;
        }
        rows.append(rfBreakdownRow(group.first, group.second));
    }
    return rows;
}

// Sorts its own copy, so the list passed in keeps its order.
Tenders rfByValue(Tenders tenders) {
    std::stable_sort(tenders.begin(), tenders.end(),
                     [](const auto& a, const auto& b) { return a.value > b.value; });
    return tenders;
}

} // namespace

QString money(double amount) {
    // From a million upwards the amount is shown in millions with two decimals: 1,234,567 becomes
    // "£1.23m".
    if (std::abs(amount) >= 1000000) {
        return QStringLiteral("£") + QString::number(amount / 1000000, 'f', 2) + QLatin1Char('m');
    }
    const qint64 whole = rfRound(amount);
    const QString digits = text::ukLocale().toString(std::abs(whole));
    // The sign comes from the rounded figure, so -0.4 reads "£0" and not "-£0".
    return (whole < 0 ? QStringLiteral("-£") : QStringLiteral("£")) + digits;
}

// money gets the absolute amount, so the sign is written once and stands before the pound sign:
// -1,500,000 gives "-£1.50m". Zero counts as positive and gives "+£0".
QString signedMoney(double amount) {
    return (amount >= 0 ? QStringLiteral("+") : QStringLiteral("-")) + money(std::abs(amount));
}

// Takes a fraction, so 0.25 gives "25%". oneDecimal below takes a figure that is already a
// percentage, so the two cannot be swapped.
QString percent(double fraction) {
    return text::ukLocale().toString(rfRound(fraction * 100)) + QLatin1Char('%');
}

QString oneDecimal(const std::optional<double>& percentValue) {
    if (!percentValue) {
        return QStringLiteral("-");
    }
    return QString::number(*percentValue, 'f', 1) + QLatin1Char('%');
}

QString shortDate(const std::optional<DateTime>& at) {
    if (!at || !at->isValid()) {
        return QStringLiteral("-");
    }
    // The local calendar day is shown, which can differ from the day of the stored time.
    return rfDayMonthYear(at->toLocal().date(), false);
}

QString shortDate(const std::optional<QDate>& date) {
    return date && date->isValid() ? rfDayMonthYear(*date, false) : QStringLiteral("-");
}

QString longDate(const QDate& date) {
    return rfDayMonthYear(date, true);
}

QString monthLabel(const QDate& month) {
    return rfMonthName(month.month()).left(3);
}

QString monthYearLabel(const QDate& month) {
    return monthLabel(month) + QLatin1Char(' ') + QString::number(month.year());
}

// Capitalises the first letter of each piece and leaves the rest as it is: "on_hold" becomes "On
// Hold". Doubled or trailing underscores leave no extra spaces.
QString label(const QString& text) {
    QStringList pieces;
    for (const QString& piece : text.split(QLatin1Char('_'), Qt::SkipEmptyParts)) {
        pieces.append(piece.left(1).toUpper() + piece.mid(1));
    }
    return pieces.join(QLatin1Char(' '));
}

// The table holds wordings that label would not produce, such as "Tender received" for "received",
// where label would give "Received". A status that is not listed goes through label.
QString statusLabel(const QString& status) {
    static const QList<QPair<QString, QString>> kLabels{
        {QStringLiteral("approved_to_contact"), QStringLiteral("Approved to contact")},
        {QStringLiteral("tender_requested"), QStringLiteral("Tender requested")},
        {QStringLiteral("received"), QStringLiteral("Tender received")},
        {QStringLiteral("estimating"), QStringLiteral("Estimating")},
        {QStringLiteral("internal_review"), QStringLiteral("Internal review")},
        {QStringLiteral("submitted"), QStringLiteral("Submitted")},
        {QStringLiteral("won"), QStringLiteral("Won")},
        {QStringLiteral("lost"), QStringLiteral("Lost")},
        {QStringLiteral("withdrawn"), QStringLiteral("Withdrawn")},
    };
    for (const auto& entry : kLabels) {
        if (entry.first == status) {
            return entry.second;
        }
    }
    return label(status);
}

// Guards the division when there are no projects. Otherwise 3 of 8 is 37.5, shown as "38%".
QString coverage(int count, int total) {
    if (total <= 0) {
        return QStringLiteral("No projects");
    }
    return QString::number(rfRound(double(count) / total * 100)) + QLatin1Char('%');
}

// One line of text per tender, chosen by precedence: a valid follow-up date wins over the
// provisional forecast, which wins over the bid gate status.
QString pipelineControl(const PreconstructionTenderSummary& tender, const QDate& asOf) {
    if (tender.nextFollowUpAt && tender.nextFollowUpAt->isValid()) {
        // Compared with the start of the day, so a follow-up due at some hour on asOf itself is
        // not yet overdue.
        const bool overdue = *tender.nextFollowUpAt < dayStart(asOf);
        return (overdue ? QStringLiteral("Follow-up overdue ") : QStringLiteral("Follow-up ")) +
               shortDate(tender.nextFollowUpAt);
    }
    if (tender.isProvisional()) {
        return tender.masterProgrammeProbability
                   ? QStringLiteral("Forecast ") + QString::number(*tender.masterProgrammeProbability) +
                         QLatin1Char('%')
                   : QStringLiteral("Provisional forecast");
    }
    if (tender.bidGateStatus == QLatin1String("bid")) {
        return QStringLiteral("Bid approved");
    }
    return label(tender.bidGateStatus);
}

DateTime dayStart(const QDate& date) {
    return DateTime::fromDate(date);
}

DateTime dayEnd(const QDate& date) {
    // One millisecond before the next day starts. Stepping to the next date avoids assuming that a
    // day lasts 24 hours.
    return DateTime::fromDate(date.addDays(1)).addMicroseconds(-1000);
}

// Both end days are included, and an invalid time is never in the period.
bool inPeriod(const DateTime& at, const QDate& from, const QDate& to) {
    return at.isValid() && !(at < dayStart(from)) && !(dayEnd(to) < at);
}

bool projectIntersectsPeriod(const PortfolioProjectReportSummary& project, const QDate& from,
                             const QDate& to) {
    // A completed project is placed by a single date, its handover or failing that its start, and
    // is left out when it has neither. Work finished before the period therefore stays out even
    // though its status is still reported.
    if (project.statusLabel == QLatin1String("Completed")) {
        const std::optional<QDate> reference =
            project.handoverDate ? project.handoverDate : project.startDate;
        return reference && *reference >= from && *reference <= to;
    }
    // Without dates an unfinished project cannot be ruled out, so it is kept.
    if (!project.startDate && !project.handoverDate) {
        return true;
    }
    // A start after the period keeps the project just when it is still "Pre-start". For a period
    // of January to March, a May start counts as upcoming work if "Pre-start" and is dropped if
    // "Active".
    if (project.startDate && *project.startDate > to) {
        return project.statusLabel == QLatin1String("Pre-start");
    }
    if (project.handoverDate && *project.handoverDate < from) {
        return false;
    }
    return true;
}

// Picks the one date that places a tender in a month and in the register: the first valid one of
// return, submission and outcome. The period is not consulted here.
std::optional<DateTime> reportingDate(const PreconstructionTenderSummary& tender) {
    for (const std::optional<DateTime>& at : {tender.returnDate, tender.submittedAt, tender.outcomeAt}) {
        if (at && at->isValid()) {
            return at->toLocal();
        }
    }
    return std::nullopt;
}

double total(const Tenders& tenders) {
    double sum = 0;
    for (const PreconstructionTenderSummary& tender : tenders) {
        sum += tender.value;
    }
    return sum;
}

std::optional<double> weightedMargin(const Tenders& tenders) {
    double weighted = 0;
    double value = 0;
    for (const PreconstructionTenderSummary& tender : tenders) {
        // A tender without a margin must not add its value to the divisor either, or it would pull
        // the average down as if its margin were zero.
        if (tender.tenderMargin && tender.value > 0) {
            weighted += tender.value * *tender.tenderMargin;
            value += tender.value;
        }
    }
    if (value == 0) {
        return std::nullopt;
    }
    // The margins count by value: 100,000 at 10 and 300,000 at 20 give 17.5, where the simple mean
    // would be 15.
    return weighted / value;
}

QString simpleMargin(const Tenders& tenders) {
    return rfMeanMargin(tenders);
}

std::optional<double> onTimeRate(const Tenders& tenders) {
    int qualifying = 0;
    int onTime = 0;
    for (const PreconstructionTenderSummary& tender : tenders) {
        // Without both valid dates nothing can be said about punctuality, so the tender counts
        // neither for nor against the rate.
        if (!tender.submittedAt || !tender.returnDate || !tender.submittedAt->isValid() ||
            !tender.returnDate->isValid()) {
            continue;
        }
        ++qualifying;
        // The whole local day of the return date counts as on time: with a return time of 10:00, a
        // submission at 16:00 the same day still qualifies.
        if (!(dayEnd(tender.returnDate->toLocal().date()) < *tender.submittedAt)) {
            ++onTime;
        }
    }
    // No value means that nothing could be measured, which differs from 0, where each qualifying
    // tender was late.
    if (qualifying == 0) {
        return std::nullopt;
    }
    return double(onTime) / qualifying;
}

Figures computeFigures(const QList<PortfolioLeadReportSummary>& leads,
                       const PreconstructionReportOptions& options,
                       const QList<PortfolioProjectReportSummary>& projects, const Tenders& tenders) {
    const QDate from = options.periodStart;
    const QDate to = options.periodEnd;
    Figures f;

    f.period = rfWhere(tenders, [&](const PreconstructionTenderSummary& t) {
        // One date within the period is enough, whichever of the three it is. This is wider than
        // reportingDate, which looks at the first valid date alone.
        for (const std::optional<DateTime>& at : {t.returnDate, t.submittedAt, t.outcomeAt}) {
            if (at && inPeriod(*at, from, to)) {
                return true;
            }
        }
        return false;
    });
    // T is a reference to f.period, so that list must not be changed or reordered while the
    // figures below are built.
    const Tenders& T = f.period;
    // Decided means won or lost. Withdrawn tenders have their own list and do not lower the win
    // rates.
    f.decided = rfWhere(T, [](const auto& t) { return t.isWon() || t.isLost(); });
    f.secured = rfWhere(T, [](const auto& t) { return t.isWon(); });
    f.lost = rfWhere(T, [](const auto& t) { return t.isLost(); });
    f.withdrawn = rfWhere(T, [](const auto& t) { return t.status == QLatin1String("withdrawn"); });
    f.submittedStage =
        rfWhere(T, [](const auto& t) { return preconstruction::isPreconstructionTenderSubmittedStage(t); });
    f.tendering =
        rfWhere(T, [](const auto& t) { return preconstruction::isPreconstructionTenderingStage(t); });
    f.live = rfWhere(T, [](const auto& t) { return preconstruction::isUnresolvedPreconstructionTender(t); });
    // Overdue is judged at the end date of the period, not at today's date, so the same input
    // gives the same list whenever the report is built.
    const DateTime asOfStart = dayStart(to);
    f.overdueFollowUps = rfWhere(f.live, [&](const auto& t) {
        return t.nextFollowUpAt && t.nextFollowUpAt->isValid() && *t.nextFollowUpAt < asOfStart;
    });
    f.provisional = rfWhere(f.live, [](const auto& t) { return t.isProvisional(); });

    f.opportunityValue = total(T);
    f.securedValue = total(f.secured);
    f.lostValue = total(f.lost);
    f.withdrawnValue = total(f.withdrawn);
    f.submittedValue = total(f.submittedStage);
    f.tenderingValue = total(f.tendering);
    f.liveValue = total(f.live);
    // Without a decided tender the rate is set to 0, which avoids dividing by zero.
    f.countWinRate = f.decided.isEmpty() ? 0 : double(f.secured.size()) / f.decided.size();
    const double outcomeValue = f.securedValue + f.lostValue;
    // Weighs outcomes by money: 600,000 secured against 400,000 lost gives 0.6, however many
    // tenders that was.
    f.valueWinRate = outcomeValue == 0 ? 0 : f.securedValue / outcomeValue;
    f.portfolioWeightedMargin = weightedMargin(T);
    f.securedWeightedMargin = weightedMargin(f.secured);
    f.onTimeRate = onTimeRate(T);
    for (const PreconstructionTenderSummary& tender : f.provisional) {
        // The probability is a percentage, so 200,000 at 40 adds 80,000. A provisional tender
        // without one adds nothing.
        f.weightedForecast += tender.value * tender.masterProgrammeProbability.value_or(0) / 100.0;
    }

    f.leadCount = int(leads.size());
    for (const PortfolioLeadReportSummary& lead : leads) {
        f.leadValue += lead.estimatedValue;
    }

    // Delivery projects and their stage groups.
    f.stageGroups = {{QStringLiteral("Pre-start")},
                     {QStringLiteral("Active")},
                     {QStringLiteral("Defects")},
                     {QStringLiteral("On-Hold")},
                     {QStringLiteral("Completed")}};
    int statements = 0;
    int forecasts = 0;
    int valuations = 0;
    for (const PortfolioProjectReportSummary& project : projects) {
        if (!projectIntersectsPeriod(project, from, to)) {
            continue;
        }
        f.delivery.append(project);
        f.approvedFinalAccount += project.approvedValue;
        // Missing amounts add zero to these sums. The three counters below record how many
        // projects supplied a figure, which shows how complete the sums are.
        f.valued += project.valuedToDate.value_or(0);
        f.forecastProfit += project.forecastProfit.value_or(0);
        f.forecastCost += project.forecastCost.value_or(0);
        statements += project.hasFinancialStatement ? 1 : 0;
        forecasts += project.forecastCost ? 1 : 0;
        valuations += project.valuedToDate ? 1 : 0;
        // "Defects Period" is folded into the "Defects" group set up above; without this it would
        // get a group of its own.
        const QString group = project.statusLabel == QLatin1String("Defects Period")
                                  ? QStringLiteral("Defects")
                                  : project.statusLabel;
        auto found = std::find_if(f.stageGroups.begin(), f.stageGroups.end(),
                                  [&](const auto& g) { return g.label == group; });
        // The five groups set up above keep their order and stay listed without projects; another
        // status is added after them when first met.
        if (found == f.stageGroups.end()) {
            f.stageGroups.append({group, 1, project.approvedValue});
        } else {
            ++found->count;
            found->value += project.approvedValue;
        }
    }
    // Needs an approved value to divide by and some forecast cost, so that a margin is not shown
    // when no cost was forecast. A profit of 50,000 on 400,000 gives 12.5.
    if (f.approvedFinalAccount != 0 && f.forecastCost != 0) {
        f.forecastMargin = f.forecastProfit / f.approvedFinalAccount * 100;
    }
    f.coverageRows = {{QStringLiteral("Financial Statement"), statements},
                      {QStringLiteral("CVR forecast"), forecasts},
                      {QStringLiteral("Valuation / invoice position"), valuations}};

    // Planning basis.
    f.monthSpan = std::clamp((to.year() - from.year()) * 12 + to.month() - from.month() + 1, 0, 12);
    // Entry 0 of the phasing belongs to the first month of the period, not to January. The span
    // counts both end months, so November to February is 4, and months beyond the end of the list
    // count as 0.
    for (int i = 0; i < f.monthSpan; ++i) {
        f.phasedPercent += options.monthlyPhasing.value(i, 0);
    }
    // The value that has to be tendered to reach the turnover target at the current win rate by
    // value: a target of 6,000,000 at 0.5 needs 12,000,000. With 25 percent phased into the
    // period, periodTarget is then 3,000,000. A win rate of 0 gives 0, which further down means
    // that no target is known.
    f.requiredAnnual = f.valueWinRate > 0 ? options.turnoverTarget / f.valueWinRate : 0;
    f.grossProfitTarget = options.turnoverTarget * options.grossMarginTarget / 100;
    f.periodTarget = f.phasedPercent * f.requiredAnnual / 100;
    f.periodVariance = f.opportunityValue - f.periodTarget;

    // Months of the period by reporting date.
    const QDate lastMonth(to.year(), to.month(), 1);
    // Runs parallel to T by index and holds the first day of each tender's reporting month, so the
    // loop below can compare months directly without converting times again for each month.
    std::vector<QDate> reportingMonths;
    reportingMonths.reserve(size_t(T.size()));
    for (const PreconstructionTenderSummary& tender : T) {
        const std::optional<DateTime> at = reportingDate(tender);
        reportingMonths.push_back(at ? QDate(at->date().year(), at->date().month(), 1) : QDate());
    }
    // The validity test also ends the loop: addMonths on an invalid date returns an invalid date
    // again.
    for (QDate month(from.year(), from.month(), 1); month.isValid() && month <= lastMonth;
         month = month.addMonths(1)) {
        MonthGroup group;
        group.month = month;
        for (qsizetype i = 0; i < T.size(); ++i) {
            // A tender can be in the period through its outcome but have a reporting month before
            // it. Returned in December and won in February, it is in none of the groups of a
            // January to March period, so the groups need not add up to opportunityValue.
            if (reportingMonths[size_t(i)] == month) {
                group.tenders.append(T[i]);
            }
        }
        for (const PreconstructionTenderSummary& tender : group.tenders) {
            // A submission date or the status "submitted" is enough, so a tender later won or lost
            // still counts if its date was recorded.
            group.submitted += (tender.submittedAt || tender.status == QLatin1String("submitted")) ? 1 : 0;
            if (tender.isWon()) {
                ++group.wins;
                group.winsValue += tender.value;
            }
            group.losses += tender.isLost() ? 1 : 0;
        }
        group.onTimeRate = onTimeRate(group.tenders);
        f.months.append(group);
        const QString key = monthLabel(month);
        auto bar = std::find_if(f.monthlyBars.begin(), f.monthlyBars.end(),
                                [&](const auto& b) { return b.first == key; });
        if (bar == f.monthlyBars.end()) {
            f.monthlyBars.append({key, total(group.tenders)});
        } else {
            bar->second = total(group.tenders);
        }
    }
    const QDate firstMonth(from.year(), from.month(), 1);
    // The table has twelve rows whatever the length of the period, counted from its first month.
    for (int i = 0; i < 12; ++i) {
        TargetRow row;
        row.month = firstMonth.addMonths(i);
        row.annualShare = options.monthlyPhasing.value(i, 0);
        // Without a required annual value the target stays unset instead of showing a target of
        // zero. With 12,000,000 required, a share of 8 gives 960,000.
        if (f.requiredAnnual != 0) {
            row.target = f.requiredAnnual * row.annualShare / 100;
        }
        // Months after the period have no actual or variance, so they do not look like months in
        // which nothing was tendered.
        if (row.month <= lastMonth) {
            double actual = 0;
            for (const MonthGroup& group : f.months) {
                if (group.month == row.month) {
                    actual += total(group.tenders);
                }
            }
            row.actual = actual;
            if (row.target) {
                row.variance = actual - *row.target;
            }
        }
        f.targets.append(row);
    }

    // Breakdowns.
    f.clients = rfBreakdownTable(
        T, [](const auto& t) { return t.client; }, 12);
    f.workstreams = rfBreakdownTable(
        T, [](const auto& t) { return t.workstream; }, 12);
    f.regions = rfBreakdownTable(
        T, [](const auto& t) { return t.region; }, 12);
    f.estimators = rfBreakdownTable(
        T,
        [](const auto& t) {
            // Trimming puts the same name with stray spaces into one group, and blank names share
            // "Not allocated" so that their value stays visible.
            return rfIsBlank(t.estimator) ? QStringLiteral("Not allocated") : t.estimator->trimmed();
        },
        10);
    // Uses the same grouping as the client table, so the bars follow its order, but keeps the
    // totals as numbers for the first eight clients.
    for (const auto& group : rfGroups(T, [](const auto& t) { return t.client; })) {
        if (f.clientBars.size() == 8) {
            break;
        }
        f.clientBars.append({group.first, total(group.second)});
    }
    for (const PreconstructionTenderSummary& tender : f.live) {
        auto found = std::find_if(f.liveByStatus.begin(), f.liveByStatus.end(),
                                  [&](const auto& g) { return g.label == tender.status; });
        if (found == f.liveByStatus.end()) {
            // Statuses stay as raw codes in the order they are first met; statusLabel can turn
            // them into readable text.
            f.liveByStatus.append({tender.status, 1, tender.value});
        } else {
            ++found->count;
            found->value += tender.value;
        }
    }
    const QList<QPair<QString, double>> bandLimits{
        {QStringLiteral("<£100k"), 100000},
        {QStringLiteral("£100k-£250k"), 250000},
        {QStringLiteral("£250k-£500k"), 500000},
        {QStringLiteral("£500k-£1m"), 1000000},
        {QStringLiteral("£1m+"), std::numeric_limits<double>::infinity()}};
    // Starting at minus infinity puts zero and negative values in the lowest band.
    double lower = -std::numeric_limits<double>::infinity();
    for (const auto& band : bandLimits) {
        const QString& bandLabel = band.first;
        const double upper = band.second;
        // The lower limit is included and the upper one is not, so exactly 250,000 falls in
        // "£250k-£500k".
        const Tenders inBand = rfWhere(T, [&](const auto& t) { return t.value >= lower && t.value < upper; });
        f.bands.append({bandLabel, int(inBand.size()), total(inBand), simpleMargin(inBand),
                        oneDecimal(weightedMargin(inBand))});
        // Each band starts where the previous one ended, so the limits must stay in ascending
        // order.
        lower = upper;
    }

    // Rankings.
    const Tenders securedByValue = rfByValue(f.secured);
    const Tenders lostByValue = rfByValue(f.lost);
    // The longer list sets the number of rows, up to six: 3 wins and 8 losses give 6 rows, of
    // which the last 3 have no win. A win and a loss share a row by rank alone.
    const int outcomeRows = std::min<int>(std::max(securedByValue.size(), lostByValue.size()), 6);
    for (int i = 0; i < outcomeRows; ++i) {
        QStringList row;
        if (i < securedByValue.size()) {
            const PreconstructionTenderSummary& won = securedByValue[i];
            row << won.name << money(won.value)
                << (won.tenderMargin ? oneDecimal(won.tenderMargin) : QString());
        } else {
            // Blank cells fill the missing side, so a row always has five cells and the losses
            // stay in their columns.
            row << QString() << QString() << QString();
        }
        if (i < lostByValue.size()) {
            row << lostByValue[i].name << money(lostByValue[i].value);
        } else {
            row << QString() << QString();
        }
        f.largestOutcomes.append(row);
    }
    f.priorityLive = rfByValue(f.live).mid(0, 8);
    f.leadPriorities = leads;
    const QDate farFuture(2200, 1, 1);
    // Ordered by next follow-up, or by expected tender date when there is none. Leads with neither
    // get the far future date and come last. The cut to eight has to follow the sort, or urgent
    // leads late in the input would be lost.
    std::stable_sort(f.leadPriorities.begin(), f.leadPriorities.end(), [&](const auto& a, const auto& b) {
        const QDate ka = a.nextFollowUp.value_or(a.expectedTenderDate.value_or(farFuture));
        const QDate kb = b.nextFollowUp.value_or(b.expectedTenderDate.value_or(farFuture));
        return ka < kb;
    });
    f.leadPriorities = f.leadPriorities.mid(0, 8);
    // Each key once: converting to local time is a time zone lookup.
    const qint64 distantPast = dayStart(QDate(1900, 1, 1)).microsecondsSinceEpoch();
    // Sorts pairs of time and index into T, so whole tenders are not moved about during the sort.
    std::vector<std::pair<qint64, qsizetype>> registerOrder;
    registerOrder.reserve(size_t(T.size()));
    for (qsizetype i = 0; i < T.size(); ++i) {
        const std::optional<DateTime> date = reportingDate(T[i]);
        // A tender without a reporting date would get the 1900 key and so come at the end of the
        // register, which runs from newest to oldest.
        registerOrder.emplace_back(date ? date->microsecondsSinceEpoch() : distantPast, i);
    }
    std::stable_sort(registerOrder.begin(), registerOrder.end(),
                     [](const auto& a, const auto& b) { return b.first < a.first; });
    f.tenderRegister.reserve(T.size());
    for (const auto& entry : registerOrder) {
        f.tenderRegister.append(T[entry.second]);
    }
    // Sorted and cut as a copy, so f.delivery keeps all its projects in input order.
    f.topDelivery = f.delivery;
    std::stable_sort(f.topDelivery.begin(), f.topDelivery.end(),
                     [](const auto& a, const auto& b) { return a.approvedValue > b.approvedValue; });
    f.topDelivery = f.topDelivery.mid(0, 14);

    // Record completeness.
    const QList<QPair<QString, std::function<bool(const PreconstructionTenderSummary&)>>> checks{
        {QStringLiteral("Tender return date"),
         [](const auto& t) {
             return !t.returnDate;
         }},
        {QStringLiteral("Estimator allocation"),
         [](const auto& t) {
             return rfIsBlank(t.estimator);
         }},
        {QStringLiteral("Tender margin"),
         [](const auto& t) {
             return !t.tenderMargin;
         }},
        {QStringLiteral("Workstream"),
         [](const auto& t) {
             // Workstream and region count as missing when they hold exactly this word; an empty
             // text would pass as complete.
             return t.workstream == QLatin1String("Unclassified");
         }},
        {QStringLiteral("Region"),
         [](const auto& t) {
             return t.region == QLatin1String("Unclassified");
         }},
    };
    // The checks look at the tenders of the period, and one tender can be counted under several of
    // them.
    for (const auto& [title, fails] : checks) {
        const int missing = int(rfWhere(T, fails).size());
        f.checks.append({title, missing,
                         missing > 0 ? QString::number(missing) + QStringLiteral(" missing")
                                     : QStringLiteral("Complete")});
    }
    return f;
}

} // namespace corvane::reports::report_figures
