/*
 * Shows site records as rows of the review log and turns an edit of such a row back into what has
 * to be stored. The read side derives assignee, status and update text from the record, its tags
 * and its journal. The write side builds a patch and appends a journal entry, which
 * meetingActionUpdate later reads back as the current text. Edits of a notice go into the matching
 * event of a JSON document instead. Both write functions leave their inputs untouched and throw
 * MeetingActionRefused rather than return a partial result.
 */
#include "features/design_review/domain/meeting_action_rows.h"

#include "features/design_review/domain/action_log_rules.h"
#include "features/design_review/domain/meeting_actions.h"

#include "features/actions/domain/client_journal.h"
#include "features/milestones/domain/health_check_records.h"

#include <QHash>

namespace corvane::design {

namespace {

const QString kStatementEntry = actions::journal_type::kFinancialStatementUpdate;

bool isStatementEntry(const Json& entry) {
    return actions::journalEntryType(entry) == kStatementEntry;
}

// Asks for presence only: a key holding null still counts, which is how a caller clears a field.
bool hasKey(const Json& changes, const char* key) {
    return changes.is_object() && changes.contains(key);
}

Json textOrNull(const Json& value) {
    const std::optional<QString> text = json::text(value);
    return text ? Json(text->toStdString()) : Json(nullptr);
}

} // namespace

DesignRecord meetingActionRow(const actions::ProjectActionItem& record, const projects::Project& project) {
    DesignRecord row;
    row.id = QStringLiteral("action:") + record.id;
    row.projectId = record.projectId;
    row.kind = DesignRecordKind::Team;
    row.title = record.title;
    row.owner = meetingActionAssignee(record, project);
    row.reference = record.reference.value_or(QString());
    row.notes = record.details.value_or(QString());
    row.currentUpdate = meetingActionUpdate(record);
    if (record.dueAt) {
        row.dueDate = record.dueAt->toLocal().date();
    }
    row.version = record.updatedAt.microsecondsSinceEpoch();
    // Tested before isClosed, so a programme review row shows as Revise whatever its stored status
    // says.
    if (isProgrammeMeetingAction(record)) {
        row.status = DesignRecordStatus::Revise;
    } else if (record.isClosed()) {
        row.status = record.status == QStringLiteral("No action required") ? DesignRecordStatus::NotApplicable
                                                                          : DesignRecordStatus::Complete;
    } else {
        row.status = DesignRecordStatus::Open;
    }
    return row;
}

// A health check shows its own owner or nobody. For other records the stored owner counts only
// with the override tag or when the record came from the project action log; otherwise the
// project's quantity surveyor (commercial) or project manager is shown, even if owner_name holds
// someone else.
QString meetingActionAssignee(const actions::ProjectActionItem& record, const projects::Project& project) {
    if (milestones::isHealthCheck(record)) {
        return record.ownerName.value_or(QString());
    }
    const std::optional<QString>& fallback =
        isCommercialMeetingAction(record) ? project.quantitySurveyorName : project.projectManagerName;
    // A blank owner falls through to the project's person, so clearing an overridden owner brings
    // that default back.
    if (record.tags.contains(kAssigneeOverrideTag) || record.source == QStringLiteral("Project Action Log")) {
        if (record.ownerName && !record.ownerName->trimmed().isEmpty()) {
            return *record.ownerName;
        }
    }
    if (fallback && !fallback->trimmed().isEmpty()) {
        return *fallback;
    }
    return {};
}

QString meetingActionSection(const actions::ProjectActionItem& record) {
    if (record.source == QStringLiteral("Preconstruction")) {
        return QStringLiteral("Preconstruction \u00b7 ") + record.category;
    }
    return (isCommercialMeetingAction(record) ? QStringLiteral("Commercial") : QStringLiteral("Operations")) +
           QStringLiteral(" \u00b7 ") + record.category;
}

QString meetingActionOriginalSection(const actions::ProjectActionItem& record) {
    static const QHash<QString, QString> sections = {
        {QStringLiteral("Programme"), QStringLiteral("All")},
        {QStringLiteral("RFI"), QStringLiteral("RFIs")},
        {QStringLiteral("Action"), QStringLiteral("Actions")},
        {QStringLiteral("Variation"), QStringLiteral("Variations")},
        {QStringLiteral("Early warning"), QStringLiteral("Early Warnings")},
        {QStringLiteral("Snag"), QStringLiteral("Snag List")},
        {QStringLiteral("Site survey"), QStringLiteral("Site Survey")},
        {QStringLiteral("Daily site diary"), QStringLiteral("Daily Site Diary")},
        {QStringLiteral("H&S"), QStringLiteral("H&S")},
    };
    return sections.value(record.category, QStringLiteral("All"));
}

bool isFormalNoticeAction(const actions::ProjectActionItem& record) {
    return record.source == kNoticeSource;
}

Json meetingActionPatch(const actions::ProjectActionItem& record, const Json& changes, const DateTime& now,
                        const std::optional<QString>& userId, const QString& actor) {
    Json patch = Json::object();
    if (hasKey(changes, "owner")) {
        patch["owner_name"] = textOrNull(changes.at("owner"));
        QStringList tags;
        for (const QString& tag : record.tags) {
            // Drops the unsaved marker, which describes a generated row without a stored record,
            // and removes duplicate tags on the way.
            if (tag != kProgrammeReviewUnsavedTag && !tags.contains(tag)) {
                tags.append(tag);
            }
        }
        // Without this tag meetingActionAssignee would ignore the owner_name just written and keep
        // showing the project's default person.
        if (!tags.contains(kAssigneeOverrideTag)) {
            tags.append(kAssigneeOverrideTag);
        }
        Json tagList = Json::array();
        for (const QString& tag : tags) {
            tagList.push_back(tag.toStdString());
        }
        patch["tags"] = tagList;
    }
    if (hasKey(changes, "due_date")) {
        patch["due_at"] = textOrNull(changes.at("due_date"));
    }
    std::optional<QString> newStatus;
    bool closes = false;
    if (hasKey(changes, "status")) {
        // Checked before the status is compared, so even resending the present status is refused
        // for a record with a health source.
        if (milestones::hasHealthSource(record)) {
            throw MeetingActionRefused(kLinkedSourceCompletion.toStdString());
        }
        const QString status = json::text(changes.at("status")).value_or(QString());
        QString stored;
        if (status == QStringLiteral("open")) {
            stored = QStringLiteral("Open");
        } else if (status == QStringLiteral("complete")) {
            stored = QStringLiteral("Closed");
        } else if (status == QStringLiteral("notApplicable")) {
            stored = QStringLiteral("No action required");
        } else {
            throw MeetingActionRefused(kUnsupportedActionStatus.toStdString());
        }
        // Resending the present status changes nothing: "complete" on a record already "Closed"
        // keeps its first closing date and adds no completion entry.
        if (stored != record.status) {
            newStatus = stored;
            patch["status"] = stored.toStdString();
            if (status == QStringLiteral("open")) {
                patch["closed_at"] = nullptr;
            } else {
                // The column takes the local calendar day only; the exact moment goes into the
                // journal entry's completed_at.
                patch["closed_at"] = now.toLocal().date().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
                closes = true;
            }
        }
    }
    const bool hasUpdate = hasKey(changes, "current_update");
    // A new owner or due date alone needs no journal entry, so the patch ends here.
    if (!hasUpdate && !newStatus) {
        return patch;
    }
    const std::optional<QString> typed = hasUpdate ? json::text(changes.at("current_update")) : std::nullopt;
    // The entry added below becomes the last one and is read as the current update, so a change of
    // status alone has to carry the existing text forward.
    QString text = typed ? *typed : meetingActionUpdate(record);

    QString statementStatus;
    bool carriesStatement = false;
    for (const Json& entry : record.clientJournal) {
        if (isStatementEntry(entry)) {
            carriesStatement = true;
            statementStatus = json::text(json::member(entry, "financial_status")).value_or(QString());
            break;
        }
    }
    // meetingActionUpdate puts this status line in front of the text for display. It is taken off
    // again so that it is not stored as if someone had typed it: "Financial statement status:
    // Agreed.\nAwaiting order" is saved as "Awaiting order".
    if (!statementStatus.isEmpty()) {
        const QString prefix = QStringLiteral("Financial statement status: ") + statementStatus + QLatin1Char('.');
        if (text.startsWith(prefix)) {
            text = text.mid(prefix.size());
            qsizetype start = 0;
            while (start < text.size() && text.at(start).isSpace()) {
                ++start;
            }
            text = text.mid(start);
        }
    }
    // Measured after the status line is removed; exactly 500 characters still pass. Programme
    // review rows and records with a statement entry are exempt.
    if (text.size() > kMeetingUpdateLimit && !isProgrammeMeetingAction(record) && !carriesStatement) {
        throw MeetingActionRefused(kMeetingUpdateTooLong.toStdString());
    }
    Json entry = Json::object();
    entry["type"] = actions::journal_type::kProjectActionUpdate.toStdString();
    entry["status"] = newStatus.value_or(record.status).toStdString();
    entry["previous_status"] = record.status.toStdString();
    entry["comment"] = text.toStdString();
    entry["responder"] = actor.toStdString();
    entry["user_id"] = userId ? Json(userId->toStdString()) : Json(nullptr);
    entry["created_at"] = now.toUtcIsoString().toStdString();
    // operationalActionClosure finds the closing by this key, so only an entry that closes the
    // record may have it.
    if (closes) {
        entry["completed_at"] = now.toUtcIsoString().toStdString();
    }
    Json journal = Json::array();
    for (const Json& old : record.clientJournal) {
        // Statement entries are merged in by variationStatementUpdates when the log is built.
        // Leaving them out keeps that derived copy from being written into the record's own
        // journal.
        if (!isStatementEntry(old)) {
            journal.push_back(old);
        }
    }
    journal.push_back(entry);
    patch["client_journal"] = journal;
    return patch;
}

// Copies the events one by one in their order and changes only those whose id, prefixed with
// "notice:", equals the row's: event "12" answers to "notice:12". The new values are stored as
// given, so a null in the changes becomes a null in the event.
Json patchProjectNoticeState(const Json& document, const QString& noticeRecordId, const Json& changes) {
    const Json& events = json::member(document, "events");
    Json updated = Json::array();
    bool matched = false;
    if (events.is_array()) {
        for (const Json& event : events) {
            Json copy = event;
            const std::optional<QString> id = json::text(json::member(event, "id"));
            if (event.is_object() && id && QStringLiteral("notice:") + *id == noticeRecordId) {
                matched = true;
                if (hasKey(changes, "current_update")) {
                    copy["claimUpdate"] = changes.at("current_update");
                }
                if (hasKey(changes, "due_date")) {
                    copy["nextReviewDate"] = changes.at("due_date");
                }
                if (hasKey(changes, "owner")) {
                    copy["meetingAssignee"] = changes.at("owner");
                }
            }
            updated.push_back(copy);
        }
    }
    // Also reached when the document has no events array, so a vanished notice is reported and not
    // silently dropped.
    if (!matched) {
        throw MeetingActionRefused(kNoticeMissing.toStdString());
    }
    Json result = document.is_object() ? document : Json::object();
    result["events"] = updated;
    return result;
}

} // namespace corvane::design
