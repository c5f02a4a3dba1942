// The site survey: reports worked out from items, items grouped by plan, and the record a save writes.
#include "features/mobile/domain/mobile_site_survey.h"

#include "support/fake_clock.h"
#include "support/zone_scope.h"
#include "support/record_ids.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using actions::ProjectActionItem;

// A text ending in Z is UTC; one without a zone is read as local time, which is London inside the
// fixture. value() needs a valid text, so a typing error fails here and not in the code under
// test.
DateTime at(const char* text) {
    return DateTime::parse(QString::fromLatin1(text)).value();
}

// The three times are equal, so a test that cares about one of them must set it itself. Without
// metadata the journal stays empty, which is how a test reaches the fallback title and date.
ProjectActionItem surveyItem(const char* id, const char* created, std::optional<Json> meta = std::nullopt) {
    ProjectActionItem item;
    item.id = QString::fromLatin1(id);
    item.projectId = QStringLiteral("p1");
    item.category = QStringLiteral("Site survey");
    item.tags = {QStringLiteral("mobile"), QStringLiteral("site-survey")};
    item.raisedAt = at(created);
    item.createdAt = at(created);
    item.updatedAt = at(created);
    if (meta) {
        item.clientJournal << *meta;
    }
    return item;
}

// A null argument leaves its key out altogether, which is not the same as storing an empty text.
Json surveyMeta(const char* title, const char* date) {
    Json meta{{"type", "site-survey-meta"}};
    if (title) {
        meta["report_title"] = title;
    }
    if (date) {
        meta["report_date"] = date;
    }
    return meta;
}

// The record carries the drawing category and an inline image, and tests can take it back out
// through the record field to pass a drawing off among ordinary items.
MobileSnagDrawing drawing(const char* id, const char* reference, const char* title) {
    ProjectActionItem record;
    record.id = QString::fromLatin1(id);
    record.reference = QString::fromLatin1(reference);
    record.title = QString::fromLatin1(title);
    record.category = QStringLiteral("Site survey drawing");
    record.photoUrls = {QStringLiteral("data:image/png;base64,AAAA")};
    return MobileSnagDrawing{record};
}

QStringList ids(const QList<ProjectActionItem>& items) {
    QStringList out;
    for (const ProjectActionItem& item : items) {
        out << item.id;
    }
    return out;
}

projects::Project millLane() {
    projects::Project project;
    project.id = QStringLiteral("p1");
    project.workspaceId = QStringLiteral("w1");
    project.projectName = QStringLiteral("Mill Lane");
    // Only spaces, so the owner of a saved record has to come from the project manager. The edit
    // test sets a real site manager to check the other choice.
    project.siteManagerName = QStringLiteral("  ");
    project.projectManagerName = QStringLiteral("Pat Manager");
    return project;
}

class MobileSiteSurveyTest : public ::testing::Test {
protected:
    // Keep the zone before the clock: members are built in the order they are declared, and the
    // clock's start time has no zone of its own, so it has to be read after London is set.
    corvane::testing::ZoneScope m_zone{"Europe/London"};
    corvane::testing::FakeClock m_clock{at("2025-05-03T14:05:00")};
};

// The key is the slug of the title followed by the ISO date. A run of spaces and punctuation gives
// one hyphen, so "Block A / Level 2" becomes block-a-level-2. Titles without a slug share the key
// of a report really called "Site Survey".
TEST_F(MobileSiteSurveyTest, reportKeysSlugTheTitleAndFallBackForATitleWithNoLettersOrDigits) {
    const QDate day(2025, 5, 3);
    const struct {
        const char* title;
        const char* key;
    } cases[] = {
        {"Ground Floor", "ground-floor-2025-05-03"},
        {"Site Survey", "site-survey-2025-05-03"},
        {"???", "site-survey-2025-05-03"},
        {"", "site-survey-2025-05-03"},
        {"  ground  floor! ", "ground-floor-2025-05-03"},
        {"Block A / Level 2", "block-a-level-2-2025-05-03"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mobileSiteSurveyReportKey(QString::fromUtf8(c.title), day), QString::fromLatin1(c.key))
            << c.title;
    }
}

