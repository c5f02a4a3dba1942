/*
 * Drives a route history through record and step and checks its list, its current index and its
 * pending mark. A step back returns the route to go to, and the tests then record that same route,
 * as the arrival would. The list survives stepping back and is cut when a different route is
 * recorded.
 */
#include "app_shell/desktop/desktop_route_history.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {
namespace CORVANE_UNIT_ID {

const QString a = QStringLiteral("/a"), b = QStringLiteral("/b?tab=2"), c = QStringLiteral("/c"),
              d = QStringLiteral("/d");

TEST(DesktopRouteHistory, backTwiceThenANewPlaceDropsTheEntriesAfterTheCurrentOne) {
    DesktopRouteHistory history;
    for (const QString& route : {a, b, c}) {
        history.record(route);
    }
    for (const QString& expected : {b, a}) {
        ASSERT_EQ(history.step(-1), expected);
        // The arrival that back caused only clears the mark.
        history.record(expected);
        EXPECT_FALSE(history.pending().has_value());
    }
    EXPECT_EQ(history.index(), 0);
    EXPECT_EQ(history.entries(), QStringList({a, b, c}));
    EXPECT_FALSE(history.step(-1).has_value());
    EXPECT_EQ(history.index(), 0);

    history.record(d);
    // With the index at 0 of [/a, /b?tab=2, /c], recording /d leaves [/a, /d].
    EXPECT_EQ(history.entries(), QStringList({a, d}));
    EXPECT_FALSE(history.canGoForward());
    EXPECT_FALSE(history.step(+1).has_value());
}

TEST(DesktopRouteHistory, theSamePlaceTwiceInARowIsOneEntry) {
    DesktopRouteHistory history;
    EXPECT_EQ(history.index(), -1);
    EXPECT_FALSE(history.canGoForward());
    history.record(a);
    history.record(a);
    EXPECT_EQ(history.entries(), QStringList({a}));
    EXPECT_FALSE(history.canGoBack());
}

} // namespace CORVANE_UNIT_ID
} // namespace
