/*
 * Checks how a snag's location on a drawing becomes a small JPEG plan picture with a marker, and
 * how that picture is stored back into the snag. The first tests call snagPlanCrop with encoded
 * pictures and compare the result with a region cut from the decoded source. The fixture tests
 * work on whole records: snagPlanInsetFor finds the drawing or a stored plan picture, and
 * snagWithEmbeddedPlanSnapshot writes the result into the snag-meta entry. The expected regions
 * are 42% of the drawing's width and height, centred on the location and pushed back inside the
 * edges.
 */
#include "features/actions/media/snag_plan_inset.h"

#include "core/input/photos/preparation/photo_preparation.h"
#include "core/input/photos/preparation/test_pictures.h"
#include "counting_decoders.h"
#include "features/actions/domain/snag_meta.h"
#include "features/actions/domain/test_records.h"
#include "features/actions/media/inline_image_bytes.h"
#include "support/fake_clock.h"

#include <QImage>

#include <gtest/gtest.h>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::blockPicture;
using corvane::testing::dataUrl;
using corvane::testing::encoded;
using corvane::testing::meanDifference;
using testing::CountingDecoders;

// JPEG noise stays well under this; a crop a few pixels off lands well above it.
constexpr double kSamePicture = 8.0;

// RGB32 gives the result the same pixel layout as Drawing::pixels. Bytes that do not decode give a
// null image, which fails the size checks.
QImage decoded(const QByteArray& jpeg) { return QImage::fromData(jpeg, "JPEG").convertToFormat(QImage::Format_RGB32); }

// A drawing picture as its bytes and as the pixels the crop works from.
struct Drawing {
    QByteArray bytes;
    QImage pixels;
};

// The pixels are decoded back from the encoded bytes, not taken from the painted picture. The loss
// of this first encoding is then on both sides of a comparison, and what remains is the loss of
// the crop's own encoding.
Drawing drawingOf(int width, int height, quint32 seed) {
    const QByteArray bytes = encoded(blockPicture(width, height, seed, 24), "JPEG", 95);
    return {bytes, decodeUprightPhoto(bytes).convertToFormat(QImage::Format_RGB32)};
}

