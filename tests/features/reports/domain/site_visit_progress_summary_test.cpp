/*
 * Checks how a visit and its project become a progress report: programme tasks from the visit's
 * snapshot, page setup and print options, image bytes, the list of open matters, and finally the
 * whole pack. The helpers build one project and one week 12 visit that most expectations trace
 * back to. Later tests rely on the pieces checked earlier, since the pack combines open matters,
 * photos and project details. Each call gets freshly built data, so nothing is shared.
 */
#include "features/reports/domain/site_visit_progress_summary.h"

#include "site_visit_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::reports::visit_fixtures;

namespace {
namespace CORVANE_UNIT_ID {

// These values double as the fallbacks checked below: the ids fill task rows that lack them, and
// the manager's name fills a blank author. The start date stays unset here, so a test that needs
// one sets it on its own copy.
projects::Project harbourRoad() {
    projects::Project project;
    project.id = QStringLiteral("p1");
    project.workspaceId = QStringLiteral("w1");
    project.projectName = QStringLiteral("Harbour Road");
    project.clientName = QStringLiteral("Harbour Estates");
    project.projectManagerName = QStringLiteral("Pat Manager");
    return project;
}

// Takes any JSON value, not just a list, so a test can also pass malformed tasks.
actions::ProjectActionItem visitWithTasks(Json tasks) {
    actions::ProjectActionItem week = visit("v", "Week 12 - Roof", "2026-05-01T09:00", "2026-05-01T09:00");
    Json entry = programmeSnapshot(Json::object());
    entry["tasks"] = std::move(tasks);
    // Replaces the journal instead of adding to it, so this snapshot is the only entry.
    week.clientJournal = {entry};
    return week;
}

// Keeps the given order, so comparing the names also checks the sorting.
QStringList snapshotTaskNames(const QList<programme::ProgrammeTask>& tasks) {
    QStringList list;
    for (const programme::ProgrammeTask& task : tasks) {
        list.append(task.taskName);
    }
    return list;
}

TEST(SiteVisitProgressSummary, snapshotTasksAreCompletedNamedAndSortedWithUndatedRowsLast) {
    // Six of the ten rows survive: the one without an id, the bare string, the number and the null
    // are dropped. A blank name or a missing date or section does not drop a row.
    const actions::ProjectActionItem week = visitWithTasks(Json::parse(R"([
        {"id": "a", "task_name": "Roof", "section_order": 1, "start_date": "2026-04-10", "end_date": "2026-04-20"},
        {"id": "b", "task_name": "  ", "section_order": 1, "start_date": "2026-04-01", "end_date": "2026-04-05"},
        {"id": "c", "task_name": "Undated", "section_order": 1},
        {"id": "d", "task_name": "Ground works", "section_order": 0, "start_date": "2026-05-01"},
        {"task_name": "No id"},
        "not a row", 7, null,
        {"id": "e", "task_name": "Alpha", "start_date": "2026-05-01"},
        {"id": 9, "task_name": "Numbered", "section_order": 2, "project_id": "elsewhere"}
    ])"));
    // Section order outranks dates. Within section 1 the rows run 1 April, 10 April, then the
    // undated one, which still precedes "Numbered" in section 2. "Alpha" has no section and lands
    // beside the section 0 row; both start on 1 May.
    const QList<programme::ProgrammeTask> tasks = desktopProgrammeTasksFromSnapshot(harbourRoad(), week);
    EXPECT_EQ(snapshotTaskNames(tasks), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Ground works"), QStringLiteral("Unnamed programme row"),
                                         QStringLiteral("Roof"), QStringLiteral("Undated"), QStringLiteral("Numbered")}));
    // Asserted, not just expected, because the lines below index up to 5 and must not run on a
    // shorter list.
    ASSERT_EQ(tasks.size(), 6);
    EXPECT_EQ(tasks[0].projectId, QStringLiteral("p1"));
    EXPECT_EQ(tasks[0].workspaceId, QStringLiteral("w1"));
    // A numeric id is kept as its text, and a project id given in the row wins over the project's
    // own.
    EXPECT_EQ(tasks[5].id, QStringLiteral("9"));
    EXPECT_EQ(tasks[5].projectId, QStringLiteral("elsewhere"));

    // No visit, tasks that are not a list, and a visit without a snapshot all give an empty list,
    // not an error.
    EXPECT_TRUE(desktopProgrammeTasksFromSnapshot(harbourRoad(), std::nullopt).isEmpty());
    EXPECT_TRUE(desktopProgrammeTasksFromSnapshot(harbourRoad(), visitWithTasks(Json("tasks"))).isEmpty());
    EXPECT_TRUE(desktopProgrammeTasksFromSnapshot(harbourRoad(), visit("plain", "Week 3", "2026-05-01T09:00", "2026-05-01T09:00")).isEmpty());
}

