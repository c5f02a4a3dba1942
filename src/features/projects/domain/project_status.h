#pragma once

#include "core/time/date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane::projects {

// In register sort order; the order is relied upon.
enum class ProjectStatus { Planned, Active, DefectsPeriod, OnHold, Completed };

QList<ProjectStatus> allProjectStatuses();
// What screens show: "Pre-start", "Active", "Defects Period", "On-Hold", "Completed".
QString projectStatusLabel(ProjectStatus status);
// What every writer puts into projects.status: "Planned" for planned, else the label.
QString projectStatusStoredText(ProjectStatus status);
// The value's own name ("planned", "defectsPeriod", …), for keys kept on the device.
QString projectStatusName(ProjectStatus status);
// ARGB fill of the status pill.
quint32 projectStatusColour(ProjectStatus status);

// Reads stored texts of any age and from any device tolerantly; unknown texts are planned.
ProjectStatus projectStatusFromDatabase(const std::optional<QString>& stored);

// A planned project becomes active once its start day has come, unless someone set it back to
// planned by hand on or after that day. Today comes from the process clock.
ProjectStatus alignedToStartDate(ProjectStatus status, const std::optional<DateTime>& startDate,
                                 const std::optional<DateTime>& manuallyChangedAt = std::nullopt);

} // namespace corvane::projects
