/*
 * Reads and writes company templates through queries built on a shared client core. A read tries
 * the sheet's own row first and falls back to older design rows for two sheet keys, marking such a
 * result as legacy. A save inserts or replaces depending on the row the caller read earlier, and
 * uses the version in that row to notice a save made in between. The rights check differs from
 * both in that it turns a failure into a plain no.
 */
#include "features/checklist_templates/data/company_checklist_templates_repository.h"

#include "features/checklist_templates/domain/checklist_template.h"

#include "core/backend/supabase_client.h"

namespace corvane::checklist_templates {

namespace {
const QString kTable = QStringLiteral("company_checklist_templates");

backend::TableQuery templatesTable(const std::shared_ptr<backend::ClientCore>& core) {
    return backend::TableQuery(core, kTable, backend::TableQuery::Kind::Table);
}
} // namespace

CompanyChecklistTemplatesRepository::CompanyChecklistTemplatesRepository(backend::SupabaseClient& client)
    : m_core(client.core()) {}

QCoro::Task<std::optional<Json>> CompanyChecklistTemplatesRepository::read(QString workspaceId, QString sheetKey) const {
    // The coroutine's own reference keeps the core alive even if the repository is destroyed while
    // the query is under way.
    const std::shared_ptr<backend::ClientCore> core = m_core;
    const Json row = co_await templatesTable(core)
                         .select()
                         .eq(QStringLiteral("workspace_id"), workspaceId)
                         .eq(QStringLiteral("sheet_key"), sheetKey)
                         .maybeSingle()
                         .execute();
    // A stored row wins at once, so the older rows are not consulted once the sheet has a template
    // of its own.
    if (row.is_object()) {
        co_return row;
    }
    if (sheetKey == kDesignTeamRegisterSheet) {
        const QList<backend::FilterValue> olderSheets{QString(QStringLiteral("design:team")), QString(QStringLiteral("design:deliverable"))};
        const Json rows = co_await templatesTable(core)
                              .select(QStringLiteral("entries"))
                              .eq(QStringLiteral("workspace_id"), workspaceId)
                              .in(QStringLiteral("sheet_key"), olderSheets)
                              .execute();
        // Having rows decides here, not having items: older rows with empty lists still give a
        // legacy template with no items. The management sheet below needs at least one merged
        // item.
        if (!json::array(rows).empty()) {
            Json entries = Json::array();
            // Items are strung together in the order the rows arrive, and equal ones are all kept,
            // unlike in mergeDesignSheetEntries().
            for (const Json& found : rows) {
                for (const Json& entry : json::array(json::member(found, "entries"))) {
                    entries.push_back(entry);
                }
            }
            co_return legacyTemplate(entries);
        }
    }
    if (sheetKey == kDesignManagementSheet) {
        // The pattern takes in each sheet key of the workspace that starts with "design:", the
        // team register's included. "sheet_key" has to be among the selected columns because the
        // merge sorts by it.
        const Json rows = co_await templatesTable(core)
                              .select(QStringLiteral("sheet_key,entries"))
                              .eq(QStringLiteral("workspace_id"), workspaceId)
                              .like(QStringLiteral("sheet_key"), QStringLiteral("design:%"))
                              .execute();
        const Json merged = mergeDesignSheetEntries(rows);
        if (!merged.empty()) {
            co_return legacyTemplate(merged);
        }
    }
    co_return std::nullopt;
}

QCoro::Task<void> CompanyChecklistTemplatesRepository::save(QString workspaceId, QString sheetKey, QList<Json> entries,
                                                            std::optional<Json> current) const {
    const std::shared_ptr<backend::ClientCore> core = m_core;
    Json payload{{"workspace_id", workspaceId.toStdString()}, {"sheet_key", sheetKey.toStdString()}, {"entries", Json::array()}};
    for (const Json& entry : entries) {
        payload["entries"].push_back(entry);
    }
    // The payload carries no version for a first save; the number is added further down, for a
    // replacement.
    if (!current) {
        co_await templatesTable(core).insert(std::move(payload)).execute();
        co_return;
    }
    // Without a version to compare, a replacement could overwrite someone else's save unnoticed,
    // so it is refused before anything is sent.
    const std::optional<qint64> version = templateVersion(*current);
    if (!version) {
        throw ChecklistTemplateConflictError();
    }
    // The new number goes into the payload and the old one into the filter. With version 4 read,
    // the update writes 5 to a row still at 4; if another save has already made it 5, the filter
    // matches nothing and the row stays as it is.
    payload["version"] = *version + 1;
    const Json updated = co_await templatesTable(core)
                             .update(std::move(payload))
                             .eq(QStringLiteral("workspace_id"), workspaceId)
                             .eq(QStringLiteral("sheet_key"), sheetKey)
                             .eq(QStringLiteral("version"), *version)
                             .select(QStringLiteral("version"))
                             .execute();
    // An update that matches no row is not an error by itself. The select on the update returns
    // the rows it changed, so an empty answer is how the lost race shows.
    if (json::array(updated).empty()) {
        throw ChecklistTemplateConflictError();
    }
}

QCoro::Task<bool> CompanyChecklistTemplatesRepository::canManage(QString workspaceId) const {
    const std::shared_ptr<backend::ClientCore> core = m_core;
    Json arguments{{"p_workspace_id", workspaceId.toStdString()}};
    // A failed call and a refusal both come back as false, so the caller cannot tell them apart.
    // An answer that is not a JSON boolean counts as no as well.
    try {
        backend::TableQuery query(core, QStringLiteral("can_manage_procurement"), backend::TableQuery::Kind::Procedure);
        query.insert(std::move(arguments));
        const Json answer = co_await query.execute();
        co_return answer.is_boolean() && answer.get<bool>();
    } catch (const std::exception&) {
        co_return false;
    }
}

} // namespace corvane::checklist_templates
