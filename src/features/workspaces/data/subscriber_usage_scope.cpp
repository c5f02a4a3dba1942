/*
 * Reports a day of use to the backend when the application becomes active. The state change leads
 * to record, which passes through a row of checks (a user, not the operator, a settled workspace,
 * enough time since the last report) and then sends one call without waiting for it. The last key
 * and time live in memory only, so a new run starts without them.
 */
#include "features/workspaces/data/subscriber_usage_scope.h"

#include "core/async/tasks.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "core/time/clock.h"
#include "features/workspaces/data/workspace_providers.h"

#include <QGuiApplication>

namespace corvane::workspaces {

namespace {

// Takes the query by value so that it stays alive in the coroutine's frame after record has
// returned.
QCoro::Task<void> submit(backend::TableQuery call) {
    co_await call.execute();
}

} // namespace

SubscriberUsageScope::SubscriberUsageScope(ProviderContainer& container, backend::SupabaseClient& client,
                                           QString operatorEmail, CurrentUser currentUser, QObject* parent)
    : QObject(parent)
    , m_container(&container)
    , m_client(&client)
    , m_operatorEmail(operatorEmail.trimmed().toLower())
    , m_currentUser(std::move(currentUser)) {
    if (!m_currentUser) {
        auto* session = m_client;
        // Asks the session at each call, so a later change of user is seen.
        m_currentUser = [session]() { return session->auth().currentUser(); };
    }
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this,
                &SubscriberUsageScope::applicationStateChanged);
    }
}

void SubscriberUsageScope::applicationStateChanged(Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) {
        record();
    }
}

void SubscriberUsageScope::record() {
    const std::optional<backend::AuthUser> user = m_currentUser();
    if (!user || user->id.isEmpty()) {
        return;
    }
    // The test for an empty operator address comes first; without it a user with no email would
    // match and never be recorded.
    if (!m_operatorEmail.isEmpty() && user->email.trimmed().toLower() == m_operatorEmail) {
        return;
    }
    // Not waited for: a workspace still being worked out (or reworked after a change of user)
    // counts as none, so no day is booked against the previous one.
    const auto workspace = m_container->read(activeWorkspaceProvider);
    if (workspace.isBusy() || !workspace.hasData() || !workspace.value()) {
        return;
    }
    const QString workspaceId = workspace.value()->id;
    const QString key = user->id + QLatin1Char('/') + workspaceId;
    const DateTime now = Clock::instance().now();
    const qint64 intervalMicros = std::chrono::duration_cast<std::chrono::microseconds>(kInterval).count();
    // After a report at 10:00 a return at 10:10 is skipped and one at 10:15 is sent. Another user
    // or workspace changes the key and is due at once.
    const bool due = key != m_lastKey || !m_lastRecordedAt ||
                     now.microsecondsSinceEpoch() - m_lastRecordedAt->microsecondsSinceEpoch() >= intervalMicros;
    if (!due) {
        return;
    }
    // Noted before the call goes out, so a failed call also uses up the interval and is not
    // repeated on the next return.
    m_lastKey = key;
    m_lastRecordedAt = now;
    fireAndForget(submit(m_client
                             ->rpc(QStringLiteral("record_subscriber_usage_day"),
                                   Json{{"p_workspace_id", workspaceId.toStdString()}, {"p_device_group", "desktop"}})
                             .timeout(kCallTimeout)));
}

} // namespace corvane::workspaces
