// The Design Management Register page as its users work it, against the local backend: what an
// editor, a read-only member and a project outside design management see, the filters and search,
// the issued-only view, status changes, deletes, the stage dialog, the revision history and the
// register PDF.
#include "features/design_register/presentation/design_workspace_page.h"

#include "features/design/data/design_providers.h"
#include "features/design/presentation/design_history_card.h"
#include "features/design/presentation/design_register_row.h"
#include "features/checklist_templates/presentation/company_checklist_templates.h"
#include "features/design/presentation/workflow_step_status_button.h"
#include "features/issued_documents/data/report_export_register.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/json/json.h"
#include "core/platform/url_launch/url_launcher.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "features/actions/presentation/pdf/record_pdf_checks.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/fake_clock.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/platform/recording_url_launcher.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::FakeClock;
using corvane::testing::FaultProxy;
using corvane::testing::snackBarText;
using corvane::testing::TempAppData;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

// Lets an ordinary test body take the result of a coroutine: the task is moved into
// runToCompletion, which gets a limit of 30 seconds. The export tests also call it inside waitFor
// conditions, where every poll builds a new task and so reads the export log afresh.
template <typename T> T awaitTask(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::seconds(30));
}

// Finds a dialog by object name among the application's top-level widgets. Visibility is checked
// as well as the name, because a closed dialog can stay in that list until it is deleted. The
// result is null when none is on screen, so the same helper serves to wait for a dialog to appear
// and for it to go.
QDialog* visibleDialog(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog && dialog->objectName() == name && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

// Waits for the dialog, then looks it up once more instead of keeping a pointer from inside the
// wait. A wait that runs out is not reported here: the result is then null, so callers assert on
// it before using it.
QDialog* shownDialog(const QString& name) {
    waitFor([&] { return visibleDialog(name) != nullptr; });
    return visibleDialog(name);
}

// Clicks the middle of a button as a user would. A null or disabled button is a failure here,
// since a mouse click on a disabled button would do nothing and the test would fail later for a
// less obvious reason. The assertions return from this helper alone; the calling test runs on.
void click(QAbstractButton* button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    // The delay before the click is 50 ms longer than the double-click interval, so that two
    // clicks in a row are taken as two single clicks and not as one double click.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center(),
                      QApplication::doubleClickInterval() + 50);
}

// A company on the local backend: its admin (who may edit and approve design) and a member who
// may only view, the process-wide client acting as one of them through a proxy that can fail
// chosen calls.
class RegisterCompany {
public:
    // Who the page's client is signed in as. The choice also matters to open(), which waits for
    // the edit and approve rights for Admin alone; Viewer tests have to wait for their own signs
    // of read-only access.
    enum class As { Admin, Viewer };

