/*
 * Supplies the ribbon's buttons, mode switch and captioned groups, along with the hover help they
 * share. The controls take their look once, in the constructor, from the values passed in and the
 * parent's theme, so a new state means a new control. The toggle and the mode switch only report
 * what the user asks for and never change their own display. A group takes over controls that were
 * made elsewhere and wraps them under its caption.
 */
#include "features/programme/presentation/planner_panels/ribbon_controls.h"

#include "core/theme/portal_theme.h"
#include "features/programme/presentation/planner_panels/planner_panel_style.h"
#include "features/programme/presentation/planner_panels/planner_ribbon_theme.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/training_help/hover_tooltip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace corvane::programme {

namespace {

// The placeholders are filled from the lowest number up, so the order of the arg calls must follow
// %1 to %6. %6, the text colour at 40 %, serves both the text and the border of a disabled button.
// The 32 px minimum height plus two 1 px borders makes the 34 px that the buttons fix as their
// height.
QString ribbonBoxStyle(const ribbon_theme::RoleColours& colours, int radius, double fontSize) {
    return QStringLiteral(
               "QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %4px;"
               " font-size: %5px; font-weight: 900; padding: 0 12px; margin: 0; min-height: 32px; }"
               "QPushButton:disabled { color: %6; border-color: %6; }")
        .arg(panel_style::cssColour(colours.fill), panel_style::cssColour(colours.text),
             panel_style::cssColour(colours.border))
        .arg(radius)
        .arg(fontSize)
        .arg(panel_style::cssColour(colours.text, 0.4));
}

} // namespace

// A control's own tooltip has to be set before this call, as that is what decides the branch. A
// second call on the same control finds the text set by the first and takes the other branch.
void installHoverHelp(QWidget* control, const QString& message) {
    if (message.isEmpty()) {
        return;
    }
    // A control with a tooltip of its own keeps it; the help shows after the ribbon's delay.
    if (!control->toolTip().isEmpty()) {
        HoverToolTip::installHelp(control, message, kRibbonHelpDelay, kRibbonHelpKeep);
        return;
    }
    // The install call below is given no message, so the text goes into the control's tooltip
    // first.
    control->setToolTip(message);
    HoverToolTip::install(control, kRibbonHelpDelay, kRibbonHelpKeep);
}

RibbonCommandButton::RibbonCommandButton(const RibbonCommand& command, QWidget* parent)
    : QPushButton(command.label, parent) {
    const auto colours = ribbon_theme::commandColours(
        ribbon_theme::commandRole(command.primary, command.danger), PortalTheme::isDark(parent));
    setFixedHeight(34);
    setEnabled(command.enabled);
    setCursor(Qt::PointingHandCursor);
    // The icon is optional. It is painted in the text colour of the enabled state, and the style's
    // disabled rule changes only the text and border.
    if (command.icon) {
        setIcon(rowToolIcon(*command.icon, QColor::fromRgba(colours.text), 16));
        setIconSize({16, 16});
    }
    setStyleSheet(ribbonBoxStyle(colours, 8, 12));
    installHoverHelp(this, command.help);
}

RibbonToggleButton::RibbonToggleButton(const QString& label, RowToolIcon icon, bool value,
                                       const QString& help, QWidget* parent)
    : QPushButton(label, parent)
    , m_value(value) {
    const auto colours =
        value ? ribbon_theme::toggleOnColours() : ribbon_theme::toggleOffColours(PortalTheme::isDark(parent));
    setFixedHeight(34);
    setCursor(Qt::PointingHandCursor);
    // While on, the check mark takes the place of the toggle's own icon, so the state can be told
    // by more than colour.
    setIcon(rowToolIcon(value ? RowToolIcon::check : icon, QColor::fromRgba(colours.text), 15));
    setIconSize({15, 15});
    setStyleSheet(ribbonBoxStyle(colours, 9, 12));
    installHoverHelp(this, help);
    // m_value is not changed by the click. Two quick clicks on a toggle built with false therefore
    // both ask for true, until the owner builds it again with the new value.
    connect(this, &QPushButton::clicked, this, [this] { emit valueRequested(!m_value); });
}

