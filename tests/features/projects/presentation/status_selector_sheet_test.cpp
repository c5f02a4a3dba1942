// The status sheet and the verbal completion dialog, opened from the status badge of the project
// overview and used as a person would, against the local backend.
#include "project_overview_fixture.h"

#include "features/projects/presentation/project_completion_signoff_history.h"
#include "features/projects/presentation/status_selector_sheet.h"
#include "features/projects/presentation/verbal_completion_dialog.h"
#include "support/contrast.h"
#include "support/zone_scope.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace corvane;
using namespace corvane::testing;
using namespace corvane::projects;

namespace {
namespace CORVANE_UNIT_ID {

// Matches on the start of the request target, so a query string after the procedure name still
// counts. The observers use this to tell a status save from the sign-off call and from the
// overview's own reads.
bool isStatusProcedure(const FaultProxy::Request& request) {
    return request.target.startsWith("/rest/v1/rpc/update_project_status");
}
bool isSignoffProcedure(const FaultProxy::Request& request) {
    return request.target.startsWith("/rest/v1/rpc/complete_project_with_verbal_signoff");
}

// Signs in during construction, so each test can go straight to openSheet(). The helpers look
// dialogs up below the overview window by object name, which means a test has to let one sheet go
// before it opens the next.
struct SheetCompany : OverviewCompany {
    SheetCompany() { signIn(); }

    // Opens the project, clicks its badge and waits for the sheet. The result is null when a step
    // fails or the dialog has another type, so callers assert on it before use.
    StatusSelectorSheet* openSheet(const QString& projectId) {
        open(projectId);
        // A failed ASSERT inside a called function only returns from that function. Without this
        // check the helper would go on to click a badge on a page that never opened.
        if (::testing::Test::HasFatalFailure()) {
            return nullptr;
        }
        click(find("statusBadge"));
        return qobject_cast<StatusSelectorSheet*>(waitForDialog(&window, "statusSelectorSheet"));
    }
    // Looks the sheet up afresh at every poll instead of keeping a pointer, so it holds both for a
    // sheet that was deleted and for one that is merely hidden.
    bool sheetGone() const {
        auto* sheet = window.findChild<QDialog*>(QStringLiteral("statusSelectorSheet"));
        return !sheet || !sheet->isVisible();
    }
    // Needs a sheet that has the sign-off button. The sheet of a completed project has none, and
    // signoffButton() is null there.
    VerbalCompletionDialog* openDialog(StatusSelectorSheet* sheet) {
        click(sheet->signoffButton());
        return qobject_cast<VerbalCompletionDialog*>(waitForDialog(&window, "verbalCompletionDialog"));
    }
    QString status(const QString& projectId) const { return column(projectId, QStringLiteral("status")); }
};

// Selects and deletes the old text first, so a second call replaces what an earlier one typed. The
// text goes in as key events, so the field's own input handling and change signals run as they do
// for a person.
void typeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// Same steps for the multi-line field. The two Qt classes share no base class with selectAll(),
// hence a second overload.
void typeInto(QPlainTextEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// Follows one save from click to stored value to the figure on the overview, then saves the same
// status again to show that an unchanged choice is still written.
TEST(StatusSelectorSheet, choosingAStatusStoresItClosesTheSheetAndTheOverviewShowsIt) {
    SheetCompany company;
    const QString id = company.fixture.createProject(company.workspaceId, QStringLiteral("Quay"),
                                                     Json{{"status", "Active"}});
    StatusSelectorSheet* sheet = company.openSheet(id);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("statusSelectorTitle"))->text(),
              QStringLiteral("Update Status"));
    ASSERT_NE(sheet->signoffButton(), nullptr);
    EXPECT_EQ(sheet->signoffButton()->text(), QStringLiteral("Record verbal client sign-off\u2026"));
    QStringList labels;
    for (ProjectStatus status : allProjectStatuses()) {
        labels << sheet->statusButton(status)->text();
        // Only the button of the stored status may carry the "current" property; the other four
        // must read false.
        EXPECT_EQ(sheet->statusButton(status)->property("current").toBool(), status == ProjectStatus::Active);
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Pre-start"), QStringLiteral("Active"),
                                   QStringLiteral("Defects Period"), QStringLiteral("On-Hold"),
                                   QStringLiteral("Completed")}));

    // A second tap while the first is saved does nothing.
    auto sent = std::make_shared<int>(0);
    // The counter is shared with the observer by value capture, so it stays alive for as long as
    // the proxy holds the callback.
    company.proxy.setObserver([sent](const FaultProxy::Exchange& exchange) {
        *sent += isStatusProcedure(exchange.request) ? 1 : 0;
    });
    company.click(sheet->statusButton(ProjectStatus::OnHold));
    // These checks read the state between the click and the server's reply, so they have to stay
    // ahead of the wait below. Once the save ends the sheet closes and there is nothing left to
    // read.
    EXPECT_TRUE(sheet->isSaving());
    EXPECT_FALSE(sheet->statusButton(ProjectStatus::Completed)->isEnabled());
    EXPECT_FALSE(sheet->signoffButton()->isEnabled());
    company.click(sheet->statusButton(ProjectStatus::Planned));
    ASSERT_TRUE(waitFor([&] { return company.sheetGone(); }));
    EXPECT_EQ(company.status(id), QStringLiteral("On-Hold"));
    // One request for two clicks: the click on Planned during the save neither reached the server
    // nor was queued for later.
    EXPECT_EQ(*sent, 1);
    company.proxy.setObserver({});
    // The overview refreshes on its own after the sheet has closed, so its figure is polled, not
    // read once.
    ASSERT_TRUE(waitFor([&] { return company.figure("statusFigure") == QStringLiteral("On-Hold"); }));

    // The status held is written again.
    const QString changedAt = company.column(id, QStringLiteral("status_changed_at"));
    sheet = company.openSheet(id);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->statusButton(ProjectStatus::OnHold)->property("current").toBool());
    company.click(sheet->statusButton(ProjectStatus::OnHold));
    ASSERT_TRUE(waitFor([&] { return company.sheetGone(); }));
    EXPECT_EQ(company.status(id), QStringLiteral("On-Hold"));
    // The status text is On-Hold before and after, so it cannot show that a write happened. The
    // changed timestamp can.
    EXPECT_NE(company.column(id, QStringLiteral("status_changed_at")), changedAt);
}

