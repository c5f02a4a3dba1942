// The dashboard's Projects panel used as a user would, offscreen: the search and the groups'
// open and closed states, the chips and headings, the pipeline links, the empty states, the lead
// rows at both widths and the taps that leave the dashboard.
#include "features/dashboard/presentation/portfolio_panel/lead_project_row.h"
#include "features/dashboard/presentation/portfolio_panel/multi_statement_project_row.h"
#include "features/dashboard/presentation/portfolio_panel/portfolio_group.h"
#include "features/dashboard/presentation/portfolio_panel/project_portfolio_panel.h"
#include "features/dashboard/presentation/portfolio_panel/status_filter_bar.h"
#include "features/dashboard/presentation/rows/dashboard_financial_statement_row.h"
#include "features/dashboard/presentation/rows/dashboard_project_row.h"

#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "shared/badges/status_badge.h"
#include "support/contrast.h"
#include "support/screenshot.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <any>
#include <memory>

namespace corvane::dashboard {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;
using corvane::testing::saveScreenshot;
using preconstruction::PotentialLeadSummary;
using preconstruction::PreconstructionTenderSummary;
using projects::Project;
using projects::ProjectStatus;

// Builds the Projects panel from a fixed set of projects, tenders and leads, drives it with clicks
// and key presses, and reads back its groups, chips, headings and rows. PanelWindow holds the
// panel together with the log its callbacks write to and the open states its groups share, and its
// interaction helpers end in settle so that later lookups meet the redrawn widgets. A status chip
// only asks for a filter through a callback, so a test answers by calling setInputs with the
// narrowed list. The lead row and the multi-statement row are also built alone, where their exact
// width matters.
Project panelProject(const QString& id, const QString& name, ProjectStatus status, qint64 contract = 0) {
    Project project;
    project.id = id;
    project.projectName = name;
    project.status = status;
    project.clientName = u"Harbour Trust"_s;
    project.jobNumber = u"J-"_s + id;
    project.siteAddress = u"1 Quay Street"_s;
    // Zero leaves the contract value unset. Quarry Yard is made this way, so the Active group's
    // two projects total GBP 250,000.00, the value of Mill Lane alone.
    if (contract > 0) {
        project.contractValue = contract;
    }
    return project;
}

// Every tender made here is worth 125,000, so a group's total tells how many were added up: two
// tenders read GBP 250,000.00.
PreconstructionTenderSummary panelTender(const QString& id, const QString& name, const QString& status) {
    PreconstructionTenderSummary tender;
    tender.id = id;
    tender.name = name;
    tender.status = status;
    tender.value = 125000;
    tender.client = u"Northgate Council"_s;
    return tender;
}

// Value, owner, contact and dates are left unset on purpose of the tests below, which read the
// texts shown in their place, such as "Value to confirm" in the row and "Not set" in the group's
// subtitle.
PotentialLeadSummary panelLead(const QString& id, const QString& name) {
    PotentialLeadSummary lead;
    lead.id = id;
    lead.name = name;
    lead.client = u"Rail Co"_s;
    lead.workstream = u"Infrastructure"_s;
    lead.stage = u"qualified"_s;
    return lead;
}

// Ids count from 0 and names from 1: three statements become s0 to s2, named Phase 1 to Phase 3.
// The id and status are copied from the project, so the summary agrees with the row it is shown
// in.
commercial::CommercialStatementSummary panelSummary(const Project& project, int statements) {
    commercial::CommercialStatementSummary summary;
    summary.projectId = project.id;
    summary.projectName = project.projectName;
    summary.projectStatus = project.status;
    summary.hasStatement = true;
    for (int index = 0; index < statements; ++index) {
        commercial::CommercialNamedStatementSummary statement;
        statement.id = u"s"_s + QString::number(index);
        statement.name = u"Phase "_s + QString::number(index + 1);
        summary.namedStatements.push_back(statement);
    }
    return summary;
}

// What the user opened, and what the panel asked of the content.
struct PanelLog {
    QStringList routes;
    // Holds the object passed with the latest route; each new route overwrites it, so it has to be
    // read before the next tap.
    std::any lastExtra;
    // An entry of nullopt is a request to clear the filter, which differs from an empty list,
    // where nothing was asked for at all.
    QList<std::optional<ProjectStatus>> statusFilters;
    QStringList statusChanges;
    QStringList leadActions;
    int addProject = 0;
};

// The counts and totals expected further down come from this set, so a change here moves many of
// them. Each callback holds the log by shared pointer, which keeps the log alive for as long as
// any callback can still write to it.
ProjectPortfolioPanelInputs panelInputs(const std::shared_ptr<PanelLog>& log, bool preconstruction = true) {
    ProjectPortfolioPanelInputs inputs;
    inputs.projects = {panelProject(u"p1"_s, u"Mill Lane"_s, ProjectStatus::Active, 250000),
                       panelProject(u"p2"_s, u"Quarry Yard"_s, ProjectStatus::Active),
                       panelProject(u"p3"_s, u"Dock Road"_s, ProjectStatus::Planned, 90000),
                       panelProject(u"p4"_s, u"Held Works"_s, ProjectStatus::OnHold)};
    // Starts equal to projects. The tests that narrow or empty projects to imitate a filter leave
    // this list whole, so the two can differ.
    inputs.periodProjects = inputs.projects;
    inputs.setStatusFilter = [log](std::optional<ProjectStatus> status) { log->statusFilters.append(status); };
    inputs.mayAddProjects = true;
    inputs.mayManagePreconstruction = preconstruction;
    // One tender for each case: t1 is being priced, t2 is submitted and t3 is won. The Tendering
    // chip counts t1 and t3, while the Tender submitted group lists t2 and t3.
    inputs.tenders = {panelTender(u"t1"_s, u"Quay Flats"_s, u"pricing"_s),
                      panelTender(u"t2"_s, u"Pier Offices"_s, u"submitted"_s),
                      panelTender(u"t3"_s, u"Won Depot"_s, u"won"_s)};
    inputs.leads = {panelLead(u"l1"_s, u"Station Depot"_s)};
    inputs.leadAction = [log](const PotentialLeadSummary& lead) { log->leadActions.append(lead.id); };
    inputs.addProject = [log] { ++log->addProject; };
    inputs.changeStatus = [log](const Project& project) { log->statusChanges.append(project.id); };
    return inputs;
}

// Records where a tap would lead instead of opening anything, so a test can check both the
// location and the object handed along with it.
DashboardRouteOpener panelRoutes(const std::shared_ptr<PanelLog>& log) {
    return [log](const QString& location, std::any extra) {
        log->routes.append(location);
        log->lastExtra = std::move(extra);
    };
}

// A panel in a window of the given width, laid out and shown.
struct PanelWindow {
    // Declared ahead of the panel that is built with it. Members are destroyed in reverse order,
    // so the panel goes first.
    ProviderContainer container;
    std::shared_ptr<PanelLog> log = std::make_shared<PanelLog>();
    // Kept outside the panel so that a second panel can be given the same states and show the
    // groups as they were left.
    std::shared_ptr<PortfolioGroupOpenStates> openStates = std::make_shared<PortfolioGroupOpenStates>();
    std::unique_ptr<ProjectPortfolioPanel> panel;

