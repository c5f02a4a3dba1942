// What the dashboard lets each member do, and which leads it lists beside the tenders.
#include "features/dashboard/domain/dashboard_rights.h"
#include "features/dashboard/domain/feature_breakdown_type.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using permissions::CompanyRole;
using permissions::WorkspaceMember;
using preconstruction::LeadActionJournalEntry;
using preconstruction::PotentialLeadSummary;
using preconstruction::PreconstructionTenderSummary;

namespace {
namespace CORVANE_UNIT_ID {

// Defaults to an active member without a job title, so a case names just what sets it apart.
// Permission flags are set afterwards on the returned member.
WorkspaceMember rightsMember(CompanyRole role, const char* status = "active", std::optional<QString> jobTitle = std::nullopt) {
    WorkspaceMember member;
    member.companyRole = role;
    member.status = QString::fromLatin1(status);
    member.jobTitle = std::move(jobTitle);
    return member;
}

PotentialLeadSummary lead(const char* id, const char* name) {
    PotentialLeadSummary summary;
    summary.id = QString::fromLatin1(id);
    summary.name = QString::fromUtf8(name);
    return summary;
}

// The opportunity id is what links a tender to the lead it was made from; without it the two can
// be matched by name alone.
PreconstructionTenderSummary tender(const char* name, std::optional<QString> opportunityId = std::nullopt) {
    PreconstructionTenderSummary summary;
    summary.name = QString::fromUtf8(name);
    summary.opportunityId = std::move(opportunityId);
    return summary;
}

// Keeps the order of the leads, so a comparison also checks that they were not rearranged.
QStringList leadIds(const QList<PotentialLeadSummary>& leads) {
    QStringList ids;
    for (const auto& item : leads) {
        ids << item.id;
    }
    return ids;
}

// Written in UTC, so it is the same instant whatever the local zone; the tests in this file set
// none.
const DateTime kRightsNow = DateTime::parse(QStringLiteral("2026-03-05T10:00:00Z")).value();

TEST(DashboardRights, eachMemberGetsTheRightsOfHisRoleStatusAndFlags) {
    WorkspaceMember programmer = rightsMember(CompanyRole::User);
    programmer.canManageProgramme = true;
    // The four expected values stand in the order company admin, manager or admin, preconstruction
    // access, status changer.
    const struct {
        const char* name;
        std::optional<WorkspaceMember> member;
        DashboardRights expected;
    } cases[] = {
        {"no member", std::nullopt, {false, false, false, false}},
        {"company admin", rightsMember(CompanyRole::CompanyAdmin), {true, true, true, true}},
        {"manager", rightsMember(CompanyRole::Manager), {false, true, true, true}},
        {"estimator", rightsMember(CompanyRole::User, "active", QStringLiteral("Senior Estimator")), {false, false, true, false}},
        {"inactive manager", rightsMember(CompanyRole::Manager, "suspended"), {false, true, false, true}},
        {"programme flag", programmer, {false, false, false, true}},
        {"plain user", rightsMember(CompanyRole::User), {false, false, false, false}},
    };
    // The estimator gets preconstruction access from the job title, though the role is a plain
    // user's. A suspended manager loses that access but keeps the other two rights, and the
    // programme flag adds the right to change a status and nothing more.
    for (const auto& c : cases) {
        const DashboardRights rights = DashboardRights::of(c.member);
        // Compared one by one, so a failure names the right as well as the case.
        EXPECT_EQ(rights.companyAdmin, c.expected.companyAdmin) << c.name;
        EXPECT_EQ(rights.managerOrAdmin, c.expected.managerOrAdmin) << c.name;
        EXPECT_EQ(rights.preconstructionAccess, c.expected.preconstructionAccess) << c.name;
        EXPECT_EQ(rights.statusChanger, c.expected.statusChanger) << c.name;
    }
}

TEST(DashboardRights, theReviewScopeStandsInForMissingIds) {
    EXPECT_EQ(dashboardReviewScope(QStringLiteral("w1"), QStringLiteral("u1")), QStringLiteral("w1-u1"));
    EXPECT_EQ(dashboardReviewScope(std::nullopt, QStringLiteral("u1")), QStringLiteral("workspace-u1"));
    EXPECT_EQ(dashboardReviewScope(QString(), std::nullopt), QStringLiteral("workspace-user"));
}

TEST(DashboardLeads, aLeadThatAlreadyHasATenderIsListedOnlyAsTheTender) {
    // Names are compared by key: outer spaces go, letters are lowered, and each run of spaces and
    // marks becomes one space. The first tender's key is "school roof phase 2".
    const QList<PreconstructionTenderSummary> tenders = {tender("  School Roof - Phase 2  "), tender("Depot", QStringLiteral("lead-by-id")),
                                                          tender("Bridge works.")};
    // A mark at the end leaves a space at the end of the key. "School roof phase 2!" therefore
    // differs from its tender and is listed, while "Bridge works?" and "Bridge works." both give
    // "bridge works " and match.
    const struct {
        const char* name;
        const char* leadName;
        bool listed;
    } cases[] = {
        {"letter case", "SCHOOL ROOF - PHASE 2", false},
        {"inner punctuation and spacing", "school   roof, phase/2", false},
        {"a trailing mark the tender lacks", "School roof phase 2!", true},
        {"the same trailing mark", "Bridge works?", false},
        {"without the trailing mark", "Bridge works", true},
        {"another name", "Library", true},
    };
    for (const auto& c : cases) {
        // The journal and the owners are empty, so the outcome depends on the tenders alone.
        const QList<PotentialLeadSummary> listed = prepareDashboardLeads({lead("l1", c.leadName)}, tenders, {}, {}, kRightsNow);
        EXPECT_EQ(listed.size() == 1, c.listed) << c.name;
    }
    // The lead's name matches none of the tenders, so the id carried by "Depot" is what hides it.
    const QList<PotentialLeadSummary> byId = prepareDashboardLeads({lead("lead-by-id", "Something else")}, tenders, {}, {}, kRightsNow);
    EXPECT_TRUE(byId.isEmpty()) << "a tender made from the lead names it by opportunity id";
    EXPECT_EQ(opportunityNameKey(QStringLiteral("  Bridge  works. ")), QStringLiteral("bridge works "));
}

TEST(DashboardLeads, eachListedLeadTakesItsOwnerAndItsLatestAction) {
    // The three leads cover the sources of the latest action: a stored summary, a blank one that
    // counts as none, and a journal that overrides the older summary.
    PotentialLeadSummary stored = lead("stored", "Stored summary");
    stored.latestActionSummary = QStringLiteral("  Called the client  ");
    stored.latestActionContactName = QStringLiteral("Pat");
    PotentialLeadSummary blank = lead("blank", "Blank summary");
    blank.latestActionSummary = QStringLiteral("   ");
    PotentialLeadSummary journalled = lead("journalled", "Journalled");
    journalled.latestActionSummary = QStringLiteral("Older note");
    LeadActionJournalEntry first{QStringLiteral("e1"), QStringLiteral("First"), kRightsNow.addSeconds(-3600), std::nullopt, true, std::nullopt};
    LeadActionJournalEntry last{QStringLiteral("e2"), QStringLiteral("Second"), kRightsNow, std::nullopt, false, QStringLiteral("Sam")};
    // Both maps go by lead id. "blank" has a journal without entries, which must be handled like
    // no journal, and "stored" has none at all; "journalled" has no owner entry.
    const preconstruction::LeadJournal journal{{QStringLiteral("journalled"), {first, last}}, {QStringLiteral("blank"), {}}};
    const preconstruction::LeadOwnerAssignments owners{{QStringLiteral("stored"), QStringLiteral("  Olive  ")},
                                                       {QStringLiteral("blank"), QStringLiteral("   ")}};

    const QList<PotentialLeadSummary> listed =
        prepareDashboardLeads({stored, blank, journalled}, {}, journal, owners, kRightsNow);
    // The leads keep the order they were given in. The check also stops the test before the list
    // is indexed.
    ASSERT_EQ(leadIds(listed), (QStringList{QStringLiteral("stored"), QStringLiteral("blank"), QStringLiteral("journalled")}));
    EXPECT_EQ(listed[0].ownerName, QStringLiteral("Olive"));
    EXPECT_EQ(listed[0].latestActionSummary, QStringLiteral("Called the client"));
    EXPECT_EQ(listed[0].latestActionContactName, QStringLiteral("Pat"));
    EXPECT_EQ(listed[0].latestActionAt, kRightsNow) << "a stored summary without a time reads as of now";
    // An owner made of spaces counts as no owner, where "  Olive  " is trimmed and kept.
    EXPECT_EQ(listed[1].ownerName, std::nullopt);
    // No action was found, so the lead's own field is left as it was, spaces included, and not
    // cleared.
    EXPECT_EQ(listed[1].latestActionSummary, QStringLiteral("   ")) << "a blank stored summary shows no action";
    // Of the two entries the second, an hour newer, is taken, and its contact comes with it.
    EXPECT_EQ(listed[2].latestActionSummary, QStringLiteral("Second"));
    EXPECT_EQ(listed[2].latestActionContactName, QStringLiteral("Sam"));

    // Without a journal an action is made up from the stored summary. Its id is "persisted-" and
    // the lead's id, so it can be told from a journal entry, and it does not count as contacted.
    const auto persisted = latestLeadAction(std::nullopt, stored, kRightsNow);
    ASSERT_TRUE(persisted);
    EXPECT_EQ(persisted->id, QStringLiteral("persisted-stored"));
    EXPECT_FALSE(persisted->contacted);
    // An empty journal falls back to the stored summary, and as that is blank there is no action.
    EXPECT_EQ(latestLeadAction(QList<LeadActionJournalEntry>{}, blank, kRightsNow), std::nullopt);
}

TEST(FeatureBreakdownType, onlyTheSixNamesInTheirOwnCaseNameABreakdown) {
    // Each name is read and written back, so the two directions cannot drift apart when a type is
    // added or renamed.
    for (const char* name : {"programme", "actions", "delay", "site", "snags", "defects"}) {
        const auto type = featureBreakdownTypeFromQuery(QString::fromLatin1(name));
        ASSERT_TRUE(type) << name;
        EXPECT_EQ(featureBreakdownTypeName(*type), QString::fromLatin1(name));
    }
    // The text is matched exactly: neither letter case nor outer spaces are forgiven, and the
    // singular "snag" is not taken for "snags".
    for (const char* name : {"Snags", "SNAGS", " snags", "commercial", "", "snag"}) {
        EXPECT_EQ(featureBreakdownTypeFromQuery(QString::fromLatin1(name)), std::nullopt) << name;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
