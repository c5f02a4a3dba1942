/*
 * Builds a dialog that sets out commercial statement summaries project by project, with portfolio
 * totals above them. The constructor does the whole job once: it sums the summaries, lays out the
 * column captions, then adds a header per status bucket with its rows below. Captions and rows go
 * through one column helper, so both get the same widths. A pressed row emits its project id, and
 * the dialog closes before it hands the commercial page's route to the opener it was given. The
 * text getters read the finished widgets back instead of keeping a second copy.
 */
#include "features/dashboard/presentation/insight/financial_breakdown_dialog.h"

#include "core/theme/portal_theme.h"
#include "features/dashboard/domain/dashboard_text.h"
#include "features/dashboard/domain/portfolio_insight.h"
#include "features/dashboard/presentation/finance/period_financial_breakdown_dialog.h"
#include "features/dashboard/presentation/project_controls/breakdown_table_views.h"
#include "shared/badges/preconstruction_workflow_row.h"
#include "shared/widgets/colour_dot.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace corvane::dashboard {

namespace {

// Card colour for the dark theme; the caption band and the list below it keep their light
// backgrounds in both themes.
const QColor kCommercialBreakdownDark(0x11, 0x18, 0x32);

// Project 3 shares, the four amounts 1 each, the source a fixed 86 and the chevron 28.
void commercialBreakdownColumns(QHBoxLayout* layout, const QList<QWidget*>& cells) {
    // Widths go by position, so callers must pass the cells in order with the source at 5 and the
    // chevron at 6. A row 980 wide loses 36 to margins, 60 to six gaps and 114 to the fixed cells;
    // the 770 left make seven shares of 110, so the project gets 330 and an amount 110.
    for (int i = 0; i < cells.size(); ++i) {
        QWidget* cell = cells[i];
        if (i == 5 || i == 6) {
            layout->addWidget(fixedBreakdownCell(cell, i == 5 ? 86 : 28, cell->parentWidget()));
        } else {
            // Ignored takes the text's own width out of the reckoning. Without it a long project
            // name would widen its column in one row and the amounts would no longer line up with
            // the captions.
            cell->setSizePolicy(QSizePolicy::Ignored, cell->sizePolicy().verticalPolicy());
            layout->addWidget(cell, i == 0 ? 3 : 1);
        }
    }
}

ElidedLabel* commercialBreakdownCell(const QString& text, const QString& style, QWidget* parent) {
    auto* cell = new ElidedLabel(text, parent);
    cell->setStyleSheet(style);
    return cell;
}

} // namespace

// The strings are put in m_cells first and the labels are made from them, so cells() gives the
// full text even where a label is elided.
FinancialBreakdownRow::FinancialBreakdownRow(const commercial::CommercialStatementSummary& summary,
                                             QWidget* parent)
    : FinanceDialogProjectRow(summary.projectId, QStringLiteral("financialBreakdownRow"), parent) {
    // Approved is the contract sum with the approved movement added, while Pending is the bare
    // movement with its sign. A contract of 100,000 with 5,000 approved and -2,000 pending gives
    // 105,000 under Approved and -2,000 under Pending.
    m_cells = {summary.projectName,
               money(summary.contractSum),
               money(summary.contractSum + summary.approvedMovement),
               moneySigned(summary.pendingMovement),
               money(summary.potentialFinalAccount()),
               summary.hasStatement ? QStringLiteral("Live") : QStringLiteral("Ready")};
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 11, 16, 11);
    layout->setSpacing(10);
    QList<QWidget*> cells;
    cells << commercialBreakdownCell(m_cells[0], QStringLiteral("font-weight: 900; color: #101828;"), this);
    for (int i = 1; i < 5; ++i) {
        cells << commercialBreakdownCell(m_cells[i], QStringLiteral("font-weight: 800; color: #101828;"),
                                         this);
    }
    // The source is a dot and a word in one widget, because the column helper counts it as a
    // single cell.
    auto* source = new QWidget(this);
    auto* sourceRow = new QHBoxLayout(source);
    sourceRow->setContentsMargins(0, 0, 0, 0);
    sourceRow->setSpacing(6);
    sourceRow->addWidget(
        new ColourDot(summary.hasStatement ? QColor(0x22, 0xC5, 0x5E) : QColor(0xF5, 0x9E, 0x0B), 8, source));
    sourceRow->addWidget(
        commercialBreakdownCell(m_cells[5], QStringLiteral("font-weight: 700; color: #344054;"), source), 1);
    cells << source;
    auto* chevron = new QLabel(this);
    chevron->setPixmap(glyphPixmap(QStringLiteral("\u203A"), QColor(0x98, 0xA2, 0xB3), 20));
    cells << chevron;
    commercialBreakdownColumns(layout, cells);
}