    explicit RegisterCompany(As as = As::Admin)
        : m_as(as) {
        // The member objects are already built at this point, so appData is in place when the
        // preferences are closed. The destructor closes them again while appData still exists,
        // because members are destroyed after the destructor's body.
        closeAppPreferencesForTesting();
        backend::SupabaseClientOptions options;
        // The page's client is given the proxy's address instead of the backend's, which is what
        // lets setRule fail its calls and setObserver see them. The fixture is built before the
        // proxy and is not handed it, so test data can still be written while a rule is failing
        // the page.
        options.url = QUrl(proxy.url());
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        auto made = std::make_unique<backend::SupabaseClient>(options);
        // The viewer joins the workspace whichever user is acting, because project() puts
        // viewerMember into the assignment it writes for each project.
        viewerMember = fixture.addMember(workspaceId, viewer, Json{{"company_role", "user"}});
        workspaces::Workspace workspace{workspaceId, u"Quayside Build"_s, {}, {}};
        // The client is signed in through `made` while the constructor still owns it. Ownership
        // passes to setSupabase at the end, after which `made` is null, so anything that needs the
        // client has to stand above that call.
        testing::actAsWorkspaceMember(container, *made, as == As::Admin ? admin : viewer, workspace);
        admins = corvane::testing::makeClient();
        corvane::testing::callAs(*admins, admin.token);
        backend::setSupabase(std::move(made));
    }
    // The order matters. The page works with the container, so it goes first and pending events
    // are run; then the container is dropped, and after that the client is taken away. Deleting a
    // null page is harmless, which is why tests that delete a page themselves set the field to
    // null straight afterwards.
    ~RegisterCompany() {
        delete page;
        QApplication::processEvents();
        m_containerHolder.reset();
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    // Creates a project and assigns the viewer to it with view but not edit rights. The assignment
    // is written for admin tests too, so one helper serves both kinds of user. The columns decide
    // the route and with it whether the register is enabled.
    QString project(const Json& columns, const QString& name = u"Harbour Lofts"_s) const {
        const QString id = fixture.createProject(workspaceId, name, columns);
        fixture.insert(u"project_assignments"_s, Json{{"project_id", id.toStdString()},
                                                      {"workspace_id", workspaceId.toStdString()},
                                                      {"member_id", viewerMember.toStdString()},
                                                      {"user_id", viewer.id.toStdString()},
                                                      {"can_view", true},
                                                      {"can_edit", false}});
        return id;
    }
    // The usual project of these tests, on a route with design management enabled. The client name
    // is not decoration: the export test expects "Marina Trust" as the recipient in the export
    // log.
    QString designBuild() const {
        return project(Json{{"procurement_route", "designBuild"}, {"client_name", "Marina Trust"}});
    }

    // A record written straight into the table (no row rules), version 1.
    QString record(const QString& projectId, const Json& columns) const {
        // Works on a copy of the caller's columns, so the id and project id are set here whatever
        // the caller passed, and the same columns could be used for several records.
        Json row = columns;
        const QString id = u"rec-"_s + BackendFixture::uniqueSuffix();
        row["id"] = id.toStdString();
        row["project_id"] = projectId.toStdString();
        // Kind and status are filled in just when the caller left them out. For example, a title
        // with kind "brief" stays a brief and becomes "open", while a title alone becomes an open
        // deliverable.
        if (!row.contains("kind")) {
            row["kind"] = "deliverable";
        }
        if (!row.contains("status")) {
            row["status"] = "open";
        }
        fixture.insert(u"project_design_records"_s, row);
        return id;
    }
    // Reads one column straight from the table, past the page. The column name is put into the
    // statement text because SQL cannot bind a name as a parameter, so pass a literal column name;
    // the id is bound. Everything is cast to text, so version 2 compares equal to "2", and the
    // delete test relies on a missing row reading as empty.
    QString column(const QString& recordId, const QString& name) const {
        return fixture.sqlValue(u"SELECT %1::text FROM project_design_records WHERE id = $1"_s.arg(name),
                                {recordId});
    }

    // Builds the page, shows it and waits up to 15 seconds for its body. The wait's outcome is not
    // reported, so the page is returned even if the body stays away. Tests of failed loads build
    // the page themselves, as this wait would run its full time. The member is overwritten, so an
    // earlier page must be deleted before a second call.
    DesignWorkspacePage* open(const QString& projectId, DesignWorkspaceOptions options = {},
                              int width = 1280) {
        page = new DesignWorkspacePage(container, nullptr, projectId, options);
        page->resize(width, 1400);
        page->show();
        waitFor([this] { return content() && content()->isVisible(); }, 15000);
        // The admin's rights arrive after the records: rows are drawn again with their controls.
        if (m_as == As::Admin) {
            // Rows are replaced when the rights arrive, so a row or button pointer taken before
            // this point could belong to a row that is gone. The events are run once more to let
            // the redraw finish before the test starts looking things up.
            waitFor([this] { return page->canEdit() && page->canApprove(); }, 15000);
            QApplication::processEvents();
        }
        return page;
    }
    // Null before a page exists or while it has no body, for instance when a load has failed.
    // Callers test the pointer before asking for visibility.
    QWidget* content() const {
        return page ? page->findChild<QWidget*>(u"designWorkspaceContent"_s) : nullptr;
    }
    // Searches the whole widget tree below the page and needs a page to be open. The result is
    // null when the name is missing or the widget is not a W. Where several widgets share a name,
    // this gives one of them, so headings() uses findChildren.
    template <typename W = QWidget> W* find(const QString& name) const { return page->findChild<W*>(name); }
    // Asks whether the widget would be seen if the page were, so the answer does not depend on the
    // state of the page's own window. A widget that was not built and one that is hidden both
    // count as not shown, so a false result does not tell the two apart.
    bool shown(const QString& name) const {
        QWidget* widget = find(name);
        return widget && widget->isVisibleTo(page);
    }
    // The stage headings share one object name. They are collected in the order of the widget
    // tree, not by their position on screen, and hidden ones are left out, so the result can be
    // compared with the stages currently listed.
    QStringList headings() const {
        QStringList texts;
        for (QLabel* label : page->findChildren<QLabel*>(u"designStageHeading"_s)) {
            if (label->isVisibleTo(page)) {
                texts << label->text();
            }
        }
        return texts;
    }
    // The chip's text has a leading part, two spaces and then the count. Splitting at the double
    // space and taking everything from the second field on leaves, for example, "4 records", whose
    // single space does not split it.
    QString countChip() const { return find<QLabel>(u"designCountChip"_s)->text().section(u"  "_s, 1); }
    // Waits until the list shows exactly these titles, in this order.
    bool listShows(const QStringList& titles) const {
        // Two conditions must hold in the same poll: the page's records carry these titles in this
        // order, and each of them has a row on view. The first can be true while the rows are
        // still being built. Rows are looked up anew each time, as they may be replaced between
        // polls. An empty list needs no rows, so {} tests the records alone.
        return waitFor([&] {
            QStringList shownTitles;
            for (const DesignRecord& record : page->visibleRecords()) {
                shownTitles << record.title;
            }
            if (shownTitles != titles) {
                return false;
            }
            for (const DesignRecord& record : page->visibleRecords()) {
                if (!page->row(record.id) || !page->row(record.id)->isVisibleTo(page)) {
                    return false;
                }
            }
            return true;
        });
    }
    // Replaces the search text by real key presses, so the page reacts as it does to typing. An
    // empty string types nothing after the clear, which is how a test takes the search away again.
    void type(const QString& search) const {
        QLineEdit* field = find<QLineEdit>(u"designSearch"_s);
        field->clear();
        QTest::keyClicks(field, search);
    }
    // The condition can't become true, which turns waitFor into a pause of 150 ms. That gives
    // layout and painting time to settle before the picture is taken. Its false result is expected
    // and ignored.
    QString shot(QWidget* widget, const QString& name) const {
        waitFor([] { return false; }, 150);
        return corvane::testing::saveScreenshot(widget, name);
    }

    FakeClock clock;
    TempAppData appData;
    // The members from here on build on one another, and C++ initialises them in the order of
    // declaration: the fixture creates the users, and the admin is needed for the workspace.
    // Moving one above what it uses would read an object that is not built yet.
    BackendFixture fixture;
    TestUser admin = fixture.createUser(u"register-admin"_s, u"Dana Reviewer"_s);
    TestUser viewer = fixture.createUser(u"register-viewer"_s);
    QString workspaceId = fixture.createWorkspace(admin, u"Quayside Build"_s);
    QString viewerMember;
    FaultProxy proxy{QUrl(BackendEnvironment::get().url)};
    std::unique_ptr<backend::SupabaseClient> admins;
    // Owned by this class through a plain pointer and deleted in the destructor. A test that wants
    // a second page deletes this one and sets it to null first.
    DesignWorkspacePage* page = nullptr;

private:
    As m_as;
    // Held by pointer so that the destructor can end the container at a chosen moment, after the
    // page and before the client, instead of leaving it to the order in which members are
    // destroyed.
    std::unique_ptr<ProviderContainer> m_containerHolder = std::make_unique<ProviderContainer>();

public:
    // A reference to what the holder owns, so it must be declared below the holder. It is no
    // longer valid once the destructor has reset the holder, another reason for the page to be
    // deleted before that.
    ProviderContainer& container = *m_containerHolder;
};

// Three stages, an unstaged record and an editor's controls.
TEST(DesignWorkspacePage, anEditorSeesRecordsByStageInRegisterOrderAndTheSearchNarrowsThem) {
    RegisterCompany company;
    // Fixes today as 10 March 2026 before the page opens. The record due on 1 March is then nine
    // days late, which is what the overdue filter further down relies on.
    company.clock.setNow(DateTime::parse(u"2026-03-10T09:00:00"_s).value());
    const QString id = company.designBuild();
    // The four records go in as the exact reverse of the order expected on the page, so a list
    // that kept the order of insertion would fail.
    company.record(id, Json{{"title", "Unstaged check"}, {"kind", "change"}});
    company.record(
        id,
        Json{{"title", "Coordinated model"}, {"riba_stage", "coordination"}, {"package", "mep services"}});
    company.record(
        id, Json{{"title", "Clash review"}, {"riba_stage", "coordination"}, {"due_date", "2026-03-01"}});
    company.record(id, Json{{"title", "Client brief"}, {"riba_stage", "briefing"}, {"kind", "brief"}});
    company.open(id);

    ASSERT_TRUE(company.listShows(
        {u"Client brief"_s, u"Clash review"_s, u"Coordinated model"_s, u"Unstaged check"_s}));
    // Stages without records get no heading: stage 3 follows straight after stage 1. The record
    // with no stage comes last, under a heading of its own.
    EXPECT_EQ(company.headings(),
              (QStringList{u"RIBA Stage 1 - Preparation and Briefing"_s,
                           u"RIBA Stage 3 - Spatial Coordination"_s, u"Stage not assigned"_s}));
    EXPECT_EQ(company.find<QLabel>(u"designWorkspaceProjectName"_s)->text(), u"Harbour Lofts"_s);
    EXPECT_EQ(company.countChip(), u"4 records"_s);
    EXPECT_TRUE(company.find<QLabel>(u"designRouteChip"_s)->text().endsWith(u"Design & Build"_s))
        << company.find<QLabel>(u"designRouteChip"_s)->text().toStdString();
    // The editing controls follow the user's rights and may come after the body, so the first of
    // them is waited for. The template control gets a wait of its own below; the others are read
    // at once.
    ASSERT_TRUE(waitFor([&] { return company.shown(u"designAddRecord"_s); }));
    EXPECT_TRUE(company.shown(u"designAddSuggested"_s));
    EXPECT_TRUE(waitFor([&] { return company.shown(u"designCompanyTemplates"_s); }));
    EXPECT_TRUE(company.shown(u"designStageButton"_s));
    EXPECT_TRUE(company.shown(u"designActionsButton"_s));
    EXPECT_TRUE(company.shown(u"designProgrammeButton"_s));
    EXPECT_FALSE(company.shown(u"designReadOnlyText"_s));
    EXPECT_FALSE(company.shown(u"designNotEnabledText"_s));
    EXPECT_FALSE(company.shown(u"designStepControl"_s)) << "no tender behind this project";
    EXPECT_TRUE(company.find<QPushButton>(u"designExportButton"_s)->isEnabled());
    EXPECT_TRUE(company.page->row(company.page->visibleRecords().first().id)->editButton());
    company.shot(company.page, u"design-register-editor-1280"_s);

    // Part of a stage label, in capitals, finds every record of that stage; a capitalised
    // search finds a lower-case package; a miss lists nothing.
    company.type(u"SPATIAL"_s);
    // Neither title contains "spatial", and the stored stage value is "coordination", so this
    // match can only come from the label shown for the stage.
    ASSERT_TRUE(company.listShows({u"Clash review"_s, u"Coordinated model"_s}));
    EXPECT_EQ(company.headings(), QStringList{u"RIBA Stage 3 - Spatial Coordination"_s});
    company.type(u"MEP Serv"_s);
    ASSERT_TRUE(company.listShows({u"Coordinated model"_s}));
    EXPECT_EQ(company.countChip(), u"1 record"_s);
    company.type(u"nothing like this"_s);
    ASSERT_TRUE(company.listShows({}));
    EXPECT_EQ(company.countChip(), u"0 records"_s);
    EXPECT_TRUE(company.shown(u"designNoRecords"_s));
    EXPECT_EQ(company.find<QLabel>(u"designNoRecords"_s)->text(), u"No matching records."_s);
    EXPECT_TRUE(company.find<QPushButton>(u"designExportButton"_s)->isEnabled())
        << "the source still holds records";

    // The filters: a kind, a stage, then overdue only.
    company.type({});
    // The search was cleared just above because the search and the filters narrow the list
    // together. For the same reason each filter is put back to its first entry before the next is
    // tried.
    auto* kinds = company.find<QComboBox>(u"designKindFilter"_s);
    EXPECT_EQ(kinds->itemText(0), u"All item types"_s);
    // Twelve item types plus the "All item types" entry in front. The dialog behind "Add record"
    // offers the same number of types, without that entry.
    EXPECT_EQ(kinds->count(), 13);
    // Two records were written without a kind and so became deliverables through the helper's
    // default. The brief and the change drop out.
    kinds->setCurrentIndex(kinds->findText(u"Deliverable"_s));
    ASSERT_TRUE(company.listShows({u"Clash review"_s, u"Coordinated model"_s}));
    kinds->setCurrentIndex(0);
    auto* stages = company.find<QComboBox>(u"designStageFilter"_s);
    EXPECT_EQ(stages->itemText(0), u"All stages / unassigned"_s);
    // The filter's entries carry the stage number and name without the "RIBA Stage" prefix of the
    // headings, so the text to look for differs from the one checked above.
    stages->setCurrentIndex(stages->findText(u"1 - Preparation and Briefing"_s));
    ASSERT_TRUE(company.listShows({u"Client brief"_s}));
    stages->setCurrentIndex(0);
    // One record has a due date at all, 1 March, and the clock stands at 10 March; the other three
    // cannot be overdue.
    click(company.find<QPushButton>(u"designStatusFilterOverdue"_s));
    ASSERT_TRUE(company.listShows({u"Clash review"_s}));

    // Narrower than 900: the search stands above the switch and the button; the title is smaller.
    click(company.find<QPushButton>(u"designStatusFilterAll"_s));
    // The layout follows the resize through events, so the positions are polled. The search having
    // the smaller y shows that it has moved to a line above the switch.
    company.page->resize(800, 1400);
    ASSERT_TRUE(waitFor(
        [&] { return company.find(u"designSearch"_s)->y() < company.find(u"designIssuedOnly"_s)->y(); }));
    EXPECT_TRUE(company.find<QLabel>(u"designWorkspaceTitle"_s)->styleSheet().contains(u"font-size: 30px"_s));
    company.shot(company.page, u"design-register-editor-800"_s);
    // A second step down: the title is at 30px when the page is 800 wide and at 22px when it is
    // 560 wide.
    company.page->resize(560, 1400);
    ASSERT_TRUE(waitFor([&] {
        return company.find<QLabel>(u"designWorkspaceTitle"_s)->styleSheet().contains(u"font-size: 22px"_s);
    }));
}

// Outside design management the records stay, read-only; a member without the edit right reads.
TEST(DesignWorkspacePage, aTraditionalProjectAndAReadOnlyMemberSeeRecordsWithoutActions) {
    {
        RegisterCompany company;
        // The admin is acting here, and open() has waited for the edit and approve rights. The
        // missing controls therefore come from the project's route and not from the user's access.
        const QString id = company.project(Json{{"procurement_route", "traditional"}});
        const QString kept =
            company.record(id, Json{{"title", "Retained survey"}, {"riba_stage", "briefing"}});
        company.open(id);
        ASSERT_TRUE(company.listShows({u"Retained survey"_s}));
        EXPECT_TRUE(company.shown(u"designNotEnabledText"_s));
        EXPECT_EQ(company.find<QLabel>(u"designNotEnabledText"_s)->text(),
                  u"Design management is not enabled for this route. Existing records remain available."_s);
        EXPECT_FALSE(company.shown(u"designAddRecord"_s));
        EXPECT_FALSE(company.shown(u"designActionsButton"_s));
        EXPECT_FALSE(company.shown(u"designStageRow"_s));
        EXPECT_FALSE(company.shown(u"designAddSuggested"_s));
        EXPECT_FALSE(company.shown(u"designCompanyTemplates"_s));
        EXPECT_FALSE(company.page->row(kept)->editButton());
        EXPECT_FALSE(company.page->row(kept)->deleteButton());
        // The status chip itself stays, since the status is still worth reading. Without a menu it
        // is a label and offers no change.
        EXPECT_FALSE(company.page->row(kept)->statusChip()->menu());
        company.shot(company.page, u"design-register-not-enabled"_s);
    }
    {
        // The braces end the first company before this one begins, because each installs a
        // process-wide client and removes it when it is destroyed. This time the route has design
        // management and the user lacks the edit right, the opposite of the case above.
        RegisterCompany company(RegisterCompany::As::Viewer);
        const QString id = company.designBuild();
        const QString kept =
            company.record(id, Json{{"title", "Fire strategy"}, {"riba_stage", "technical"}});
        company.open(id);
        ASSERT_TRUE(company.listShows({u"Fire strategy"_s}));
        // open() does not wait for rights when the viewer is acting, so the notice is waited for
        // here. The absence checks after it then describe a page that has settled on read-only
        // access.
        ASSERT_TRUE(waitFor([&] { return company.shown(u"designReadOnlyText"_s); }));
        EXPECT_EQ(company.find<QLabel>(u"designReadOnlyText"_s)->text(),
                  u"Read-only access. A project editor manages design records."_s);
        EXPECT_FALSE(company.shown(u"designAddRecord"_s));
        EXPECT_FALSE(company.shown(u"designStageButton"_s));
        // Read-only access keeps the actions button, whereas the project outside design management
        // in the first half loses it.
        EXPECT_TRUE(company.shown(u"designActionsButton"_s));
        EXPECT_FALSE(company.page->row(kept)->editButton());
        EXPECT_FALSE(company.page->row(kept)->statusChip()->menu());
        company.shot(company.page, u"design-register-read-only"_s);
    }
}

// The issued-only switch lists each record as last issued, read-only, without the add controls.
TEST(DesignWorkspacePage, theIssuedOnlyViewListsIssuedRevisionsReadOnly) {
    RegisterCompany company;
    const QString id = company.designBuild();
    const QString issued = company.record(id, Json{{"title", "GA drawings"},
                                                   {"riba_stage", "technical"},
                                                   {"status", "issued"},
                                                   {"revision", "P1"},
                                                   {"reference", "GA-100"},
                                                   {"evidence", "Issued by email"}});
    company.record(id, Json{{"title", "Draft schedule"}, {"riba_stage", "technical"}});
    company.open(id);
    ASSERT_TRUE(company.listShows({u"Draft schedule"_s, u"GA drawings"_s}));
    ASSERT_TRUE(waitFor([&] { return company.shown(u"designAddRecord"_s); }));
    // A newer draft of the issued record does not hide its issued revision.
    company.fixture.sql(
        u"UPDATE project_design_records SET status = 'open', title = 'GA drawings (draft)' WHERE id = $1 RETURNING id"_s,
        {issued});
    // The row now reads "GA drawings (draft)" and is open, while its last issue was "GA drawings".
    // The two titles differ so that the list shows which of them a view has taken.
    auto* issuedOnly = company.find<QCheckBox>(u"designIssuedOnly"_s);
    EXPECT_EQ(
        issuedOnly->toolTip(),
        u"Shows the last issued revision, even when a newer draft exists. Check project instructions before use."_s);
    issuedOnly->setChecked(true);
    // The draft schedule has not been issued and is left out. The other record appears under its
    // issued title, although the table's row already has the new one.
    ASSERT_TRUE(company.listShows({u"GA drawings"_s}));
    EXPECT_FALSE(company.shown(u"designAddRecord"_s));
    EXPECT_FALSE(company.shown(u"designAddSuggested"_s));
    EXPECT_FALSE(company.shown(u"designCompanyTemplates"_s));
    // The row is found by the record's own id in this view too, so an issued revision is listed
    // under the record it belongs to.
    EXPECT_FALSE(company.page->row(issued)->editButton());
    EXPECT_FALSE(company.page->row(issued)->statusChip()->menu());
    company.shot(company.page, u"design-register-issued-only"_s);
    issuedOnly->setChecked(false);
    // The new title was written behind the page's back, so seeing it here proves that the page has
    // read the record again since then.
    ASSERT_TRUE(company.listShows({u"Draft schedule"_s, u"GA drawings (draft)"_s}));
}

// Status changes go through the record's rules first; a failing rule sends nothing.
TEST(DesignWorkspacePage, aStatusChangeBreakingARuleSendsNothingAndAFailedSaveSaysSo) {
    RegisterCompany company;
    const QString id = company.designBuild();
    const QString plan = company.record(id, Json{{"title", "Drainage layout"}, {"riba_stage", "technical"}});
    company.open(id);
    ASSERT_TRUE(company.listShows({u"Drainage layout"_s}));
    ASSERT_TRUE(waitFor([&] { return company.page->canApprove() && company.page->canEdit(); }));
    std::atomic<int> writes{0};
    // Counts just the PATCH calls on the record table. Reads and calls to other tables pass
    // uncounted, so a count of zero means that no status change left the page.
    company.proxy.setObserver([&writes](const FaultProxy::Exchange& exchange) {
        if (exchange.request.method == "PATCH" && exchange.request.isTable("project_design_records")) {
            ++writes;
        }
    });
    // Picks a status by its label. The row is looked up on each call because the list may have
    // replaced it after the previous change, and the chip must have its menu and be enabled before
    // it is used. The action is triggered directly, without opening the menu. A label that is not
    // offered fails the test by name.
    auto choose = [&](const QString& label) {
        ASSERT_TRUE(waitFor([&] {
            DesignRegisterRow* row = company.page->row(plan);
            return row && row->statusChip()->menu() && row->statusChip()->isEnabled();
        }));
        QMenu* menu = company.page->row(plan)->statusChip()->menu();
        for (QAction* action : menu->actions()) {
            if (action->text().contains(label)) {
                action->trigger();
                return;
            }
        }
        FAIL() << "no status " << label.toStdString();
    };
    choose(u"Issued for construction"_s);
    // The message is made of the broken rule's own text followed by this fixed ending. The test
    // checks the ending here and then, by comparing lengths, that something stands in front of it,
    // without tying itself to the wording of the rule.
    ASSERT_TRUE(waitFor([&] {
        return snackBarText(company.page).endsWith(u" Use Edit / review to add the missing information."_s);
    }));
    EXPECT_GT(snackBarText(company.page).size(),
              QStringLiteral(" Use Edit / review to add the missing information.").size());
    EXPECT_EQ(writes.load(), 0);
    EXPECT_EQ(company.column(plan, u"status"_s), u"open"_s);

    choose(u"In review"_s);
    ASSERT_TRUE(waitFor([&] { return company.column(plan, u"status"_s) == u"inReview"_s; }));
    // The table shows the new status before the page has necessarily taken in the answer. Waiting
    // until the row holds version 2 settles which version its next save starts from, so the
    // conflict below has one possible cause.
    ASSERT_TRUE(waitFor([&] {
        return company.page->row(plan) && company.page->row(plan)->controller()->record().version == 2;
    }));

    // Someone else changed it meanwhile: the version check refuses the save.
    company.fixture.sql(u"UPDATE project_design_records SET notes = 'elsewhere' WHERE id = $1 RETURNING id"_s,
                        {plan});
    // The page still holds version 2 and has not heard of the other change, so its save is sent on
    // an outdated version and refused.
    choose(u"Open"_s);
    ASSERT_TRUE(waitFor([&] {
        return snackBarText(company.page) ==
               u"Status could not be saved. The record or your access may have changed. Refresh and try again."_s;
    }));
    // The refused save has left the table alone: the status is the one from the successful change.
    EXPECT_EQ(company.column(plan, u"status"_s), u"inReview"_s);
}

// The delete dialog: another client's delete first shows the dialog's error; a delete removes it.
TEST(DesignWorkspacePage, deletingARecordAnotherClientRemovedShowsTheDialogsError) {
    RegisterCompany company;
    const QString id = company.designBuild();
    const QString gone = company.record(id, Json{{"title", "Lighting scheme"}, {"riba_stage", "concept"}});
    const QString kept = company.record(id, Json{{"title", "Acoustic report"}, {"riba_stage", "concept"}});
    company.open(id);
    ASSERT_TRUE(company.listShows({u"Acoustic report"_s, u"Lighting scheme"_s}));
    // The delete button belongs to the editor's controls, which come with the rights, so it is
    // waited for before it is clicked.
    ASSERT_TRUE(waitFor([&] { return company.page->row(gone)->deleteButton() != nullptr; }));
    click(company.page->row(gone)->deleteButton());
    QDialog* dialog = shownDialog(u"designDeleteDialog"_s);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(
        dialog->findChild<QLabel*>(u"designDeleteText"_s)->text(),
        u"Remove \u201CLighting scheme\u201D from this register? Its revision history will be retained."_s);
    company.shot(dialog, u"design-register-delete-dialog"_s);
    // The record disappears while the dialog is already open, so the confirmation below asks for
    // the removal of a row that no longer exists.
    company.fixture.sql(u"DELETE FROM project_design_records WHERE id = $1 RETURNING id"_s, {gone});
    click(dialog->findChild<QPushButton*>(u"designDeleteConfirm"_s));
    // A failed delete leaves the dialog open with the error inside it. The button must also return
    // to being enabled and to its plain "Delete" text, so that the user can try again.
    ASSERT_TRUE(waitFor([&] { return dialog->findChild<QLabel*>(u"designDeleteError"_s)->isVisible(); }));
    EXPECT_EQ(
        dialog->findChild<QLabel*>(u"designDeleteError"_s)->text(),
        u"Could not delete. The record may have changed or your access may have changed. Reload and try again."_s);
    EXPECT_TRUE(dialog->findChild<QPushButton*>(u"designDeleteConfirm"_s)->isEnabled());
    EXPECT_EQ(dialog->findChild<QPushButton*>(u"designDeleteConfirm"_s)->text(), u"Delete"_s);
    company.shot(dialog, u"design-register-delete-failed"_s);
    click(dialog->findChild<QPushButton*>(u"designDeleteCancel"_s));
    ASSERT_TRUE(waitFor([] { return !visibleDialog(u"designDeleteDialog"_s); }));

    // The dialog was cancelled, so the page has not dropped the record by itself. The refresh
    // reads the table again, and the list is left with the one record that still exists.
    company.page->refresh();
    ASSERT_TRUE(company.listShows({u"Acoustic report"_s}));
    click(company.page->row(kept)->deleteButton());
    dialog = shownDialog(u"designDeleteDialog"_s);
    ASSERT_TRUE(dialog);
    click(dialog->findChild<QPushButton*>(u"designDeleteConfirm"_s));
    ASSERT_TRUE(waitFor([] { return !visibleDialog(u"designDeleteDialog"_s); }));
    ASSERT_TRUE(company.listShows({}));
    // A column read for a deleted id gives an empty text, so this checks in the table itself that
    // the row is gone and not merely hidden from the list.
    EXPECT_TRUE(company.column(kept, u"id"_s).isEmpty());
}

// "Add record" asks the kind, then opens the editor for a new record of it.
TEST(DesignWorkspacePage, addingARecordChoosesItsItemTypeFirst) {
    RegisterCompany company;
    const QString id = company.designBuild();
    company.open(id);
    ASSERT_TRUE(waitFor([&] { return company.shown(u"designAddRecord"_s); }));
    click(company.find<QPushButton>(u"designAddRecord"_s));
    QDialog* chooser = shownDialog(u"designChooseKindDialog"_s);
    ASSERT_TRUE(chooser);
    QStringList offered;
    // The options share one object name, so they are collected together and told apart by their
    // text.
    for (QPushButton* option : chooser->findChildren<QPushButton*>(u"designChooseKind"_s)) {
        offered << option->text();
    }
    EXPECT_EQ(offered.size(), 12);
    EXPECT_TRUE(offered.contains(u"Responsibility"_s));
    EXPECT_TRUE(offered.contains(u"Deliverable"_s));
    company.shot(chooser, u"design-register-choose-type"_s);
    for (QPushButton* option : chooser->findChildren<QPushButton*>(u"designChooseKind"_s)) {
        if (option->text() == u"Deliverable"_s) {
            click(option);
            // The click may close the chooser and take its buttons with it, so the loop must not
            // go on to the remaining pointers.
            break;
        }
    }
    QDialog* editor = shownDialog(u"designRecordEditor"_s);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->windowTitle().contains(u"deliverable"_s, Qt::CaseInsensitive))
        << editor->windowTitle().toStdString();
    // Closes the editor without saving. The wait after it makes sure that no dialog is left open
    // when the company and its page are taken down.
    editor->reject();
    ASSERT_TRUE(waitFor([] { return !visibleDialog(u"designRecordEditor"_s); }));
}

