/*
 * Builds a signed-in app around one workspace: the fixture makes the owner and the workspace, a
 * client carrying the owner's token talks through the proxy, and a provider container answers with
 * that workspace. Requests reach a list through the proxy's observer, and the counting and
 * ordering helpers search that list by target prefix. Further helpers seed or read rows through
 * the fixture, so a test can compare what the app sent with what is stored. The client is
 * process-wide, so two of these must not be alive at once.
 */
#pragma once

// A company on the local backend whose owner runs the dashboard's status and defects changes on a
// device (empty preferences) whose process-wide client passes a proxy that logs (and can fail)
// every request; the project sources it reloads are watched, and the two summaries count their
// loads.

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/json/json.h"
#include "core/pdf/pdf_preview_host.h"
#include "core/project_state/shared_project_state.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "features/dashboard/data/commercial_portfolio_summary_provider.h"
#include "features/dashboard/data/dashboard_feature_summary_provider.h"
#include "features/delay_logs/data/project_event_correspondence_repository.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/projects/data/projects_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QWidget>

#include <memory>

namespace corvane::testing {

// storeFile uploads these bytes and chooseFile offers them, so a test can compare a stored,
// previewed or uploaded document with this one constant.
inline const QByteArray kStatusChangePdf = QByteArrayLiteral("%PDF-1.4\n% completion evidence\n%%EOF\n");

// A free coroutine without parameters: the override's lambda counts the load and then returns this
// task. Were the lambda itself a coroutine, it would read its captures through a closure that
// might be gone by then.
inline QCoro::Task<dashboard::CommercialPortfolioSummary> statusChangeCountedCommercial() {
    co_return dashboard::CommercialPortfolioSummary{};
}
inline QCoro::Task<dashboard::DashboardFeatureSummary> statusChangeCountedFeature() {
    co_return dashboard::DashboardFeatureSummary::empty();
}

// Shows whatever document it is handed and remembers its bytes.
class StatusChangePreviewHost final : public PdfPreviewHost {
public:
    bool isMounted() const override { return true; }
    // The answer is an optional that holds false, which is not the same as an empty one.
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        shown.append(request.bytes);
        co_return false;
    }
    QList<QByteArray> shown;
};

// Member order matters. The preferences come first so that their directory outlives everything
// else, the owner and workspace initialisers already use the fixture, and requests is destroyed
// before the proxy that feeds it.
struct StatusChangeCompany {
    struct Preferences {
        // This body runs once appData exists, and the destructor's body runs before appData goes,
        // so the preferences are closed at both ends of the temporary directory's life.
        Preferences() { closeAppPreferencesForTesting(); }
        ~Preferences() { closeAppPreferencesForTesting(); }
        TempAppData appData;
    } preferences;
    BackendFixture fixture;
    TestUser owner = fixture.createUser(QStringLiteral("status-owner"));
    QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Status Co"));
    FaultProxy proxy{QUrl(BackendEnvironment::get().url)};
    QList<FaultProxy::Request> requests;
    InstalledDialogs uninstallDialogs;
    std::shared_ptr<FakeFileOpenDialog> files = FakeFileOpenDialog::install();
    std::unique_ptr<ProviderContainer> container = std::make_unique<ProviderContainer>();
    std::shared_ptr<int> commercialLoads = std::make_shared<int>(0);
    std::shared_ptr<int> featureLoads = std::make_shared<int>(0);
    std::vector<Subscription> watches;
    QWidget window;

