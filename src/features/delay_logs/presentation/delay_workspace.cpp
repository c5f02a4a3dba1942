/*
 * Keeps the tab bar in place and swaps the body beneath it. Both selectTab and setView store their
 * new value and then call rebuildBody, which builds a new body from m_tab, m_view and m_handlers.
 * Widgets inside the body therefore do not survive a redraw, and state that has to last is kept in
 * the workspace, as m_supportingExpanded is. The handlers are set once, in the constructor.
 */
#include "features/delay_logs/presentation/delay_workspace.h"

#include "core/theme/corvane_theme.h"
#include "features/delay_logs/domain/delay_review_queue.h"
#include "features/delay_logs/domain/delay_totals.h"
#include "features/delay_logs/presentation/delay_log_widgets.h"
#include "features/delay_logs/presentation/project_event_supporting_information.h"
#include "shared/portal_shell/desktop_portal_shell.h"

#include <QLabel>
#include <QVBoxLayout>

namespace corvane::delay_logs {

namespace {

// Stands in for the potential events body when no builder was given.
QWidget* potentialEventsPlaceholder() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(delayTitle(QStringLiteral("potentialEventsPlaceholderTitle"), QStringLiteral("Potential events")));
    column->addWidget(delayLine(QStringLiteral("potentialEventsPlaceholderLine"),
                                QStringLiteral("The project's early warning notices, their communication status and correspondence "
                                               "are not available on this page yet.")));
    auto* panel = new PortalPanel(content, QMargins(20, 18, 20, 18));
    panel->setObjectName(QStringLiteral("potentialEventsPlaceholder"));
    return panel;
}

} // namespace

DelayWorkspace::DelayWorkspace(DelayWorkspaceHandlers handlers, QWidget* parent) : QWidget(parent), m_handlers(std::move(handlers)) {
    setObjectName(QStringLiteral("delayWorkspace"));
    CorvaneTheme::apply(this, CorvaneTheme::light());
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(16);
    m_tabBar = new EotEwnTabBar(m_tab, [this](EotEwnTab tab) { selectTab(tab); });
    m_column->addWidget(new PortalPanel(m_tabBar, QMargins(12, 12, 12, 12)));
    // Room the page has to spare goes below the tab, not into the panels.
    m_column->addStretch(1);
    // Comes last because it needs m_column with the tab bar at index 0 and the stretch after it. A
    // potentialEventsBody builder is already called here, with a default view, so it must cope
    // with site records that have not been set.
    rebuildBody();
}

void DelayWorkspace::selectTab(EotEwnTab tab) {
    // Selecting the current tab again keeps the existing body and whatever state its widgets hold.
    if (tab == m_tab) {
        return;
    }
    // Set before the tab bar is told, so a call back into selectTab for the same tab would return
    // at once.
    m_tab = tab;
    m_tabBar->setSelected(tab);
    rebuildBody();
}

// Replaces the whole view rather than merging it, and redraws even when nothing has changed.
void DelayWorkspace::setView(DelayWorkspaceView view) {
    m_view = std::move(view);
    rebuildBody();
}

void DelayWorkspace::rebuildBody() {
    // The builder must return a new widget at each call, because the body it returned before is
    // deleted after the swap.
    QWidget* next = m_tab == EotEwnTab::Eot ? formalSubmissionsTab()
                    : m_handlers.potentialEventsBody ? m_handlers.potentialEventsBody(m_view.siteRecords)
                                                     : potentialEventsPlaceholder();
    if (m_body) {
        m_column->replaceWidget(m_body, next);
        // The old body may be running the handler that asked for this redraw: it goes later, but
        // leaves the workspace at once.
        m_body->hide();
        m_body->setParent(nullptr);
        m_body->deleteLater();
    } else {
        // Index 1 lies between the tab bar's panel and the stretch, so the spare room stays below
        // the body.
        m_column->insertWidget(1, next);
    }
    // Shown now rather than on the next turn of the event loop, so no redraw leaves a gap.
    next->show();
    m_body = next;
}

QWidget* DelayWorkspace::formalSubmissionsTab() {
    const QList<DelayEotEvent>& events = m_view.state.events();
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("eotApplicationsTab"));
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    DelayRegisterInputs registerInputs;
    registerInputs.events = events;
    registerInputs.selectedEventId = m_view.selectedEventId;
    registerInputs.loading = m_view.loading;
    registerInputs.today = m_view.today;
    registerInputs.onLogSubmission = m_handlers.onLogSubmission;
    // Leaving the handler empty is what disables the export button. One linked item without any
    // event is enough to offer it. The signals are tested here before the filter below drops those
    // already added.
    if (!events.isEmpty() || !m_view.linkedItems.isEmpty() || !m_view.visibleSignals.isEmpty()) {
        registerInputs.onExportCsv = m_handlers.onExportCsv;
    }
    registerInputs.tileHandlers = m_handlers.events;
    // No margins here, as the header and the tiles bring their own padding.
    column->addWidget(new PortalPanel(new DelayRegisterPanel(std::move(registerInputs)), QMargins(0, 0, 0, 0)));

    SupportingInformationInputs supporting;
    supporting.baselineHandover = m_view.baselineHandover;
    // Totals are taken from the events and linked items; potential signals do not count towards
    // them.
    supporting.totals = DelayTotals::fromSources(events, m_view.linkedItems);
    supporting.linkedItems = m_view.linkedItems;
    for (const PotentialDelaySignal& signal : m_view.visibleSignals) {
        if (!delaySignalAlreadyAdded(signal, events)) {
            supporting.signalsPanel.signalsToShow.append(signal);
        }
    }
    supporting.signalsPanel.showProgrammeChanges = m_view.showProgrammeChanges;
    // Passed separately because programme movements are left out of visibleSignals while hidden,
    // so the number cannot be taken from the list shown.
    supporting.signalsPanel.programmeMovementSignalCount = m_view.programmeMovementSignalCount;
    supporting.signalsPanel.onAdd = m_handlers.onAddSignal;
    supporting.signalsPanel.onDismiss = m_handlers.onDismissSignal;
    supporting.signalsPanel.onToggleProgrammeChanges = m_handlers.onToggleProgrammeChanges;
    supporting.expanded = m_supportingExpanded;
    // Only remembers the choice and does not redraw; the next rebuild reads it, so the section
    // stays open or closed across redraws and tab changes.
    supporting.onExpandedChanged = [this](bool expanded) { m_supportingExpanded = expanded; };
    column->addWidget(new ProjectEventSupportingInformation(std::move(supporting)));
    return tab;
}

} // namespace corvane::delay_logs
