/*
 * Hands over the stored landing target and keeps its holder alive.
 */
#include "features/auth/data/sign_in_landing.h"

namespace corvane::auth {

std::optional<QString> SignInLanding::take() {
    std::optional<QString> location = std::move(m_location);
    // A moved-from optional still counts as holding a value, so the reset is what empties it.
    m_location.reset();
    return location;
}

const Provider<std::shared_ptr<SignInLanding>> signInLandingProvider([](Ref ref) {
    ref.keepAlive();
    return std::make_shared<SignInLanding>();
});

} // namespace corvane::auth
