// Series keys, dates and UTC texts must not depend on the machine's zone. Every test of an
// executable built with this source runs in Europe/London, an hour off UTC in summer, set before
// main() creates the application.
#include "support/zone_scope.h"

namespace {
namespace CORVANE_UNIT_ID {
const corvane::testing::ZoneScope kLondonTime("Europe/London");
} // namespace CORVANE_UNIT_ID
} // namespace
