#pragma once

// The small texts and colours every view of a master programme row shares (the table, the bar
// chart, the resource plan and the master programme PDF), so each shows a row the same way.

#include "features/master_programme/domain/site_manager_cover_period.h"
#include "features/projects/domain/project_status.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::master_programme {

class MasterProgrammeProjectRow;

// "LIVE" for active, "ON HOLD" for on hold, otherwise the status label in capitals.
QString statusLabel(projects::ProjectStatus status);

// Without periods the project's site manager (trimmed), or "Not assigned"; with one name that
// name; with several "Split • " and the names in order of first appearance joined by " / ".
QString siteManagerCellLabel(const MasterProgrammeProjectRow& row, const QList<SiteManagerCoverPeriod>& periods);

// The trimmed name, or "Not assigned".
QString ganttSiteManagerLabel(const std::optional<QString>& name);

// "on programme", "3 days ahead", "1 day behind".
QString ganttDayVarianceLabel(int days);

QDate clampGanttDate(const QDate& date, const QDate& min, const QDate& max);

// ARGB of one of twelve colours picked by a hash of the trimmed, lower-cased name (its UTF-16
// units), so a person has the same colour everywhere; slate for a blank name.
quint32 siteManagerGanttColor(const QString& name);

} // namespace corvane::master_programme
