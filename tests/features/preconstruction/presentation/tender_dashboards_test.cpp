/*
 * Checks the tender dashboards at three depths: the plain functions that lay out rows and word
 * their status, a project dashboard widget standing alone in a frame, and the whole
 * IntelligencePage. The page runs first as a preview with demonstration tenders, then signed in
 * against a test backend where the stored rows and events are read back with SQL. Clicks go
 * through the visible widgets, and the results arrive asynchronously, so the tests poll with
 * waitFor before they look. Pages that a step would open are replaced by small coroutines placed
 * in the shared tables tenderModulePages() and tenderStageOperations(). Those tables and the app
 * config outlive a single test, so they have to be put back afterwards.
 */
#include "features/design/presentation/tender_workflow_row.h"
#include "features/design/presentation/workflow_step_status_button.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page.h"
#include "features/preconstruction/presentation/tender_dashboards/project_dashboard.h"
#include "features/preconstruction/presentation/tender_dashboards/submitted_dashboard.h"
#include "features/preconstruction/presentation/tender_dashboards/tender_modules.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace corvane::preconstruction {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::waitFor;
using corvane::testing::waitForDialog;

// Navigator that goes nowhere: it records the addresses asked for and keeps answering with the
// location it was built with. The live tests use that location to tell the page which tender to
// open.
class StackNavigator : public PageNavigator {
public:
    explicit StackNavigator(QString location) : m_location(std::move(location)) {}
    void go(const QString& location, std::any) override { visited << location; }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return m_location; }
    // Finishes without suspending, so code awaiting the pushed page resumes at once, as if the
    // user had come straight back.
    QCoro::Task<void> pushAndWait(QString location, std::any) override {
        pushed << location;
        co_return;
    }
    QStringList visited;
    QStringList pushed;

private:
    QString m_location;
};

// Collects label texts in the order findChildren walks the widget tree. isVisible() needs the
// ancestors to be shown too, so the list stays empty until the window itself is shown, and labels
// of a dashboard already hidden for replacement don't count.
QStringList texts(QWidget* root, const char* name) {
    QStringList found;
    for (QLabel* label : root->findChildren<QLabel*>(QString::fromLatin1(name))) {
        if (label->isVisible()) {
            found << label->text();
        }
    }
    return found;
}

