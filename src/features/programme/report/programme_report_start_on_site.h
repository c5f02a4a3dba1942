#pragma once

#include "core/time/date_time.h"
#include "features/programme/domain/programme_task.h"

#include <QDate>
#include <QList>
#include <QString>

// The date that anchors project week W1 on a printed programme when the caller gives none. The
// print has its own, longer list of start-on-site wordings than the planner's anchor suggestion.
namespace corvane::reports {

// Whole normalised name equal to a start-on-site wording ("start on site", "sos", "possession" ...).
bool isProgrammeConstructionStartName(const QString& text);
// Whole normalised name equal to a construction-phase wording ("main works", "build phase" ...).
bool isProgrammeConstructionPhaseName(const QString& text);

// The first start-on-site row by section order then start, else the earliest row of a
// construction-phase section, else the earliest start; now when no row has a start.
QDate inferProgrammeStartOnSiteDate(const QList<programme::ProgrammeTask>& rows, const DateTime& now);

} // namespace corvane::reports
