#pragma once

// The app-wide watched sources of the backend client and the signed-in user. User-scoped sources
// watch currentUserIdProvider, so sign-in, sign-out and a change of user rebuild them and a token
// refresh does not.

#include "core/backend/auth_client.h"
#include "core/backend/supabase_provider.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/auth/data/auth_repository.h"

#include <memory>
#include <optional>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::auth {

// The one backend client (core/backend), under the name the features use.
using backend::supabaseProvider;
// The auth repository over that client and the build's settings.
extern const Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider;

// The latest auth state (none before the client announced one); every new listener sees it first.
class AuthStateNotifier : public Notifier<std::optional<backend::AuthState>> {
public:
    std::optional<backend::AuthState> build(Ref ref) override;

private:
    std::shared_ptr<backend::AuthSubscription> m_subscription;
};
extern const NotifierProvider<AuthStateNotifier> authStateProvider;

// The signed-in user's id selected from the auth state; changes only when the id does.
extern const Provider<std::optional<QString>> currentUserIdProvider;

} // namespace corvane::auth
