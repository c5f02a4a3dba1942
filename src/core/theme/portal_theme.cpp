/*
 * Picks colours for a widget according to whether it sits in a dark or a light theme, and adjusts
 * inks until they contrast enough with their ground. The fixed colours go through pick(), which
 * asks isDark() unless light is forced. The contrast helpers build on readableText(), which takes
 * explicit colours and needs no widget.
 */
#include "core/theme/portal_theme.h"

#include "core/theme/corvane_theme.h"
#include "core/theme/readable_ink.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// A little over 4.5:1, so a card a shade off the panel colour still reads.
constexpr double kTextContrast = 4.6;

// Moves each channel linearly by share and rounds: from 0 to 255 at 0.05 gives 12.75, so 13. Alpha
// is dropped, so the result is opaque.
QColor towards(const QColor& from, const QColor& to, double share) {
    const auto channel = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

QColor pick(const QWidget* context, bool forceLight, const char* dark, const char* light) {
    return QColor(QString::fromLatin1(!forceLight && PortalTheme::isDark(context) ? dark : light));
}
} // namespace

bool PortalTheme::isDark(const QWidget* context) {
    for (const QWidget* widget = context; widget; widget = widget->parentWidget()) {
        const QVariant brightness = widget->property(CorvaneTheme::kBrightnessProperty);
        if (brightness.isValid()) {
            return brightness.toInt() == int(ThemeBrightness::Dark);
        }
    }
    // No theme was applied at or above the widget, so its own window colour decides: lightness 127
    // is dark, 128 is light. A null context counts as light.
    return context && context->palette().color(QPalette::Window).lightness() < 128;
}

QColor PortalTheme::titleText(const QWidget* context, bool forceLight) {
    return pick(context, forceLight, "#FFFFFF", "#111827");
}
QColor PortalTheme::bodyText(const QWidget* context, bool forceLight) {
    return pick(context, forceLight, "#FFFFFF", "#000000");
}
QColor PortalTheme::mutedText(const QWidget* context) {
    return bodyText(context);
}
// On dark, each channel goes halfway to white, so 100 becomes 177; on light, darker(200) halves
// the colour's HSV value.
QColor PortalTheme::tintedPillText(const QColor& accent, const QWidget* context) {
    return isDark(context) ? QColor((accent.red() + 255) / 2, (accent.green() + 255) / 2, (accent.blue() + 255) / 2)
                           : accent.darker(200);
}
QColor PortalTheme::readableText(const QColor& ink, const QColor& ground) {
    const QColor solid(ink.red(), ink.green(), ink.blue());
    const QColor end = inkLuminance(ground) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    // Step 0 tries the ink itself, so a readable ink keeps its hue; each further step goes 5%
    // closer to white or black, and the first that passes wins. Step 20 is the end colour itself,
    // returned below even if it misses the target.
    for (int step = 0; step <= 20; ++step) {
        const QColor moved = towards(solid, end, step / 20.0);
        if (inkContrast(moved, ground) >= kTextContrast) {
            return moved;
        }
    }
    return end;
}
QColor PortalTheme::readableOnWindow(const QColor& ink, QWidget* window) {
    // Polishing can change the palette, so it has to come before the window colour is read.
    window->ensurePolished();
    return readableText(ink, window->palette().color(QPalette::Window));
}
QColor PortalTheme::tintOver(const QColor& tint, const QColor& ground) {
    // The tint's alpha is passed separately as the share, with the colour itself made opaque. The
    // corvane:: prefix is needed because this member hides the free function of the same name.
    return corvane::tintOver(QColor(tint.red(), tint.green(), tint.blue()), tint.alphaF(), ground);
}
QColor PortalTheme::accentText(const QColor& accent, const QWidget* context) {
    return readableText(accent, panelBackground(context));
}
QColor PortalTheme::divider(const QWidget* context, bool forceLight) {
    return pick(context, forceLight, "#283251", "#E1E5EE");
}
QColor PortalTheme::panelBackground(const QWidget* context, bool forceLight) {
    return pick(context, forceLight, "#111832", "#FFFFFF");
}
QColor PortalTheme::pageBackground(const QWidget* context) {
    return pick(context, false, "#070B1F", "#F4F6FA");
}
QColor PortalTheme::softSurface(const QWidget* context) {
    return pick(context, false, "#151D37", "#F8FAFC");
}
QColor PortalTheme::hoverSurface(const QWidget* context) {
    return pick(context, false, "#1A2442", "#F8FAFC");
}

} // namespace corvane
