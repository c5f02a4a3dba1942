/*
 * Sorts the gap between planned and actual progress into three bands and gives each band a fixed
 * text.
 */
#include "features/programme/domain/programme_progress_band.h"

namespace corvane::programme {

ProgrammeProgressBand programmeProgressBandFor(double planned, double actual) {
    // A NaN gap fails both comparisons below and so ends as behind.
    const double gap = planned - actual;
    // The small margins absorb the rounding of percentages worked out in floating point.
    if (gap <= 0.000000001) {
        return ProgrammeProgressBand::onOrAhead;
    }
    // Planned 60 against actual 55 still lands here; actual 54.9 does not.
    if (gap <= 5.000000001) {
        return ProgrammeProgressBand::withinFivePointsBehind;
    }
    return ProgrammeProgressBand::behind;
}

QString programmeProgressBandText(ProgrammeProgressBand band) {
    switch (band) {
    case ProgrammeProgressBand::onOrAhead:
        return QStringLiteral("ProgrammeProgressBand.onOrAhead");
    case ProgrammeProgressBand::withinFivePointsBehind:
        return QStringLiteral("ProgrammeProgressBand.withinFivePointsBehind");
    case ProgrammeProgressBand::behind:
        return QStringLiteral("ProgrammeProgressBand.behind");
    }
    // Reached only by a value outside the three enumerators, such as a cast integer.
    return QStringLiteral("ProgrammeProgressBand.behind");
}

} // namespace corvane::programme