// Evidence opens outside only as an http or https address with a host.
TEST(DesignWorkspacePage, evidenceIsALinkOnlyForAWebAddressWithAHost) {
    RegisterCompany company;
    auto launcher = std::make_shared<corvane::testing::RecordingUrlLauncher>();
    // The launcher records each address and reports failure. One click can therefore check both
    // which address was handed out and what the page says when it does not open.
    launcher->answer = false;
    setUrlLauncher(launcher);
    const QString id = company.designBuild();
    struct Case {
        const char* evidence;
        bool link;
    };
    // One reason for each refusal: no scheme, a scheme other than http or https, and no host. The
    // last address is accepted although it is stored with spaces around it.
    const Case cases[] = {{"www.example.com", false},
                          {"ftp://x", false},
                          {"https://", false},
                          {"  https://docs.example.com/ga.pdf ", true}};
    // The ids are kept in the order of the cases, so that ids[index] and cases[index] belong
    // together however the page sorts the records.
    QList<QString> ids;
    for (const Case& each : cases) {
        ids << company.record(
            id, Json{{"title", std::string("Evidence ") + each.evidence}, {"evidence", each.evidence}});
    }
    company.open(id);
    ASSERT_TRUE(waitFor([&] { return company.page->visibleRecords().size() == 4; }));
    for (int index = 0; index < 4; ++index) {
        DesignRegisterRow* row = company.page->row(ids[index]);
        ASSERT_TRUE(row);
        click(row->detailsButton());
        // The panel may not exist before the details are opened, so the condition checks the
        // pointer first and then its visibility.
        ASSERT_TRUE(waitFor([&] { return row->detailsPanel() && row->detailsPanel()->isVisible(); }));
        auto* link = row->detailsPanel()->findChild<QPushButton*>(u"designEvidenceLink"_s);
        auto* text = row->detailsPanel()->findChild<QLabel*>(u"designEvidenceText"_s);
        EXPECT_EQ(link != nullptr, cases[index].link) << cases[index].evidence;
        if (!cases[index].link) {
            ASSERT_TRUE(text) << cases[index].evidence;
            // Evidence that does not become a link is still shown, exactly as it was written.
            EXPECT_EQ(text->text(), u"Evidence: "_s + QString::fromUtf8(cases[index].evidence));
        } else {
            ASSERT_TRUE(link);
            click(link);
            ASSERT_TRUE(waitFor(
                [&] { return snackBarText(company.page) == u"Could not open this evidence link."_s; }));
            ASSERT_EQ(launcher->opened.size(), 1);
            EXPECT_EQ(launcher->opened.first().toString(), u"https://docs.example.com/ga.pdf"_s);
        }
    }
    // The launcher is set for the whole process, so the Qt one is put in its place for the tests
    // that follow.
    setUrlLauncher(std::make_shared<QtUrlLauncher>());
}

