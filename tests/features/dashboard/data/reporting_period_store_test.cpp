// The reporting period the device keeps per workspace in the preferences store.
#include "features/dashboard/data/reporting_period_store.h"

#include "core/async/run_to_completion.h"
#include "core/storage/app_preferences.h"
#include "support/temp_app_data.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;

namespace {
namespace CORVANE_UNIT_ID {

// Saves, reads and clears the dashboard period through the real preferences store and compares it
// with the raw text under its key. Every test first creates a device object that opens the store
// on temporary data and closes it at the end. Saving is asynchronous and goes through this helper,
// which waits up to ten seconds, while reading back is a plain call, so a save must have finished
// before the next read. The task is moved in because a QCoro task cannot be copied.
template <typename T> T periodStoreDone(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::seconds(10));
}

struct PeriodStoreDevice {
    PeriodStoreDevice() {
        // Closing first drops a store that an earlier test left open, so the next line opens
        // afresh. appData is a member and therefore exists before this body runs.
        closeAppPreferencesForTesting();
        periodStoreDone(initialiseAppPlatform());
    }
    // The destructor body runs before appData is destroyed, so the store closes while its
    // temporary data is still there.
    ~PeriodStoreDevice() { closeAppPreferencesForTesting(); }

    corvane::testing::TempAppData appData;
};

TEST(SavedFinancialPeriod, isKeptPerWorkspaceAndClearedWithTheEmptyText) {
    PeriodStoreDevice device;
    const ReportingPeriod quarter{QDate(2025, 4, 1), QDate(2025, 6, 30)};
    const ReportingPeriod day{QDate(2025, 5, 9), QDate(2025, 5, 9)};
    EXPECT_FALSE(savedDashboardFinancialPeriod(QStringLiteral("ws-1"))) << "nothing stored: all dates";

    // Saved with spaces around the id and read back without them: the id is trimmed before it
    // becomes part of the key.
    periodStoreDone(saveDashboardFinancialPeriod(QStringLiteral(" ws-1 "), quarter));
    periodStoreDone(saveDashboardFinancialPeriod(QStringLiteral("ws-2"), day));
    periodStoreDone(saveDashboardFinancialPeriod(std::nullopt, day));
    EXPECT_EQ(readAppSetting(QStringLiteral("corvane.dashboard.financial_period.v1.ws-1")),
              QStringLiteral(R"({"start":"2025-04-01T00:00:00.000","end":"2025-06-30T00:00:00.000"})"));
    EXPECT_EQ(savedDashboardFinancialPeriod(QStringLiteral("ws-1")), quarter);
    EXPECT_EQ(savedDashboardFinancialPeriod(QStringLiteral("ws-2")), day);
    EXPECT_EQ(savedDashboardFinancialPeriod(QStringLiteral("  ")), day) << "a blank id shares the bare key";

    periodStoreDone(saveDashboardFinancialPeriod(QStringLiteral("ws-1"), std::nullopt));
    EXPECT_EQ(readAppSetting(QStringLiteral("corvane.dashboard.financial_period.v1.ws-1")), QString())
        << "cleared, the key holds the empty text";
    EXPECT_FALSE(savedDashboardFinancialPeriod(QStringLiteral("ws-1")));
    EXPECT_EQ(savedDashboardFinancialPeriod(QStringLiteral("ws-2")), day);
}

TEST(SavedFinancialPeriod, isNoneWhileTheStoreIsClosedAndBackOnceItOpens) {
    PeriodStoreDevice device;
    const ReportingPeriod quarter{QDate(2025, 4, 1), QDate(2025, 6, 30)};
    periodStoreDone(saveDashboardFinancialPeriod(QStringLiteral("ws-1"), quarter));
    closeAppPreferencesForTesting();
    // A closed store reads as no period and not as an error, so a caller cannot tell it from
    // nothing saved.
    EXPECT_FALSE(savedDashboardFinancialPeriod(QStringLiteral("ws-1")));
    periodStoreDone(initialiseAppPlatform());
    EXPECT_EQ(savedDashboardFinancialPeriod(QStringLiteral("ws-1")), quarter) << "kept on the device";
}

TEST(SavedFinancialPeriod, anUnreadableStoredValueGivesNoPeriodAndStaysStored) {
    PeriodStoreDevice device;
    const QString key = QStringLiteral("corvane.dashboard.financial_period.v1.ws-1");
    // In turn: a missing end, JSON that is no object, text that is no JSON, and an end on 1 April
    // before its start on 2 April. Each is refused as a whole; a readable start is not used by
    // itself.
    for (const char* stored : {"{\"start\":\"2025-04-01\"}", "[]", "garbage",
                               "{\"start\":\"2025-04-02\",\"end\":\"2025-04-01\"}"}) {
        periodStoreDone(writeAppSetting(key, QString::fromUtf8(stored)));
        EXPECT_FALSE(savedDashboardFinancialPeriod(QStringLiteral("ws-1"))) << stored;
        EXPECT_EQ(readAppSetting(key), QString::fromUtf8(stored)) << stored;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
