/*
 * Gives a test a document register that works against the local backend as a newly created user,
 * with its preferences in a temporary app-data folder. SetUp creates user, workspace and project
 * in that order, as each builds on the one before, then signs the client in and calls openDevice.
 * openDevice reloads the preferences and builds a new register, so a test that switches the
 * app-data folder must call it again to act as another device. The backend side is shared by these
 * registers.
 */
#pragma once

// A signed-in user's register against the running local backend, on this test's device folder.
#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/storage/app_preferences.h"
#include "features/issued_documents/data/report_export_backend.h"
#include "features/issued_documents/data/report_export_register.h"
#include "support/temp_app_data.h"

#include <gtest/gtest.h>

namespace corvane::issued_documents {

using corvane::testing::BackendClient;
using corvane::testing::BackendFixture;
using corvane::testing::TempAppData;
using corvane::testing::TestUser;
using corvane::testing::run;

// The text after the header makes the bytes, and so their SHA-256, differ from one document to the
// next.
inline QByteArray pdf(const char* text) {
    return QByteArrayLiteral("%PDF-1.7 ") + QByteArray(text);
}

class RegisterBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = fixture.createUser(QStringLiteral("register-owner"));
        workspace = fixture.createWorkspace(owner);
        project = fixture.createProject(workspace);
        client = corvane::testing::makeClient();
        corvane::testing::callAs(*client, owner.token);
        openDevice();
    }
    // Runs before the members are destroyed, so the preferences are closed while appData still
    // exists.
    void TearDown() override { closeAppPreferencesForTesting(); }

    // This device's preferences (read from the current app-data folder) and a register over them.
    void openDevice() {
        closeAppPreferencesForTesting();
        run(initialiseAppPlatform());
        reg = std::make_unique<ReportExportRegister>(defaultReportPdfCopyStore(), remote);
    }

    // Recorded as with the backend out of reach: on this device only.
    void recordOffline(PdfReportExport issue) {
        // Built without a remote, but over the same local store, so reg finds the entry
        // afterwards.
        ReportExportRegister offline(defaultReportPdfCopyStore());
        run(offline.recordPdfReportExport(std::move(issue)));
    }
    // Leaves out rows whose path has the metadata prefix and counts the others.
    int storedRows(const QString& projectId) const {
        return fixture.sqlValue(QStringLiteral("SELECT count(*) FROM report_exports WHERE project_id = $1::uuid AND "
                                               "storage_path NOT LIKE 'corvane-log-json:%'"),
                                {projectId})
            .toInt();
    }

    PdfReportExport survey(const QByteArray& bytes) const {
        // The period has a +01:00 offset, so a test can tell whether it is converted to UTC.
        return PdfReportExport{.bytes = bytes,
                               .fileName = QStringLiteral("Site Survey: Block A.pdf"),
                               .issuedTo = QStringLiteral("Client Ltd"),
                               .projectId = project,
                               .reference = QStringLiteral("SVY-1"),
                               .reportType = QStringLiteral("Site Survey"),
                               .title = QStringLiteral("Site survey"),
                               .workspaceId = workspace,
                               .issuedBy = QStringLiteral("Builder Ltd"),
                               .periodStart = DateTime::parse(QStringLiteral("2026-04-01T00:00:00+01:00")),
                               .periodEnd = DateTime::parse(QStringLiteral("2026-04-30T18:00:00+01:00"))};
    }

    Json rows() const {
        return fixture.sql(QStringLiteral("SELECT * FROM report_exports WHERE project_id = $1::uuid ORDER BY created_at"), {project});
    }
    QByteArray object(const QString& path) const {
        return BackendClient(owner.token).get(QStringLiteral("/storage/v1/object/report-exports/") + path).body;
    }
    ReportExportLogEntry onlyEntry() {
        const auto entries = run(reg->loadReportExportLog(project));
        // ASSERT cannot be used in a function that returns a value, so a blank entry stands in
        // when the list is empty.
        EXPECT_EQ(entries.size(), 1);
        return entries.value(0, ReportExportLogEntry::fromJson(Json::object()));
    }

    // Members are destroyed in reverse order: reg goes before the remote and client it works with,
    // and appData goes last.
    TempAppData appData;
    BackendFixture fixture;
    TestUser owner;
    QString workspace;
    QString project;
    std::unique_ptr<backend::SupabaseClient> client;
    // The client is fetched through a lambda because it does not exist until SetUp, after this
    // member is initialised.
    std::shared_ptr<ReportExportBackend> remote =
        std::make_shared<ReportExportBackend>([this]() -> backend::SupabaseClient& { return *client; });
    std::unique_ptr<ReportExportRegister> reg;
};

} // namespace corvane::issued_documents
