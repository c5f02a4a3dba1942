#pragma once

#include "features/variations/data/variation_resource_estimate.h"

#include "core/backend/project_rows_watch.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>

namespace corvane::variations {

struct VariationResourceEstimateUpsert {
    QString projectId;
    QString workspaceId;
    QString sourceActionKey;
    QString createdByName;
    QList<VariationResourceItem> items;
    QString notes;
};

// A live subscription to a project's estimates. Every emission is the project's full current set;
// one comes once the stream is joined (again after a dropped connection) and after every change
// of the project's rows. Destroying it ends the subscription; no callback runs afterwards.
class VariationResourceEstimatesWatch {
public:
    using DataListener = std::function<void(const VariationResourceEstimates&)>;
    using ErrorListener = std::function<void(std::exception_ptr)>;

    VariationResourceEstimatesWatch(backend::SupabaseClient& client, QString projectId, DataListener onData, ErrorListener onError);

private:
    backend::ProjectRowsWatch m_watch;
};

// The internal resource estimates of variations, per project and source action key. Errors reach
// the caller; there is no fallback for a missing table.
class VariationResourceEstimatesRepository {
public:
    explicit VariationResourceEstimatesRepository(backend::SupabaseClient& client) : m_client(client) {}

    // Rows that are not objects are skipped; of two rows with one key the later wins.
    QCoro::Task<VariationResourceEstimates> listForProject(QString projectId) const;
    std::unique_ptr<VariationResourceEstimatesWatch> watchForProject(QString projectId, VariationResourceEstimatesWatch::DataListener onData,
                                                                     VariationResourceEstimatesWatch::ErrorListener onError = {}) const;
    // Writes nothing for an estimate without items and with blank notes (remove one with
    // remove()); otherwise creates or updates the one row of the project and source.
    QCoro::Task<void> upsert(VariationResourceEstimateUpsert estimate) const;
    QCoro::Task<void> remove(QString projectId, QString sourceActionKey) const;

private:
    backend::SupabaseClient& m_client;
};

} // namespace corvane::variations
