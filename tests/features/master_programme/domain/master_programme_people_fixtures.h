/*
 * Builds filled-in people and project rows, so that a test states only the values it is about. Ids
 * are derived from names or passed in, which keeps them predictable in expected results. The
 * functions are inline so that several test files can include this header without clashing at link
 * time.
 */
#pragma once

// Small builders of the people tests: members, team plan resources and master programme rows in
// March 2026 (Monday 2, 9, 16 ...).

#include "features/permissions/domain/workspace_member.h"
#include "features/master_programme/domain/master_programme_row.h"
#include "features/team_sheet/domain/team_sheet_assignment.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::testing {

inline QDate march2026(int day) {
    return QDate(2026, 3, day);
}

// Ids follow from the name: "Ann" gives "member-Ann" and "user-Ann". Two members with the same
// name therefore share both ids, and all members belong to workspace-1.
inline permissions::WorkspaceMember staffMember(const QString& name, permissions::AccessRole accessRole,
                                                std::optional<QString> jobTitle = std::nullopt,
                                                const QString& status = QStringLiteral("active")) {
    permissions::WorkspaceMember member;
    member.id = QStringLiteral("member-") + name;
    member.userId = QStringLiteral("user-") + name;
    member.workspaceId = QStringLiteral("workspace-1");
    member.storedDisplayName = name;
    member.accessRole = accessRole;
    member.jobTitle = std::move(jobTitle);
    member.status = status;
    return member;
}

// The job, location and contact details are the same for each resource, so they cannot tell two
// apart; use the id, name or type for that.
inline team_sheet::TeamSheetOperative teamResource(const QString& id, const QString& name, const QString& type) {
    team_sheet::TeamSheetOperative resource;
    resource.id = id;
    resource.name = name;
    resource.jobDescription = QStringLiteral("Site Manager");
    resource.homeLocation = QStringLiteral("Leeds");
    resource.resourceType = type;
    resource.contactPhone = QStringLiteral("07700 900123");
    resource.contactEmail = QStringLiteral("dan@example.com");
    return resource;
}

// One row; the project's id is its name.
struct PeopleRowSpec {
    QString name;
    QDate start;
    QDate end;
    std::optional<QString> allocatedManager;
    std::optional<QString> projectManager;
    std::optional<QString> quantitySurveyor;
    std::optional<QString> siteManager;
    QList<master_programme::SiteManagerCoverPeriod> cover;
};

// Roles left out of the spec stay without a value instead of becoming empty text. The values are
// gathered first because the row is constructed from them in one step. Rows with equal names also
// have equal project ids.
inline master_programme::MasterProgrammeProjectRow peopleRow(const PeopleRowSpec& spec) {
    master_programme::MasterProgrammeProjectRow::Values values;
    values.project.id = spec.name;
    values.project.projectName = spec.name;
    values.project.projectManagerName = spec.projectManager;
    values.project.quantitySurveyorName = spec.quantitySurveyor;
    values.project.siteManagerName = spec.siteManager;
    values.startDate = spec.start;
    values.endDate = spec.end;
    values.allocatedManager = spec.allocatedManager;
    values.siteManagerCoverPeriods = spec.cover;
    return master_programme::MasterProgrammeProjectRow(values);
}

} // namespace corvane::testing
