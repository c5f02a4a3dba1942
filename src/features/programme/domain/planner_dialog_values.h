#pragma once

#include "features/programme/domain/planner_enums.h"
#include "features/programme/domain/planner_item.h"

#include <QList>
#include <QString>

#include <optional>

// Small values the planner's chart and dialogs hand back to the planner.
namespace corvane::programme {

// A bar handle picked in link mode: the row, the end of the bar, and the bar of a split row.
struct DependencyLinkPoint {
    int itemId = 0;
    DependencyEndpoint endpoint = DependencyEndpoint::start;
    std::optional<int> segmentIndex;

    friend bool operator==(const DependencyLinkPoint&, const DependencyLinkPoint&) = default;
};

// The answer of the split-bar dialog: the edited bars, or a request for one continuous bar.
struct SplitTaskResult {
    QList<TaskSegment> segments;
    bool clearSplit = false;

    friend bool operator==(const SplitTaskResult&, const SplitTaskResult&) = default;
};

// The answer of the trade edit dialog: "Save changes" gives the typed name (trimmed), colour and
// pattern; "Delete trade" the trade as it was with `remove` set.
struct TradeEditResult {
    QString name;
    quint32 color = 0;
    BarPattern pattern = BarPattern::solid;
    bool remove = false;

    friend bool operator==(const TradeEditResult&, const TradeEditResult&) = default;
};

// Where the "Save trade key" dialog applies the trade key.
enum class TradeKeySaveScope { projectOnly, futureProjects };

} // namespace corvane::programme
