/*
 * Follows a plan drawing through its life with the records placed on it: which snags and surveys
 * use it, what they keep once the link is removed, and how a new drawing record is filled in. A
 * record can point at a drawing through its linked commercial reference or through the newest
 * metadata entry in its client journal, so unlinking has to clear both. Snags and surveys follow
 * separate rules throughout, and the tests set them side by side.
 */
#include "features/actions/domain/drawing_links.h"

#include "features/actions/domain/action_drawing_record.h"
#include "features/actions/domain/client_journal.h"
#include "features/actions/domain/record_text_tidy.h"
#include "qt_printers.h"
#include "test_records.h"
#include "support/record_ids.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

// Lies 456 microseconds past a whole millisecond, so a stamp rounded to milliseconds on its way
// into a record would be a different moment from this one.
const DateTime kNow = DateTime::fromMicroseconds(1781776800123456, false);

// The temporary byte array lives until the end of the full expression, so the pointer stays valid
// for the whole testRecord call.
ProjectActionItem drawingRecord(const QString& fields) { return testRecord(fields.toUtf8().constData()); }

// Writes the whole journal as one array text, so a single comparison covers the order of the
// entries, the order of their keys and their values.
QString journalText(const ProjectActionItem& item) {
    Json list = Json::array();
    for (const Json& entry : item.clientJournal) {
        list.push_back(entry);
    }
    return json::dump(list);
}

// A record qualifies as a snag or a survey by its category or by its tag, and then by its link or
// its metadata. The link is trimmed before it is compared. In "older entry does not count", the
// newest snag-meta entry names no drawing, and the search does not go back to the one before it.
TEST(DrawingLinks, aRecordUsesADrawingThroughItsLinkOrItsMetadataOnly) {
    const struct Case {
        const char* name;
        QString fields;
        bool snag;
        bool survey;
    } cases[] = {
        {"snag linked", R"({"category":"Snag","linked_commercial_reference":" drg-1 "})", true, false},
        {"snag placed", R"({"tags":["snag-list"],"client_journal":[{"type":"snag-meta","drawing_id":"drg-1"}]})", true, false},
        {"snag placed on another", R"({"category":"Snag","client_journal":[{"type":"snag-meta","drawing_id":"drg-2"}]})", false, false},
        {"older entry does not count",
         R"({"category":"Snag","client_journal":[{"type":"snag-meta","drawing_id":"drg-1"},{"type":"snag-meta"}]})", false, false},
        {"survey linked", R"({"category":"Site survey","linked_commercial_reference":"drg-1"})", false, true},
        {"survey placed", R"({"tags":["site-survey"],"client_journal":[{"type":"site-survey-meta","drawing_id":"drg-1"}]})", false, true},
        {"an action is never placed", R"({"category":"Action","linked_commercial_reference":"drg-1"})", false, false},
        {"snag without a link", R"({"category":"Snag","linked_commercial_reference":""})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProjectActionItem item = drawingRecord(c.fields);
        EXPECT_EQ(snagUsesDrawing(item, QStringLiteral("drg-1")), c.snag);
        EXPECT_EQ(siteSurveyUsesDrawing(item, QStringLiteral("drg-1")), c.survey);
    }
    // An empty id must not match an empty link, or a snag without a drawing would seem to use one.
    EXPECT_FALSE(snagUsesDrawing(drawingRecord(R"({"category":"Snag","linked_commercial_reference":""})"), QString()));
}

TEST(DrawingLinks, recordsPlacedByTheDrawingsReferenceUseItToo) {
    // The id and the reference differ on purpose: "by-id" is found through drg-1 and
    // "by-reference" through DRG-003, so dropping either comparison loses one of them.
    const ProjectActionItem drawing = drawingRecord(R"({"id":"drg-1","reference":"DRG-003","category":"Project drawing"})");
    const QList<ProjectActionItem> records = {
        drawingRecord(R"({"id":"by-id","category":"Snag","linked_commercial_reference":"drg-1"})"),
        drawingRecord(R"({"id":"by-reference","category":"Snag","client_journal":[{"type":"snag-meta","drawing_id":"DRG-003"}]})"),
        drawingRecord(R"({"id":"elsewhere","category":"Snag","linked_commercial_reference":"DRG-004"})"),
        drawingRecord(R"({"id":"survey","category":"Site survey","linked_commercial_reference":"drg-1"})"),
    };
    QStringList ids;
    for (const ProjectActionItem& item : recordsUsingDrawing(records, drawing, ActionDrawingKind::Snag)) {
        ids << item.id;
    }
    // The survey is linked to the same drawing but is left out, because the kind asked for decides
    // which rule is applied. The matches keep the order of the input list.
    EXPECT_EQ(ids, (QStringList{"by-id", "by-reference"}));
    ASSERT_EQ(recordsUsingDrawing(records, drawing, ActionDrawingKind::SiteSurvey).size(), 1);
    // A drawing without a reference is matched by its id alone, never by a blank link.
    const ProjectActionItem unnamed = drawingRecord(R"({"id":"drg-9","category":"Project drawing"})");
    EXPECT_TRUE(recordsUsingDrawing(records, unnamed, ActionDrawingKind::Snag).isEmpty());
}

TEST(DrawingLinks, anUnlinkedSnagKeepsItsListSketchAndCompletionEvidenceOnly) {
    // The newest snag-meta entry is the one carried over, so the list title "Old" must not come
    // back. Of the rest, the drawing's id and title, the location, the plan images and the plan
    // markers have to go.
    const ProjectActionItem snag = drawingRecord(R"({"category":"Snag","linked_commercial_reference":"drg-1","client_journal":[
        {"type":"snag-meta","list_title":"Old"},
        {"type":"contractor","status":"Trade link issued"},
        {"type":"snag-meta","list_title":"Level 2","list_type":"Handover","list_date":"09/06/2026","drawing_id":"drg-1",
         "drawing_title":"Level 2 GA","location_x":0.25,"location_y":0.5,"plan_image":"data:image/jpeg;base64,AA",
         "plan_full_image":"data:image/jpeg;base64,BB","plan_marker_x":0.5,"plan_marker_y":0.4,
         "sketch_image":"data:image/png;base64,CC","completion_photos":["data:image/jpeg;base64,DD"],
         "completion_comment":" Fixed "},
        {"type":"trade","status":"Completion update"}]})");
    const ProjectActionItem unlinked = snagWithoutDrawing(snag, kNow);
    // Both snag-meta entries are removed and one rebuilt entry is added after the others, so the
    // contractor and trade entries come first. Rebuilding also tidies: the day-first date
    // 09/06/2026 becomes 2026-06-09 and " Fixed " loses its blanks.
    EXPECT_EQ(journalText(unlinked),
              QStringLiteral(R"([{"type":"contractor","status":"Trade link issued"},{"type":"trade","status":"Completion update"},)"
                             R"({"type":"snag-meta","sketch_image":"data:image/png;base64,CC","list_title":"Level 2",)"
                             R"("list_type":"Handover","list_date":"2026-06-09","completion_photos":["data:image/jpeg;base64,DD"],)"
                             R"("completion_comment":"Fixed"}])"));
    EXPECT_EQ(unlinked.linkedCommercialReference, QString());
    EXPECT_EQ(unlinked.updatedAt, kNow);
    // Clearing the link alone would not be enough, since the old metadata entry named the drawing
    // too. This asks the same question the first test does and needs both to be gone.
    EXPECT_FALSE(snagUsesDrawing(unlinked, QStringLiteral("drg-1")));

    // A snag that held nothing but its place keeps no metadata entry at all.
    const ProjectActionItem placedOnly = drawingRecord(R"({"category":"Snag","client_journal":[
        {"type":"snag-meta","drawing_id":"drg-1","location_x":0.1,"location_y":0.2}]})");
    EXPECT_TRUE(snagWithoutDrawing(placedOnly, kNow).clientJournal.isEmpty());
}

