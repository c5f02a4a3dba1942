/*
 * Builds one panel in the constructor from inputs the widget keeps by value: a label, a line of
 * counts, a fixed note and a flowing row of buttons. The label and counts come from the statement
 * narrowed to the selected id, while the buttons come from the whole statement, so the other named
 * statements stay selectable. Clicks leave the kept inputs as they are and go out through the
 * page's callbacks, so showing another selection takes a new widget.
 */
#include "features/commercial/presentation/statement_view_placeholder.h"

#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::commercial {

namespace {

// Only a count of 1 takes the singular: 1 gives "1 variation", 0 gives "0 variations".
QString counted(qsizetype count, const QString& one, const QString& many) {
    return QString::number(count) + u' ' + (count == 1 ? one : many);
}

} // namespace

StatementViewPlaceholder::StatementViewPlaceholder(StatementViewInputs inputs, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs)) {
    setObjectName(QStringLiteral("statementViewPlaceholder"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // labelText() and countsText() read m_inputs, which the initialiser list has already filled;
    // both texts are worked out once, here.
    auto* label = new QLabel(labelText(), content);
    label->setObjectName(QStringLiteral("statementViewLabel"));
    label->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 800;"));
    column->addWidget(label);
    auto* counts = new QLabel(countsText(), content);
    counts->setObjectName(QStringLiteral("statementViewCounts"));
    column->addWidget(counts);
    auto* note = new QLabel(QStringLiteral("Statement view: the funding packages, headline figures, registers and valuation "
                                           "schedule of this statement are shown here once that view is built."),
                            content);
    note->setObjectName(QStringLiteral("statementViewNote"));
    note->setWordWrap(true);
    note->setEnabled(false);
    column->addWidget(note);

    auto* statements = new QWidget(content);
    statements->setObjectName(QStringLiteral("statementViewStatements"));
    auto* flow = new FlowLayout(statements, 8);
    for (const std::shared_ptr<ProjectFinancialStatement>& named : m_inputs.statement.financialStatements) {
        auto* chip = new QPushButton(named->name, statements);
        chip->setObjectName(QStringLiteral("financialStatementChip_") + named->id);
        chip->setProperty("buttonKind", QStringLiteral("segmented"));
        chip->setCheckable(true);
        // An empty optional equals no id, so with the combined project selected no chip is
        // checked.
        chip->setChecked(m_inputs.selectedStatementId == named->id);
        const QString id = named->id;
        connect(chip, &QPushButton::clicked, this, [this, id] {
            // Calling an empty std::function throws, so each callback is tested first and the page
            // may leave out those it does not handle.
            if (m_inputs.onSelectStatement) {
                m_inputs.onSelectStatement(id);
            }
        });
        flow->addWidget(chip);
        auto* edit = new QPushButton(QStringLiteral("Edit"), statements);
        edit->setObjectName(QStringLiteral("financialStatementEdit_") + named->id);
        edit->setProperty("buttonKind", QStringLiteral("text"));
        // The list holds shared pointers, so another holder could change the named statement
        // later. This copy keeps the values from when the button was made, and those are what the
        // callback receives.
        const ProjectFinancialStatement shown = *named;
        connect(edit, &QPushButton::clicked, this, [this, shown] {
            if (m_inputs.onEditFinancialStatement) {
                m_inputs.onEditFinancialStatement(shown);
            }
        });
        flow->addWidget(edit);
    }
    auto* add = new QPushButton(QStringLiteral("Add financial statement"), statements);
    add->setObjectName(QStringLiteral("addFinancialStatement"));
    add->setProperty("buttonKind", QStringLiteral("outlined"));
    connect(add, &QPushButton::clicked, this, [this] {
        if (m_inputs.onAddFinancialStatement) {
            m_inputs.onAddFinancialStatement();
        }
    });
    flow->addWidget(add);
    column->addWidget(statements);

    outer->addWidget(new PortalPanel(content, QMargins(18, 18, 18, 18)));
}

QString StatementViewPlaceholder::labelText() const {
    return commercialStatementLabel(financialStatementView(m_inputs.statement, m_inputs.selectedStatementId));
}

// Narrows the statement afresh on each call, with the same selection labelText() uses, so label
// and counts describe the same scope.
QString StatementViewPlaceholder::countsText() const {
    const CommercialStatement view = financialStatementView(m_inputs.statement, m_inputs.selectedStatementId);
    return counted(qsizetype(view.provisionalSums.size()), QStringLiteral("provisional sum"), QStringLiteral("provisional sums")) +
           QStringLiteral(" \u00B7 ") +
           counted(qsizetype(view.variations.size()), QStringLiteral("variation"), QStringLiteral("variations")) +
           QStringLiteral(" \u00B7 ") +
           counted(qsizetype(view.valuationEntries.size()), QStringLiteral("valuation entry"), QStringLiteral("valuation entries"));
}

} // namespace corvane::commercial
