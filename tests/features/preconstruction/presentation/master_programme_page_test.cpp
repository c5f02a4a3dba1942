#include "features/preconstruction/presentation/master_programme/master_programme_date_button.h"
#include "features/preconstruction/presentation/master_programme/preconstruction_master_programme_page.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page.h"

#include "app_shell/router/app_redirect.h"
#include "app_shell/router/app_router.h"
#include "app_shell/router/app_routes.h"
#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace corvane::preconstruction {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::waitFor;
using corvane::testing::waitForDialog;
using corvane::testing::ZoneScope;

// The id joins the estimator and the received time, so two rows with the same pair share an id. An
// empty estimator leaves leadEstimator unset rather than set to an empty string, and that unset
// state is what the workload code reports as "Unallocated".
PreconstructionProgrammeRow rowWith(const QString& estimator, const QDateTime& received, const QDateTime& returnAt) {
    PreconstructionProgrammeRow row;
    row.id = estimator + received.toString();
    row.tenderName = QStringLiteral("Tender ") + estimator;
    if (!estimator.isEmpty()) {
        row.leadEstimator = estimator;
    }
    row.receivedAt = received;
    row.tenderReturnAt = returnAt;
    return row;
}

// Covers the rounding of money, the edges of the fourteen-day window and week steps across both
// clock changes.
TEST(MasterProgrammeTables, moneyDueCountsAndWeekArrows) {
    // The QDateTime values below are in local time, so the zone must be set before the first one
    // is built. The clock-change cases depend on London's rules.
    const ZoneScope london("Europe/London");
    // The unit is chosen from the unrounded amount. 999600 is below a million, so it becomes 999.6
    // thousand and rounds to "£1000k", not "£1.0m". In the same way 999.6 is below a thousand and
    // rounds to a plain "£1,000", with a separator.
    EXPECT_EQ(programmeMoney(999600), QStringLiteral("£1000k"));
    EXPECT_EQ(programmeMoney(999.6), QStringLiteral("£1,000"));
    // Millions keep one decimal and thousands keep none: 2.46 million gives 2.5m, while 250.4
    // thousand gives 250k.
    EXPECT_EQ(programmeMoney(2460000), QStringLiteral("£2.5m"));
    EXPECT_EQ(programmeMoney(250400), QStringLiteral("£250k"));
    EXPECT_EQ(programmeMoney(950), QStringLiteral("£950"));
    EXPECT_EQ(programmeMoney(0), QStringLiteral("£0"));

    // The clock is set to mid-afternoon on purpose. Row A fell due at midnight that morning, so it
    // counts only if the window opens at the start of the day and not at the current time.
    const QDateTime now(QDate(2026, 3, 10), QTime(15, 0));
    const QDate today = now.date();
    const QList<PreconstructionProgrammeRow> rows{
        rowWith(QStringLiteral("A"), now.addDays(-30), QDateTime(today, QTime(0, 0))),              // start of today: due
        rowWith(QStringLiteral("B"), now.addDays(-30), QDateTime(today.addDays(-1), QTime(23, 59))), // yesterday: not
        rowWith(QStringLiteral("C"), now.addDays(-30), QDateTime(today.addDays(14), QTime(0, 0))),  // start of day 14: due
        rowWith(QStringLiteral("D"), now.addDays(-30), QDateTime(today.addDays(14), QTime(0, 1))),  // after it: not
    };
    // A and C count. The window runs from 10 March 00:00 to 24 March 00:00 with both ends
    // included, so D misses it by one minute and B, at 23:59 on the 9th, falls just before it.
    EXPECT_EQ(dueWithinFourteenDays(rows, now), 2);

    // The clocks go forward on 29 Mar 2026: a week on and back is the same Monday at midnight.
    const QDateTime monday(QDate(2026, 3, 23), QTime(0, 0));
    // This week has only 167 hours. Adding 7 × 24 hours to Monday 23 March 00:00 would land on 30
    // March at 01:00, so the shift must count calendar days.
    const QDateTime next = shiftedWindowStart(monday, 1);
    EXPECT_EQ(next, QDateTime(QDate(2026, 3, 30), QTime(0, 0)));
    EXPECT_EQ(shiftedWindowStart(next, -1), monday);
    // The autumn case runs the other way. The clocks go back on 25 October 2026, so taking 168
    // hours from the 26th at midnight would give 01:00 on the 19th.
    EXPECT_EQ(shiftedWindowStart(QDateTime(QDate(2026, 10, 26), QTime(0, 0)), -1), QDateTime(QDate(2026, 10, 19), QTime(0, 0)));
}

