#pragma once

// The checks a project's health check starts from. An entry is a JSON object with "key",
// "title", "role", "phase", "milestone", "area" and, in the design and build order, "sequence";
// company checklist templates store entries of the same shape.

#include "core/json/json.h"
#include "features/design/domain/procurement_route.h"

#include <QList>
#include <QString>

namespace corvane::milestones {

using HealthEntry = Json;

// Stages 1 "Leads" to 7 "Completed", in the order they are shown.
QList<int> healthStages();
// The stage's label; empty for a number outside 1 to 7.
QString healthStageLabel(int stage);

// The stage of an older milestone number (1 to 9); 1 for any other number.
int legacyHealthPhase(int milestone);

// A copy whose "phase" is the entry's own, else the stage of its "milestone" (1 without either),
// and whose "milestone" is that stage too. Throws std::invalid_argument naming the field when a
// present phase or milestone is not an integer.
HealthEntry normalizeHealthEntry(const HealthEntry& entry);

// The project area a check's title relates to ("cvr", "commercial", "site-survey", ...; "actions"
// when no word matches).
QString healthArea(const QString& title);

// The sheet key of the route's company checklist template.
QString healthTemplateKey(design::ProcurementRoute route);

// The route's built-in standard in display order; empty for an unconfirmed route. Every call
// returns new entries the caller may change.
QList<HealthEntry> healthStandard(design::ProcurementRoute route);

namespace detail {
// The entries of one bundled standard file, parsed once.
const QList<HealthEntry>& bundledHealthStandard(const QString& fileName);
} // namespace detail

} // namespace corvane::milestones
