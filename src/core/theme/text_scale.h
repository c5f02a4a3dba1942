#pragma once

// The user's text scale: how much larger than its nominal size the interface draws text (1 is
// nominal). Pages that size rows by their text read it; the settings set it.
namespace corvane {

double textScaleFactor();
// Values that are not finite or not above 0 count as 1.
void setTextScaleFactor(double factor);

} // namespace corvane
