#pragma once

// The portfolio screens' loads of many projects' programmes in one backend query. Both never
// fail: without a backend, offline or on a time-out they return what the signed-in user's unsent
// documents and the device's copies hold, and drop no copy. Ids are skipped when blank and
// repeats count once. The query asks for the ids trimmed, and only for those that are uuids, so
// one malformed id cannot fail the read of the others; results are keyed by the ids as given,
// and an id that is no uuid takes the device's fallback as if the backend had not answered.

#include <QMap>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace corvane::programme {

// Project id to whole document text, for the ids that have a programme. An unsent document of
// the signed-in user wins over the row; rows read are written to the device's copies. Once the
// backend has answered, an id without a row and without an unsent document loses its copy.
// Offline, a copy counts only when it is not blank.
QCoro::Task<QMap<QString, QString>> loadProgrammeStatesJson(QStringList projectIds);

// As loadProgrammeStatesJson(), asking the backend only for each document's "tasks" and the
// calendar keys ("workingWeekDays", "workBankHolidays", "extraWorkingDates",
// "nonWorkingPeriods"): a value from the backend is an object with "tasks" and those of the four
// that the document holds; one from an unsent document or a device copy is the whole document.
// Rows without a "tasks" list count as no programme. Nothing is written to the copies; offline,
// any copy counts, blank text too.
QCoro::Task<QMap<QString, QString>> loadProgrammeTaskStatesJson(QStringList projectIds);

} // namespace corvane::programme
