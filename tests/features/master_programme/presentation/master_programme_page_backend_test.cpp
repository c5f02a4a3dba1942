// The master programme page on the local backend as each kind of member sees it: a company admin,
// a manager, a member with only the can-manage-programme flag and a read-only member; the loading,
// empty and error views; Refresh keeping the rows; custom columns added, removed and filled in;
// the window controls; the PDF rows.
#include "features/master_programme/presentation/add_resource_column_dialog.h"
#include "features/master_programme/presentation/custom_resource_value_cell.h"
#include "features/master_programme/presentation/master_programme_page.h"
#include "features/master_programme/presentation/master_programme_table.h"
#include "features/master_programme/presentation/resource_column_menu.h"
#include "features/master_programme/presentation/site_resources_dialog.h"
#include "features/master_programme/presentation/week_window_controls.h"

#include "core/async/tasks.h"
#include "core/theme/corvane_theme.h"
#include "core/theme/portal_theme.h"
#include "core/theme/readable_ink.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/time/calendar.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/master_programme/data/master_programme_providers.h"
#include "features/master_programme/data/master_programme_resource_repository.h"
#include "features/programme/data/programme_device.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "support/layout_fit.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::master_programme;
using corvane::testing::awaitDone;
using corvane::testing::waitFor;

namespace {
namespace CORVANE_UNIT_ID {

// Stands in for the application's navigation: go() appends the location and moves nowhere, so the
// page under test stays open. The list is not cleared between clicks, and a test compares the
// whole sequence in order.
class RecordedRoutes final : public PageNavigator {
public:
    void go(const QString& location, std::any) override { gone.append(location); }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return QStringLiteral("/master-programme"); }
    QStringList gone;
};

// Dates are counted from today, so the projects keep their place relative to the current week
// whenever the tests run. With today at 15 June, -30 gives 16 May in ISO form.
std::string dateText(int offset) {
    return calendar::isoDate(calendar::addDays(QDate::currentDate(), offset)).toStdString();
}

// Searches from the top-level window, so it works both for a page standing alone and for one
// placed inside appWindow. Without any message the result is an empty string.
QString snackText(QWidget* page) {
    // A replaced bar may linger until its deletion runs: the newest one counts.
    const QList<QLabel*> texts = page->window()->findChildren<QLabel*>(QStringLiteral("snackBarText"));
    return texts.isEmpty() ? QString() : texts.last()->text();
}

// Each test starts with two projects stored on the backend. It then picks a user and calls open(),
// which signs that user in, builds a new provider container and creates the page on it. Dialogs
// and navigation are replaced by recording members of this class, so a test scripts an answer,
// acts on the page, and reads back what was asked.
class MasterProgrammePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The two projects differ in status, start, team and order reference, so a filter, a
        // search or a team choice can single out one of them. Harbour Quay starts 50 days before
        // Mill Lane and is expected first in the table.
        const Json live{{"status", "Active"}, {"project_start_date", dateText(-30)}, {"forecast_handover_date", dateText(40)},
                        {"site_manager_name", "Dana Fox"}, {"job_number", "J-7"}};
        device.fixture.createProject(device.workspaceId, QStringLiteral("Harbour Quay"), live);
        const Json planned{{"status", "Planned"}, {"project_start_date", dateText(20)}, {"forecast_handover_date", dateText(90)},
                           {"purchase_order_reference", "LOI Received"}};
        device.fixture.createProject(device.workspaceId, QStringLiteral("Mill Lane"), planned);
    }

    // A member of the company with these columns, signed in on the device.
    corvane::testing::TestUser member(const char* label, const Json& columns) {
        // The columns decide the member's rights in the company. The session itself begins in
        // open(), which takes the returned user.
        const corvane::testing::TestUser user = device.fixture.createUser(QString::fromUtf8(label));
        device.fixture.addMember(device.workspaceId, user, columns);
        return user;
    }

    // Answers for the page's questions without showing a dialog. The functions read the fixture's
    // members when they are called, not when they are made, so a test may change nextColumnName,
    // confirmRemovals or pickedDay after the page is open.
    corvane::master_programme::MasterProgrammePageController::Dialogs dialogs() {
        corvane::master_programme::MasterProgrammePageController::Dialogs scripted;
        scripted.projectForm = [this](QWidget*, QString workspaceId) -> QCoro::Task<void> {
            formsOpened.append(workspaceId);
            co_return;
        };
        scripted.columnName = [this](QWidget*) -> QCoro::Task<std::optional<QString>> { co_return nextColumnName; };
        // The name is recorded before the answer is given, so a refused removal counts as a
        // question too.
        scripted.confirmRemoval = [this](QWidget*, corvane::master_programme::MasterProgrammeResourceColumn column) -> QCoro::Task<bool> {
            askedToRemove.append(column.name);
            co_return confirmRemovals;
        };
        scripted.firstWeek = [this](QWidget*, QDate) -> QCoro::Task<std::optional<QDate>> { co_return pickedDay; };
        return scripted;
    }

    // `workspace`: none for the device's company, "" for no workspace at all.
    void open(const corvane::testing::TestUser& user, QSize size = QSize(1280, 720),
              std::optional<QString> workspace = std::nullopt, bool expectRows = true) {
        // The page was given a reference to the container, so it must go before the container is
        // replaced on the next line.
        page.reset();
        container = std::make_unique<ProviderContainer>();
        device.signIn(user);
        container->overrideWith(auth::supabaseProvider, [](Ref) { return &backend::supabase(); });
        container->overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(user.id));
        std::optional<workspaces::Workspace> active;
        // Three inputs are told apart: nullopt uses the device's own workspace, an empty string
        // leaves active unset, and any other text is taken as the workspace id, even one the
        // backend will refuse.
        if (!workspace || !workspace->isEmpty()) {
            active = workspaces::Workspace{.id = workspace.value_or(device.workspaceId), .name = "Acme Build"};
        }
        container->overrideWithValue(workspaces::activeWorkspaceProvider, active);
        // A window set by the test must already have a layout, because the page is added to it
        // here. The page is also constructed with that window as parent, so it is built with the
        // window's theme around it.
        if (appWindow) {
            page = std::make_unique<corvane::master_programme::MasterProgrammePage>(*container, &routes, dialogs(), appWindow.get());
            appWindow->layout()->addWidget(page.get());
            appWindow->resize(size);
            appWindow->show();
        } else {
            page = std::make_unique<corvane::master_programme::MasterProgrammePage>(*container, &routes, dialogs());
            page->resize(size);
            page->show();
        }
        // A load meant to fail ends here: the wait is for the error state, with a longer limit,
        // and the table is not waited for.
        if (!expectRows) {
            ASSERT_TRUE(waitFor([&] { return page->controller().rows().hasError(); }, 30000)) << "no failure came";
            return;
        }
        ASSERT_TRUE(waitFor([&] { return page->table() != nullptr; })) << "rows never arrived";
        // Rows can arrive before the member's record does, and the member decides what may be
        // edited. Waiting for it keeps a test from reading canEdit() too early.
        waitFor([&] { return !container->read(permissions::currentWorkspaceMemberProvider).isLoading(); });
        QApplication::processEvents();
    }

    // A hidden table counts as showing nothing, even if its model still holds rows. The page must
    // have a table, which open() waits for when rows are expected.
    QStringList shownProjects() const {
        QStringList names;
        if (page->table()->isVisibleTo(page.get())) {
            for (int i = 0; i < page->table()->model()->rowCount(); ++i) {
                names << page->table()->model()->rowAt(i).project().projectName;
            }
        }
        return names;
    }

    // The key is looked up as a rectangle in the table's own coordinates and the click goes to the
    // table at its centre. An unknown key fails here instead of clicking somewhere arbitrary.
    void clickElement(const QString& key) {
        corvane::master_programme::MasterProgrammeTable* table = page->table();
        const std::optional<QRectF> rect = table->elementRect(key);
        ASSERT_TRUE(rect) << key.toStdString();
        QTest::mouseClick(table, Qt::LeftButton, {}, rect->center().toPoint());
    }

    // Looks among the rows shown at the moment, so a project hidden by a filter or search gives an
    // empty id. The rows must have loaded, since the result is dereferenced unchecked.
    QString projectId(const char* name) const {
        for (const auto& row : *page->controller().shownRows()) {
            if (row.project().projectName == QString::fromUtf8(name)) {
                return row.project().id;
            }
        }
        return {};
    }

    // Members are destroyed in reverse order, so the order here matters: the page goes before the
    // appWindow, routes, container and device it works with. The time zone is set first and stays
    // in force until all of them are gone.
    corvane::testing::ZoneScope london{"Europe/London"};
    corvane::testing::ProgrammeDevice device;
    std::unique_ptr<ProviderContainer> container;
    RecordedRoutes routes;
    // When set, the page opens inside it, as the application opens its pages inside its themed window.
    std::unique_ptr<QFrame> appWindow;
    std::unique_ptr<corvane::master_programme::MasterProgrammePage> page;
    QStringList formsOpened;
    std::optional<QString> nextColumnName;
    QStringList askedToRemove;
    bool confirmRemovals = true;
    std::optional<QDate> pickedDay;
};

