/*
 * Shows a modal list of projects, one clickable row per reporting row, and leads from a pressed
 * row to that project's CVR page. The dialog turns each reporting row into an entry while it is
 * being built, and the row then draws its texts from the entry it stores. A press travels as the
 * base row's opened signal to openEntry, which closes the dialog first and navigates second. Card
 * placement, the shade and closing by a press outside come from FinanceDialogFrame.
 */
#include "features/dashboard/presentation/finance/cvr_portfolio_dialog.h"

#include "core/theme/portal_theme.h"
#include "features/dashboard/domain/dashboard_text.h"
#include "features/dashboard/presentation/finance/profitability_panel.h"
#include "features/dashboard/presentation/project_controls/breakdown_table_views.h"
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

const QColor kCvrPortfolioDarkSurface(0x11, 0x18, 0x32);

} // namespace

// The base class is initialised before m_entry, so it copies the project id while `entry` is still
// whole. After the move, the body must read m_entry and not the parameter.
CvrPortfolioEntryRow::CvrPortfolioEntryRow(CvrPortfolioEntry entry, QWidget* parent)
    : FinanceDialogProjectRow(entry.projectId, QStringLiteral("cvrPortfolioEntry"), parent)
    , m_entry(std::move(entry)) {
    // The theme is asked of the parent; a row built without one gets the light colours.
    const bool dark = parent && PortalTheme::isDark(parent);
    const QColor tone = profitToneColour(m_entry.tone);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(22, 14, 18, 14);
    row->setSpacing(12);
    row->addWidget(new ColourDot(tone, 12, this), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* name = new QLabel(m_entry.projectName, this);
    name->setObjectName(QStringLiteral("cvrPortfolioName"));
    name->setStyleSheet(QStringLiteral("font-weight: 900; color: %1;").arg(dark ? "#FFFFFF" : "#101828"));
    auto* detail = new QLabel(detailText(), this);
    detail->setObjectName(QStringLiteral("cvrPortfolioDetail"));
    detail->setStyleSheet(QStringLiteral("font-weight: 600; color: %1;").arg(dark ? "#C7CCE0" : "#475467"));
    texts->addWidget(name);
    texts->addWidget(detail);
    // The texts take all the spare width, which keeps the fixed 265-pixel figures column lined up
    // from row to row however long a name is.
    row->addLayout(texts, 1);
    auto* figures = new QLabel(figuresText(), this);
    figures->setObjectName(QStringLiteral("cvrPortfolioFigures"));
    figures->setFixedWidth(265);
    figures->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figures->setStyleSheet(QStringLiteral("font-weight: 900; color: %1;").arg(tone.name()));
    row->addWidget(figures);
    auto* chevron = new QLabel(this);
    chevron->setPixmap(glyphPixmap(QStringLiteral("\u203A"),
                                   dark ? QColor(0xC7, 0xCC, 0xE0) : QColor(0x98, 0xA2, 0xB3), 20));
    row->addWidget(chevron);
}

QString CvrPortfolioEntryRow::detailText() const {
    return QStringLiteral("Agreed ") + money(m_entry.agreed) + QStringLiteral(" \u00B7 Cost ") +
           money(m_entry.cost);
}

QString CvrPortfolioEntryRow::figuresText() const {
    return money(m_entry.profit) + QStringLiteral(" \u00B7 ") + onePlacePercentText(m_entry.marginPercent);
}

CvrPortfolioDialog::CvrPortfolioDialog(const std::vector<PeriodCommercialRow>& reportingRows,
                                       DashboardRouteOpener openRoute, QWidget* parent)
    : FinanceDialogFrame(QSize(1020, 720), 28, parent)
    , m_openRoute(std::move(openRoute)) {
    setObjectName(QStringLiteral("cvrPortfolioDialog"));
    const bool dark = parent && PortalTheme::isDark(parent);
    const QString surface = dark ? kCvrPortfolioDarkSurface.name() : QStringLiteral("#FFFFFF");
    card()->setStyleSheet(
        QStringLiteral("QFrame#financeDialogCard { background: %1; border-radius: 18px; }").arg(surface));
    const QString titleColour = dark ? QStringLiteral("#FFFFFF") : QStringLiteral("#101828");
    const QColor dividerColour = dark ? QColor(0x2A, 0x33, 0x55) : QColor(0xE4, 0xE7, 0xEC);
    auto* column = new QVBoxLayout(card());
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);

    // Designated initialisers must stay in the order in which BreakdownHeading declares its
    // fields, or this does not compile.
    const BreakdownHeading heading{
        .title = QStringLiteral("Project profitability breakdown"),
        .titleName = QStringLiteral("cvrPortfolioTitle"),
        .titleStyle = QStringLiteral("font-size: 20pt; font-weight: 900; color: %1;").arg(titleColour),
        .subtitle = QStringLiteral("Approved income against each project\u2019s latest forecast final cost."),
        .subtitleName = QStringLiteral("cvrPortfolioSubtitle"),
        .subtitleStyle = QStringLiteral("font-weight: 700; color: %1;").arg(dark ? "#C7CCE0" : "#475467"),
        .closeName = QStringLiteral("cvrPortfolioClose"),
        .closeColour = QColor(titleColour),
        .margins = QMargins(24, 20, 16, 16),
        .spacing = 12};
    column->addLayout(breakdownDialogHeading(heading, card(), this));
    column->addWidget(breakdownDivider(dividerColour, card()));

    auto* scroll = new QScrollArea(card());
    scroll->setObjectName(QStringLiteral("cvrPortfolioScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the list follow the viewport's width. With the horizontal bar switched off, rows wider
    // than the viewport could not be scrolled into view.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_list = new QWidget(scroll);
    m_list->setObjectName(QStringLiteral("cvrPortfolioList"));
    m_list->setAttribute(Qt::WA_StyledBackground);
    // The id selector limits the background to the list itself; a bare rule would also reach the
    // rows and labels inside it.
    m_list->setStyleSheet(QStringLiteral("QWidget#cvrPortfolioList { background: %1; }").arg(surface));
    auto* list = new QVBoxLayout(m_list);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    const QPointer<CvrPortfolioDialog> self(this);
    for (size_t i = 0; i < reportingRows.size(); ++i) {
        // A divider goes before each entry except the first, so three rows get two dividers and an
        // empty list gets none.
        if (i > 0) {
            list->addWidget(breakdownDivider(dividerColour, m_list));
        }
        auto* entry = new CvrPortfolioEntryRow(cvrPortfolioEntry(reportingRows[i]), m_list);
        connect(entry, &CvrPortfolioEntryRow::opened, this, [self](const QString& projectId) {
            if (self) {
                self->openEntry(projectId);
            }
        });
        list->addWidget(entry);
    }
    // Takes the leftover height, so that a short list stays at the top instead of spreading over
    // the card.
    list->addStretch(1);
    scroll->setWidget(m_list);
    column->addWidget(scroll, 1);
}

// Gives the entries in the order of the reporting rows, because each is created in that order as a
// child of m_list. The list is empty when there were no rows.
QList<CvrPortfolioEntryRow*> CvrPortfolioDialog::entries() const {
    return m_list->findChildren<CvrPortfolioEntryRow*>();
}

// For the id "p7" this opens "/projects/p7/cvr". projectId refers to the pressed row's own string
// and is still read after accept(); that holds because WA_DeleteOnClose deletes through
// deleteLater, not inside the call.
void CvrPortfolioDialog::openEntry(const QString& projectId) {
    // Copied before accept(), so that navigating does not depend on the dialog's member once it
    // has closed.
    DashboardRouteOpener openRoute = m_openRoute;
    accept();
    // With an empty opener the press just closes the dialog.
    if (openRoute) {
        openRoute(QStringLiteral("/projects/") + projectId + QStringLiteral("/cvr"), std::any());
    }
}

CvrPortfolioDialog* showCvrPortfolioDialog(QWidget* parent,
                                           const std::vector<PeriodCommercialRow>& reportingRows,
                                           DashboardRouteOpener openRoute) {
    auto* dialog = new CvrPortfolioDialog(reportingRows, std::move(openRoute), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, without a nested event loop. The returned pointer is good until the
    // dialog closes and deletes itself, so a caller who keeps it longer needs a QPointer.
    dialog->open();
    return dialog;
}

} // namespace corvane::dashboard
