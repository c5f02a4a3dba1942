#include "features/commercial/data/commercial_statement_watch.h"

#include "features/commercial/data/commercial_statement_revisions.h"

#include "core/async/tasks.h"
#include "core/backend/realtime_client.h"
#include "core/backend/supabase_client.h"

#include <QPointer>

#include <stdexcept>

namespace corvane::commercial {

struct CommercialStatementWatch::State {
    backend::SupabaseClient* client = nullptr;
    QString projectId;
    DataListener onData;
    ErrorListener onError;
    QPointer<backend::RealtimeChannel> channel;
    bool closed = false;
    bool loading = false;
    bool reloadWanted = false;
};

namespace {

const QString kWatchedStatementsTable = QStringLiteral("commercial_statements");

// The text one read of the row gives; the revision is recorded even for a row without a document.
QString watchedStatementText(const QString& projectId, const Json& rows) {
    if (!rows.is_array() || rows.empty()) {
        return QString();
    }
    const Json& row = rows[0];
    const std::optional<QString> revision = json::text(json::member(row, "updated_at"));
    recordCommercialStatementRevision(projectId, revision);
    const Json& document = json::member(row, "statement_json");
    if (document.is_null()) {
        return QString();
    }
    return commercialStatementWithRevision(document, revision);
}

// Reads the row again; changes that arrive during a read ask for one more read afterwards, so the
// last emission always follows the last change.
QCoro::Task<void> reloadWatchedStatement(std::shared_ptr<CommercialStatementWatch::State> state) {
    if (state->loading) {
        state->reloadWanted = true;
        co_return;
    }
    state->loading = true;
    do {
        state->reloadWanted = false;
        std::exception_ptr failure;
        QString text;
        try {
            backend::TableQuery query = state->client->from(kWatchedStatementsTable);
            query.select(QStringLiteral("project_id,statement_json,updated_at"))
                .eq(QStringLiteral("project_id"), state->projectId);
            const Json rows = co_await query.execute();
            if (state->closed) {
                break;
            }
            text = watchedStatementText(state->projectId, rows);
        } catch (...) {
            failure = std::current_exception();
        }
        if (state->closed) {
            break;
        }
        if (failure) {
            if (state->onError) {
                state->onError(failure);
            }
        } else if (state->onData) {
            state->onData(text);
        }
    } while (state->reloadWanted && !state->closed);
    state->loading = false;
}

int nextStatementWatchNumber() {
    static int number = 0;
    return ++number;
}

} // namespace

CommercialStatementWatch::CommercialStatementWatch(backend::SupabaseClient& client, QString projectId,
                                                   DataListener onData, ErrorListener onError)
    : m_state(std::make_shared<State>()) {
    m_state->client = &client;
    m_state->projectId = projectId;
    m_state->onData = std::move(onData);
    m_state->onError = std::move(onError);
    const std::weak_ptr<State> weak = m_state;
    backend::RealtimeChannel* channel = client.realtime().channel(
        QStringLiteral("%1-%2-%3").arg(kWatchedStatementsTable, projectId).arg(nextStatementWatchNumber()));
    m_state->channel = channel;
    channel->onPostgresChanges(backend::PostgresChangeEvent::All, QStringLiteral("public"), kWatchedStatementsTable,
                               QStringLiteral("project_id=eq.") + projectId,
                               [weak](const backend::PostgresChange&) {
                                   if (auto state = weak.lock(); state && !state->closed) {
                                       fireAndForget(reloadWatchedStatement(state));
                                   }
                               });
    channel->subscribe([weak](backend::ChannelStatus status, const QString& message) {
        auto state = weak.lock();
        if (!state || state->closed) {
            return;
        }
        if (status == backend::ChannelStatus::Subscribed) {
            fireAndForget(reloadWatchedStatement(state));
        } else if ((status == backend::ChannelStatus::ChannelError || status == backend::ChannelStatus::TimedOut) &&
                   state->onError) {
            const QString text =
                message.isEmpty() ? QStringLiteral("The live commercial statement stream could not be joined.") : message;
            state->onError(std::make_exception_ptr(std::runtime_error(text.toStdString())));
        }
    });
}

CommercialStatementWatch::~CommercialStatementWatch() {
    m_state->closed = true;
    if (m_state->channel) {
        m_state->channel->unsubscribe();
    }
}

std::unique_ptr<CommercialStatementWatch> watchCommercialStatementJson(
    QString projectId, CommercialStatementWatch::DataListener onData, CommercialStatementWatch::ErrorListener onError) {
    return std::make_unique<CommercialStatementWatch>(backend::supabase(), std::move(projectId), std::move(onData),
                                                      std::move(onError));
}

} // namespace corvane::commercial