    PanelWindow(int width, const std::function<void(ProjectPortfolioPanelInputs&)>& adjust = {}) {
        auto inputs = panelInputs(log);
        // The adjustment runs before the panel exists, so it shapes the first build and not a
        // later redraw. Without one the function is empty and is skipped.
        if (adjust) {
            adjust(inputs);
        }
        panel = std::make_unique<ProjectPortfolioPanel>(std::move(inputs), container, panelRoutes(log), openStates);
        wanted = width;
        panel->resize(width, 900);
        panel->show();
        settle();
    }

    // Lets replaced parts go and gives the panel the height its content asks at its width.
    void settle() {
        // processEvents does not by itself deliver the deletions queued by deleteLater here, so
        // they are sent explicitly. Without that step findChildren could still return widgets that
        // a redraw has replaced. The height is asked for only after they are gone.
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const int height = panel->heightForWidth(panel->width());
        // heightForWidth gives a negative number when the widget has no such rule, and the size
        // hint is used instead. The new height needs another round of events before positions can
        // be read.
        panel->resize(panel->width(), height > 0 ? height : panel->sizeHint().height());
        QApplication::processEvents();
    }

    // isVisibleTo asks whether a group would show whenever the panel does, so groups hidden by a
    // search or a chip are left out without depending on the state of the window itself.
    QList<PortfolioGroup*> groups() const {
        QList<PortfolioGroup*> shown;
        for (auto* group : panel->findChildren<PortfolioGroup*>()) {
            if (group->isVisibleTo(panel.get())) {
                shown.append(group);
            }
        }
        return shown;
    }

    // Gives null when no shown group has the title, so it also serves to check that a group is
    // absent. Calls that go straight on to header() or isOpen() need the group to be there.
    PortfolioGroup* group(const QString& title) const {
        for (auto* group : groups()) {
            if (group->title() == title) {
                return group;
            }
        }
        return nullptr;
    }

    // The titles keep the order in which findChildren meets the groups, so the comparisons in the
    // tests cover the sequence as well as the set.
    QStringList groupTitles() const {
        QStringList titles;
        for (auto* group : groups()) {
            titles.append(group->title());
        }
        return titles;
    }

    QStringList chipTexts() const {
        QStringList texts;
        for (auto* chip : panel->filterBar()->chips()) {
            texts.append(chip->text());
        }
        return texts;
    }

    // The count is part of the text that is matched: with one lead the chip is "Leads 1", and a
    // search for "Leads" alone finds nothing.
    DashboardStatusChip* chip(const QString& text) const {
        for (auto* chip : panel->filterBar()->chips()) {
            if (chip->text() == text) {
                return chip;
            }
        }
        return nullptr;
    }

    // Returns the field even while it is hidden, which lets the empty-state tests check that it is
    // not visible.
    QLineEdit* search() const { return panel->findChild<QLineEdit*>(u"projectPortfolioSearch"_s); }

    // Looks among the widgets of one type and name for the first that is not hidden. A null result
    // therefore means either that none exists or that none is on view.
    template <typename T>
    T* shown(const QString& name) const {
        for (auto* widget : panel->findChildren<T*>(name)) {
            if (widget->isVisibleTo(panel.get())) {
                return widget;
            }
        }
        return nullptr;
    }

    void tap(QWidget* widget) {
        // A failed ASSERT leaves this helper only and the calling test goes on, so a test that
        // needs the widget afterwards has to check it itself.
        ASSERT_NE(widget, nullptr);
        // The click lands 8 pixels from the left edge at half height, not in the middle of the
        // widget.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
        settle();
    }

    // The keys arrive one at a time and are added to what the field already holds, so a test
    // clears the field before it types another search.
    void type(const QString& text) {
        search()->setFocus();
        QTest::keyClicks(search(), text);
        settle();
    }

    // Selecting the text and pressing Backspace empties the field in a single edit, through the
    // same key handling a user would go through.
    void clearSearch() {
        search()->selectAll();
        QTest::keyClick(search(), Qt::Key_Backspace);
        settle();
    }

    void resizeTo(int width) {
        // The wanted width is noted before the resize so that look can tell when the panel refused
        // it, for example because its content has a larger minimum width. The old height stays
        // until settle works out the new one.
        wanted = width;
        panel->resize(width, panel->height());
        settle();
    }

    // Saves what the user sees; nothing may push the panel wider than its place.
    void look(const QString& name) {
        settle();
        EXPECT_EQ(panel->width(), wanted) << name.toStdString();
        saveScreenshot(panel.get(), name);
    }

