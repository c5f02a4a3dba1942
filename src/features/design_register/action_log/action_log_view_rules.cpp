/*
 * Turns the groups delivered to the log into what its page shows, without touching widgets or
 * providers. The lookups come first and are built from the unfiltered groups, because the row test
 * and the discipline rule find a row's action item, lead or closing there by row id. Filtering
 * then copies each group with the rows that pass, drops groups left empty and sorts the rest. The
 * other functions derive owner choices, closure texts and the route back to a record's source.
 */
#include "features/design_register/action_log/action_log_view_rules.h"

#include "features/design/domain/design_vocabulary.h"
#include "features/design_review/domain/action_log_rules.h"
#include "features/design_review/domain/meeting_action_rows.h"
#include "features/design_review/domain/meeting_actions.h"

#include <QDateTime>
#include <QUrl>

#include <algorithm>

namespace corvane::design {

namespace {

// Open and closed rows take different tests: an open row has to fall in the due window, a closed
// one needs a recent closing, and both must then match the discipline. Search, owner and stage are
// already settled by visibleDesignActions before this runs.
bool passesRowTest(const DesignActionGroup& group, const QString& phase, const DesignRecord& row,
                   const ActionLogFilters& filters, const ActionLogLookups& lookups, const DateTime& now) {
    // With no owner chosen the optional is empty, which also differs from QString(), so unassigned
    // rows are hidden by default. Choosing the unassigned owner itself lets them through without
    // the chip.
    if (!filters.includeUnassigned && filters.owner != QString() && row.owner.trimmed().isEmpty()) {
        return false;
    }
    if (!actionRowClosed(row)) {
        if (phase == QStringLiteral("Completed") || phase == QStringLiteral("Lost / withdrawn") ||
            group.project.isArchived()) {
            return false;
        }
        // Items picked by alwaysShowMeetingAction skip the date test whatever the due window; the
        // pointer is null for a row that stands for no action item.
        if (!alwaysShowMeetingAction(actionLogItem(lookups, row.id)) &&
            !meetingDateVisible(row.dueDate, filters.dueWindow, now, filters.includeUndated)) {
            return false;
        }
    } else if (!filters.includeOlderCompleted) {
        const auto closing = group.closings.constFind(row.id);
        // A closed row with no stored closing has no known age, so it shows only when older
        // completed rows are included.
        if (closing == group.closings.constEnd() || !closing->recent(now)) {
            return false;
        }
    }
    return !filters.discipline || actionRowDiscipline(row, lookups) == *filters.discipline;
}

} // namespace

ActionLogLookups actionLogLookups(const QList<DesignActionGroup>& groups) {
    ActionLogLookups lookups;
    for (const DesignActionGroup& group : groups) {
        for (const actions::ProjectActionItem& item : group.actionItems) {
            // Keyed in the form action rows use as their id, so row.id finds the item directly; a
            // repeated key keeps the last item.
            lookups.items.insert(actionClosingKey(item.id), item);
        }
        if (group.leadAction) {
            lookups.leads.insert(group.leadAction->row().id, *group.leadAction);
        }
        for (auto closing = group.closings.constBegin(); closing != group.closings.constEnd(); ++closing) {
            lookups.closings.insert(closing.key(), closing.value());
        }
    }
    return lookups;
}

QStringList actionLogOwners(const QList<DesignActionGroup>& groups) {
    QSet<QString> owners;
    for (const DesignActionGroup& group : groups) {
        for (const DesignRecord& row : group.allRows()) {
            owners.insert(row.owner);
        }
    }
    QStringList sorted(owners.begin(), owners.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

QString actionRowDiscipline(const DesignRecord& row, const ActionLogLookups& lookups) {
    const actions::ProjectActionItem* item = actionLogItem(lookups, row.id);
    // Tested before the null item case, since a lead row without an action item would otherwise
    // come out as Design.
    if (lookups.leads.contains(row.id) || (item && item->source == QStringLiteral("Preconstruction"))) {
        return QStringLiteral("Preconstruction");
    }
    if (!item) {
        return QStringLiteral("Design");
    }
    return isCommercialMeetingAction(*item) ? QStringLiteral("Commercial") : QStringLiteral("Operations");
}

QList<DesignActionGroup> shownActionGroups(const QList<DesignActionGroup>& groups,
                                           const ActionLogFilters& filters, const ActionLogLookups& lookups,
                                           const DateTime& now) {
    QList<DesignActionGroup> shown;
    const QString needle = filters.search.trimmed();
    for (const DesignActionGroup& group : groups) {
        if (filters.project && group.project.id != *filters.project) {
            continue;
        }
        // A hit on the project name drops the search for its rows, so every row the other filters
        // allow is shown, not just those holding the word.
        const bool projectMatch =
            !needle.isEmpty() && group.project.projectName.toLower().contains(needle.toLower());
        const QString phase = group.phase();
        QList<DesignRecord> rows;
        for (const DesignRecord& row : visibleDesignActions(
                 group.allRows(), filters.owner, projectMatch ? QString() : filters.search, filters.stage)) {
            if (passesRowTest(group, phase, row, filters, lookups, now)) {
                rows.append(row);
            }
        }
        if (rows.isEmpty()) {
            continue;
        }
        DesignActionGroup copy = group;
        // These rows came from allRows, so designRecords now holds the action rows too and is the
        // complete list to draw; exportView takes the action rows out again.
        copy.designRecords = rows;
        copy.actionItems.clear();
        for (const actions::ProjectActionItem& item : group.actionItems) {
            const QString rowId = actionClosingKey(item.id);
            if (std::any_of(rows.begin(), rows.end(),
                            [&](const DesignRecord& row) { return row.id == rowId; })) {
                copy.actionItems.append(item);
            }
        }
        copy.phaseLabel = phase;
        shown.append(copy);
    }
    std::stable_sort(shown.begin(), shown.end(), [](const DesignActionGroup& a, const DesignActionGroup& b) {
        return compareActionGroups(a, b) < 0;
    });
    return shown;
}

QString actionLogViewLabel(const ActionLogFilters& filters) {
    // With a window of 14 and both flags off, the label reads "Overdue + next 14 days | Closures
    // in last 14 days".
    QString label = filters.dueWindow ? QStringLiteral("Overdue + next %1 days").arg(*filters.dueWindow)
                                      : QStringLiteral("All dates");
    label += QStringLiteral(" | ");
    label += filters.includeOlderCompleted ? QStringLiteral("All completed")
                                           : QStringLiteral("Closures in last 14 days");
    if (filters.includeUndated) {
        label += QStringLiteral(" | Includes undated");
    }
    return label;
}

QString actionClosureSummary(const DesignRecord& row, const QMap<QString, ActionClosure>& closings) {
    const auto found = closings.constFind(row.id);
    if (found == closings.constEnd()) {
        return QStringLiteral("Completion date and person: not recorded.");
    }
    const ActionClosure& closing = found.value();
    const QDateTime at = closing.closedAt.toLocal().toQDateTime();
    QString text =
        QStringLiteral("Closed ") +
        at.toString(closing.recorded ? QStringLiteral("dd MMM yyyy, HH:mm") : QStringLiteral("dd MMM yyyy")) +
        QStringLiteral(" · By ") + closing.closedBy + QLatin1Char('\n') + closing.previousStatus +
        QStringLiteral(" → ") + closing.status;
    if (!closing.note.isEmpty()) {
        text += QStringLiteral("\nClosing update: ") + closing.note;
    }
    return text;
}

QString actionClosedLine(const DesignRecord& row, const QMap<QString, ActionClosure>& closings) {
    const auto found = closings.constFind(row.id);
    if (found == closings.constEnd()) {
        return QStringLiteral("Closed · date not recorded");
    }
    return QStringLiteral("Closed ") +
           found->closedAt.toLocal().toQDateTime().toString(QStringLiteral("dd MMM yyyy")) +
           QStringLiteral(" · ") + found->closedBy;
}

QString actionOriginalRoute(const actions::ProjectActionItem& item) {
    const QString base = QStringLiteral("/projects/") + item.projectId;
    if (isFormalNoticeAction(item)) {
        return base + QStringLiteral("/delay-log");
    }
    if (isProgrammeMeetingAction(item)) {
        return base + QStringLiteral("/programme");
    }
    // Encoded because a space or an ampersand in the section name would break the query; an
    // ampersand becomes %26.
    return base + QStringLiteral("/actions?section=") +
           QString::fromLatin1(QUrl::toPercentEncoding(meetingActionOriginalSection(item)));
}

bool actionRowClosed(const DesignRecord& row) {
    return closedDesignStatus(designRecordStatusName(row.status));
}

// The pointer reaches into the map held by lookups, so it must not be kept past the next rebuild
// of those lookups.
const actions::ProjectActionItem* actionLogItem(const ActionLogLookups& lookups, const QString& rowId) {
    const auto found = lookups.items.constFind(rowId);
    return found == lookups.items.constEnd() ? nullptr : &found.value();
}

} // namespace corvane::design
