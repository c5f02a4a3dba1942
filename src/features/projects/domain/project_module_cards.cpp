/*
 * Supplies the fixed list of module cards for a project overview and decides how a card's route is
 * opened. projectModuleCards builds texts and routes around the project id, and the chosen card's
 * route can then be given to opensAboveOverview. The two are tied together only by the
 * "/project-action-log" path, so changing that route in the list means changing the check as well.
 * Nothing is cached or shared between calls.
 */
#include "features/projects/domain/project_module_cards.h"

namespace corvane::projects {

// Neither title nor route identifies a card on its own. "Labour Model" appears in both groups with
// different routes, and "Site Notes" and "Commercial Actions / RFIs" share the "/actions" route.
// Group and title together are unique.
QList<ProjectModuleCard> projectModuleCards(const QString& projectId) {
    // The id goes into the path as it is, without percent-encoding. Routes built on this start
    // with "/projects/<id>"; the review log instead carries the id in its "project" query value.
    const QString base = QStringLiteral("/projects/") + projectId;
    using G = ProjectModuleGroup;
    // Entries are filled by position: group, title, description, route, handsOnProject. Title,
    // description and route are all QString, so swapping two of them still compiles and shows up
    // only on the card. The order written here is the order returned, as nothing sorts it
    // afterwards. The two reports cards open the same page and differ only in their "section"
    // query value, which has to stay in the route.
    return {
        {G::Operations, QStringLiteral("Project Review & Actions"),
         QStringLiteral("Review progress, blockers and actions pulled from the project records."),
         QStringLiteral("/project-action-log?project=") + projectId, false},
        {G::Operations, QStringLiteral("Initial Site Survey"),
         QStringLiteral(
             "Capture pre-start survey photos, dimensions / quantities and marked plan locations."),
         base + QStringLiteral("/site-survey"), true},
        {G::Operations, QStringLiteral("Programme"),
         QStringLiteral("Build, revise and export the project programme."),
         base + QStringLiteral("/programme"), false},
        {G::Operations, QStringLiteral("Labour Model"),
         QStringLiteral("Schedule the weekly internal site-team allowance, including weekend working."),
         base + QStringLiteral("/labour-model"), false},
        {G::Operations, QStringLiteral("Site Notes"),
         QStringLiteral("Open the Daily Site Diary, meeting notes, actions, RFIs and supporting evidence."),
         base + QStringLiteral("/actions"), true},
        {G::Operations, QStringLiteral("Photo Log"),
         QStringLiteral("Review project photo evidence grouped by date and record."),
         base + QStringLiteral("/photo-log"), true},
        {G::Operations, QStringLiteral("Progress Report"),
         QStringLiteral("Create the weekly client progress report."),
         base + QStringLiteral("/reports?section=operations"), false},
        {G::Operations, QStringLiteral("Snag List"),
         QStringLiteral("Manage snags, drawings, owners, due dates, completion photos and client sign-off."),
         base + QStringLiteral("/snag-list"), true},
        {G::Commercial, QStringLiteral("Procurement Schedule"),
         QStringLiteral(
             "Track subcontractor enquiries, quotes, lead times, critical order dates and placed orders."),
         base + QStringLiteral("/procurement-schedule"), false},
        {G::Commercial, QStringLiteral("Financial Statement"),
         QStringLiteral("Financial statement, provisional sums, variations and incoming value."),
         base + QStringLiteral("/commercial"), false},
        {G::Commercial, QStringLiteral("CVR & Profitability"),
         QStringLiteral("Reconcile budget, commitments, actual cost and forecast profit against the live "
                        "Financial Statement."),
         base + QStringLiteral("/cvr"), false},
        {G::Commercial, QStringLiteral("Labour Model"),
         QStringLiteral("Price the operational labour allowance and feed labour budgets into the CVR."),
         base + QStringLiteral("/labour-model/commercial"), false},
        {G::Commercial, QStringLiteral("Commercial Actions / RFIs"),
         QStringLiteral("Review RFIs, actions and site records that may create commercial follow-up."),
         base + QStringLiteral("/actions"), true},
        {G::Commercial, QStringLiteral("Project Event Register"),
         QStringLiteral("Manage potential events, formal submissions and supporting correspondence."),
         base + QStringLiteral("/delay-log"), true},
        {G::Commercial, QStringLiteral("Reports"),
         QStringLiteral("Project Record Pack, issued reports, commercial logs and issue records."),
         base + QStringLiteral("/reports?section=commercial"), false},
        {G::Commercial, QStringLiteral("Pre-construction"),
         QStringLiteral("Review the retained tender submission, original programme, labour model, documents, "
                        "ISV, approvals and "
                        "status journal."),
         base + QStringLiteral("/pre-construction-record"), false},
    };
}

bool opensAboveOverview(const QString& route) {
    // Compares the prefix because the route carries a query: "/project-action-log?project=42"
    // matches, while "/projects/42/programme" already differs after "/project".
    return route.startsWith(QLatin1String("/project-action-log"));
}

} // namespace corvane::projects
