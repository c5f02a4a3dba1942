#pragma once

#include <QColor>

class QWidget;

namespace corvane {

// The portal's named colours, each with a dark and a light value chosen by the nearest theme
// applied to `context` or one of its parents (CorvaneTheme::apply). `forceLight` picks the light
// value even inside the dark theme.
class PortalTheme {
public:
    static bool isDark(const QWidget* context);
    static QColor titleText(const QWidget* context, bool forceLight = false);
    static QColor bodyText(const QWidget* context, bool forceLight = false);
    static QColor mutedText(const QWidget* context);
    // The text of a pill tinted with `accent` (the accent faint over the panel): the accent
    // darkened on a light panel, lightened halfway to white on a dark one, so it reads on the tint.
    static QColor tintedPillText(const QColor& accent, const QWidget* context);
    // `ink` as text on `ground`: kept where it reads at 4.5:1, else moved towards white on a dark
    // ground or black on a light one, just far enough, so a coloured figure keeps its hue.
    static QColor readableText(const QColor& ink, const QColor& ground);
    // readableText on the ground `window` draws for itself (a dialog's background, whichever
    // theme or none gave it), read once its style has been applied.
    static QColor readableOnWindow(const QColor& ink, QWidget* window);
    // `tint` (a colour with alpha) painted over the opaque `ground`: what a text on the tint stands on.
    static QColor tintOver(const QColor& tint, const QColor& ground);
    // An accent used as text on the panel of `context`: readableText on panelBackground.
    static QColor accentText(const QColor& accent, const QWidget* context);
    static QColor divider(const QWidget* context, bool forceLight = false);
    static QColor panelBackground(const QWidget* context, bool forceLight = false);
    static QColor pageBackground(const QWidget* context);
    static QColor softSurface(const QWidget* context);
    static QColor hoverSurface(const QWidget* context);
};

} // namespace corvane