// The crop of this drawing is 840 by 420. At the centre its origin is 1000 - 420 = 580 and 500 -
// 210 = 290. In the bottom-left corner (-420, 790) is clamped to (0, 580). Near the right edge
// 1900 - 420 = 1480 is clamped to 1160, which puts the marker at 740 / 840, about 0.88 of the
// crop's width.
TEST(SnagPlanCrop, cropsAroundTheLocationKeepingItInsideThePicture) {
    const Drawing drawing = drawingOf(2000, 1000, 11);
    const struct {
        const char* name;
        QPointF location;
        QPoint origin;
        // A fraction of the crop, not of the drawing.
        QPointF marker;
    } cases[] = {
        {"centre", {0.5, 0.5}, {580, 290}, {0.5, 0.5}},
        {"bottom-left corner", {0.0, 1.0}, {0, 580}, {0.0, 1.0}},
        {"near the right edge", {0.95, 0.25}, {1160, 40}, {(1900.0 - 1160) / 840, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto inset = snagPlanCrop(drawing.bytes, c.location);
        ASSERT_TRUE(inset);
        const QImage crop = decoded(inset->jpeg);
        ASSERT_EQ(crop.size(), QSize(840, 420));
        EXPECT_LT(meanDifference(crop, drawing.pixels.copy(QRect(c.origin, QSize(840, 420)))), kSamePicture);
        // The same region moved 12 pixels sideways must differ by more than 24. This shows that
        // the picture has enough detail for the check above to notice a misplaced crop.
        EXPECT_GT(meanDifference(crop, drawing.pixels.copy(QRect(c.origin + QPoint(12, 0), QSize(840, 420)))),
                  3 * kSamePicture);
        EXPECT_NEAR(inset->marker.x(), c.marker.x(), 1e-9);
        EXPECT_NEAR(inset->marker.y(), c.marker.y(), 1e-9);
        // The crop is given a picture and a location and nothing else, so title and number stay at
        // their defaults until snagPlanInsetFor fills them.
        EXPECT_EQ(inset->title, QString());
        EXPECT_EQ(inset->number, 0);
    }
}

TEST(SnagPlanCrop, smallPicturesAreShownWholeAndLargeOnesShrinkTo900) {
    // 42% of this picture would be only 63 by 50 pixels. It is kept whole, so the marker equals
    // the location.
    const Drawing small = drawingOf(150, 120, 12);
    const auto whole = snagPlanCrop(small.bytes, QPointF(0.3, 0.6));
    ASSERT_TRUE(whole);
    EXPECT_LT(meanDifference(decoded(whole->jpeg), small.pixels), kSamePicture);
    EXPECT_NEAR(whole->marker.x(), 0.3, 1e-9);
    EXPECT_NEAR(whole->marker.y(), 0.6, 1e-9);

    const Drawing large = drawingOf(4000, 3000, 13);
    const auto shrunk = snagPlanCrop(large.bytes, QPointF(0.5, 0.5));
    ASSERT_TRUE(shrunk);
    // The cut starts at 2000 - 840 = 1160 and 1500 - 630 = 870. Being 1680 wide it is scaled by
    // 900 / 1680, which turns the height of 1260 into 675. The 840 wide crop of the test above
    // stays below 900 and keeps its size.
    const QImage expected = large.pixels.copy(1160, 870, 1680, 1260).scaled(900, 675, Qt::IgnoreAspectRatio,
                                                                              Qt::SmoothTransformation);
    EXPECT_EQ(decoded(shrunk->jpeg).size(), QSize(900, 675));
    EXPECT_LT(meanDifference(decoded(shrunk->jpeg), expected), kSamePicture);
}

TEST(SnagPlanCrop, aPictureAndLocationAreCroppedOnceFailuresIncluded) {
    const Drawing drawing = drawingOf(600, 400, 14);
    const QByteArray broken("not a picture at all");
    // Created after drawingOf has run, so the decoding done by that helper is not among the counts
    // below.
    CountingDecoders decoders;
    const auto first = snagPlanCrop(drawing.bytes, QPointF(0.25, 0.75));
    // A shift of 0.000001 is far less than a pixel on this picture, so it has to find the crop
    // already made.
    const auto again = snagPlanCrop(drawing.bytes, QPointF(0.250001, 0.749999));
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->jpeg, again->jpeg);
    EXPECT_EQ(decoders.imageDecodes, 1);
    EXPECT_EQ(snagPlanCrop(broken, QPointF(0.5, 0.5)), std::nullopt);
    EXPECT_EQ(snagPlanCrop(broken, QPointF(0.5, 0.5)), std::nullopt);
    // The two calls with unreadable bytes add one decode between them, so an empty result is
    // remembered too.
    EXPECT_EQ(decoders.imageDecodes, 2);
    // Another place on the same drawing crops again but decodes nothing: the last drawing is kept.
    const auto elsewhere = snagPlanCrop(drawing.bytes, QPointF(0.5, 0.5));
    ASSERT_TRUE(elsewhere);
    EXPECT_NE(elsewhere->jpeg, first->jpeg);
    EXPECT_EQ(decoders.imageDecodes, 2);
}

TEST(SnagPlanCrop, aFreedBufferOfTheSameSizeNeverGivesAnotherPicturesCrop) {
    // Two different pictures of one byte count, one after the other in the same place of memory
    // if the first were let go.
    const QByteArray firstSource = encoded(blockPicture(64, 64, 21), "BMP");
    const QByteArray secondSource = encoded(blockPicture(64, 64, 22), "BMP");
    // BMP pixels are stored uncompressed, so equal dimensions give equal byte counts whatever the
    // picture shows.
    ASSERT_EQ(firstSource.size(), secondSource.size());
    QByteArray firstCrop;
    {
        // This constructor copies the bytes into storage of its own, which is released at the end
        // of the scope unless something still shares it. A lookup by address and size alone could
        // then take the next buffer for this one.
        const QByteArray buffer(firstSource.constData(), firstSource.size());
        firstCrop = snagPlanCrop(buffer, QPointF(0.5, 0.5)).value().jpeg;
    }
    const QByteArray buffer(secondSource.constData(), secondSource.size());
    const auto secondCrop = snagPlanCrop(buffer, QPointF(0.5, 0.5));
    ASSERT_TRUE(secondCrop);
    EXPECT_NE(secondCrop->jpeg, firstCrop);
    EXPECT_LT(meanDifference(decoded(secondCrop->jpeg), blockPicture(64, 64, 22)), kSamePicture);
}

// Records of one project: a drawing with a picture, and snags placed on it.
class SnagPlanInsetTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_drawing = drawingOf(2000, 1000, 31);
        m_drawingUrl = dataUrl(m_drawing.bytes, "jpeg");
        Json drawing = json::parse(QStringLiteral(
            R"({"id":"drawing-1","reference":"DRG-002","title":"Level 2 plan","category":"Snag drawing","tags":["snag-drawing"]})"));
        // The PDF link comes first, so the lookup has to pass over an entry it cannot crop before
        // it reaches the inline picture.
        drawing["photo_urls"] = Json::array({"https://example.invalid/scan.pdf", m_drawingUrl.toStdString()});
        m_items = {recordFrom(drawing), recordFrom(json::parse(QStringLiteral(
                                            R"({"id":"drawing-2","reference":"DRG-003","title":"Roof","category":"Snag drawing",
                                                "photo_urls":["https://example.invalid/roof.jpg"]})")))};
    }

    // The UTF-8 buffer is a temporary that lives until the end of the statement, so the pointer is
    // good for the call and no longer.
    static ProjectActionItem recordFrom(const Json& fields) { return testRecord(json::dump(fields).toUtf8().constData()); }

    // A snag with the given link and snag-meta fields (JSON text).
    static ProjectActionItem snag(const char* link, const char* meta, const char* reference = "SG-007") {
        Json fields = json::parse(QStringLiteral(R"({"id":"snag-1","category":"Snag","tags":["snag-list"]})"));
        fields["reference"] = reference;
        // A null link leaves the field out of the record altogether.
        if (link) {
            fields["linked_commercial_reference"] = link;
        }
        Json entry = json::parse(QString::fromUtf8(meta));
        entry["type"] = "snag-meta";
        // The metadata comes after a client entry, so it has to be found by its type and not by
        // its position.
        fields["client_journal"] = Json::array({json::parse(QStringLiteral(R"({"type":"client","status":"Open"})")), entry});
        return recordFrom(fields);
    }

    Drawing m_drawing;
    QString m_drawingUrl;
    QList<ProjectActionItem> m_items;
};

// Both cases lead to drawing-1, by its reference in the link or by its id in the metadata. The
// location may be flat or nested, and a drawing_title in the metadata goes before the drawing's
// own title.
TEST_F(SnagPlanInsetTest, aPlacedSnagShowsTheCropOfItsDrawing) {
    const struct {
        const char* name;
        const char* link;
        const char* meta;
        const char* title;
    } cases[] = {
        {"linked by the drawing's reference", "DRG-002", R"({"location_x":0.5,"location_y":0.5})", "Level 2 plan"},
        {"linked by id through the metadata", nullptr, R"({"drawing_id":"drawing-1","location":{"x":0.5,"y":0.5},
                                                          "drawing_title":"Second floor"})", "Second floor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto inset = snagPlanInsetFor(snag(c.link, c.meta), m_items);
        ASSERT_TRUE(inset);
        EXPECT_EQ(inset->title, QString::fromUtf8(c.title));
        EXPECT_EQ(inset->number, 7);
        EXPECT_EQ(inset->marker, QPointF(0.5, 0.5));
        EXPECT_LT(meanDifference(decoded(inset->jpeg), m_drawing.pixels.copy(580, 290, 840, 420)), kSamePicture);
    }
    // A number passed by the caller replaces the 7 taken from SG-007.
    EXPECT_EQ(snagPlanInsetFor(snag("DRG-002", R"({"location_x":0.5,"location_y":0.5})"), m_items, 3)->number, 3);
}

