// The review and actions log as admins, managers and plain members open it, against the local
// backend: what each filter lets through, the phase headings and cards, project mode, the openers
// and the PDF of the view.
#include "features/design_register/action_log/global_design_action_log_page.h"

#include "features/design_register/presentation/design_workspace_page.h"
#include "features/design/data/design_providers.h"
#include "features/design_review/domain/meeting_action_rows.h"
#include "features/design_review/domain/meeting_actions.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/json/json.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/presentation/pdf/record_pdf_checks.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <qcoro/qcorosignal.h>

#include <gtest/gtest.h>

#include <memory>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

// Pushes nothing: records where the page asked to go, and holds a built page until closed.
class RecordingNavigator : public PageNavigator {
public:
    // Pushes and replacing moves are kept in separate lists, so a test can tell an opener, which
    // lands in `pushed`, from the way back to a project, which lands in `went`.
    QStringList pushed;
    QStringList went;
    // Built without a parent, so nobody else deletes it: `closeBuilt` does, or LogCompany's
    // destructor when a test ends with the page still open. Non-null means a page is open, which
    // the tests wait on.
    QWidget* built = nullptr;

    void go(const QString& location, std::any) override { went << location; }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return {}; }
    // Finishes at once, so to the caller the pushed page has already been closed again. Such
    // routes leave nothing behind but their text.
    QCoro::Task<void> pushAndWait(QString location, std::any) override {
        pushed << location;
        co_return;
    }
    // Unlike `pushAndWait`, this stays suspended until `m_closer` fires, as a real push would
    // until its page is popped. Whatever the caller does after its await therefore runs under the
    // test's control.
    QCoro::Task<void> pushPageAndWait(PageBuilder build) override {
        built = build(nullptr);
        co_await qCoro(&m_closer, &QAction::triggered);
    }
    // The pointer is cleared before the page is deleted, so `built` never refers to a dead widget,
    // and the page is gone before the waiting caller is told. Calling it with nothing built
    // deletes null, which is harmless.
    void closeBuilt() {
        QWidget* page = built;
        built = nullptr;
        delete page;
        m_closer.trigger();
    }

private:
    // Serves purely as a signal source: triggering it resumes the coroutine suspended in
    // `pushPageAndWait`. It is never put in a menu or shown.
    QAction m_closer;
};

// Counts from the machine's local date, and a negative number gives a past day. On 30 January of
// any year, isoDay(3) ends in "02-02".
QString isoDay(int daysFromToday) {
    return QDate::currentDate().addDays(daysFromToday).toString(Qt::ISODate);
}

// A company with an admin, a manager and a plain member; the process client acts as one of them.
class LogCompany {
public:
    enum class As { Admin, Manager, User };

    // The order of these members matters, as they are initialised from top to bottom: the users
    // need the fixture, the workspace needs its admin, and `container` refers into `holder`.
    // Destruction runs the other way, so the fixture outlasts everything created through it.
    BackendFixture fixture;
    TestUser admin = fixture.createUser(u"log-admin"_s);
    TestUser manager = fixture.createUser(u"log-manager"_s);
    TestUser user = fixture.createUser(u"log-user"_s);
    QString workspaceId = fixture.createWorkspace(admin, u"Quayside Build"_s);
    std::unique_ptr<ProviderContainer> holder = std::make_unique<ProviderContainer>();
    // A reference into `holder`, valid until the destructor resets it. The page is built on this
    // same container, so it has to be deleted first.
    ProviderContainer& container = *holder;
    RecordingNavigator navigator;
    // Owned here through a raw pointer. A test that deletes the page itself must set this to null,
    // or the destructor would delete it a second time.
    GlobalDesignActionLogPage* page = nullptr;

