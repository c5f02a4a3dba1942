/*
 * Builds the loading panel from one row, in which equal stretches on both sides keep the 28 px
 * ring in the middle at any width.
 */
#include "features/master_programme/presentation/master_programme_loading.h"

#include "shared/widgets/progress_ring.h"

#include <QHBoxLayout>

namespace corvane::master_programme {

namespace {

QWidget* spinnerRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 70, 0, 70);
    auto* spinner = new ProgressRing(QColor(0x6C, 0x63, 0xFF), row);
    spinner->setObjectName(QStringLiteral("master-programme-loading-spinner"));
    spinner->setFixedSize(28, 28);
    layout->addStretch(1);
    layout->addWidget(spinner);
    layout->addStretch(1);
    return row;
}

} // namespace

// The row is made before the PortalPanel base exists, so spinnerRow() is a free function that
// needs no panel.
MasterProgrammeLoading::MasterProgrammeLoading(QWidget* parent)
    : PortalPanel(spinnerRow(), QMargins(0, 0, 0, 0), false, parent) {
    setObjectName(QStringLiteral("master-programme-loading"));
}

} // namespace corvane::master_programme
