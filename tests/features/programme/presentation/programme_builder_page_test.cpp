// The programme builder and planner pages against the local backend, opened as the route opens
// them and read as the user sees them.
#include "features/programme/presentation/project_programme_builder_page.h"
#include "features/programme/presentation/planner_chart/gantt_panel.h"
#include "features/programme/presentation/planner_panels/planner_toolbar.h"
#include "features/programme/presentation/planner_screen.h"
#include "features/programme/presentation/programme_planner_page.h"

#include "features/programme/data/programme_pdf_import_provider.h"
#include "features/programme/data/programme_state_storage_shared.h"
#include "planner_session.h"

#include "core/project_state/shared_project_state.h"
#include "core/storage/app_preferences.h"
#include "core/theme/portal_theme.h"
#include "core/theme/readable_ink.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QStackedWidget>
#include <QUuid>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// The device's owner signed in to their company, with the app's data sources.
struct BuilderWindow {
    // The data sources must be in the container before a page is built, so the overrides go in
    // here and the page is made later by open(). In between, a test can store rows or set
    // providers for the page to find.
    explicit BuilderWindow(const ProgrammeDevice& device) {
        container.overrideWith(auth::supabaseProvider, [](Ref) { return &backend::supabase(); });
        container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(device.owner.id));
        container.overrideWithValue(workspaces::activeWorkspaceProvider,
                                    std::optional<workspaces::Workspace>({.id = device.workspaceId, .name = "Acme"}));
        // A fixed size on a shown window gives the pages a real layout, which the visibility
        // checks and screenshots need.
        window.resize(1200, 800);
        window.show();
    }
    // Deleting through the QPointer also covers a test that has already deleted its page, or never
    // opened one: the pointer is then null and the delete does nothing.
    ~BuilderWindow() {
        // The page closes before the data sources go.
        delete page;
    }
    // Builds the page as the window's central widget and remembers it for the readers below. A
    // test that opens a second page deletes the first itself, so the old page has ended before the
    // new one starts to load.
    ProjectProgrammeBuilderPage* open(ProgrammeBuilderOpening opening) {
        page = new ProjectProgrammeBuilderPage(container, nullptr, std::move(opening), &window);
        window.setCentralWidget(page);
        return page;
    }
    // Searched for afresh on each call, because the page changes what it shows as it loads and a
    // kept pointer could outlive its frame. Gives null when there is no frame.
    DesktopPortalShell* frame() const { return page->findChild<DesktopPortalShell*>(); }
    QString subtitle() const { return frame() ? frame()->options().subtitle : QString(); }
    ProgrammePlannerPage* planner() const { return page->plannerPage(); }
    // Two stages have to pass: the builder creates the planner page, then the planner finishes any
    // load of its own. Until the first has passed planner() is null, so it is tested first.
    bool plannerReady() const { return planner() && !planner()->state().loadingProgramme(); }
    // Looks under the window, not the page, and returns an empty string while no message is up, so
    // it can be polled by waitFor.
    QString snackBar() const {
        const QLabel* text = window.findChild<QLabel*>(QStringLiteral("snackBarText"));
        return text ? text->text() : QString();
    }

    // Members are destroyed in reverse order, so being declared first makes the container outlive
    // the window and any page still parented to it.
    ProviderContainer container;
    QMainWindow window;
    QPointer<ProjectProgrammeBuilderPage> page;
};

// The name and start date are the same whatever the project was called on the device. The start,
// Monday 6 July 2026, is the date the alignment test expects its anchor task to move to.
projects::Project projectRecord(const QString& id, const ProgrammeDevice& device) {
    projects::Project project;
    project.id = id;
    project.workspaceId = device.workspaceId;
    project.projectName = QStringLiteral("Harbour View");
    project.siteAddress = QStringLiteral("3 Dock Road");
    project.projectStartDate = DateTime::fromDate(QDate(2026, 7, 6));
    return project;
}

