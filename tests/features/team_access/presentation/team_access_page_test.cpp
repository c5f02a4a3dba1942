// The team access page and its member editor over the local backend, driven as a user would.
#include "features/team_access/presentation/member_editor_dialog.h"
#include "features/team_access/presentation/team_access_page.h"

#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/workspaces/data/workspace_providers.h"

#include "backend/mail_support/outbox_reader.h"
#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "core/sync/background_sync.h"
#include "core/sync/sync_pulses.h"
#include "support/contrast.h"
#include "support/layout_fit.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include "support/qstring_printer.h"

using namespace corvane;
using namespace corvane::team_access;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Drives the team access page through its widgets, found by object name, and checks both what the
// page shows and what the backend stored. The test class makes an owner and a workspace for each
// test; a test then seeds further rows, calls openAs to build the client, the container and the
// page in that order, and acts with typeInto and click. Saves and reloads finish later than the
// click that starts them, so their results are awaited rather than read at once. Teardown lets the
// page's loads finish and then releases the same objects in reverse.
template<typename W>
W* child(QWidget* parent, const char* name) {
    return parent ? parent->findChild<W*>(QString::fromLatin1(name)) : nullptr;
}

// Replaces the field's text by real key presses, so the page sees the edits a user would make. An
// ASSERT here leaves only this helper: the calling test records the failure and goes on.
void typeInto(QWidget* parent, const char* name, const QString& text) {
    auto* field = child<QLineEdit>(parent, name);
    ASSERT_NE(field, nullptr) << name;
    field->selectAll();
    field->del();
    QTest::keyClicks(field, text);
}

// Qt ignores a mouse click on a disabled button, so that case fails here with the button's name
// and not later as a wait that runs out.
void click(QWidget* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// An entry that cannot be chosen is still listed in the menu, so the test reads the enabled flag
// of its model item. The menu needs an item model and an entry called Admin.
bool adminSelectable(QComboBox* menu) {
    auto* model = qobject_cast<QStandardItemModel*>(menu->model());
    return model->item(menu->findText(QStringLiteral("Admin")))->isEnabled();
}

// googletest builds a new object for each test, so each starts with its own owner and workspace.
// The client, container and page stay null until openAs runs.
class TeamAccessPageTest : public ::testing::Test {
protected:
    void TearDown() override {
        settle();
        // The page refers to the container and the container holds the client's raw pointer, so
        // they are released in that order, with the client moved out last.
        m_page.reset();
        m_container.reset();
        // A request still on its way when a test ends must find its client.
        static std::vector<std::unique_ptr<backend::SupabaseClient>> finished;
        finished.push_back(std::move(m_client));
    }

    // Waits until the loads the page started (a reload after a change) are done.
    void settle() {
        // There is nothing to wait for when a test opened no page or has already closed it, as the
        // invitation test does at its end.
        if (!m_page) {
            return;
        }
        // A provider that does not exist in the container counts as idle, and the short circuit
        // keeps read from being called on it.
        const auto idle = [&](const auto& provider) {
            return !m_container->exists(provider) || !m_container->read(provider).isBusy();
        };
        // The result of the wait is dropped, so loads that are still busy when it gives up do not
        // fail the test by themselves.
        waitFor([&] {
            return idle(permissions::workspaceMembersProvider(m_workspaceId)) &&
                   idle(permissions::workspaceInvitationsProvider(m_workspaceId)) &&
                   idle(permissions::currentWorkspaceMemberProvider);
        });
    }

    // Creating the workspace returns only the workspace's id, so the owner's membership row is
    // looked up by workspace and user.
    QString memberIdOf(const TestUser& user) const {
        return m_fixture.sqlValue(QStringLiteral("SELECT id FROM workspace_members WHERE workspace_id = $1::uuid AND user_id = $2::uuid"),
                                  {m_workspaceId, user.id});
    }
    QString column(const QString& memberId, const char* name) const {
        // A column name cannot be a bound parameter, so it is put into the text with arg while the
        // id stays bound. The cast lets a boolean be compared as "true", and coalesce turns NULL
        // into an empty string.
        return m_fixture.sqlValue(QStringLiteral("SELECT coalesce(%1::text, '') FROM workspace_members WHERE id = $1::uuid")
                                      .arg(QString::fromLatin1(name)),
                                  {memberId});
    }

    // Opens the page as `user` and waits for both lists (or, without `expectBody`, for a message).
    void openAs(const TestUser& user, bool expectBody = true) {
        m_client = makeClient();
        callAs(*m_client, user.token);
        m_container = std::make_unique<ProviderContainer>();
        // These overrides stand in for signing in and choosing a workspace: the page gets this
        // client, this user id and the test's workspace straight away.
        m_container->overrideWithValue(auth::supabaseProvider, m_client.get());
        m_container->overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(user.id));
        workspaces::Workspace workspace;
        workspace.id = m_workspaceId;
        workspace.name = QStringLiteral("Acme");
        m_container->overrideWithValue(workspaces::activeWorkspaceProvider, std::optional<workspaces::Workspace>(workspace));
        // The callback reads m_current each time the page asks, so a test can make the page
        // current or not after it has opened.
        m_page = std::make_unique<TeamAccessPage>(*m_container, nullptr, TeamAccessPage::Options{[this] { return m_current; }});
        m_page->resize(1180, 1500);
        m_page->show();
        // Either outcome ends the wait. A page that shows a message instead of its lists then
        // fails at the check below with the message's detail, not with a bare timeout.
        ASSERT_TRUE(waitFor([&] {
            return child<QWidget>(m_page.get(), "teamAccessBody") || child<QLabel>(m_page.get(), "messageTitle");
        }));
        if (!expectBody) {
            return;
        }
        auto* detail = child<QLabel>(m_page.get(), "messageDetail");
        ASSERT_NE(child<QWidget>(m_page.get(), "teamAccessBody"), nullptr) << (detail ? detail->text().toStdString() : std::string());
        // The member list has at least one row, but there may be no invitations, so their count
        // label is awaited instead of a row.
        ASSERT_TRUE(waitFor([&] { return !rows("memberRow").isEmpty() && countText("invitationsCount").size() > 0; }));
    }

    QList<QWidget*> rows(const char* name) const {
        return m_page->findChildren<QWidget*>(QString::fromLatin1(name));
    }
    // Gives null when no row carries the id. child passes a null parent on as null, so a lookup
    // can be repeated inside a wait while the row is absent.
    QWidget* memberRow(const QString& memberId) const {
        for (QWidget* row : rows("memberRow")) {
            if (row->property("memberId").toString() == memberId) {
                return row;
            }
        }
        return nullptr;
    }
    // An absent label reads as an empty string, so waits on a count simply go on until the label
    // is there.
    QString countText(const char* name) const {
        auto* label = child<QLabel>(m_page.get(), name);
        return label ? label->text() : QString();
    }
    bool showsMessage(const QString& text) const {
        return waitFor([&] { return m_page->lastMessage() == text; });
    }
    // Finds the dialog as a child of the page, whichever member it belongs to, so an earlier
    // editor must be gone before the next is opened. The caller has to check for null, since the
    // wait's result is not passed on.
    MemberEditorDialog* openEditor(const QString& memberId) {
        click(child<QPushButton>(memberRow(memberId), "memberEdit"));
        MemberEditorDialog* dialog = nullptr;
        waitFor([&] {
            dialog = m_page->findChild<MemberEditorDialog*>();
            return dialog && dialog->isVisible();
        });
        return dialog;
    }
    // The refresh is signalled by a change of the counter; its value has no other use here.
    void raiseManualRefresh() {
        m_container->update(manualRefreshPulseProvider, [](int pulse) { return pulse + 1; });
    }

    // Members are initialised in the order they are declared: the owner needs the fixture, and the
    // workspace needs both. Moving one of these three lines would use an object before it is
    // built.
    BackendFixture m_fixture;
    TestUser m_owner = m_fixture.createUser(QStringLiteral("owner"), QStringLiteral("Olive Owner"));
    QString m_workspaceId = m_fixture.createWorkspace(m_owner, QStringLiteral("Acme"));
    std::unique_ptr<backend::SupabaseClient> m_client;
    std::unique_ptr<ProviderContainer> m_container;
    std::unique_ptr<TeamAccessPage> m_page;
    bool m_current = true;
};

