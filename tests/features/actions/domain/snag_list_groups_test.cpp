/*
 * Checks how snags are gathered into lists and how snags and surveys are counted. Lists are keyed
 * by a slug of their title and a date, with the snag's source and raising date filling in for a
 * missing journal entry. Small helpers build the snags and cut the results down to keys or ids, so
 * that an order can be compared at a glance. The count tests use mixed records in which a wrong
 * rule would shift a total.
 */
#include "features/actions/domain/site_survey_counts.h"
#include "features/actions/domain/snag_list_groups.h"

#include "qt_printers.h"
#include "support/zone_scope.h"
#include "test_records.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

// A snag of list `title` on `date` ("" leaves the snag-meta entry out), with `extra` columns.
ProjectActionItem listedSnag(const char* id, const char* title, const char* date, const std::string& extra = {}) {
    std::string fields = std::string(R"({"id":")") + id + R"(","category":"Snag","raised_at":"2026-03-14T09:00:00Z")";
    // One non-empty argument is enough to write the entry, and the other then goes in as an empty
    // text.
    if (*title != '\0' || *date != '\0') {
        fields += std::string(R"(,"client_journal":[{"type":"snag-meta","list_title":")") + title + R"(","list_date":")" + date + R"("}])";
    }
    // `extra` must bring its own leading comma. It comes last and may repeat raised_at; the test
    // of the snag order relies on the repeated value being the one read.
    fields += extra + "}";
    return testRecord(fields.c_str());
}

QStringList snagListKeysOf(const QList<DesktopSnagListGroup>& lists) {
    QStringList keys;
    for (const DesktopSnagListGroup& list : lists) {
        keys << list.key;
    }
    return keys;
}

QStringList snagIdsOf(const QList<ProjectActionItem>& items) {
    QStringList ids;
    for (const ProjectActionItem& item : items) {
        ids << item.id;
    }
    return ids;
}

// The date is part of the key, so s3 has the title of s1 but forms a list of its own. The shared
// list shows the wording of s2, the last one given.
TEST(SnagListGroups, titlesDifferingInCaseAndPunctuationFormOneListNamedAsTheLastSnag) {
    const QList<DesktopSnagListGroup> lists = desktopSnagListGroups(
        {listedSnag("s1", "Level 2 Snags", "2026-03-14"), listedSnag("s2", "level 2 snags!", "2026-03-14"), listedSnag("s3", "Level 2 Snags", "2026-03-12")});
    ASSERT_EQ(snagListKeysOf(lists), (QStringList{"level-2-snags-2026-03-14", "level-2-snags-2026-03-12"}));
    EXPECT_EQ(lists[0].title, QStringLiteral("level 2 snags!"));
    EXPECT_EQ(lists[0].date, QDate(2026, 3, 14));
    EXPECT_EQ(snagIdsOf(lists[0].snags), (QStringList{"s1", "s2"}));
}

TEST(SnagListGroups, keysAndTitlesFollowTheSnagsListOrSource) {
    // Without a list date a snag is filed under the local date of its raising.
    const corvane::testing::ZoneScope london("Europe/London");
    const struct Case {
        const char* name;
        ProjectActionItem snag;
        QString key;
        QString title;
    } cases[] = {
        {"punctuation only", listedSnag("s1", "?!  --", "2026-03-14"), "snag-list-2026-03-14", "?!  --"},
        {"mobile source upper case", listedSnag("s2", "", "", R"(,"source":"MOBILE Snag List")"), "handover-snag-list-2026-03-14",
         "Handover snag list"},
        {"mobile source lower case", listedSnag("s3", "", "", R"(,"source":" mobile snag list ")"), "handover-snag-list-2026-03-14",
         "Handover snag list"},
        {"other source", listedSnag("s4", "", "", R"(,"source":"Site walk")"), "site-walk-2026-03-14", "Site walk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<DesktopSnagListGroup> lists = desktopSnagListGroups({c.snag});
        // Stops here when no list was made, as the lines below read the first one.
        ASSERT_EQ(lists.size(), 1);
        EXPECT_EQ(lists[0].key, c.key);
        EXPECT_EQ(lists[0].title, c.title);
    }
}

// Titles are compared with capitals before small letters, so "Basement east" precedes "basement".
// Ignoring case, or comparing keys, would turn these two round.
TEST(SnagListGroups, listsComeNewestFirstThenByTitleWithCapitalsFirst) {
    const QList<DesktopSnagListGroup> lists =
        desktopSnagListGroups({listedSnag("s1", "Roof", "2026-03-12"), listedSnag("s2", "basement", "2026-03-14"), listedSnag("s3", "Attic", "2026-03-14"),
                               listedSnag("s4", "Basement east", "2026-03-14")});
    EXPECT_EQ(snagListKeysOf(lists), (QStringList{"attic-2026-03-14", "basement-east-2026-03-14", "basement-2026-03-14", "roof-2026-03-12"}));
}

// closed-early is the oldest but goes last, as being open weighs more than age. open-a and open-b
// were raised at the same moment, so SG-001 and SG-002 settle their order, against the order
// given.
TEST(SnagListGroups, aListsSnagsAreOpenFirstThenOldestRaisedThenByReference) {
    const QList<DesktopSnagListGroup> lists = desktopSnagListGroups({
        listedSnag("closed-early", "L1", "2026-03-14", R"(,"status":"Closed","raised_at":"2026-03-01T08:00:00Z")"),
        listedSnag("open-late", "L1", "2026-03-14", R"(,"raised_at":"2026-03-10T08:00:00Z")"),
        listedSnag("open-b", "L1", "2026-03-14", R"(,"raised_at":"2026-03-02T08:00:00Z","reference":"SG-002")"),
        listedSnag("open-a", "L1", "2026-03-14", R"(,"raised_at":"2026-03-02T08:00:00Z","reference":"SG-001")"),
    });
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(snagIdsOf(lists[0].snags), (QStringList{"open-a", "open-b", "open-late", "closed-early"}));
}

// "signed" is closed and has photos, so it would fit both ready and signed off; it counts as
// signed off alone. Open is then 5 - 1 - 2 = 2: evidence-open and closed-no-photos. Counted twice,
// "signed" would bring it down to 1.
TEST(SnagListGroups, closeOutCountsKeepSignedOffOutOfReadySoOpenIsNeverNegative) {
    const std::string photos = R"(,"client_journal":[{"type":"snag-meta","completion_photos":["data:image/png;base64,AA"]}])";
    const QList<ProjectActionItem> snags = {
        testRecord((R"({"id":"ready","category":"Snag","status":"Closed")" + photos + "}").c_str()),
        testRecord((R"({"id":"signed","category":"Snag","status":"Closed","client_status":"Signed off")" + photos + "}").c_str()),
        testRecord(R"({"id":"signed-open","category":"Snag","status":"Open","client_status":" SIGNED OFF "})"),
        testRecord((R"({"id":"evidence-open","category":"Snag","status":"Open")" + photos + "}").c_str()),
        testRecord(R"({"id":"closed-no-photos","category":"Snag","status":"Closed"})"),
    };
    const SnagCloseOutCounts counts = snagCloseOutCounts(snags);
    EXPECT_EQ(counts.total, 5);
    EXPECT_EQ(counts.readyForSignOff, 1);
    EXPECT_EQ(counts.clientSignedOff, 2);
    // Evidence is counted apart from the status, so ready, signed and evidence-open make three.
    EXPECT_EQ(counts.withCompletionEvidence, 3);
    EXPECT_EQ(counts.open(), 2);
    EXPECT_EQ(snagCloseOutCounts({}).open(), 0);
}

// The first record gives two inline photos and one sketch, three in all; its storage link is not
// counted. Its location holds a number and a quoted number, which will do. A location lacking y,
// or with "left" as x, does not count, nor do dimensions made of blanks.
TEST(SiteSurveyCounts, countInlinePhotosSketchesAndOnlyFilledDimensionsAndWholeLocations) {
    const SiteSurveyCounts counts = siteSurveyCounts({
        testRecord(R"({"id":"full","photo_urls":["data:image/png;base64,AA","data:image/jpeg;base64,BB","storage://project-media/p/x.jpg"],
            "client_journal":[{"type":"site-survey-meta","dimensions":"2.4m x 3.1m","location_x":0.2,"location_y":"0.4",
            "sketch_image":"data:image/png;base64,CC"}]})"),
        testRecord(R"({"id":"blank","client_journal":[{"type":"site-survey-meta","dimensions":"   ","location_x":0.2}]})"),
        testRecord(R"({"id":"word","client_journal":[{"type":"site-survey-meta","location_x":"left","location_y":0.5}]})"),
        testRecord(R"({"id":"none"})"),
    });
    EXPECT_EQ(counts.records, 4);
    EXPECT_EQ(counts.dimensions, 1);
    EXPECT_EQ(counts.planLocations, 1);
    EXPECT_EQ(counts.photosAndSketches, 3);
    EXPECT_EQ(siteSurveyCounts({}).photosAndSketches, 0);
}

} // namespace CORVANE_UNIT_ID
} // namespace
