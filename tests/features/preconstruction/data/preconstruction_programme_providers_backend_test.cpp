// The master programme's sources over a seeded company: tender rows completed with members and
// account manager assignments, the active members by name, and a failed read failing the list.
#include "preconstruction_company.h"

#include "core/async/run_to_completion.h"
#include "core/state/provider_container.h"
#include "features/auth/data/auth_providers.h"
#include "features/preconstruction/data/preconstruction_programme_providers.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::preconstruction;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

struct ProgrammeCompany : PreconstructionCompany {
    // Hides the base's member function. This one gives back the membership's id, which assignments
    // refer to, instead of a signed-in caller.
    QString member(const QString& label, const QString& name, const QString& status = QStringLiteral("active")) {
        const TestUser user = fixture.createUser(label);
        return fixture.addMember(workspaceId, user,
                                 Json{{"display_name", name.toStdString()}, {"status", status.toStdString()},
                                      {"job_title", "Estimator"}});
    }
    // The role is recognised by the text in the notes, so that wording has to stay as the reader
    // expects it. The creation time is set by hand because it decides between several managers of
    // one project.
    void accountManager(const QString& projectId, const QString& memberId, const QString& createdAt) {
        fixture.insert(QStringLiteral("project_assignments"),
                       Json{{"project_id", projectId.toStdString()}, {"workspace_id", workspaceId.toStdString()},
                            {"member_id", memberId.toStdString()}, {"created_at", createdAt.toStdString()},
                            {"notes", "Pre-construction role: Account Manager"}});
    }
};

TEST(PreconstructionProgrammeSources, seededTendersBecomeRowsWithTheirAccountManagersAndMembersByName) {
    const ZoneScope london("Europe/London");
    ProgrammeCompany company;
    PreconstructionCaller admin = company.admin();
    const QString older = company.member(QStringLiteral("older"), QStringLiteral("olly Older"));
    const QString newer = company.member(QStringLiteral("newer"), QStringLiteral("Mia Newer"));
    company.member(QStringLiteral("gone"), QStringLiteral("Aaron Suspended"), QStringLiteral("suspended"));
    const QString planning = company.fixture.createProject(company.workspaceId, QStringLiteral("Tender planning"));
    // The later assignment is inserted first. The row is expected to name the member assigned on 1
    // January, so the earliest creation time wins and not the order of insertion.
    company.accountManager(planning, newer, QStringLiteral("2026-02-01T09:00:00Z"));
    company.accountManager(planning, older, QStringLiteral("2026-01-01T09:00:00Z"));

    // Seeds what the row has to work out: a padded estimator name to trim, a scope held inside the
    // workflow exceptions, and a project through which the account manager is found.
    company.tenderId(QStringLiteral("Quay offices"),
                     Json{{"status", "estimating"}, {"tender_return_at", "2026-04-10T11:00:00Z"},
                          {"received_at", "2026-03-20T09:00:00Z"}, {"lead_estimator_name", " Ann Lee "},
                          {"planning_project_id", planning.toStdString()}, {"tender_value", 2400000},
                          {"workflow_exceptions", {{"preconstruction_programme_scope", "Cat A fit-out"}}}});
    company.tenderId(QStringLiteral("Depot"), Json{{"status", "received"}, {"tender_return_at", "2026-03-30T12:00:00Z"}});
    // The capital and the trailing space check that a status is normalised before it is compared:
    // this tender still counts as won and is left out. The next one is left out because it has no
    // return date.
    company.tenderId(QStringLiteral("Won school"), Json{{"status", "Won "}, {"tender_return_at", "2026-03-25T12:00:00Z"}});
    company.tenderId(QStringLiteral("No return"), Json{{"status", "estimating"}});

    ProviderContainer container;
    container.overrideWithValue(auth::supabaseProvider, admin.client.get());
    const QList<PreconstructionProgrammeRow> rows =
        async::runToCompletion(container.future(preconstructionMasterProgrammeProvider(company.workspaceId)),
                               std::chrono::seconds(30));
    ASSERT_EQ(rows.size(), 2);
    // Sorted by return date, 30 March before 10 April, although this tender was inserted second.
    // It has no planning project and therefore no account manager.
    EXPECT_EQ(rows[0].tenderName, QStringLiteral("Depot"));
    EXPECT_EQ(rows[0].statusLabel, QStringLiteral("Tender received"));
    EXPECT_FALSE(rows[0].accountManager);
    EXPECT_EQ(rows[1].tenderName, QStringLiteral("Quay offices"));
    EXPECT_EQ(rows[1].accountManager, QStringLiteral("olly Older"));
    EXPECT_EQ(rows[1].leadEstimator, QStringLiteral("Ann Lee"));
    EXPECT_EQ(rows[1].scopeSummary, QStringLiteral("Cat A fit-out"));
    EXPECT_EQ(rows[1].tenderValue, 2400000);
    // 11:00 UTC on 10 April is 12:00 in London, where summer time has begun. From 20 March to 10
    // April is 21 days, hence the three weeks below.
    EXPECT_EQ(rows[1].tenderReturnAt, QDateTime(QDate(2026, 4, 10), QTime(12, 0)));
    EXPECT_EQ(rows[1].durationWeeks, 3);

    const QList<permissions::WorkspaceMember> members =
        async::runToCompletion(container.future(preconstructionProgrammeMembersProvider(company.workspaceId)),
                               std::chrono::seconds(30));
    QStringList names;
    for (const permissions::WorkspaceMember& member : members) {
        names << member.displayName();
    }
    EXPECT_FALSE(names.contains(QStringLiteral("Aaron Suspended")));
    // At least three, as the company's owner is a member beside the two active ones seeded here;
    // the suspended member is not among them.
    ASSERT_GE(names.size(), 3) << names.join(u", ").toStdString();
    QStringList sorted = names;
    // Comparing strings with the plain operator goes by character code, so "Mia" comes before
    // "olly"; a sort by language rules could order mixed capitals differently.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted) << "capitals before small letters";
    EXPECT_LT(names.indexOf(QStringLiteral("Mia Newer")), names.indexOf(QStringLiteral("olly Older")));
}

TEST(PreconstructionProgrammeSources, aFailingAssignmentsReadFailsTheWholeList) {
    ProgrammeCompany company;
    PreconstructionCaller admin = company.admin();
    company.tenderId(QStringLiteral("Depot"), Json{{"status", "received"}, {"tender_return_at", "2026-03-30T12:00:00Z"}});
    // Only the assignments read fails; the tenders themselves still load. The provider has to pass
    // the error on, since a list without managers would look like tenders that have none.
    company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("project_assignments") ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
    });
    ProviderContainer container;
    container.overrideWithValue(auth::supabaseProvider, admin.client.get());
    EXPECT_ANY_THROW(async::runToCompletion(container.future(preconstructionMasterProgrammeProvider(company.workspaceId)),
                                            std::chrono::seconds(30)));

    company.proxy.setRule([](const FaultProxy::Request&) { return FaultProxy::Fault::None; });
    // The failed result belongs to the provider, so it is invalidated once the fault is lifted and
    // the next read starts afresh.
    container.invalidate(preconstructionMasterProgrammeProvider(company.workspaceId));
    EXPECT_EQ(async::runToCompletion(container.future(preconstructionMasterProgrammeProvider(company.workspaceId)),
                                     std::chrono::seconds(30))
                  .size(),
              1);
}

} // namespace CORVANE_UNIT_ID
} // namespace
