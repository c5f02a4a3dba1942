/*
 * Builds the dashboard's financial period panel from one set of inputs and runs its two exports.
 * The constructor works out the figures once and lays out heading, headline, income, outgoings and
 * note from them, so new inputs need a new panel. Whether a period is set decides which controls
 * exist or are enabled. Resizing switches the heading between side by side and stacked. The
 * exports are coroutines that may outlive the panel: they copy what they need before their first
 * wait and report through guarded pointers.
 */
#include "features/dashboard/presentation/finance/financial_period_panel.h"

#include "core/async/tasks.h"
#include "core/backend/supabase_provider.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/portal_theme.h"
#include "features/dashboard/data/dashboard_cache_providers.h"
#include "features/dashboard/data/financial_period_pdf.h"
#include "features/dashboard/domain/dashboard_text.h"
#include "features/dashboard/presentation/finance/financial_period_excel.h"
#include "features/dashboard/presentation/finance/financial_period_tiles.h"
#include "features/dashboard/presentation/finance/period_financial_breakdown_dialog.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace corvane::dashboard {

namespace {

const QColor kPeriodCyan(0x20, 0xC7, 0xF4);
const QColor kPeriodGreen(0x22, 0xC5, 0x5E);

// Rethrowing is the way to learn an exception_ptr's type. `failure` must not be null, which both
// callers check first. Anything not derived from std::exception becomes "Unknown error".
QString periodPanelFailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// The panel while it lives, else the content it stood in while that still shows: a redraw of the
// dashboard during an export replaces the panel, not what the user is looking at.
void periodPanelMessage(const QPointer<QWidget>& panel, const QPointer<QWidget>& host, const QString& text) {
    // isVisible() is false as soon as an ancestor is hidden, so a panel on a hidden page does not
    // count. When neither widget shows, the message is dropped.
    if (panel && panel->isVisible()) {
        showCorvaneSnackBar(panel, text);
    } else if (host && host->isVisible()) {
        showCorvaneSnackBar(host, text);
    }
}

QPushButton* periodPanelButton(const QString& text, const QString& objectName, const QString& glyph,
                               bool filled, const QWidget* context, QWidget* parent) {
    const QColor ink = filled ? QColor(Qt::white) : PortalTheme::titleText(context);
    auto* button = new QPushButton(glyphIcon(glyph, ink, {14, 18}), text, parent);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    if (filled) {
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: #6B5CFF; color: #FFFFFF; border: none;"
                           " border-radius: 10px; padding: 8px 14px; font-weight: 800; }"));
    } else {
        // Padding is one pixel less on each side than in the filled style, 7 and 13 against 8 and
        // 14, which makes up for the 1-pixel border and keeps both kinds the same size.
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2;"
                           " border-radius: 10px; padding: 7px 13px; font-weight: 800; }"
                           " QPushButton:disabled { color: %3; }")
                .arg(ink.name(), PortalTheme::divider(context).name(),
                     PortalTheme::mutedText(context).name()));
    }
    return button;
}

QFrame* periodPanelDivider(const QWidget* context, QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(
        QStringLiteral("background: %1; border: none;").arg(PortalTheme::divider(context).name()));
    return line;
}

} // namespace

// No period and one row give "Full portfolio · all dates · 1 project shown"; zero rows take the
// plural, "0 projects shown".
QString financialPeriodPanelLine(const std::optional<ReportingPeriod>& period, int rows) {
    const QString label =
        period ? financialPeriodRangeText(*period) : QStringLiteral("Full portfolio \u00B7 all dates");
    return label + QStringLiteral(" \u00B7 ") + QString::number(rows) +
           (rows == 1 ? QStringLiteral(" project") : QStringLiteral(" projects")) + QStringLiteral(" shown");
}

