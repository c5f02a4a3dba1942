// A new project from the dashboard: where it starts, the pre-construction screen or the project
// form with the chosen status, and the refusals, over the local backend.
#include "dashboard_page_fixture.h"

#include "features/dashboard/presentation/page/dashboard_header.h"
#include "features/dashboard/presentation/page/new_project_destination.h"
#include "features/projects/presentation/project_form_sheet.h"

#include "core/async/tasks.h"
#include "core/async/timeout.h"
#include "core/backend/backend_test_client.h"
#include "shared/widgets/progress_ring.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Collects the titles in the order in which the tiles are found, so comparing them with a list
// checks the sequence as well as the selection. The title is read from a property of the tile, not
// from its visible text.
QStringList destinationTitles(QDialog* dialog) {
    QStringList titles;
    for (QPushButton* tile : dialog->findChildren<QPushButton*>(QStringLiteral("newProjectDestinationTile"))) {
        titles << tile->property("destinationTitle").toString();
    }
    return titles;
}

// Returns nullptr when the dialog does not offer the title. The first tile with a matching title
// is taken.
QPushButton* destinationTile(QDialog* dialog, const QString& title) {
    for (QPushButton* tile : dialog->findChildren<QPushButton*>(QStringLiteral("newProjectDestinationTile"))) {
        if (tile->property("destinationTitle").toString() == title) {
            return tile;
        }
    }
    return nullptr;
}

// The order matters, since tests compare the whole list with the titles read from the dialog.
const QStringList kAllDestinations{QStringLiteral("Lead"),      QStringLiteral("Tendering"), QStringLiteral("Tender submitted"),
                                   QStringLiteral("Pre-start"), QStringLiteral("Active"),    QStringLiteral("Defects"),
                                   QStringLiteral("Completed")};
// The first three entries of the full list: those that lead to the pre-construction screen and not
// to the project form.
const QStringList kPreconstructionDestinations{QStringLiteral("Lead"), QStringLiteral("Tendering"),
                                               QStringLiteral("Tender submitted")};

TEST_F(DashboardPageTest, aManagerChoosesFromSevenPositionsAndEachLeadsToItsScreenOrFormStatus) {
    m_fixture.createProject(m_workspaceId, QStringLiteral("Depot"));
    const TestUser manager = memberOfCompany("new-manager", Json{{"company_role", "manager"}});
    auto formed = std::make_shared<QList<projects::ProjectFormOptions>>();
    DashboardPage::Options options;
    // Takes the place of the project form: it records the options it is given and finishes at
    // once, as if the form had been closed straight away. The page can then accept the next press.
    options.openForm = [formed](QWidget*, ProviderContainer&, projects::ProjectFormOptions formOptions) -> QCoro::Task<void> {
        formed->push_back(formOptions);
        co_return;
    };
    ASSERT_NO_FATAL_FAILURE(openAs(manager, options));
    ASSERT_TRUE(waitUntilLoaded());

    // Each row has either a route or a status, never both. A route means the choice navigates
    // away, a status means the form opens with it; the branch in the loop relies on this.
    const struct {
        const char* title;
        const char* route;
        std::optional<projects::ProjectStatus> status;
    } cases[] = {
        {"Lead", "/pre-construction?section=leads&add=lead", std::nullopt},
        {"Tendering", "/pre-construction?add=tendering", std::nullopt},
        {"Tender submitted", "/pre-construction?add=submitted", std::nullopt},
        {"Pre-start", nullptr, projects::ProjectStatus::Planned},
        {"Active", nullptr, projects::ProjectStatus::Active},
        {"Defects", nullptr, projects::ProjectStatus::DefectsPeriod},
        {"Completed", nullptr, projects::ProjectStatus::Completed},
    };
    for (const auto& c : cases) {
        // Both records are emptied for each case, because the wait after the press ends as soon as
        // either of them holds something. A leftover entry would end it too early.
        m_navigator.gone.clear();
        formed->clear();
        QTest::mouseClick(headerButton("dashboardAddProject"), Qt::LeftButton);
        QDialog* dialog = waitForDialog(m_window.get(), "newProjectDestinationDialog");
        ASSERT_NE(dialog, nullptr) << c.title;
        EXPECT_EQ(destinationTitles(dialog), kAllDestinations);
        // Pre-start is the one row with the Planned status, so the picture is taken once and not
        // seven times.
        if (c.route == nullptr && c.status == projects::ProjectStatus::Planned) {
            saveScreenshotOver(m_window.get(), dialog, QStringLiteral("dashboard_new_project_destinations"));
        }
        QTest::mouseClick(destinationTile(dialog, QString::fromUtf8(c.title)), Qt::LeftButton);
        // Waits for either outcome, so a choice that goes the wrong way fails at the precise
        // checks below instead of running into a timeout.
        ASSERT_TRUE(waitFor([&] { return !m_navigator.gone.isEmpty() || !formed->isEmpty(); })) << c.title;
        if (c.route) {
            EXPECT_EQ(m_navigator.gone, QStringList{QString::fromUtf8(c.route)}) << c.title;
            EXPECT_TRUE(formed->isEmpty()) << c.title;
        } else {
            ASSERT_EQ(formed->size(), 1) << c.title;
            EXPECT_EQ(formed->at(0).initialStatus, c.status) << c.title;
            EXPECT_EQ(formed->at(0).workspaceId, m_workspaceId) << c.title;
            // No project is passed along, so the form starts a new one and does not edit an
            // existing one.
            EXPECT_EQ(formed->at(0).project, std::nullopt) << c.title;
            EXPECT_TRUE(m_navigator.gone.isEmpty()) << c.title;
        }
        // The page ignores a new start while it still counts a form as opening, so the next round
        // has to wait until that state has ended and the button responds again.
        ASSERT_TRUE(waitFor([&] { return !m_page->isFormOpening() && headerButton("dashboardAddProject")->isEnabled(); }));
    }

    // Cancel and a press beside the card choose nothing.
    for (bool outside : {false, true}) {
        m_navigator.gone.clear();
        formed->clear();
        QTest::mouseClick(headerButton("dashboardAddProject"), Qt::LeftButton);
        auto* dialog = static_cast<NewProjectDestinationDialog*>(waitForDialog(m_window.get(), "newProjectDestinationDialog"));
        ASSERT_NE(dialog, nullptr);
        if (outside) {
            // The dialog reaches beyond its card, so a point in its corner lies beside the card
            // but still within the dialog.
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));
        } else {
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("newProjectDestinationCancel")), Qt::LeftButton);
        }
        ASSERT_TRUE(waitFor([&] { return !m_window->findChild<QDialog*>(QStringLiteral("newProjectDestinationDialog")); }));
        // Nothing should happen after the dialog has closed, so events run for another 100 ms to
        // let an unwanted navigation or form appear before the check.
        QTest::qWait(100);
        EXPECT_TRUE(m_navigator.gone.isEmpty() && formed->isEmpty()) << (outside ? "outside" : "Cancel");
    }
}