TEST_F(MasterProgrammePageTest, ACompanyAdminSeesEveryRowTheSummaryAndEditorControls) {
    open(device.owner, QSize(1920, 1080));
    EXPECT_EQ(page->shell()->options().title, QStringLiteral("Master Programme"));
    EXPECT_EQ(shownProjects(), (QStringList{"Harbour Quay", "Mill Lane"}));
    EXPECT_TRUE(page->controller().canEdit());
    EXPECT_TRUE(page->columnMenu()->isVisibleTo(page.get()));
    const auto metrics = page->summary()->metrics();
    EXPECT_EQ(metrics[0], (std::pair<QString, QString>{"Current projects", "2"}));
    EXPECT_EQ(metrics[1].second, QStringLiteral("1"));
    EXPECT_EQ(metrics[2].second, QStringLiteral("1"));

    // Filters and search narrow the table, never the summary.
    QTest::mouseClick(page->filterButton(corvane::master_programme::MasterProgrammeFilter::Live), Qt::LeftButton);
    EXPECT_EQ(shownProjects(), QStringList{"Harbour Quay"});
    EXPECT_EQ(page->summary()->metrics()[0].second, QStringLiteral("2"));
    QTest::mouseClick(page->filterButton(corvane::master_programme::MasterProgrammeFilter::All), Qt::LeftButton);
    // The text matches Mill Lane's order reference, LOI Received, whatever the case of the
    // letters. The next keyClicks adds to what is already in the field, so the search becomes "loi
    // receivedzzz" and matches no project.
    QTest::keyClicks(page->searchField(), QStringLiteral("loi received"));
    EXPECT_EQ(shownProjects(), QStringList{"Mill Lane"});
    QTest::keyClicks(page->searchField(), QStringLiteral("zzz"));
    EXPECT_FALSE(page->table()->isVisibleTo(page.get()));
    EXPECT_EQ(page->messageLabel()->text(), QStringLiteral("No current projects match this view."));
    EXPECT_TRUE(page->messageLabel()->isVisibleTo(page.get()));
    page->searchField()->clear();

    // The team filter offers each person by role; "All project team" clears it.
    QComboBox* team = page->teamFilterBox();
    EXPECT_EQ(team->itemText(0), QStringLiteral("All project team"));
    const int dana = team->findText(QStringLiteral("Site Manager · Dana Fox"));
    ASSERT_GT(dana, 0);
    team->setCurrentIndex(dana);
    // Changing the index in code does not make a QComboBox emit activated, which is kept for a
    // user's choice. The signal is therefore sent by hand.
    emit team->activated(dana);
    EXPECT_EQ(shownProjects(), QStringList{"Harbour Quay"});
    page->controller().refresh();
    ASSERT_TRUE(waitFor([&] { return !container->read(corvane::master_programme::companyMasterProgrammeProvider).isBusy(); }));
    EXPECT_EQ(shownProjects(), QStringList{"Harbour Quay"}) << "the team filter survives a reload";
    // The box's own index is not moved here, so clearing the filter rests on the index sent with
    // the signal.
    emit team->activated(0);
    EXPECT_EQ(shownProjects().size(), 2);

    corvane::testing::saveScreenshot(page.get(), QStringLiteral("master-programme-page-editor-1920x1080"));
    // The click on the health cell further down uses a fixed x of 1180, which fits this width of
    // 1280. Another width would put a different cell under that point.
    page->resize(1280, 720);
    QApplication::processEvents();
    corvane::testing::saveScreenshot(page.get(), QStringLiteral("master-programme-page-editor-1280x720"));

    // The toolbar's plans.
    page->findChild<QPushButton*>(QStringLiteral("master-resource-plan"))->click();
    page->findChild<QPushButton*>(QStringLiteral("master-team-plan"))->click();
    // The health cell is no control: a click there opens the programme.
    const QRectF mill = *page->table()->elementRect(QStringLiteral("master-row-") + projectId("Mill Lane"));
    QTest::mouseClick(page->table(), Qt::LeftButton, {}, QPoint(1180, static_cast<int>(mill.center().y())));
    // The order follows the clicks: resource plan, team plan, then the row's programme. One more
    // or one fewer navigation would fail too.
    EXPECT_EQ(routes.gone, (QStringList{"/master-programme/resources", "/master-programme/site-deployment-plan",
                                        "/projects/" + projectId("Mill Lane") + "/programme"}));

    // A new project opens the form for the workspace.
    QTest::mouseClick(page->addProjectButton(), Qt::LeftButton);
    // The form being recorded does not mean the action is over, so the wait also asks for the
    // button to be enabled again before its text is read.
    ASSERT_TRUE(waitFor([&] { return !formsOpened.isEmpty() && page->addProjectButton()->isEnabled(); }));
    EXPECT_EQ(formsOpened, QStringList{device.workspaceId});
    EXPECT_EQ(page->addProjectButton()->text(), QStringLiteral("Add project"));
}