// The page's saves have ended with `text` stored: in the backend, or kept on the device when a
// push did not land in time on a loaded machine, to be sent first by the next opening.
bool savedWith(const BuilderWindow& window, const ProgrammeDevice& device, const QString& project, const QString& text) {
    // While a save is running the stored value may still change, so nothing is compared yet and
    // the caller's waitFor asks again.
    if (window.planner()->state().saveLoop().saveInFlight) {
        return false;
    }
    const std::optional<QString> unsent = pendingProjectStateValue(SharedProjectState::Programme, project);
    // A plain search through the whole document, so `text` has to be something that only the
    // awaited edit could have put there.
    return json::dump(device.row(project)).contains(text) || (unsent && unsent->contains(text));
}

// A summary with one task under it, so the task is at index 1 in the tests below. Its progress of
// 60 is there to be lost: a copy for another project must show 0.
QList<PlannerItem> formerProgramme() {
    PlannerItem roofing = taskRow(2, QStringLiteral("Strip roof"), QDate(2025, 3, 3), QDate(2025, 3, 7), 1, 1);
    roofing = roofing.copyWith({.actual = 60});
    return {summaryRow(1, QStringLiteral("Roof"), 0, QDate(2025, 3, 3)), roofing};
}

TEST(ProgrammeBuilderPage, aSavedProgrammeShowsTheLoadingFramesThenThePlanner) {
    ProgrammeDevice device;
    const QString project = device.project(QStringLiteral("Harbour View"));
    device.storeRow(project, documentOf(formerProgramme()));
    BuilderWindow window(device);
    window.open({.projectId = project});
    // Read straight after open(), before the event loop has turned, so these are the values of the
    // loading frame.
    EXPECT_EQ(window.frame()->options().title, QStringLiteral("Programme Planner"));
    EXPECT_EQ(window.subtitle(), QStringLiteral("Loading project programme."));
    EXPECT_EQ(window.frame()->options().currentRoute, QStringLiteral("/projects/") + project + QStringLiteral("/programme"));
    EXPECT_EQ(window.frame()->options().homeRoute, QStringLiteral("/dashboard"));
    EXPECT_FALSE(window.frame()->options().backRoute);
    saveScreenshot(&window.window, QStringLiteral("programme_builder_loading"));

    // An ASSERT, because the lines below go through planner(), which is null if the wait ran out.
    ASSERT_TRUE(waitFor([&] { return window.plannerReady(); }));
    // The builder passes on only the instruction to load; the planner reads the saved rows itself.
    EXPECT_TRUE(window.planner()->state().arguments().loadSavedProgramme);
    EXPECT_EQ(window.planner()->state().tasks().at(1).name(), QStringLiteral("Strip roof"));
    const DesktopPortalShell* planner = window.planner()->frame();
    EXPECT_EQ(planner->options().title, QStringLiteral("Programme Planner"));
    EXPECT_EQ(planner->options().subtitle, QStringLiteral("Day-by-day desktop programme with trade colours and site progress."));
    EXPECT_TRUE(planner->options().compactHeader);
    EXPECT_FALSE(planner->showsSidebar());
    EXPECT_TRUE(planner->options().scrollable);
    const auto* body = window.planner()->findChild<QStackedWidget*>(QStringLiteral("plannerBody"));
    EXPECT_EQ(body->currentWidget()->objectName(), QStringLiteral("plannerScreen"));
}