TEST_F(DashboardPageTest, aMemberWhoIsNeitherManagerNorAdminIsOfferedOnlyThePreconstructionPositions) {
    // Neither the role nor the job title allows adding a project in full, but the estimator may
    // still start one in pre-construction.
    const TestUser estimator = memberOfCompany("new-estimator", Json{{"company_role", "user"}, {"job_title", "Estimator"}});
    ASSERT_NO_FATAL_FAILURE(openAs(estimator));
    ASSERT_TRUE(waitUntilLoaded());
    EXPECT_FALSE(shows(headerButton("dashboardAddProject"))) << "such members never see the header button";

    // Starts with a value the test does not choose. If the selection never wrote its result, the
    // final comparison with tenderSubmitted would fail.
    std::optional<NewProjectDestination> chosen = NewProjectDestination::completed;
    bool answered = false;
    // The lambda captures nothing and gets pointers as parameters. The closure is a temporary that
    // is gone after this statement, while the coroutine keeps running; its parameters are copied
    // into the coroutine frame, but captures would be left dangling.
    fireAndForget([](QWidget* parent, std::optional<NewProjectDestination>* out, bool* done) -> QCoro::Task<void> {
        *out = co_await selectNewProjectDestination(parent, true);
        *done = true;
    }(m_page.data(), &chosen, &answered));
    QDialog* dialog = waitForDialog(m_window.get(), "newProjectDestinationDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(destinationTitles(dialog), kPreconstructionDestinations);
    saveScreenshotOver(m_window.get(), dialog, QStringLiteral("dashboard_new_project_destinations_restricted"));
    QTest::mouseClick(destinationTile(dialog, QStringLiteral("Tender submitted")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return answered; }));
    EXPECT_EQ(chosen, NewProjectDestination::tenderSubmitted);

    // The add flow itself restricts the estimator the same way.
    m_navigator.gone.clear();
    // Called directly, as the header button is not shown to this member. The restriction therefore
    // has to come from the flow itself and not only from the hidden button.
    fireAndForget(m_page->openProjectForm());
    dialog = waitForDialog(m_window.get(), "newProjectDestinationDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(destinationTitles(dialog), kPreconstructionDestinations);
    QTest::mouseClick(destinationTile(dialog, QStringLiteral("Lead")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !m_navigator.gone.isEmpty(); }));
    EXPECT_EQ(m_navigator.gone, QStringList{QStringLiteral("/pre-construction?section=leads&add=lead")});
}

