/*
 * Turns one project, with an optional commercial summary and feature row, into a clickable card.
 * The constructor works out the figures once and hands the parts to a RowCellsLayout under roles:
 * badge, identity, status, the cells of the project's stage and a chevron. That layout is kept in
 * m_cells because sizeHint and figuresWrapped take their answers from it. The press and release
 * handlers work as a pair through m_pressed, so the route opens only for a left click that starts
 * off the status badge and ends inside the row.
 */
#include "features/dashboard/presentation/rows/dashboard_project_row.h"

#include "features/dashboard/domain/dashboard_text.h"
#include "features/dashboard/domain/project_row_figures.h"
#include "features/dashboard/presentation/rows/project_team.h"
#include "features/dashboard/presentation/rows/row_cells_layout.h"
#include "features/dashboard/presentation/rows/row_card.h"
#include "features/dashboard/presentation/rows/row_stacks.h"
#include "features/dashboard/presentation/rows/row_text.h"
#include "shared/badges/preconstruction_workflow_row.h"
#include "shared/badges/project_sector_badge.h"
#include "shared/badges/status_badge.h"
#include "shared/widgets/scroll_place.h"
#include "shared/widgets/keyboard_click.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace corvane::dashboard {

namespace {

// Stacks the name, job number and address, with the team line added on request. The Ignored width
// policy on the labels and on the column lets the layout choose the width, so a long address
// cannot force the row wider.
QWidget* projectRowIdentity(const projects::Project& project, bool active, bool showTeam,
                            const std::optional<QString>& accountManager, QWidget* parent) {
    auto* identity = new QWidget(parent);
    identity->setObjectName(QStringLiteral("projectRowIdentity"));
    auto* column = new QVBoxLayout(identity);
    column->setContentsMargins(0, 0, 12, 0);
    column->setSpacing(2);
    auto* name = new RowText(project.projectName, {14, QFont::Bold, active ? 2 : 1, QColor::fromRgba(kRowDarkText)},
                             identity);
    name->setObjectName(QStringLiteral("projectRowName"));
    auto* job = new ElidedLabel(QStringLiteral("Job no. ") + displayJobNumber(project), identity);
    job->setObjectName(QStringLiteral("projectRowJobNumber"));
    // The fallback covers only an absent address; one that is present but empty is shown as an
    // empty line.
    auto* address = new ElidedLabel(project.siteAddress.value_or(QStringLiteral("No address recorded")), identity);
    address->setObjectName(QStringLiteral("projectRowAddress"));
    for (ElidedLabel* line : {job, address}) {
        line->setFont(rowFont(12, QFont::Normal));
        line->setStyleSheet(rowColourStyle(QColor::fromRgba(kRowMutedText)));
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    column->addWidget(name);
    column->addWidget(job);
    column->addWidget(address);
    if (showTeam) {
        column->addWidget(new ProjectTeamInline(project, accountManager, identity));
    }
    identity->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return identity;
}

} // namespace

// The project and the route opener are moved into members before the body runs. The body must
// therefore read m_project, as the parameter of the same meaning has already been emptied.
DashboardProjectRow::DashboardProjectRow(projects::Project project,
                                         std::optional<commercial::CommercialStatementSummary> summary,
                                         std::optional<DashboardFeatureProjectRow> featureRow,
                                         std::optional<QString> accountManager, DashboardRouteOpener openRoute,
                                         DashboardStatusAction onStatusTap, QWidget* parent)
    : QWidget(parent)
    , m_project(std::move(project))
    , m_openRoute(std::move(openRoute)) {
    setObjectName(QStringLiteral("dashboardProjectRow"));
    setProperty(kRecordKeyProperty, m_project.id);
    clickableFromKeyboard(this);
    // As tall as its content: a list gives its rows no more.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setCursor(Qt::PointingHandCursor);
    // Absent inputs are passed as null pointers. The others point at this constructor's own
    // parameters, so they are valid only until it returns.
    const ProjectRowFigures figures = ProjectRowFigures::of(m_project, summary ? &*summary : nullptr,
                                                            featureRow ? &*featureRow : nullptr);
    const ProjectRowStage& stage = figures.stage;
    const QColor statusColour = QColor::fromRgba(projects::projectStatusColour(m_project.status));

    auto* cells = new RowCellsLayout(this, kRowIdentityMinimumWidth);
    m_cells = cells;
    // The shadow allowance is added on the left, right and bottom but not on the top. The tender
    // row uses the same sums, so the contents of both kinds of card start at the same offsets.
    cells->setContentsMargins(16 + kRowCardShadow, 12, 14 + kRowCardShadow, 12 + kRowCardShadow);
    cells->setSpacing(12);

    auto* badge = new ProjectSectorBadge(statusColour, {std::nullopt, std::nullopt, m_project.projectName,
                                                        m_project.clientName},
                                         42, 10, this);
    cells->addPart(badge, RowCellsLayout::Role::Leading);
    // The team appears here, inside the identity, for active and defects-period projects. Planned
    // and completed ones get it as a cell of its own further down.
    cells->addPart(projectRowIdentity(m_project, stage.active, stage.active || stage.defectsPeriod, accountManager,
                                      this),
                   RowCellsLayout::Role::Identity);

    // Has to be read before the next statement moves the callback away, or the tooltip would be
    // chosen from a moved-from function.
    const bool canChangeStatus = bool(onStatusTap);
    m_statusBadge = new StatusBadge(projects::projectStatusLabel(m_project.status), statusColour,
                                    std::move(onStatusTap), this);
    m_statusBadge->setToolTip(canChangeStatus
                                  ? QStringLiteral("Change project status")
                                  : QStringLiteral("Admin or Manager access is required to change project status."));
    auto* statusCell = new QWidget(this);
    statusCell->setObjectName(QStringLiteral("projectRowStatusCell"));
    // A fixed width keeps the cells after the badge from shifting with the length of the status
    // label.
    statusCell->setFixedWidth(150);
    auto* statusLayout = new QHBoxLayout(statusCell);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->addWidget(m_statusBadge, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_statusBadge->setParent(statusCell);
    cells->addPart(statusCell, RowCellsLayout::Role::Head);

    const auto cell = [this, cells](QWidget* content, int width) {
        cells->addPart(fixedRowCell(content, width, this), RowCellsLayout::Role::Cell);
    };
    if (stage.planned || stage.completed) {
        cell(new ProjectTeamStack(m_project, accountManager, this), stage.planned ? 270 : 220);
    }
    // An optional figure that is empty reads "Not set" in these cells, so a missing amount is not
    // mistaken for zero.
    if (stage.defectsPeriod) {
        cell(new PairedStack(QStringLiteral("Commercial position"), QStringLiteral("Agreed"), money(figures.finalAgreed),
                             QStringLiteral("Outstanding"),
                             figures.outstanding ? money(*figures.outstanding) : QStringLiteral("Not set"), this),
             178);
        cell(new PairedStack(QStringLiteral("Retention"), QStringLiteral("Rate"), retentionLabel(m_project),
                             QStringLiteral("Owed"),
                             figures.retentionOwed ? moneyExact(*figures.retentionOwed) : QStringLiteral("Not set"), this),
             158);
        cell(new SmallStack(QStringLiteral("Retention release"), date(m_project.defectsEndDate), this), 126);
        cell(new SmallStack(QStringLiteral("Snags open"),
                            figures.openSnags ? QString::number(*figures.openSnags) : QStringLiteral("Not set"), this),
             90);
    }
    if (stage.active) {
        cell(new PairedStack(QStringLiteral("Programme"), QStringLiteral("Start"), date(m_project.projectStartDate),
                             QStringLiteral("H/O"), date(m_project.proposedHandoverDate), this),
             165);
    }
    // On hold is tested on the status itself, beside the stage flags. Joining the tests with "or"
    // adds the two date cells once even if both hold, where separate blocks could add them twice.
    const bool onHold = m_project.status == projects::ProjectStatus::OnHold;
    if (stage.planned || onHold) {
        cell(new SmallStack(QStringLiteral("Start"), date(m_project.projectStartDate), this), 118);
        cell(new SmallStack(QStringLiteral("Handover"), date(m_project.proposedHandoverDate), this), 118);
    }
    // One joint test again, so the contract sum appears once however many of the three conditions
    // are true.
    if (stage.active || stage.planned || onHold) {
        cell(new SmallStack(QStringLiteral("Contract sum"), money(figures.contractSum), this), 168);
    }
    if (stage.active) {
        // An absent pending amount is shown as a default Money value here, unlike the optional
        // figures of the next cell, which fall back to "Not set".
        cell(new PairedStack(QStringLiteral("Variations"), QStringLiteral("Agreed"), moneySigned(figures.approved),
                             QStringLiteral("Pending"), moneySigned(figures.pending.value_or(Money())), this),
             165);
        cell(new PairedStack(QStringLiteral("Valuation"), QStringLiteral("Invoiced"),
                             figures.valuation ? money(*figures.valuation) : QStringLiteral("Not set"),
                             QStringLiteral("Outstanding"),
                             figures.outstanding ? money(*figures.outstanding) : QStringLiteral("Not set"), this),
             178);
        cell(new PairedStack(QStringLiteral("Ratios"), QStringLiteral("Var."), figures.variationRatio,
                             QStringLiteral("Retention"), retentionLabel(m_project), this),
             135);
    }
    cells->addPart(rowChevron(this), RowCellsLayout::Role::Trailing);
}

// Asks the layout about the row's present width, so the answer can change after a resize.
bool DashboardProjectRow::figuresWrapped() const {
    return m_cells->wrapsAt(width());
}

// The vertical size policy is Maximum, so the height given here is also the most a parent layout
// will give the row.
QSize DashboardProjectRow::sizeHint() const {
    return m_cells->rowSizeHint();
}

void DashboardProjectRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The colour is looked up from the stored status at each paint, the same source the
    // constructor used for the two badges.
    paintRowCard(painter, rect(), QColor::fromRgba(projects::projectStatusColour(m_project.status)), 0.22);
}

// The badge sits inside the status cell, so its position is mapped into row coordinates before it
// is compared with the event's. A press on the badge leaves m_pressed false, and the release that
// follows then does nothing. The event is accepted in either case, which stops it from travelling
// on to the parent widget.
void DashboardProjectRow::mousePressEvent(QMouseEvent* event) {
    // The status badge answers its own clicks, or none at all without the status action.
    const QRect badgeArea(m_statusBadge->mapTo(this, QPoint(0, 0)), m_statusBadge->size());
    m_pressed = event->button() == Qt::LeftButton && !badgeArea.contains(event->position().toPoint());
    event->accept();
}

void DashboardProjectRow::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go outside the row cancels the click. Releasing another button while the left one is
    // held also cancels it, because m_pressed is cleared below whichever button came up.
    const bool clicked = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    // The opener is called last, after the pressed state is reset and the event accepted, so no
    // member is touched once navigation has begun. A project with id "42" goes to "/projects/42",
    // and the extra value holds a copy of the record.
    if (clicked && m_openRoute) {
        m_openRoute(QStringLiteral("/projects/") + m_project.id, std::any(m_project));
    }
}

} // namespace corvane::dashboard
