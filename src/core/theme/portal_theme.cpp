#include "core/theme/portal_theme.h"

#include "core/theme/corvane_theme.h"

#include <QWidget>

namespace corvane {

namespace {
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
QColor PortalTheme::tintedPillText(const QColor& accent, const QWidget* context) {
    return isDark(context) ? QColor((accent.red() + 255) / 2, (accent.green() + 255) / 2, (accent.blue() + 255) / 2)
                           : accent.darker(200);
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
