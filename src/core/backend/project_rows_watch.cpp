/*
 * Keeps a project's rows current by using realtime changes only as a signal to read again: the
 * content of a change is ignored and the rows are queried anew. Joining the channel starts the
 * first read, and each change starts or queues another through reloadProjectRows(). The watch and
 * any running read share one State, while the channel's callbacks hold it weakly. Its `closed`
 * flag is what ends everything once the watch is destroyed.
 */
#include "core/backend/project_rows_watch.h"

#include "core/async/tasks.h"
#include "core/backend/realtime_client.h"
#include "core/backend/supabase_client.h"

#include <QHash>
#include <QPointer>

#include <stdexcept>

namespace corvane::backend {

// Outlives the watch while a read is under way, as the read holds its own shared pointer. The
// client is not owned and is not used once `closed` is set.
struct ProjectRowsWatch::State {
    SupabaseClient* client = nullptr;
    ProjectRowsSource source;
    Reader reader;
    ErrorListener onError;
    QPointer<RealtimeChannel> channel;
    bool closed = false;
    bool loading = false;
    bool reloadWanted = false;
};

namespace {

QCoro::Task<void> reloadProjectRows(std::shared_ptr<ProjectRowsWatch::State> state) {
    // Only one read runs at a time. Three changes during a read set the same flag and so bring one
    // further read, not three.
    if (state->loading) {
        state->reloadWanted = true;
        co_return;
    }
    state->loading = true;
    do {
        // Cleared before the query starts, so a change that arrives while it waits is still seen
        // by the loop's condition.
        state->reloadWanted = false;
        std::exception_ptr failure;
        std::function<void()> emission;
        try {
            TableQuery query = state->client->from(state->source.table);
            query.select(state->source.columns).eq(QStringLiteral("project_id"), state->source.projectId);
            const Json rows = co_await query.execute();
            if (state->closed) {
                break;
            }
            emission = state->reader(rows);
        } catch (...) {
            failure = std::current_exception();
        }
        // Checked again here because a failed read skips the check above, and its error must not
        // reach the listener of a closed watch.
        if (state->closed) {
            break;
        }
        if (failure) {
            if (state->onError) {
                state->onError(failure);
            }
        } else if (emission) {
            emission();
        }
    } while (state->reloadWanted && !state->closed);
    state->loading = false;
}

// Channel names are numbered per table, so two watches of one project never share a channel.
int nextProjectRowsWatchNumber(const QString& table) {
    static QHash<QString, int> numbers;
    return ++numbers[table];
}

} // namespace

ProjectRowsWatch::ProjectRowsWatch(SupabaseClient& client, ProjectRowsSource source, Reader reader, ErrorListener onError)
    : m_state(std::make_shared<State>()) {
    m_state->client = &client;
    m_state->source = std::move(source);
    m_state->reader = std::move(reader);
    m_state->onError = std::move(onError);
    const QString table = m_state->source.table;
    const QString projectId = m_state->source.projectId;
    const std::weak_ptr<State> weak = m_state;
    RealtimeChannel* channel =
        client.realtime().channel(QStringLiteral("%1-%2-%3").arg(table, projectId).arg(nextProjectRowsWatchNumber(table)));
    m_state->channel = channel;
    // Bound before subscribe(), since the join message tells the server which changes to send.
    channel->onPostgresChanges(PostgresChangeEvent::All, QStringLiteral("public"), table, QStringLiteral("project_id=eq.") + projectId,
                               [weak](const PostgresChange&) {
                                   if (auto state = weak.lock(); state && !state->closed) {
                                       fireAndForget(reloadProjectRows(state));
                                   }
                               });
    channel->subscribe([weak](ChannelStatus status, const QString& message) {
        auto state = weak.lock();
        if (!state || state->closed) {
            return;
        }
        // Comes after every successful join, so a rejoin also picks up changes missed while the
        // connection was down.
        if (status == ChannelStatus::Subscribed) {
            fireAndForget(reloadProjectRows(state));
        } else if ((status == ChannelStatus::ChannelError || status == ChannelStatus::TimedOut) && state->onError) {
            const QString text = message.isEmpty() ? state->source.joinFailureText : message;
            state->onError(std::make_exception_ptr(std::runtime_error(text.toStdString())));
        }
    });
}

ProjectRowsWatch::~ProjectRowsWatch() {
    // Set before unsubscribe(), which calls the status listener straight away. The channel pointer
    // is null if the channel was deleted first.
    m_state->closed = true;
    if (m_state->channel) {
        m_state->channel->unsubscribe();
    }
}

} // namespace corvane::backend
