#pragma once

#include "features/programme/domain/planner_item.h"
#include "features/programme/domain/programme_task.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// Turning stored programme tasks (a PDF import draft, or another project's task rows) into the
// planner's rows.
namespace corvane::programme {

// One summary row per section (a section-type task's name, else the task's section, else
// "Programme"), in the tasks' order of section order then start; then the tasks, styled from
// their own colour and pattern, else the built-in trade key. Links follow the tasks' own ids
// (links to tasks not in the list are dropped). With an anchor the rows are rebased on it;
// without tasks the blank programme of the anchor date, else of `today`.
QList<PlannerItem> plannerItemsFromProgrammeTasks(const QList<ProgrammeTask>& tasks,
                                                  const std::optional<QDate>& anchor, const QDate& today);

// Moves every row, summaries included, by the calendar days from the programme's start-on-site
// date (else its earliest activity start) to the anchor: dates, baselines and bars. Links stay.
// Nothing moves when there is no activity or the dates already agree.
void rebasePlannerItems(QList<PlannerItem>& rows, const QDate& anchor);

// "#RRGGBB" / "RRGGBB" as an opaque colour, "AARRGGBB" with its own alpha; none for blank or
// non-hexadecimal text.
std::optional<quint32> colourFromHex(const std::optional<QString>& text);

} // namespace corvane::programme
