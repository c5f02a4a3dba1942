// What the mark-up painter lays down: highlighters under linework whatever the order drawn, the
// highlighter's width and opacity, lines of no length, and label colours on white and red.
#include "features/mobile/presentation/markup/photo_markup_painter.h"

#include "features/mobile/presentation/widgets/mobile_kit.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

PhotoMarkupStroke strokeOf(PhotoMarkupMode mode, QColor colour, double width, QList<QPointF> points,
                           std::optional<QString> label = std::nullopt) {
    PhotoMarkupStroke stroke;
    stroke.mode = mode;
    stroke.colour = colour;
    stroke.width = width;
    stroke.points = std::move(points);
    stroke.label = std::move(label);
    return stroke;
}

// Painting on opaque white makes blended colours predictable: a translucent stroke can be checked
// as a plain mix of its colour with 255.
QImage painted(const QList<PhotoMarkupStroke>& strokes, std::optional<PhotoMarkupStroke> active = std::nullopt) {
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    PhotoMarkupPainter(strokes, std::move(active), std::nullopt).paint(painter, QSizeF(200, 200));
    // The painter has to let go of the image before the image is returned, since a QPainter must
    // not stay active on a device that is handed on.
    painter.end();
    return image;
}

const QColor kRed = QColor::fromRgba(0xFFE11D48);
const QColor kBlue = QColor::fromRgba(0xFF2563EB);

// The line covers x from 97 to 103 and the shade covers y from 68 to 132, so they cross at (100,
// 100). Pure red there means no blue was blended over it, although the shade is the active stroke.
TEST(PhotoMarkupPainterTest, highlightersLieUnderTheLineworkWhateverTheOrder) {
    const PhotoMarkupStroke line = strokeOf(PhotoMarkupMode::Line, kRed, 6, {{100, 20}, {100, 180}});
    const PhotoMarkupStroke shade = strokeOf(PhotoMarkupMode::Highlighter, kBlue, 64, {{20, 100}, {180, 100}});
    // The active stroke is drawn last among its kind, yet under the committed red line.
    const QImage image = painted({line}, shade);
    EXPECT_EQ(image.pixelColor(100, 100), kRed);
    const QColor shaded = image.pixelColor(50, 100);
    // For red, 0.22 x 37 + 0.78 x 255 is about 207. The margin of 3 leaves room for rounding in
    // the premultiplied format.
    EXPECT_NEAR(shaded.red(), int(0.22 * kBlue.red() + 0.78 * 255), 3) << "22 % of the colour over white";
    EXPECT_NEAR(shaded.blue(), int(0.22 * kBlue.blue() + 0.78 * 255), 3);
    // Half of 64 is 32, so 30 below the centre line is still shaded and 34 below is clear.
    EXPECT_NE(image.pixelColor(50, 100 + 30), QColor(Qt::white)) << "64 wide at a weight of 16";
    EXPECT_EQ(image.pixelColor(50, 100 + 34), QColor(Qt::white));
}

// With both ends on one point there is no direction for an arrow head. A width of 10 leaves a dot
// of radius 5, so the samples 12 below and 14 to the left must stay white.
TEST(PhotoMarkupPainterTest, aLineOfNoLengthDrawsOnlyTheDotOfItsEnds) {
    const QImage arrow = painted({strokeOf(PhotoMarkupMode::Arrow, kRed, 10, {{100, 100}, {100, 100}})});
    EXPECT_EQ(arrow.pixelColor(100, 100), kRed);
    EXPECT_EQ(arrow.pixelColor(100, 112), QColor(Qt::white)) << "no head";
    EXPECT_EQ(arrow.pixelColor(86, 100), QColor(Qt::white));
    const QImage tap = painted({strokeOf(PhotoMarkupMode::Freehand, kRed, 10, {{100, 100}})});
    EXPECT_EQ(tap.pixelColor(100, 100), QColor(Qt::white)) << "a single point is skipped";
}

TEST(PhotoMarkupPainterTest, labelsAreBlackOnWhiteStrokesAndWhiteOnRed) {
    EXPECT_TRUE(photoMarkupLabelTextIsBlack(relativeLuminance(Qt::white)));
    EXPECT_FALSE(photoMarkupLabelTextIsBlack(relativeLuminance(kRed)));
    for (const QColor& colour : {QColor(Qt::white), kRed}) {
        QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0x40, 0x80, 0xC0));
        QPainter painter(&image);
        PhotoMarkupPainter({strokeOf(PhotoMarkupMode::Dimension, colour, 5, {{20, 100}, {180, 100}}, QStringLiteral(" 2no. "))},
                           std::nullopt, std::nullopt)
            .paint(painter, QSizeF(200, 200));
        painter.end();
        int dark = 0;
        int light = 0;
        // The sampled area is 40 x 16 pixels around (100, 100), the middle of the line, where the
        // label box sits. The red has a lightness of 127 and the background 128, so neither counts
        // as dark or light, and what is counted comes from the text or the white box.
        for (int x = 80; x < 120; ++x) {
            for (int y = 92; y < 108; ++y) {
                const QColor pixel = image.pixelColor(x, y);
                dark += pixel.lightness() < 40 ? 1 : 0;
                light += pixel.lightness() > 240 ? 1 : 0;
            }
        }
        if (colour == QColor(Qt::white)) {
            EXPECT_GT(dark, 10) << "black text on the white box";
        } else {
            EXPECT_GT(light, 10) << "white text on the red box";
            EXPECT_EQ(dark, 0);
        }
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