    // Saves the panel at each of the widths a desktop gives it, then returns to the current one.
    void lookAtEachWidth(const QString& name) {
        const int current = wanted;
        for (int width : {1750, 1200, 860}) {
            resizeTo(width);
            look(name + u"_"_s + QString::number(width));
        }
        resizeTo(current);
    }

    // The width last asked for, as opposed to the one the panel took.
    int wanted = 0;
};

// A group has two open states, one for normal viewing and one for searching. Active is opened in
// the first and Secured / Pre-start closed in the second, and each has to come back when its mode
// returns.
TEST(ProjectPortfolioPanelSearch, typingOpensTheGroupsAndClearingItRestoresEachGroupsOwnState) {
    PanelWindow window(1200);
    ASSERT_NE(window.group(u"Active"_s), nullptr);
    EXPECT_FALSE(window.group(u"Active"_s)->isOpen()) << "groups start closed without a search";
    EXPECT_EQ(window.group(u"Active"_s)->body(), nullptr) << "rows are made only when a group opens";
    window.tap(window.group(u"Active"_s)->header());
    EXPECT_TRUE(window.group(u"Active"_s)->isOpen());

    // The search ignores capitals and outer spaces: "  ROAD " finds Dock Road.
    window.type(u"  ROAD "_s);
    EXPECT_EQ(window.groupTitles(), QStringList{u"Secured / Pre-start"_s}) << "only Dock Road matches";
    EXPECT_TRUE(window.group(u"Secured / Pre-start"_s)->isOpen()) << "a search opens the groups";
    window.tap(window.group(u"Secured / Pre-start"_s)->header());
    EXPECT_FALSE(window.group(u"Secured / Pre-start"_s)->isOpen());

    window.clearSearch();
    EXPECT_TRUE(window.group(u"Active"_s)->isOpen()) << "the group opened before the search";
    EXPECT_FALSE(window.group(u"Secured / Pre-start"_s)->isOpen());

    // A different word from the first search, yet the group is still closed: the state belongs to
    // searching as such and not to one search text.
    window.type(u"dock"_s);
    EXPECT_FALSE(window.group(u"Secured / Pre-start"_s)->isOpen()) << "closed while searching, so it stays closed";
    EXPECT_EQ(window.panel->searchText(), u"dock"_s);

    // The page keeps the states: a panel built again shows each group as it was left.
    window.clearSearch();
    // This second panel is never shown, so its groups are taken directly from findChildren instead
    // of through the visibility check in groups().
    ProjectPortfolioPanel again(panelInputs(window.log), window.container, panelRoutes(window.log), window.openStates);
    for (auto* group : again.findChildren<PortfolioGroup*>()) {
        if (group->title() == u"Active"_s) {
            EXPECT_TRUE(group->isOpen());
        }
    }
}

TEST(ProjectPortfolioPanelSearch, matchesClientsAndTendersAndLeadsAlikeAndSaysWhenNothingMatches) {
    PanelWindow window(1200);
    window.type(u"no client"_s);
    EXPECT_TRUE(window.groupTitles().isEmpty()) << "every project here has a client";
    window.clearSearch();

    // Northgate Council is the client of the three tenders, while the projects belong to Harbour
    // Trust and the lead to Rail Co. So two tender groups remain, and no project or lead group.
    window.type(u"northgate"_s);
    EXPECT_EQ(window.groupTitles(), (QStringList{u"Tendering"_s, u"Tender submitted"_s}));
    EXPECT_EQ(window.shown<QLabel>(u"projectPortfolioNoMatch"_s), nullptr) << "matching tenders are something to show";
    window.clearSearch();

    // Nothing in the projects, tenders or leads contains this text; the message appears only when
    // none of them has a match, as the northgate search above shows.
    window.type(u"zzz"_s);
    ASSERT_NE(window.shown<QLabel>(u"projectPortfolioNoMatch"_s), nullptr);
    EXPECT_EQ(window.shown<QLabel>(u"projectPortfolioNoMatch"_s)->text(), u"No projects match that search or status."_s);
    EXPECT_TRUE(window.search()->isVisibleTo(window.panel.get())) << "projects pass the filters, so the field stays";
    window.lookAtEachWidth(u"dashboard_projects_panel_no_match"_s);
}

// Follows one user through the chips. A status filter is held by the content and a pipeline by the
// panel, and choosing one has to drop the other so that a single chip is selected at a time.
TEST(ProjectPortfolioPanelChips, countSelectAndHeadTheListAsTheUserChooses) {
    PanelWindow window(1200);
    // The 4 under all projects is two active, one planned and one on hold. The planned project is
    // the one counted as Secured / Pre-start.
    EXPECT_EQ(window.chipTexts(),
              (QStringList{u"All projects 4"_s, u"Leads 1"_s, u"Tendering 2"_s, u"Tender submitted 1"_s,
                           u"Secured / Pre-start 1"_s, u"Active 2"_s, u"Defects 0"_s, u"Completed 0"_s,
                           projects::projectStatusLabel(ProjectStatus::OnHold) + u" 1"_s}))
        << "the won tender awaiting its project counts as tendering";
    EXPECT_TRUE(window.chip(u"All projects 4"_s)->isSelected());
    EXPECT_EQ(window.panel->filterBar()->heading(), u"Showing all projects"_s);
    EXPECT_EQ(window.groupTitles(),
              (QStringList{u"Leads"_s, u"Tendering"_s, u"Tender submitted"_s, u"Secured / Pre-start"_s, u"Active"_s}))
        << "on hold counts under all projects but has no group there";
    EXPECT_EQ(window.group(u"Active"_s)->subtitle(), u"2 projects | GBP 250,000.00"_s);
    EXPECT_EQ(window.group(u"Tender submitted"_s)->subtitle(), u"2 tenders | GBP 250,000.00"_s)
        << "the won tender is listed with the submitted one";
    EXPECT_EQ(window.group(u"Leads"_s)->subtitle(), u"1 actionable opportunity | Not set"_s);

    // The content answers a status chip by drawing the panel with the filter set.
    window.tap(window.chip(u"Active 2"_s));
    ASSERT_EQ(window.log->statusFilters.size(), 1);
    EXPECT_EQ(window.log->statusFilters.last(), ProjectStatus::Active);
    auto active = panelInputs(window.log);
    active.statusFilter = ProjectStatus::Active;
    // Imitates what the content would send back for the filter: p1 and p2, the two active
    // projects. Tenders and leads are still in the inputs, so their groups vanish because of the
    // filter and not for lack of data.
    active.projects = {active.projects[0], active.projects[1]};
    window.panel->setInputs(active);
    window.settle();
    EXPECT_EQ(window.panel->filterBar()->heading(), u"Showing Active projects"_s);
    EXPECT_TRUE(window.chip(u"Active 2"_s)->isSelected());
    EXPECT_EQ(window.groupTitles(), QStringList{u"Active"_s}) << "no pipeline group under a status filter";

    window.tap(window.chip(u"Tendering 2"_s));
    EXPECT_EQ(window.log->statusFilters.last(), std::nullopt) << "a pipeline clears the status filter";
    // These inputs carry no status filter and say nothing of a pipeline. The heading below proves
    // that the panel keeps its own choice of Tendering when new inputs arrive.
    window.panel->setInputs(panelInputs(window.log));
    window.settle();
    EXPECT_EQ(window.panel->filterBar()->heading(), u"Showing Tendering"_s);
    EXPECT_TRUE(window.chip(u"Tendering 2"_s)->isSelected());
    EXPECT_FALSE(window.chip(u"All projects 4"_s)->isSelected());
    EXPECT_EQ(window.groupTitles(), QStringList{u"Tendering"_s});
    auto* link = window.shown<QPushButton>(u"projectPortfolioPipelineLink"_s);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), u"Tender tools"_s);
    window.tap(link);
    EXPECT_EQ(window.log->routes.last(), u"/pre-construction"_s);
    window.lookAtEachWidth(u"dashboard_projects_panel_tendering"_s);

    window.tap(window.chip(u"Tender submitted 1"_s));
    EXPECT_EQ(window.panel->filterBar()->heading(), u"Showing Tender submitted"_s);
    EXPECT_EQ(window.groupTitles(), QStringList{u"Tender submitted"_s});
    EXPECT_EQ(window.shown<QPushButton>(u"projectPortfolioPipelineLink"_s)->text(), u"Tender tools"_s);
    window.lookAtEachWidth(u"dashboard_projects_panel_submitted"_s);

    window.tap(window.chip(u"Leads 1"_s));
    EXPECT_EQ(window.panel->filterBar()->heading(), u"Showing Leads"_s);
    EXPECT_EQ(window.groupTitles(), QStringList{u"Leads"_s});
    // The link is looked up again after each chip, because a redraw may have replaced the button
    // and left the earlier pointer dangling.
    link = window.shown<QPushButton>(u"projectPortfolioPipelineLink"_s);
    EXPECT_EQ(link->text(), u"View and manage leads"_s);
    window.tap(link);
    EXPECT_EQ(window.log->routes.last(), u"/pre-construction?section=leads"_s);
    window.lookAtEachWidth(u"dashboard_projects_panel_leads"_s);

    window.tap(window.chip(u"All projects 4"_s));
    // Going back to all projects clears the pipeline, and the link that belongs to it goes too.
    EXPECT_EQ(window.panel->selectedPipeline(), std::nullopt);
    EXPECT_EQ(window.panel->filterBar()->heading(), u"Showing all projects"_s);
    EXPECT_EQ(window.shown<QPushButton>(u"projectPortfolioPipelineLink"_s), nullptr);
}

