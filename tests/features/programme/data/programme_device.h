#pragma once

// A company on the local backend and one device of its: its own preferences folder and keychain,
// signed in as one account at a time, its requests going through a proxy that counts them, or
// cut off (the backend unreachable, as when the service is stopped).

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/platform/secure_storage/secure_storage.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "support/temp_app_data.h"

#include <QDateTime>
#include <QUrl>

#include <memory>

namespace corvane::testing {

template <typename T> T awaitDone(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::seconds(30));
}

// Objects compare without regard to member order (the backend keeps its own).
inline nlohmann::json sameDocument(const QString& text) {
    return nlohmann::json::parse(text.toStdString());
}
inline nlohmann::json sameDocument(const Json& value) {
    return nlohmann::json::parse(value.dump());
}

class ProgrammeDevice {
public:
    ProgrammeDevice() {
        closeAppPreferencesForTesting();
        awaitDone(initialiseAppPlatform());
        signIn(owner);
        countProgrammeWrites();
    }
    ~ProgrammeDevice() {
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    // Keeps a session of `user` on the device and reconnects, as signing in there would.
    void signIn(const TestUser& user, bool online = true) {
        backend::AuthSession session;
        session.accessToken = QString::fromLatin1(user.token);
        session.refreshToken = QStringLiteral("unused");
        session.expiresIn = 3600;
        session.expiresAt = QDateTime::currentSecsSinceEpoch() + 3600;
        session.user.id = user.id;
        session.user.email = user.email;
        session.user.raw = Json{
            {"id", user.id.toStdString()}, {"email", user.email.toStdString()}, {"aud", "authenticated"}};
        awaitDone(m_keychain->write(backend::AuthOptions().storageKey, json::dump(session.toJson())));
        connect(online);
    }
    // The process-wide client of the signed-in account: through the proxy, or to a closed port.
    void connect(bool online) {
        backend::SupabaseClientOptions options;
        options.url = QUrl(online ? proxy.url() : QStringLiteral("http://127.0.0.1:1"));
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        options.sessionStorage = m_keychain;
        auto client = std::make_unique<backend::SupabaseClient>(options);
        awaitDone(client->initialize());
        if (const auto& session = client->auth().currentSession()) {
            const QString token = session->accessToken;
            client->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
        }
        backend::setSupabase(std::move(client));
    }

    // Counts the programme rows the backend inserted or updated through the proxy into
    // programmeWrites; a test that sets an observer of its own ends the count.
    void countProgrammeWrites() {
        proxy.setObserver([this](const FaultProxy::Exchange& exchange) {
            const bool write = exchange.request.method == "POST" || exchange.request.method == "PATCH";
            const bool answered = exchange.backendStatus >= 200 && exchange.backendStatus < 300;
            programmeWrites += exchange.request.isTable("programme_states") && write && answered;
        });
    }

    QString project(const QString& name = QStringLiteral("Programme site")) const {
        return fixture.createProject(workspaceId, name);
    }
    void storeRow(const QString& projectId, const Json& stateJson) const {
        fixture.insert(QStringLiteral("programme_states"),
                       Json{{"project_id", projectId.toStdString()}, {"state_json", stateJson}});
    }
    // The stored document, null without a row.
    Json row(const QString& projectId) const {
        const Json rows = fixture.sql(
            QStringLiteral(
                "SELECT state_json::text AS doc FROM public.programme_states WHERE project_id = $1::uuid"),
            {projectId});
        return rows.empty() ? Json() : Json::parse(rows[0]["doc"].get<std::string>());
    }
    // Another active member of the company.
    TestUser colleague(const QString& label) const {
        const TestUser user = fixture.createUser(label);
        fixture.addMember(workspaceId, user);
        return user;
    }

    TempAppData appData;
    BackendFixture fixture;
    TestUser owner = fixture.createUser(QStringLiteral("planner"));
    QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Acme Build"));
    FaultProxy proxy{QUrl(BackendEnvironment::get().url)};
    int programmeWrites = 0;

private:
    std::shared_ptr<MemorySecureStorage> m_keychain = std::make_shared<MemorySecureStorage>();
};

} // namespace corvane::testing