TEST_F(SnagPlanInsetTest, aStoredPlanPictureWinsAndIsPreparedFor900) {
    const QString plan = dataUrl(encoded(blockPicture(1800, 1200, 32), "PNG"));
    Json meta = json::parse(QStringLiteral(R"({"plan_marker_x":0.2,"plan_marker_y":0.9,"location_x":0.5,"location_y":0.5})"));
    meta["plan_image"] = plan.toStdString();
    const auto inset = snagPlanInsetFor(snag("DRG-002", json::dump(meta).toUtf8().constData()), m_items);
    ASSERT_TRUE(inset);
    EXPECT_EQ(inset->title, QStringLiteral("Plan location"));
    // The stored picture brings its own marker, so the location on the drawing plays no part here.
    EXPECT_EQ(inset->marker, QPointF(0.2, 0.9));
    EXPECT_EQ(decoded(inset->jpeg).size(), QSize(900, 600));

    // A stored picture that does not decode falls back to the drawing.
    const auto fallback = snagPlanInsetFor(
        snag("DRG-002", R"({"plan_image":"data:image/png;base64,AAAA","plan_marker_x":0.2,"plan_marker_y":0.9,
                            "location_x":0.5,"location_y":0.5})"),
        m_items);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->title, QStringLiteral("Level 2 plan"));
    // The plan marker belongs to the stored picture and is dropped with it; this one comes from
    // the crop around the location.
    EXPECT_EQ(fallback->marker, QPointF(0.5, 0.5));
}