TEST(ProjectPortfolioPanelChips, tenderingWithNoTenderBeingPreparedSaysNothingMatches) {
    PanelWindow window(1200, [](ProjectPortfolioPanelInputs& inputs) {
        // The submitted tender is counted under its own chip and the lost one does not count as
        // tendering, which brings the Tendering chip to 0.
        inputs.tenders = {panelTender(u"t2"_s, u"Pier Offices"_s, u"submitted"_s),
                          panelTender(u"t9"_s, u"Lost Lot"_s, u"lost"_s)};
    });
    EXPECT_EQ(window.chip(u"Tendering 0"_s) != nullptr, true) << window.chipTexts().join(u", "_s).toStdString();
    window.tap(window.chip(u"Tendering 0"_s));
    EXPECT_TRUE(window.groupTitles().isEmpty());
    ASSERT_NE(window.shown<QLabel>(u"projectPortfolioNoMatch"_s), nullptr);
    // The four projects are still in the inputs, so the search field stays although the chosen
    // pipeline is empty.
    EXPECT_TRUE(window.search()->isVisibleTo(window.panel.get()));
}

TEST(ProjectPortfolioPanelChips, withoutPreconstructionNoPipelineElementShows) {
    // Tenders and leads stay in the inputs and the permission alone is taken away, so whatever
    // disappears does so because of the permission.
    PanelWindow window(1200, [](ProjectPortfolioPanelInputs& inputs) { inputs.mayManagePreconstruction = false; });
    // The nine chips lose the three pipeline ones: Leads, Tendering and Tender submitted.
    EXPECT_EQ(window.chipTexts().size(), 6) << window.chipTexts().join(u", "_s).toStdString();
    EXPECT_EQ(window.chipTexts().first(), u"All projects 4"_s);
    EXPECT_EQ(window.chip(u"Leads 1"_s), nullptr);
    EXPECT_EQ(window.groupTitles(), (QStringList{u"Secured / Pre-start"_s, u"Active"_s}));
    EXPECT_EQ(window.shown<QPushButton>(u"projectPortfolioPipelineLink"_s), nullptr);
    window.type(u"northgate"_s);
    EXPECT_TRUE(window.groupTitles().isEmpty()) << "the tenders are not searched either";
    EXPECT_NE(window.shown<QLabel>(u"projectPortfolioNoMatch"_s), nullptr);
    window.clearSearch();
    for (int width : {1750, 1200, 860}) {
        window.resizeTo(width);
        window.look(u"dashboard_projects_panel_member_%1"_s.arg(width));
    }
}

