#pragma once

#include "features/variations/data/variation_log.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::variations {

// Reads a project's variation log and its financial summary. A backend without the variation
// tables or view reads as no variations and no summary; every other error reaches the caller, and
// one malformed row fails the whole list (std::invalid_argument).
class VariationsRepository {
public:
    explicit VariationsRepository(backend::SupabaseClient& client) : m_client(client) {}

    // Newest submission first, undated rows last.
    QCoro::Task<QList<VariationLog>> listVariations(QString projectId) const;
    QCoro::Task<std::optional<VariationFinancialSummary>> financialSummary(QString projectId) const;

private:
    backend::SupabaseClient& m_client;
};

namespace detail {
// The reads over named relations, so a backend lacking them can be exercised.
QCoro::Task<QList<VariationLog>> listVariationsFrom(backend::SupabaseClient& client, QString relation, QString projectId);
QCoro::Task<std::optional<VariationFinancialSummary>> financialSummaryFrom(backend::SupabaseClient& client, QString relation,
                                                                           QString projectId);
} // namespace detail

} // namespace corvane::variations
