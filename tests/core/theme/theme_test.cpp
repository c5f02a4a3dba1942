/*
 * Checks what the theme gives real widgets: button sizes and shapes, the look of drop-downs and
 * calendars, tooltip timing and the change from one theme to the other. Most tests apply a theme
 * to a page, show it, and then read geometry, palette or the pixels of a grabbed image, since
 * layouts settle only once the page is shown. The menu bar test installs the style on the
 * application instead. The last two tests belong together: a shown widget that already has a theme
 * eases into the next one, while a hidden widget, or one getting its first theme, changes at once.
 */
#include "core/theme/corvane_style.h"
#include "core/theme/corvane_theme.h"

#include "support/contrast.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTextCharFormat>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

// The kind is a dynamic property, set before the button joins the layout, so it is already there
// when the page's style first reaches the button. The layout's parent widget becomes the owner.
QPushButton* addButton(QLayout* layout, const QString& text, const char* kind) {
    auto* button = new QPushButton(text);
    button->setProperty("buttonKind", QString::fromLatin1(kind));
    layout->addWidget(button);
    return button;
}

// Reads the palette rather than drawn pixels, so the steps of an easing colour can be followed
// without a repaint.
QColor windowColour(const QWidget& widget) {
    return widget.palette().color(QPalette::Window);
}

TEST(CorvaneTheme, buttonsHaveTheirHeightsAndTheElevatedOneTakesTheFreeWidth) {
    struct Case {
        const char* kind;
        int height;
    };
    const Case cases[] = {{"filled", 44}, {"outlined", 44}, {"elevated", 56}};
    for (const ThemeBrightness brightness : {ThemeBrightness::Dark, ThemeBrightness::Light}) {
        QWidget page;
        CorvaneTheme::apply(&page, brightness == ThemeBrightness::Dark ? CorvaneTheme::dark() : CorvaneTheme::light());
        auto* column = new QVBoxLayout(&page);
        for (const Case& entry : cases) {
            auto* row = new QHBoxLayout();
            // The row joins the page's layout while still empty, so each button added to it gets
            // the page as its parent at once.
            column->addLayout(row);
            // Each row has its own "Back", so the kind goes into its name; otherwise findChild()
            // could not tell the three apart.
            addButton(row, QStringLiteral("Back"), "text")->setObjectName(QStringLiteral("back-") + QString::fromLatin1(entry.kind));
            addButton(row, QString::fromLatin1(entry.kind), entry.kind)->setObjectName(QString::fromLatin1(entry.kind));
        }
        page.resize(480, 320);
        page.show();
        for (const Case& entry : cases) {
            auto* button = page.findChild<QPushButton*>(QString::fromLatin1(entry.kind));
            auto* back = page.findChild<QPushButton*>(QStringLiteral("back-") + QString::fromLatin1(entry.kind));
            EXPECT_EQ(button->height(), entry.height) << entry.kind;
            // The elevated button takes all the row's free width; others share it.
            if (QLatin1String(entry.kind) == QLatin1String("elevated")) {
                EXPECT_EQ(back->width(), back->sizeHint().width());
            } else {
                EXPECT_GT(back->width(), back->sizeHint().width()) << entry.kind;
            }
        }
        testing::saveScreenshot(&page, brightness == ThemeBrightness::Dark ? QStringLiteral("theme-buttons-dark")
                                                                           : QStringLiteral("theme-buttons-light"));
    }
}

// A combo box is a white field with a light edge all round and its arrow, in either theme: no
// dark bevel drawn round its drop-down corner.
TEST(CorvaneTheme, aComboBoxDrawsNoDarkEdgeRoundItsArrow) {
    for (const ThemeBrightness brightness : {ThemeBrightness::Dark, ThemeBrightness::Light}) {
        QWidget page;
        CorvaneTheme::apply(&page, brightness == ThemeBrightness::Dark ? CorvaneTheme::dark() : CorvaneTheme::light());
        auto* column = new QVBoxLayout(&page);
        auto* combo = new QComboBox;
        combo->addItems({QStringLiteral("Amber"), QStringLiteral("Green")});
        column->addWidget(combo);
        page.resize(320, 120);
        page.show();
        QApplication::processEvents();
        // A plain 32-bit format makes each pixel read below a simple opaque colour.
        const QImage image = combo->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The drop-down corner above and below its arrow, inside the 1-pixel border, is the
        // field's white; the bevel drew a dark line down its right side and along its bottom.
        QStringList marked;
        // The arrow sits at mid-height, so rows less than 8 px from the middle are skipped. In a
        // box 44 px high the middle is 22, and rows 12 to 14 and 30 to 32 are looked at.
        const int middle = image.height() / 2;
        for (int y = 12; y <= image.height() - 12; ++y) {
            if (std::abs(y - middle) < 8) {
                continue;
            }
            // The strip is the last 24 columns without the outermost 2, where the border runs. In
            // an image 300 px wide that is 276 to 297.
            for (int x = image.width() - 24; x < image.width() - 2; ++x) {
                // The limit lies a little below white, so faint smoothing passes and a drawn line
                // does not.
                if (qGray(image.pixel(x, y)) < 0xF0) {
                    marked << QStringLiteral("%1,%2").arg(x).arg(y);
                }
            }
        }
        EXPECT_EQ(marked.size(), 0) << (brightness == ThemeBrightness::Dark ? "dark" : "light") << " theme, "
                                    << image.width() << "x" << image.height() << ": "
                                    << marked.mid(0, 6).join(QStringLiteral(" ")).toStdString();
        corvane::testing::saveScreenshot(&page, brightness == ThemeBrightness::Dark ? QStringLiteral("theme_combo_dark")
                                                                                    : QStringLiteral("theme_combo_light"));
    }
}

