/*
 * Builds the flat table that turns an address into a page or into another address. appRoutes()
 * lists the entries, and the helpers above it make the kinds that recur: plain pages, redirects, a
 * page with start keys, and pages reached from several addresses. A builder runs only when its
 * page is wanted; it reads path and query values from the RouteState it is given and hands them to
 * a create function in pages, with the router and its container where that page takes them. The
 * lambdas capture by value and no state is kept here between calls.
 */
#include "app_shell/router/app_routes.h"

#include "app_shell/pages/app_pages.h"
#include "app_shell/router/app_redirect.h"
#include "features/projects/domain/project.h"
#include "features/projects/domain/project_module_type.h"

#include <QPointer>

namespace corvane {

namespace {

using pages::OptionalText;

// Leaves the redirect empty, which makes the entry a page. The members after it take their
// defaults, so the page shares no identity and has no start keys until a caller fills them in, as
// siteAppPage and startingPage do.
Route page(const char* pattern, Route::Builder builder) {
    return Route{QString::fromLatin1(pattern), std::move(builder), {}};
}
// For a fixed target. The lambda ignores the state, so nothing of the address being left is
// carried over: "/intelligence?x=1" yields just "/pre-construction?section=leads".
Route redirect(const char* pattern, const char* target) {
    const QString to = QString::fromLatin1(target);
    return Route{QString::fromLatin1(pattern), {}, [to](const RouteState&) { return to; }};
}
// For a target worked out from the address. A target that puts the id into a query has to encode
// it, as the health-check entry does: the id "a&b" gives "project=a%26b", where a bare "&" would
// start a new key.
Route redirect(const char* pattern, Route::Redirect target) {
    return Route{QString::fromLatin1(pattern), {}, std::move(target)};
}

// A page whose address may also start something (a blank or copied programme): going back or
// forward to it opens what was saved instead.
Route startingPage(Route route, QStringList startKeys) {
    // The builder still reads these keys from the state it is given; they are missing only when
    // the page is reopened from the history. Each name must match what the builder queries, or the
    // action would start again on going back.
    route.startKeys = std::move(startKeys);
    return route;
}

// Gives an empty string when the pattern has no ":id", so a route that must tell "no project"
// apart checks pathParameters first, as siteAppPage does.
QString id(const RouteState& state) {
    return state.pathParameter(QStringLiteral("id"));
}

// Passed on only when it is a project record (the overview's module cards hand theirs on).
pages::ExtraProject extraProject(const RouteState& state) {
    // The pointer form of any_cast returns null for an empty or differently typed value instead of
    // throwing. The type must match exactly: a pointer to a Project stored in the extra would not
    // be passed on.
    if (std::any_cast<projects::Project>(&state.extra)) {
        return state.extra;
    }
    return {};
}

// Returns a back action only for addresses with "from=notifications". The empty function returned
// otherwise, also when the key is absent, is how the page learns that there is no such way back.
std::function<void()> notificationsBack(const RouteState& state, AppRouter& router) {
    if (state.query(QStringLiteral("from")) != QStringLiteral("notifications")) {
        return {};
    }
    // The page may keep the callback for longer than the router lives, since a new router replaces
    // the old one when the user changes. The QPointer turns null then, and the call does nothing.
    QPointer<AppRouter> guarded(&router);
    return [guarded]() {
        if (guarded) {
            guarded->pop();
        }
    };
}

// Several addresses open the same actions page on different sections. A fixed section wins
// outright: "/projects/P/snag-list?section=X" still opens "Snag List", because the query is read
// only when none is fixed.
Route actionsPage(const char* pattern, std::optional<QString> fixedSection) {
    return page(pattern, [fixedSection](const RouteState& s, AppRouter& router, QWidget* parent) {
        OptionalText section = fixedSection;
        if (!section) {
            // "type=snags" takes precedence over "section": "?type=snags&section=X" gives "Snag
            // List", "?section=X" gives "X", and with neither key the page receives no section.
            section = s.query(QStringLiteral("type")) == QStringLiteral("snags") ? OptionalText(QStringLiteral("Snag List"))
                                                                                : s.query(QStringLiteral("section"));
        }
        return pages::createProjectActionsPage(router.container(), router, id(s), extraProject(s), dashboardBreakdownReturn(s),
                                               section, notificationsBack(s, router), parent);
    });
}

// Where the address itself names the kind of list, `type` is fixed and a "type" in the query is
// ignored; with std::nullopt the query decides, and may leave it unset. These pages are given only
// values from the address, neither the router nor its container.
Route actionReviewPage(const char* pattern, std::optional<QString> type) {
    return page(pattern, [type](const RouteState& s, AppRouter&, QWidget* parent) {
        return pages::createProjectActionsClientReviewPage(id(s), s.query(QStringLiteral("token")),
                                                           type ? type : s.query(QStringLiteral("type")),
                                                           s.query(QStringLiteral("snagList")), parent);
    });
}

// The site app's three addresses share one page, which keeps its timers, search, filter and
// browser state when another project is chosen.
Route siteAppPage(const char* pattern) {
    // "/site" and "/mobile" have no ":id", and id() would return an empty string for them. Testing
    // for the parameter gives the page no project at all instead of one with an empty id.
    const auto projectIdOf = [](const RouteState& state) -> OptionalText {
        if (state.pathParameters.contains(QStringLiteral("id"))) {
            return id(state);
        }
        return std::nullopt;
    };
    Route route = page(pattern, [projectIdOf](const RouteState& s, AppRouter& r, QWidget* p) {
        return pages::createMobileSiteAppPage(r.container(), r, projectIdOf(s), p);
    });
    // All the site app routes must carry this same text, since the router compares identities to
    // decide whether the page on top stays.
    route.pageIdentity = QStringLiteral("site-app");
    // Runs instead of the builder when the page is kept, so it has to pass on everything the
    // builder takes from the address. Going from "/mobile/projects/P" to "/mobile" hands the page
    // no project, which clears the earlier choice.
    route.update = [projectIdOf](QWidget* page, const RouteState& s) { pages::updateMobileSiteAppPage(page, projectIdOf(s)); };
    return route;
}

} // namespace

// Routes are tried from the top, so a pattern that also covers a later entry's address would hide
// that entry; keep the narrower one first.
std::vector<Route> appRoutes() {
    using S = const RouteState&;
    using R = AppRouter&;
    using P = QWidget*;
    return {
        redirect("/", "/dashboard"),
        page("/login", [](S s, R r, P p) { return pages::createLoginPage(r.container(), r, s.query(QStringLiteral("from")), false, p); }),
        page("/site-login", [](S s, R r, P p) { return pages::createLoginPage(r.container(), r, mobileReturnPath(s), true, p); }),
        page("/reset-password", [](S, R r, P p) { return pages::createResetPasswordPage(r.container(), r, p); }),
        page("/sign-up", [](S, R r, P p) { return pages::createSignUpPage(r.container(), r, p); }),
        redirect("/signup", "/sign-up"),
        page("/dashboard",
             [](S s, R r, P p) { return pages::createDashboardPage(r.container(), r, s.query(QStringLiteral("breakdown")), p); }),
        page("/portfolio-performance", [](S, R r, P p) { return pages::createPortfolioPerformancePage(r.container(), r, p); }),
        page("/pre-construction", [](S, R r, P p) { return pages::createIntelligencePage(r.container(), r, true, p); }),
        page("/pre-construction-preview", [](S, R r, P p) { return pages::createIntelligencePage(r.container(), r, false, p); }),
        page("/pre-construction/master-programme", [](S, R r, P p) { return pages::createPreconstructionMasterProgrammePage(r.container(), r, p); }),
        redirect("/intelligence-preview", "/pre-construction-preview"),
        redirect("/intelligence", "/pre-construction?section=leads"),
        redirect("/design-actions", "/project-action-log"),
        page("/project-action-log",
             [](S s, R r, P p) { return pages::createGlobalDesignActionLogPage(r.container(), r, s.query(QStringLiteral("project")), p); }),
        page("/master-programme", [](S, R r, P p) { return pages::createMasterProgrammePage(r.container(), r, p); }),
        page("/master-programme/resources", [](S, R r, P p) { return pages::createMasterResourcePlanPage(r.container(), r, p); }),
        page("/master-programme/site-deployment-plan",
             [](S s, R r, P p) {
                 return pages::createTeamSheetPage(r.container(), r, s.query(QStringLiteral("week")),
                                                   s.query(QStringLiteral("from")), p);
             }),
        redirect("/master-programme/team-sheet", "/master-programme/site-deployment-plan"),
        siteAppPage("/site"),
        siteAppPage("/mobile"),
        siteAppPage("/mobile/projects/:id"),
        page("/admin", [](S, R r, P p) { return pages::createAdminDashboardPage(r.container(), r, p); }),
        redirect("/programme-demo", "/dashboard"),
        redirect("/programme", "/dashboard"),
        redirect("/commercial", "/dashboard"),
        page("/client-review",
             [](S s, R, P p) {
                 // The page takes its id as plain text, so a missing "clientReview" becomes an
                 // empty string, while the other two values stay optional.
                 return pages::createCommercialClientReviewPage(s.query(QStringLiteral("clientReview")).value_or(QString()),
                                                                s.query(QStringLiteral("token")),
                                                                s.query(QStringLiteral("financialStatement")), p);
             }),
        page("/client-commercial-review/:id",
             [](S s, R, P p) {
                 // The same page as "/client-review", with the id taken from the path instead of
                 // the query.
                 return pages::createCommercialClientReviewPage(id(s), s.query(QStringLiteral("token")),
                                                                s.query(QStringLiteral("financialStatement")), p);
             }),
        actionReviewPage("/client-rfi-schedule/:id", QStringLiteral("rfi")),
        actionReviewPage("/client-action-tracker/:id", QStringLiteral("action")),
        actionReviewPage("/client-snag-list/:id", QStringLiteral("snag")),
        actionReviewPage("/trade-snag-list/:id", QStringLiteral("trade-snag")),
        actionReviewPage("/client-actions-review/:id", std::nullopt),
        redirect("/delay-log", "/dashboard"),
        redirect("/projects", "/dashboard"),
        page("/reports", [](S, R r, P p) { return pages::createReportsPage(r.container(), r, p); }),
        page("/settings", [](S, R r, P p) { return pages::createSettingsPage(r.container(), r, p); }),
        page("/team-access", [](S, R r, P p) { return pages::createTeamAccessPage(r.container(), r, p); }),
        page("/projects/:id",
             [](S s, R r, P p) { return pages::createProjectWorkspacePage(r.container(), r, id(s), extraProject(s), p); }),
        page("/projects/:id/pre-construction-record",
             [](S s, R r, P p) { return pages::createRetainedPreconstructionRecordPage(r.container(), r, id(s), p); }),
        redirect("/projects/:id/old-detail", [](S s) { return QStringLiteral("/projects/") + id(s); }),
        startingPage(page("/projects/:id/programme/builder",
                          [](S s, R r, P p) {
                              // Both "mode" and "source" are start keys, so this builder finds
                              // neither when the page is reopened through back or forward.
                              return pages::createProjectProgrammeBuilderPage(r.container(), r, id(s), s.query(QStringLiteral("mode")),
                                                                              s.query(QStringLiteral("source")),
                                                                              dashboardBreakdownReturn(s), p);
                          }),
                     {QStringLiteral("mode"), QStringLiteral("source")}),
        page("/projects/:id/programme",
             [](S s, R r, P p) {
                 // The setup page is shared with the variations route; the module type tells it
                 // which module to show.
                 return pages::createProjectModuleSetupPage(r.container(), r, id(s), projects::ProjectModuleType::programme,
                                                            dashboardBreakdownReturn(s), p);
             }),
        page("/projects/:id/commercial",
             [](S s, R r, P p) { return pages::createCommercialPage(r.container(), r, id(s), dashboardBreakdownReturn(s), p); }),
        page("/projects/:id/procurement-schedule",
             [](S s, R r, P p) {
                 // The text is parsed only when the key is present. A "+" in it, as in a time
                 // offset, has to arrive as "%2B", because query() reads a bare one as a space.
                 const auto returnAt = s.query(QStringLiteral("returnAt"));
                 return pages::createProcurementSchedulePage(r.container(), r, id(s), s.query(QStringLiteral("tender")),
                                                             returnAt ? DateTime::parse(*returnAt) : std::nullopt, p);
             }),
        page("/projects/:id/cvr", [](S s, R r, P p) { return pages::createCvrPage(r.container(), r, id(s), p); }),
        page("/projects/:id/labour-model",
             [](S s, R r, P p) { return pages::createProjectLabourModelPage(r.container(), r, id(s), false, p); }),
        page("/projects/:id/labour-model/commercial",
             [](S s, R r, P p) { return pages::createProjectLabourModelPage(r.container(), r, id(s), true, p); }),
        redirect("/projects/:id/health-check",
                 [](S s) { return QStringLiteral("/project-action-log?project=") + encodeQueryComponent(id(s)); }),
        actionsPage("/projects/:id/actions", std::nullopt),
        actionsPage("/projects/:id/snag-list", QStringLiteral("Snag List")),
        actionsPage("/projects/:id/site-survey", QStringLiteral("Site Survey")),
        actionsPage("/projects/:id/photo-log", QStringLiteral("Photo Evidence")),
        page("/projects/:id/variations",
             [](S s, R r, P p) {
                 // Passes no dashboard return, unlike the programme route that opens the same
                 // page.
                 return pages::createProjectModuleSetupPage(r.container(), r, id(s), projects::ProjectModuleType::variations,
                                                            std::nullopt, p);
             }),
        page("/projects/:id/delay-log",
             [](S s, R r, P p) {
                 // The project record is there only when the navigation carried one; the id from
                 // the path is passed either way.
                 return pages::createProjectDelayLogPage(r.container(), r, id(s), extraProject(s), dashboardBreakdownReturn(s), p);
             }),
        page("/projects/:id/reports",
             [](S s, R r, P p) {
                 return pages::createProjectReportsPage(r.container(), r, id(s), s.query(QStringLiteral("section")),
                                                        dashboardBreakdownReturn(s), p);
             }),
    };
}

} // namespace corvane
