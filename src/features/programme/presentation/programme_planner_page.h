#pragma once

// The desktop programme planner page of one project: its State, in the portal frame.

#include "features/programme/presentation/programme_planner_dialogs.h"
#include "features/programme/presentation/programme_planner_page_services.h"
#include "features/programme/presentation/programme_planner_page_state.h"
#include "features/programme/presentation/stored_trade_templates.h"

#include "core/time/clock.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;

namespace corvane {
class DesktopPortalShell;
class PageNavigator;
class ProviderContainer;
} // namespace corvane

namespace corvane::programme {

class PlannerScreen;

// Where the planner's back button leads; as the builder page was given it.
struct PlannerBackSettings {
    std::optional<QString> backRoute;
    // "Back to programme breakdown" when a back route comes without a label.
    std::optional<QString> backLabel;
    // Replaces the back navigation.
    std::function<void()> onBack;

    std::optional<QString> shownLabel() const;
};

// "/projects/<id>/programme/builder".
QString programmeBuilderRoute(const QString& projectId);

// `content` at the top of a body that fills the frame.
QWidget* topAligned(QWidget* content);

// The planner frame's settings (title, subtitle, route, compact header, no sidebar, the back
// settings) around `body`.
DesktopPortalShell* plannerPortalFrame(ProviderContainer& container, PageNavigator* navigator, const QString& title,
                                       const QString& subtitle, const QString& projectId,
                                       const std::optional<QString>& projectName, const PlannerBackSettings& back,
                                       QWidget* body, QWidget* parent);

// Creates the State with `arguments` and starts it; closes it when the page closes. While the
// saved programme loads the body is the loading panel; then the planner's screen. The State's
// messages show as snack bars while the page is shown.
class ProgrammePlannerPage : public QWidget {
    Q_OBJECT

public:
    ProgrammePlannerPage(ProviderContainer& container, PageNavigator* navigator, ProgrammePlannerPageArguments arguments,
                         PlannerBackSettings back, QWidget* parent = nullptr);
    ~ProgrammePlannerPage() override;

    ProgrammePlannerPageState& state() { return *m_state; }
    DesktopPortalShell* frame() const { return m_frame; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshBody();
    void checkToolsFitOnce();
    void foldToolsOverTheRows();

    SystemClock m_clock;
    SnackBarPlannerMessages m_messages;
    PageShownFrames m_frames;
    NavigatorPagePlace m_place;
    ProgrammePlannerDialogs m_dialogs;
    StoredTradeTemplates m_tradeTemplates;
    std::unique_ptr<ProgrammePlannerPageState> m_state;
    DesktopPortalShell* m_frame = nullptr;
    QLabel* m_deviceCopyNote = nullptr;
    QStackedWidget* m_body = nullptr;
    QWidget* m_loadingPanel = nullptr;
    PlannerScreen* m_screen = nullptr;
    bool m_toolsFitChecked = false;
};

} // namespace corvane::programme