TEST_F(MobileSiteSurveyTest, titlesDifferingInCaseSpacingOrPunctuationFormOneReportWithTheLastVisitedTitle) {
    const QList<ProjectActionItem> items{
        surveyItem("b", "2025-05-03T11:00:00", surveyMeta("ground  floor!", "2025-05-03")),
        surveyItem("a", "2025-05-03T09:00:00", surveyMeta("Ground Floor", "2025-05-03")),
    };
    // The 11:00 item is passed first on purpose. Both titles slug to ground-floor and the date is
    // equal, so they form one group.
    const QList<MobileSiteSurveyReportGroup> groups = mobileSiteSurveyReportGroups(items);
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups.first().key, QStringLiteral("ground-floor-2025-05-03"));
    // The title comes from the item that stands last in the input, not from the one created last:
    // "a" is older but is visited second. The items themselves are then sorted by creation, giving
    // a before b.
    EXPECT_EQ(groups.first().title, QStringLiteral("Ground Floor"));
    EXPECT_EQ(ids(groups.first().items), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(MobileSiteSurveyTest, anItemWithoutMetadataBelongsToSiteSurveyOnItsLocalRaisedDate) {
    // 23:30 UTC on 3 May is already 4 May in London.
    const ProjectActionItem item = surveyItem("a", "2025-05-03T23:30:00Z");
    // The journal is empty, so title and date both come from fallbacks. Taking the date in UTC
    // would put the item in the report of 3 May.
    EXPECT_EQ(mobileSiteSurveyReportTitleFor(item), QStringLiteral("Site Survey"));
    EXPECT_EQ(mobileSiteSurveyReportDateFor(item), QDate(2025, 5, 4));
    EXPECT_EQ(mobileSiteSurveyReportKeyFor(item), QStringLiteral("site-survey-2025-05-04"));
}

TEST_F(MobileSiteSurveyTest, reportsComeNewestDateFirstThenByTitleInCharacterCodeOrder) {
    // All items are created at the same moment, so creation time cannot explain the order; only
    // report date and title can.
    const QList<ProjectActionItem> items{
        surveyItem("1", "2025-05-01T09:00:00", surveyMeta("Basement", "2025-05-03")),
        surveyItem("2", "2025-05-01T09:00:00", surveyMeta("attic", "2025-05-03")),
        surveyItem("3", "2025-05-01T09:00:00", surveyMeta("Attic", "2025-05-03")),
        surveyItem("4", "2025-05-01T09:00:00", surveyMeta("Zone B", "2025-05-03")),
        surveyItem("5", "2025-05-01T09:00:00", surveyMeta("Older", "2025-04-20")),
        surveyItem("6", "2025-05-01T09:00:00", surveyMeta("Newer", "2025-05-10")),
    };
    QStringList titles;
    for (const MobileSiteSurveyReportGroup& group : mobileSiteSurveyReportGroups(items)) {
        titles << group.title;
    }
    // "attic" and "Attic" share a key: the later one visited names it.
    EXPECT_EQ(titles,
              (QStringList{QStringLiteral("Newer"), QStringLiteral("Attic"), QStringLiteral("Basement"),
                           QStringLiteral("Zone B"), QStringLiteral("Older")}));
}

TEST_F(MobileSiteSurveyTest, itemsGroupByCurrentPlanStoredPlanOrNoPlanWithTheNoPlanGroupLast) {
    // The items below share this metadata, and the marker at 0.5, 0.5 counts as a location. Each
    // one then reaches its plan by a different route: id, reference, metadata or stored image.
    Json onGround = surveyMeta("Survey", "2025-05-03");
    onGround["location_x"] = 0.5;
    onGround["location_y"] = 0.5;
    ProjectActionItem byId = surveyItem("by-id", "2025-05-03T10:00:00", onGround);
    // The spaces around the id must be ignored when the link is matched.
    byId.linkedCommercialReference = QStringLiteral("  d-ground ");
    ProjectActionItem byReference = surveyItem("by-reference", "2025-05-03T08:00:00", onGround);
    // The link may also hold a drawing's reference. Here SSD-002 has to find d-first, although it
    // is not an id.
    byReference.linkedCommercialReference = QStringLiteral("SSD-002");
    // No link is set on this item, so the drawing id in the metadata is its only way to the plan.
    Json metaLink = onGround;
    metaLink["drawing_id"] = "d-ground";
    ProjectActionItem byMetaId = surveyItem("by-meta-id", "2025-05-03T09:00:00", metaLink);
    // Linked to a current drawing but with no location and no stored plan.
    ProjectActionItem unplaced =
        surveyItem("unplaced", "2025-05-03T07:00:00", surveyMeta("Survey", "2025-05-03"));
    // A valid link is not enough: without a location this item must end in the group without a
    // plan.
    unplaced.linkedCommercialReference = QStringLiteral("d-ground");
    // Its drawing was deleted, but the inset and title stayed.
    Json kept = onGround;
    kept["drawing_id"] = "d-gone";
    kept["drawing_title"] = "First Floor (old)";
    kept["plan_image"] = "data:image/jpeg;base64,AAAA";
    ProjectActionItem archived = surveyItem("archived", "2025-05-03T11:00:00", kept);
    archived.linkedCommercialReference = QStringLiteral("d-gone");
    ProjectActionItem plain = surveyItem("plain", "2025-05-03T06:00:00", surveyMeta("Survey", "2025-05-03"));

    const QList<MobileSnagDrawing> drawings{drawing("d-ground", "SSD-001", "Ground Floor"),
                                            drawing("d-first", "SSD-002", "First Floor")};
    // The input order is mixed so that the order of groups and the order within them can be told
    // apart.
    const QList<MobileSiteSurveyLocationPlanGroup> groups = mobileSiteSurveyItemsByLocationPlan(
        {unplaced, byId, archived, byReference, plain, byMetaId}, drawings);
    ASSERT_EQ(groups.size(), 4);
    // Groups follow the place of their first item in the input: by-id is second, archived third,
    // by-reference fourth. Creation time does not decide this, or d-first with its 08:00 item
    // would lead.
    EXPECT_EQ(groups.at(0).key, QStringLiteral("d-ground"));
    EXPECT_EQ(groups.at(0).title, QStringLiteral("Ground Floor"));
    // Inside a group creation time does decide: 09:00 comes before 10:00, although by-meta-id was
    // passed last.
    EXPECT_EQ(ids(groups.at(0).items), (QStringList{QStringLiteral("by-meta-id"), QStringLiteral("by-id")}));
    // The key is "archived-" and the slug of the stored title, because the id d-gone no longer
    // finds a drawing.
    EXPECT_EQ(groups.at(1).key, QStringLiteral("archived-first-floor-old"));
    EXPECT_EQ(groups.at(1).title, QStringLiteral("First Floor (old)"));
    EXPECT_TRUE(groups.at(1).hasPlan);
    EXPECT_EQ(groups.at(2).key, QStringLiteral("d-first"));
    EXPECT_EQ(ids(groups.at(2).items), QStringList{QStringLiteral("by-reference")});
    // This group stays last even though its item "unplaced" was first in the input and both its
    // items are the oldest.
    EXPECT_EQ(groups.at(3).key, QStringLiteral("no-location-plan"));
    EXPECT_EQ(groups.at(3).title, QStringLiteral("No location plan"));
    EXPECT_FALSE(groups.at(3).hasPlan);
    EXPECT_EQ(ids(groups.at(3).items), (QStringList{QStringLiteral("plain"), QStringLiteral("unplaced")}));
}

TEST_F(MobileSiteSurveyTest,
       plansWhoseFirstItemsShareAPlaceAreOrderedByTitleAndAStoredPlanWithoutSlugIsDrawing) {
    Json kept = surveyMeta("Survey", "2025-05-03");
    // This title has no letters or digits, so its slug is empty and the key uses "drawing"
    // instead. The item has no link, id or location either: the stored image and title are enough
    // to make a plan group.
    kept["drawing_title"] = "***";
    kept["plan_image"] = "data:image/jpeg;base64,AAAA";
    const QList<MobileSiteSurveyLocationPlanGroup> groups =
        mobileSiteSurveyItemsByLocationPlan({surveyItem("x", "2025-05-03T10:00:00", kept)}, {});
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups.first().key, QStringLiteral("archived-drawing"));
}