// The figures are computed from m_inputs.rows because `inputs` has been moved from by then.
// Members initialise in the order of their declaration, so m_inputs has to stay declared ahead of
// m_figures.
DashboardFinancialPeriodPanel::DashboardFinancialPeriodPanel(FinancialPeriodPanelInputs inputs,
                                                             ProviderContainer& container,
                                                             DashboardRouteOpener openRoute, QWidget* parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_container(container)
    , m_openRoute(std::move(openRoute))
    , m_figures(financialPeriodFigures(m_inputs.rows)) {
    setObjectName(QStringLiteral("dashboardFinancialPeriodPanel"));
    // The parent answers the theme questions below when there is one. The colours found are
    // written into the style strings as fixed values.
    const QWidget* context = parent ? parent : this;
    // Without a period both exports are disabled, and m_clear and m_note are not created, so other
    // code must not count on those two.
    const bool hasPeriod = m_inputs.period.has_value();

    // Under the panel from the start, so that its parts find the theme as they are built.
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    m_headingBlock = new QWidget(body);
    auto* texts = new QVBoxLayout(m_headingBlock);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(4);
    auto* title = new QLabel(QStringLiteral("Financial Period"), m_headingBlock);
    title->setObjectName(QStringLiteral("financialPeriodTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 17pt; font-weight: 900; color: %1;")
                             .arg(PortalTheme::titleText(context).name()));
    auto* subtitle =
        new QLabel(QStringLiteral("Income, forecast costs and commercial performance."), m_headingBlock);
    subtitle->setObjectName(QStringLiteral("financialPeriodSubtitle"));
    subtitle->setWordWrap(true);
    subtitle->setStyleSheet(
        QStringLiteral("font-weight: 700; color: %1;").arg(PortalTheme::mutedText(context).name()));
    m_periodLine =
        new QLabel(financialPeriodPanelLine(m_inputs.period, int(m_inputs.rows.size())), m_headingBlock);
    m_periodLine->setObjectName(QStringLiteral("financialPeriodLine"));
    m_periodLine->setWordWrap(true);
    m_periodLine->setStyleSheet(
        QStringLiteral("font-weight: 800; color: %1;").arg(PortalTheme::accentText(kPeriodCyan, context).name()));
    texts->addWidget(title);
    texts->addWidget(subtitle);
    texts->addWidget(m_periodLine);

    m_controls = new QWidget(body);
    m_controls->setObjectName(QStringLiteral("financialPeriodControls"));
    auto* flow = new FlowLayout(m_controls, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setRowAlignment(Qt::AlignRight);
    const QPointer<DashboardFinancialPeriodPanel> self(this);
    m_breakdown =
        periodPanelButton(QStringLiteral("Project breakdown"), QStringLiteral("financialPeriodBreakdown"),
                          QStringLiteral("\u25A6"), false, context, m_controls);
    // Reads the inputs at the moment of the click and works without a period too, passing on the
    // empty optional. The connection ends with the panel, so capturing `this` is enough.
    connect(m_breakdown, &QPushButton::clicked, this, [this] {
        showPeriodFinancialBreakdownDialog(this, m_inputs.rows, m_inputs.period, m_openRoute);
    });
    flow->addWidget(m_breakdown);
    m_pdf = periodPanelButton(QStringLiteral("Export PDF"), QStringLiteral("financialPeriodExportPdf"),
                              QStringLiteral("\u2913"), false, context, m_controls);
    // The disabled button is the visible half of the rule; exportPdf checks for the period again
    // before it reads it.
    m_pdf->setEnabled(hasPeriod);
    m_pdf->setToolTip(hasPeriod ? QStringLiteral("Create a branded PDF of this financial period.")
                                : QStringLiteral("Select a reporting period before creating the PDF."));
    // The click handler returns while the export is still running. Nobody waits for the task, so
    // the coroutine itself has to catch failures and show them.
    connect(m_pdf, &QPushButton::clicked, this, [this] { fireAndForget(exportPdf()); });
    flow->addWidget(m_pdf);
    m_excel = periodPanelButton(QStringLiteral("Export Excel"), QStringLiteral("financialPeriodExportExcel"),
                                QStringLiteral("\u2913"), false, context, m_controls);
    m_excel->setEnabled(hasPeriod);
    m_excel->setToolTip(hasPeriod
                            ? QStringLiteral("Download a branded Excel report for this financial period.")
                            : QStringLiteral("Select a reporting period before creating the Excel report."));
    connect(m_excel, &QPushButton::clicked, this, [this] { fireAndForget(exportExcel()); });
    flow->addWidget(m_excel);
    if (hasPeriod) {
        m_clear = periodPanelButton(QStringLiteral("Clear period"), QStringLiteral("financialPeriodClear"),
                                    QStringLiteral("\u2715"), false, context, m_controls);
        // The lambda carries its own copy of the callback. Clearing the period can lead to a
        // redraw that replaces this panel, and the call then does not lean on m_inputs.
        connect(m_clear, &QPushButton::clicked, this, [clear = m_inputs.clearPeriod] {
            if (clear) {
                clear();
            }
        });
        flow->addWidget(m_clear);
    }
    // The one filled button, added last so that it ends the row. Its text depends on whether there
    // is a period to change.
    m_pick = periodPanelButton(
        hasPeriod ? QStringLiteral("Change reporting period") : QStringLiteral("Select reporting period"),
        QStringLiteral("financialPeriodPick"), QStringLiteral("\u25A3"), true, context, m_controls);
    connect(m_pick, &QPushButton::clicked, this, [pick = m_inputs.pickPeriod] {
        if (pick) {
            pick();
        }
    });
    flow->addWidget(m_pick);

    m_heading = new QGridLayout;
    m_heading->setContentsMargins(0, 0, 0, 0);
    m_heading->setHorizontalSpacing(16);
    m_heading->setVerticalSpacing(12);
    // Added while still empty to hold its place above the divider; arrangeHeading fills it at the
    // end of the constructor.
    column->addLayout(m_heading);
    column->addWidget(periodPanelDivider(context, body));

    const FinancialPeriodFigures& f = m_figures;
    m_headline = new FinancialFlowMetrics(
        true,
        {{QStringLiteral("Approved income total"), money(f.approvedIncomeTotal), QStringLiteral("\u00A3")},
         {QStringLiteral("Forecast outgoings total"), money(f.forecastOutgoings), QStringLiteral("\u2630")},
         {QStringLiteral("Forecast profit"), money(f.forecastProfit), QStringLiteral("\u2197")},
         {QStringLiteral("Forecast margin"), marginPercentText(f.forecastMarginPercent),
          QStringLiteral("\u25D4")}},
        body);
    column->addWidget(m_headline);

    // Sets the projects with a saved CVR against all rows, so three out of five read "CVR
    // coverage: 3 of 5 projects." It tells the reader that the forecast figures may rest on fewer
    // projects than are shown.
    m_coverage =
        new QLabel(QStringLiteral("CVR coverage: ") + QString::number(f.cvrProjects) +
                       QStringLiteral(" of ") + QString::number(m_inputs.rows.size()) +
                       QStringLiteral(" projects. Forecast costs, profit and margin cover projects with a "
                                      "saved CVR."),
                   body);
    m_coverage->setObjectName(QStringLiteral("financialPeriodCoverage"));
    m_coverage->setWordWrap(true);
    m_coverage->setStyleSheet(
        QStringLiteral("font-weight: 700; color: %1;").arg(PortalTheme::mutedText(context).name()));
    column->addWidget(m_coverage);

    column->addWidget(new FinancialFlowHeading(QStringLiteral("Income"),
                                               QStringLiteral("What the company is being paid by clients."),
                                               kPeriodGreen, body));
    // Both variation figures go through moneySigned, unlike the contract sum, since a variation
    // can lower the income as well as raise it. The pending one is shown for information and
    // labelled as excluded.
    m_income = new FinancialFlowMetrics(
        false,
        {{QStringLiteral("Original contract sum"), money(f.originalContractSum), QStringLiteral("\u2630")},
         {QStringLiteral("Agreed variations"), moneySigned(f.agreedVariations), QStringLiteral("\u2714")},
         {QStringLiteral("Pending variations \u00B7 excluded"), moneySigned(f.pendingVariations),
          QStringLiteral("\u25F7")}},
        body);
    column->addWidget(m_income);

    column->addWidget(new FinancialFlowHeading(
        QStringLiteral("Outgoings"),
        QStringLiteral("Paid costs and the remaining forecast cost, split by every CVR summary."),
        kPeriodCyan, body));
    m_outgoings = new FinancialOutgoingsTable(f.sections, body);
    column->addWidget(m_outgoings);

    // Without a period the panel covers all dates, so a note about sharing values out by calendar
    // days would not apply.
    if (hasPeriod) {
        m_note = new QLabel(
            QStringLiteral("Values are apportioned by calendar days inside the selected period. Paid "
                           "outgoings are costs entered in each CVR; pending outgoings are the remaining "
                           "forecast cost. Profit includes only projects with a saved CVR."),
            body);
        m_note->setObjectName(QStringLiteral("financialPeriodNote"));
        m_note->setWordWrap(true);
        m_note->setStyleSheet(QStringLiteral("font-size: 9pt; font-weight: 600; color: %1;")
                                  .arg(PortalTheme::mutedText(context).name()));
        column->addWidget(m_note);
    }

    auto* frame = new PortalPanel(body, QMargins(kInset, kInset, kInset, kInset), false, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Has to come last, as it needs the grid, both heading blocks and the controls' layout. The
    // panel may not have its final width yet; resizeEvent calls this again when the width arrives.
    arrangeHeading();
}

void DashboardFinancialPeriodPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeHeading();
}

// Chooses between two forms by the width left inside the frame; a width of exactly kBesideWidth
// already counts as wide enough for heading and controls side by side.
void DashboardFinancialPeriodPanel::arrangeHeading() {
    const int inner = width() - kFrameRoom;
    const bool beside = inner >= kBesideWidth;
    // m_beside alone cannot tell "stacked" from "not arranged yet". m_arranged lets the first call
    // through, so that the blocks are placed even when the panel starts out narrow.
    if (m_arranged && beside == m_beside) {
        return;
    }
    m_arranged = true;
    m_beside = beside;
    // Takes both blocks out of their old cells before they get new ones. removeWidget drops just
    // the layout item; the widgets stay alive and keep their parent. On the first call there is
    // nothing to remove.
    m_heading->removeWidget(m_headingBlock);
    m_heading->removeWidget(m_controls);
    // Undoes the 65 of the side-by-side form. An empty column that keeps a stretch still claims
    // its share of the width, which would squeeze the stacked blocks into the left part.
    m_heading->setColumnStretch(1, 0);
    if (beside) {
        m_heading->addWidget(m_headingBlock, 0, 0, Qt::AlignTop);
        m_heading->addWidget(m_controls, 0, 1, Qt::AlignTop);
        m_heading->setColumnStretch(0, 35);
        m_heading->setColumnStretch(1, 65);
        m_controls->setMaximumWidth(inner * 65 / 100);
    } else {
        m_heading->addWidget(m_headingBlock, 0, 0);
        m_heading->addWidget(m_controls, 1, 0);
        m_heading->setColumnStretch(0, 1);
        m_controls->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // The cast holds because the constructor gives m_controls a FlowLayout; a change of layout
    // there must be matched here. The buttons keep to the outer right edge when beside the heading
    // and line up with its left edge when stacked under it.
    if (auto* flow = static_cast<FlowLayout*>(m_controls->layout())) {
        flow->setRowAlignment(beside ? Qt::AlignRight : Qt::AlignLeft);
    }
}

// The panel can be deleted while the preview is being made, so all inputs are copied into locals
// first and no member is read after the wait. Success shows no message; a failure does.
QCoro::Task<void> DashboardFinancialPeriodPanel::exportPdf() {
    if (!m_inputs.period) {
        co_return;
    }
    const QPointer<QWidget> panel(this);
    // The parent is noted now, while the panel surely exists, as the fallback place for a message
    // should a redraw remove the panel meanwhile.
    const QPointer<QWidget> host(parentWidget());
    backend::SupabaseClient* client = m_container.read(backend::supabaseProvider);
    const ReportingPeriod period = *m_inputs.period;
    std::vector<PeriodCommercialRow> rows = m_inputs.rows;
    std::optional<QString> workspaceId = m_inputs.workspaceId;
    std::exception_ptr failure;
    try {
        auto preview = previewFinancialPeriodPdf(client, period, std::move(rows), std::move(workspaceId));
        co_await std::move(preview);
    } catch (...) {
        // Kept for after the handler, so that the message is built and shown outside the catch
        // block.
        failure = std::current_exception();
    }
    if (failure) {
        periodPanelMessage(panel, host,
                           QStringLiteral("Financial period PDF could not be created. ") +
                               periodPanelFailureText(failure));
    }
}

// Has three outcomes: a failure shows its text, a written file is confirmed, and a cancelled save
// dialog, where `written` stays false without an exception, ends silently.
QCoro::Task<void> DashboardFinancialPeriodPanel::exportExcel() {
    if (!m_inputs.period) {
        co_return;
    }
    const QPointer<QWidget> panel(this);
    const QPointer<QWidget> host(parentWidget());
    ProviderContainer* container = &m_container;
    // Read before waiting: the container may be gone once the names arrive.
    backend::SupabaseClient* client = m_container.read(backend::supabaseProvider);
    const ReportingPeriod period = *m_inputs.period;
    const std::vector<PeriodCommercialRow> rows = m_inputs.rows;
    const std::optional<QString> workspaceId = m_inputs.workspaceId;
    std::exception_ptr failure;
    bool written = false;
    try {
        AccountManagerNames names;
        // Without a workspace the names stay empty and the workbook is still built. With one,
        // failing to load the names fails the whole export, since both waits share this try block.
        if (workspaceId) {
            // The last use of the container: it starts the load, and nothing after the wait goes
            // back to it.
            auto loading = container->future(dashboardAccountManagerNamesRemoteProvider(*workspaceId));
            const AccountManagerNamesLoad load = co_await std::move(loading);
            names = load.names;
        }
        auto download = downloadFinancialPeriodExcel(client, names, period, rows, workspaceId);
        written = co_await std::move(download);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        periodPanelMessage(panel, host,
                           QStringLiteral("Financial period Excel report could not be created. ") +
                               periodPanelFailureText(failure));
    } else if (written) {
        periodPanelMessage(panel, host, QStringLiteral("Financial period Excel report downloaded."));
    }
}

} // namespace corvane::dashboard
