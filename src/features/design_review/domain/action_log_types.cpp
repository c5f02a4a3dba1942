/*
 * Turns a lead's follow-up into a register line and stored status names into the wording the log
 * shows. The mappings are plain string comparisons with a fallback, so an unfamiliar status still
 * yields a row or a label instead of an error.
 */
#include "features/design_review/domain/action_log_types.h"

namespace corvane::design {

DesignRecord LeadMeetingAction::row() const {
    DesignRecord record;
    record.id = QStringLiteral("lead:") + leadId;
    // The lead takes the place of a project, so both ids are equal: leadId "7" gives "lead:7" in
    // each.
    record.projectId = record.id;
    record.kind = DesignRecordKind::Team;
    record.title = QStringLiteral("Lead follow-up");
    record.owner = owner;
    record.currentUpdate = action;
    // Converted to local time before the date is cut off, since 23:30 UTC is already the next day
    // at UTC+1.
    if (dueAt) {
        record.dueDate = dueAt->toLocal().date();
    }
    if (status == QStringLiteral("complete")) {
        record.status = DesignRecordStatus::Complete;
    } else if (status == QStringLiteral("notApplicable")) {
        record.status = DesignRecordStatus::NotApplicable;
    } else {
        record.status = DesignRecordStatus::Open;
    }
    record.version = 0;
    return record;
}

QString tenderActionPhase(const std::optional<QString>& tenderStatus) {
    const QString status = tenderStatus.value_or(QString()).toLower();
    if (status == QStringLiteral("submitted")) {
        return QStringLiteral("Submitted");
    }
    if (status == QStringLiteral("won")) {
        return QStringLiteral("Pre-start");
    }
    if (status == QStringLiteral("lost") || status == QStringLiteral("withdrawn")) {
        return QStringLiteral("Lost / withdrawn");
    }
    if (status == QStringLiteral("on_hold")) {
        return QStringLiteral("On hold");
    }
    return QStringLiteral("Tendering");
}

QString designStatusLabelOf(const std::optional<QString>& statusName) {
    if (!statusName) {
        return kNotRecorded;
    }
    for (const DesignRecordStatus status : allDesignRecordStatuses()) {
        // Exact match, letter case included, unlike tenderActionPhase.
        if (designRecordStatusName(status) == *statusName) {
            return designRecordStatusLabel(status);
        }
    }
    return *statusName;
}

} // namespace corvane::design
