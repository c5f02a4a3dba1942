/*
 * Holds how planner rows and their links are built, copied with changes, and fitted to their bars.
 * Changes are made on a copy, with every field the change leaves unset keeping its value. copyWith
 * does not bring dates and bars into line with each other; normalisePlannerItemSegmentBounds does
 * that as a separate step.
 */
#include "features/programme/domain/planner_item.h"

namespace corvane::programme {

TaskDependency TaskDependency::copyWith(const TaskDependencyChanges& changes) const {
    TaskDependency copy = *this;
    copy.lagDays = changes.lagDays.value_or(lagDays);
    copy.type = changes.type.value_or(type);
    // An unset change keeps the bar index; a set one is assigned as given. The predecessor itself
    // is carried over, as no change to it is read here.
    if (changes.predecessorSegmentIndex) {
        copy.predecessorSegmentIndex = *changes.predecessorSegmentIndex;
    }
    if (changes.successorSegmentIndex) {
        copy.successorSegmentIndex = *changes.successorSegmentIndex;
    }
    return copy;
}

// A row given no baseline takes its own dates as the baseline, so it starts out with no difference
// between the two.
PlannerItem::PlannerItem(const Fields& fields)
    : m_id(fields.id)
    , m_name(fields.name)
    , m_trade(fields.trade)
    , m_type(fields.type)
    , m_startDate(fields.startDate)
    , m_endDate(fields.endDate)
    , m_baselineStartDate(fields.baselineStartDate.value_or(fields.startDate))
    , m_baselineEndDate(fields.baselineEndDate.value_or(fields.endDate))
    , m_actual(fields.actual)
    , m_order(fields.order)
    , m_color(fields.color)
    , m_pattern(fields.pattern)
    , m_sectionId(fields.sectionId)
    , m_segments(fields.segments)
    , m_critical(fields.critical)
    , m_plannedOverride(fields.plannedOverride) {
    // A given link list wins even when empty: an empty list beside predecessor ids {4} makes a row
    // without links. Only when no list is given do the ids count, {4, 7} becoming two links with
    // default settings.
    if (fields.dependencies) {
        m_dependencies = *fields.dependencies;
    } else {
        for (const int predecessor : fields.predecessorIds) {
            m_dependencies.append(TaskDependency{predecessor});
        }
    }
}

// One id per link in link order, so a predecessor linked twice appears twice.
QList<int> PlannerItem::predecessorIds() const {
    QList<int> ids;
    ids.reserve(m_dependencies.size());
    for (const TaskDependency& dependency : m_dependencies) {
        ids.append(dependency.predecessorId);
    }
    return ids;
}

// The id always stays. Dates are replaced one by one: a new start alone leaves the finish, the
// baseline and the bars where they were.
PlannerItem PlannerItem::copyWith(const PlannerItemChanges& changes) const {
    PlannerItem copy = *this;
    copy.m_name = changes.name.value_or(m_name);
    copy.m_trade = changes.trade.value_or(m_trade);
    copy.m_type = changes.type.value_or(m_type);
    copy.m_startDate = changes.startDate.value_or(m_startDate);
    copy.m_endDate = changes.endDate.value_or(m_endDate);
    copy.m_baselineStartDate = changes.baselineStartDate.value_or(m_baselineStartDate);
    copy.m_baselineEndDate = changes.baselineEndDate.value_or(m_baselineEndDate);
    copy.m_actual = changes.actual.value_or(m_actual);
    copy.m_order = changes.order.value_or(m_order);
    copy.m_color = changes.color.value_or(m_color);
    copy.m_pattern = changes.pattern.value_or(m_pattern);
    if (changes.sectionId) {
        copy.m_sectionId = *changes.sectionId;
    }
    if (changes.segments) {
        copy.m_segments = *changes.segments;
    }
    if (changes.dependencies) {
        copy.m_dependencies = *changes.dependencies;
    }
    copy.m_critical = changes.critical.value_or(m_critical);
    // An unset change keeps the current override, so this can replace an override but not remove
    // it.
    if (changes.plannedOverride) {
        copy.m_plannedOverride = changes.plannedOverride;
    }
    return copy;
}

PlannerItem normalisePlannerItemSegmentBounds(const PlannerItem& item) {
    if (item.type() != ItemType::task || item.segments().isEmpty()) {
        return item;
    }
    std::optional<QDate> start;
    std::optional<QDate> end;
    for (const TaskSegment& segment : item.segments()) {
        // A bar ending before it starts has no say in the bounds, but it stays in the row's bar
        // list.
        if (segment.endDate < segment.startDate) {
            continue;
        }
        if (!start || segment.startDate < *start) {
            start = segment.startDate;
        }
        if (!end || segment.endDate > *end) {
            end = segment.endDate;
        }
    }
    // The first valid bar sets both ends, so testing the start is enough before reading the end.
    // With no valid bar the row keeps its dates.
    if (!start || (item.startDate() == *start && item.endDate() == *end)) {
        return item;
    }
    // Bars on 3 to 5 June and 10 to 12 June give a row from 3 to 12 June, in whatever order they
    // are listed. The baseline is not touched.
    return item.copyWith({.startDate = *start, .endDate = *end});
}

} // namespace corvane::programme