// Unlike a snag, a survey keeps its drawing title, location, plan image and markers, so it still
// shows where it was taken. Only the drawing_id goes from the newest entry, and with it the
// record's link.
TEST(DrawingLinks, anUnlinkedSurveyLosesOnlyTheDrawingId) {
    const ProjectActionItem survey = drawingRecord(R"({"category":"Site survey","linked_commercial_reference":"drg-1","client_journal":[
        {"type":"site-survey-meta","report_title":"Older"},
        {"type":"site-survey-meta","report_title":"Site Survey","report_date":"2026-05-02T00:00:00Z","dimensions":"2.4m x 3m",
         "drawing_id":"drg-1","drawing_title":"Ground floor","location_x":0.3,"location_y":0.7,
         "plan_image":"data:image/jpeg;base64,AA","plan_marker_x":0.5,"plan_marker_y":0.25,"sketch_image":"data:image/png;base64,BB"},
        {"type":"contractor","status":"Response provided"}]})");
    const ProjectActionItem unlinked = siteSurveyWithoutDrawing(survey, kNow);
    // The older survey entry is dropped, and the newest is written back after the contractor
    // entry. Its report date is cut to the day, 2026-05-02.
    EXPECT_EQ(journalText(unlinked),
              QStringLiteral(R"([{"type":"contractor","status":"Response provided"},)"
                             R"({"type":"site-survey-meta","report_title":"Site Survey","report_date":"2026-05-02",)"
                             R"("dimensions":"2.4m x 3m","drawing_title":"Ground floor","location_x":0.3,"location_y":0.7,)"
                             R"("plan_image":"data:image/jpeg;base64,AA","plan_marker_x":0.5,"plan_marker_y":0.25,)"
                             R"("sketch_image":"data:image/png;base64,BB"}])"));
    EXPECT_EQ(unlinked.linkedCommercialReference, QString());
    EXPECT_EQ(unlinked.updatedAt, kNow);

    const ProjectActionItem linkOnly = drawingRecord(R"({"category":"Site survey","client_journal":[
        {"type":"site-survey-meta","drawing_id":"drg-1"}]})");
    // Once the drawing id is gone nothing is left to store, so no bare entry with only a type
    // stays behind.
    EXPECT_TRUE(siteSurveyWithoutDrawing(linkOnly, kNow).clientJournal.isEmpty());
}

