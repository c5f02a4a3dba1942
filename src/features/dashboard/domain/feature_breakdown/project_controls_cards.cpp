/*
 * Turns the feature summary into the six dashboard cards in two steps. projectControlsTotals picks
 * either the stored totals or those of the summary and marks which sources went unread;
 * projectControlsCards then formats that choice without looking at the summary again. A missing
 * source therefore has to be flagged in the first step, because in the second an unflagged count,
 * even zero, is printed as a real figure.
 */
#include "features/dashboard/domain/feature_breakdown/project_controls_cards.h"

namespace corvane::dashboard {

namespace {

// The text is appended with nothing in between, so it brings its own leading space or sign: 45
// with "% planned progress" gives "45% planned progress", and 3 with " overdue tasks" gives "3
// overdue tasks".
QString controlsLine(qint64 count, const char* text) {
    return QString::number(count) + QLatin1String(text);
}

// A detail line whose count comes from a source that could not be read names what is unknown.
QString controlsLine(bool unavailable, qint64 count, const char* text, const char* unknown) {
    // The count is ignored when the source is unavailable, so the name must work as a phrase by
    // itself: "Overdue tasks" becomes "Overdue tasks unavailable".
    return unavailable ? QLatin1String(unknown) + QLatin1String(" unavailable") : controlsLine(count, text);
}

} // namespace

ProjectControlsTotals projectControlsTotals(const DashboardFeatureSummary& summary, bool loading,
                                            const std::optional<DashboardFeatureTotals>& cached) {
    // Stored totals win only while loading; afterwards the summary is used even if stored totals
    // exist. The flags left out here keep their false defaults, so stored figures show as plain
    // numbers.
    if (loading && cached) {
        return {*cached, false};
    }
    // The flags are set during loading too: headlines then read "Loading", while detail lines of
    // an unread source already say "unavailable".
    ProjectControlsTotals chosen{DashboardFeatureTotals::fromSummary(summary), loading};
    chosen.programmeUnavailable = summary.programmeTasksUnread();
    chosen.siteNotesUnavailable = summary.actionItemsUnread();
    chosen.openDelaysUnavailable = summary.delayLogsUnread();
    chosen.progressRisksUnavailable = summary.progressUpdatesUnread();
    chosen.siteVisitsUnavailable = summary.siteVisitsUnread();
    return chosen;
}

QList<ProjectControlsCard> projectControlsCards(const ProjectControlsTotals& chosen) {
    const DashboardFeatureTotals& t = chosen.totals;
    // Loading is tested first, so an unread source does not show in a headline until loading has
    // ended.
    auto headline = [&](bool unavailable, const QString& figure) {
        if (chosen.loadingDisplay) {
            return QStringLiteral("Loading");
        }
        return unavailable ? QStringLiteral("Unavailable") : figure;
    };
    const bool programme = chosen.programmeUnavailable;
    const bool notes = chosen.siteNotesUnavailable;
    // A project's site reports are its meeting report records, else its site visits.
    const bool siteReports = notes || chosen.siteVisitsUnavailable;
    // Two details are differences and rely on overdue actions being counted among the open ones
    // and outstanding snags among all snags: 12 open with 5 overdue gives 7 within target, and 20
    // snags with 6 outstanding gives 14 signed off. The event headline adds potential events and
    // delays, so one unread source makes the whole sum unavailable instead of showing half of it.
    // The defects headline passes false: it can read "Loading" but not "Unavailable".
    return {
        {FeatureBreakdownType::programme, QStringLiteral("Programme"),
         headline(programme, QString::number(t.actualProgress) + QLatin1Char('%')), QStringLiteral("actual progress"),
         {controlsLine(programme, t.plannedProgress, "% planned progress", "Planned progress"),
          controlsLine(programme, t.liveProgrammeTasks, " live / next 7 day tasks", "Live / next 7 day tasks"),
          controlsLine(programme, t.overdueProgrammeTasks, " overdue tasks", "Overdue tasks"),
          controlsLine(programme, t.criticalProgrammeTasks, " critical tasks", "Critical tasks")}},
        {FeatureBreakdownType::actions, QStringLiteral("Site Notes"), headline(notes, QString::number(t.openActions)),
         QStringLiteral("open actions / RFIs"),
         {controlsLine(notes, t.rfiItems, " RFIs logged", "RFIs"),
          controlsLine(notes, t.overdueActions, " overdue actions", "Overdue actions"),
          controlsLine(notes, t.earlyWarnings, " potential events", "Potential events"),
          controlsLine(notes, t.openActions - t.overdueActions, " open and within target", "Open actions")}},
        {FeatureBreakdownType::delay, QStringLiteral("Project Event Register"),
         headline(notes || chosen.openDelaysUnavailable, QString::number(t.earlyWarnings + t.openDelays)),
         QStringLiteral("open event records"),
         {controlsLine(notes, t.earlyWarnings, " potential events", "Potential events"),
          controlsLine(chosen.progressRisksUnavailable, t.progressRisks, " programme risks recorded", "Programme risks"),
          controlsLine(chosen.siteVisitsUnavailable, t.siteVisitRisks, " site risks recorded", "Site risks"),
          controlsLine(programme, t.overdueProgrammeTasks, " overdue programme tasks", "Overdue programme tasks")}},
        {FeatureBreakdownType::site, QStringLiteral("Site Records & Reports"), headline(siteReports, QString::number(t.siteVisits)),
         QStringLiteral("site meeting reports"),
         {controlsLine(notes, t.dailyDiaryRecords, " daily diary records", "Daily diary records"),
          controlsLine(notes, t.siteSurveyRecords, " site survey records", "Site survey records"),
          controlsLine(notes, t.healthSafetyRecords, " H&S records", "H&S records"),
          controlsLine(t.pdfReports, " PDF report records")}},
        {FeatureBreakdownType::snags, QStringLiteral("Snag List"), headline(notes, QString::number(t.outstandingSnags)),
         QStringLiteral("outstanding snags"),
         {controlsLine(notes, t.snagItems, " total snag items", "Snag items"),
          controlsLine(notes, t.overdueSnags, " overdue snags", "Overdue snags"),
          controlsLine(notes, t.outstandingSnags, " still open", "Open snags"),
          controlsLine(notes, t.snagItems - t.outstandingSnags, " signed off", "Signed-off snags")}},
        {FeatureBreakdownType::defects, QStringLiteral("Defects"), headline(false, QString::number(t.defectsProjects)),
         QStringLiteral("projects in defects"),
         {controlsLine(notes, t.defectsOutstandingSnags, " outstanding defects", "Outstanding defects"),
          controlsLine(t.defectsOverdue, " overdue defects dates"),
          QStringLiteral("Retention releases due shortly are shown in Today's portfolio"),
          QStringLiteral("Open to review every defects date and stage")}},
    };
}

} // namespace corvane::dashboard
