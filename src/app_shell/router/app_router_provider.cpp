#include "app_shell/router/app_router_provider.h"

#include "app_shell/links/launch_links.h"
#include "app_shell/router/app_redirect.h"
#include "app_shell/router/app_routes.h"
#include "core/config/app_config.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/data/sign_in_landing.h"

namespace corvane {

const Provider<std::shared_ptr<AppRouter>> appRouterProvider([](Ref ref) {
    const std::optional<QString> userId = ref.watch(auth::currentUserIdProvider);
    std::shared_ptr<auth::AuthRepository> repository = ref.watch(auth::authRepositoryProvider);
    const QString operatorEmail = appConfig().operatorEmail;
    // The redirect reads the session and the launch address at each navigation, not those the
    // router was built with: a password link that has served stops leading to its page.
    GlobalRedirect redirect = [repository, operatorEmail](const RouteState& state) {
        const auto user = repository->currentUser();
        RedirectContext context;
        context.signedIn = user.has_value();
        if (user) {
            context.email = user->email;
        }
        context.operatorEmail = operatorEmail;
        context.launchAddress = launchAddress();
        return appRedirect(state, context);
    };
    // A sign-in made on a sign-in page left where it leads; the new user's router starts there
    // rather than at "/", so the return target is not lost with the old router.
    const std::optional<QString> landing = ref.read(auth::signInLandingProvider)->take();
    // A site app link the application was started with opens the site app (through its sign-in
    // when nobody is signed in).
    const std::optional<QString> siteLaunch = takeSiteAppLaunchRoute();
    const QString start = userId && landing ? *landing : siteLaunch.value_or(QStringLiteral("/"));
    auto router = std::make_shared<AppRouter>(appRoutes(), std::move(redirect), start);
    router->setContainer(&ref.container());
    return router;
});

} // namespace corvane
