// A tender's road through its stages as an estimator walks it on the tender dashboards: moving on
// behind the director's bid gate, the submission, the return for revision, the client follow-up,
// the decision pack issued to a director and the director's response, each read back from the
// local backend; and the preview, which has no company workspace to issue a pack in.
#include "features/design/presentation/tender_workflow_row.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/preconstruction/data/preconstruction_repository.h"
#include "features/preconstruction/presentation/bid_approval_notifications/bid_decision_review_dialog.h"
#include "features/preconstruction/domain/tender_stage_rules.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page.h"
#include "features/preconstruction/presentation/tender_dashboards/tender_modules.h"
#include "features/preconstruction/presentation/tender_stage/tender_stage_operations.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/text/uk_format.h"
#include "core/theme/corvane_theme.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "support/qstring_printer.h"

namespace corvane::preconstruction {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::waitFor;
using corvane::testing::waitForDialog;

// Gives the page a fixed location and records where it is sent. go() stores the target in visited
// but leaves location() as it was, so a page under test stays where the test opened it. The live
// tests put the tender's id in the "?tender=" query of this location, and open() waits for a
// selected tender.
class StageNavigator : public PageNavigator {
public:
    explicit StageNavigator(QString location) : m_location(std::move(location)) {}
    void go(const QString& location, std::any) override { visited << location; }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return m_location; }
    QStringList visited;

private:
    QString m_location;
};

