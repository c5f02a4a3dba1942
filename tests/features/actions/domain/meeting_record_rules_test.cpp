// Which records the progress meeting minutes and the photo log show, and the texts they print.
#include "features/actions/domain/meeting_record_rules.h"

#include "test_records.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

// Google Test builds a new fixture for each test, so the zone is set before the body runs and ends
// with it. The dates here fall in May, when London is an hour ahead of UTC: a time from 23:00Z on
// belongs to the next local day.
class MeetingRecordRules : public ::testing::Test {
protected:
    corvane::testing::ZoneScope london{"Europe/London"};
};

ProjectActionItem record(const char* fields) { return testRecord(fields); }

// Keeps the order of the records, so comparing the ids checks the sorting as well as the
// selection.
QStringList idsOf(const QList<ProjectActionItem>& records) {
    QStringList ids;
    for (const ProjectActionItem& item : records) {
        ids << item.id;
    }
    return ids;
}

// The title is tried first, then the details, then the reference, and the first week found wins:
// "week 4" in the title beats "week 9" in the details. The number may follow the word directly or
// after a space, but not after a hyphen. Leading zeros are dropped, so "07" gives 7.
TEST_F(MeetingRecordRules, readsWeekNumbersFromTitleDetailsThenReference) {
    const struct {
        const char* fields;
        // Unset means that no week was found, which is not the same as a week numbered zero.
        std::optional<int> week;
    } cases[] = {
        {R"({"title":"Week 07"})", 7},
        {R"({"title":"week7"})", 7},
        {R"({"title":"WEEK 12 meeting"})", 12},
        {R"({"title":"Meeting","details":"held in week 3"})", 3},
        {R"({"title":"Meeting","reference":"WEEK-9"})", std::nullopt},
        {R"({"title":"Meeting","reference":"week 9"})", 9},
        {R"({"title":"Weekly meeting"})", std::nullopt},
        {R"({"title":"week 4","details":"week 9"})", 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(recordWeekNumber(record(c.fields)), c.week) << c.fields;
    }
}

// When both reports have a week, the higher week wins even if it was raised earlier: week 12 from
// 1 May beats week 4 from 20 May. If either has none, the later raised time decides, so the visit
// of 25 May beats week 12.
TEST_F(MeetingRecordRules, picksTheMeetingReportByWeekThenByRaisedTime) {
    const ProjectActionItem week4Later = record(R"({"id":"w4","title":"Week 4","tags":["site-report"],"raised_at":"2026-05-20T09:00:00Z"})");
    const ProjectActionItem week12Earlier = record(R"({"id":"w12","title":"Week 12","category":"Site meeting report","raised_at":"2026-05-01T09:00:00Z"})");
    const ProjectActionItem undatedLater = record(R"({"id":"plain","title":"Visit","tags":["site-report"],"raised_at":"2026-05-25T09:00:00Z"})");
    // Has the highest week and the latest time, but neither the tag nor the category of a report,
    // so it must never be picked.
    const ProjectActionItem notAReport = record(R"({"id":"act","title":"Week 50","raised_at":"2026-06-01T09:00:00Z"})");
    EXPECT_EQ(latestSiteReport({week4Later, week12Earlier, notAReport})->id, QStringLiteral("w12"));
    // The same pair in the other order, to show that the place in the list does not decide.
    EXPECT_EQ(latestSiteReport({week12Earlier, week4Later})->id, QStringLiteral("w12"));
    EXPECT_EQ(latestSiteReport({week12Earlier, undatedLater})->id, QStringLiteral("plain"));
    EXPECT_FALSE(latestSiteReport({notAReport}).has_value());
}

// An item is carried if it is open, of a carried category, raised no later than the report's day
// and not tagged to this report. Whole local days are compared, so "sameDay" counts although it
// was raised hours after the report at 18:00Z.
TEST_F(MeetingRecordRules, carriesOpenActionsRaisedUpToTheReportDay) {
    const ProjectActionItem report = record(R"({"id":"rep","title":"Visit","tags":["site-report"],"raised_at":"2026-05-10T18:00:00Z"})");
    const struct {
        const char* fields;
        bool carried;
    } cases[] = {
        {R"({"id":"sameDay","category":"Action","raised_at":"2026-05-10T22:30:00Z"})", true},   // 23:30 in London, same day
        {R"({"id":"nextDay","category":"Action","raised_at":"2026-05-10T23:30:00Z"})", false},  // 00:30 the next day
        {R"({"id":"closed","category":"RFI","status":"Closed","raised_at":"2026-05-01T09:00:00Z"})", false},
        {R"({"id":"snag","category":"Snag","raised_at":"2026-05-01T09:00:00Z"})", false},
        {R"({"id":"tagged","category":"Action","tags":["site-report:rep"],"raised_at":"2026-05-01T09:00:00Z"})", false},
        {R"({"id":"hs","category":"H&S","raised_at":"2026-05-01T09:00:00Z"})", true},
    };
    // The report itself is in the list, as it would be among a project's records, and must not be
    // carried into its own meeting.
    QList<ProjectActionItem> records{report};
    QStringList expected;
    for (const auto& c : cases) {
        records << record(c.fields);
        if (c.carried) {
            expected << records.last().id;
        }
    }
    QStringList carried = idsOf(carriedForwardItems(records, report));
    // This test is only about which items are carried, so both lists are sorted before they are
    // compared. The order is checked in the next test.
    carried.sort();
    expected.sort();
    EXPECT_EQ(carried, expected);
}

// The sort key is the due time, or the created time when nothing is due: 5 May for "early", 15 May
// for "undated" and 1 June for "late". "undated" was created after the report's day but is still
// carried, because the raised time decides that.
TEST_F(MeetingRecordRules, ordersCarriedItemsByDueElseCreated) {
    const ProjectActionItem report = record(R"({"id":"rep","tags":["site-report"],"raised_at":"2026-05-10T09:00:00Z"})");
    const QList<ProjectActionItem> records{
        report,
        record(R"({"id":"late","raised_at":"2026-05-01T09:00:00Z","due_at":"2026-06-01T09:00:00Z"})"),
        record(R"({"id":"undated","raised_at":"2026-05-01T09:00:00Z","created_at":"2026-05-15T09:00:00Z"})"),
        record(R"({"id":"early","raised_at":"2026-05-01T09:00:00Z","due_at":"2026-05-05T09:00:00Z"})"),
    };
    EXPECT_EQ(idsOf(carriedForwardItems(records, report)), (QStringList{"early", "undated", "late"}));
}

// The owner's name is used first, then the company when the name is blank. Capitals sort before
// small letters by code unit, so "Zed" comes before "beta", which an alphabetical sort would
// reverse.
TEST_F(MeetingRecordRules, groupsActionsByOwnerInCodeUnitOrder) {
    const QList<ProjectActionItem> records{
        record(R"({"id":"1","owner_name":"beta"})"),
        record(R"({"id":"2","owner_name":" ","owner_company":"Steel Frame Ltd"})"),
        record(R"({"id":"3","owner_name":"Zed"})"),
        record(R"({"id":"4","owner_name":"beta","category":"RFI"})"),
        record(R"({"id":"5","category":"Variation"})"),
        record(R"({"id":"6","owner_name":"Zed","category":"Snag"})"),
    };
    QList<ProjectActionItem> withBlankType = records;
    // With its type blank as well, the fifth record has no name, company or type to be grouped
    // under, and it lands in "Unassigned".
    withBlankType[4].ownerType = QStringLiteral(" ");
    const RecordGroups groups = groupOwnerActions(withBlankType);
    ASSERT_EQ(groups.size(), 4);
    EXPECT_EQ(groups[0].first, QStringLiteral("Steel Frame Ltd"));
    EXPECT_EQ(groups[1].first, QStringLiteral("Unassigned"));
    EXPECT_EQ(groups[2].first, QStringLiteral("Zed"));
    EXPECT_EQ(groups[3].first, QStringLiteral("beta"));
    // Action and RFI records of one owner share a group and keep their order from the list.
    EXPECT_EQ(idsOf(groups[3].second), (QStringList{"1", "4"}));
}

TEST_F(MeetingRecordRules, groupsRecordsByExactCategoryLeavingReportsOut) {
    // Categories as they could arrive from an older row, untidied.
    QList<ProjectActionItem> records;
    // The category is set on the finished record, so its blanks and letter case reach the grouping
    // as written. The id is the list size after adding, which numbers the records from 1.
    for (const char* category : {"Action", "action", "  ", " Action "}) {
        records << record("{}");
        records.last().id = QString::number(records.size());
        records.last().category = QString::fromUtf8(category);
    }
    records << record(R"({"id":"5","tags":["site-report"]})");
    const RecordGroups groups = groupRecordsByCategory(records);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].first, QStringLiteral("Action"));
    // Blanks around a category are ignored, so 1 and 4 belong together, but letter case is not, so
    // "action" has its own group. A blank category is shown as "Site Notes". The groups stand in
    // the order their records arrive, not in the code unit order of the owner groups, where the
    // capital S would come before "action".
    EXPECT_EQ(idsOf(groups[0].second), (QStringList{"1", "4"}));
    EXPECT_EQ(groups[1].first, QStringLiteral("action"));
    EXPECT_EQ(groups[2].first, QStringLiteral("Site Notes"));
}

