/*
 * Feeds hand-made photo records to the photo evidence gallery and checks its day groups, tiles,
 * day export and offer of older photos, then checks the smaller photo strip by itself. Records
 * built by photoRecord go through the fixture's gallery(), which places the widget in the test
 * window and connects its export callback to m_exports. A day holds tiles only while it is
 * expanded, so a test has to click the header before it reads them.
 */
#include "features/actions/presentation/photo_evidence_gallery.h"

#include "features/actions/presentation/action_photo_strip.h"
#include "features/actions/presentation/card_text.h"
#include "features/actions/presentation/record_thumbnail_cache.h"
#include "record_card_fixtures.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using namespace card_fixtures;
using corvane::testing::waitFor;
using corvane::testing::waitForDialog;

// The raised date is fixed and differs from the creation dates the tests pass in, so grouping by
// the wrong field would put all records under one day. The reference comes from the id: "a" gives
// "REF-a", which the caption checks read back.
ProjectActionItem photoRecord(const char* id, const char* createdAt, const QStringList& photos, const char* category = "RFI") {
    Json fields = Json::object();
    fields["id"] = id;
    fields["reference"] = QStringLiteral("REF-%1").arg(QLatin1String(id)).toStdString();
    fields["created_at"] = createdAt;
    fields["raised_at"] = "2026-01-05";
    fields["category"] = category;
    fields["photo_urls"] = photoList(photos);
    return cardRecord(fields);
}

class PhotoEvidenceTest : public CardTestBase {
protected:
    // Without onLoadMore the gallery gets an empty function, and the tests expect no load button
    // then; passing a callback makes the button appear.
    PhotoEvidenceGallery* gallery(const QList<ProjectActionItem>& items, std::function<void()> onLoadMore = {}) {
        return place(new PhotoEvidenceGallery(
                         items,
                         [this](const QDate& day, const QList<ProjectActionItem>& records) {
                             // Ids are joined in the order the gallery hands the records over,
                             // without sorting, so the resulting text also proves the export
                             // order.
                             QStringList ids;
                             for (const ProjectActionItem& record : records) {
                                 ids << record.id;
                             }
                             m_exports << day.toString(Qt::ISODate) + QLatin1Char(':') + ids.join(QLatin1Char(','));
                         },
                         std::move(onLoadMore)),
                     1100);
    }

    // Clicks 40 pixels from the left edge at mid height, because the header also carries a PDF
    // button whose click must not open the day.
    static void clickHeader(PhotoEvidenceDateGroup* day) {
        QTest::mouseClick(day->header(), Qt::LeftButton, {}, QPoint(40, day->header()->height() / 2));
    }

    // One entry for each export call, in call order, such as "2026-03-10:early,late".
    QStringList m_exports;
};

