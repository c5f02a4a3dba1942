#pragma once

#include "features/projects/domain/defects_workflow_state.h"

#include <QWidget>

class QLabel;

namespace corvane::mobile {

// One line: a check-circle (completed) or calendar glyph and the state's label, both in the
// stage colour.
class MobileDefectsStatusSummary : public QWidget {
    Q_OBJECT

public:
    explicit MobileDefectsStatusSummary(projects::DefectsWorkflowState state, QWidget* parent = nullptr);
    QLabel* label() const { return m_label; }

private:
    QLabel* m_label = nullptr;
};

} // namespace corvane::mobile