// Several widgets below the root may carry the same name, and a plain findChild could return a
// hidden one. This walks all of them and returns the first that is visible, or null, so callers
// can poll it until a redraw has finished.
QWidget* shown(QWidget* root, const char* name) {
    for (QWidget* widget : root->findChildren<QWidget*>(QString::fromLatin1(name))) {
        if (widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// Presses the shown button of that name once the page shows one (it redraws after every change).
void pressShown(QWidget* root, const char* name) {
    // ASSERT_TRUE needs a function returning void, which is why the pressing and typing helpers
    // here give nothing back. A failed assertion leaves only the helper: the test is marked failed
    // but carries on with its next line.
    QWidget* button = nullptr;
    // The lookup runs again in each poll and assigns the pointer there, so the widget clicked
    // below is the one the last poll saw and not one that a redraw has since replaced.
    ASSERT_TRUE(waitFor([&] { return (button = shown(root, name)) != nullptr; })) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// The tender dashboard shown for the tender of that name.
QWidget* dashboardOf(QWidget* root, const QString& name) {
    // After a switch from one tender to another, a dashboard may still be showing the previous
    // tender. Matching the title text as well as the visibility tells the two apart; the title is
    // tested for null before its text is read.
    for (QWidget* dashboard : root->findChildren<QWidget*>(QStringLiteral("preconstructionProjectDashboard"))) {
        auto* title = dashboard->findChild<QLabel*>(QStringLiteral("tenderPlaceName"));
        if (dashboard->isVisible() && title && title->text() == name) {
            return dashboard;
        }
    }
    return nullptr;
}

// The dashboard row of that workflow step, pressed as a whole once it is shown.
void pressRow(QWidget* root, const QString& key) {
    // Rows are matched by their step key, not by their caption. The search does not stop at the
    // first match, so if two visible rows had the same key the later one would be pressed.
    design::TenderWorkflowRow* found = nullptr;
    ASSERT_TRUE(waitFor([&] {
        // Each poll starts from null, so the pointer used after the wait comes from the poll that
        // succeeded.
        found = nullptr;
        for (design::TenderWorkflowRow* row : root->findChildren<design::TenderWorkflowRow*>()) {
            if (row->isVisible() && row->step().stepKey == key) {
                found = row;
            }
        }
        return found != nullptr;
    })) << key.toStdString();
    // The click goes to the widget that row() returns, not to the TenderWorkflowRow around it.
    QTest::mouseClick(found->row(), Qt::LeftButton);
}

// Replaces the field's content through key events, as a user would, so whatever reacts to typing
// runs too. An empty text just leaves the field cleared, which the submission test uses to remove
// the margin.
void typeInto(QWidget* root, const char* name, const QString& text) {
    auto* field = root->findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_TRUE(field) << name;
    field->selectAll();
    field->del();
    QTest::keyClicks(field, text);
}

// The same as typeInto for a multi-line field. QPlainTextEdit has no del(), so the selection is
// removed with a Delete key press. Spaces are typed as they are, which lets a test enter a reason
// made of blanks.
void writeInto(QWidget* root, const char* name, const QString& text) {
    auto* field = root->findChild<QPlainTextEdit*>(QString::fromLatin1(name));
    ASSERT_TRUE(field) << name;
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Unlike pressShown this neither waits nor checks visibility, so the button has to exist already.
// It suits a dialog that waitForDialog has just returned.
void press(QWidget* root, const char* name) {
    auto* button = root->findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_TRUE(button) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Confirms with the button and waits for the dialog to be gone.
void confirm(QDialog* dialog, const char* button) {
    // The guard is set up before the click because the dialog may be deleted while it closes.
    // QPointer then turns null, and the wait below reads no dead pointer; a deleted dialog and a
    // hidden one both count as gone.
    QPointer<QDialog> watched(dialog);
    press(dialog, button);
    ASSERT_TRUE(waitFor([&] { return !watched || !watched->isVisible(); }));
}

QString snack(QWidget* page) {
    return corvane::testing::snackBarText(page);
}

// Waits for the exact message, with a larger limit than the default because a live save goes
// through the backend first. It also succeeds at once on an old message with the same text, so
// tests that expect the same words twice clear the snack bar label in between.
bool snackReads(QWidget* page, const QString& text) {
    return waitFor([&] { return snack(page) == text; }, 15000);
}

// Picks `date` in the date picker the button opens; gives the calendar's first date and the date
// it opened on.
std::pair<QDate, QDate> pickDate(QWidget* root, QPushButton* opener, const QDate& date) {
    QTest::mouseClick(opener, Qt::LeftButton);
    QDialog* picker = waitForDialog(root, "corvaneDatePicker");
    // EXPECT is used because this function returns a value, which ASSERT does not allow. Without a
    // picker it returns two invalid dates, so the caller's comparisons fail and nothing is
    // dereferenced.
    EXPECT_TRUE(picker);
    if (!picker) {
        return {};
    }
    auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
    // Both dates are read before setSelectedDate below; read afterwards, the second would be the
    // date the test picked and not the one the picker proposed.
    const std::pair<QDate, QDate> opened{calendar->minimumDate(), calendar->selectedDate()};
    calendar->setSelectedDate(date);
    QPointer<QDialog> watched(picker);
    picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm"))->click();
    EXPECT_TRUE(waitFor([&] { return !watched || !watched->isVisible(); }));
    return opened;
}

QComboBox* approverBox(QDialog* pack) {
    return pack->findChild<QComboBox*>(QStringLiteral("packApprover"));
}

// findText gives -1 when no entry has that text, and the assertion stops there. Passing -1 on to
// setCurrentIndex would clear the selection, and the pack would then be filled in without the
// approver the test meant.
void chooseApprover(QDialog* pack, const QString& name) {
    QComboBox* box = approverBox(pack);
    const int index = box->findText(name);
    ASSERT_GE(index, 0) << name.toStdString();
    box->setCurrentIndex(index);
}

// The chips all share one object name and carry their person in the "userId" property. The match
// is on the user's id, not the id of the member row, and the result is null when that user has no
// chip.
QPushButton* copyChip(QDialog* pack, const QString& userId) {
    for (QPushButton* chip : pack->findChildren<QPushButton*>(QStringLiteral("packCcChip"))) {
        if (chip->property("userId").toString() == userId) {
            return chip;
        }
    }
    return nullptr;
}

// Completes what the prefill left blank, ticks the declarations and issues the pack.
void issuePack(QDialog* pack) {
    // A prefilled name is kept and only a blank one is typed. Blank is judged after trimming, here
    // and for the sections below, so a field holding just spaces is completed too.
    auto* preparedBy = pack->findChild<QLineEdit*>(QStringLiteral("packPreparedBy"));
    if (preparedBy->text().trimmed().isEmpty()) {
        QTest::keyClicks(preparedBy, QStringLiteral("Sam Price"));
    }
    // Takes every multi-line field of the pack, whatever its name, so a section added later is
    // filled as well. Sections that the prefill has already written stay as they are.
    for (QPlainTextEdit* section : pack->findChildren<QPlainTextEdit*>()) {
        if (section->toPlainText().trimmed().isEmpty()) {
            QTest::keyClicks(section, QStringLiteral("Reviewed for this pack"));
        }
    }
    for (QCheckBox* declaration : pack->findChildren<QCheckBox*>(QStringLiteral("packDeclaration"))) {
        if (!declaration->isChecked()) {
            // The click lands 8 pixels from the left edge at half height, on the tick box itself.
            // The middle of a wide check box can lie outside the area that reacts to clicks.
            // Ticked declarations are skipped because a click would untick them.
            QTest::mouseClick(declaration, Qt::LeftButton, {}, QPoint(8, declaration->height() / 2));
        }
    }
    confirm(pack, "packIssue");
}

// Ticks three checks of the gate and answers with `button` ("gateSupport" or "gateNoBid").
void answerGate(QDialog* gate, const char* button) {
    // The order of the ticks matters to a later check: the first question is among those ticked,
    // so the notes stored with the answer are expected to start with "Checklist reviewed:" and a
    // "[Yes] " line.
    const QList<QCheckBox*> ticks = gate->findChildren<QCheckBox*>(QStringLiteral("gateQuestionTick"));
    ASSERT_GE(ticks.size(), 3);
    for (int index : {0, 1, 2}) {
        QTest::mouseClick(ticks.at(index), Qt::LeftButton, {}, QPoint(8, ticks.at(index)->height() / 2));
    }
    confirm(gate, button);
}

// Formats a plain date in the form the page shows, such as 20 Jan 2027, and converts no time zone.
// A caller that starts from a point in time has to turn it into a local date first, as the
// revision test does with toLocal().
QString londonDate(const QDate& date) {
    return text::formatDate(date, QStringLiteral("d MMM yyyy"));
}

// Runs the page with its last constructor argument false and with no provider overridden, so there
// is neither a client nor a workspace. What a test changes here is read back from the page's
// controller, not from a database.
class PreviewTenderStages : public ::testing::Test {
protected:
    void SetUp() override {
        // The operations are registered in one place shared by the whole process. TearDown puts an
        // empty set back, so the next test does not inherit them.
        registerTenderStageOperations();
        CorvaneTheme::apply(&page, CorvaneTheme::dark());
        page.resize(1280, 900);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        // The demonstration tenders may arrive after the window is shown. The tests open them by
        // id, so they must wait until all three are there.
        ASSERT_TRUE(waitFor([&] { return page.controller().tenders().size() == 3; }));
    }
    void TearDown() override { tenderStageOperations() = {}; }

    // The order of these members matters: the page is built from the container and the navigator,
    // and members are destroyed in reverse order, so the page goes first while both still exist.
    ProviderContainer container;
    StageNavigator navigator{QStringLiteral("/pre-construction-preview")};
    IntelligencePage page{container, &navigator, false};
};

// Two halves of the preview. Riverside Clinic moves to Internal review and its progress becomes
// 0.85, the same pair the live tests store for that stage. Millbrook Lodge is then asked for its
// decision pack, which ends in a message and no dialog.
TEST_F(PreviewTenderStages, aTenderMovesOnInMemoryAndAPackNeedsTheCompanyWorkspace) {
    page.controller().openTender(QStringLiteral("tender-riverside-clinic"), PreconstructionSection::tenders);
    ASSERT_TRUE(waitFor([&] { return shown(&page, "tenderAdvance") != nullptr; }));
    pressShown(&page, "tenderAdvance");
    ASSERT_TRUE(snackReads(&page, QStringLiteral("Riverside Clinic Extension moved to Internal review.")));
    EXPECT_EQ(page.controller().selectedTender()->status, TenderWorkStatus::internalReview);
    EXPECT_DOUBLE_EQ(page.controller().selectedTender()->progress, 0.85);

    // The demonstration tender still waiting for its decision has no workspace to issue a pack in.
    page.controller().openTender(QStringLiteral("tender-millbrook-lodge"), PreconstructionSection::tenders);
    // Waiting for the dashboard by tender name keeps the row press below away from the Riverside
    // Clinic dashboard, which may still be on screen just after openTender.
    QWidget* dashboard = nullptr;
    ASSERT_TRUE(waitFor([&] { return (dashboard = dashboardOf(&page, QStringLiteral("Millbrook Lodge Care Home"))) != nullptr; }));
    pressRow(dashboard, QStringLiteral("bid_no_bid"));
    ASSERT_TRUE(snackReads(&page, QStringLiteral("The company workspace is still loading. Please retry.")));
    EXPECT_FALSE(page.findChild<QDialog*>(QStringLiteral("bidDecisionPackDialog")));
}

// Drives the page against the local backend. The fixture writes the starting rows directly, the
// page works through a client carrying a user's token, and the results are read back by SQL, so a
// check on a column tests what was stored and not what the page believes. GoogleTest builds a new
// fixture object for each test, so each one gets its own owner and workspace.
class LiveTenderStages : public ::testing::Test {
protected:
    void SetUp() override {
        registerTenderStageOperations();
        AppConfig config = appConfig();
        // The copy is taken before the two fields are changed, and TearDown restores it. The
        // configuration is shared by the process, so later tests would otherwise keep the local
        // backend's address and key.
        m_savedConfig = config;
        config.supabaseUrl = corvane::testing::BackendEnvironment::get().url;
        config.supabaseAnonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
        setAppConfig(config);
        m_client = clientFor(m_owner);
    }
    void TearDown() override {
        setAppConfig(m_savedConfig);
        tenderStageOperations() = {};
    }

    // Builds a separate client for one user, whose token goes with its calls, so the backend can
    // judge the same action differently for different people. The caller owns the client and must
    // keep it alive for as long as a page uses it, because the page's container is handed only a
    // raw pointer.
    std::unique_ptr<backend::SupabaseClient> clientFor(const corvane::testing::TestUser& user) const {
        backend::SupabaseClientOptions options;
        options.url = QUrl(corvane::testing::BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
        auto client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::callAs(*client, user.token);
        return client;
    }

    // The page opened on the tender as `user`'s client, once the tender's dashboard is shown.
    std::unique_ptr<IntelligencePage> open(ProviderContainer& container, StageNavigator& navigator,
                                           backend::SupabaseClient* client = nullptr) {
        // The overrides are in place before the page is constructed from the container. Without a
        // client argument the owner's is used. With another client only the backend calls change:
        // the current user id below stays the owner's, so the page takes its usual path and a
        // refusal has to come from the backend.
        container.overrideWithValue(auth::supabaseProvider, client ? client : m_client.get());
        container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(m_owner.id));
        container.overrideWithValue(workspaces::activeWorkspaceProvider,
                                    std::optional<workspaces::Workspace>(workspaces::Workspace{m_workspaceId, QStringLiteral("Stage Co")}));
        container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>());
        auto page = std::make_unique<IntelligencePage>(container, &navigator, true);
        CorvaneTheme::apply(page.get(), CorvaneTheme::dark());
        page->resize(1280, 900);
        page->show();
        // Both conditions are needed: the load must be over, and the tender named in the
        // navigator's location must be selected. On a timeout the controller's persistence error
        // is printed and the page is still returned, so the test goes on and fails at its own
        // checks.
        EXPECT_TRUE(waitFor([&] { return !page->controller().isLoading() && page->controller().selectedTender(); }, 15000))
            << page->controller().persistenceError().value_or(QString()).toStdString();
        return page;
    }

    // Adds the workspace id so that a test lists just the columns it is about. A nullptr among
    // them becomes a JSON null and is sent as an explicit null, unlike a column that is left out.
    QString insertTender(const Json& columns) {
        Json row = columns;
        row["workspace_id"] = m_workspaceId.toStdString();
        return json::textOr(json::member(m_fixture.insert(QStringLiteral("intelligence_tenders"), row), "id"));
    }

    // Creates the lead that a tender can point to through opportunity_id. Its id is what
    // notificationsOf prints as the last part of an entry.
    QString insertLead(const char* name) {
        return json::textOr(json::member(
            m_fixture.insert(QStringLiteral("intelligence_opportunities"),
                             Json{{"workspace_id", m_workspaceId.toStdString()}, {"canonical_name", name}, {"origin", "manual_client"},
                                  {"stage", "tendering"}}),
            "id"));
    }

    // A member of the company; gives the user and the member row's id.
    std::pair<corvane::testing::TestUser, QString> member(const char* label, const char* name, const char* title,
                                                          const char* status = "active") {
        // Two ids come out of this. The user's id marks the copy chips and the approver stored in
        // a pack; the member row's id is needed to change the membership later, as when someone
        // leaves the company.
        const corvane::testing::TestUser user = m_fixture.createUser(QString::fromLatin1(label));
        const QString id = m_fixture.addMember(m_workspaceId, user, Json{{"display_name", name}, {"job_title", title}, {"status", status}});
        return {user, id};
    }

    // Queries the table on each call, so the row is as it stands at that moment. A test that
    // compares several columns takes the row once and reads them all from that one state.
    Json tenderRow(const QString& id) const {
        return m_fixture.sql(QStringLiteral("select * from intelligence_tenders where id = $1"), {id}).at(0);
    }

    QString column(const QString& id, const char* name) const { return json::textOr(json::member(tenderRow(id), name)); }

    // The map holds the workflow step states under keys such as "step:isv:status", and beside them
    // the decision pack and the director's response. Those two are stored as JSON text inside the
    // map, so they have to be parsed a second time.
    Json mapOf(const QString& id) const { return json::member(tenderRow(id), "workflow_exceptions"); }

    // Each entry reads "type: summary". Events recorded at the same instant are ordered by type,
    // which keeps the list stable for tests that compare it whole or pick an entry by position.
    QStringList eventsOf(const QString& id) const {
        QStringList events;
        for (const Json& row : m_fixture.sql(QStringLiteral("select event_type, summary from intelligence_tender_events where tender_id = $1 "
                                                            "order by recorded_at, event_type"),
                                             {id})) {
            events << json::textOr(json::member(row, "event_type")) + QStringLiteral(": ") + json::textOr(json::member(row, "summary"));
        }
        return events;
    }

    // "role:name:lead" of the tender's notification rows in the order they were sent.
    QStringList notificationsOf(const QString& id) const {
        // A notification without a lead prints "none" in its last part, as in "approver:Dana
        // Director:none". Rows sent at the same instant are ordered by role, so the approver comes
        // before the people copied.
        QStringList rows;
        for (const Json& row : m_fixture.sql(QStringLiteral("select notification_role, recipient_name, coalesce(opportunity_id::text, 'none') "
                                                            "as lead from intelligence_bid_approval_notifications where tender_id = $1 "
                                                            "order by sent_at, notification_role"),
                                             {id})) {
            rows << json::textOr(json::member(row, "notification_role")) + QStringLiteral(":") +
                        json::textOr(json::member(row, "recipient_name")) + QStringLiteral(":") + json::textOr(json::member(row, "lead"));
        }
        return rows;
    }

    // Changes one key of the map directly in the table, without the page knowing, which leaves the
    // page's copy out of date on purpose. The jsonb merge keeps the other keys, and coalesce turns
    // a null map into an empty one first, since merging into null would give null.
    void setStep(const QString& id, const char* key, const char* status) {
        m_fixture.sql(QStringLiteral("update intelligence_tenders set workflow_exceptions = coalesce(workflow_exceptions, '{}'::jsonb) || "
                                     "jsonb_build_object($2::text, $3::text) where id = $1 returning id"),
                      {id, QString::fromLatin1(key), QString::fromLatin1(status)});
    }

    // The declaration order is needed: the owner is created through the fixture and the workspace
    // through both, and members are initialised from top to bottom. The client follows in SetUp.
    corvane::testing::BackendFixture m_fixture;
    corvane::testing::TestUser m_owner = m_fixture.createUser(QStringLiteral("stage-owner"));
    QString m_workspaceId = m_fixture.createWorkspace(m_owner, QStringLiteral("Stage Co"));
    std::unique_ptr<backend::SupabaseClient> m_client;
    AppConfig m_savedConfig;
};

// Moves three tenders one stage each and compares the stored row, the event and the page's copy
// with the expected values. For example Canal Depot goes from received at 0.12 to estimating at
// 0.25. The fourth tender has the same stage and progress as Canal Depot and differs in its gate,
// which is what stops it.
TEST_F(LiveTenderStages, movingOnFollowsTheStageTableAndAsksForThePackFirst) {
    // received_at starts as null in the three tenders that move, so the checks can tell which move
    // fills it in. Canal Depot is already at received with no date and must still have none after
    // going on to estimating.
    const QString requested = insertTender(Json{{"tender_name", "Quay Offices"}, {"status", "tender_requested"}, {"progress", 0.08},
                                                {"bid_gate_status", "awaiting_approval"}, {"received_at", nullptr}});
    const QString contact = insertTender(Json{{"tender_name", "Mill Lane Homes"}, {"status", "approved_to_contact"}, {"progress", 0.05},
                                              {"bid_gate_status", "bid"}, {"approver_name", "Dana Director"},
                                              {"received_at", nullptr}});
    const QString waiting = insertTender(Json{{"tender_name", "Canal Depot"}, {"status", "received"}, {"progress", 0.12},
                                              {"bid_gate_status", "awaiting_approval"}, {"received_at", nullptr}});
    const QString unasked = insertTender(Json{{"tender_name", "Dock School"}, {"status", "received"}, {"progress", 0.12},
                                              {"bid_gate_status", "not_requested"}});
    member("stage-dana", "Dana Director", "Managing Director");
    ProviderContainer container;
    StageNavigator navigator(QStringLiteral("/pre-construction?tender=") + requested);
    auto page = open(container, navigator);
    // Each case names the stage after the move: status is the database's word, label the one shown
    // to the user, and received says whether the move is expected to fill in received_at.
    const struct {
        QString id;
        const char* name;
        const char* status;
        double progress;
        const char* label;
        bool received;
    } cases[] = {{requested, "Quay Offices", "received", 0.12, "Tender received", true},
                 {contact, "Mill Lane Homes", "tender_requested", 0.08, "Tender requested", false},
                 {waiting, "Canal Depot", "estimating", 0.25, "Estimating", false}};
    for (const auto& c : cases) {
        // One page serves all the cases, so the wait below is for the dashboard with this tender's
        // name. The button is then looked up inside that dashboard and cannot belong to the tender
        // of the previous round.
        page->controller().openTender(c.id, PreconstructionSection::tenders);
        QWidget* dashboard = nullptr;
        ASSERT_TRUE(waitFor([&] { return (dashboard = dashboardOf(page.get(), QString::fromLatin1(c.name))) != nullptr; })) << c.name;
        const QString label = QString::fromLatin1(c.label);
        // Checks the table's label against the application's own mapping before it is used to
        // build the expected message. A wrong label is then reported here and not as a message
        // that never appeared.
        ASSERT_EQ(tenderWorkStatusLabel(tenderStatusFromDatabase(QString::fromLatin1(c.status))), label);
        QTest::mouseClick(shown(dashboard, "tenderAdvance"), Qt::LeftButton);
        ASSERT_TRUE(snackReads(page.get(), QString::fromLatin1(c.name) + QStringLiteral(" moved to ") + label + QStringLiteral("."))) << c.name;
        const Json row = tenderRow(c.id);
        EXPECT_EQ(json::textOr(json::member(row, "status")), QString::fromLatin1(c.status)) << c.name;
        EXPECT_DOUBLE_EQ(json::member(row, "progress").get<double>(), c.progress) << c.name;
        EXPECT_EQ(!json::member(row, "received_at").is_null(), c.received) << c.name;
        // The whole list is compared, so a second event for the same move would fail as well as a
        // wrong text.
        EXPECT_EQ(eventsOf(c.id), QStringList{QStringLiteral("workflow_stage_changed: Tender moved to ") + label + QStringLiteral(".")});
        EXPECT_EQ(page->controller().selectedTender()->status, tenderStatusFromDatabase(QString::fromLatin1(c.status)));
    }

    // A received tender whose director was never notified asks for the pack instead of moving.
    page->controller().openTender(unasked, PreconstructionSection::tenders);
    QWidget* dashboard = nullptr;
    ASSERT_TRUE(waitFor([&] { return (dashboard = dashboardOf(page.get(), QStringLiteral("Dock School"))) != nullptr; }));
    QTest::mouseClick(shown(dashboard, "tenderAdvance"), Qt::LeftButton);
    QDialog* pack = waitForDialog(page.get(), "bidDecisionPackDialog");
    ASSERT_TRUE(pack);
    pack->reject();
    // A closed dialog may stay in the page's object tree for a moment, and findChild also finds
    // hidden children, so this waits until it is really gone. The columns and events are read
    // after that: closing the pack must have left the stage, the gate and the history alone.
    ASSERT_TRUE(waitFor([&] { return !page->findChild<QDialog*>(QStringLiteral("bidDecisionPackDialog")); }));
    EXPECT_EQ(column(unasked, "status"), QStringLiteral("received"));
    EXPECT_EQ(column(unasked, "bid_gate_status"), QStringLiteral("not_requested"));
    EXPECT_TRUE(eventsOf(unasked).isEmpty());
}

// Goes through the submission dialog in order: the prefill, entries that are refused, a submission
// time in the future, and an accepted entry. The row is checked after the refusals and again at
// the end, so a refused attempt that had written something would show.
TEST_F(LiveTenderStages, internalReviewOpensTheSubmissionWhichRefusesBadEntriesAndKeepsTheDeadline) {
    // The deadline is stored in UTC and shown in local time. In January London is on UTC, so
    // 2027-01-20T12:00:00Z must read 20 Jan 2027, 12:00 whatever zone the machine is set to.
    const corvane::testing::ZoneScope london("Europe/London");
    const QString id = insertTender(Json{{"tender_name", "Wharf Street School"}, {"client_name", "City Education"}, {"status", "internal_review"},
                                         {"progress", 0.85}, {"bid_gate_status", "not_requested"}, {"tender_value", 900000},
                                         {"tender_margin", 8.5}, {"workstream", "Education"}, {"tender_return_at", "2027-01-20T12:00:00Z"}});
    ProviderContainer container;
    StageNavigator navigator(QStringLiteral("/pre-construction?tender=") + id);
    auto page = open(container, navigator);
    ASSERT_TRUE(waitFor([&] { return shown(page.get(), "tenderAdvance") != nullptr; }));
    EXPECT_TRUE(qobject_cast<QPushButton*>(shown(page.get(), "tenderAdvance"))->text().endsWith(QStringLiteral("Submit tender")));

    // The dialog closes on confirmation even when the entry is refused, so each attempt opens a
    // new one. It starts again from the tender's stored values, and an attempt has to type only
    // what it changes.
    const auto openSubmission = [&]() -> QDialog* {
        pressShown(page.get(), "tenderAdvance");
        return waitForDialog(page.get(), "submitTenderDialog");
    };
    QDialog* dialog = openSubmission();
    ASSERT_TRUE(dialog) << "the header button of internal review opens the submission without a pack";
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("submitTenderDeadline"))->text(),
              QStringLiteral("Tender return deadline \u00b7 20 Jan 2027 \u00b7 12:00"));
    // The object name speaks of a return date, but in this dialog the button holds the day of
    // submission. It proposes today, not the deadline shown in the label above.
    EXPECT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("tenderReturnDate"))->text().endsWith(
        QStringLiteral("Actual submission date \u00b7 ") + londonDate(QDate::currentDate())));
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("submitTenderValue"))->text(), QStringLiteral("900000"));
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("submitTenderMargin"))->text(), QStringLiteral("8.5"));
    EXPECT_EQ(dialog->findChild<QPlainTextEdit*>(QStringLiteral("submitTenderNote"))->toPlainText(),
              QStringLiteral("Tender submitted \u00b7 awaiting client decision"));
    // Shot once laid out: nothing under the scroll bar, nothing to scroll.
    auto* area = dialog->findChild<QScrollArea*>(QStringLiteral("preconstructionDialogScroll"));
    ASSERT_TRUE(waitFor([&] { return area->widget()->width() == area->viewport()->width(); }));
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
    corvane::testing::saveScreenshotOver(page.get(), dialog, QStringLiteral("tender-submission-dialog"));
    dialog->reject();
    ASSERT_TRUE(waitFor([&] { return !page->findChild<QDialog*>(QStringLiteral("submitTenderDialog")); }));

    // Three ways to be refused with the same message: "1.2m" is not a number, "0" is one but not
    // an acceptable value, and "1,250,000" is fine but comes with an emptied note. A null note
    // leaves the prefilled one in place, while an empty string clears it.
    const struct {
        const char* value;
        const char* note;
    } refused[] = {{"1.2m", nullptr}, {"0", nullptr}, {"1,250,000", ""}};
    for (const auto& c : refused) {
        dialog = openSubmission();
        ASSERT_TRUE(dialog);
        typeInto(dialog, "submitTenderValue", QString::fromLatin1(c.value));
        if (c.note) {
            writeInto(dialog, "submitTenderNote", QString::fromLatin1(c.note));
        }
        confirm(dialog, "submitTenderConfirm");
        ASSERT_TRUE(snackReads(page.get(), QStringLiteral("Enter a valid submitted value and current status."))) << c.value;
        // The next round expects the same words. If they were still in the label, snackReads would
        // succeed at once without the new attempt having said anything.
        page->findChild<QLabel*>(QStringLiteral("snackBarText"))->clear();
    }
    // At least two minutes ahead of the clock, on the same day (the field holds whole minutes).
    const QTime ahead = QTime::currentTime().addSecs(180);
    if (ahead > QTime(0, 5) && ahead < QTime(23, 58)) {
        dialog = openSubmission();
        ASSERT_TRUE(dialog);
        typeInto(dialog, "tenderReturnTime", ahead.toString(QStringLiteral("HH:mm")));
        typeInto(dialog, "submitTenderValue", QStringLiteral("1,250,000"));
        confirm(dialog, "submitTenderConfirm");
        ASSERT_TRUE(snackReads(page.get(), QStringLiteral("The actual submission time cannot be in the future.")));
    }
    EXPECT_EQ(column(id, "status"), QStringLiteral("internal_review"));
    EXPECT_TRUE(eventsOf(id).isEmpty());

    // The accepted entry covers the conversions too: the commas are dropped from the value to give
    // 1250000, the emptied margin becomes null and not zero, and the region loses its outer
    // spaces. The workstream is not touched and must keep its value.
    dialog = openSubmission();
    ASSERT_TRUE(dialog);
    typeInto(dialog, "submitTenderValue", QStringLiteral("1,250,000"));
    typeInto(dialog, "submitTenderMargin", QString());
    typeInto(dialog, "submitTenderRegion", QStringLiteral("  North West "));
    confirm(dialog, "submitTenderConfirm");
    ASSERT_TRUE(snackReads(page.get(), QStringLiteral("Wharf Street School marked as submitted and moved to Tender Submitted.")));
    const Json row = tenderRow(id);
    EXPECT_EQ(json::member(row, "tender_value").get<double>(), 1250000);
    EXPECT_TRUE(json::member(row, "tender_margin").is_null());
    EXPECT_EQ(json::textOr(json::member(row, "status")), QStringLiteral("submitted"));
    EXPECT_DOUBLE_EQ(json::member(row, "progress").get<double>(), 1.0);
    EXPECT_EQ(json::textOr(json::member(row, "region")), QStringLiteral("North West"));
    EXPECT_EQ(json::textOr(json::member(row, "workstream")), QStringLiteral("Education"));
    // Both sides are parsed before they are compared, because the database may write the same
    // instant in another text form.
    EXPECT_EQ(DateTime::parse(json::textOr(json::member(row, "tender_return_at"))), DateTime::parse(QStringLiteral("2027-01-20T12:00:00Z")))
        << "the deadline is kept";
    EXPECT_FALSE(json::member(row, "submitted_at").is_null());
    EXPECT_FALSE(json::member(row, "last_follow_up_at").is_null());
    EXPECT_EQ(json::textOr(json::member(row, "follow_up_status")), QStringLiteral("Tender submitted \u00b7 awaiting client decision"));
    EXPECT_EQ(eventsOf(id), QStringList{QStringLiteral("tender_submitted: Tender submitted \u00b7 awaiting client decision")});
    // The page's own copy is checked apart from the row. It may follow a little after the message,
    // hence the wait; the null margin must arrive there as an empty optional.
    ASSERT_TRUE(waitFor([&] { return page->controller().selectedTender()->status == TenderWorkStatus::submitted; }));
    EXPECT_EQ(page->controller().selectedTender()->tenderMargin, std::nullopt);
    EXPECT_TRUE(waitFor([&] { return shown(page.get(), "submittedRevise") != nullptr; })) << "the submitted dashboard shows it";
}

