/*
 * Reads, watches, writes and deletes a project's estimate rows in one table. The single read and
 * the live watch both pass their rows through estimatesFromRows, so equal rows give equal maps.
 * Writing and deleting both identify a row by its project and source action key together. The
 * client is held by reference and must outlive the repository and its running calls.
 */
#include "features/variations/data/variation_resource_estimates_repository.h"

#include "core/backend/supabase_client.h"
#include "core/time/clock.h"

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

VariationResourceEstimatesWatch::VariationResourceEstimatesWatch(backend::SupabaseClient& client, QString projectId, DataListener onData,
                                                                 ErrorListener onError)
    : m_watch(client,
              backend::ProjectRowsSource{kTable, std::move(projectId), QStringLiteral("*"),
                                         QStringLiteral("The live estimates stream could not be joined.")},
              [onData = std::move(onData)](const Json& rows) -> std::function<void()> {
                  // The rows are parsed as soon as they are handed in; the returned function only
                  // delivers the finished map, and does nothing when no data listener was given.
                  return [onData, estimates = estimatesFromRows(rows)]() {
                      if (onData) {
                          onData(estimates);
                      }
                  };
              },
              std::move(onError)) {}

QCoro::Task<VariationResourceEstimates> VariationResourceEstimatesRepository::listForProject(QString projectId) const {
    // No order is requested, so the reply's own order decides which of two rows with the same key
    // is the later one.
    co_return estimatesFromRows(co_await m_client.from(kTable).select().eq(QStringLiteral("project_id"), projectId).execute());
}

std::unique_ptr<VariationResourceEstimatesWatch> VariationResourceEstimatesRepository::watchForProject(
    QString projectId, VariationResourceEstimatesWatch::DataListener onData, VariationResourceEstimatesWatch::ErrorListener onError) const {
    return std::make_unique<VariationResourceEstimatesWatch>(m_client, std::move(projectId), std::move(onData), std::move(onError));
}

QCoro::Task<void> VariationResourceEstimatesRepository::upsert(VariationResourceEstimateUpsert estimate) const {
    const QString notes = estimate.notes.trimmed();
    // Both must be missing to skip the write: notes without lines are still saved, with an empty
    // array of items.
    if (estimate.items.isEmpty() && notes.isEmpty()) {
        co_return;
    }
    // Starts as an array so that an estimate without lines stores [] and not null.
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
    // A row matching in both columns is updated instead of added. PostgreSQL accepts this only
    // with a unique constraint or index on exactly these columns.
    options.onConflict = QStringLiteral("project_id,source_action_key");
    co_await m_client.from(kTable).upsert(row, options).execute();
}

QCoro::Task<void> VariationResourceEstimatesRepository::remove(QString projectId, QString sourceActionKey) const {
    // Both filters are needed: with the project alone, all of its estimates would be deleted.
    co_await m_client.from(kTable)
        .remove()
        .eq(QStringLiteral("project_id"), projectId)
        .eq(QStringLiteral("source_action_key"), sourceActionKey)
        .execute();
}

} // namespace corvane::variations