TEST_F(MeetingRecordRules, selectsTheMeetingRecordsFromTheReportElseTheSelection) {
    const ProjectActionItem report = record(R"({"id":"rep","title":"Week 3","tags":["site-report"],"raised_at":"2026-05-10T09:00:00Z"})");
    const ProjectActionItem old = record(R"({"id":"old","raised_at":"2026-05-01T09:00:00Z"})");
    const ProjectActionItem diary = record(R"({"id":"diary","tags":["daily-site-diary"],"raised_at":"2026-05-12T09:00:00Z"})");
    const ProjectActionItem selected = record(R"({"id":"sel","raised_at":"2026-05-12T09:00:00Z"})");

    // No report: the selection, nothing carried.
    const ProgressMeetingSelection none = progressMeetingSelection({old, selected}, {selected, diary});
    EXPECT_FALSE(none.report.has_value());
    EXPECT_EQ(idsOf(none.meetingRecords), (QStringList{"sel"}));
    EXPECT_TRUE(none.carriedForward.isEmpty());

    // A report nothing is tagged to: the selection, still carrying against the report. A carried
    // item that is selected too is one action row and still a card.
    const ProgressMeetingSelection untagged = progressMeetingSelection({report, old, selected}, {old, selected});
    // "old" was raised on 1 May, before the report of 10 May, and is carried. "sel" was raised on
    // 12 May and is not, though it still appears among the meeting records and actions.
    EXPECT_EQ(idsOf(untagged.carriedForward), (QStringList{"old"}));
    EXPECT_EQ(idsOf(untagged.meetingRecords), (QStringList{"old", "sel"}));
    ASSERT_EQ(untagged.ownerGroups.size(), 1);
    EXPECT_EQ(idsOf(untagged.ownerGroups[0].second), (QStringList{"old", "sel"}));
    EXPECT_EQ(idsOf(untagged.categoryGroups[0].second), (QStringList{"old", "sel"}));

    // Tagged records, oldest created first.
    const ProjectActionItem taggedNew = record(R"({"id":"t2","tags":["site-report:rep"],"created_at":"2026-05-10T10:00:00Z"})");
    const ProjectActionItem taggedOld = record(R"({"id":"t1","tags":["site-report:rep"],"created_at":"2026-05-10T08:00:00Z"})");
    // The newer record is passed first, so the expected order has to come from sorting. As records
    // are tagged to the report, the selected one is not used.
    const ProgressMeetingSelection tagged = progressMeetingSelection({report, taggedNew, taggedOld}, {selected});
    EXPECT_EQ(idsOf(tagged.meetingRecords), (QStringList{"t1", "t2"}));
}

