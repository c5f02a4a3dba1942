// Which lessons a screen offers, and the help button's menu, driven as a user would.
#include "shared/training_help/training_lesson.h"
#include "shared/training_help/training_video_help.h"
#include "shared/training_help/training_video_url.h"

#include "core/config/app_config.h"
#include "core/state/provider_container.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolTip>

#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::testing::waitFor;

namespace {
namespace CORVANE_UNIT_ID {

// Checks which lesson numbers a route yields, how the site app narrows them, what a lesson record
// carries, and how the help button presents one lesson or several. The first two tests reduce
// lessons to their numbers with this helper, so a mismatch prints a short list of integers in
// order. The button test drives real widgets, with the address provider overridden so that no
// backend is involved. The app config is state shared by the whole process, so the test that
// changes it puts the saved copy back.
QList<int> numbers(const QList<TrainingLesson>& lessons) {
    QList<int> result;
    for (const TrainingLesson& lesson : lessons) {
        result << lesson.number;
    }
    return result;
}

// Order decides here: "/projects/p1" alone gives lesson 2, yet "/projects/p1/procurement-schedule"
// must give 7, so the specific rule has to win over the general project one. An empty list is a
// valid answer for a route with no lesson, and "/projects/" with its trailing slash is not treated
// as "/projects".
TEST(TrainingLessons, eachRouteGetsTheLessonsOfTheFirstRuleItMatches) {
    const struct {
        const char* path;
        QList<int> lessons;
    } cases[] = {
        {"/projects/p1/procurement-schedule", {7}}, // before the pre-construction and project rules
        {"/pre-construction/procurement-schedule", {7}},
        {"/pre-construction", {3}},
        {"/pre-construction/master-programme", {3}},
        {"/portfolio-performance", {13}},
        {"/projects/p1/client-issue-register", {15}},
        {"/projects/p1/evidence", {16}},
        {"/project-action-log", {9}},
        {"/projects/p1/delay-log", {9}},
        {"/dashboard", {2, 17}},
        {"/settings", {1}},
        {"/team-access", {1}},
        {"/admin", {1}},
        {"/projects", {4}},
        {"/master-programme/resources", {5}},
        {"/programme", {6}},
        {"/projects/p1/programme", {6}},
        {"/projects/p1/programme/builder", {6}},
        {"/team-sheet", {6}},
        {"/projects/p1/snag-list", {10}},
        {"/projects/p1/actions", {9}},
        {"/projects/p1/site-survey", {9}},
        {"/reports", {14}},
        {"/projects/p1/reports", {14}},
        {"/projects/p1/labour-model/commercial", {12}},
        {"/projects/p1/labour-model", {6, 12}},
        {"/projects/p1/cvr", {12}},
        {"/projects/p1/commercial", {11}},
        {"/projects/p1/variations", {11}},
        {"/projects/p1", {2}},
        {"/projects/p1/photo-log", {}},
        {"/projects/", {}},
        {"/somewhere-else", {}},
    };
    // A failed row does not stop the loop, and the streamed path tells which one it was.
    for (const auto& entry : cases) {
        EXPECT_EQ(numbers(trainingLessonsForRoute(QString::fromLatin1(entry.path))), entry.lessons)
            << entry.path;
    }
}

// With true, dashboard's 2 and 17 shrink to 17. Lesson 2 alone leaves nothing, so 8 takes its
// place, and an empty input ends the same way. With false the list passes through unchanged.
TEST(TrainingLessons, theSiteAppKeepsOnlySiteLessonsAndFallsBackToTheMobileWorkflow) {
    EXPECT_EQ(numbers(offeredTrainingLessons(trainingLessonsForRoute(QStringLiteral("/dashboard")), true)),
              QList<int>{17});
    EXPECT_EQ(numbers(offeredTrainingLessons({trainingLesson(2)}, true)), QList<int>{8});
    EXPECT_EQ(numbers(offeredTrainingLessons({}, true)), QList<int>{8});
    EXPECT_EQ(numbers(offeredTrainingLessons({trainingLesson(2), trainingLesson(17)}, false)),
              (QList<int>{2, 17}));
    EXPECT_EQ(numbers(siteTrainingLessons()), (QList<int>{8, 9, 10, 14, 17}));
}

// A lesson's number and its file's prefix are separate: lesson 7 plays "10-procurement.mp4", so
// neither can be derived from the other.
TEST(TrainingLessons, lessonsCarryTheirFilesTooltipsAndOneTrainingPage) {
    ASSERT_EQ(trainingLessons().size(), 17);
    EXPECT_EQ(trainingLesson(7).videoFile, QStringLiteral("10-procurement.mp4"));
    EXPECT_EQ(trainingLesson(9).title, QStringLiteral("Site Notes, RFI's and Potential Events"));
    EXPECT_EQ(trainingLesson(4).tooltip(), QStringLiteral("Open the guided project setup lesson."));

    // The loop uses only non-fatal checks, so a mismatch still reaches the restore below.
    const AppConfig saved = appConfig();
    // A missing slash and three trailing slashes must both come out as exactly one.
    for (const char* address : {"https://corvane.example/training", "https://corvane.example/training///"}) {
        AppConfig config = saved;
        config.trainingUrl = QString::fromLatin1(address);
        setAppConfig(config);
        EXPECT_EQ(TrainingLesson::websiteUri(), QUrl(QStringLiteral("https://corvane.example/training/")))
            << address;
    }
    setAppConfig(saved);
}

TEST(TrainingVideoHelpButton, severalLessonsOpenANumberedMenuAndOneLessonOpensItsDialog) {
    ProviderContainer container;
    container.overrideWith(trainingVideoUrlProvider, [](Ref, QString file) -> QCoro::Task<QUrl> {
        co_return QUrl(QStringLiteral("https://videos.example/") + file);
    });
    // Declared after the container, so it is destroyed first and takes its child buttons and
    // dialogs with it while the container they were given still exists.
    QWidget window;
    window.resize(600, 400);
    auto* dashboard = new TrainingVideoHelpButton(
        container, trainingLessonsForRoute(QStringLiteral("/dashboard")), {}, &window);
    auto* procurement = new TrainingVideoHelpButton(
        container, trainingLessonsForRoute(QStringLiteral("/projects/p1/procurement-schedule")),
        TrainingVideoHelpButton::Options{.compact = true}, &window);
    // Without the move both buttons would sit at the window's origin, one over the other.
    procurement->move(100, 0);
    auto* nothing = new TrainingVideoHelpButton(container, {}, {}, &window);
    window.show();

    EXPECT_EQ(dashboard->size(), QSize(48, 48));
    EXPECT_EQ(procurement->size(), QSize(42, 42));
    EXPECT_FALSE(nothing->isVisible());
    EXPECT_EQ(dashboard->toolTip(), QStringLiteral("Choose a guided training lesson for this screen."));
    EXPECT_EQ(procurement->toolTip(), QStringLiteral("Open the guided procurement lesson."));
    QTest::mouseMove(procurement);
    ASSERT_TRUE(waitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Open the guided procurement lesson."));
    // An empty spot, clear of both buttons, so the pointer no longer rests on the one whose
    // tooltip was shown.
    QTest::mouseMove(&window, QPoint(500, 350));

    QTest::mouseClick(dashboard, Qt::LeftButton);
    // The menu may not exist until the click has been handled, hence the null check before
    // visibility.
    ASSERT_TRUE(waitFor([&] { return dashboard->menu() && dashboard->menu()->isVisible(); }));
    QStringList entries;
    for (QAction* action : dashboard->menu()->actions()) {
        entries << action->text();
    }
    EXPECT_EQ(entries, (QStringList{QStringLiteral("02 · Dashboard and Project Workspace"),
                                    QStringLiteral("17 · Defects, Retention and Close-out")}));
    dashboard->menu()->actions().at(1)->trigger();
    auto* dialog = window.findChild<TrainingLessonDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->lesson().number, 17);
    dialog->close();
    // A plain pass of the event loop may leave deferred deletes pending. Flushing them here keeps
    // the closed dialog out of the search below, which accepts exactly one; the dialog pointer
    // must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QTest::mouseClick(procurement, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] {
        const auto dialogs = window.findChildren<TrainingLessonDialog*>();
        return dialogs.size() == 1 && dialogs.first()->lesson().number == 7;
    }));
}

} // namespace CORVANE_UNIT_ID
} // namespace
