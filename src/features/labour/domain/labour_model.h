#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/labour/domain/labour_entries.h"
#include "features/labour/domain/labour_role_plan.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace corvane::labour {

// A project's labour model document: the operational plan, its commercial copies per financial
// statement, the logged actuals and forecast overrides, and the commercial control's markers.
// A plain record changed in place; deepCopy() for whatever must not see later edits.
struct ProjectLabourModel {
    std::map<QString, QString> commercialBaselineEnds;
    // Statement id | role id | week key -> "operatives:day,day,..." of the reviewed week.
    std::map<QString, QString> extensionReviews;
    QString projectId;
    std::vector<LabourRolePlan> roles;
    std::vector<QDate> planningWeeks;
    std::vector<LabourActualEntry> actualEntries;
    std::vector<LabourActualEntry> archivedActualEntries;
    std::vector<LabourForecastOverride> forecastOverrides;
    std::set<QString> excludedTeamSheetSourceKeys;
    std::optional<DateTime> updatedAt;
    std::optional<QString> commercialAllowanceStatementId;

    ProjectLabourModel() = default;
    ProjectLabourModel(QString projectId, std::vector<LabourRolePlan> roles);

    // Site Manager, Joiner and Labourer with nothing planned.
    static ProjectLabourModel blank(const QString& projectId);

    // Throws LabourModelTypeError when a container holds the wrong kind of value.
    static ProjectLabourModel fromJson(const Json& value);
    // "updated_at" is the time of writing when updatedAt is unset.
    Json toJson() const;
    // Through toJson and fromJson: drops operational weeks of 0 operatives, carries updatedAt.
    ProjectLabourModel deepCopy() const { return fromJson(toJson()); }
};

} // namespace corvane::labour
