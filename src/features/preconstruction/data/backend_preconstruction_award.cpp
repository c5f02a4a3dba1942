// The award and retained record operations of BackendPreconstructionRepository.
#include "features/preconstruction/data/backend_preconstruction_repository.h"

#include "features/preconstruction/domain/record_text.h"

#include "core/backend/supabase_client.h"
#include "core/backend/table_query.h"
#include "core/time/clock.h"

#include <QRegularExpression>

namespace corvane::preconstruction {
namespace {

const QString kAwardTenders = QStringLiteral("intelligence_tenders");
const QString kAwardBaselines = QStringLiteral("intelligence_tender_award_baselines");

// Brings the possible answers to one shape: the first row of an array, null for an empty array,
// and anything else unchanged, such as a single object.
Json awardFirstRow(const Json& rows) {
    if (rows.is_array()) {
        return rows.empty() ? Json() : rows.front();
    }
    return rows;
}

// The project id goes into an alternatives filter, so only an id of the uuid shape is sent.
bool isUuidText(const QString& text) {
    // The \A and \z anchors demand that the whole text is the id. A comma, a bracket or a trailing
    // line break fails, so the id cannot add a condition to the filter it is put into.
    static const QRegularExpression pattern(
        QStringLiteral("\\A[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}\\z"));
    return pattern.match(text).hasMatch();
}

} // namespace

// Stores a copy of the planning project's programme state, tasks and labour model under the
// tender, so that later changes to the project do not alter it. A tender without a planning
// project has nothing to copy and returns without writing a row.
QCoro::Task<void> BackendPreconstructionRepository::captureAwardBaseline(QString tenderId) {
    backend::TableQuery tenderQuery = table(kAwardTenders);
    tenderQuery.select(QStringLiteral("workspace_id,planning_project_id")).eq(QStringLiteral("id"), tenderId).single();
    const Json tender = co_await tenderQuery.execute();
    const std::optional<QString> projectId = recordText(tender, "planning_project_id");
    if (!projectId) {
        co_return;
    }

    backend::TableQuery stateQuery = table(QStringLiteral("programme_states"));
    stateQuery.select(QStringLiteral("state_json")).eq(QStringLiteral("project_id"), *projectId).limit(1);
    // The member is copied into a Json value on purpose. The row it comes from is a temporary that
    // ends with this statement, so keeping a reference to the member would leave it dangling.
    const Json state = json::member(awardFirstRow(co_await stateQuery.execute()), "state_json");

    backend::TableQuery tasksQuery = table(QStringLiteral("programme_tasks"));
    // Unlike the state and the model, which are one row each, the tasks are read without a limit
    // and with all their columns.
    tasksQuery.select().eq(QStringLiteral("project_id"), *projectId);
    const Json tasks = json::array(co_await tasksQuery.execute());

    backend::TableQuery modelQuery = table(QStringLiteral("project_labour_models"));
    modelQuery.select(QStringLiteral("model_json")).eq(QStringLiteral("project_id"), *projectId).limit(1);
    const Json model = json::member(awardFirstRow(co_await modelQuery.execute()), "model_json");

    Json row = Json::object();
    row["tender_id"] = tenderId.toStdString();
    row["workspace_id"] = json::member(tender, "workspace_id");
    row["project_id"] = projectId->toStdString();
    row["programme_state"] = state;
    row["programme_tasks"] = tasks;
    row["labour_model"] = model;
    row["captured_at"] = json::fromText(Clock::instance().nowUtc().toUtcIsoString());
    const std::optional<QString> user = currentUserId();
    row["captured_by"] = user ? Json(user->toStdString()) : Json();
    backend::TableQuery upsert = table(kAwardBaselines);
    backend::UpsertOptions options;
    // The tender id is the conflict key, so capturing again for the same tender replaces its
    // baseline and does not add a second one.
    options.onConflict = QStringLiteral("tender_id");
    upsert.upsert(row, options);
    co_await upsert.execute();
}

// Captures the baseline, records the win on the tender, then has the backend promote the planning
// workspace, and returns the live project's id. The baseline has to come first: updateTender syncs
// the planning workspace and the promotion follows, so a later capture could hold a programme
// those steps had already changed.
QCoro::Task<QString> BackendPreconstructionRepository::promoteToPlanned(TenderAwardRequest request) {
    auto capturing = captureAwardBaseline(request.tenderId);
    co_await std::move(capturing);

    Json values = Json::object();
    values["proposed_start_date"] = recordDateValue(request.proposedStartDate);
    values["proposed_handover_date"] = recordDateValue(request.proposedHandoverDate);
    values["proposed_project_manager"] = request.proposedProjectManager.toStdString();
    values["award_programme_source"] = request.awardProgrammeSource.toStdString();
    values["follow_up_status"] = request.followUpNote.toStdString();
    values["outcome_at"] = json::fromText(Clock::instance().nowUtc().toUtcIsoString());
    // updateTender records an event only when both type and summary are given. The follow-up note
    // serves twice, as the tender's follow_up_status and as the event's summary.
    const std::optional<QString> eventType = QStringLiteral("tender_won");
    const std::optional<QString> summary = request.followUpNote;
    auto updating = updateTender(request.tenderId, values, eventType, summary);
    co_await std::move(updating);

    const backend::TableQuery promote = procedure(QStringLiteral("promote_tender_planning_workspace"), request.tenderId);
    const Json result = co_await promote.execute();
    const QString projectId = json::text(result).value_or(QString());
    // An answer without text counts as a failure, so a caller that gets a value has a usable id.
    // The baseline and the tender update are already written at this point.
    if (projectId.isEmpty()) {
        throw std::runtime_error("The backend gave no live project for the won tender.");
    }
    co_return projectId;
}

QCoro::Task<PlanningProjectDates> BackendPreconstructionRepository::planningProjectDates(QString projectId) {
    backend::TableQuery query = table(QStringLiteral("projects"));
    query.select(QStringLiteral("project_start_date,proposed_handover_date,forecast_handover_date"))
        .eq(QStringLiteral("id"), projectId)
        .limit(1);
    const Json row = awardFirstRow(co_await query.execute());
    co_return PlanningProjectDates::fromRow(row);
}

// Asks only whether a row exists, so it reads one small column and at most one row. The category
// narrows the question when given; without it any row of the project counts.
QCoro::Task<bool> BackendPreconstructionRepository::hasRow(QString tableName, QString projectId,
                                                          std::optional<QString> category) {
    backend::TableQuery query = table(tableName);
    query.select(QStringLiteral("project_id")).eq(QStringLiteral("project_id"), projectId);
    if (category) {
        query.eq(QStringLiteral("category"), *category);
    }
    query.limit(1);
    const Json rows = co_await query.execute();
    // An array counts when it holds something, and a single object counts as one row. Null and
    // other answers mean no row.
    co_return rows.is_array() ? !rows.empty() : rows.is_object();
}

QCoro::Task<bool> BackendPreconstructionRepository::hasProgramme(QString projectId) {
    auto asking = hasRow(QStringLiteral("programme_states"), projectId, std::nullopt);
    co_return co_await std::move(asking);
}

QCoro::Task<bool> BackendPreconstructionRepository::hasLabourModel(QString projectId) {
    auto asking = hasRow(QStringLiteral("project_labour_models"), projectId, std::nullopt);
    co_return co_await std::move(asking);
}

QCoro::Task<bool> BackendPreconstructionRepository::hasInitialSiteVisit(QString projectId) {
    // The category is compared as exact text, and listTenders looks for the same "Site survey"
    // when it marks a visit as completed, so the two must change together.
    const std::optional<QString> category = QStringLiteral("Site survey");
    auto asking = hasRow(QStringLiteral("project_action_items"), projectId, category);
    co_return co_await std::move(asking);
}

// Finds the tender by its live or its planning project, then joins it with its baseline. An id of
// the wrong shape and a project without a tender both give nullopt, the first without any request.
QCoro::Task<std::optional<RetainedPreconstructionRecord>>
BackendPreconstructionRepository::loadRetainedRecordForProject(QString projectId) {
    if (!isUuidText(projectId)) {
        co_return std::nullopt;
    }
    backend::TableQuery tenderQuery = table(kAwardTenders);
    tenderQuery
        .select(QStringLiteral("id,tender_name,client_name,tender_value,tender_return_at,tender_margin,"
                               "lead_estimator_name,planning_project_id,won_project_id"))
        .orFilter(QStringLiteral("won_project_id.eq.%1,planning_project_id.eq.%1").arg(projectId))
        .order(QStringLiteral("updated_at"), backend::OrderOptions{false, false, {}})
        .limit(1);
    const Json tender = awardFirstRow(co_await tenderQuery.execute());
    const std::optional<QString> tenderId = recordText(tender, "id");
    if (!tenderId) {
        co_return std::nullopt;
    }
    backend::TableQuery baselineQuery = table(kAwardBaselines);
    baselineQuery.select(QStringLiteral("project_id,programme_state,programme_tasks,labour_model,captured_at"))
        .eq(QStringLiteral("tender_id"), *tenderId)
        .limit(1);
    Json baseline = awardFirstRow(co_await baselineQuery.execute());
    // A tender that never had a baseline still gives a record; the empty object stands for the
    // baseline, so fromRows receives an object and not null.
    if (!baseline.is_object()) {
        baseline = Json::object();
    }
    co_return RetainedPreconstructionRecord::fromRows(tender, baseline);
}

} // namespace corvane::preconstruction
