#pragma once

// Every figure of the printed portfolio performance report, worked out afresh from its four
// inputs. Rates and shares are fractions until formatted; margins are percent.

#include "features/preconstruction/domain/preconstruction_report_options.h"
#include "features/preconstruction/domain/preconstruction_tender_summary.h"
#include "features/reports/domain/portfolio/portfolio_report_summaries.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::reports::report_figures {

using preconstruction::PreconstructionReportOptions;
using preconstruction::PreconstructionTenderSummary;
using Tenders = QList<PreconstructionTenderSummary>;

// "£2.45m" / "£-1.50m" from a million, else "£25,000" / "-£12,500".
QString money(double amount);
// "+£12,000", "-£1.20m", "+£0".
QString signedMoney(double amount);
// 0.456 -> "46%", halves away from zero.
QString percent(double fraction);
// 18.46 -> "18.5%"; "-" when absent.
QString oneDecimal(const std::optional<double>& percentValue);
// Local "5 Mar 2025"; "-" when absent.
QString shortDate(const std::optional<DateTime>& at);
QString shortDate(const std::optional<QDate>& date);
// "5 March 2025".
QString longDate(const QDate& date);
// "Mar", "Mar 2025".
QString monthLabel(const QDate& month);
QString monthYearLabel(const QDate& month);
// "not_requested" -> "Not Requested".
QString label(const QString& text);
QString statusLabel(const QString& status);
// round(count / total × 100) halves away from zero + "%"; "No projects" at a total of 0.
QString coverage(int count, int total);
// The control text of a live tender as of a local date.
QString pipelineControl(const PreconstructionTenderSummary& tender, const QDate& asOf);

DateTime dayStart(const QDate& date);
DateTime dayEnd(const QDate& date);
bool inPeriod(const DateTime& at, const QDate& from, const QDate& to);
bool projectIntersectsPeriod(const PortfolioProjectReportSummary& project, const QDate& from,
                             const QDate& to);
// Return date, else submission, else outcome, in local time.
std::optional<DateTime> reportingDate(const PreconstructionTenderSummary& tender);
std::optional<double> weightedMargin(const Tenders& tenders);
// The plain mean of recorded margins as a one-decimal percent; "-" when none.
QString simpleMargin(const Tenders& tenders);
std::optional<double> onTimeRate(const Tenders& tenders);
double total(const Tenders& tenders);

struct MonthGroup {
    QDate month;
    Tenders tenders;
    int submitted = 0;
    int wins = 0;
    double winsValue = 0;
    int losses = 0;
    std::optional<double> onTimeRate;
};

struct TargetRow {
    QDate month;
    int annualShare = 0;
    // None when the required annual tender value is 0.
    std::optional<double> target;
    // None outside the period.
    std::optional<double> actual;
    std::optional<double> variance;
};

struct CountValue {
    QString label;
    int count = 0;
    double value = 0;
};

struct MarginBand {
    QString label;
    int count = 0;
    double value = 0;
    QString simpleMargin;
    QString weightedMargin;
};

struct QualityCheck {
    QString title;
    int missing = 0;
    // "3 missing" or "Complete".
    QString result;
};

struct Figures {
    Tenders period;
    Tenders decided;
    Tenders secured;
    Tenders lost;
    Tenders withdrawn;
    Tenders submittedStage;
    Tenders tendering;
    Tenders live;
    Tenders overdueFollowUps;
    Tenders provisional;

    double opportunityValue = 0;
    double securedValue = 0;
    double lostValue = 0;
    double withdrawnValue = 0;
    double submittedValue = 0;
    double tenderingValue = 0;
    double liveValue = 0;
    double countWinRate = 0;
    double valueWinRate = 0;
    std::optional<double> portfolioWeightedMargin;
    std::optional<double> securedWeightedMargin;
    std::optional<double> onTimeRate;
    double weightedForecast = 0;

    int leadCount = 0;
    double leadValue = 0;

    QList<PortfolioProjectReportSummary> delivery;
    double approvedFinalAccount = 0;
    double valued = 0;
    double forecastProfit = 0;
    double forecastCost = 0;
    std::optional<double> forecastMargin;

    int monthSpan = 0;
    int phasedPercent = 0;
    // 0: insufficient outcome data.
    double requiredAnnual = 0;
    double grossProfitTarget = 0;
    double periodTarget = 0;
    double periodVariance = 0;

    QList<MonthGroup> months;
    QList<TargetRow> targets;
    QList<CountValue> stageGroups;
    // "Financial Statement", "CVR forecast", "Valuation / invoice position".
    QList<CountValue> coverageRows;
    // Seven texts a row: group, count, total, won, secured, win rate, margin.
    QList<QStringList> clients;
    QList<QStringList> workstreams;
    QList<QStringList> regions;
    QList<QStringList> estimators;
    QList<QPair<QString, double>> clientBars;
    QList<QPair<QString, double>> monthlyBars;
    QList<CountValue> liveByStatus;
    QList<MarginBand> bands;
    // Five texts a row: secured name, value, margin, lost name, value.
    QList<QStringList> largestOutcomes;
    Tenders priorityLive;
    QList<PortfolioLeadReportSummary> leadPriorities;
    Tenders tenderRegister;
    QList<PortfolioProjectReportSummary> topDelivery;
    QList<QualityCheck> checks;
};

Figures computeFigures(const QList<PortfolioLeadReportSummary>& leads,
                       const PreconstructionReportOptions& options,
                       const QList<PortfolioProjectReportSummary>& projects, const Tenders& tenders);

} // namespace corvane::reports::report_figures
