#pragma once

// The log's shared rules: which rows pass its filter and in which order, how groups stand under
// their phases, and when a site record action is shown or counts as commercial.

#include "features/design_review/domain/action_log_types.h"

#include "features/actions/domain/project_action_item.h"
#include "features/design/domain/design_record.h"

#include "core/time/date_time.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::design {

// "Leads", "Tendering", "Submitted", "Pre-start", "Active", "Defects", "On hold", "Completed",
// "Lost / withdrawn".
const QStringList& actionPhases();
// The label's place among the phases; -1 for any other text.
int actionPhaseOrder(const QString& phase);

// The rows passing the stage, exact owner and text filters; dated first, by due date, lower-cased
// title, id.
QList<DesignRecord> visibleDesignActions(const QList<DesignRecord>& rows, const std::optional<QString>& owner = std::nullopt,
                                         const QString& search = QString(),
                                         const std::optional<DesignStage>& stage = std::nullopt);

// By phase, then lower-cased project name.
int compareActionGroups(const DesignActionGroup& a, const DesignActionGroup& b);

// Undated rows follow the flag; no days means every date; otherwise due no later than today
// plus `days`, overdue rows always.
bool meetingDateVisible(const std::optional<QDate>& due, const std::optional<int>& days, const DateTime& now,
                        bool includeUndated);

// An open live action from a site record, shown whatever its due date.
bool alwaysShowMeetingAction(const actions::ProjectActionItem* item);

bool isCommercialMeetingAction(const actions::ProjectActionItem& item);

} // namespace corvane::design
