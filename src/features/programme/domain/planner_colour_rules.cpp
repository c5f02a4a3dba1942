/*
 * Derives label, accent, border and band colours from one ARGB value. A luminance test picks the
 * label colour, and blending over ink or white gives the others. The input's alpha byte is
 * ignored, and blended results are opaque.
 */
#include "features/programme/domain/planner_colour_rules.h"

#include <cmath>

namespace corvane::programme {

namespace {

int channel(quint32 argb, int shift) {
    return int((argb >> shift) & 0xFFu);
}

// Undoes the sRGB gamma curve, since the luminance weights apply to linear light; 0 gives 0 and
// 255 gives 1.
double linear(int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(quint32 argb) {
    return 0.2126 * linear(channel(argb, 16)) + 0.7152 * linear(channel(argb, 8)) +
           0.0722 * linear(channel(argb, 0));
}

// Source-over of the colour, at the opacity, on an opaque background.
quint32 over(quint32 color, double opacity, quint32 background) {
    // The opacity must lie between 0 and 1, or channels leave their byte. At 0.48 alpha is 122, so
    // a channel of 0 over white becomes 255 * 133 / 255 = 133.
    const int alpha = int(std::round(255 * opacity));
    const auto blend = [&](int shift) {
        return quint32((channel(color, shift) * alpha + channel(background, shift) * (255 - alpha)) / 255);
    };
    return 0xFF000000u | (blend(16) << 16) | (blend(8) << 8) | blend(0);
}

constexpr quint32 kInk = 0xFF111827;
constexpr quint32 kWhite = 0xFFFFFFFF;

} // namespace

quint32 colourOver(quint32 color, double opacity, quint32 background) {
    return over(color, opacity, background);
}

quint32 labelColourFor(quint32 fill) {
    return relativeLuminance(fill) > 0.45 ? kInk : kWhite;
}

quint32 sectionAccentColor(quint32 color) {
    return over(color, 0.82, kInk);
}

quint32 sectionBorderColor(quint32 color) {
    return over(color, 0.48, kWhite);
}

quint32 sectionBandColor(quint32 color) {
    return over(color, 0.3, kWhite);
}

} // namespace corvane::programme
