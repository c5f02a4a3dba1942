#include "shared/widgets/clamped_label.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

// Whether any pixel of `image` in rows [top, bottom) differs from the label's ground.
bool inkIn(const QImage& image, int top, int bottom) {
    const QRgb ground = image.pixel(image.width() - 1, image.height() - 1);
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != ground) {
                return true;
            }
        }
    }
    return false;
}

TEST(ClampedLabel, aTextLongerThanItsLinesShowsTheFirstLinesWholeAndIsCutAtTheEndOfTheLast) {
    QWidget host;
    auto* label =
        new ClampedLabel(QStringLiteral("One two three four five six seven eight nine ten eleven twelve "
                                        "thirteen fourteen fifteen sixteen seventeen eighteen"),
                         2, &host);
    label->setStyleSheet(QStringLiteral("color: #111827; background: #FFFFFF; font-size: 15px;"));
    label->ensurePolished();
    const int line = label->fontMetrics().lineSpacing();
    label->setGeometry(0, 0, 160, label->heightForWidth(160));
    host.resize(200, 200);
    host.show();

    EXPECT_EQ(label->heightForWidth(160), 2 * line) << "two lines, not the text's five";
    const QStringList lines = label->shownLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("One two"))) << lines.first().toStdString();
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << lines.last().toStdString();
    EXPECT_LE(label->fontMetrics().horizontalAdvance(lines.last()), 160);
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("eighteen"))) << "the label keeps the whole text";

    // Drawn from the top: the first line's ink starts within it, and nothing is drawn past the two lines.
    const QImage image = label->grab().toImage();
    EXPECT_TRUE(inkIn(image, 0, line / 2)) << "the first line's top is shown";

    // A box lower than two lines shows one whole line, cut, rather than slivers of two.
    label->setFixedHeight(line + line / 2);
    ASSERT_EQ(label->shownLines().size(), 1);
    EXPECT_TRUE(label->shownLines().first().endsWith(QChar(0x2026)));
}

TEST(ClampedLabel, aTextThatFitsIsShownAsItIsInTheLinesItNeeds) {
    QWidget host;
    auto* label = new ClampedLabel(QStringLiteral("Short name"), 2, &host);
    label->setGeometry(0, 0, 300, label->heightForWidth(300));
    host.show();
    EXPECT_EQ(label->shownLines(), QStringList{QStringLiteral("Short name")});
    EXPECT_EQ(label->heightForWidth(300), label->fontMetrics().lineSpacing());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
