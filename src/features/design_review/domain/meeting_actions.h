#pragma once

// Site records as the review log reads them: how one was closed, its current update, the
// commercial statement's notes merged into variation records, and the review rows generated for
// trades behind programme. Nothing here saves anything.

#include "features/design_review/domain/action_log_rows.h"
#include "features/design_review/domain/action_log_types.h"

#include "features/actions/domain/project_action_item.h"
#include "features/programme/domain/programme_task.h"
#include "features/projects/domain/project.h"

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane::design {

inline const QString kProgrammeReviewTag = QStringLiteral("programme-review");
inline const QString kProgrammeReviewUnsavedTag = QStringLiteral("programme-review-unsaved");
inline const QString kProgrammeFormatUnreadable = QStringLiteral("Programme format could not be read");

// None for an open record. From the last journal entry with a completion time when that time
// reads; else from the record's closed date, marked not recorded.
std::optional<ActionClosure> operationalActionClosure(const actions::ProjectActionItem& record,
                                                      const ActionMemberNames& names);

// The newest answer's text; a programme review's without its generated lines; otherwise headed
// by the statement status line when the record carries one and the newest answer is not it.
QString meetingActionUpdate(const actions::ProjectActionItem& record);

// The text typed under the generated progress lines and prompts of a programme review update.
QString programmeMeetingNote(const QString& text);

// Each variation record with exactly one matching statement variation gets that variation's
// notes as its one statement entry, its journal re-sorted by time; every other record unchanged.
QList<actions::ProjectActionItem> variationStatementUpdates(const QList<actions::ProjectActionItem>& records,
                                                            const Json& statement);

bool isProgrammeMeetingAction(const actions::ProjectActionItem& record);

// One review row per trade with an activity behind programme at `now`, in the order the trades
// first appear; a stored record of the same id gives its owner, dates, journal and tags.
QList<actions::ProjectActionItem> programmeMeetingActions(const projects::Project& project,
                                                          const QList<programme::ProgrammeTask>& tasks,
                                                          const QList<actions::ProjectActionItem>& storedRecords,
                                                          const DateTime& now);

// The activities of a programme state document, each with the document's working calendar.
// Throws ActionLogFormatError when "tasks" is no list.
QList<programme::ProgrammeTask> programmeMeetingTasksFromState(const QString& projectId, const Json& state);

} // namespace corvane::design