// One page goes through refused forms, a successful invitation, a repeated address and a cancelled
// form. Each part starts from the form the part before it left behind.
TEST_F(TeamAccessPageTest, invitingChecksTheFormThenMailsTheInviteeAndListsTheInvitation) {
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner));
    EXPECT_EQ(countText("membersCount"), QStringLiteral("1 active or invited workspace member."));
    // The capitals are deliberate: the address is expected in lower case in the table, the mail
    // and the list. The unique suffix keeps mails to other addresses out of the count.
    const QString invitee = QStringLiteral("Invitee.") + BackendFixture::uniqueSuffix() + QStringLiteral("@Example.com");
    struct Step {
        const char* email;
        const char* phone;
        const char* message;
    };
    // Each kind of entry gets past the check before it and fails the next: first an address
    // without a dot in its domain or without an @, then a phone of blanks only, then no project
    // function.
    const Step steps[] = {
        {"jo@examplecom", "", "Enter a valid email address."},
        {"jo.example.com", "", "Enter a valid email address."},
        {"jo@example.com", "  ", "Enter a contact phone number."},
        {"jo@example.com", "07700 900123",
         "Select at least one project function, such as Estimator, Project Manager, Quantity Surveyor or Site Manager."},
    };
    for (const Step& step : steps) {
        typeInto(m_page.get(), "inviteEmail", QString::fromUtf8(step.email));
        typeInto(m_page.get(), "invitePhone", QString::fromUtf8(step.phone));
        click(child<QPushButton>(m_page.get(), "saveInvitation"));
        EXPECT_TRUE(showsMessage(QString::fromUtf8(step.message))) << step.email << " shown: " << m_page->lastMessage().toStdString();
    }
    // The refused steps left an address and a phone in the form, and that is already enough to
    // count as a draft.
    EXPECT_TRUE(BackgroundSync::hasDrafts()) << "a filled invite form holds the background sync back";

    // The phone is not typed again. The field still holds 07700 900123 from the last refused step,
    // and that is the number expected in the stored row.
    typeInto(m_page.get(), "inviteEmail", invitee);
    typeInto(m_page.get(), "inviteName", QStringLiteral("Ivy Invitee"));
    typeInto(m_page.get(), "inviteJobTitle", QStringLiteral("Buyer"));
    click(child<QCheckBox>(m_page.get(), "tile_estimator"));
    click(child<QPushButton>(m_page.get(), "saveInvitation"));
    // The mail service's id stays out of what the user reads.
    ASSERT_TRUE(waitFor([&] {
        return m_page->lastMessage() ==
               QStringLiteral("Invitation email sent. Allocate their projects from the Master Programme after they join.");
    })) << m_page->lastMessage().toStdString();

    // The invitation is looked up by the lower-case address, so a row stored with the typed
    // capitals would not be found.
    const QString email = invitee.toLower();
    const Json stored = m_fixture.sql(QStringLiteral("SELECT access_role, company_role, job_title, contact_phone, display_name, status "
                                                     "FROM workspace_invitations WHERE workspace_id = $1::uuid AND invited_email = $2"),
                                      {m_workspaceId, email});
    ASSERT_EQ(stored.size(), 1u);
    // Estimator as the only function gives the access role site_operative, and the company role
    // menu, which was left alone, gives user.
    EXPECT_EQ(stored[0]["access_role"], "site_operative");
    EXPECT_EQ(stored[0]["company_role"], "user");
    // The typed title and the ticked function are joined with a bullet: Buyer and Estimator become
    // one job title.
    EXPECT_EQ(stored[0]["job_title"], "Buyer \u2022 Estimator");
    EXPECT_EQ(stored[0]["contact_phone"], "07700 900123");
    EXPECT_EQ(stored[0]["status"], "pending");
    const QList<OutboxMail> mails = mailsTo(email);
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].kind, QStringLiteral("invite"));

    // A successful invitation empties the form, and with it the draft that held the background
    // sync back.
    EXPECT_TRUE(child<QLineEdit>(m_page.get(), "inviteEmail")->text().isEmpty());
    EXPECT_FALSE(child<QCheckBox>(m_page.get(), "tile_estimator")->isChecked());
    EXPECT_FALSE(BackgroundSync::hasDrafts());
    ASSERT_TRUE(waitFor([&] { return countText("invitationsCount") == QStringLiteral("1 invitation recorded."); }));
    // The count is of the rows listed above it: the pending invitee is listed under the invitations.
    EXPECT_EQ(countText("membersCount"), QStringLiteral("1 active or invited workspace member."));
    EXPECT_EQ(rows("memberRow").size(), 1);
    ASSERT_EQ(rows("invitationRow").size(), 1);
    QStringList pills;
    for (QLabel* pill : rows("invitationRow")[0]->findChildren<QLabel*>(QStringLiteral("invitationPill"))) {
        pills << pill->property("pillText").toString();
    }
    // Only the first five pills are compared, and in this order; pills after them do not affect
    // the check.
    EXPECT_EQ(pills.mid(0, 5), (QStringList{email, QStringLiteral("User"), QStringLiteral("Buyer \u2022 Estimator"),
                                            QStringLiteral("07700 900123"), QStringLiteral("pending")}));
    saveScreenshot(m_page.get(), QStringLiteral("team_access_page"));

    // The same address again while its invitation is pending: refused by the pending-address
    // uniqueness, with the form left as typed and nothing recorded or mailed.
    const QString again = invitee.toUpper();
    // The address now comes entirely in capitals, so the refusal has to ignore case. The new phone
    // and the Site Manager tile differ from the first invitation, so an overwritten row would show
    // below.
    typeInto(m_page.get(), "inviteEmail", again);
    typeInto(m_page.get(), "invitePhone", QStringLiteral("07700 900999"));
    click(child<QCheckBox>(m_page.get(), "tile_siteManager"));
    click(child<QPushButton>(m_page.get(), "saveInvitation"));
    ASSERT_TRUE(showsMessage(QStringLiteral("That email already has a pending invitation for this company team.")))
        << m_page->lastMessage().toStdString();
    EXPECT_EQ(child<QLineEdit>(m_page.get(), "inviteEmail")->text(), again);
    EXPECT_EQ(child<QLineEdit>(m_page.get(), "invitePhone")->text(), QStringLiteral("07700 900999"));
    EXPECT_TRUE(child<QCheckBox>(m_page.get(), "tile_siteManager")->isChecked());
    EXPECT_TRUE(child<QPushButton>(m_page.get(), "saveInvitation")->isEnabled());
    EXPECT_TRUE(BackgroundSync::hasDrafts()) << "the kept form still holds the background sync back";
    // lower() also catches a second row stored in another case, so a size of 1 shows that nothing
    // was added.
    const Json after = m_fixture.sql(QStringLiteral("SELECT access_role, contact_phone, status FROM workspace_invitations "
                                                    "WHERE workspace_id = $1::uuid AND lower(invited_email) = $2"),
                                     {m_workspaceId, email});
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]["access_role"], "site_operative");
    EXPECT_EQ(after[0]["contact_phone"], "07700 900123");
    EXPECT_EQ(after[0]["status"], "pending");
    // The one mail is the one from the first invitation.
    EXPECT_EQ(mailsTo(email).size(), 1);

    // The kept form holds the user here by the back arrow as by the menu's Back, and Cancel lets
    // it go.
    qDeleteAll(m_page->findChildren<QWidget*>(QStringLiteral("snackBar"))); // the refusal shows its own bar
    click(child<QAbstractButton>(m_page.get(), "portalBackButton"));
    // The earlier bars were deleted just above, so the label found here belongs to the refusal to
    // leave.
    auto* refusal = child<QLabel>(m_page.get(), "snackBarText");
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->text(), QStringLiteral("Save or cancel your changes before leaving this screen."));
    // Cancel clears the text fields and the tile alike, though the attempt to save them had been
    // refused.
    click(child<QPushButton>(m_page.get(), "cancelInvitation"));
    for (const char* field : {"inviteEmail", "inviteName", "invitePhone", "inviteJobTitle"}) {
        EXPECT_TRUE(child<QLineEdit>(m_page.get(), field)->text().isEmpty()) << field;
    }
    EXPECT_FALSE(child<QCheckBox>(m_page.get(), "tile_siteManager")->isChecked());
    EXPECT_FALSE(BackgroundSync::hasDrafts()) << "a cancelled form holds nothing back";

    // The loads are waited for before the page is closed by hand. Teardown then finds no page and
    // skips its own wait.
    settle();
    m_page.reset();
    EXPECT_FALSE(BackgroundSync::hasDrafts()) << "a closed page leaves no draft guard behind";
}

