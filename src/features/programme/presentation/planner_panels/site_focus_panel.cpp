/*
 * Shows the programme's rows sorted into columns, each a framed box with a heading, a full count
 * and a short list. setInputs throws away the boxes on display and builds new ones from
 * siteFocusColumns, which works out the columns from the rows and today's date; the two helpers
 * turn those results into widgets. Between calls the panel keeps no inputs, just the layout that
 * holds the boxes.
 */
#include "features/programme/presentation/planner_panels/site_focus_panel.h"

#include "core/theme/portal_theme.h"
#include "features/programme/presentation/planner_panels/planner_panel_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace corvane::programme {

namespace {

// Limits the list, not the count: a column with seven rows shows 7 in its heading and lists the
// first three.
constexpr int kSiteFocusListedRows = 3;

QWidget* siteFocusRow(const PlannerItem& row, const PlannedProgressFunction& plannedProgress,
                      QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("site-focus-row"));
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(panel_style::dot(row.color(), 8, line), 0, Qt::AlignVCenter);
    auto* name = panel_style::elidedLabel(row.name(), line);
    name->setObjectName(QStringLiteral("site-focus-row-name"));
    name->setStyleSheet(
        QStringLiteral("font-weight: 800; color: %1;").arg(PortalTheme::titleText(parent).name()));
    layout->addWidget(name, 1);
    // Without a planned-progress function the planned figure is 0. An actual of 40 against a
    // planned 55 reads 40/55%.
    const int planned = plannedProgress ? plannedProgress(row) : 0;
    auto* progress = new QLabel(QStringLiteral("%1/%2%").arg(row.actual()).arg(planned), line);
    progress->setObjectName(QStringLiteral("site-focus-row-progress"));
    progress->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 800; color: %1;")
                                .arg(PortalTheme::bodyText(parent).name()));
    layout->addWidget(progress);
    return line;
}

QWidget* siteFocusColumn(const SiteFocusColumnValues& column, const PlannedProgressFunction& plannedProgress,
                         QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("site-focus-column"));
    box->setMinimumHeight(132);
    // The selector names the box itself: QLabel derives from QFrame, so a plain QFrame rule would
    // put the border around the labels inside as well.
    box->setStyleSheet(
        QStringLiteral(
            "QFrame#site-focus-column { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(PortalTheme::softSurface(parent).name(), PortalTheme::divider(parent).name()));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* bar = new QLabel(box);
    bar->setFixedSize(7, 24);
    bar->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 3px;").arg(panel_style::cssColour(column.colour)));
    header->addWidget(bar);
    auto* title = new QLabel(column.title, box);
    title->setObjectName(QStringLiteral("site-focus-title"));
    title->setStyleSheet(
        QStringLiteral("font-weight: 900; color: %1;").arg(PortalTheme::titleText(parent).name()));
    header->addWidget(title, 1);
    auto* count = new QLabel(QString::number(column.rows.size()), box);
    count->setObjectName(QStringLiteral("site-focus-count"));
    // The column's colour, deepened or lightened just enough to read on the column's ground.
    const QColor countInk = PortalTheme::readableText(QColor::fromRgba(column.colour), PortalTheme::softSurface(parent));
    count->setStyleSheet(QStringLiteral("font-weight: 900; color: %1;").arg(countInk.name()));
    header->addWidget(count);
    layout->addLayout(header);

    if (column.rows.isEmpty()) {
        auto* empty = new QLabel(column.emptyText, box);
        empty->setObjectName(QStringLiteral("site-focus-empty"));
        empty->setStyleSheet(
            QStringLiteral("font-weight: 700; color: %1;").arg(PortalTheme::bodyText(parent).name()));
        layout->addWidget(empty);
    }
    for (qsizetype i = 0; i < column.rows.size() && i < kSiteFocusListedRows; ++i) {
        layout->addWidget(siteFocusRow(column.rows.at(i), plannedProgress, box));
    }
    // Takes up the spare height, so a short list stays at the top of the box.
    layout->addStretch(1);
    return box;
}

} // namespace

SiteFocusPanel::SiteFocusPanel(QWidget* parent)
    : QWidget(parent)
    , m_columns(new QHBoxLayout(this)) {
    m_columns->setContentsMargins(0, 0, 0, 0);
    m_columns->setSpacing(12);
}

// Replaces the whole content on each call. takeAt hands over the layout item and leaves its widget
// alive, so both are deleted here. They can go at once because the columns connect no signals, so
// this is not reached from a click handler inside one of them.
void SiteFocusPanel::setInputs(const SiteFocusPanelInputs& inputs) {
    while (QLayoutItem* item = m_columns->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const SiteFocusColumnValues& column : siteFocusColumns(inputs.rows, inputs.today)) {
        QWidget* shown = siteFocusColumn(column, inputs.plannedProgress, this);
        // Equal stretch divides the width evenly, and the top alignment lets each box keep its own
        // height.
        m_columns->addWidget(shown, 1, Qt::AlignTop);
        // A child made after its parent is on screen starts out hidden.
        shown->show();
    }
}

} // namespace corvane::programme