// The return date lies before the day of the test, so the dialog cannot offer it again and
// proposes a new one. A blank reason is tried first and must leave the tender submitted; the
// second attempt reopens it.
TEST_F(LiveTenderStages, aRevisionOfAPassedDeadlineProposesAWeekFromTodayAndReopensTheTender) {
    const corvane::testing::ZoneScope london("Europe/London");
    const QString id = insertTender(Json{{"tender_name", "Harbour Arts Centre"}, {"status", "submitted"}, {"progress", 1},
                                         {"bid_gate_status", "bid"}, {"tender_return_at", "2026-05-12T16:00:00Z"},
                                         {"submitted_at", "2026-05-12T10:00:00Z"}});
    ProviderContainer container;
    StageNavigator navigator(QStringLiteral("/pre-construction?tender=") + id);
    auto page = open(container, navigator);
    ASSERT_TRUE(waitFor([&] { return shown(page.get(), "submittedRevise") != nullptr; }));
    // Adds 604800 seconds to the start of today, not seven calendar days. The date expected in the
    // texts is then taken from this result in local time, so the checks still agree when the
    // clocks change within that week.
    const DateTime proposed = DateTime::fromDate(QDate::currentDate()).addSeconds(7LL * 24 * 3600);

    pressShown(page.get(), "submittedRevise");
    QDialog* dialog = waitForDialog(page.get(), "reviseTenderDialog");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("tenderReturnDate"))->text().endsWith(
        QStringLiteral("Return date \u00b7 ") + londonDate(proposed.toLocal().toQDateTime().date())));
    // A reason made only of spaces counts as none, so the dialog's answer depends on the trimmed
    // text. The accepted reason further down has outer spaces as well and must be stored without
    // them.
    writeInto(dialog, "reviseTenderReason", QStringLiteral("   "));
    corvane::testing::saveScreenshotOver(page.get(), dialog, QStringLiteral("tender-revision-dialog"));
    confirm(dialog, "reviseTenderConfirm");
    ASSERT_TRUE(snackReads(page.get(), QStringLiteral("Record why the client requested a revised tender.")));
    EXPECT_EQ(column(id, "status"), QStringLiteral("submitted"));

    pressShown(page.get(), "submittedRevise");
    dialog = waitForDialog(page.get(), "reviseTenderDialog");
    ASSERT_TRUE(dialog);
    writeInto(dialog, "reviseTenderReason", QStringLiteral(" VE exercise "));
    confirm(dialog, "reviseTenderConfirm");
    ASSERT_TRUE(snackReads(page.get(),
                           QStringLiteral("Harbour Arts Centre returned to Tendering for revision. The original submission remains in its history.")));
    const Json row = tenderRow(id);
    // One text is expected in two places, as the follow-up status on the tender and as the summary
    // of the event. It joins the trimmed reason, the new date and the original return date, so the
    // old deadline can still be read once the column has been overwritten.
    const QString revision = QStringLiteral("Reopened for revision \u00b7 VE exercise \u00b7 Tender resubmission date ") +
                             londonDate(proposed.toLocal().toQDateTime().date()) + QStringLiteral(" \u00b7 Original return 12 May 2026");
    EXPECT_EQ(json::textOr(json::member(row, "status")), QStringLiteral("estimating"));
    // A reopened tender is back at estimating but with progress 0.9, not the 0.25 that an ordinary
    // move into that stage gives. The time of the first submission is kept as well.
    EXPECT_DOUBLE_EQ(json::member(row, "progress").get<double>(), 0.9);
    EXPECT_EQ(DateTime::parse(json::textOr(json::member(row, "tender_return_at"))), proposed);
    EXPECT_EQ(DateTime::parse(json::textOr(json::member(row, "submitted_at"))), DateTime::parse(QStringLiteral("2026-05-12T10:00:00Z")));
    EXPECT_EQ(json::textOr(json::member(row, "follow_up_status")), revision);
    EXPECT_EQ(eventsOf(id), QStringList{QStringLiteral("tender_reopened_for_revision: ") + revision});
    ASSERT_TRUE(waitFor([&] { return page->controller().selectedTender()->status == TenderWorkStatus::estimating; }));
    EXPECT_TRUE(waitFor([&] { return shown(page.get(), "tenderAdvance") != nullptr; })) << "back on the tender dashboard";
}

