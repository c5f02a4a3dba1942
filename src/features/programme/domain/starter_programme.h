#pragma once

#include "features/programme/domain/planner_item.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The built-in example programme a new planner page starts from: a two-floor refurbishment and
// fit-out with fixed dates in 2026, its start on site on Monday 8 June 2026.
namespace corvane::programme {

// What every starter row states.
struct StarterRowBasics {
    int id = 0;
    QString name;
    QDate start;
    QDate finish;
    QString trade;
};

// What only some starter rows state.
struct StarterRowOptions {
    bool section = false;
    std::optional<int> sectionId;
    bool critical = false;
    // Each becomes a finish-to-start link with lag 0, unless `dependencies` is given.
    QList<int> predecessorIds;
    std::optional<QList<TaskDependency>> dependencies;
    QList<TaskSegment> segments;
};

// One starter row: styled as its trade in the default key ("Preliminaries" for a trade the key
// lacks, as "Summary"); a milestone when the trade is "Milestone"; a summary coloured from the
// summary palette by its id and never inside another summary; order equal to its id.
PlannerItem starterRow(const StarterRowBasics& basics, const StarterRowOptions& options = {});

// The 97 starter rows, built on first use and shared: a page copies the list, and since rows are
// values no edit of a copy reaches it.
const QList<PlannerItem>& starterProgrammeItems();

} // namespace corvane::programme
