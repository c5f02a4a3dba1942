/*
 * Builds the strips of tool buttons for activity rows and summary rows, and turns clicks and drags
 * on them into signals. Each constructor creates its children, lays them out centred and forwards
 * their signals, so the receiver does the actual work on the programme. What depends on the row is
 * applied afterwards by setState or setCollapsed, which return early when the values are already
 * on show. Until the first such call the dependency, split and collapse buttons have neither icon
 * nor tooltip, so it has to follow construction.
 */
#include "features/programme/presentation/planner_chart/row_actions.h"

#include "features/programme/presentation/planner_chart/programme_row_rules.h"
#include "features/programme/presentation/planner_chart/row_drag_handle.h"
#include "features/programme/presentation/planner_chart/row_tool_icons.h"

#include <QHBoxLayout>

namespace corvane::programme {

namespace {

// The accent colour at an opacity from 0 to 1, which replaces the opaque alpha of the constant:
// 0.78 gives about 199 of 255.
QColor accentAt(double alpha) {
    QColor colour = QColor::fromRgba(0xFF6C63FF);
    colour.setAlphaF(alpha);
    return colour;
}

const QColor kIdleTool = QColor::fromRgba(0xFF98A2B3);

// The parent owns the button, so callers keep the plain pointer without deleting it. The box is
// the press area and may be larger than the icon: a 17 px icon in a 24 px wide box has 3.5 px
// clear on either side.
QToolButton* rowToolButton(const QString& name, const QString& tooltip, QSize box, int iconSide, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tooltip);
    button->setFixedSize(box);
    button->setIconSize(QSize(iconSide, iconSide));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    return button;
}

// Adds just the leading stretch. The caller must add its widgets and then a second stretch, or the
// tools end up against the right edge.
QHBoxLayout* centredLine(QWidget* owner) {
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    return layout;
}

} // namespace

RowActions::RowActions(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("programme-row-actions"));
    const QSize box(24, 34);
    m_handle = new RowDragHandle(this);
    m_addBelow = rowToolButton(QStringLiteral("programme-row-add-below"), QStringLiteral("Add row below"), box, 17, this);
    m_addBelow->setIcon(rowToolIcon(RowToolIcon::addCircle, QColor::fromRgba(0xFF6C63FF), 17));
    m_dependency = rowToolButton(QStringLiteral("programme-row-dependency"), QString(), box, 17, this);
    m_split = rowToolButton(QStringLiteral("programme-row-split"), QString(), box, 17, this);
    m_delete = rowToolButton(QStringLiteral("programme-row-delete"), QStringLiteral("Delete row"), box, 17, this);
    m_delete->setIcon(rowToolIcon(RowToolIcon::deleteBin, QColor::fromRgba(0xFFEF4444), 17));
    QHBoxLayout* layout = centredLine(this);
    // The element type is spelled out because the handle and the buttons are different pointer
    // types, from which no common type would be deduced. The order here is the order on screen.
    for (QWidget* tool : std::initializer_list<QWidget*>{m_handle, m_addBelow, m_dependency, m_split, m_delete}) {
        layout->addWidget(tool);
    }
    layout->addStretch();
    // The row count of a drag passes through unchanged, negative for a move upwards.
    connect(m_handle, &RowDragHandle::moveRequested, this, &RowActions::moveRequested);
    connect(m_addBelow, &QToolButton::clicked, this, &RowActions::addBelowRequested);
    connect(m_dependency, &QToolButton::clicked, this, &RowActions::dependencyRequested);
    connect(m_split, &QToolButton::clicked, this, &RowActions::splitRequested);
    connect(m_delete, &QToolButton::clicked, this, &RowActions::deleteRequested);
}