// Edits an ordinary member first and then the only admin, whose change of company role is held
// back while the rest of the entry is saved.
TEST_F(TeamAccessPageTest, editingSavesTheEntryAndTheLastAdminStaysAdmin) {
    const TestUser user = m_fixture.createUser(QStringLiteral("user"), QStringLiteral("Uma User"));
    const QString userMember = m_fixture.addMember(m_workspaceId, user, Json{{"job_title", "Senior Project Manager"},
                                                                             {"access_role", "site_operative"},
                                                                             {"contact_phone", "0100"}});
    const QString ownerMember = memberIdOf(m_owner);
    // The owner starts as director, so the project_manager expected at the end can only come from
    // the save.
    m_fixture.sql(QStringLiteral("UPDATE workspace_members SET contact_phone = '0200', access_role = 'director' WHERE id = $1::uuid RETURNING id"), {ownerMember});
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner));

    MemberEditorDialog* editor = openEditor(userMember);
    ASSERT_NE(editor, nullptr);
    // The function is recognised inside the stored title: Senior Project Manager opens with the
    // Project Manager chip on.
    EXPECT_TRUE(child<QPushButton>(editor, "chip_projectManager")->isChecked());
    // Site Manager goes on before Project Manager comes off, so at least one function is chosen
    // throughout.
    click(child<QPushButton>(editor, "chip_siteManager"));
    click(child<QPushButton>(editor, "chip_projectManager"));
    typeInto(editor, "memberPhone", QStringLiteral(" 07700 900456 "));
    saveScreenshot(editor, QStringLiteral("team_access_member_editor"));
    click(child<QPushButton>(editor, "memberEditorSave"));
    ASSERT_TRUE(showsMessage(QStringLiteral("Team member updated."))) << m_page->lastMessage().toStdString();
    // Only the function part of the title is exchanged. Senior Project Manager without Project
    // Manager leaves Senior, and Site Manager is added after a bullet.
    EXPECT_EQ(column(userMember, "job_title"), QStringLiteral("Senior \u2022 Site Manager"));
    // The access role follows the newly chosen function, and the phone loses the spaces typed
    // around it.
    EXPECT_EQ(column(userMember, "access_role"), QStringLiteral("site_manager"));
    EXPECT_EQ(column(userMember, "contact_phone"), QStringLiteral("07700 900456"));
    // The row is looked up afresh at each try, because the reload after a save may replace the row
    // widgets.
    ASSERT_TRUE(waitFor([&] {
        auto* roles = child<QLabel>(memberRow(userMember), "memberRoles");
        return roles && roles->text() == QStringLiteral("User \u00B7 Senior \u2022 Site Manager");
    }));

    // The only admin turned into a manager: saved as admin still, with the new title and access.
    editor = openEditor(ownerMember);
    ASSERT_NE(editor, nullptr);
    child<QComboBox>(editor, "memberCompanyRole")->setCurrentText(QStringLiteral("Manager"));
    EXPECT_TRUE(child<QCheckBox>(editor, "memberCanManageUsers")->isEnabled());
    // Choosing Manager blocks the save until a function is picked, so the chip has to be clicked
    // before Save.
    EXPECT_FALSE(child<QPushButton>(editor, "memberEditorSave")->isEnabled()) << "a manager needs a project function";
    click(child<QPushButton>(editor, "chip_projectManager"));
    typeInto(editor, "memberJobTitle", QStringLiteral("Managing Director"));
    click(child<QPushButton>(editor, "memberEditorSave"));
    ASSERT_TRUE(showsMessage(QStringLiteral("Job title updated. Kept as Admin because every company needs at least one admin.")))
        << m_page->lastMessage().toStdString();
    // The three columns that make this member an admin keep their values, although Manager was
    // chosen in the editor.
    EXPECT_EQ(column(ownerMember, "company_role"), QStringLiteral("company_admin"));
    EXPECT_EQ(column(ownerMember, "role"), QStringLiteral("owner"));
    EXPECT_EQ(column(ownerMember, "can_manage_users"), QStringLiteral("true"));
    // The rest of the same entry is saved: the typed title with the function behind it, and the
    // access role that goes with that function.
    EXPECT_EQ(column(ownerMember, "job_title"), QStringLiteral("Managing Director \u2022 Project Manager"));
    EXPECT_EQ(column(ownerMember, "access_role"), QStringLiteral("project_manager"));
}

