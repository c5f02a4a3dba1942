#pragma once

#include "features/programme/domain/planner_displayed_rows.h"
#include "features/programme/domain/planner_item.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

// What the status strip and the site focus panel show, worked out from the planner's figures and
// rows without any widget.
namespace corvane::programme {

// One tile of the status strip.
struct StatusTile {
    QString label;
    QString value;
    quint32 colour = 0;

    friend bool operator==(const StatusTile&, const StatusTile&) = default;
};

// "Planned", "Actual", "Variance", "Activities" and "Due / 7d", left to right: percentages with
// one decimal (halves away from zero), the variance signed "+" only above 0.
QList<StatusTile> programmeStatusTiles(const PlannerStatusFigures& figures);

// The row's planned progress as at today, as the planner computes it.
using PlannedProgressFunction = std::function<int(const PlannerItem&)>;

enum class SiteFocusKind { pastDue, liveNow, nextSevenDays };

struct SiteFocusColumnValues {
    SiteFocusKind kind = SiteFocusKind::pastDue;
    QString title;
    quint32 colour = 0;
    QString emptyText;
    QList<PlannerItem> rows; // every matching row, sorted; the column lists the first three
};

// The three columns over the programme's rows (summaries left out, rows at 100 % never listed):
// past due by finish, live now by days left then start, and starting within seven days by start.
QList<SiteFocusColumnValues> siteFocusColumns(const QList<PlannerItem>& rows, const QDate& today);

} // namespace corvane::programme