// Each case takes away one thing the inset needs and keeps the others.
TEST_F(SnagPlanInsetTest, withoutLinkLocationDrawingOrPictureThereIsNoInset) {
    const struct {
        const char* name;
        const char* link;
        const char* meta;
    } cases[] = {
        {"no link", nullptr, R"({"location_x":0.5,"location_y":0.5})"},
        {"no location", "DRG-002", "{}"},
        {"a link to no drawing", "DRG-999", R"({"location_x":0.5,"location_y":0.5})"},
        {"a drawing without an image photo", "DRG-003", R"({"location_x":0.5,"location_y":0.5})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(snagPlanInsetFor(snag(c.link, c.meta), m_items), std::nullopt);
    }
}

TEST_F(SnagPlanInsetTest, embeddingLeavesACompleteOrUnplaceableSnagAlone) {
    const corvane::testing::FakeClock clock(DateTime::parse(QStringLiteral("2026-07-01T10:00:00")).value());
    const ProjectActionItem complete = snag(
        "DRG-002", R"({"plan_image":"data:image/png;base64,AAAA","plan_full_image":"data:image/png;base64,AAAA",
                       "plan_marker_x":0.5,"plan_marker_y":0.5,"location_x":0.5,"location_y":0.5})");
    const ProjectActionItem noPicture = snag("DRG-003", R"({"location_x":0.5,"location_y":0.5})");
    for (const ProjectActionItem& item : {complete, noPicture}) {
        const ProjectActionItem result = snagWithEmbeddedPlanSnapshot(item, m_items, clock);
        EXPECT_EQ(json::dump(result.toLocalJson()), json::dump(item.toLocalJson()));
    }
}

TEST_F(SnagPlanInsetTest, embeddingStoresTheCropTheSnapshotAndTheMarker) {
    const corvane::testing::FakeClock clock(DateTime::parse(QStringLiteral("2026-07-01T10:00:00")).value());
    // The location is the bottom-left corner, so the stored crop starts at (0, 580) and its marker
    // is (0, 1).
    const ProjectActionItem placed = snag(
        "DRG-002", R"({"list_title":"Handover","location_x":0.0,"location_y":1.0,"completion_comment":"Filled",
                       "completion_photos":["data:image/png;base64,AAAA"]})");
    const ProjectActionItem result = snagWithEmbeddedPlanSnapshot(placed, m_items, clock);
    EXPECT_EQ(result.updatedAt, clock.now());
    // Still two entries: the metadata takes the place of the old entry instead of being added
    // after it.
    ASSERT_EQ(result.clientJournal.size(), 2);
    EXPECT_EQ(json::dump(result.clientJournal[0]), QStringLiteral(R"({"type":"client","status":"Open"})"));
    const SnagMeta meta = snagMetaForAction(result);
    EXPECT_EQ(meta.listTitle, QStringLiteral("Handover"));
    // The snag's metadata named no drawing, so the id is filled from the link as written and the
    // title from the drawing.
    EXPECT_EQ(meta.drawingId, QStringLiteral("DRG-002"));
    EXPECT_EQ(meta.drawingTitle, QStringLiteral("Level 2 plan"));
    EXPECT_EQ(meta.location, QPointF(0.0, 1.0));
    EXPECT_EQ(meta.planMarker, QPointF(0.0, 1.0));
    EXPECT_EQ(meta.completionComment, QStringLiteral("Filled"));
    EXPECT_EQ(snagCompletionPhotos(result), QStringList{QStringLiteral("data:image/png;base64,AAAA")});
    ASSERT_TRUE(meta.planImage && meta.planFullImage);
    ASSERT_TRUE(meta.planImage->startsWith(QStringLiteral("data:image/jpeg;base64,")));
    const auto crop = inlineImageBytes(*meta.planImage);
    ASSERT_TRUE(crop);
    EXPECT_LT(meanDifference(decoded(*crop), m_drawing.pixels.copy(0, 580, 840, 420)), kSamePicture);
    const auto full = inlineImageBytes(*meta.planFullImage);
    ASSERT_TRUE(full);
    // The snapshot shows the whole drawing, not the crop. Fitted into 1800 by 1200 the width is
    // the limit, and a factor of 0.9 gives 1800 by 900.
    EXPECT_EQ(decoded(*full).size(), QSize(2000, 1000).scaled(1800, 1200, Qt::KeepAspectRatio));
    // Once embedded, the snag goes out as it is.
    EXPECT_EQ(json::dump(snagWithEmbeddedPlanSnapshot(result, m_items, clock).toLocalJson()),
              json::dump(result.toLocalJson()));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
