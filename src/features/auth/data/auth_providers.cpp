/*
 * Wires the auth objects into the provider graph. The repository is built over the watched backend
 * client and the configuration; auth changes pass from the client's listener into the notifier's
 * state, and the user id is selected from that state.
 */
#include "features/auth/data/auth_providers.h"

#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"

namespace corvane::auth {

const Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider([](Ref ref) {
    const AppConfig& config = appConfig();
    return std::make_shared<AuthRepository>(*ref.watch(supabaseProvider), config.webOrigin,
                                            SignUpRecordSettings{config.termsUrl, config.termsDocumentSha256, config.privacyUrl});
});

std::optional<backend::AuthState> AuthStateNotifier::build(Ref ref) {
    backend::AuthClient& client = ref.watch(supabaseProvider)->auth();
    // The client replays its latest state to a new listener at once: that one is the build's value.
    auto building = std::make_shared<bool>(true);
    m_subscription = std::make_shared<backend::AuthSubscription>(
        client.onAuthStateChange([this, building](const backend::AuthState& state) {
            if (!*building) {
                setState(state);
            }
        }));
    *building = false;
    // The disposer holds its own reference, so it cancels the subscription made by this build even
    // if a later build has replaced the member.
    auto subscription = m_subscription;
    ref.onDispose([subscription]() { subscription->cancel(); });
    return client.latestState();
}

const NotifierProvider<AuthStateNotifier> authStateProvider;

const Provider<std::optional<QString>> currentUserIdProvider([](Ref ref) -> std::optional<QString> {
    // No state yet and a state without a user both read as no id.
    const auto state = ref.watch(authStateProvider);
    return state ? state->userId() : std::nullopt;
});

} // namespace corvane::auth
