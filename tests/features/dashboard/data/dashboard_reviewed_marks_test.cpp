// The inbox's reviewed marks on the device: the scoped key, the unscoped fallback, what unreadable
// marks count as, what marking writes to the preferences file, and the alerts they hide.
#include "features/dashboard/data/dashboard_reviewed_marks.h"

#include "core/async/run_to_completion.h"
#include "core/json/json.h"
#include "core/storage/app_preferences.h"
#include "support/fake_clock.h"
#include "support/temp_app_data.h"
#include "support/zone_scope.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;

namespace {
namespace CORVANE_UNIT_ID {

const QString kMarksScope = QStringLiteral("ws-1-user-1");
// The scope above contains only characters that the key keeps, so it appears here unchanged.
const QString kScopedMarksKey = QStringLiteral("corvane.dashboard.reviewed_client_submissions.ws-1-user-1");

// Closing before initialising makes each device start from its own stored data, not from
// preferences an earlier test left open.
struct MarksDevice {
    MarksDevice() {
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), std::chrono::seconds(10));
    }
    ~MarksDevice() { closeAppPreferencesForTesting(); }

    // Waits for the write, so a test can read the marks on its next line.
    void store(const QString& key, const QString& text) {
        async::runToCompletion(writeAppSetting(key, text), std::chrono::seconds(10));
    }

    // As a member it outlives the destructor body, so the preferences are closed before it goes.
    corvane::testing::TempAppData appData;
};

// Reads the preferences file directly, so the test sees what reached the disk and not what the
// store holds in memory. A file that cannot be opened gives a null value.
Json marksFile() {
    QFile file(appPreferencesFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return Json();
    }
    return json::parse(file.readAll());
}

// Outer spaces are trimmed first, then each run of other characters becomes a single underscore:
// the space, slash, backslash and space between a and b give a_b. Dots, hyphens and underscores
// stay. An empty scope leaves the bare prefix with its final dot.
TEST(DashboardReviewedMarks, areKeptUnderAKeyMadeOfTheTrimmedScope) {
    const struct {
        const char* scope;
        const char* key;
    } cases[] = {
        {"ws-1-user-1", "corvane.dashboard.reviewed_client_submissions.ws-1-user-1"},
        {"ws 1/abc-user", "corvane.dashboard.reviewed_client_submissions.ws_1_abc-user"},
        {"  ws.2_x  ", "corvane.dashboard.reviewed_client_submissions.ws.2_x"},
        {"a /\\ b", "corvane.dashboard.reviewed_client_submissions.a_b"},
        {"café-user", "corvane.dashboard.reviewed_client_submissions.caf_-user"},
        {"", "corvane.dashboard.reviewed_client_submissions."},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(dashboardReviewedSubmissionStorageKey(QString::fromUtf8(testCase.scope)), QString::fromUtf8(testCase.key))
            << testCase.scope;
    }
}

// What decides the fallback is whether the scoped key exists, not whether it can be read. Blank or
// broken text under it counts as no marks and still hides the unscoped ones. Elements that are not
// text are kept as their JSON spelling, so 7 becomes "7" and null becomes "null".
TEST(DashboardReviewedMarks, readTheScopedKeyAndFallBackOnlyWhenItHoldsNothing) {
    const struct {
        const char* name;
        std::optional<QString> scoped;
        std::optional<QString> unscoped;
        QSet<QString> expected;
    } cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, {}},
        {"scoped array", R"(["b","a"])", R"(["old"])", {"a", "b"}},
        {"missing scoped key falls back", std::nullopt, R"(["old"])", {"old"}},
        {"blank scoped key does not fall back", QStringLiteral("  "), R"(["old"])", {}},
        {"not JSON", QStringLiteral("[\"a\""), R"(["old"])", {}},
        {"not an array", R"({"a":true})", R"(["old"])", {}},
        {"elements as text", R"(["a",7,true,null])", std::nullopt, {"a", "7", "true", "null"}},
        {"unreadable fallback", std::nullopt, QStringLiteral("nope"), {}},
    };
    for (const auto& testCase : cases) {
        // A new device for each case keeps the keys stored by one case from reaching the next.
        MarksDevice device;
        if (testCase.scoped) {
            device.store(kScopedMarksKey, *testCase.scoped);
        }
        if (testCase.unscoped) {
            device.store(kDashboardReviewedSubmissionsKey, *testCase.unscoped);
        }
        EXPECT_EQ(dashboardReviewedClientSubmissionKeys(kMarksScope), testCase.expected) << testCase.name;
    }
}