// The stage dialog writes both columns even unchanged; a refused write says so.
TEST(DesignWorkspacePage, theStageDialogWritesBothColumnsAndReportsAFailure) {
    RegisterCompany company;
    const QString id = company.project(Json{{"procurement_route", "designBuild"},
                                            {"design_stage", "Concept design"},
                                            {"design_approach", "Two-stage / PCSA"}});
    company.open(id);
    ASSERT_TRUE(waitFor([&] { return company.shown(u"designStageButton"_s); }));
    // The project stores "Concept design" while the page shows "Stage 2 - Concept Design": the
    // stored value and the label are different texts. The approach is shown as it is stored.
    EXPECT_EQ(company.find<QLabel>(u"designStageLine"_s)->text(),
              u"Design stage: Stage 2 - Concept Design \u00B7 Two-stage / PCSA"_s);
    QByteArray sent;
    // Keeps the body of the latest PATCH on the projects table. It shows what the dialog really
    // sends, which the table could not reveal when the values are the same as before.
    company.proxy.setObserver([&sent](const FaultProxy::Exchange& exchange) {
        if (exchange.request.method == "PATCH" && exchange.request.isTable("projects")) {
            sent = exchange.request.body;
        }
    });
    click(company.find<QPushButton>(u"designStageButton"_s));
    QDialog* dialog = shownDialog(u"designStageDialog"_s);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->width(), 550);
    auto* stage = dialog->findChild<QComboBox*>(u"designStageChoice"_s);
    EXPECT_EQ(stage->currentText(), u"Stage 2 - Concept Design"_s);
    EXPECT_EQ(stage->itemText(0), u"Not yet confirmed"_s);
    EXPECT_EQ(stage->itemText(1), u"Stage 1 - Preparation and Briefing"_s);
    EXPECT_EQ(dialog->findChild<QComboBox*>(u"designApproachChoice"_s)->currentText(), u"Two-stage / PCSA"_s);
    company.shot(dialog, u"design-register-stage-dialog"_s);
    // Saved without touching either choice. The request must still go out, and it must carry the
    // stored value "Concept design" and not the label seen in the box.
    click(dialog->findChild<QPushButton*>(u"designStageSave"_s));
    ASSERT_TRUE(waitFor([&] { return !sent.isEmpty(); }));
    const Json body = json::parse(QString::fromUtf8(sent));
    EXPECT_EQ(json::text(json::member(body, "design_stage")), u"Concept design"_s);
    EXPECT_EQ(json::text(json::member(body, "design_approach")), u"Two-stage / PCSA"_s);

    // Changed and saved: the header follows.
    click(company.find<QPushButton>(u"designStageButton"_s));
    dialog = shownDialog(u"designStageDialog"_s);
    ASSERT_TRUE(dialog);
    stage = dialog->findChild<QComboBox*>(u"designStageChoice"_s);
    // Each entry carries the stored stage value as its data, so the choice is made by "Technical
    // design", and the header then shows it as "Stage 4 - Technical Design".
    stage->setCurrentIndex(stage->findData(u"Technical design"_s));
    click(dialog->findChild<QPushButton*>(u"designStageSave"_s));
    ASSERT_TRUE(waitFor([&] {
        return company.find<QLabel>(u"designStageLine"_s)
            ->text()
            .startsWith(u"Design stage: Stage 4 - Technical Design"_s);
    }));

    // The backend unreachable: the message, the project unchanged.
    company.proxy.setRule([](const FaultProxy::Request& request) {
        // Just the writes to projects fail. Reads still work, so the dialog opens as usual and the
        // error can be traced to the save alone.
        return request.method == "PATCH" && request.isTable("projects") ? FaultProxy::Fault::Unavailable
                                                                        : FaultProxy::Fault::None;
    });
    click(company.find<QPushButton>(u"designStageButton"_s));
    dialog = shownDialog(u"designStageDialog"_s);
    ASSERT_TRUE(dialog);
    stage = dialog->findChild<QComboBox*>(u"designStageChoice"_s);
    stage->setCurrentIndex(stage->findData(u"Briefing"_s));
    click(dialog->findChild<QPushButton*>(u"designStageSave"_s));
    ASSERT_TRUE(waitFor(
        [&] { return snackBarText(company.page) == u"Could not save the design stage. Please retry."_s; }));
    // The fixture's query does not go through the proxy, so it answers in spite of the rule. The
    // stage is still the one from the second save, not the "Briefing" chosen last.
    EXPECT_EQ(company.fixture.sqlValue(u"SELECT design_stage FROM projects WHERE id = $1::uuid"_s, {id}),
              u"Technical design"_s);
}

