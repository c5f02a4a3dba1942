// The Project Controls round trip over the local backend, as a user makes it: the snag card opens
// its breakdown, a row leads into the project's snag list with the way back to the breakdown, and
// the dashboard at that address opens the same breakdown again; the cards leave "Loading" when
// their reads get no answer, and a count whose source could not be read reads "Unavailable".
#include "features/dashboard/presentation/project_controls/feature_breakdown_dialog.h"
#include "features/dashboard/presentation/project_controls/feature_breakdown_rows.h"
#include "features/dashboard/presentation/project_controls/feature_summary_card.h"
#include "features/dashboard/presentation/project_controls/portfolio_feature_summary_panel.h"

#include "../page/dashboard_page_fixture.h"

#include "app_shell/router/app_redirect.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/list_read_limit.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "app_shell/router/route_state.h"
#include "core/project_state/shared_project_state.h"
#include "features/dashboard/presentation/status_change/defects_workflow_dialog.h"
#include "features/projects/domain/defects_workflow_state.h"
#include "../status_change/status_change_test_helpers.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace corvane::testing {
namespace {
namespace CORVANE_UNIT_ID {

using dashboard::FeatureBreakdownDialog;
using dashboard::FeatureBreakdownRow;
using dashboard::FeatureBreakdownType;

// Returns the first breakdown dialog now on screen, or null when there is none. The pointer is
// borrowed from Qt. Where a dialog is expected, the tests poll this through waitFor, since it may
// appear some time after the click or page opening that asks for it.
FeatureBreakdownDialog* shownControlsBreakdown() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A closed dialog stays in topLevelWidgets() for as long as the object exists, so the
        // visibility check is what lets a null result mean "closed".
        if (auto* dialog = qobject_cast<FeatureBreakdownDialog*>(widget); dialog && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

class ProjectControlsRoundTripTest : public DashboardPageTest {
protected:
    // The page's breakdown hook as the application fills it, going where the navigator records.
    dashboard::DashboardPage::Options controlsOptions(std::optional<QString> breakdown) {
        // With std::nullopt the plain dashboard opens; a value such as "snags" or "defects" stands
        // for the breakdown query parameter and makes the page open that dialog by itself.
        dashboard::DashboardPage::Options options;
        options.breakdown = std::move(breakdown);
        // The hook captures the fixture and dereferences m_container only when the page calls it,
        // so the fixture has to outlive the page's use of these options.
        options.showFeatureBreakdown = [this](QWidget* parent, dashboard::DashboardFeatureSummary summary, FeatureBreakdownType type) {
            // A location chosen in the dialog ends up in m_navigator.gone, which the tests read to
            // learn where a click led or that it led nowhere.
            dashboard::showFeatureBreakdownDialog(parent, *m_container, std::move(summary), type,
                                                  [this](const QString& location) { m_navigator.go(location, {}); });
        };
        return options;
    }
};

TEST_F(ProjectControlsRoundTripTest, theSnagCardLeadsIntoTheSnagListAndTheWayBackReopensItsBreakdown) {
    const QString depot = m_fixture.createProject(m_workspaceId, QStringLiteral("Depot"), Json{{"status", "Active"}});
    // Snags share the project_action_items table with the RFI used further down; this record
    // carries both the Snag category and the snag-list tag.
    const Json snag{{"project_id", depot.toStdString()}, {"reference", "S-01"}, {"title", "Fit missing door stop"},
                    {"category", "Snag"}, {"source", "Block A Snags"}, {"tags", Json::array({"snag-list"})}, {"status", "Open"}};
    m_fixture.insert(QStringLiteral("project_action_items"), snag);

    // A fatal assertion inside a helper only leaves that helper, so the wrapper is needed to stop
    // the test here when the page fails to open.
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner, controlsOptions(std::nullopt)));
    ASSERT_TRUE(waitUntilLoaded()) << loadErrors().toStdString();
    auto* panel = m_page->findChild<dashboard::PortfolioFeatureSummaryPanel*>();
    ASSERT_NE(panel, nullptr);
    // The panel is looked up afresh on each poll, so the wait does not hang on to a widget the
    // page may have replaced while loading. It ends when the fifth card reads "1", for the one
    // snag inserted above.
    ASSERT_TRUE(waitFor([&] {
        panel = m_page->findChild<dashboard::PortfolioFeatureSummaryPanel*>();
        return panel && panel->cards()[4]->card().value == QLatin1String("1");
    }));
    // Runs the event loop for a moment so that pending paints are done before the screenshot; no
    // assertion rests on this delay.
    QTest::qWait(300);
    saveScreenshot(m_window.get(), QStringLiteral("project_controls_on_the_dashboard"));
    auto* card = m_page->findChild<dashboard::FeatureSummaryCard*>(QStringLiteral("featureSummaryCard-snags"));
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());

