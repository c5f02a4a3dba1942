// The project-control totals the device keeps per workspace.
#include "features/dashboard/data/dashboard_feature_totals_store.h"

#include "core/async/run_to_completion.h"
#include "core/storage/app_preferences.h"
#include "support/temp_app_data.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;

namespace {
namespace CORVANE_UNIT_ID {

// Lets a plain test body wait for a coroutine, passing on a limit of ten seconds, so that a write
// has finished before the next line reads it back.
template <typename T> T totalsStoreDone(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::seconds(10));
}

// appData is constructed before the constructor body runs and destroyed after the destructor body,
// so the preferences are opened and closed while it still exists. Closing them first also ends
// whatever an earlier test left open.
struct TotalsStoreDevice {
    TotalsStoreDevice() {
        closeAppPreferencesForTesting();
        totalsStoreDone(initialiseAppPlatform());
    }
    ~TotalsStoreDevice() { closeAppPreferencesForTesting(); }

    corvane::testing::TempAppData appData;
};

TEST(CachedFeatureTotals, readBackWhatWasWrittenForTheSameWorkspaceOnly) {
    TotalsStoreDevice device;
    DashboardFeatureTotals totals;
    totals.openActions = 7;
    totals.defectsOverdue = 2;
    totalsStoreDone(writeCachedDashboardFeatureTotals(QStringLiteral("ws-1"), totals));
    EXPECT_EQ(dashboardFeatureTotalsKey(QStringLiteral("ws-1")), QStringLiteral("corvane.dashboard.featureTotals.v1.ws-1"));
    EXPECT_EQ(readCachedDashboardFeatureTotals(QStringLiteral("ws-1")), totals);
    EXPECT_FALSE(readCachedDashboardFeatureTotals(QStringLiteral("ws-2")));
    EXPECT_FALSE(readCachedDashboardFeatureTotals(std::nullopt));
}

TEST(CachedFeatureTotals, giveNoneForAnythingUnreadableAndLeaveItStored) {
    TotalsStoreDevice device;
    const QString key = dashboardFeatureTotalsKey(QStringLiteral("ws-1"));
    // One wrong field voids the whole record: the text "4" or an object where a number belongs
    // gives no totals at all, not a 0 for that field. Reading must also leave the stored text as
    // it was.
    for (const char* stored : {"", "  ", "[]", "12", "{broken", R"({"openActions":"4"})", R"({"rfiItems":{}})"}) {
        totalsStoreDone(writeAppSetting(key, QString::fromUtf8(stored)));
        EXPECT_FALSE(readCachedDashboardFeatureTotals(QStringLiteral("ws-1"))) << stored;
        EXPECT_EQ(readAppSetting(key), QString::fromUtf8(stored)) << stored;
    }
    // 4.6 must come back as 5: fractions are rounded, where truncation would give 4.
    totalsStoreDone(writeAppSetting(key, QStringLiteral(R"({"openActions":4.6})")));
    const std::optional<DashboardFeatureTotals> rounded = readCachedDashboardFeatureTotals(QStringLiteral("ws-1"));
    ASSERT_TRUE(rounded);
    EXPECT_EQ(rounded->openActions, 5);
    EXPECT_EQ(rounded->snagItems, 0) << "missing keys read as 0";
}

} // namespace CORVANE_UNIT_ID
} // namespace