// First visible widget of that name, or nullptr. Several widgets may share a name, as the list
// rows do, so the first one in tree order stands for the top of the list.
QWidget* shown(QWidget* root, const char* name) {
    for (QWidget* widget : root->findChildren<QWidget*>(QString::fromLatin1(name))) {
        if (widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// Leaves out hidden rows, so while the page swaps one dashboard for the next the count isn't
// doubled by the old rows. The order is the tree order, which the tests read as the order on
// screen when they take the first and last numbers.
QList<design::TenderWorkflowRow*> shownRows(QWidget* root) {
    QList<design::TenderWorkflowRow*> rows;
    for (design::TenderWorkflowRow* row : root->findChildren<design::TenderWorkflowRow*>()) {
        if (row->isVisible()) {
            rows << row;
        }
    }
    return rows;
}

// Looks once and doesn't wait; nullptr means the step isn't showing at this moment. The pointer is
// good only until the page rebuilds its dashboard, so look the row up again after anything that
// changes the tender.
design::TenderWorkflowRow* rowOf(QWidget* root, const QString& key) {
    for (design::TenderWorkflowRow* row : shownRows(root)) {
        if (row->step().stepKey == key) {
            return row;
        }
    }
    return nullptr;
}

// The step's row once it shows: the page builds its dashboard again on every change, and the new
// rows show a turn of the event loop after the old ones were hidden.
design::TenderWorkflowRow* shownRowOf(QWidget* root, const QString& key) {
    design::TenderWorkflowRow* row = nullptr;
    // The result of waitFor can be ignored because the predicate assigns row on each try: after a
    // timeout it still holds nullptr from the last one.
    waitFor([&] { return (row = rowOf(root, key)) != nullptr; });
    return row;
}

// Clicks the step's row as a user does once it shows; false when it never did.
bool clickRow(QWidget* root, const QString& key) {
    design::TenderWorkflowRow* row = shownRowOf(root, key);
    if (!row) {
        return false;
    }
    // The click goes to the inner row() widget, not to the TenderWorkflowRow that was looked up.
    QTest::mouseClick(row->row(), Qt::LeftButton);
    return true;
}

// A tender that differs between tests only by its status. Fields not set here keep their defaults,
// so a test that needs a team or exceptions adds them itself.
TenderRecord tenderIn(TenderWorkStatus status) {
    TenderRecord tender;
    tender.id = QStringLiteral("preview-table-tender");
    tender.name = QStringLiteral("Canal Works");
    tender.client = QStringLiteral("Canal Trust");
    tender.status = status;
    // QDateTime without a zone means local time, so this is noon wherever the test runs.
    tender.returnDate = DateTime::fromQDateTime(QDateTime(QDate(2026, 11, 2), QTime(12, 0)));
    return tender;
}

// Joins the two parallel lists of the layout into text such as "04 Tender documents", padding the
// number to two digits with a zero. The number is read from the layout and not counted from the
// index, because the numbering can have a gap.
QStringList numbered(const ProjectDashboardLayout& layout) {
    QStringList rows;
    for (int i = 0; i < layout.rows.size(); ++i) {
        rows << QStringLiteral("%1 %2").arg(layout.numbers[i], 2, 10, QLatin1Char('0')).arg(layout.rows[i].title);
    }
    return rows;
}

// The status is all the progress label needs, so the other fields stay at their defaults.
design::DesignRecord designRecord(design::DesignRecordStatus status) {
    design::DesignRecord record;
    record.status = status;
    return record;
}

// Row count and last number are separate facts. A traditional route with its flag set still has 12
// layout rows, but they end at 13: number 04 is left free, "Tender documents" moves to 05, and the
// dashboard fills the gap with its own design block.
TEST(TenderDashboardRows, theRouteRowDecidesTwelveThirteenOrFourteenNumberedRows) {
    const TenderRecord tender = tenderIn(TenderWorkStatus::estimating);
    const struct {
        std::optional<TenderRouteRow> route;
        int rows;
        QString fourth;
        QString last;
    } cases[] = {
        {std::nullopt, 12, QStringLiteral("04 Tender documents"), QStringLiteral("12 Tender submitted")},
        {TenderRouteRow{QStringLiteral("traditional"), false, {}}, 12, QStringLiteral("04 Tender documents"), QStringLiteral("12 Tender submitted")},
        {TenderRouteRow{QStringLiteral("traditional"), true, {}}, 12, QStringLiteral("05 Tender documents"), QStringLiteral("13 Tender submitted")},
        {TenderRouteRow{QStringLiteral("designBuild"), false, {}}, 14, QStringLiteral("04 Tender documents"),
         QStringLiteral("14 Award / move to delivery")},
    };
    for (const auto& c : cases) {
        // The empty list says that the design records were loaded and there are none. That differs
        // from std::nullopt, which is tried further down.
        const ProjectDashboardLayout layout = projectDashboardLayout(tender, c.route, QList<design::DesignRecord>{}, {});
        const QStringList rows = numbered(layout);
        // Must be an ASSERT: the at() calls below need the rows to exist.
        ASSERT_EQ(rows.size(), c.rows) << rows.join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(rows.at(1), QStringLiteral("02 Project Health Check"));
        EXPECT_EQ(rows.at(3), c.fourth);
        EXPECT_EQ(rows.last(), c.last);
    }
    const ProjectDashboardLayout designBuild =
        projectDashboardLayout(tender, TenderRouteRow{QStringLiteral("designBuild"), false, {}}, QList<design::DesignRecord>{}, {});
    // Positions count from 0 and numbers from 1, so index 6 is row 07.
    EXPECT_EQ(numbered(designBuild).at(6), QStringLiteral("07 Design Management Register"));
    // The design team step carries a "design:" prefix because the ordinary team step at index 4
    // already owns the key "team". Rows and stored exceptions are looked up by key, so the two
    // must stay apart.
    EXPECT_EQ(designBuild.rows.at(6).key, QStringLiteral("design:team"));
    EXPECT_EQ(designBuild.rows.at(4).key, QStringLiteral("team")) << "access keeps the team key";
    EXPECT_EQ(designBuild.rows.at(13).key, QStringLiteral("award_move_to_delivery"));
    EXPECT_EQ(designBuild.rows.at(6).statusLabel, QStringLiteral("To complete"));
    const TenderRouteRow route{QStringLiteral("designBuild"), false, {}};
    // Without a list of records the label admits that progress is unknown, where the empty list
    // above gave "To complete".
    EXPECT_EQ(projectDashboardLayout(tender, route, std::nullopt, {}).rows.at(6).statusLabel, QStringLiteral("Progress unavailable"));
    const QList<design::DesignRecord> five{designRecord(design::DesignRecordStatus::Open), designRecord(design::DesignRecordStatus::Revise),
                                           designRecord(design::DesignRecordStatus::Approved), designRecord(design::DesignRecordStatus::Complete),
                                           designRecord(design::DesignRecordStatus::Approved)};
    EXPECT_EQ(projectDashboardLayout(tender, route, five, {}).rows.at(6).statusLabel, QStringLiteral("2 open \u00b7 5 records"));
}

TEST(TenderDashboardRows, eachStepReadsTheTendersFactsUnderItsStoredStatus) {
    // Gives the subtitle and the completed flag of one step on the layout without a route. An
    // unknown key gives an empty subtitle and false, so a step that vanished shows up as a failed
    // comparison.
    const auto subtitleOf = [](const TenderRecord& tender, const QString& key) {
        for (const TenderModuleDefinition& row : projectDashboardLayout(tender, std::nullopt, QList<design::DesignRecord>{}, {}).rows) {
            if (row.key == key) {
                return std::make_pair(row.subtitle, row.completed);
            }
        }
        return std::make_pair(QString(), false);
    };
    // The tender's status alone moves this step: tenderRequested leaves it open with a prompt,
    // received completes it and changes the wording.
    EXPECT_EQ(subtitleOf(tenderIn(TenderWorkStatus::tenderRequested), QStringLiteral("tender_documents")),
              std::make_pair(QStringLiteral("Request and record tender issue"), false));
    EXPECT_EQ(subtitleOf(tenderIn(TenderWorkStatus::received), QStringLiteral("tender_documents")),
              std::make_pair(QStringLiteral("Documents received and controlled"), true));
    TenderRecord team = tenderIn(TenderWorkStatus::estimating);
    team.teamAllocated = true;
    // One member takes the singular "1 team member", three take the plural.
    team.teamMemberCount = 1;
    EXPECT_EQ(subtitleOf(team, QStringLiteral("team")).first, QStringLiteral("1 team member allocated with mobile access"));
    team.teamMemberCount = 3;
    EXPECT_EQ(subtitleOf(team, QStringLiteral("team")).first, QStringLiteral("3 team members allocated with mobile access"));

    // A step set aside with its older bare note: "Not required" until the map loads, then "N/A".
    TenderRecord isv = tenderIn(TenderWorkStatus::estimating);
    isv.workflowExceptions = {{QStringLiteral("step:isv:status"), QStringLiteral("na")}, {QStringLiteral("isv"), QStringLiteral("Client supplied survey")}};
    EXPECT_EQ(subtitleOf(isv, QStringLiteral("isv")), std::make_pair(QStringLiteral("Not required \u00b7 Client supplied survey"), true));
    design::TenderWorkflowStep step;
    step.stepKey = QStringLiteral("isv");
    step.subtitle = QStringLiteral("Not required \u00b7 Client supplied survey");
    step.completed = true;
    step.notRequired = true;
    // With an empty exceptions map the view has only the step's own notRequired flag to go by. The
    // wide status text then reads "Not required"; the same step with the map given below reads
    // "N/A".
    const design::TenderWorkflowRowView before = design::tenderWorkflowRowView(step, {});
    EXPECT_EQ(PreconstructionWorkflowRow::wideStatusText({1, {}, {}, {}, before.done, before.notRequired, before.statusLabel}),
              QStringLiteral("Not required"));
    EXPECT_EQ(design::tenderWorkflowRowView(step, isv.workflowExceptions).statusLabel, QStringLiteral("N/A"));

    // A programme marked prepared but stored open: no tick.
    design::TenderWorkflowStep programme;
    programme.stepKey = QStringLiteral("programme");
    programme.completed = true;
    // The stored status wins over the tender's own fact: completed is true, yet "open" under
    // step:programme:status takes the tick away and the label falls back to "To complete".
    const design::TenderWorkflowRowView open =
        design::tenderWorkflowRowView(programme, {{QStringLiteral("step:programme:status"), QStringLiteral("open")}});
    EXPECT_FALSE(open.done);
    EXPECT_EQ(open.statusLabel, QStringLiteral("To complete"));
    // Documents set aside with a note.
    design::TenderWorkflowStep documents;
    documents.stepKey = QStringLiteral("tender_documents");
    documents.subtitle = QStringLiteral("Documents received and controlled");
    // The opposite case: the step isn't completed, but the stored "na" makes it done. Its note is
    // added to the subtitle after a middle dot and doesn't replace it.
    const design::TenderWorkflowRowView na = design::tenderWorkflowRowView(
        documents, {{QStringLiteral("step:tender_documents:status"), QStringLiteral("na")},
                    {QStringLiteral("step:tender_documents:note"), QStringLiteral("Issued by e-mail only")}});
    EXPECT_TRUE(na.done);
    EXPECT_EQ(na.statusLabel, QStringLiteral("N/A"));
    EXPECT_EQ(na.description, QStringLiteral("Documents received and controlled \u00b7 Issued by e-mail only"));

    // The milestone handed to the health check page follows the status: 2 while estimating, 3 once
    // submitted, 4 when won. The live test below sees the 2 arrive at the page.
    EXPECT_EQ(healthCheckMilestone(TenderWorkStatus::estimating), 2);
    EXPECT_EQ(healthCheckMilestone(TenderWorkStatus::submitted), 3);
    EXPECT_EQ(healthCheckMilestone(TenderWorkStatus::won), 4);
    EXPECT_EQ(journalEventLabel(QStringLiteral("submitted_tender_follow_up")), QStringLiteral("Client follow-up"));
    // These two event types are stored with the tender but kept out of the journal. The live
    // journal test seeds both and expects neither on screen.
    EXPECT_FALSE(isJournalEvent(QStringLiteral("update")));
    EXPECT_FALSE(isJournalEvent(QStringLiteral("tender_controls_updated")));
    // The address carries the return time without an offset, so the zone has to be fixed before
    // the local noon is built. London is on UTC in November, so 12:00 stays 12:00. The space in "t
    // 1" and the colons of the time must come out percent-encoded.
    const corvane::testing::ZoneScope london("Europe/London");
    EXPECT_EQ(tenderProcurementAddress(QStringLiteral("p1"), QStringLiteral("t 1"),
                                       DateTime::fromQDateTime(QDateTime(QDate(2026, 11, 2), QTime(12, 0)))),
              QStringLiteral("/projects/p1/procurement-schedule?tender=t%201&returnAt=2026-11-02T12%3A00%3A00"));
}

// Runs the dashboard without the page around it, once per route. This covers what the layout
// function can't show: the design block that takes number 04 and the controls below the rows.
TEST(TenderDashboardLayouts, designAndBuildShowsFourteenRowsAndItsDesignControlsAndContractorDesignItsDesignBlockAtFour) {
    ProviderContainer container;
    const TenderRecord tender = tenderIn(TenderWorkStatus::internalReview);
    for (const bool designBuild : {true, false}) {
        QWidget frame;
        CorvaneTheme::apply(&frame, CorvaneTheme::dark());
        auto* layout = new QVBoxLayout(&frame);
        // The flag is the reverse of designBuild, so the second pass is the traditional route with
        // contractor design, the case whose layout skips number 04.
        const TenderRouteRow route{designBuild ? QStringLiteral("designBuild") : QStringLiteral("traditional"), !designBuild, {}};
        // The frame is the parent and deletes the dashboard at the end of each pass, before the
        // container it refers to goes away.
        auto* dashboard = new PreconstructionProjectDashboard(container, tender, route, {}, &frame);
        layout->addWidget(dashboard);
        frame.resize(1240, designBuild ? 1180 : 1100);
        // The lookups count only visible widgets, so the frame must be shown before anything is
        // checked.
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        // 13 on the second pass is the layout's 12 rows plus the design row drawn at 04.
        ASSERT_TRUE(waitFor([&] { return shownRows(&frame).size() == (designBuild ? 14 : 13); })) << shownRows(&frame).size();
        auto* advance = qobject_cast<QPushButton*>(shown(&frame, "tenderAdvance"));
        // The tender is in internal review, the status whose next move is to submit; the preview
        // test ties this label to that status as well.
        EXPECT_TRUE(advance->text().endsWith(QStringLiteral("Submit tender")));
        QStringList numbers;
        for (design::TenderWorkflowRow* row : shownRows(&frame)) {
            numbers << row->row()->numberText() + QStringLiteral(" ") + row->step().title;
        }
        if (designBuild) {
            EXPECT_EQ(numbers.at(6), QStringLiteral("07 Design Management Register"));
            EXPECT_EQ(numbers.last(), QStringLiteral("14 Award / move to delivery"));
            EXPECT_EQ(texts(&frame, "tenderDesignThroughoutHeading"), QStringList{QStringLiteral("Throughout design and delivery")});
            // findChildren counts hidden buttons too, unlike texts(), so this checks that exactly
            // two exist and not that they are showing.
            EXPECT_EQ(frame.findChildren<QPushButton*>(QStringLiteral("tenderDesignKindButton")).size(), 2);
            EXPECT_EQ(texts(&frame, "tenderTwoStageLine").size(), 1);
            QStringList keys;
            for (design::WorkflowStepStatusButton* button : frame.findChildren<design::WorkflowStepStatusButton*>()) {
                // Compact status buttons are passed over. The ones left must be those of the two
                // design controls, in this order.
                if (!button->isCompact()) {
                    keys << button->stepKey();
                }
            }
            EXPECT_EQ(keys, (QStringList{QStringLiteral("design:meeting"), QStringLiteral("design:change")}));
        } else {
            EXPECT_TRUE(numbers.contains(QStringLiteral("04 Design Management Register"))) << numbers.join(", ").toStdString();
            EXPECT_EQ(numbers.last(), QStringLiteral("13 Tender submitted"));
            EXPECT_TRUE(texts(&frame, "tenderDesignThroughoutHeading").isEmpty());
        }
        corvane::testing::saveScreenshot(&frame, designBuild ? QStringLiteral("tender-dashboard-design-build")
                                                             : QStringLiteral("tender-dashboard-contractor-design"));
    }
}

// Runs the page with its last argument false, the preview with three demonstration tenders. No
// client, user or workspace is put into the container, so these tests need no backend.
class PreviewDashboards : public ::testing::Test {
protected:
    void SetUp() override {
        CorvaneTheme::apply(&page, CorvaneTheme::dark());
        page.resize(1280, 900);
        page.show();
        // A failed ASSERT in SetUp makes gtest skip the test body, so a test starts only with the
        // page exposed and its three tenders loaded.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        ASSERT_TRUE(waitFor([&] { return page.controller().tenders().size() == 3; }));
    }

    // Opens the first tender of the list the user's way: its row; gives the tender opened.
    TenderRecord openFirst(PreconstructionSection section) {
        page.controller().setSection(section);
        QWidget* first = nullptr;
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and can't be
        // used in a function that returns one. On failure the function gives an empty record, and
        // the callers assert that its id isn't empty.
        EXPECT_TRUE(waitFor([&] {
            first = shown(&page, "tenderListRow");
            return first != nullptr;
        }));
        if (!first) {
            return {};
        }
        QTest::mouseClick(first, Qt::LeftButton);
        // Waits for the controller and the screen together: the selection alone doesn't prove that
        // the dashboard has been drawn.
        EXPECT_TRUE(waitFor([&] { return page.controller().selectedTender() != nullptr && !texts(&page, "tenderPlaceName").isEmpty(); }));
        const TenderRecord* opened = page.controller().selectedTender();
        if (!opened) {
            return {};
        }
        EXPECT_EQ(texts(&page, "tenderPlaceName"), QStringList{opened->name});
        // Returned as a copy, so it keeps the tender's state at opening while the page goes on
        // changing its own record.
        return *opened;
    }

    // The order of these members matters: the page holds on to the container and the navigator, so
    // they are built before it and destroyed after it.
    ProviderContainer container;
    StackNavigator navigator{QStringLiteral("/pre-construction-preview")};
    IntelligencePage page{container, &navigator, false};
};

// Walks the steps on one page in sequence, each building on the state left by the last. The snack
// bar text is the sign that a step has run, so each message is waited for before the next click.
TEST_F(PreviewDashboards, aTenderOpensOnItsTwelveRowDashboardAndItsStepsRunThePagesOperations) {
    const TenderRecord first = openFirst(PreconstructionSection::tenders);
    ASSERT_FALSE(first.id.isEmpty());
    ASSERT_TRUE(waitFor([&] { return shownRows(&page).size() == 12; }));
    QStringList numbers;
    for (design::TenderWorkflowRow* row : shownRows(&page)) {
        numbers << row->row()->numberText();
    }
    EXPECT_EQ(numbers.first(), QStringLiteral("01"));
    EXPECT_EQ(numbers.last(), QStringLiteral("12"));
    EXPECT_EQ(texts(&page, "tenderDashboardCaption"), QStringList{QStringLiteral("PRE-CONSTRUCTION DASHBOARD")});
    EXPECT_TRUE(texts(&page, "tenderDashboardFacts").at(0).contains(QStringLiteral(" \u00b7 Return ")));
    auto* advance = qobject_cast<QPushButton*>(shown(&page, "tenderAdvance"));
    ASSERT_TRUE(advance);
    EXPECT_EQ(advance->text().endsWith(QStringLiteral("Submit tender")), first.status == TenderWorkStatus::internalReview);
    // The description stands right of the title, not over it.
    auto* title = shownRows(&page).at(0)->findChild<QWidget*>(QStringLiteral("workflowStepTitle"));
    auto* description = shownRows(&page).at(0)->findChild<QWidget*>(QStringLiteral("workflowStepDescription"));
    // x() and geometry() are both measured from the parent's corner, so the description may start
    // at the title's right edge but not left of it.
    EXPECT_GE(description->x(), title->geometry().right());
    corvane::testing::saveScreenshot(&page, QStringLiteral("tender-dashboard-twelve-rows"));

    // The preview has no document workspace and no procurement.
    ASSERT_TRUE(clickRow(&page, QStringLiteral("tender_documents")));
    EXPECT_TRUE(waitFor([&] { return corvane::testing::snackBarText(&page) == QStringLiteral("The tender document workspace is not available yet."); }));
    ASSERT_TRUE(clickRow(&page, QStringLiteral("tender_procurement_schedule")));
    EXPECT_TRUE(waitFor([&] {
        return corvane::testing::snackBarText(&page) == QStringLiteral("Tender procurement is available on the connected company workspace.");
    }));
    // Procurement answered with a message and asked the navigator for no address; the live test
    // expects one pushed address instead.
    EXPECT_TRUE(navigator.pushed.isEmpty());
    // A demonstration tender has no planning project to check.
    ASSERT_TRUE(clickRow(&page, QStringLiteral("project_health_check")));
    EXPECT_TRUE(waitFor([&] { return corvane::testing::snackBarText(&page) == QStringLiteral("Could not open the health check. Please retry."); }, 15000));

    // "Mark ISV complete" stores without opening anything.
    ASSERT_TRUE(clickRow(&page, QStringLiteral("isv")));
    QDialog* dialog = waitForDialog(&page, "initialSiteVisitDialog");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("initialSiteVisitText"))->text().startsWith(first.name + QStringLiteral("\n\n")));
    corvane::testing::saveScreenshotOver(&page, dialog, QStringLiteral("tender-isv-dialog"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("initialSiteVisitComplete")), Qt::LeftButton);
    // The controller is polled and not the stored copy in first, which never changes.
    ASSERT_TRUE(waitFor([&] { return page.controller().selectedTender() && page.controller().selectedTender()->isvCompleted; }));
    EXPECT_TRUE(waitFor([&] { return corvane::testing::snackBarText(&page) == first.name + QStringLiteral(": Initial Site Visit marked complete."); }));

    // The programme page returns: the preview marks it prepared without storing.
    int programmeOpened = 0;
    // Takes the place of the programme page and returns at once, as if the user had looked and
    // come back. It runs without suspending, so its references to the locals are used only during
    // the call.
    tenderModulePages().programmeSetup = [&](ProviderContainer&, PageNavigator&, TenderRecord, std::optional<QString>,
                                             QString back) -> QCoro::Task<void> {
        ++programmeOpened;
        // The way back is made from the tender's id, not from the navigator's location, which is
        // /pre-construction-preview here.
        EXPECT_EQ(back, QStringLiteral("/pre-construction?tender=") + first.id);
        co_return;
    };
    ASSERT_TRUE(waitFor([&] { return rowOf(&page, QStringLiteral("programme")) != nullptr; }));
    ASSERT_TRUE(clickRow(&page, QStringLiteral("programme")));
    ASSERT_TRUE(waitFor([&] { return page.controller().selectedTender()->programmePrepared; }));
    EXPECT_EQ(programmeOpened, 1);
    // The coroutine refers to this test's locals, so it is taken out of the shared table while
    // they still exist.
    tenderModulePages() = {};
}

TEST_F(PreviewDashboards, theSubmittedDashboardPlacesItsPanelsByWidthAndLoadsNoJournalInThePreview) {
    ASSERT_FALSE(openFirst(PreconstructionSection::submitted).id.isEmpty());
    ASSERT_TRUE(waitFor([&] { return shownRows(&page).size() == 9; }));
    auto* dashboard = page.findChild<SubmittedTenderDashboard*>();
    ASSERT_TRUE(dashboard);
    // The preview has no events to fetch: the journal shows its empty text straight away and must
    // not be left in a loading state.
    EXPECT_EQ(texts(&page, "submittedJournalEmpty"), QStringList{QStringLiteral("The submission entry will appear here once saved.")});
    EXPECT_FALSE(dashboard->isLoading());
    EXPECT_TRUE(texts(&page, "submittedDateLine").at(0).startsWith(QStringLiteral("Actual tender submission \u00b7 ")));
    // The two widths stand on either side of the limit: 999 still stacks the panels, 1000 puts
    // them side by side.
    for (const int width : {999, 1000}) {
        page.resize(width + 200, 900);
        // The dashboard is narrower than the page by an amount the test doesn't know, so it sizes
        // the page roughly, lets the layout settle and then corrects by the difference. If the
        // dashboard were 950 wide with the page at 1199, the page would grow by 49 to 1248 and the
        // dashboard would reach 999.
        ASSERT_TRUE(waitFor([&] { return dashboard->width() > 0 && dashboard->isSideBySide() == (dashboard->width() >= 1000); }));
        page.resize(page.width() + (width - dashboard->width()), 900);
        ASSERT_TRUE(waitFor([&] { return dashboard->width() == width; })) << dashboard->width();
        EXPECT_EQ(dashboard->isSideBySide(), width == 1000);
        // The named widgets are the contents; the panels being placed are their parents, so
        // positions and sizes are read there.
        auto* status = page.findChild<QWidget*>(QStringLiteral("submittedStatusContent"))->parentWidget();
        auto* journal = page.findChild<QWidget*>(QStringLiteral("submittedJournalContent"))->parentWidget();
        if (width == 1000) {
            // The panels move when the layout next runs, which may be after the dashboard has its
            // new width, so the position is polled.
            EXPECT_TRUE(waitFor([&] { return journal->x() > status->x(); }));
            EXPECT_EQ(status->size(), QSize(430, 360));
            EXPECT_EQ(journal->height(), 360);
        } else {
            EXPECT_TRUE(waitFor([&] { return journal->y() > status->y(); }));
        }
        corvane::testing::saveScreenshot(&page, QStringLiteral("submitted-dashboard-%1").arg(width));
    }
    // Its record rows open the page's dialogs.
    QTest::mouseClick(shown(&page, "tenderOpenEdit"), Qt::LeftButton);
    QDialog* dialog = waitForDialog(&page, "updateTenderControlsDialog");
    ASSERT_TRUE(dialog);
    // Closes the dialog without accepting it, before the fixture destroys the page underneath.
    dialog->reject();
}

// Runs the page as a signed-in owner on a test backend, with a user and a workspace created for
// each test. Checks read the database directly, so they prove what was stored and not only what
// the page shows.
class LiveDashboards : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig config = appConfig();
        // The copy is taken before the backend's address and key are written in, so TearDown can
        // restore exactly what was there.
        m_savedConfig = config;
        config.supabaseUrl = corvane::testing::BackendEnvironment::get().url;
        config.supabaseAnonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
        setAppConfig(config);
        backend::SupabaseClientOptions options;
        options.url = QUrl(corvane::testing::BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
        m_client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::callAs(*m_client, m_owner.token);
    }
    // gtest runs this after the test body has ended. The coroutines in the two tables refer to
    // locals of that body, so the tables are emptied along with restoring the config.
    void TearDown() override {
        setAppConfig(m_savedConfig);
        tenderModulePages() = {};
        tenderStageOperations() = {};
    }

    // Opens the page on the tender named in the navigator's location; no list row is clicked. The
    // overrides come first so that the page finds the client, user and workspace from the start.
    // The caller must let the container and navigator outlive the returned page.
    std::unique_ptr<IntelligencePage> open(ProviderContainer& container, StackNavigator& navigator) {
        // The container gets a plain pointer. The fixture owns the client and keeps it until the
        // test body, with its page and container, is gone.
        container.overrideWithValue(auth::supabaseProvider, m_client.get());
        container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(m_owner.id));
        container.overrideWithValue(workspaces::activeWorkspaceProvider,
                                    std::optional<workspaces::Workspace>(workspaces::Workspace{m_workspaceId, QStringLiteral("Dash Co")}));
        container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>());
        auto page = std::make_unique<IntelligencePage>(container, &navigator, true);
        CorvaneTheme::apply(page.get(), CorvaneTheme::dark());
        page->resize(1280, 900);
        page->show();
        EXPECT_TRUE(waitFor([&] { return !page->controller().isLoading() && page->controller().workspaceId().has_value(); }, 15000));
        // The inserted tenders name no planning project, so the page is ready only when the
        // selected tender has gained one. The tests dereference that id straight after.
        EXPECT_TRUE(waitFor([&] { return page->controller().selectedTender() && page->controller().selectedTender()->planningProjectId; }, 15000));
        return page;
    }

    // Adds the workspace to the given columns, without which the row would belong to no company,
    // and returns the id from the inserted row.
    QString insertTender(const Json& columns) {
        Json row = columns;
        row["workspace_id"] = m_workspaceId.toStdString();
        return json::textOr(json::member(m_fixture.insert(QStringLiteral("intelligence_tenders"), row), "id"));
    }
    // A fresh read on each call, which makes it fit for polling. The tender must exist, since the
    // first row is taken unchecked.
    Json tenderRow(const QString& id) const {
        return m_fixture.sql(QStringLiteral("select * from intelligence_tenders where id = $1"), {id}).at(0);
    }
    QStringList eventsOf(const QString& id) const {
        // Events recorded at the same moment are ordered by type, so comparing whole lists gives
        // the same answer on each run.
        QStringList events;
        for (const Json& row : m_fixture.sql(QStringLiteral("select event_type from intelligence_tender_events where tender_id = $1 "
                                                            "order by recorded_at, event_type"),
                                             {id})) {
            events << json::textOr(json::member(row, "event_type"));
        }
        return events;
    }

    // Members are initialised in the order declared: the fixture creates the owner, and the owner
    // is needed to create the workspace.
    corvane::testing::BackendFixture m_fixture;
    corvane::testing::TestUser m_owner = m_fixture.createUser(QStringLiteral("dashboard-owner"));
    QString m_workspaceId = m_fixture.createWorkspace(m_owner, QStringLiteral("Dash Co"));
    std::unique_ptr<backend::SupabaseClient> m_client;
    AppConfig m_savedConfig;
};