TEST_F(MobileSiteSurveyTest, markerOffsetsReadNumbersOrNumericTextAndClampToThePlan) {
    const struct {
        Json x;
        Json y;
        std::optional<QPointF> point;
    } cases[] = {
        {Json("0.25"), Json(1.7), QPointF(0.25, 1.0)},
        {Json(-0.5), Json(0.4), QPointF(0.0, 0.4)},
        {Json(0.3), Json(), std::nullopt},
        {Json("left"), Json(0.3), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mobileOffsetFromXY(c.x, c.y), c.point) << c.x.dump();
    }
    // The stored metadata reads the same way.
    Json meta = surveyMeta("Survey", "2025-05-03");
    // One axis is text and the other a number, so both forms have to work within a single entry.
    meta["location_x"] = "0.25";
    meta["location_y"] = 1.7;
    EXPECT_EQ(siteSurveyMetaFor(surveyItem("a", "2025-05-03T10:00:00", meta)).location, QPointF(0.25, 1.0));
}

// Only 1 takes the singular. The plural of "sketch" needs "es", so adding a plain "s" to every
// noun would fail.
TEST_F(MobileSiteSurveyTest, countsReadAsWordsWithTheirPlurals) {
    EXPECT_EQ(mobileSiteSurveyCountText(1, QStringLiteral("record")), QStringLiteral("1 record"));
    EXPECT_EQ(mobileSiteSurveyCountText(0, QStringLiteral("measurement")), QStringLiteral("0 measurements"));
    EXPECT_EQ(mobileSiteSurveyCountText(1, QStringLiteral("sketch")), QStringLiteral("1 sketch"));
    EXPECT_EQ(mobileSiteSurveyCountText(2, QStringLiteral("sketch")), QStringLiteral("2 sketches"));
    ProjectActionItem item = surveyItem("a", "2025-05-03T10:00:00");
    item.photoUrls = {QStringLiteral(" data:image/jpeg;base64,AAAA"),
                      QStringLiteral("storage://project-media/a.jpg")};
    // Only images held in the record count. The leading space does not matter, and the storage
    // address is left out, so two photos give 1.
    EXPECT_EQ(mobileSiteSurveyInlinePhotoCount(item), 1);
}