// One member per test: signing another user in replaces the client under the page's reads.
TEST_F(MasterProgrammePageTest, AManagerEditsAndAddsProjects) {
    // The role alone is given, without the programme flag, and it is enough both for editing and
    // for opening the project form.
    open(member("manager", Json{{"company_role", "manager"}}));
    EXPECT_TRUE(page->controller().canEdit());
    EXPECT_TRUE(page->columnMenu()->isVisibleTo(page.get()));
    QTest::mouseClick(page->addProjectButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return formsOpened.size() == 1; }));
}

TEST_F(MasterProgrammePageTest, TheProgrammeFlagAloneEditsRowsButIsRefusedNewProjects) {
    // Editing rows and adding projects are separate rights: the flag gives the first, while the
    // role of user still lacks the second. The add button can be clicked all the same and answers
    // with a message instead of the form.
    open(member("planner-flag", Json{{"company_role", "user"}, {"can_manage_programme", true}}));
    EXPECT_TRUE(page->controller().canEdit());
    EXPECT_TRUE(page->columnMenu()->isVisibleTo(page.get()));
    EXPECT_TRUE(page->table()->model()->inputs().canEdit);
    QTest::mouseClick(page->addProjectButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(formsOpened.isEmpty());
    EXPECT_EQ(snackText(page.get()), QStringLiteral("Only company admins and managers can add projects."));
}

TEST_F(MasterProgrammePageTest, AReadOnlyMemberSeesTheRowsWithoutEditorControls) {
    // The same role as the member with the programme flag, but without that flag. This alone turns
    // canEdit() off, both in the controller and in the inputs the table's model works from, and
    // hides the column menu.
    open(member("viewer", Json{{"company_role", "user"}}));
    EXPECT_FALSE(page->controller().canEdit());
    EXPECT_FALSE(page->columnMenu()->isVisibleTo(page.get()));
    EXPECT_FALSE(page->table()->model()->inputs().canEdit);
    EXPECT_EQ(shownProjects().size(), 2);
    QTest::mouseClick(page->addProjectButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(formsOpened.isEmpty());
    EXPECT_EQ(snackText(page.get()), QStringLiteral("Only company admins and managers can add projects."));
    corvane::testing::saveScreenshot(page.get(), QStringLiteral("master-programme-page-read-only-1280x720"));
    page->resize(1920, 1080);
    QApplication::processEvents();
    corvane::testing::saveScreenshot(page.get(), QStringLiteral("master-programme-page-read-only-1920x1080"));
}

TEST_F(MasterProgrammePageTest, ResourceColumnsAreAddedTrimmedRemovedAfterConfirmingAndFilledIn) {
    open(device.owner);
    const corvane::master_programme::MasterProgrammeResourceRepository repository(backend::supabase());
    for (const char* name : {"Crane", "Welfare", "Gateman"}) {
        awaitDone(repository.addColumn(QString::fromUtf8(name), 0, device.workspaceId));
    }
    // The three columns were stored through the repository directly, past the page, so its cached
    // resource data has to be dropped before it can show them.
    container->invalidate(corvane::master_programme::masterProgrammeResourceDataProvider);
    ASSERT_TRUE(waitFor([&] { return page->controller().resources().columns.size() == 3; }));

    // The blanks around the name are there to be trimmed: message and database must both hold
    // plain "Workshop".
    nextColumnName = QStringLiteral("  Workshop ");
    awaitDone(page->controller().addResourceColumn());
    EXPECT_EQ(snackText(page.get()), QStringLiteral("Workshop was added to this company programme."));
    const Json stored = device.fixture.sql(
        QStringLiteral("SELECT name, position FROM public.master_programme_resource_columns WHERE workspace_id = $1::uuid "
                       "AND name = 'Workshop'"),
        {device.workspaceId});
    ASSERT_EQ(stored.size(), 1u);
    // Three columns exist already, so the new one is stored at position 3, behind them.
    EXPECT_EQ(stored[0]["position"].get<int>(), 3);
    ASSERT_TRUE(waitFor([&] { return page->controller().resources().columns.size() == 4; }));

    // A value typed in the row's dialog is stored; cleared, it is gone.
    const QString harbour = projectId("Harbour Quay");
    clickElement(QStringLiteral("master-resources-") + harbour);
    // The click returns while the dialog is still open, so the test can go on to drive it as the
    // active modal widget.
    auto* dialog = qobject_cast<SiteResourcesDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    corvane::testing::saveScreenshotOver(page.get(), dialog, QStringLiteral("master-programme-page-site-resources"));
    corvane::master_programme::CustomResourceValueCell* cell = dialog->editors().first();
    cell->field()->setFocus();
    cell->field()->setText(QStringLiteral("Tower crane"));
    QTest::keyClick(cell->field(), Qt::Key_Return);
    // Counts the stored values in the database itself, so the checks do not depend on what the
    // cell or the page displays.
    const auto valueCount = [&] {
        return device.fixture
            .sqlValue(QStringLiteral("SELECT count(*) FROM public.master_programme_resource_values WHERE workspace_id = $1::uuid"),
                      {device.workspaceId})
            .toInt();
    };
    // Both conditions matter: the row may be stored before the cell has finished its save, and the
    // next entry should not begin while that is under way.
    ASSERT_TRUE(waitFor([&] { return valueCount() == 1 && !cell->isSaving(); }));
    // An empty entry deletes the stored row instead of keeping an empty text, so the count must
    // fall back from 1 to 0.
    cell->field()->clear();
    QTest::keyClick(cell->field(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return valueCount() == 0 && !cell->isSaving(); }));
    dialog->close();

    // Removing asks first; refused, nothing goes.
    const corvane::master_programme::MasterProgrammeResourceColumn workshop = page->controller().resources().columns.first();
    confirmRemovals = false;
    awaitDone(page->controller().removeResourceColumn(workshop));
    // Loaded afresh from the backend, so the count shows what is stored: still 4 after the
    // refusal, and 3 once the removal is confirmed. The question is recorded both times.
    EXPECT_EQ(awaitDone(repository.load(device.workspaceId)).columns.size(), 4);
    confirmRemovals = true;
    awaitDone(page->controller().removeResourceColumn(workshop));
    EXPECT_EQ(askedToRemove, (QStringList{workshop.name, workshop.name}));
    EXPECT_EQ(awaitDone(repository.load(device.workspaceId)).columns.size(), 3);
    EXPECT_EQ(snackText(page.get()), workshop.name + QStringLiteral(" was removed."));
}

TEST_F(MasterProgrammePageTest, WithoutAWorkspaceColumnsAndValuesSayWhy) {
    // A QString() inside the optional is an empty id and means no workspace. Leaving the argument
    // out would open the device's company instead. The load still succeeds, with no rows, so
    // open() waits for the table as usual.
    open(device.owner, QSize(1280, 720), QString());
    EXPECT_EQ(page->messageLabel()->text(), QStringLiteral("No current projects match this view."));
    nextColumnName = QStringLiteral("Crane");
    awaitDone(page->controller().addResourceColumn());
    EXPECT_EQ(snackText(page.get()), QStringLiteral("The resource column could not be added. No company workspace selected."));
    // A row with nothing but an id is enough here, as the save is refused for want of a workspace.
    corvane::master_programme::MasterProgrammeProjectRow::Values values;
    values.project.id = QStringLiteral("p");
    // The failed save is reported twice: as an exception to the caller, and as a message on the
    // page. Adding a column, above, shows its message and ends without an exception.
    bool failed = false;
    try {
        awaitDone(page->controller().saveResourceValue({QStringLiteral("c"), QStringLiteral("Crane")},
                                                       corvane::master_programme::MasterProgrammeProjectRow(values), QStringLiteral("x")));
    } catch (const std::exception&) {
        failed = true;
    }
    EXPECT_TRUE(failed);
    QApplication::processEvents();
    EXPECT_EQ(snackText(page.get()), QStringLiteral("Crane could not be saved. No company workspace selected."));
}

TEST_F(MasterProgrammePageTest, TheWeekWindowMovesAndReturnsToThisWeek) {
    open(device.owner);
    // Compared with the Monday of the current week, so the test holds on any weekday.
    const QDate monday = calendar::mondayOf(QDate::currentDate());
    EXPECT_EQ(page->controller().timelineStart(), monday);
    QTest::mouseClick(page->weekControls()->nextButton(), Qt::LeftButton);
    QTest::mouseClick(page->weekControls()->nextButton(), Qt::LeftButton);
    // Two presses move the start by two weeks, 14 days. The table's model and the label on the
    // range button must both follow the controller.
    EXPECT_EQ(page->table()->model()->window().start, calendar::addDays(monday, 14));
    EXPECT_EQ(page->weekControls()->rangeButton()->text(), corvane::master_programme::weekWindowLabel(calendar::addDays(monday, 14)));
    QTest::mouseClick(page->weekControls()->thisWeekButton(), Qt::LeftButton);
    EXPECT_EQ(page->controller().timelineStart(), monday);
    // A picked day is moved back to the Monday of its week, here from 11 to 8 March.
    pickedDay = QDate(2027, 3, 11); // a Thursday
    awaitDone(page->controller().chooseTimelineStart());
    EXPECT_EQ(page->controller().timelineStart(), QDate(2027, 3, 8));
    // The window covers twelve weeks and the label names its last day, a Sunday: 6 January plus 83
    // days is 30 March. The year appears once, at the end.
    EXPECT_EQ(corvane::master_programme::weekWindowLabel(QDate(2025, 1, 6)), QStringLiteral("06 Jan – 30 Mar 2025"));
    EXPECT_EQ(page->weekControls()->previousButton()->toolTip(), QStringLiteral("Show the previous week first"));
}

TEST_F(MasterProgrammePageTest, EmptyAndFailedLoadsShowTheirPanels) {
    // A workspace without projects is a successful load, not an error: open() still waits for a
    // table, and the page then shows its message with a count of 0 and no dates.
    const QString empty = device.fixture.createWorkspace(device.owner, QStringLiteral("Empty Co"));
    open(device.owner, QSize(1280, 720), empty);
    EXPECT_EQ(page->summary()->metrics()[0].second, QStringLiteral("0"));
    EXPECT_EQ(page->summary()->metrics()[4].second, QStringLiteral("No dates"));
    EXPECT_EQ(page->messageLabel()->text(), QStringLiteral("No current projects match this view."));
    corvane::testing::saveScreenshot(page.get(), QStringLiteral("master-programme-page-empty"));

}

TEST_F(MasterProgrammePageTest, AFailedLoadShowsTheErrorInRed) {
    // A workspace id the backend refuses makes the project list fail.
    open(device.owner, QSize(1280, 720), QStringLiteral("not-a-workspace"), false);
    ASSERT_TRUE(page->messageLabel());
    EXPECT_TRUE(page->messageLabel()->text().startsWith(QStringLiteral("The Master Programme could not be loaded. ")));
    // In red, dark enough to read on its panel.
    const QColor shown = page->messageLabel()->palette().color(QPalette::WindowText);
    // The margin over green tells red from grey: a colour of 180, 30, 30 passes with 180 against
    // 130, while 60, 60, 60 fails with 60 against 160. The contrast check beside it is needed
    // because a colour can be red and still too faint on the panel.
    EXPECT_GT(shown.red(), shown.green() + 100) << shown.name().toStdString();
    EXPECT_GE(inkContrast(shown, PortalTheme::panelBackground(page.get())), 4.5) << shown.name().toStdString();
    EXPECT_TRUE(page->refreshButton()->isEnabled());
    corvane::testing::saveScreenshot(page.get(), QStringLiteral("master-programme-page-error"));

    // Refreshing a load that keeps failing shows the same panel in the same place each time.
    // Read once the layouts have settled: a panel just made still has its unlaid default size.
    const auto panelPlace = [&] {
        // Starts as a null rectangle, so the first reading cannot count as settled and at least
        // two equal readings in a row are needed.
        QRect place;
        waitFor([&] {
            // Handles the pending layout requests at once, so the geometry read next reflects
            // them.
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            // The label is asked for anew on each pass, because a reload may put another panel in
            // place of the one seen before.
            QWidget* panel = page->messageLabel()->parentWidget();
            const QRect now(panel->mapTo(page.get(), QPoint(0, 0)), panel->size());
            const bool settled = now == place;
            place = now;
            return settled;
        });
        return place;
    };
    const QRect firstPlace = panelPlace();
    for (int attempt = 0; attempt < 2; ++attempt) {
        QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
        // The error state alone could still be the one from the previous attempt, so loading must
        // have ended as well. The label is checked because panelPlace() dereferences it.
        ASSERT_TRUE(waitFor([&] { return !page->controller().rows().isLoading() && page->controller().rows().hasError() && page->messageLabel(); }, 30000));
        QApplication::processEvents();
        EXPECT_EQ(panelPlace(), firstPlace) << "after refresh " << attempt + 1;
    }
}

TEST_F(MasterProgrammePageTest, RefreshKeepsTheRowsShownWhileItReloads) {
    open(device.owner);
    // The pointer is kept to show that the reload works on the same table. Were a new one built,
    // the comparison after the click would fail even if its rows were equal.
    corvane::master_programme::MasterProgrammeTable* table = page->table();
    page->refreshButton()->click();
    // Checked straight after the click, before any wait, while the reload is still running; the
    // two rows must be visible at that moment and again once it is done.
    EXPECT_TRUE(container->read(corvane::master_programme::companyMasterProgrammeProvider).isBusy());
    EXPECT_EQ(page->table(), table);
    EXPECT_EQ(shownProjects().size(), 2);
    ASSERT_TRUE(waitFor([&] { return !container->read(corvane::master_programme::companyMasterProgrammeProvider).isBusy(); }));
    EXPECT_EQ(shownProjects().size(), 2);
}

TEST_F(MasterProgrammePageTest, ABlankColumnNameKeepsTheDialogOpen) {
    corvane::master_programme::AddResourceColumnDialog dialog;
    dialog.show();
    // Three blanks count as no name, and neither Return nor the button may accept them. The field
    // is cleared afterwards, or the blanks would stand before the next name.
    QTest::keyClicks(dialog.nameField(), QStringLiteral("   "));
    QTest::keyClick(dialog.nameField(), Qt::Key_Return);
    dialog.addButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    dialog.nameField()->clear();
    // Typed key by key, the name is capitalised as it is entered: the first letter of each word is
    // raised, but the s after the ampersand stays small. The accepted name is the same as the text
    // shown.
    QTest::keyClicks(dialog.nameField(), QStringLiteral("h&s team"));
    EXPECT_EQ(dialog.nameField()->text(), QStringLiteral("H&s Team"));
    corvane::testing::saveScreenshot(&dialog, QStringLiteral("master-programme-add-column-dialog"));
    dialog.addButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.chosenName(), QStringLiteral("H&s Team"));
}