TEST(ProjectPortfolioPanelChips, theBarSitsBesideTheHeadingFrom860AndWrapsBelowIt) {
    PanelWindow window(1750);
    auto* bar = window.panel->filterBar();
    EXPECT_TRUE(bar->isWide());
    EXPECT_DOUBLE_EQ(bar->chipScale(), 1.0) << "nine chips fit two thirds of 1,710 pixels";
    const auto* row = bar->findChild<QWidget*>(u"dashboardStatusChipRow"_s);
    // The extra pixel allows for rounding, since the integer division drops the fraction of two
    // thirds.
    EXPECT_LE(row->width(), bar->width() * 2 / 3 + 1);
    // QRect::right() is the last column inside the rectangle, so a row flush with the bar's edge
    // ends at its width less one.
    EXPECT_EQ(row->geometry().right(), bar->width() - 1) << "right-aligned";
    window.look(u"dashboard_projects_panel_admin_1750"_s);

    window.resizeTo(1200);
    window.settle();
    EXPECT_TRUE(bar->isWide());
    // With the same 40 pixels of padding as at 1,750, the bar is 1,160 wide and leaves the chips
    // 773, too little for nine at full size.
    EXPECT_LT(bar->chipScale(), 1.0) << "scaled down to two thirds of the width";
    EXPECT_LE(row->width(), bar->width() * 2 / 3 + 1);
    window.look(u"dashboard_projects_panel_admin_1200"_s);

    // The bar's own width decides, inside the panel's padding.
    const int padding = window.panel->width() - bar->width();
    // The padding is added so that the bar, and not the panel, comes to exactly 860. One pixel
    // less below is the first width at which the chips wrap.
    window.resizeTo(860 + padding);
    window.settle();
    EXPECT_EQ(bar->width(), 860);
    EXPECT_TRUE(bar->isWide());
    window.resizeTo(859 + padding);
    window.settle();
    EXPECT_FALSE(bar->isWide());
    EXPECT_GT(row->geometry().top(), bar->findChild<QLabel*>(u"dashboardStatusFilterHeading"_s)->geometry().bottom());
    EXPECT_LE(row->width(), bar->width()) << "the chips wrap, none lies beyond the bar";
    // Here 860 is the panel's own width, so the bar inside it is narrower than the break and the
    // picture shows the wrapped chips.
    window.resizeTo(860);
    window.look(u"dashboard_projects_panel_admin_860"_s);
}

// At a narrow bar (the dashboard at 960x640 gives it about 700 pixels) every chip shows whole, at
// its full size, on rows under the heading; none is left out of view to the right.
TEST(ProjectPortfolioPanelChips, belowThe860EveryChipShowsWholeOnRowsUnderTheHeading) {
    PanelWindow window(1200);
    auto* bar = window.panel->filterBar();
    const int padding = window.panel->width() - bar->width();
    const auto* heading = bar->findChild<QLabel*>(u"dashboardStatusFilterHeading"_s);
    // The three widths all lie under the break, from just below it down to a very narrow bar.
    for (const int width : {840, 700, 420}) {
        window.resizeTo(width + padding);
        window.settle();
        ASSERT_FALSE(bar->isWide()) << width;
        QList<QRect> placed;
        for (auto* chip : bar->chips()) {
            // Chips are children of a row inside the bar, so their corners are mapped to the bar
            // before they are compared with it or with each other.
            const QRect inBar(chip->mapTo(bar, QPoint(0, 0)), chip->size());
            EXPECT_TRUE(bar->rect().contains(inBar)) << chip->text().toStdString() << " at " << width;
            // visibleRegion leaves out whatever a parent cuts off. Lying within the bar's
            // rectangle would not alone prove that the whole chip can be seen.
            EXPECT_TRUE(chip->visibleRegion().boundingRect() == chip->rect()) << chip->text().toStdString() << " at " << width;
            EXPECT_GT(inBar.top(), heading->geometry().bottom()) << chip->text().toStdString();
            // A chip as large as its size hint has not been scaled down, unlike those in a wide
            // bar that is short of room.
            EXPECT_EQ(chip->size(), chip->sizeHint()) << "full size: " << chip->text().toStdString();
            // Each chip is compared with those placed before it, which covers every pair once.
            for (const QRect& other : placed) {
                EXPECT_FALSE(other.intersects(inBar)) << chip->text().toStdString() << " at " << width;
            }
            placed.append(inBar);
        }
        EXPECT_GT(placed.last().top(), placed.first().top()) << "the nine chips take more than one row at " << width;
    }
    window.resizeTo(700 + padding);
    window.look(u"dashboard_projects_panel_admin_700"_s);
}

TEST(ProjectPortfolioPanelEmpty, showsTheFirstProjectStateWithItsButtonOnlyToThoseWhoMayAddProjects) {
    for (const bool mayAdd : {true, false}) {
        PanelWindow window(1200, [mayAdd](ProjectPortfolioPanelInputs& inputs) {
            inputs.projects.clear();
            inputs.periodProjects.clear();
            inputs.tenders.clear();
            inputs.leads.clear();
            // The flag tells a workspace that has no projects from one whose filters let none
            // through. With empty lists but no flag, the panel shows the filter message, as the
            // next test does.
            inputs.workspaceWithoutProjects = true;
            inputs.mayAddProjects = mayAdd;
        });
        auto* title = window.shown<QLabel>(u"dashboardEmptyStateTitle"_s);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), u"Your portfolio is ready for its first project"_s);
        EXPECT_FALSE(window.search()->isVisibleTo(window.panel.get()));
        auto* add = window.shown<QPushButton>(u"dashboardEmptyStateAction"_s);
        // The button has to exist exactly when adding is allowed; a disabled or hidden one would
        // not do for the member, since shown() would still return a disabled one.
        EXPECT_EQ(add != nullptr, mayAdd);
        if (add) {
            EXPECT_EQ(add->text(), u"Add first project"_s);
            window.tap(add);
            EXPECT_EQ(window.log->addProject, 1);
        }
        for (int width : {1750, 1200, 860}) {
            window.resizeTo(width);
            window.look(u"dashboard_projects_panel_first_project_%1_%2"_s.arg(mayAdd ? u"admin"_s : u"member"_s).arg(width));
        }
    }
}