TEST_F(DashboardPageTest, aManagerWhoseMembershipIsNotActiveIsToldWhoMayAddProjects) {
    // The role alone would be enough; the inactive status is what takes the right away, and it
    // must win.
    const TestUser inactive = memberOfCompany("new-inactive", Json{{"company_role", "manager"}, {"status", "inactive"}});
    ASSERT_NO_FATAL_FAILURE(openAs(inactive));
    ASSERT_TRUE(waitUntilLoaded());
    // Started without a press, so that the refusal is tested in the flow itself.
    fireAndForget(m_page->openProjectForm());
    EXPECT_TRUE(waitFor([&] {
        return snackBarText(m_window.get()) == QStringLiteral("Only company admins, managers and Preconstruction team members can add projects.");
    })) << snackBarText(m_window.get()).toStdString();
    // The refusal comes before the choice of a position, so no dialog may be left on the window.
    EXPECT_EQ(m_window->findChild<QDialog*>(QStringLiteral("newProjectDestinationDialog")), nullptr);
}

TEST_F(DashboardPageTest, whileTheProjectFormIsOpenTheHeaderButtonReadsOpeningAndDoesNotRespond) {
    m_fixture.createProject(m_workspaceId, QStringLiteral("Depot"));
    // Opened without an `openForm` replacement, so the real form sheet appears and stays open
    // until the test closes it. That keeps the button in its busy state long enough to inspect.
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner));
    ASSERT_TRUE(waitUntilLoaded());
    AddProjectButton* add = m_page->addProjectButton();
    QTest::mouseClick(add, Qt::LeftButton);
    QDialog* dialog = waitForDialog(m_window.get(), "newProjectDestinationDialog");
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(destinationTile(dialog, QStringLiteral("Active")), Qt::LeftButton);
    projects::ProjectFormSheet* sheet = nullptr;
    ASSERT_TRUE(waitFor([&] {
        sheet = m_page->window()->findChild<projects::ProjectFormSheet*>();
        return sheet && sheet->isVisible();
    }));
    // The position chosen in the dialog has to arrive as the status preselected in the form.
    EXPECT_TRUE(projects::ProjectFormSheet::shownText(sheet->statusBox()).contains(QStringLiteral("Active")))
        << projects::ProjectFormSheet::shownText(sheet->statusBox()).toStdString();
    EXPECT_EQ(add->text(), QStringLiteral("Opening..."));
    EXPECT_FALSE(add->isEnabled());
    EXPECT_TRUE(add->progressRing()->isVisible());
    EXPECT_EQ(add->progressRing()->size(), QSize(16, 16));
    EXPECT_TRUE(m_page->isFormOpening());
    // Goes past the disabled button and calls the flow itself, which has to turn away a second
    // start on its own. The short wait that follows gives a second dialog time to appear.
    fireAndForget(m_page->openProjectForm());
    QTest::qWait(100);
    EXPECT_EQ(m_window->findChild<QDialog*>(QStringLiteral("newProjectDestinationDialog")), nullptr)
        << "a second start while the form opens does nothing";

    // Closing the sheet ends the task the page is waiting for, and only then do the label, the
    // enabled state and the ring go back to rest.
    sheet->reject();
    ASSERT_TRUE(waitFor([&] { return add->text() == QStringLiteral("Add project") && add->isEnabled(); }));
    EXPECT_FALSE(add->progressRing()->isVisible());
}

TEST_F(DashboardPageTest, aProjectFormThatTimesOutSaysTheWorkspaceLookupTookTooLong) {
    m_fixture.createProject(m_workspaceId, QStringLiteral("Depot"));
    DashboardPage::Options options;
    // The co_return is never reached, but it makes the lambda a coroutine. The exception is thus
    // stored in the task and reaches the page where it awaits the form, just as a timeout inside
    // the real form would.
    options.openForm = [](QWidget*, ProviderContainer&, projects::ProjectFormOptions) -> QCoro::Task<void> {
        throw TimeoutError(QStringLiteral("Choosing the active workspace"), std::chrono::seconds(8));
        co_return;
    };
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner, options));
    ASSERT_TRUE(waitUntilLoaded());
    QTest::mouseClick(headerButton("dashboardAddProject"), Qt::LeftButton);
    QDialog* dialog = waitForDialog(m_window.get(), "newProjectDestinationDialog");
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(destinationTile(dialog, QStringLiteral("Pre-start")), Qt::LeftButton);
    // The user sees the page's own sentence; neither the operation named in the exception nor its
    // eight seconds appear in it.
    EXPECT_TRUE(waitFor([&] {
        return snackBarText(m_window.get()) == QStringLiteral("Workspace lookup took too long. Please refresh and try again.");
    })) << snackBarText(m_window.get()).toStdString();
    // A failed opening must release the button just as a closed form does, otherwise no further
    // project could be started from this page.
    EXPECT_TRUE(waitFor([&] { return headerButton("dashboardAddProject")->isEnabled(); }));
    EXPECT_EQ(m_page->addProjectButton()->text(), QStringLiteral("Add project"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
