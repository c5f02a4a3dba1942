#pragma once

// What the review and actions log shows: its filters, the lookups rebuilt from every delivery, the
// rows that pass, and the texts of the view and of a row's closure.

#include "features/design_review/domain/action_log_types.h"

#include "features/actions/domain/project_action_item.h"
#include "features/design/domain/design_record.h"

#include "core/time/date_time.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::design {

struct ActionLogFilters {
    QString search;
    // None: all dates.
    std::optional<int> dueWindow = 14;
    // "Preconstruction", "Design", "Operations" or "Commercial".
    std::optional<QString> discipline;
    std::optional<QString> project;
    // "" is the unassigned owner.
    std::optional<QString> owner;
    std::optional<DesignStage> stage;
    bool includeUndated = false;
    bool includeUnassigned = false;
    bool includeOlderCompleted = false;
};

// Rebuilt from every delivery, before any filter.
struct ActionLogLookups {
    QMap<QString, actions::ProjectActionItem> items;
    QMap<QString, LeadMeetingAction> leads;
    QMap<QString, ActionClosure> closings;
};

ActionLogLookups actionLogLookups(const QList<DesignActionGroup>& groups);
bool actionRowClosed(const DesignRecord& row);
// The action item a row stands for, if it is one.
const actions::ProjectActionItem* actionLogItem(const ActionLogLookups& lookups, const QString& rowId);
// Owner texts of every row, once each, in code-unit order ("" first).
QStringList actionLogOwners(const QList<DesignActionGroup>& groups);
QString actionRowDiscipline(const DesignRecord& row, const ActionLogLookups& lookups);
// The groups the log shows, in phase order; each carries its passing rows (action rows included)
// as its design rows and only the action items that still have a row.
QList<DesignActionGroup> shownActionGroups(const QList<DesignActionGroup>& groups,
                                           const ActionLogFilters& filters, const ActionLogLookups& lookups,
                                           const DateTime& now);
// "All dates" / "Overdue + next n days", " | ", the closures, and " | Includes undated".
QString actionLogViewLabel(const ActionLogFilters& filters);
QString actionClosureSummary(const DesignRecord& row, const QMap<QString, ActionClosure>& closings);
// "Closed dd MMM yyyy · responder", else "Closed · date not recorded".
QString actionClosedLine(const DesignRecord& row, const QMap<QString, ActionClosure>& closings);
// The site register section, programme or delay log the row came from.
QString actionOriginalRoute(const actions::ProjectActionItem& item);

} // namespace corvane::design
