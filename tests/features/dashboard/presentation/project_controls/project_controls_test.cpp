// The Project Controls cards and their breakdowns used as a user would, offscreen: the cards per
// row at each width, each card's dialog with its columns, the defects stage for each member, and
// a row leading to its project's module page.
#include "features/dashboard/presentation/project_controls/breakdown_table_views.h"
#include "features/dashboard/presentation/project_controls/feature_breakdown_dialog.h"
#include "features/dashboard/presentation/project_controls/feature_breakdown_rows.h"
#include "features/dashboard/presentation/project_controls/feature_summary_card.h"
#include "features/dashboard/presentation/project_controls/portfolio_feature_summary_panel.h"

#include "core/async/completion.h"
#include "core/state/provider_container.h"
#include "features/dashboard/data/dashboard_feature_summary_provider.h"
#include "features/dashboard/domain/feature_breakdown/feature_breakdown.h"
#include "features/dashboard/presentation/rows/row_text.h"
#include "features/permissions/data/permissions_providers.h"
#include "support/fake_clock.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::dashboard {
namespace {
namespace CORVANE_UNIT_ID {

using projects::ProjectStatus;
using corvane::testing::saveScreenshot;
using corvane::testing::saveScreenshotOver;

// Members are built in declaration order, so the zone is in force before the clock's time is
// parsed, and they are undone in reverse. Each test here makes one as its first local, so the zone
// and the clock outlast the widgets and containers declared after it.
struct ControlsToday {
    corvane::testing::ZoneScope london{"Europe/London"};
    corvane::testing::FakeClock clock{DateTime::parse(QStringLiteral("2026-05-01T09:00:00")).value()};
};

// Only the id, name and status are filled in. Everything else keeps its default, so a test that
// needs a date, a value or an action item must set it on the returned row.
DashboardFeatureProjectRow controlsRow(const QString& id, const QString& name, ProjectStatus status) {
    DashboardFeatureProjectRow row;
    row.project.id = id;
    row.project.projectName = name;
    row.project.status = status;
    return row;
}

// Mill Lane is active and carries the only snag, Quay Street is the only project in its defects
// period, and Abbey Works is planned. The counts of one and the group order expected further down
// rest on exactly these three rows.
DashboardFeatureSummary controlsSummary() {
    DashboardFeatureProjectRow mill = controlsRow(QStringLiteral("p-mill"), QStringLiteral("Mill Lane"), ProjectStatus::Active);
    actions::ProjectActionItem snag;
    snag.id = QStringLiteral("s1");
    snag.projectId = mill.project.id;
    snag.category = QStringLiteral("Snag");
    snag.title = QStringLiteral("Door closer");
    mill.actionItems = {snag};
    DashboardFeatureProjectRow quay = controlsRow(QStringLiteral("p-quay"), QStringLiteral("Quay Street"), ProjectStatus::DefectsPeriod);
    // These three values feed the defects breakdown: the end date shows as 30 Jun 2026, and 5% of
    // 300 gives the retention of GBP 15.00.
    quay.project.defectsEndDate = DateTime::fromDate(QDate(2026, 6, 30));
    quay.project.retentionPercentage = qint64(5);
    quay.project.purchaseOrderValue = qint64(300);
    DashboardFeatureProjectRow abbey = controlsRow(QStringLiteral("p-abbey"), QStringLiteral("Abbey Works"), ProjectStatus::Planned);
    // The order matters. Quay Street must stay at index 1, where a later test changes its stage,
    // and the planned project comes last so that a breakdown listing Planned first shows it has
    // grouped the rows itself.
    return {{mill, quay, abbey}};
}

permissions::WorkspaceMember controlsMember(permissions::CompanyRole role) {
    permissions::WorkspaceMember member;
    member.id = QStringLiteral("m1");
    member.workspaceId = QStringLiteral("ws-1");
    member.userId = QStringLiteral("u1");
    member.companyRole = role;
    return member;
}

// A container whose feature summary and member are already there.
std::unique_ptr<ProviderContainer> controlsContainer(const DashboardFeatureSummary& summary,
                                                     std::optional<permissions::WorkspaceMember> member) {
    // Both values are overridden before the container is handed out, so a dialog reads them from
    // its first build. The caller owns the container and declares it ahead of the window, which
    // keeps it alive until the dialogs are gone.
    auto container = std::make_unique<ProviderContainer>();
    container->overrideWithValue(dashboardFeatureSummaryProvider, summary);
    container->overrideWithValue(permissions::currentWorkspaceMemberProvider, std::move(member));
    return container;
}

// Polls the top-level widgets until a visible breakdown turns up. The result stays null if none
// does, so callers assert on it before use. The loop doesn't stop at the first match, so a
// previous dialog should be closed before the next one is looked for.
FeatureBreakdownDialog* openBreakdown() {
    FeatureBreakdownDialog* found = nullptr;
    corvane::testing::waitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<FeatureBreakdownDialog*>(widget); dialog && dialog->isVisible()) {
                found = dialog;
            }
        }
        return found != nullptr;
    });
    return found;
}