TEST_F(MasterProgrammePageTest, TheRemovalQuestionNamesTheColumnAndOnlyItsButtonGoesOn) {
    ProviderContainer local;
    // Uses the dialogs of the running application, not the scripted ones of this class, so the
    // real question and its wording are tested.
    const corvane::master_programme::MasterProgrammePageController::Dialogs standard = corvane::master_programme::MasterProgrammePageController::standardDialogs(local);
    QWidget host;
    host.resize(900, 560);
    host.show();
    // An optional keeps "not answered yet" apart from a refusal: the wait below looks for any
    // value, and then the value must be false.
    std::optional<bool> answer;
    // The coroutine reaches its captured references through this lambda object. Keeping it in a
    // named variable holds it alive while the question is open; a temporary would be gone after
    // the first suspension.
    const auto ask = [&]() -> QCoro::Task<void> {
        const corvane::master_programme::MasterProgrammeResourceColumn column{QStringLiteral("c"), QStringLiteral("Workshop")};
        answer = co_await standard.confirmRemoval(&host, column);
    };
    // Started without waiting, since the question is not answered until a button is clicked
    // further down in this same test.
    fireAndForget(ask());
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitFor([&] { return (dialog = host.findChild<QDialog*>(QStringLiteral("removeResourceColumnDialog"))) != nullptr; }));
    auto* message = dialog->findChild<QLabel*>(QStringLiteral("removeResourceColumnMessage"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), QStringLiteral("This removes the Workshop column and its manual entries from this company’s "
                                              "Master Programme. Standard columns are unaffected."));
    auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("removeResourceColumnConfirm"));
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->text(), QStringLiteral("Remove column"));
    corvane::testing::saveScreenshotOver(&host, dialog, QStringLiteral("master-programme-remove-column-dialog"));
    dialog->findChild<QPushButton*>(QStringLiteral("removeResourceColumnCancel"))->click();
    ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
}