TEST(ProjectPortfolioPanelEmpty, showsTheFilterStateWhenNothingPassesTheFiltersAndKeepsTheSearch) {
    PanelWindow window(1200);
    // The text is typed while the projects still pass the filters, because the field is hidden as
    // soon as the emptied inputs arrive.
    window.type(u"zzz"_s);
    auto cleared = panelInputs(window.log);
    // The projects are emptied but workspaceWithoutProjects is left alone, which leads to the
    // filter message and to no button, although adding is allowed.
    cleared.projects.clear();
    window.panel->setInputs(cleared);
    window.settle();
    auto* title = window.shown<QLabel>(u"dashboardEmptyStateTitle"_s);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), u"No projects match the current dashboard filters"_s);
    EXPECT_EQ(window.shown<QPushButton>(u"dashboardEmptyStateAction"_s), nullptr);
    EXPECT_FALSE(window.search()->isVisibleTo(window.panel.get())) << "the field hides";
    EXPECT_EQ(window.panel->searchText(), u"zzz"_s) << "and its text stays in force";
    for (int width : {1750, 1200, 860}) {
        window.resizeTo(width);
        window.look(u"dashboard_projects_panel_filtered_out_%1"_s.arg(width));
    }
}

TEST(ProjectPortfolioPanelRows, openTheProjectOrStartTheStatusChange) {
    PanelWindow window(1200, [](ProjectPortfolioPanelInputs& inputs) {
        // The completed project has to be appended before the summaries are filled in, since
        // last() below is meant to be p5. Index 0 remains p1.
        inputs.projects.append(panelProject(u"p5"_s, u"Finished Hall"_s, ProjectStatus::Completed));
        inputs.commercialSummaries.insert(u"p1"_s, panelSummary(inputs.projects[0], 3));
        inputs.commercialSummaries.insert(u"p5"_s, panelSummary(inputs.projects.last(), 2));
    });
    window.tap(window.group(u"Active"_s)->header());
    auto* multi = window.shown<DashboardMultiStatementProjectRow>(u"dashboardMultiStatementProjectRow"_s);
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->project().id, u"p1"_s);
    // The row draws two strips at most here, even though p1 has a third statement. The border
    // belongs to the second strip and divides it from the first.
    ASSERT_EQ(multi->strips().size(), 2) << "three statements show two strips";
    EXPECT_FALSE(multi->strips()[0]->hasTopBorder());
    EXPECT_TRUE(multi->strips()[1]->hasTopBorder());
    for (auto* strip : multi->strips()) {
        EXPECT_EQ(strip->height(), 86);
    }
    EXPECT_LE(multi->geometry().right(), window.panel->width()) << "the row stays inside the panel";
    EXPECT_TRUE(multi->stripsScroll()) << "at 1,200 pixels the figures scroll sideways beside the identity";
    EXPECT_EQ(multi->statusBadge()->toolTip(), u"Change project status"_s);

    // The badge is tapped before the row, while no route has been recorded yet, so an empty list
    // proves that the click did not reach the row as well.
    window.tap(multi->statusBadge());
    EXPECT_EQ(window.log->statusChanges, QStringList{u"p1"_s});
    EXPECT_TRUE(window.log->routes.isEmpty()) << "the badge does not open the project";

    window.tap(multi);
    ASSERT_EQ(window.log->routes, QStringList{u"/projects/p1"_s});
    // The pointer form of any_cast gives null for another type. Checking it first avoids the
    // exception the value form on the next line would throw.
    ASSERT_NE(std::any_cast<Project>(&window.log->lastExtra), nullptr);
    EXPECT_EQ(std::any_cast<Project>(window.log->lastExtra).id, u"p1"_s) << "the project is handed along";

    DashboardProjectRow* single = nullptr;
    // Of the two active projects, p1 has its own multi-statement row, so p2 is the one row this
    // loop can find.
    for (auto* row : window.group(u"Active"_s)->findChildren<DashboardProjectRow*>()) {
        single = row;
    }
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->project().id, u"p2"_s);
    window.tap(single);
    EXPECT_EQ(window.log->routes.last(), u"/projects/p2"_s);
    window.tap(single->statusBadge());
    EXPECT_EQ(window.log->statusChanges, (QStringList{u"p1"_s, u"p2"_s})) << "the single row's badge starts it too";
    // The two routes are p1 and p2 from the taps on the rows; the tap on the badge has added none.
    EXPECT_EQ(window.log->routes.size(), 2);

    window.tap(window.group(u"Completed"_s)->header());
    EXPECT_EQ(window.group(u"Completed"_s)->findChildren<DashboardMultiStatementProjectRow*>().size(), 0)
        << "a completed project with two statements gets the single row";
    EXPECT_EQ(window.group(u"Completed"_s)->findChildren<DashboardProjectRow*>().size(), 1);
    window.look(u"dashboard_projects_panel_rows_1200"_s);

    // The panel is made wider than 1,750 to leave room for its padding around the row. The
    // expected width of the left block is worked out from the row's real width, so the check holds
    // on either side of the limit.
    window.resizeTo(1750 + 80);
    window.settle();
    EXPECT_EQ(multi->leftBlockWidth(), multi->width() >= 1750 ? 600 : 470);
}

