/*
 * Keeps one process-wide scale in an atomic, so reads and writes on different threads do not race.
 */
#include "core/theme/text_scale.h"

#include <atomic>
#include <cmath>

namespace corvane {

namespace {
std::atomic<double> userTextScale{1.0};
}

double textScaleFactor() { return userTextScale.load(); }

void setTextScaleFactor(double factor) {
    userTextScale.store(std::isfinite(factor) && factor > 0 ? factor : 1.0);
}

} // namespace corvane
