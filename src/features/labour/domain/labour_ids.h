#pragma once

#include <QString>
#include <QtGlobal>

namespace corvane::labour {

// The process-wide sequence number of labour ids: returns the current value and moves it on.
// Role ids, entry ids and team-plan imports all draw from it, so no two ids of one process clash
// even within one microsecond. It starts at 0.
qint64 takeLabourIdSequence();

// "labour-<microseconds>-<sequence>".
QString newLabourRoleId();
// "labour-entry-<microseconds>-<sequence>".
QString newLabourEntryId();

} // namespace corvane::labour
