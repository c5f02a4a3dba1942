#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/action_edit_values.h"
#include "features/actions/domain/project_action_item.h"
#include "features/actions/domain/updated_action_item.h"
#include "features/programme/domain/programme_task.h"

#include <QList>
#include <QString>

// How the record editor's state opens on a record and how its linked choices change, apart from
// the dialog so that each rule can be checked without a window.
namespace corvane::actions {

// The state as the editor opens on `item`, offering `tasks` to link to. Choices outside their
// lists fall back to "Action", "Open" and "TBC / under review"; a risk allocation with text is
// kept as stored. Without a linked task id the first task named exactly as the linked activity is
// chosen. The survey fields come from the record's newest "site-survey-meta" entry; the drawing
// id from the commercial reference first.
ActionEditValues actionEditValuesFor(const ProjectActionItem& item, const QList<programme::ProgrammeTask>& tasks);

// A pick in "Linked programme activity": the trimmed id, none for "" ("Not linked"), and the name
// of the offered task with that id, "" when none has it.
void chooseProgrammeTask(ActionEditValues& values, const QList<programme::ProgrammeTask>& tasks, const QString& pickedId);

// A new type; "Weather" without a due date starts one at `now`.
void chooseEditType(ActionEditValues& values, const QString& type, const DateTime& now);

// The due date button's label and its text without a date: "Weather date" and "No weather date"
// for the type "Weather", else "Due" and "No date".
QString editDueLabel(const QString& type);
QString editNoDueText(const QString& type);

// The word for a record of `type` in the editor's heading, its save button and the delete
// question: "snag", "survey", "RFI", else "action".
QString editRecordKind(const QString& type);

// Backend task ids by programmeDatabaseTaskId; survey plan crops by the snag plan crop of the
// drawing's inline picture.
const ActionEditSaveServices& actionEditSaveServices();

} // namespace corvane::actions
