// Client answers returned for review, as a user meets them in the site app: the hub's panel over
// the local backend (a statement's answered lines and an answered site record), a tap that opens
// change control or site notes and takes the answer off the panel, the panel's rows at phone
// width, and the dialog that picks a financial statement.
#include "features/mobile/presentation/change_control/mobile_client_submissions_panel.h"
#include "features/mobile/presentation/change_control/mobile_financial_statement_chooser.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/async/tasks.h"
#include "core/backend/supabase_client.h"
#include "core/json/json.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "core/theme/site_app_palette.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/presentation/hub/mobile_hub_hooks.h"
#include "features/mobile/presentation/hub/mobile_hub_text.h"
#include "features/mobile/presentation/hub/mobile_project_hub.h"
#include "features/mobile/presentation/hub/mobile_site_workflow.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/mobile_site_app_page.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/fake_clock.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::saveScreenshot;
using corvane::testing::saveScreenshotOver;
using corvane::testing::TestUser;
using corvane::testing::waitFor;
using corvane::testing::waitForDialog;

// Widgets released with deleteLater stay alive through a plain processEvents call, so their
// deletion events are sent explicitly. The second pass handles whatever those deletions and the
// first pass have queued.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A failed assertion here leaves only this helper, and the calling test goes on. Since the click
// is followed by settle(), the widget may already be deleted on return, so callers should not
// touch it again.
void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    settle();
}