TEST(ProjectPortfolioPanelRows, theMultiStatementBadgeExplainsWhenStatusMayNotChange) {
    ProviderContainer container;
    auto log = std::make_shared<PanelLog>();
    const Project project = panelProject(u"p1"_s, u"Mill Lane"_s, ProjectStatus::Active);
    DashboardMultiStatementProjectRow row(project, panelSummary(project, 2), std::nullopt, std::nullopt,
                                          panelRoutes(log));
    // Exactly 1,750 is the narrowest row with the 600-pixel left block; the check at 1,749 further
    // down gets 470.
    row.resize(1750, row.height());
    row.show();
    QApplication::processEvents();
    EXPECT_EQ(row.statusBadge()->toolTip(), u"Admin or Manager access is required to change project status."_s);
    EXPECT_EQ(row.leftBlockWidth(), 600);
    // Nothing was passed in that could start a status change. The click must then do nothing, and
    // in particular must not open the project.
    QTest::mouseClick(row.statusBadge(), Qt::LeftButton);
    EXPECT_TRUE(log->routes.isEmpty());
    row.resize(1749, row.height());
    QApplication::processEvents();
    // Makes sure the row really shrank. A larger minimum width would hold it at its old size and
    // the next check would say nothing about the limit.
    EXPECT_EQ(row.width(), 1749);
    EXPECT_EQ(row.leftBlockWidth(), 470);
    const auto* job = row.findChild<QLabel*>(u"dashboardMultiStatementJob"_s);
    EXPECT_EQ(job->text(), u"Job no. J-p1"_s);
}

TEST(PotentialLeadProjectRowLayout, standsOnOneLineFrom900PixelsAndWrapsBelow) {
    auto log = std::make_shared<PanelLog>();
    PotentialLeadSummary lead = panelLead(u"l1"_s, u"Station Depot"_s);
    // A name of spaces alone counts as no contact, so the contact line checked below is not made
    // at all.
    lead.latestActionContactName = u"   "_s;
    // The card's padding is 16 on each side: 932 leaves 900 inside.
    PotentialLeadProjectRow row(lead, {}, panelRoutes(log));
    row.resize(932, 200);
    row.show();
    QApplication::processEvents();
    EXPECT_TRUE(row.isWide());
    ASSERT_NE(row.openButton(), nullptr);
    EXPECT_EQ(row.openButton()->toolTip(), u"Open lead opportunity"_s);
    QTest::mouseClick(row.openButton(), Qt::LeftButton);
    EXPECT_EQ(log->routes, QStringList{u"/pre-construction?section=leads&lead=l1"_s});
    EXPECT_EQ(row.updateButton(), nullptr) << "no update link without the lead action";
    saveScreenshot(&row, u"dashboard_lead_row_900"_s);

    QStringList values;
    // The fields are listed in order as label and value. The last one has no value text of its
    // own, because the follow-up is shown in separate labels that are checked next.
    for (auto* field : row.findChildren<LeadOpportunityField*>()) {
        values.append(field->label() + u": "_s + field->valueText());
    }
    EXPECT_EQ(values, (QStringList{u"EXPECTED TENDER: Tender date not known"_s, u"PROJECT VALUE: Value to confirm"_s,
                                   u"CONTACT: Contact route to confirm"_s, u"OWNER: Unassigned"_s,
                                   u"LATEST FOLLOW-UP: "_s}));
    EXPECT_EQ(row.findChild<QLabel*>(u"leadLatestFollowUpAction"_s)->text(),
              u"Not contacted \u00B7 qualification required"_s);
    EXPECT_EQ(row.findChild<QLabel*>(u"leadLatestFollowUpContact"_s), nullptr) << "a blank contact shows no line";
    EXPECT_EQ(row.findChild<QLabel*>(u"leadLatestFollowUpNext"_s)->text(), u"Next follow-up \u00B7 Not scheduled"_s);

    // Taking off the 32 pixels of padding leaves 899, one short of the single line.
    row.resize(931, 200);
    QApplication::processEvents();
    // Removes the parts of the wide layout that wait for deletion. Otherwise their fields would
    // still be found below and the list of widths would be too long.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(row.isWide());
    EXPECT_EQ(row.openButton(), nullptr) << "no chevron when wrapped";
    QList<int> widths;
    for (auto* field : row.findChildren<LeadOpportunityField*>()) {
        widths.append(field->width());
    }
    // Once wrapped, each field has a fixed width, in the same order as the labels above: tender
    // date, value, contact, owner and follow-up.
    EXPECT_EQ(widths, (QList<int>{230, 360, 360, 360, 520}));
    row.resize(931, row.heightForWidth(931) > 0 ? row.heightForWidth(931) : row.sizeHint().height());
    QApplication::processEvents();
    saveScreenshot(&row, u"dashboard_lead_row_899"_s);
    // The point lies within the 16 pixels of padding, so the click falls on the card itself and
    // not on a field or button.
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(log->routes.last(), u"/pre-construction?section=leads&lead=l1"_s) << "a tap on the card opens the lead";
}