// The history: the newest 100 of 150 changes, names from the profiles, and a failed read.
TEST(DesignWorkspacePage, theRevisionHistoryShowsTheNewest100WithNamesAndReportsAFailedRead) {
    RegisterCompany company;
    const QString id = company.designBuild();
    const TestUser nameless = company.fixture.createUser(u"register-nameless"_s);
    // A name of two blanks is not an empty one. The dialog has to treat it as missing and show
    // "Name unavailable" instead of a blank.
    company.fixture.sql(u"UPDATE profiles SET full_name = '  ' WHERE id = $1::uuid RETURNING id"_s,
                        {nameless.id});
    // Writes 150 changes one minute apart, from 10:01 for number 1 to 12:30 for number 150. Even
    // numbers belong to the admin and odd ones to the user without a name, so both kinds of author
    // are among the newest 100.
    company.fixture.sql(
        u"INSERT INTO project_design_history (record_id, project_id, changed_at, changed_by, previous, "
        u"current) "
        "SELECT 'hist-' || n, $1::uuid, timestamptz '2026-01-01 10:00+00' + n * interval '1 minute', "
        "CASE WHEN n % 2 = 0 THEN $2::uuid ELSE $3::uuid END, NULL, "
        "jsonb_build_object('id', 'hist-' || n, 'title', 'Change ' || n, 'kind', 'deliverable', 'status', "
        "'open', 'version', 1) "
        "FROM generate_series(1, 150) AS n RETURNING id"_s,
        {id, company.admin.id, nameless.id});
    company.open(id);
    click(company.find<QPushButton>(u"designHistoryButton"_s));
    QDialog* dialog = shownDialog(u"designHistoryDialog"_s);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->width(), 900);
    EXPECT_EQ(dialog->findChild<QLabel*>(u"designHistoryIntro"_s)->text(),
              u"Latest 100 changes \u00B7 newest first \u00B7 times shown in your local time"_s);
    // Each change is drawn as one card, so counting the cards checks the limit itself and not just
    // the wording of the introduction.
    const QList<DesignHistoryCard*> cards = dialog->findChildren<DesignHistoryCard*>();
    EXPECT_EQ(cards.size(), 100);
    // The texts of all labels are joined, one to a line, so the checks do not depend on which
    // label of a card holds the title or the name.
    QString texts;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        texts += label->text() + u"\n"_s;
    }
    EXPECT_TRUE(texts.contains(u"Change 150"_s));
    // The newest 100 of 150 are numbers 51 to 150, which makes number 50 the first one that must
    // be left out.
    EXPECT_FALSE(texts.contains(u"Change 50\n"_s)) << "older than the newest 100";
    EXPECT_TRUE(texts.contains(u"Dana Reviewer"_s));
    EXPECT_TRUE(texts.contains(u"Name unavailable"_s));
    company.shot(dialog, u"design-register-history-dialog"_s);
    click(dialog->findChild<QPushButton*>(u"designHistoryClose"_s));
    ASSERT_TRUE(waitFor([] { return !visibleDialog(u"designHistoryDialog"_s); }));

    // The rule is set after the page has loaded and touches the history table alone, so the
    // failure can come only from opening the history. It is reported on the page, and no dialog
    // appears.
    company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("project_design_history") ? FaultProxy::Fault::Unavailable
                                                         : FaultProxy::Fault::None;
    });
    click(company.find<QPushButton>(u"designHistoryButton"_s));
    ASSERT_TRUE(waitFor([&] { return snackBarText(company.page) == u"Could not load revision history."_s; }));
    EXPECT_FALSE(visibleDialog(u"designHistoryDialog"_s));
}

