/*
 * Builds the collapsible supporting section from one set of inputs: a header button, an
 * explanatory line and a body that stacks the handover boxes, the linked commercial items and the
 * potential signals. The constructors do all the drawing and the handover boxes have no setters,
 * so changed figures need a newly built widget. After that only the folding changes: a click on
 * the header runs through setExpanded, which keeps the flag, the button and the body in step, and
 * then reaches the owner's callback.
 */
#include "features/delay_logs/presentation/project_event_supporting_information.h"

#include "features/delay_logs/domain/delay_log_date_text.h"
#include "features/delay_logs/domain/delay_log_edits.h"
#include "features/delay_logs/presentation/delay_grid_layout.h"
#include "features/delay_logs/presentation/delay_log_colours.h"
#include "features/delay_logs/presentation/delay_log_glyphs.h"
#include "features/delay_logs/presentation/delay_log_widgets.h"
#include "features/delay_logs/presentation/delay_panel_frame.h"
#include "features/delay_logs/presentation/linked_commercial_eot_panel.h"
#include "shared/portal_shell/desktop_portal_shell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::delay_logs {

namespace {

// Days are added as calendar days, weekends included: 25 March plus 10 gives 4 April. Without a
// baseline there is nothing to count from, so the text is "Not set" however many days were logged.
QString handoverText(const std::optional<QDate>& baseline, qint64 addedDays) {
    return baseline ? mediumDateText(baseline->addDays(addedDays)) : QStringLiteral("Not set");
}

} // namespace

