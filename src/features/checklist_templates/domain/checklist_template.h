#pragma once

// A company's reusable checklist template: the row of `company_checklist_templates` for one
// workspace and sheet key, or, for older design sheets, the items of several rows merged (a value
// whose "_legacy" is true). Items are JSON objects whose keys the owning sheet chooses; only
// "title" (and, in the merge, "kind") are read here.

#include "core/input/checklist_selection.h"
#include "core/json/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane::checklist_templates {

inline const QString kDesignManagementSheet = QStringLiteral("design:management");
inline const QString kDesignTeamRegisterSheet = QStringLiteral("design:team-register");

// A legacy value holding `entries` one after another.
Json legacyTemplate(const Json& entries);
bool isLegacyTemplate(const Json& value);

// `rows` (each with "sheet_key" and "entries") sorted by sheet key, their entries merged by
// kind + ":" + title: a later entry with a known key replaces the earlier one in its place.
Json mergeDesignSheetEntries(Json rows);

// The items of a template value (empty when none or malformed).
QList<Json> templateEntries(const std::optional<Json>& value);
// A stored row's version; none when missing or not an integer.
std::optional<qint64> templateVersion(const Json& row);
// What the picker shows for an item.
QString checklistItemTitle(const Json& entry);

// The items ticked in the apply picker (shared with the design checklist, which sits below this
// feature).
using ChecklistSelection = corvane::ChecklistSelection;

} // namespace corvane::checklist_templates