TEST(DashboardReviewedMarks, markingWritesTheSortedSetUnderTheScopedKeyOnly) {
    MarksDevice device;
    device.store(kDashboardReviewedSubmissionsKey, R"(["p0|old"])");

    // p2 is marked before p1 and then once more, so the expected text shows both the sorting and
    // that a repeated mark adds nothing.
    markDashboardClientSubmissionReviewed(kMarksScope, QStringLiteral("p2|Snag list|Door|2026-04-29T10:00:00.000|Ann"));
    markDashboardClientSubmissionReviewed(kMarksScope, QStringLiteral("p1|CVR|Commercial forecast updated|2026-04-27T10:00:00.000|Corvane automation"));
    markDashboardClientSubmissionReviewed(kMarksScope, QStringLiteral("p2|Snag list|Door|2026-04-29T10:00:00.000|Ann"));

    // Nothing waits between the last mark and this read, so marking must have written the file by
    // the time it returns.
    const Json stored = marksFile();
    EXPECT_EQ(json::text(json::member(stored, kScopedMarksKey.toStdString())),
              QStringLiteral(R"(["p0|old","p1|CVR|Commercial forecast updated|2026-04-27T10:00:00.000|Corvane automation",)"
                             R"("p2|Snag list|Door|2026-04-29T10:00:00.000|Ann"])"))
        << "the first mark takes over the unscoped marks, which are never removed";
    EXPECT_EQ(json::text(json::member(stored, kDashboardReviewedSubmissionsKey.toStdString())),
              QStringLiteral(R"(["p0|old"])"))
        << "the unscoped key is only read";
    EXPECT_FALSE(dashboardReviewedClientSubmissionKeys(QStringLiteral("ws-2-user-1")).contains(QStringLiteral("p1|CVR|Commercial forecast updated|2026-04-27T10:00:00.000|Corvane automation")))
        << "another workspace keeps its own marks";
}

// The statement yields two alerts, one for its CVR update and one for its client submission.
// Marking uses the notification's id as the key, so that id must come out the same each time the
// alerts are built, or the mark would no longer match.
TEST(DashboardReviewedMarks, hideTheMarkedAlertsOfTheScopeFromThenOn) {
    const corvane::testing::ZoneScope london("Europe/London");
    const corvane::testing::FakeClock clock(DateTime::parse(QStringLiteral("2026-05-01T09:00:00")).value());
    MarksDevice device;
    projects::Project mill;
    mill.id = QStringLiteral("p1");
    mill.projectName = QStringLiteral("Mill Lane");
    commercial::CommercialStatementSummary statement =
        commercial::CommercialStatementSummary::fromProjectAndJson(mill, std::nullopt);
    statement.cvrUpdatedAt = DateTime::parse(QStringLiteral("2026-04-27T10:00:00Z"));
    statement.clientSubmissions = {{"Valuation 3", "Approved", "Client QS",
                                    DateTime::parse(QStringLiteral("2026-04-30T10:00:00Z")).value()}};
    const CommercialPortfolioSummary portfolio{{statement}};

    const QList<DashboardInboxAlert> before = dashboardInboxAlerts(portfolio, std::nullopt, {mill}, kMarksScope);
    ASSERT_EQ(before.size(), 2);
    // The first alert is the submission's, which is why the one left over must lead to the CVR
    // page.
    markDashboardClientSubmissionReviewed(kMarksScope, before[0].notification.id);

    const QList<DashboardInboxAlert> after = dashboardInboxAlerts(portfolio, std::nullopt, {mill}, kMarksScope);
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after[0].route, QStringLiteral("/projects/p1/cvr"));
    EXPECT_EQ(dashboardInboxAlerts(portfolio, std::nullopt, {mill}, QStringLiteral("ws-1-user-2")).size(), 2)
        << "another user of the workspace still sees it";

    // Closing and opening again, with the same appData still in place, makes the next read come
    // from the stored file, not from memory.
    closeAppPreferencesForTesting();
    async::runToCompletion(initialiseAppPlatform(), std::chrono::seconds(10));
    EXPECT_EQ(dashboardInboxAlerts(portfolio, std::nullopt, {mill}, kMarksScope).size(), 1) << "kept on the device";
}

} // namespace CORVANE_UNIT_ID
} // namespace