// Covers a follow-up with nothing in it, with a likelihood out of range, with one that is no
// number, and with everything given. The tender stays submitted throughout; a follow-up changes
// its dates, likelihood and status text.
TEST_F(LiveTenderStages, aFollowUpChecksItsLikelihoodAndWritesNullsForWhatIsNotGiven) {
    const corvane::testing::ZoneScope london("Europe/London");
    const QString id = insertTender(Json{{"tender_name", "Signal Box Cafe"}, {"status", "submitted"}, {"progress", 1},
                                         {"bid_gate_status", "bid"}, {"tender_return_at", "2026-11-20T12:00:00Z"},
                                         {"submitted_at", "2026-11-19T10:00:00Z"}, {"last_follow_up_at", "2026-11-19T10:00:00Z"},
                                         {"follow_up_status", "Tender submitted \u00b7 awaiting client decision"},
                                         {"master_programme_probability", 40}});
    ProviderContainer container;
    StageNavigator navigator(QStringLiteral("/pre-construction?tender=") + id);
    auto page = open(container, navigator);
    ASSERT_TRUE(waitFor([&] { return shown(page.get(), "submittedAddChase") != nullptr; }));
    const auto openFollowUp = [&]() -> QDialog* {
        pressShown(page.get(), "submittedAddChase");
        return waitForDialog(page.get(), "tenderFollowUpDialog");
    };

    QDialog* dialog = openFollowUp();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("followUpLatestStatus"))->text(),
              QStringLiteral("Latest recorded status: Tender submitted \u00b7 awaiting client decision"));
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("followUpLikelihood"))->text(), QStringLiteral("40"));
    EXPECT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("followUpContacted"))->text().endsWith(QStringLiteral("Contacted \u00b7 19 Nov 2026")));
    EXPECT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("followUpNext"))->text().endsWith(QStringLiteral("Set next follow-up")));
    corvane::testing::saveScreenshotOver(page.get(), dialog, QStringLiteral("tender-follow-up-dialog"));
    // An empty update does nothing at all.
    confirm(dialog, "followUpSave");

    // Both are whole numbers just outside the range of 0 to 100, and both are refused with a
    // message. Text that is no whole number takes another path further down and is saved as no
    // likelihood at all.
    for (const char* likelihood : {"101", "-1"}) {
        dialog = openFollowUp();
        ASSERT_TRUE(dialog);
        writeInto(dialog, "followUpUpdate", QStringLiteral("Chased the client"));
        typeInto(dialog, "followUpLikelihood", QString::fromLatin1(likelihood));
        confirm(dialog, "followUpSave");
        ASSERT_TRUE(snackReads(page.get(), QStringLiteral("Enter a likelihood between 0% and 100%."))) << likelihood;
        page->findChild<QLabel*>(QStringLiteral("snackBarText"))->clear();
    }
    EXPECT_TRUE(eventsOf(id).isEmpty());

    // "55%" is no whole number: stored as none, with no next follow-up either.
    dialog = openFollowUp();
    ASSERT_TRUE(dialog);
    writeInto(dialog, "followUpUpdate", QStringLiteral("  Chased client for an update \u00b7 awaiting response "));
    typeInto(dialog, "followUpLikelihood", QStringLiteral("55%"));
    confirm(dialog, "followUpSave");
    ASSERT_TRUE(snackReads(page.get(), QStringLiteral("Client follow-up added to Signal Box Cafe.")));
    // The likelihood was 40 before, so the null shows that the old value was overwritten and not
    // simply left. The contact date was not touched in the dialog and keeps its stored time.
    Json row = tenderRow(id);
    EXPECT_TRUE(json::member(row, "master_programme_probability").is_null());
    EXPECT_TRUE(json::member(row, "next_follow_up_at").is_null());
    EXPECT_EQ(DateTime::parse(json::textOr(json::member(row, "last_follow_up_at"))), DateTime::parse(QStringLiteral("2026-11-19T10:00:00Z")));
    EXPECT_EQ(json::textOr(json::member(row, "follow_up_status")), QStringLiteral("Chased client for an update \u00b7 awaiting response"));
    EXPECT_EQ(json::textOr(json::member(row, "status")), QStringLiteral("submitted"));
    EXPECT_EQ(eventsOf(id), QStringList{QStringLiteral("submitted_tender_follow_up: Chased client for an update \u00b7 awaiting response")});
    // The next follow-up ends with the same success message, so the label is emptied before it
    // starts.
    page->findChild<QLabel*>(QStringLiteral("snackBarText"))->clear();

    // Both dates picked: the next follow-up's picker starts a week on and offers nothing before today.
    dialog = openFollowUp();
    ASSERT_TRUE(dialog);
    writeInto(dialog, "followUpUpdate", QStringLiteral("Client confirmed award meeting"));
    typeInto(dialog, "followUpLikelihood", QStringLiteral("100"));
    // The day is read once and used for the picks and the expectations alike, so they all refer to
    // the same date.
    const QDate today = QDate::currentDate();
    const auto [first, openedOn] = pickDate(page.get(), dialog->findChild<QPushButton*>(QStringLiteral("followUpNext")), today.addDays(10));
    EXPECT_EQ(first, today);
    EXPECT_EQ(openedOn, today.addDays(7));
    // The contact date may lie in the past, so yesterday is picked here. The dates this call
    // returns are not needed.
    pickDate(page.get(), dialog->findChild<QPushButton*>(QStringLiteral("followUpContacted")), today.addDays(-1));
    EXPECT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("followUpNext"))->text().endsWith(
        QStringLiteral("Next follow-up \u00b7 ") + londonDate(today.addDays(10))));
    confirm(dialog, "followUpSave");
    ASSERT_TRUE(snackReads(page.get(), QStringLiteral("Client follow-up added to Signal Box Cafe.")));
    row = tenderRow(id);
    EXPECT_EQ(json::member(row, "master_programme_probability").get<int>(), 100);
    // A picked day is stored as the start of that day, and the expected value is built with
    // fromDate to match. The contact date now follows the pick, where the previous save kept the
    // stored time.
    EXPECT_EQ(DateTime::parse(json::textOr(json::member(row, "next_follow_up_at"))), DateTime::fromDate(today.addDays(10)));
    EXPECT_EQ(DateTime::parse(json::textOr(json::member(row, "last_follow_up_at"))), DateTime::fromDate(today.addDays(-1)));
    ASSERT_TRUE(waitFor([&] { return page->controller().selectedTender()->masterProgrammeProbability == 100; }));
}