// Every status reads on its own fill: white was drawn on the cyan and orange ones.
TEST(StatusSelectorSheet, everyStatusLabelReadsOnItsColour) {
    SheetCompany company;
    const QString id = company.fixture.createProject(company.workspaceId, QStringLiteral("Quay"), Json{{"status", "Active"}});
    StatusSelectorSheet* sheet = company.openSheet(id);
    ASSERT_NE(sheet, nullptr);
    // Lets pending layout and paint events run before the buttons are examined for contrast.
    QTest::qWait(50);
    QStringList unreadable;
    for (ProjectStatus status : allProjectStatuses()) {
        // An empty result means the label is readable. Findings are collected over all statuses,
        // so one failing run names every bad colour instead of stopping at the first.
        const std::string found = unreadableTexts(sheet->statusButton(status));
        if (!found.empty()) {
            unreadable << QString::fromStdString(found);
        }
    }
    saveScreenshot(sheet, QStringLiteral("status-sheet-colours"));
    EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QStringLiteral("; ")).toStdString();
    sheet->reject();
}

TEST(StatusSelectorSheet, aRefusedCompletionShowsTheServersReasonAndTheButtonsComeBack) {
    SheetCompany company;
    const QString id = company.fixture.createProject(company.workspaceId, QStringLiteral("Snagged"),
                                                     Json{{"status", "Defects Period"}});
    // This open snag supplies the "1 snag" half of the expected reason. The other half comes from
    // the project having no handover document.
    company.fixture.insert(QStringLiteral("project_action_items"),
                           Json{{"project_id", id.toStdString()}, {"title", "Door"}, {"category", "Snag"}});
    StatusSelectorSheet* sheet = company.openSheet(id);
    ASSERT_NE(sheet, nullptr);
    company.click(sheet->statusButton(ProjectStatus::Completed));
    // A refused save leaves the sheet open, so the error label is the signal to wait for;
    // sheetGone() would never turn true here.
    ASSERT_TRUE(waitFor([&] { return sheet->errorLabel()->isVisible(); }));
    EXPECT_EQ(
        sheet->errorLabel()->text(),
        QStringLiteral("Project status could not be updated. This project cannot be completed yet: 1 snag is "
                       "not signed off by "
                       "the client, and no handover document has been uploaded to the defects workflow."));
    EXPECT_TRUE(sheet->isVisible());
    // Saving disables the buttons, so each must be enabled again after a refusal or the user would
    // have to reopen the sheet to pick another status.
    for (ProjectStatus status : allProjectStatuses()) {
        EXPECT_TRUE(sheet->statusButton(status)->isEnabled());
    }
    EXPECT_EQ(company.status(id), QStringLiteral("Defects Period"));

    const QString done = company.fixture.createProject(company.workspaceId, QStringLiteral("Done"),
                                                       Json{{"status", "Completed"}});
    sheet->reject();
    // The next sheet has the same object name, so the lookup could return this one if it were
    // still showing.
    ASSERT_TRUE(waitFor([&] { return company.sheetGone(); }));
    sheet = company.openSheet(done);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->signoffButton(), nullptr);
    // findChild() also finds hidden widgets, so a null result shows that the button was not
    // created for a completed project, not just hidden.
    EXPECT_EQ(sheet->findChild<QPushButton*>(QStringLiteral("recordVerbalSignoffButton")), nullptr);
}

