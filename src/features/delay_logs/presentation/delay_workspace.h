#pragma once

// The body of the delay log page, always in the light theme: the tab bar over the selected tab,
// which starts on "Potential events" at every opening. The formal submissions tab is the register
// over the supporting information; the potential events tab's body comes from its builder.

#include "core/state/async_value.h"
#include "features/actions/domain/project_action_item.h"
#include "features/delay_logs/domain/delay_eot_state.h"
#include "features/delay_logs/domain/linked_commercial_eot_item.h"
#include "features/delay_logs/domain/potential_delay_signal.h"
#include "features/delay_logs/presentation/delay_register_panel.h"
#include "features/delay_logs/presentation/delay_workspace_tab_bar.h"

#include <QDate>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace corvane::delay_logs {

// What the page hands down on every redraw.
struct DelayWorkspaceView {
    std::optional<QDate> baselineHandover;
    DelayEotState state;
    AsyncValue<QList<actions::ProjectActionItem>> siteRecords;
    QList<LinkedCommercialEotItem> linkedItems;
    // Not dismissed (programme movements left out while hidden); those already added are dropped here.
    QList<PotentialDelaySignal> visibleSignals;
    bool showProgrammeChanges = true;
    int programmeMovementSignalCount = 0;
    std::optional<QString> selectedEventId;
    bool loading = true;
    QDate today;
};

// The page's handlers. A control whose handler is empty shows disabled.
struct DelayWorkspaceHandlers {
    DelayEventHandlers events;
    std::function<void()> onLogSubmission;
    // Offered only while there is an event, a linked item or a visible signal to write.
    std::function<void()> onExportCsv;
    std::function<void(const PotentialDelaySignal&)> onAddSignal;
    std::function<void(const PotentialDelaySignal&)> onDismissSignal;
    std::function<void()> onToggleProgrammeChanges;
    // The potential events tab's body for the site records; a placeholder when empty.
    std::function<QWidget*(const AsyncValue<QList<actions::ProjectActionItem>>& siteRecords)> potentialEventsBody;
};

class DelayWorkspace : public QWidget {
    Q_OBJECT

public:
    explicit DelayWorkspace(DelayWorkspaceHandlers handlers, QWidget* parent = nullptr);

    EotEwnTab selectedTab() const { return m_tab; }
    void selectTab(EotEwnTab tab);
    void setView(DelayWorkspaceView view);
    const DelayWorkspaceView& view() const { return m_view; }
    EotEwnTabBar* tabBar() const { return m_tabBar; }

private:
    void rebuildBody();
    QWidget* formalSubmissionsTab();

    DelayWorkspaceHandlers m_handlers;
    DelayWorkspaceView m_view;
    EotEwnTab m_tab = EotEwnTab::Ewn;
    bool m_supportingExpanded = false;
    EotEwnTabBar* m_tabBar = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_body = nullptr;
};

} // namespace corvane::delay_logs
