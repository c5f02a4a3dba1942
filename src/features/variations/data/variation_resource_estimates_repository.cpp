#include "features/variations/data/variation_resource_estimates_repository.h"

#include "core/async/tasks.h"
#include "core/backend/realtime_client.h"
#include "core/backend/supabase_client.h"
#include "core/time/clock.h"

#include <QPointer>

namespace corvane::variations {
namespace {

const QString kTable = QStringLiteral("variation_internal_resource_estimates");

VariationResourceEstimates estimatesFromRows(const Json& rows) {
    VariationResourceEstimates estimates;
    for (const Json& row : json::array(rows)) {
        if (row.is_object()) {
            VariationResourceEstimate estimate = VariationResourceEstimate::fromJson(row);
            estimates.insert(estimate.sourceActionKey, std::move(estimate));
        }
    }
    return estimates;
}

} // namespace

struct VariationResourceEstimatesWatch::State {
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

// Reads the full set again; changes that arrive during a read ask for one more read afterwards,
// so the last emission always follows the last change.
QCoro::Task<void> reloadEstimates(std::shared_ptr<VariationResourceEstimatesWatch::State> state) {
    if (state->loading) {
        state->reloadWanted = true;
        co_return;
    }
    state->loading = true;
    do {
        state->reloadWanted = false;
        std::exception_ptr failure;
        VariationResourceEstimates estimates;
        try {
            estimates = estimatesFromRows(
                co_await state->client->from(kTable).select().eq(QStringLiteral("project_id"), state->projectId).execute());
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
            state->onData(estimates);
        }
    } while (state->reloadWanted && !state->closed);
    state->loading = false;
}

int nextWatchNumber() {
    static int number = 0;
    return ++number;
}

} // namespace

VariationResourceEstimatesWatch::VariationResourceEstimatesWatch(backend::SupabaseClient& client, QString projectId, DataListener onData,
                                                                 ErrorListener onError)
    : m_state(std::make_shared<State>()) {
    m_state->client = &client;
    m_state->projectId = projectId;
    m_state->onData = std::move(onData);
    m_state->onError = std::move(onError);
    const std::weak_ptr<State> weak = m_state;
    backend::RealtimeChannel* channel =
        client.realtime().channel(QStringLiteral("%1-%2-%3").arg(kTable, projectId).arg(nextWatchNumber()));
    m_state->channel = channel;
    channel->onPostgresChanges(backend::PostgresChangeEvent::All, QStringLiteral("public"), kTable, QStringLiteral("project_id=eq.") + projectId,
                               [weak](const backend::PostgresChange&) {
                                   if (auto state = weak.lock(); state && !state->closed) {
                                       fireAndForget(reloadEstimates(state));
                                   }
                               });
    channel->subscribe([weak](backend::ChannelStatus status, const QString& message) {
        auto state = weak.lock();
        if (!state || state->closed) {
            return;
        }
        if (status == backend::ChannelStatus::Subscribed) {
            fireAndForget(reloadEstimates(state));
        } else if ((status == backend::ChannelStatus::ChannelError || status == backend::ChannelStatus::TimedOut) && state->onError) {
            const QString text = message.isEmpty() ? QStringLiteral("The live estimates stream could not be joined.") : message;
            state->onError(std::make_exception_ptr(std::runtime_error(text.toStdString())));
        }
    });
}

VariationResourceEstimatesWatch::~VariationResourceEstimatesWatch() {
    m_state->closed = true;
    if (m_state->channel) {
        m_state->channel->unsubscribe();
    }
}

QCoro::Task<VariationResourceEstimates> VariationResourceEstimatesRepository::listForProject(QString projectId) const {
    co_return estimatesFromRows(co_await m_client.from(kTable).select().eq(QStringLiteral("project_id"), projectId).execute());
}

std::unique_ptr<VariationResourceEstimatesWatch> VariationResourceEstimatesRepository::watchForProject(
    QString projectId, VariationResourceEstimatesWatch::DataListener onData, VariationResourceEstimatesWatch::ErrorListener onError) const {
    return std::make_unique<VariationResourceEstimatesWatch>(m_client, std::move(projectId), std::move(onData), std::move(onError));
}

QCoro::Task<void> VariationResourceEstimatesRepository::upsert(VariationResourceEstimateUpsert estimate) const {
    const QString notes = estimate.notes.trimmed();
    if (estimate.items.isEmpty() && notes.isEmpty()) {
        co_return;
    }
    Json items = Json::array();
    for (const VariationResourceItem& item : estimate.items) {
        items.push_back(item.toJson());
    }
    Json row = Json::object();
    row["project_id"] = estimate.projectId.toStdString();
    row["workspace_id"] = estimate.workspaceId.toStdString();
    row["source_action_key"] = estimate.sourceActionKey.toStdString();
    row["items"] = items;
    row["notes"] = notes.toStdString();
    row["created_by_name"] = estimate.createdByName.trimmed().toStdString();
    row["updated_at"] = Clock::instance().nowUtc().toUtcIsoString().toStdString();
    backend::UpsertOptions options;
    options.onConflict = QStringLiteral("project_id,source_action_key");
    co_await m_client.from(kTable).upsert(row, options).execute();
}

QCoro::Task<void> VariationResourceEstimatesRepository::remove(QString projectId, QString sourceActionKey) const {
    co_await m_client.from(kTable)
        .remove()
        .eq(QStringLiteral("project_id"), projectId)
        .eq(QStringLiteral("source_action_key"), sourceActionKey)
        .execute();
}

} // namespace corvane::variations