// Covers how estimator names are grouped, how bars are placed on the strip, and the search,
// duration and summary helpers.
TEST(MasterProgrammeTables, workloadNamesAndBars) {
    const ZoneScope london("Europe/London");
    const QDateTime start(QDate(2026, 3, 2), QTime(0, 0));
    const QList<PreconstructionProgrammeRow> rows{
        rowWith(QStringLiteral("ann"), start, start.addDays(10)),
        rowWith(QStringLiteral("Ann"), start, start.addDays(10)),
        rowWith(QString(), start, start.addDays(3)),
    };
    // Names that differ only in case stay as separate entries here. "Unallocated" comes last; a
    // plain sort by character code would place it before "ann".
    EXPECT_EQ(workloadEstimatorNames(rows), (QStringList{QStringLiteral("Ann"), QStringLiteral("ann"), QStringLiteral("Unallocated")}));
    QList<std::optional<QString>> names;
    for (const auto& row : rows) {
        names << row.leadEstimator;
    }
    // Unlike the name list, colours ignore case, so both spellings of one estimator are drawn
    // alike. The unset third name goes in as an empty optional.
    const auto colours = estimatorColourAssignments(names, 9);
    EXPECT_EQ(estimatorColourFor(QStringLiteral("Ann"), colours), estimatorColourFor(QStringLiteral("ann"), colours));
    // The weekly count ignores case too: asking for "Ann" finds both the "ann" and the "Ann" row.
    // The unallocated row is left out.
    EXPECT_EQ(estimatorTenderCountForWeek(rows, QStringLiteral("Ann"), start), 2);

    // Bars over a 700 px strip: 10 px a day.
    EXPECT_FALSE(ganttBarSpan(start.addDays(-20), start.addDays(-1), start, 700));
    // The strip covers 70 days, from day 0 up to but not including day 70, so a tender received
    // exactly on day 70 has no bar. No bar is an empty optional, not a span of zero width.
    EXPECT_FALSE(ganttBarSpan(start.addDays(70), start.addDays(80), start, 700));
    // Whole 24-hour days: with no clock change in the window, a tender running through it fills the strip.
    const QDateTime summer(QDate(2026, 5, 4), QTime(0, 0));
    // Both ends are clamped to the strip: day -20 becomes 0 and day 100 becomes 70, giving left 0
    // and width 700.
    EXPECT_EQ(ganttBarSpan(summer.addDays(-20), summer.addDays(100), summer, 700), (GanttSpan{0, 700}));
    // At 70 px for 70 days, one day is 1 px. A tender lasting one hour would be far thinner than a
    // pixel, so a minimum width keeps it visible, and its left edge still sits on day 5.
    const auto sameDay = ganttBarSpan(start.addDays(5).addSecs(9 * 3600), start.addDays(5).addSecs(10 * 3600), start, 70);
    ASSERT_TRUE(sameDay);
    EXPECT_EQ(sameDay->left, 5);
    EXPECT_GE(sameDay->width, 5);
    // The return day is drawn in full. Days 3 to 9 make seven days, so the width is 70 px and not
    // the 60 px that plain subtraction would give.
    EXPECT_EQ(ganttBarSpan(start.addDays(3), start.addDays(9), start, 700), (GanttSpan{30, 70}));

    // The search also finds the account manager the rows do not show; blanks show everything.
    QList<PreconstructionProgrammeRow> searched = rows;
    // Only the unallocated row gets an account manager and only the first gets a scope, so each
    // hit below can come from just one field.
    searched[2].accountManager = QStringLiteral("Priya Shah");
    searched[0].scopeSummary = QStringLiteral("Roof works");
    EXPECT_EQ(visibleProgrammeRows(searched, QStringLiteral("  PRIYA ")).size(), 1);
    EXPECT_EQ(visibleProgrammeRows(searched, QStringLiteral("roof")).size(), 1);
    EXPECT_EQ(visibleProgrammeRows(searched, QStringLiteral("ANN")).size(), 2);
    // The query is trimmed before it is tested for being empty, so a search of spaces alone keeps
    // all three rows.
    EXPECT_EQ(visibleProgrammeRows(searched, QStringLiteral("   ")).size(), 3);
    EXPECT_TRUE(visibleProgrammeRows(searched, QStringLiteral("zzz")).isEmpty());

    // Text that is not a whole number falls back to 4 weeks and is not rounded to 2 or 3. Whole
    // numbers are limited to 1 to 26, so 0 gives 1 and 52 gives 26, and surrounding spaces are
    // ignored.
    EXPECT_EQ(programmeDurationFromText(QStringLiteral("2.5")), 4);
    EXPECT_EQ(programmeDurationFromText(QStringLiteral("0")), 1);
    EXPECT_EQ(programmeDurationFromText(QStringLiteral("52")), 26);
    EXPECT_EQ(programmeDurationFromText(QStringLiteral(" 6 ")), 6);
    // Unset values are written out in words instead of being dropped. The live edit test expects
    // this same sentence in the stored tender event, so a change of wording affects both tests.
    EXPECT_EQ(programmeEditSummary(std::nullopt, QDate(2026, 3, 20), 4, std::nullopt, QDate(2026, 6, 1)),
              QStringLiteral("Pre-construction programme updated. Estimator unallocated; tender return 20 Mar 2026; duration 4 weeks; "
                             "proposed SOS not set; proposed H/O 1 Jun 2026."));
}

