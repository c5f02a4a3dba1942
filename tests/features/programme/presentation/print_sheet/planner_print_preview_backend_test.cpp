// "Export PDF" from the planner against the local backend: the sheet opens with the stored
// project under the programme's name, falls back to the page's project when the record cannot
// be read, and never opens once the page has gone.
#include "features/programme/presentation/print_sheet/planner_print_preview.h"

#include "../planner_session.h"
#include "features/programme/presentation/print_sheet/programme_print_options_sheet.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// The sheet may be a window of its own or a child of one, so both are tried. A hidden sheet is
// passed over, and null means none is on show.
ProgrammePrintOptionsSheet* shownSheet() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* sheet = qobject_cast<ProgrammePrintOptionsSheet*>(top); sheet && sheet->isVisible()) {
            return sheet;
        }
        if (auto* sheet = top->findChild<ProgrammePrintOptionsSheet*>(); sheet && sheet->isVisible()) {
            return sheet;
        }
    }
    return nullptr;
}

// The name differs from the one the tests store in the project record, so a result shows which
// source it came from.
ProgrammePlannerPageArguments plannerFor(const QString& projectId) {
    ProgrammePlannerPageArguments arguments;
    arguments.projectId = projectId;
    arguments.projectName = QStringLiteral("Harbour View");
    arguments.projectAddress = QStringLiteral("2 Pier Lane");
    arguments.blankProgramme = true;
    arguments.projectStartDate = QDate(2026, 3, 2);
    return arguments;
}

// Opens the sheet as "Export PDF" does and answers what it was opened with, then closes it.
std::optional<ProgrammePrintSheetArguments> exportPdf(PlannerSession& session, QWidget& page) {
    // The task is held in a local because the sheet is shown while it runs; waitFor lets events
    // through until the sheet appears.
    QCoro::Task<void> showing = showPlannerPrintPreview(&page, session.state.get(), &session.container);
    ProgrammePrintOptionsSheet* sheet = nullptr;
    if (!waitFor([&] { return (sheet = shownSheet()) != nullptr; })) {
        return std::nullopt;
    }
    // Copied before Escape closes the sheet, so the answer does not depend on the sheet living on.
    ProgrammePrintSheetArguments opened = sheet->state().arguments();
    QTest::keyClick(sheet, Qt::Key_Escape);
    // EXPECT and not ASSERT, since GoogleTest's fatal assertions need a function that returns
    // void. Waiting here also ends one preview before the next begins, so a second call cannot
    // pick up the first sheet.
    EXPECT_TRUE(waitFor([&] { return showing.isReady(); }));
    return opened;
}

TEST(PlannerPrintPreview, opensOnTheStoredProjectUnderTheProgrammesNameAndFallsBackToThePagesProject) {
    ProgrammeDevice device;
    const QString projectId = device.fixture.createProject(device.workspaceId, QStringLiteral("Stored record name"),
                                                           Json{{"client_name", "Harbour Homes"}, {"site_manager_name", "Sam Site"}});
    PlannerSession session(device, device.owner, plannerFor(projectId));
    session.state->startUp();
    // The programme has to be loaded first: the sheet's name, revision and rows are compared with
    // the document below.
    ASSERT_TRUE(waitFor([&] { return !session.state->loadingProgramme(); }));
    QWidget page;
    page.resize(1200, 800);
    page.show();

    const std::optional<ProgrammePrintSheetArguments> opened = exportPdf(session, page);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->project.id, projectId);
    EXPECT_EQ(opened->project.clientName, QStringLiteral("Harbour Homes")) << "read from the stored record";
    EXPECT_EQ(opened->project.siteManagerName, QStringLiteral("Sam Site"));
    // The name is the one value here taken from the programme although the record has its own,
    // "Stored record name".
    EXPECT_EQ(opened->project.projectName, session.state->document().projectName);
    EXPECT_EQ(opened->filterDescription, QStringLiteral("All trades · All sections"));
    EXPECT_EQ(opened->revision, session.state->document().revision);
    EXPECT_EQ(opened->tasks.size(), session.state->filteredOutputItems().size());

    // A project this account cannot read: the page's own project stands in.
    PlannerSession unreadable(device, device.owner, plannerFor(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    unreadable.state->startUp();
    ASSERT_TRUE(waitFor([&] { return !unreadable.state->loadingProgramme(); }));
    const std::optional<ProgrammePrintSheetArguments> fallback = exportPdf(unreadable, page);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->project.id, unreadable.state->arguments().projectId);
    // Without a record there is no client name, which shows that the page's own details were used.
    EXPECT_EQ(fallback->project.clientName, std::nullopt);
    EXPECT_EQ(fallback->project.projectName, unreadable.state->document().projectName);
}

TEST(PlannerPrintPreview, nothingOpensOnceThePageClosedWhileTheDefaultsLoad) {
    ProgrammeDevice device;
    const QString projectId = device.project(QStringLiteral("Closing site"));
    PlannerSession session(device, device.owner, plannerFor(projectId));
    session.state->startUp();
    ASSERT_TRUE(waitFor([&] { return !session.state->loadingProgramme(); }));
    // Allocated on the heap because the test deletes the page itself while the preview is still
    // under way.
    auto* page = new QWidget;
    page->show();
    QCoro::Task<void> showing = showPlannerPrintPreview(page, session.state.get(), &session.container);
    // No events are processed in the test between the call and this delete, so the page goes
    // before any later step of the preview can run. The session outlives it; only the page is
    // missing.
    delete page;
    // The task must finish by itself once its page has gone, and not wait for a sheet that never
    // comes.
    ASSERT_TRUE(waitFor([&] { return showing.isReady(); }));
    // Gives a sheet that opens late the time to show up before its absence is checked.
    QTest::qWait(200);
    EXPECT_EQ(shownSheet(), nullptr);
}

} // namespace CORVANE_UNIT_ID
} // namespace
