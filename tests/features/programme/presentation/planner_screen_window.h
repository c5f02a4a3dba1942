#pragma once

// The owner's planner page on a stored programme in a shown main window, with the lookups a test
// needs to work its screen as a user: buttons by text or name, status tiles, rows, bars and
// handles on the chart, dialogs and the snack bar.

#include "features/programme/presentation/planner_chart/gantt_chart_view.h"
#include "features/programme/presentation/planner_chart/gantt_panel.h"
#include "features/programme/presentation/planner_chart/programme_row.h"
#include "features/programme/presentation/planner_screen.h"
#include "features/programme/presentation/programme_planner_page.h"
#include "planner_session.h"

#include "core/navigation/page_navigator.h"
#include "core/theme/corvane_theme.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace corvane::programme::testing {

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
    // Given a `theme`, the window carries it before the page is built in it, as the application's does.
    ScreenWindow(const corvane::testing::ProgrammeDevice& device, const QList<PlannerItem>& rows, QSize size = QSize(1280, 720),
                 const std::optional<CorvaneThemeData>& theme = std::nullopt)
        : project(device.project(QStringLiteral("Quay Side"))), routes(programmeBuilderRoute(project)) {
        if (theme) {
            CorvaneTheme::apply(&window, *theme);
        }
        device.storeRow(project, documentOf(rows));
        readAsDeviceUser(container, device, device.owner);
        const ProgrammePlannerPageArguments arguments = savedProgrammeArguments(device, project, QStringLiteral("Quay Side"));
        page = new ProgrammePlannerPage(container, &routes, arguments, {}, &window);
        window.setCentralWidget(page);
        window.resize(size);
        window.show();
    }
    // The last edit's save runs behind the page and may outlive it: it lands while this test's
    // client and preferences are still there, not in the next test's.
    ~ScreenWindow() {
        EXPECT_TRUE(corvane::testing::waitFor([&] { return !state().saveLoop().saveInFlight; }, 20000))
            << "a save still running";
        delete page;
    }

    ProgrammePlannerPageState& state() { return page->state(); }
    PlannerScreen* screen() { return page->findChild<PlannerScreen*>(); }
    GanttChartView* chart() { return screen()->ganttPanel()->chartView(); }
    bool ready() { return corvane::testing::waitFor([&] { return !state().loadingProgramme(); }); }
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
    // The grid row of the programme row `id`, as shown now.
    ProgrammeRow* gridRow(int id) {
        for (ProgrammeRow* shown : page->findChildren<ProgrammeRow*>(QStringLiteral("programme-row-%1").arg(id))) {
            if (shown->isVisible()) {
                return shown;
            }
        }
        return nullptr;
    }
    // Clicks the tool named `name` in the grid row of `id`.
    void clickRowTool(int id, const QString& name) {
        ProgrammeRow* shown = gridRow(id);
        ASSERT_NE(shown, nullptr) << id;
        auto* tool = shown->findChild<QAbstractButton*>(name);
        ASSERT_NE(tool, nullptr) << name.toStdString();
        QTest::mouseClick(tool, Qt::LeftButton);
        QApplication::processEvents();
    }
    const PlannerItem& row(int id) {
        for (const PlannerItem& found : state().tasks()) {
            if (found.id() == id) {
                return found;
            }
        }
        ADD_FAILURE() << "no row " << id;
        return state().tasks().first();
    }
    // The middle of the bar of row `id` on the chart.
    QPoint barCentre(int id) {
        const auto rect =
            chart()->elementRect(QStringLiteral("programme-bar-%1-").arg(id) + row(id).startDate().toString(Qt::ISODate));
        EXPECT_TRUE(rect.has_value()) << id;
        return rect.value_or(QRectF()).center().toPoint();
    }
    // Presses the bar of `id`, moves the pointer `pixels` sideways a pixel at a time and lets go.
    void dragBar(int id, int pixels) {
        const QPoint from = barCentre(id);
        QTest::mousePress(chart(), Qt::LeftButton, {}, from);
        QPoint at = from;
        for (int moved = 0; moved < std::abs(pixels); ++moved) {
            at += QPoint(pixels < 0 ? -1 : 1, 0);
            QTest::mouseMove(chart(), at);
        }
        QTest::mouseRelease(chart(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    int dayWidth() { return int(screen()->ganttPanel()->inputs().dayWidth); }
    // The shown dialog of that name, the newest when an earlier one lingers hidden.
    QDialog* dialog(const QString& name) {
        QDialog* found = nullptr;
        corvane::testing::waitFor([&] {
            for (QDialog* shown : window.findChildren<QDialog*>(name)) {
                if (shown->isVisible()) {
                    found = shown;
                }
            }
            return found != nullptr;
        }, 3000);
        return found;
    }
    bool snackBarShows(const QString& text) {
        return corvane::testing::waitFor([&] { return corvane::testing::snackBarText(&window) == text; });
    }

    QString project;
    ScreenRoutes routes;
    ProviderContainer container;
    QMainWindow window;
    ProgrammePlannerPage* page = nullptr;
};

} // namespace corvane::programme::testing
