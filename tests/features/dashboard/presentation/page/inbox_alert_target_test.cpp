// Where an opened inbox alert leads.
#include "features/dashboard/presentation/page/inbox_alert_target.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;

// Runs a small table of alert routes through inboxAlertTarget with one listed project, p1, and
// compares the location and project that come back.
TEST(InboxAlertTarget, theRouteKeepsItsQueryGainsFromNotificationsAndNamesItsListedProject) {
    projects::Project listed;
    listed.id = QStringLiteral("p1");
    listed.projectName = QStringLiteral("Depot");
    // The rows cover a route without a query, which gains ?from=notifications, one with a query,
    // which gains &from=notifications, and one whose from=dashboard is replaced rather than
    // repeated.
    const struct {
        const char* route;
        const char* location;
        const char* projectId;
    } cases[] = {
        {"/projects/p1/reports", "/projects/p1/reports?from=notifications", "p1"},
        {"/projects/p1/actions?section=Snag%20List", "/projects/p1/actions?section=Snag%20List&from=notifications", "p1"},
        {"/projects/p2/reports", "/projects/p2/reports?from=notifications", nullptr},
        {"/projects/p1?from=dashboard", "/projects/p1?from=notifications", "p1"},
        {"/pre-construction?tender=t1", "/pre-construction?tender=t1&from=notifications", nullptr},
        {"/projects", "/projects?from=notifications", nullptr},
    };
    for (const auto& c : cases) {
        const InboxAlertTarget target = inboxAlertTarget(QString::fromUtf8(c.route), {listed});
        EXPECT_EQ(target.location, QString::fromUtf8(c.location)) << c.route;
        // A target without a project reads as an empty id, which is what the nullptr rows, such as
        // the unlisted p2, expect.
        EXPECT_EQ(target.project ? target.project->id : QString(), c.projectId ? QString::fromLatin1(c.projectId) : QString()) << c.route;
    }
}
