/*
 * Checks the plan and photo blocks of a snag by laying them out in a small PDF and measuring what
 * comes out: pixels of a rendered page, the position of words and the size of embedded pictures.
 * Expected positions are sums in points that start from the 22 pt page margin, and pages are
 * rendered at two pixels a point, so pixel checks use doubled values. The fitted-size test comes
 * first because its results, such as 212 × 106 for a 2:1 picture, return in the later position
 * checks. The tests share helpers but no state.
 */
#include "features/actions/presentation/pdf/action_pdf_plan_inset.h"
#include "features/actions/presentation/pdf/action_pdf_plan_marker.h"
#include "features/actions/presentation/pdf/action_pdf_snag_photo_panels.h"

#include "core/pdf/pdf_theme.h"
#include "record_card_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Only the size of this picture matters to the tests, so one flat colour is enough.
QByteArray pictureBytes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x30, 0x60, 0xC0));
    return encoded(image, "JPEG");
}

// The picture is scaled by the smaller of the two ratios. For 400 × 200 in 250 × 106 these are
// 0.625 and 0.53, so it becomes 212 × 106; for 800 × 200 the width decides and gives 250 × 62.5.
// Bytes that cannot be read, or none, give the whole box.
TEST(ActionPdfFittedImageSize, readsThePictureOrFillsTheBox) {
    const struct {
        const char* name;
        QByteArray bytes;
        QSizeF box;
        QSizeF expected;
    } cases[] = {
        {"2:1 in the landscape inset", pictureBytes(400, 200), {250, 106}, {212, 106}},
        {"4:1 in the landscape inset", pictureBytes(800, 200), {250, 106}, {250, 62.5}},
        {"undecodable in the landscape inset", QByteArray("no picture"), {250, 106}, {250, 106}},
        {"2:1 in the portrait inset", pictureBytes(400, 200), {222, 250}, {222, 111}},
        {"undecodable in the portrait inset", QByteArray(), {222, 250}, {222, 250}},
        {"1:1 on the drawing plan", pictureBytes(300, 300), {510, 255}, {255, 255}},
    };
    for (const auto& c : cases) {
        // The function takes the height before the width, while the box is written width first.
        // QSizeF compares with a small tolerance, so rounding in the scaling does no harm.
        EXPECT_EQ(actionPdfFittedImageSize(c.bytes, c.box.height(), c.box.width()), c.expected) << c.name;
    }
}

TEST(ActionPdfPlanPicture, drawsMarkersCentredOnTheirPlaceAndCutAtThePictureEdge) {
    QImage white(500, 212, QImage::Format_RGB32);
    white.fill(QColor(0xE0, 0xE0, 0xE0));
    const QColor red(0xFF, 0x00, 0x00);
    const QColor green(0x00, 0xFF, 0x00);
    // Places are fractions of the picture, from (0, 0) at the top left to (1, 1) at the bottom
    // right. Two markers sit on corners, so three quarters of each falls outside and has to be
    // cut.
    const pdf::NodePtr picture = actionPdfPlanPicture(white, QSizeF(250, 106),
                                                      {{QPointF(0, 0), 1, red}, {QPointF(1, 1), 2, green}, {QPointF(0.5, 0.5), 3, red}},
                                                      20, 1.2);
    // Two pixels a point; the picture's top-left at (22, 22) pt.
    const QImage page = renderedPdfPage(recordPdfOf({pdf::row({{picture, pdf::Sizing::fixed(250)}})}), 0, 2);
    const QRect pictureRect(44, 44, 500, 212);
    // The grey background has 224 in every channel and so passes the green limit; the red and blue
    // limits are what keep it out.
    const auto strongGreen = [](QRgb p) { return qGreen(p) > 200 && qRed(p) < 60 && qBlue(p) < 60; };
    const QRect greenBounds = pixelBounds(page, strongGreen);
    // One pixel of slack on each side allows for smoothed edges.
    EXPECT_TRUE(pictureRect.adjusted(-1, -1, 1, 1).contains(greenBounds)) << "cut at the edge";
    EXPECT_NEAR(greenBounds.right(), pictureRect.right(), 3);
    EXPECT_NEAR(greenBounds.bottom(), pictureRect.bottom(), 3);
    // The marker is 40 pixels across at this scale, and half of its width is left inside the
    // corner.
    EXPECT_NEAR(greenBounds.width(), 20, 4) << "a quarter of the 20 pt marker shows";

    // The top-left marker's red is only in the picture's top-left 10 × 10 pt; the centre marker's
    // red sits around the picture's centre.
    const QImage topLeft = page.copy(0, 0, 44 + 40, 44 + 40);
    const QRect cornerRed = pixelBounds(topLeft, isStrongRed);
    EXPECT_GE(cornerRed.left(), 43);
    EXPECT_GE(cornerRed.top(), 43);
    EXPECT_LE(cornerRed.right(), 44 + 20);
    // The cut-out starts at (244, 114) and is centred on the expected middle, (294, 150). Bounds
    // found in it count from its own corner, so the checks add 244 and 114 back.
    const QImage middle = page.copy(44 + 200, 44 + 70, 100, 72);
    const QRect centreRed = pixelBounds(middle, isStrongRed);
    EXPECT_NEAR(centreRed.center().x() + 244, 44 + 250, 2);
    EXPECT_NEAR(centreRed.center().y() + 114, 44 + 106, 2);
}