// The seeded access role, company role and title must come through a save that touches another
// field. Only the phone changes, from 0100 to 0300.
TEST_F(TeamAccessPageTest, editingOnlyThePhoneLeavesTheAccessRoleAsItWas) {
    const TestUser user = m_fixture.createUser(QStringLiteral("accounts"), QStringLiteral("Abe Accounts"));
    const QString member = m_fixture.addMember(m_workspaceId, user, Json{{"access_role", "account_manager"},
                                                                         {"company_role", "manager"},
                                                                         {"job_title", "Account Manager"},
                                                                         {"contact_phone", "0100"}});
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner));
    MemberEditorDialog* editor = openEditor(member);
    ASSERT_NE(editor, nullptr);
    typeInto(editor, "memberPhone", QStringLiteral("0300"));
    click(child<QPushButton>(editor, "memberEditorSave"));
    ASSERT_TRUE(showsMessage(QStringLiteral("Team member updated."))) << m_page->lastMessage().toStdString();
    EXPECT_EQ(column(member, "contact_phone"), QStringLiteral("0300"));
    EXPECT_EQ(column(member, "access_role"), QStringLiteral("account_manager"));
    EXPECT_EQ(column(member, "company_role"), QStringLiteral("manager"));
    EXPECT_EQ(column(member, "job_title"), QStringLiteral("Account Manager"));
}