// Looks once without waiting, so it serves both as a condition to poll and as a check that a
// dialog has already gone. A dialog that is hidden but not yet deleted counts as closed.
bool openBreakdownVisible() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<FeatureBreakdownDialog*>(widget) && widget->isVisible()) {
            return true;
        }
    }
    return false;
}

// Collects the texts in the order the cells sit in the header's object tree, which the tests
// compare with the column order. The dialog must contain a header, as the pointer is used
// unchecked.
QStringList headerTexts(QWidget* dialog) {
    QStringList texts;
    auto* header = dialog->findChild<FeatureBreakdownHeader*>();
    for (RowText* cell : header->findChildren<RowText*>()) {
        texts.append(cell->text());
    }
    return texts;
}

void clickCentre(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

TEST(ProjectControlsPanel, placesThreeCardsARowFrom1350TwoFrom760ElseOne) {
    const ControlsToday today;
    // No stored totals and an empty opener are enough here, because this test only measures the
    // layout and reads the headlines without clicking a card.
    PortfolioFeatureSummaryPanel panel(controlsSummary(), false, std::nullopt, {});
    // The card area is the panel less its 20-pixel sides.
    const struct {
        int cardArea;
        int perRow;
    } cases[] = {{1349, 2}, {1350, 3}, {760, 2}, {759, 1}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.cardArea);
        panel.resize(entry.cardArea + 40, 900);
        panel.show();
        QApplication::processEvents();
        EXPECT_EQ(panel.cardsPerRow(), entry.perRow);
        // A row of n cards has n - 1 gaps between them, and what is left is shared equally. With
        // one card there is no gap, so a 759-pixel area expects a card of 759. The division drops
        // fractions, hence the tolerance of one pixel below.
        const int expected = (entry.cardArea - (entry.perRow - 1) * PortfolioFeatureSummaryPanel::kCardGap) / entry.perRow;
        EXPECT_NEAR(panel.cards().first()->width(), expected, 1);
        // Fits the panel's height to its content at this width before the screenshot.
        // heightForWidth gives a negative number when a widget's height doesn't depend on its
        // width, and then the size hint is used instead.
        panel.resize(panel.width(), panel.heightForWidth(panel.width()) > 0 ? panel.heightForWidth(panel.width()) : panel.sizeHint().height());
        QApplication::processEvents();
        saveScreenshot(&panel, QStringLiteral("project_controls_panel_%1").arg(entry.cardArea));
    }
    // The size is asserted first because the next lines index into the list. Card 4 counts Mill
    // Lane's single snag.
    ASSERT_EQ(panel.cards().size(), 6);
    EXPECT_EQ(panel.cards()[4]->card().value, "1");
    EXPECT_EQ(panel.cards()[5]->card().value, "1");
}

TEST(ProjectControlsPanel, whileLoadingShowsStoredTotalsOrLoadingHeadlines) {
    const ControlsToday today;
    DashboardFeatureTotals stored;
    stored.actualProgress = 62;
    stored.outstandingSnags = 14;
    // The summary is empty, so the 62% and the 14 can only have come from the stored totals.
    PortfolioFeatureSummaryPanel fromStore({}, true, stored, {});
    EXPECT_EQ(fromStore.cards()[0]->card().value, "62%");
    EXPECT_EQ(fromStore.cards()[4]->card().value, "14");
    fromStore.resize(1390, 640);
    fromStore.show();
    QApplication::processEvents();
    saveScreenshot(&fromStore, QStringLiteral("project_controls_panel_loading_stored"));

    // Now the rows are there but no stored totals are. Every headline must read Loading, while the
    // detail lines are still worked out from the rows, as the single snag shows.
    PortfolioFeatureSummaryPanel loading(controlsSummary(), true, std::nullopt, {});
    for (FeatureSummaryCard* card : loading.cards()) {
        EXPECT_EQ(card->card().value, "Loading");
    }
    EXPECT_EQ(loading.cards()[4]->card().details[0], "1 total snag items");
    loading.resize(1390, 640);
    loading.show();
    QApplication::processEvents();
    saveScreenshot(&loading, QStringLiteral("project_controls_panel_loading"));
}

