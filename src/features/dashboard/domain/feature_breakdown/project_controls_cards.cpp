#include "features/dashboard/domain/feature_breakdown/project_controls_cards.h"

namespace corvane::dashboard {

namespace {

QString controlsLine(qint64 count, const char* text) {
    return QString::number(count) + QLatin1String(text);
}

} // namespace

ProjectControlsTotals projectControlsTotals(const DashboardFeatureSummary& summary, bool loading,
                                            const std::optional<DashboardFeatureTotals>& cached) {
    if (loading && cached) {
        return {*cached, false};
    }
    return {DashboardFeatureTotals::fromSummary(summary), loading, summary.delayLogsUnread(), summary.progressUpdatesUnread()};
}

QList<ProjectControlsCard> projectControlsCards(const ProjectControlsTotals& chosen) {
    const DashboardFeatureTotals& t = chosen.totals;
    auto headline = [&](const QString& figure) { return chosen.loadingDisplay ? QStringLiteral("Loading") : figure; };
    const QString eventRecords =
        chosen.openDelaysUnavailable ? QStringLiteral("Unavailable") : QString::number(t.earlyWarnings + t.openDelays);
    const QString programmeRisks = chosen.progressRisksUnavailable
                                       ? QStringLiteral("Programme risks unavailable")
                                       : controlsLine(t.progressRisks, " programme risks recorded");
    return {
        {FeatureBreakdownType::programme, QStringLiteral("Programme"),
         headline(QString::number(t.actualProgress) + QLatin1Char('%')), QStringLiteral("actual progress"),
         {controlsLine(t.plannedProgress, "% planned progress"), controlsLine(t.liveProgrammeTasks, " live / next 7 day tasks"),
          controlsLine(t.overdueProgrammeTasks, " overdue tasks"), controlsLine(t.criticalProgrammeTasks, " critical tasks")}},
        {FeatureBreakdownType::actions, QStringLiteral("Site Notes"), headline(QString::number(t.openActions)),
         QStringLiteral("open actions / RFIs"),
         {controlsLine(t.rfiItems, " RFIs logged"), controlsLine(t.overdueActions, " overdue actions"),
          controlsLine(t.earlyWarnings, " potential events"),
          controlsLine(t.openActions - t.overdueActions, " open and within target")}},
        {FeatureBreakdownType::delay, QStringLiteral("Project Event Register"),
         headline(eventRecords), QStringLiteral("open event records"),
         {controlsLine(t.earlyWarnings, " potential events"), programmeRisks,
          controlsLine(t.siteVisitRisks, " site risks recorded"),
          controlsLine(t.overdueProgrammeTasks, " overdue programme tasks")}},
        {FeatureBreakdownType::site, QStringLiteral("Site Records & Reports"), headline(QString::number(t.siteVisits)),
         QStringLiteral("site meeting reports"),
         {controlsLine(t.dailyDiaryRecords, " daily diary records"), controlsLine(t.siteSurveyRecords, " site survey records"),
          controlsLine(t.healthSafetyRecords, " H&S records"), controlsLine(t.pdfReports, " PDF report records")}},
        {FeatureBreakdownType::snags, QStringLiteral("Snag List"), headline(QString::number(t.outstandingSnags)),
         QStringLiteral("outstanding snags"),
         {controlsLine(t.snagItems, " total snag items"), controlsLine(t.overdueSnags, " overdue snags"),
          controlsLine(t.outstandingSnags, " still open"), controlsLine(t.snagItems - t.outstandingSnags, " signed off")}},
        {FeatureBreakdownType::defects, QStringLiteral("Defects"), headline(QString::number(t.defectsProjects)),
         QStringLiteral("projects in defects"),
         {controlsLine(t.defectsOutstandingSnags, " outstanding defects"),
          controlsLine(t.defectsOverdue, " overdue defects dates"),
          QStringLiteral("Retention releases due shortly are shown in Today's portfolio"),
          QStringLiteral("Open to review every defects date and stage")}},
    };
}

} // namespace corvane::dashboard