    FeatureBreakdownDialog* dialog = nullptr;
    // The assignment inside the condition leaves the found dialog in the outer variable once the
    // wait succeeds. The same pattern is used in the waits below.
    ASSERT_TRUE(waitFor([&] { return (dialog = shownControlsBreakdown()) != nullptr; }));
    EXPECT_EQ(dialog->type(), FeatureBreakdownType::snags);
    // Each row's object name ends in the project id, so the lookup does not depend on row order or
    // on the displayed project name.
    auto* row = dialog->findChild<FeatureBreakdownRow*>(QStringLiteral("featureBreakdownRow-") + depot);
    ASSERT_NE(row, nullptr);
    // Total, outstanding, overdue, open actions: a snag is no action.
    EXPECT_EQ(row->cellTexts(), QStringList({"1", "1", "0", "0"}));
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    // Checked without waiting: the row click has to close the breakdown and navigate before
    // mouseClick returns.
    EXPECT_EQ(shownControlsBreakdown(), nullptr);
    ASSERT_FALSE(m_navigator.gone.isEmpty());
    // last() needs a non-empty list, which the assertion above makes sure of.
    const QString snagList = m_navigator.gone.last();
    // The from and type parameters carry the way back: they are all the snag list gets to know
    // about the breakdown it was reached from.
    EXPECT_EQ(snagList, QStringLiteral("/projects/") + depot + QStringLiteral("/snag-list?from=dashboard-breakdown&type=snags"));

    // The snag list's way back, as the router hands it the page.
    RouteState snagListState;
    snagListState.uri = locationUrl(snagList);
    // Turns from=dashboard-breakdown and type=snags back into a dashboard address. The result is
    // asserted before it is dereferenced, as it is empty when there is no such way back.
    const std::optional<QString> back = dashboardBreakdownReturn(snagListState);
    ASSERT_EQ(back, QStringLiteral("/dashboard?breakdown=snags"));
    const std::optional<QString> breakdown = queryParameter(locationUrl(*back), QStringLiteral("breakdown"));
    // No breakdown was visible after the row click, so the one found next must come from this
    // second opening, with "snags" taken from the address.
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner, controlsOptions(breakdown)));
    // The longer limit covers the whole page load, as this path does not call waitUntilLoaded
    // first.
    ASSERT_TRUE(waitFor([&] { return (dialog = shownControlsBreakdown()) != nullptr; }, 30000));
    EXPECT_EQ(dialog->type(), FeatureBreakdownType::snags);
    EXPECT_NE(dialog->findChild<FeatureBreakdownRow*>(QStringLiteral("featureBreakdownRow-") + depot), nullptr);
    // Closes the dialog so that no visible breakdown is left for a later search to find.
    dialog->reject();
}

} // namespace corvane::testing

