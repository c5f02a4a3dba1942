#pragma once

#include "features/programme/domain/planner_item.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// Recognising the row that marks the start on site, by its wording.
namespace corvane::programme {

// Trimmed, lower-cased, "&" as "and", every run of characters other than a-z and 0-9 one blank.
QString normaliseAnchorText(const QString& text);
// "Start on Site", "SOS", "Site Set-Up", "Take Possession" and the other start-on-site wordings.
bool isStartOnSiteName(const QString& text);
// "Construction Phase", "Main Contract Works" and the other wordings of the construction phase.
bool isConstructionPhaseName(const QString& text);

// By row order: the first row with a start-on-site name, else the first summary row with a
// construction-phase name; none otherwise.
std::optional<int> suggestStartOnSiteAnchorId(const QList<PlannerItem>& rows);

// The start-on-site date found from the rows' wording: the first start-on-site row by order,
// else the earliest row of a construction-phase section, else the earliest row; none when every
// row is a section.
std::optional<QDate> programmeAnchorDate(const QList<PlannerItem>& rows);

} // namespace corvane::programme
