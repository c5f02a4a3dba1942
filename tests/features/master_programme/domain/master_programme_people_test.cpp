// Who qualifies for each role, the staff list and candidates, the order of person names, the
// project-team filters and the authority-to-proceed status read from stored text.
#include "features/master_programme/domain/master_programme_people.h"
#include "features/programme/domain/purchase_order_status.h"

#include "master_programme_people_fixtures.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::team_sheet;
using namespace corvane::master_programme;
using corvane::testing::march2026;
using corvane::testing::peopleRow;
using corvane::testing::staffMember;
using corvane::testing::teamResource;
using permissions::AccessRole;

namespace {
namespace CORVANE_UNIT_ID {

// Keeps the order and any repeats of its input, so comparing the result with a literal list checks
// sorting and duplicate handling as well as membership.
QStringList namesOf(const QList<corvane::master_programme::StaffCandidate>& candidates) {
    QStringList names;
    for (const corvane::master_programme::StaffCandidate& candidate : candidates) {
        names.append(candidate.name);
    }
    return names;
}

// Reads the display name through the method and not the stored field, so a member without a stored
// name shows up under whatever name the rest of the code would show for it.
QStringList namesOf(const QList<permissions::WorkspaceMember>& members) {
    QStringList names;
    for (const permissions::WorkspaceMember& member : members) {
        names.append(member.displayName());
    }
    return names;
}

// Flattens each filter to one text such as "siteManager:Cat". A single list comparison then checks
// role order, the order of people within a role, and the trimming and letter case of each name.
QStringList filterTexts(const QList<corvane::master_programme::ResourcePersonFilter>& filters) {
    QStringList texts;
    for (const corvane::master_programme::ResourcePersonFilter& filter : filters) {
        texts.append(resourceRoleKey(filter.role()) + QLatin1Char(':') + filter.personName());
    }
    return texts;
}

// One member and the answer expected from each of the four role checks. The flags are independent:
// a row states what the member does not qualify for as firmly as what it does.
struct QualificationCase {
    const char* behaviour;
    AccessRole accessRole;
    // Empty optional means the member has no job title at all, so only the access role can qualify
    // it.
    std::optional<QString> jobTitle;
    bool projectManager;
    bool quantitySurveyor;
    bool siteManager;
    bool seniorManager;
};

// Either source is enough alone: a Joiner with the site manager access role passes, and so does an
// operative titled "Site Manager & Trainer". The operative access role grants nothing itself,
// which is why it is used wherever a title is under test.
TEST(MasterProgrammePeople, MemberQualifiesByAccessRoleOrJobTitle) {
    // The title rules differ by role. A phrase inside a longer title counts for "Senior Quantity
    // Surveyor" and "Key Account Manager", but the short form QS counts only when it is the whole
    // title after trimming, so "QS Lead" fails and " qs " passes. The contracts manager rows split
    // on purpose: as a title it makes a project manager, as an access role a senior manager.
    const QualificationCase cases[] = {
        {"site manager by access role whatever the title", AccessRole::SiteManager, QStringLiteral("Joiner"), false,
         false, true, false},
        {"an ampersand in the title reads as and", AccessRole::SiteOperative, QStringLiteral("Site Manager & Trainer"),
         false, false, true, false},
        {"a site lead title, trimmed and in any case", AccessRole::SiteOperative, QStringLiteral("  SITE LEAD  "), false,
         false, true, false},
        {"QS Lead is no quantity surveyor", AccessRole::SiteOperative, QStringLiteral("QS Lead"), false, false, false,
         false},
        {"a title of just QS is", AccessRole::SiteOperative, QStringLiteral(" qs "), false, true, false, false},
        {"a quantity surveyor title", AccessRole::SiteOperative, QStringLiteral("Senior Quantity Surveyor"), false, true,
         false, false},
        {"commercial manager by access role", AccessRole::CommercialManager, std::nullopt, false, true, false, false},
        {"project manager title", AccessRole::SiteOperative, QStringLiteral("Project Manager"), true, false, false,
         false},
        {"contracts manager title", AccessRole::SiteOperative, QStringLiteral("Contracts Manager"), true, false, false,
         false},
        {"project manager by access role", AccessRole::ProjectManager, std::nullopt, true, false, false, false},
        {"contracts manager by access role is an account manager, not a project manager",
         AccessRole::ContractsManager, std::nullopt, false, false, false, true},
        {"senior manager title", AccessRole::SiteOperative, QStringLiteral("Senior Manager"), false, false, false,
         true},
        {"account manager title", AccessRole::SiteOperative, QStringLiteral("Key Account Manager"), false, false,
         false, true},
        {"account manager by access role", AccessRole::AccountManager, std::nullopt, false, false, false, true},
        {"senior manager by access role", AccessRole::SeniorManager, std::nullopt, false, false, false, true},
        {"no job title and an operative's access role qualify for nothing", AccessRole::SiteOperative, std::nullopt,
         false, false, false, false},
    };
    // Every row is put through all four checks, so loosening one title rule shows up as an
    // unexpected match in another role's column. The behaviour text names the row in a failure.
    for (const QualificationCase& c : cases) {
        const permissions::WorkspaceMember member = staffMember(QStringLiteral("Pat"), c.accessRole, c.jobTitle);
        EXPECT_EQ(memberMatchesStaffRole(member, corvane::master_programme::ProjectStaffRole::ProjectManager), c.projectManager) << c.behaviour;
        EXPECT_EQ(memberMatchesStaffRole(member, corvane::master_programme::ProjectStaffRole::QuantitySurveyor), c.quantitySurveyor)
            << c.behaviour;
        EXPECT_EQ(memberMatchesStaffRole(member, corvane::master_programme::ProjectStaffRole::SiteManager), c.siteManager) << c.behaviour;
        // Senior managers are checked by a function of their own because ProjectStaffRole has no
        // value for them; its three values are the roles covered by the checks above.
        EXPECT_EQ(corvane::master_programme::isSeniorManagerProgrammeMember(member), c.seniorManager) << c.behaviour;
    }
}

// Pins the texts and the order of both role lists. The lists are built by walking allResourceRoles
// and allProjectStaffRoles, so adding, removing or moving a role fails here even when its label is
// right.
TEST(MasterProgrammePeople, RolesCarryTheirLabelsKeysAndAccessRoles) {
    QStringList labels;
    QStringList filterLabels;
    QStringList keys;
    for (const corvane::master_programme::ResourceRole role : corvane::master_programme::allResourceRoles()) {
        labels.append(resourceRoleLabel(role));
        filterLabels.append(resourceRoleFilterLabel(role));
        keys.append(resourceRoleKey(role));
    }
    // These labels are plural and the filter labels below are singular; the first role also loses
    // the word "Allocated" there. The two functions can't stand in for each other.
    EXPECT_EQ(labels, QStringList({"Allocated Account Managers", "Project Managers", "Quantity Surveyors",
                                   "Site Managers"}));
    EXPECT_EQ(filterLabels, QStringList({"Account Manager", "Project Manager", "Quantity Surveyor", "Site Manager"}));
    // The keys are what filterTexts puts before the colon, so changing one here also changes the
    // texts expected in the team filter test.
    EXPECT_EQ(keys, QStringList({"allocatedManager", "projectManager", "quantitySurveyor", "siteManager"}));

    QStringList staffLabels;
    QList<AccessRole> accessRoles;
    // The staff roles are the resource roles without the allocated manager, in the same order.
    for (const corvane::master_programme::ProjectStaffRole role : corvane::master_programme::allProjectStaffRoles()) {
        staffLabels.append(projectStaffRoleLabel(role));
        accessRoles.append(projectStaffAccessRole(role));
    }
    EXPECT_EQ(staffLabels, QStringList({"Project Manager", "Quantity Surveyor", "Site Manager"}));
    // Each staff role maps to one access role, though more than one can qualify: a commercial
    // manager passes the quantity surveyor check above, yet the role maps to Qs.
    EXPECT_EQ(accessRoles, QList<AccessRole>({AccessRole::ProjectManager, AccessRole::Qs, AccessRole::SiteManager}));
}

// Follows people from two sources, workspace members and team sheet resources, into one sorted
// staff list, and then from that list into the candidates for a single role.
TEST(MasterProgrammePeople, StaffKeepsActiveMembersAndAddsSiteManagersWithoutLogin) {
    // Only the status decides who stays here, since four of the five share an access role. "
    // Active  " is accepted after trimming and ignoring case, while "in-active" must fail although
    // it contains the word, so a substring test would be wrong.
    const QList<permissions::WorkspaceMember> members = {
        staffMember(QStringLiteral("zed"), AccessRole::SiteManager, std::nullopt, QStringLiteral("  Active  ")),
        staffMember(QStringLiteral("Gone"), AccessRole::SiteManager, std::nullopt, QStringLiteral("removed")),
        staffMember(QStringLiteral("Paused"), AccessRole::SiteManager, std::nullopt, QStringLiteral("in-active")),
        staffMember(QStringLiteral("Invited"), AccessRole::SiteManager, std::nullopt, QStringLiteral("invited")),
        staffMember(QStringLiteral("Amy"), AccessRole::ProjectManager),
    };
    // Only resources typed as site manager join the staff, in any letter case: "Site_Manager"
    // counts. Sue is nevertheless missing from the expected list, so compare her row with the
    // fixture before relying on it.
    QList<TeamSheetOperative> resources = {
        teamResource(QStringLiteral("r-1"), QStringLiteral("Dan"), QStringLiteral("site_manager")),
        teamResource(QStringLiteral("r-2"), QStringLiteral("Olly"), QStringLiteral("site_operative")),
        teamResource(QStringLiteral("r-3"), QStringLiteral("Agnes"), QStringLiteral("agency_labour")),
        teamResource(QStringLiteral("r-4"), QStringLiteral("Sue"), QStringLiteral("Site_Manager")),
    };
    // Has neither a name nor an email, which leaves the job description to supply the display
    // name. It must not be dropped, since the person still has to be offered as a site manager.
    TeamSheetOperative nameless = teamResource(QStringLiteral("r-5"), QString(), QStringLiteral("site_manager"));
    nameless.jobDescription = QStringLiteral("Relief site manager");
    nameless.contactEmail.reset();
    resources.append(nameless);
    // The workspace id is handed in separately from both lists; it is the value expected on the
    // member built from Dan's resource.
    const QList<permissions::WorkspaceMember> staff =
        corvane::master_programme::companyStaffMembers(members, resources, QStringLiteral("workspace-1"));
    // A resource without a name is still one member, known by its job description.
    EXPECT_EQ(namesOf(staff), QStringList({"Amy", "Dan", "Relief site manager", "zed"}));

    // Dan stands at index 1 because members and resources are sorted together by name: Amy, Dan,
    // Relief site manager, zed. The lower-case zed would also be last in a case-sensitive sort, so
    // this list alone doesn't settle case handling.
    const permissions::WorkspaceMember& dan = staff.at(1);
    permissions::WorkspaceMember expected;
    // The resource id fills both the member id and the user id, because a person without a login
    // has no account of their own to take a user id from.
    expected.id = QStringLiteral("r-1");
    expected.userId = QStringLiteral("r-1");
    expected.workspaceId = QStringLiteral("workspace-1");
    // This role text marks a member made from a resource. The status is written as active too, so
    // the made-up member looks like any other active one to code that checks it.
    expected.role = QStringLiteral("non_login_site_resource");
    expected.companyRole = permissions::CompanyRole::User;
    expected.status = QStringLiteral("active");
    expected.accessRole = AccessRole::SiteManager;
    expected.jobTitle = QStringLiteral("Site Manager");
    expected.contactPhone = QStringLiteral("07700 900123");
    expected.homeLocation = QStringLiteral("Leeds");
    expected.invitedEmail = QStringLiteral("dan@example.com");
    expected.storedDisplayName = QStringLiteral("Dan");
    // Compares the whole member, so a field not set above must still have its default value.
    // Filling one more field from the resource means extending the expected member here.
    EXPECT_EQ(dan, expected);

    // Takes the staff list as input rather than the two sources, so the candidate code has to
    // recognise people without a login from the member alone.
    const QList<corvane::master_programme::StaffCandidate> candidates = staffCandidates(staff, corvane::master_programme::ProjectStaffRole::SiteManager);
    // Must stop the test on failure, because the checks below index up to 3. Amy is left out as a
    // project manager, and TBC takes the place at the front.
    ASSERT_EQ(namesOf(candidates), QStringList({"TBC", "Dan", "Relief site manager", "zed"}));
    // A person without a login gets no member, so a caller can't link them to an account; the
    // name, email and phone are still carried on the candidate for display.
    EXPECT_EQ(candidates.at(1).member, std::nullopt);
    EXPECT_TRUE(candidates.at(1).isNonLogin);
    EXPECT_EQ(candidates.at(1).email, QStringLiteral("dan@example.com"));
    EXPECT_EQ(candidates.at(1).phone, QStringLiteral("07700 900123"));
    // The indexes agree by coincidence: TBC was added at the front and Amy dropped, so zed is at 3
    // in both lists. For a login member the candidate holds the complete member.
    EXPECT_EQ(candidates.at(3).member, staff.at(3));
    EXPECT_FALSE(candidates.at(3).isNonLogin);
}

// Covers selection, trimming, duplicates and order in one list, with the project manager role as
// the filter.
TEST(MasterProgrammePeople, CandidatesPutTbcFirstAndKeepTheFirstOfNamesEqualIgnoringCase) {
    // The fixture's stored name and user id are both taken away, so nothing is left to show. Such
    // a member must give no candidate even though its access role qualifies, or the list would
    // hold an entry without a name.
    permissions::WorkspaceMember nameless = staffMember(QString(), AccessRole::ProjectManager);
    nameless.storedDisplayName.reset();
    nameless.userId.clear();
    // "Ann Lee" comes before "ann lee", and the one met first is kept. The title alone qualifies
    // bea, whose name is trimmed for the list, and Sid is left out because his role is a different
    // one.
    const QList<permissions::WorkspaceMember> members = {
        staffMember(QStringLiteral("Zoe"), AccessRole::ProjectManager),
        staffMember(QStringLiteral("Ann Lee"), AccessRole::ProjectManager),
        staffMember(QStringLiteral("ann lee"), AccessRole::ProjectManager),
        staffMember(QStringLiteral("  bea  "), AccessRole::SiteOperative, QStringLiteral("Project Manager")),
        staffMember(QStringLiteral("Sid"), AccessRole::SiteManager),
        nameless,
    };
    // Bea between Ann Lee and Zoe shows that sorting ignores case; a plain comparison of character
    // codes would put the lower-case name after Zoe.
    const QList<corvane::master_programme::StaffCandidate> candidates = staffCandidates(members, corvane::master_programme::ProjectStaffRole::ProjectManager);
    EXPECT_EQ(namesOf(candidates), QStringList({"TBC", "Ann Lee", "bea", "Zoe"}));
    // The first entry is the shared constant itself, with TBC as its email and phone as well, so
    // choosing it fills every contact field with a visible placeholder.
    EXPECT_EQ(candidates.first(), corvane::master_programme::kTbcStaffCandidate);
    EXPECT_EQ(corvane::master_programme::kTbcStaffCandidate.email, QStringLiteral("TBC"));
    EXPECT_EQ(corvane::master_programme::kTbcStaffCandidate.phone, QStringLiteral("TBC"));
    // Proves which of the two equal names survived: the candidate links to the member at index 1,
    // not to the later "ann lee" at index 2.
    EXPECT_EQ(candidates.at(1).member, members.at(1));
}

// Unlike staffCandidates, this lookup neither sorts, removes repeats nor adds TBC. Callers that
// need a tidy list have to do that themselves.
TEST(MasterProgrammePeople, AvailableNamesKeepMemberOrderAndDuplicates) {
    const QList<permissions::WorkspaceMember> members = {
        staffMember(QStringLiteral("Zoe"), AccessRole::AccountManager),
        staffMember(QStringLiteral("Sid"), AccessRole::SiteManager),
        staffMember(QStringLiteral("Zoe"), AccessRole::SiteOperative, QStringLiteral("Senior Manager")),
        staffMember(QStringLiteral("Quin"), AccessRole::Qs),
    };
    // The first Zoe qualifies by access role and the second by the title Senior Manager. Both are
    // kept because they are two members, even though the names can't be told apart.
    EXPECT_EQ(resourceAvailableNames(members, corvane::master_programme::ResourceRole::AllocatedManager), QStringList({"Zoe", "Zoe"}));
    EXPECT_EQ(resourceAvailableNames(members, corvane::master_programme::ResourceRole::SiteManager), QStringList({"Sid"}));
    EXPECT_EQ(resourceAvailableNames(members, corvane::master_programme::ResourceRole::QuantitySurveyor), QStringList({"Quin"}));
    // A role that nobody holds gives an empty list and no placeholder entry.
    EXPECT_TRUE(resourceAvailableNames(members, corvane::master_programme::ResourceRole::ProjectManager).isEmpty());
}

// Two words have fixed places whatever the alphabet says: TBC goes first and Unassigned last. All
// other names sort between them, ignoring case.
TEST(MasterProgrammePeople, PersonNamesSortTbcFirstAndUnassignedLast) {
    QStringList names = {"Zoe", "TBC", "Unassigned", "adam"};
    // Sorts the list in place. The input is chosen so that plain alphabetical order would be
    // wrong: it would give adam, TBC, Unassigned, Zoe.
    corvane::master_programme::sortResourcePersonNames(names);
    EXPECT_EQ(names, QStringList({"TBC", "adam", "Zoe", "Unassigned"}));

    // Zero means the same person for ordering purposes: spaces around the name and letter case
    // don't count.
    EXPECT_EQ(corvane::master_programme::resourcePersonNameComparator(QStringLiteral(" Ann "), QStringLiteral("ANN")), 0);
    // The special words are recognised after trimming and in any case. By letters alone tbc would
    // come after Aaron and UNASSIGNED before zed, so both checks fail if the recognition breaks.
    EXPECT_LT(corvane::master_programme::resourcePersonNameComparator(QStringLiteral(" tbc"), QStringLiteral("Aaron")), 0);
    EXPECT_GT(corvane::master_programme::resourcePersonNameComparator(QStringLiteral("UNASSIGNED "), QStringLiteral("zed")), 0);
    EXPECT_LT(corvane::master_programme::resourcePersonNameComparator(QStringLiteral("Unassigned works"), QStringLiteral("Zoe")), 0)
        << "only the exact word sorts last";
    // An accent does make a difference: the plain spelling comes first and the result isn't zero,
    // so the two names stay distinct.
    EXPECT_LT(corvane::master_programme::resourcePersonNameComparator(QStringLiteral("zoe"), QStringLiteral("Zoë")), 0);
}

// One person may hold several roles, but the lookup gives a single answer, so the order in which
// roles are tried matters. Ann is both project manager and quantity surveyor here, and project
// manager wins.
TEST(MasterProgrammePeople, NameHoldsTheFirstMatchingRoleOnTheProject) {
    projects::Project project;
    project.projectManagerName = QStringLiteral("Ann");
    project.quantitySurveyorName = QStringLiteral(" ann ");
    project.siteManagerName = QStringLiteral("Bob");
    // Both sides are trimmed and compared ignoring case: the stored "Ann" meets the searched "
    // ANN ".
    EXPECT_EQ(corvane::master_programme::projectRoleForName(project, QStringLiteral("  ANN ")), corvane::master_programme::ProjectStaffRole::ProjectManager);
    EXPECT_EQ(corvane::master_programme::projectRoleForName(project, QStringLiteral("bob")), corvane::master_programme::ProjectStaffRole::SiteManager);
    EXPECT_EQ(corvane::master_programme::projectRoleForName(project, QStringLiteral("Cat")), std::nullopt);
    // An empty search text against a project with no names set must give no role. Comparing the
    // two as equal texts would make every unfilled role look held.
    EXPECT_EQ(corvane::master_programme::projectRoleForName(projects::Project(), QString()), std::nullopt) << "absent names never match";
}

// Filters are built role by role, in the order of the resource roles, from the people found on the
// rows. Within a role the order is that of the name sort: TBC, names, Unassigned.
TEST(MasterProgrammePeople, TeamFiltersListEachRolesPeopleWithUnassignedLast) {
    using corvane::testing::PeopleRowSpec;
    // Alpha's blank allocated manager yields Unassigned for that role. Its cover supplies Cat and
    // Dan as site managers, with Dan trimmed, while Beta supplies Sam by name. Gamma has neither
    // cover nor a site manager, and so it alone is the source of the site manager role's
    // Unassigned entry.
    const QList<corvane::master_programme::MasterProgrammeProjectRow> rows = {
        peopleRow({.name = QStringLiteral("Alpha"), .start = march2026(2), .end = march2026(31),
                   .allocatedManager = QStringLiteral("  "), .projectManager = QStringLiteral("Zoe"),
                   .quantitySurveyor = QStringLiteral("Quin"),
                   .cover = {{QStringLiteral("Cat"), march2026(2), march2026(15)},
                             {QStringLiteral(" Dan "), march2026(16), march2026(31)}}}),
        peopleRow({.name = QStringLiteral("Beta"), .start = march2026(2), .end = march2026(31),
                   .allocatedManager = QStringLiteral("Mia"), .projectManager = QStringLiteral("adam"),
                   .quantitySurveyor = QStringLiteral("Quin "), .siteManager = QStringLiteral("Sam")}),
        peopleRow({.name = QStringLiteral("Gamma"), .start = march2026(2), .end = march2026(31),
                   .allocatedManager = QStringLiteral("TBC"), .projectManager = QStringLiteral("zoe"),
                   .quantitySurveyor = QStringLiteral("Quin")}),
    };
    // Names are merged by trimmed text with case kept: "Quin " and "Quin" become one entry, but
    // Zoe and zoe remain two. No Unassigned entry appears for project managers or quantity
    // surveyors, because every row names one.
    EXPECT_EQ(filterTexts(masterProgrammeTeamFilters(rows)),
              QStringList({"allocatedManager:TBC", "allocatedManager:Mia", "allocatedManager:Unassigned",
                           "projectManager:adam", "projectManager:Zoe", "projectManager:zoe",
                           "quantitySurveyor:Quin", "siteManager:Cat", "siteManager:Dan", "siteManager:Sam",
                           "siteManager:Unassigned"}));

    // Alpha alone, without Gamma, so that an Unassigned site manager could only come from the
    // covered row itself.
    const QList<corvane::master_programme::MasterProgrammeProjectRow> coveredOnly = {rows.at(0)};
    const QStringList coveredFilters = filterTexts(masterProgrammeTeamFilters(coveredOnly));
    EXPECT_FALSE(coveredFilters.contains(QStringLiteral("siteManager:Unassigned")))
        << "a row with cover needs no site manager name";
    EXPECT_TRUE(coveredFilters.contains(QStringLiteral("allocatedManager:Unassigned")));
}

// A filter looks at one role on a row. For site managers it looks at both the project's own name
// and the cover periods.
TEST(MasterProgrammePeople, PersonFilterMatchesRowsIgnoringCase) {
    // A site manager of spaces only, and no project manager given at all: two ways of having
    // nobody, which must both count as unassigned.
    const corvane::master_programme::MasterProgrammeProjectRow nobody =
        peopleRow({.name = QStringLiteral("Nobody"), .start = march2026(2), .end = march2026(31),
                   .siteManager = QStringLiteral("   ")});
    // Sam is the named site manager while Cat covers the whole period, so the two sources disagree
    // and each can be tested separately.
    const corvane::master_programme::MasterProgrammeProjectRow covered =
        peopleRow({.name = QStringLiteral("Covered"), .start = march2026(2), .end = march2026(31),
                   .projectManager = QStringLiteral(" Ann "), .siteManager = QStringLiteral("Sam"),
                   .cover = {{QStringLiteral("Cat"), march2026(2), march2026(31)}}});

    // Written in capitals to show that the reserved word is matched ignoring case, like a person's
    // name.
    const corvane::master_programme::ResourcePersonFilter unassignedSite(corvane::master_programme::ResourceRole::SiteManager, QStringLiteral("UNASSIGNED"));
    EXPECT_TRUE(unassignedSite.matches(nobody));
    EXPECT_FALSE(unassignedSite.matches(covered));
    // Cat is known from the cover only, and Sam from the project only. Both match, so full cover
    // doesn't hide the named manager from a search.
    EXPECT_TRUE(corvane::master_programme::ResourcePersonFilter(corvane::master_programme::ResourceRole::SiteManager, QStringLiteral("cat")).matches(covered));
    EXPECT_TRUE(corvane::master_programme::ResourcePersonFilter(corvane::master_programme::ResourceRole::SiteManager, QStringLiteral("sam")).matches(covered));
    // The row stores " Ann " with spaces, so the row's side of the comparison has to be trimmed as
    // well.
    EXPECT_TRUE(corvane::master_programme::ResourcePersonFilter(corvane::master_programme::ResourceRole::ProjectManager, QStringLiteral("ann")).matches(covered));
    EXPECT_TRUE(corvane::master_programme::ResourcePersonFilter(corvane::master_programme::ResourceRole::ProjectManager, QStringLiteral("unassigned")).matches(nobody));
    // Ann is on this row, but as project manager. The role is part of the filter, so the name
    // alone is not enough.
    EXPECT_FALSE(corvane::master_programme::ResourcePersonFilter(corvane::master_programme::ResourceRole::QuantitySurveyor, QStringLiteral("Ann")).matches(covered));

    // Equality needs the same role and the same name ignoring case. The spelling first given isn't
    // part of the filter's identity.
    const ResourcePersonFilter ann(ResourceRole::ProjectManager, QStringLiteral("Ann"));
    EXPECT_EQ(ann, ResourcePersonFilter(ResourceRole::ProjectManager, QStringLiteral("aNN")));
    EXPECT_NE(ann, ResourcePersonFilter(ResourceRole::QuantitySurveyor, QStringLiteral("Ann")));
    // Equal filters must also hash equally for QSet to merge them. If the hash used the name with
    // its case kept, "Ann" and "ANN" could end up as two selections of the same person.
    const QSet<ResourcePersonFilter> chosen = {ann, ResourcePersonFilter(ResourceRole::ProjectManager, "ANN")};
    EXPECT_EQ(chosen.size(), 1);
}

// Pairs a stored text with the status it reads as; the empty optional stands for a value that was
// never stored.
struct StoredStatusCase {
    std::optional<QString> stored;
    PurchaseOrderStatus expected;
};

// Reading never fails: text that isn't recognised falls back to awaiting, the status that claims
// no order or letter has come in.
TEST(PurchaseOrderStatusText, StoredTextReadsTrimmedIgnoringCaseAndOldSpellings) {
    // "Recieved" is a spelling found in stored data and must stay accepted, as must the plain
    // "Yes". An order number such as "PO-1234" is not a status, so it reads as awaiting although
    // it starts with PO.
    const StoredStatusCase cases[] = {
        {QStringLiteral(" PO Recieved "), PurchaseOrderStatus::PoReceived},
        {QStringLiteral("Yes"), PurchaseOrderStatus::PoReceived},
        {QStringLiteral("po received"), PurchaseOrderStatus::PoReceived},
        {QStringLiteral("LOI recieved"), PurchaseOrderStatus::LoiReceived},
        {QStringLiteral("LOI Received"), PurchaseOrderStatus::LoiReceived},
        {QStringLiteral(""), PurchaseOrderStatus::AwaitingPo},
        {std::nullopt, PurchaseOrderStatus::AwaitingPo},
        {QStringLiteral("PO-1234"), PurchaseOrderStatus::AwaitingPo},
    };
    for (const StoredStatusCase& c : cases) {
        // The failure message substitutes a marker for an absent value, so it can be told from the
        // row that stores empty text.
        EXPECT_EQ(purchaseOrderStatusFromStored(c.stored), c.expected) << c.stored.value_or(QStringLiteral("<none>")).toStdString();
    }
    // Works from the stored text, not from a status, so old data is searched under the current
    // wording: "yes" is found as "PO Received".
    EXPECT_EQ(poStatusSearchLabel(QStringLiteral("yes")), QStringLiteral("PO Received"));
    EXPECT_EQ(poStatusSearchLabel(std::nullopt), QStringLiteral("Awaiting PO"));
}

// The stored texts are ones that the reader above understands: "PO Received" reads back as
// received, and "Awaiting PO" reads as awaiting. Changing a stored text needs the reader to change
// with it.
TEST(PurchaseOrderStatusText, EachStatusCarriesItsLabelStoredTextAndColour) {
    EXPECT_EQ(purchaseOrderStatusLabel(PurchaseOrderStatus::LoiReceived), QStringLiteral("LOI Received"));
    EXPECT_EQ(purchaseOrderStatusStoredText(PurchaseOrderStatus::PoReceived), QStringLiteral("PO Received"));
    EXPECT_EQ(purchaseOrderStatusStoredText(PurchaseOrderStatus::AwaitingPo), QStringLiteral("Awaiting PO"));
    EXPECT_EQ(purchaseOrderStatusColour(PurchaseOrderStatus::AwaitingPo), 0xFF20C7F4u);
    EXPECT_EQ(purchaseOrderStatusColour(PurchaseOrderStatus::LoiReceived), 0xFFF59E0Bu);
    EXPECT_EQ(purchaseOrderStatusColour(PurchaseOrderStatus::PoReceived), 0xFF22C55Eu);
}

} // namespace CORVANE_UNIT_ID
} // namespace