// Runs the real site app page against the local backend, with a fresh user, workspace and project
// for each test. The zone, data folder and clock are members, so they are in place before SetUp
// runs and stay until after TearDown.
class MobileClientSubmissionsHubTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences are closed before the platform is initialised, so that an instance left open
        // earlier is not carried into this test.
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        // Registrations outlive a single test. They are emptied first, then only the hub and the
        // change control submissions are added, so the panel's content does not depend on which
        // tests ran before.
        clearMobileScreenRegistrations();
        clearMobileHubRegistrations();
        MobileProjectHub::registerAsSiteProjectHub();
        registerMobileChangeControlSubmissions();
        m_owner = m_fixture.createUser(QStringLiteral("submissions-site"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        m_project =
            m_fixture.createProject(m_workspace, QStringLiteral("Orchard Row"), Json{{"status", "Active"}});
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        m_client = std::make_unique<backend::SupabaseClient>(options);
        // The container works through m_client, which the fixture keeps alive for as long as the
        // container exists.
        corvane::testing::actAsWorkspaceMember(m_container, *m_client, m_owner,
                                               {m_workspace, QStringLiteral("Acme"), {}, {}});
        // A second client, signed in as the same user, serves code that reaches the backend
        // through the global accessor. Its ownership passes to that accessor, and TearDown clears
        // it by setting null.
        auto shared = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::callAs(*shared, m_owner.token);
        backend::setSupabase(std::move(shared));
        // The network is a fake that reports Wi-Fi, so the outcome does not depend on the
        // connection of the machine running the test.
        m_network->setKinds({ConnectionKind::Wifi});
        m_container.overrideWithValue(actions::connectivityProvider,
                                      std::shared_ptr<Connectivity>(m_network));
    }
    void TearDown() override {
        // The page refers to the container and may use the global client, so the widgets go first,
        // while both still exist.
        delete m_host;
        clearMobileScreenRegistrations();
        clearMobileHubRegistrations();
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    // The project's address opened in the site app, as the router does; its hub once it stops
    // being rebuilt.
    MobileProjectHub* openHub(QSize size) {
        // Called again within a test to reopen the hub from nothing. This destroys the previous
        // page, so every panel, row or hub pointer taken earlier is invalid afterwards.
        delete m_host;
        m_host = new QWidget();
        m_host->resize(size);
        auto* layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(0, 0, 0, 0);
        m_page = new MobileSiteAppPage(
            m_container, m_project, [](const QString&) {}, m_host);
        layout->addWidget(m_page);
        m_host->show();
        MobileProjectHub* hub = nullptr;
        // The wait's result is not checked here. The caller gets null if no hub was found, but a
        // hub that exists and never became visible is still returned.
        waitFor(
            [&] {
                hub = m_host->findChild<MobileProjectHub*>();
                return hub && hub->isVisible() && hub->workflow() && hub->workflow()->isVisible();
            },
            20000);
        if (hub) {
            // Waits for a quiet spell: the loop ends once a 150 ms wait brings no new rebuild.
            // With counts of 0, 2 and 2 at the start of successive rounds, it stops after the
            // third look. Starting at -1 forces at least one wait, and 40 rounds cap it at about
            // six seconds.
            QSignalSpy rebuilds(hub, &MobileProjectHub::rebuilt);
            int seen = -1;
            for (int round = 0; round < 40 && seen != int(rebuilds.size()); ++round) {
                seen = int(rebuilds.size());
                QTest::qWait(150);
            }
        }
        settle();
        return hub;
    }
    // Hidden panels are passed over, so null means that the user sees none, not that none exists.
    MobileClientSubmissionsPanel* shownPanel() const {
        for (auto* panel : m_host->findChildren<MobileClientSubmissionsPanel*>()) {
            if (panel->isVisible()) {
                return panel;
            }
        }
        return nullptr;
    }
    // The pointer is good only until the hub rebuilds. Tests that wait for a number of rows
    // therefore look the panel up again inside their own condition.
    MobileClientSubmissionsPanel* waitPanel() const {
        MobileClientSubmissionsPanel* panel = nullptr;
        waitFor([&] { return (panel = shownPanel()) != nullptr; }, 20000);
        return panel;
    }
    QStringList rowTitles(MobileClientSubmissionsPanel* panel) const {
        QStringList titles;
        for (MobileClientSubmissionRow* row : panel->rows()) {
            // Reads the full title, not the shortened lines drawn on screen, so the comparison
            // does not depend on the row's width.
            titles << row->findChild<MobileElidedText*>(QStringLiteral("mobile-client-submission-title"))
                          ->text();
        }
        return titles;
    }

    corvane::testing::ZoneScope m_zone{"Europe/London"};
    corvane::testing::TempAppData m_appData;
    // Fixed at a moment after the answers seeded below, so they lie in the past whatever the real
    // date.
    corvane::testing::FakeClock m_clock{DateTime::parse(QStringLiteral("2026-05-01T09:00:00")).value()};
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    QString m_project;
    std::unique_ptr<backend::SupabaseClient> m_client;
    ProviderContainer m_container;
    std::shared_ptr<FakeConnectivity> m_network = std::make_shared<FakeConnectivity>();
    // Owned by the fixture and deleted in TearDown or by the next openHub. The page is its child
    // and must not be deleted separately.
    QWidget* m_host = nullptr;
    MobileSiteAppPage* m_page = nullptr;
};

TEST_F(MobileClientSubmissionsHubTest, aTappedAnswerOpensItsScreenAndLeavesThePanel) {
    // The id is kept so that the test can later read this very record back from the database.
    const QString record =
        json::textOr(json::member(m_fixture.insert(QStringLiteral("project_action_items"),
                                                   Json{{"project_id", m_project.toStdString()},
                                                        {"title", "Door finish"},
                                                        {"category", "Action"},
                                                        {"client_responded_at", "2026-04-20T10:00:00Z"},
                                                        {"client_responder", "Ann Lee"},
                                                        {"client_status", "Needs clarification"}}),
                                  "id"));
    // Three lines answered by the same person within one minute, at 5, 30 and 59 seconds past
    // 09:00. They must appear as a single row of three items, although one is approved and two are
    // rejected.
    m_fixture.sql(QStringLiteral("INSERT INTO public.commercial_statements (project_id, statement_json) "
                                 "VALUES ($1::uuid, $2::jsonb) "
                                 "RETURNING project_id"),
                  {m_project,
                   json::dump(Json{{"variations",
                                    Json::array({Json{{"id", 1},
                                                      {"description", "Gate"},
                                                      {"client_status", "Approved"},
                                                      {"client_responder", "Bob Client"},
                                                      {"client_responded_at", "2026-04-21T09:00:05Z"}},
                                                 Json{{"id", 2},
                                                      {"description", "Kerb"},
                                                      {"client_status", "Rejected"},
                                                      {"client_responder", "Bob Client"},
                                                      {"client_responded_at", "2026-04-21T09:00:30Z"}},
                                                 Json{{"id", 3},
                                                      {"description", "Drain"},
                                                      {"client_status", "Rejected"},
                                                      {"client_responder", "Bob Client"},
                                                      {"client_responded_at", "2026-04-21T09:00:59Z"}}})}})});

    openHub({390, 844});
    MobileClientSubmissionsPanel* panel = waitPanel();
    ASSERT_NE(panel, nullptr);
    // The two answers come from different tables and need not arrive together. The condition also
    // refreshes the panel pointer, so the checks below use the panel that is on screen at that
    // moment.
    ASSERT_TRUE(waitFor([&] { return (panel = shownPanel()) && panel->rows().size() == 2; }, 20000));
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("mobile-client-submissions-count"))->text(),
              QStringLiteral("2 returned for review"));
    EXPECT_EQ(rowTitles(panel), (QStringList{"Commercial review (3 items)", "Door finish"}));
    MobileClientSubmissionRow* commercial = panel->rows().first();
    EXPECT_EQ(
        commercial->findChild<MobileElidedText*>(QStringLiteral("mobile-client-submission-kind"))->text(),
        QStringLiteral("Commercial review"));
    // The stored hour is shown as it is, without seconds. London is an hour ahead of UTC in April,
    // yet the label reads 09:00 and not 10:00.
    EXPECT_EQ(commercial->findChild<QLabel*>(QStringLiteral("mobile-client-submission-time"))->text(),
              QStringLiteral("21 Apr 09:00"));
    EXPECT_EQ(commercial->responderLabel()->text(), QStringLiteral("Returned by Bob Client"));
    // The grouped lines disagree, so the row carries a neutral status instead of any single line's
    // answer.
    EXPECT_EQ(commercial->submission().status, QStringLiteral("Client response"));
    saveScreenshot(m_host, QStringLiteral("mobile-client-submissions-hub-390x844"));

    click(commercial);
    ASSERT_TRUE(waitFor([&] { return m_page->state().openScreen == MobileSiteScreen::Variations; }));
    ASSERT_TRUE(waitFor(
        [&] {
            // One tap must mark all the lines behind the row, hence the count of three. A missing
            // or null review time is turned into an empty string and not counted. The database is
            // polled separately because an open screen does not prove that the write has arrived.
            return m_fixture.sqlValue(
                       QStringLiteral("SELECT count(*) FROM public.commercial_statements, "
                                      "jsonb_array_elements(statement_json->'variations') line WHERE "
                                      "project_id = $1::uuid "
                                      "AND coalesce(line->>'contractor_reviewed_at', '') <> ''"),
                       {m_project}) == QStringLiteral("3");
        },
        20000));

    // Reopening builds the page anew, so the missing row reflects what was saved and not just what
    // the old panel had removed.
    openHub({390, 844});
    ASSERT_TRUE(waitFor([&] { return (panel = shownPanel()) && panel->rows().size() == 1; }, 20000));
    EXPECT_EQ(rowTitles(panel), QStringList{"Door finish"});
    click(panel->rows().first());
    ASSERT_TRUE(waitFor([&] { return m_page->state().openScreen == MobileSiteScreen::SiteNotes; }));
    ASSERT_TRUE(waitFor(
        [&] {
            // An unreviewed record has null here, which the query turns into an empty string; the
            // wait ends when a time has been written.
            return !m_fixture
                        .sqlValue(QStringLiteral("SELECT coalesce(client_submission_reviewed_at::text, '') "
                                                 "FROM public.project_action_items "
                                                 "WHERE id = $1"),
                                  {record})
                        .isEmpty();
        },
        20000));

    MobileProjectHub* hub = openHub({390, 844});
    // Without this check the next line could pass merely because the hub never loaded and so had
    // no panel to show.
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(shownPanel(), nullptr);
}

