/*
 * Builds small sets of project records and checks how a site visit report is made from them,
 * listed, filled with its notes and carried matters, and put into words. A report is itself an
 * action item, and other records belong to it through a "site-report:" tag that ends in its id.
 * Tagged records become its notes, while open matters from up to its day that lack the tag are
 * carried forward, and the list overview must count both exactly as the single-report functions
 * do. Grouping, owner and history functions then shape those records for display. The helpers at
 * the top make the records for the tests, which then change only the fields a rule depends on.
 */
#include "features/mobile/domain/site_visit_reports.h"

#include "features/mobile/domain/mobile_site_reports.h"
#include "support/record_ids.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using actions::ProjectActionItem;

// The result is unwrapped without a check, so the text has to be a valid timestamp. The fixtures
// all end in Z, which fixes the moment.
DateTime at(const char* text) { return DateTime::parse(QString::fromLatin1(text)).value(); }

// Raised and created are separate because the rules use them differently: the day a record belongs
// to comes from when it was raised, while cut-offs and sorting may look at creation. The update
// time starts equal to creation, so a test about closing must set it itself.
ProjectActionItem record(const QString& id, const QString& category, const char* raised, const char* created) {
    ProjectActionItem item;
    item.id = id;
    item.projectId = QStringLiteral("project-1");
    item.category = category;
    item.title = id;
    item.raisedAt = at(raised);
    item.createdAt = at(created);
    item.updatedAt = item.createdAt;
    return item;
}

// The plain tag "site-report" marks the record as a report. It is not the same as "site-report:"
// followed by an id, which attaches a record to a report.
ProjectActionItem visit(const QString& id, const char* raised, const char* created) {
    ProjectActionItem item = record(id, QStringLiteral("Site meeting report"), raised, created);
    item.tags = {QStringLiteral("mobile"), QStringLiteral("site-report")};
    return item;
}

// A photo record has both the category and a picture; the carried-matters test below sets a
// picture on an ordinary action to check that alone.
ProjectActionItem photo(const QString& id, const char* raised, const char* created, QStringList tags = {}) {
    ProjectActionItem item = record(id, QStringLiteral("Photo evidence"), raised, created);
    item.photoUrls = {QStringLiteral("data:image/jpeg;base64,AAAA")};
    item.tags = tags;
    return item;
}

// Keeps the order of the items, so comparing its result checks sorting as well as membership.
QStringList idsOf(const QList<ProjectActionItem>& items) {
    QStringList ids;
    for (const ProjectActionItem& item : items) {
        ids.append(item.id);
    }
    return ids;
}

// Three optional texts of one type stand in a row: site manager, project manager, client. Swapping
// two compiles without complaint.
projects::Project project(std::optional<QString> site, std::optional<QString> manager, std::optional<QString> client) {
    projects::Project value;
    value.id = QStringLiteral("project-1");
    value.workspaceId = QStringLiteral("workspace-1");
    value.projectName = QStringLiteral("Elm Court");
    value.siteManagerName = site;
    value.projectManagerName = manager;
    value.clientName = client;
    return value;
}

