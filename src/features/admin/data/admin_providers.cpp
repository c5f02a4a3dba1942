/*
 * Connects the admin console's reads to the provider graph. Each asynchronous provider here
 * watches the signed-in user's id, so a change of user runs its coroutine again, and hands a
 * repository or the client to a loading coroutine. The access flag and the summary go through the
 * shared dashboard repository, while the usage report calls its database function directly and
 * checks each row's shape before a screen sees it.
 */
#include "features/admin/data/admin_providers.h"

#include "features/auth/data/auth_providers.h"

#include "core/backend/supabase_client.h"
#include "core/time/calendar.h"

#include <chrono>

namespace corvane::admin {

namespace {

constexpr std::chrono::seconds kUsageReportLimit{8};

// The shared pointer is taken by value so that the coroutine's frame holds a share of the
// repository while it is suspended.
QCoro::Task<bool> checkAccess(std::shared_ptr<AdminDashboardRepository> repository) {
    const bool admin = co_await repository->isPlatformAdmin();
    co_return admin;
}

// Access is asked for first, so a refused account gets the empty summary and loadSummary is not
// called for it.
QCoro::Task<AdminDashboardSummary> loadAdminSummary(std::shared_ptr<AdminDashboardRepository> repository) {
    if (!co_await repository->isPlatformAdmin()) {
        co_return emptyAdminDashboardSummary();
    }
    const AdminDashboardSummary summary = co_await repository->loadSummary();
    co_return summary;
}

// One row of the wrong shape throws out of the loop, so a caller gets the full report or an error,
// not a part of it. With days at 30 the argument object is {"p_days": 30}.
QCoro::Task<QList<SubscriberUsageGroup>> loadUsageReport(backend::SupabaseClient* client, int days) {
    backend::TableQuery query = client->rpc(QStringLiteral("admin_subscriber_usage"), Json{{"p_days", days}});
    query.timeout(kUsageReportLimit);
    const Json answer = co_await query.execute();
    if (!answer.is_array()) {
        throw SubscriberUsageShapeError("The usage report is not a list.");
    }
    QList<SubscriberUsageGroup> report;
    for (const Json& row : answer) {
        report.push_back(subscriberUsageGroupFromJson(row));
    }
    co_return report;
}

QString requiredText(const Json& row, const char* key) {
    const Json& value = json::member(row, key);
    if (!value.is_string()) {
        throw SubscriberUsageShapeError(std::string("The usage report's \"") + key + "\" is not a text.");
    }
    return QString::fromStdString(value.get<std::string>());
}

// A JSON 3.0 is refused too, because the library holds it as a floating-point number.
qint64 requiredInteger(const Json& row, const char* key) {
    const Json& value = json::member(row, key);
    if (!value.is_number_integer()) {
        throw SubscriberUsageShapeError(std::string("The usage report's \"") + key + "\" is not an integer.");
    }
    return value.get<qint64>();
}

} // namespace

SubscriberUsageGroup subscriberUsageGroupFromJson(const Json& row) {
    if (!row.is_object()) {
        throw SubscriberUsageShapeError("A usage report row is not an object.");
    }
    SubscriberUsageGroup group;
    group.workspaceId = requiredText(row, "workspace_id");
    group.deviceGroup = requiredText(row, "device_group");
    group.activeDays = requiredInteger(row, "active_days");
    group.activeMembers = requiredInteger(row, "active_members");
    group.memberDays = requiredInteger(row, "member_days");
    group.lastUsedOn = calendar::parseIsoDate(requiredText(row, "last_used_on"));
    // A text that is no date passes requiredText, so it has to be caught here.
    if (!group.lastUsedOn.isValid()) {
        throw SubscriberUsageShapeError("The usage report's \"last_used_on\" is not a date.");
    }
    return group;
}

const Provider<std::shared_ptr<AdminDashboardRepository>> adminDashboardRepositoryProvider(
    [](Ref ref) { return std::make_shared<AdminDashboardRepository>(*ref.watch(auth::supabaseProvider)); },
    {.keepAlive = true, .name = QStringLiteral("adminDashboardRepositoryProvider")});

const AsyncProvider<bool> platformAdminAccessProvider(
    [](Ref ref) {
        // The id itself is not used; watching it is what makes a change of user run the check
        // again.
        ref.watch(auth::currentUserIdProvider);
        return checkAccess(ref.watch(adminDashboardRepositoryProvider));
    },
    {.name = QStringLiteral("platformAdminAccessProvider")});

const AsyncProvider<AdminDashboardSummary> adminDashboardSummaryProvider(
    [](Ref ref) {
        ref.watch(auth::currentUserIdProvider);
        return loadAdminSummary(ref.watch(adminDashboardRepositoryProvider));
    },
    {.name = QStringLiteral("adminDashboardSummaryProvider")});

const Family<AsyncProvider<QList<SubscriberUsageGroup>>, int> adminSubscriberUsageProvider(
    [](Ref ref, int days) {
        ref.watch(auth::currentUserIdProvider);
        return loadUsageReport(ref.watch(auth::supabaseProvider), days);
    },
    {.name = QStringLiteral("adminSubscriberUsageProvider")});

} // namespace corvane::admin