TEST(ActionDrawingRecord, aNewDrawingCarriesTheFieldsOfItsKind) {
    // One existing drawing of each kind, with different numbers, so that the next references show
    // how they are counted.
    const QList<ProjectActionItem> records = {
        drawingRecord(R"({"id":"d1","reference":"DRG-001","category":"Project drawing"})"),
        drawingRecord(R"({"id":"d2","reference":"SSD-004","category":"Site survey drawing"})"),
    };
    const QString picture = QStringLiteral("data:image/png;base64,AA");
    const ProjectActionItem snag =
        newActionDrawingRecord(ActionDrawingKind::Snag, QStringLiteral("p1"), QStringLiteral("w1"), records,
                               QStringLiteral("Level 1.PDF"), picture, kNow);
    const ProjectActionItem survey =
        newActionDrawingRecord(ActionDrawingKind::SiteSurvey, QStringLiteral("p1"), QStringLiteral("w1"), records,
                               QStringLiteral("plan.jpeg"), picture, kNow);
    // The prefix tells the two kinds apart, and the UUID after it keeps ids unique even when the
    // kind, the file name and the moment are the same.
    EXPECT_TRUE(corvane::testing::isPrefixedUuid(snag.id, QStringLiteral("desktop-project-drawing-"))) << snag.id.toStdString();
    EXPECT_TRUE(corvane::testing::isPrefixedUuid(survey.id, QStringLiteral("desktop-site-survey-drawing-"))) << survey.id.toStdString();
    // Two drawings of the same moment are two records.
    EXPECT_NE(newActionDrawingRecord(ActionDrawingKind::Snag, QStringLiteral("p1"), QStringLiteral("w1"), records,
                                     QStringLiteral("Level 1.PDF"), picture, kNow)
                  .id,
              snag.id);
    EXPECT_EQ(snag.reference, QStringLiteral("DRG-002"));
    // The highest number in use is not continued: SSD-004 is the only survey drawing, and the next
    // is SSD-002, which is the count of that kind plus one. The project drawing is not counted
    // here.
    EXPECT_EQ(survey.reference, QStringLiteral("SSD-002"));
    EXPECT_EQ(snag.title, QStringLiteral("Level 1.PDF"));
    // Saving tidies typed texts; a file name is kept as chosen.
    EXPECT_EQ(tidyProjectRecordText(snag).title, QStringLiteral("Level 1.PDF"));
    EXPECT_EQ(tidyProjectRecordText(survey).title, QStringLiteral("plan.jpeg"));
    EXPECT_EQ(snag.category, QStringLiteral("Project drawing"));
    EXPECT_EQ(survey.category, QStringLiteral("Site survey drawing"));
    EXPECT_EQ(snag.riskAllocation, QStringLiteral("No programme risk"));
    EXPECT_EQ(survey.riskAllocation, QStringLiteral("Record only"));
    EXPECT_EQ(snag.source, QStringLiteral("Project drawings"));
    EXPECT_EQ(survey.source, QStringLiteral("Site survey drawings"));
    EXPECT_EQ(snag.details, QStringLiteral("Project plan drawing used for location markers."));
    EXPECT_EQ(survey.details, QStringLiteral("Baseline survey drawing used for site survey photo locations."));
    // The category "Project drawing" and the tag "snag-drawing" are both marks that
    // isPlanDrawingRecord looks for, so changing them here affects which records are taken for
    // drawings.
    EXPECT_EQ(snag.tags, (QStringList{"desktop", "project-drawing", "snag-drawing"}));
    EXPECT_EQ(survey.tags, (QStringList{"desktop", "site-survey-drawing"}));
    // These fields are the same for both kinds. A drawing is closed from the start, with its
    // raised and closed times set to the same moment, and the picture is its only photo.
    for (const ProjectActionItem* drawing : {&snag, &survey}) {
        EXPECT_EQ(drawing->projectId, QStringLiteral("p1"));
        EXPECT_EQ(drawing->workspaceId, QStringLiteral("w1"));
        EXPECT_EQ(drawing->status, QStringLiteral("Closed"));
        EXPECT_EQ(drawing->priority, QStringLiteral("Green"));
        EXPECT_EQ(drawing->ownerType, QStringLiteral("Contractor"));
        EXPECT_EQ(drawing->clientStatus, QStringLiteral("Pending"));
        EXPECT_EQ(drawing->photoUrls, QStringList{picture});
        EXPECT_EQ(drawing->closedAt, kNow);
        EXPECT_EQ(drawing->raisedAt, kNow);
        EXPECT_TRUE(drawing->clientJournal.isEmpty());
        EXPECT_FALSE(drawing->dueAt.has_value());
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
