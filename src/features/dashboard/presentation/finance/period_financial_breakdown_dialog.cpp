/*
 * Builds a modal table of project figures for a period. The rows are sorted by a domain function,
 * each is turned into a list of formatted texts, and the texts into cells. The heading strip and
 * the rows pass through the same column routine, which is what keeps them lined up. Two scroll
 * areas are nested: the outer one moves the whole table sideways, the inner one moves the rows up
 * and down under a heading that stays put. A pressed row hands its project id to the dialog, which
 * closes itself before it calls the route opener.
 */
#include "features/dashboard/presentation/finance/period_financial_breakdown_dialog.h"

#include "core/theme/portal_theme.h"
#include "features/dashboard/domain/dashboard_text.h"
#include "features/dashboard/domain/financial_period_figures.h"
#include "features/dashboard/domain/period_breakdown_line.h"
#include "features/dashboard/domain/project_row_figures.h"
#include "features/dashboard/presentation/project_controls/breakdown_table_views.h"
#include "shared/badges/preconstruction_workflow_row.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace corvane::dashboard {

namespace {

const QColor kPeriodBreakdownFrame(0x11, 0x18, 0x32);
// The two fixed widths lie outside the stretch shares, so the heading and the rows have to use the
// same values to stay aligned.
constexpr int kPeriodBreakdownDaysWidth = 120;
constexpr int kPeriodBreakdownChevronWidth = 28;

} // namespace

// Adding the cell to the holder's layout makes the holder its parent, so the cell is deleted with
// the holder; `parent` is the parent of the holder alone.
QWidget* fixedBreakdownCell(QWidget* cell, int width, QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setFixedWidth(width);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cell);
    return holder;
}

