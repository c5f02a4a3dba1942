/*
 * Answers the questions a phone or tablet shell asks before it draws: the names and pane entries
 * for its screens, and which projects the pane shows. Project data passes through in two steps.
 * mobilePaneProjects first drops on-hold projects and sorts the rest, then mobileMatchingProjects
 * narrows that list by filter and search text without reordering it. The functions keep no state
 * between calls, so a caller can rerun either step whenever the selection, filter or query
 * changes.
 */
#include "features/mobile/domain/mobile_site_navigation.h"

#include <QStringList>

#include <algorithm>

namespace corvane::mobile {

QList<MobileSiteScreen> allMobileSiteScreens() {
    return {MobileSiteScreen::ProjectHub, MobileSiteScreen::SiteNotes, MobileSiteScreen::DailyDiary,
            MobileSiteScreen::PhotoLog,   MobileSiteScreen::SiteSurvey, MobileSiteScreen::SnagList,
            MobileSiteScreen::Variations, MobileSiteScreen::Reports,   MobileSiteScreen::Programme};
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a screen is added.
QString mobileSiteScreenName(MobileSiteScreen screen) {
    switch (screen) {
    case MobileSiteScreen::ProjectHub: return QStringLiteral("projectHub");
    case MobileSiteScreen::SiteNotes: return QStringLiteral("siteNotes");
    case MobileSiteScreen::DailyDiary: return QStringLiteral("dailyDiary");
    case MobileSiteScreen::PhotoLog: return QStringLiteral("photoLog");
    case MobileSiteScreen::SiteSurvey: return QStringLiteral("siteSurvey");
    case MobileSiteScreen::SnagList: return QStringLiteral("snagList");
    case MobileSiteScreen::Variations: return QStringLiteral("variations");
    case MobileSiteScreen::Reports: return QStringLiteral("reports");
    case MobileSiteScreen::Programme: return QStringLiteral("programme");
    }
    // Reached only by a value that matches no enumerator, such as a bad cast; the caller then gets
    // an empty name.
    return {};
}

QList<MobileProjectFilter> allMobileProjectFilters() {
    return {MobileProjectFilter::All, MobileProjectFilter::Active, MobileProjectFilter::Defects, MobileProjectFilter::Planned};
}

QString mobileProjectFilterName(MobileProjectFilter filter) {
    switch (filter) {
    case MobileProjectFilter::All: return QStringLiteral("all");
    case MobileProjectFilter::Active: return QStringLiteral("active");
    case MobileProjectFilter::Defects: return QStringLiteral("defects");
    case MobileProjectFilter::Planned: return QStringLiteral("planned");
    }
    return {};
}

QString mobileProjectFilterLabel(MobileProjectFilter filter) {
    switch (filter) {
    case MobileProjectFilter::All: return QStringLiteral("All");
    case MobileProjectFilter::Active: return QStringLiteral("Active");
    case MobileProjectFilter::Defects: return QStringLiteral("Defects");
    case MobileProjectFilter::Planned: return QStringLiteral("Planned");
    }
    return {};
}

quint32 mobileProjectFilterColour(MobileProjectFilter filter) {
    switch (filter) {
    case MobileProjectFilter::All: return 0xFFB9C6FF;
    case MobileProjectFilter::Active: return 0xFF22C55E;
    case MobileProjectFilter::Defects: return 0xFF20C7F4;
    case MobileProjectFilter::Planned: return 0xFF8278FF;
    }
    // A value outside the enumerators gets the same colour as All, in step with
    // mobileProjectPassesFilter, which lets such a value pass everything.
    return 0xFFB9C6FF;
}

// Each filter other than All stands for exactly one status, so completed and on-hold projects show
// up under All alone.
bool mobileProjectPassesFilter(const projects::Project& project, MobileProjectFilter filter) {
    switch (filter) {
    case MobileProjectFilter::All: return true;
    case MobileProjectFilter::Active: return project.status == projects::ProjectStatus::Active;
    case MobileProjectFilter::Defects: return project.status == projects::ProjectStatus::DefectsPeriod;
    case MobileProjectFilter::Planned: return project.status == projects::ProjectStatus::Planned;
    }
    return true;
}

// The order here is the pane's own and differs from the enum's: Programme comes second here but
// last in the enum. Read an entry's screen field rather than casting its position to a screen.
QList<MobileNavigationEntry> mobileNavigationEntries() {
    return {
        {MobileSiteScreen::ProjectHub, QStringLiteral("▦"), QStringLiteral("Project overview")},
        {MobileSiteScreen::Programme, QStringLiteral("▤"), QStringLiteral("Programme & Resources")},
        {MobileSiteScreen::DailyDiary, QStringLiteral("▰"), QStringLiteral("Daily diary")},
        {MobileSiteScreen::SiteNotes, QStringLiteral("✎"), QStringLiteral("Site notes")},
        {MobileSiteScreen::PhotoLog, QStringLiteral("▣"), QStringLiteral("Photos")},
        {MobileSiteScreen::SiteSurvey, QStringLiteral("▧"), QStringLiteral("Site survey")},
        {MobileSiteScreen::SnagList, QStringLiteral("☑"), QStringLiteral("Snags")},
        {MobileSiteScreen::Variations, QStringLiteral("↻"), QStringLiteral("Change Control")},
        {MobileSiteScreen::Reports, QStringLiteral("❐"), QStringLiteral("Reports")},
    };
}

QList<projects::Project> mobilePaneProjects(const QList<projects::Project>& projects,
                                            const std::optional<QString>& selectedProjectId) {
    QList<projects::Project> kept;
    for (const projects::Project& project : projects) {
        // An on-hold project stays only while it is the selected one, so the current selection
        // does not vanish from the pane. The optional is tested before it is dereferenced, and
        // with no selection every on-hold project is dropped.
        if (project.status != projects::ProjectStatus::OnHold || (selectedProjectId && project.id == *selectedProjectId)) {
            kept << project;
        }
    }
    // QString's operator< compares UTF-16 code units: upper case before lower case.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const projects::Project& a, const projects::Project& b) { return a.projectName < b.projectName; });
    // The stable sort leaves projects of the same name in the order they came in.
    return kept;
}

QString mobileProjectSearchText(const projects::Project& project) {
    QStringList parts{project.projectName};
    // Absent parts are skipped rather than added as empty strings, which would leave double spaces
    // that a typed query could not match.
    for (const std::optional<QString>& part : {project.jobNumber, project.clientName, project.siteAddress}) {
        if (part) {
            parts << *part;
        }
    }
    // One joined string lets a query run across two neighbouring parts: name "Mill Lane" and job
    // number "J12" give "mill lane j12", which contains "lane j12".
    return parts.join(QLatin1Char(' ')).toLower();
}

QList<projects::Project> mobileMatchingProjects(const QList<projects::Project>& paneProjects, MobileProjectFilter filter,
                                                const QString& searchText) {
    // The query is lower-cased just as the search text is, which makes the match ignore case. A
    // blank query trims to an empty string, which every text contains, so the filter alone
    // decides.
    const QString query = searchText.trimmed().toLower();
    QList<projects::Project> matching;
    for (const projects::Project& project : paneProjects) {
        if (mobileProjectPassesFilter(project, filter) && mobileProjectSearchText(project).contains(query)) {
            matching << project;
        }
    }
    return matching;
}

QString mobileProjectCountLine(int count, const QString& searchText) {
    // Only exactly 1 takes the singular; 0 gives "0 projects".
    QString line = QString::number(count) + (count == 1 ? QStringLiteral(" project") : QStringLiteral(" projects"));
    if (!searchText.isEmpty()) {
        line += QStringLiteral(" found");
    }
    return line;
}

} // namespace corvane::mobile
