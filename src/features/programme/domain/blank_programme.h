#pragma once

#include "features/programme/domain/planner_item.h"

#include <QDate>
#include <QList>

namespace corvane::programme {

// A blank programme on the date: an unnamed summary (id 1) holding one unnamed Preliminaries row
// (id 2), both starting and finishing that day.
QList<PlannerItem> blankProgrammeItems(const QDate& date);

} // namespace corvane::programme
