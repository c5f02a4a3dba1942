/*
 * Writes a project's labour model as JSON, reads it back and supplies the starting roles. Reading
 * is strict about containers and lenient inside lists: a list that is not an array, or a text map
 * that is not an object of texts, throws, while a list item of the wrong kind is skipped. fromJson
 * checks the containers before it reads any list item. deepCopy takes the same path, so whatever
 * the reader normalises is normalised in copies too.
 */
#include "features/labour/domain/labour_model.h"

#include "core/time/clock.h"
#include "features/labour/domain/labour_json_fields.h"

#include <algorithm>

namespace corvane::labour {

namespace {

// Null gives an empty map. One value that is not text, such as a number, fails the whole read
// instead of being dropped.
std::map<QString, QString> modelTextMapFrom(const Json& value, const char* key) {
    std::map<QString, QString> out;
    if (value.is_null())
        return out;
    if (!value.is_object())
        throw LabourModelTypeError(std::string("\"") + key + "\" is not an object");
    for (const auto& [name, item] : value.items()) {
        if (!item.is_string())
            throw LabourModelTypeError(std::string("\"") + key + "\" holds a value that is not text");
        out[json::toQString(name)] = json::toQString(item.get<std::string>());
    }
    return out;
}

// The result can refer into `value`, so it must not outlive it. Null is let through: looping over
// a null value visits nothing, so callers need no test of their own.
const Json& modelArrayAt(const Json& value, const char* key) {
    const Json& items = json::member(value, key);
    if (!items.is_null() && !items.is_array())
        throw LabourModelTypeError(std::string("\"") + key + "\" is not an array");
    return items;
}

Json modelTextMapJson(const std::map<QString, QString>& map) {
    Json out = Json::object();
    for (const auto& [key, text] : map)
        out[key.toStdString()] = text.toStdString();
    return out;
}

template <typename Item>
Json modelItemsJson(const std::vector<Item>& items) {
    Json out = Json::array();
    for (const Item& item : items)
        out.push_back(item.toJson());
    return out;
}

// Items that are not objects are dropped and the rest keep their order: an object, the number 5
// and another object give two items.
template <typename Item>
std::vector<Item> modelItemsFrom(const Json& items) {
    std::vector<Item> out;
    for (const Json& item : items) {
        if (item.is_object())
            out.push_back(Item::fromJson(item));
    }
    return out;
}

} // namespace

// The parameters share the members' names: outside the parentheses the name is the member, inside
// it is the parameter being moved from.
ProjectLabourModel::ProjectLabourModel(QString projectId, std::vector<LabourRolePlan> roles)
    : projectId(std::move(projectId))
    , roles(std::move(roles)) {}

// The role ids are fixed texts, so projects started from here share them; a role id tells roles
// apart only within one model.
ProjectLabourModel ProjectLabourModel::blank(const QString& projectId) {
    return ProjectLabourModel(projectId, {
                                             LabourRolePlan(QStringLiteral("site-manager"), QStringLiteral("Site Manager")),
                                             LabourRolePlan(QStringLiteral("joiner"), QStringLiteral("Joiner")),
                                             LabourRolePlan(QStringLiteral("labourer"), QStringLiteral("Labourer")),
                                         });
}

Json ProjectLabourModel::toJson() const {
    Json weeks = Json::array();
    for (const QDate& week : planningWeeks)
        weeks.push_back(labourWeekKey(week).toStdString());
    Json excluded = Json::array();
    for (const QString& key : excludedTeamSheetSourceKeys)
        excluded.push_back(key.toStdString());
    // The time is taken for this write and not stored in the model, so two writes of a model
    // without updatedAt can differ.
    const DateTime written = updatedAt ? *updatedAt : Clock::instance().now();

    Json out = Json::object();
    out["commercial_baseline_ends"] = modelTextMapJson(commercialBaselineEnds);
    out["extension_reviews"] = modelTextMapJson(extensionReviews);
    out["project_id"] = projectId.toStdString();
    // Left out when unset, which fromJson reads back as none; its presence decides which plan the
    // weekly allowance comes from.
    if (commercialAllowanceStatementId)
        out["commercial_allowance_statement_id"] = commercialAllowanceStatementId->toStdString();
    out["updated_at"] = written.toUtcIsoString().toStdString();
    out["roles"] = modelItemsJson(roles);
    out["planning_weeks"] = std::move(weeks);
    out["actual_entries"] = modelItemsJson(actualEntries);
    out["archived_actual_entries"] = modelItemsJson(archivedActualEntries);
    out["forecast_overrides"] = modelItemsJson(forecastOverrides);
    out["excluded_team_sheet_source_keys"] = std::move(excluded);
    return out;
}

ProjectLabourModel ProjectLabourModel::fromJson(const Json& value) {
    if (!value.is_object())
        throw LabourModelTypeError("a labour model is not an object");
    ProjectLabourModel model;
    model.commercialBaselineEnds = modelTextMapFrom(json::member(value, "commercial_baseline_ends"),
                                                    "commercial_baseline_ends");
    model.extensionReviews = modelTextMapFrom(json::member(value, "extension_reviews"), "extension_reviews");
    // All six lists are checked before their items are read, so a wrong container throws whatever
    // the other lists hold.
    const Json& rolesJson = modelArrayAt(value, "roles");
    const Json& weeksJson = modelArrayAt(value, "planning_weeks");
    const Json& actualJson = modelArrayAt(value, "actual_entries");
    const Json& archivedJson = modelArrayAt(value, "archived_actual_entries");
    const Json& overridesJson = modelArrayAt(value, "forecast_overrides");
    const Json& excludedJson = modelArrayAt(value, "excluded_team_sheet_source_keys");

    model.projectId = readLabourTextForm(json::member(value, "project_id")).value_or(QStringLiteral(""));
    model.commercialAllowanceStatementId = readLabourTextForm(json::member(value, "commercial_allowance_statement_id"));
    // An unreadable time counts as absent: updatedAt stays unset and the next write uses the
    // current time.
    if (const auto updated = readLabourTextForm(json::member(value, "updated_at"))) {
        const auto parsed = DateTime::parse(*updated);
        if (parsed && parsed->isValid())
            model.updatedAt = parsed;
    }

    model.roles = modelItemsFrom<LabourRolePlan>(rolesJson);
    // Also applies when the list held no objects at all. A model saved or deep-copied without
    // roles therefore comes back with the three starting roles.
    if (model.roles.empty())
        model.roles = blank(model.projectId).roles;

    // The set sorts the weeks and merges duplicates once they are taken to Mondays: 8 May 2024 and
    // 6 May 2024 both become 6 May. Unreadable dates are dropped, not replaced by this week.
    std::set<QDate> weeks;
    for (const Json& item : weeksJson) {
        if (const auto date = readLabourDate(item))
            weeks.insert(labourMondayOf(*date));
    }
    model.planningWeeks.assign(weeks.begin(), weeks.end());

    model.actualEntries = modelItemsFrom<LabourActualEntry>(actualJson);
    model.archivedActualEntries = modelItemsFrom<LabourActualEntry>(archivedJson);
    model.forecastOverrides = modelItemsFrom<LabourForecastOverride>(overridesJson);
    for (const Json& item : excludedJson) {
        // Kept untrimmed, because the team plan import compares the whole key with the one it
        // builds.
        const QString key = readLabourTextForm(item).value_or(QString());
        if (!key.isEmpty())
            model.excludedTeamSheetSourceKeys.insert(key);
    }
    return model;
}

} // namespace corvane::labour
