#pragma once

// A client of the running local backend for these tests, optionally calling as a fixture user.
#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/platform/secure_storage/secure_storage.h"

#include <memory>

namespace corvane::testing {

inline std::unique_ptr<backend::SupabaseClient> makeClient(std::shared_ptr<SecureStorage> storage = std::make_shared<MemorySecureStorage>()) {
    const auto& environment = BackendEnvironment::get();
    backend::SupabaseClientOptions options;
    options.url = QUrl(environment.url);
    options.anonKey = QString::fromLatin1(environment.anonKey);
    options.sessionStorage = std::move(storage);
    return std::make_unique<backend::SupabaseClient>(options);
}

// Data calls carry `token` instead of a session's.
inline void callAs(backend::SupabaseClient& client, const QByteArray& token) {
    const QString text = QString::fromLatin1(token);
    client.core()->setAccessTokenSource([text]() -> QCoro::Task<QString> { co_return text; });
}

template<typename T>
T run(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::seconds(30));
}

} // namespace corvane::testing
