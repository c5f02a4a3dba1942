// The project overview at "/projects/:id", opened through the application's routes and used as a
// person would, against the local backend.
#include "project_overview_fixture.h"

#include "features/design_register/presentation/design_workspace_page.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/presentation/project_form_sheet.h"
#include "features/projects/presentation/project_module_launcher.h"
#include "shared/badges/preconstruction_workflow_row.h"

#include <QLineEdit>

#include <QDialog>
#include <QPointer>

using namespace corvane;
using namespace corvane::testing;
using namespace corvane::projects;

namespace {
namespace CORVANE_UNIT_ID {

// Answers the confirmation that shows with its confirm button or "Cancel".
void answerConfirmation(QWidget* window, bool confirm) {
    QDialog* dialog = waitForDialog(window, "confirmProjectActionDialog");
    // ASSERT_NE leaves only this helper, so the calling test carries on after a missing dialog and
    // relies on its own later checks.
    ASSERT_NE(dialog, nullptr);
    auto* button = dialog->findChild<QPushButton*>(confirm ? QStringLiteral("confirmProjectActionConfirm")
                                                           : QStringLiteral("confirmProjectActionCancel"));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Title, message and confirm label joined by "|", so one comparison covers the wording of the
// whole dialog. The dialog is left open, and answerConfirmation can then be used on it. Without a
// dialog the text is empty, which fails the comparison in the caller.
QString confirmationText(QWidget* window) {
    QDialog* dialog = waitForDialog(window, "confirmProjectActionDialog");
    if (!dialog) {
        return {};
    }
    return dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text() + QLatin1Char('|') +
           dialog->findChild<QLabel*>(QStringLiteral("confirmProjectActionMessage"))->text() +
           QLatin1Char('|') +
           dialog->findChild<QPushButton*>(QStringLiteral("confirmProjectActionConfirm"))->text();
}

// Matches the requests that change or remove a project and lets reads through. The closing "?"
// ends the table name: "/rest/v1/projects?id=..." matches, while
// "/rest/v1/project_action_items?..." does not.
bool isProjectWrite(const FaultProxy::Request& request) {
    return (request.method == "PATCH" || request.method == "DELETE") &&
           request.target.startsWith("/rest/v1/projects?");
}

// Two projects cover the page between them: one with nearly every field filled in, and one with so
// little that the fallback texts show.
TEST(ProjectWorkspacePage, theOverviewShowsWhoAndWhereTheProjectIsAndItsFourFigures) {
    OverviewCompany company;
    company.signIn();
    // There is no contract value here, so the figure falls back to the purchase order: 450000 is
    // shown as "GBP 450k".
    const QString poOnly = company.fixture.createProject(company.workspaceId, QStringLiteral("Harbour Hotel"),
                                                         Json{{"client_name", "Quay Leisure"},
                                                              {"site_address", "1 Quay Street, Leeds"},
                                                              {"purchase_order_value", 450000},
                                                              {"project_start_date", "2026-03-02"},
                                                              {"proposed_handover_date", "2026-11-20"},
                                                              {"status", "Active"},
                                                              {"procurement_route", "designBuild"}});
    // A contract value of 0 differs from a missing one: the 90000 of the purchase order is not
    // used, and the figure reads "Not set".
    const QString zeroContract =
        company.fixture.createProject(company.workspaceId, QStringLiteral("Mill Flats"),
                                      Json{{"contract_value", 0}, {"purchase_order_value", 90000}});

    ASSERT_NO_FATAL_FAILURE(company.open(poOnly));
    EXPECT_EQ(company.find<QLabel>("projectHeroName")->text(), QStringLiteral("Harbour Hotel"));
    EXPECT_EQ(company.find<QLabel>("projectHeroAddress")->text(), QStringLiteral("1 Quay Street, Leeds"));
    EXPECT_TRUE(company.topBarShows(QStringLiteral("1 Quay Street, Leeds")));
    EXPECT_EQ(company.figure("statusFigure"), QStringLiteral("Active"));
    EXPECT_EQ(company.figure("startOnSiteFigure"), QStringLiteral("2 Mar 2026"));
    EXPECT_EQ(company.figure("proposedHandoverFigure"), QStringLiteral("20 Nov 2026"));
    EXPECT_EQ(company.figure("contractValueFigure"), QStringLiteral("GBP 450k"));
    // The card's title follows the procurement route. "designBuild" names the register, while the
    // second project, with no route, gets "Procurement route: Not confirmed".
    EXPECT_EQ(company.find<QLabel>("designWorkspaceLinkTitle")->text(),
              QStringLiteral("Design Management Register"));
    EXPECT_EQ(company.find<QLabel>("designWorkspaceLinkSubtitle")->text(),
              QStringLiteral("Design team, deliverables, meetings and approvals"));
    // Delete shows once the member is known to be an admin.
    EXPECT_TRUE(waitFor([&] { return company.find("deleteProjectButton")->isVisible(); }));
    for (const char* action :
         {"editProjectButton", "archiveProjectButton", "deleteProjectButton", "allProjectsButton"}) {
        EXPECT_TRUE(company.find(action)->isVisible()) << action;
    }
    saveScreenshot(&company.window, QStringLiteral("project-overview-1280"));
    company.window.resize(1920, 1080);
    // Lets the layout take up the new size before the picture is taken.
    QApplication::processEvents();
    saveScreenshot(&company.window, QStringLiteral("project-overview-1920"));

    ASSERT_NO_FATAL_FAILURE(company.open(zeroContract));
    EXPECT_EQ(company.figure("contractValueFigure"), QStringLiteral("Not set"))
        << "a contract value of 0 is taken before the PO value";
    EXPECT_EQ(company.figure("startOnSiteFigure"), QStringLiteral("Not set"));
    // A missing address has two fallbacks: the hero says that none is recorded, and the top bar
    // shows a general title.
    EXPECT_EQ(company.find<QLabel>("projectHeroAddress")->text(), QStringLiteral("No site address recorded"));
    EXPECT_TRUE(company.topBarShows(QStringLiteral("Project workspace")));
    EXPECT_EQ(company.find<QLabel>("designWorkspaceLinkTitle")->text(),
              QStringLiteral("Procurement route: Not confirmed"));
}

// Uses a narrow window of 960 and a name too long for it, then compares the label's full text with
// the part it draws.
TEST(ProjectWorkspacePage, aNameLongerThanTheHeroBandIsCutWithAnEllipsisNotMidWord) {
    OverviewCompany company(960);
    company.signIn();
    const QString name = QStringLiteral(
        "Riverside Community Learning Campus Extension and Refurbishment of the Existing Victorian School");
    const QString projectId = company.fixture.createProject(company.workspaceId, name, Json::object());
    ASSERT_NO_FATAL_FAILURE(company.open(projectId));

    auto* hero = company.find<ElidedLabel>("projectHeroName");
    ASSERT_NE(hero, nullptr) << "the hero name is a label that cuts its text with an ellipsis";
    // text() and the tooltip keep the full name; only shownText() is shortened, so the whole name
    // can still be read by hovering.
    EXPECT_EQ(hero->text(), name);
    EXPECT_EQ(hero->toolTip(), name);
    const QString shown = hero->shownText();
    // The single ellipsis character U+2026, not three full stops. That is why removing one
    // character below leaves just the kept part of the name.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // What stands before the ellipsis has to be an unchanged beginning of the name, so a cut in
    // the middle or at the front would fail.
    EXPECT_TRUE(name.startsWith(shown.chopped(1))) << shown.toStdString();
    // Measured in the label's own font: an ellipsis alone would not help if the shortened text
    // were still wider than the space for it.
    EXPECT_LE(hero->fontMetrics().horizontalAdvance(shown), hero->contentsRect().width());
    saveScreenshot(&company.window, QStringLiteral("project-overview-long-name-960"));
}

// The change to two columns depends on the launcher's own width, not the window's, so the test
// sets the launcher to exactly 1049 and then 1050 pixels.
TEST(ProjectWorkspacePage, theLauncherStandsInTwoColumnsOfDenseCardsFromTenFiftyPixels) {
    OverviewCompany company(1400);
    company.signIn();
    ASSERT_NO_FATAL_FAILURE(company.open(company.fixture.createProject(company.workspaceId, QStringLiteral("Wide"))));
    auto* launcher = company.find<ProjectModuleLauncher>("projectModuleLauncher");
    ASSERT_NE(launcher, nullptr);
    // The launcher cannot be sized directly inside its layout, so the window is changed by the
    // difference. With a window of 1400 and a launcher of 1300, asking for 1049 gives a window of
    // 1400 + 1049 - 1300 = 1149. It is tried up to three times in case the space around the
    // launcher changes along with the window.
    const auto sizeLauncherTo = [&](int width) {
        for (int attempt = 0; attempt < 3 && launcher->width() != width; ++attempt) {
            company.window.resize(company.window.width() + width - launcher->width(), 1000);
            QApplication::processEvents();
        }
        // Inside a lambda this returns from the lambda only; the checks after the call still run.
        ASSERT_EQ(launcher->width(), width);
    };
    QWidget* operations = launcher->findChild<QWidget*>(QStringLiteral("operationsModules"));
    QWidget* commercial = launcher->findChild<QWidget*>(QStringLiteral("commercialModules"));

    sizeLauncherTo(1049);
    EXPECT_FALSE(launcher->isTwoColumn());
    // The -1 allows the two groups to touch. With Operations at 0 and 500 high, Commercial may
    // begin at 500 but not at 499.
    EXPECT_GT(commercial->y(), operations->y() + operations->height() - 1)
        << "Commercial stands under Operations";

    sizeLauncherTo(1050);
    EXPECT_TRUE(launcher->isTwoColumn());
    EXPECT_EQ(commercial->y(), operations->y());
    // Strictly greater, so there has to be a gap between the columns: with Operations from 0 and
    // 500 wide, 500 fails and 501 passes.
    EXPECT_GT(commercial->x(), operations->x() + operations->width());
    EXPECT_EQ(commercial->height(), operations->height());
    // The cards of both groups together, in one list.
    ASSERT_EQ(launcher->cards().size(), 16);
    for (ProjectModuleCardButton* card : launcher->cards()) {
        EXPECT_GE(card->height(), 92) << card->card().title.toStdString();
        EXPECT_FALSE(card->shownDescription().contains(QLatin1Char('\n')));
    }
}

// The longest descriptions ("CVR & Profitability", "Pre-construction") are read whole on the card,
// not cut with an ellipsis and left to a tooltip, at each window size a user works at.
TEST(ProjectWorkspacePage, everyCardShowsItsWholeDescriptionAtEachWindowSize) {
    OverviewCompany company;
    company.signIn();
    ASSERT_NO_FATAL_FAILURE(company.open(company.fixture.createProject(company.workspaceId, QStringLiteral("Sizes"))));
    auto* launcher = company.find<ProjectModuleLauncher>("projectModuleLauncher");
    ASSERT_NE(launcher, nullptr);
    for (const QSize size : {QSize(1440, 900), QSize(1280, 720), QSize(960, 640)}) {
        // Adds the window width to a failure message, since the same checks run for three sizes.
        SCOPED_TRACE(size.width());
        company.window.resize(size);
        // The shown text depends on the width of the card, so the layout has to settle before it
        // is read.
        QApplication::processEvents();
        saveScreenshot(launcher, QStringLiteral("project-modules-%1").arg(size.width()));
        for (ProjectModuleCardButton* card : launcher->cards()) {
            // The shown and full texts are equal only if nothing was cut.
            EXPECT_EQ(card->shownDescription(), card->card().description) << card->card().title.toStdString();
        }
    }
}

// Goes through the launcher card by card and checks the location, how the page was opened and
// whether the project travelled with it.
TEST(ProjectWorkspacePage, eachCardOpensItsModuleTheReviewLogAboveTheOverviewAndTheRestInItsPlace) {
    OverviewCompany company;
    company.signIn();
    const QString id = company.fixture.createProject(company.workspaceId, QStringLiteral("Routes"));
    struct Expected {
        const char* title;
        QString location;
        // True where the route receives the loaded Project as its extra; the other modules get
        // only the id in their location.
        bool handsOn;
    };
    const QString base = QStringLiteral("/projects/") + id;
    // In the launcher's own order, because cards are matched by position. A title would not
    // identify one: "Labour Model" appears twice with different locations, and "Site Notes" and
    // "Commercial Actions / RFIs" share one location.
    const std::vector<Expected> expected = {
        {"Project Review & Actions", QStringLiteral("/project-action-log?project=") + id, false},
        {"Initial Site Survey", base + QStringLiteral("/site-survey"), true},
        {"Programme", base + QStringLiteral("/programme"), false},
        {"Labour Model", base + QStringLiteral("/labour-model"), false},
        {"Site Notes", base + QStringLiteral("/actions"), true},
        {"Photo Log", base + QStringLiteral("/photo-log"), true},
        {"Progress Report", base + QStringLiteral("/reports?section=operations"), false},
        {"Snag List", base + QStringLiteral("/snag-list"), true},
        {"Procurement Schedule", base + QStringLiteral("/procurement-schedule"), false},
        {"Financial Statement", base + QStringLiteral("/commercial"), false},
        {"CVR & Profitability", base + QStringLiteral("/cvr"), false},
        {"Labour Model", base + QStringLiteral("/labour-model/commercial"), false},
        {"Commercial Actions / RFIs", base + QStringLiteral("/actions"), true},
        {"Project Event Register", base + QStringLiteral("/delay-log"), true},
        {"Reports", base + QStringLiteral("/reports?section=commercial"), false},
        {"Pre-construction", base + QStringLiteral("/pre-construction-record"), false},
    };
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const Expected& card = expected[index];
        // Opened afresh in each round, since most cards replace the overview and its launcher goes
        // with it. The cards are fetched again for the same reason.
        ASSERT_NO_FATAL_FAILURE(company.open(id));
        const auto cards = company.find<ProjectModuleLauncher>("projectModuleLauncher")->cards();
        // Asserted before indexing, so that a missing card ends the test here and not with a read
        // past the end of the list.
        ASSERT_EQ(cards.size(), 16);
        ASSERT_EQ(cards[index]->card().title, QString::fromUtf8(card.title));
        company.click(cards[index]);
        ASSERT_TRUE(waitFor([&] { return company.router->location() == card.location; })) << card.title;
        // Only the first card, the review log, is put above the overview, making a stack of 2. The
        // others take its place and leave a stack of 1.
        const bool pushed = index == 0;
        EXPECT_EQ(company.router->stackSize(), pushed ? 2 : 1) << card.title;
        // The pointer form of any_cast gives null for an empty extra or another type, where the
        // value form would throw.
        EXPECT_EQ(std::any_cast<Project>(&company.router->current().extra) != nullptr, card.handsOn)
            << card.title;
        if (pushed) {
            company.router->pop();
            // Going back must show the overview again before the next round opens it anew.
            ASSERT_TRUE(waitFor([&] { return company.page() != nullptr; }));
            EXPECT_EQ(company.router->location(), base) << "back returns to the overview";
        }
    }
}

// The register opens inside the overview page and not as a route of its own: it is a child of the
// page, the page's shell is hidden meanwhile, and the location stays the same throughout.
TEST(ProjectWorkspacePage, theDesignCardOpensTheRegisterAboveTheOverviewAndBackReturns) {
    OverviewCompany company;
    company.signIn();
    const QString id = company.fixture.createProject(company.workspaceId, QStringLiteral("Route"),
                                                     Json{{"procurement_route", "traditional"}});
    ASSERT_NO_FATAL_FAILURE(company.open(id));
    EXPECT_EQ(company.find<QLabel>("designWorkspaceLinkTitle")->text(),
              QStringLiteral("Procurement route: Traditional"));
    EXPECT_EQ(company.find<QLabel>("designWorkspaceLinkSubtitle")->text(),
              QStringLiteral("Review route and any retained design records"));
    company.click(company.find("designWorkspaceLink"));
    // Looked up straight after the click with no wait, so the register has to be created during
    // the click. Its contents load later and are waited for below.
    auto* register_ = company.page()->findChild<design::DesignWorkspacePage*>();
    ASSERT_NE(register_, nullptr);
    EXPECT_TRUE(register_->isVisible());
    EXPECT_EQ(register_->projectId(), id);
    // Opened from a project, the register runs in its plain form: neither tender nor section mode,
    // and no tender id.
    EXPECT_FALSE(register_->options().tenderMode);
    EXPECT_FALSE(register_->options().sectionMode);
    EXPECT_FALSE(register_->options().tenderId);
    // The register itself loads: the project's name in its header, the route's text below.
    ASSERT_TRUE(waitFor([&] {
        // The label may not exist, or may still be hidden or empty, while the register loads, so
        // each is checked before the text is compared.
        auto* name = register_->findChild<QLabel*>(QStringLiteral("designWorkspaceProjectName"));
        return name && name->isVisible() && name->text() == QStringLiteral("Route");
    }));
    EXPECT_TRUE(register_->findChild<QLabel*>(QStringLiteral("designNotEnabledText"))->isVisible());
    // The overview's shell is hidden while the register is up and shown again by its back button.
    EXPECT_FALSE(company.page()->shell()->isVisible());
    company.click(company.find("designWorkspaceBack"));
    EXPECT_TRUE(company.page()->shell()->isVisible());
    EXPECT_EQ(company.router->location(), QStringLiteral("/projects/") + id);

    // The register's "Project programme" opens the project's programme above it.
    company.click(company.find("designWorkspaceLink"));
    // The first register is on its way out; the one shown is the new one.
    QPointer<QPushButton> programme;
    ASSERT_TRUE(waitFor([&] {
        // Goes through every register under the page, because the closing one can still be among
        // them. Only a visible register with a visible button counts.
        for (auto* shown : company.page()->findChildren<design::DesignWorkspacePage*>()) {
            auto* button = shown->findChild<QPushButton*>(QStringLiteral("designProgrammeButton"));
            if (shown->isVisible() && button && button->isVisible()) {
                programme = button;
            }
        }
        return !programme.isNull();
    }));
    company.click(programme);
    ASSERT_TRUE(waitFor([&] { return company.router->location() == QStringLiteral("/projects/") + id + QStringLiteral("/programme"); }));
}

// Cancels first and confirms second on the same project, so the unchanged state after cancelling
// is also the starting point for the real archive.
TEST(ProjectWorkspacePage,
     archivingAfterConfirmationTakesTheProjectOffTheRegisterAndCancellingChangesNothing) {
    OverviewCompany company;
    company.signIn();
    const QString id = company.fixture.createProject(company.workspaceId, QStringLiteral("Dockside"));
    ASSERT_NO_FATAL_FAILURE(company.open(id));

    company.click(company.find("archiveProjectButton"));
    EXPECT_EQ(confirmationText(&company.window),
              QStringLiteral("Archive project?|This will remove Dockside from the live project register "
                             "without permanently deleting "
                             "it.|Archive"));
    answerConfirmation(&company.window, false);
    // Nothing is expected to happen, so there is no condition to wait for. The pause gives an
    // unwanted write time to reach the database before the column is read.
    QTest::qWait(300);
    // The column reads as empty as long as no archive time is set.
    EXPECT_EQ(company.column(id, QStringLiteral("archived_at")), QString());
    EXPECT_EQ(company.router->location(), QStringLiteral("/projects/") + id);

    company.click(company.find("archiveProjectButton"));
    answerConfirmation(&company.window, true);
    ASSERT_TRUE(waitFor([&] { return company.router->location() == QStringLiteral("/dashboard"); }))
        << "to \"/projects\", which the router forwards to the dashboard";
    // Archiving keeps the row and gives it a time, unlike deleting, which removes it.
    EXPECT_NE(company.column(id, QStringLiteral("archived_at")), QString());
    // The list is checked only when no load is running, so that the result is not judged halfway
    // through a refresh.
    ASSERT_TRUE(waitFor([&] { return !company.container.read(projectsProvider).isBusy(); }));
    const auto projectsRead = company.container.read(projectsProvider); // a range-for would outlive a temporary
    for (const Project& listed : projectsRead.value()) {
        EXPECT_NE(listed.id, id);
    }
}

// Covers both sides of the permission: a manager cancels and then deletes, and a plain member in a
// second company never sees the button.
TEST(ProjectWorkspacePage, aManagerDeletesTheProjectWithItsSiteRecordsAndAPlainMemberIsNotOfferedDelete) {
    OverviewCompany company;
    company.signIn(company.member("manager"));
    const QString id = company.fixture.createProject(company.workspaceId, QStringLiteral("Old Depot"));
    // A linked record, so that the count at the end shows that deleting the project takes its site
    // records with it.
    company.fixture.insert(QStringLiteral("project_action_items"),
                           Json{{"project_id", id.toStdString()}, {"title", "Diary"}});
    ASSERT_NO_FATAL_FAILURE(company.open(id));
    // The button depends on the member's role, which arrives after the page itself, so clicking
    // without this wait could miss it.
    ASSERT_TRUE(waitFor([&] { return company.find("deleteProjectButton")->isVisible(); }));

    company.click(company.find("deleteProjectButton"));
    EXPECT_EQ(confirmationText(&company.window),
              QStringLiteral("Delete project permanently?|This permanently deletes Old Depot and its linked "
                             "project records. Use "
                             "archive if you may need it later.|Delete"));
    answerConfirmation(&company.window, false);
    // As with archiving, a fixed pause gives a wrongly sent delete time to show in the count.
    QTest::qWait(300);
    EXPECT_EQ(
        company.fixture.sqlValue(QStringLiteral("SELECT count(*) FROM projects WHERE id = $1::uuid"), {id}),
        QStringLiteral("1"));

    company.click(company.find("deleteProjectButton"));
    answerConfirmation(&company.window, true);
    ASSERT_TRUE(waitFor([&] { return company.router->location() == QStringLiteral("/dashboard"); }));
    EXPECT_EQ(
        company.fixture.sqlValue(QStringLiteral("SELECT count(*) FROM projects WHERE id = $1::uuid"), {id}),
        QStringLiteral("0"));
    EXPECT_EQ(
        company.fixture.sqlValue(
            QStringLiteral("SELECT count(*) FROM project_action_items WHERE project_id = $1::uuid"), {id}),
        QStringLiteral("0"));

    // A separate company with its own window and sign-in, because the role belongs to the
    // signed-in member.
    OverviewCompany plain;
    plain.signIn(plain.member("user"));
    ASSERT_NO_FATAL_FAILURE(plain.open(plain.fixture.createProject(plain.workspaceId, QStringLiteral("Kept"))));
    // The button is also hidden while the role is still unknown. Checked before the membership has
    // loaded, the test would pass without showing anything about a plain member.
    ASSERT_TRUE(
        waitFor([&] { return !plain.container.read(permissions::currentWorkspaceMemberProvider).isBusy(); }));
    // Lets the page act on the loaded role before the button's visibility is read.
    QApplication::processEvents();
    EXPECT_FALSE(plain.find("deleteProjectButton")->isVisible());
    // Archive is still offered, so it is the role that hides delete and not a page that failed to
    // show its actions.
    EXPECT_TRUE(plain.find("archiveProjectButton")->isVisible());
}

// Both actions go through the same steps: confirm, get a refusal, show the message and remain on
// the overview with the project intact.
TEST(ProjectWorkspacePage, aFailedArchiveOrDeleteShowsItsMessageAndThePageStays) {
    OverviewCompany company;
    company.signIn();
    const QString id = company.fixture.createProject(company.workspaceId, QStringLiteral("Offline"));
    ASSERT_NO_FATAL_FAILURE(company.open(id));
    ASSERT_TRUE(waitFor([&] { return company.find("deleteProjectButton")->isVisible(); }));
    // Set after the page has loaded, and limited to writes on projects, so reads go on working and
    // the overview keeps its contents.
    company.proxy.setRule([](const FaultProxy::Request& request) {
        return isProjectWrite(request) ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
    });
    for (const char* action : {"archiveProjectButton", "deleteProjectButton"}) {
        company.click(company.find(action));
        answerConfirmation(&company.window, true);
        ASSERT_TRUE(waitFor([&] { return !snackBarText(&company.window).isEmpty(); })) << action;
        // The status of the refused request has to appear in the message; the remaining wording is
        // left open.
        EXPECT_TRUE(snackBarText(&company.window).contains(QStringLiteral("503")))
            << snackBarText(&company.window).toStdString();
        // Without this the message from archiving would still be there and would end the wait for
        // the delete message at once.
        delete company.window.findChild<QWidget*>(QStringLiteral("snackBar"));
        EXPECT_EQ(company.router->location(), QStringLiteral("/projects/") + id) << action;
        EXPECT_EQ(company.page()->frame(), ProjectWorkspacePage::Frame::Overview);
    }
    // The project is neither archived nor deleted, so the message matches what is stored.
    EXPECT_EQ(company.column(id, QStringLiteral("archived_at")), QString());
    EXPECT_EQ(
        company.fixture.sqlValue(QStringLiteral("SELECT count(*) FROM projects WHERE id = $1::uuid"), {id}),
        QStringLiteral("1"));
}

TEST(ProjectWorkspacePage, aProjectThatCannotLoadShowsTheErrorFrameAndRetryBringsItBack) {
    OverviewCompany company;
    company.signIn();
    const QString id = company.fixture.createProject(company.workspaceId, QStringLiteral("Flaky"));
    bool refuse = true;
    // The flag is captured by reference, so setting it to false further down lifts the refusal
    // without a new rule. Only reads of projects are refused; the page's other requests get
    // through.
    company.proxy.setRule([&refuse](const FaultProxy::Request& request) {
        return refuse && request.method == "GET" && request.target.startsWith("/rest/v1/projects?")
                   ? FaultProxy::Fault::Unavailable
                   : FaultProxy::Fault::None;
    });
    company.router->go(QStringLiteral("/projects/") + id);
    // The page may not exist yet while the route is opening, so it is checked before its frame is
    // asked for.
    ASSERT_TRUE(waitFor(
        [&] { return company.page() && company.page()->frame() == ProjectWorkspacePage::Frame::Error; }));
    EXPECT_TRUE(company.topBarShows(QStringLiteral("Project unavailable")));
    // The apostrophe is the curly U+2019; a straight one in the page's text would not match.
    EXPECT_EQ(company.find<QLabel>("projectErrorText")->text(),
              QStringLiteral("We couldn\u2019t load this project. Check your connection and try again."));
    // The connection is restored before the click, so the reload behind the retry button can
    // succeed.
    refuse = false;
    company.click(company.find("retryProjectButton"));
    ASSERT_TRUE(waitFor([&] { return company.page()->frame() == ProjectWorkspacePage::Frame::Overview; }));
    EXPECT_EQ(company.find<QLabel>("projectHeroName")->text(), QStringLiteral("Flaky"));
}

// Follows one edit all the way: the form opens with the stored name, saves a new one, and the open
// overview takes it up without being reopened.
TEST(ProjectWorkspacePage, editProjectOpensTheFormForThisProjectAndTheOverviewShowsWhatWasSaved) {
    OverviewCompany company;
    company.signIn();
    const QString id = company.fixture.createProject(company.workspaceId, QStringLiteral("Old Name"), Json{{"client_name", "Quay"}});
    ASSERT_NO_FATAL_FAILURE(company.open(id));
    company.click(company.find("editProjectButton"));
    ProjectFormSheet* form = nullptr;
    // The sheet is searched for under the window and has to be visible too. The lambda leaves the
    // pointer in form for the steps after the wait.
    ASSERT_TRUE(waitFor([&] {
        form = company.window.findChild<ProjectFormSheet*>();
        return form && form->isVisible();
    }));
    QLineEdit* name = form->field(ProjectFormField::Name);
    EXPECT_EQ(name->text(), QStringLiteral("Old Name"));
    name->setFocus();
    // Selecting everything and pressing Backspace empties the field; keyClicks alone would add the
    // new name to "Old Name".
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClicks(name, QStringLiteral("New Name"));
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    // Waits for the overview itself to change, which shows that the save also refreshed the
    // project the page displays.
    ASSERT_TRUE(waitFor([&] { return company.find<QLabel>("projectHeroName")->text() == QStringLiteral("New Name"); }));
    // The stored name is checked as well, so a page that merely repeated the typed text would not
    // be enough.
    EXPECT_EQ(company.column(id, QStringLiteral("project_name")), QStringLiteral("New Name"));
    EXPECT_TRUE(company.topBarShows(QStringLiteral("New Name")));
}

} // namespace CORVANE_UNIT_ID
} // namespace