// A project with no history shows the empty line.
TEST(DesignWorkspacePage, aProjectWithoutChangesSaysSoInTheHistory) {
    RegisterCompany company;
    const QString id = company.designBuild();
    company.open(id);
    // Export depends on the project having records, not on what the filters leave: here there are
    // none and the button is off, while the search without a match in the first test leaves it on.
    EXPECT_FALSE(company.find<QPushButton>(u"designExportButton"_s)->isEnabled()) << "nothing to export";
    EXPECT_EQ(company.countChip(), u"0 records"_s);
    click(company.find<QPushButton>(u"designHistoryButton"_s));
    QDialog* dialog = shownDialog(u"designHistoryDialog"_s);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->findChild<QLabel*>(u"designHistoryEmpty"_s));
    EXPECT_EQ(dialog->findChild<QLabel*>(u"designHistoryEmpty"_s)->text(), u"No changes recorded."_s);
    click(dialog->findChild<QPushButton*>(u"designHistoryClose"_s));
}

// A tender's planning project shows the tender's design step, though no tender id was given.
TEST(DesignWorkspacePage, aPlanningProjectShowsItsTendersDesignStep) {
    RegisterCompany company;
    const QString id = company.designBuild();
    // The tender points at the project through planning_project_id. The page is opened with
    // default options, so it has to find the tender from the project.
    company.fixture.insert(u"intelligence_tenders"_s,
                           Json{{"workspace_id", company.workspaceId.toStdString()},
                                {"tender_name", "Harbour Lofts bid"},
                                {"planning_project_id", id.toStdString()}});
    company.open(id);
    // The step control depends on the tender being found, which may take longer than loading the
    // body, hence a separate wait.
    ASSERT_TRUE(waitFor([&] { return company.shown(u"designStepControl"_s); }));
    auto* step = company.find<WorkflowStepStatusButton>(u"designStepControl"_s);
    EXPECT_EQ(step->stepKey(), u"design:team"_s);
    EXPECT_EQ(step->stepLabel(), u"Design Management Register"_s);
    // open() overwrites the page field and the destructor deletes just the page it finds there, so
    // the first page is deleted here.
    delete company.page;
    company.page = nullptr;
    DesignWorkspaceOptions fromTheLog;
    fromTheLog.sectionMode = true;
    company.open(id, fromTheLog);
    EXPECT_EQ(company.find<QComboBox>(u"designKindFilter"_s)->itemText(0), u"All design sections"_s);
    EXPECT_EQ(company.find<QLabel>(u"designKindFilterLabel"_s)->text(), u"Section"_s);
    // That something does not appear cannot be waited for directly. This pause of 300 ms gives a
    // step control the time to turn up before the next line says that there is none.
    waitFor([] { return false; }, 300);
    EXPECT_FALSE(company.shown(u"designStepControl"_s)) << "no step control in section mode";
    EXPECT_TRUE(company.shown(u"designProgrammeButton"_s));
    EXPECT_TRUE(company.shown(u"designStageRow"_s));
    delete company.page;
    company.page = nullptr;

    // From a tender's workflow inside the log: no stage line, and no programme button.
    DesignWorkspaceOptions tenderInTheLog;
    // Both modes together, with a tender id that matches no row. The programme button and the
    // stage row, which section mode alone still showed, are gone now, while the history stays
    // within reach.
    tenderInTheLog.tenderMode = true;
    tenderInTheLog.sectionMode = true;
    tenderInTheLog.tenderId = u"not-a-row"_s;
    company.open(id, tenderInTheLog);
    EXPECT_FALSE(company.shown(u"designProgrammeButton"_s));
    EXPECT_FALSE(company.shown(u"designStageRow"_s));
    EXPECT_TRUE(company.shown(u"designHistoryButton"_s));
}