TEST(CorvaneTheme, anOutlinedButtonIsAFullPillAtAnyHeight) {
    QWidget page;
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    auto* column = new QVBoxLayout(&page);
    // Without margins the 80 px button starts at the page's top left corner, so the points below
    // can be read as positions in the button.
    column->setContentsMargins(0, 0, 0, 0);
    auto* button = addButton(column, QStringLiteral("Open the report"), "outlined");
    page.show();
    button->setFixedSize(240, 80);
    QCoreApplication::processEvents();
    ASSERT_EQ(button->height(), 80);
    const QImage image = page.grab().toImage();
    // The first pixels of the corner lie outside any rounded shape, so they show the page. Pinning
    // that colour next keeps the later comparisons from agreeing on a wrong one.
    const QColor page_ = image.pixelColor(1, 1);
    EXPECT_EQ(page_, QColor(QStringLiteral("#070B1F")));
    // Inside the button's box and clear of a 12 or 22 px corner, but outside a 40 px pill.
    EXPECT_EQ(image.pixelColor(6, 12), page_);
    // The same point seen from the opposite corner: 239 - 233 = 6 and 79 - 67 = 12. It lies about
    // 44 px from the centre of a 40 px corner, so outside it, but only about 19 px from the centre
    // of a 22 px one, which would have covered it.
    EXPECT_EQ(image.pixelColor(233, 67), page_);
    // Well inside the pill: the button's own background.
    EXPECT_EQ(image.pixelColor(40, 40), QColor(QStringLiteral("#111832")));
    // The middle of the top edge, 4 px down, is on the straight stretch and above the label.
    EXPECT_EQ(image.pixelColor(120, 4), QColor(QStringLiteral("#111832")));

    // A shorter one follows its height.
    button->setFixedSize(240, 44);
    // The new fixed size reaches the layout through posted events, so they are run before the
    // height is read and the page is grabbed.
    QCoreApplication::processEvents();
    ASSERT_EQ(button->height(), 44);
    const QImage shorter = page.grab().toImage();
    EXPECT_EQ(shorter.pixelColor(4, 8), page_);
    EXPECT_EQ(shorter.pixelColor(22, 22), QColor(QStringLiteral("#111832")));
    testing::saveScreenshot(&page, QStringLiteral("theme-outlined-pill"));
}

// A pill's rounded corners are its own: a date picker opened from it (a child of the button)
// still draws its calendar's month and year white on their filled bar.
TEST(CorvaneTheme, aDialogOpenedFromAPillButtonDrawsItsCalendarsMonthAndYearOnTheirBar) {
    QWidget page;
    CorvaneTheme::apply(&page, CorvaneTheme::light());
    auto* column = new QVBoxLayout(&page);
    auto* button = addButton(column, QStringLiteral("Next follow-up"), "outlined");
    page.show();
    QCoreApplication::processEvents();
    // The button as parent is the point of the test: the dialog is a window of its own, yet takes
    // over styling from the button it belongs to.
    auto* picker = new QDialog(button);
    CorvaneTheme::apply(picker, CorvaneTheme::light());
    auto* layout = new QVBoxLayout(picker);
    auto* calendar = new QCalendarWidget(picker);
    // A fixed date keeps the month shown, and so the picture, the same on every run.
    calendar->setSelectedDate(QDate(2026, 12, 18));
    // Weekends in the ink of the other days, as the application's pickers write them, not Qt's red.
    calendar->setWeekdayTextFormat(Qt::Saturday, QTextCharFormat());
    calendar->setWeekdayTextFormat(Qt::Sunday, QTextCharFormat());
    layout->addWidget(calendar);
    picker->show();
    QCoreApplication::processEvents();
    // This is Qt's own internal name for the bar, so the lookup depends on Qt keeping it.
    auto* bar = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(testing::unreadableTexts(bar, QStringLiteral("theme-pill-opens-calendar")), "");
    // As a child of the button the dialog would otherwise stay until the page goes.
    delete picker;
}