// Each of these steps opens a page and, when it returns, looks at what the planning project holds
// to decide what to store on the tender. The hooks return at once, so the test plays the user's
// work by inserting rows into the project before the click.
TEST_F(LiveDashboards, theSiteVisitProgrammeAndLabourModelStoreWhatThePlanningProjectHolds) {
    const corvane::testing::ZoneScope london("Europe/London");
    const QString id = insertTender(Json{{"tender_name", "Mill Lane Depot"}, {"client_name", "Mill Estates"}, {"status", "estimating"},
                                         {"proposed_start_date", "2027-01-04"}, {"proposed_handover_date", "2027-09-30"}});
    ProviderContainer container;
    StackNavigator navigator(QStringLiteral("/pre-construction?tender=") + id);
    auto page = open(container, navigator);
    ASSERT_TRUE(page->controller().selectedTender());
    const QString project = *page->controller().selectedTender()->planningProjectId;
    // Shared by the three pages below. It ends at 5: the register twice, the programme twice and
    // the labour model once.
    int opened = 0;
    const auto returnAtOnce = [&](ProviderContainer&, PageNavigator&, TenderRecord, std::optional<QString>, QString) -> QCoro::Task<void> {
        ++opened;
        co_return;
    };
    tenderModulePages().siteSurvey = returnAtOnce;
    tenderModulePages().programmeSetup = returnAtOnce;
    tenderModulePages().labourModel = returnAtOnce;
    // Empty until the page is called, which gives the test something to wait for; afterwards it
    // holds the arguments to compare.
    std::optional<std::pair<QString, int>> healthCheck;
    tenderModulePages().healthCheck = [&](ProviderContainer&, PageNavigator&, QString projectId, int milestone) -> QCoro::Task<void> {
        healthCheck = std::make_pair(projectId, milestone);
        co_return;
    };
    ASSERT_TRUE(waitFor([&] { return rowOf(page.get(), QStringLiteral("isv")) != nullptr; }));

    // The health check opens on the planning project at milestone 2 while estimating.
    ASSERT_TRUE(clickRow(page.get(), QStringLiteral("project_health_check")));
    ASSERT_TRUE(waitFor([&] { return healthCheck.has_value(); }, 15000));
    EXPECT_EQ(*healthCheck, std::make_pair(project, 2));

    // Back from the register without a "Site survey" record.
    ASSERT_TRUE(clickRow(page.get(), QStringLiteral("isv")));
    QDialog* dialog = waitForDialog(page.get(), "initialSiteVisitDialog");
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("initialSiteVisitOpen")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return corvane::testing::snackBarText(page.get()) == QStringLiteral("Mill Lane Depot: no ISV was saved."); }, 15000));
    // Visiting the register isn't enough to complete the step: with no survey found, the status
    // stays as it was and no event is written.
    EXPECT_EQ(json::textOr(json::member(tenderRow(id), "initial_site_visit_status")), QStringLiteral("not_started"));
    EXPECT_TRUE(eventsOf(id).isEmpty());

    // "Mark ISV complete" stores without opening.
    ASSERT_TRUE(waitFor([&] { return rowOf(page.get(), QStringLiteral("isv")) != nullptr; }));
    ASSERT_TRUE(clickRow(page.get(), QStringLiteral("isv")));
    dialog = waitForDialog(page.get(), "initialSiteVisitDialog");
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("initialSiteVisitComplete")), Qt::LeftButton);
    // The event is waited for first and the row is read once without polling, so this relies on
    // the tender being updated before its event is recorded.
    ASSERT_TRUE(waitFor([&] { return eventsOf(id) == QStringList{QStringLiteral("initial_site_visit_completed")}; }, 15000));
    EXPECT_EQ(json::textOr(json::member(tenderRow(id), "initial_site_visit_status")), QStringLiteral("completed"));
    // Still 1, from the earlier visit to the register: marking the step complete opened nothing.
    EXPECT_EQ(opened, 1);

    // Completed: straight to the register; a survey there records the event again.
    m_fixture.insert(QStringLiteral("project_action_items"),
                     Json{{"project_id", project.toStdString()}, {"category", "Site survey"}, {"title", "ISV"}, {"workspace_id", m_workspaceId.toStdString()}});
    // The click depends on the page's own copy of the tender. Until that says the visit is
    // completed, the row would bring up the dialog again and not the register.
    ASSERT_TRUE(waitFor([&] { return page->controller().selectedTender()->isvCompleted && rowOf(page.get(), QStringLiteral("isv")); }));
    ASSERT_TRUE(clickRow(page.get(), QStringLiteral("isv")));
    ASSERT_TRUE(waitFor([&] { return eventsOf(id).size() == 2; }, 15000));
    EXPECT_EQ(opened, 2);

    // No programme: only the flag, no event, the retained message all the same.
    ASSERT_TRUE(clickRow(page.get(), QStringLiteral("programme")));
    ASSERT_TRUE(waitFor([&] {
        return corvane::testing::snackBarText(page.get()) == QStringLiteral("Mill Lane Depot: full tender Programme of Works retained, including branded PDF output.");
    }, 15000));
    Json row = tenderRow(id);
    // With no programme in the project the flag is false, the tender keeps its 2027-01-04 start,
    // and the event count stays at the two from the site visit.
    EXPECT_FALSE(json::member(row, "programme_prepared").get<bool>());
    EXPECT_EQ(json::textOr(json::member(row, "proposed_start_date")), QStringLiteral("2027-01-04"));
    EXPECT_EQ(eventsOf(id).size(), 2);

    // A programme with a forecast handover and no start date.
    m_fixture.sql(QStringLiteral("insert into programme_states (project_id, state_json) values ($1, '{}'::jsonb) returning project_id"), {project});
    m_fixture.sql(QStringLiteral("update projects set project_start_date = null, forecast_handover_date = '2027-11-12' where id = $1 returning id"), {project});
    ASSERT_TRUE(waitFor([&] { return rowOf(page.get(), QStringLiteral("programme")) != nullptr; }));
    ASSERT_TRUE(clickRow(page.get(), QStringLiteral("programme")));
    // The flag is false from the visit before, so its change to true shows that this second visit
    // has been stored.
    ASSERT_TRUE(waitFor([&] { return json::member(tenderRow(id), "programme_prepared").get<bool>(); }, 15000));
    row = tenderRow(id);
    // The project's dates replace the tender's, an empty one included: the start goes from
    // 2027-01-04 to null and the handover from 2027-09-30 to 2027-11-12.
    EXPECT_TRUE(json::member(row, "proposed_start_date").is_null());
    EXPECT_EQ(json::textOr(json::member(row, "proposed_handover_date")), QStringLiteral("2027-11-12"));
    EXPECT_EQ(json::textOr(json::member(row, "tender_programme_source")), QStringLiteral("blank"));
    // The event follows the row's update.
    EXPECT_TRUE(waitFor([&] { return eventsOf(id).contains(QStringLiteral("tender_programme_saved")); }, 15000));
    // Waits until the page itself has taken in the cleared start date, so the next click acts on
    // the updated tender.
    ASSERT_TRUE(waitFor([&] { return !page->controller().selectedTender()->proposedStartDate; }));

    // The labour model flag follows the project's model row.
    m_fixture.sql(QStringLiteral("insert into project_labour_models (project_id, model_json) values ($1, '{}'::jsonb) returning project_id"), {project});
    ASSERT_TRUE(waitFor([&] { return rowOf(page.get(), QStringLiteral("labour_model")) != nullptr; }));
    ASSERT_TRUE(clickRow(page.get(), QStringLiteral("labour_model")));
    ASSERT_TRUE(waitFor([&] { return json::member(tenderRow(id), "labour_model_prepared").get<bool>(); }, 15000));
    EXPECT_TRUE(waitFor([&] { return eventsOf(id).contains(QStringLiteral("tender_labour_model_saved")); }, 15000));
    EXPECT_EQ(opened, 5);
}

