/*
 * Reads, writes and interprets the defects workflow document. Stored text is parsed tolerantly and
 * passed to fromJson, which reads each key separately, so one unreadable value does not cost the
 * others. toJson writes the same state back in the current layout, whichever layout it was read
 * from.
 */
#include "features/projects/domain/defects_workflow_state.h"

#include "features/projects/domain/defects_workflow_dates.h"

namespace corvane::projects {

namespace {

QList<ProjectCompletionEvidence> handoverDocumentsFromJson(const Json& object) {
    QList<ProjectCompletionEvidence> documents;
    const Json& stored = json::member(object, "handoverDocuments");
    // The older single document is consulted only when "handoverDocuments" is not an array. An
    // empty array is a real, empty log and does not bring an old "completionEvidence" back.
    if (!stored.is_array()) {
        if (auto single = ProjectCompletionEvidence::fromJson(json::member(object, "completionEvidence"))) {
            documents.append(*single);
        }
        return documents;
    }
    for (const Json& element : stored) {
        if (auto document = ProjectCompletionEvidence::fromJson(element)) {
            documents.append(*document);
        }
    }
    return documents;
}

} // namespace

DefectsWorkflowState DefectsWorkflowState::fromJson(const Json& object) {
    DefectsWorkflowState state;
    state.stage = defectsWorkflowStageFromStorage(json::text(json::member(object, "stage")));
    state.scheduledDate = detail::workflowDateTimeFromJson(json::member(object, "scheduledDate"));
    state.updatedAt = detail::workflowDateTimeFromJson(json::member(object, "updatedAt"));
    state.handoverDocuments = handoverDocumentsFromJson(object);
    return state;
}

Json DefectsWorkflowState::toJson() const {
    Json documents = Json::array();
    for (const ProjectCompletionEvidence& document : handoverDocuments) {
        documents.push_back(document.toJson());
    }
    Json object = Json::object();
    object["stage"] = json::fromText(defectsWorkflowStageStoredText(stage));
    // The booking goes through the calendar-date helper because only its day matters, while the
    // save time is a moment and goes through the UTC one.
    object["scheduledDate"] = detail::workflowCalendarDateJson(scheduledDate);
    object["updatedAt"] = detail::workflowUtcTimeJson(updatedAt);
    object["handoverDocuments"] = std::move(documents);
    return object;
}

DefectsWorkflowState DefectsWorkflowState::copyWith(std::optional<QList<ProjectCompletionEvidence>> newHandoverDocuments,
                                                    std::optional<DateTime> newUpdatedAt) const {
    DefectsWorkflowState copy = *this;
    // An empty list is a value and clears the log; only nullopt keeps the current one. By the same
    // rule updatedAt can be replaced here but not unset.
    if (newHandoverDocuments) {
        copy.handoverDocuments = std::move(*newHandoverDocuments);
    }
    if (newUpdatedAt) {
        copy.updatedAt = newUpdatedAt;
    }
    return copy;
}

bool DefectsWorkflowState::canComplete(int outstandingSnagCount) const {
    return outstandingSnagCount == 0 && !handoverDocuments.isEmpty();
}

QString DefectsWorkflowState::displayLabel() const {
    const QString label = defectsWorkflowStageLabel(stage);
    const bool booked = stage == DefectsWorkflowStage::MeetingScheduled || stage == DefectsWorkflowStage::SnaggingArranged;
    // A date left over on an unbooked stage is not shown, and a date that is present but invalid
    // counts as none.
    if (!booked || !scheduledDate || !scheduledDate->isValid()) {
        return label;
    }
    const QDate day = scheduledDate->date();
    // Day and month are padded to two digits: 5 March 2025 at MeetingScheduled gives "Meeting
    // scheduled for 05/03/2025".
    return label + QStringLiteral(" for ") +
           QStringLiteral("%1/%2/%3").arg(day.day(), 2, 10, QLatin1Char('0')).arg(day.month(), 2, 10, QLatin1Char('0')).arg(day.year());
}

DefectsWorkflowState defectsWorkflowStateFromJson(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return {};
    }
    const Json decoded = json::tryParse(text->toUtf8());
    // The object check turns away valid JSON of another shape, such as "[]" or "3".
    if (decoded.is_discarded() || !decoded.is_object()) {
        return {};
    }
    return DefectsWorkflowState::fromJson(decoded);
}

} // namespace corvane::projects
