/*
 * Reads and writes design records, their change history and procurement modes through backend
 * tables, and asks backend procedures about rights. Long lists are fetched page by page until a
 * page comes back short. Changing or deleting a record filters on the version the caller holds, so
 * a row that has moved on matches nothing and raises a conflict error instead of being
 * overwritten. Each call builds its own query on the shared client core, so calls do not depend on
 * one another.
 */
#include "features/design/data/design_repository.h"

#include "core/backend/supabase_client.h"
#include "core/json/json.h"

#include <QSet>

namespace corvane::design {

namespace {
const QString kTable = QStringLiteral("workspace_procurement_preferences");
const QString kRecordsTable = QStringLiteral("project_design_records");
const QString kHistoryTable = QStringLiteral("project_design_history");
constexpr std::chrono::seconds kLimit{10};
// The longer limit is for remove and addResponsibilities; the other table calls use kLimit.
constexpr std::chrono::seconds kBulkLimit{15};
// Serves both as the range asked for and as the test for the last page. It must not exceed the
// number of rows the backend returns in one reply: a capped page would look short and end the list
// early.
constexpr qint64 kPageSize = 500;

// Only the boolean true grants a right; "true", 1, null and anything else refuse it.
bool grantedAnswer(const Json& answer) {
    // The type is tested first because get<bool>() throws on a value of another type.
    return answer.is_boolean() && answer.get<bool>();
}

// For a procedure query, insert carries the arguments of the call. A failed call throws through to
// the caller, so a refusal and a failure stay distinct.
QCoro::Task<bool> askRight(std::shared_ptr<backend::ClientCore> core, QString procedure, Json arguments) {
    backend::TableQuery query(std::move(core), procedure, backend::TableQuery::Kind::Procedure);
    query.insert(std::move(arguments));
    const Json answer = co_await query.execute();
    co_return grantedAnswer(answer);
}
} // namespace

// Shares ownership of the core and keeps no reference to the client, so the repository can outlive
// the client object.
DesignRepository::DesignRepository(backend::SupabaseClient& client)
    : m_core(client.core()) {}

QCoro::Task<QList<DesignRecord>> DesignRepository::records(QString projectId) const {
    // A local share of the core, so later pages do not depend on the repository still existing
    // after a wait.
    const std::shared_ptr<backend::ClientCore> core = m_core;
    QList<DesignRecord> records;
    // With 1,200 rows the ranges are 0-499, 500-999 and 1000-1499; the third brings 200 and ends
    // the loop. With exactly 1,000 the third page is empty and ends it.
    for (qint64 offset = 0;; offset += kPageSize) {
        backend::TableQuery query(core, kRecordsTable, backend::TableQuery::Kind::Table);
        // The id breaks ties between equal creation times. Without it their order could differ
        // between requests, and a row at a page border could appear twice or be missed. The range
        // includes both ends, hence the minus one.
        query.select()
            .eq(QStringLiteral("project_id"), projectId)
            .order(QStringLiteral("created_at"), {.ascending = false, .nullsFirst = false})
            .order(QStringLiteral("id"), {.ascending = false, .nullsFirst = false})
            .range(offset, offset + kPageSize - 1)
            .timeout(kLimit);
        const Json rows = co_await query.execute();
        // Another shape fails the whole load, so it cannot pass for an empty last page and yield a
        // shortened list.
        if (!rows.is_array()) {
            throw DesignRecordFormatError("The design records reply is not a list.");
        }
        for (const Json& row : rows) {
            records.append(DesignRecord::fromJson(row));
        }
        if (static_cast<qint64>(rows.size()) < kPageSize) {
            break;
        }
    }
    co_return records;
}

QCoro::Task<void> DesignRepository::save(DesignRecord record) const {
    // An invalid record is refused before anything is sent, with the validation message as the
    // error text.
    if (const std::optional<QString> message = record.validate()) {
        throw DesignSaveError(*message);
    }
    backend::TableQuery query(m_core, kRecordsTable, backend::TableQuery::Kind::Table);
    // Version 0 marks a record that has not been stored yet, so it is inserted and there is no
    // earlier version to compare.
    if (record.version == 0) {
        query.insert(record.toJson()).timeout(kLimit);
        co_await query.execute();
        co_return;
    }
    // If the caller holds version 3 and the stored row is now at 4, the filter matches no row. An
    // update that matches nothing is no error to the backend, so the ids of the changed rows are
    // requested to tell the two cases apart.
    query.update(record.toJson())
        .eq(QStringLiteral("id"), record.id)
        .eq(QStringLiteral("project_id"), record.projectId)
        .eq(QStringLiteral("version"), record.version)
        .select(QStringLiteral("id"))
        .timeout(kLimit);
    const Json updated = co_await query.execute();
    // An empty list also results when the row has been deleted meanwhile; both cases give the same
    // conflict text.
    if (!updated.is_array() || updated.empty()) {
        throw DesignSaveError(kDesignSaveConflictText);
    }
}

// Uses the same version check as save, so a record that someone has changed since it was read is
// not deleted unseen.
QCoro::Task<void> DesignRepository::remove(DesignRecord record) const {
    backend::TableQuery query(m_core, kRecordsTable, backend::TableQuery::Kind::Table);
    query.remove()
        .eq(QStringLiteral("id"), record.id)
        .eq(QStringLiteral("project_id"), record.projectId)
        .eq(QStringLiteral("version"), record.version)
        .select(QStringLiteral("id"))
        .timeout(kBulkLimit);
    const Json removed = co_await query.execute();
    if (!removed.is_array() || removed.empty()) {
        throw DesignSaveError(kDesignDeleteConflictText);
    }
}

QCoro::Task<void> DesignRepository::addResponsibilities(QList<DesignRecord> records) const {
    // Nothing to add counts as success and sends no request.
    if (records.isEmpty()) {
        co_return;
    }
    Json rows = Json::array();
    for (const DesignRecord& record : records) {
        rows.push_back(record.toJson());
    }
    backend::UpsertOptions options;
    // Record ids are unique within their project only.
    options.onConflict = QStringLiteral("project_id,id");
    // Rows that already exist are left as they are, so repeating the call neither fails nor
    // overwrites later edits. The caller is not told which rows were skipped.
    options.ignoreDuplicates = true;
    backend::TableQuery query(m_core, kRecordsTable, backend::TableQuery::Kind::Table);
    query.upsert(std::move(rows), options).timeout(kBulkLimit);
    co_await query.execute();
}

// Rebuilds from the history the state in which each record was last issued. A newer change that is
// neither issued, withdrawn nor deleted leaves that state standing. For changes of edited, issued,
// issued, newest first, the edit is passed over, the first issued state is returned and the older
// one ignored; for withdrawn, issued, nothing is returned.
QCoro::Task<QList<DesignRecord>> DesignRepository::issuedRecords(QString projectId) const {
    const std::shared_ptr<backend::ClientCore> core = m_core;
    QList<DesignRecord> issued;
    // Holds the ids already decided. It spans all pages, since a record's older changes may lie on
    // a later page than the one that settled it.
    QSet<QString> settled;
    for (qint64 offset = 0;; offset += kPageSize) {
        backend::TableQuery query(core, kHistoryTable, backend::TableQuery::Kind::Table);
        // Entries without a record id are left out, as they belong to no single record. The id
        // again makes the order firm among changes of the same time.
        query.select(QStringLiteral("current"))
            .eq(QStringLiteral("project_id"), projectId)
            .notFilter(QStringLiteral("record_id"), QStringLiteral("is"), nullptr)
            .order(QStringLiteral("changed_at"), {.ascending = false})
            .order(QStringLiteral("id"), {.ascending = false})
            .range(offset, offset + kPageSize - 1)
            .timeout(kLimit);
        const Json rows = co_await query.execute();
        if (!rows.is_array()) {
            throw DesignRecordFormatError("The design history reply is not a list.");
        }
        // Newest change first: the first issued, withdrawn or deleted state of a record decides.
        for (const Json& row : rows) {
            const Json& snapshot = json::member(row, "current");
            if (!snapshot.is_object()) {
                throw DesignRecordFormatError("A design history entry holds no record state.");
            }
            // Handled before the snapshot is parsed as a record: a deletion needs only the id, and
            // it shuts out the older issued states that follow.
            const Json& deleted = json::member(snapshot, "deleted");
            if (deleted.is_boolean() && deleted.get<bool>()) {
                settled.insert(json::text(json::member(snapshot, "id")).value_or(QString()));
                continue;
            }
            const DesignRecord record = DesignRecord::fromJson(snapshot);
            if (settled.contains(record.id)) {
                continue;
            }
            // Any other status adds nothing to the set, so an older entry can still decide the
            // record.
            if (record.status == DesignRecordStatus::Withdrawn) {
                settled.insert(record.id);
            } else if (record.status == DesignRecordStatus::Issued) {
                issued.append(record);
                settled.insert(record.id);
            }
        }
        // Counts the history rows received, not the records kept: a full page may yield no issued
        // record and still have more behind it.
        if (static_cast<qint64>(rows.size()) < kPageSize) {
            break;
        }
    }
    co_return issued;
}

QCoro::Task<bool> DesignRepository::canEditDesign(QString projectId) const {
    // The procedure covers several features, so the feature is named along with the project;
    // canApproveDesign has a procedure of its own and sends the project alone.
    const Json arguments{{"target_project_id", projectId.toStdString()}, {"target_feature", "design"}};
    const QString procedure = QStringLiteral("can_edit_project_feature");
    co_return co_await askRight(m_core, procedure, arguments);
}

QCoro::Task<bool> DesignRepository::canApproveDesign(QString projectId) const {
    const Json arguments{{"p_project_id", projectId.toStdString()}};
    const QString procedure = QStringLiteral("can_approve_design");
    co_return co_await askRight(m_core, procedure, arguments);
}

// The right rests on membership of the workspace: no project or finer permission is sent.
QCoro::Task<bool> DesignRepository::canEditLeadFollowUps(QString workspaceId) const {
    const Json arguments{{"p_workspace_id", workspaceId.toStdString()}};
    const QString procedure = QStringLiteral("is_intelligence_workspace_member");
    co_return co_await askRight(m_core, procedure, arguments);
}

QCoro::Task<CompanyProcurementMode> DesignRepository::companyMode(QString workspaceId) const {
    backend::TableQuery query(m_core, kTable, backend::TableQuery::Kind::Table);
    // With maybeSingle a workspace that has saved no mode is not an error. The mode is then no
    // string, and the parser gets nullopt and decides what that means.
    query.select(QStringLiteral("mode"))
        .eq(QStringLiteral("workspace_id"), workspaceId)
        .maybeSingle()
        .timeout(kLimit);
    const Json row = co_await query.execute();
    const Json& mode = json::member(row, "mode");
    co_return parseCompanyProcurementMode(mode.is_string() ? std::optional<QString>(QString::fromStdString(mode.get<std::string>()))
                                                           : std::nullopt);
}

QCoro::Task<void> DesignRepository::saveCompanyMode(QString workspaceId, CompanyProcurementMode mode) const {
    Json row{{"workspace_id", workspaceId.toStdString()}, {"mode", companyProcurementModeName(mode).toStdString()}};
    backend::UpsertOptions options;
    // The workspace id is the conflict key, so a second save replaces the workspace's row instead
    // of adding one. No version is compared: the last save stands.
    options.onConflict = QStringLiteral("workspace_id");
    backend::TableQuery query(m_core, kTable, backend::TableQuery::Kind::Table);
    query.upsert(std::move(row), options).timeout(kLimit);
    co_await query.execute();
}

QCoro::Task<Json> DesignRepository::tenderWorkflow(QString tenderId) const {
    backend::TableQuery query(m_core, QStringLiteral("intelligence_tenders"), backend::TableQuery::Kind::Table);
    // Unlike maybeSingle, single makes a missing tender an error. A tender that exists but holds
    // no object in this column gives an empty object, so the result is an object whenever the call
    // succeeds.
    query.select(QStringLiteral("workflow_exceptions")).eq(QStringLiteral("id"), tenderId).single().timeout(kLimit);
    const Json row = co_await query.execute();
    const Json& map = json::member(row, "workflow_exceptions");
    co_return map.is_object() ? map : Json::object();
}

// Finds a tender linked to the project in either role, planning or won; the one argument fills
// both places in the filter. Asking for a list of at most one row lets no match come back as
// nullopt and not as an error.
QCoro::Task<std::optional<QString>> DesignRepository::tenderOfProject(QString projectId) const {
    backend::TableQuery query(m_core, QStringLiteral("intelligence_tenders"), backend::TableQuery::Kind::Table);
    // The id has been checked to be hexadecimal digits and hyphens before it reaches the filter.
    query.select(QStringLiteral("id"))
        .orFilter(QStringLiteral("planning_project_id.eq.%1,won_project_id.eq.%1").arg(projectId))
        .limit(1)
        .timeout(kLimit);
    const Json rows = co_await query.execute();
    if (!rows.is_array() || rows.empty()) {
        co_return std::nullopt;
    }
    co_return json::text(json::member(rows.front(), "id"));
}

} // namespace corvane::design