TEST_F(MobileSiteSurveyTest, aNewItemWithOnlyASketchAndABlankTitleIsAClosedRecordOfItsReport) {
    // Title and dimensions hold only spaces and there is no photo, so the sketch is the only
    // evidence. The report day, 1 May, differs from the day of the save, which shows which date
    // each field takes.
    MobileSiteSurveyEntry entry;
    entry.title = QStringLiteral("   ");
    entry.area = QStringLiteral(" Kitchen ");
    entry.dimensions = QStringLiteral("  ");
    entry.sketch = QStringLiteral("data:image/png;base64,SKETCH");
    entry.reportTitle = QStringLiteral("Site Survey");
    entry.reportDate = QDate(2025, 5, 1);
    // One survey item already exists, so the new one must be SS-002.
    ProjectActionItem other = surveyItem("old", "2025-04-01T10:00:00");
    other.reference = QStringLiteral("SS-001");
    const DateTime now = at("2025-05-03T14:05:00");
    const ProjectActionItem record =
        buildMobileSiteSurveyRecord(millLane(), {other}, std::nullopt, entry, now);

    EXPECT_TRUE(corvane::testing::isPrefixedUuid(record.id, QStringLiteral("mobile-site-survey-"))) << record.id.toStdString();
    // The same input gives a new id on every call, so an id cannot be worked out from the record
    // or the time.
    EXPECT_NE(buildMobileSiteSurveyRecord(millLane(), {other}, std::nullopt, entry, now).id, record.id);
    EXPECT_EQ(record.reference, QStringLiteral("SS-002"));
    // The blank title is replaced by one built from the time of the save in local time, 3 May
    // 14:05, and not from the report date.
    EXPECT_EQ(record.title, QStringLiteral("Site survey - 03.05.2025 14:05"));
    EXPECT_EQ(record.category, QStringLiteral("Site survey"));
    EXPECT_EQ(record.status, QStringLiteral("Closed"));
    EXPECT_EQ(record.priority, QStringLiteral("Green"));
    EXPECT_EQ(record.riskAllocation, QStringLiteral("Record only"));
    EXPECT_EQ(record.ownerType, QStringLiteral("Contractor"));
    // The site manager's name is only spaces and counts as missing, so the project manager fills
    // both name fields.
    EXPECT_EQ(record.ownerName, QStringLiteral("Pat Manager"));
    EXPECT_EQ(record.raisedBy, QStringLiteral("Pat Manager"));
    EXPECT_EQ(record.source, QStringLiteral("Mobile site survey"));
    // The report's day with the time of the save.
    EXPECT_EQ(record.raisedAt, at("2025-05-01T14:05:00"));
    EXPECT_EQ(record.createdAt, now);
    // A survey item records something already done, so it is closed at the moment it is created.
    EXPECT_EQ(record.closedAt, now);
    // A sketch is not a photo: it goes into the metadata as sketch_image and must not appear here.
    EXPECT_TRUE(record.photoUrls.isEmpty());
    EXPECT_EQ(record.linkedProgrammeActivity, QStringLiteral("Kitchen"));
    // Texts that are blank after trimming become absent values, not empty strings. The dimensions
    // follow the same rule below, where the key is missing altogether.
    EXPECT_FALSE(record.details);
    EXPECT_FALSE(record.linkedCommercialReference);
    EXPECT_EQ(record.clientStatus, QStringLiteral("Pending"));
    EXPECT_EQ(record.tags, (QStringList{QStringLiteral("mobile"), QStringLiteral("site-survey")}));
    ASSERT_EQ(record.clientJournal.size(), 1);
    const Json& meta = record.clientJournal.first();
    EXPECT_EQ(meta.value("type", ""), "site-survey-meta");
    EXPECT_EQ(meta.value("report_title", ""), "Site Survey");
    EXPECT_EQ(meta.value("report_date", ""), "2025-05-01");
    EXPECT_EQ(meta.value("sketch_image", ""), "data:image/png;base64,SKETCH");
    EXPECT_FALSE(meta.contains("dimensions"));
    // Without a drawing the metadata has no plan keys, so the item falls into the group without a
    // location plan.
    EXPECT_FALSE(meta.contains("drawing_id"));
    EXPECT_FALSE(meta.contains("location_x"));
    // Reading the saved record back must lead to the report it was entered for: the key uses the
    // stored 1 May, not the creation date.
    EXPECT_EQ(mobileSiteSurveyReportKeyFor(record), QStringLiteral("site-survey-2025-05-01"));
}

