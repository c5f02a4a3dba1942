#pragma once

// The column map of a lead list: which of the file's columns holds each fact of a lead, guessed
// from the headings and changed by the user, with what that map would import, skip and refuse,
// line by line, before anything is saved.

#include "features/preconstruction/domain/lead_import.h"
#include "features/preconstruction/presentation/preconstruction_dialog.h"

#include <QHash>

class QComboBox;
class QLabel;
class QPushButton;

namespace corvane::preconstruction {

class LeadColumnMapDialog : public PreconstructionDialog {
    Q_OBJECT

public:
    // `existing` are the company's leads the page holds, for the duplicates.
    LeadColumnMapDialog(QWidget* host, LeadImportTable table, QList<IntelligenceOpportunity> existing);

    const LeadColumnMap& columnMap() const { return m_columns; }
    const LeadImportPlan& plan() const { return m_plan; }
    // The choice of one fact (objectName "leadImportColumn_<n>", n its place in the list).
    QComboBox* columnChoice(LeadImportField field) const { return m_choices.value(field); }

private:
    void replan();

    LeadImportTable m_table;
    QList<IntelligenceOpportunity> m_existing;
    LeadColumnMap m_columns;
    LeadImportPlan m_plan;
    QHash<LeadImportField, QComboBox*> m_choices;
    QLabel* m_summary;
    QLabel* m_refusals;
    QPushButton* m_confirm;
};

} // namespace corvane::preconstruction
