#pragma once

#include <QColor>

// The site app's own dark palette, drawn whatever the desktop theme.
namespace corvane::site_app_palette {

inline QColor withAlpha(QColor colour, double alpha) {
    colour.setAlphaF(float(alpha));
    return colour;
}

// Sheet and page background.
inline QColor page() { return QColor(0x0B, 0x12, 0x28); }
// Panel and card fill.
inline QColor panel() { return QColor(0x15, 0x1D, 0x36); }
// 1 px panel border: white at 8 %.
inline QColor panelBorder() { return withAlpha(Qt::white, 0.08); }
// Focus rings, calendar icon, header buttons.
inline QColor accent() { return QColor(0x6C, 0x63, 0xFF); }
// Dark text on white fields.
inline QColor fieldText() { return QColor(0x11, 0x18, 0x27); }
// Dark text on light-coloured buttons.
inline QColor onLightButton() { return QColor(0x07, 0x11, 0x26); }
// The two-pane separator: #4F5B79 at 20 %.
inline QColor separator() { return withAlpha(QColor(0x4F, 0x5B, 0x79), 0.2); }
// Header icon buttons' fill.
inline QColor headerButton() { return QColor(0x23, 0x22, 0x45); }
// Inline save failure.
inline QColor errorFill() { return QColor(0x4B, 0x1F, 0x2D); }
inline QColor errorBorder() { return QColor(0xFF, 0x71, 0x8B); }
inline QColor errorIcon() { return QColor(0xFF, 0xA3, 0xB4); }
// The hint of white fields and drop-downs.
inline QColor fieldHint() { return QColor(0x66, 0x70, 0x85); }
// The date select's border.
inline QColor dateBorder() { return QColor(0xE2, 0xE8, 0xF0); }

} // namespace corvane::site_app_palette