TEST_F(MobileSiteSurveyTest, aNewItemSavedInTheMorningIsRaisedOnTheReportDayAtThatTime) {
    MobileSiteSurveyEntry entry;
    entry.title = QStringLiteral("Boiler");
    entry.photo = QStringLiteral("data:image/jpeg;base64,PHOTO");
    entry.reportTitle = QStringLiteral("Ground Floor");
    entry.reportDate = QDate(2025, 5, 1);
    // A survey drawing shares the letters but is no survey item: the first item is SS-001.
    ProjectActionItem plan = drawing("d1", "SSD-001", "Ground").record;
    // The time of day comes from the save and the date from the report: 09:12 on 3 May is raised
    // at 09:12 on 1 May.
    const ProjectActionItem record =
        buildMobileSiteSurveyRecord(millLane(), {plan}, std::nullopt, entry, at("2025-05-03T09:12:00"));
    EXPECT_EQ(record.raisedAt, at("2025-05-01T09:12:00"));
    // Elsewhere mobileNextReference is expected to count SSD references among the SS ones, which
    // would lead to SS-002 here. The survey's numbering therefore has to leave drawings out.
    EXPECT_EQ(record.reference, QStringLiteral("SS-001"));
    EXPECT_EQ(record.photoUrls, QStringList{QStringLiteral("data:image/jpeg;base64,PHOTO")});
}

