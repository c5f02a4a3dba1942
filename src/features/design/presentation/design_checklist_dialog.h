#pragma once

// The register page's "Suggested design management checklist": the checklist items the project
// does not have yet, of which the ticked ones are added in the order they were ticked.

#include "features/design/domain/design_record.h"

#include "core/input/checklist_selection.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace corvane {
class ProviderContainer;
}

namespace corvane::design {

// Waits for the project's records, then offers the missing checklist items and stores the chosen
// ones through the design repository. Stops quietly when `page` closes while it waits; a failed
// store keeps the dialog open with its ticks.
QCoro::Task<void> showSuggestedDesignChecklist(ProviderContainer& container, QString projectId, QWidget* page);

// The dialog itself: `store` adds the chosen records (it throws on failure).
class SuggestedDesignChecklistDialog : public QDialog {
    Q_OBJECT

public:
    using Store = std::function<QCoro::Task<void>(QList<DesignRecord>)>;

    SuggestedDesignChecklistDialog(QList<DesignRecord> offered, Store store, QWidget* parent = nullptr);

    QPushButton* selectAllButton() const { return m_selectAll; }
    QPushButton* clearButton() const { return m_clear; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* cancelButton() const { return m_cancel; }
    const QList<QCheckBox*>& itemBoxes() const { return m_boxes; }
    QLabel* countLabel() const { return m_count; }
    QLabel* errorLabel() const { return m_error; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void refresh();
    QCoro::Task<void> addSelected();

    QList<DesignRecord> m_offered;
    Store m_store;
    ChecklistSelection m_selection;
    bool m_adding = false;
    QList<QCheckBox*> m_boxes;
    QPushButton* m_selectAll = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_error = nullptr;
};

} // namespace corvane::design