TEST_F(TeamAccessPageTest, removingAsksFirstAndRefusesTheLastAdmin) {
    // With a second admin in the workspace the owner is not the last one, until the company role
    // is changed further down.
    const TestUser second = m_fixture.createUser(QStringLiteral("second"), QStringLiteral("Sam Second"));
    const QString secondMember = m_fixture.addMember(m_workspaceId, second, Json{{"company_role", "company_admin"}});
    const TestUser user = m_fixture.createUser(QStringLiteral("leaver"), QStringLiteral("Lee Leaver"));
    const QString userMember = m_fixture.addMember(m_workspaceId, user);
    const QString project = m_fixture.createProject(m_workspaceId);
    // Gives the member a project assignment, so that the removal has something to revoke.
    m_fixture.insert(QStringLiteral("project_assignments"),
                     Json{{"project_id", project.toStdString()}, {"workspace_id", m_workspaceId.toStdString()},
                          {"member_id", userMember.toStdString()}, {"user_id", user.id.toStdString()}});
    const QString ownerMember = memberIdOf(m_owner);
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner));
    EXPECT_FALSE(child<QPushButton>(memberRow(ownerMember), "memberRemove")->isEnabled()) << "never one's own row";
    // And it looks it: drawn fainter than the live Edit beside it and the other rows' Remove.
    const auto inkOf = [](QPushButton* button) {
        // The whole window is drawn and the button's rectangle is mapped into it. Two pixels come
        // off each side to leave out the edge: an 80 by 30 button is measured over 76 by 26.
        const QImage shown = button->window()->grab().toImage();
        return shownContrast(shown, QRect(button->mapTo(button->window(), QPoint(0, 0)), button->size()).adjusted(2, 2, -2, -2));
    };
    // Measured once the rows are laid out and drawn: a loaded machine shows the list a moment later.
    double ownEdit = 1;
    ASSERT_TRUE(waitFor([&] {
        ownEdit = inkOf(child<QPushButton>(memberRow(ownerMember), "memberEdit"));
        return ownEdit > 1.5;
    })) << "the live Edit is drawn";
    const double ownRemove = inkOf(child<QPushButton>(memberRow(ownerMember), "memberRemove"));
    const double otherRemove = inkOf(child<QPushButton>(memberRow(userMember), "memberRemove"));
    // The faded button must stay under two thirds of the live one's contrast: against an Edit at
    // 6.0 it has to measure below 4.0.
    EXPECT_LT(ownRemove * 1.5, ownEdit) << ownRemove << " against " << ownEdit;
    EXPECT_LT(ownRemove * 1.5, otherRemove) << ownRemove << " against " << otherRemove;
    saveScreenshot(memberRow(ownerMember), QStringLiteral("team-access-own-row"));

    // Clicks Remove in the member's row and waits for the question. The dialog is found by a name
    // that all rows share, so only one may exist at a time.
    auto removeDialog = [&](const QString& memberId) -> QDialog* {
        click(child<QPushButton>(memberRow(memberId), "memberRemove"));
        QDialog* dialog = nullptr;
        waitFor([&] {
            dialog = m_page->findChild<QDialog*>(QStringLiteral("removeMemberDialog"));
            return dialog && dialog->isVisible();
        });
        return dialog;
    };
    QDialog* dialog = removeDialog(userMember);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(child<QLabel>(dialog, "removeText")->text(),
              QStringLiteral("Lee Leaver will be removed from this company workspace and their active project access will be revoked."));
    click(child<QPushButton>(dialog, "removeCancel"));
    // The cancelled dialog must be gone before Remove is clicked again, or the next search could
    // return the old one.
    ASSERT_TRUE(waitFor([&] { return !m_page->findChild<QDialog*>(QStringLiteral("removeMemberDialog")); }));
    EXPECT_EQ(column(userMember, "status"), QStringLiteral("active"));

    dialog = removeDialog(userMember);
    ASSERT_NE(dialog, nullptr);
    click(child<QPushButton>(dialog, "removeConfirm"));
    ASSERT_TRUE(showsMessage(QStringLiteral("Team member removed and project access revoked.")));
    // Removing keeps the membership row and marks it, so it can still be read by its id.
    EXPECT_EQ(column(userMember, "status"), QStringLiteral("removed"));
    // An assignment counts as live while revoked_at is NULL, and none may be left for this member.
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_assignments WHERE member_id = $1::uuid AND revoked_at IS NULL"),
                                 {userMember}),
              QStringLiteral("0"));
    ASSERT_TRUE(waitFor([&] { return !memberRow(userMember); }));

    // Another admin changed the signed-in admin into a manager meanwhile: once the list shows it,
    // the other admin is the last one and stays.
    m_fixture.sql(QStringLiteral("UPDATE workspace_members SET company_role = 'manager', role = 'member' WHERE id = $1::uuid RETURNING id"),
                  {ownerMember});
    // The role was changed directly in the table, so the page learns of it only by reloading.
    raiseManualRefresh();
    // Clicking before the list shows the new role could still find two admins and open the
    // question.
    ASSERT_TRUE(waitFor([&] {
        auto* roles = child<QLabel>(memberRow(ownerMember), "memberRoles");
        return roles && roles->text().startsWith(QStringLiteral("Manager"));
    }));
    // The button is still enabled here; the refusal comes as a message in place of the dialog, and
    // the row stays active.
    click(child<QPushButton>(memberRow(secondMember), "memberRemove"));
    EXPECT_TRUE(showsMessage(QStringLiteral("Add another company admin before removing the last admin.")));
    EXPECT_FALSE(m_page->findChild<QDialog*>(QStringLiteral("removeMemberDialog")));
    EXPECT_EQ(column(secondMember, "status"), QStringLiteral("active"));
}

