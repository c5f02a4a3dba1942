/*
 * Declares the page widget that pairs a TeamSheetPageController, which keeps the chosen week's
 * state, with the header, stacked body, buttons and labels that show it.
 */
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace corvane {
class PageNavigator;
class ProviderContainer;
} // namespace corvane

namespace corvane::team_plan {

class TeamSheetPageController;
class TeamSheetPlanningPanels;
struct TeamSheetPageView;

// The company's weekly Team Plan at "/master-programme/site-deployment-plan".
class TeamSheetPage : public QWidget {
    Q_OBJECT

public:
    struct Fields {
        std::optional<QString> weekQuery;
        std::optional<QString> from;
        // A callable rather than a fixed date, so the day can be asked for afresh while the page
        // stays open.
        std::function<QDate()> today;
    };

    TeamSheetPage(ProviderContainer& container, PageNavigator* navigator, Fields fields, QWidget* parent = nullptr);
    ~TeamSheetPage() override;

    TeamSheetPageController* controller() const { return m_controller; }
    TeamSheetPlanningPanels* planningPanels() const { return m_panels; }

private:
    void render();
    QWidget* buildHeader();
    QWidget* buildHoursKey();
    void layoutHeader();

    // Held by reference, so the container must outlive the page.
    ProviderContainer& m_container;
    // Turns null by itself if the navigator is destroyed first, so test it before use.
    QPointer<PageNavigator> m_navigator;
    TeamSheetPageController* m_controller = nullptr;
    QStackedWidget* m_body = nullptr;
    QLabel* m_failure = nullptr;
    TeamSheetPlanningPanels* m_panels = nullptr;
    QPushButton* m_publish = nullptr;
    QPushButton* m_download = nullptr;
    QToolButton* m_more = nullptr;
    QWidget* m_header = nullptr;
    QLabel* m_weekText = nullptr;
    QPushButton* m_weekButton = nullptr;
    QLabel* m_summary = nullptr;
    QWidget* m_saving = nullptr;
    QPushButton* m_keyButton = nullptr;
    QWidget* m_hoursKey = nullptr;
    QLabel* m_dayHours = nullptr;
    QLabel* m_nightHours = nullptr;

protected:
    // Runs for objects that had this page installed as their event filter; returning true keeps
    // the event from reaching them.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace corvane::team_plan