TEST_F(MasterProgrammePageTest, ThePdfHoldsTheVisibleRowsSortedByStartFromThePagesFirstWeek) {
    // Starts 50 days ago, 20 days before Harbour Quay, and is created after it, so the order in
    // which the projects were made cannot pass for the order by start.
    const Json earlier{{"status", "Active"}, {"project_start_date", dateText(-50)}, {"forecast_handover_date", dateText(10)}};
    device.fixture.createProject(device.workspaceId, QStringLiteral("Zephyr Road"), earlier);
    corvane::testing::InstalledDialogs restore;
    auto saves = corvane::testing::FakeFileSaveDialog::install();
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("master.pdf"));
    // The save dialog's answer is set before the page opens, so the PDF is written into the
    // temporary folder, which is removed with its contents when the test ends.
    saves->answer(target);
    open(device.owner);

    QTest::mouseClick(page->filterButton(corvane::master_programme::MasterProgrammeFilter::Live), Qt::LeftButton);
    QTest::mouseClick(page->weekControls()->nextButton(), Qt::LeftButton);
    page->pdfButton()->click();
    // The button changes its text within the click itself, before the file is ready, and gets the
    // old text back when the work is over.
    EXPECT_EQ(page->pdfButton()->text(), QStringLiteral("Building..."));
    // A file may exist before it is complete, so the wait also asks for the controller to have
    // finished building.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(target) && !page->controller().buildingPdf(); }, 30000));
    EXPECT_EQ(page->pdfButton()->text(), QStringLiteral("Master PDF"));
    ASSERT_EQ(saves->requests().size(), 1u);
    // One press of the next button puts the page a week past the current Monday. The suggested
    // file name and the chart must both start from that week and not from today's.
    const QDate firstWeek = calendar::addDays(calendar::mondayOf(QDate::currentDate()), 7);
    EXPECT_EQ(saves->requests()[0].suggestedName, QStringLiteral("master-programme-") + calendar::isoDate(firstWeek) + ".pdf");

    QProcess pdftotext;
    // The external pdftotext program has to be installed. The final "-" sends the text to standard
    // output, where it is read back.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), target, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // Both live rows, the earlier start first (the page lists them by start and name too, but the
    // PDF sorts by start alone); the planned row is filtered out.
    const qsizetype zephyr = text.indexOf(QStringLiteral("Zephyr Road"));
    const qsizetype harbour = text.indexOf(QStringLiteral("Harbour Quay"));
    // indexOf gives -1 for a missing text, which would count as earlier than any position in the
    // comparison below, so both names must be found first.
    ASSERT_GE(zephyr, 0) << text.toStdString();
    ASSERT_GE(harbour, 0);
    EXPECT_LT(zephyr, harbour);
    EXPECT_FALSE(text.contains(QStringLiteral("Mill Lane")));
    EXPECT_TRUE(text.contains(firstWeek.toString(QStringLiteral("dd MMM")))) << "the chart starts at the page's week";
}