// Opens the planner page directly, without the builder, so that its own loading panel can be seen
// before the programme arrives.
TEST(ProgrammeBuilderPage, thePlannerShowsItsLoadingPanelUntilTheSavedProgrammeIsIn) {
    ProgrammeDevice device;
    const QString project = device.project();
    device.storeRow(project, documentOf(formerProgramme()));
    BuilderWindow window(device);
    ProgrammePlannerPageArguments arguments;
    arguments.projectId = project;
    arguments.projectName = QStringLiteral("Harbour View");
    arguments.loadSavedProgramme = true;
    // This page is not held by window.page, so the destructor of BuilderWindow does not delete it;
    // the test does so at its end.
    auto* page = new ProgrammePlannerPage(window.container, nullptr, arguments, {}, &window.window);
    window.window.setCentralWidget(page);
    const auto* body = page->findChild<QStackedWidget*>(QStringLiteral("plannerBody"));
    // Checked without waiting: the load needs the event loop, which has not run since the page was
    // built.
    ASSERT_TRUE(page->state().loadingProgramme());
    EXPECT_TRUE(body->currentWidget()->findChild<QLabel*>()->text().contains(QStringLiteral("Loading saved programme...")));
    // Laid out without turning the event loop, so the load cannot finish first.
    page->show();
    window.window.layout()->activate();
    saveScreenshot(&window.window, QStringLiteral("programme_planner_loading"));
    ASSERT_TRUE(waitFor([&] { return !page->state().loadingProgramme(); }));
    EXPECT_EQ(body->currentWidget()->objectName(), QStringLiteral("plannerScreen"));
    const auto* screen = qobject_cast<const PlannerScreen*>(body->currentWidget());
    ASSERT_NE(screen, nullptr);
    // isVisibleTo asks whether the toolbar is hidden anywhere between itself and the page, so the
    // answer does not depend on the state of the window around it.
    EXPECT_TRUE(screen->toolbar()->isVisibleTo(page)) << "a new page shows its tools";
    EXPECT_EQ(screen->ganttPanel()->inputs().rows.size(), page->state().visibleItems().size());
    // Without this the comparison above would also pass with no rows on either side, 0 against 0.
    EXPECT_FALSE(screen->ganttPanel()->inputs().rows.isEmpty()) << "the chart shows the programme's rows";
    delete page;
}

TEST(ProgrammeBuilderPage, anUnknownProjectIsUnavailableWithTheErrorText) {
    ProgrammeDevice device;
    BuilderWindow window(device);
    // A fresh UUID has the right form but belongs to no project, so it is the lookup that fails
    // and not the reading of the id.
    window.open({.projectId = QUuid::createUuid().toString(QUuid::WithoutBraces)});
    ASSERT_TRUE(waitFor([&] { return window.frame() && window.frame()->options().title == QStringLiteral("Programme unavailable"); }));
    EXPECT_EQ(window.subtitle(), QStringLiteral("The project programme could not be loaded."));
    const QLabel* error = window.page->findChild<QLabel*>(QStringLiteral("programmeUnavailableError"));
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(error->text().trimmed().isEmpty());
    // In red, dark enough to read on its panel.
    const QColor shown = error->palette().color(QPalette::WindowText);
    // Red has to lead green by more than 100, which a grey or near-black text cannot do however
    // readable it is.
    EXPECT_GT(shown.red(), shown.green() + 100) << shown.name().toStdString();
    // A ratio of 4.5 to 1 is the WCAG AA minimum for text of normal size.
    EXPECT_GE(inkContrast(shown, PortalTheme::panelBackground(error)), 4.5) << shown.name().toStdString();
    EXPECT_EQ(window.planner(), nullptr);
    saveScreenshot(&window.window, QStringLiteral("programme_builder_unavailable"));
}

TEST(ProgrammeBuilderPage, aFormerProjectsProgrammeIsCopiedAlignedAndStoredAndTheAlignmentIsSaid) {
    ProgrammeDevice device;
    const QString former = device.project(QStringLiteral("Former site"));
    Json document = documentOf(formerProgramme());
    // Item 2 is “Strip roof”, the task whose start is to be moved to the new project's Start on
    // Site date.
    document["startOnSiteAnchorItemId"] = 2;
    device.storeRow(former, document);
    const QString project = device.project(QStringLiteral("Harbour View"));
    BuilderWindow window(device);
    window.open({.projectId = project, .project = projectRecord(project, device), .sourceProjectId = former});
    EXPECT_EQ(window.subtitle(), QStringLiteral("Copying former project programme."));
    ASSERT_TRUE(waitFor([&] { return window.plannerReady(); }));
    const ProgrammePlannerPageState& state = window.planner()->state();
    // The copied rows are handed to the planner in memory. Nothing is stored for the new project
    // at this point, so there is no saved programme to load.
    EXPECT_FALSE(state.arguments().loadSavedProgramme);
    EXPECT_TRUE(state.arguments().alignToStartOnSite);
    // Stops the test here if a row is missing, since at(1) below needs two.
    ASSERT_EQ(state.tasks().size(), 2);
    EXPECT_EQ(state.tasks().at(1).actual(), 0);
    EXPECT_EQ(state.document().projectName, QStringLiteral("Harbour View"));
    // The message can come after the planner is ready, so it is waited for; the text found is
    // printed if it never matches.
    ASSERT_TRUE(waitFor([&] { return window.snackBar().startsWith(QStringLiteral("Programme aligned to the Master Programme")); }))
        << window.snackBar().toStdString();
    EXPECT_EQ(window.snackBar(), QStringLiteral("Programme aligned to the Master Programme Start on Site date using “Strip roof”."));
    // From Monday 3 March 2025 to Monday 6 July 2026 is 490 days, exactly 70 weeks, so the task
    // keeps its weekday.
    EXPECT_EQ(state.tasks().at(1).startDate(), QDate(2026, 7, 6));
    EXPECT_TRUE(waitFor([&] { return !device.row(project).is_null(); })) << "the copy is stored at once";
}