TEST_F(MobileSiteSurveyTest, anEditReplacesTagsAndBothOldSurveyEntriesAndKeepsTheItemsIdentity) {
    Json first = surveyMeta("Ground Floor", "2025-05-01");
    Json second = surveyMeta("Ground Floor", "2025-05-01");
    second["dimensions"] = "old";
    ProjectActionItem existing = surveyItem("mobile-site-survey-1", "2025-05-01T10:00:00", first);
    // The client entry stands between two metadata entries, so the save has to remove both and
    // keep what lies between them. Dropping only the first or the last would leave old dimensions
    // behind.
    existing.clientJournal << Json{{"type", "client"}, {"comment", "Seen"}} << second;
    existing.reference = QStringLiteral("SS-004");
    existing.tags = {QStringLiteral("offline-write:create:x"), QStringLiteral("survey")};
    existing.clientStatus = QStringLiteral("Signed off");
    existing.clientComment = QStringLiteral("Fine");
    existing.dueAt = at("2025-06-01T10:00:00");
    existing.evidenceNote = QStringLiteral("Photo 1: old");
    existing.ownerName = QStringLiteral("Someone Else");

    projects::Project project = millLane();
    // With a real site manager the owner changes to that name, even though the existing item
    // belonged to someone else.
    project.siteManagerName = QStringLiteral("Sam Site");
    MobileSiteSurveyEntry entry;
    entry.title = QStringLiteral("Boiler cupboard");
    entry.dimensions = QStringLiteral(" 1.2m x 0.8m ");
    entry.photo = QStringLiteral("data:image/jpeg;base64,PHOTO");
    const MobileSnagDrawing plan = drawing("d-ground", "SSD-001", "Ground Floor plan");
    entry.drawing = plan;
    // The location is the place on the whole plan, and the snapshot below carries its own marker
    // for the cropped image. The numbers differ so that a mix-up of the two would show.
    entry.location = QPointF(0.25, 0.75);
    entry.snapshot =
        MobileSnagPlanSnapshot{QStringLiteral("data:image/jpeg;base64,INSET"), QPointF(0.5, 0.4)};
    entry.reportTitle = QStringLiteral("Ground Floor");
    entry.reportDate = QDate(2025, 5, 1);
    const DateTime now = at("2025-05-03T16:00:00");
    // The item list is empty, so numbering afresh would give SS-001; the SS-004 expected below
    // must come from the existing item.
    const ProjectActionItem record = buildMobileSiteSurveyRecord(project, {}, existing, entry, now);

    EXPECT_EQ(record.id, existing.id);
    EXPECT_EQ(record.reference, QStringLiteral("SS-004"));
    // An edit keeps the original raised time of 10:00. Only a new item takes its time from the
    // moment of saving.
    EXPECT_EQ(record.raisedAt, existing.raisedAt);
    EXPECT_EQ(record.createdAt, existing.createdAt);
    EXPECT_EQ(record.updatedAt, now);
    EXPECT_EQ(record.closedAt, now);
    // The tags are replaced, not merged, so the offline-write tag of the earlier version must not
    // travel with the edit.
    EXPECT_EQ(record.tags, (QStringList{QStringLiteral("mobile"), QStringLiteral("site-survey")}));
    EXPECT_EQ(record.ownerName, QStringLiteral("Sam Site"));
    // The client's answer survives an edit; Pending is only the start value for a new item.
    EXPECT_EQ(record.clientStatus, QStringLiteral("Signed off"));
    EXPECT_EQ(record.clientComment, QStringLiteral("Fine"));
    // The due date and evidence note of the old item are cleared, not carried over.
    EXPECT_FALSE(record.dueAt);
    EXPECT_FALSE(record.evidenceNote);
    // The record remembers the update time of the version it was edited from, while updatedAt
    // moves on to the save.
    EXPECT_EQ(record.baseUpdatedAt, existing.updatedAt);
    EXPECT_EQ(record.linkedCommercialReference, QStringLiteral("d-ground"));
    // Three entries went in and two come out: the client's comment first, then one new metadata
    // entry at the end.
    ASSERT_EQ(record.clientJournal.size(), 2);
    EXPECT_EQ(record.clientJournal.at(0).value("type", ""), "client");
    const Json& meta = record.clientJournal.at(1);
    EXPECT_EQ(meta.value("type", ""), "site-survey-meta");
    EXPECT_EQ(meta.value("dimensions", ""), "1.2m x 0.8m");
    EXPECT_EQ(meta.value("drawing_id", ""), "d-ground");
    EXPECT_EQ(meta.value("drawing_title", ""), "Ground Floor plan");
    EXPECT_DOUBLE_EQ(meta.value("location_x", 0.0), 0.25);
    EXPECT_DOUBLE_EQ(meta.value("location_y", 0.0), 0.75);
    EXPECT_EQ(meta.value("plan_image", ""), "data:image/jpeg;base64,INSET");
    EXPECT_DOUBLE_EQ(meta.value("plan_marker_x", 0.0), 0.5);
    EXPECT_DOUBLE_EQ(meta.value("plan_marker_y", 0.0), 0.4);
}