TEST(FeatureBreakdownDialogs, eachCardOpensItsBreakdownWithItsColumnsAndGroups) {
    const ControlsToday today;
    const DashboardFeatureSummary summary = controlsSummary();
    auto container = controlsContainer(summary, controlsMember(permissions::CompanyRole::Manager));
    QWidget window;
    window.resize(1440, 900);
    auto* panel = new PortfolioFeatureSummaryPanel(
        summary, false, std::nullopt,
        [&container](QWidget* from, DashboardFeatureSummary shown, FeatureBreakdownType type) {
            showFeatureBreakdownDialog(from, *container, std::move(shown), type, [](const QString&) {});
        },
        &window);
    panel->resize(1440, 900);
    window.show();
    QApplication::processEvents();

    for (FeatureSummaryCard* card : panel->cards()) {
        const FeatureBreakdownType type = card->card().type;
        SCOPED_TRACE(featureBreakdownTypeName(type).toStdString());
        clickCentre(card);
        FeatureBreakdownDialog* dialog = openBreakdown();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->type(), type);
        // The project column is not part of featureBreakdownColumns, so it is put in front of that
        // type's labels before comparing.
        QStringList expected = {QStringLiteral("Project")};
        for (const FeatureBreakdownColumn& column : featureBreakdownColumns(type)) {
            expected.append(column.label);
        }
        EXPECT_EQ(headerTexts(dialog), expected);
        EXPECT_LE(dialog->card()->height(), FeatureBreakdownDialog::kLargestHeight);
        EXPECT_LE(dialog->card()->width(), featureBreakdownLargestWidth(type));
        const QList<BreakdownStatusHeader*> groups = dialog->findChildren<BreakdownStatusHeader*>();
        // Only Quay Street is in its defects period, so this breakdown has one group with one row.
        // The other kinds list all three projects, each under its own status.
        if (type == FeatureBreakdownType::defects) {
            ASSERT_EQ(groups.size(), 1);
            EXPECT_EQ(groups[0]->countText(), "1 project");
            ASSERT_EQ(dialog->rows().size(), 1);
            // The cells leave out the project name. With no workflow stage set on the project the
            // second cell reads Arrange meeting, and the last is 5% of the 300 purchase order
            // value.
            EXPECT_EQ(dialog->rows()[0]->cellTexts(), QStringList({"30 Jun 2026", "Arrange meeting", "5%", "GBP 15.00"}));
        } else {
            ASSERT_EQ(groups.size(), 3);
            // Planned comes before Active although Mill Lane, the active project, is first in the
            // summary.
            EXPECT_EQ(groups[0]->label(), projects::projectStatusLabel(ProjectStatus::Planned));
            EXPECT_EQ(groups[1]->label(), projects::projectStatusLabel(ProjectStatus::Active));
        }
        saveScreenshotOver(&window, dialog->card(), QStringLiteral("feature_breakdown_") + featureBreakdownTypeName(type));
        // A press beside the card closes it.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));
        // The loop must not go on while the old dialog is visible, or openBreakdown could return
        // it for the next card.
        corvane::testing::waitFor([&] { return !openBreakdownVisible(); });
    }
}

TEST(FeatureBreakdownDialogs, onlyManagersAndCompanyAdminsGetTheStageButton) {
    const ControlsToday today;
    const DashboardFeatureSummary summary = controlsSummary();
    const struct {
        const char* who;
        std::optional<permissions::WorkspaceMember> member;
        bool button;
    } cases[] = {
        {"company user", controlsMember(permissions::CompanyRole::User), false},
        {"manager", controlsMember(permissions::CompanyRole::Manager), true},
        {"company admin", controlsMember(permissions::CompanyRole::CompanyAdmin), true},
        {"no member", std::nullopt, false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.who);
        auto container = controlsContainer(summary, entry.member);
        QWidget window;
        window.resize(1400, 860);
        window.show();
        // The dialog is a local with the window as its parent. Being declared after the window, it
        // is destroyed first and leaves the parent's child list, so the window doesn't delete it a
        // second time.
        FeatureBreakdownDialog dialog(*container, summary, FeatureBreakdownType::defects, {}, &window);
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(dialog.offersStageChange(), entry.button);
        // The button's object name ends in the project id, so this finds Quay Street's own button.
        // The flag and the widget are checked separately so that they can't drift apart.
        QWidget* button = dialog.findChild<QWidget*>(QStringLiteral("defects-stage-p-quay"));
        EXPECT_EQ(button != nullptr, entry.button);
        // Wrapping both sides in QLatin1String compares the characters rather than the pointers.
        // One screenshot of the button is enough, so only the manager's case takes it.
        if (entry.button && QLatin1String(entry.who) == QLatin1String("manager")) {
            saveScreenshotOver(&window, dialog.card(), QStringLiteral("feature_breakdown_defects_stage_button"));
        }
        // Stages never show in the other kinds.
        FeatureBreakdownDialog snags(*container, summary, FeatureBreakdownType::snags, {}, &window);
        EXPECT_EQ(snags.findChildren<QAbstractButton*>(QStringLiteral("defects-stage-p-quay")).size(), 0);
    }
}