// "Pending invitations" lists only invitations still waiting: an accepted one is a member now and
// a cancelled one is gone.
TEST_F(TeamAccessPageTest, cancellingAnInvitationNeedsNoConfirmationAndDropsItsRow) {
    const QString pendingEmail = QStringLiteral("pending.") + BackendFixture::uniqueSuffix() + QStringLiteral("@example.com");
    // No status is given, so the column's default applies, and the list treats such a row as
    // pending. The returned id is kept to recognise its row.
    const QString pending = json::textOr(json::member(
        m_fixture.insert(QStringLiteral("workspace_invitations"),
                         Json{{"workspace_id", m_workspaceId.toStdString()}, {"invited_email", pendingEmail.toStdString()}}),
        "id"));
    m_fixture.insert(QStringLiteral("workspace_invitations"),
                     Json{{"workspace_id", m_workspaceId.toStdString()}, {"invited_email", "accepted@example.com"}, {"status", "accepted"}});
    m_fixture.insert(QStringLiteral("workspace_invitations"),
                     Json{{"workspace_id", m_workspaceId.toStdString()}, {"invited_email", "gone@example.com"}, {"status", "cancelled"}});
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner));
    // Three invitations are stored but one is counted, because the accepted and the cancelled one
    // are left out.
    EXPECT_EQ(countText("invitationsCount"), QStringLiteral("1 invitation recorded."));
    ASSERT_EQ(rows("invitationRow").size(), 1);
    QWidget* pendingRow = rows("invitationRow").first();
    EXPECT_EQ(pendingRow->property("invitationId").toString(), pending);
    ASSERT_NE(child<QPushButton>(pendingRow, "invitationCancel"), nullptr);
    // The row pointer is not used after this click, since the reload that follows may delete the
    // widget.
    click(child<QPushButton>(pendingRow, "invitationCancel"));
    ASSERT_TRUE(showsMessage(QStringLiteral("Invitation cancelled.")));
    // Cancelling changes the status and keeps the row in the table, while the page drops it from
    // the list.
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("SELECT status FROM workspace_invitations WHERE id = $1::uuid"), {pending}),
              QStringLiteral("cancelled"));
    EXPECT_TRUE(waitFor([&] { return countText("invitationsCount") == QStringLiteral("0 invitations recorded."); }));
    EXPECT_TRUE(rows("invitationRow").isEmpty());
}

