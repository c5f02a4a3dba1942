/*
 * Judges colours by relative luminance and shifts an ink step by step until its contrast with the
 * ground is enough. readableInk() drives the other three functions.
 */
#include "core/theme/readable_ink.h"

#include <algorithm>
#include <cmath>

namespace corvane {

double inkLuminance(const QColor& colour) {
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double inkContrast(const QColor& first, const QColor& second) {
    const double a = inkLuminance(first);
    const double b = inkLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Alpha of both colours is ignored and the result is opaque: 0 laid at 0.25 over 255 gives 191.
QColor tintOver(const QColor& accent, double opacity, const QColor& ground) {
    const auto mix = [opacity](int top, int bottom) {
        return int(std::lround(top * opacity + bottom * (1 - opacity)));
    };
    return QColor(mix(accent.red(), ground.red()), mix(accent.green(), ground.green()),
                  mix(accent.blue(), ground.blue()));
}

QColor readableInk(const QColor& ink, const QColor& ground, double needed) {
    // Near 0.18 black and white contrast about equally with the ground (0.23/0.05 = 4.6, 1.05/0.23
    // = 4.57), so each side moves towards the end with more room.
    const bool lightGround = inkLuminance(ground) > 0.18;
    QColor shown = ink;
    shown.setAlpha(255);
    // Small steps keep the hue; twenty reach near black or white from any colour.
    for (int step = 0; step < 20 && inkContrast(shown, ground) < needed; ++step) {
        shown = lightGround ? shown.darker(112) : shown.lighter(112);
        if (!lightGround && shown.value() >= 255) {
            shown = tintOver(Qt::white, 0.25, shown);
        }
    }
    return shown;
}

} // namespace corvane