// The texts are kept beside the labels that draw them, so label() and value() answer without
// searching the child widgets.
ImpactBox::ImpactBox(const QString& label, const QString& value, bool highlighted, QWidget* parent)
    : QFrame(parent), m_label(label), m_value(value) {
    setObjectName(QStringLiteral("delayImpactBox"));
    const QColor violet = QColor::fromRgba(kDelayViolet);
    // The rule names this object because QLabel is itself a QFrame: a plain QFrame rule would also
    // draw the border and tint round both texts inside the box.
    setStyleSheet(QStringLiteral("QFrame#delayImpactBox { background: %1; border: 1px solid %2; border-radius: 12px; }")
                      .arg(highlighted ? QStringLiteral("rgba(108, 99, 255, 0.08)") : QStringLiteral("#F8FAFC"),
                           highlighted ? violet.name() : delayDividerColour().name()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(4);
    column->addWidget(delayText(QStringLiteral("delayImpactLabel"), label, 12, false, delayMutedColour()));
    auto* shown = delayText(QStringLiteral("delayImpactValue"), value, 16, true, highlighted ? violet.darker(150) : delayTitleColour());
    // Keeps a date or an amount on one line, where wrapping could split it in a narrow box.
    shown->setWordWrap(false);
    column->addWidget(shown);
}

HandoverImpactPanel::HandoverImpactPanel(std::optional<QDate> baselineHandover, const DelayTotals& totals, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("handoverImpactPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* icon = new QLabel(delayGlyph(QStringLiteral("insights")));
    icon->setObjectName(QStringLiteral("handoverImpactIcon"));
    icon->setStyleSheet(QStringLiteral("color: %1; font-size: 20px; font-weight: 700;").arg(QColor::fromRgba(kDelayGreen).darker(170).name()));
    header->addWidget(icon, 0, Qt::AlignTop);
    header->addLayout(delayHeading(QStringLiteral("handoverImpactTitle"), QStringLiteral("Handover and commercial impact"),
                                   QStringLiteral("handoverImpactLine"),
                                   QStringLiteral("Agreed time adjustments update the forecast handover. Potential cost remains "
                                                  "visible for commercial review.")),
                      1);
    column->addLayout(header);

    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("handoverImpactGrid"));
    auto* boxes = new DelayGridLayout(kFourPerRowWidth, 4, 2, 12, grid);
    // The panel, not the grid inside it, is given as the widget to measure against the 900 px
    // limit.
    boxes->setMeasuredWidget(this);
    boxes->addWidget(new ImpactBox(QStringLiteral("Baseline handover"), handoverText(baselineHandover, 0), false));
    // Agreed and claimed days are each counted from the baseline, never on top of one another.
    // With a baseline of 1 June, 5 agreed and 12 claimed days, the boxes show 6 June and 13 June,
    // not 18 June.
    boxes->addWidget(new ImpactBox(QStringLiteral("Agreed forecast"), handoverText(baselineHandover, totals.agreedDays), false));
    boxes->addWidget(new ImpactBox(QStringLiteral("If claimed time agreed"), handoverText(baselineHandover, totals.claimedDays), false));
    boxes->addWidget(new ImpactBox(QStringLiteral("Potential event cost"), delayMoneyText(totals.potentialCost), true));
    column->addWidget(grid);
}

// The boxes are children of the grid widget, not of the panel, and are found because findChildren
// searches the whole tree below. They stay owned by that tree, so the pointers are valid only
// while the panel lives.
QList<ImpactBox*> HandoverImpactPanel::boxes() const {
    return findChildren<ImpactBox*>();
}

// The argument is moved into m_inputs first, so everything after reads the member; the parameter
// no longer holds the data.
ProjectEventSupportingInformation::ProjectEventSupportingInformation(SupportingInformationInputs inputs, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs)) {
    setObjectName(QStringLiteral("projectEventSupportingInformation"));
    const auto [content, column] = delayPanelContent(12);

    m_header = new QToolButton;
    m_header->setObjectName(QStringLiteral("supportingInformationHeader"));
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setIcon(delayIcon(QStringLiteral("analytics"), QColor::fromRgba(kDelayViolet)));
    m_header->setText(QStringLiteral("Supporting project information"));
    // Being checkable makes each click flip the button and emit toggled, the signal the folding
    // hangs on.
    m_header->setCheckable(true);
    m_header->setAutoRaise(true);
    m_header->setCursor(Qt::PointingHandCursor);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_header->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-weight: 700; font-size: 16px; text-align: left; border: none; "
                                           "background: transparent; }")
                                .arg(delayTitleColour().name()));
    column->addWidget(m_header);
    column->addWidget(delayLine(QStringLiteral("supportingInformationLine"),
                                QStringLiteral("Handover effect, linked commercial time and potential events awaiting review.")));

    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("supportingInformationBody"));
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 6, 0, 0);
    body->setSpacing(12);
    body->addWidget(new HandoverImpactPanel(m_inputs.baselineHandover, m_inputs.totals));
    body->addWidget(new LinkedCommercialEotPanel(m_inputs.linkedItems));
    body->addWidget(new PotentialDelaySignalsPanel(m_inputs.signalsPanel));
    column->addWidget(m_body);

    fillDelayPanel(this, content);

    // Needs the header and the body to exist, and the body to have its place in the panel: a
    // widget without a parent would open as a window of its own when made visible.
    setExpanded(m_inputs.expanded);
    // Connected after the starting state is set, so the owner hears of later changes only. The
    // callback runs last, when isExpanded() already gives the new state, and is tested first
    // because calling an empty std::function throws.
    connect(m_header, &QToolButton::toggled, this, [this](bool expanded) {
        setExpanded(expanded);
        if (m_inputs.onExpandedChanged) {
            m_inputs.onExpandedChanged(expanded);
        }
    });
}

void ProjectEventSupportingInformation::setExpanded(bool expanded) {
    m_expanded = expanded;
    // setChecked emits toggled when the state changes; unblocked, a call from code would re-enter
    // the handler and be reported to the owner as a click. Signals resume when the function
    // returns.
    const QSignalBlocker quiet(m_header);
    m_header->setChecked(expanded);
    m_body->setVisible(expanded);
}

} // namespace corvane::delay_logs
