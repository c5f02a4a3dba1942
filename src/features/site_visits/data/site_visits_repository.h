#pragma once

#include "features/site_visits/data/site_visit.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::site_visits {

// Reads a project's site visits. Every error reaches the caller (a backend without the table
// included); one malformed row fails the whole list.
class SiteVisitsRepository {
public:
    explicit SiteVisitsRepository(backend::SupabaseClient& client) : m_client(client) {}

    // Latest visit first, undated visits last.
    QCoro::Task<QList<SiteVisit>> list(QString projectId) const;

private:
    backend::SupabaseClient& m_client;
};

} // namespace corvane::site_visits