// The export: the visible records as the register PDF, saved and entered in the register once.
TEST(DesignWorkspacePage, exportingTheViewSavesThePdfAndEntersItInTheRegister) {
    RegisterCompany company;
    // Created ahead of the fake dialog and kept to the end of the test, so its lifetime covers the
    // whole time the fake is in use.
    corvane::testing::InstalledDialogs restore;
    std::shared_ptr<corvane::testing::FakeFileSaveDialog> saves =
        corvane::testing::FakeFileSaveDialog::install();
    const QString id = company.designBuild();
    company.record(id, Json{{"title", "Structural calcs"}, {"riba_stage", "technical"}});
    company.open(id);
    ASSERT_TRUE(company.listShows({u"Structural calcs"_s}));
    QTemporaryDir folder;
    // The answer has to be in place before the click, because the export asks for the file name
    // while it is running. The folder and what was saved in it are removed when the test ends.
    saves->answer(folder.filePath(u"register.pdf"_s));
    click(company.find<QPushButton>(u"designExportButton"_s));
    // Waits for the log entry and not for the file. The file is opened right afterwards without
    // another wait, so the test also relies on the entry being made after the file has been
    // written.
    ASSERT_TRUE(
        waitFor([&] { return !awaitTask(issued_documents::loadReportExportLog(id)).isEmpty(); }, 30000));
    ASSERT_EQ(saves->requests().size(), 1u);
    EXPECT_EQ(saves->requests()[0].suggestedName, u"Corvane-design-management-register.pdf"_s);
    QFile written(folder.filePath(u"register.pdf"_s));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray pdf = written.readAll();
    corvane::testing::expectCleanPdfAndKeepPages(pdf, u"design-register-export"_s, u"design-register"_s);
    const QList<issued_documents::ReportExportLogEntry> entries =
        awaitTask(issued_documents::loadReportExportLog(id));
    // Exactly one entry: a single export must not be logged twice.
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().reference(), u"team"_s);
    EXPECT_EQ(entries.first().reportType(), u"Design Management Register"_s);
    EXPECT_EQ(entries.first().title(), u"Design Management Register"_s);
    // The recipient is the client name that designBuild() gave the project.
    EXPECT_EQ(entries.first().issuedTo(), std::optional<QString>(u"Marina Trust"_s));
    EXPECT_EQ(entries.first().workspaceId(), std::optional<QString>(company.workspaceId));

    // An empty filtered view still exports; a failed register read of the defaults is no export.
    company.type(u"no such record"_s);
    ASSERT_TRUE(company.listShows({}));
    saves->answer(folder.filePath(u"empty.pdf"_s));
    // The button can be off while the previous export is finishing, and click() fails on a
    // disabled button, so it is waited for first.
    ASSERT_TRUE(waitFor([&] { return company.find<QPushButton>(u"designExportButton"_s)->isEnabled(); }));
    click(company.find<QPushButton>(u"designExportButton"_s));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(folder.filePath(u"empty.pdf"_s)); }, 30000));
    // The file and its entry are awaited one after the other. Two exports must have made two
    // entries, even though the second one had no records to list.
    ASSERT_TRUE(
        waitFor([&] { return awaitTask(issued_documents::loadReportExportLog(id)).size() == 2; }, 30000));
}

// A failed read of the project or of the records replaces the body with its retry text.
TEST(DesignWorkspacePage, failedLoadsShowTheirRetryTextsAndTheRetryReadsAgain) {
    RegisterCompany company;
    const QString id = company.designBuild();
    company.record(id, Json{{"title", "Planning drawings"}, {"riba_stage", "concept"}});
    // Set before the page is built, so that its very first read of the records fails. The project
    // itself can still be read.
    company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("project_design_records") ? FaultProxy::Fault::Unavailable
                                                         : FaultProxy::Fault::None;
    });
    // Built by hand because open() waits for the body, which a failed load does not show.
    company.page = new DesignWorkspacePage(company.container, nullptr, id, {});
    company.page->resize(1000, 900);
    company.page->show();
    ASSERT_TRUE(waitFor([&] { return company.shown(u"designWorkspaceRecordsRetry"_s); }, 15000));
    EXPECT_EQ(company.find<QPushButton>(u"designWorkspaceRecordsRetry"_s)->text(),
              u"Could not load design records \u2014 retry"_s);
    // An empty rule lets every call through again, so the retry meets a working backend.
    company.proxy.setRule({});
    click(company.find<QPushButton>(u"designWorkspaceRecordsRetry"_s));
    ASSERT_TRUE(company.listShows({u"Planning drawings"_s}));
    delete company.page;
    company.page = nullptr;

    company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("projects") ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
    });
    // The new project is created while calls to the projects table are being failed. That works
    // because the fixture does not use the proxy; the page, which does, cannot read the project.
    const QString other = company.designBuild();
    company.page = new DesignWorkspacePage(company.container, nullptr, other, {});
    company.page->resize(1000, 900);
    company.page->show();
    ASSERT_TRUE(waitFor([&] { return company.shown(u"designWorkspaceProjectError"_s); }, 15000));
    EXPECT_EQ(company.find<QLabel>(u"designWorkspaceProjectError"_s)->text(),
              u"Could not load project. Refresh to retry."_s);
    company.proxy.setRule({});
    // The failed project read is shown as a label, so the way back is the page's refresh button,
    // unlike the records' error, which is a button itself.
    click(company.find<QToolButton>(u"designWorkspaceRefresh"_s));
    ASSERT_TRUE(waitFor([&] { return company.content() && company.content()->isVisible(); }, 15000));
}