namespace corvane::testing {

// Works through two stacked dialogs: the breakdown opened by the address, and the workflow dialog
// its stage button opens on top. Saving there has to refresh the breakdown underneath in place.
TEST_F(ProjectControlsRoundTripTest, completingADefectsProjectFromItsStageButtonTakesItOutOfTheBreakdown) {
    const QString quay = m_fixture.createProject(m_workspaceId, QStringLiteral("Quay Street"), Json{{"status", "Defects Period"}});
    // The stored workflow stands at an earlier stage and already holds a handover document. The
    // test then picks only a new stage and adds no file, so Save must become enabled with what is
    // recorded here.
    projects::DefectsWorkflowState workflow;
    workflow.stage = projects::DefectsWorkflowStage::SnaggingArranged;
    workflow.scheduledDate = DateTime::fromDate(QDate(2026, 6, 12));
    projects::ProjectCompletionEvidence handover;
    handover.type = projects::CompletionEvidenceType::Handover;
    handover.fileName = QStringLiteral("handover.pdf");
    handover.storagePath = quay + QStringLiteral("/completion-evidence/handover.pdf");
    handover.uploadedAt = *DateTime::parse(QStringLiteral("2026-03-01T10:00:00Z"));
    workflow.handoverDocuments.append(handover);
    // Stored under the project's own key for the defects state, before the page opens, so that the
    // first read already finds it. The cast turns the dumped text into jsonb.
    m_fixture.sql(QStringLiteral("INSERT INTO app_settings (id, value) VALUES ($1, $2::jsonb) RETURNING id"),
                  {sharedProjectStateRemoteKey(SharedProjectState::Defects, quay), json::dump(workflow.toJson())});

    ASSERT_NO_FATAL_FAILURE(openAs(m_owner, controlsOptions(QStringLiteral("defects"))));
    FeatureBreakdownDialog* breakdown = nullptr;
    ASSERT_TRUE(waitFor([&] { return (breakdown = shownControlsBreakdown()) != nullptr; }, 30000));
    ASSERT_EQ(breakdown->type(), FeatureBreakdownType::defects);
    QPushButton* stage = nullptr;
    // The button gets its own wait because the dialog may be visible before it is there; it is
    // looked up by project id.
    ASSERT_TRUE(waitFor([&] { return (stage = breakdown->findChild<QPushButton*>(QStringLiteral("defects-stage-") + quay)) != nullptr; }))
        << "the owner is a company admin";
    saveScreenshotOver(m_window.get(), breakdown->card(), QStringLiteral("feature_breakdown_defects_backend"));
    QTest::mouseClick(stage, Qt::LeftButton);

    // The cast yields null both when no dialog was found and when it has another type, so the one
    // assertion below covers both.
    auto* dialog = qobject_cast<dashboard::DefectsWorkflowDialog*>(shownStatusChangeDialog(breakdown, "defectsWorkflowDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(shownControlsBreakdown() == breakdown) << "the stage button does not lead away";
    ASSERT_TRUE(pickStatusChangeEntry(dialog->stageField(), QStringLiteral("Completed")));
    // A click on a disabled button does nothing, so without this wait the test would fail only
    // later, at the wait for the empty breakdown.
    ASSERT_TRUE(waitFor([&] { return dialog->saveButton()->isEnabled(); }));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);

    // The label has to appear in the same dialog object opened at the start, with no reopening,
    // once the saved project has left the list.
    ASSERT_TRUE(waitFor([&] { return breakdown->findChild<QLabel*>(QStringLiteral("featureBreakdownEmpty")) != nullptr; }, 30000));
    EXPECT_EQ(breakdown->findChild<QLabel*>(QStringLiteral("featureBreakdownEmpty"))->text(), "No active defects-period projects.");
    // Reads the table directly, so the project is known to be completed in the database and not
    // merely gone from the dialog.
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("SELECT status FROM projects WHERE id = $1::uuid"), {quay}), "Completed");
    // Covers the whole flow: neither the stage button nor saving may send the user to another
    // page.
    EXPECT_TRUE(m_navigator.gone.isEmpty());
    breakdown->reject();
}

} // namespace corvane::testing

