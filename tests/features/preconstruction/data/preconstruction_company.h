/*
 * Seeds one company in the backend and hands out callers who act on it as different users. The
 * fixture creates users, members and rows from the backend environment, while a caller's client is
 * pointed at the proxy, so a fault rule or an observer set there sees the repository's requests. A
 * test builds the company first, takes a caller from it, seeds leads or tenders by id and then
 * checks stored columns with plain SQL.
 */
#pragma once

// A company with its pre-construction team and the people outside it, each with a repository
// over their own backend client, for the tests of the tender and lead records.
#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "features/preconstruction/data/backend_preconstruction_repository.h"

#include <memory>

namespace corvane::testing {

// The client sits on the heap, so moving a caller leaves its address unchanged for the repository
// built on it. Records is declared last and therefore destroyed before the client.
struct PreconstructionCaller {
    TestUser user;
    std::unique_ptr<backend::SupabaseClient> client;
    std::unique_ptr<preconstruction::BackendPreconstructionRepository> records;
};

struct PreconstructionCompany {
    BackendFixture fixture;
    FaultProxy proxy{QUrl(BackendEnvironment::get().url)};
    // Initialisers run in declaration order: the owner needs the fixture, and the workspace needs
    // both.
    TestUser owner = fixture.createUser(QStringLiteral("precon-admin"));
    QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Precon Co"));

    PreconstructionCaller as(const TestUser& user) {
        PreconstructionCaller caller;
        caller.user = user;
        backend::SupabaseClientOptions options;
        options.url = QUrl(proxy.url());
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        caller.client = std::make_unique<backend::SupabaseClient>(options);
        callAs(*caller.client, user.token);
        caller.records = std::make_unique<preconstruction::BackendPreconstructionRepository>(*caller.client);
        return caller;
    }
    PreconstructionCaller admin() { return as(owner); }
    // A plain member whose job title decides.
    PreconstructionCaller member(const QString& label, const QString& jobTitle) {
        const TestUser user = fixture.createUser(label);
        fixture.addMember(workspaceId, user, Json{{"job_title", jobTitle.toStdString()}});
        return as(user);
    }

    QString leadId(const QString& name, const Json& columns = Json::object()) const {
        Json row{{"workspace_id", workspaceId.toStdString()}, {"canonical_name", name.toStdString()},
                 {"origin", "manual_client"}, {"stage", "qualified"}};
        // Given columns replace the defaults as well as adding to them: {"stage": "tendering"}
        // overwrites "qualified".
        for (auto it = columns.begin(); it != columns.end(); ++it) row[it.key()] = it.value();
        return json::textOr(fixture.insert(QStringLiteral("intelligence_opportunities"), row)["id"]);
    }
    QString tenderId(const QString& name, const Json& columns = Json::object()) const {
        Json row{{"workspace_id", workspaceId.toStdString()}, {"tender_name", name.toStdString()}};
        for (auto it = columns.begin(); it != columns.end(); ++it) row[it.key()] = it.value();
        return json::textOr(fixture.insert(QStringLiteral("intelligence_tenders"), row)["id"]);
    }
    QString value(const QString& sql, const std::vector<std::optional<QString>>& params) const {
        return fixture.sqlValue(sql, params);
    }
};

} // namespace corvane::testing