TEST(SiteVisitProgressSummary, pageSizeAndOrientationFromTheCompanyDefaults) {
    // Outer spaces and case are ignored, but the space inside "A 4" is not, so it falls back to A3
    // like other unknown text.
    const struct {
        const char* text;
        ProgrammePageSize size;
    } sizes[] = {{" a4 ", ProgrammePageSize::a4}, {"A1", ProgrammePageSize::a1}, {"A3", ProgrammePageSize::a3},
                 {"Letter", ProgrammePageSize::a3}, {"", ProgrammePageSize::a3}, {"A 4", ProgrammePageSize::a3}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(desktopProgrammePageSize(QString::fromLatin1(c.text)), c.size);
    }
    // Here it is enough that the word "portrait" occurs somewhere, in any case; everything else
    // means landscape.
    const struct {
        const char* text;
        ProgrammePageOrientation orientation;
    } orientations[] = {{"Portrait", ProgrammePageOrientation::portrait}, {" tall PORTRAIT pages", ProgrammePageOrientation::portrait},
                        {"Landscape", ProgrammePageOrientation::landscape}, {"", ProgrammePageOrientation::landscape},
                        {"port rait", ProgrammePageOrientation::landscape}};
    for (const auto& c : orientations) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(desktopProgrammeOrientation(QString::fromLatin1(c.text)), c.orientation);
    }
}

TEST(SiteVisitProgressSummary, programmeOptionsPrintTheWholeProgrammeWithTheVisitsWeek) {
    programme::ProgrammeTitleDefaults defaults;
    defaults.subtitle = QStringLiteral("Programme of Works");
    defaults.showTradeKey = false;
    projects::Project project = harbourRoad();
    project.projectStartDate = visit_fixtures::at("2026-03-02T00:00");
    // The task list is empty on purpose: the options depend on the project, the defaults and the
    // visit's title, where "Week 12 - Roof" supplies the "12".
    const ProgrammeReportOptions options = visitProgrammeReportOptions(project, defaults, visitWithTasks(Json::array()));
    EXPECT_EQ(options.weekNumber, QStringLiteral("12"));
    EXPECT_EQ(options.projectManagerName, QStringLiteral("Pat Manager"));
    EXPECT_EQ(options.startOnSiteDate, QDate(2026, 3, 2));
    // Unset print dates leave the programme unclipped.
    EXPECT_FALSE(options.printStartDate || options.printEndDate || options.clientLogoBytes);
    EXPECT_EQ(options.workingWeekDays, 5);
    EXPECT_FALSE(options.showTradeKey);
    EXPECT_TRUE(options.showProgressPanel && options.showActualProgressColumn);
    // A title without a week leaves the number absent, not zero or blank.
    EXPECT_FALSE(visitProgrammeReportOptions(project, defaults, visit("x", "Walkround", "2026-05-01T09:00", "2026-05-01T09:00")).weekNumber);
}