namespace corvane::testing {

// Pins the card between two bounds: it must not give up before the read limit, nor stay on
// "Loading" long after it, and must then show the kept count instead of "Unavailable".
TEST_F(ProjectControlsRoundTripTest, cardsWhoseReadsGetNoAnswerLeaveLoadingAfterTheLimitCountingTheRecordsKeptHere) {
    const QString depot = m_fixture.createProject(m_workspaceId, QStringLiteral("Depot"), Json{{"status", "Active"}});
    m_fixture.insert(QStringLiteral("project_action_items"), Json{{"project_id", depot.toStdString()}, {"category", "RFI"},
                                                                  {"title", "Door schedule"}, {"status", "Open"}});
    {
        // Site Notes read the project's records on this computer earlier.
        const std::unique_ptr<backend::SupabaseClient> earlier = makeClient();
        callAs(*earlier, m_owner.token);
        // The order matters: the queue is initialised before the repository uses it, and keeping
        // lists for the owner is switched on before the read that should be kept.
        actions::OfflineActionQueue queue;
        run(queue.initialise());
        actions::ProjectActionItemsRepository records(*earlier, queue);
        records.keepListsOnDeviceFor(m_owner.id);
        // One record here proves the list was read while the network still answered. The client,
        // queue and repository end with this block, so the page can build only on what was stored.
        ASSERT_EQ(run(records.listSummariesForProject(depot)).size(), 1);
    }
    // Now the network drops the reads of each project's control sources without a word.
    m_proxy.setRule([](const FaultProxy::Request& request) {
        for (const char* table : {"project_action_items", "programme_tasks", "delay_logs", "project_progress_updates",
                                  "site_visits", "project_variation_financial_summary"}) {
            // Only GET requests to the listed tables go unanswered; the project list and the other
            // requests pass, so the page itself can still open.
            if (request.method == "GET" && request.isTable(table)) {
                return FaultProxy::Fault::Silence;
            }
        }
        return FaultProxy::Fault::None;
    });
    // Started before the page opens, so the measured time includes the card's whole wait.
    QElapsedTimer opened;
    opened.start();
    ASSERT_NO_FATAL_FAILURE(openAs(m_owner, controlsOptions(std::nullopt)));
    // A missing card gives an empty string, which also differs from "Loading"; the test therefore
    // waits to see "Loading" first and compares the final value with "1".
    const auto siteNotesValue = [&]() -> QString {
        const auto* card = m_page->findChild<dashboard::FeatureSummaryCard*>(QStringLiteral("featureSummaryCard-actions"));
        return card ? card->card().value : QString();
    };
    ASSERT_TRUE(waitFor([&] { return siteNotesValue() == QLatin1String("Loading"); }, 30000)) << loadErrors().toStdString();
    // Proves that the rule really caught a read, so the card is waiting on a silent request and
    // not merely on a slow one.
    ASSERT_TRUE(waitFor([&] { return m_proxy.silencedCount() > 0; }));

    const int limitMs = int(backend::kListReadLimit.count());
    EXPECT_TRUE(waitFor([&] { return siteNotesValue() != QLatin1String("Loading"); }, limitMs + 15000))
        << "still loading " << opened.elapsed() << " ms after opening";
    EXPECT_EQ(siteNotesValue().toStdString(), "1") << "the open RFI kept on this computer";
    // Multiplied before dividing to stay in whole numbers: a limit of 10000 ms would accept
    // anything from 9500 ms. An earlier finish would mean the card did not wait for the read.
    EXPECT_GE(opened.elapsed(), limitMs * 95 / 100) << "the card waited for the records' time limit (timers may fire 5% early)";
    // The other silenced reads must come to an end too, not only the one behind this card.
    EXPECT_TRUE(waitUntilLoaded(15000));
}

} // namespace corvane::testing