TEST(PotentialLeadProjectRowLayout, showsTheLatestActionAndStartsTheUpdate) {
    // Fixes the time zone so that the dates shown do not depend on the machine. At 10:00 UTC in
    // February and early March it is the same day in London.
    const corvane::testing::ZoneScope london("Europe/London");
    auto log = std::make_shared<PanelLog>();
    PotentialLeadSummary lead = panelLead(u"l2"_s, u"Canal Bridge"_s);
    lead.estimatedValue = 480000;
    lead.ownerName = u"Priya Shah"_s;
    lead.latestActionSummary = u"Spoke to the client"_s;
    // The outer spaces are there to be trimmed: the line reads "Contact · Dan Reid".
    lead.latestActionContactName = u"  Dan Reid "_s;
    lead.expectedTenderAt = DateTime::parse(u"2026-03-04T10:00:00Z"_s);
    lead.nextFollowUpAt = DateTime::parse(u"2026-02-20T10:00:00Z"_s);
    PotentialLeadProjectRow row(lead, [log](const PotentialLeadSummary& l) { log->leadActions.append(l.id); },
                                panelRoutes(log));
    row.resize(1200, 200);
    row.show();
    QApplication::processEvents();
    EXPECT_EQ(row.findChild<QLabel*>(u"leadLatestFollowUpContact"_s)->text(), u"Contact \u00B7 Dan Reid"_s);
    EXPECT_EQ(row.findChild<QLabel*>(u"leadLatestFollowUpNext"_s)->text(), u"Next follow-up \u00B7 20 Feb 2026"_s);
    const auto fields = row.findChildren<LeadOpportunityField*>();
    // The indexes below follow the fixed order of the fields: 0 is the tender date, 1 the value
    // and 3 the owner. Stopping here on a wrong count avoids reading past the list.
    ASSERT_EQ(fields.size(), 5);
    EXPECT_EQ(fields[0]->valueText(), u"4 Mar 2026"_s);
    EXPECT_EQ(fields[1]->valueText(), u"GBP 480,000.00"_s);
    EXPECT_EQ(fields[3]->valueText(), u"Priya Shah"_s);
    ASSERT_NE(row.updateButton(), nullptr);
    EXPECT_EQ(row.updateButton()->text(), u"Update action"_s);
    QTest::mouseClick(row.updateButton(), Qt::LeftButton);
    EXPECT_EQ(log->leadActions, QStringList{u"l2"_s});
    EXPECT_TRUE(log->routes.isEmpty()) << "the link does not open the lead";
}

TEST(PotentialLeadProjectRowLayout, aLongLeadNameShowsWholeLinesWithinItsTwoLines) {
    auto log = std::make_shared<PanelLog>();
    const PotentialLeadSummary lead =
        panelLead(u"l3"_s, u"Riverside Quarter Phase Two Mixed Use Residential Tower, Podium Retail Units, "
                           "Basement Car Park and Public Realm Improvements with Highway Works"_s);
    PotentialLeadProjectRow row(lead, {}, panelRoutes(log));
    // Wide and wrapped rows alike.
    for (const int width : {1400, 1000, 900, 600}) {
        // The 200 is a temporary height. The row first has to lay itself out for the new width
        // before it can say how tall it needs to be.
        row.resize(width, 200);
        row.show();
        QApplication::processEvents();
        // Going from 1,000 to 900 crosses the limit of 932, where the row changes its layout.
        // Parts of the old layout must be gone before the name label is looked up again.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        row.resize(width, row.heightForWidth(width) > 0 ? row.heightForWidth(width) : row.sizeHint().height());
        QApplication::processEvents();
        auto* name = row.findChild<QLabel*>(u"potentialLeadName"_s);
        ASSERT_NE(name, nullptr) << width;
        EXPECT_EQ(name->text(), lead.name) << "the whole name stays the label's text";
        EXPECT_LE(name->heightForWidth(name->width()), name->height())
            << width << ": the lines it lays out are taller than the label, so they are clipped";
        // Two lines of the label's font plus 4 pixels to spare. Together with the check above,
        // this means the name is neither cut through a line nor given a third one.
        EXPECT_LE(name->height(), name->fontMetrics().lineSpacing() * 2 + 4) << width;
        saveScreenshot(&row, u"dashboard_lead_row_long_name_%1"_s.arg(width));
    }
}

// The white card in the dark dashboard: its update link is a plain link, not the theme's filled
// button behind the teal text.
TEST(PotentialLeadProjectRowLayout, everyTextReadsOnTheCardInTheApplicationsTheme) {
    auto log = std::make_shared<PanelLog>();
    QWidget window;
    CorvaneTheme::apply(&window, CorvaneTheme::dark());
    // The row is created inside the themed window, so its texts and link are under the dark
    // theme's influence while the card stays white.
    auto* row = new PotentialLeadProjectRow(panelLead(u"l4"_s, u"Station Depot"_s),
                                            [log](const PotentialLeadSummary& l) { log->leadActions.append(l.id); },
                                            panelRoutes(log), &window);
    window.resize(1240, 200);
    row->setGeometry(0, 0, 1240, 200);
    window.show();
    QApplication::processEvents();
    // The update link is the text most at risk, so the test stops if it is missing instead of
    // passing without having looked at it.
    ASSERT_NE(row->updateButton(), nullptr);
    EXPECT_EQ(corvane::testing::unreadableTexts(row, u"dashboard_lead_row_dark_theme"_s), "");
}

TEST(ProjectPortfolioPanelPipeline, opensTheLeadAndTenderGroupsWithTheirRows) {
    PanelWindow window(1750);
    EXPECT_FALSE(window.group(u"Leads"_s)->isOpen()) << "the pipeline groups start closed";
    EXPECT_FALSE(window.group(u"Tendering"_s)->isOpen());
    // Rows are made when a group opens, so the lead row can be looked up only after this tap.
    window.tap(window.group(u"Leads"_s)->header());
    window.tap(window.group(u"Tender submitted"_s)->header());
    auto* lead = window.shown<PotentialLeadProjectRow>(u"potentialLeadProjectRow"_s);
    ASSERT_NE(lead, nullptr);
    window.tap(lead);
    EXPECT_EQ(window.log->routes.last(), u"/pre-construction?section=leads&lead=l1"_s);
    // The button is there because the panel's inputs include a lead action, which the row receives
    // from the panel.
    ASSERT_NE(lead->updateButton(), nullptr);
    QTest::mouseClick(lead->updateButton(), Qt::LeftButton);
    EXPECT_EQ(window.log->leadActions, QStringList{u"l1"_s});
    window.look(u"dashboard_projects_panel_admin_open_1750"_s);

    // Station Depot, the single lead, is the only entry containing this word, so the tender and
    // project groups drop out.
    window.type(u"station"_s);
    EXPECT_EQ(window.groupTitles(), QStringList{u"Leads"_s});
    EXPECT_TRUE(window.group(u"Leads"_s)->isOpen()) << "kept open across the redraw";
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::dashboard
