#pragma once

#include "features/programme/domain/planner_enums.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::programme {

// One bar of a split planner row; a bar that ends before it starts is kept but ignored when the
// row's dates are fitted to its bars.
struct TaskSegment {
    QDate startDate;
    QDate endDate;
    QString label;

    friend bool operator==(const TaskSegment&, const TaskSegment&) = default;
};

// Arguments of TaskDependency::copyWith: an unset lag or type keeps the current value; the bar
// indexes tell an unset argument (keep) from an explicit std::optional<int>() (clear).
struct TaskDependencyChanges {
    std::optional<int> lagDays;
    std::optional<DependencyType> type;
    std::optional<std::optional<int>> predecessorSegmentIndex;
    std::optional<std::optional<int>> successorSegmentIndex;
};

// One link into a planner row from a predecessor row; the lag is in working days.
struct TaskDependency {
    int predecessorId = 0;
    DependencyType type = DependencyType::finishStart;
    int lagDays = 0;
    // The predecessor's bar the link leaves from; none for the whole row.
    std::optional<int> predecessorSegmentIndex;
    // This row's bar the link arrives at; none for the whole row.
    std::optional<int> successorSegmentIndex;

    // The predecessor is always kept.
    TaskDependency copyWith(const TaskDependencyChanges& changes) const;

    friend bool operator==(const TaskDependency&, const TaskDependency&) = default;
};

// Arguments of PlannerItem::copyWith. An unset field keeps the current value, so no change can
// clear the planned override; only `sectionId` tells an unset argument (keep) from an explicit
// std::optional<int>() (the row leaves its summary). Baselines stay unless given.
struct PlannerItemChanges {
    std::optional<QString> name;
    std::optional<QString> trade;
    std::optional<ItemType> type;
    std::optional<QDate> startDate;
    std::optional<QDate> endDate;
    std::optional<QDate> baselineStartDate;
    std::optional<QDate> baselineEndDate;
    std::optional<int> actual;
    std::optional<int> order;
    std::optional<quint32> color;
    std::optional<BarPattern> pattern;
    std::optional<std::optional<int>> sectionId;
    std::optional<QList<TaskSegment>> segments;
    std::optional<QList<TaskDependency>> dependencies;
    std::optional<bool> critical;
    std::optional<int> plannedOverride;
};

// One row of the planner: a summary (section), a task bar or a milestone. Immutable: a change
// builds a new row with copyWith; copies share their bar and link lists.
class PlannerItem {
public:
    // Constructor arguments. id to color are required; a missing baseline takes the row's own
    // date; when `dependencies` is not given, each of `predecessorIds` becomes a finish-to-start
    // link with lag 0, in order (a given list, even empty, wins over `predecessorIds`).
    struct Fields {
        int id = 0;
        QString name;
        QString trade;
        ItemType type = ItemType::task;
        QDate startDate;
        QDate endDate;
        int actual = 0;
        int order = 0;
        quint32 color = 0;
        BarPattern pattern = BarPattern::solid;
        std::optional<int> sectionId;
        QList<TaskSegment> segments;
        bool critical = false;
        std::optional<int> plannedOverride;
        std::optional<QDate> baselineStartDate;
        std::optional<QDate> baselineEndDate;
        std::optional<QList<TaskDependency>> dependencies;
        QList<int> predecessorIds;
    };

    explicit PlannerItem(const Fields& fields);

    int id() const { return m_id; }
    const QString& name() const { return m_name; }
    const QString& trade() const { return m_trade; }
    ItemType type() const { return m_type; }
    const QDate& startDate() const { return m_startDate; }
    const QDate& endDate() const { return m_endDate; }
    const QDate& baselineStartDate() const { return m_baselineStartDate; }
    const QDate& baselineEndDate() const { return m_baselineEndDate; }
    int actual() const { return m_actual; }
    int order() const { return m_order; }
    // 32-bit ARGB.
    quint32 color() const { return m_color; }
    BarPattern pattern() const { return m_pattern; }
    const std::optional<int>& sectionId() const { return m_sectionId; }
    const QList<TaskSegment>& segments() const { return m_segments; }
    const QList<TaskDependency>& dependencies() const { return m_dependencies; }
    bool critical() const { return m_critical; }
    const std::optional<int>& plannedOverride() const { return m_plannedOverride; }
    // The predecessor of each link, in link order (repeats kept).
    QList<int> predecessorIds() const;

    PlannerItem copyWith(const PlannerItemChanges& changes) const;

    friend bool operator==(const PlannerItem&, const PlannerItem&) = default;

private:
    PlannerItem() = default;

    int m_id = 0;
    QString m_name;
    QString m_trade;
    ItemType m_type = ItemType::task;
    QDate m_startDate;
    QDate m_endDate;
    QDate m_baselineStartDate;
    QDate m_baselineEndDate;
    int m_actual = 0;
    int m_order = 0;
    quint32 m_color = 0;
    BarPattern m_pattern = BarPattern::solid;
    std::optional<int> m_sectionId;
    QList<TaskSegment> m_segments;
    QList<TaskDependency> m_dependencies;
    bool m_critical = false;
    std::optional<int> m_plannedOverride;
};

// A task row with split bars takes the earliest start and the latest end of its bars (bars that
// end before they start are ignored). Other rows, and rows already on those dates, come back
// unchanged; bars and baselines never change.
PlannerItem normalisePlannerItemSegmentBounds(const PlannerItem& item);

} // namespace corvane::programme
