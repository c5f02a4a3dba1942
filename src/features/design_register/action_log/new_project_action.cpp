// Storing an action added from the log, each in the register that owns it.
#include "features/design_register/action_log/action_log_operations.h"

#include "features/actions/domain/client_journal.h"
#include "features/design/data/design_providers.h"
#include "features/design/data/design_repository.h"
#include "features/design_review/data/action_log_context.h"

#include "core/backend/backend_error.h"
#include "core/backend/supabase_client.h"
#include "core/backend/supabase_provider.h"
#include "core/backend/table_query.h"
#include "core/state/provider_container.h"
#include "core/time/clock.h"

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

namespace corvane::design {

namespace {

// Applies to the site record insert and to the lookup after a refused key. The design insert goes
// through the repository instead and does not use it.
constexpr std::chrono::seconds kNewRecordLimit{15};
// Has to match the area text the dialog puts in entry.area, since storeNewAction compares the two
// strings; an area that differs from it goes to the site register.
const QString kNewDesignArea = QStringLiteral("Design");

// Throws when no client exists, so both insert paths stop before a row is sent. The shared pointer
// returned is handed by value to the coroutines below, which keep the core alive across their
// suspensions.
std::shared_ptr<backend::ClientCore> newActionCore(ProviderContainer& container) {
    backend::SupabaseClient* client = container.read(backend::supabaseProvider);
    if (!client) {
        throw ActionLogWriteError("Not signed in");
    }
    return client->core();
}

// Rethrows the stored exception only to learn its type. 23505 is PostgreSQL's unique_violation; a
// backend error with another code, or an exception of another type such as ActionLogWriteError,
// gives false and so counts as a real failure.
bool isUniqueKeyRefusal(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const backend::BackendError& error) {
        return error.code() == QLatin1String("23505");
    } catch (...) {
        return false;
    }
}

// An insert refused for a key already stored: when the row under this opening's id is there, it
// is the earlier attempt whose reply was lost, and the action is stored.
QCoro::Task<bool> storedEarlier(std::shared_ptr<backend::ClientCore> core, QString table, QString id,
                                QString projectId) {
    backend::TableQuery query(core, table, backend::TableQuery::Kind::Table);
    // Both conditions must hold: a row with this id under a different project is not taken for the
    // earlier attempt. A missing row gives an empty array and false, and the caller then reports
    // the original refusal.
    query.select(QStringLiteral("id"))
        .eq(QStringLiteral("id"), id)
        .eq(QStringLiteral("project_id"), projectId)
        .timeout(kNewRecordLimit);
    const Json rows = co_await query.execute();
    co_return rows.is_array() && rows.size() == 1;
}

// Makes a repeated attempt with the same id harmless: the first try stores the row but its reply
// is lost, the second is refused with 23505, storedEarlier finds the row, and this returns as a
// success. The id must therefore stay the same between attempts.
QCoro::Task<void> insertOnce(std::shared_ptr<backend::ClientCore> core, QString table, QString id,
                             QString projectId, std::function<QCoro::Task<void>()> insert) {
    // The failure is kept and examined after the handler, because C++ does not allow co_await
    // inside a catch block.
    std::exception_ptr failure;
    try {
        QCoro::Task<void> inserting = insert();
        co_await std::move(inserting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        co_return;
    }
    // The lookup runs only for a unique key refusal. If the lookup itself throws, that exception
    // reaches the caller in place of the refusal.
    if (isUniqueKeyRefusal(failure) && co_await storedEarlier(core, table, id, projectId)) {
        co_return;
    }
    std::rethrow_exception(failure);
}

QCoro::Task<void> insertSiteRecord(std::shared_ptr<backend::ClientCore> core, Json values) {
    backend::TableQuery insert(core, QStringLiteral("project_action_items"),
                               backend::TableQuery::Kind::Table);
    insert.insert(std::move(values)).timeout(kNewRecordLimit);
    co_await insert.execute();
}

} // namespace

// Picks the register from the entry: a group with a lead action updates that lead, the design area
// inserts a design record, and the remaining areas insert a site record. The lead test comes
// first, so area, section and assignee have no effect for a lead; newId is unused there too,
// because no row is inserted.
QCoro::Task<void> ActionLogOperations::storeNewAction(NewProjectAction entry, QString newId) {
    if (entry.group.leadAction) {
        Json changes = Json::object();
        changes["status"] = "open";
        // A lead has one text field for both inputs, so the update goes on a second line: "Call
        // client" with "Left voicemail" becomes "Call client\nLeft voicemail".
        QString text = entry.action;
        if (!entry.update.isEmpty()) {
            text += QLatin1Char('\n') + entry.update;
        }
        changes["current_update"] = json::fromText(text);
        // The key is sent even without a date, as a JSON null. A chosen date is written as the
        // start of that day with no zone offset, such as 2025-03-04T00:00:00.000.
        changes["due_date"] =
            entry.due
                ? json::fromText(entry.due->startOfDay().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")))
                : Json();
        const LeadMeetingAction lead = *entry.group.leadAction;
        co_await saveLead(lead, changes);
        co_return;
    }
    if (entry.area == kNewDesignArea) {
        co_await storeNewDesignRecord(std::move(entry), newId);
    } else {
        co_await storeNewSiteRecord(std::move(entry), newId);
    }
}

QCoro::Task<void> ActionLogOperations::storeNewDesignRecord(NewProjectAction entry, QString newId) {
    // Copied into the coroutine frame so it can be tested after the await, when this object may be
    // gone. The members are touched again only while the widget lives.
    QPointer<QWidget> host = m_host;
    DesignRecord record;
    record.id = newId;
    record.projectId = entry.group.project.id;
    record.kind = entry.section;
    record.title = entry.action;
    record.owner = entry.assignee;
    record.currentUpdate = entry.update;
    record.dueDate = entry.due;
    record.status = DesignRecordStatus::Open;
    const std::shared_ptr<DesignRepository> repository = m_container.read(designRepositoryProvider);
    if (!repository) {
        throw ActionLogWriteError("Not signed in");
    }
    const std::shared_ptr<backend::ClientCore> core = newActionCore(m_container);
    // The record is captured by value, and insertOnce holds the function in its own frame, so
    // repository and record outlive the running save.
    std::function<QCoro::Task<void>()> insert = [repository, record] {
        return repository->save(record);
    };
    QCoro::Task<void> inserting = insertOnce(core, QStringLiteral("project_design_records"), newId,
                                             record.projectId, std::move(insert));
    co_await std::move(inserting);
    if (host) {
        m_container.invalidate(designRecordsProvider(record.projectId));
    }
}

QCoro::Task<void> ActionLogOperations::storeNewSiteRecord(NewProjectAction entry, QString newId) {
    QPointer<QWidget> host = m_host;
    const std::shared_ptr<backend::ClientCore> core = newActionCore(m_container);
    const projects::Project& project = entry.group.project;
    // Read once, so raisedAt and the journal entry's created_at carry the same instant even though
    // a wait for the member names may come between them.
    const DateTime now = Clock::instance().now();
    actions::ProjectActionItem item;
    item.id = newId;
    item.projectId = project.id;
    item.workspaceId = project.workspaceId;
    item.title = entry.action;
    item.category = QStringLiteral("Action");
    item.status = QStringLiteral("Open");
    item.priority = QStringLiteral("Amber");
    item.riskAllocation = QStringLiteral("Under review");
    item.ownerType = QStringLiteral("Contractor");
    item.ownerName = entry.assignee.isEmpty() ? std::nullopt : std::optional<QString>(entry.assignee);
    item.dueAt = entry.due ? std::optional<DateTime>(DateTime::fromDate(*entry.due)) : std::nullopt;
    item.raisedAt = now;
    // Operations and Commercial share one source text; the commercial-action tag below is what
    // tells a commercial item apart.
    item.source = entry.area == QStringLiteral("Preconstruction") ? QStringLiteral("Preconstruction")
                                                                  : QStringLiteral("Project Action Log");
    if (entry.area == QStringLiteral("Commercial")) {
        item.tags = {QStringLiteral("commercial-action")};
    }
    item.clientStatus = QStringLiteral("Pending");
    item.delayDaysClaimed = 0;
    item.delayDaysAgreed = 0;
    item.costImpact = 0;
    item.requiresClientResponse = false;
    if (!entry.update.isEmpty()) {
        std::optional<QString> userId;
        if (backend::SupabaseClient* client = m_container.read(backend::supabaseProvider)) {
            if (const std::optional<backend::AuthUser> user = client->auth().currentUser()) {
                userId = user->id;
            }
        }
        // Stays the responder when nobody is signed in, and also when the user's id has no entry
        // in the member names.
        QString responder = QStringLiteral("Not recorded");
        if (userId) {
            const ActionMemberNames names = co_await m_container.future(actionMemberNamesProvider);
            if (!host) {
                co_return;
            }
            responder = names.value(*userId, responder);
        }
        Json journal = Json::object();
        journal["type"] = json::fromText(actions::journal_type::kProjectActionUpdate);
        journal["comment"] = json::fromText(entry.update);
        journal["created_at"] = json::fromText(now.toUtcIsoString());
        journal["responder"] = json::fromText(responder);
        journal["user_id"] = userId ? json::fromText(*userId) : Json();
        item.clientJournal = {journal};
    }
    Json values = item.toDatabaseJson();
    // The row must carry newId, because storedEarlier searches for exactly this id after a refused
    // insert.
    values["id"] = json::fromText(newId);
    std::function<QCoro::Task<void>()> insert = [core, values] {
        return insertSiteRecord(core, values);
    };
    QCoro::Task<void> inserting =
        insertOnce(core, QStringLiteral("project_action_items"), newId, project.id, std::move(insert));
    co_await std::move(inserting);
    // The insert is already done at this point; a closed host only skips the refresh.
    if (host) {
        refreshProjectActions(project.id);
    }
}

} // namespace corvane::design
