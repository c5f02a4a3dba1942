#pragma once

// Site records and notices as rows of the review log, and what a change of such a row writes
// back: a patch of the record's row, or a change to one notice event of the delay state.

#include "features/actions/domain/project_action_item.h"
#include "features/design/domain/design_record.h"
#include "features/projects/domain/project.h"

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace corvane::design {

inline const QString kNoticeSource = QStringLiteral("Project notice register");
inline const QString kAssigneeOverrideTag = QStringLiteral("meeting-assignee-override");
inline const QString kNoticeMissing = QStringLiteral("Notice no longer exists");
inline const QString kLinkedSourceCompletion = QStringLiteral("Update completion in the linked source record.");
inline const QString kUnsupportedActionStatus = QStringLiteral("Unsupported action status");
inline const QString kMeetingUpdateTooLong = QStringLiteral("Keep meeting updates within 500 characters");
inline constexpr int kMeetingUpdateLimit = 500;

// A change the log may not write; the message says why.
class MeetingActionRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The record as a log row: id "action:" + its id, version its updated_at in microseconds.
DesignRecord meetingActionRow(const actions::ProjectActionItem& record, const projects::Project& project);
QString meetingActionAssignee(const actions::ProjectActionItem& record, const projects::Project& project);
QString meetingActionSection(const actions::ProjectActionItem& record);
// The section of the site records workspace that holds the record.
QString meetingActionOriginalSection(const actions::ProjectActionItem& record);
bool isFormalNoticeAction(const actions::ProjectActionItem& record);

// The columns to write for `changes` ("owner", "due_date", "status", "current_update"; an absent
// key leaves its field, a null clears it); empty when nothing is to be written. Never carries
// updated_at: the caller compares it. Throws MeetingActionRefused.
Json meetingActionPatch(const actions::ProjectActionItem& record, const Json& changes, const DateTime& now,
                        const std::optional<QString>& userId, const QString& actor = QStringLiteral("Not recorded"));

// The document with the matching notice event's update, next review date and assignee changed;
// every other key as it was. Throws MeetingActionRefused(kNoticeMissing) when no event matches.
Json patchProjectNoticeState(const Json& document, const QString& noticeRecordId, const Json& changes);

} // namespace corvane::design
