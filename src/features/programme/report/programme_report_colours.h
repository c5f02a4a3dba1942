#pragma once

#include <QString>

#include <optional>

// Colour arithmetic of the programme print: channels and alpha in 0..1.
namespace corvane::reports {

struct ProgrammePdfColour {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    friend bool operator==(const ProgrammePdfColour&, const ProgrammePdfColour&) = default;
};

// "RRGGBB" with or without one "#"; any other text gives the default bar colour "#6C63FF".
ProgrammePdfColour programmePdfColour(const std::optional<QString>& text);
// Each channel moved toward white (lighten) or black (darken) by the amount, clamped to 0..1.
ProgrammePdfColour lightenProgrammePdfColour(const ProgrammePdfColour& colour, double amount);
ProgrammePdfColour darkenProgrammePdfColour(const ProgrammePdfColour& colour, double amount);
ProgrammePdfColour withProgrammePdfAlpha(const ProgrammePdfColour& colour, double alpha);
// Near-black ink on light colours, white on dark ones and on unreadable colour texts.
ProgrammePdfColour programmePatternContrastInk(const std::optional<QString>& text);
// A section's bar is its colour darkened; a task's is the colour itself.
ProgrammePdfColour programmeBarColour(const std::optional<QString>& text, bool section);

} // namespace corvane::reports
