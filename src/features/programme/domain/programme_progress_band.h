#pragma once

#include <QString>

namespace corvane::programme {

// How far actual progress trails planned progress.
enum class ProgrammeProgressBand { onOrAhead, withinFivePointsBehind, behind };

// onOrAhead when actual is not behind planned, withinFivePointsBehind up to five points behind,
// behind beyond that (or when the gap is not a number).
ProgrammeProgressBand programmeProgressBandFor(double planned, double actual);

// "ProgrammeProgressBand." and the value's name.
QString programmeProgressBandText(ProgrammeProgressBand band);

} // namespace corvane::programme