// The project has an open snag, which makes the plain Completed button fail in the test above; the
// verbal sign-off completes it all the same. On the way the test covers cancelling, both input
// checks, a lost reply and the retry.
TEST(VerbalCompletionDialog, aSignoffIsCheckedSentTrimmedOnceAndCompletesTheProject) {
    SheetCompany company;
    const QString id = company.fixture.createProject(company.workspaceId, QStringLiteral("Wharf"),
                                                     Json{{"status", "Defects Period"}});
    company.fixture.insert(QStringLiteral("project_action_items"),
                           Json{{"project_id", id.toStdString()}, {"title", "Rail"}, {"category", "Snag"}});
    StatusSelectorSheet* sheet = company.openSheet(id);
    ASSERT_NE(sheet, nullptr);

    // Every dialog has its own request id.
    VerbalCompletionDialog* dialog = company.openDialog(sheet);
    ASSERT_NE(dialog, nullptr);
    // Copied out before cancelling, because the comparison below is made after this dialog has
    // closed.
    const QString firstDialogRequest = dialog->requestId();
    company.click(dialog->cancelButton());
    ASSERT_TRUE(waitFor([&] { return !dialog->isVisible(); }));
    EXPECT_TRUE(sheet->isVisible()) << "a cancelled dialog leaves the sheet as it was";
    dialog = company.openDialog(sheet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->requestId(), firstDialogRequest);

    QList<QByteArray> bodies;
    int lose = 1;
    company.proxy.setObserver([&bodies](const FaultProxy::Exchange& exchange) {
        if (isSignoffProcedure(exchange.request)) {
            bodies << exchange.request.body;
        }
    });
    // The first sign-off request finds lose at 1 and gets the fault, the second finds 0 and
    // passes. Other requests stop at the left side of the && and do not use up the count.
    company.proxy.setRule([&lose](const FaultProxy::Request& request) {
        return isSignoffProcedure(request) && lose-- > 0 ? FaultProxy::Fault::LoseReply
                                                         : FaultProxy::Fault::None;
    });

    // Qt reads a single & in a button text as a shortcut marker, so a visible one is stored as &&.
    // The text is folded back before comparing.
    EXPECT_EQ(dialog->saveButton()->text().replace(QStringLiteral("&&"), QStringLiteral("&")),
              QStringLiteral("Record sign-off & complete"));
    EXPECT_FALSE(dialog->saveButton()->isEnabled()) << "the box is not ticked";
    // Neither value is blank, yet both are refused further down once the box is ticked, so a very
    // short answer counts as missing.
    typeInto(dialog->clientNameField(), QStringLiteral(" A "));
    typeInto(dialog->clientCommentField(), QStringLiteral(" ok "));
    // A disabled button ignores clicks, so save() is called directly to show that it checks the
    // tick box itself.
    run(dialog->save());
    EXPECT_TRUE(bodies.isEmpty()) << "nothing is sent unticked";
    company.click(dialog->confirmationBox());
    EXPECT_TRUE(dialog->saveButton()->isEnabled());
    company.click(dialog->saveButton());
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("verbalCompletionClientNameError"))->text(),
              QStringLiteral("Enter the client name."));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("verbalCompletionClientCommentError"))->text(),
              QStringLiteral("Describe the verbal approval."));
    // A request that must not happen gives nothing to wait for, so this pause gives a wrongly sent
    // one time to reach the proxy.
    QTest::qWait(200);
    EXPECT_TRUE(bodies.isEmpty());

    typeInto(dialog->clientNameField(), QStringLiteral("  Alex Client  "));
    typeInto(dialog->clientCommentField(), QStringLiteral("  All snags approved on site walk  "));
    company.click(dialog->saveButton());
    EXPECT_EQ(dialog->saveButton()->text(), QStringLiteral("Saving sign-off\u2026"));
    EXPECT_FALSE(dialog->cancelButton()->isEnabled());
    EXPECT_FALSE(dialog->clientNameField()->isEnabled());
    // Escape ends in reject() on a QDialog, so this stands for a user trying to leave in the
    // middle of a save.
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible()) << "the dialog cannot be closed while saving";
    ASSERT_TRUE(waitFor([&] { return dialog->errorLabel()->isVisible(); }));
    EXPECT_EQ(dialog->errorLabel()->text(),
              QStringLiteral("The sign-off could not be saved. Check your connection and try again."));
    // The field keeps the spaces as typed. Trimming applies to what is sent, which the request
    // body shows below.
    EXPECT_EQ(dialog->clientNameField()->text(), QStringLiteral("  Alex Client  "));
    saveScreenshotOver(&company.window, dialog, QStringLiteral("verbal-completion-dialog-error"));

    company.click(dialog->saveButton());
    // A successful sign-off closes the sheet underneath as well, unlike cancelling, which left it
    // open.
    ASSERT_TRUE(waitFor([&] { return company.sheetGone(); }));
    EXPECT_EQ(company.status(id), QStringLiteral("Completed"));
    // Fatal, because the lines below index both bodies.
    ASSERT_EQ(bodies.size(), 2);
    const Json first = json::parse(QString::fromUtf8(bodies[0]));
    const Json second = json::parse(QString::fromUtf8(bodies[1]));
    // The retry from the same dialog repeats the request id. That ties both calls to one sign-off,
    // and the table ends up with a single row although two requests were sent.
    EXPECT_EQ(first["p_request_id"], second["p_request_id"]);
    EXPECT_EQ(second["p_client_name"], "Alex Client");
    EXPECT_EQ(second["p_client_comment"], "All snags approved on site walk");
    EXPECT_EQ(
        company.fixture.sqlValue(
            QStringLiteral("SELECT count(*) FROM project_completion_signoffs WHERE project_id = $1::uuid"),
            {id}),
        QStringLiteral("1"));
    ASSERT_TRUE(waitFor([&] { return company.figure("statusFigure") == QStringLiteral("Completed"); }));
}

