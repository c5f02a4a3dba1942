#pragma once

// A company on the local backend whose owner is signed in on a device (empty preferences) whose
// process-wide client reaches the backend through a proxy that logs (and can refuse) requests.

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "support/temp_app_data.h"

namespace corvane::testing {

struct DelayLogsCompany {
    struct Preferences {
        Preferences() { closeAppPreferencesForTesting(); }
        ~Preferences() { closeAppPreferencesForTesting(); }
        TempAppData appData;
    } preferences;
    BackendFixture fixture;
    TestUser owner = fixture.createUser(QStringLiteral("delay-owner"));
    QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Delays"));
    QString project = fixture.createProject(workspaceId, QStringLiteral("Delayed job"));
    FaultProxy proxy{QUrl(BackendEnvironment::get().url)};

    DelayLogsCompany() {
        useToken(owner.token, proxy);
        run(initialiseAppPlatform());
    }

    // Makes the process-wide client call as the holder of `token`.
    static void useToken(const QByteArray& token, FaultProxy& through) {
        backend::SupabaseClientOptions options;
        options.url = QUrl(through.url());
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        auto client = std::make_unique<backend::SupabaseClient>(options);
        callAs(*client, token);
        backend::setSupabase(std::move(client));
    }
    ~DelayLogsCompany() {
        proxy.setRule({});
        proxy.setObserver({});
        backend::setSupabase(nullptr);
    }

    // A signed-in member of a workspace of their own, who has no access to this company's project.
    TestUser stranger() const {
        const TestUser other = fixture.createUser(QStringLiteral("delay-stranger"));
        fixture.createWorkspace(other, QStringLiteral("Elsewhere"));
        return other;
    }
};

} // namespace corvane::testing