TEST(ActionPdfPlanInsets, showTheirHeadingTitleAndMarkerNumber) {
    // The ending can only be printed if a title is not shortened, as thirty repeats come before
    // it.
    const SnagPlanInset inset{pictureBytes(800, 400), QPointF(0.25, 0.5),
                              QStringLiteral("Ground level plan ") + QStringLiteral("with a title that runs on ").repeated(30) +
                                  QStringLiteral("past every limit"),
                              7};
    // The landscape inset comes first, so in the word list occurrence 0 of a shared word is its
    // own and occurrence 1 is the portrait one's.
    const QByteArray document =
        recordPdfOf({actionPdfPlanInset(inset, Qt::red), pdf::row({{actionPdfPlanPortraitInset(inset, Qt::red), pdf::Sizing::fixed(240)}})});
    const QString text = pdfReadingText(document);
    EXPECT_EQ(text.count(QStringLiteral("Zoomed plan location")), 2);
    EXPECT_EQ(text.count(QStringLiteral("Ground level plan with a title")), 2);
    EXPECT_EQ(text.count(QStringLiteral("Marker 7")), 1) << "the portrait inset has its marker alone";
    EXPECT_FALSE(text.contains(QStringLiteral("past every limit"))) << "titles are cut to their lines";
    // Both insets embed the picture with all its pixels and scale it only when it is placed on the
    // page.
    EXPECT_EQ(pdfImageSizes(document), (QList<QSize>{QSize(800, 400), QSize(800, 400)}));

    // The portrait inset's picture is fitted to 222 × 250 (222 × 111 for 2:1): its title sits in
    // at most 2 lines, the landscape title in at most 3.
    const QList<PdfWord> words = pdfWords(document);
    const PdfWord landscapeHeading = pdfWord(words, "Zoomed");
    const PdfWord portraitHeading = pdfWord(words, "Zoomed", 1);
    // The sum is 262.5 pt. The 212 is the fitted width of a 2:1 picture in the 250 × 106 box, with
    // 0.75 pt on either side of it.
    EXPECT_NEAR(landscapeHeading.box.left(), 22 + 8 + 0.75 + 212 + 0.75 + 8 + 5 + 6, 1.5) << "beside the 212 pt picture";
    // At 41 pt the heading starts near the panel's left edge, as no picture stands beside it.
    EXPECT_NEAR(portraitHeading.box.left(), 22 + 8 + 5 + 6, 1.5);
}

