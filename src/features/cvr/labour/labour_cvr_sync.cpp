#include "features/cvr/labour/labour_cvr_sync.h"

#include "core/time/clock.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/cvr/domain/cvr_record.h"
#include "features/cvr/labour/cvr_labour_sync.h"
#include "features/labour/data/labour_model_save_hooks.h"
#include "features/labour/domain/labour_links.h"

#include <set>
#include <stdexcept>

namespace corvane::labour {

namespace {

// The record as its labour lines would be stored, without its update time: a record that has
// none is given the present moment by toJson, which is no change of its content.
QString labourComparable(const cvr::CvrRecord& record) {
    Json json = record.toJson();
    json.erase("updated_at");
    return json::dump(json);
}

// The document's records with the open ones brought in line with the model; none when no record
// changed.
std::optional<Json> recordsInLineWithModel(const Json& records, const ProjectLabourModel& model) {
    Json next = Json::array();
    bool changed = false;
    for (const Json& item : records) {
        if (!item.is_object()) {
            next.push_back(item);
            continue;
        }
        cvr::CvrRecord record = cvr::CvrRecord::fromJson(item);
        if (record.closedAt) {
            next.push_back(item);
            continue;
        }
        const QString before = labourComparable(record);
        const QString statementId = record.financialStatementId;
        cvr::syncCvrLabourSources(labourCvrSources(model, statementId, labourCvrSyncWeeks(model, statementId)), record);
        if (labourComparable(record) == before) {
            next.push_back(item);
            continue;
        }
        changed = true;
        record.updatedAt = Clock::instance().nowUtc();
        // Over the stored object, so keys this version of the record does not know survive.
        Json merged = item;
        merged.update(record.toJson());
        next.push_back(std::move(merged));
    }
    return changed ? std::optional<Json>(std::move(next)) : std::nullopt;
}

} // namespace

std::vector<QDate> labourCvrSyncWeeks(const ProjectLabourModel& model, const QString& statementId) {
    std::set<QDate> mondays(model.planningWeeks.cbegin(), model.planningWeeks.cend());
    for (const LabourRolePlan& role : model.roles) {
        for (const auto& [key, week] : role.forecastPlan(statementId)) {
            if (week.weekStart.isValid()) {
                mondays.insert(labourMondayOf(week.weekStart));
            }
        }
    }
    return {mondays.cbegin(), mondays.cend()};
}

QCoro::Task<void> syncSavedLabourCvrs(ProjectLabourModel model) {
    const QString projectId = model.projectId;
    for (int attempt = 1;; ++attempt) {
        const std::optional<QString> text = co_await commercial::loadLatestCommercialStatementJson(projectId);
        if (!text || text->trimmed().isEmpty()) {
            co_return;
        }
        Json document = json::parse(*text);
        if (!document.is_object()) {
            throw std::runtime_error("The commercial statement is not a JSON object.");
        }
        const Json& records = json::member(document, "cvr_records");
        if (!records.is_array() || records.empty()) {
            co_return;
        }
        std::optional<Json> next = recordsInLineWithModel(records, model);
        if (!next) {
            co_return;
        }
        document["cvr_records"] = std::move(*next);
        const QString written = json::dump(document);
        bool conflicted = false;
        try {
            co_await commercial::saveCommercialStatementJson(projectId, written);
        } catch (const commercial::CommercialStatementConflict&) {
            // Someone saved the statement since it was read: once more from their version.
            if (attempt >= 2) {
                throw;
            }
            conflicted = true;
        }
        if (!conflicted) {
            co_return;
        }
    }
}

} // namespace corvane::labour

namespace corvane::cvr {

void registerLabourCvrSync() {
    labour::LabourModelSaveHooks hooks = labour::labourModelSaveHooks();
    hooks.afterSave = [](labour::ProjectLabourModel saved) {
        return labour::syncSavedLabourCvrs(std::move(saved));
    };
    labour::setLabourModelSaveHooks(std::move(hooks));
}

} // namespace corvane::cvr
