/*
 * Sorts planner rows into summaries and active tasks. The constructor makes the decision data
 * once, and the queries then read it without changing it, so a new object is needed after the rows
 * change.
 */
#include "features/programme/domain/planner_summary_rows.h"

#include "core/text/lower_case.h"

#include <algorithm>

namespace corvane::programme {

bool isSummaryTrade(const QString& trade) {
    return text::lowersTo(QStringView(trade).trimmed(), QLatin1StringView("summary"));
}

PlannerSummaryRows::PlannerSummaryRows(const QList<PlannerItem>& rows)
    : m_rows(rows) {
    // This pass must finish before isSummary is asked, because a row may be named as a summary by
    // a row further down the list.
    for (const PlannerItem& row : rows) {
        if (row.sectionId()) {
            m_namedAsSummary.insert(*row.sectionId());
        }
    }
    for (const PlannerItem& row : rows) {
        // When an id repeats, only its first row is kept as a section.
        if (isSummary(row) && !m_sectionIds.contains(row.id())) {
            m_sectionIds.insert(row.id());
            m_sections.append(row);
        }
    }
    sortByOrder(m_sections);
}

bool PlannerSummaryRows::isSummary(const PlannerItem& row) const {
    return row.type() == ItemType::section || isSummaryTrade(row.trade()) ||
           m_namedAsSummary.contains(row.id());
}

QList<PlannerItem> PlannerSummaryRows::activeTasks() const {
    QList<PlannerItem> out;
    out.reserve(m_rows.size());
    for (const PlannerItem& row : m_rows) {
        if (!isSummary(row)) {
            out.append(row);
        }
    }
    return out;
}

void sortByOrder(QList<PlannerItem>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PlannerItem& a, const PlannerItem& b) { return a.order() < b.order(); });
}

} // namespace corvane::programme
