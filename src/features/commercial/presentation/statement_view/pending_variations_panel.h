#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/variations/data/variation_resource_estimate.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace corvane::commercial {

// The variations logged on site that wait to be taken into the statement, each with its
// three decisions. An operation left empty disables its button.
class PendingVariationsPanel : public QWidget {
    Q_OBJECT

public:
    struct Operations {
        std::function<void(const actions::ProjectActionItem&)> requestBreakdown;
        std::function<void(const actions::ProjectActionItem&)> markNotRequired;
        std::function<void(const actions::ProjectActionItem&)> addVariation;
    };

    explicit PendingVariationsPanel(Operations operations, QWidget* parent = nullptr);
    // Hidden when not loading and nothing waits.
    void update(const QList<actions::ProjectActionItem>& pending, bool loading,
                const variations::VariationResourceEstimates& estimates);

    QLabel* pillCaption() const { return m_pillCaption; }
    QLabel* pillValue() const { return m_pillValue; }
    QLabel* checkingText() const { return m_checking; }
    // The rows in order, each named "pendingVariation_" and the record id.
    QList<QWidget*> rows() const { return m_rows; }

private:
    QWidget* pendingRow(const actions::ProjectActionItem& record, const variations::VariationResourceEstimate* estimate);

    Operations m_operations;
    QLabel* m_pillCaption;
    QLabel* m_pillValue;
    QLabel* m_checking;
    QVBoxLayout* m_rowsLayout;
    QList<QWidget*> m_rows;
    QString m_shownKey;
};

} // namespace corvane::commercial
