/*
 * Sets up the shared starting point for tests of the projects repository. Requests made by the
 * repository pass through the proxy, while the fixture prepares and reads rows beside it, so
 * checking a column does not disturb the proxy's count.
 */
#pragma once

// A company on the local backend with its owner signed in on a device whose every request goes
// through a proxy that counts (and can refuse) them, and whose preferences start empty.

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "features/projects/data/projects_repository.h"
#include "support/temp_app_data.h"

#include <QUuid>

#include <memory>

namespace corvane::testing {

inline QDate daysFromToday(int days) { return QDate::currentDate().addDays(days); }
inline std::string isoDay(int daysFromNow) { return daysFromToday(daysFromNow).toString(Qt::ISODate).toStdString(); }

// The preferences are closed on both sides of the test, each time while appData exists, since
// members are built before the constructor body and destroyed after the destructor body.
struct PreferencesScope {
    PreferencesScope() { closeAppPreferencesForTesting(); }
    ~PreferencesScope() { closeAppPreferencesForTesting(); }
    TempAppData appData;
};

// The order of the members matters: the owner needs the fixture, the client reads the proxy's
// address and the repository keeps to that client.
struct ProjectsCompany {
    PreferencesScope preferences;
    BackendFixture fixture;
    TestUser owner = fixture.createUser(QStringLiteral("owner"));
    QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Acme"));
    FaultProxy proxy{QUrl(BackendEnvironment::get().url)};
    std::unique_ptr<backend::SupabaseClient> client = clientThroughProxy();
    projects::ProjectsRepository repository{*client};

    ProjectsCompany() { callAs(*client, owner.token); }

    std::unique_ptr<backend::SupabaseClient> clientThroughProxy() {
        backend::SupabaseClientOptions options;
        options.url = QUrl(proxy.url());
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        return std::make_unique<backend::SupabaseClient>(options);
    }
    // A column name cannot be a bound parameter, so it is pasted into the SQL; pass fixed names
    // only.
    QString column(const QString& projectId, const QString& name) const {
        return fixture.sqlValue(QStringLiteral("SELECT %1::text FROM projects WHERE id = $1::uuid").arg(name), {projectId});
    }
    projects::ProjectCreateRequest request(const QString& name) const {
        projects::ProjectCreateRequest r;
        r.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        r.workspaceId = workspaceId;
        r.projectName = name;
        return r;
    }
};

} // namespace corvane::testing
