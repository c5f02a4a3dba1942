#pragma once

// The programme activities a site record can be linked to, and which chosen id may be stored as
// a reference to a "programme_tasks" row.

#include "features/programme/domain/programme_task.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane::programme {

// The document's rows that are not sections, each id once (the first wins), with a name; their
// progress from "actual", whole and within 0..100. None when the text holds no task list; an
// empty list is a programme without activities.
std::optional<QList<ProgrammeTask>> programmeActionLinkTasks(const std::optional<QString>& documentText,
                                                             const QString& projectId);

// The id when it is a UUID as a whole, else none: document row ids are small integers and name
// no backend row.
std::optional<QString> programmeDatabaseTaskId(const std::optional<QString>& id);

} // namespace corvane::programme
