#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QWidget;

namespace corvane {

enum class ThemeBrightness { Light, Dark };

// One look: colours as a palette, component shapes as one style sheet, the "Inter" family.
struct CorvaneThemeData {
    ThemeBrightness brightness = ThemeBrightness::Dark;
    QColor primary;
    QColor surface;
    QColor pageBackground;
    QPalette palette;
    QString styleSheet;
    QString fontFamily;

    bool isDark() const { return brightness == ThemeBrightness::Dark; }
};

// The two themes of the application: dark (the main application, always) and light (the review
// applications' light alternative, and local light looks: date pickers, previews, light panels).
//
//     CorvaneTheme::apply(window, CorvaneTheme::dark());
//     CorvaneTheme::apply(printablePanel, CorvaneTheme::light());   // local theme inside the dark app
//
// Buttons take their shape from the dynamic property "buttonKind": "elevated", "filled" (the
// default), "outlined", "text" or "segmented" (checkable). A frame with the property
// "corvaneRole" = "snackBar" is drawn as a snack bar.
class CorvaneTheme {
public:
    static CorvaneThemeData light();
    static CorvaneThemeData dark();

    // Gives `widget` and everything inside it the theme; PortalTheme then reads its brightness.
    // Also makes the application's style a CorvaneStyle (tooltip timing, pill and full-width
    // buttons).
    static void apply(QWidget* widget, const CorvaneThemeData& theme);

    // The look of the snack bar (showCorvaneSnackBar) of a screen in this brightness, for the bar
    // itself to carry.
    static QString snackBarStyleSheet(ThemeBrightness brightness);

    // The theme's scroll bars alone, for a screen whose ground is always of one brightness to
    // carry, whatever surrounds it.
    static QString scrollBarStyleSheet(ThemeBrightness brightness);

    // Loads the shipped "Inter" faces once; returns the family to use (the platform default's
    // family when loading failed).
    static QString fontFamily();
    // Starts loading those faces on a worker thread, for a first screen about to be built; the
    // first fontFamily() then waits for it instead of loading them itself.
    static void prepareFonts();

    static constexpr const char* kBrightnessProperty = "corvaneThemeBrightness";
    // A shown widget given the other theme moves to its colours over this long, linearly, in an
    // animation child of this name.
    static constexpr int kAnimationMs = 200;
    static constexpr const char* kAnimationName = "corvaneThemeAnimation";
};

} // namespace corvane