TEST(VerbalCompletionDialog, theRefusalIsShownAsTheServerWordsIt) {
    SheetCompany company;
    const QString id = company.fixture.createProject(company.workspaceId, QStringLiteral("Shut"));
    StatusSelectorSheet* sheet = company.openSheet(id);
    ASSERT_NE(sheet, nullptr);
    VerbalCompletionDialog* dialog = company.openDialog(sheet);
    ASSERT_NE(dialog, nullptr);
    // Archived only after the dialog is open, so the page and the dialog still work from an active
    // project and the refusal has to come from the server.
    company.fixture.sql(
        QStringLiteral("UPDATE projects SET archived_at = now() WHERE id = $1::uuid RETURNING id"), {id});
    typeInto(dialog->clientNameField(), QStringLiteral("Alex"));
    typeInto(dialog->clientCommentField(), QStringLiteral("Approved"));
    company.click(dialog->confirmationBox());
    company.click(dialog->saveButton());
    ASSERT_TRUE(waitFor([&] { return dialog->errorLabel()->isVisible(); }));
    // Here the server's sentence stands alone, whereas the status sheet puts its own "could not be
    // updated" sentence in front of the reason.
    EXPECT_EQ(dialog->errorLabel()->text(), QStringLiteral("An archived project cannot be completed."));
    EXPECT_TRUE(dialog->saveButton()->isEnabled());
}