TEST(ProgrammeBuilderPage, theModeAndTheSourceDecideWhatTheProgrammeStartsFrom) {
    ProgrammeDevice device;
    BuilderWindow window(device);

    const QString blank = device.project(QStringLiteral("Blank site"));
    window.open({.projectId = blank, .project = projectRecord(blank, device), .mode = QStringLiteral("blank")});
    ASSERT_TRUE(waitFor([&] { return window.plannerReady(); }));
    ASSERT_EQ(window.planner()->state().tasks().size(), 2);
    EXPECT_EQ(window.planner()->state().tasks().at(1).trade(), QStringLiteral("Preliminaries"));
    EXPECT_TRUE(waitFor([&] { return !device.row(blank).is_null(); })) << "a blank start is stored at once";
    // Ends the blank page before the next opening and leaves the QPointer null, so plannerReady()
    // can only be answered by the new page.
    delete window.page;

    const QString imported = device.project(QStringLiteral("Imported site"));
    ProgrammeTask draftTask;
    draftTask.id = QStringLiteral("import-1");
    draftTask.projectId = imported;
    draftTask.taskName = QStringLiteral("Imported groundworks");
    draftTask.startDate = DateTime::fromDate(QDate(2026, 1, 5));
    draftTask.endDate = DateTime::fromDate(QDate(2026, 1, 9));
    // Held in a variable to the end of the test, so the draft provider has a listener from before
    // the draft is set until after the page has read it.
    const Subscription heldDraft = window.container.listen(programmePdfImportDraftProvider(imported), nullptr);
    window.container.set(programmePdfImportDraftProvider(imported), QList<ProgrammeTask>{draftTask});
    window.open({.projectId = imported, .project = projectRecord(imported, device), .mode = QStringLiteral("pdf-import")});
    ASSERT_TRUE(waitFor([&] { return window.plannerReady(); }));
    EXPECT_TRUE(window.planner()->state().arguments().fromPdfImport);
    EXPECT_FALSE(window.planner()->state().arguments().blankProgramme);
    EXPECT_TRUE(rowNamed(window.planner()->state(), QStringLiteral("Imported groundworks")));
    delete window.page;

    const QString example = device.project(QStringLiteral("Example site"));
    // An unknown mode is not an error; the source then decides. This source id leads to a plain
    // load without alignment, unlike a former project's id. Designated initialisers must keep the
    // order in which the fields are declared, so mode stands before sourceProjectId.
    window.open({.projectId = example,
                 .project = projectRecord(example, device),
                 .mode = QStringLiteral("unknown"),
                 .sourceProjectId = QStringLiteral("corvane-example-programme")});
    ASSERT_TRUE(waitFor([&] { return window.plannerReady(); }));
    EXPECT_TRUE(window.planner()->state().arguments().loadSavedProgramme);
    EXPECT_FALSE(window.planner()->state().arguments().alignToStartOnSite);
}

