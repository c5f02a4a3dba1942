#pragma once

// A workspace with a member and a project, a stranger with a workspace of their own, and packs
// written as the member over REST, for the pack rules and the pack link function.
#include "backend/support/backend_fixture.h"

#include <gtest/gtest.h>

namespace corvane::testing {

class ClientReportPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = fixture.createUser(QStringLiteral("pack-owner"));
        member = fixture.createUser(QStringLiteral("pack-member"));
        stranger = fixture.createUser(QStringLiteral("pack-stranger"));
        workspace = fixture.createWorkspace(owner);
        fixture.addMember(workspace, member);
        project = fixture.createProject(workspace, QStringLiteral("Harbour Road"),
                                        Json{{"site_address", "12 Mill Lane"}});
        otherWorkspace = fixture.createWorkspace(stranger);
        otherProject = fixture.createProject(otherWorkspace);
    }

    Json packRow(const QString& projectId, const QString& workspaceId) const {
        return Json{{"project_id", projectId.toStdString()},
                    {"workspace_id", workspaceId.toStdString()},
                    {"site_report_id", "visit-1"},
                    {"title", "Site visit 3"},
                    {"week_label", "Week 12"},
                    {"selected_reports", Json::array({"site-notes", "progress"})}};
    }

    // The inserted row ({"id", "share_token"}) as the caller reads it back; a discarded value when refused.
    static HttpReply insertPack(const BackendClient& client, const Json& row) {
        return client.post(QStringLiteral("/rest/v1/client_report_packs?select=id,share_token"), row,
                           {kReturnRepresentation, kSingleObject});
    }
    static HttpReply insertFile(const BackendClient& client, const QString& packId, const QString& key, const QString& path) {
        return client.post(QStringLiteral("/rest/v1/client_report_pack_files"),
                           Json{{"pack_id", packId.toStdString()}, {"report_key", key.toStdString()},
                                {"title", "Site notes PDF"}, {"file_name", "notes.pdf"}, {"storage_path", path.toStdString()}});
    }

    BackendFixture fixture;
    TestUser owner;
    TestUser member;
    TestUser stranger;
    QString workspace;
    QString project;
    QString otherWorkspace;
    QString otherProject;
};

} // namespace corvane::testing
