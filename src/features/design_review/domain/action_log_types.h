#pragma once

// The entries of the review and actions log: one group per project or lead, the lead follow-up,
// how a row was closed and the programme and margin line of an active project.

#include "features/actions/domain/project_action_item.h"
#include "features/design/domain/design_record.h"
#include "features/projects/domain/project.h"

#include "core/time/date_time.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace corvane::design {

inline const QString kNotRecorded = QStringLiteral("Not recorded");

struct ActionClosure {
    // Local time.
    DateTime closedAt;
    // False when the closing is only inferred from a site record's closed date.
    bool recorded = true;
    QString closedBy = kNotRecorded;
    QString previousStatus = kNotRecorded;
    QString status;
    QString note;

    // Closed between local midnight fourteen days before `now` and `now`.
    bool recent(const DateTime& now) const;

    friend bool operator==(const ActionClosure&, const ActionClosure&) = default;
};

struct LeadMeetingAction {
    QString leadId;
    QString workspaceId;
    QString leadName = QStringLiteral("Untitled lead");
    QString owner;
    QString action;
    // "open", "complete" or "notApplicable".
    QString status = QStringLiteral("open");
    // The lead's newest activity, compared before a save so a follow-up changed elsewhere is
    // not overwritten.
    std::optional<QString> activityId;
    std::optional<DateTime> dueAt;
    std::optional<ActionClosure> closing;

    // The follow-up as a register line, so the log lists it like a design record.
    DesignRecord row() const;

    friend bool operator==(const LeadMeetingAction&, const LeadMeetingAction&) = default;
};

struct ActionProjectSummary {
    std::optional<double> plannedProgress;
    std::optional<double> actualProgress;
    std::optional<double> proposedMargin;
    std::optional<double> forecastMargin;
    bool canViewCommercial = false;
    bool commercialUnavailable = false;

    // One decimal and "%", "Not set" when absent.
    static QString percentage(const std::optional<double>& value);
    QString programmeLabel() const;
    QString marginLabel() const;

    friend bool operator==(const ActionProjectSummary&, const ActionProjectSummary&) = default;
};

struct DesignActionGroup {
    // Only for an active project that is no tender workspace.
    std::optional<ActionProjectSummary> summary;
    // Site records and the generated programme review and notice rows.
    QList<actions::ProjectActionItem> actionItems;
    // A tender's planning workspace, or a lead's group.
    bool isTenderWorkspace = false;
    std::optional<QString> phaseLabel;
    std::optional<LeadMeetingAction> leadAction;
    // Design records under their id; site records, generated rows and notices under "action:"
    // and their id; a lead's follow-up under "lead:" and the lead id.
    QMap<QString, ActionClosure> closings;
    projects::Project project;
    // In a lead's group, exactly the follow-up's line.
    QList<DesignRecord> designRecords;

    // The phase label, else "Tendering" for a tender workspace, else by the project's status.
    QString phase() const;
    // The design records, then each action item as a log row.
    QList<DesignRecord> allRows() const;
};

// The closing key of a site record, programme review row or notice row of a group.
inline QString actionClosingKey(const QString& rowId) {
    return QStringLiteral("action:") + rowId;
}

// "Submitted", "Pre-start" (won), "Lost / withdrawn", "On hold", else "Tendering"; letter case
// of the status does not count.
QString tenderActionPhase(const std::optional<QString>& tenderStatus);

// The label of a stored status name; a name of no status unchanged, none "Not recorded".
QString designStatusLabelOf(const std::optional<QString>& statusName);

} // namespace corvane::design