// Takes one tender from the pack to the director's approval. The same dashboard row does something
// different each time, depending on the gate: it opens the pack, then the director's gate, and at
// last just reports that approval exists. Before each save a step is written directly to the
// table, and it must still be there afterwards.
TEST_F(LiveTenderStages, aPackNotifiesTheDirectorOnceAndTheResponseKeepsStepsSetMeanwhile) {
    const corvane::testing::TestUser dana = member("stage-dana", "Dana Director", "Managing Director").first;
    const corvane::testing::TestUser olu = member("stage-olu", "Olu Okafor", "Operations Director").first;
    member("stage-gil", "Gil Ward", "Estimator", "inactive");
    const QString leadId = insertLead("Riverside Clinic");
    const QString id = insertTender(Json{{"tender_name", "Riverside Clinic"}, {"client_name", "Harbour Health"}, {"status", "received"},
                                         {"progress", 0.12}, {"bid_gate_status", "not_requested"}, {"tender_value", 1800000},
                                         {"lead_estimator_name", "Sam Price"}, {"opportunity_id", leadId.toStdString()}});
    ProviderContainer container;
    StageNavigator navigator(QStringLiteral("/pre-construction?tender=") + id);
    auto page = open(container, navigator);
    ASSERT_TRUE(waitFor([&] { return shown(page.get(), "tenderAdvance") != nullptr; }));
    // Set on another device after this page loaded.
    setStep(id, "step:isv:status", "na");

    pressRow(page.get(), QStringLiteral("bid_no_bid"));
    QDialog* pack = waitForDialog(page.get(), "bidDecisionPackDialog");
    ASSERT_TRUE(pack);
    QStringList approvers;
    for (int i = 0; i < approverBox(pack)->count(); ++i) {
        approvers << approverBox(pack)->itemText(i);
    }
    EXPECT_TRUE(approvers.contains(QStringLiteral("Dana Director")));
    EXPECT_FALSE(approvers.contains(QStringLiteral("Gil Ward"))) << "only active members";
    // Dana's copy chip is pressed while Olu is the approver. Making Dana the approver afterwards
    // sets up the overlap that the stored pack and the notifications are checked for.
    chooseApprover(pack, QStringLiteral("Olu Okafor"));
    // Dana copied, then made the approver: she is told once, as the approver.
    QTest::mouseClick(copyChip(pack, dana.id), Qt::LeftButton);
    chooseApprover(pack, QStringLiteral("Dana Director"));
    // The chip is looked up after the approver has changed, and is pressed only if it is not
    // ticked yet, since a click on a ticked chip would take Olu off the copy list.
    QPushButton* oluChip = copyChip(pack, olu.id);
    ASSERT_TRUE(oluChip);
    if (!oluChip->isChecked()) {
        QTest::mouseClick(oluChip, Qt::LeftButton);
    }
    issuePack(pack);
    ASSERT_TRUE(snackReads(page.get(), QStringLiteral("Formal Bid/No-Bid pack issued to Dana Director.")));
    EXPECT_EQ(column(id, "bid_gate_status"), QStringLiteral("awaiting_approval"));
    EXPECT_EQ(column(id, "approver_name"), QStringLiteral("Dana Director"));
    // Issuing the pack changes the gate but not the stage: the tender is still at received while
    // the decision is awaited.
    EXPECT_EQ(column(id, "status"), QStringLiteral("received"));
    Json map = mapOf(id);
    EXPECT_EQ(json::textOr(json::member(map, "step:isv:status")), QStringLiteral("na")) << "the step set since the load survives";
    const Json stored = json::parse(json::textOr(json::member(map, "bid_decision_pack")));
    // The text is compared as a whole, so it also proves that Dana is not among the copies. It
    // depends on the order of the keys as well, with user_id before name.
    EXPECT_EQ(json::dump(json::member(stored, "cc_recipients")),
              QStringLiteral("[{\"user_id\":\"%1\",\"name\":\"Olu Okafor\"}]").arg(olu.id));
    EXPECT_EQ(json::textOr(json::member(stored, "approver_user_id")), dana.id);
    EXPECT_EQ(notificationsOf(id), (QStringList{QStringLiteral("approver:Dana Director:") + leadId, QStringLiteral("cc:Olu Okafor:") + leadId}));
    EXPECT_EQ(eventsOf(id),
              QStringList{QStringLiteral("bid_notice_sent: Formal Bid/No-Bid decision pack issued to Dana Director and copied to Olu Okafor.")});
    // The row decides between the pack and the gate by the page's own copy of the decision.
    // Pressing it before that copy says awaitingApproval could open the pack a second time.
    ASSERT_TRUE(waitFor([&] { return page->controller().selectedTender()->bidDecision == BidGateDecision::awaitingApproval; }));

    // The director supports the bid; a step completed meanwhile stays.
    setStep(id, "step:programme:status", "completed");
    pressRow(page.get(), QStringLiteral("bid_no_bid"));
    QDialog* gate = waitForDialog(page.get(), "bidGateDialog");
    ASSERT_TRUE(gate);
    answerGate(gate, "gateSupport");
    ASSERT_TRUE(snackReads(page.get(), QStringLiteral("Riverside Clinic: Bid approved recorded.")));
    const Json row = tenderRow(id);
    EXPECT_EQ(json::textOr(json::member(row, "bid_gate_status")), QStringLiteral("bid"));
    // Support for the bid settles the gate alone. The stage and progress must be those from
    // before; moving on remains a separate action.
    EXPECT_EQ(json::textOr(json::member(row, "status")), QStringLiteral("received"));
    EXPECT_DOUBLE_EQ(json::member(row, "progress").get<double>(), 0.12);
    map = json::member(row, "workflow_exceptions");
    EXPECT_EQ(json::textOr(json::member(map, "step:programme:status")), QStringLiteral("completed"));
    EXPECT_EQ(json::textOr(json::member(map, "step:isv:status")), QStringLiteral("na"));
    // The director's response is added beside the pack and does not replace it, so both can be
    // read from the map afterwards.
    EXPECT_FALSE(json::textOr(json::member(map, "bid_decision_pack")).isEmpty());
    const Json response = json::parse(json::textOr(json::member(map, "bid_director_response")));
    EXPECT_EQ(json::textOr(json::member(response, "decision")), QStringLiteral("bid"));
    EXPECT_TRUE(json::textOr(json::member(response, "notes")).startsWith(QStringLiteral("Checklist reviewed:\n[Yes] ")));
    EXPECT_TRUE(json::textOr(json::member(response, "recorded_at")).endsWith(QLatin1Char('Z')));
    const QStringList events = eventsOf(id);
    // Asserted before the second entry is read, because at(1) needs two events: the issue of the
    // pack and now the decision.
    ASSERT_EQ(events.size(), 2);
    EXPECT_TRUE(events.at(1).startsWith(QStringLiteral("bid_decision_recorded: Bid approved recorded. Checklist reviewed:\n[Yes] ")));

    pressRow(page.get(), QStringLiteral("bid_no_bid"));
    ASSERT_TRUE(snackReads(page.get(), QStringLiteral("Riverside Clinic already has approval to Bid.")));
    EXPECT_FALSE(page->findChild<QDialog*>(QStringLiteral("bidGateDialog")));
}