TEST(CorvaneTheme, aMenuBarTooNarrowForItsMenusShowsTheBaseStylesExtensionArrow) {
    CorvaneStyle::installOnApplication();
    QMenuBar bar;
    for (int i = 0; i < 12; ++i) {
        bar.addMenu(QStringLiteral("Menu %1").arg(i));
    }
    // Twelve menus cannot fit in 180 px, which is what makes Qt show the extension button.
    bar.resize(180, 30);
    bar.show();
    QApplication::processEvents();
    auto* arrow = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->isVisible());
    const auto* style = qobject_cast<const CorvaneStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    for (const int size : {16, 32}) {
        const QImage shown = arrow->icon().pixmap(size).toImage();
        // Checked before the comparison, because two null images would count as equal.
        EXPECT_FALSE(shown.isNull()) << size;
        // The reference comes from the base style, so an icon replaced by the application's style
        // would show up as a difference.
        EXPECT_EQ(shown, style->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(size).toImage()) << size;
    }
}

TEST(CorvaneTheme, tooltipsShowAfterAShortHoverAndStayEightSeconds) {
    QWidget page;
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    auto* column = new QVBoxLayout(&page);
    auto* button = addButton(column, QStringLiteral("Notifications"), "filled");
    button->setToolTip(QStringLiteral("Notifications"));
    auto* ownTiming = addButton(column, QStringLiteral("Help"), "text");
    // A duration the widget sets for itself must survive the theme, which fills in 8000 only where
    // none was given.
    ownTiming->setToolTipDuration(3000);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

    EXPECT_EQ(button->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, button), 350);
    EXPECT_EQ(button->toolTipDuration(), 8000);
    EXPECT_EQ(ownTiming->toolTipDuration(), 3000);

    QTest::mouseMove(button, button->rect().center());
    // 150 ms is well short of the 350 ms delay, so a tip already visible here ignored it.
    QTest::qWait(150);
    EXPECT_FALSE(QToolTip::isVisible());
    EXPECT_TRUE(testing::waitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Notifications"));
    QToolTip::hideText();
}

TEST(CorvaneTheme, aShownWidgetEasesIntoTheOtherThemeOver200Ms) {
    QWidget page;
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(200, 120);
    page.show();
    const QColor dark = CorvaneTheme::dark().pageBackground;
    const QColor light = CorvaneTheme::light().pageBackground;
    ASSERT_EQ(windowColour(page), dark);

    // The page is on screen and has a theme already; both are needed for the change to be eased.
    CorvaneTheme::apply(&page, CorvaneTheme::light());
    auto* animation = page.findChild<QVariantAnimation*>(QLatin1String(CorvaneTheme::kAnimationName));
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->duration(), 200);
    EXPECT_EQ(animation->easingCurve().type(), QEasingCurve::Linear);
    // No event has been processed since the theme was applied, so the animation has had no chance
    // to move on from the old colour.
    EXPECT_EQ(windowColour(page), dark);
    // The brightness that PortalTheme reads changes at once.
    EXPECT_EQ(page.property(CorvaneTheme::kBrightnessProperty).toInt(), int(ThemeBrightness::Light));

    ASSERT_TRUE(testing::waitFor([&] { return windowColour(page) != dark; }, 1000));
    // On a slow machine the first change noticed may already be the final colour. The in-between
    // check then has nothing to look at and is left out.
    if (windowColour(page) != light) {
        EXPECT_GT(windowColour(page).lightness(), dark.lightness());
        EXPECT_LT(windowColour(page).lightness(), light.lightness());
    }
    // It ends on the new colours, and the animation goes away.
    EXPECT_TRUE(testing::waitFor(
        [&] { return windowColour(page) == light && !page.findChild<QVariantAnimation*>(QLatin1String(CorvaneTheme::kAnimationName)); },
        1000));
    EXPECT_EQ(windowColour(page), light);
}

TEST(CorvaneTheme, aHiddenWidgetOrAFirstThemeChangesAtOnce) {
    QWidget hidden;
    CorvaneTheme::apply(&hidden, CorvaneTheme::dark());
    // A second theme, as in the test above, but the widget was never shown, so there is nothing to
    // ease.
    CorvaneTheme::apply(&hidden, CorvaneTheme::light());
    EXPECT_EQ(windowColour(hidden), CorvaneTheme::light().pageBackground);

    QWidget outer;
    CorvaneTheme::apply(&outer, CorvaneTheme::dark());
    auto* panel = new QLabel(QStringLiteral("Printable"), &outer);
    outer.show();
    // The panel is on screen within a dark page but has had no theme of its own, so this counts as
    // its first.
    CorvaneTheme::apply(panel, CorvaneTheme::light());
    EXPECT_EQ(windowColour(*panel), CorvaneTheme::light().pageBackground);
    // Looked up without a name, so an animation under any other name would be found too.
    EXPECT_EQ(panel->findChild<QVariantAnimation*>(), nullptr);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
