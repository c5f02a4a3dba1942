#pragma once

#include "core/state/provider.h"

#include <QString>

#include <memory>
#include <optional>

namespace corvane::auth {

// Where the application lands after a sign-in (or a sign-up that signs in) made on a signed-out
// page. The change of user replaces the router at once, before the page's own navigation could
// run on it, and the new router would start at "/". So the page leaves its target here just
// before the call, the next router takes it (it is used once) and starts there, and the page
// clears it when the call is over, whether or not a router took it.
class SignInLanding {
public:
    void leave(QString location) { m_location = std::move(location); }
    // The target left, once; none when there is none.
    std::optional<QString> take();
    void clear() { m_location.reset(); }

private:
    std::optional<QString> m_location;
};

// One landing per application (per provider container); never disposed.
extern const Provider<std::shared_ptr<SignInLanding>> signInLandingProvider;

} // namespace corvane::auth