TEST(ActionPdfSnagPhotoPanels, showTheSidesThatHavePhotosAndListReferences) {
    // The photos differ in size so that each can be recognised among the embedded pictures.
    const QString original1 = plainPicture(4000, 3000, QColor(0xC0, 0x30, 0x30));
    const QString original2 = plainPicture(1000, 800, QColor(0x30, 0xC0, 0x30));
    const QString original3 = plainPicture(640, 480, QColor(0x30, 0x30, 0xC0));
    const QString completion = plainPicture(800, 600, QColor(0x80, 0x80, 0x30));
    const QString stored = QStringLiteral("storage://project-media/p1/a1/before.jpg");
    const QString broken = QStringLiteral("data:image/png;base64,@@@");

    const pdf::LayoutContext layout(corvanePdfTheme(), nullptr);
    // Empty lists, undecodable data and blank strings all count as nothing to show. The panel then
    // takes no height or width, so it leaves no gap in the page.
    for (const auto& panel : {actionPdfSnagPhotoComparisonPanel({}, {}), actionPdfSnagPhotoComparisonPanel({broken}, {broken, "  "}),
                              actionPdfSnagStackedPhotoPanel({}, {})}) {
        EXPECT_EQ(panel->heightFor(layout, 500), 0);
        EXPECT_EQ(panel->intrinsicWidth(layout), 0);
    }

    const struct {
        const char* name;
        QStringList completions;
        QStringList originals;
        QStringList texts;
        QStringList absent;
        // Compared in order and in number: the large original, the large completion photo, then
        // the thumbnails.
        QList<QSize> pictures;
    } cases[] = {
        {"only completion photos", {completion}, {}, {"Snag evidence comparison", "Completion photo"},
         {"Original snag photo", "No photo attached", "1. "}, {QSize(800, 600)}},
        {"three originals and one completion",
         {completion},
         {original1, original2, original3},
         {"Original snag photo", "Completion photo", "Original 2", "Original 3"},
         {"Completion 2", "Original 1", "No photo attached", "1. "},
         // Thumbnails hold only the part they show of the prepared photo.
         {QSize(1400, 1050), QSize(800, 600), QSize(1000, 643), QSize(640, 412)}},
        {"an original only as a storage reference",
         {},
         {stored},
         {"Original snag photo", "No photo attached", "1. Original: " + stored},
         {"Completion photo"},
         {}},
        {"references numbered across both sides",
         {completion, "https://example.invalid/after.jpg"},
         {stored, original1},
         {"Original snag photo", "Completion photo", "1. Original: " + stored, "2. Completion: https://example.invalid/after.jpg"},
         {"No photo attached", "Original 2"},
         {QSize(1400, 1050), QSize(800, 600)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray document = recordPdfOf({actionPdfSnagPhotoComparisonPanel(c.completions, c.originals)});
        const QString text = pdfReadingText(document);
        // The boxes stand side by side, so each is read as a column of its own: no order across.
        for (const QString& shown : c.texts) {
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString();
        }
        for (const QString& missing : c.absent) {
            EXPECT_FALSE(text.contains(missing)) << missing.toStdString();
        }
        EXPECT_EQ(pdfImageSizes(document), c.pictures);
    }

    // Only completion photos: one box across the whole panel, its picture centred on the page.
    const QImage single = renderedPdfPage(recordPdfOf({actionPdfSnagPhotoComparisonPanel({plainPicture(800, 600, Qt::red)}, {})}), 0, 2);
    // A landscape A4 page is 841.89 pt wide, so at two pixels a point its centre lies at pixel
    // 841.89.
    EXPECT_NEAR(pixelBounds(single, isStrongRed).center().x(), 841.89, 3);
}

TEST(ActionPdfSnagPhotoPanels, stackTheBoxesWithoutHeadingInTheNarrowPanel) {
    // Three drawable originals give one large photo and two thumbnails, and the storage reference
    // adds a line to the list.
    const QStringList originals{plainPicture(800, 600, Qt::red), plainPicture(800, 600, Qt::green), plainPicture(800, 600, Qt::blue),
                                QStringLiteral("storage://project-media/p1/a1/one.jpg")};
    const QStringList completions{plainPicture(800, 600, Qt::yellow)};
    const QByteArray sideBySide = recordPdfOf({actionPdfSnagPhotoComparisonPanel(completions, originals)});
    const QByteArray stacked = recordPdfOf({pdf::row({{actionPdfSnagStackedPhotoPanel(completions, originals), pdf::Sizing::fixed(260)}})});

    EXPECT_TRUE(pdfReadingText(sideBySide).contains(QStringLiteral("Snag evidence comparison")));
    EXPECT_FALSE(pdfReadingText(stacked).contains(QStringLiteral("Snag evidence comparison")));

    const QList<PdfWord> wide = pdfWords(sideBySide);
    const QList<PdfWord> narrow = pdfWords(stacked);
    // Side by side on one line, or one under the other: 124 pt of picture and the title bar apart.
    // (The first "Original" of the side-by-side panel is its sub-heading.)
    EXPECT_NEAR(pdfWord(wide, "Original", 1).box.top(), pdfWord(wide, "Completion").box.top(), 0.5);
    EXPECT_NEAR(pdfWord(narrow, "Original").box.left(), pdfWord(narrow, "Completion").box.left(), 0.5);
    EXPECT_GT(pdfWord(narrow, "Completion").box.top() - pdfWord(narrow, "Original").box.top(), 124 + 7);
    // Thumbnails 112 pt wide, 7 pt apart side by side and 6 pt apart stacked.
    EXPECT_NEAR(pdfWord(wide, "Original", 3).box.left() - pdfWord(wide, "Original", 2).box.left(), 119, 0.5);
    // The stacked panel has no sub-heading, so its thumbnail labels are occurrences 1 and 2 where
    // the wide panel has 2 and 3.
    EXPECT_NEAR(pdfWord(narrow, "Original", 2).box.left() - pdfWord(narrow, "Original", 1).box.left(), 118, 0.5);
    // Reference lines in smaller type.
    EXPECT_LT(pdfWord(narrow, "1.").box.height(), pdfWord(wide, "1.").box.height() - 0.5);
    // One large photo for each side and two thumbnails; the storage reference adds no picture.
    EXPECT_EQ(pdfImageSizes(stacked).size(), 4);
}

} // namespace CORVANE_UNIT_ID
} // namespace
