#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QList>
#include <QString>

// The register's day groups, the record order of registers and record documents, and the fixed
// styling of record categories.
namespace corvane::actions {

// Negative, zero or positive: open before closed, then earlier raisedAt, then display reference
// as text ("010" before "2").
int actionPdfSort(const ProjectActionItem& a, const ProjectActionItem& b);
inline bool actionPdfLess(const ProjectActionItem& a, const ProjectActionItem& b) { return actionPdfSort(a, b) < 0; }

struct ProjectRecordDateGroup {
    QDate date; // local calendar date of raisedAt
    QList<ProjectActionItem> items;
};

// Groups by the local date of raisedAt, records in actionPdfSort order, newest day first.
QList<ProjectRecordDateGroup> recordDateGroups(const QList<ProjectActionItem>& items);
// In local time, "EEEE dd.MM.yyyy" in English ("Tuesday 09.06.2026").
QString recordDateHeading(const DateTime& value);
// In local time, "HH:mm".
QString recordTime(const DateTime& value);
// When the record was raised, "HH:mm" in local time. The stored raised date carries no time, so a
// record raised on the day it was made takes its creation time; otherwise the raised time when it
// has one, else "" (a midnight that was never typed is not printed as "00:00").
QString recordRaisedTime(const ProjectActionItem& item);
// The raised moment as recordRaisedTime finds it: the creation time on the raised day, else the
// raised value.
DateTime recordRaisedMoment(const ProjectActionItem& item);

// The category's colour (ARGB) and icon name, by exact category; "Action" styling otherwise.
quint32 categoryColour(const QString& category);
QString categoryIconName(const QString& category);

} // namespace corvane::actions