// Follows a tender that came from outside and has no lead, so its notification must print "none".
// The director then answers with no bid, and both ways forward, the header button and the
// submission row, must stop with a message.
TEST_F(LiveTenderStages, anExternalTendersPackCarriesNoLeadAndANoBidBlocksMovingOnAndSubmitting) {
    member("stage-dana", "Dana Director", "Managing Director");
    const QString id = insertTender(Json{{"tender_name", "Beacon Court"}, {"status", "estimating"}, {"progress", 0.25},
                                         {"bid_gate_status", "not_requested"}, {"origin", "external"}});
    ProviderContainer container;
    StageNavigator navigator(QStringLiteral("/pre-construction?tender=") + id);
    auto page = open(container, navigator);
    ASSERT_TRUE(waitFor([&] { return shown(page.get(), "tenderAdvance") != nullptr; }));

    // Moving on without a pack asks for it.
    pressShown(page.get(), "tenderAdvance");
    QDialog* pack = waitForDialog(page.get(), "bidDecisionPackDialog");
    ASSERT_TRUE(pack);
    chooseApprover(pack, QStringLiteral("Dana Director"));
    issuePack(pack);
    ASSERT_TRUE(snackReads(page.get(), QStringLiteral("Formal Bid/No-Bid pack issued to Dana Director.")));
    EXPECT_EQ(notificationsOf(id), QStringList{QStringLiteral("approver:Dana Director:none")});
    EXPECT_EQ(eventsOf(id), QStringList{QStringLiteral("bid_notice_sent: Formal Bid/No-Bid decision pack issued to Dana Director.")});
    // Issuing the pack does not resume the move that asked for it; the tender stays at estimating
    // until someone moves it on again.
    EXPECT_EQ(column(id, "status"), QStringLiteral("estimating"));

    pressRow(page.get(), QStringLiteral("bid_no_bid"));
    QDialog* gate = waitForDialog(page.get(), "bidGateDialog");
    ASSERT_TRUE(gate);
    answerGate(gate, "gateNoBid");
    ASSERT_TRUE(snackReads(page.get(), QStringLiteral("Beacon Court: No bid recorded.")));
    const Json row = tenderRow(id);
    EXPECT_EQ(json::textOr(json::member(row, "bid_gate_status")), QStringLiteral("no_bid"));
    // Unlike an approval, a no bid does change the stage: the tender falls back from estimating at
    // 0.25 to approved_to_contact with progress 0.
    EXPECT_EQ(json::textOr(json::member(row, "status")), QStringLiteral("approved_to_contact"));
    EXPECT_DOUBLE_EQ(json::member(row, "progress").get<double>(), 0);
    ASSERT_EQ(eventsOf(id).size(), 2);
    EXPECT_TRUE(eventsOf(id).at(1).startsWith(QStringLiteral("bid_decision_recorded: No bid recorded. Checklist reviewed:")));
    // The checks that follow depend on the page knowing the decision, since the block is expected
    // from its own copy. Without this wait the button could still act on the awaiting state.
    ASSERT_TRUE(waitFor([&] { return page->controller().selectedTender()->bidDecision == BidGateDecision::noBid; }));

    ASSERT_TRUE(waitFor([&] { return shown(page.get(), "tenderAdvance") != nullptr; }));
    pressShown(page.get(), "tenderAdvance");
    ASSERT_TRUE(snackReads(page.get(), QStringLiteral("This pursuit has a director No-bid objection. Resolve or override the dispute before "
                                                      "progressing.")));
    // The two messages differ only in their last word, so this one cannot be mistaken for the one
    // left by the button above. The event count at the end shows that neither attempt was
    // recorded.
    pressRow(page.get(), QStringLiteral("tender_submitted"));
    ASSERT_TRUE(snackReads(page.get(), QStringLiteral("This pursuit has a director No-bid objection. Resolve or override the dispute before "
                                                      "submitting.")));
    EXPECT_FALSE(page->findChild<QDialog*>(QStringLiteral("submitTenderDialog")));
    EXPECT_EQ(eventsOf(id).size(), 2);
}