TEST_F(MobileSiteSurveyTest, anItemWhosePlanWasDeletedSelectsNoPlanAndItsSaveDropsThePlanData) {
    const QList<MobileSnagDrawing> drawings{drawing("d-ground", "SSD-001", "Ground Floor")};
    EXPECT_FALSE(mobileSiteSurveySelectedDrawing(drawings, QStringLiteral("d-gone")));
    // Selection accepts an id only. Grouping by plan also accepts a reference such as SSD-002, so
    // the two lookups cannot simply replace each other.
    EXPECT_FALSE(mobileSiteSurveySelectedDrawing(drawings, QStringLiteral("SSD-001")));
    EXPECT_EQ(mobileSiteSurveySelectedDrawing(drawings, QStringLiteral("d-ground"))->title(),
              QStringLiteral("Ground Floor"));

    Json old = surveyMeta("Survey", "2025-05-03");
    old["drawing_id"] = "d-gone";
    old["drawing_title"] = "Old plan";
    old["location_x"] = 0.4;
    old["location_y"] = 0.4;
    old["plan_image"] = "data:image/jpeg;base64,INSET";
    ProjectActionItem existing = surveyItem("a", "2025-05-03T10:00:00", old);
    existing.linkedCommercialReference = QStringLiteral("d-gone");
    // The drawing is left unset, as it is when the selection above finds none, but the old
    // location is still filled in.
    MobileSiteSurveyEntry entry;
    entry.photo = QStringLiteral("data:image/jpeg;base64,PHOTO");
    entry.location = QPointF(0.4, 0.4);
    entry.reportTitle = QStringLiteral("Survey");
    entry.reportDate = QDate(2025, 5, 3);
    const ProjectActionItem record =
        buildMobileSiteSurveyRecord(millLane(), {}, existing, entry, at("2025-05-03T16:00:00"));
    EXPECT_FALSE(record.linkedCommercialReference);
    // The old metadata is replaced and the new entry is added last, so this is what the save
    // wrote. A location without a drawing has nothing to refer to, and must be dropped together
    // with the ids and the image.
    const Json& meta = record.clientJournal.last();
    for (const char* key :
         {"drawing_id", "drawing_title", "location_x", "location_y", "plan_image", "plan_marker_x"}) {
        EXPECT_FALSE(meta.contains(key)) << key;
    }
}

// Siblings are found by report key, so "ground floor" and "Ground Floor" on one date belong
// together, while Roof has another key. The deleted item is still in the list passed in and must
// not be returned as its own sibling.
TEST_F(MobileSiteSurveyTest, theSiblingsOfADeletedItemAreTheOtherSurveyItemsOfItsReport) {
    ProjectActionItem one = surveyItem("1", "2025-05-03T09:00:00", surveyMeta("Ground Floor", "2025-05-03"));
    ProjectActionItem two = surveyItem("2", "2025-05-03T10:00:00", surveyMeta("ground floor", "2025-05-03"));
    ProjectActionItem three =
        surveyItem("3", "2025-05-03T11:00:00", surveyMeta("Ground Floor", "2025-05-03"));
    ProjectActionItem otherReport = surveyItem("4", "2025-05-03T11:00:00", surveyMeta("Roof", "2025-05-03"));
    ProjectActionItem notSurvey =
        surveyItem("5", "2025-05-03T11:00:00", surveyMeta("Ground Floor", "2025-05-03"));
    // Category and tags are both changed because the metadata alone still names the same report,
    // and that must not make a snag a survey item.
    notSurvey.category = QStringLiteral("Snag");
    notSurvey.tags = {};
    EXPECT_EQ(ids(mobileSiteSurveyReportSiblings({one, two, three, otherReport, notSurvey}, two)),
              (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
