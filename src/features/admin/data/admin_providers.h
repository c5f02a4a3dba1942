#pragma once

#include "features/admin/data/admin_dashboard_repository.h"

#include "core/state/family.h"
#include "core/state/provider.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <stdexcept>

namespace corvane::admin {

// The one repository, on auth::supabaseProvider's client; kept for the application's life.
extern const Provider<std::shared_ptr<AdminDashboardRepository>> adminDashboardRepositoryProvider;

// Whether the signed-in account is a platform admin; rebuilt for a change of user.
extern const AsyncProvider<bool> platformAdminAccessProvider;

// The console's summary; checks access again and is the empty summary when refused.
extern const AsyncProvider<AdminDashboardSummary> adminDashboardSummaryProvider;

// One company's use on one kind of device over the report's span.
struct SubscriberUsageGroup {
    QString workspaceId;
    QString deviceGroup;
    qint64 activeDays = 0;
    qint64 activeMembers = 0;
    qint64 memberDays = 0;
    QDate lastUsedOn;
    friend bool operator==(const SubscriberUsageGroup&, const SubscriberUsageGroup&) = default;
};

// A report row of another shape: the whole report fails with it.
class SubscriberUsageShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws SubscriberUsageShapeError unless `row` has every key in its form.
SubscriberUsageGroup subscriberUsageGroupFromJson(const Json& row);

// The usage report over the last `days` UTC days, one cached report per number of days; reloaded
// for a change of user.
extern const Family<AsyncProvider<QList<SubscriberUsageGroup>>, int> adminSubscriberUsageProvider;

} // namespace corvane::admin
