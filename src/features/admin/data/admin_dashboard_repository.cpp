/*
 * Reads the operator console's figures and records steps on account deletion requests. The two
 * sides treat failure differently: reads swallow exceptions and fall back to false, no rows or
 * empty analytics, while the status update throws. loadSummary starts the table reads and the
 * analytics together, gathers their answers and hands them to buildAdminDashboardSummary with one
 * current time. The client is held by reference and used again after each suspension, so it and
 * the repository must outlive any running task.
 */
#include "features/admin/data/admin_dashboard_repository.h"

#include "features/admin/domain/deletion_request_workflow.h"

#include "core/backend/supabase_client.h"
#include "core/time/clock.h"

namespace corvane::admin {

QCoro::Task<bool> AdminDashboardRepository::isPlatformAdmin() const {
    if (!m_client.auth().currentUser()) {
        co_return false;
    }
    try {
        const backend::TableQuery query = m_client.rpc(QStringLiteral("is_platform_admin"));
        const Json answer = co_await query.execute();
        co_return answer.is_boolean() && answer.get<bool>();
    } catch (const std::exception&) {
        co_return false;
    }
}

// The strings are taken by value because the coroutine outlives the call: loadSummary passes
// temporaries that are gone before the first answer arrives. `key` should be unique within the
// table, since rows that tie on both sort columns have no fixed order and could be repeated or
// skipped between pages.
QCoro::Task<QList<Json>> AdminDashboardRepository::safeRows(QString table, QString columns, QString orderColumn, QString key) const {
    QList<Json> rows;
    try {
        for (qint64 from = 0;; from += kPageRows) {
            backend::TableQuery query = m_client.from(table);
            const backend::OrderOptions newestFirst{.ascending = false, .nullsFirst = false};
            const backend::OrderOptions byKey{.ascending = true};
            // Both ends of the range are included, hence the minus one: with 1000 rows a page the
            // requests are 0 to 999, then 1000 to 1999.
            query.select(columns).order(orderColumn, newestFirst).order(key, byKey).range(from, from + kPageRows - 1);
            const Json page = co_await query.execute();
            if (!page.is_array()) {
                // Drops the pages already read as well, because a partial list would pass for a
                // complete count.
                co_return QList<Json>();
            }
            for (const Json& element : page) {
                if (element.is_object()) rows.push_back(element);
            }
            // Tests the size of the page, not of `rows`, so skipped elements do not end the loop
            // early. With 2500 rows the third page holds 500 and is the last; with exactly 2000 a
            // third, empty page is needed to find the end.
            if (qint64(page.size()) < kPageRows) {
                break;
            }
        }
    } catch (const std::exception&) {
        co_return QList<Json>();
    }
    co_return rows;
}

QCoro::Task<WebsiteAnalyticsSummary> AdminDashboardRepository::loadWebsiteAnalyticsSummary() const {
    try {
        const backend::TableQuery query = m_client.rpc(QStringLiteral("get_website_analytics_summary"));
        const Json answer = co_await query.execute();
        co_return WebsiteAnalyticsSummary::fromJson(answer);
    } catch (const std::exception&) {
        co_return emptyWebsiteAnalytics();
    }
}

// Since each read handles its own failure, one table that cannot be read arrives as an empty list
// and the other figures still come through.
QCoro::Task<AdminDashboardSummary> AdminDashboardRepository::loadSummary() const {
    // QCoro tasks start at once: all seven requests are in flight before the first await.
    QCoro::Task<QList<Json>> members = safeRows(QStringLiteral("workspace_members"), QStringLiteral("id,status,user_id,workspace_id"),
                                                QStringLiteral("created_at"), QStringLiteral("id"));
    QCoro::Task<QList<Json>> projects = safeRows(QStringLiteral("projects"), QStringLiteral("id"),
                                                 QStringLiteral("created_at"), QStringLiteral("id"));
    QCoro::Task<QList<Json>> usage = safeRows(QStringLiteral("usage_events"), QStringLiteral("id,event_type,entity_type,created_at"),
                                              QStringLiteral("created_at"), QStringLiteral("id"));
    QCoro::Task<QList<Json>> invitations = safeRows(QStringLiteral("workspace_invitations"), QStringLiteral("id,status"),
                                                    QStringLiteral("created_at"), QStringLiteral("id"));
    QCoro::Task<QList<Json>> admins = safeRows(QStringLiteral("platform_admins"), QStringLiteral("user_id"),
                                               QStringLiteral("created_at"), QStringLiteral("user_id"));
    QCoro::Task<QList<Json>> requests = safeRows(QStringLiteral("account_deletion_requests"),
                                                 QStringLiteral("id,requester_email,request_scope,status,requested_at,note,"
                                                                "resolution_note,resolved_at"),
                                                 QStringLiteral("requested_at"), QStringLiteral("id"));
    QCoro::Task<WebsiteAnalyticsSummary> analytics = loadWebsiteAnalyticsSummary();

    AdminDashboardRows rows;
    rows.members = co_await std::move(members);
    rows.projects = co_await std::move(projects);
    rows.usageEvents = co_await std::move(usage);
    rows.invitations = co_await std::move(invitations);
    rows.platformAdmins = co_await std::move(admins);
    rows.deletionRequests = co_await std::move(requests);
    const WebsiteAnalyticsSummary website = co_await std::move(analytics);
    // Taken after the last answer and only once, so the whole summary is built against the same
    // moment.
    const DateTime now = Clock::instance().now();
    const AdminDashboardSummary summary = buildAdminDashboardSummary(rows, website, now);
    co_return summary;
}

QCoro::Task<void> AdminDashboardRepository::updateAccountDeletionRequestStatus(QString id, QString status,
                                                                               QString outcomeNote) const {
    if (!isKnownDeletionStatus(status)) {
        throw std::invalid_argument("Invalid argument (status): \"" + status.toStdString() + "\"");
    }
    // A blank id can name no request, so it gets the same error as an update that changed nothing,
    // without a call.
    if (id.trimmed().isEmpty()) {
        throw DeletionRequestNotChangedError();
    }
    const bool closing = closesDeletionRequest(status);
    // The nulls are sent on purpose: a column left out of an update keeps its old value, so a
    // reopened request would still show its former note, time and resolver.
    Json values = {{"status", status.toStdString()},
                   {"resolution_note", nullptr},
                   {"resolved_at", nullptr},
                   {"resolved_by", nullptr}};
    if (closing) {
        values["resolved_at"] = Clock::instance().nowUtc().toUtcIsoString().toStdString();
        if (!outcomeNote.trimmed().isEmpty()) {
            values["resolution_note"] = outcomeNote.trimmed().toStdString();
        }
        // Without a signed-in user the resolver stays null and the update is still sent; this
        // method leaves it to the backend to refuse.
        if (const std::optional<backend::AuthUser> user = m_client.auth().currentUser()) {
            values["resolved_by"] = user->id.toStdString();
        }
    }
    backend::TableQuery update = m_client.from(QStringLiteral("account_deletion_requests"));
    // The id comes back only from a row that was changed: none means the step was not recorded.
    update.update(values).eq(QStringLiteral("id"), id).select(QStringLiteral("id"));
    const Json changed = co_await update.execute();
    // An update whose filter matches no row is not an error to the backend, it just returns an
    // empty list, so this check is what turns it into a failure.
    if (!changed.is_array() || changed.empty()) {
        throw DeletionRequestNotChangedError();
    }
}

} // namespace corvane::admin