TEST(SiteVisitSetupTest, blankFieldsAndWeekTextsFollowTheFallbacks) {
    // The input's fields are, in order, week, client, report author, summary and date.
    struct Case {
        const char* name;
        MobileSiteReportInput input;
        projects::Project project;
        QString title;
        QString reportBy;
        QString client;
        std::optional<qint64> week;
    };
    const DateTime day = at("2025-03-05T10:00:00Z");
    // The author falls back from the input to the site manager, then the project manager, then
    // "Site Manager"; the client goes from the input to the project's client, then "Client". Blank
    // counts as missing at each step. The title is the week, the summary and the day: " 12 " gives
    // "Week 12 - Progress meeting - 05/03/2025". The week text goes into the title as typed, so
    // "07" and "abc" both appear there, though only "07" yields a number, 7.
    const QList<Case> cases{
        {"all blank, site manager", {"", "", "", "", day}, project("Sam Site", "Pat", "Acme Homes"),
         "Progress meeting - 05/03/2025", "Sam Site", "Acme Homes", std::nullopt},
        {"no site manager", {"  ", " ", " ", "  ", day}, project(std::nullopt, " Pat Manager ", std::nullopt),
         "Progress meeting - 05/03/2025", "Pat Manager", "Client", std::nullopt},
        {"no managers", {"", "", "", "", day}, project(QStringLiteral(" "), std::nullopt, QStringLiteral(" ")),
         "Progress meeting - 05/03/2025", "Site Manager", "Client", std::nullopt},
        {"week 12", {" 12 ", " Jo Client ", " Al ", " Progress meeting ", day}, project("Sam", "Pat", "Acme"),
         "Week 12 - Progress meeting - 05/03/2025", "Al", "Jo Client", 12},
        {"week 07", {"07", "", "", "Walk round", day}, project("Sam", "Pat", "Acme"),
         "Week 07 - Walk round - 05/03/2025", "Sam", "Acme", 7},
        {"week abc", {"abc", "", "", "", day}, project("Sam", "Pat", "Acme"),
         "Week abc - Progress meeting - 05/03/2025", "Sam", "Acme", std::nullopt},
        {"several lines", {"", "", "", "Line one\nLine two", day}, project("Sam", "Pat", "Acme"),
         "Line one\nLine two - 05/03/2025", "Sam", "Acme", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The save moment is passed apart from the report date in the input and carries
        // microseconds.
        const DateTime moment = at("2025-03-05T10:00:00.123456Z");
        const ProjectActionItem report = buildMobileSiteReport(c.project, {}, c.input, moment);
        EXPECT_EQ(report.title, c.title);
        EXPECT_EQ(report.ownerName, c.reportBy);
        EXPECT_EQ(report.raisedBy, c.reportBy);
        EXPECT_EQ(report.ownerCompany, c.client);
        // The details hold the trimmed summary without week or date, with the same default as the
        // title when it is blank.
        const QString summary = c.input.summary.trimmed();
        EXPECT_EQ(report.details, summary.isEmpty() ? QStringLiteral("Progress meeting") : summary);
        EXPECT_EQ(mobileSetupWeekNumber(c.input.week), c.week);
        EXPECT_TRUE(corvane::testing::isPrefixedUuid(report.id, QStringLiteral("mobile-site-report-"))) << report.id.toStdString();
        // The id cannot be derived from the project, input and moment alone, since all three are
        // equal here.
        EXPECT_NE(buildMobileSiteReport(c.project, {}, c.input, moment).id, report.id) << "two reports made at one moment are two reports";
        EXPECT_TRUE(isMobileSiteReport(report));
        EXPECT_EQ(report.category, QStringLiteral("Site meeting report"));
        EXPECT_EQ(report.priority, QStringLiteral("Green"));
        EXPECT_EQ(report.riskAllocation, QStringLiteral("No immediate risk"));
        // With no earlier records the numbering starts at 1.
        EXPECT_EQ(report.reference, QStringLiteral("SN-001"));
    }
}

TEST(SiteVisitSetupTest, referenceContinuesTheSiteNoteSequenceAndSnapshotComesLast) {
    QList<ProjectActionItem> records;
    // Gives four site notes the references SN-001 to SN-004, so the report has to take SN-005.
    // Reports and site notes share one sequence.
    for (int n = 1; n <= 4; ++n) {
        ProjectActionItem note = record(QStringLiteral("n%1").arg(n), QStringLiteral("Site note"), "2025-03-01T09:00:00Z",
                                        "2025-03-01T09:00:00Z");
        note.reference = QStringLiteral("SN-00%1").arg(n);
        records.append(note);
    }
    Json programme = Json::object();
    programme["type"] = "programme_snapshot";
    const ProjectActionItem report = buildMobileSiteReport(project("Sam", "Pat", "Acme"), records,
                                                           {"", "", "", "", at("2025-03-05T10:00:00Z")},
                                                           at("2025-03-05T10:00:00Z"), programme);
    EXPECT_EQ(report.reference, QStringLiteral("SN-005"));
    // Stops the test on a wrong size, because the lines below index into the journal.
    ASSERT_EQ(report.clientJournal.size(), 2);
    EXPECT_EQ(report.clientJournal[0]["type"], "programme_snapshot");
    // The photo snapshot follows the programme snapshot that was passed in, so code that reads the
    // journal by position depends on this order.
    EXPECT_EQ(report.clientJournal[1]["type"], "site-report-photo-snapshot");
    // The capture time is written with three decimals and a Z, even when the moment has no
    // fraction.
    EXPECT_EQ(report.clientJournal[1]["captured_at"], "2025-03-05T10:00:00.000Z");
}

TEST(SiteVisitSetupTest, photoSetTakesTheDaysUntaggedPhotosSinceThePreviousReport) {
    // Each record fails or passes one rule for the 5th. One photo was raised on the 5th but
    // created on the 6th, which separates the day test, made on the raised time, from the save
    // cut-off, made on creation. Another is already tagged to a report and must never be taken
    // again.
    const QList<ProjectActionItem> records{
        photo("early", "2025-03-05T08:00:00Z", "2025-03-05T08:00:00Z"),
        visit("first", "2025-03-05T09:00:00Z", "2025-03-05T09:00:00Z"),
        photo("later", "2025-03-05T09:30:00Z", "2025-03-05T09:30:00Z"),
        photo("tagged", "2025-03-05T09:40:00Z", "2025-03-05T09:40:00Z", {QStringLiteral("site-report:first")}),
        photo("raised-that-day", "2025-03-05T09:45:00Z", "2025-03-06T08:00:00Z"),
        photo("after-save", "2025-03-05T12:00:00Z", "2025-03-05T12:00:00Z"),
        photo("other-day", "2025-03-04T09:30:00Z", "2025-03-04T09:30:00Z"),
        record("not-a-photo", QStringLiteral("Action"), "2025-03-05T09:30:00Z", "2025-03-05T09:30:00Z"),
    };
    // The report date chooses the day; the save moment decides which records already count. The
    // two differ when a report is written up later.
    struct Case {
        const char* name;
        const char* reportDate;
        const char* saveMoment;
        QStringList ids;
    };
    // Saved at 11:00, the second report starts after the 09:00 one and gets only "later". Saved
    // two days on, a report dated 07:00 still skips "early", so the earlier report is looked for
    // before the save moment and not before the report date. For the 4th, saved on the 5th at
    // 09:15, the 09:00 report is no limit because it belongs to another day.
    const QList<Case> cases{
        {"second report of the day", "2025-03-05T11:00:00Z", "2025-03-05T11:00:00Z", {"later"}},
        {"first report of the day", "2025-03-05T08:30:00Z", "2025-03-05T08:30:00Z", {"early"}},
        {"earlier day, saved later", "2025-03-05T07:00:00Z", "2025-03-07T09:00:00Z", {"later", "raised-that-day", "after-save"}},
        {"a day without photos", "2025-03-10T09:00:00Z", "2025-03-10T09:00:00Z", {}},
        {"the day before", "2025-03-04T18:00:00Z", "2025-03-05T09:15:00Z", {"other-day"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mobileSiteReportPhotoIds(records, at(c.reportDate), at(c.saveMoment)), c.ids);
    }
}

TEST(SiteVisitListTest, reportsOrderByWeekThenDayThenCreation) {
    ProjectActionItem week3 = visit("w3", "2025-03-20T09:00:00Z", "2025-03-20T09:00:00Z");
    week3.title = QStringLiteral("Week 3 - Progress meeting - 20/03/2025");
    ProjectActionItem week12 = visit("w12", "2025-03-01T09:00:00Z", "2025-03-01T09:00:00Z");
    week12.title = QStringLiteral("Week 12 - Progress meeting - 01/03/2025");
    // Has the latest day of all but neither a week in its title nor a reference, so it must still
    // come last.
    ProjectActionItem none = visit("none", "2025-04-01T09:00:00Z", "2025-04-01T09:00:00Z");
    none.title = QStringLiteral("Progress meeting - 01/04/2025");
    ProjectActionItem sn4 = visit("sn4", "2025-01-01T09:00:00Z", "2025-01-01T09:00:00Z");
    sn4.title = QStringLiteral("Progress meeting");
    // With no week in the title, the number in the reference stands in for it: SN-004 places this
    // report as week 4, between 12 and 3.
    sn4.reference = QStringLiteral("SN-004");
    // The copies keep the title dated 20/03, so their order can come only from the raised and
    // created times.
    ProjectActionItem week3Later = week3;
    week3Later.id = QStringLiteral("w3-next-day");
    week3Later.raisedAt = at("2025-03-21T09:00:00Z");
    ProjectActionItem week3SameDayLater = week3;
    week3SameDayLater.id = QStringLiteral("w3-created-later");
    week3SameDayLater.createdAt = at("2025-03-20T15:00:00Z");

    // The plain week 3 report stands before the two that must overtake it, so a stable sort with a
    // comparison that called them equal would fail.
    QList<ProjectActionItem> reports{none, week3, sn4, week12, week3Later, week3SameDayLater};
    // The comparison is negative when its first argument belongs higher in the list. Week, day and
    // creation all run from highest or newest down.
    std::stable_sort(reports.begin(), reports.end(),
                     [](const auto& a, const auto& b) { return compareMobileSiteReports(a, b) < 0; });
    EXPECT_EQ(idsOf(reports), (QStringList{"w12", "sn4", "w3-next-day", "w3-created-later", "w3", "none"}));
    EXPECT_EQ(mobileSiteReportWeekNumber(sn4), 4);
}

TEST(SiteVisitListTest, notesAreTheTaggedRecordsWithoutProgrammeHistoryOldestFirst) {
    const ProjectActionItem report = visit("r1", "2025-03-05T09:00:00Z", "2025-03-05T09:00:00Z");
    ProjectActionItem later = record("later", QStringLiteral("Action"), "2025-03-05T09:00:00Z", "2025-03-05T11:00:00Z");
    later.tags = {QStringLiteral("site-report:r1")};
    ProjectActionItem earlier = record("earlier", QStringLiteral("Site note"), "2025-03-05T09:00:00Z", "2025-03-05T10:00:00Z");
    earlier.tags = {QStringLiteral("mobile"), QStringLiteral("site-report:r1")};
    // Tagged to the report like the notes, so only its category keeps it out.
    ProjectActionItem history = record("history", QStringLiteral("Programme update"), "2025-03-05T09:00:00Z",
                                       "2025-03-05T09:30:00Z");
    history.tags = {QStringLiteral("site-report:r1")};
    ProjectActionItem otherReport = record("other", QStringLiteral("Site note"), "2025-03-05T09:00:00Z", "2025-03-05T09:30:00Z");
    // "site-report:r1" is the beginning of this tag, so a prefix match would wrongly take in the
    // notes of report r10.
    otherReport.tags = {QStringLiteral("site-report:r10")};
    // Input is out of order on purpose: creation at 10:00 comes before 11:00. The report is in the
    // list too and is not one of its own notes.
    EXPECT_EQ(idsOf(siteReportItems({later, history, earlier, otherReport, report}, report)),
              (QStringList{"earlier", "later"}));
}

TEST(SiteVisitCarriedTest, carriedMattersFollowTheSevenConditions) {
    // Raised at 09:00 but created at 12:00, so a rule that used the wrong one of the two would
    // give a different answer in the closing cases.
    const ProjectActionItem report = visit("r1", "2025-03-05T09:00:00Z", "2025-03-05T12:00:00Z");
    struct Case {
        const char* name;
        ProjectActionItem item;
        bool carried;
    };
    auto make = [](const char* id, const char* category, const char* raised = "2025-03-01T09:00:00Z") {
        return record(QString::fromLatin1(id), QString::fromLatin1(category), raised, "2025-03-01T09:00:00Z");
    };
    ProjectActionItem tagged = make("tagged", "Action");
    tagged.tags = {QStringLiteral("site-report:r1")};
    ProjectActionItem closedBefore = make("closed-before", "RFI");
    closedBefore.status = QStringLiteral("Closed");
    // One second before the report was created, so the matter was already settled and is left out.
    // The copy below is updated at exactly 12:00:00 and is carried, which puts the boundary itself
    // on the carried side.
    closedBefore.updatedAt = at("2025-03-05T11:59:59Z");
    ProjectActionItem closedAfter = closedBefore;
    closedAfter.id = QStringLiteral("closed-after");
    closedAfter.updatedAt = at("2025-03-05T12:00:00Z");
    ProjectActionItem approvedBefore = make("approved-before", "Variation");
    // The spaces check that a status is trimmed before it is compared; a category is not, as the "
    // Action" case shows.
    approvedBefore.status = QStringLiteral(" Approved ");
    approvedBefore.updatedAt = at("2025-03-04T12:00:00Z");
    ProjectActionItem withPhoto = make("with-photo", "Action");
    withPhoto.photoUrls = {QStringLiteral("data:image/jpeg;base64,AAAA")};
    ProjectActionItem dueNote = make("due-note", "Site note");
    dueNote.dueAt = at("2025-03-02T09:00:00Z");
    // Categories match in any case but only without padding. Being raised is judged by day: 20:00
    // on the report day is later than the report's creation and is still carried, while the next
    // morning is not. A due date does not turn a site note into a matter.
    const QList<Case> cases{
        {"open action from before", make("open", "Action"), true},
        {"capitalised category", make("upper", "ACTION"), true},
        {"each matter category", make("pe", "potential event"), true},
        {"early warning", make("ew", "Early warning"), true},
        {"h&s", make("hs", "H&S"), true},
        {"leading blank", make("blank", " Action"), false},
        {"raised on the report day", make("same-day", "Action", "2025-03-05T20:00:00Z"), true},
        {"raised the next day", make("next-day", "Action", "2025-03-06T08:00:00Z"), false},
        {"tagged to this meeting", tagged, false},
        {"closed before the report was created", closedBefore, false},
        {"closed after the report was created", closedAfter, true},
        {"settled status before", approvedBefore, false},
        {"a photo record", withPhoto, false},
        {"a site note with a due date", dueNote, false},
        {"another report", visit("r0", "2025-03-01T09:00:00Z", "2025-03-01T09:00:00Z"), false},
        {"the report itself", report, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The report is passed along with the item, so a count of 1 also shows that it did not add
        // itself.
        EXPECT_EQ(carriedForwardItems({c.item, report}, report).size(), c.carried ? 1 : 0);
    }
    // This item was carried above although its status is settled. The status alone does not drop a
    // matter; the time of its last update has to be before the report as well.
    EXPECT_TRUE(isResolvedForCarryForward(closedAfter));
}

// Compares the overview with the single-report functions over 126 generated records, so a change
// to a rule in one place only makes the counts disagree.
TEST(SiteVisitListTest, overviewCountsEqualEachReportsNotesAndCarriedMatters) {
    QList<ProjectActionItem> reports;
    QList<ProjectActionItem> records;
    // Includes categories that are notes but not matters, one in lower case, one with a leading
    // blank and the programme history. With eight categories and four statuses cycling on one
    // counter, each category meets a single status, such as Action with Open and RFI with Closed;
    // adding to either list changes those pairs.
    const QStringList categories{"Action", "RFI", "Site note", "h&s", " Action", "Photo evidence", "Programme update", "Variation"};
    const QStringList statuses{"Open", "Closed", "Approved", "Response provided"};
    for (int r = 0; r < 6; ++r) {
        // Padded to two digits to keep the timestamp valid: the six reports fall on the 1st, 4th,
        // 7th, 10th, 13th and 16th.
        const QString day = QStringLiteral("2025-03-%1T09:00:00Z").arg(r * 3 + 1, 2, 10, QChar(u'0'));
        // The temporary byte arrays live until the end of the full expression, so the pointers
        // stay valid during the call.
        ProjectActionItem report = visit(QStringLiteral("r%1").arg(r), day.toLatin1().constData(), day.toLatin1().constData());
        reports.append(report);
        records.append(report);
    }
    for (int n = 0; n < 120; ++n) {
        const QString day = QStringLiteral("2025-03-%1T10:00:00Z").arg(n % 20 + 1, 2, 10, QChar(u'0'));
        ProjectActionItem item = record(QStringLiteral("x%1").arg(n), categories[n % categories.size()], day.toLatin1().constData(),
                                        day.toLatin1().constData());
        item.status = statuses[n % statuses.size()];
        // Moves the last update zero to six days past creation, so that settled records fall on
        // both sides of the reports' creation times.
        item.updatedAt = item.createdAt.addSeconds(qint64(n % 7) * 86400);
        // Multiples of 3 leave 0 or 3 when divided by 6, so only r0 and r3 get tagged records; the
        // other reports check a count of zero notes.
        if (n % 3 == 0) {
            item.tags = {QStringLiteral("site-report:r%1").arg(n % 6)};
        }
        if (n % 10 == 0) {
            item.photoUrls = {QStringLiteral("data:image/jpeg;base64,AAAA")};
        }
        records.append(item);
    }
    // The counts come back by position, so entry r belongs to reports[r].
    const MobileSiteReportsOverview overview = mobileSiteReportsOverview(reports, records);
    int notesSum = 0;
    int carriedSum = 0;
    for (int r = 0; r < reports.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(overview.notes[r], siteReportItems(records, reports[r]).size());
        EXPECT_EQ(overview.carried[r], carriedForwardItems(records, reports[r]).size());
        notesSum += overview.notes[r];
        carriedSum += overview.carried[r];
    }
    EXPECT_EQ(overview.notesSum, notesSum);
    EXPECT_EQ(overview.carriedSum, carriedSum);
    // Without these two lines, an overview and functions that all returned nothing would agree and
    // pass.
    EXPECT_GT(carriedSum, 0);
    EXPECT_GT(notesSum, 0);
}

TEST(SiteVisitCarriedTest, carriedMattersSortByDueDateElseCreation) {
    const ProjectActionItem report = visit("r1", "2025-03-05T09:00:00Z", "2025-03-05T12:00:00Z");
    ProjectActionItem due = record("due", QStringLiteral("Action"), "2025-03-01T09:00:00Z", "2025-03-04T09:00:00Z");
    // Due on the 2nd although created on the 4th. The due date decides, so it goes between the
    // records created on the 1st and the 3rd; by creation it would be last.
    due.dueAt = at("2025-03-02T09:00:00Z");
    const ProjectActionItem created = record("created", QStringLiteral("RFI"), "2025-03-01T09:00:00Z", "2025-03-03T09:00:00Z");
    const ProjectActionItem first = record("first", QStringLiteral("RFI"), "2025-03-01T09:00:00Z", "2025-03-01T09:00:00Z");
    EXPECT_EQ(idsOf(carriedForwardItems({created, due, first, report}, report)), (QStringList{"first", "due", "created"}));
}

TEST(SiteVisitCarriedTest, ownerGroupsOrderNamesWithoutCaseAndUnassignedLast) {
    auto make = [](const char* id, std::optional<QString> name, QString type, const char* due = nullptr) {
        ProjectActionItem item = record(QString::fromLatin1(id), QStringLiteral("Action"), "2025-03-01T09:00:00Z",
                                        "2025-03-01T09:00:00Z");
        item.ownerName = name;
        item.ownerType = type;
        // The due text is optional, and at() needs a text that parses.
        if (due) {
            item.dueAt = at(due);
        }
        return item;
    };
    // The two spellings of apex merge once trimmed, and the earlier due date goes first inside the
    // group. Without a name the owner type names the group, as with "TBC / under review". With
    // neither, a due date still brings the record in under "Unassigned"; the record called
    // "unowned" has no due date either and appears nowhere.
    const QList<ProjectActionItem> items{
        make("zeta", QStringLiteral("Zeta Ltd"), QStringLiteral("Contractor")),
        make("apex-late", QStringLiteral("apex"), QStringLiteral(""), "2025-03-09T09:00:00Z"),
        make("apex-early", QStringLiteral(" apex "), QStringLiteral(""), "2025-03-02T09:00:00Z"),
        make("tbc", std::nullopt, QStringLiteral("TBC / under review")),
        make("unowned", std::nullopt, QStringLiteral(" ")),
        make("unassigned-due", std::nullopt, QStringLiteral(""), "2025-03-03T09:00:00Z"),
        make("bravo", QStringLiteral("Bravo"), QStringLiteral("")),
    };
    const MobileRecordGroups groups = groupOwnerActions(items);
    QStringList names;
    for (const auto& [name, members] : groups) {
        names.append(name + QStringLiteral(":") + idsOf(members).join(u','));
    }
    // Comparing with case would put "apex" after "Zeta Ltd". "Unassigned" is placed at the end by
    // rule, since by its letters it would come before Zeta.
    EXPECT_EQ(names, (QStringList{"apex:apex-early,apex-late", "Bravo:bravo", "TBC / under review:tbc", "Zeta Ltd:zeta",
                                  "Unassigned:unassigned-due"}));
    // Has a name and an owner type, so only the category can make it fail.
    ProjectActionItem note = make("note", QStringLiteral("Sam"), QStringLiteral("Contractor"));
    note.category = QStringLiteral("Site note");
    EXPECT_FALSE(isOwnerActionItem(note));
}

TEST(SiteVisitDetailTest, notesGroupBySixCategoriesNewestFirst) {
    auto make = [](const char* id, const char* category, const char* created) {
        return record(QString::fromLatin1(id), QString::fromLatin1(category), "2025-03-05T09:00:00Z", created);
    };
    // The input starts with H&S, yet site notes come first in the result, so groups follow a fixed
    // order. Photo evidence, the padded category and the programme history fall into no group, and
    // categories without records get no empty group.
    const MobileRecordGroups groups = groupSiteRecords({
        make("hs", "H&S", "2025-03-05T09:00:00Z"),
        make("note-old", "site note", "2025-03-05T09:00:00Z"),
        make("note-new", "Site note", "2025-03-05T10:00:00Z"),
        make("rfi", "RFI", "2025-03-05T09:00:00Z"),
        make("photo", "Photo evidence", "2025-03-05T09:00:00Z"),
        make("padded", " Action", "2025-03-05T09:00:00Z"),
        make("history", "Programme update", "2025-03-05T09:00:00Z"),
    });
    QStringList shown;
    for (const auto& [category, members] : groups) {
        shown.append(categoryReportHeading(category) + QStringLiteral(":") + idsOf(members).join(u','));
    }
    // Inside a group the newest comes first, the reverse of the order siteReportItems gives. Both
    // spellings of site note share one group.
    EXPECT_EQ(shown, (QStringList{"Site Notes:note-new,note-old", "RFIs:rfi", "H&S:hs"}));
    // Early warning shares its heading with potential event, and a category without a heading of
    // its own, such as Weather, is shown as it is.
    const QList<std::pair<QString, QString>> headings{{"Action", "Actions"}, {"Variation", "Variations"},
                                                      {"Potential event", "Potential Events"},
                                                      {"Early warning", "Potential Events"}, {"Weather", "Weather"}};
    for (const auto& [category, heading] : headings) {
        EXPECT_EQ(categoryReportHeading(category), heading);
    }
}

TEST(SiteVisitDetailTest, rowChipsShowDistinctTradesOrTheCleanedOwner) {
    ProjectActionItem trades = record("t", QStringLiteral("Site note"), "2025-03-05T09:00:00Z", "2025-03-05T09:00:00Z");
    // The prefix matches in any case, the name after it is trimmed, a blank name is dropped, and a
    // repeated trade is listed once at its first place.
    trades.tags = {QStringLiteral("trade: Electrical"), QStringLiteral("TRADE:Electrical"), QStringLiteral("trade:  "),
                   QStringLiteral("trade:Plumbing")};
    EXPECT_EQ(mobileTradeNames(trades), (QStringList{"Electrical", "Plumbing"}));
    struct Case {
        std::optional<QString> name;
        std::optional<QString> company;
        QString text;
    };
    // "TBC" in any case counts as no value, so the company stands alone beside it. Name and
    // company are compared after trimming: " Sam " and "Sam" show once, while two different texts
    // are joined by a middle dot.
    const QList<Case> cases{{QStringLiteral("TBC"), QStringLiteral(" Apex Ltd "), "Apex Ltd"},
                            {std::nullopt, QStringLiteral("  "), ""},
                            {QStringLiteral(" Sam "), QStringLiteral("Sam"), "Sam"},
                            {QStringLiteral("Sam"), QStringLiteral("Apex"), "Sam · Apex"},
                            {QStringLiteral("tbc"), QStringLiteral("Tbc"), ""}};
    for (const Case& c : cases) {
        ProjectActionItem item = trades;
        item.ownerName = c.name;
        item.ownerCompany = c.company;
        EXPECT_EQ(mobileCompactOwnerText(item), c.text);
    }
}

TEST(SiteVisitDetailTest, healthSafetyScoreReadsTheNewestEntry) {
    struct Case {
        Json score;
        std::optional<int> expected;
    };
    // Numbers round with halves away from zero: 84.5 gives 85 and -2.5 gives -3. Text is stricter
    // and must be a whole number, so "90" is read but "84.6" is not rounded.
    const QList<Case> cases{{Json(84.6), 85}, {Json(84.5), 85}, {Json(-2.5), -3}, {Json(90), 90}, {Json("90"), 90},
                            {Json("90%"), std::nullopt}, {Json("84.6"), std::nullopt}, {Json(nullptr), std::nullopt}};
    for (const Case& c : cases) {
        ProjectActionItem item = record("hs", QStringLiteral("H&S"), "2025-03-05T09:00:00Z", "2025-03-05T09:00:00Z");
        Json older = Json::object();
        older["type"] = "health-safety-meta";
        // A usable score in the older entry shows that there is no falling back: when the newest
        // score cannot be read, the result is absent and not 10.
        older["score"] = 10;
        Json newer = Json::object();
        newer["type"] = "health-safety-meta";
        newer["score"] = c.score;
        item.clientJournal = {older, newer};
        EXPECT_EQ(mobileHealthSafetyScore(item), c.expected) << c.score.dump();
    }
    EXPECT_EQ(mobileHealthSafetyScore(record("x", QStringLiteral("H&S"), "2025-03-05T09:00:00Z", "2025-03-05T09:00:00Z")),
              std::nullopt);
}

TEST(SiteVisitDetailTest, responseHistoryReadsEachShownEntryAndTheClientCommentOnce) {
    // Its parameter type turns each brace list into a Json value before it goes into the journal
    // list.
    auto entry = [](Json fields) { return fields; };
    struct Case {
        const char* name;
        QList<Json> journal;
        std::optional<QString> clientComment;
        QString text;
    };
    // Each entry is one line of parts joined by " | ", with missing parts left out. The type,
    // trimmed and in any case, picks the heading: contractor, client, or "Review update" for
    // anything else, even the number 7. A client entry with the verbal method gets a heading of
    // its own. Programme snapshots, reviewed submissions and entries that are not objects give no
    // line.
    const QList<Case> cases{
        {"nothing", {}, std::nullopt, "No response history recorded."},
        {"each heading",
         {entry({{"type", "contractor"}, {"status", " Open "}, {"comment", "Chased"}, {"responder", "Sam"},
                 {"created_at", "2025-03-05T09:30:00Z"}}),
          entry({{"type", " Client "}, {"status", "Approved"}}), entry({{"type", "health-safety-meta"}, {"score", 90}})},
         std::nullopt,
         "Contractor update | Status: Open | Comment: Chased | By: Sam | Logged: 05/03/25 09:30\nClient response | Status: Approved\nReview update"},
        {"verbal sign-off", {entry({{"type", "client"}, {"response_method", "verbal"}, {"status", "Signed off"}})}, std::nullopt,
         "Verbal client sign-off | Status: Signed off"},
        {"skipped and malformed entries",
         {entry({{"type", "programme_snapshot"}}), entry({{"type", "mobile-client-submission-reviewed"}}), Json("text"),
          entry({{"type", 7}, {"comment", "Odd"}})},
         std::nullopt, "Review update | Comment: Odd"},
        {"client comment already in the journal", {entry({{"type", "client"}, {"comment", " Fine "}})}, QStringLiteral("Fine"),
         "Client response | Comment: Fine"},
        {"client comment added last", {entry({{"type", "Client"}, {"comment", "Fine"}})}, QStringLiteral(" Fine "),
         "Client response | Comment: Fine\nClient response | Status: Pending | Comment: Fine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectActionItem item = record("r", QStringLiteral("RFI"), "2025-03-05T09:00:00Z", "2025-03-05T09:00:00Z");
        item.clientJournal = c.journal;
        // The record's own client comment is added as a last line unless the journal already holds
        // it. Journal text " Fine " under "client" matches "Fine", so it appears once. Under
        // "Client", with the padding on the record's side, it gets its own line with the status
        // Pending.
        item.clientComment = c.clientComment;
        EXPECT_EQ(mobileJournalText(item), c.text);
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
