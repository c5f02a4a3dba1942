#pragma once

// One device of a site-record user for the saving tests: its own backend client, reached through
// its own fault layer in front of the real local backend, its own offline queue file and its own
// connectivity double, and the repository over them.

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/storage/local_database.h"
#include "fault_proxy.h"
#include "features/actions/data/offline_action_queue.h"
#include "features/actions/data/repository/project_action_items_repository.h"

#include <QDir>

#include <chrono>
#include <memory>

namespace corvane::testing {

struct ActionDevice {
    ActionDevice(const QString& folder, const QByteArray& token)
        : proxy(QUrl(BackendEnvironment::get().url)),
          connectivity(std::make_shared<FakeConnectivity>()),
          queue([folder]() {
              QDir().mkpath(folder);
              return actions::openOfflineActionQueueDatabaseIn(LocalDatabaseFactory(folder));
          }) {
        backend::SupabaseClientOptions options;
        options.url = QUrl(proxy.url());
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        client = std::make_unique<backend::SupabaseClient>(options);
        const QString text = QString::fromLatin1(token);
        client->core()->setAccessTokenSource([text]() -> QCoro::Task<QString> { co_return text; });
        run(queue.initialise());
        repository = std::make_unique<actions::ProjectActionItemsRepository>(
            *client, queue, actions::ProjectActionItemsRepository::Callbacks{.changed = [this]() { ++changes; }},
            connectivity);
    }

    void setOnline(bool online) {
        connectivity->setKinds(online ? QList<ConnectionKind>{ConnectionKind::Wifi} : QList<ConnectionKind>{ConnectionKind::None});
    }

    FaultProxy proxy;
    std::shared_ptr<FakeConnectivity> connectivity;
    actions::OfflineActionQueue queue;
    std::unique_ptr<backend::SupabaseClient> client;
    std::unique_ptr<actions::ProjectActionItemsRepository> repository;
    int changes = 0;
};

} // namespace corvane::testing
