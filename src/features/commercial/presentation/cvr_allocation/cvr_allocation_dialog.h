#pragma once

#include "core/money/money.h"
#include "features/commercial/domain/commercial_line.h"
#include "features/commercial/domain/cvr_allocation_rules.h"

#include <QDialog>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace corvane::commercial {

// "Allocate variation value to the CVR": edits a copy of a variation line's CVR allocations; the
// line itself is left alone. "Save allocations" closes it as accepted only when the copy passes
// cvrAllocationsProblem; "Cancel" rejects. Named "cvrAllocationDialog"; each row is a
// "cvrAllocationRow" with "cvrAllocationDestination" (combo box), "cvrAllocationAmount",
// "cvrAllocationValueOnly" and "cvrAllocationRemove".
class CvrAllocationDialog : public QDialog {
    Q_OBJECT

public:
    CvrAllocationDialog(const CommercialLine& line, std::vector<CvrAllocationDestination> destinations,
                        QWidget* parent = nullptr);

    const std::vector<CommercialCvrAllocation>& allocations() const { return m_allocations; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* saveButton() const { return m_save; }
    // "Allocated … · Remaining …".
    QLabel* summaryLabel() const { return m_summary; }
    QLabel* errorLabel() const { return m_error; }

private:
    void rebuildRows();
    QWidget* allocationRow(size_t index);
    // The totals, their colour and the error text, after every change.
    void refresh();
    void resetError();
    void save();

    Money m_approved;
    std::vector<CvrAllocationDestination> m_destinations;
    std::vector<CommercialCvrAllocation> m_allocations;
    QString m_errorText;

    QLabel* m_empty = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QPushButton* m_add = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
};

// Shows the dialog over `context`; the allocations to store when it was saved, none for a cancel,
// a dismissal or a context gone.
QCoro::Task<std::optional<std::vector<CommercialCvrAllocation>>>
showCvrAllocationDialog(QWidget* context, CommercialLine line, std::vector<CvrAllocationDestination> destinations);

} // namespace corvane::commercial