TEST_F(PhotoEvidenceTest, daysFollowCreationStartCollapsedAndOpenOnATap) {
    const QList<ProjectActionItem> records = {
        photoRecord("a", "2026-03-10T09:00:00Z", {pictureUrl(1), undecodableUrl()}),
        photoRecord("b", "2026-03-10T11:30:00Z", {QStringLiteral("  ") + pictureUrl(2), storedReference(1)}),
        photoRecord("c", "2026-03-12T08:00:00Z", {pictureUrl(3)}),
        photoRecord("d", "2026-03-12T08:00:00Z", {pictureUrl(4)}, "Snag drawing"),
    };
    PhotoEvidenceGallery* shown = gallery(records);
    EXPECT_FALSE(shown->emptyText());
    EXPECT_FALSE(shown->loadMoreButton());
    const QList<PhotoEvidenceDateGroup*> days = shown->dateGroups();
    ASSERT_EQ(days.size(), 2);
    // Raised on 5 January, created on 12 and 10 March: shown under their creation days.
    EXPECT_EQ(days[0]->header()->headingText(), QStringLiteral("Thursday 12.03.2026"));
    // Records c and d share this day and hold one picture each, yet the count is 1: the "Snag
    // drawing" record is left out.
    EXPECT_EQ(days[0]->header()->countText(), QStringLiteral("1 photo"));
    EXPECT_EQ(days[1]->header()->headingText(), QStringLiteral("Tuesday 10.03.2026"));
    // Record a gives two photos, the undecodable one included, and b gives one because its stored
    // reference does not count: 2 + 1 = 3.
    EXPECT_EQ(days[1]->header()->countText(), QStringLiteral("3 photos"));
    for (PhotoEvidenceDateGroup* day : days) {
        EXPECT_FALSE(day->isExpanded());
        EXPECT_TRUE(day->tiles().isEmpty());
    }

    clickHeader(days[1]);
    ASSERT_TRUE(days[1]->isExpanded());
    const QList<PhotoEvidenceTile*> tiles = days[1]->tiles();
    ASSERT_EQ(tiles.size(), 3);
    // The title is not set by photoRecord, so the second line shows the one cardRecord fills in.
    EXPECT_EQ(tiles[0]->captionLines(), (QStringList{QStringLiteral("09:00 / REF-a"), QStringLiteral("Confirm riser access"), QStringLiteral("RFI")}));
    EXPECT_TRUE(tiles[0]->hasPicture());
    EXPECT_EQ(tiles[0]->picture().width(), 480);
    EXPECT_EQ(tiles[0]->width(), 220);
    // The undecodable photo shows the broken-image tile; the photo with leading blanks is shown.
    EXPECT_FALSE(tiles[1]->hasPicture());
    EXPECT_TRUE(tiles[2]->hasPicture());
    EXPECT_EQ(tiles[2]->captionLines().first(), QStringLiteral("11:30 / REF-b"));
    EXPECT_TRUE(days[0]->tiles().isEmpty());

    // Tiles of a day opened again come from the picture cache.
    clickHeader(days[1]);
    EXPECT_FALSE(days[1]->isExpanded());
    EXPECT_TRUE(days[1]->tiles().isEmpty());
    // The counter is read after the day has closed and before it opens again, so a difference
    // could only come from the reopening.
    const int decoded = recordThumbnailDecodeCount();
    clickHeader(days[1]);
    EXPECT_EQ(days[1]->tiles().size(), 3);
    EXPECT_EQ(recordThumbnailDecodeCount(), decoded);

    fitHeight(shown);
    // Each caption line lies whole below the picture and inside its tile, with a long title too.
    for (PhotoEvidenceTile* tile : days[1]->tiles()) {
        // The caption lines are measured from the picture's lower edge. The loop moves that limit
        // down to each line's own bottom, so an overlap between two lines fails as well as one
        // with the picture.
        const QWidget* picture = tile->findChild<QWidget*>(QStringLiteral("photoEvidenceTilePicture"));
        ASSERT_TRUE(picture);
        int above = picture->geometry().bottom();
        for (const CardText* line : tile->findChildren<CardText*>()) {
            EXPECT_GT(line->geometry().top(), above) << line->text().toStdString() << " over what is above it";
            // QRect::bottom() is the last row inside a rectangle, so a tile 200 high allows a
            // bottom of at most 199.
            EXPECT_LE(line->geometry().bottom(), tile->height() - 1) << line->text().toStdString() << " past the tile";
            // heightForWidth gives the height the wrapped text needs at the line's real width; a
            // smaller height would cut off its last row.
            EXPECT_GE(line->height(), line->heightForWidth(line->width())) << line->text().toStdString() << " cut";
            above = line->geometry().bottom();
        }
    }
    corvane::testing::saveScreenshot(shown, QStringLiteral("photo-evidence-gallery-dark-portal"));
    // The light window is shown before the second gallery is built, so that gallery is placed
    // under the light theme. The test does not touch the first gallery after this.
    showWindow(CorvaneTheme::light());
    PhotoEvidenceGallery* light = gallery(records);
    clickHeader(light->dateGroups()[1]);
    fitHeight(light);
    corvane::testing::saveScreenshot(light, QStringLiteral("photo-evidence-gallery-light-portal"));
}

