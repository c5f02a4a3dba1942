/*
 * Turns raw member, design history, activity, lead and tender rows into the names, closures, lead
 * actions and phases that the log shows. The map from actionMemberNamesFrom has to exist first,
 * because the closure and lead readers look up closers and owners in it. Both of those readers
 * rely on newest-first input and do not sort it themselves. An unreadable history row throws and
 * ends the whole read, while missing names or texts elsewhere fall back to a default or are
 * skipped. No state is kept between calls.
 */
#include "features/design_review/domain/action_log_rows.h"

#include "features/design/domain/design_vocabulary.h"

#include <QRegularExpression>

namespace corvane::design {

namespace {

QString textOf(const Json& row, std::string_view key) {
    return json::text(json::member(row, key)).value_or(QString());
}

std::optional<QString> presentText(const Json& row, std::string_view key) {
    return json::trimmedText(json::member(row, key));
}

// Absent, blank and unparsable text all give nullopt, so a caller cannot tell them apart.
std::optional<DateTime> timeOf(const Json& row, std::string_view key) {
    const std::optional<QString> text = presentText(row, key);
    return text ? DateTime::parse(*text) : std::nullopt;
}

QString nameOf(const ActionMemberNames& names, const std::optional<QString>& id, const QString& fallback) {
    if (!id) {
        return fallback;
    }
    const auto found = names.constFind(*id);
    return found == names.constEnd() ? fallback : *found;
}

// The follow-up text without the contact block the lead journal appends and without the
// closing prefix the log writes.
QString followUpText(QString text) {
    // The newline is part of the marker, so the cut also removes the line break before the block.
    // "Completed — Call back" followed by such a block becomes "Call back".
    static const QString contactMarker = QStringLiteral("\n[[corvane-contact:");
    const qsizetype marker = text.indexOf(contactMarker);
    if (marker >= 0) {
        text.truncate(marker);
    }
    static const QRegularExpression closingPrefix(QStringLiteral("^(Completed|N/A) \u2014 "));
    return text.remove(closingPrefix);
}

} // namespace

ActionMemberNames actionMemberNamesFrom(const QList<Json>& memberRows) {
    ActionMemberNames names;
    for (const Json& row : memberRows) {
        const std::optional<QString> name = presentText(row, "display_name");
        if (!name) {
            continue;
        }
        // The name is filed under both ids, so a later lookup works whichever of the two a row
        // carries.
        if (const std::optional<QString> id = presentText(row, "id")) {
            names.insert(*id, *name);
        }
        if (const std::optional<QString> userId = presentText(row, "user_id")) {
            names.insert(*userId, *name);
        }
    }
    return names;
}

DateTime designClosureWindowStart(const DateTime& now) {
    // Counts calendar days, not 14 times 24 hours: 20 March 15:30 local gives 6 March 00:00 local,
    // then converted to UTC. ActionClosure::recent works out the same start, so the two must
    // change together.
    return DateTime::fromDate(now.toLocal().date().addDays(-14)).toUtc();
}

QMap<QString, ActionClosure> designClosuresFrom(const QList<Json>& historyRows, const ActionMemberNames& names) {
    QMap<QString, ActionClosure> closings;
    for (const Json& row : historyRows) {
        const Json& current = json::member(row, "current");
        // Both format checks run before any row is skipped, so even an entry of a deleted or
        // already settled record fails the whole read when it is malformed.
        if (!current.is_object()) {
            throw ActionLogFormatError("A design history entry holds no record state.");
        }
        const std::optional<DateTime> changedAt = timeOf(row, "changed_at");
        if (!changedAt) {
            throw ActionLogFormatError("A design history entry has no readable change time.");
        }
        const std::optional<QString> recordId = presentText(row, "record_id");
        // Only a row that passes every check below settles its record; a skipped one leaves older
        // rows a chance. An edit of an already closed record is passed over and the older step
        // from open to closed is found. A record reopened since also keeps its entry, so the map
        // alone does not prove that a record is closed now.
        if (!recordId || closings.contains(*recordId)) {
            continue;
        }
        const Json& deleted = json::member(current, "deleted");
        if (deleted.is_boolean() && deleted.get<bool>()) {
            continue;
        }
        const QString status = textOf(current, "status");
        const Json& previous = json::member(json::member(row, "previous"), "status");
        const std::optional<QString> previousStatus = json::text(previous);
        // A row without a previous status differs from any status, so a record first saved as
        // closed counts as a closure.
        if (!closedDesignStatus(status) || previousStatus == status) {
            continue;
        }
        ActionClosure closing;
        closing.closedAt = changedAt->toLocal();
        closing.recorded = true;
        closing.closedBy = nameOf(names, presentText(row, "changed_by"), kNotRecorded);
        closing.previousStatus = designStatusLabelOf(json::trimmedText(previous));
        closing.status = designStatusLabelOf(status);
        closing.note = presentText(current, "current_update").value_or(QString());
        closings.insert(*recordId, closing);
    }
    return closings;
}

QList<LeadMeetingAction> leadMeetingActionsFrom(const QList<Json>& activityRows, const QList<Json>& leadRows,
                                                const ActionMemberNames& names, const QString& workspaceId) {
    // Newest first: the first activity of a lead is its latest; of several with one completion
    // time the oldest stays, as a completed follow-up saved again keeps who closed it.
    QHash<QString, const Json*> latestByLead;
    // Both maps point into activityRows, which must stay unchanged while they are in use. The
    // plain insert below overwrites, and that is what leaves the oldest row of a completion in
    // place.
    QHash<QString, const Json*> byCompletion;
    for (const Json& row : activityRows) {
        const QString lead = textOf(row, "opportunity_id");
        if (!latestByLead.contains(lead)) {
            latestByLead.insert(lead, &row);
        }
        if (const std::optional<QString> completedAt = presentText(row, "completed_at")) {
            // The key holds the time as trimmed text, not as a parsed time, so the same moment
            // written in two ways makes two completions.
            byCompletion.insert(lead + QLatin1Char(':') + *completedAt, &row);
        }
    }

    QList<LeadMeetingAction> actions;
    for (const Json& lead : leadRows) {
        const QString leadId = textOf(lead, "id");
        const Json* latest = latestByLead.value(leadId, nullptr);
        const QString type = latest ? textOf(*latest, "activity_type") : QString();
        // A removal as the latest activity drops the lead entirely, even if its next_action still
        // holds text.
        if (type == QStringLiteral("action_removed")) {
            continue;
        }
        LeadMeetingAction action;
        action.leadId = leadId;
        action.workspaceId = workspaceId;
        action.leadName = presentText(lead, "canonical_name").value_or(QStringLiteral("Untitled lead"));
        action.owner = nameOf(names, presentText(lead, "owner_member_id"), QString());
        // Matched by prefix because the type can carry a ":from:" part with the earlier status.
        if (type.startsWith(QStringLiteral("action_completed"))) {
            action.status = QStringLiteral("complete");
        } else if (type.startsWith(QStringLiteral("action_not_applicable"))) {
            action.status = QStringLiteral("notApplicable");
        } else {
            action.status = QStringLiteral("open");
        }
        std::optional<QString> text = latest ? presentText(*latest, "summary") : std::nullopt;
        // A blank summary falls back to the lead's next_action. The due time has no such fallback:
        // once an activity exists, only its own due_at counts, and expected_tender_at serves leads
        // without any activity.
        if (!text) {
            text = presentText(lead, "next_action");
        }
        action.action = followUpText(text.value_or(QString()));
        action.dueAt = latest ? timeOf(*latest, "due_at") : timeOf(lead, "expected_tender_at");
        if (latest) {
            action.activityId = json::text(json::member(*latest, "id"));
        }

        const std::optional<DateTime> closedAt = latest ? timeOf(*latest, "completed_at") : std::nullopt;
        // The closure hangs on a readable completed_at, so an action can have the status
        // "complete" and still carry no closure.
        if (closedAt) {
            const QString completionKey = leadId + QLatin1Char(':') + presentText(*latest, "completed_at").value_or(QString());
            // Say Ann completes a follow-up and Bo saves it again with the same time: latest is
            // Bo's row, completion is Ann's. Text and status then come from Bo's row, closer and
            // previous status from Ann's. The fallback to latest keeps the dereference valid.
            const Json& completion = *byCompletion.value(completionKey, latest);
            const QStringList parts = textOf(completion, "activity_type").split(QStringLiteral(":from:"));
            // "action_completed:from:Waiting" splits into two parts and gives "Waiting"; a type
            // without the separator gives one part and ends as kNotRecorded.
            const QString previous = parts.size() >= 2 ? parts.last().trimmed() : QString();
            ActionClosure closing;
            closing.closedAt = closedAt->toLocal();
            closing.recorded = true;
            closing.closedBy = nameOf(names, presentText(completion, "created_by"), kNotRecorded);
            closing.previousStatus = previous.isEmpty() ? kNotRecorded : previous;
            closing.status = action.status == QStringLiteral("notApplicable") ? QStringLiteral("N/A")
                                                                             : QStringLiteral("Complete");
            closing.note = action.action;
            action.closing = closing;
        }
        actions.append(action);
    }
    return actions;
}

QMap<QString, QString> tenderActionPhasesFrom(const QList<Json>& leadRows, const QList<Json>& tenderRows) {
    QMap<QString, QString> phases;
    for (const Json& row : leadRows) {
        if (const std::optional<QString> project = presentText(row, "health_project_id")) {
            phases.insert(*project, QStringLiteral("Leads"));
        }
    }
    // Has to run after the lead loop so that a tender's phase replaces "Leads". Of several tenders
    // with one planning project the last row wins.
    for (const Json& row : tenderRows) {
        if (const std::optional<QString> project = presentText(row, "planning_project_id")) {
            phases.insert(*project, tenderActionPhase(json::text(json::member(row, "status"))));
        }
    }
    return phases;
}

} // namespace corvane::design