// What Back and Forward open: the builder without the start its first address asked for.
TEST(ProgrammeBuilderPage, openingAgainAfterABlankStartOrAnImportShowsTheSavedProgrammeAndStoresNothingOverIt) {
    ProgrammeDevice device;
    BuilderWindow window(device);

    const QString blank = device.project(QStringLiteral("Blank site"));
    window.open({.projectId = blank, .project = projectRecord(blank, device), .mode = QStringLiteral("blank")});
    ASSERT_TRUE(waitFor([&] { return window.plannerReady(); }));
    // Renaming a row leaves a mark that a fresh blank start would not have, which is how the
    // second opening is told from the first.
    PlannerItem named = window.planner()->state().tasks().at(1);
    named = named.copyWith({.name = QStringLiteral("Drainage runs")});
    window.planner()->state().updateTask(named);
    // The page stays open until the edit is stored, so the second opening does not race a save.
    // The longer limit leaves room for a slow push.
    ASSERT_TRUE(waitFor([&] { return savedWith(window, device, blank, QStringLiteral("Drainage runs")); }, 60000));
    delete window.page;
    // Only the project id this time: neither the mode nor the project record is given.
    window.open({.projectId = blank});
    ASSERT_TRUE(waitFor([&] { return window.plannerReady(); }));
    EXPECT_TRUE(rowNamed(window.planner()->state(), QStringLiteral("Drainage runs")));
    delete window.page;

    const QString imported = device.project(QStringLiteral("Imported site"));
    ProgrammeTask draftTask;
    draftTask.id = QStringLiteral("import-1");
    draftTask.projectId = imported;
    draftTask.taskName = QStringLiteral("Imported groundworks");
    draftTask.startDate = DateTime::fromDate(QDate(2026, 1, 5));
    draftTask.endDate = DateTime::fromDate(QDate(2026, 1, 9));
    // The draft stays set through both openings. If the second one shows the saved rows, that is
    // because no import was asked for, not because the draft had gone.
    const Subscription heldDraft = window.container.listen(programmePdfImportDraftProvider(imported), nullptr);
    window.container.set(programmePdfImportDraftProvider(imported), QList<ProgrammeTask>{draftTask});
    window.open({.projectId = imported, .project = projectRecord(imported, device), .mode = QStringLiteral("pdf-import")});
    ASSERT_TRUE(waitFor([&] { return window.plannerReady(); }));
    // The row is looked up in the planner's state and used at once: copyWith makes a separate
    // item, so the edit does not alter the state through this pointer.
    const PlannerItem* importedRow = rowNamed(window.planner()->state(), QStringLiteral("Imported groundworks"));
    ASSERT_TRUE(importedRow);
    window.planner()->state().updateTask(importedRow->copyWith({.name = QStringLiteral("Groundworks, checked")}));
    ASSERT_TRUE(waitFor([&] { return savedWith(window, device, imported, QStringLiteral("Groundworks, checked")); }, 60000));
    delete window.page;
    window.open({.projectId = imported, .project = projectRecord(imported, device)});
    ASSERT_TRUE(waitFor([&] { return window.plannerReady(); }));
    EXPECT_FALSE(window.planner()->state().arguments().fromPdfImport) << "the import is not done again";
    EXPECT_TRUE(rowNamed(window.planner()->state(), QStringLiteral("Groundworks, checked")));
    // The old name would return if the draft were read again over the saved programme.
    EXPECT_FALSE(rowNamed(window.planner()->state(), QStringLiteral("Imported groundworks")));
}

TEST(ProgrammeBuilderPage, aBackRouteWithoutALabelIsLabelledBackToProgrammeBreakdown) {
    ProgrammeDevice device;
    const QString project = device.project();
    BuilderWindow window(device);
    // Only the route is given, so the label has to be filled in by the page.
    window.open({.projectId = project, .back = {.backRoute = QStringLiteral("/dashboard?breakdown=programme")}});
    EXPECT_EQ(window.frame()->options().backRoute, QStringLiteral("/dashboard?breakdown=programme"));
    EXPECT_EQ(window.frame()->options().backTooltip, QStringLiteral("Back to programme breakdown"));
    ASSERT_TRUE(waitFor([&] { return window.plannerReady(); }));
    // The planner has its own frame, so the label must be passed on to it as well as shown while
    // loading.
    EXPECT_EQ(window.planner()->frame()->options().backTooltip, QStringLiteral("Back to programme breakdown"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