// Raises the refresh once under an open dialog, once while the page is not current and once with
// neither in the way. Only the last may bring in the name changed behind the page's back.
TEST_F(TeamAccessPageTest, aManualRefreshReloadsTheListsOnlyWhileThePageIsCurrentAndUncovered) {
    const TestUser user = m_fixture.createUser(QStringLiteral("renamed"), QStringLiteral("Rob Before"));
    const QString member = m_fixture.addMember(m_workspaceId, user, Json{{"display_name", "Rob Before"}});
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner));
    auto shownName = [&] {
        auto* name = child<QLabel>(memberRow(member), "memberName");
        return name ? name->text() : QString();
    };
    ASSERT_EQ(shownName(), QStringLiteral("Rob Before"));
    m_fixture.sql(QStringLiteral("UPDATE workspace_members SET display_name = 'Rob After' WHERE id = $1::uuid RETURNING id"), {member});

    MemberEditorDialog* editor = openEditor(member);
    ASSERT_NE(editor, nullptr);
    raiseManualRefresh();
    // The page stops being current before the editor closes, so at no moment between the two
    // refreshes is it both current and uncovered.
    m_current = false;
    editor->reject();
    ASSERT_TRUE(waitFor([&] { return !m_page->findChild<MemberEditorDialog*>(); }));
    raiseManualRefresh();
    // A reload that must not happen gives nothing to wait for, so the test allows a fixed 300 ms
    // for it to show up.
    QTest::qWait(300);
    EXPECT_EQ(shownName(), QStringLiteral("Rob Before")) << "covered by a dialog or another route: no reload";

    m_current = true;
    // Raised afresh now that nothing covers the page and it is current again.
    raiseManualRefresh();
    EXPECT_TRUE(waitFor([&] { return shownName() == QStringLiteral("Rob After"); }));
}

// Checks first what the page offers a manager, then sends the same kinds of change directly, so
// the limits are shown to hold without the page.
TEST_F(TeamAccessPageTest, aManagerCannotChooseAdminNorTouchAnAdminsRowAndTheBackendRefusesBoth) {
    const TestUser manager = m_fixture.createUser(QStringLiteral("manager"), QStringLiteral("Max Manager"));
    const QString managerMember = m_fixture.addMember(m_workspaceId, manager, Json{{"company_role", "manager"}});
    const TestUser user = m_fixture.createUser(QStringLiteral("worker"), QStringLiteral("Wyn Worker"));
    const QString userMember = m_fixture.addMember(m_workspaceId, user, Json{{"job_title", "Site Manager"}, {"contact_phone", "0100"}});
    const QString ownerMember = memberIdOf(m_owner);
    ASSERT_NO_FATAL_FAILURE(openAs(manager));

    EXPECT_FALSE(adminSelectable(child<QComboBox>(m_page.get(), "inviteCompanyRole")));
    EXPECT_FALSE(child<QPushButton>(memberRow(ownerMember), "memberEdit")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(memberRow(ownerMember), "memberRemove")->isEnabled());
    // The controls are limited row by row: an admin's row is locked for the manager while an
    // ordinary member's can be edited.
    EXPECT_TRUE(child<QPushButton>(memberRow(userMember), "memberEdit")->isEnabled());
    MemberEditorDialog* editor = openEditor(userMember);
    ASSERT_NE(editor, nullptr);
    // Admin is barred in the editor's role menu just as in the invite form.
    EXPECT_FALSE(adminSelectable(child<QComboBox>(editor, "memberCompanyRole")));
    editor->reject();
    ASSERT_TRUE(waitFor([&] { return !m_page->findChild<MemberEditorDialog*>(); }));

    // Straight to the backend with the manager's token.
    const BackendClient rest = manager.client();
    const HttpReply adminRow = rest.patch(QStringLiteral("/rest/v1/workspace_members?id=eq.") + ownerMember,
                                          Json{{"job_title", "Demoted"}, {"company_role", "user"}}, {kReturnRepresentation});
    // Two answers count as a refusal: an error status, or a success with an empty array, which
    // means that the update reached no row. The column is read back below in either case.
    EXPECT_TRUE(adminRow.status >= 400 || adminRow.json() == Json::array()) << adminRow.body.toStdString();
    EXPECT_EQ(column(ownerMember, "company_role"), QStringLiteral("company_admin"));
    const HttpReply promote = rest.patch(QStringLiteral("/rest/v1/workspace_members?id=eq.") + userMember,
                                         Json{{"company_role", "company_admin"}}, {kReturnRepresentation});
    // An empty answer is not accepted here. This member's row is one the manager may edit, so the
    // promotion itself has to be turned down with an error.
    EXPECT_GE(promote.status, 400) << promote.body.toStdString();
    EXPECT_EQ(column(userMember, "company_role"), QStringLiteral("user"));
    // The manager's own row is tried too: nobody in that role may make themselves owner.
    const HttpReply ownerRole = rest.patch(QStringLiteral("/rest/v1/workspace_members?id=eq.") + managerMember,
                                           Json{{"role", "owner"}}, {kReturnRepresentation});
    EXPECT_GE(ownerRole.status, 400) << ownerRole.body.toStdString();
    EXPECT_EQ(column(managerMember, "role"), QStringLiteral("member"));
    // Changing an admin's login address goes through a function and not through the table, so it
    // needs a check of its own.
    const HttpReply login = rest.post(QStringLiteral("/functions/v1/update-team-member-login"),
                                      Json{{"workspaceId", m_workspaceId.toStdString()}, {"memberId", ownerMember.toStdString()},
                                           {"email", "taken.over@example.com"}});
    EXPECT_EQ(login.status, 403) << login.body.toStdString();
}

