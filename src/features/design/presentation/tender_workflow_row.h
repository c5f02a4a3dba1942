#pragma once

// One numbered step of a tender's workflow as the tender's dashboards show it: the step's own facts
// under the status stored for it in the tender's workflow map (shared through
// tenderWorkflowProvider), with the map's note appended and the step's status button.

#include "core/state/subscription.h"
#include "features/design/domain/tender_workflow.h"
#include "shared/badges/preconstruction_workflow_row.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace corvane {
class ProviderContainer;
}

namespace corvane::design {

struct TenderWorkflowStep {
    QString tenderId;
    QString stepKey;
    int stepNumber = 1;
    QString title;
    QString subtitle;
    QString icon;
    bool completed = false;
    bool notRequired = false;
    std::optional<QString> statusLabel;
    std::function<void()> onTap;
    // The shown row's object name; empty: "tenderWorkflowStepRow".
    QString rowName;
};

// What the row shows for a map: the description, done, not required and the status text.
struct TenderWorkflowRowView {
    QString description;
    bool done = false;
    bool notRequired = false;
    std::optional<QString> statusLabel;
};
TenderWorkflowRowView tenderWorkflowRowView(const TenderWorkflowStep& step, const TenderWorkflowMap& map);

class TenderWorkflowRow : public QWidget {
    Q_OBJECT

public:
    // `container` must outlive the row.
    TenderWorkflowRow(ProviderContainer& container, TenderWorkflowStep step, QWidget* parent = nullptr);

    const TenderWorkflowStep& step() const { return m_step; }
    PreconstructionWorkflowRow* row() const { return m_row; }
    // As shown now.
    QString statusText() const;
    QString description() const { return m_view.description; }
    bool isDone() const { return m_view.done; }

private:
    void show(const TenderWorkflowMap& map);

    ProviderContainer& m_container;
    TenderWorkflowStep m_step;
    TenderWorkflowRowView m_view;
    std::optional<TenderWorkflowMap> m_shownMap;
    QPointer<PreconstructionWorkflowRow> m_row;
    Subscription m_watch;
};

} // namespace corvane::design
