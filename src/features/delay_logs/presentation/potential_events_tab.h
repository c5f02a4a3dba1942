#pragma once

// The delay workspace's "Potential events" tab: the project's early warning candidates among its
// site records, split into those still to be logged and those logged, each row with its
// communication status, correspondence and actions. An empty callback leaves its controls
// disabled (logging and editing wait for the Potential Event Record dialog, the record PDF for its
// builder).

#include "core/state/async_value.h"
#include "features/actions/domain/project_action_item.h"
#include "features/delay_logs/domain/delay_eot_state.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace corvane::delay_logs {

struct PotentialEventsTabInputs {
    AsyncValue<QList<actions::ProjectActionItem>> siteRecords;
    bool opening = false;
    std::optional<QString> reprintingId;
    std::function<void()> onNew;
    std::function<void(const actions::ProjectActionItem&)> onOpen;
    std::function<void(const actions::ProjectActionItem&)> onReprint;
    std::function<void(const actions::ProjectActionItem&)> onDelete;
    std::function<void(const actions::ProjectActionItem&, const QString&)> onStatusChanged;
    std::function<void(const actions::ProjectActionItem&)> onShowCorrespondence;
};

// The candidates of the list newest `raised_at` first: pending (not yet issued), then logged.
struct PotentialEventLists {
    QList<actions::ProjectActionItem> pending;
    QList<actions::ProjectActionItem> logged;
};
PotentialEventLists potentialEventLists(const QList<actions::ProjectActionItem>& siteRecords);

// The record's correspondence entries, in order, as attachments: "Correspondence.pdf" for a blank
// name, now for an unreadable upload time, entries without a storage path left out.
QList<ProjectEventAttachment> potentialEventCorrespondence(const actions::ProjectActionItem& item);

class PotentialEventsTab : public QWidget {
    Q_OBJECT

public:
    explicit PotentialEventsTab(PotentialEventsTabInputs inputs, QWidget* parent = nullptr);

private:
    QWidget* introPanel();
    QWidget* listPanel();
    QWidget* pendingRow(const actions::ProjectActionItem& item);
    QWidget* loggedRow(const actions::ProjectActionItem& item);
    QWidget* recordLines(const actions::ProjectActionItem& item, const std::optional<QString>& note, const char* noteName);
    void addStatusAndCorrespondence(QLayout* controls, const actions::ProjectActionItem& item, const QString& correspondenceLabel);

    PotentialEventsTabInputs m_inputs;
};

} // namespace corvane::delay_logs
