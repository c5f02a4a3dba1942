/*
 * Builds the loading line, hands it to PortalPanel as its content and then looks the label up by
 * name to colour it. The colour comes from the portal theme and is worked out again when the
 * palette, the style or the parent changes.
 */
#include "features/programme/presentation/planner_chart/programme_loading_panel.h"

#include "core/theme/portal_theme.h"
#include "features/programme/presentation/planner_chart/planner_chart_theme.h"
#include "shared/widgets/progress_ring.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace corvane::programme {

namespace {

// Made without a parent, as it must exist before the base class is constructed. The caller passes
// it on.
QWidget* loadingPanelRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* spinner = new ProgressRing(chart_theme::accent(), row);
    spinner->setObjectName(QStringLiteral("programme-loading-spinner"));
    spinner->setFixedSize(20, 20);
    auto* text = new QLabel(QStringLiteral("Loading saved programme..."), row);
    text->setObjectName(QStringLiteral("programme-loading-text"));
    layout->addWidget(spinner);
    layout->addWidget(text);
    layout->addStretch(1);
    return row;
}

} // namespace

ProgrammeLoadingPanel::ProgrammeLoadingPanel(QWidget* parent)
    : PortalPanel(loadingPanelRow(), QMargins(20, 20, 20, 20), false, parent) {
    setObjectName(QStringLiteral("programme-loading-panel"));
    // The name must match the one given in loadingPanelRow, or the label is not found and keeps
    // its default colour.
    m_text = findChild<QLabel*>(QStringLiteral("programme-loading-text"));
    applyTitleColour();
}

void ProgrammeLoadingPanel::changeEvent(QEvent* event) {
    PortalPanel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange ||
        event->type() == QEvent::StyleChange) {
        applyTitleColour();
    }
}

void ProgrammeLoadingPanel::applyTitleColour() {
    const QString colour = PortalTheme::titleText(this).name();
    const QString sheet = QStringLiteral("QLabel { color: %1; font-weight: 600; }").arg(colour);
    // Setting a style sheet restyles the label, so an equal sheet is not set again.
    if (m_text && m_text->styleSheet() != sheet) {
        m_text->setStyleSheet(sheet);
    }
}

} // namespace corvane::programme
