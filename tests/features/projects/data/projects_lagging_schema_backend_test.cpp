// Runs alone (the schema of the shared projects table is changed for a moment and put back).

#include "features/projects/data/projects_company.h"

#include "core/backend/backend_error.h"
#include "features/projects/data/project_detail_overrides.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;
using namespace corvane::projects;

namespace {
namespace CORVANE_UNIT_ID {

// These columns are renamed as one group to imitate a backend that lacks them. The names go into
// the SQL unquoted, so they must be plain identifiers.
const QStringList kClientColumns = {QStringLiteral("client_name"), QStringLiteral("client_contact_name"),
                                    QStringLiteral("client_phone"), QStringLiteral("client_email"),
                                    QStringLiteral("client_address")};

// Each change is undone when the test ends, however it ends; the pause lets the service's
// schema memory notice both directions.
class SchemaChange {
public:
    // The change runs in the constructor body. If it throws, the object never comes to exist and
    // the destructor does not run the undo, so a change has to succeed or fail as a whole.
    SchemaChange(const BackendFixture& fixture, QString change, QString undo) : m_fixture(fixture), m_undo(std::move(undo)) {
        m_fixture.execute(change);
        QThread::msleep(300);
    }
    ~SchemaChange() {
        m_fixture.execute(m_undo);
        QThread::msleep(300);
    }

private:
    // Held by reference, so the fixture must outlive this object. The tests declare the company
    // first; locals are destroyed in reverse order, and the undo still finds a live fixture.
    const BackendFixture& m_fixture;
    QString m_undo;
};

// Both arguments are suffixes. An empty from with "_lagging" as to yields "RENAME COLUMN
// client_name TO client_name_lagging" and so on for each column; swapping the two arguments gives
// the exact undo.
QString renameClientColumns(const QString& from, const QString& to) {
    QString statements;
    for (const QString& column : kClientColumns) {
        statements += QStringLiteral("ALTER TABLE public.projects RENAME COLUMN %1%2 TO %1%3; ").arg(column, from, to);
    }
    return statements;
}

// Counts the POST requests to the projects table that pass the proxy while the action runs. Two
// means that a first insert was followed by a second, reduced one.
int insertsInto(FaultProxy& proxy, const std::function<void()>& action) {
    // The observer stored in the proxy shares ownership of the counter, so its copy stays valid
    // independently of this function's locals.
    auto count = std::make_shared<int>(0);
    proxy.setObserver([count](const FaultProxy::Exchange& exchange) {
        if (exchange.request.method == "POST" && exchange.request.isTable("projects")) {
            ++*count;
        }
    });
    // An action that throws would skip the reset below and lose the count, so an expected error
    // has to be caught inside the action.
    action();
    proxy.setObserver({});
    return *count;
}

TEST(LaggingSchema, aCreateWithoutTheClientColumnsFallsBackAndTheDeviceKeepsTheDetails) {
    ProjectsCompany company;
    ProjectCreateRequest request = company.request(QStringLiteral("Lagging"));
    request.clientName = QStringLiteral("Harbour Homes");
    request.clientPhone = QStringLiteral("0100");
    request.defectsStartDate = DateTime::fromDate(QDate(2026, 9, 1));
    request.defectsEndDate = DateTime::fromDate(QDate(2027, 9, 1));
    request.defectsLiabilityMonths = 12;
    // The three amounts cover both number forms, a fraction and whole qint64 values, and each must
    // survive the trip through the device's copy.
    request.contractValue = ProjectNumber(250000.5);
    request.letterOfIntentValue = ProjectNumber(qint64(1000));
    request.retentionPercentage = ProjectNumber(qint64(3));
    // Declared outside the block because the checks continue after the columns have their names
    // back.
    Project created;
    {
        const SchemaChange lagging(company.fixture, renameClientColumns({}, QStringLiteral("_lagging")),
                                   renameClientColumns(QStringLiteral("_lagging"), {}));
        // The first insert names the client columns and fails; the second sends the minimal set
        // and succeeds.
        const int inserts = insertsInto(company.proxy, [&] { created = run(company.repository.createProject(request)); });
        EXPECT_EQ(inserts, 2);
        // While the block lasts the column is reachable only under its suffixed name. It is empty
        // because the minimal insert did not carry the client name.
        EXPECT_TRUE(company.column(created.id, QStringLiteral("client_name_lagging")).isEmpty());
    }
    // The contract_value column was there all along and is empty too: the minimal insert leaves
    // out more than just the missing columns.
    EXPECT_TRUE(company.column(created.id, QStringLiteral("contract_value")).isEmpty());
    // Looks at the project returned by the create and at one fetched afterwards. Both must have
    // the device's details laid over the sparse row.
    for (const Project& shown : {created, run(company.repository.getProject(created.id))}) {
        EXPECT_EQ(shown.clientName, QStringLiteral("Harbour Homes"));
        EXPECT_EQ(shown.clientPhone, QStringLiteral("0100"));
        EXPECT_EQ(shown.defectsStartDate, request.defectsStartDate);
        EXPECT_EQ(shown.defectsEndDate, request.defectsEndDate);
        EXPECT_EQ(shown.defectsLiabilityMonths, 12);
        EXPECT_EQ(numberValue(*shown.contractValue), 250000.5);
        EXPECT_EQ(numberValue(*shown.letterOfIntentValue), 1000);
        EXPECT_EQ(numberValue(*shown.retentionPercentage), 3);
    }
    // This flag records that the row holds less than the device. It is what lets the device's copy
    // win in later reads.
    EXPECT_EQ(json::parse(*loadProjectDetailOverrideJson(created.id))["saved_with_all_columns"], false);

    // After the minimal write the device's copy keeps applying: a null phone stored here hides
    // what the row holds.
    company.fixture.sql(QStringLiteral("UPDATE projects SET client_phone = '0999' WHERE id = $1::uuid RETURNING id"), {created.id});
    // The key is present with a null value, which says "no phone". A missing key would say nothing
    // about the phone.
    Json phone = Json::object();
    phone["client_phone"] = nullptr;
    run(patchStoredProjectDetails(created.id, phone));
    EXPECT_FALSE(run(company.repository.getProject(created.id)).clientPhone);
}

TEST(LaggingSchema, anOlderStatusRuleRefusingTheDefectsPeriodFailsAfterOneMinimalRetry) {
    ProjectsCompany company;
    ProjectCreateRequest request = company.request(QStringLiteral("Old rule"));
    request.status = ProjectStatus::DefectsPeriod;
    // NOT VALID applies the check to new writes without testing rows already in the shared table,
    // so adding it works even when another project is in its defects period. The rule stays until
    // the test ends.
    const SchemaChange olderRule(company.fixture,
                                 QStringLiteral("ALTER TABLE public.projects ADD CONSTRAINT projects_status_check "
                                                "CHECK (status <> 'Defects Period') NOT VALID"),
                                 QStringLiteral("ALTER TABLE public.projects DROP CONSTRAINT projects_status_check"));
    std::optional<backend::BackendError> failure;
    // The error is caught inside the action so that the count is still returned and the observer
    // is removed.
    const int inserts = insertsInto(company.proxy, [&] {
        try {
            run(company.repository.createProject(request));
        } catch (const backend::BackendError& error) {
            failure = error;
        }
    });
    // The minimal insert carries the same status and meets the same rule, so there is one retry
    // and no third attempt.
    EXPECT_EQ(inserts, 2);
    ASSERT_TRUE(failure);
    // The caller gets the backend's own error, recognisable by the name of the constraint.
    EXPECT_TRUE(failure->text().contains(QStringLiteral("projects_status_check"))) << failure->text().toStdString();
    EXPECT_EQ(company.fixture.sqlValue(QStringLiteral("SELECT count(*) FROM projects WHERE id = $1::uuid"), {request.id}),
              QStringLiteral("0"));
}

TEST(LaggingSchema, withoutTheStatusProcedureTheRowIsUpdatedDirectly) {
    ProjectsCompany company;
    const QString project = company.fixture.createProject(company.workspaceId, QStringLiteral("Old backend"), Json{{"status", "Active"}});
    // Every worker of the service has met the procedure, so its memory of the schema names it.
    for (int i = 0; i < 12; ++i) {
        run(company.repository.updateStatus(project, ProjectStatus::Active));
    }
    {
        // Renaming instead of dropping keeps the function's body and grants, so the undo is a
        // plain rename back. From here a call under the usual name finds nothing.
        const SchemaChange noProcedure(
            company.fixture,
            QStringLiteral("ALTER FUNCTION public.update_project_status(text, text) RENAME TO update_project_status_hidden"),
            QStringLiteral("ALTER FUNCTION public.update_project_status_hidden(text, text) RENAME TO update_project_status"));
        // The status must still be saved, this time by writing the row itself.
        run(company.repository.updateStatus(project, ProjectStatus::OnHold));
    }
    EXPECT_EQ(company.column(project, QStringLiteral("status")), QStringLiteral("On-Hold"));
    EXPECT_FALSE(company.column(project, QStringLiteral("status_changed_at")).isEmpty());
    // And back through the procedure once it is there again.
    run(company.repository.updateStatus(project, ProjectStatus::Active));
    EXPECT_EQ(company.column(project, QStringLiteral("status")), QStringLiteral("Active"));
}

TEST(LaggingSchema, aRowWithANumberInClientNameFailsTheList) {
    ProjectsCompany company;
    company.fixture.createProject(company.workspaceId, QStringLiteral("Fine"), Json{{"client_name", "Acme"}});
    const QString odd = company.fixture.createProject(company.workspaceId, QStringLiteral("Odd"));
    // to_jsonb turns existing texts into JSON strings, so "Acme" remains a string and only the odd
    // row gets the number 42. The undo reads each value back as plain text, which gives Acme
    // without quotes.
    const SchemaChange jsonColumn(
        company.fixture,
        QStringLiteral("ALTER TABLE public.projects ALTER COLUMN client_name TYPE jsonb USING to_jsonb(client_name); "
                       "UPDATE public.projects SET client_name = '42'::jsonb WHERE id = '%1'::uuid").arg(odd),
        QStringLiteral("ALTER TABLE public.projects ALTER COLUMN client_name TYPE text USING client_name #>> '{}'"));
    // One row of the wrong type fails the whole listing; it is not skipped, and the good row is
    // not returned alone.
    EXPECT_THROW(run(company.repository.listProjects(company.workspaceId)), std::invalid_argument);
}

TEST(LaggingSchema, anEditWithoutTheClientColumnsFallsBackAndAHiddenRowStillFails) {
    ProjectsCompany company;
    const QString project = company.fixture.createProject(company.workspaceId, QStringLiteral("Before"));
    // Read before the columns are renamed, since the edits below start from a complete project.
    const Project current = run(company.repository.getProject(project));
    const TestUser stranger = company.fixture.createUser(QStringLiteral("stranger"));
    company.fixture.createWorkspace(stranger);
    ProjectChanges changes;
    changes.projectName = QStringLiteral("After");
    changes.clientName = QStringLiteral("Harbour Homes");
    // Lasts to the end of the test, so both edits and the last read run against the reduced table.
    const SchemaChange lagging(company.fixture, renameClientColumns({}, QStringLiteral("_lagging")),
                               renameClientColumns(QStringLiteral("_lagging"), {}));

    // The stranger goes first. Falling back to fewer columns must not hide the fact that no row
    // was changed, so the edit still ends in a permission error.
    callAs(*company.client, stranger.token);
    EXPECT_THROW(run(company.repository.updateProject(current, changes)), ProjectPermissionError);
    EXPECT_EQ(company.column(project, QStringLiteral("project_name")), QStringLiteral("Before"));

    callAs(*company.client, company.owner.token);
    run(company.repository.updateProject(current, changes));
    EXPECT_EQ(company.column(project, QStringLiteral("project_name")), QStringLiteral("After"));
    // The table has no client_name column at this moment, so the name can only come from the
    // device's copy.
    EXPECT_EQ(run(company.repository.getProject(project)).clientName, QStringLiteral("Harbour Homes"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