// Submissions as the panel is handed them.
MobileClientSubmission submissionOf(const char* kind, const char* title, const char* responder,
                                    const char* status, const char* at, bool commercial = false,
                                    bool snag = false) {
    MobileClientSubmission made;
    made.kind = QString::fromUtf8(kind);
    made.title = QString::fromUtf8(title);
    made.responder = QString::fromUtf8(responder);
    made.status = QString::fromUtf8(status);
    // The time must be one that the parser accepts, as its result is taken without a check.
    made.respondedAt = DateTime::parse(QString::fromLatin1(at)).value();
    made.commercial = commercial;
    made.snag = snag;
    return made;
}

// The returned host has no parent and belongs to the caller; adding the content to its layout
// makes the host own that too. Margins of 16 on both sides leave 358 of the 390 pixels for the
// content.
QWidget* phoneHost(QWidget* content) {
    auto* host = new QWidget();
    // Without this the widget would not be sure to paint its palette colour, and screenshots could
    // lack the page background.
    host->setAutoFillBackground(true);
    QPalette palette = host->palette();
    palette.setColor(QPalette::Window, site_app_palette::page());
    host->setPalette(palette);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(content);
    // Takes up the spare height, so a panel with one row is not stretched down the whole screen.
    layout->addStretch(1);
    host->resize(390, 844);
    return host;
}