// "Save row" writes every edited column under the version check; a broken rule and a lost
// backend keep the typed text.
TEST(DesignWorkspacePage, savingARowInPlaceWritesItsColumnsAndKeepsTheTextWhenItFails) {
    RegisterCompany company;
    const QString id = company.designBuild();
    const QString plan = company.record(id, Json{{"title", "Roof build-up"}, {"riba_stage", "technical"}});
    company.open(id);
    ASSERT_TRUE(company.listShows({u"Roof build-up"_s}));
    // The inputs in the row come with the edit right, so the wait is for an actual input and not
    // just for the row.
    ASSERT_TRUE(waitFor(
        [&] { return company.page->row(plan) && company.page->row(plan)->columnInput(u"package"_s); }));
    // Replaces the text of one column by key presses, as a user would. The input is looked up on
    // each call, since a save may have replaced the row. An empty text leaves the field blank,
    // which the title rule below makes use of.
    auto retype = [&](const QString& column, const QString& text) {
        QPlainTextEdit* input = company.page->row(plan)->columnInput(column);
        input->selectAll();
        QTest::keyClick(input, Qt::Key_Delete);
        QTest::keyClicks(input, text);
    };
    retype(u"package"_s, u"Envelope"_s);
    QTest::keyClicks(company.page->row(plan)->updateInput(), u"Sample panel approved"_s);
    click(company.page->row(plan)->saveButton());
    ASSERT_TRUE(waitFor([&] { return company.column(plan, u"package"_s) == u"Envelope"_s; }));
    // Read without a further wait because both columns go out in one save. The version confirms
    // it: two separate writes would have taken it from 1 to 3 and not to 2.
    EXPECT_EQ(company.column(plan, u"current_update"_s), u"Sample panel approved"_s);
    EXPECT_EQ(company.column(plan, u"version"_s), u"2"_s);
    // The next save must start from the new version, so the test waits until the row itself has
    // taken in the answer.
    ASSERT_TRUE(waitFor([&] { return company.page->row(plan)->controller()->record().version == 2; }));

    // A blank title breaks the first rule: its message, nothing sent.
    retype(u"title"_s, QString());
    // The rule is checked before anything is sent. The message appears and the table keeps the old
    // title, while the blank stays in the field for the next step.
    click(company.page->row(plan)->saveButton());
    ASSERT_TRUE(waitFor([&] { return snackBarText(company.page) == u"Enter a title."_s; }));
    EXPECT_EQ(company.column(plan, u"title"_s), u"Roof build-up"_s);

    // The backend gone mid-save: the row keeps the text and says so.
    retype(u"title"_s, u"Roof build-up rev"_s);
    // Affects just the save; reads of the same table go on as normal. The checks that follow look
    // at the row's note and its text and leave the table out of it.
    company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.method == "PATCH" && request.isTable("project_design_records")
                   ? FaultProxy::Fault::LoseReply
                   : FaultProxy::Fault::None;
    });
    click(company.page->row(plan)->saveButton());
    ASSERT_TRUE(waitFor([&] { return company.page->row(plan)->noteLabel()->isVisible(); }));
    EXPECT_EQ(company.page->row(plan)->noteLabel()->text(), kDesignRowNotSavedText);
    EXPECT_EQ(company.page->row(plan)->columnInput(u"title"_s)->toPlainText(), u"Roof build-up rev"_s);
}

// The issued-only export is marked so; a file that cannot be written is no export.
TEST(DesignWorkspacePage, anIssuedOnlyExportIsMarkedAndAFailedSaveReportsTheExport) {
    RegisterCompany company;
    corvane::testing::InstalledDialogs restore;
    std::shared_ptr<corvane::testing::FakeFileSaveDialog> saves =
        corvane::testing::FakeFileSaveDialog::install();
    const QString id = company.designBuild();
    company.record(id, Json{{"title", "Stair details"},
                            {"riba_stage", "technical"},
                            {"status", "issued"},
                            {"reference", "ST-01"},
                            {"revision", "C1"}});
    company.open(id);
    // The switch is set before the export, because the export follows the view on screen,
    // including its issued-only state.
    company.find<QCheckBox>(u"designIssuedOnly"_s)->setChecked(true);
    ASSERT_TRUE(company.listShows({u"Stair details"_s}));
    QTemporaryDir folder;
    saves->answer(folder.filePath(u"issued.pdf"_s));
    click(company.find<QPushButton>(u"designExportButton"_s));
    ASSERT_TRUE(
        waitFor([&] { return !awaitTask(issued_documents::loadReportExportLog(id)).isEmpty(); }, 30000));
    QFile written(folder.filePath(u"issued.pdf"_s));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray pdf = written.readAll();
    const QString text = corvane::testing::pdfTextLines(pdf).join(u"\n"_s);
    // The record was issued and would be listed in the full register as well, so it is this
    // heading that tells the two kinds of PDF apart.
    EXPECT_TRUE(text.contains(u"Issued information view"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Stair details"_s));

    // The folder in this path does not exist, so the dialog answers normally and the writing of
    // the file is what fails.
    saves->answer(folder.filePath(u"no-such-folder/issued.pdf"_s));
    ASSERT_TRUE(waitFor([&] { return company.find<QPushButton>(u"designExportButton"_s)->isEnabled(); }));
    click(company.find<QPushButton>(u"designExportButton"_s));
    ASSERT_TRUE(waitFor(
        [&] {
            return snackBarText(company.page) == u"Could not export the design register. Please retry."_s;
        },
        30000));
    // Still the one entry from the first export: an export that could not be saved is not entered
    // in the log.
    EXPECT_EQ(awaitTask(issued_documents::loadReportExportLog(id)).size(), 1);
}

// The company's template adds its items to the register through the import, then the list reads them.
TEST(DesignWorkspacePage, applyingTheCompanyTemplateAddsItsItemsToTheRegister) {
    RegisterCompany company;
    const QString id = company.designBuild();
    company.record(id, Json{{"title", "Existing item"}, {"riba_stage", "briefing"}, {"kind", "brief"}});
    // Two entries: one is new, and the other has the same title, kind and stage as the record
    // already in the register. The import should therefore add one item and not two.
    const Json entries = Json::array({Json{{"key", "k-survey"},
                                           {"title", "Measured survey"},
                                           {"kind", "brief"},
                                           {"riba_stage", "briefing"}},
                                      Json{{"key", "k-existing"},
                                           {"title", "Existing item"},
                                           {"kind", "brief"},
                                           {"riba_stage", "briefing"}}});
    company.fixture.insert(u"company_checklist_templates"_s,
                           Json{{"workspace_id", company.workspaceId.toStdString()},
                                {"sheet_key", "design:management"},
                                {"entries", entries}});
    company.open(id);
    ASSERT_TRUE(company.listShows({u"Existing item"_s}));
    QPushButton* apply = nullptr;
    // The control and its button arrive after the body and may not exist in the first polls. The
    // condition stores the button as it goes, so `apply` is set and enabled once the wait has
    // succeeded.
    ASSERT_TRUE(waitFor([&] {
        auto* control =
            company.find<checklist_templates::CompanyChecklistTemplates>(u"designCompanyTemplates"_s);
        apply = control ? control->applyButton() : nullptr;
        return apply && apply->isEnabled();
    }));
    click(apply);
    QDialog* picker = shownDialog(u"applyTemplateDialog"_s);
    ASSERT_TRUE(picker);
    // The button is found by its text, as the test knows no object name for it. If it is missing,
    // `add` stays null and click() reports that.
    QPushButton* add = nullptr;
    for (QPushButton* button : picker->findChildren<QPushButton*>()) {
        if (button->text() == u"Add selected"_s) {
            add = button;
        }
    }
    // The test ticks nothing itself, so what gets added is the selection the picker opens with.
    click(add);
    ASSERT_TRUE(company.listShows({u"Existing item"_s, u"Measured survey"_s}));
    // Counted in the table: one record from before and one from the template make 2, where a
    // second "Existing item" would make 3.
    EXPECT_EQ(company.fixture.sqlValue(
                  u"SELECT count(*)::text FROM project_design_records WHERE project_id = $1::uuid"_s, {id}),
              u"2"_s)
        << "the item already in the register is not added twice";
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
