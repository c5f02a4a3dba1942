/*
 * Checks how one notification row in JSON becomes an AppNotification. The cases start from the
 * minimal valid row that row() builds and change or drop a column, so a failure points at that
 * column. Optional columns fall back to a default, while missing or mistyped required ones must
 * throw std::invalid_argument.
 */
#include "features/notifications/data/app_notification.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvane;
using namespace corvane::notifications;

namespace {
namespace CORVANE_UNIT_ID {

// Changes add or overwrite keys but cannot remove one, since a null member is stored as JSON null.
// Cases that need an absent column erase it from the returned copy.
Json row(const Json& changes = Json::object()) {
    Json value = {{"id", "n1"}, {"title", "Team plan"}, {"body", "Week ahead"}, {"created_at", "2026-03-02T08:30:00Z"}};
    for (const auto& [key, member] : changes.items()) {
        value[key] = member;
    }
    return value;
}

TEST(AppNotificationTest, aRowWithoutKindOrDateIsAnUnreadTeamPlanNotice) {
    const AppNotification notification = AppNotification::fromJson(row());
    EXPECT_EQ(notification.kind, QStringLiteral("team_plan"));
    EXPECT_FALSE(notification.isFilingDeadline());
    EXPECT_FALSE(notification.read);
    EXPECT_FALSE(notification.weekStart.has_value());
    EXPECT_EQ(notification.createdAt.toUtc().date(), QDate(2026, 3, 2));
}

TEST(AppNotificationTest, columnsReadAsTheInboxNeedsThem) {
    // An unusable week_start yields no date rather than an error: the number 20260302 is not taken
    // as 2 March 2026. A date-time keeps its date part.
    const struct {
        const char* name;
        Json changes;
        std::optional<QDate> weekStart;
        bool read;
    } cases[] = {
        {"a date", {{"week_start", "2026-03-02"}}, QDate(2026, 3, 2), false},
        {"a date-time", {{"week_start", "2026-03-09T00:00:00Z"}}, QDate(2026, 3, 9), false},
        {"no date text", {{"week_start", "next week"}}, std::nullopt, false},
        {"a number", {{"week_start", 20260302}}, std::nullopt, false},
        {"null read_at", {{"read_at", nullptr}}, std::nullopt, false},
        {"any read_at", {{"read_at", "2026-03-03T10:00:00Z"}}, std::nullopt, true},
    };
    for (const auto& c : cases) {
        const AppNotification notification = AppNotification::fromJson(row(c.changes));
        EXPECT_EQ(notification.weekStart, c.weekStart) << c.name;
        EXPECT_EQ(notification.read, c.read) << c.name;
    }
    EXPECT_TRUE(AppNotification::fromJson(row({{"kind", "filing_deadline"}})).isFilingDeadline());
}

TEST(AppNotificationTest, aRowMissingRequiredTextOrCreationTimeFails) {
    // Required columns fail alike when absent, null, of the wrong type or unparsable.
    const Json broken[] = {
        [] { Json r = row(); r.erase("id"); return r; }(),
        row({{"title", nullptr}}),
        row({{"body", 5}}),
        row({{"created_at", "yesterday"}}),
        [] { Json r = row(); r.erase("created_at"); return r; }(),
    };
    for (const Json& value : broken) {
        EXPECT_THROW(AppNotification::fromJson(value), std::invalid_argument) << value.dump();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