    // The admin is not added as a member because it is the user the workspace was created with;
    // the other two get their company role here, before the client takes on one of them.
    explicit LogCompany(As as = As::Admin) {
        closeAppPreferencesForTesting();
        fixture.addMember(workspaceId, manager, Json{{"company_role", "manager"}});
        fixture.addMember(workspaceId, user, Json{{"company_role", "user"}});
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        auto made = std::make_unique<backend::SupabaseClient>(options);
        const TestUser& who = as == As::Admin ? admin : as == As::Manager ? manager : user;
        // Must come before the move two statements down: `made` is empty after that, and
        // dereferencing it would be undefined.
        testing::actAsWorkspaceMember(container, *made, who,
                                      workspaces::Workspace{workspaceId, u"Quayside Build"_s, {}, {}});
        backend::setSupabase(std::move(made));
    }
    // The page and any still open built page go first, since the log holds on to the container.
    // Pending events then run while the container still exists, and after that the container and
    // the process-wide client are taken away, leaving the next LogCompany a fresh start.
    ~LogCompany() {
        delete navigator.built;
        delete page;
        QApplication::processEvents();
        holder.reset();
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    QString project(const QString& name, const Json& columns) const {
        return fixture.createProject(workspaceId, name, columns);
    }
    // Columns given by the caller win for kind and status, which are filled in when absent; id,
    // project and title are always set here. Without further columns the row is an open
    // deliverable with neither owner nor due date, which the log's default filters hide.
    QString record(const QString& projectId, const QString& title,
                   const Json& columns = Json::object()) const {
        Json row = columns;
        const QString id = u"rec-"_s + BackendFixture::uniqueSuffix();
        row["id"] = id.toStdString();
        row["project_id"] = projectId.toStdString();
        row["title"] = title.toStdString();
        if (!row.contains("kind")) {
            row["kind"] = "deliverable";
        }
        if (!row.contains("status")) {
            row["status"] = "open";
        }
        fixture.insert(u"project_design_records"_s, row);
        return id;
    }
    // Completed `days` ago, as the record's change history tells.
    void closeRecord(const QString& id, int days) const {
        // Two steps, in this order: the status change is what the history tells of, and the second
        // statement then moves that history entry into the past. With days = 10 its time becomes
        // ten days before the database's now. The day count travels as text, hence the cast to
        // int.
        fixture.sql(u"UPDATE project_design_records SET status = 'complete' WHERE id = $1 RETURNING id"_s,
                    {id});
        fixture.sql(u"UPDATE project_design_history SET changed_at = now() - make_interval(days => $2::int) "
                    u"WHERE record_id = $1 AND current->>'status' = 'complete' RETURNING id"_s,
                    {id, QString::number(days)});
    }
    // Fills in no status, source or category, unlike `record`, so the caller has to give what the
    // log should see. The id, project, workspace and title are written last and override the same
    // keys in `columns`.
    void siteAction(const QString& projectId, const QString& title, const Json& columns) const {
        Json row = columns;
        row["id"] = (u"act-"_s + BackendFixture::uniqueSuffix()).toStdString();
        row["project_id"] = projectId.toStdString();
        row["workspace_id"] = workspaceId.toStdString();
        row["title"] = title.toStdString();
        fixture.insert(u"project_action_items"_s, row);
    }

    // Meant to be called once per LogCompany: the pointer is simply overwritten. Without a project
    // id the page shows the whole portfolio, with one it runs in project mode.
    GlobalDesignActionLogPage* open(std::optional<QString> projectId = std::nullopt) {
        page = new GlobalDesignActionLogPage(container, &navigator, std::move(projectId));
        page->resize(1280, 1000);
        // Needed for `shown`, which asks whether the page itself is visible, and for the layout
        // that the row height check measures.
        page->show();
        return page;
    }
    // Waits for the content to appear and not merely for the page. A plain member never gets that
    // far, so tests for one wait for the access text instead.
    bool loaded() const {
        return waitFor([this] { return shown(u"actionLogView"_s); }, 30000);
    }
    // Gives the first descendant of that name and type, or null. Many names here are shared, such
    // as one per card, and project mode has two titles; where the right one matters, go through
    // `findChildren` and filter.
    template <typename W = QWidget> W* find(const QString& name) const { return page->findChild<W*>(name); }
    bool shown(const QString& name) const {
        QWidget* widget = find(name);
        // `isVisibleTo` tells whether the widget would be visible if the page were, so it catches
        // a hidden panel in between but says nothing of the page. The second check covers that.
        return widget && widget->isVisibleTo(page) && page->isVisible();
    }
    // Expects the label to exist; a wrong name dereferences null. Hidden labels answer too, so
    // check `shown` as well where visibility counts.
    QString text(const QString& name) const { return find<QLabel>(name)->text(); }
    // Project name -> its shown rows' titles, in the log's order.
    QStringList view() const {
        QStringList lines;
        for (const DesignActionGroup& group : page->shownGroups()) {
            QStringList titles;
            for (const DesignRecord& row : group.designRecords) {
                titles << row.title;
            }
            lines << group.project.projectName + u": "_s + titles.join(u", "_s);
        }
        return lines;
    }
    // Polls because filters and reloads may take effect later than the click. Order counts, both
    // of projects and of rows. On a timeout it records what was really shown, as a non-fatal
    // failure; the callers' ASSERT_TRUE is what stops the test.
    bool viewIs(const QStringList& expected) const {
        const bool same = waitFor([&] { return view() == expected; }, 20000);
        if (!same) {
            ADD_FAILURE() << view().join(u" | "_s).toStdString();
        }
        return same;
    }
    // Leaves out labels in collapsed cards or closed panels, so the result tells what a user could
    // read. An empty list means nothing of that name is visible.
    QStringList visibleTexts(const QString& name) const {
        QStringList texts;
        for (QLabel* label : page->findChildren<QLabel*>(name)) {
            if (label->isVisibleTo(page)) {
                texts << label->text();
            }
        }
        return texts;
    }
    // The exact search runs first and minds case, so "Alpha" does not land on "alpha". The
    // fallback takes the first entry containing the text in any case, for entries that carry more
    // than the name. A failed assertion leaves just this helper; the test goes on after it.
    void choose(const QString& list, const QString& entry) const {
        auto* box = find<QComboBox>(list);
        ASSERT_TRUE(box) << list.toStdString();
        int index = box->findText(entry);
        if (index < 0) {
            index = box->findText(entry, Qt::MatchContains);
        }
        ASSERT_GE(index, 0) << entry.toStdString();
        box->setCurrentIndex(index);
        // Qt emits `activated` when a user picks an entry, not when code sets the index, so it is
        // sent by hand for a page that listens to it.
        emit box->activated(index);
    }
    void click(const QString& name) const {
        auto* button = find<QAbstractButton>(name);
        ASSERT_TRUE(button) << name.toStdString();
        // Clicking a disabled button does nothing in Qt, so without this check a later wait would
        // time out with no hint of the cause.
        ASSERT_TRUE(button->isEnabled()) << name.toStdString();
        button->click();
    }
    // The toggle works both ways, so it is pressed only while the panel is closed; a blind click
    // could close it.
    void openFilters() const {
        if (!shown(u"actionLogFiltersPanel"_s)) {
            click(u"actionLogFiltersToggle"_s);
        }
    }
};

// Holds the ids, not the names. Two of the projects differ in name by case alone, so a lookup by
// id is the sure one.
struct Portfolio {
    QString alpha, upperAlpha, beta, gamma, tender;
};

// alpha (planned), Alpha and Beta (active), Gamma (completed) and a tender workspace.
Portfolio seed(LogCompany& company) {
    Portfolio p;
    // Beta is created first although the log lists it last, so an order taken from creation would
    // not pass the tests.
    p.beta = company.project(u"Beta"_s, Json{{"status", "Active"}});
    p.alpha = company.project(u"alpha"_s, Json{{"status", "Planned"}});
    p.upperAlpha = company.project(u"Alpha"_s, Json{{"status", "Active"}});
    p.gamma = company.project(u"Gamma"_s, Json{{"status", "Completed"}});
    p.tender = company.project(u"Harbour Tender"_s, Json{{"project_visibility", "tender_workspace"}});
    // Due in 3 days, well inside the 14-day window, so the missing owner is the one thing that
    // keeps it out of the default view.
    company.record(p.beta, u"Unowned drawing"_s, Json{{"due_date", isoDay(3).toStdString()}});
    // Day 20 lies between the 14-day and the 30-day window, and this is the one row given a stage,
    // so it answers both the due list and the stage filter.
    company.record(
        p.beta, u"Facade pack"_s,
        Json{{"owner", "Dana"}, {"due_date", isoDay(20).toStdString()}, {"riba_stage", "technical"}});
    company.record(p.beta, u"Undated spec"_s, Json{{"owner", "Dana"}});
    company.siteAction(p.beta, u"Chase RFI"_s,
                       Json{{"owner_name", "Sam"},
                            {"source", "Project Action Log"},
                            {"status", "Open"},
                            {"category", "Action"},
                            {"due_at", (isoDay(200) + u"T09:00:00Z"_s).toStdString()}});
    company.record(p.alpha, u"Alpha survey"_s,
                   Json{{"owner", "Dana"}, {"due_date", isoDay(2).toStdString()}});
    company.record(p.upperAlpha, u"Alpha structure"_s,
                   Json{{"owner", "Dana"}, {"due_date", isoDay(5).toStdString()}});
    // One closure on either side of the 14-day limit: 10 days ago is listed by default, 20 days
    // ago needs the older ones switched on.
    company.closeRecord(company.record(p.upperAlpha, u"Closed lately"_s, Json{{"owner", "Dana"}}), 10);
    company.closeRecord(company.record(p.upperAlpha, u"Closed long ago"_s, Json{{"owner", "Dana"}}), 20);
    // Owned and due tomorrow, so it would pass every row filter; what hides it is that its project
    // is completed.
    company.record(p.gamma, u"Gamma snag"_s, Json{{"owner", "Dana"}, {"due_date", isoDay(1).toStdString()}});
    company.record(p.tender, u"Tender design"_s,
                   Json{{"owner", "Dana"}, {"due_date", isoDay(1).toStdString()}});
    return p;
}

// Every filter of the portfolio, as the Part's edge cases list them.
TEST(GlobalDesignActionLogPage, theFiltersLetThroughWhatTheLogPromises) {
    LogCompany company;
    const Portfolio p = seed(company);
    company.open();
    ASSERT_TRUE(company.loaded());
    // Beta keeps one row of four: the others are unowned, due too late and undated. The projects
    // follow their phases: tender, planned, then the two active ones by name.
    ASSERT_TRUE(company.viewIs({u"Harbour Tender: Tender design"_s, u"alpha: Alpha survey"_s,
                                u"Alpha: Alpha structure, Closed lately"_s, u"Beta: Chase RFI"_s}));
    // Three headings for four cards, as Alpha and Beta share the active phase.
    EXPECT_EQ(company.visibleTexts(u"actionLogPhaseHeading"_s),
              (QStringList{u"TENDERING"_s, u"PRE-START"_s, u"ACTIVE"_s}));
    // Gamma is counted as reviewed though it has nothing to show, hence 5 against 4. The 5 actions
    // are 1 for the tender, 1 for alpha, 2 for Alpha and 1 for Beta.
    EXPECT_EQ(company.text(u"actionLogReviewed"_s), u"4 projects with actions · 5 projects reviewed"_s);
    EXPECT_EQ(company.text(u"actionLogCount"_s), u"4 projects · 5 actions"_s);
    EXPECT_EQ(company.page->expandedProjects(), QSet<QString>{p.tender}) << "the first card opens by itself";
    EXPECT_FALSE(company.shown(u"actionLogFiltersPanel"_s)) << "closed at first";
    company.openFilters();
    EXPECT_EQ(company.find<QComboBox>(u"actionLogDueList"_s)->currentText(), u"Next 14 days + overdue"_s);
    EXPECT_EQ(company.find<QComboBox>(u"actionLogProjectList"_s)->itemText(0), u"All projects"_s);
    EXPECT_EQ(company.find<QComboBox>(u"actionLogOwnerList"_s)->itemText(1), u"Unassigned"_s);

    // A design record due in 20 days needs the 30-day window; the site action due in 200 is shown.
    company.choose(u"actionLogDueList"_s, u"Next 30 days + overdue"_s);
    ASSERT_TRUE(
        company.viewIs({u"Harbour Tender: Tender design"_s, u"alpha: Alpha survey"_s,
                        u"Alpha: Alpha structure, Closed lately"_s, u"Beta: Facade pack, Chase RFI"_s}));
    // Undated rows only with the chip, also under all dates.
    company.choose(u"actionLogDueList"_s, u"All dates"_s);
    ASSERT_TRUE(
        company.viewIs({u"Harbour Tender: Tender design"_s, u"alpha: Alpha survey"_s,
                        u"Alpha: Alpha structure, Closed lately"_s, u"Beta: Facade pack, Chase RFI"_s}));
    company.click(u"actionLogUndated"_s);
    // The undated row comes after the one due in 200 days, so a missing date sorts last.
    ASSERT_TRUE(company.viewIs({u"Harbour Tender: Tender design"_s, u"alpha: Alpha survey"_s,
                                u"Alpha: Alpha structure, Closed lately"_s,
                                u"Beta: Facade pack, Chase RFI, Undated spec"_s}));
    // Switched off again so that the next step tests the unowned chip alone. The due list stays on
    // all dates, which is why "Facade pack" remains in the views below.
    company.click(u"actionLogUndated"_s);

    // The unowned record: with the chip, or with owner "Unassigned"; switching the chip off then
    // clears that owner.
    company.click(u"actionLogUnassigned"_s);
    // The rows run by due date: 3, 20 and 200 days.
    ASSERT_TRUE(company.viewIs({u"Harbour Tender: Tender design"_s, u"alpha: Alpha survey"_s,
                                u"Alpha: Alpha structure, Closed lately"_s,
                                u"Beta: Unowned drawing, Facade pack, Chase RFI"_s}));
    // Off first, so that the checked chip further down can only come from choosing the owner.
    company.click(u"actionLogUnassigned"_s);
    company.choose(u"actionLogOwnerList"_s, u"Unassigned"_s);
    ASSERT_TRUE(company.viewIs({u"Beta: Unowned drawing"_s}));
    EXPECT_TRUE(company.find<QPushButton>(u"actionLogUnassigned"_s)->isChecked());
    company.click(u"actionLogUnassigned"_s);
    EXPECT_EQ(company.page->filters().owner, std::nullopt);
    EXPECT_EQ(company.find<QComboBox>(u"actionLogOwnerList"_s)->currentText(), u"All owners"_s);

    // A project's name finds its rows; a stage hides site and lead rows; the discipline.
    company.find<QLineEdit>(u"actionLogSearch"_s)->setText(u"bet"_s);
    // No title contains "bet", so both rows are found through the project's name, and in spite of
    // its capital B.
    ASSERT_TRUE(company.viewIs({u"Beta: Facade pack, Chase RFI"_s}));
    company.find<QLineEdit>(u"actionLogSearch"_s)->clear();
    company.choose(u"actionLogStageList"_s, u"Technical"_s);
    // "Chase RFI" drops out because a site action has no stage to match. The stage is reset before
    // the discipline is tried, as the two filters would otherwise combine.
    ASSERT_TRUE(company.viewIs({u"Beta: Facade pack"_s}));
    company.choose(u"actionLogStageList"_s, u"All stages"_s);
    company.choose(u"actionLogDisciplineList"_s, u"Operations"_s);
    ASSERT_TRUE(company.viewIs({u"Beta: Chase RFI"_s}));
    company.choose(u"actionLogDisciplineList"_s, u"All disciplines"_s);

    // One project: "1 projects"; the completed project's open row never shows.
    company.choose(u"actionLogProjectList"_s, u"Gamma"_s);
    // Gamma can be chosen in the list even though it has no card in the log.
    ASSERT_TRUE(company.viewIs({}));
    EXPECT_TRUE(company.shown(u"actionLogNoActions"_s));
    company.find<QLineEdit>(u"actionLogSearch"_s)->setText(u"no such thing"_s);
    corvane::testing::saveScreenshot(company.page, u"action-log-no-matching"_s);
    // The search has to be emptied before Beta is chosen, or it would go on hiding Beta's rows.
    company.find<QLineEdit>(u"actionLogSearch"_s)->clear();
    company.choose(u"actionLogProjectList"_s, u"Beta"_s);
    ASSERT_TRUE(company.viewIs({u"Beta: Facade pack, Chase RFI"_s}));
    EXPECT_TRUE(company.text(u"actionLogReviewed"_s).startsWith(u"1 project with actions · "_s));
    EXPECT_EQ(company.text(u"actionLogCount"_s), u"1 project · 2 actions"_s);
    corvane::testing::saveScreenshot(company.page, u"action-log-filters-open"_s);

    // Older completed: the source is keyed afresh, the project filter and owner reset.
    company.click(u"actionLogOlder"_s);
    // Beta was the chosen project, so seeing all four again shows the reset. The due choice
    // survives it: "Facade pack", due in 20 days, is still listed.
    ASSERT_TRUE(company.viewIs({u"Harbour Tender: Tender design"_s, u"alpha: Alpha survey"_s,
                                u"Alpha: Alpha structure, Closed lately, Closed long ago"_s,
                                u"Beta: Facade pack, Chase RFI"_s}));
    EXPECT_EQ(company.page->filters().project, std::nullopt);
}

// The cards: phases, the first one open, its rows read-only with the closed line, the openers.
TEST(GlobalDesignActionLogPage, cardsShowTheirRowsAndOpenTheirProjects) {
    LogCompany company;
    const Portfolio p = seed(company);
    company.open();
    ASSERT_TRUE(company.loaded());
    ASSERT_TRUE(company.viewIs({u"Harbour Tender: Tender design"_s, u"alpha: Alpha survey"_s,
                                u"Alpha: Alpha structure, Closed lately"_s, u"Beta: Chase RFI"_s}));
    // Open Alpha as a user does: its toggle.
    QPushButton* alphaToggle = nullptr;
    // All toggles share one object name; the accessible name tells them apart, and the comparison
    // minds case, so "alpha" is passed over.
    for (QPushButton* toggle : company.page->findChildren<QPushButton*>(u"actionLogCardToggle"_s)) {
        if (toggle->isVisibleTo(company.page) && toggle->accessibleName() == u"Alpha"_s) {
            alphaToggle = toggle;
        }
    }
    ASSERT_TRUE(alphaToggle);
    alphaToggle->click();
    // Three headings because the tender card was open already: one there, and two in Alpha, which
    // has both a live and a closed row.
    ASSERT_TRUE(waitFor([&] { return company.visibleTexts(u"actionLogRowsHeading"_s).size() == 3; }));
    EXPECT_EQ(company.visibleTexts(u"actionLogRowsHeading"_s),
              (QStringList{u"LIVE ACTIONS"_s, u"LIVE ACTIONS"_s, u"COMPLETED / CLOSE-OUT REVIEW"_s}));
    const QStringList closedLines = company.visibleTexts(u"designRowClosedLine"_s);
    ASSERT_EQ(closedLines.size(), 1);
    EXPECT_TRUE(closedLines[0].startsWith(u"Closed "_s +
                                          QDate::currentDate().addDays(-10).toString(u"dd MMM yyyy"_s)))
        << closedLines[0].toStdString();
    for (QAbstractButton* save : company.page->findChildren<QAbstractButton*>(u"designRowSave"_s)) {
        EXPECT_FALSE(save->isVisibleTo(company.page)) << "read-only rows";
    }
    // The save buttons above may exist as long as they are hidden, whereas delete buttons must not
    // be created at all.
    EXPECT_TRUE(company.page->findChildren<QAbstractButton*>(u"designRowDelete"_s).isEmpty());
    // Laid out at full height, the long view scrolling rather than squeezing the rows.
    EXPECT_TRUE(waitFor([&] {
        for (QWidget* row : company.page->findChildren<QWidget*>(u"actionLogRow"_s)) {
            if (row->isVisibleTo(company.page) && row->height() < row->sizeHint().height()) {
                return false;
            }
        }
        return true;
    }));
    corvane::testing::saveScreenshot(company.page, u"action-log-portfolio"_s);

    // The tender workspace opens its register in section mode; closing it while the log is shown.
    QPushButton* tenderOpen = nullptr;
    for (QWidget* card : company.page->findChildren<QWidget*>(u"actionLogCard"_s)) {
        if (card->isVisibleTo(company.page) && card->property("projectId").toString() == p.tender) {
            tenderOpen = card->findChild<QPushButton*>(u"actionLogOpenProject"_s);
        }
    }
    ASSERT_TRUE(tenderOpen);
    tenderOpen->click();
    ASSERT_TRUE(waitFor([&] { return company.navigator.built != nullptr; }));
    auto* reg = qobject_cast<DesignWorkspacePage*>(company.navigator.built);
    ASSERT_TRUE(reg);
    EXPECT_EQ(reg->projectId(), p.tender);
    EXPECT_TRUE(reg->options().sectionMode);
    EXPECT_FALSE(reg->options().tenderMode);
    // Closing it while the log is shown reads the project's design records again.
    int deliveries = 0;
    // The subscription has to live until the deliveries have been counted. It is declared after
    // the counter it writes to, so it is destroyed before it.
    const Subscription watch = company.container.listen(
        designRecordsProvider(p.tender), [&](const AsyncValue<QList<DesignRecord>>&) { ++deliveries; });
    // The first load must be over before the count is taken, or its own delivery could pass for
    // the reload.
    ASSERT_TRUE(waitFor([&] { return !company.container.read(designRecordsProvider(p.tender)).isBusy(); }));
    const int before = deliveries;
    // Written straight to the database while the register is open. The row can therefore reach the
    // provider only through a new read, which makes two with "Tender design".
    company.record(p.tender, u"Added in register"_s, Json{{"owner", "Dana"}});
    company.navigator.closeBuilt();
    EXPECT_TRUE(waitFor([&] {
        // A new delivery alone could still carry the old content, so the size is checked along
        // with it. While there is no value, the fallback is an empty list.
        return deliveries > before &&
               company.container.read(designRecordsProvider(p.tender)).valueOr({}).size() == 2;
    }));

    // Any other project's overview; a site action's original register section.
    for (QWidget* card : company.page->findChildren<QWidget*>(u"actionLogCard"_s)) {
        if (card->isVisibleTo(company.page) && card->property("projectId").toString() == p.beta) {
            card->findChild<QPushButton*>(u"actionLogOpenProject"_s)->click();
            card->findChild<QPushButton*>(u"actionLogCardToggle"_s)->click();
        }
    }
    ASSERT_TRUE(waitFor([&] { return company.navigator.pushed.contains(u"/projects/"_s + p.beta); }));
    QWidget* betaRow = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QWidget* row : company.page->findChildren<QWidget*>(u"actionLogRow"_s)) {
            // Rows of site actions carry an "action:" prefix in their record id. "Chase RFI" is
            // the only site action seeded, so the match is unambiguous once its card is open.
            if (row->property("recordId").toString().startsWith(u"action:"_s) &&
                row->isVisibleTo(company.page)) {
                betaRow = row;
            }
        }
        return betaRow != nullptr;
    }));
    betaRow->findChild<QAbstractButton*>(u"designRowDetailsToggle"_s)->click();
    // The opener is looked for after the details are opened, and waited for, as it need not exist
    // in a closed row.
    ASSERT_TRUE(
        waitFor([&] { return betaRow->findChild<QPushButton*>(u"actionLogOpenOriginal"_s) != nullptr; }));
    betaRow->findChild<QPushButton*>(u"actionLogOpenOriginal"_s)->click();
    // Two entries: Beta's overview and this one. The tender register is not among them, because it
    // went through `pushPageAndWait`.
    ASSERT_TRUE(waitFor([&] { return company.navigator.pushed.size() == 2; }));
    EXPECT_TRUE(company.navigator.pushed[1].startsWith(u"/projects/"_s + p.beta + u"/actions?section="_s))
        << company.navigator.pushed[1].toStdString();

    // The register closing after the log has gone touches nothing of the log.
    tenderOpen = nullptr;
    // Looked up afresh, because the reload in between may have replaced the cards and left the old
    // pointer dangling.
    for (QWidget* card : company.page->findChildren<QWidget*>(u"actionLogCard"_s)) {
        if (card->isVisibleTo(company.page) && card->property("projectId").toString() == p.tender) {
            tenderOpen = card->findChild<QPushButton*>(u"actionLogOpenProject"_s);
        }
    }
    ASSERT_TRUE(tenderOpen);
    tenderOpen->click();
    ASSERT_TRUE(waitFor([&] { return company.navigator.built != nullptr; }));
    // The log dies while its opener is still suspended in the navigator. Closing the register then
    // resumes that code without its page, and the events are run so that queued work happens here
    // too. There is nothing to assert: the step passes by not crashing.
    delete company.page;
    company.page = nullptr;
    company.navigator.closeBuilt();
    QApplication::processEvents();
}

