/*
 * Builds the body of a commercial statement page as one column of panels and refreshes them from a
 * single set of inputs. The constructor creates the panels once, top to bottom, and hands them the
 * page's callbacks; update() then turns the inputs into a StatementViewModel and passes its parts
 * down. User actions travel the other way, through the callbacks, and show on screen when the page
 * calls update() again. Until the first update() the intro line is blank.
 */
#include "features/commercial/presentation/statement_view/commercial_statement_view.h"

#include "features/commercial/presentation/statement_view/commercial_section_panel.h"
#include "features/commercial/presentation/statement_view/funding_packages_panel.h"
#include "features/commercial/presentation/statement_view/grand_totals_panel.h"
#include "features/commercial/presentation/statement_view/statement_metrics_grid.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace corvane::commercial {

namespace {

// Hands its changing line back through `line`, so the caller's pointer is set before the first
// update() writes to it. The panel is created without a parent; adding it to the view's column
// layout gives it one.
QWidget* statementIntro(QLabel*& line) {
    auto* intro = new QWidget;
    intro->setObjectName(QStringLiteral("statementIntro"));
    intro->setStyleSheet(QStringLiteral("QLabel { color: #111827; background: transparent; }"));
    auto* row = new QHBoxLayout(intro);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto* icon = new QLabel(intro);
    icon->setPixmap(glyphPixmap(QStringLiteral("\u25A6"), QColor(0x4F46E5), 32));
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("Commercial control centre"), intro);
    title->setObjectName(QStringLiteral("statementIntroTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 900;"));
    texts->addWidget(title);
    line = new QLabel(intro);
    line->setObjectName(QStringLiteral("statementIntroLine"));
    // The label's own sheet wins over the colour set on the intro widget; the transparent
    // background still comes from there.
    line->setStyleSheet(QStringLiteral("color: #475569; font-size: 13px;"));
    texts->addWidget(line);
    row->addLayout(texts, 1);
    return new PortalPanel(intro, QMargins(20, 18, 20, 18), true);
}

} // namespace

CommercialStatementView::CommercialStatementView(CommercialStatementViewOperations operations, QWidget* parent)
    : QWidget(parent), m_operations(std::move(operations)) {
    setObjectName(QStringLiteral("commercialStatementView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(statementIntro(m_introLine));

    // The callbacks are copied, not moved, out of m_operations, which has to stay whole because
    // update() later reads the add callbacks from it.
    FundingPackagesPanel::Operations funding;
    funding.selectStatement = m_operations.selectStatement;
    funding.addFinancialStatement = m_operations.addFinancialStatement;
    funding.editFinancialStatement = m_operations.editFinancialStatement;
    m_funding = new FundingPackagesPanel(std::move(funding), this);
    column->addWidget(m_funding);

    m_metrics = new StatementMetricsGrid(this);
    column->addWidget(m_metrics);

    // Both registers are the same panel class with the same row callbacks; the section, title,
    // accent and add label in the definition tell them apart.
    m_allowances = new CommercialSectionPanel({CommercialSectionType::ProvisionalSums, QStringLiteral("Allowances register"),
                                               QColor(0x0EA5E9), QStringLiteral("Add allowance")},
                                              m_operations.rows, this);
    column->addWidget(m_allowances);
    m_pending = new PendingVariationsPanel(m_operations.pendingVariations, this);
    column->addWidget(m_pending);
    m_changeControl = new CommercialSectionPanel({CommercialSectionType::Variations, QStringLiteral("Change control register"),
                                                  QColor(0xF59E0B), QStringLiteral("Add variation")},
                                                 m_operations.rows, this);
    column->addWidget(m_changeControl);

    GrandTotalsPanel::Operations totals;
    totals.setVatRate = m_operations.setVatRate;
    totals.entry = m_operations.valuationEntry;
    m_totals = new GrandTotalsPanel(std::move(totals), this);
    column->addWidget(m_totals);
}

void CommercialStatementView::update(const StatementViewInputs& inputs) {
    m_model = StatementViewModel::from(inputs);
    // With no statement in the inputs, one shared blank statement takes its place, so the funding
    // panel and the VAT rate below have something to read.
    static const CommercialStatement kBlank = CommercialStatement::blank();
    const CommercialStatement& statement = inputs.statement ? *inputs.statement : kBlank;

    const QString intro = inputs.project.projectName + QStringLiteral(" | Funding, change control and payment position");
    if (m_introLine->text() != intro) {
        m_introLine->setText(intro);
    }
    // A hidden panel is not updated and keeps its former contents; the update() that shows it
    // again refills it in the same call. The pending variations below follow the same rule.
    m_funding->setVisible(m_model.hasFundingPackages);
    if (m_model.hasFundingPackages) {
        m_funding->update(m_model, statement);
    }
    m_metrics->setMetrics(m_model.metrics);

    // One test gates all three add actions. When it fails, the panels get an empty function in
    // place of the page's callback, which is how a register knows to disable its add button.
    const bool canAdd = m_model.canAdd();
    m_allowances->update(m_model.allowancesSubtitle, m_model.provisionalSums, m_model.totals.provisionalTotals,
                         inputs.internalEstimates, canAdd ? m_operations.addAllowanceLine : std::function<void()>());
    m_pending->setVisible(m_model.statementSelected);
    if (m_model.statementSelected) {
        m_pending->update(m_model.pendingRecords, inputs.recordsLoading, inputs.internalEstimates);
    }
    m_changeControl->update(m_model.changeControlSubtitle, m_model.variations, m_model.totals.variationTotals,
                            inputs.internalEstimates, canAdd ? m_operations.addVariationLine : std::function<void()>());
    m_totals->update(m_model, statement.vatRate, canAdd ? m_operations.addValuationEntry : std::function<void()>());
}

} // namespace corvane::commercial