TEST_F(MasterProgrammePageTest, UnderTheApplicationsThemeTheTopBarButtonsKeepTheirHeightAndReadableText) {
    // The application's window carries its theme before any page is built in it: the top bar takes
    // its look from the theme around it.
    appWindow = std::make_unique<QFrame>();
    CorvaneTheme::apply(appWindow.get(), CorvaneTheme::dark());
    // open() adds the page to this window's layout, so there must be one; without margins the page
    // gets the window's full size.
    new QVBoxLayout(appWindow.get());
    appWindow->layout()->setContentsMargins(0, 0, 0, 0);
    open(device.owner, QSize(1120, 630));

    for (const char* name : {"master-add-project", "master-resource-plan", "master-team-plan", "master-pdf", "master-refresh"}) {
        auto* button = page->findChild<QPushButton*>(QString::fromUtf8(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_GE(button->height(), 36) << name;
    }
    auto* columns = page->findChild<QToolButton*>(QStringLiteral("resource-column-menu"));
    ASSERT_NE(columns, nullptr);
    ASSERT_TRUE(columns->isVisible());
    // Inside the light border, only the label can be light on the dark bar.
    const QImage inside = columns->grab().toImage().copy(columns->rect().adjusted(4, 4, -4, -4));
    int lightPixels = 0;
    for (int y = 0; y < inside.height(); ++y) {
        for (int x = 0; x < inside.width(); ++x) {
            // Lightness runs from 0 to 255. A pixel above 170 counts as light, and more than 20 of
            // them are needed, so a few stray light pixels do not pass for a label.
            lightPixels += QColor(inside.pixel(x, y)).lightness() > 170 ? 1 : 0;
        }
    }
    EXPECT_GT(lightPixels, 20) << "the Columns label is not readable on the dark top bar";
    corvane::testing::saveScreenshot(page.get(), QStringLiteral("master-programme-themed-top-bar"));
}

TEST_F(MasterProgrammePageTest, UnderTheApplicationsThemeTheFilterChoicesStandAsHighAsTheBarsOtherControlsAtEachSize) {
    for (const QSize size : {QSize(1120, 630), QSize(1280, 720), QSize(960, 640)}) {
        // The page is a child of the window and also held by its own pointer. It has to be
        // released before the window is replaced, or the old window would delete it and leave the
        // pointer dangling.
        page.reset();
        appWindow = std::make_unique<QFrame>();
        CorvaneTheme::apply(appWindow.get(), CorvaneTheme::dark());
        new QVBoxLayout(appWindow.get());
        appWindow->layout()->setContentsMargins(0, 0, 0, 0);
        open(device.owner, size);
        const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        auto* thisWeek = page->findChild<QPushButton*>(QStringLiteral("week-window-this-week"));
        ASSERT_NE(thisWeek, nullptr);
        const QList<QPushButton*> choices = page->findChild<QWidget*>(QStringLiteral("master-filter-segments"))->findChildren<QPushButton*>();
        ASSERT_EQ(choices.size(), 4);
        // The smallest of the four heights, so a single low choice is enough to fail the checks.
        const auto lowest = [&] {
            int height = choices.first()->height();
            for (const QPushButton* choice : choices) {
                height = std::min(height, choice->height());
            }
            return height;
        };
        // Every control of the bar shown whole, none clipped by the row it wraps onto.
        const QList<QWidget*> controls{page->findChild<QWidget*>(QStringLiteral("master-search")),
                                       choices.first()->parentWidget(),
                                       page->findChild<QWidget*>(QStringLiteral("master-team-filter")),
                                       page->findChild<QWidget*>(QStringLiteral("week-window-controls"))};
        const auto clipped = [&] {
            QStringList names;
            for (QWidget* control : controls) {
                // The visible region leaves out what parent widgets cut off. If its bounds differ
                // from the control's full rectangle, part of the control is not shown; a control
                // hidden altogether has an empty region and is listed as well.
                if (control->visibleRegion().boundingRect() != control->rect()) {
                    names << control->objectName();
                }
            }
            return names;
        };
        // Gives the layout up to three seconds to settle. The result is not used: the expectations
        // below repeat the conditions one by one, so a failure says which one was missed and at
        // which size.
        waitFor([&] { return lowest() >= std::max(36, thisWeek->height()) && clipped().isEmpty(); }, 3000);
        EXPECT_GE(lowest(), 36) << name.toStdString();
        EXPECT_GE(lowest(), thisWeek->height()) << name.toStdString();
        EXPECT_EQ(clipped().join(QStringLiteral(", ")).toStdString(), "") << name.toStdString();
        EXPECT_EQ(corvane::testing::layoutFaults(choices.first()->parentWidget(), name).join(QStringLiteral("; ")).toStdString(), "");
        corvane::testing::saveScreenshot(appWindow.get(), QStringLiteral("master-programme-filter-bar-") + name);
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