namespace corvane::testing {

TEST_F(ProjectControlsRoundTripTest, delayLogsAndProgressThatCannotBeReadShowAsUnavailableNotAsNone) {
    const QString depot = m_fixture.createProject(m_workspaceId, QStringLiteral("Depot"), Json{{"status", "Active"}});
    m_fixture.insert(QStringLiteral("delay_logs"), Json{{"project_id", depot.toStdString()}, {"issue", "Late steel"}, {"status", "Open"}});
    // The text in issues_risks is what the card later reports as "1 programme risks recorded".
    m_fixture.insert(QStringLiteral("project_progress_updates"), Json{{"project_id", depot.toStdString()},
                                                                      {"workspace_id", m_workspaceId.toStdString()},
                                                                      {"progress_percentage", 40},
                                                                      {"issues_risks", "Crane booking slipped"}});
    // Returns a copy of the card's data, so a result stays valid if the page rebuilds its widgets;
    // it is empty while there is no page or card.
    const auto eventCard = [&]() -> std::optional<dashboard::ProjectControlsCard> {
        const auto* card = m_page ? m_page->findChild<dashboard::FeatureSummaryCard*>(QStringLiteral("featureSummaryCard-delay")) : nullptr;
        return card ? std::optional(card->card()) : std::nullopt;
    };
    // A hidden label counts as no banner even if it still holds its text.
    const auto banner = [&]() -> QString {
        auto* text = m_page ? m_page->findChild<QLabel*>(QStringLiteral("supplementaryDataMessage")) : nullptr;
        return text && shows(text) ? text->text() : QString();
    };
    // A gateway error and a refusal must look the same to the user, so each round opens the page
    // anew under one of them and expects identical texts.
    for (const FaultProxy::Fault fault : {FaultProxy::Fault::Unavailable, FaultProxy::Fault::Refuse}) {
        SCOPED_TRACE(fault == FaultProxy::Fault::Unavailable ? "gateway error" : "refused");
        // The fault is captured by value because the rule outlives its round: the last one, the
        // refusal, is still in force when the breakdown is opened below.
        m_proxy.setRule([fault](const FaultProxy::Request& request) {
            const bool controlRead = request.isTable("delay_logs") || request.isTable("project_progress_updates");
            // The && binds tighter than the conditional, so the fault applies only to GET requests
            // on these two tables.
            return request.method == "GET" && controlRead ? fault : FaultProxy::Fault::None;
        });
        ASSERT_NO_FATAL_FAILURE(openAs(m_owner, controlsOptions(std::nullopt)));
        ASSERT_TRUE(waitUntilLoaded()) << loadErrors().toStdString();
        ASSERT_TRUE(waitFor([&] { return eventCard() && eventCard()->value != QLatin1String("Loading"); }));
        EXPECT_EQ(eventCard()->value.toStdString(), "Unavailable") << "not a count of none";
        EXPECT_TRUE(eventCard()->details.contains(QStringLiteral("Programme risks unavailable"))) << eventCard()->details.join('|').toStdString();
        EXPECT_EQ(banner().toStdString(),
                  "Projects are available, but project-control totals could not be refreshed. Values marked as unavailable "
                  "should not be treated as current.");
    }
    saveScreenshot(m_page->findChild<dashboard::PortfolioFeatureSummaryPanel*>(), QStringLiteral("project_controls_unavailable_sources"));
    auto* card = m_page->findChild<dashboard::FeatureSummaryCard*>(QStringLiteral("featureSummaryCard-delay"));
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    FeatureBreakdownDialog* breakdown = nullptr;
    ASSERT_TRUE(waitFor([&] { return (breakdown = shownControlsBreakdown()) != nullptr; }));
    auto* row = breakdown->findChild<FeatureBreakdownRow*>(QStringLiteral("featureBreakdownRow-") + depot);
    ASSERT_NE(row, nullptr);
    // Open events, programme notes, site notes, overdue tasks.
    EXPECT_EQ(row->cellTexts(), QStringList({"Unavailable", "Unavailable", "0", "0"}));
    saveScreenshotOver(m_window.get(), breakdown->card(), QStringLiteral("project_event_breakdown_unavailable_sources"));
    breakdown->reject();

    // Read again once the backend answers: the counts come back and the warning goes.
    m_proxy.setRule(nullptr);
    // Retry works on the page already open; the test does not open it again, so the cards and
    // banner must update in place.
    auto* retry = m_page->findChild<QPushButton*>(QStringLiteral("supplementaryDataRetry"));
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return eventCard() && eventCard()->value == QLatin1String("1"); }, 30000))
        << (eventCard() ? eventCard()->value.toStdString() : "no card");
    // Read without a further wait: the details have to change together with the value awaited
    // above.
    EXPECT_TRUE(eventCard()->details.contains(QStringLiteral("1 programme risks recorded"))) << eventCard()->details.join('|').toStdString();
    EXPECT_TRUE(waitFor([&] { return banner().isEmpty(); }));
}

} // namespace corvane::testing

