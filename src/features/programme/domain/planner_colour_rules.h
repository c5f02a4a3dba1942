#pragma once

#include <QtGlobal>

// The colours the planner derives from a row's colour (32-bit ARGB values).
namespace corvane::programme {

// Text on a cell filled with the colour: dark 0xFF111827 on a light fill (relative luminance
// above 0.45), else white.
quint32 labelColourFor(quint32 fill);
// The colour at opacity 0.82 over 0xFF111827: a darker accent.
quint32 sectionAccentColor(quint32 color);
// The colour at opacity 0.48 over white: row borders and swatches.
quint32 sectionBorderColor(quint32 color);
// The colour at opacity 0.3 over white: the light band of a row.
quint32 sectionBandColor(quint32 color);
// The colour at the opacity laid over an opaque background.
quint32 colourOver(quint32 color, double opacity, quint32 background);

} // namespace corvane::programme
