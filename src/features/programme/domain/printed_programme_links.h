#pragma once

#include "features/programme/domain/programme_task.h"

#include <QList>
#include <QString>

// The links of a printed programme of works, kept in the PDF's document information: the table
// shows each row's name and dates but a link only as a drawn connector, so the app reads its own
// programme back with its links from this entry. Each link names its two rows by name and dates.
namespace corvane::programme {

inline constexpr QLatin1StringView kPrintedProgrammeLinksKey{"/CorvaneProgrammeLinks"};

// The links among the printed rows (a row's dependencies, else its predecessor ids as
// finish-to-start links), both ends printed with dates; empty text when there are none.
QString encodePrintedProgrammeLinks(const QList<ProgrammeTask>& printedRows);

// The imported tasks with the links the text names, each end found by its name and dates; tasks
// that already have links, and text that does not read, change nothing.
QList<ProgrammeTask> withPrintedProgrammeLinks(const QList<ProgrammeTask>& imported, const QString& encoded);

} // namespace corvane::programme