TEST_F(TeamAccessPageTest, aPlainUserSeesOnlyTheAdminAccessMessageEvenWithUserRights) {
    const TestUser user = m_fixture.createUser(QStringLiteral("plain"));
    // Both rights are granted on purpose: without a suitable company role they do not open the
    // page.
    m_fixture.addMember(m_workspaceId, user, Json{{"can_manage_users", true}, {"can_assign_projects", true}});
    // With false, openAs returns as soon as a body or a message is there and leaves the checks to
    // the test.
    ASSERT_NO_FATAL_FAILURE(openAs(user, false));
    ASSERT_TRUE(waitFor([&] {
        auto* title = child<QLabel>(m_page.get(), "messageTitle");
        // isVisibleTo asks whether the label is hidden within the page, so a title that exists but
        // is hidden does not count.
        return title && title->isVisibleTo(m_page.get()) && title->text() == QStringLiteral("Company admin access required");
    }));
    EXPECT_EQ(child<QWidget>(m_page.get(), "teamAccessBody"), nullptr);
}

// Laptop windows: everything on the page is shown whole, wrapped onto more lines where it must.
TEST_F(TeamAccessPageTest, thePageFitsWindowsFrom960WideWithNothingCutOffOnTheRight) {
    // The names, titles and addresses are long on purpose, so that at the narrower widths the rows
    // have to wrap.
    const TestUser user = m_fixture.createUser(QStringLiteral("wide"), QStringLiteral("Bartholomew Featherstonehaugh-Cholmondeley"));
    m_fixture.addMember(m_workspaceId, user,
                        Json{{"job_title", "Senior Commercial and Contracts Manager"},
                             {"contact_phone", "+44 7700 900123 ext. 4521"},
                             {"invited_email", "bartholomew.featherstonehaugh@harbour-build.co.uk"},
                             {"can_assign_projects", true},
                             {"can_manage_users", true}});
    m_fixture.insert(QStringLiteral("workspace_invitations"),
                     Json{{"workspace_id", m_workspaceId.toStdString()},
                          {"invited_email", "philippa.worthington-smythe@harbour-build-contracting.co.uk"},
                          {"display_name", "Philippa Worthington-Smythe"},
                          {"company_role", "manager"},
                          {"job_title", "Senior Quantity Surveyor \u2022 Estimator \u2022 Project Manager"},
                          {"contact_phone", "+44 7700 900456 ext. 1188"}});
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner));
    struct Size {
        int width;
        int height;
        const char* name;
    };
    const Size sizes[] = {{1280, 720, "team_access_page_1280x720"}, {1000, 700, "team_access_page_1000x700"},
                          {960, 640, "team_access_page_960x640"}};
    for (const Size& size : sizes) {
        m_page->resize(size.width, size.height);
        // Handling the resize can post further layout events, so a second round lets those take
        // effect before anything is measured.
        QApplication::processEvents();
        QApplication::processEvents();
        // Comparing with an empty list makes a failure print the entries that were cut off, next
        // to the window size.
        EXPECT_EQ(clippedOnTheRight(m_page.get()), QStringList()) << size.width << " x " << size.height;
        saveScreenshot(m_page.get(), QString::fromLatin1(size.name));
    }
}

// The invite form's fields and tiles as the window narrows and widens: each is as tall as it asks
// from the first frames at the new size, never squeezed to a sliver while the form re-flows.
TEST_F(TeamAccessPageTest, theInviteFormKeepsEveryFieldWholeAsTheWindowChangesSize) {
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner));
    auto* form = child<QWidget>(m_page.get(), "invitePanel");
    ASSERT_NE(form, nullptr);
    // The sizes shrink, then jump from 960 to 1440 and drop to 1000 again, so the form re-flows in
    // both directions and meets one size twice.
    const QSize sizes[] = {{1280, 720}, {1000, 700}, {960, 640}, {1440, 900}, {1000, 700}};
    for (const QSize& size : sizes) {
        m_page->resize(size);
        QApplication::processEvents();
        QApplication::processEvents();
        QStringList squeezed;
        for (auto* control : form->findChildren<QWidget*>()) {
            // Only text fields, menus and tick boxes are measured; labels and containers inside
            // the form are passed over.
            const bool field = qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
                               qobject_cast<QCheckBox*>(control);
            // A control hidden within the form is skipped, since its height says nothing about the
            // layout.
            if (field && control->isVisibleTo(form) && control->height() < control->sizeHint().height()) {
                // Keeps the name with both heights, so a field 12 pixels high that asks for 30 is
                // reported as "inviteEmail 12 of 30".
                squeezed << control->objectName() + QStringLiteral(" %1 of %2").arg(control->height()).arg(control->sizeHint().height());
            }
        }
        EXPECT_EQ(squeezed, QStringList()) << size.width() << " x " << size.height();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
