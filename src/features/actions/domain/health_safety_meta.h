#pragma once

#include "core/json/json.h"
#include "features/actions/domain/project_action_item.h"

#include <QString>

#include <optional>

// Health-and-safety records: the assessment metadata the site app keeps in a record's client
// journal ("health-safety-meta") and what the record documents read from it.
namespace corvane::actions {

inline const QString kHealthSafetyMetaType = QStringLiteral("health-safety-meta");

// The category, trimmed and lower-cased, is "h&s" (so " h&s " counts, while only the exact "H&S"
// has its own category colour).
bool isHealthSafetyRecord(const ProjectActionItem& item);
// The newest "health-safety-meta" entry of the journal, or none.
std::optional<Json> healthSafetyMetaForAction(const ProjectActionItem& item);
// "assessor_or_reporter", else "inspection_carried_out_by" of the metadata, else the owner name;
// each trimmed and only when not blank. None when all are blank.
std::optional<QString> healthSafetyAssessorForAction(const ProjectActionItem& item);
// The metadata's "score": a whole number without decimals ("87"), any other number with one
// decimal, halves away from zero ("87.46" gives "87.5"); text trimmed as it is. None without
// metadata, without a score, for blank text, and for a list or map, which no score is written as.
std::optional<QString> healthSafetyScoreForAction(const ProjectActionItem& item);

} // namespace corvane::actions
