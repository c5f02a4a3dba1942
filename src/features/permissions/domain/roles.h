#pragma once

// The role vocabularies of a company workspace. Parsers never fail: unknown or missing texts fall
// back to a default value.

#include <QList>
#include <QString>

#include <optional>

namespace corvane::permissions {

// Level of authority in the company.
enum class CompanyRole { CompanyAdmin, Manager, User };

// What the person does on projects. SeniorManager and AccountManager share one label.
enum class AccessRole {
    Director,
    SeniorManager,
    AccountManager,
    ContractsManager,
    ProjectManager,
    SiteManager,
    Qs,
    CommercialManager,
    SiteOperative,
    Subcontractor,
    Client,
};

enum class ProjectAssignmentScope { PrimaryManager, SharedManager, AssignedUser, ClientViewer };

// The stored text ("company_admin") and the shown text ("Admin").
QString databaseValue(CompanyRole role);
QString label(CompanyRole role);
QString databaseValue(AccessRole role);
QString label(AccessRole role);
QString databaseValue(ProjectAssignmentScope scope);
QString label(ProjectAssignmentScope scope);

// Every value, in declaration order.
const QList<CompanyRole>& allCompanyRoles();
const QList<AccessRole>& allAccessRoles();
const QList<ProjectAssignmentScope>& allProjectAssignmentScopes();

// Normalised text, many synonyms accepted; anything else (none included) is User.
CompanyRole companyRoleFromDatabase(const std::optional<QString>& text);
// Exact match with a database value; anything else is SiteManager.
AccessRole accessRoleFromDatabase(const std::optional<QString>& text);
// Exact match with a database value; anything else is AssignedUser.
ProjectAssignmentScope projectAssignmentScopeFromDatabase(const std::optional<QString>& text);

} // namespace corvane::permissions
