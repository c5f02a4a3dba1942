// Plan drawing lists, which records use a drawing, and what a record keeps once unlinked.
#include "features/mobile/domain/mobile_drawings.h"

#include "features/mobile/domain/site_capture_meta.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

// Checks which records are offered as drawings, how a snag or survey item is found to use one, and
// what is left of it once the drawing is unlinked. A link can sit in two places, the linked
// reference of the record and the drawing id in its journal entry, and the tests cover both.
// Unlinked records are read back through the same metadata readers, so the assertions look at what
// a reader would find. Snags and survey items are treated differently here: a snag loses its place
// on the drawing, a survey item keeps it.
actions::ProjectActionItem record(const char* id, const char* category, const char* title, bool photo = true) {
    actions::ProjectActionItem item;
    item.id = QString::fromUtf8(id);
    item.category = QString::fromUtf8(category);
    item.title = QString::fromUtf8(title);
    // Without a photo the record has a drawing category but no image, which is the case the lists
    // have to leave out.
    if (photo) {
        item.photoUrls = {QStringLiteral("data:image/png;base64,AAAA")};
    }
    return item;
}

// Keeps the order of the list, so the comparisons below also check the sorting.
QStringList ids(const QList<MobileSnagDrawing>& drawings) {
    QStringList out;
    for (const MobileSnagDrawing& drawing : drawings) {
        out << drawing.id();
    }
    return out;
}

// A fixed moment handed to the unlink functions, so that updatedAt can be compared exactly.
const DateTime kNow = DateTime::parse(QStringLiteral("2026-05-04T08:15:00")).value();

TEST(MobileDrawingLists, keepTheirKindsWithAPhotoSortedByTitleInCodeUnitOrder) {
    // Two of these must never be listed: "d-blank" has no photo and "snag" is no drawing. The
    // project drawings are given in reverse title order, so a correct list has really been sorted.
    const QList<actions::ProjectActionItem> records{
        record("d-level", "Project drawing", "level 1"),
        record("d-ground", "Project drawing", "Ground"),
        record("d-blank", "Project drawing", "No image", false),
        record("s-base", "Site survey drawing", "Baseline"),
        record("snag", "Snag", "A snag"),
    };
    EXPECT_EQ(ids(mobileSnagDrawings(records)), (QStringList{"d-ground", "d-level"})) << "capitals first";
    // The selectable lists mix both kinds and sort them by title as one: Baseline, Ground, level
    // 1. The survey drawing is not placed first because of its kind.
    EXPECT_EQ(ids(mobileSelectableSnagDrawings(records)), (QStringList{"s-base", "d-ground", "d-level"}));
    EXPECT_EQ(ids(mobileSiteSurveyDrawings(records)), (QStringList{"s-base"}));
    EXPECT_EQ(ids(mobileSelectableSiteSurveyDrawings(records)), (QStringList{"s-base", "d-ground", "d-level"}));
    const MobileSnagDrawing drawing{records[0]};
    EXPECT_EQ(drawing.image(), QStringLiteral("data:image/png;base64,AAAA"));
    // A drawing without a photo gives an empty image text. The lists leave such a record out, but
    // the type can still be built around it directly.
    EXPECT_EQ(MobileSnagDrawing{records[2]}.image(), QString());
}

TEST(MobileDrawingUse, aRecordUsesADrawingThroughItsLinkOrItsMetadata) {
    actions::ProjectActionItem linked = record("s1", "Snag", "Crack");
    linked.linkedCommercialReference = QStringLiteral("dwg-1");
    actions::ProjectActionItem meta = record("s2", "Snag", "Chip");
    // An empty link does not end the search: the drawing id in the journal entry still counts.
    meta.linkedCommercialReference = QStringLiteral("");
    meta.clientJournal = {Json{{"type", "snag-meta"}, {"drawing_id", "dwg-1"}}};
    // This snag has no journal entry, so its link of spaces is all there is to go by, and that
    // names no drawing.
    actions::ProjectActionItem blank = record("s3", "Snag", "Gap");
    blank.linkedCommercialReference = QStringLiteral("   ");
    actions::ProjectActionItem survey = record("v1", "Site survey", "Wall");
    survey.clientJournal = {Json{{"type", "site-survey-meta"}, {"drawing_id", "dwg-1"}}};
    actions::ProjectActionItem note = record("n1", "Site note", "Note");
    note.linkedCommercialReference = QStringLiteral("dwg-1");

    EXPECT_TRUE(snagUsesDrawing(linked, QStringLiteral("dwg-1")));
    EXPECT_TRUE(snagUsesDrawing(meta, QStringLiteral("dwg-1")));
    EXPECT_FALSE(snagUsesDrawing(blank, QStringLiteral("dwg-1")));
    EXPECT_FALSE(snagUsesDrawing(survey, QStringLiteral("dwg-1"))) << "a survey item is no snag";
    // The category is checked as well as the link. This note carries the very same reference as
    // the first snag and still does not count.
    EXPECT_FALSE(snagUsesDrawing(note, QStringLiteral("dwg-1")));
    EXPECT_TRUE(mobileSiteSurveyUsesDrawing(survey, QStringLiteral("dwg-1")));
    EXPECT_FALSE(mobileSiteSurveyUsesDrawing(linked, QStringLiteral("dwg-1")));
}