namespace {

// Project takes 3 shares, days a fixed 120, each amount column 1 share, the chevron 28.
void periodBreakdownColumns(QHBoxLayout* layout, const QList<QWidget*>& cells) {
    // Cells are told apart by position only: the second is the days, the last the chevron. With 13
    // cells in the 2100-pixel heading, 40 go to margins, 144 to twelve gaps and 148 to the fixed
    // cells. The 1768 left make 13 shares of 136, so the project column gets 408.
    for (int i = 0; i < cells.size(); ++i) {
        QWidget* cell = cells[i];
        if (i == 1) {
            layout->addWidget(fixedBreakdownCell(cell, kPeriodBreakdownDaysWidth, cell->parentWidget()));
        } else if (i == cells.size() - 1) {
            layout->addWidget(fixedBreakdownCell(cell, kPeriodBreakdownChevronWidth, cell->parentWidget()));
        } else {
            // Ignoring the width hint makes the shares alone decide the column's width; otherwise
            // a long text would widen its column in one row and not in the others. The vertical
            // policy is kept.
            cell->setSizePolicy(QSizePolicy::Ignored, cell->sizePolicy().verticalPolicy());
            layout->addWidget(cell, i == 0 ? 3 : 1);
        }
    }
}

QWidget* periodBreakdownHeader(QWidget* parent) {
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("periodBreakdownHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one widget, so the background is not passed on to the cells inside
    // it.
    header->setStyleSheet(QStringLiteral("QWidget#periodBreakdownHeader { background: #EAF8FE; }"));
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(12);
    QList<QWidget*> cells;
    for (const char* text : {"Project", "Days live", "Original contract", "Agreed variations",
                             "Pending income", "Approved income", "Paid outgoings", "Pending outgoings",
                             "Forecast outgoings", "Forecast profit", "Forecast margin", "CVR status"}) {
        cells << breakdownHeaderCell(QString::fromLatin1(text), header);
    }
    // The empty widget stands above the rows' chevrons. Without it "CVR status" would be the last
    // cell and be squeezed into the chevron's 28 pixels.
    cells << new QWidget(header);
    periodBreakdownColumns(layout, cells);
    return header;
}

QLabel* periodBreakdownText(const QString& text, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(style);
    return label;
}

// An amount cell: bold, one line cut with an ellipsis.
QWidget* breakdownMoneyCell(const QString& text, QWidget* parent) {
    auto* cell = new ElidedLabel(text, parent);
    cell->setObjectName(QStringLiteral("breakdownMoneyCell"));
    cell->setStyleSheet(QStringLiteral("font-weight: 800; color: #101828;"));
    return cell;
}

} // namespace

QString periodBreakdownSubtitle(const std::optional<ReportingPeriod>& period) {
    return (period ? financialPeriodRangeText(*period) : QStringLiteral("All project dates")) +
           QStringLiteral(" \u00B7 values apportioned by live calendar days");
}

// The texts are collected in m_cells first and most widgets are then filled from that list, so
// cells() reports the same figures as the row shows.
PeriodBreakdownRow::PeriodBreakdownRow(const PeriodCommercialRow& row, QWidget* parent)
    : FinanceDialogProjectRow(row.project.id, QStringLiteral("periodBreakdownRow"), parent) {
    // A QWidget subclass does not draw a style sheet background unless this attribute is set; the
    // white and the hover colour both depend on it.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#periodBreakdownRow { background: #FFFFFF; }"
                                 " QWidget#periodBreakdownRow:hover { background: #F5FBFF; }"));
    const commercial::CommercialStatementSummary& summary = row.summary;
    const PeriodBreakdownLine line = periodBreakdownLine(summary);
    // Both counts are needed: 12 and 30 read "12 / 30 days", while one missing count gives "Dates
    // not set". A count of zero that is set is still shown as a number.
    const QString days = row.daysInPeriod && row.totalDays
                             ? QString::number(*row.daysInPeriod) + QStringLiteral(" / ") +
                                   QString::number(*row.totalDays) + QStringLiteral(" days")
                             : QStringLiteral("Dates not set");
    // A forecast without a value shows a dash, which keeps it apart from a real zero.
    const QString profit = line.forecastProfit ? money(*line.forecastProfit) : QStringLiteral("-");
    const QString margin =
        line.forecastMarginPercent ? marginPercentText(*line.forecastMarginPercent) : QStringLiteral("-");
    const QString jobLine = QStringLiteral("Job no. ") + displayJobNumber(row.project);
    // The order has to follow the twelve titles in periodBreakdownHeader, since nothing but
    // position ties a figure to its title. The status must stay last, because it is fetched with
    // last() below.
    m_cells = {row.project.projectName + QLatin1Char('\n') + jobLine,
               days,
               money(summary.contractSum),
               moneySigned(summary.approvedMovement),
               moneySigned(summary.pendingMovement),
               money(line.approvedIncome),
               money(line.paidOutgoings),
               money(line.pendingOutgoings),
               money(line.forecastOutgoings),
               profit,
               margin,
               line.cvrIncluded ? QStringLiteral("Included") : QStringLiteral("Not prepared")};

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(12);
    QList<QWidget*> cells;
    auto* project = new QWidget(this);
    auto* projectLines = new QVBoxLayout(project);
    projectLines->setContentsMargins(0, 0, 0, 0);
    projectLines->setSpacing(2);
    auto* name = periodBreakdownText(row.project.projectName,
                                     QStringLiteral("font-weight: 900; color: #101828;"), project);
    name->setObjectName(QStringLiteral("periodBreakdownProject"));
    name->setWordWrap(true);
    // A long name wraps but cannot make the row taller than two lines of it: with a line spacing
    // of 16 the limit is 36 pixels.
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 4);
    projectLines->addWidget(name);
    projectLines->addWidget(
        periodBreakdownText(jobLine, QStringLiteral("font-weight: 600; color: #667085;"), project));
    cells << project;
    cells << periodBreakdownText(days, QStringLiteral("font-weight: 700; color: #344054;"), this);
    // Covers entries 2 to 10, the contract sum to the margin. The project and days cells are made
    // above and the status below, because each has a style of its own.
    for (int i = 2; i < m_cells.size() - 1; ++i) {
        cells << breakdownMoneyCell(m_cells[i], this);
    }
    cells << periodBreakdownText(
        m_cells.last(),
        QStringLiteral("font-weight: 800; color: %1;")
            .arg(line.cvrIncluded ? QStringLiteral("#067647") : QStringLiteral("#B54708")),
        this);
    // Must be added last, as the column routine gives the last cell the chevron's width.
    auto* chevron = new QLabel(this);
    chevron->setPixmap(glyphPixmap(QStringLiteral("\u203A"), QColor(0x98, 0xA2, 0xB3), 20));
    cells << chevron;
    periodBreakdownColumns(layout, cells);
}