// Draws the modes as one pill of two joined buttons. Zero spacing closes the gap, and each segment
// rounds only its outer corners by 17 px, half of the 34 px height.
PlannerModeSwitch::PlannerModeSwitch(PlannerMode mode, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const bool dark = PortalTheme::isDark(parent);
    struct Segment {
        PlannerMode mode;
        QString label;
        RowToolIcon icon;
        QString corners;
    };
    const QList<Segment> segments = {
        {PlannerMode::build, QStringLiteral("Build"), RowToolIcon::calendar,
         QStringLiteral("border-top-left-radius: 17px; border-bottom-left-radius: 17px;")},
        {PlannerMode::progress, QStringLiteral("Progress"), RowToolIcon::arrowRight,
         QStringLiteral("border-top-right-radius: 17px; border-bottom-right-radius: 17px;")}};
    for (const Segment& segment : segments) {
        const bool selected = segment.mode == mode;
        const auto colours =
            selected ? ribbon_theme::toggleOnColours() : ribbon_theme::toggleOffColours(dark);
        auto* button = new QPushButton(segment.label, this);
        button->setObjectName(QStringLiteral("planner-mode-") + storedName(segment.mode));
        button->setMinimumHeight(34);
        button->setCursor(Qt::PointingHandCursor);
        button->setProperty("selected", selected);
        button->setIcon(rowToolIcon(segment.icon, QColor::fromRgba(colours.text), 15));
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; %4"
                           " font-size: 11.5px; font-weight: 900; padding: 0 12px; min-height: 32px; }")
                .arg(panel_style::cssColour(colours.fill), panel_style::cssColour(colours.text),
                     panel_style::cssColour(colours.border), segment.corners));
        // Copied because segments is local to the constructor, while the lambda runs on later
        // clicks. The already selected segment is connected too, so clicking it asks for the mode
        // that is already showing.
        const PlannerMode chosen = segment.mode;
        connect(button, &QPushButton::clicked, this, [this, chosen] { emit modeRequested(chosen); });
        layout->addWidget(button);
    }
    installHoverHelp(this,
                     QStringLiteral("Switch between building programme rows and updating progress/status."));
}

// Controls may come with any parent; they are moved to the inner holder and from then on are
// destroyed with the group. The holder has its own flow layout, so a group with many controls
// wraps them below its caption.
RibbonGroup::RibbonGroup(const QString& caption, const QList<QWidget*>& controls, bool last, QWidget* parent)
    : QWidget(parent)
    , m_last(last) {
    setMinimumHeight(56);
    auto* layout = new QVBoxLayout(this);
    // The divider stands 7 px right of the controls and 2 px before the next group.
    layout->setContentsMargins(0, 0, last ? 0 : 9, 0);
    layout->setSpacing(4);
    auto* title = new QLabel(caption, this);
    title->setObjectName(QStringLiteral("ribbon-group-caption"));
    title->setStyleSheet(QStringLiteral("font-size: 9.5px; font-weight: 900; color: %1;")
                             .arg(PortalTheme::bodyText(parent).name()));
    layout->addWidget(title);
    auto* holder = new QWidget(this);
    auto* flow = new FlowLayout(holder, 4);
    flow->setContentsMargins(0, 0, 0, 0);
    for (QWidget* control : controls) {
        control->setParent(holder);
        flow->addWidget(control);
    }
    layout->addWidget(holder, 1, Qt::AlignVCenter);
}

void RibbonGroup::paintEvent(QPaintEvent*) {
    if (m_last) {
        return;
    }
    QPainter painter(this);
    // The line lies within the 9 px right margin, clear of the controls. In a group 200 px wide it
    // fills column 197 and leaves 198 and 199 free.
    painter.fillRect(QRectF(width() - 3, 0, 1, height()), PortalTheme::divider(this));
}

} // namespace corvane::programme