// The record made at 15:00 is passed in first and the one made at 08:00 has two photos. The export
// must still read "early,late", with "early" named once, and the newer day comes first.
TEST_F(PhotoEvidenceTest, aDayExportsEachRecordOnceInOrderOfItsFirstPhoto) {
    PhotoEvidenceGallery* shown = gallery({
        photoRecord("late", "2026-03-10T15:00:00Z", {pictureUrl(1)}),
        photoRecord("early", "2026-03-10T08:00:00Z", {pictureUrl(2), pictureUrl(3)}),
        photoRecord("other-day", "2026-03-11T08:00:00Z", {pictureUrl(4), pictureUrl(5)}),
    });
    for (PhotoEvidenceDateGroup* day : shown->dateGroups()) {
        QTest::mouseClick(day->header()->pdfButton(), Qt::LeftButton);
        // The button is not a tap on the header.
        EXPECT_FALSE(day->isExpanded());
    }
    EXPECT_EQ(m_exports, (QStringList{QStringLiteral("2026-03-11:other-day"), QStringLiteral("2026-03-10:early,late")}));
}

TEST_F(PhotoEvidenceTest, emptyGalleryAndLoadMore) {
    // Neither a stored reference nor a PDF name counts as a photo, so a gallery with one record
    // can still be empty.
    PhotoEvidenceGallery* empty = gallery({photoRecord("s", "2026-03-10T09:00:00Z", {storedReference(1), QStringLiteral("notes.pdf")})});
    ASSERT_TRUE(empty->emptyText());
    EXPECT_EQ(empty->emptyText()->text(), QStringLiteral("No photo evidence has been added yet."));
    EXPECT_TRUE(empty->dateGroups().isEmpty());

    int loads = 0;
    PhotoEvidenceGallery* more = gallery({photoRecord("a", "2026-03-10T09:00:00Z", {pictureUrl(1)})}, [&loads] { ++loads; });
    ASSERT_TRUE(more->loadMoreButton());
    EXPECT_EQ(more->loadMoreButton()->text(), QStringLiteral("Load 200 older photos"));
    QTest::mouseClick(more->loadMoreButton(), Qt::LeftButton);
    EXPECT_EQ(loads, 1);
}

TEST_F(PhotoEvidenceTest, stripKeepsDecodableUntrimmedPhotosAndNumbersThemAsKept) {
    // Five entries leave two thumbs. The undecodable photo, the stored reference and the entry
    // with a leading blank drop out, although the gallery accepts a photo with leading blanks.
    auto* strip = place(new ActionPhotoStrip({pictureUrl(1), undecodableUrl(), storedReference(1), QStringLiteral(" ") + pictureUrl(2),
                                              pictureUrl(3)},
                                             12),
                        600);
    const QList<ActionPhotoStripThumb*> thumbs = strip->thumbs();
    ASSERT_EQ(thumbs.size(), 2);
    EXPECT_EQ(thumbs[0]->label(), QStringLiteral("Photo 1"));
    // Numbering runs over the kept photos, so the fifth entry is called "Photo 2" and not "Photo
    // 5".
    EXPECT_EQ(thumbs[1]->label(), QStringLiteral("Photo 2"));
    EXPECT_EQ(thumbs[1]->size(), QSize(92, 58));

    QTest::mouseClick(thumbs[1], Qt::LeftButton);
    QDialog* preview = waitForDialog(m_window.get(), "actionImagePreviewDialog");
    ASSERT_TRUE(preview);
    EXPECT_EQ(corvane::testing::shownText(preview->findChild<QLabel*>(QStringLiteral("actionImagePreviewTitle"))),
              QStringLiteral("Photo 2"));
    // Closing may delete the dialog as well as hide it. The QPointer turns null on deletion, so
    // the wait accepts either outcome without reading a dead pointer.
    const QPointer<QDialog> opened(preview);
    preview->close();
    waitFor([&] { return !opened || !opened->isVisible(); });

    // The second argument caps the strip: three good photos with a limit of 2 give two thumbs.
    auto* limited = place(new ActionPhotoStrip({pictureUrl(1), pictureUrl(2), pictureUrl(3)}, 2), 600);
    EXPECT_EQ(limited->thumbs().size(), 2);
    auto* nothing = place(new ActionPhotoStrip({undecodableUrl(), storedReference(2)}, 2), 600);
    EXPECT_TRUE(nothing->thumbs().isEmpty());
    // With nothing to show, the strip shrinks to 0 by 0 and takes no room on a card.
    EXPECT_EQ(nothing->size(), QSize(0, 0));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