TEST(ProjectCompletionSignoffHistory, theSheetListsTheTwentyNewestSignoffsWithWhoAndWhen) {
    // London is one hour ahead of UTC in July, so the stored 09:05 must be shown as 10:05. The
    // scope is declared first and therefore outlives the company and its window.
    const ZoneScope london("Europe/London");
    SheetCompany company;
    const QString many = company.fixture.createProject(company.workspaceId, QStringLiteral("Many"));
    // Row i is dated i days before 1 July. Client 0 is the newest and Client 20, on 11 June, is
    // the one that falls outside the twenty shown.
    for (int i = 0; i < 21; ++i) {
        company.fixture.sql(
            QStringLiteral("INSERT INTO project_completion_signoffs (project_id, client_name, "
                           "client_comment, recorded_at, "
                           "recorded_by_name, request_id) VALUES ($1::uuid, $2, 'Walked the site', "
                           "timestamptz '2026-07-01 09:05:00+00' - ($3 || ' days')::interval, 'Dana Site', "
                           "gen_random_uuid()) RETURNING id"),
            {many, QStringLiteral("Client %1").arg(i), QString::number(i)});
    }
    StatusSelectorSheet* sheet = company.openSheet(many);
    ASSERT_NE(sheet, nullptr);
    // The history arrives after the sheet is already visible, so its size is polled.
    ASSERT_TRUE(waitFor([&] { return sheet->history()->entryTexts().size() == 20; }));
    EXPECT_TRUE(sheet->findChild<QLabel*>(QStringLiteral("completionSignoffHistoryHeading"))->isVisible());
    EXPECT_EQ(
        sheet->history()->entryTexts().front(),
        QStringLiteral("Client 0 \u00B7 1 Jul 2026 \u00B7 10:05\nWalked the site\nRecorded by Dana Site"));
    // 1 July less 19 days is 12 June, so the last entry shown is Client 19, which also proves the
    // newest-first order.
    EXPECT_TRUE(sheet->history()->entryTexts().back().startsWith(
        QStringLiteral("Client 19 \u00B7 12 Jun 2026 \u00B7 10:05")));
    saveScreenshotOver(&company.window, sheet, QStringLiteral("status-sheet-with-history"));
    sheet->reject();
    ASSERT_TRUE(waitFor([&] { return company.sheetGone(); }));

    // A sign-off without a recorded time still has to be listed, with a phrase in place of date
    // and time.
    const QString untimed = company.fixture.createProject(company.workspaceId, QStringLiteral("Untimed"));
    company.fixture.sql(
        QStringLiteral(
            "INSERT INTO project_completion_signoffs (project_id, client_name, client_comment, recorded_at, "
            "recorded_by_name, request_id) VALUES ($1::uuid, 'Sam', 'Fine', NULL, 'Dana Site', "
            "gen_random_uuid()) RETURNING id"),
        {untimed});
    sheet = company.openSheet(untimed);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitFor([&] { return sheet->history()->entryTexts().size() == 1; }));
    EXPECT_EQ(sheet->history()->entryTexts().front(),
              QStringLiteral("Sam \u00B7 Time not available\nFine\nRecorded by Dana Site"));
    sheet->reject();
    ASSERT_TRUE(waitFor([&] { return company.sheetGone(); }));

    sheet = company.openSheet(company.fixture.createProject(company.workspaceId, QStringLiteral("None yet")));
    ASSERT_NE(sheet, nullptr);
    // An empty history gives no event to wait for; the pause leaves time for a load that would
    // wrongly make the section visible.
    QTest::qWait(300);
    EXPECT_FALSE(sheet->history()->isVisible()) << "no sign-offs show nothing";
}

} // namespace CORVANE_UNIT_ID
} // namespace
