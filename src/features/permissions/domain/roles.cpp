/*
 * Translates the three role enums to and from their stored and shown texts. Writing and labelling
 * index a constant table by the enum's numeric value. Reading access roles and scopes scans the
 * same tables for an exact match, while company roles are normalised and looked up in synonym
 * lists. Missing or unknown text yields a default, so the row readers can pass on what they find
 * without checking it first.
 */
#include "features/permissions/domain/roles.h"

#include "features/permissions/domain/row_fields.h"

#include <QStringList>

namespace corvane::permissions {

namespace {

struct Texts {
    const char* database;
    const char* label;
};

// A row's position is its enum value, here and in the two tables below: CompanyRole::Manager is 1
// and picks "manager". Reordering or adding an enumerator needs the same change here, or the
// lookups return another role's text or read past the end.
constexpr Texts kCompanyRoles[] = {{"company_admin", "Admin"}, {"manager", "Manager"}, {"user", "User"}};

// Two rows share the label "Account Manager", so a label cannot be turned back into a role; the
// stored text can.
constexpr Texts kAccessRoles[] = {
    {"director", "Director"},
    {"senior_manager", "Account Manager"},
    {"account_manager", "Account Manager"},
    {"contracts_manager", "Contracts Manager"},
    {"project_manager", "Project Manager"},
    {"site_manager", "Site Manager"},
    {"qs", "QS"},
    {"commercial_manager", "Commercial Manager"},
    {"site_operative", "Site Operative"},
    {"subcontractor", "Subcontractor"},
    {"client", "Client"},
};

constexpr Texts kScopes[] = {
    {"primary_manager", "Primary Manager"},
    {"shared_manager", "Shared Manager"},
    {"assigned_user", "User"},
    {"client_viewer", "Client Viewer"},
};

// Takes just the table's length: the four scopes give the values 0 to 3. Enum cannot be deduced
// from the argument, so callers must name it.
template<typename Enum, std::size_t N>
QList<Enum> valuesOf(const Texts (&)[N]) {
    QList<Enum> values;
    for (std::size_t index = 0; index < N; ++index) {
        values.append(Enum(index));
    }
    return values;
}

// Case and spaces count: "qs" is found at index 6, which is AccessRole::Qs, while "QS" gets the
// fallback.
template<typename Enum, std::size_t N>
Enum exactMatch(const Texts (&table)[N], const std::optional<QString>& text, Enum fallback) {
    if (!text) {
        return fallback;
    }
    for (std::size_t index = 0; index < N; ++index) {
        if (*text == QLatin1String(table[index].database)) {
            return Enum(index);
        }
    }
    return fallback;
}

} // namespace

QString databaseValue(CompanyRole role) { return QLatin1String(kCompanyRoles[int(role)].database); }
QString label(CompanyRole role) { return QLatin1String(kCompanyRoles[int(role)].label); }
QString databaseValue(AccessRole role) { return QLatin1String(kAccessRoles[int(role)].database); }
QString label(AccessRole role) { return QLatin1String(kAccessRoles[int(role)].label); }
QString databaseValue(ProjectAssignmentScope scope) { return QLatin1String(kScopes[int(scope)].database); }
QString label(ProjectAssignmentScope scope) { return QLatin1String(kScopes[int(scope)].label); }

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const QList<CompanyRole>& allCompanyRoles() {
    static const QList<CompanyRole> values = valuesOf<CompanyRole>(kCompanyRoles);
    return values;
}

const QList<AccessRole>& allAccessRoles() {
    static const QList<AccessRole> values = valuesOf<AccessRole>(kAccessRoles);
    return values;
}

const QList<ProjectAssignmentScope>& allProjectAssignmentScopes() {
    static const QList<ProjectAssignmentScope> values = valuesOf<ProjectAssignmentScope>(kScopes);
    return values;
}

// Synonyms must be listed in normalised form or they can never match. "Head of Operations" becomes
// "head_of_operations" and gives Manager; "site_manager" is in neither list and gives User.
CompanyRole companyRoleFromDatabase(const std::optional<QString>& text) {
    static const QStringList admin = {QStringLiteral("company_admin"), QStringLiteral("admin"),
                                      QStringLiteral("administrator"), QStringLiteral("owner"),
                                      QStringLiteral("director")};
    static const QStringList manager = {
        QStringLiteral("manager"),           QStringLiteral("project_manager"),
        QStringLiteral("senior_manager"),    QStringLiteral("contracts_manager"),
        QStringLiteral("account_manager"),   QStringLiteral("commercial_manager"),
        QStringLiteral("operations_manager"), QStringLiteral("head_of_operations"),
        QStringLiteral("preconstruction_manager"), QStringLiteral("preconstruction"),
        QStringLiteral("head_of_preconstruction"), QStringLiteral("head_of_commercial"),
    };
    const QString normalised = rows::normalise(text);
    if (admin.contains(normalised)) {
        return CompanyRole::CompanyAdmin;
    }
    if (manager.contains(normalised)) {
        return CompanyRole::Manager;
    }
    return CompanyRole::User;
}

AccessRole accessRoleFromDatabase(const std::optional<QString>& text) {
    return exactMatch(kAccessRoles, text, AccessRole::SiteManager);
}

ProjectAssignmentScope projectAssignmentScopeFromDatabase(const std::optional<QString>& text) {
    return exactMatch(kScopes, text, ProjectAssignmentScope::AssignedUser);
}

} // namespace corvane::permissions
