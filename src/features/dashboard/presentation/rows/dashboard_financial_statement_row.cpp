/*
 * Lays out one statement's figures as a single line of fixed-width cells, with the project's stage
 * flags deciding which cells appear. The constructor does all of this once and keeps none of its
 * data inputs, so changed figures need a new row. Cells are added from left to right, which makes
 * the order of the if blocks the order on screen. Only the border flag is kept, for paintEvent.
 */
#include "features/dashboard/presentation/rows/dashboard_financial_statement_row.h"

#include "features/dashboard/domain/dashboard_text.h"
#include "features/dashboard/domain/project_row_figures.h"
#include "features/dashboard/presentation/rows/project_team.h"
#include "features/dashboard/presentation/rows/row_card.h"
#include "features/dashboard/presentation/rows/row_stacks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace corvane::dashboard {

namespace {

constexpr quint32 kStatementRowRule = 0xFFEAECF0;

} // namespace

DashboardFinancialStatementRow::DashboardFinancialStatementRow(projects::Project project,
                                                               commercial::CommercialNamedStatementSummary statement,
                                                               std::optional<DashboardFeatureProjectRow> featureRow,
                                                               std::optional<QString> accountManager, bool topBorder,
                                                               QWidget* parent)
    : QWidget(parent)
    , m_topBorder(topBorder) {
    setObjectName(QStringLiteral("dashboardFinancialStatementRow"));
    setMinimumHeight(86);
    const StatementRowFigures figures = StatementRowFigures::of(project, statement);
    // Refers into the local figures object, so it is valid only inside this constructor.
    const ProjectRowStage& stage = figures.stage;

    auto* cells = new QHBoxLayout(this);
    // The team stack's four lines fill the 86 px the multi-statement row gives each line.
    cells->setContentsMargins(0, 6, 0, 6);
    cells->setSpacing(12);
    const auto cell = [this, cells](QWidget* content, int width) { cells->addWidget(fixedRowCell(content, width, this)); };

    cell(new SmallStack(QStringLiteral("Financial statement"), statement.name, this), 132);
    cell(new ProjectTeamStack(project, accountManager, this), stage.planned ? 270 : 220);
    // These four cells take 178 + 158 + 126 + 90 = 552 pixels, before the 12-pixel gaps.
    if (stage.defectsPeriod) {
        cell(new PairedStack(QStringLiteral("Commercial position"), QStringLiteral("Agreed"), money(figures.agreed),
                             QStringLiteral("Outstanding"), money(figures.outstanding), this),
             178);
        cell(new PairedStack(QStringLiteral("Retention"), QStringLiteral("Rate"), retentionLabel(project),
                             QStringLiteral("Owed"),
                             figures.retentionOwed ? moneyExact(*figures.retentionOwed) : QStringLiteral("Not set"), this),
             158);
        cell(new SmallStack(QStringLiteral("Retention release"), date(project.defectsEndDate), this), 126);
        // The count comes from the project's feature row, not from the statement. Without that row
        // it reads "Not set", which keeps an unknown count apart from a count of 0.
        cell(new SmallStack(QStringLiteral("Snags open"),
                            featureRow ? QString::number(featureRow->outstandingSnags()) : QStringLiteral("Not set"),
                            this),
             90);
    }
    // An active row joins both dates in one 165-pixel cell. Two separate cells would take 118 + 12
    // + 118 = 248, and the saving goes towards the three extra cells added further down.
    if (stage.active) {
        cell(new PairedStack(QStringLiteral("Programme"), QStringLiteral("Start"), date(project.projectStartDate),
                             QStringLiteral("H/O"), date(project.proposedHandoverDate), this),
             165);
    } else {
        cell(new SmallStack(QStringLiteral("Start"), date(project.projectStartDate), this), 118);
        cell(new SmallStack(QStringLiteral("Handover"), date(project.proposedHandoverDate), this), 118);
    }
    // The defects period leads with its agreed and outstanding figures instead of the contract
    // sum.
    if (!stage.defectsPeriod) {
        cell(new SmallStack(QStringLiteral("Contract sum"), money(statement.authorisedValue), this), 168);
    }
    if (stage.active) {
        cell(new PairedStack(QStringLiteral("Variations"), QStringLiteral("Agreed"), moneySigned(statement.approvedMovement),
                             QStringLiteral("Pending"), moneySigned(statement.pendingMovement), this),
             165);
        cell(new PairedStack(QStringLiteral("Valuation"), QStringLiteral("Invoiced"), money(statement.valuedToDate),
                             QStringLiteral("Outstanding"), money(figures.outstanding), this),
             178);
        cell(new PairedStack(QStringLiteral("Ratios"), QStringLiteral("Var."), figures.variationRatio,
                             QStringLiteral("Retention"), retentionLabel(project), this),
             135);
    }
    // The stretch takes up the spare width, so the cells stay packed to the left and the chevron
    // sits at the right edge.
    cells->addStretch(1);
    cells->addWidget(rowChevron(this), 0, Qt::AlignVCenter);
}

void DashboardFinancialStatementRow::paintEvent(QPaintEvent*) {
    if (!m_topBorder) {
        return;
    }
    QPainter painter(this);
    // Drawn in the row's own top pixel, within the 6-pixel margin above the cells, so the rule
    // adds no height.
    painter.fillRect(QRect(0, 0, width(), 1), QColor::fromRgba(kStatementRowRule));
}

} // namespace corvane::dashboard
