#pragma once

#include "features/programme/domain/planner_item.h"

#include <QList>
#include <QSet>
#include <QString>

// Which planner rows are summaries. A row is a summary when its type is section, its trade is
// "Summary" in any case, or another row names it as its summary; every view of the planner uses
// this one test, built in one pass over the rows.
namespace corvane::programme {

bool isSummaryTrade(const QString& trade);

class PlannerSummaryRows {
public:
    explicit PlannerSummaryRows(const QList<PlannerItem>& rows);

    bool isSummary(const PlannerItem& row) const;
    // The summary rows, each id once (first met in row order), sorted by order.
    const QList<PlannerItem>& sections() const { return m_sections; }
    // The ids of sections().
    const QSet<int>& sectionIds() const { return m_sectionIds; }
    // Every row that is not a summary, in row order.
    QList<PlannerItem> activeTasks() const;

private:
    QList<PlannerItem> m_rows; // shared with the caller's list, not copied
    QSet<int> m_namedAsSummary;
    QSet<int> m_sectionIds;
    QList<PlannerItem> m_sections;
};

// Sorts rows by order in place; rows of equal order keep their relative place.
void sortByOrder(QList<PlannerItem>& rows);

} // namespace corvane::programme