TEST(SiteVisitProgressSummary, imageBytesComeOnlyFromStrictBase64) {
    // The first byte lies outside ASCII, so the round trip would show if the data were handled as
    // text.
    const QByteArray png = QByteArrayLiteral("\x89PNG\r\n");
    // Base64 is accepted with or without the data prefix. A web link, invalid characters and an
    // empty payload all give no value, which differs from an empty byte array.
    const struct {
        QString source;
        std::optional<QByteArray> bytes;
    } cases[] = {
        {QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()), png},
        {QString::fromLatin1(png.toBase64()), png},
        {QStringLiteral("https://files.example.com/site-photo.jpg"), std::nullopt},
        {QStringLiteral("data:image/png;base64,@@@"), std::nullopt},
        {QStringLiteral("data:image/png;base64,"), std::nullopt},
        {QStringLiteral("data:,iVBO\u00e9"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        EXPECT_EQ(desktopBytesFromImageSource(c.source), c.bytes);
    }
}

TEST(SiteVisitProgressSummary, openMattersListActionsAndRfisOnceAndSortThemByCategory) {
    actions::ProjectActionItem note = record("note", "Site note", {}, "2026-05-01T09:00", "2026-05-01T09:00");
    actions::ProjectActionItem closedRfi = record("closed-rfi", "RFI", {}, "2026-04-01T09:00", "2026-04-01T09:00");
    closedRfi.status = QStringLiteral("Closed");
    actions::ProjectActionItem rfi = record("rfi", "RFI", {}, "2026-04-02T09:00", "2026-04-02T09:00");
    rfi.reference = QStringLiteral("RFI-004");
    // The leading space is deliberate: it separates matching a category loosely, when items are
    // kept, from matching it exactly, when the pack splits them.
    actions::ProjectActionItem spaced = record("spaced", " RFI", {}, "2026-04-03T09:00", "2026-04-03T09:00");
    spaced.reference = QStringLiteral("RFI-005");
    actions::ProjectActionItem issue = record("issue", "Issue", {}, "2026-04-03T09:00", "2026-04-03T09:00");
    issue.reference = QStringLiteral("ISS-1");

    // rfi is passed in both lists but appears once, and the issue is left out although it is open
    // and has a reference. " RFI" sorts next to "RFI"; comparing raw characters would put the
    // space first.
    const QList<actions::ProjectActionItem> kept = visitOpenMatters({closedRfi, rfi, spaced, issue}, {note, rfi});
    QStringList ids;
    for (const auto& item : kept) {
        ids.append(item.id);
    }
    EXPECT_EQ(ids, (QStringList{QStringLiteral("rfi"), QStringLiteral("spaced"), QStringLiteral("note")}))
        << "an open site note without a reference counts as an action; a closed RFI is left out";

    // Three open matters remain: "RFI" goes to the RFI list, while " RFI" and the note make up the
    // two actions. The note is also counted among the site notes.
    const ProgressReportPack pack = visitProgressSummaryPack({closedRfi, rfi, spaced}, programme::ProgrammeTitleDefaults{}, {note}, {}, {},
                                                             harbourRoad(), visitWithTasks(Json::array()));
    ASSERT_EQ(pack.fields().rfiItems.size(), 1);
    EXPECT_EQ(pack.fields().rfiItems[0].reference, QStringLiteral("RFI-004"));
    EXPECT_EQ(pack.fields().actionItems.size(), 2) << "a category of \" RFI\" is kept but listed among the actions";
    EXPECT_EQ(pack.fields().siteNotes.size(), 1);
}

TEST(SiteVisitProgressSummary, thePackCoversTheWeekToTheVisitWithItsFallbacks) {
    actions::ProjectActionItem week = visitWithTasks(Json::array());
    // Spaces instead of empty text: both fields must count as blank, so that the summary gets its
    // standard opening and the author becomes the project manager.
    week.details = QStringLiteral("  ");
    week.raisedBy = QStringLiteral(" ");
    actions::ProjectActionItem risky = record("risky", "Action", {}, "2026-04-30T09:00", "2026-04-30T09:00");
    risky.linkedProgrammeActivity = QStringLiteral("Roof");
    risky.delayDaysClaimed = 2;
    // Copies the risky record, then blanks each part that feeds the risk text. The new id keeps
    // the two apart as separate records.
    actions::ProjectActionItem plain = risky;
    plain.id = QStringLiteral("plain");
    plain.linkedProgrammeActivity = QStringLiteral(" ");
    plain.delayDaysClaimed = 0;
    plain.riskAllocation = QString();
    actions::ProjectActionItem photoRecord = photo("ph", {}, "2026-04-29T10:00", "2026-04-29T10:00");
    const ProgressReportPack pack =
        visitProgressSummaryPack({}, programme::ProgrammeTitleDefaults{}, {risky, plain},
                                 {SitePhotoLogEntry{photoRecord, QStringLiteral("https://example.test/ph.jpg")}}, {}, harbourRoad(), week);
    const ProgressReportPackFields& fields = pack.fields();
    // The period is seven days counting both ends, 25 April to 1 May, and closes on the day of the
    // visit.
    EXPECT_EQ(fields.reportStartDate, QDate(2026, 4, 25));
    EXPECT_EQ(fields.reportEndDate, QDate(2026, 5, 1));
    EXPECT_EQ(fields.preparedBy, QStringLiteral("Pat Manager"));
    EXPECT_EQ(fields.clientName, QStringLiteral("Harbour Estates"));
    EXPECT_TRUE(fields.executiveSummary.startsWith(QStringLiteral("Progress update from the recorded site visit.")));
    ASSERT_EQ(fields.actionItems.size(), 2);
    // Each part adds a sentence: the linked activity, the 2 days claimed and the risk allocation
    // the fixture supplies. When all three are blank or zero, the text is absent, not empty.
    EXPECT_EQ(fields.actionItems[0].programmeRisk, QStringLiteral("Linked activity: Roof. 2 delay days noted. Risk: TBC / under review"));
    EXPECT_EQ(fields.actionItems[1].programmeRisk, std::nullopt);
    ASSERT_EQ(fields.photos.size(), 1);
    EXPECT_EQ(fields.photos[0].caption, QStringLiteral("ph"));
    // The photo is a web link, which yields no bytes, but its entry stays in the report.
    EXPECT_FALSE(fields.photos[0].imageBytes);
    EXPECT_TRUE(fields.includeProgramme && fields.includePhotos && !fields.includeWeather && !fields.includeVariations);
    EXPECT_EQ(fields.rainThresholdMm, 3);
    EXPECT_EQ(fields.windThresholdMph, 23);
}

} // namespace CORVANE_UNIT_ID
} // namespace