// The seeded events put one journal entry among two that must stay hidden. The chase is then
// stored behind the page's back, so it can appear only if the page loads the journal again.
TEST_F(LiveDashboards, documentsEnsureThePlanningProjectAndTheJournalShowsOnlyItsEventsAndReloadsAfterAChase) {
    const QString id = insertTender(Json{{"tender_name", "Ropewalk Flats"}, {"client_name", "Ropewalk Homes"}, {"status", "submitted"},
                                         {"tender_return_at", "2026-10-21T11:00:00Z"}, {"submitted_at", "2026-10-20T09:00:00Z"},
                                         {"team_allocated", true}, {"team_member_count", 0}});
    m_fixture.sql(QStringLiteral("insert into intelligence_tender_events (tender_id, workspace_id, event_type, summary, recorded_at) values "
                                 "($1, $2, 'tender_submitted', 'Submitted to the client.', '2026-10-20T09:00:00Z'), "
                                 "($1, $2, 'update', 'Hidden update.', '2026-10-20T10:00:00Z'), "
                                 "($1, $2, 'tender_controls_updated', 'Hidden controls.', '2026-10-20T11:00:00Z') returning id"),
                  {id, m_workspaceId});
    ProviderContainer container;
    StackNavigator navigator(QStringLiteral("/pre-construction?tender=") + id);
    QString reportsProject;
    tenderModulePages().reports = [&](ProviderContainer&, PageNavigator&, QString projectId) -> QCoro::Task<void> {
        reportsProject = projectId;
        co_return;
    };
    // Stands in for the follow-up dialog: it writes the event straight to the database and tells
    // the controller nothing.
    tenderStageOperations().followUp = [&](QWidget*, IntelligencePageController*, TenderRecord) -> QCoro::Task<void> {
        m_fixture.sql(QStringLiteral("insert into intelligence_tender_events (tender_id, workspace_id, event_type, summary) values "
                                     "($1, $2, 'submitted_tender_follow_up', 'Chased the client.') returning id"),
                      {id, m_workspaceId});
        co_return;
    };
    auto page = open(container, navigator);
    // Compares the whole list, so either hidden event slipping through would fail here.
    ASSERT_TRUE(waitFor([&] { return texts(page.get(), "submittedJournalSummary") == QStringList{QStringLiteral("Submitted to the client.")}; }, 15000));
    EXPECT_TRUE(texts(page.get(), "submittedJournalLine").at(0).endsWith(QStringLiteral(" \u00b7 Tender submitted")));
    ASSERT_TRUE(shownRowOf(page.get(), QStringLiteral("team")));
    // An allocated team of 0 still reads as allocated, in the plural, and this dashboard leaves
    // out the "with mobile access" that the project dashboard adds.
    EXPECT_EQ(shownRowOf(page.get(), QStringLiteral("team"))->description(), QStringLiteral("0 team members allocated"));

    QTest::mouseClick(shown(page.get(), "submittedAddChase"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return texts(page.get(), "submittedJournalSummary").size() == 2; }, 15000));
    // The chase must stand at the top of the journal, above the submission entry.
    EXPECT_EQ(texts(page.get(), "submittedJournalSummary").at(0), QStringLiteral("Chased the client."));
    EXPECT_TRUE(texts(page.get(), "submittedJournalLine").at(0).endsWith(QStringLiteral(" \u00b7 Client follow-up")));

    ASSERT_TRUE(clickRow(page.get(), QStringLiteral("tender_documents")));
    ASSERT_TRUE(waitFor([&] { return !reportsProject.isEmpty(); }, 15000));
    // The documents step must hand over the tender's planning project, not the tender's own id.
    EXPECT_EQ(reportsProject, *page->controller().selectedTender()->planningProjectId);

    // Procurement opens its address with the tender and its return.
    ASSERT_TRUE(clickRow(page.get(), QStringLiteral("tender_procurement_schedule")));
    ASSERT_TRUE(waitFor([&] { return navigator.pushed.size() == 1; }, 15000));
    // Compared only up to returnAt=, since the time's text depends on the zone and no zone is
    // fixed in this test; the address function is checked in full above.
    EXPECT_TRUE(navigator.pushed.at(0).startsWith(QStringLiteral("/projects/") + reportsProject +
                                                  QStringLiteral("/procurement-schedule?tender=") + id + QStringLiteral("&returnAt=")));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::preconstruction
