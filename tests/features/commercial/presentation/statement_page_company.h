#pragma once

// A company on the local backend and its owner's device for the Financial Statement page: fresh
// preferences, the process-wide backend client acting as the owner (through a proxy that counts
// the statement saves, or straight to the service when the live watch must reach it), a provider
// container of that session and the fake clock.

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/json/json.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "core/sync/background_sync.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/programme/title_defaults/programme_defaults_storage.h"
#include "features/projects/data/projects_repository.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/fake_clock.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"

#include <QDateTime>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace corvane::testing {

template <typename T> T awaitTask(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::seconds(30));
}

class StatementPageCompany {
public:
    enum class Connection { ThroughProxy, Direct };

    // `service` (a direct connection only): the address of a service of the test's own instead
    // of the shared one.
    explicit StatementPageCompany(Connection connection = Connection::ThroughProxy, const QString& service = {}) {
        closeAppPreferencesForTesting();
        awaitTask(initialiseAppPlatform());
        programme::resetProgrammeDefaultsRefreshesForTesting();
        proxy.setObserver([this](const FaultProxy::Exchange& exchange) {
            const bool writes = exchange.request.method == "PATCH" || exchange.request.method == "POST";
            if (writes && exchange.request.isTable("commercial_statements")) {
                ++m_statementSaves;
            }
        });
        backend::SupabaseClientOptions options;
        const QString direct = service.isEmpty() ? QString(BackendEnvironment::get().url) : service;
        options.url = QUrl(connection == Connection::Direct ? direct : proxy.url());
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        auto client = std::make_unique<backend::SupabaseClient>(options);
        workspaces::Workspace workspace{workspaceId, QStringLiteral("Acme Build"), {}, {}};
        actAsWorkspaceMember(container, *client, owner, workspace);
        repository = std::make_unique<projects::ProjectsRepository>(*client);
        backend::setSupabase(std::move(client));
    }
    ~StatementPageCompany() {
        waitFor([] { return !programme::hasRunningProgrammeDefaultsRefresh(); }, 5000);
        // The sources of the session go before the client they call.
        repository.reset();
        m_containerHolder.reset();
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }
    StatementPageCompany(const StatementPageCompany&) = delete;
    StatementPageCompany& operator=(const StatementPageCompany&) = delete;

    QString project(const Json& columns = Json::object(), const QString& name = QStringLiteral("Riverside Depot")) const {
        return fixture.createProject(workspaceId, name, columns);
    }
    projects::Project loadProject(const QString& projectId) const { return awaitTask(repository->getProject(projectId)); }

    // A row written by someone else, straight into the database.
    void storeRow(const QString& projectId, const Json& document) const {
        fixture.sql(QStringLiteral("INSERT INTO public.commercial_statements (project_id, statement_json) "
                                   "VALUES ($1::uuid, $2::jsonb) RETURNING project_id"),
                    {projectId, json::dump(document)});
    }
    // Another device saving over the row through the service, as the live stream sees it.
    void saveElsewhere(const QString& projectId, const Json& document) const {
        Json columns = Json::object();
        columns["statement_json"] = document;
        columns["updated_at"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
        const HttpReply reply =
            owner.client().patch(QStringLiteral("/rest/v1/commercial_statements?project_id=eq.") + projectId, columns);
        EXPECT_LT(reply.status, 300) << reply.body.toStdString();
    }
    // The stored document ("doc") and its revision ("updated_at"); null without a row.
    Json row(const QString& projectId) const {
        const Json rows = fixture.sql(QStringLiteral("SELECT statement_json::text AS doc, updated_at::text AS updated_at "
                                                     "FROM public.commercial_statements WHERE project_id = $1::uuid"),
                                      {projectId});
        if (rows.empty()) {
            return Json();
        }
        Json found = rows[0];
        found["doc"] = Json::parse(found["doc"].get<std::string>());
        return found;
    }
    Json storedDocument(const QString& projectId) const { return row(projectId).value("doc", Json()); }
    QString column(const QString& projectId, const QString& name) const {
        return fixture.sqlValue(QStringLiteral("SELECT %1::text FROM projects WHERE id = $1::uuid").arg(name), {projectId});
    }
    // Whether `revision` (as the service wrote it) is the row's updated_at.
    bool rowHasRevision(const QString& projectId, const QString& revision) const {
        return fixture.sqlValue(QStringLiteral("SELECT (updated_at = $2::timestamptz)::text FROM "
                                               "public.commercial_statements WHERE project_id = $1::uuid"),
                                {projectId, revision}) == QStringLiteral("true");
    }
    // The draft on the device, parsed; null without one.
    static Json draft(const QString& projectId) {
        const std::optional<QString> text = commercial::readCommercialStatementDraft(projectId);
        return text ? json::parse(*text) : Json();
    }
    int statementSaves() const { return m_statementSaves; }
    // Runs `then` once, as the next save of a statement reaches the backend (before it is
    // answered).
    void whenStatementSaveArrives(std::function<void()> then) {
        auto pending = std::make_shared<std::function<void()>>(std::move(then));
        proxy.setRule([pending](const FaultProxy::Request& request) {
            const bool writes = request.method == "PATCH" || request.method == "POST";
            if (writes && request.isTable("commercial_statements") && *pending) {
                std::exchange(*pending, {})();
            }
            return FaultProxy::Fault::None;
        });
    }

    FakeClock clock;
    TempAppData appData;
    BackendFixture fixture;
    TestUser owner = fixture.createUser(QStringLiteral("surveyor"));
    QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Acme Build"));
    FaultProxy proxy{QUrl(BackendEnvironment::get().url)};

private:
    std::unique_ptr<ProviderContainer> m_containerHolder = std::make_unique<ProviderContainer>();
    int m_statementSaves = 0;

public:
    ProviderContainer& container = *m_containerHolder;
    std::unique_ptr<projects::ProjectsRepository> repository;
};

} // namespace corvane::testing