TEST_F(MeetingRecordRules, namesTheMeetingAndTheVisit) {
    const ProjectActionItem week = record(R"({"title":"Week 07 visit","owner_company":"Acme Homes","raised_by":" Sam ","raised_at":"2026-05-10T09:00:00Z"})");
    // A company that is blank differs from one that is absent in the next record. The blank one
    // leaves the client part out of the line, while the absent one falls back to the client passed
    // in.
    const ProjectActionItem dated = record(R"({"title":"Visit","owner_company":" ","raised_at":"2026-05-10T23:30:00Z"})");
    const ProjectActionItem noCompany = record(R"({"title":"Visit","raised_at":"2026-05-10T09:00:00Z"})");
    EXPECT_EQ(progressMeetingTitle(std::nullopt), QStringLiteral("Progress meeting"));
    EXPECT_EQ(progressMeetingTitle(week), QStringLiteral("Progress meeting\nWeek 7 - 10/05/2026"));
    // Raised at 23:30Z on 10 May, which is 00:30 on 11 May in London, so the printed day is the
    // 11th.
    EXPECT_EQ(progressMeetingTitle(dated), QStringLiteral("Progress meeting\n11/05/2026"));
    EXPECT_EQ(photoLogVisitLabel(std::nullopt), QStringLiteral("Project photo record"));
    EXPECT_EQ(photoLogVisitLabel(week), QStringLiteral("Week 7 - Site meeting notes - 10/05/2026"));
    EXPECT_EQ(photoLogVisitLabel(dated), QStringLiteral("Site meeting notes - 11/05/2026"));

    const std::optional<QString> client = QStringLiteral(" Client Co ");
    EXPECT_EQ(progressMeetingMetaLine(std::nullopt, client, "Builder"), QStringLiteral("Client: Client Co | Prepared by Builder"));
    EXPECT_EQ(progressMeetingMetaLine(week, client, "Builder"),
              QStringLiteral("Client: Acme Homes | Carried out by: Sam | Prepared by Builder"));
    EXPECT_EQ(progressMeetingMetaLine(dated, client, "Builder"), QStringLiteral("Prepared by Builder"));
    EXPECT_EQ(progressMeetingMetaLine(noCompany, client, "Builder"), QStringLiteral("Client: Client Co | Prepared by Builder"));
}

