/*
 * Builds the dialog in which the user pairs lead fields with columns of the imported table and
 * sees the outcome before confirming. The constructor starts from a map guessed from the headings
 * and makes one combo box per field. A changed box edits that map and calls replan(), which
 * recomputes the plan and rewrites the summary, the refusals and the confirm button from it.
 * Nothing is saved here: the caller reads plan() after the dialog is accepted and before it
 * deletes the dialog.
 */
#include "features/preconstruction/presentation/lead_import/lead_column_map_dialog.h"

#include "core/xlsx/xml_text.h"
#include "shared/widgets/named_controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::preconstruction {

namespace {

// Caps the refusal messages so that a badly mapped file cannot fill the dialog; replan() counts
// the remainder in one line.
constexpr int kRefusalsShown = 12;

QString columnMapPlural(qsizetype count, const QString& one, const QString& many) {
    return QString::number(count) + u' ' + (count == 1 ? one : many);
}

// "B · Client", or "Column B" under a blank heading.
QString columnChoiceText(int column, const QString& heading) {
    // Columns are counted from 0 here but from 1 by columnName(), so index 1 asks for column 2,
    // which is B.
    const QString letter = xlsx::columnName(column + 1);
    return heading.isEmpty() ? QStringLiteral("Column ") + letter : letter + QStringLiteral(" \u00b7 ") + heading;
}

} // namespace

// The guess reads m_table, not the parameter, which has been moved from by then. It relies on
// m_table being declared before m_columns, because members are initialised in declaration order.
LeadColumnMapDialog::LeadColumnMapDialog(QWidget* host, LeadImportTable table, QList<IntelligenceOpportunity> existing)
    : PreconstructionDialog(host, QSize(640, 860), QStringLiteral("Import discovered leads"), {}, true)
    , m_table(std::move(table))
    , m_existing(std::move(existing))
    , m_columns(guessLeadColumns(m_table.header)) {
    setObjectName(QStringLiteral("leadColumnMapDialog"));
    QWidget* content = body()->parentWidget();
    body()->addWidget(styledPlainText(
        QStringLiteral("%1 \u00b7 %2 under the header row. Choose the column that holds each fact; a lead "
                       "needs its project "
                       "name. Leads already on the register (same name and site) are skipped.")
            .arg(m_table.fileName,
                 columnMapPlural(m_table.rows.size(), QStringLiteral("row"), QStringLiteral("rows"))),
        QStringLiteral("color: #4B5563; font-size: 12px;"), content, QStringLiteral("leadImportIntro")));

    // What the map gives stands above the columns, in view whatever the user changes below.
    m_summary = styledPlainText({}, QStringLiteral("color: #111827; font-size: 13px; font-weight: 800;"),
                                content, QStringLiteral("leadImportSummary"));
    body()->addWidget(m_summary);
    m_refusals = styledPlainText({}, QStringLiteral("color: #B42318; font-size: 12px;"), content,
                                 QStringLiteral("leadImportRefusals"));
    body()->addWidget(m_refusals);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 4, 10, 4);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(1, 1);
    const QList<LeadImportField> fields = leadImportFields();
    for (int index = 0; index < fields.size(); ++index) {
        const LeadImportField field = fields.at(index);
        const QString label = leadImportFieldLabel(field) + (field == LeadImportField::name ? QStringLiteral(" *") : QString());
        grid->addWidget(styledPlainText(label,
                                        QStringLiteral("color: #111827; font-size: 12px; font-weight: 700;"),
                                        content),
                        index, 0);
        auto* choice = new QComboBox(content);
        choice->setObjectName(QStringLiteral("leadImportColumn_%1").arg(index));
        choice->setAccessibleName(leadImportFieldLabel(field));
        // The value -1 stands for no column. It matches the default used for a field missing from
        // the map, so findData() lands on this entry when nothing was guessed.
        choice->addItem(QStringLiteral("Not in the file"), -1);
        for (int column = 0; column < m_table.header.size(); ++column) {
            choice->addItem(columnChoiceText(column, m_table.header.at(column)), column);
        }
        choice->setCurrentIndex(choice->findData(m_columns.value(field, -1)));
        // Connected only after the items and the guessed index are set. Those steps change the
        // current index too, and an earlier connection would run replan() before m_confirm exists.
        connect(choice, &QComboBox::currentIndexChanged, this, [this, field, choice] {
            const int column = choice->currentData().toInt();
            if (column < 0) {
                // An unmapped field is taken out of the map rather than stored as -1, so the map
                // holds real columns only.
                m_columns.remove(field);
            } else {
                m_columns.insert(field, column);
            }
            replan();
        });
        grid->addWidget(choice, index, 1);
        m_choices.insert(field, choice);
    }
    body()->addLayout(grid);

    body()->addStretch(1);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), panel());
    cancel->setObjectName(QStringLiteral("leadImportCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    cancel->setAutoDefault(false);
    m_confirm = new QPushButton(panel());
    m_confirm->setObjectName(QStringLiteral("leadImportConfirm"));
    m_confirm->setProperty("buttonKind", QStringLiteral("filled"));
    m_confirm->setAutoDefault(false);
    actions()->addWidget(cancel);
    actions()->addWidget(m_confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
    // The first plan comes last, once the labels and the button that replan() writes to have been
    // created.
    replan();
}

// Plans from the whole table and the current map each time, so no result of an earlier choice
// lingers.
void LeadColumnMapDialog::replan() {
    m_plan = planLeadImport(m_table, m_columns, m_existing);
    QStringList parts{columnMapPlural(m_plan.leads.size(), QStringLiteral("lead ready to import"), QStringLiteral("leads ready to import"))};
    if (m_plan.duplicates > 0) {
        parts << columnMapPlural(m_plan.duplicates, QStringLiteral("duplicate skipped"), QStringLiteral("duplicates skipped"));
    }
    if (!m_plan.refused.isEmpty()) {
        parts << columnMapPlural(m_plan.refused.size(), QStringLiteral("row refused"), QStringLiteral("rows refused"));
    }
    m_summary->setText(parts.join(QStringLiteral(" \u00b7 ")));
    QStringList lines;
    for (qsizetype index = 0; index < m_plan.refused.size() && index < kRefusalsShown; ++index) {
        lines << m_plan.refused.at(index).message;
    }
    // With 15 refused rows, 12 messages are followed by "… and 3 more."; with exactly 12 this line
    // is left out.
    if (m_plan.refused.size() > kRefusalsShown) {
        lines << QStringLiteral("\u2026 and %1 more.").arg(m_plan.refused.size() - kRefusalsShown);
    }
    if (!lines.isEmpty()) {
        lines << QStringLiteral("Refused rows are not imported; correct them in the file and import it again.");
    }
    m_refusals->setText(lines.join(u'\n'));
    m_refusals->setVisible(!lines.isEmpty());
    m_confirm->setText(m_plan.leads.size() == 1 ? QStringLiteral("Import 1 lead")
                                                : QStringLiteral("Import %1 leads").arg(m_plan.leads.size()));
    // A plan without leads cannot be confirmed, whether its rows were refused or were duplicates.
    m_confirm->setEnabled(!m_plan.leads.isEmpty());
}

} // namespace corvane::preconstruction
