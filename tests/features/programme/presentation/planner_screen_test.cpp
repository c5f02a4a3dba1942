// The planner page's screen as a user works it against the local backend: the tools hidden and
// shown again, the trade key, the working week refit, progress mode and "Export PDF".
#include "features/programme/presentation/planner_chart/gantt_panel.h"
#include "features/programme/presentation/planner_panels/planner_toolbar.h"
#include "features/programme/presentation/planner_screen.h"
#include "features/programme/presentation/print_sheet/programme_print_options_sheet.h"
#include "features/programme/presentation/programme_planner_page.h"
#include "planner_session.h"

#include "core/navigation/page_navigator.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;
using namespace corvane::testing;

namespace {

const QDate kScreenStart(2026, 3, 2);

class ScreenRoutes final : public PageNavigator {
public:
    explicit ScreenRoutes(QString location) : m_location(std::move(location)) {}
    void go(const QString&, std::any) override {}
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return m_location; }

private:
    QString m_location;
};

struct ScreenWindow {
    explicit ScreenWindow(const ProgrammeDevice& device)
        : project(device.project(QStringLiteral("Quay Side"))), routes(programmeBuilderRoute(project)) {
        const QList<PlannerItem> rows = {summaryRow(1, QStringLiteral("Construction"), 0, kScreenStart),
                                         taskRow(2, QStringLiteral("Start on Site"), kScreenStart, QDate(2026, 3, 6), 1, 1),
                                         taskRow(3, QStringLiteral("Roof"), QDate(2026, 3, 9), QDate(2026, 3, 13), 2, 1,
                                                 QStringLiteral("Roofing")),
                                         taskRow(4, QStringLiteral("Frame"), QDate(2026, 3, 16), QDate(2026, 3, 20), 3, 1)};
        device.storeRow(project, documentOf(rows));
        readAsDeviceUser(container, device, device.owner);
        const ProgrammePlannerPageArguments arguments = savedProgrammeArguments(device, project, QStringLiteral("Quay Side"));
        page = new ProgrammePlannerPage(container, &routes, arguments, {}, &window);
        window.setCentralWidget(page);
        window.resize(1280, 720);
        window.show();
    }
    ~ScreenWindow() { delete page; }

    ProgrammePlannerPageState& state() { return page->state(); }
    PlannerScreen* screen() { return page->findChild<PlannerScreen*>(); }
    bool ready() { return waitFor([&] { return !state().loadingProgramme(); }); }
    // The shown button with this text or object name.
    QAbstractButton* button(const QString& text) {
        for (QAbstractButton* found : page->findChildren<QAbstractButton*>()) {
            if (found->isVisible() && (found->text() == text || found->objectName() == text)) {
                return found;
            }
        }
        return nullptr;
    }
    // The value the status strip's tile of that label shows.
    QString tile(const QString& label) {
        for (QWidget* box : page->findChildren<QWidget*>(QStringLiteral("status-tile"))) {
            auto* name = box->findChild<QLabel*>(QStringLiteral("status-tile-label"));
            if (name && name->text() == label) {
                return box->findChild<QLabel*>(QStringLiteral("status-tile-value"))->text();
            }
        }
        return QStringLiteral("no tile");
    }
    void click(const QString& text) {
        QAbstractButton* found = button(text);
        ASSERT_NE(found, nullptr) << text.toStdString();
        QTest::mouseClick(found, Qt::LeftButton);
        QApplication::processEvents();
    }

    QString project;
    ScreenRoutes routes;
    ProviderContainer container;
    QMainWindow window;
    ProgrammePlannerPage* page = nullptr;
};

TEST(PlannerScreen, viewTogglesRecordNothingAndTheWorkingWeekRefitsInOneStep) {
    ProgrammeDevice device;
    ScreenWindow planner(device);
    ASSERT_TRUE(planner.ready());
    ASSERT_NE(planner.screen(), nullptr);
    const qsizetype steps = planner.state().undoHistory().size();
    int saves = 0;
    QObject::connect(&planner.state(), &ProgrammePlannerPageState::programmeStateSaveScheduled, [&] { ++saves; });

    planner.click(QStringLiteral("programme-hide-tools"));
    EXPECT_FALSE(planner.screen()->toolbar()->isVisible());
    planner.click(QStringLiteral("programme-show-tools"));
    EXPECT_TRUE(planner.screen()->toolbar()->isVisible());
    planner.click(QStringLiteral("Trade key"));
    EXPECT_TRUE(planner.state().tradeKeyVisible());
    saveScreenshot(&planner.window, QStringLiteral("planner_screen_1280_trade_key"));
    planner.click(QStringLiteral("Trade key"));
    EXPECT_FALSE(planner.state().tradeKeyVisible());
    EXPECT_EQ(planner.state().undoHistory().size(), steps) << "view toggles are no undo step";
    EXPECT_EQ(saves, 0);

    auto* week = planner.page->findChild<QComboBox*>(QStringLiteral("programme-working-week"));
    ASSERT_NE(week, nullptr);
    QTest::keyClick(week, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(planner.state().document().workingWeekDays, 6);
    EXPECT_EQ(planner.state().undoHistory().size(), steps + 1) << "the week and its refit are one step";
    EXPECT_EQ(planner.screen()->ganttPanel()->inputs().workingWeekDays, 6);
}

TEST(PlannerScreen, progressModeShowsItsColumnsAndExportPdfOpensTheSheetWithTheDisplayedRows) {
    ProgrammeDevice device;
    ScreenWindow planner(device);
    ASSERT_TRUE(planner.ready());
    saveScreenshot(&planner.window, QStringLiteral("planner_screen_1280_build"));
    planner.state().setPlannerMode(PlannerMode::progress);
    QApplication::processEvents();
    EXPECT_EQ(planner.screen()->ganttPanel()->inputs().mode, PlannerMode::progress);
    const auto shown = planner.screen()->ganttPanel()->inputs().visibleColumns;
    EXPECT_EQ(QList<PlannerColumn>(shown.begin(), shown.end()),
              (QList<PlannerColumn>{PlannerColumn::task, PlannerColumn::trade, PlannerColumn::progress, PlannerColumn::status,
                                    PlannerColumn::actions}));
    planner.window.resize(1920, 1080);
    saveScreenshot(&planner.window, QStringLiteral("planner_screen_1920_progress"));

    planner.state().setSelectedTrade(QStringLiteral("Roofing"));
    QApplication::processEvents();
    EXPECT_EQ(planner.tile(QStringLiteral("Activities")), QStringLiteral("3")) << "the count ignores the trade filter";
    EXPECT_EQ(planner.screen()->ganttPanel()->inputs().rows.size(), 2) << "the chart shows the filtered rows";
    planner.click(QStringLiteral("Export PDF"));
    ProgrammePrintOptionsSheet* sheet = nullptr;
    ASSERT_TRUE(waitFor([&] { return (sheet = planner.window.findChild<ProgrammePrintOptionsSheet*>()) && sheet->isVisible(); }));
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("programmePrintContent"))->text(),
              QStringLiteral("PDF content: Roofing · All sections"));
    QStringList names;
    for (const ProgrammeTask& task : sheet->state().arguments().tasks) {
        names.append(task.taskName);
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Construction"), QStringLiteral("Roof")}));
    EXPECT_EQ(sheet->state().arguments().project.projectName, QStringLiteral("Quay Side"));
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !planner.window.findChild<ProgrammePrintOptionsSheet*>(); }));
}

} // namespace