// The summaries are needed during construction alone; afterwards the rows hold what they show and
// m_openRoute is what remains for a press.
FinancialBreakdownDialog::FinancialBreakdownDialog(
    std::vector<commercial::CommercialStatementSummary> summaries, DashboardRouteOpener openRoute,
    QWidget* parent)
    : FinanceDialogFrame(QSize(980, 680), 28, parent)
    , m_openRoute(std::move(openRoute)) {
    setObjectName(QStringLiteral("financialBreakdownDialog"));
    // Without a parent there is no theme to ask, so the light colours are used.
    const bool dark = parent && PortalTheme::isDark(parent);
    const QString titleColour = dark ? QStringLiteral("#FFFFFF") : QStringLiteral("#101828");
    const QString bodyColour = dark ? QStringLiteral("#C7CCE0") : QStringLiteral("#475467");
    const QColor divider = dark ? QColor(0x2A, 0x33, 0x55) : QColor(0xE4, 0xE7, 0xEC);
    // The selector names the card, which keeps its background and radius from being inherited by
    // the labels inside it.
    card()->setStyleSheet(QStringLiteral("QFrame#financeDialogCard { background: %1; border-radius: 10px; }")
                              .arg(dark ? kCommercialBreakdownDark.name() : QStringLiteral("#FFFFFF")));
    auto* column = new QVBoxLayout(card());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const BreakdownHeading heading{
        .title = QStringLiteral("Project commercial breakdown"),
        .titleName = QStringLiteral("financialBreakdownTitle"),
        .titleStyle = QStringLiteral("font-size: 19px; font-weight: 900; color: %1;").arg(titleColour),
        .subtitle =
            QStringLiteral("Portfolio totals split by project. Open a row to review the commercial module."),
        .subtitleStyle = QStringLiteral("font-weight: 700; color: %1;").arg(bodyColour),
        .closeName = QStringLiteral("financialBreakdownClose"),
        .closeColour = QColor(titleColour),
        .margins = QMargins(24, 20, 16, 12)};
    column->addLayout(breakdownDialogHeading(heading, card(), this));

    // The approved total already contains the contract sums, so the pills must not be added
    // together. Projects of 100 with +10 and 200 with -20 give Contract 300 and Approved 290.
    Money contract;
    Money approved;
    Money pending;
    Money potential;
    for (const commercial::CommercialStatementSummary& summary : summaries) {
        contract += summary.contractSum;
        approved += summary.contractSum + summary.approvedMovement;
        pending += summary.pendingMovement;
        potential += summary.potentialFinalAccount();
    }
    auto* pills = new QHBoxLayout;
    pills->setContentsMargins(24, 0, 24, 14);
    pills->setSpacing(8);
    const std::pair<QString, Money> totals[] = {{QStringLiteral("Contract"), contract},
                                                {QStringLiteral("Approved"), approved},
                                                {QStringLiteral("Pending"), pending},
                                                {QStringLiteral("Potential"), potential}};
    for (const auto& [label, value] : totals) {
        auto* pill = new QLabel(label + QStringLiteral(": ") + money(value), card());
        // All four pills share this name, which is how pillTexts() finds them.
        pill->setObjectName(QStringLiteral("breakdownTotalPill"));
        pill->setStyleSheet(
            QStringLiteral("border: 1px solid %1; color: %2; font-weight: 800; border-radius: 10px;"
                           " padding: 5px 12px;")
                .arg(divider.name(), titleColour));
        pills->addWidget(pill);
    }
    pills->addStretch(1);
    column->addLayout(pills);

    auto* band = new QWidget(card());
    band->setObjectName(QStringLiteral("financialBreakdownHeaderBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("QWidget#financialBreakdownHeaderBand { background: #EEF4FF; }"));
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(20, 10, 16, 10);
    bandLayout->setSpacing(10);
    QList<QWidget*> headerCells;
    for (const char* text : {"Project", "Contract", "Approved", "Pending", "Potential", "Source"}) {
        headerCells << breakdownHeaderCell(QString::fromLatin1(text), band);
    }
    // An empty seventh cell stands above the chevrons; without it the captions would have fewer
    // cells than the rows and less space between them.
    headerCells << new QWidget(band);
    commercialBreakdownColumns(bandLayout, headerCells);
    column->addWidget(band);

    auto* scroll = new QScrollArea(card());
    scroll->setFrameShape(QFrame::NoFrame);
    // The list follows the viewport's width and there is no sideways scrolling, so a narrow dialog
    // shortens the cell texts.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list = new QWidget(scroll);
    m_list->setObjectName(QStringLiteral("financialBreakdownList"));
    m_list->setAttribute(Qt::WA_StyledBackground);
    m_list->setStyleSheet(QStringLiteral("QWidget#financialBreakdownList { background: #FFFFFF; }"));
    auto* list = new QVBoxLayout(m_list);
    list->setContentsMargins(0, 0, 0, 12);
    list->setSpacing(0);
    if (summaries.empty()) {
        auto* empty = new QLabel(QStringLiteral("No projects are available yet."), m_list);
        empty->setObjectName(QStringLiteral("financialBreakdownEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setMinimumHeight(120);
        empty->setStyleSheet(QStringLiteral("font-weight: 700; color: #475467;"));
        list->addWidget(empty);
    }
    // The dialog is the connection's context, so the connection ends with it; the QPointer is
    // checked as well before the call.
    const QPointer<FinancialBreakdownDialog> self(this);
    // The order of the buckets, and of the rows within them, is the order on screen and also the
    // one groupLabels() and rows() return.
    for (const FinancialStatusBucket& bucket : financialRowsByStatus(summaries)) {
        list->addWidget(new BreakdownStatusHeader(bucket.status, int(bucket.rows.size()), m_list));
        for (const commercial::CommercialStatementSummary& summary : bucket.rows) {
            auto* row = new FinancialBreakdownRow(summary, m_list);
            connect(row, &FinancialBreakdownRow::opened, this, [self](const QString& projectId) {
                if (self) {
                    self->openRow(projectId);
                }
            });
            list->addWidget(row);
            auto* line = new QFrame(m_list);
            line->setFixedHeight(1);
            line->setStyleSheet(QStringLiteral("background: #EAECF0; border: none;"));
            list->addWidget(line);
        }
    }
    // Takes up the spare height, so a short list stays at the top and its rows are not spread out.
    list->addStretch(1);
    scroll->setWidget(m_list);
    column->addWidget(scroll, 1);
}

QStringList FinancialBreakdownDialog::pillTexts() const {
    QStringList texts;
    for (QLabel* pill : findChildren<QLabel*>(QStringLiteral("breakdownTotalPill"))) {
        texts << pill->text();
    }
    return texts;
}

// Searches below m_list, where the status headers are direct children in the order they were
// added.
QStringList FinancialBreakdownDialog::groupLabels() const {
    QStringList labels;
    for (BreakdownStatusHeader* header : m_list->findChildren<BreakdownStatusHeader*>()) {
        labels << header->label();
    }
    return labels;
}

QList<FinancialBreakdownRow*> FinancialBreakdownDialog::rows() const {
    return m_list->findChildren<FinancialBreakdownRow*>();
}

// The opener is copied to the stack before accept(), since closing can end the life of a dialog
// that has WA_DeleteOnClose; no member is read after that call. With an empty opener a press just
// closes the dialog.
void FinancialBreakdownDialog::openRow(const QString& projectId) {
    DashboardRouteOpener openRoute = m_openRoute;
    accept();
    if (openRoute) {
        // For the id "p7" the route is
        // "/projects/p7/commercial?from=dashboard-breakdown&type=commercial". The empty std::any
        // means that no extra data goes with it.
        openRoute(QStringLiteral("/projects/") + projectId +
                      QStringLiteral("/commercial?from=dashboard-breakdown&type=commercial"),
                  std::any());
    }
}

// The caller does not own the result. The pointer is good until the dialog closes, so code that
// keeps it longer should hold it in a QPointer. The attribute is set before open(), so it already
// applies to the first close.
FinancialBreakdownDialog*
showFinancialBreakdownDialog(QWidget* parent, std::vector<commercial::CommercialStatementSummary> summaries,
                             DashboardRouteOpener openRoute) {
    auto* dialog = new FinancialBreakdownDialog(std::move(summaries), std::move(openRoute), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

} // namespace corvane::dashboard
