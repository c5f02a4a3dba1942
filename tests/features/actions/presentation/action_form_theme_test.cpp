/*
 * Checks the action form's colours and the category icons by reading palettes and rendered pixels.
 * The theme tests put a light or dark CorvaneTheme on a portal widget, derive the form's theme
 * from that portal with actionFormTheme, and compare the outcome with fixed values or with
 * actionFormColours. The focus test needs a shown window, because it moves real keyboard focus and
 * then samples grabbed images. The icon test searches a rendered pixmap for the colour that
 * categoryColour names.
 */
#include "features/actions/presentation/action_form_theme.h"

#include "features/actions/domain/record_day_groups.h"
#include "features/actions/presentation/category_icon.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

// Within a few steps of `expected` in each channel (edges are drawn smoothed).
::testing::AssertionResult near(const QColor& actual, const QColor& expected, int tolerance = 12) {
    // Channels are compared one by one and alpha is ignored, so a caller that cares about
    // transparency has to test it separately. With the default tolerance, a red of 108 accepts 96
    // to 120.
    if (std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance &&
        std::abs(actual.blue() - expected.blue()) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual.name().toStdString() << " is not " << expected.name().toStdString();
}

TEST(ActionFormTheme, followsThePortalUnlessForcedLight) {
    // Both portals stay alive for the whole test because the table below keeps plain pointers to
    // them.
    QWidget lightPortal;
    CorvaneTheme::apply(&lightPortal, CorvaneTheme::light());
    QWidget darkPortal;
    CorvaneTheme::apply(&darkPortal, CorvaneTheme::dark());
    const struct {
        const char* name;
        const QWidget* context;
        bool forceLight;
        ThemeBrightness brightness;
        // QRgb values read 0xAARRGGBB. The text colour is expected in two palette roles, Text and
        // WindowText, while label is checked against PlaceholderText.
        QRgb accent, text, label, fill;
    } cases[] = {
        {"light", &lightPortal, false, ThemeBrightness::Light, 0xFF6C63FF, 0xFF101828, 0xFF000000, 0xFFFFFFFF},
        {"dark", &darkPortal, false, ThemeBrightness::Dark, 0xFF8B83FF, 0xFFFFFFFF, 0xFFC4CADB, 0xFF0B122B},
        {"forced light", &darkPortal, true, ThemeBrightness::Light, 0xFF6C63FF, 0xFF101828, 0xFF000000, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CorvaneThemeData theme = actionFormTheme(c.context, c.forceLight);
        EXPECT_EQ(theme.brightness, c.brightness);
        EXPECT_EQ(theme.palette.color(QPalette::Highlight).rgba(), c.accent);
        EXPECT_EQ(theme.palette.color(QPalette::Text).rgba(), c.text);
        EXPECT_EQ(theme.palette.color(QPalette::WindowText).rgba(), c.text);
        EXPECT_EQ(theme.palette.color(QPalette::PlaceholderText).rgba(), c.label);
        EXPECT_EQ(theme.palette.color(QPalette::Base).rgba(), c.fill);
        // The border is looked up by brightness, not in the palette, so the forced light row
        // expects the light border although its portal is dark.
        EXPECT_EQ(actionFormColours(c.brightness).inputBorder.rgba(),
                  c.brightness == ThemeBrightness::Dark ? 0xFF33405Fu : 0xFFD6DCE8u);
    }
}

TEST(ActionFormTheme, inputsAreFilledOutlinedAndShowTheAccentWhenFocused) {
    for (const ThemeBrightness brightness : {ThemeBrightness::Light, ThemeBrightness::Dark}) {
        SCOPED_TRACE(int(brightness));
        QWidget portal;
        CorvaneTheme::apply(&portal, brightness == ThemeBrightness::Dark ? CorvaneTheme::dark() : CorvaneTheme::light());
        // The form belongs to the portal and the inputs to the form, so the portal's end of scope
        // frees them before the next brightness starts.
        auto* form = new QWidget(&portal);
        CorvaneTheme::apply(form, actionFormTheme(&portal));
        auto* layout = new QVBoxLayout(form);
        auto* label = new QLabel(QStringLiteral("Title"), form);
        // The two labels differ in their role property, which is what the font weight checks at
        // the end tell apart.
        label->setProperty("corvaneRole", QStringLiteral("fieldLabel"));
        auto* hint = new QLabel(QStringLiteral("Short and clear"), form);
        hint->setProperty("corvaneRole", QStringLiteral("fieldHint"));
        auto* first = new QLineEdit(form);
        auto* second = new QLineEdit(form);
        for (QWidget* widget : {static_cast<QWidget*>(label), static_cast<QWidget*>(hint), static_cast<QWidget*>(first),
                                static_cast<QWidget*>(second)}) {
            layout->addWidget(widget);
        }
        portal.resize(400, 300);
        // The portal has no layout of its own, so the form has to be sized by hand.
        form->resize(400, 300);
        portal.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&portal));
        first->setFocus(Qt::TabFocusReason);
        // Runs the event loop briefly so that the focus change is delivered before it is asserted.
        // Without focus the accent check below would sample an ordinary border.
        QTest::qWait(20);
        ASSERT_TRUE(first->hasFocus());

        const ActionFormColours colours = actionFormColours(brightness);
        const QImage focused = first->grab().toImage();
        const QImage idle = second->grab().toImage();
        // Row 0 at half width is the middle of the top edge, well away from the corners.
        EXPECT_TRUE(near(focused.pixelColor(focused.width() / 2, 0), colours.accent));
        EXPECT_TRUE(near(idle.pixelColor(idle.width() / 2, 0), colours.inputBorder));
        // The second input is empty, so its centre shows plain fill and a tolerance of 2 is
        // enough.
        EXPECT_TRUE(near(idle.pixelColor(idle.width() / 2, idle.height() / 2), colours.inputFill, 2));
        EXPECT_EQ(label->font().weight(), QFont::ExtraBold);
        EXPECT_EQ(hint->font().weight(), QFont::Bold);
        EXPECT_TRUE(near(label->palette().color(QPalette::WindowText), colours.label, 2));
    }
}

TEST(CategoryIcon, everyCategoryHasAnIconInItsColour) {
    // The last entry is no known category and must still get an icon and a colour.
    for (const char* category : {"RFI", "Snag", "Site survey drawing", "H&S", "Action", "something else"}) {
        SCOPED_TRACE(category);
        const QIcon icon = categoryIcon(QString::fromUtf8(category));
        ASSERT_FALSE(icon.isNull());
        const QImage pixels = icon.pixmap(48, 48).toImage();
        const QColor colour = QColor::fromRgba(categoryColour(QString::fromUtf8(category)));
        bool painted = false;
        for (int y = 0; y < pixels.height() && !painted; ++y) {
            for (int x = 0; x < pixels.width() && !painted; ++x) {
                const QColor pixel = pixels.pixelColor(x, y);
                // Full opacity is required because near ignores alpha, and a half-transparent edge
                // pixel could otherwise count as a match.
                painted = pixel.alpha() == 255 && near(pixel, colour, 2);
            }
        }
        EXPECT_TRUE(painted);
    }
    // Category lookup must ignore case. QIcon has no equality operator, so the rendered images are
    // compared.
    EXPECT_EQ(categoryIcon(QStringLiteral("action")).pixmap(24, 24).toImage(),
              categoryIcon(QStringLiteral("Action")).pixmap(24, 24).toImage());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