TEST(MobileDrawingUnlink, aSnagLosesItsPlaceAndKeepsItsListAndCompletion) {
    actions::ProjectActionItem snag = record("s1", "Snag", "Crack");
    snag.linkedCommercialReference = QStringLiteral("dwg-1");
    const Json other{{"type", "comment"}, {"text", "kept"}};
    // The journal holds two snag entries with a comment between them. The values expected below
    // come from the second one.
    snag.clientJournal = {Json{{"type", "snag-meta"}, {"list_type", "older entry"}}, other,
                          Json{{"type", "snag-meta"}, {"list_title", "Level 2"}, {"drawing_id", "dwg-1"},
                               {"drawing_title", "Ground"}, {"location_x", 0.4}, {"location_y", 0.5},
                               {"plan_image", "data:image/jpeg;base64,BBBB"}, {"plan_marker_x", 0.5},
                               {"plan_marker_y", 0.5}, {"completion_comment", "Filled"}}};
    const actions::ProjectActionItem unlinked = snagWithoutDrawing(snag, kNow);
    // The link becomes an empty text and not a missing value. Emptying it would not be enough on
    // its own, because a snag with an empty link still uses the drawing named in its journal
    // entry, so the drawing id has to go too.
    EXPECT_EQ(unlinked.linkedCommercialReference, std::optional<QString>(QString()));
    EXPECT_EQ(unlinked.updatedAt, kNow);
    // Three entries become two: the comment, unchanged, and one snag entry with what is left.
    ASSERT_EQ(unlinked.clientJournal.size(), 2);
    EXPECT_EQ(unlinked.clientJournal[0], other);
    const MobileSnagMeta meta = snagMetaFor(unlinked);
    EXPECT_EQ(meta.listTitle, std::optional<QString>(QStringLiteral("Level 2")));
    EXPECT_EQ(meta.completionComment, std::optional<QString>(QStringLiteral("Filled")));
    EXPECT_FALSE(meta.drawingId);
    EXPECT_FALSE(meta.drawingTitle);
    EXPECT_FALSE(meta.location);
    EXPECT_FALSE(meta.planImage);
    EXPECT_FALSE(meta.planMarker);

    // Everything in this entry is tied to the drawing. Once that is removed the whole entry goes,
    // rather than staying behind with only its type.
    actions::ProjectActionItem placeOnly = record("s2", "Snag", "Chip");
    placeOnly.clientJournal = {Json{{"type", "snag-meta"}, {"drawing_id", "dwg-1"}, {"location_x", 0.1},
                                    {"location_y", 0.2}}};
    EXPECT_TRUE(snagWithoutDrawing(placeOnly, kNow).clientJournal.isEmpty()) << "nothing left to keep";
}

TEST(MobileDrawingUnlink, aSurveyItemKeepsEverythingButTheDrawingId) {
    actions::ProjectActionItem item = record("v1", "Site survey", "Wall");
    item.linkedCommercialReference = QStringLiteral("dwg-9");
    item.clientJournal = {Json{{"type", "site-survey-meta"}, {"report_title", "Initial"}, {"drawing_id", "dwg-9"},
                               {"drawing_title", "Ground"}, {"location_x", 0.25}, {"location_y", 0.75},
                               {"plan_image", "data:image/jpeg;base64,CCCC"}, {"plan_marker_x", 0.5},
                               {"plan_marker_y", 0.5}}};
    // Only the id and the link are cleared. Drawing title, location, plan image and marker stay,
    // so the item still shows where it was recorded.
    const actions::ProjectActionItem unlinked = mobileSiteSurveyWithoutDrawing(item, kNow);
    EXPECT_EQ(unlinked.linkedCommercialReference, std::optional<QString>(QString()));
    const MobileSiteSurveyMeta meta = siteSurveyMetaFor(unlinked);
    EXPECT_FALSE(meta.drawingId);
    EXPECT_EQ(meta.reportTitle, std::optional<QString>(QStringLiteral("Initial")));
    EXPECT_EQ(meta.drawingTitle, std::optional<QString>(QStringLiteral("Ground")));
    EXPECT_EQ(meta.location, std::optional<QPointF>(QPointF(0.25, 0.75)));
    EXPECT_EQ(meta.planImage, std::optional<QString>(QStringLiteral("data:image/jpeg;base64,CCCC")));
    EXPECT_EQ(meta.planMarker, std::optional<QPointF>(QPointF(0.5, 0.5)));

    // With the drawing id as its only content, the entry is dropped as a whole, as it is for a
    // snag.
    actions::ProjectActionItem idOnly = record("v2", "Site survey", "Floor");
    idOnly.clientJournal = {Json{{"type", "site-survey-meta"}, {"drawing_id", "dwg-9"}}};
    EXPECT_TRUE(mobileSiteSurveyWithoutDrawing(idOnly, kNow).clientJournal.isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace

} // namespace corvane::mobile