// A missing label reads as an empty string, so a comparison with real text fails cleanly instead
// of crashing. It also means that an empty result does not prove the label is there.
QString labelText(QWidget* root, const char* name) {
    auto* label = root->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

// Returns null when no button has that name. Steps that follow a move of the window therefore poll
// for the button before they click it.
QPushButton* button(QWidget* root, const char* name) {
    return root->findChild<QPushButton*>(QString::fromLatin1(name));
}

// Counts every matching widget in the object tree, shown or not, so a count that depends on a
// rebuild is usually polled until it settles.
int rowCount(QWidget* root) {
    return int(root->findChildren<QWidget*>(QStringLiteral("programmeRow")).size());
}

// Without a workspace: the actions that need one are off, the metrics are zero and the table is empty.
TEST(MasterProgrammePage, withoutAWorkspaceTheActionsAreOffAndTheCountsZero) {
    ProviderContainer container;
    container.overrideWithValue(workspaces::activeWorkspaceProvider, std::optional<workspaces::Workspace>());
    container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>());
    PreconstructionMasterProgrammePage page(container, nullptr, {});
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1280, 900);
    page.show();
    // The empty-table label shows that the body has been built. The checks below read the widgets
    // once, without polling, so they must come after this wait.
    ASSERT_TRUE(waitFor([&] { return page.findChild<QLabel*>(QStringLiteral("programmeEmpty")) != nullptr; }));
    EXPECT_FALSE(button(&page, "programmeAddTender")->isEnabled());
    EXPECT_FALSE(button(&page, "programmePdf")->isEnabled());
    EXPECT_FALSE(button(&page, "programmeRefresh")->isEnabled());
    // Team access stays available because, unlike adding, refreshing and the PDF, it is not tied
    // to an active workspace.
    EXPECT_TRUE(button(&page, "programmeTeamAccess")->isEnabled());
    EXPECT_EQ(labelText(&page, "metricLiveTenders"), QStringLiteral("0"));
    EXPECT_EQ(labelText(&page, "metricDueSoon"), QStringLiteral("0"));
    EXPECT_EQ(labelText(&page, "metricPipelineValue"), QStringLiteral("£0"));
    EXPECT_EQ(labelText(&page, "metricUnallocated"), QStringLiteral("0"));
    EXPECT_TRUE(page.findChildren<QWidget*>(QStringLiteral("workloadLine")).isEmpty());
    EXPECT_EQ(labelText(&page, "programmeEmpty"), QStringLiteral("No live tenders match this view."));
    corvane::testing::saveScreenshot(&page, QStringLiteral("master-programme-no-workspace"));
}

// A backend that cannot be reached: the error panel in place of the body.
TEST(MasterProgrammePage, aLoadFailureShowsTheErrorInRed) {
    backend::SupabaseClientOptions options;
    // A loopback port on which no service is expected to listen, so the request fails at the
    // connection without leaving the machine.
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.anonKey = QStringLiteral("anon");
    // The container is given a plain pointer to this client. Declaring the client first means it
    // is destroyed last, after the page and the container that use it.
    backend::SupabaseClient unreachable(options);
    ProviderContainer container;
    container.overrideWithValue(auth::supabaseProvider, &unreachable);
    container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(QStringLiteral("someone")));
    // An active workspace is needed here. Without one the page shows its empty state, as in the
    // test above, and the load error would not appear.
    container.overrideWithValue(workspaces::activeWorkspaceProvider,
                                std::optional<workspaces::Workspace>(workspaces::Workspace{QStringLiteral("00000000-0000-0000-0000-000000000001"), QStringLiteral("Gone Co")}));
    container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>());
    PreconstructionMasterProgrammePage page(container, nullptr, {});
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1280, 700);
    page.show();
    ASSERT_TRUE(waitFor([&] { return page.findChild<QLabel*>(QStringLiteral("programmeError")) != nullptr; }, 20000));
    const QString text = labelText(&page, "programmeError");
    EXPECT_TRUE(text.startsWith(QStringLiteral("The pre-construction programme could not be loaded. "))) << text.toStdString();
    // The text must be longer than the fixed opening, which shows that a reason has been added
    // after it.
    EXPECT_GT(text.size(), QStringLiteral("The pre-construction programme could not be loaded. ").size());
    EXPECT_TRUE(page.findChild<QLabel*>(QStringLiteral("programmeError"))->styleSheet().contains(QStringLiteral("#B42318")));
    // The search field belongs to the body, so its absence shows that the error replaced the body
    // and was not placed above it. Refresh stays enabled so that the user can try again.
    EXPECT_FALSE(page.findChild<QLineEdit*>(QStringLiteral("programmeSearch")));
    EXPECT_TRUE(button(&page, "programmeRefresh")->isEnabled());
    corvane::testing::saveScreenshot(&page, QStringLiteral("master-programme-load-failed"));
}

