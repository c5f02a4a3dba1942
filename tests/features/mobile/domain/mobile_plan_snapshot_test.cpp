// Plan insets cut around a snag's pin, and the back-fill that adds a missing one.
#include "features/mobile/domain/mobile_plan_snapshot.h"

#include "features/mobile/domain/site_capture_meta.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

// The plan is plain white because the tests look at sizes and marker positions, not at what is
// drawn. The buffer writes into bytes, which is declared first and so outlives it.
QString planPngDataUrl(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// The id and the reference differ, which lets the back-fill test show that a snag is linked by the
// reference.
actions::ProjectActionItem planDrawingOf(const QStringList& photos) {
    actions::ProjectActionItem drawing;
    drawing.id = QStringLiteral("dwg-1");
    drawing.reference = QStringLiteral("DRG-001");
    drawing.title = QStringLiteral("Ground");
    drawing.category = QStringLiteral("Project drawing");
    drawing.photoUrls = photos;
    return drawing;
}

QSize planInsetSize(const MobileSnagPlanSnapshot& snapshot) {
    const QString prefix = QStringLiteral("data:image/jpeg;base64,");
    // EXPECT is used because ASSERT needs a function returning void; after a wrong prefix the size
    // is still read, and the caller's comparison reports it too.
    EXPECT_TRUE(snapshot.image.startsWith(prefix));
    return QImage::fromData(QByteArray::fromBase64(snapshot.image.mid(prefix.size()).toLatin1()), "JPEG").size();
}

// The back-fill is handed its time, so the updatedAt it writes can be compared exactly.
const DateTime kBackFillNow = DateTime::parse(QStringLiteral("2026-05-04T08:15:00")).value();

TEST(MobileSnagPlanSnapshot, cutsAnInsetAroundThePinKeptInsideTheDrawing) {
    // The inset is 42 % of each side, at least 180 x 160 and no larger than the plan: 1000 x 500
    // gives 420 x 210. It is centred on the pin and then pushed back inside, so a pin at 1.0 moves
    // the left edge from 790 to 580. The marker is a fraction of the inset, not of the plan: (1000
    // - 580) / 420 = 1.0. For 3200 x 2263 the cut is 1344 x 950, and the marker is worked out on
    // that before the shrinking to 720 x 509.
    const struct {
        int w, h;
        QPointF at;
        QSize inset;
        QPointF marker;
    } cases[] = {
        {1000, 500, {0.5, 0.5}, {420, 210}, {0.5, 0.5}},
        {1000, 500, {0.0, 0.0}, {420, 210}, {0.0, 0.0}},         // origin kept at the corner
        {1000, 500, {1.0, 1.0}, {420, 210}, {1.0, 1.0}},         // and at the far corner
        {100, 80, {0.3, 0.7}, {100, 80}, {0.3, 0.7}},             // a small plan is kept whole
        {300, 300, {0.5, 0.5}, {180, 160}, {0.5, 0.5}},           // at least 180 × 160
        {525, 400, {0.5, 0.5}, {221, 168}, {(262.5 - 152) / 221, 0.5}}, // 220.5 rounds away from zero
        {3200, 2263, {0.5, 0.5}, {720, 509}, {0.5, (1131.5 - 657) / 950}}, // shrunk to 720; 656.5 rounds up
    };
    for (const auto& c : cases) {
        const auto snapshot = mobileSnagPlanSnapshot(planDrawingOf({planPngDataUrl(c.w, c.h)}), c.at);
        // Stops here on an empty result, since the next lines dereference it.
        ASSERT_TRUE(snapshot) << c.w << "x" << c.h;
        EXPECT_EQ(planInsetSize(*snapshot), c.inset) << c.w << "x" << c.h;
        EXPECT_NEAR(snapshot->marker.x(), c.marker.x(), 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(snapshot->marker.y(), c.marker.y(), 1e-9) << c.w << "x" << c.h;
    }
}

TEST(MobileSnagPlanSnapshot, givesNothingWithoutADrawingALocationOrAnInlineImage) {
    const QString plan = planPngDataUrl(400, 300);
    EXPECT_FALSE(mobileSnagPlanSnapshot(std::nullopt, QPointF(0.5, 0.5)));
    EXPECT_FALSE(mobileSnagPlanSnapshot(planDrawingOf({plan}), std::nullopt));
    // A stored path carries no image data of its own, so by itself it gives nothing; in the later
    // case with two photos it is passed over for the inline one.
    EXPECT_FALSE(mobileSnagPlanSnapshot(planDrawingOf({QStringLiteral("project-photos/plan.png")}), QPointF(0.5, 0.5)));
    EXPECT_FALSE(mobileSnagPlanSnapshot(planDrawingOf({QStringLiteral("data:image/png;base64,bm90IGFuIGltYWdl")}),
                                        QPointF(0.5, 0.5)));
    EXPECT_TRUE(mobileSnagPlanSnapshot(planDrawingOf({QStringLiteral("project-photos/plan.png"), plan}), QPointF(0.5, 0.5)))
        << "the first inline image is used";
    // The same cut through the variant that takes the drawing and the location as one argument.
    EXPECT_TRUE(prepareMobileSnagPlanSnapshot({planDrawingOf({plan}), QPointF(0.2, 0.2)}));
}

TEST(MobileSnagPlanSnapshot, theBackFillAddsAMissingInsetFromTheLinkedDrawing) {
    const QList<actions::ProjectActionItem> records{planDrawingOf({planPngDataUrl(1000, 500)})};
    actions::ProjectActionItem snag;
    snag.id = QStringLiteral("s1");
    snag.category = QStringLiteral("Snag");
    snag.linkedCommercialReference = QStringLiteral("DRG-001"); // by display reference
    // The pin is held as fractions of the drawing, and the row has no plan image yet, which is the
    // state the back-fill looks for.
    snag.clientJournal = {Json{{"type", "snag-meta"}, {"list_title", "Level 1"}, {"location_x", 0.5}, {"location_y", 0.5}}};

    const actions::ProjectActionItem filled = mobileSnagWithPlanSnapshot(snag, records, kBackFillNow);
    const MobileSnagMeta meta = snagMetaFor(filled);
    ASSERT_TRUE(meta.planImage);
    EXPECT_TRUE(meta.planImage->startsWith(QStringLiteral("data:image/jpeg;base64,")));
    // The pin is in the middle of a 1000 x 500 plan, so the inset is not pushed to either side and
    // the marker stays in its middle.
    EXPECT_EQ(meta.planMarker, std::optional<QPointF>(QPointF(0.5, 0.5)));
    // The drawing is recorded by its reference, not by its id dwg-1.
    EXPECT_EQ(meta.drawingId, std::optional<QString>(QStringLiteral("DRG-001")));
    EXPECT_EQ(meta.drawingTitle, std::optional<QString>(QStringLiteral("Ground")));
    EXPECT_EQ(meta.listTitle, std::optional<QString>(QStringLiteral("Level 1")));
    EXPECT_EQ(filled.updatedAt, kBackFillNow);
    // The inset goes into the snag-meta row that was there, which keeps its list title; no second
    // row is added.
    EXPECT_EQ(filled.clientJournal.size(), 1);

    // Running the back-fill again changes nothing in the journal, so it can be repeated over the
    // same records. A snag without a location or with an unknown drawing likewise keeps its
    // journal.
    EXPECT_EQ(mobileSnagWithPlanSnapshot(filled, records, kBackFillNow).clientJournal, filled.clientJournal) << "already has one";
    actions::ProjectActionItem noPlace = snag;
    noPlace.clientJournal = {Json{{"type", "snag-meta"}, {"list_title", "Level 1"}}};
    EXPECT_EQ(mobileSnagWithPlanSnapshot(noPlace, records, kBackFillNow).clientJournal, noPlace.clientJournal);
    actions::ProjectActionItem unknown = snag;
    unknown.linkedCommercialReference = QStringLiteral("DRG-404");
    EXPECT_EQ(mobileSnagWithPlanSnapshot(unknown, records, kBackFillNow).clientJournal, unknown.clientJournal);
}

} // namespace CORVANE_UNIT_ID
} // namespace

} // namespace corvane::mobile