// The original register of a notice, a programme review action and any other site record.
TEST(GlobalDesignActionLogPage, theOriginalRecordSectionFollowsTheActionsSource) {
    // Plain values suffice here, with no backend or page: the route depends on the item alone. The
    // notice is known by its source, the review by its tag, and the snag falls through to the
    // general register.
    actions::ProjectActionItem notice;
    notice.id = u"n1"_s;
    notice.projectId = u"P"_s;
    notice.source = kNoticeSource;
    actions::ProjectActionItem review;
    review.id = u"r1"_s;
    review.projectId = u"P"_s;
    review.tags = {kProgrammeReviewTag};
    actions::ProjectActionItem snag;
    snag.id = u"s1"_s;
    snag.projectId = u"P"_s;
    snag.category = u"Snag"_s;
    EXPECT_EQ(actionOriginalRoute(notice), u"/projects/P/delay-log"_s);
    EXPECT_EQ(actionOriginalRoute(review), u"/projects/P/programme"_s);
    EXPECT_EQ(actionOriginalRoute(snag),
              u"/projects/P/actions?section="_s +
                  QString::fromLatin1(QUrl::toPercentEncoding(meetingActionOriginalSection(snag))));
    // A second question mark would mean that the section had been put into the query unencoded.
    EXPECT_TRUE(actionOriginalRoute(snag).count(u'?') == 1);
}