// Runs the page against the test backend. GoogleTest builds a new fixture object for each test, so
// every test starts with its own owner and workspace.
class LiveMasterProgramme : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig config = appConfig();
        // The application config is shared by the whole process. The copy is taken before any
        // field changes so that TearDown can put back the exact earlier values for tests that run
        // later.
        m_savedConfig = config;
        config.supabaseUrl = corvane::testing::BackendEnvironment::get().url;
        config.supabaseAnonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
        setAppConfig(config);
        m_client = clientFor(m_owner);
    }
    void TearDown() override { setAppConfig(m_savedConfig); }

    // Each client carries one user's token, which lets a test load the page with another member's
    // rights. The caller owns the result and must keep it alive for as long as the container and
    // page use it, since open() passes on only a raw pointer.
    std::unique_ptr<backend::SupabaseClient> clientFor(const corvane::testing::TestUser& user) const {
        backend::SupabaseClientOptions options;
        options.url = QUrl(corvane::testing::BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
        auto client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::callAs(*client, user.token);
        return client;
    }

    // Works on a copy of the columns and sets the workspace last, so the tender always lands in
    // the fixture's workspace. Returns the id of the new row.
    QString insertTender(const Json& columns) {
        Json row = columns;
        row["workspace_id"] = m_workspaceId.toStdString();
        return json::textOr(json::member(m_fixture.insert(QStringLiteral("intelligence_tenders"), row), "id"));
    }

    // Reads through the fixture and not through the page's client, so it shows what is stored and
    // not what the page believes it saved. The row must exist.
    Json tenderRow(const QString& id) const {
        return m_fixture.sql(QStringLiteral("select * from intelligence_tenders where id = $1"), {id}).at(0);
    }

    // The page as a user reaches it: the pre-construction page, then its "Master Programme".
    std::unique_ptr<QWidget> open(ProviderContainer& container, AppRouter& router, backend::SupabaseClient* client) {
        // All overrides are in place before the router builds a page, so the first load already
        // uses them. The user id is the owner's whichever client is passed; the token inside the
        // client is what differs between tests.
        container.overrideWithValue(auth::supabaseProvider, client);
        container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(m_owner.id));
        container.overrideWithValue(workspaces::activeWorkspaceProvider,
                                    std::optional<workspaces::Workspace>(workspaces::Workspace{m_workspaceId, QStringLiteral("Programme Co")}));
        container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>());
        router.setContainer(&container);
        router.go(QStringLiteral("/pre-construction"));
        std::unique_ptr<QWidget> pipeline(router.buildPage(0, nullptr));
        pipeline->resize(1280, 900);
        pipeline->show();
        // The button stands over the tender lists, not the leads the page opens on.
        QPushButton* tenders = nullptr;
        // Several segments share this object name, so the right one is found by its text and by
        // being visible. The pointer stays null if the wait runs out.
        EXPECT_TRUE(waitFor([&] {
            for (QPushButton* segment : pipeline->findChildren<QPushButton*>(QStringLiteral("sectionSegment"))) {
                if (segment->isVisible() && segment->text().contains(QStringLiteral("Tenders"))) {
                    tenders = segment;
                }
            }
            return tenders != nullptr;
        }, 15000));
        // EXPECT is used in this function because GoogleTest's ASSERT macros need a function that
        // returns void. Execution goes on after a failed wait, hence the null test.
        if (tenders) {
            QTest::mouseClick(tenders, Qt::LeftButton);
        }
        EXPECT_TRUE(waitFor([&] {
            auto* programme = pipeline->findChild<QPushButton*>(QStringLiteral("preconstructionMasterProgramme"));
            return programme && programme->isVisible();
        }, 15000));
        QTest::mouseClick(pipeline->findChild<QPushButton*>(QStringLiteral("preconstructionMasterProgramme")), Qt::LeftButton);
        // The location is read straight after the click, so navigation has to happen inside the
        // click handler. The router builds the next page from this location.
        EXPECT_EQ(router.location(), QStringLiteral("/pre-construction/master-programme"));
        std::unique_ptr<QWidget> page(router.buildPage(0, nullptr));
        EXPECT_TRUE(qobject_cast<PreconstructionMasterProgrammePage*>(page.get()));
        CorvaneTheme::apply(page.get(), CorvaneTheme::dark());
        page->resize(1400, 1000);
        page->show();
        // The metric label appears once the body is built. Tests still wait for the rows or the
        // empty label that they need.
        EXPECT_TRUE(waitFor([&] { return page->findChild<QLabel*>(QStringLiteral("metricLiveTenders")) != nullptr; }, 15000));
        return page;
    }

    // The lambda holds its own copy of the context, so the redirect still works after this
    // function has returned. The context describes a signed-in owner.
    AppRouter makeRouter() const {
        RedirectContext context;
        context.signedIn = true;
        context.email = m_owner.email;
        return AppRouter(appRoutes(), [context](const RouteState& state) { return appRedirect(state, context); });
    }

    // Rows share one object name and are told apart by their tenderId property. Null means that
    // the tender is not listed. A row found earlier may have been replaced by a rebuild, so look
    // it up again after the page changes.
    QWidget* rowOf(QWidget* page, const QString& id) {
        for (QWidget* row : page->findChildren<QWidget*>(QStringLiteral("programmeRow"))) {
            if (row->property("tenderId").toString() == id) {
                return row;
            }
        }
        return nullptr;
    }

    // Declaration order matters: members are initialised from top to bottom, the owner is created
    // through the fixture, and the workspace needs both.
    corvane::testing::BackendFixture m_fixture;
    corvane::testing::TestUser m_owner = m_fixture.createUser(QStringLiteral("programme-owner"));
    QString m_workspaceId = m_fixture.createWorkspace(m_owner, QStringLiteral("Programme Co"));
    std::unique_ptr<backend::SupabaseClient> m_client;
    AppConfig m_savedConfig;
};

// A dialog may be deleted when it closes, so it is watched through a QPointer, which turns null at
// that moment. Either gone or hidden counts as closed. A failed ASSERT here leaves only this
// helper, not the calling test.
void confirmDialog(QDialog* dialog, const char* name) {
    QPointer<QDialog> watched(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !watched || !watched->isVisible(); }));
}

