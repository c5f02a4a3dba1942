// What the Projects panel lists and counts: status groups and their order, search matching, the
// live tenders and open leads, the chips' counts and headings, and when the no-match line shows.
#include "features/dashboard/domain/portfolio_panel_lists.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using corvane::preconstruction::PotentialLeadSummary;
using corvane::preconstruction::PreconstructionTenderSummary;
using corvane::projects::Project;
using corvane::projects::ProjectStatus;

namespace {
namespace CORVANE_UNIT_ID {

// Builds projects, tenders and leads with just the fields a case needs, runs them through the
// matching, sorting, counting and labelling functions, and ends with portfolioPanelLists, where
// filter, search and pipeline meet. Results are reduced to lists of names or statuses, so one
// comparison covers both the order and what was left out. Each test works on its own local data,
// so none depends on another having run.
Project listsProject(const char* name, ProjectStatus status, const char* client = nullptr) {
    Project project;
    // "Mill Lane School" gets the id "mill-lane-school"; names that differ only in case would
    // share an id.
    project.id = QString::fromUtf8(name).toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
    project.projectName = QString::fromUtf8(name);
    project.status = status;
    // Without a client the field stays unset, which is not the same as an empty text.
    if (client) {
        project.clientName = QString::fromUtf8(client);
    }
    return project;
}

// The status is given as its stored text, such as "approved_to_contact". Value and return date
// stay unset, so a test that needs them fills them in afterwards; a won tender without a project
// id stands for one still awaiting its project.
PreconstructionTenderSummary listsTender(const char* name, const char* status,
                                         std::optional<QString> wonProjectId = std::nullopt) {
    PreconstructionTenderSummary tender;
    tender.id = QString::fromUtf8(name);
    tender.name = QString::fromUtf8(name);
    tender.status = QString::fromUtf8(status);
    tender.wonProjectId = wonProjectId;
    return tender;
}

// Without an expected date the lead counts as undated, which decides its place in the sorted list.
PotentialLeadSummary listsLead(const char* name, const char* stage, const char* expected = nullptr) {
    PotentialLeadSummary lead;
    lead.id = QString::fromUtf8(name);
    lead.name = QString::fromUtf8(name);
    lead.stage = QString::fromUtf8(stage);
    if (expected) {
        lead.expectedTenderAt = DateTime::parse(QString::fromUtf8(expected));
    }
    return lead;
}

QStringList listsNames(const QList<Project>& projects) {
    QStringList names;
    for (const auto& project : projects) {
        names.append(project.projectName);
    }
    return names;
}

// Works for tenders and leads alike because both have a name field; a project calls it projectName
// and so needs the helper above.
template <typename T>
QStringList listsItemNames(const QList<T>& items) {
    QStringList names;
    for (const auto& item : items) {
        names.append(item.name);
    }
    return names;
}

QList<ProjectStatus> listsStatuses(const QList<ProjectStatusBucket>& buckets) {
    QList<ProjectStatus> statuses;
    for (const auto& bucket : buckets) {
        statuses.append(bucket.status);
    }
    return statuses;
}

TEST(PortfolioProjectsByStatus, groupsInTheFixedOrderSortsByCharacterCodeAndDropsEmptyStatuses) {
    const QList<Project> projects = {
        listsProject("beta", ProjectStatus::Completed), listsProject("Zulu", ProjectStatus::Active),
        listsProject("alpha", ProjectStatus::Active),   listsProject("Bravo", ProjectStatus::Active),
        listsProject("Hold", ProjectStatus::OnHold),    listsProject("Start", ProjectStatus::Planned),
    };
    const auto buckets = projectsByStatus(projects, QString());
    // On hold comes before completed here, whereas the status chips put it last. The two orders
    // are separate, so changing one must not change the other.
    EXPECT_EQ(listsStatuses(buckets), (QList<ProjectStatus>{ProjectStatus::Planned, ProjectStatus::Active,
                                                             ProjectStatus::OnHold, ProjectStatus::Completed}))
        << "no defects bucket without a defects project; on hold before completed";
    ASSERT_EQ(buckets.size(), 4);
    // By character code "B" (66) and "Z" (90) come before "a" (97); ignoring case would put
    // "alpha" first. Index 1 is the active bucket only because the check above has fixed the
    // number and order of the buckets.
    EXPECT_EQ(listsNames(buckets[1].projects), (QStringList{"Bravo", "Zulu", "alpha"})) << "capitals first";
}

TEST(PortfolioSearch, matchesTrimmedLowerCasedTextInNameJobClientAndAddress) {
    Project project = listsProject("Mill Lane School", ProjectStatus::Active);
    project.jobNumber = QStringLiteral("J-204");
    project.siteAddress = QStringLiteral("4 Harbour Road, Leith");
    // The copy keeps the name, job number and address, so a different answer for the same search
    // text can only come from the client.
    Project withClient = project;
    withClient.clientName = QStringLiteral("  Northgate Council ");
    // The search text is trimmed and compared without regard to case, and three spaces become
    // empty and match everything. A project without a client is searched under the label shown for
    // it, so "no client" finds the first project but not the one whose client is Northgate
    // Council.
    const struct {
        const Project* project;
        const char* search;
        bool matches;
    } cases[] = {
        {&project, "", true},
        {&project, "   ", true},
        {&project, "  MILL lane ", true},
        {&project, "j-204", true},
        {&project, "harbour", true},
        {&project, "no client", true},
        {&project, "client recorded", true},
        {&withClient, "no client", false},
        {&withClient, "northgate", true},
        {&project, "quarry", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(projectMatchesSearch(*c.project, QString::fromUtf8(c.search)), c.matches) << c.search;
    }
    Project bare = listsProject("Bare", ProjectStatus::Active);
    EXPECT_FALSE(projectMatchesSearch(bare, QStringLiteral("j-"))) << "a missing job number and address match nothing";

    PreconstructionTenderSummary tender = listsTender("Quay Flats", "pricing");
    tender.client = QStringLiteral("Harbour Trust");
    tender.workstream = QStringLiteral("Residential");
    PotentialLeadSummary lead = listsLead("Depot", "discovered");
    lead.client = QStringLiteral("Rail Co");
    lead.workstream = QStringLiteral("Infrastructure");
    // Each word is found in a different field: "quay" in the name, "harbour" in the client and
    // "resid" in the workstream.
    for (const char* search : {"quay", " HARBOUR ", "resid"}) {
        EXPECT_TRUE(tenderMatchesSearch(tender, QString::fromUtf8(search))) << search;
    }
    // Likewise for the lead, with name, client and workstream in that order; the blank after
    // "infra" has to be trimmed for it to match.
    for (const char* search : {"DEPOT", "rail", "infra "}) {
        EXPECT_TRUE(leadMatchesSearch(lead, QString::fromUtf8(search))) << search;
    }
    // Each word belongs to the other item, so a match here would mean the search accepts too much.
    EXPECT_FALSE(tenderMatchesSearch(tender, QStringLiteral("depot")));
    EXPECT_FALSE(leadMatchesSearch(lead, QStringLiteral("quay")));
}

TEST(PortfolioClientLabel, isTheTrimmedClientOrNoClientRecorded) {
    // A client of blanks only is treated as not recorded, as in the client groups. The same label
    // is what the search for "no client" finds.
    const struct {
        std::optional<QString> client;
        const char* label;
    } cases[] = {
        {std::nullopt, "No client recorded"},
        {QStringLiteral("   "), "No client recorded"},
        {QStringLiteral(" Acme Homes "), "Acme Homes"},
    };
    for (const auto& c : cases) {
        Project project = listsProject("P", ProjectStatus::Active);
        project.clientName = c.client;
        EXPECT_EQ(clientLabel(project), QString::fromUtf8(c.label));
    }
}

TEST(PortfolioContractTotal, takesContractElsePurchaseOrderElseTenderSumPerProject) {
    // The 9s stand in the fields that must be passed over: taking one of them, or adding it on
    // top, would change the total. The expected sum is 1000 + 250.5 + 40 = 1290.5, and the fourth
    // project adds nothing.
    Project contract = listsProject("A", ProjectStatus::Active);
    contract.contractValue = qint64(1000);
    contract.purchaseOrderValue = qint64(9);
    contract.originalTenderSum = qint64(9);
    Project order = listsProject("B", ProjectStatus::Active);
    order.purchaseOrderValue = 250.5;
    order.originalTenderSum = qint64(9);
    Project tender = listsProject("C", ProjectStatus::Active);
    tender.originalTenderSum = qint64(40);
    Project none = listsProject("D", ProjectStatus::Active);
    EXPECT_EQ(contractTotal({contract, order, tender, none}), Money::fromDecimalText(u"1290.5"));
    EXPECT_EQ(statusGroupSubtitle(4, contractTotal({contract, order, tender, none})),
              QStringLiteral("4 projects | GBP 1,290.50"));
    // With no value on any project the total is unset, which must read differently from a real
    // total of 0.00.
    EXPECT_EQ(statusGroupSubtitle(1, contractTotal({none})), QStringLiteral("1 project | Not set"))
        << "one project in the singular, no values as not set";
}

TEST(PortfolioTenders, listsLiveTendersByPriorityAndSplitsThemIntoTheTwoGroups) {
    // "Late" sorts before "early" by character code but has the later return date, so the order
    // expected below shows that dates come before names.
    PreconstructionTenderSummary late = listsTender("Late", "pricing");
    late.returnDate = DateTime::parse(QStringLiteral("2026-03-10T12:00:00Z"));
    PreconstructionTenderSummary early = listsTender("early", "submitted");
    early.returnDate = DateTime::parse(QStringLiteral("2026-02-01T12:00:00Z"));
    // Four of the seven are live: the one approved to contact, the one being priced, the submitted
    // one and the won one without a project. A won tender that has its project is left out, as are
    // the lost and the withdrawn ones.
    const QList<PreconstructionTenderSummary> tenders = {
        listsTender("Undated", "approved_to_contact"),
        late,
        early,
        listsTender("Won awaiting project", "won"),
        listsTender("Won with project", "won", QStringLiteral("p-1")),
        listsTender("Lost", "lost"),
        listsTender("Withdrawn", "withdrawn"),
    };
    const auto live = liveTenders(tenders, QString());
    EXPECT_EQ(listsItemNames(live), (QStringList{"early", "Late", "Undated", "Won awaiting project"}))
        << "dated first, then by name; linked, lost and withdrawn tenders appear nowhere";
    // The groups split the list already filtered, and together they hold each of its four tenders
    // once.
    EXPECT_EQ(listsItemNames(tenderingGroup(live)), (QStringList{"Late", "Undated"}));
    EXPECT_EQ(listsItemNames(submittedGroup(live)), (QStringList{"early", "Won awaiting project"}))
        << "a won tender without its project waits with the submitted ones";

    // The chips count from the full list and do their own filtering. They place the unlinked won
    // tender under tendering, while the panel lists it under submitted: 3 + 1 here against 2 + 2
    // in the groups. Both views still add up to four.
    const auto counts = portfolioChipCounts({}, tenders, {});
    EXPECT_EQ(counts.tendering, 3) << "the won tender awaiting its project counts as tendering";
    EXPECT_EQ(counts.submitted, 1);

    EXPECT_EQ(listsItemNames(liveTenders(tenders, QStringLiteral(" LATE "))), QStringList{"Late"});
    // The tender has no value yet, so the subtitle says so instead of showing a zero amount.
    EXPECT_EQ(tenderGroupSubtitle({late}), QStringLiteral("1 tender | Not set"));
    // The list built above holds copies, so setting values now affects only the subtitle check
    // that follows: 1500 + 500 = 2000.
    late.value = 1500;
    early.value = 500;
    EXPECT_EQ(tenderGroupSubtitle({late, early}), QStringLiteral("2 tenders | GBP 2,000.00"));
}

TEST(PortfolioLeads, showsOpenLeadsByExpectedDateWithUndatedLast) {
    // "Converted" has the earliest date of all, so it would lead the list if closed leads were not
    // removed.
    const QList<PotentialLeadSummary> leads = {
        listsLead("Undated", "qualified"),
        listsLead("Later", "pursuing", "2026-05-01T00:00:00Z"),
        listsLead("Sooner", "discovered", "2026-04-01T00:00:00Z"),
        listsLead("Converted", "converted", "2026-01-01T00:00:00Z"),
        listsLead("Dismissed", "dismissed"),
        listsLead("Also undated", "discovered"),
    };
    // The two undated leads keep the order they were given in; sorting them by name would put
    // "Also undated" first.
    EXPECT_EQ(listsItemNames(shownLeads(leads, QString())),
              (QStringList{"Sooner", "Later", "Undated", "Also undated"}));
    EXPECT_EQ(listsItemNames(shownLeads(leads, QStringLiteral("later"))), QStringList{"Later"});
    // Six leads less the converted and the dismissed one leaves four.
    EXPECT_EQ(portfolioChipCounts({}, {}, leads).leads, 4) << "only discovered, qualified and pursuing are open";

    // A lead without an estimate adds nothing, so 2500 and an unset value total 2,500.00. Only
    // when no lead has an estimate does the subtitle read "Not set".
    PotentialLeadSummary valued = listsLead("Valued", "discovered");
    valued.estimatedValue = 2500;
    EXPECT_EQ(leadGroupSubtitle({listsLead("One", "discovered")}), QStringLiteral("1 actionable opportunity | Not set"));
    EXPECT_EQ(leadGroupSubtitle({valued, listsLead("Two", "qualified")}),
              QStringLiteral("2 actionable opportunities | GBP 2,500.00"));
}

TEST(PortfolioChipCounts, countEveryPeriodProjectByStatusIncludingOnHold) {
    const QList<Project> period = {
        listsProject("A", ProjectStatus::Active), listsProject("B", ProjectStatus::Active),
        listsProject("H", ProjectStatus::OnHold), listsProject("C", ProjectStatus::Completed),
    };
    const auto counts = portfolioChipCounts(period, {}, {});
    // Two active, one on hold and one completed: the total includes the project on hold, although
    // the panel's list for all projects hides it.
    EXPECT_EQ(counts.allProjects, 4) << "on hold counts under all projects";
    EXPECT_EQ(counts.forStatus(ProjectStatus::Active), 2);
    EXPECT_EQ(counts.forStatus(ProjectStatus::OnHold), 1);
    EXPECT_EQ(counts.forStatus(ProjectStatus::Planned), 0);
    // The period has no planned or defects project, yet both must appear in the counts with 0, so
    // that the entries match the chips one for one.
    QList<ProjectStatus> order;
    for (const auto& [status, count] : counts.byStatus) {
        order.append(status);
    }
    EXPECT_EQ(order, statusChipOrder());
    EXPECT_EQ(statusChipOrder(), (QList<ProjectStatus>{ProjectStatus::Planned, ProjectStatus::Active,
                                                        ProjectStatus::DefectsPeriod, ProjectStatus::Completed,
                                                        ProjectStatus::OnHold}));
}

TEST(PortfolioLabels, nameChipsGroupsHeadingsAndStorageKeys) {
    // One status can be worded differently in each place: Planned is "Secured / Pre-start" on the
    // chip and the group but "Pre-start" in the heading, and the defects status is shortened only
    // on the chip. A change to one label therefore does not carry over to the others.
    EXPECT_EQ(statusChipLabel(ProjectStatus::Planned), QStringLiteral("Secured / Pre-start"));
    EXPECT_EQ(statusChipLabel(ProjectStatus::DefectsPeriod), QStringLiteral("Defects"));
    EXPECT_EQ(statusChipLabel(ProjectStatus::OnHold), projects::projectStatusLabel(ProjectStatus::OnHold));
    EXPECT_EQ(statusGroupTitle(ProjectStatus::Planned), QStringLiteral("Secured / Pre-start"));
    EXPECT_EQ(statusGroupTitle(ProjectStatus::DefectsPeriod), QStringLiteral("Defects Period"));

    // A heading takes its words from the pipeline or from the status, whichever is set, and names
    // all projects when neither is.
    const struct {
        std::optional<PortfolioPipeline> pipeline;
        std::optional<ProjectStatus> status;
        const char* heading;
    } headings[] = {
        {std::nullopt, std::nullopt, "Showing all projects"},
        {std::nullopt, ProjectStatus::Planned, "Showing Pre-start projects"},
        {std::nullopt, ProjectStatus::Active, "Showing Active projects"},
        {PortfolioPipeline::Leads, std::nullopt, "Showing Leads"},
        {PortfolioPipeline::Tendering, std::nullopt, "Showing Tendering"},
        {PortfolioPipeline::Submitted, std::nullopt, "Showing Tender submitted"},
    };
    for (const auto& h : headings) {
        EXPECT_EQ(portfolioFilterHeading(h.pipeline, h.status), QString::fromUtf8(h.heading));
    }
    // The key is built from the status and a "normal" or "search" ending, so the two modes have
    // separate entries. Changing any part of this text would leave values stored under the old key
    // unread.
    EXPECT_EQ(statusGroupStorageKey(ProjectStatus::Active, false), QStringLiteral("dashboard-status-active-normal"));
    EXPECT_EQ(statusGroupStorageKey(ProjectStatus::DefectsPeriod, true),
              QStringLiteral("dashboard-status-defectsPeriod-search"));
}

TEST(PortfolioPanelLists, choosesGroupsAndTheNoMatchLineForEachFilter) {
    const QList<Project> projects = {listsProject("Active one", ProjectStatus::Active),
                                     listsProject("Held", ProjectStatus::OnHold)};
    const QList<PreconstructionTenderSummary> tenders = {listsTender("Pricing", "pricing")};
    const QList<PotentialLeadSummary> leads = {listsLead("Lead", "discovered")};
    const QList<PreconstructionTenderSummary> noTenders;
    const QList<PotentialLeadSummary> noLeads;
    using P = PortfolioPipeline;
    // In every row the no-match line equals "there is something to show, but no group is visible".
    // With nothing at all, as in the row without projects and without the flag, the line stays
    // hidden too.
    const struct {
        const char* name;
        // These are the projects left after the caller's own filter: the on-hold row passes only
        // the held project along with its status. An unfiltered list that contains a held project
        // must still hide it.
        QList<Project> projects;
        // A chosen status hides the leads and tender groups, even though the tenders and leads are
        // still passed in.
        std::optional<ProjectStatus> status;
        // A chosen pipeline hides all status groups and leaves only its own group. If that one is
        // empty, as with tendering and no tenders, the no-match line appears instead.
        std::optional<P> pipeline;
        // When false, the tenders and leads passed in are ignored, both for the groups and for
        // deciding whether there is anything to show.
        bool preconstruction;
        QList<PreconstructionTenderSummary> tenders;
        QList<PotentialLeadSummary> leads;
        // "pric" is found in the tender "Pricing" but in neither project nor the lead, so only the
        // tendering group remains.
        const char* search;
        QList<ProjectStatus> groups;
        // The "anything" value does not depend on search or filter: it stays true for "zzz", and
        // for a single held project that no group shows. A single lead is enough to make it true
        // when there are no projects.
        bool leadsGroup, tendering, submitted, anything, noMatch;
    } cases[] = {
        {"all projects hides on hold", projects, {}, {}, true, tenders, leads, "",
         {ProjectStatus::Active}, true, true, false, true, false},
        {"the on-hold chip shows them", {projects[1]}, ProjectStatus::OnHold, {}, true, tenders, leads, "",
         {ProjectStatus::OnHold}, false, false, false, true, false},
        {"a pipeline shows no status group", projects, {}, P::Leads, true, tenders, leads, "",
         {}, true, false, false, true, false},
        {"tendering chosen with none being prepared", projects, {}, P::Tendering, true, noTenders, leads, "",
         {}, false, false, false, true, true},
        {"without the flag tenders and leads count for nothing", projects, {}, {}, false, tenders, leads, "",
         {ProjectStatus::Active}, false, false, false, true, false},
        {"without the flag and projects nothing shows", {}, {}, {}, false, tenders, leads, "",
         {}, false, false, false, false, false},
        {"a search matching only a tender", projects, {}, {}, true, tenders, leads, "pric",
         {}, false, true, false, true, false},
        {"a search matching nothing with projects", projects, {}, {}, true, tenders, leads, "zzz",
         {}, false, false, false, true, true},
        {"a status filter hides the pipeline", {projects[0]}, ProjectStatus::Active, {}, true, tenders, leads, "zzz",
         {}, false, false, false, true, true},
        {"a lead alone keeps the panel", {}, {}, {}, true, noTenders, leads, "",
         {}, true, false, false, true, false},
        {"only on hold with no pipeline left", {projects[1]}, {}, {}, true, noTenders, noLeads, "",
         {}, false, false, false, true, true},
    };
    for (const auto& c : cases) {
        // The input is filled by position, so this order must follow the order of its fields:
        // projects, status, pipeline, flag, tenders, leads, search.
        const auto lists = portfolioPanelLists({c.projects, c.status, c.pipeline, c.preconstruction, c.tenders,
                                                c.leads, QString::fromUtf8(c.search)});
        // The checks do not stop at a failure, so one run reports each wrong value in each row;
        // the row's name in the message tells which case it was.
        EXPECT_EQ(listsStatuses(lists.visibleGroups), c.groups) << c.name;
        EXPECT_EQ(lists.showLeadsGroup, c.leadsGroup) << c.name;
        EXPECT_EQ(lists.showTenderingGroup, c.tendering) << c.name;
        EXPECT_EQ(lists.showSubmittedGroup, c.submitted) << c.name;
        EXPECT_EQ(lists.anythingToShow, c.anything) << c.name;
        EXPECT_EQ(lists.showNoMatchLine, c.noMatch) << c.name;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
