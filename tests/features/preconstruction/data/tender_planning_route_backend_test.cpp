// A tender's planning project stands on the tender's procurement route and design flag: made on
// it, following each change of it while it is a tender workspace, and left alone once delivered.
#include "preconstruction_company.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// The project's route and flag as its company reads them over REST, "route|flag".
std::string projectRoute(const BackendClient& caller, const QString& projectId) {
    const HttpReply reply = caller.get(
        QStringLiteral("/rest/v1/projects?select=procurement_route,contractor_design&id=eq.") + projectId,
        {kSingleObject});
    if (reply.status != 200) {
        return "HTTP " + std::to_string(reply.status) + " " + reply.body.toStdString();
    }
    const Json row = reply.json();
    return json::textOr(row["procurement_route"]).toStdString() + "|" +
           (row["contractor_design"] == true ? "true" : "false");
}

QString ensurePlanning(const BackendClient& caller, const QString& tenderId) {
    return json::textOr(caller
                            .rpc(QStringLiteral("ensure_tender_planning_workspace"),
                                 Json{{"p_tender_id", tenderId.toStdString()}})
                            .json());
}

TEST(TenderPlanningRoute, thePlanningProjectIsMadeOnTheTendersRouteAndFlag) {
    PreconstructionCompany company;
    const BackendClient owner = company.owner.client();
    struct Case {
        Json columns;
        const char* expected;
    } cases[] = {
        {Json{{"procurement_route", "designBuild"}}, "designBuild|false"},
        {Json{{"procurement_route", "traditional"}, {"contractor_design", true}}, "traditional|true"},
        {Json{{"procurement_route", "unconfirmed"}, {"contractor_design", true}}, "unconfirmed|true"},
        // Names the app does not know read as an unconfirmed route, and so are stored.
        {Json{{"procurement_route", "Design & Build"}}, "unconfirmed|false"},
        {Json::object(), "unconfirmed|false"},
    };
    for (const Case& c : cases) {
        const QString tenderId = company.tenderId(QStringLiteral("Route tender"), c.columns);
        const QString planning = ensurePlanning(owner, tenderId);
        ASSERT_FALSE(planning.isEmpty()) << c.columns.dump();
        EXPECT_EQ(projectRoute(owner, planning), c.expected) << c.columns.dump();
    }
}

TEST(TenderPlanningRoute, aRouteSavedOnTheTenderReachesItsPlanningProjectUntilItIsDelivered) {
    PreconstructionCompany company;
    const BackendClient owner = company.owner.client();
    const QString tenderId = company.tenderId(QStringLiteral("Quay"), Json{{"status", "submitted"}});
    const QString planning = ensurePlanning(owner, tenderId);
    ASSERT_FALSE(planning.isEmpty());
    ASSERT_EQ(projectRoute(owner, planning), "unconfirmed|false");

    // As the tender's route card saves it: both columns of the tender alone.
    const auto saveRoute = [&](const char* route, bool flag) {
        const HttpReply saved = owner.patch(
            QStringLiteral("/rest/v1/intelligence_tenders?select=id&id=eq.") + tenderId,
            Json{{"procurement_route", route}, {"contractor_design", flag}}, {kReturnRepresentation});
        ASSERT_EQ(saved.status, 200) << saved.body.toStdString();
        ASSERT_EQ(saved.json().size(), 1u) << saved.body.toStdString();
    };
    saveRoute("traditional", true);
    EXPECT_EQ(projectRoute(owner, planning), "traditional|true");
    EXPECT_EQ(ensurePlanning(owner, tenderId), planning);
    saveRoute("designBuild", false);
    EXPECT_EQ(projectRoute(owner, planning), "designBuild|false");
    // The project's design history records each step, as any route change on the project does.
    EXPECT_EQ(company.value(QStringLiteral("SELECT count(*)::text FROM project_design_history "
                                           "WHERE project_id = $1::uuid AND record_id IS NULL"),
                            {planning}),
              QStringLiteral("2"));

    // Once the project is delivered its route is its own.
    ASSERT_EQ(json::textOr(owner
                               .rpc(QStringLiteral("promote_tender_planning_workspace"),
                                    Json{{"p_tender_id", tenderId.toStdString()}})
                               .json()),
              planning);
    saveRoute("traditional", false);
    EXPECT_EQ(projectRoute(owner, planning), "designBuild|false");
}

} // namespace CORVANE_UNIT_ID
} // namespace