TEST(MobileClientSubmissionsPanelLook, rowsShowKindTimeTitleAndResponderAndTapThrough) {
    const corvane::testing::ZoneScope london("Europe/London");
    const QList<MobileClientSubmission> four{
        submissionOf("Commercial review", "Commercial review (3 items)", "Bob Client", "Client response",
                     "2026-04-21T09:00:05Z", true),
        submissionOf("Snag list", "Handover snag list - 03.05.25", "Ann Lee", "Signed off",
                     "2026-04-20T16:45:00Z", false, true),
        submissionOf("RFI review", "RFI review returned",
                     "Harbour Homes Developments Client Representative Team North", "Rejected",
                     "2026-04-19T08:10:00Z"),
        submissionOf("Client review",
                     "Door finish to the ground floor lobby and stair cores, with ironmongery to match the "
                     "upper floors",
                     "Client", "Further information", "2026-04-18T12:00:00Z"),
    };
    // The same checks run for a panel of one row and one of four, as the row count decides both
    // the heading text and which row is last.
    for (const QList<MobileClientSubmission>& shown : {four.mid(0, 1), four}) {
        auto opened = std::make_shared<QStringList>();
        auto* panel = new MobileClientSubmissionsPanel(
            shown, [opened](const MobileClientSubmission& one) { *opened << one.title; });
        std::unique_ptr<QWidget> host(phoneHost(panel));
        host->show();
        // Sizes mean nothing before the layout has run, so the last row must have a width before
        // any geometry is compared.
        ASSERT_TRUE(waitFor(
            [&] { return panel->rows().size() == shown.size() && panel->rows().last()->width() > 0; }));
        // The phone's width holds, whatever the texts.
        EXPECT_EQ(host->width(), 390);
        settle();
        EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("mobile-client-submissions-title"))->text(),
                  QStringLiteral("Client submissions"));
        EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("mobile-client-submissions-count"))->text(),
                  QString::number(shown.size()) + QStringLiteral(" returned for review"));
        for (MobileClientSubmissionRow* row : panel->rows()) {
            // Nothing runs past the row, the responder line is one line.
            EXPECT_LE(row->geometry().right(), panel->width()) << row->submission().title.toStdString();
            const QString responder = row->responderLabel()->text();
            EXPECT_TRUE(responder.startsWith(QStringLiteral("Returned by "))) << responder.toStdString();
            // Measures the text itself: a line that was merely clipped by its label would be wider
            // than the label and fail here.
            EXPECT_LE(row->responderLabel()->fontMetrics().horizontalAdvance(responder),
                      row->responderLabel()->width());
        }
        // The long client name in the third row must be cut with an ellipsis, while the short one
        // in the fourth stays whole. The fourth row's long title may take two lines, and only the
        // second ends in an ellipsis.
        if (shown.size() == 4) {
            EXPECT_TRUE(panel->rows()[2]->responderLabel()->text().endsWith(QStringLiteral("…")));
            EXPECT_EQ(panel->rows()[3]->responderLabel()->text(), QStringLiteral("Returned by Client"));
            const QStringList title =
                panel->rows()[3]
                    ->findChild<MobileElidedText*>(QStringLiteral("mobile-client-submission-title"))
                    ->shownLines();
            ASSERT_EQ(title.size(), 2);
            EXPECT_TRUE(title.last().endsWith(QStringLiteral("…"))) << title.last().toStdString();
        }
        saveScreenshot(host.get(),
                       QStringLiteral("mobile-client-submissions-panel-%1-rows").arg(shown.size()));
        click(panel->rows().last());
        // Comparing the whole list also proves that one tap calls the handler exactly once.
        EXPECT_EQ(*opened, QStringList{shown.last().title});
    }
}

