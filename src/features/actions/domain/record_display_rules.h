#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QString>
#include <QStringList>

// How a record's workflow status, RAG rating, risk allocation and due date read and are coloured
// on the register's cards. Colours are ARGB values; nothing here writes a record back.
namespace corvane::actions {

// The seven statuses a user can give a record, in the order of the status menu.
const QStringList& actionStatuses();

// The status the status field shows: "Closed" for a snag the client signed off, the stored
// status when it is one of the seven, else "Open" (the stored status is left as it is).
QString actionDisplayStatus(const ProjectActionItem& item);

// By what the lower-cased status contains, in this order: "closed", "complete" or "no action"
// green; "open" red; anything else amber. So "Reopened" is red and "Partly complete" green.
quint32 actionStatusColour(const QString& status);

// The RAG text as normalisedRag reads it: green, red, else amber.
quint32 ragColour(const QString& rag);

// Five exact, case-sensitive allocations have colours of their own; any other text is blue.
quint32 riskColour(const QString& riskAllocation);

// The due date in `dateFormat` (a QLocale pattern, en_GB), "Weather date " before it for a
// weather record (category exactly "Weather"); without a date "No weather date" or "No due date".
QString actionRecordDateText(const ProjectActionItem& item, const QString& dateFormat);

} // namespace corvane::actions
