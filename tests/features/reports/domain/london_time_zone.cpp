// Series keys and UTC texts must not depend on the machine's zone. Every test of this executable
// runs in Europe/London, an hour off UTC in summer, set before main() creates the application.
#include "support/zone_scope.h"

namespace {
const corvane::testing::ZoneScope kLondonTime("Europe/London");
} // namespace