// The director answers from the inbox while the tender's dashboard is open behind it: the
// dashboard shows the decision without a refresh, whichever decision it is.
TEST_F(LiveTenderStages, aDecisionRecordedFromTheInboxShowsOnTheOpenDashboardAtOnce) {
    // Pairs the button pressed in the review dialog with the text the dashboard row must then
    // show. A conditional bid counts as an approval there and reads "Bid approved".
    const struct {
        const char* segment;
        const char* subtitle;
    } cases[] = {{"Conditional Bid", "Bid approved"}, {"No Bid", "No bid"}};
    for (const auto& decision : cases) {
        SCOPED_TRACE(decision.segment);
        const QString id = insertTender(Json{{"tender_name", "Skipton Depot"}, {"status", "received"}, {"progress", 0.12},
                                             {"bid_gate_status", "awaiting_approval"}, {"approver_name", "Stage Owner"},
                                             {"origin", "external"}});
        ProviderContainer container;
        StageNavigator navigator(QStringLiteral("/pre-construction?tender=") + id);
        auto page = open(container, navigator);
        // Looks for the text only in visible rows of the bid step, and rereads the rows on each
        // call because the dashboard may have rebuilt them since.
        const auto bidRowReads = [&](const QString& text) {
            for (design::TenderWorkflowRow* row : page->findChildren<design::TenderWorkflowRow*>()) {
                if (row->isVisible() && row->step().stepKey == u"bid_no_bid" && row->step().subtitle == text) {
                    return true;
                }
            }
            return false;
        };
        ASSERT_TRUE(waitFor([&] { return bidRowReads(QStringLiteral("Director notified \u00b7 no objection")); }));

        // The pack is issued through the repository and not through the page, which is enough to
        // create the notification that the inbox dialog works on. The owner is named as approver
        // because the container's client carries the owner's token.
        const std::shared_ptr<PreconstructionRepository> records = container.read(preconstructionRepositoryProvider);
        BidApprovalIssueRequest request;
        request.approverName = QStringLiteral("Stage Owner");
        request.approverUserId = m_owner.id;
        request.decisionSnapshot = Json{{"approver", "Stage Owner"}, {"executive_summary", "Go"}};
        request.recommendation = QStringLiteral("bid");
        request.tenderId = id;
        request.workspaceId = m_workspaceId;
        corvane::testing::run(records->issueBidApproval(request));
        BidApprovalNotification mine;
        // The tender is new in this round and has had one pack with no copies, so the first row is
        // the approver's notification. Only the id, the tender and the role are filled in for the
        // dialog.
        mine.id = json::textOr(json::member(
            m_fixture.sql(QStringLiteral("select id from intelligence_bid_approval_notifications where tender_id = $1"), {id}).at(0), "id"));
        mine.tenderId = id;
        mine.role = QStringLiteral("approver");
        ASSERT_FALSE(mine.id.isEmpty());

        // The dialog is given the same container as the page, so the two share their providers.
        // That is the link through which the decision can reach the dashboard, as the test never
        // refreshes the page.
        auto* review = new BidDecisionReviewDialog(container, m_workspaceId, mine, page.get());
        review->show();
        for (QPushButton* segment : review->findChildren<QPushButton*>(QStringLiteral("decisionSegment"))) {
            if (segment->text() == QLatin1String(decision.segment)) {
                QTest::mouseClick(segment, Qt::LeftButton);
            }
        }
        QTest::keyClicks(review->findChild<QPlainTextEdit*>(QStringLiteral("directorNotes")), QStringLiteral("Cap the design risk"));
        QTest::mouseClick(review->findChild<QPushButton*>(QStringLiteral("recordDecision")), Qt::LeftButton);
        // A dialog's result starts as Rejected, so this wait cannot pass before the decision has
        // been accepted.
        ASSERT_TRUE(waitFor([&] { return review->result() == QDialog::Accepted; }));
        // Deleting the dialog by hand also takes it off its parent's list, so the page will not
        // delete it again. From here on the dashboard alone has to show the decision.
        delete review;
        EXPECT_TRUE(waitFor([&] { return bidRowReads(QString::fromUtf8(decision.subtitle)); }))
            << "stored: " << column(id, "bid_gate_status").toStdString();
    }
}

