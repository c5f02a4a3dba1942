// The user's text scale: what is set is read back, and nonsense counts as the nominal size.
#include "core/theme/text_scale.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
namespace CORVANE_UNIT_ID {

TEST(TextScale, setValuesAreReadBackAndUnusableOnesCountAsOne) {
    const struct {
        double set;
        double read;
    } cases[] = {{1.5, 1.5}, {3.0, 3.0}, {0.0, 1.0}, {-2.0, 1.0},
                 {std::numeric_limits<double>::quiet_NaN(), 1.0}, {std::numeric_limits<double>::infinity(), 1.0}};
    for (const auto& entry : cases) {
        corvane::setTextScaleFactor(entry.set);
        EXPECT_EQ(corvane::textScaleFactor(), entry.read) << entry.set;
    }
    corvane::setTextScaleFactor(1.0);
}

} // namespace CORVANE_UNIT_ID
} // namespace