PeriodFinancialBreakdownDialog::PeriodFinancialBreakdownDialog(std::vector<PeriodCommercialRow> rows,
                                                               std::optional<ReportingPeriod> period,
                                                               DashboardRouteOpener openRoute,
                                                               QWidget* parent)
    : FinanceDialogFrame(QSize(1560, 720), 28, parent)
    , m_openRoute(std::move(openRoute)) {
    setObjectName(QStringLiteral("periodFinancialBreakdownDialog"));
    // The theme is looked up through a widget, so without a parent a fixed divider colour stands
    // in.
    const QColor divider = parent ? PortalTheme::divider(parent) : QColor(0x2A, 0x33, 0x55);
    card()->setStyleSheet(QStringLiteral("QFrame#financeDialogCard { background: %1; border: 1px solid %2;"
                                         " border-radius: 12px; }")
                              .arg(kPeriodBreakdownFrame.name(), divider.name()));
    auto* column = new QVBoxLayout(card());
    // The one-pixel margin keeps the contents off the card's border. It is also why the body's
    // lower corners have a radius of 11: the card's 12 less that pixel.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    const BreakdownHeading heading{.title = QStringLiteral("Financial period breakdown"),
                                   .titleName = QStringLiteral("periodBreakdownTitle"),
                                   .titleStyle =
                                       QStringLiteral("font-size: 19px; font-weight: 900; color: #FFFFFF;"),
                                   .subtitle = periodBreakdownSubtitle(period),
                                   .subtitleName = QStringLiteral("periodBreakdownSubtitle"),
                                   .subtitleStyle = QStringLiteral("font-weight: 700; color: #C7CCE0;"),
                                   .closeName = QStringLiteral("periodBreakdownClose"),
                                   .closeColour = Qt::white,
                                   .margins = QMargins(24, 20, 16, 16),
                                   .spacing = 12};
    column->addLayout(breakdownDialogHeading(heading, card(), this));

    auto* body = new QWidget(card());
    body->setObjectName(QStringLiteral("periodBreakdownBody"));
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(
        QStringLiteral("QWidget#periodBreakdownBody { background: #FFFFFF; border-bottom-left-radius: 11px;"
                       " border-bottom-right-radius: 11px; }"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    column->addWidget(body, 1);

    // The rows are needed only while the widgets are built: every row widget keeps its own
    // formatted texts, so `sorted` may go at the end of the constructor.
    const std::vector<PeriodCommercialRow> sorted = financialPeriodProjectLines(rows);
    if (sorted.empty()) {
        auto* empty = new QLabel(QStringLiteral("No dated projects overlap this period."), body);
        empty->setObjectName(QStringLiteral("periodBreakdownEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setStyleSheet(QStringLiteral("font-weight: 700; color: #475467;"));
        bodyLayout->addWidget(empty, 1);
        // Returning here leaves m_tableScroll and m_list null, so tableScroll() gives null and
        // rows() an empty list.
        return;
    }

    m_tableScroll = new QScrollArea(body);
    m_tableScroll->setObjectName(QStringLiteral("periodBreakdownTableScroll"));
    m_tableScroll->setFrameShape(QFrame::NoFrame);
    m_tableScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_tableScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Resizing lets the table follow the height of the viewport, while its fixed width below holds
    // at 2100. The card is narrower than that, hence the horizontal bar that is always on and no
    // vertical one.
    m_tableScroll->setWidgetResizable(true);
    auto* table = new QWidget(m_tableScroll);
    table->setObjectName(QStringLiteral("periodBreakdownTable"));
    table->setFixedWidth(kTableWidth);
    auto* tableLayout = new QVBoxLayout(table);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->setSpacing(0);
    tableLayout->addWidget(periodBreakdownHeader(table));

    // Only the rows go into this inner area. The heading strip was added to the table's layout
    // before it, so it does not scroll away with them.
    auto* listScroll = new QScrollArea(table);
    listScroll->setObjectName(QStringLiteral("periodBreakdownListScroll"));
    listScroll->setFrameShape(QFrame::NoFrame);
    listScroll->setWidgetResizable(true);
    listScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list = new QWidget(listScroll);
    m_list->setObjectName(QStringLiteral("periodBreakdownList"));
    m_list->setAttribute(Qt::WA_StyledBackground);
    m_list->setStyleSheet(QStringLiteral("QWidget#periodBreakdownList { background: #FFFFFF; }"));
    auto* listLayout = new QVBoxLayout(m_list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    // The guarded pointer turns null when the dialog is destroyed, and a press that arrives after
    // that does nothing.
    const QPointer<PeriodFinancialBreakdownDialog> self(this);
    for (size_t i = 0; i < sorted.size(); ++i) {
        // Lines are drawn between rows only: three rows have two lines, a single row none.
        if (i > 0) {
            auto* line = new QFrame(m_list);
            line->setFixedHeight(1);
            line->setStyleSheet(QStringLiteral("background: #D7DEE9; border: none;"));
            listLayout->addWidget(line);
        }
        auto* row = new PeriodBreakdownRow(sorted[i], m_list);
        connect(row, &PeriodBreakdownRow::opened, this, [self](const QString& projectId) {
            if (self) {
                self->openRow(projectId);
            }
        });
        listLayout->addWidget(row);
    }
    // Takes up the spare height, so that a few rows stay together at the top instead of being
    // spread out.
    listLayout->addStretch(1);
    listScroll->setWidget(m_list);
    tableLayout->addWidget(listScroll, 1);
    m_tableScroll->setWidget(table);
    bodyLayout->addWidget(m_tableScroll, 1);
}

// Looks the rows up among the list's descendants on each call; the null check covers the dialog
// that shows only the empty message.
QList<PeriodBreakdownRow*> PeriodFinancialBreakdownDialog::rows() const {
    return m_list ? m_list->findChildren<PeriodBreakdownRow*>() : QList<PeriodBreakdownRow*>();
}

QString PeriodFinancialBreakdownDialog::subtitle() const {
    // The name has to match subtitleName in the constructor's heading, since the label found is
    // used at once.
    return findChild<QLabel*>(QStringLiteral("periodBreakdownSubtitle"))->text();
}

void PeriodFinancialBreakdownDialog::openRow(const QString& projectId) {
    // The id goes into the path as it is: "p7" gives "/projects/p7/commercial" followed by the
    // fixed query.
    const QString route = QStringLiteral("/projects/") + projectId +
                          QStringLiteral("/commercial?from=dashboard-breakdown&type=commercial");
    // The callback is copied before accept(), so that calling it does not depend on a member of a
    // dialog that has already closed. Closing first also means that the new route is not opened
    // behind a modal dialog.
    DashboardRouteOpener openRoute = m_openRoute;
    accept();
    if (openRoute) {
        openRoute(route, std::any());
    }
}

PeriodFinancialBreakdownDialog* showPeriodFinancialBreakdownDialog(QWidget* parent,
                                                                   std::vector<PeriodCommercialRow> rows,
                                                                   std::optional<ReportingPeriod> period,
                                                                   DashboardRouteOpener openRoute) {
    // The dialog deletes itself on closing, so the returned pointer is good only until then; a
    // caller that keeps it longer should hold it in a QPointer.
    auto* dialog =
        new PeriodFinancialBreakdownDialog(std::move(rows), std::move(period), std::move(openRoute), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

} // namespace corvane::dashboard