TEST(FeatureBreakdownDialogs, aRowTapClosesTheDialogAndGoesToItsModulePage) {
    const ControlsToday today;
    const DashboardFeatureSummary summary = controlsSummary();
    auto container = controlsContainer(summary, std::nullopt);
    QWidget window;
    window.resize(1400, 860);
    window.show();
    QStringList visited;
    // A QPointer turns null when the dialog is deleted, which is how the last check can see the
    // deletion without touching freed memory.
    QPointer<FeatureBreakdownDialog> dialog = showFeatureBreakdownDialog(
        &window, *container, summary, FeatureBreakdownType::snags, [&visited](const QString& location) { visited.append(location); });
    QApplication::processEvents();
    FeatureBreakdownRow* row = dialog->findChild<FeatureBreakdownRow*>(QStringLiteral("featureBreakdownRow-p-mill"));
    ASSERT_NE(row, nullptr);
    clickCentre(row);
    // The address carries the project id, the module page for snags, and a query naming the
    // breakdown and type it was opened from.
    EXPECT_EQ(visited, QStringList({"/projects/p-mill/snag-list?from=dashboard-breakdown&type=snags"}));
    EXPECT_FALSE(openBreakdownVisible());
    // The dialog is already hidden, but a deleteLater request waits for an event loop that this
    // test doesn't run. Sending those events by hand lets the deletion happen before the pointer
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST(FeatureBreakdownDialogs, theDefectsListFollowsTheWholeSummaryAndShowsItsEmptyLine) {
    const ControlsToday today;
    DashboardFeatureSummary completed = controlsSummary();
    // Index 1 is Quay Street, the only project in its defects period, so completing its stage
    // leaves nothing for the defects list to show.
    completed.rows[1].defectsWorkflow.stage = projects::DefectsWorkflowStage::Completed;
    // The dialog was handed a narrowed summary; the source holds every project.
    auto container = controlsContainer(completed, std::nullopt);
    QWidget window;
    window.resize(1400, 860);
    window.show();
    // The summary passed in still has Quay Street at its default stage. An empty list therefore
    // proves that the rows were read from the container and not from this argument.
    FeatureBreakdownDialog dialog(*container, controlsSummary(), FeatureBreakdownType::defects, {}, &window);
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.rows().isEmpty());
    auto* empty = dialog.findChild<QLabel*>(QStringLiteral("featureBreakdownEmpty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), "No active defects-period projects.");
    // The header stays when the list is empty: the project column and the four defects columns.
    EXPECT_EQ(headerTexts(&dialog).size(), 5);
}

namespace {
namespace CORVANE_UNIT_ID {

// The gate is taken by value, so the coroutine keeps its own copy while it is suspended. A
// reference could dangle once the caller's lambda has returned.
QCoro::Task<std::optional<permissions::WorkspaceMember>> controlsMemberAfter(Completion<void> gate) {
    co_await gate;
    co_return controlsMember(permissions::CompanyRole::Manager);
}

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

TEST(FeatureBreakdownDialogs, theStageIsPlainTextWhileTheMemberLoadsAndAButtonOnceAManagerArrives) {
    const ControlsToday today;
    const DashboardFeatureSummary summary = controlsSummary();
    ProviderContainer container;
    container.overrideWithValue(dashboardFeatureSummaryProvider, summary);
    Completion<void> gate;
    // The lambda and the coroutine each hold a copy of the gate, and completing the local one
    // below releases them, so the test decides when the member arrives.
    container.overrideWith(permissions::currentWorkspaceMemberProvider, [gate](Ref) { return controlsMemberAfter(gate); });
    QWidget window;
    window.resize(1400, 860);
    window.show();
    FeatureBreakdownDialog dialog(container, summary, FeatureBreakdownType::defects, {}, &window);
    dialog.show();
    QApplication::processEvents();
    // Until the member is known the dialog must act as if there were no permission: no button, and
    // the stage as plain text in the second cell.
    EXPECT_FALSE(dialog.offersStageChange());
    EXPECT_EQ(dialog.findChild<QWidget*>(QStringLiteral("defects-stage-p-quay")), nullptr);
    ASSERT_EQ(dialog.rows().size(), 1);
    EXPECT_EQ(dialog.rows()[0]->cellTexts()[1], "Arrange meeting");

    gate.setValue();
    // The resumed coroutine may need the event loop before the dialog changes, so the test waits.
    // The button is looked up afresh on each poll because it doesn't exist until the manager has
    // arrived.
    EXPECT_TRUE(corvane::testing::waitFor([&] { return dialog.findChild<QWidget*>(QStringLiteral("defects-stage-p-quay")) != nullptr; }));
    EXPECT_TRUE(dialog.offersStageChange());
}

} // namespace corvane::dashboard