    StatusChangeCompany() {
        backend::SupabaseClientOptions options;
        options.url = QUrl(proxy.url());
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        auto client = std::make_unique<backend::SupabaseClient>(options);
        callAs(*client, owner.token);
        // The move empties the local pointer, so the owner's token has to be set on the client
        // before this line.
        backend::setSupabase(std::move(client));
        run(initialiseAppPlatform());
        // Logging starts after the platform is initialised but before the watches below, so
        // requests those watches cause are in the list. Tests that count must allow for them.
        proxy.setObserver([this](const FaultProxy::Exchange& exchange) { requests.append(exchange.request); });
        container->overrideWithValue(workspaces::activeWorkspaceProvider,
                                     std::optional<workspaces::Workspace>(workspaces::Workspace{workspaceId, QStringLiteral("Status Co"), {}, {}}));
        // An empty optional is still a value here: the provider answers that there is no member
        // instead of loading one.
        container->overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>());
        // The lambda takes its own share of the counter rather than this, so it stays valid for as
        // long as the container keeps it.
        const std::shared_ptr<int> commercial = commercialLoads;
        container->overrideWith(dashboard::commercialPortfolioSummaryProvider, [commercial](Ref) {
            ++*commercial;
            return statusChangeCountedCommercial();
        });
        const std::shared_ptr<int> feature = featureLoads;
        container->overrideWith(dashboard::dashboardFeatureSummaryProvider, [feature](Ref) {
            ++*feature;
            return statusChangeCountedFeature();
        });
        // The callback is null because only the subscription matters: it keeps the provider
        // listened to, so a change that invalidates it leads to a reload that can be counted or
        // logged.
        watches.push_back(container->listen(projects::projectsProvider, nullptr));
        watches.push_back(container->listen(dashboard::commercialPortfolioSummaryProvider, nullptr));
        watches.push_back(container->listen(dashboard::dashboardFeatureSummaryProvider, nullptr));
        window.resize(1280, 820);
        window.show();
        QApplication::processEvents();
    }
    ~StatusChangeCompany() {
        // Listeners go before the container they belong to. The observer captures this and must be
        // cleared here, because requests is destroyed before the proxy. The client goes last, so
        // that it is still there while the container is torn down.
        watches.clear();
        proxy.setRule({});
        proxy.setObserver({});
        container.reset();
        backend::setSupabase(nullptr);
    }

    QString project(const char* name, const char* status) const {
        return fixture.createProject(workspaceId, QString::fromLatin1(name), Json{{"status", status}});
    }
    QString status(const QString& projectId) const {
        return fixture.sqlValue(QStringLiteral("SELECT status FROM projects WHERE id = $1::uuid"), {projectId});
    }
    void addSnag(const QString& projectId) const {
        fixture.insert(QStringLiteral("project_action_items"),
                       Json{{"project_id", projectId.toStdString()}, {"title", "Door closer"}, {"category", "Snag"}, {"client_status", "Open"}});
    }

    // The project's files in the correspondence store, by name.
    QStringList storedFiles(const QString& projectId) const {
        // The project id is followed by a slash and a wildcard, so for project p the pattern p/%
        // finds p/completion-evidence/1-a.pdf. The ORDER BY gives tests a fixed list to compare.
        const Json rows = fixture.sql(QStringLiteral("SELECT name FROM storage.objects WHERE bucket_id = $1 AND name LIKE $2 ORDER BY name"),
                                      {QString::fromLatin1(delay_logs::kCorrespondenceBucket), projectId + QStringLiteral("/%")});
        QStringList names;
        for (const Json& row : rows) {
            names.append(QString::fromStdString(row["name"].get<std::string>()));
        }
        return names;
    }
    QString storeFile(const QString& projectId, const QString& name) const {
        const delay_logs::ProjectEventCorrespondenceRepository store;
        return run(store.uploadPdf(kStatusChangePdf, QString::fromLatin1(delay_logs::kCompletionEvidenceSegment), name, projectId));
    }

    static QString workflowRowId(const QString& projectId) {
        return sharedProjectStateRemoteKey(SharedProjectState::Defects, projectId);
    }
    // The stored workflow document, none without a row.
    std::optional<Json> workflowRow(const QString& projectId) const {
        // The document is read as text and parsed again below, so the result does not depend on
        // how the fixture would carry a nested JSON column.
        const Json rows = fixture.sql(QStringLiteral("SELECT value::text AS value FROM app_settings WHERE id = $1"), {workflowRowId(projectId)});
        if (rows.empty()) {
            return std::nullopt;
        }
        return Json::parse(rows[0]["value"].get<std::string>());
    }
    void storeWorkflow(const QString& projectId, const QString& document) const {
        // A plain INSERT with no conflict clause: it is meant for a project that has no workflow
        // row yet.
        fixture.sql(QStringLiteral("INSERT INTO app_settings (id, value) VALUES ($1, $2::jsonb) RETURNING id"), {workflowRowId(projectId), document});
    }

    // `writes`: only requests that change something (not GET or HEAD).
    static bool statusChangeRequestMatches(const FaultProxy::Request& request, const char* prefix, bool writes) {
        // The split goes by HTTP method alone, so a POST that only reads counts as a write too.
        return request.target.startsWith(prefix) && (!writes || (request.method != "GET" && request.method != "HEAD"));
    }
    int requestsTo(const char* prefix, bool writes = false) const {
        return int(std::count_if(requests.begin(), requests.end(),
                                 [&](const FaultProxy::Request& request) { return statusChangeRequestMatches(request, prefix, writes); }));
    }
    // Where the first such request came among all requests; -1 when none did.
    int firstRequestTo(const char* prefix, bool writes = false) const {
        // The index is a position in the whole log, so comparing the results for two prefixes
        // tells which request came first.
        for (int i = 0; i < requests.size(); ++i) {
            if (statusChangeRequestMatches(requests[i], prefix, writes)) {
                return i;
            }
        }
        return -1;
    }

    void chooseFile(const QString& name) {
        // The bytes travel inside the answer; no file is written at the /tmp path here.
        files->answer({OpenedFile{name, QStringLiteral("/tmp/") + name, kStatusChangePdf, -1}});
    }
    // Lets the loads the change started finish.
    void settle() {
        // The projects and the feature summary are waited for, the commercial summary is not.
        waitFor([this] {
            return !container->read(projects::projectsProvider).isBusy() &&
                   !container->read(dashboard::dashboardFeatureSummaryProvider).isBusy();
        });
    }
};

} // namespace corvane::testing
