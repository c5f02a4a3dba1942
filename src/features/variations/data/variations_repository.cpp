/*
 * Reads a project's variation rows and its single summary row, and turns them into typed values.
 * The public methods only supply the relation names; the work is in the two detail functions,
 * which take the relation as a parameter. Each of them treats an absent relation as an empty
 * result and lets other failures through.
 */
#include "features/variations/data/variations_repository.h"

#include "core/backend/list_read_limit.h"
#include "core/backend/supabase_client.h"
#include "core/backend/table_absence.h"

#include <exception>

namespace corvane::variations {

QCoro::Task<QList<VariationLog>> detail::listVariationsFrom(backend::SupabaseClient& client, QString relation, QString projectId) {
    Json rows;
    try {
        backend::OrderOptions newestFirst;
        newestFirst.ascending = false;
        // PostgreSQL puts nulls first in a descending order unless told otherwise, which would
        // place undated rows at the top.
        newestFirst.nullsFirst = false;
        rows = co_await client.from(relation)
                   .select()
                   .eq(QStringLiteral("project_id"), projectId)
                   .order(QStringLiteral("submitted_date"), newestFirst)
                   .timeout(backend::kListReadLimit)
                   .execute();
    } catch (const std::exception& error) {
        // A bare throw passes the same exception on with its type intact, so callers can still
        // tell a timeout from other errors.
        if (!backend::tableIsAbsent(error)) {
            throw;
        }
        co_return QList<VariationLog>();
    }
    QList<VariationLog> logs;
    for (const Json& row : json::array(rows)) {
        // Parsed outside the try block, so a malformed row is never tested as a possible absent
        // table.
        logs.append(VariationLog::fromJson(row));
    }
    co_return logs;
}

QCoro::Task<std::optional<VariationFinancialSummary>> detail::financialSummaryFrom(backend::SupabaseClient& client, QString relation,
                                                                                   QString projectId) {
    Json row;
    try {
        row = co_await client.from(relation)
                  .select()
                  .eq(QStringLiteral("project_id"), projectId)
                  .limit(1)
                  .maybeSingle()
                  .timeout(backend::kListReadLimit)
                  .execute();
    } catch (const std::exception& error) {
        if (!backend::tableIsAbsent(error)) {
            throw;
        }
        co_return std::nullopt;
    }
    // With maybeSingle a project without a summary row answers null, which is not an error here.
    if (row.is_null()) {
        co_return std::nullopt;
    }
    co_return VariationFinancialSummary::fromJson(row);
}

QCoro::Task<QList<VariationLog>> VariationsRepository::listVariations(QString projectId) const {
    co_return co_await detail::listVariationsFrom(m_client, QStringLiteral("variation_logs"), std::move(projectId));
}

QCoro::Task<std::optional<VariationFinancialSummary>> VariationsRepository::financialSummary(QString projectId) const {
    co_return co_await detail::financialSummaryFrom(m_client, QStringLiteral("project_variation_financial_summary"), std::move(projectId));
}

} // namespace corvane::variations
