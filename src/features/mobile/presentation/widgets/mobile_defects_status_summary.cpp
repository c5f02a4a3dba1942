/*
 * Builds a single row from a workflow state, a glyph and the state's label in the colour of its
 * stage; the state is read only in the constructor, so a changed state needs a new widget.
 */
#include "features/mobile/presentation/widgets/mobile_defects_status_summary.h"

#include "features/mobile/data/mobile_defects_workflow.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>

namespace corvane::mobile {

MobileDefectsStatusSummary::MobileDefectsStatusSummary(projects::DefectsWorkflowState state, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mobile-defects-status-summary"));
    // name() gives the #rrggbb form that the style sheets below take, without the alpha.
    const QString colour = QColor::fromRgba(mobileDefectsStageColour(state.stage)).name();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* icon = new QLabel(state.stage == projects::DefectsWorkflowStage::Completed ? QStringLiteral("✓")
                                                                                      : QStringLiteral("▦"),
                            this);
    icon->setStyleSheet(QStringLiteral("color: %1; font-size: 15px; font-weight: 900; background: transparent;").arg(colour));
    m_label = new QLabel(state.displayLabel(), this);
    m_label->setObjectName(QStringLiteral("mobile-defects-status-label"));
    m_label->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; font-weight: 800; background: transparent;").arg(colour));
    row->addWidget(icon);
    // The stretch gives the label the remaining width, so the glyph stays at the left at its own
    // size.
    row->addWidget(m_label, 1);
}

} // namespace corvane::mobile