void RowActions::setState(const RowActionsState& state) {
    // m_shown makes the first call go through. m_state starts with the same defaults as a new
    // RowActionsState, so without the flag a first call with the defaults would count as unchanged
    // and leave both buttons blank.
    const bool same = m_shown && state.taskRow == m_state.taskRow && state.hasDependencies == m_state.hasDependencies &&
                      state.hasSegments == m_state.hasSegments && state.linkMode == m_state.linkMode;
    if (same) {
        return;
    }
    m_state = state;
    m_shown = true;
    // Link mode lights the button even on a row that has no dependencies yet.
    const bool linkLit = state.linkMode || state.hasDependencies;
    m_dependency->setToolTip(dependencyButtonTooltip(state.linkMode, state.hasDependencies));
    m_dependency->setIcon(rowToolIcon(RowToolIcon::dependencyTree, linkLit ? QColor::fromRgba(0xFF6C63FF) : kIdleTool, 17));
    m_dependency->setProperty("highlighted", linkLit);
    m_split->setToolTip(splitButtonTooltip(state.taskRow, state.hasSegments));
    // Segments count on task rows alone: with taskRow false and hasSegments true the icon stays
    // grey and the button is disabled.
    const bool splitLit = state.taskRow && state.hasSegments;
    m_split->setIcon(rowToolIcon(RowToolIcon::split, splitLit ? QColor::fromRgba(0xFF6C63FF) : kIdleTool, 17));
    m_split->setProperty("highlighted", splitLit);
    m_split->setEnabled(state.taskRow);
}

SummaryRowActions::SummaryRowActions(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("programme-summary-actions"));
    const QSize box(30, 34);
    m_handle = new RowDragHandle(this);
    m_toggle = rowToolButton(QStringLiteral("programme-summary-toggle"), QString(), box, 20, this);
    m_add = rowToolButton(QStringLiteral("programme-summary-add"), QStringLiteral("Add row to summary"), box, 18, this);
    m_add->setIcon(rowToolIcon(RowToolIcon::addCircle, accentAt(0.78), 18));
    m_delete = rowToolButton(QStringLiteral("programme-summary-delete"), QStringLiteral("Delete summary"), box, 18, this);
    m_delete->setIcon(rowToolIcon(RowToolIcon::deleteBin, QColor::fromRgba(0xFFEF4444), 18));
    QHBoxLayout* layout = centredLine(this);
    layout->addWidget(m_handle);
    layout->addWidget(m_toggle);
    // The gaps set the toggle, add and delete buttons apart. With the 20 px handle the strip needs
    // 20 + 30 + 4 + 30 + 4 + 30 = 118 px.
    layout->addSpacing(4);
    layout->addWidget(m_add);
    layout->addSpacing(4);
    layout->addWidget(m_delete);
    layout->addStretch();
    connect(m_handle, &RowDragHandle::moveRequested, this, &SummaryRowActions::moveRequested);
    connect(m_toggle, &QToolButton::clicked, this, &SummaryRowActions::toggleCollapsedRequested);
    connect(m_add, &QToolButton::clicked, this, &SummaryRowActions::addBelowRequested);
    connect(m_delete, &QToolButton::clicked, this, &SummaryRowActions::deleteRequested);
}

void SummaryRowActions::setCollapsed(bool collapsed) {
    // m_collapsed starts as false, so m_shown is what lets a first setCollapsed(false) through to
    // set the icon and tooltip.
    if (m_shown && collapsed == m_collapsed) {
        return;
    }
    m_shown = true;
    m_collapsed = collapsed;
    // The tooltip names what a press will do, while the arrow shows the present state. A press
    // just emits toggleCollapsedRequested; the arrow turns when the owner calls setCollapsed.
    m_toggle->setToolTip(collapsed ? QStringLiteral("Show summary rows") : QStringLiteral("Hide summary rows"));
    m_toggle->setIcon(rowToolIcon(collapsed ? RowToolIcon::arrowRight : RowToolIcon::arrowDown, accentAt(0.82), 20));
}

} // namespace corvane::programme