// Project mode: its title, no project list, the way back to the project; a manager's log.
TEST(GlobalDesignActionLogPage, projectModeShowsOneProjectAndLeadsBackToIt) {
    LogCompany company(LogCompany::As::Admin);
    const Portfolio p = seed(company);
    company.open(p.beta);
    ASSERT_TRUE(company.loaded());
    ASSERT_TRUE(company.viewIs({u"Beta: Chase RFI"_s}));
    // Two labels bear this name. The plain lookup meets the gate's first, which has the portfolio
    // title; the visible one, checked below, has the project's.
    EXPECT_EQ(company.find<QLabel>(u"actionLogTitle"_s)->text(), kPortfolioLogTitle) << "the gate's bar";
    QStringList titles;
    for (QLabel* title : company.page->findChildren<QLabel*>(u"actionLogTitle"_s)) {
        if (title->isVisibleTo(company.page)) {
            titles << title->text();
        }
    }
    EXPECT_EQ(titles, QStringList{kProjectLogTitle});
    company.openFilters();
    // In project mode the list is not built at all, as opposed to being hidden.
    EXPECT_EQ(company.find<QComboBox>(u"actionLogProjectList"_s), nullptr);

    // Refresh reads again, the last content staying on screen meanwhile; an owner chosen before
    // the reload stays in force after it.
    company.choose(u"actionLogOwnerList"_s, u"Dana"_s);
    // Empty although Dana owns two rows here: one is due in 20 days, the other has no date. The
    // record added next is due tomorrow and so passes the window.
    ASSERT_TRUE(company.viewIs({}));
    company.record(p.beta, u"Late addition"_s,
                   Json{{"owner", "Dana"}, {"due_date", isoDay(1).toStdString()}});
    company.click(u"actionLogRefresh"_s);
    // Checked right after the click, without waiting: a view that vanished during the reload would
    // fail here.
    EXPECT_TRUE(company.shown(u"actionLogView"_s));
    ASSERT_TRUE(company.viewIs({u"Beta: Late addition"_s}));
    EXPECT_EQ(company.find<QComboBox>(u"actionLogOwnerList"_s)->currentText(), u"Dana"_s);
    // An owner gone after a reload: the list shows its first entry, the filter holds.
    company.choose(u"actionLogOwnerList"_s, u"Sam"_s);
    ASSERT_TRUE(company.viewIs({u"Beta: Chase RFI"_s}));
    company.fixture.sql(u"DELETE FROM project_action_items WHERE project_id = $1 RETURNING id"_s, {p.beta});
    company.click(u"actionLogRefresh"_s);
    // "Late addition" is still in the project, so an empty view proves that the filter on Sam
    // holds even though the list now reads as all owners.
    ASSERT_TRUE(company.viewIs({}));
    EXPECT_EQ(company.find<QComboBox>(u"actionLogOwnerList"_s)->currentText(), u"All owners"_s);
    EXPECT_EQ(company.page->filters().owner, std::optional<QString>(u"Sam"_s));
    company.click(u"actionLogBack"_s);
    EXPECT_EQ(company.navigator.went, QStringList{u"/projects/"_s + p.beta});
    corvane::testing::saveScreenshot(company.page, u"action-log-project-mode"_s);
}