// Walks one workspace through the whole page: metrics, PDF, search, window moves, adding, editing
// and archiving.
TEST_F(LiveMasterProgramme, rowsSearchAddEditAndArchiveThroughTheBackend) {
    const ZoneScope london("Europe/London");
    // The page measures against the real clock, so the tender dates are set relative to now: a
    // return in 5 days is due soon and one in 30 days is not.
    const QDateTime now = QDateTime::currentDateTime();
    const QString soon = insertTender(Json{{"tender_name", "Harbour Library"}, {"client_name", "Harbour Council"}, {"status", "estimating"},
                                           {"tender_value", 1250000}, {"lead_estimator_name", "Erin Estimator"},
                                           {"received_at", now.addDays(-10).toUTC().toString(Qt::ISODate).toStdString()},
                                           {"tender_return_at", now.addDays(5).toUTC().toString(Qt::ISODate).toStdString()}});
    const QString later = insertTender(Json{{"tender_name", "Mill Lane Homes"}, {"client_name", "Mill Homes"}, {"status", "received"},
                                            {"tender_value", 480000},
                                            {"received_at", now.addDays(-3).toUTC().toString(Qt::ISODate).toStdString()},
                                            {"tender_return_at", now.addDays(30).toUTC().toString(Qt::ISODate).toStdString()},
                                            {"workflow_exceptions", Json{{"preconstruction_programme_scope", "TBC"}}}});
    ProviderContainer container;
    AppRouter router = makeRouter();
    auto page = open(container, router, m_client.get());
    ASSERT_TRUE(waitFor([&] { return rowCount(page.get()) == 2; }, 15000));
    EXPECT_EQ(labelText(page.get(), "metricLiveTenders"), QStringLiteral("2"));
    EXPECT_EQ(labelText(page.get(), "metricDueSoon"), QStringLiteral("1"));
    // 1,250,000 + 480,000 = 1,730,000, shown as £1.7m. Only the second tender lacks an estimator,
    // so one is unallocated and the workload has two lines, one for the named estimator and one
    // for the rest.
    EXPECT_EQ(labelText(page.get(), "metricPipelineValue"), QStringLiteral("£1.7m"));
    EXPECT_EQ(labelText(page.get(), "metricUnallocated"), QStringLiteral("1"));
    EXPECT_EQ(page->findChildren<QWidget*>(QStringLiteral("workloadLine")).size(), 2);
    const auto weeks = page->findChildren<QLabel*>(QStringLiteral("programmeWeekLabel"));
    // Ten weekly labels match the 70 days that the bar calculation spreads over the strip.
    ASSERT_EQ(weeks.size(), 10);
    corvane::testing::saveScreenshot(page.get(), QStringLiteral("master-programme-rows"));

    // "Programme PDF": the button waits while the document is built, then the save offers today's file.
    {
        corvane::testing::InstalledDialogs restore;
        auto saves = corvane::testing::FakeFileSaveDialog::install();
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("programme.pdf"));
        // The answer is set before the click, so the save request gets a path at once and no real
        // dialog holds up the test.
        saves->answer(target);
        QPushButton* pdf = button(page.get(), "programmePdf");
        QTest::mouseClick(pdf, Qt::LeftButton);
        // Checked with no wait after the click, so the handler itself must disable the button
        // before the slow build starts. That also stops a second click from starting another
        // build.
        EXPECT_FALSE(pdf->isEnabled());
        EXPECT_TRUE(pdf->text().endsWith(QStringLiteral("Building PDF…")));
        ASSERT_TRUE(waitFor([&] { return pdf->isEnabled(); }, 60000)) << corvane::testing::snackBarText(page.get()).toStdString();
        EXPECT_TRUE(pdf->text().endsWith(QStringLiteral("Programme PDF")));
        ASSERT_EQ(saves->requests().size(), 1u) << corvane::testing::snackBarText(page.get()).toStdString();
        EXPECT_EQ(saves->requests()[0].suggestedName,
                  QStringLiteral("preconstruction-master-programme-") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".pdf"));
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // PDF files open with this marker, so the check proves that a document was written and not
        // an empty or partial placeholder.
        EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
    }

    // A search matching nothing empties the table only.
    auto* search = page->findChild<QLineEdit*>(QStringLiteral("programmeSearch"));
    QTest::keyClicks(search, QStringLiteral("zzz"));
    ASSERT_TRUE(waitFor([&] { return page->findChild<QLabel*>(QStringLiteral("programmeEmpty")) != nullptr; }));
    EXPECT_EQ(rowCount(page.get()), 0);
    // The metrics describe all live tenders and not the filtered table, so they stay at 2 while no
    // rows are shown.
    EXPECT_EQ(labelText(page.get(), "metricLiveTenders"), QStringLiteral("2"));
    corvane::testing::saveScreenshot(page.get(), QStringLiteral("master-programme-search-empty"));
    search->clear();
    ASSERT_TRUE(waitFor([&] { return rowCount(page.get()) == 2; }));

    // Week arrows there and back; a Thursday picked starts on its Monday.
    auto* programmePage = qobject_cast<PreconstructionMasterProgrammePage*>(page.get());
    // The starting window is kept for comparison, because it depends on the day the test runs.
    // "This week" must return to the same value later.
    const QDateTime first = programmePage->windowStart();
    QTest::mouseClick(button(page.get(), "programmeNextWeek"), Qt::LeftButton);
    // Waits for the button as well as the new date, because the next step clicks that button and a
    // rebuild may have replaced it.
    ASSERT_TRUE(waitFor([&] { return button(page.get(), "programmePreviousWeek") != nullptr && programmePage->windowStart() == first.addDays(7); }));
    QTest::mouseClick(button(page.get(), "programmePreviousWeek"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return programmePage->windowStart() == first; }));
    ASSERT_TRUE(waitFor([&] { return button(page.get(), "programmeWindowStart") != nullptr; }));
    QTest::mouseClick(button(page.get(), "programmeWindowStart"), Qt::LeftButton);
    QDialog* picker = waitForDialog(page.get(), "corvaneDatePicker");
    ASSERT_TRUE(picker);
    picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))->setSelectedDate(QDate(2026, 4, 9));
    picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm"))->click();
    ASSERT_TRUE(waitFor([&] { return programmePage->windowStart() == QDateTime(QDate(2026, 4, 6), QTime(0, 0)); }));
    ASSERT_TRUE(waitFor([&] { return button(page.get(), "programmeThisWeek") != nullptr; }));
    QTest::mouseClick(button(page.get(), "programmeThisWeek"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return programmePage->windowStart() == first && rowCount(page.get()) == 2; }));

    // Add: refused value first, then a real one that appears after the reload.
    QTest::mouseClick(button(page.get(), "programmeAddTender"), Qt::LeftButton);
    QDialog* add = waitForDialog(page.get(), "addProgrammeTenderDialog");
    ASSERT_TRUE(add);
    QTest::keyClicks(add->findChild<QLineEdit*>(QStringLiteral("programmeTenderName")), QStringLiteral("Canal Offices"));
    QTest::keyClicks(add->findChild<QLineEdit*>(QStringLiteral("programmeTenderClient")), QStringLiteral("Canal Estates"));
    // Many number parsers accept "NaN" as a number, so parsing alone is not enough: the value must
    // also be refused for not being finite.
    QTest::keyClicks(add->findChild<QLineEdit*>(QStringLiteral("programmeTenderValue")), QStringLiteral("NaN"));
    corvane::testing::saveScreenshotOver(page.get(), add, QStringLiteral("master-programme-add-dialog"));
    // The dialog closes first and the refusal then appears as a snack bar on the page. The form
    // therefore has to be opened and filled in again for each attempt.
    confirmDialog(add, "programmeAddConfirm");
    ASSERT_TRUE(waitFor([&] { return corvane::testing::snackBarText(page.get()) == QStringLiteral("Enter a project name, client and valid tender value."); }));
    corvane::testing::saveScreenshot(page.get(), QStringLiteral("master-programme-add-refused"));
    QTest::mouseClick(button(page.get(), "programmeAddTender"), Qt::LeftButton);
    add = waitForDialog(page.get(), "addProgrammeTenderDialog");
    ASSERT_TRUE(add);
    QTest::keyClicks(add->findChild<QLineEdit*>(QStringLiteral("programmeTenderName")), QStringLiteral("Canal Offices"));
    QTest::keyClicks(add->findChild<QLineEdit*>(QStringLiteral("programmeTenderClient")), QStringLiteral("Canal Estates"));
    QTest::keyClicks(add->findChild<QLineEdit*>(QStringLiteral("programmeTenderValue")), QStringLiteral("1000"));
    // The dates are set directly on the buttons, which skips the calendar. Handover on 9 June is
    // one day before the start on 10 June, the smallest gap that must be refused.
    add->findChild<ProgrammeDateButton*>(QStringLiteral("programmeTenderSos"))->setValue(QDate(2027, 6, 10));
    add->findChild<ProgrammeDateButton*>(QStringLiteral("programmeTenderHo"))->setValue(QDate(2027, 6, 9));
    confirmDialog(add, "programmeAddConfirm");
    ASSERT_TRUE(waitFor([&] { return corvane::testing::snackBarText(page.get()) == QStringLiteral("Anticipated H/O cannot be before anticipated SOS."); }));
    QTest::mouseClick(button(page.get(), "programmeAddTender"), Qt::LeftButton);
    add = waitForDialog(page.get(), "addProgrammeTenderDialog");
    ASSERT_TRUE(add);
    QTest::keyClicks(add->findChild<QLineEdit*>(QStringLiteral("programmeTenderName")), QStringLiteral("Canal Offices"));
    QTest::keyClicks(add->findChild<QLineEdit*>(QStringLiteral("programmeTenderClient")), QStringLiteral("Canal Estates"));
    // The pound sign and the commas are accepted as typed; the stored number checked below is
    // 1250000.
    QTest::keyClicks(add->findChild<QLineEdit*>(QStringLiteral("programmeTenderValue")), QStringLiteral("£1,250,000"));
    confirmDialog(add, "programmeAddConfirm");
    ASSERT_TRUE(waitFor([&] { return corvane::testing::snackBarText(page.get()) == QStringLiteral("Canal Offices added to the tender programme."); }, 15000));
    // The count is read without polling, so the list must already be reloaded when the success
    // message appears.
    EXPECT_EQ(rowCount(page.get()), 3);
    const Json added = m_fixture.sql(QStringLiteral("select * from intelligence_tenders where tender_name = 'Canal Offices'")).at(0);
    EXPECT_EQ(json::member(added, "tender_value").get<double>(), 1250000);
    EXPECT_EQ(json::textOr(json::member(added, "status")), QStringLiteral("received"));

    // Edit the TBC-scoped tender; a step status written after the page loaded survives.
    m_fixture.sql(QStringLiteral("update intelligence_tenders set workflow_exceptions = workflow_exceptions || '{\"site_visit\": \"completed\"}'::jsonb where id = $1 returning id"),
                  {later});
    QWidget* row = rowOf(page.get(), later);
    ASSERT_TRUE(row);
    // A handover before the start is refused after closing and writes nothing.
    QTest::mouseClick(row->findChild<QToolButton*>(QStringLiteral("programmeEditRow")), Qt::LeftButton);
    QDialog* refused = waitForDialog(page.get(), "editProgrammeDialog");
    ASSERT_TRUE(refused);
    refused->findChild<ProgrammeDateButton*>(QStringLiteral("programmeEditSos"))->setValue(QDate(2026, 6, 10));
    refused->findChild<ProgrammeDateButton*>(QStringLiteral("programmeEditHo"))->setValue(QDate(2026, 6, 1));
    confirmDialog(refused, "programmeEditConfirm");
    ASSERT_TRUE(waitFor([&] { return corvane::testing::snackBarText(page.get()) == QStringLiteral("Proposed handover cannot be before Start on Site."); }));
    corvane::testing::saveScreenshot(page.get(), QStringLiteral("master-programme-edit-refused"));
    // The start date is still null, which shows that the refused edit did not save even the half
    // that was valid.
    EXPECT_TRUE(json::member(tenderRow(later), "proposed_start_date").is_null());
    // The row is looked up again because the earlier pointer may belong to a widget that has since
    // been replaced.
    row = rowOf(page.get(), later);
    ASSERT_TRUE(row);
    QTest::mouseClick(row->findChild<QToolButton*>(QStringLiteral("programmeEditRow")), Qt::LeftButton);
    QDialog* edit = waitForDialog(page.get(), "editProgrammeDialog");
    ASSERT_TRUE(edit);
    // The stored scope "TBC" is treated as a placeholder and shown as an empty field. Saving that
    // empty field later removes the key altogether.
    EXPECT_EQ(edit->findChild<QPlainTextEdit*>(QStringLiteral("programmeEditScope"))->toPlainText(), QString());
    EXPECT_EQ(edit->findChild<QComboBox*>(QStringLiteral("programmeEditEstimator"))->currentText(), QStringLiteral("Unallocated"));
    // The estimator named on the other tender is only text on that row and does not make anyone
    // available to choose here.
    EXPECT_TRUE(edit->findChild<QLabel*>(QStringLiteral("programmeEditNoEstimators")));
    auto* duration = edit->findChild<QLineEdit*>(QStringLiteral("programmeEditDuration"));
    // The field already holds a value. Selecting it makes the typed text replace that value
    // instead of being added to it.
    duration->selectAll();
    QTest::keyClicks(duration, QStringLiteral("2.5"));
    auto* returnButton = edit->findChild<QPushButton*>(QStringLiteral("programmeEditReturn"));
    QTest::mouseClick(returnButton, Qt::LeftButton);
    // The picker is opened from the edit dialog, so it is searched for under that dialog and not
    // under the page.
    picker = waitForDialog(edit, "corvaneDatePicker");
    ASSERT_TRUE(picker);
    picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))->setSelectedDate(QDate(2026, 3, 20));
    picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm"))->click();
    ASSERT_TRUE(waitFor([&] { return returnButton->text().contains(QStringLiteral("20 Mar 2026")); }));
    // Only the handover is set this time. The order check needs both dates, so a handover without
    // a start is accepted.
    edit->findChild<ProgrammeDateButton*>(QStringLiteral("programmeEditHo"))->setValue(QDate(2026, 6, 1));
    corvane::testing::saveScreenshotOver(page.get(), edit, QStringLiteral("master-programme-edit-dialog"));
    confirmDialog(edit, "programmeEditConfirm");
    ASSERT_TRUE(waitFor([&] {
        return corvane::testing::snackBarText(page.get()) == QStringLiteral("Programme and tender return date updated across Pre-construction.");
    }, 15000));
    const Json edited = tenderRow(later);
    const Json workflow = json::member(edited, "workflow_exceptions");
    EXPECT_EQ(json::textOr(json::member(workflow, "preconstruction_programme_duration_weeks")), QStringLiteral("4"));
    // The site visit was written straight to the database after the page had loaded, so the page's
    // own copy lacked it. Saving that whole copy back would have erased it; the edit must merge
    // its own keys into the stored object.
    EXPECT_EQ(json::textOr(json::member(workflow, "site_visit")), QStringLiteral("completed"));
    EXPECT_FALSE(workflow.contains("preconstruction_programme_scope"));
    EXPECT_EQ(json::textOr(json::member(edited, "proposed_handover_date")).left(10), QStringLiteral("2026-06-01"));
    const Json events = m_fixture.sql(QStringLiteral("select summary from intelligence_tender_events where tender_id = $1 and event_type = 'preconstruction_programme_updated'"),
                                      {later});
    // Exactly one event also shows that the refused edit left none behind.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(json::textOr(json::member(events.at(0), "summary")),
              QStringLiteral("Pre-construction programme updated. Estimator unallocated; tender return 20 Mar 2026; duration 4 weeks; "
                             "proposed SOS not set; proposed H/O 1 Jun 2026."));

    // Archive withdrawn with an empty note.
    ASSERT_TRUE(waitFor([&] { return rowOf(page.get(), soon) != nullptr; }));
    QTest::mouseClick(rowOf(page.get(), soon)->findChild<QToolButton*>(QStringLiteral("programmeArchiveRow")), Qt::LeftButton);
    QDialog* archive = waitForDialog(page.get(), "archiveProgrammeTenderDialog");
    ASSERT_TRUE(archive);
    // The second entry is the withdrawn outcome, as the stored status confirms below. The note is
    // left empty to test the default text.
    archive->findChild<QComboBox*>(QStringLiteral("programmeArchiveOutcome"))->setCurrentIndex(1);
    corvane::testing::saveScreenshotOver(page.get(), archive, QStringLiteral("master-programme-archive-dialog"));
    confirmDialog(archive, "programmeArchiveConfirm");
    ASSERT_TRUE(waitFor([&] {
        return corvane::testing::snackBarText(page.get()) == QStringLiteral("Harbour Library removed from all live tender views and retained in reporting.");
    }, 15000));
    EXPECT_FALSE(rowOf(page.get(), soon));
    const Json archived = tenderRow(soon);
    EXPECT_EQ(json::textOr(json::member(archived, "status")), QStringLiteral("withdrawn"));
    // The whole row is turned into text and searched, so the check holds whichever column keeps
    // the default note "Tender withdrawn.".
    EXPECT_TRUE(m_fixture.sql(QStringLiteral("select 1 from intelligence_tenders where id = $1 and to_jsonb(intelligence_tenders)::text like '%Tender withdrawn.%'"),
                              {soon}).size() == 1u);

    page->resize(900, 1000);
    // Gives the event loop a moment to lay the page out at the narrower width before the picture
    // is taken.
    QTest::qWait(50);
    corvane::testing::saveScreenshot(page.get(), QStringLiteral("master-programme-900"));
}