namespace corvane::testing {

// Fails one source at a time and checks both places that depend on it: the source's own card and
// its line on the delay card.
TEST_F(ProjectControlsRoundTripTest, programmeTasksSiteVisitsAndSiteRecordsThatCannotBeReadShowAsUnavailableNotAsNone) {
    m_fixture.createProject(m_workspaceId, QStringLiteral("Depot"), Json{{"status", "Active"}});
    const auto cardOf = [&](const QString& type) -> std::optional<dashboard::ProjectControlsCard> {
        const auto* card = m_page ? m_page->findChild<dashboard::FeatureSummaryCard*>(QStringLiteral("featureSummaryCard-") + type) : nullptr;
        return card ? std::optional(card->card()) : std::nullopt;
    };
    const auto banner = [&]() -> QString {
        auto* text = m_page ? m_page->findChild<QLabel*>(QStringLiteral("supplementaryDataMessage")) : nullptr;
        return text && shows(text) ? text->text() : QString();
    };
    struct Case {
        const char* name;
        const char* table;
        QString card;
        // The Project Event Register's line counted from the same source.
        QString eventLine;
    };
    // Site records first: once read here their list is kept on this computer and stands in.
    const Case cases[] = {
        {"site records, none kept here", "project_action_items", QStringLiteral("actions"), QStringLiteral("Potential events unavailable")},
        {"programme tasks", "programme_tasks", QStringLiteral("programme"), QStringLiteral("Overdue programme tasks unavailable")},
        {"site visits", "site_visits", QStringLiteral("site"), QStringLiteral("Site risks unavailable")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rule gets its own copy of the table name, as it stays with the proxy after this
        // round has ended.
        const QByteArray table = c.table;
        m_proxy.setRule([table](const FaultProxy::Request& request) {
            return request.method == "GET" && request.isTable(table.constData()) ? FaultProxy::Fault::Refuse : FaultProxy::Fault::None;
        });
        ASSERT_NO_FATAL_FAILURE(openAs(m_owner, controlsOptions(std::nullopt)));
        ASSERT_TRUE(waitUntilLoaded()) << loadErrors().toStdString();
        // Waits for the card to exist and to leave "Loading", so the comparison below sees a
        // settled value.
        ASSERT_TRUE(waitFor([&] { return cardOf(c.card) && cardOf(c.card)->value != QLatin1String("Loading"); }));
        EXPECT_EQ(cardOf(c.card)->value.toStdString(), "Unavailable") << "not a count of none";
        EXPECT_TRUE(cardOf(QStringLiteral("delay"))->details.contains(c.eventLine)) << cardOf(QStringLiteral("delay"))->details.join('|').toStdString();
        EXPECT_EQ(banner().toStdString(),
                  "Projects are available, but project-control totals could not be refreshed. Values marked as unavailable "
                  "should not be treated as current.");
    }
    // The last case's rule still applies here, so the picture shows site visits as the unread
    // source.
    saveScreenshot(m_page->findChild<dashboard::PortfolioFeatureSummaryPanel*>(), QStringLiteral("project_controls_unread_visits"));

    // Answered again, the same cards count what there is.
    m_proxy.setRule(nullptr);
    auto* retry = m_page->findChild<QPushButton*>(QStringLiteral("supplementaryDataRetry"));
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry, Qt::LeftButton);
    // The site card is the one to wait for, since site visits were the last source refused.
    EXPECT_TRUE(waitFor([&] { return cardOf(QStringLiteral("site")) && cardOf(QStringLiteral("site"))->value == QLatin1String("0"); }, 30000));
    // The project has no tasks, visits or records, so these zeros are true counts, the very values
    // that an unread source must not show.
    EXPECT_EQ(cardOf(QStringLiteral("programme"))->value.toStdString(), "0%");
    EXPECT_EQ(cardOf(QStringLiteral("actions"))->value.toStdString(), "0");
    EXPECT_TRUE(waitFor([&] { return banner().isEmpty(); }));
}

} // namespace corvane::testing
