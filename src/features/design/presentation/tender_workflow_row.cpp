/*
 * Shows one step of a tender's workflow and follows the stored workflow map. The row listens to
 * the tender's map, and show() merges each new map with the step's own facts through
 * tenderWorkflowRowView(), then replaces the inner row as a whole instead of updating it. A stored
 * status takes precedence over the facts passed in with the step.
 */
#include "features/design/presentation/tender_workflow_row.h"

#include "features/design/data/tender_workflow_providers.h"
#include "features/design/presentation/workflow_step_status_button.h"

#include "core/state/provider_container.h"
#include "shared/badges/preconstruction_workflow_row.h"

#include <QVBoxLayout>

namespace corvane::design {

TenderWorkflowRowView tenderWorkflowRowView(const TenderWorkflowStep& step, const TenderWorkflowMap& map) {
    TenderWorkflowRowView view;
    // For the step key "survey" this looks up "step:survey:note"; a subtitle "Site visit" with the
    // note "Monday" becomes "Site visit · Monday".
    const QString note = map.value(QStringLiteral("step:%1:note").arg(step.stepKey));
    view.description = note.isEmpty() ? step.subtitle : step.subtitle + QStringLiteral(" \u00b7 ") + note;
    const std::optional<QString> stored = workflowStatus(map, step.stepKey);
    // With nothing stored, the step's own facts stand, including a status label that may be unset.
    if (!stored) {
        view.done = step.completed;
        view.notRequired = step.notRequired;
        view.statusLabel = step.statusLabel;
        return view;
    }
    // "na" counts as done as well as not required, so a step that doesn't apply isn't shown as
    // outstanding; "open" gives neither.
    view.done = *stored != QStringLiteral("open");
    view.notRequired = *stored == QStringLiteral("na");
    if (*stored == QStringLiteral("completed")) {
        view.statusLabel = QStringLiteral("Completed");
    } else if (*stored == QStringLiteral("na")) {
        view.statusLabel = QStringLiteral("N/A");
    } else {
        view.statusLabel = QStringLiteral("To complete");
    }
    return view;
}

TenderWorkflowRow::TenderWorkflowRow(ProviderContainer& container, TenderWorkflowStep step, QWidget* parent)
    : QWidget(parent), m_container(container), m_step(std::move(step)) {
    setObjectName(QStringLiteral("tenderWorkflowRow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Puts a row in place from the step's own facts before any map has been received, so row() and
    // statusText() have something to return.
    show({});
    m_watch = container.listen(
        tenderWorkflowProvider(m_step.tenderId),
        [this](const AsyncValue<Json>& value) {
            const Json* held = value.valueIfAny();
            // While the map is loading or has failed without a value, an empty map is used and the
            // step's own facts show.
            show(held ? workflowMapFromJson(*held) : TenderWorkflowMap());
        },
        true);
}

QString TenderWorkflowRow::statusText() const { return m_row ? m_row->statusText() : QString(); }

void TenderWorkflowRow::show(const TenderWorkflowMap& map) {
    // An equal map keeps the present row and its status button instead of rebuilding them. The
    // optional tells "nothing shown yet" from "an empty map shown", so the constructor's first
    // call with an empty map still builds a row.
    if (m_shownMap && *m_shownMap == map) {
        return;
    }
    m_shownMap = map;
    m_view = tenderWorkflowRowView(m_step, map);
    PreconstructionWorkflowRow::Step shown;
    shown.stepNumber = m_step.stepNumber;
    shown.title = m_step.title;
    shown.description = m_view.description;
    shown.icon = m_step.icon;
    shown.isComplete = m_view.done;
    shown.isNotRequired = m_view.notRequired;
    shown.statusLabel = m_view.statusLabel;
    auto* button = new WorkflowStepStatusButton(m_container, m_step.tenderId, m_step.stepKey, m_step.title, true);
    auto* row = new PreconstructionWorkflowRow(shown, button, m_step.onTap, this);
    row->setObjectName(m_step.rowName.isEmpty() ? QStringLiteral("tenderWorkflowStepRow") : m_step.rowName);
    if (m_row) {
        layout()->replaceWidget(m_row, row);
        // Deletion is put off to the event loop because the old row or its button may still be
        // handling the event that led here. It stays a child of this widget until then, so it is
        // hidden at once.
        m_row->deleteLater();
        m_row->hide();
    } else {
        layout()->addWidget(row);
    }
    m_row = row;
}

} // namespace corvane::design
