// Tests that stop and start a service of their own over the shared database do so while the shared
// service is answering the rest of the suite: a start must not wait for, or deadlock with, the
// requests in the middle of their transactions.
#include "backend/support/backend_fixture.h"
#include "backend/support/backend_process.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {
namespace CORVANE_UNIT_ID {

TEST(ServiceStart, aSecondServiceStartsWhileRequestsHoldTheServicesOwnTables) {
    BackendFixture inFlight;
    // As requests part-way through would: a refresh or a sign-out, an opened link, a counted mail,
    // a captured change.
    inFlight.execute(QStringLiteral(
        "BEGIN; LOCK TABLE corvane_internal.auth_sessions, corvane_internal.auth_refresh_tokens,"
        " corvane_internal.auth_links, corvane_internal.auth_rate_events, corvane_internal.realtime_changes"
        " IN ROW EXCLUSIVE MODE;"));
    BackendProcess second;
    EXPECT_TRUE(second.start()) << "the start waited for the requests' transactions";
    inFlight.execute(QStringLiteral("ROLLBACK;"));
    EXPECT_EQ(BackendClient::anon().get(QStringLiteral("/rest/v1/workspaces?select=id&limit=1")).status, 200);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::testing
