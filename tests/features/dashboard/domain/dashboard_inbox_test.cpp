// The dashboard inbox: which reply of a site record counts, who it is from, what it is called and
// where it leads; the last 30 days' changes; the commercial answers and forecast lines; and the
// alerts made of them all: newest first, one per group, reviewed groups left out, 20 at most.
#include "features/dashboard/domain/dashboard_inbox.h"

#include "support/fake_clock.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using corvane::actions::ProjectActionItem;
using corvane::commercial::CommercialClientSubmissionSummary;
using corvane::commercial::CommercialStatementSummary;
using corvane::programme::ProgrammeTask;

namespace {
namespace CORVANE_UNIT_ID {

// Now is Friday 1 May 2026, 09:00 in London (08:00 UTC).
struct InboxNow {
    // Declared before the clock because members are set up in this order, and the clock's text has
    // no zone mark: it must be read as London time, 09:00 there being 08:00 UTC.
    corvane::testing::ZoneScope london{"Europe/London"};
    corvane::testing::FakeClock clock{DateTime::parse(QStringLiteral("2026-05-01T09:00:00")).value()};

    // Tests that never ask for the time still hold an InboxNow, as it also keeps London the local
    // zone while their records and expected times are built.
    DateTime now() const { return clock.now(); }
};

// A text ending in Z is a UTC instant, one without it is local time. Under InboxNow
// "2026-04-01T09:00:00" is therefore 08:00 UTC, which matters when a test places a change close to
// the cut-off.
DateTime inboxAt(const char* text) {
    return DateTime::parse(QString::fromUtf8(text)).value();
}

// Builds one journal entry. A null type or time leaves the key out altogether, whereas status,
// signature and responder are written even when blank, so a test can tell a missing value from an
// empty one.
Json inboxReply(const char* type, const char* createdAt, const char* status = "", const char* signature = "",
           const char* responder = "") {
    Json entry = Json::object();
    if (type) {
        entry["type"] = type;
    }
    if (createdAt) {
        entry["created_at"] = createdAt;
    }
    entry["status"] = status;
    entry["signature"] = signature;
    entry["responder"] = responder;
    return entry;
}

// A record with no reply and no recent change: its journal and response time stay unset. A test
// then adds just the part it is about, and nothing else of the record turns up in the results.
ProjectActionItem inboxRecord(const char* id, const char* category, const char* title = "Check the hoarding") {
    ProjectActionItem item;
    item.id = QString::fromUtf8(id);
    item.projectId = QStringLiteral("p1");
    item.category = QString::fromUtf8(category);
    item.title = QString::fromUtf8(title);
    item.status = QStringLiteral("Open");
    // A reply can also be read from the client columns, so this one is cleared; a record without a
    // journal then has no reply at all, as r4 below expects.
    item.clientStatus = QString();
    // Four months before the test's now and so outside the thirty days of linked updates. It is
    // also the last resort for the time of a reply that has none, as the "Skip bay" case shows.
    item.updatedAt = inboxAt("2026-01-01T12:00:00");
    return item;
}

// Id and name are parameters because the tests tell projects apart by both: the id goes into
// routes and group keys, the name into alert titles.
projects::Project inboxProject(const char* id = "p1", const char* name = "Mill Lane") {
    projects::Project project;
    project.id = QString::fromUtf8(id);
    project.projectName = QString::fromUtf8(name);
    return project;
}

// The records are taken by value and moved into the row. Programme tasks stay empty, so a test
// about them sets them on the returned row.
DashboardFeatureProjectRow inboxRow(QList<ProjectActionItem> records, const projects::Project& project = inboxProject()) {
    DashboardFeatureProjectRow row;
    row.project = project;
    row.actionItems = std::move(records);
    return row;
}

DashboardFeatureSummary inboxSummaryOf(QList<DashboardFeatureProjectRow> rows) {
    DashboardFeatureSummary summary;
    summary.rows = std::move(rows);
    return summary;
}

// Made without a statement document, so client answers, the forecast time and the forecast cost
// are filled in by each test that needs them.
CommercialStatementSummary inboxStatementOf(const projects::Project& project) {
    return CommercialStatementSummary::fromProjectAndJson(project, std::nullopt);
}

// Keeps the order of the alerts, so that one comparison checks which alerts are there and how they
// are sorted.
QStringList inboxTitlesOf(const QList<DashboardInboxAlert>& alerts) {
    QStringList titles;
    for (const DashboardInboxAlert& alert : alerts) {
        titles << alert.notification.title;
    }
    return titles;
}

TEST(DashboardLatestExternalReply, takesTheNewestClientOrTradeEntryElseTheClientColumns) {
    const InboxNow now;
    ProjectActionItem replied = inboxRecord("r1", "Action");
    // The counted entries are those of 1, 3 and 2 April, so the trade one of the 3rd wins although
    // it is neither first nor last. The contractor's entry of the 9th and the typeless one of the
    // 10th are later and would win if they counted.
    replied.clientJournal = {
        inboxReply("client", "2026-04-01T10:00:00Z", "Accepted"),
        inboxReply(" TRADE ", "2026-04-03T10:00:00Z", "Fixed"),
        inboxReply("contractor", "2026-04-09T10:00:00Z", "Chased"),
        inboxReply("client", "2026-04-02T10:00:00Z", "Queried"),
        inboxReply(nullptr, "2026-04-10T10:00:00Z", "No type"),
    };
    EXPECT_EQ(json::text(json::member(*dashboardLatestExternalReply(replied), "status")), QStringLiteral("Fixed"))
        << "type trimmed and lower-cased; contractor and typeless entries never count";

    ProjectActionItem unreadableTimes = inboxRecord("r2", "Action");
    // The first two entries both stand at the start of 1970 and the third an hour before it, so a
    // readable time can still lose to an unreadable one. Of the two equals the earlier in the
    // journal is taken, hence "First".
    unreadableTimes.clientJournal = {inboxReply("client", "yesterday", "First"), inboxReply("client", nullptr, "Second"),
                                     inboxReply("client", "1969-12-31T23:00:00Z", "Before 1970")};
    EXPECT_EQ(json::text(json::member(*dashboardLatestExternalReply(unreadableTimes), "status")),
              QStringLiteral("First"))
        << "unreadable and missing times count as the start of 1970, and equal times keep journal order";

    // With an empty journal the reply is put together from the client columns, in the shape of a
    // journal entry, so code that reads replies need not know where one came from.
    ProjectActionItem columnsOnly = inboxRecord("r3", "Action");
    columnsOnly.clientStatus = QStringLiteral("Approved");
    columnsOnly.clientResponder = QStringLiteral("J. Client");
    columnsOnly.clientRespondedAt = inboxAt("2026-04-20T08:30:00Z");
    const auto fromColumns = dashboardLatestExternalReply(columnsOnly);
    ASSERT_TRUE(fromColumns) << "a record loaded without its journal still has its reply";
    // Comparing the whole text pins the order of the keys, the null signature (the columns hold a
    // responder but no signature) and the time written back in UTC with its Z.
    EXPECT_EQ(json::dump(*fromColumns),
              QStringLiteral(R"({"type":"client","status":"Approved","responder":"J. Client","signature":null,)"
                             R"("created_at":"2026-04-20T08:30:00Z"})"));

    EXPECT_FALSE(dashboardLatestExternalReply(inboxRecord("r4", "Action"))) << "no reply at all";
}

TEST(DashboardSnagListLabel, namesTheListOfTheLastSnagMetaEntry) {
    const InboxNow now;
    // Takes the fields by value and adds the type that marks the entry as list details, so each
    // case below states just the fields it is about.
    auto meta = [](Json fields) {
        fields["type"] = "snag-meta";
        return fields;
    };
    // The label is chosen in steps: a title that is not blank, trimmed, wins over the type;
    // otherwise the type is used, with the date added if it can be read; with neither there is no
    // label. In the last case the client reply in between is passed over and the title "Old" is
    // not carried into the later entry, which has a type alone.
    const struct {
        const char* name;
        QList<Json> journal;
        std::optional<QString> label;
    } cases[] = {
        {"no meta", {}, std::nullopt},
        {"title", {meta({{"list_title", "  Level 2 walk  "}, {"list_type", "Handover"}})}, QStringLiteral("Level 2 walk")},
        {"type and date",
         {meta({{"list_title", " "}, {"list_type", " Handover "}, {"list_date", "2024-03-05"}})},
         QStringLiteral("Handover snag list - 5 Mar 24")},
        {"type, unreadable date", {meta({{"list_type", "Pre-handover"}, {"list_date", "soon"}})},
         QStringLiteral("Pre-handover snag list")},
        {"neither", {meta({{"list_title", ""}, {"list_type", "  "}})}, std::nullopt},
        {"last one wins",
         {meta({{"list_title", "Old"}}), inboxReply("client", "2026-04-01T10:00:00Z"), meta({{"list_type", "Defects"}})},
         QStringLiteral("Defects snag list")},
    };
    // An empty optional is compared like a label, so the cases without one need no check of their
    // own.
    for (const auto& testCase : cases) {
        ProjectActionItem snag = inboxRecord("s", "Snag");
        snag.clientJournal = testCase.journal;
        EXPECT_EQ(dashboardSnagListLabel(snag), testCase.label) << testCase.name;
    }
}

TEST(DashboardClientSubmission, namesWhoAnsweredWhatItIsAndWhereItOpens) {
    const InboxNow now;
    const projects::Project project = inboxProject();

    // The list label, "Handover snag list - 28 Apr 26", replaces the record's own title "Door
    // closer". The signature is preferred to the responder and trimmed, giving "Ann Signed" rather
    // than "Ann".
    ProjectActionItem snag = inboxRecord("s1", "Snag", "Door closer");
    snag.clientJournal = {Json{{"type", "snag-meta"}, {"list_type", "Handover"}, {"list_date", "2026-04-28"}},
                          inboxReply("client", "2026-04-29T14:07:31.250Z", "Rejected", " Ann Signed ", "Ann")};
    // A trade reply sets the source label by itself, "Trade snag reply" even on an Action record,
    // while the route still follows the record's category and leads to the actions. Blank names
    // end in "Trade" and a blank status in "Submitted".
    ProjectActionItem tradeOnNothing = inboxRecord("t1", "Action", "Make good");
    tradeOnNothing.clientJournal = {inboxReply("trade", "2026-04-29T10:00:00Z", " ", " ", "")};
    // With a blank signature the reply's responder is next in line, trimmed to "Bob".
    ProjectActionItem rfi = inboxRecord("q1", "RFI", "Window head detail");
    rfi.clientJournal = {inboxReply("client", "2026-04-29T10:00:00Z", "", "", " Bob ")};
    // Each part falls back on its own: the entry's time cannot be read, so the record's response
    // time of 27 April is used, and its names are blank, so the record's responder is. With no
    // status in either place the detail is "Submitted".
    ProjectActionItem emptyStatuses = inboxRecord("a1", "Action", "Fence line");
    emptyStatuses.clientResponder = QStringLiteral(" Carol ");
    emptyStatuses.clientJournal = {inboxReply("client", "not a time", "", "", "")};
    emptyStatuses.clientRespondedAt = inboxAt("2026-04-27T09:00:00Z");
    // The last fallbacks: no time in the entry and no response time, so the record's change time
    // of 1 January stands in. The blank status of the entry gives way to the record's, trimmed to
    // "Noted", and the missing name becomes "Client".
    ProjectActionItem noTimes = inboxRecord("a2", "Action", "Skip bay");
    noTimes.clientStatus = QStringLiteral(" Noted ");
    noTimes.clientJournal = {inboxReply("client", nullptr)};

    const struct {
        const char* name;
        ProjectActionItem item;
        // The values stand in the order project id, project name, time, submitter, source label,
        // title, detail, route.
        DashboardClientSubmission expected;
    } cases[] = {
        {"client reply on a snag", snag,
         {"p1", "Mill Lane", inboxAt("2026-04-29T14:07:31.250Z"), "Ann Signed", "Snag list",
          "Handover snag list - 28 Apr 26", "Rejected", "/projects/p1/snag-list"}},
        {"trade reply without names or status", tradeOnNothing,
         {"p1", "Mill Lane", inboxAt("2026-04-29T10:00:00Z"), "Trade", "Trade snag reply", "Make good", "Submitted",
          "/projects/p1/actions"}},
        {"client reply on an RFI", rfi,
         {"p1", "Mill Lane", inboxAt("2026-04-29T10:00:00Z"), "Bob", "RFI schedule", "Window head detail", "Submitted",
          "/projects/p1/actions"}},
        {"unreadable time, record's responder", emptyStatuses,
         {"p1", "Mill Lane", inboxAt("2026-04-27T09:00:00Z"), "Carol", "Action tracker", "Fence line", "Submitted",
          "/projects/p1/actions"}},
        {"no time at all, record's client status", noTimes,
         {"p1", "Mill Lane", inboxAt("2026-01-01T12:00:00"), "Client", "Action tracker", "Skip bay", "Noted",
          "/projects/p1/actions"}},
    };
    for (const auto& testCase : cases) {
        // Compares the whole submission, so a case fails if one fallback takes a value from the
        // wrong place, even when the rest is right.
        EXPECT_EQ(DashboardClientSubmission::action(testCase.item, project), testCase.expected) << testCase.name;
    }
    EXPECT_FALSE(DashboardClientSubmission::action(inboxRecord("n", "Action"), project)) << "nothing answered";
}

TEST(DashboardClientSubmission, groupsByProjectKindTitleMinuteAndSubmitter) {
    const InboxNow now;
    // Detail and route are not part of the key: two answers that differ in status alone fall into
    // one group. The time is cut down to its minute, not rounded, so 14:07:59.999 gives
    // 14:07:00.000.
    DashboardClientSubmission submission{"p1", "Mill Lane", inboxAt("2024-03-05T14:07:59.999Z"), "Ann", "Snag list",
                                         "Handover", "Open", "/projects/p1/snag-list"};
    EXPECT_EQ(submission.groupKey(), QStringLiteral("p1|Snag list|Handover|2024-03-05T14:07:00.000|Ann"))
        << "a UTC time keys by its own UTC minute";
    // In July London is an hour ahead of UTC, so this is 13:07 UTC. The key keeps 14:07, which
    // shows that the time is not converted before it is cut.
    submission.createdAt = inboxAt("2024-07-05T14:07:12");
    EXPECT_EQ(submission.groupKey(), QStringLiteral("p1|Snag list|Handover|2024-07-05T14:07:00.000|Ann"))
        << "a local time by its local minute";
}

TEST(DashboardFeatureSummaryClientSubmissions, giveOneSubmissionPerRecordAndOnePerGroupNewestFirst) {
    const InboxNow now;
    // The newest reply stands in the middle of the journal, so taking the first or the last entry
    // would give another detail.
    ProjectActionItem several = inboxRecord("a", "Action", "Fence line");
    several.clientJournal = {inboxReply("client", "2026-04-10T10:00:00Z", "First", "Ann"),
                             inboxReply("client", "2026-04-12T10:00:00Z", "Newest", "Ann"),
                             inboxReply("client", "2026-04-11T10:00:00Z", "Middle", "Ann")};
    // The four Gate records carry one title and one submitter, so project and minute alone
    // separate them. 10:15:05 and 10:15:45 are 40 seconds apart and share a key; 10:16:05 is just
    // 20 seconds after the second but has a key of its own.
    ProjectActionItem sameMinute = inboxRecord("b", "Action", "Gate");
    sameMinute.clientJournal = {inboxReply("client", "2026-04-20T10:15:05Z", "Open", "Ann")};
    ProjectActionItem sameMinuteTwin = inboxRecord("c", "Action", "Gate");
    sameMinuteTwin.clientJournal = {inboxReply("client", "2026-04-20T10:15:45Z", "Closed", "Ann")};
    ProjectActionItem minuteLater = inboxRecord("d", "Action", "Gate");
    minuteLater.clientJournal = {inboxReply("client", "2026-04-20T10:16:05Z", "Open", "Ann")};
    ProjectActionItem otherProject = inboxRecord("e", "Action", "Gate");
    otherProject.clientJournal = {inboxReply("client", "2026-04-20T10:15:05Z", "Open", "Ann")};

    const DashboardFeatureProjectRow mill = inboxRow({several, sameMinute, sameMinuteTwin, minuteLater});
    // For a single row the replies are not grouped yet: both Gate replies of 10:15 are still here.
    const QList<DashboardClientSubmission> rowSubmissions = clientSubmissions(mill);
    ASSERT_EQ(rowSubmissions.size(), 4) << "one per replied record, in record order";
    EXPECT_EQ(rowSubmissions[0].detail, QStringLiteral("Newest")) << "several replies: the newest";

    // Grouping and sorting are done over the rows of the whole summary. Five replied records
    // become four submissions, as "Closed" of 10:15:45 takes the place of "Open" of 10:15:05 in
    // Mill Lane, while Oak Yard keeps its own reply of that same second.
    const DashboardFeatureSummary summary =
        inboxSummaryOf({mill, inboxRow({otherProject}, inboxProject("p2", "Oak Yard"))});
    QStringList shown;
    for (const DashboardClientSubmission& submission : clientSubmissions(summary)) {
        shown << submission.projectName + QLatin1Char(' ') + submission.title + QLatin1Char(' ') + submission.detail;
    }
    EXPECT_EQ(shown, (QStringList{"Mill Lane Gate Open", "Mill Lane Gate Closed", "Oak Yard Gate Open",
                                  "Mill Lane Fence line Newest"}))
        << "one minute and one submitter: the newest of the two stands; a minute apart or another project: apart";
}

TEST(DashboardLinkedUpdates, listTheLastThirtyDaysChangesOfRecordsThenTableTasks) {
    const InboxNow now;
    // The id doubles as the title, so an expected title below names the record it came from.
    auto changed = [](const char* id, const char* category, const char* updatedAt) {
        ProjectActionItem item = inboxRecord(id, category, id);
        item.updatedAt = inboxAt(updatedAt);
        return item;
    };
    // The window reaches back 30 days from 1 May 09:00 to 1 April 09:00, London time. This snag
    // lies inside it, and its status "Complete" is shown as "Closed", whereas the diary's "Draft"
    // is shown as it stands.
    ProjectActionItem closedSnag = changed("snag 29 days", "Snag", "2026-04-02T09:00:00");
    closedSnag.status = QStringLiteral("Complete");
    ProjectActionItem diary = changed("diary", "Daily site diary", "2026-04-30T18:00:00");
    diary.status = QStringLiteral("Draft");
    // Deliberately not in order of time: the updates of a row are expected in record order, with
    // the 2 April snag ahead of the 30 April diary. Sorting is left to the code that gathers them.
    DashboardFeatureProjectRow row = inboxRow({
        changed("action 31 days", "Action", "2026-03-31T09:00:00"),
        closedSnag,
        changed("survey", "Site survey", "2026-04-30T12:00:00"),
        diary,
        changed("rfi on the cut-off", "RFI", "2026-04-01T09:00:00"),
        changed("rfi a second after", "RFI", "2026-04-01T09:00:01"),
    });
    ProgrammeTask tableTask;
    tableTask.id = QStringLiteral("t1");
    tableTask.taskName = QStringLiteral("Roof trusses");
    tableTask.progressPercentage = 40;
    tableTask.updatedAt = inboxAt("2026-04-30T07:00:00Z");
    // The three tasks are copies that differ in name and change time, so a wrong pick shows in the
    // title. One has no change time and one was changed on 1 March, outside the window; just "Roof
    // trusses" is left.
    ProgrammeTask stateTask = tableTask;
    stateTask.taskName = QStringLiteral("From the state document");
    stateTask.updatedAt.reset();
    ProgrammeTask oldTask = tableTask;
    oldTask.taskName = QStringLiteral("Old");
    oldTask.updatedAt = inboxAt("2026-03-01T07:00:00Z");
    row.programmeTasks = {stateTask, tableTask, oldTask};

    const QList<DashboardClientSubmission> updates = linkedUpdates(row, now.now());
    // Stops the test if the count is wrong, since the lines below index the list directly. Three
    // of the six records and one of the three tasks remain.
    ASSERT_EQ(updates.size(), 4);
    EXPECT_EQ(updates[0], (DashboardClientSubmission{"p1", "Mill Lane", inboxAt("2026-04-02T09:00:00"),
                                                     "Corvane automation", "Snag", "snag 29 days", "Closed",
                                                     "/projects/p1/snag-list"}))
        << "29 days old counts, 31 does not; a closed record reads Closed";
    EXPECT_EQ(updates[1].sourceLabel, QStringLiteral("Daily site diary")) << "surveys are not listed";
    EXPECT_EQ(updates[1].detail, QStringLiteral("Draft"));
    EXPECT_EQ(updates[2].title, QStringLiteral("rfi a second after")) << "strictly after the cut-off";
    EXPECT_EQ(updates[2].route, QStringLiteral("/projects/p1/actions"));
    // A task has no status text in its update; its progress fills the detail, and its time is kept
    // as the UTC time it was given.
    EXPECT_EQ(updates[3], (DashboardClientSubmission{"p1", "Mill Lane", inboxAt("2026-04-30T07:00:00Z"),
                                                     "Corvane automation", "Programme", "Roof trusses",
                                                     "40% complete", "/projects/p1/programme"}))
        << "only a task from the tasks table carries a change time";
}

TEST(DashboardInboxAlerts, gatherRepliesAnswersChangesAndForecastsNewestFirst) {
    const InboxNow now;
    const projects::Project mill = inboxProject();
    const projects::Project oak = inboxProject("p2", "Oak Yard");

    // The records keep their change time of January, so they add just their replies here and no
    // linked updates.
    ProjectActionItem snag = inboxRecord("s1", "Snag", "Door closer");
    snag.clientJournal = {inboxReply("client", "2026-04-29T10:00:00Z", "Rejected", "Ann")};
    ProjectActionItem rfi = inboxRecord("q1", "RFI", "Window head");
    rfi.clientJournal = {inboxReply("client", "2026-04-28T10:00:00Z", "Answered", "Bob")};
    DashboardFeatureProjectRow millRow = inboxRow({snag, rfi}, mill);
    ProgrammeTask task;
    task.taskName = QStringLiteral("Roof trusses");
    task.progressPercentage = 40;
    task.updatedAt = inboxAt("2026-04-25T10:00:00Z");
    millRow.programmeTasks = {task};

    // The times of replies, answers, forecasts and the task are interleaved on purpose, one for
    // each day from 30 to 24 April, so the expected order comes out only if the sources are merged
    // before sorting.
    CommercialStatementSummary millMoney = inboxStatementOf(mill);
    millMoney.clientSubmissions = {{"Valuation 3", "Approved", "Client QS", inboxAt("2026-04-30T10:00:00Z")}};
    millMoney.cvrUpdatedAt = inboxAt("2026-04-27T10:00:00Z");
    millMoney.cvrForecastCost = Money::fromDecimalText(u"-1234.56");
    // No forecast cost is set here, so the body reads "Updated" where Mill Lane's names the
    // amount. Oak Yard has no row in the summary either: a forecast line needs the project list,
    // not a row.
    CommercialStatementSummary oakMoney = inboxStatementOf(oak);
    oakMoney.cvrUpdatedAt = inboxAt("2026-04-26T10:00:00Z");
    // This project is not in the list passed below. Its forecast of 30 April 11:00 would be the
    // newest alert, but forecast lines are shown for listed projects alone; its client answer
    // still appears, named from the statement itself.
    CommercialStatementSummary strangerMoney = inboxStatementOf(inboxProject("p9", "Not listed"));
    strangerMoney.cvrUpdatedAt = inboxAt("2026-04-30T11:00:00Z");
    strangerMoney.clientSubmissions = {{"Valuation 1", "Queried", "Stranger", inboxAt("2026-04-24T10:00:00Z")}};
    const CommercialPortfolioSummary portfolio{{millMoney, oakMoney, strangerMoney}};

    // The fourth argument is the set of reviewed group keys, empty here, so nothing is held back.
    const QList<DashboardInboxAlert> alerts =
        dashboardInboxAlerts(portfolio, inboxSummaryOf({millRow}), {mill, oak}, {}, now.now());

    // A title joins project name and submission title, a body joins submitter and detail, each
    // with " · ".
    const struct {
        QString title, body, source, route;
    } expected[] = {
        {"Mill Lane · Valuation 3", "Client QS · Approved", "Commercial review", "/projects/p1/commercial"},
        {"Mill Lane · Door closer", "Ann · Rejected", "Snag list", "/projects/p1/snag-list"},
        {"Mill Lane · Window head", "Bob · Answered", "RFI schedule", "/projects/p1/actions"},
        {"Mill Lane · Commercial forecast updated", "Corvane automation · Forecast cost -£1,234.56", "CVR",
         "/projects/p1/cvr"},
        {"Oak Yard · Commercial forecast updated", "Corvane automation · Updated", "CVR", "/projects/p2/cvr"},
        {"Mill Lane · Roof trusses", "Corvane automation · 40% complete", "Programme", "/projects/p1/programme"},
        {"Not listed · Valuation 1", "Stranger · Queried", "Commercial review", "/projects/p9/commercial"},
    };
    // A wrong count ends the test before the loop indexes past the list, and the titles are
    // printed to show which alert is missing or extra.
    ASSERT_EQ(alerts.size(), std::size(expected)) << inboxTitlesOf(alerts).join(QStringLiteral("\n")).toStdString();
    for (size_t i = 0; i < std::size(expected); ++i) {
        const DashboardAlertNotification& notification = alerts[qsizetype(i)].notification;
        EXPECT_EQ(notification.title, expected[i].title) << i;
        EXPECT_EQ(notification.body, expected[i].body) << i;
        EXPECT_EQ(notification.sourceLabel, expected[i].source) << i;
        EXPECT_EQ(alerts[qsizetype(i)].route, expected[i].route) << i;
        // Reviewed groups are left out of the list, so an alert that is shown counts as unread.
        EXPECT_TRUE(notification.unread) << i;
    }
    // The id is the group key of the submission. Callers can hand it back as a reviewed key, so a
    // change to its form would make groups already reviewed show up again.
    EXPECT_EQ(alerts[0].notification.id,
              QStringLiteral("p1|Commercial review|Valuation 3|2026-04-30T10:00:00.000|Client QS"));
    EXPECT_EQ(alerts[0].notification.createdAt, inboxAt("2026-04-30T10:00:00Z"));
}

TEST(DashboardInboxAlerts, showRecordRepliesAndChangesWhileNothingElseHasLoaded) {
    const InboxNow now;
    const projects::Project mill = inboxProject();
    ProjectActionItem snag = inboxRecord("s1", "Snag", "Door closer");
    // Responder and response time without a client status are enough to count as a reply.
    snag.clientResponder = QStringLiteral("Ann");
    snag.clientRespondedAt = inboxAt("2026-04-29T10:00:00Z");
    // The same instant as the reply, now inside the thirty days, so the record yields two alerts.
    // Their keys differ in kind and submitter: "Snag list" by Ann for the reply, "Snag" by the
    // automation for the change.
    snag.updatedAt = inboxAt("2026-04-29T10:00:00Z");

    EXPECT_EQ(inboxTitlesOf(dashboardInboxAlerts(std::nullopt, inboxSummaryOf({inboxRow({snag}, mill)}), {mill}, {}, now.now())),
              (QStringList{"Mill Lane · Door closer", "Mill Lane · Door closer"}))
        << "no portfolio yet: the reply and the change still show, as two groups of different kinds";
    // Knowing the projects is not enough: with neither portfolio nor summary there is nothing to
    // build an alert from, and the result is empty.
    EXPECT_TRUE(dashboardInboxAlerts(std::nullopt, std::nullopt, {mill}, {}, now.now()).isEmpty());
}

TEST(DashboardInboxAlerts, leaveReviewedGroupsOutWithoutAnOlderOneInTheirPlace) {
    const InboxNow now;
    const projects::Project mill = inboxProject();
    CommercialStatementSummary statement = inboxStatementOf(mill);
    // The first two are 30 seconds apart within the minute 10:00, so they share a key though their
    // statuses differ; the third differs in title and day.
    statement.clientSubmissions = {
        {"Valuation 3", "Approved", "Client QS", inboxAt("2026-04-30T10:00:40Z")},
        {"Valuation 3", "Queried", "Client QS", inboxAt("2026-04-30T10:00:10Z")},
        {"Valuation 2", "Approved", "Client QS", inboxAt("2026-04-20T10:00:00Z")},
    };
    const CommercialPortfolioSummary portfolio{{statement}};

    const QList<DashboardInboxAlert> all = dashboardInboxAlerts(portfolio, std::nullopt, {mill}, {}, now.now());
    ASSERT_EQ(all.size(), 2) << "one minute, one group";
    EXPECT_EQ(all[0].notification.body, QStringLiteral("Client QS · Approved")) << "the newest of the group";

    // The reviewed key covers both answers of that minute. "Queried" must not move up once
    // "Approved" is hidden, so what is left is Valuation 2 alone.
    const QSet<QString> reviewed{all[0].notification.id};
    const QList<DashboardInboxAlert> left = dashboardInboxAlerts(portfolio, std::nullopt, {mill}, reviewed, now.now());
    EXPECT_EQ(inboxTitlesOf(left), QStringList{"Mill Lane · Valuation 2"});
}

TEST(DashboardInboxAlerts, keepTheNewestTwentyAndOrderEqualTimesAsGathered) {
    const InboxNow now;
    const projects::Project mill = inboxProject();
    CommercialStatementSummary statement = inboxStatementOf(mill);
    // One answer a day from 1 to 25 April, added oldest first, so the list has to be turned round
    // before it is cut to the limit.
    for (int day = 1; day <= 25; ++day) {
        const QString title = QStringLiteral("Answer %1").arg(day);
        statement.clientSubmissions.push_back(
            {title, "Approved", "Client QS", DateTime::fromDate(QDate(2026, 4, day)).addSeconds(3600)});
    }
    // Same title, submitter and time as Mill Lane's answer 25, but another project id, so it is a
    // group of its own and ties with it for first place.
    CommercialStatementSummary tie = inboxStatementOf(inboxProject("p2", "Oak Yard"));
    tie.clientSubmissions = {{"Answer 25", "Approved", "Client QS", DateTime::fromDate(QDate(2026, 4, 25)).addSeconds(3600)}};
    const CommercialPortfolioSummary portfolio{{statement, tie}};

    const QList<DashboardInboxAlert> alerts = dashboardInboxAlerts(portfolio, std::nullopt, {mill}, {}, now.now());
    // Of the 26, the two of 25 April come first and those of 24 down to 7 April make 18 more, 20
    // together. Cutting before sorting would keep the oldest answers instead.
    ASSERT_EQ(alerts.size(), kDashboardInboxAlertLimit);
    EXPECT_EQ(alerts[0].notification.title, QStringLiteral("Mill Lane · Answer 25"));
    // Oak Yard's statement comes second in the portfolio, so its answer must come second too. This
    // needs a sort that keeps equal elements in their order.
    EXPECT_EQ(alerts[1].notification.title, QStringLiteral("Oak Yard · Answer 25")) << "equal times keep their order";
    EXPECT_EQ(alerts.last().notification.title, QStringLiteral("Mill Lane · Answer 7")) << "26 in all, the newest 20";
}

} // namespace CORVANE_UNIT_ID
} // namespace