TEST_F(MeetingRecordRules, printsMetadataAndClientResponseOnlyWhereTheyHaveSomething) {
    const ProjectActionItem full = record(R"({"owner_name":"Ann","owner_company":"Ann","owner_type":"Client","raised_by":"Sam",
        "raised_at":"2026-05-10T09:00:00Z","due_at":"2026-05-20T09:00:00Z","source":"Site meeting","priority":"Red","risk_allocation":"Client",
        "linked_programme_activity":"Roof","linked_commercial_reference":"VO-3","delay_days_claimed":2,"delay_days_agreed":0,"cost_impact":1234567.5})");
    EXPECT_EQ(progressRecordMetadata(full),
              (QStringList{"Owner: Ann / Client", "Raised by: Sam", "Raised: 10.05.2026", "Due: 20.05.2026", "Source: Site meeting",
                           "Priority: Red", "Risk: Client", "Programme: Roof", "Commercial: VO-3", "Delay: 2d claimed / 0d agreed",
                           "Cost impact: GBP 1,234,567.50"}));
    // The minus sign goes after the currency.
    EXPECT_EQ(poundsText(-250), QStringLiteral("GBP -250.00"));
    // Rounding to pence comes before grouping: 999.999 becomes 1000.00 and so gains its thousands
    // separator.
    EXPECT_EQ(poundsText(999.999), QStringLiteral("GBP 1,000.00"));

    // Silence is the normal case. A required response with a blank status reads as "Pending", and
    // a pending status is still printed once there is a response time. That time is local: 09:05Z
    // reads as 10:05.
    const struct {
        const char* fields;
        const char* response;
    } cases[] = {
        {R"({})", ""},
        {R"({"requires_client_response":true,"client_status":" "})", "Client response: Pending"},
        {R"({"client_status":"Approved","client_responder":" Jo ","client_comment":"Fine"})", "Client response: Approved by Jo - Fine"},
        {R"({"client_status":"pending","client_responded_at":"2026-05-10T09:05:00Z"})", "Client response: pending on 10.05.2026 10:05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clientResponseDetails(record(c.fields)), QString::fromUtf8(c.response)) << c.fields;
    }
}

// Letter case and surrounding blanks do not matter in these comparisons. The tag "site-report:x"
// marks a record that belongs to a report, so it must not count as a report itself. A diary can
// also be known by its source, and a drawing by its tag.
TEST_F(MeetingRecordRules, tellsReportsDiariesAndDrawingsApart) {
    const struct {
        const char* fields;
        bool report;
        bool diary;
        bool drawing;
    } cases[] = {
        {R"({"tags":["site-report"]})", true, false, false},
        {R"({"category":"SITE MEETING REPORT"})", true, false, false},
        {R"({"tags":["site-report:x"]})", false, false, false},
        {R"({"category":" Daily Site Diary "})", false, true, false},
        {R"({"source":"daily site diary"})", false, true, false},
        {R"({"category":" Project Drawing"})", false, false, true},
        {R"({"tags":[" Snag-Drawing "]})", false, false, true},
    };
    // Each record goes through all three checks, so the false columns prove that the kinds do not
    // overlap here.
    for (const auto& c : cases) {
        const ProjectActionItem item = record(c.fields);
        EXPECT_EQ(isSiteReportRecord(item), c.report) << c.fields;
        EXPECT_EQ(isDailyDiaryPdfRecord(item), c.diary) << c.fields;
        EXPECT_EQ(isPlanDrawingRecord(item), c.drawing) << c.fields;
    }
    // The first address is preferred but is blank here, so the second is used, trimmed. With
    // neither, a fixed sentence is printed instead of an empty line.
    EXPECT_EQ(recordPdfSiteAddress(QStringLiteral(" "), QStringLiteral(" 1 Client Rd ")), QStringLiteral("1 Client Rd"));
    EXPECT_EQ(recordPdfSiteAddress(std::nullopt, std::nullopt), QStringLiteral("Site address not recorded"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