// A copy to someone who left the company while the pack was being written is refused with every
// notification of the issue: the gate must offer the pack again.
TEST_F(LiveTenderStages, refusedNotificationsReopenTheGateSoThePackCanBeIssuedAgain) {
    member("stage-dana", "Dana Director", "Managing Director");
    const auto [leaver, leaverMember] = member("stage-leaver", "Lee Parting", "Commercial Director");
    const QString id = insertTender(Json{{"tender_name", "Foundry Lofts"}, {"status", "received"}, {"progress", 0.12},
                                         {"bid_gate_status", "not_requested"}, {"origin", "external"}});
    ProviderContainer container;
    StageNavigator navigator(QStringLiteral("/pre-construction?tender=") + id);
    auto page = open(container, navigator);
    ASSERT_TRUE(waitFor([&] { return shown(page.get(), "tenderAdvance") != nullptr; }));

    pressRow(page.get(), QStringLiteral("bid_no_bid"));
    QDialog* pack = waitForDialog(page.get(), "bidDecisionPackDialog");
    ASSERT_TRUE(pack);
    chooseApprover(pack, QStringLiteral("Dana Director"));
    QPushButton* chip = copyChip(pack, leaver.id);
    ASSERT_TRUE(chip);
    if (!chip->isChecked()) {
        QTest::mouseClick(chip, Qt::LeftButton);
    }
    // The membership ends while the dialog is open with the chip ticked, so the pack is issued
    // with a recipient who was valid when it was opened. The member row's id is used here, not the
    // user's.
    m_fixture.sql(QStringLiteral("update workspace_members set status = 'inactive' where id = $1 returning id"), {leaverMember});
    issuePack(pack);
    ASSERT_TRUE(snackReads(page.get(), QStringLiteral("The pack was saved, but notifications could not be delivered. Reissue it after "
                                                      "checking Team Access.")));
    EXPECT_EQ(column(id, "bid_gate_status"), QStringLiteral("not_requested"));
    EXPECT_FALSE(json::textOr(json::member(mapOf(id), "bid_decision_pack")).isEmpty()) << "the pack stays for the reissue";
    // Dana is an active member, yet her notification is missing too: the rows of one issue are
    // stored together or not at all.
    EXPECT_TRUE(notificationsOf(id).isEmpty());
    EXPECT_EQ(eventsOf(id).size(), 1) << "setting the gate back records nothing";
    // The row offers the pack only while the page's copy says notRequested, so the second attempt
    // must not start before the page has taken over the reset gate.
    ASSERT_TRUE(waitFor([&] { return page->controller().selectedTender()->bidDecision == BidGateDecision::notRequested; }));

    // "Bid / no-bid" offers the pack again, without the one who left.
    pressRow(page.get(), QStringLiteral("bid_no_bid"));
    pack = waitForDialog(page.get(), "bidDecisionPackDialog");
    ASSERT_TRUE(pack) << "the pack is offered again";
    EXPECT_EQ(approverBox(pack)->findText(QStringLiteral("Lee Parting")), -1);
    chooseApprover(pack, QStringLiteral("Dana Director"));
    issuePack(pack);
    ASSERT_TRUE(snackReads(page.get(), QStringLiteral("Formal Bid/No-Bid pack issued to Dana Director.")));
    EXPECT_EQ(column(id, "bid_gate_status"), QStringLiteral("awaiting_approval"));
    // Exactly one notification remains, from the second issue, which shows that the refused one
    // left nothing behind.
    EXPECT_EQ(notificationsOf(id), QStringList{QStringLiteral("approver:Dana Director:none")});
}

// A member outside the pre-construction team reads the tender through a copy of its pack, but the
// backend refuses their changes: the common message, the page's copy as it was, and no
// notifications sent for a pack that was not saved.
TEST_F(LiveTenderStages, aRefusedSaveChangesNothingAndSendsNoNotifications) {
    member("stage-dana", "Dana Director", "Managing Director");
    const QString id = insertTender(Json{{"tender_name", "Station Yard"}, {"status", "internal_review"}, {"progress", 0.85},
                                         {"bid_gate_status", "not_requested"}, {"tender_value", 400000}, {"origin", "external"}});
    const corvane::testing::TestUser site = m_fixture.createUser(QStringLiteral("stage-site"));
    m_fixture.addMember(m_workspaceId, site, Json{{"display_name", "Sid Field"}, {"job_title", "Site Manager"}, {"company_role", "member"}});
    m_fixture.insert(QStringLiteral("intelligence_bid_approval_notifications"),
                     Json{{"workspace_id", m_workspaceId.toStdString()}, {"tender_id", id.toStdString()},
                          {"recipient_user_id", site.id.toStdString()}, {"recipient_name", "Sid Field"}, {"notification_role", "cc"}});
    // Declared before the page so that it is destroyed after it; open() passes on only the raw
    // pointer.
    const std::unique_ptr<backend::SupabaseClient> siteClient = clientFor(site);
    ProviderContainer container;
    StageNavigator navigator(QStringLiteral("/pre-construction?tender=") + id);
    auto page = open(container, navigator, siteClient.get());
    ASSERT_TRUE(page->controller().selectedTender());
    // A full copy of the record, not a reference, so the comparison at the end can detect a field
    // that a refused save changed and did not put back.
    const TenderRecord before = *page->controller().selectedTender();
    const QString refused = QStringLiteral("The change could not be saved to the live pre-construction record. Please retry.");

    pressRow(page.get(), QStringLiteral("bid_no_bid"));
    QDialog* pack = waitForDialog(page.get(), "bidDecisionPackDialog");
    ASSERT_TRUE(pack);
    chooseApprover(pack, QStringLiteral("Dana Director"));
    issuePack(pack);
    ASSERT_TRUE(snackReads(page.get(), refused));
    // The submission below must fail with the same words, so the message of the pack is removed
    // first.
    page->findChild<QLabel*>(QStringLiteral("snackBarText"))->clear();

    pressShown(page.get(), "tenderAdvance");
    QDialog* dialog = waitForDialog(page.get(), "submitTenderDialog");
    ASSERT_TRUE(dialog);
    // Nothing is typed: the prefilled entries, among them the value of 400000, are meant to pass
    // the dialog's own checks, so that the refusal comes from the backend.
    confirm(dialog, "submitTenderConfirm");
    ASSERT_TRUE(snackReads(page.get(), refused));

    EXPECT_EQ(notificationsOf(id), QStringList{QStringLiteral("cc:Sid Field:none")}) << "only the copy the fixture made";
    EXPECT_EQ(column(id, "bid_gate_status"), QStringLiteral("not_requested"));
    EXPECT_EQ(column(id, "status"), QStringLiteral("internal_review"));
    EXPECT_TRUE(eventsOf(id).isEmpty());
    EXPECT_EQ(*page->controller().selectedTender(), before);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::preconstruction