TEST(GlobalDesignActionLogPage, managersReviewAndPlainMembersSeeTheAccessText) {
    {
        // The inner scope ends the manager's company before the next one starts. Both install the
        // process-wide client, and the destructor clears it, so overlapping lifetimes would take
        // the client from the second.
        LogCompany company(LogCompany::As::Manager);
        company.open();
        ASSERT_TRUE(company.loaded());
        EXPECT_TRUE(waitFor([&] { return company.shown(u"actionLogReviewed"_s); }));
    }
    LogCompany company(LogCompany::As::User);
    company.open();
    ASSERT_TRUE(waitFor([&] { return company.shown(u"actionLogAccessText"_s); }, 20000));
    EXPECT_EQ(company.text(u"actionLogAccessText"_s), kActionLogAccessText);
    EXPECT_FALSE(company.shown(u"actionLogView"_s));
    corvane::testing::saveScreenshot(company.page, u"action-log-access-text"_s);
}

// The view as a PDF: its name, a clean document, the view label; a failed save says so.
TEST(GlobalDesignActionLogPage, exportingTheViewWritesItsPdf) {
    LogCompany company;
    corvane::testing::InstalledDialogs restore;
    std::shared_ptr<corvane::testing::FakeFileSaveDialog> saves =
        corvane::testing::FakeFileSaveDialog::install();
    seed(company);
    company.open();
    ASSERT_TRUE(company.loaded());
    // All four cards must be in before the export, as the PDF is made from the view as it stands.
    ASSERT_TRUE(waitFor([&] { return company.page->shownGroups().size() == 4; }));
    company.openFilters();
    company.click(u"actionLogUndated"_s);
    company.click(u"actionLogByPerson"_s);
    QTemporaryDir folder;
    // The answer is set before the click, so it is ready when the export asks for a path.
    saves->answer(folder.filePath(u"review.pdf"_s));
    company.click(u"actionLogExport"_s);
    // The file may exist before it is completely written, so the wait also asks that the page has
    // finished exporting.
    ASSERT_TRUE(
        waitFor([&] { return QFile::exists(folder.filePath(u"review.pdf"_s)) && !company.page->exporting(); },
                30000));
    ASSERT_EQ(saves->requests().size(), 1u);
    // The digits are checked for their shape only: eight, a hyphen, then six.
    EXPECT_TRUE(QRegularExpression(u"^Corvane-portfolio-review-\\d{8}-\\d{6}\\.pdf$"_s)
                    .match(saves->requests()[0].suggestedName)
                    .hasMatch())
        << saves->requests()[0].suggestedName.toStdString();
    QFile written(folder.filePath(u"review.pdf"_s));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray pdf = written.readAll();
    corvane::testing::expectCleanPdfAndKeepPages(pdf, u"action-log-export"_s, u"action-log"_s);
    // The lines are joined with spaces so that a label wrapped over two lines is still found.
    const QString text = corvane::testing::pdfTextLines(pdf).join(u' ');
    EXPECT_TRUE(text.contains(u"Overdue + next 14 days | Closures in last 14 days | Includes undated"_s))
        << text.toStdString();
    // Grouping by person is on, and it must not list an action twice.
    EXPECT_EQ(text.count(u"Chase RFI"_s), 1) << "each action once";
    EXPECT_EQ(company.find<QPushButton>(u"actionLogExport"_s)->text(), u"Export this view"_s);

    // The folder in this path does not exist, so the file cannot be opened for writing. The
    // failure has to reach the user as a message on the page.
    saves->answer(QDir(folder.path()).filePath(u"missing/folder/review.pdf"_s));
    company.click(u"actionLogExport"_s);
    ASSERT_TRUE(waitFor(
        [&] { return corvane::testing::snackBarText(company.page) == kActionLogExportFailed; }, 30000));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