// A site manager reads no tenders and the backend refuses their add.
TEST_F(LiveMasterProgramme, aSiteManagerSeesNoTendersAndTheAddFailsWithTheBackendsError) {
    // The workspace must hold a tender. Otherwise an empty table would prove nothing about what
    // the site manager is allowed to read.
    insertTender(Json{{"tender_name", "Hidden Tender"}, {"client_name", "Someone"}, {"status", "received"}, {"tender_value", 1000},
                      {"tender_return_at", QDateTime::currentDateTimeUtc().addDays(9).toString(Qt::ISODate).toStdString()}});
    const corvane::testing::TestUser site = m_fixture.createUser(QStringLiteral("programme-site"));
    m_fixture.addMember(m_workspaceId, site, Json{{"display_name", "Sid Field"}, {"job_title", "Site Manager"}, {"company_role", "member"}});
    // Declared before the container and the page, so that it outlives both of them.
    const std::unique_ptr<backend::SupabaseClient> siteClient = clientFor(site);
    ProviderContainer container;
    AppRouter router = makeRouter();
    auto page = open(container, router, siteClient.get());
    ASSERT_TRUE(waitFor([&] { return page->findChild<QLabel*>(QStringLiteral("programmeEmpty")) != nullptr; }, 15000));
    EXPECT_EQ(labelText(page.get(), "metricLiveTenders"), QStringLiteral("0"));
    // The add button still works for this member. The page lets the request go ahead and relies on
    // the backend to refuse it.
    QTest::mouseClick(button(page.get(), "programmeAddTender"), Qt::LeftButton);
    QDialog* add = waitForDialog(page.get(), "addProgrammeTenderDialog");
    ASSERT_TRUE(add);
    QTest::keyClicks(add->findChild<QLineEdit*>(QStringLiteral("programmeTenderName")), QStringLiteral("Refused"));
    QTest::keyClicks(add->findChild<QLineEdit*>(QStringLiteral("programmeTenderClient")), QStringLiteral("Client"));
    // All three fields are valid, so the page's own checks pass and the failure can only come from
    // the request.
    QTest::keyClicks(add->findChild<QLineEdit*>(QStringLiteral("programmeTenderValue")), QStringLiteral("5000"));
    confirmDialog(add, "programmeAddConfirm");
    ASSERT_TRUE(waitFor([&] { return corvane::testing::snackBarText(page.get()).startsWith(QStringLiteral("The tender could not be added. ")); }, 15000));
    // As with the load error, text beyond the fixed opening shows that the reason for the failure
    // is passed on to the user.
    EXPECT_GT(corvane::testing::snackBarText(page.get()).size(), QStringLiteral("The tender could not be added. ").size());
    corvane::testing::saveScreenshot(page.get(), QStringLiteral("master-programme-add-failed"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::preconstruction