// The result has two levels. The outer optional is empty until the dialog has been answered; the
// inner one is empty when it was closed without a choice. The arguments are held by value, so they
// last while the coroutine is suspended, but the context widget must outlive it.
QCoro::Task<void> choose(QWidget* context, std::vector<commercial::ProjectFinancialStatement> statements,
                         std::shared_ptr<std::optional<std::optional<QString>>> result) {
    QCoro::Task<std::optional<QString>> asking =
        chooseMobileFinancialStatement(context, std::move(statements));
    *result = co_await std::move(asking);
}

TEST(MobileFinancialStatementChooserLook, eachStatementIsAButtonWithItsValueAndCancelGivesNone) {
    commercial::ProjectFinancialStatement main;
    main.id = QStringLiteral("main-works");
    main.name = QStringLiteral("Main works");
    // This amount is a floating-point number and the other a whole one. Both must be shown with
    // grouped thousands and two decimals, so 250000 reads as 250,000.00.
    main.authorisedValue = 1234.56;
    commercial::ProjectFinancialStatement loi;
    loi.id = QStringLiteral("loi-works");
    loi.name = QStringLiteral("LOI works");
    loi.authorisedValue = qint64(250000);
    const std::vector<commercial::ProjectFinancialStatement> statements{main, loi};
    EXPECT_EQ(mobileFinancialStatementChoiceLabel(main), QStringLiteral("Main works — GBP 1,234.56"));
    EXPECT_EQ(mobileFinancialStatementChoiceLabel(loi), QStringLiteral("LOI works — GBP 250,000.00"));

    QWidget host;
    host.resize(390, 844);
    host.show();
    const struct {
        const char* name;
        std::function<void(QDialog*)> answer;
        std::optional<QString> expected;
    } cases[] = {
        {"second statement",
         [](QDialog* dialog) {
             // If there is no second button, value(1) gives null and click reports a failure,
             // where plain indexing would go out of range.
             click(dialog->findChildren<QPushButton*>(QStringLiteral("mobileFinancialStatementChoice"))
                       .value(1));
         },
         QStringLiteral("loi-works")},
        {"cancel",
         [](QDialog* dialog) {
             click(dialog->findChild<QPushButton*>(QStringLiteral("mobileFinancialStatementChooserCancel")));
         },
         std::nullopt},
        {"escape", [](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }, std::nullopt},
    };
    bool shot = false;
    for (const auto& one : cases) {
        // Each case needs a fresh result, or the wait for an answer would be satisfied by the one
        // before.
        auto result = std::make_shared<std::optional<std::optional<QString>>>();
        // The choice finishes only after the dialog is answered, and this same test has to answer
        // it. So the coroutine is started and left pending while the test goes on to find the
        // dialog.
        fireAndForget(choose(&host, statements, result));
        QDialog* dialog = waitForDialog(&host, "mobileFinancialStatementChooser");
        ASSERT_NE(dialog, nullptr) << one.name;
        const QList<QPushButton*> buttons =
            dialog->findChildren<QPushButton*>(QStringLiteral("mobileFinancialStatementChoice"));
        ASSERT_EQ(buttons.size(), 2) << one.name;
        EXPECT_EQ(buttons[0]->text(), QStringLiteral("Main works — GBP 1,234.56"));
        // The buttons get their final widths during layout, so equal width is waited for, not read
        // once. The lower bound of 200 stops two equally small, not yet laid out buttons from
        // passing.
        EXPECT_TRUE(
            waitFor([&] { return buttons[0]->width() == buttons[1]->width() && buttons[0]->width() > 200; }));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Choose financial statement"));
        if (!shot) {
            saveScreenshotOver(&host, dialog, QStringLiteral("mobile-financial-statement-chooser"));
            shot = true;
        }
        one.answer(dialog);
        ASSERT_TRUE(waitFor([&] { return result->has_value(); })) << one.name;
        // The first star follows the shared pointer and the second opens the outer optional. What
        // is left is compared with the expected id, or with no value for cancel and escape.
        EXPECT_EQ(**result, one.expected) << one.name;
        // Lets the closed dialog be deleted, so that the next round does not find it under the
        // same name.
        settle();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
