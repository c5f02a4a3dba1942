#pragma once

#include "core/json/json.h"
#include "features/actions/domain/project_action_item.h"

#include <QString>

// Edit baselines and the field merge of site records. A record remembers fingerprints of the
// values its edit started from; when someone else saved first, only the fields changed locally
// are laid onto the newer row. All functions are pure.
namespace corvane::actions {

// The compact JSON text of the value with object keys sorted (by UTF-16 code units) at every
// depth; lists keep their order.
QString actionValueFingerprint(const Json& value);

// SHA-256, as 64 lower-case hexadecimal characters, of the UTF-8 of actionValueFingerprint().
QString actionFieldHash(const Json& value);

// The baseline of a database form: every key -> its field hash; for "photo_urls" and "tags" one
// "@photo_urls:<hash>" / "@tags:<hash>" -> "1" per member; for each metadata entry of
// "client_journal" one "@meta:<type>:<key>" -> hash per key (a later entry of a type wins).
ActionFieldHashes captureActionBaseline(const Json& databaseForm);

// Equal database forms, key order inside objects aside; ids, times and baselines take no part.
bool sameActionContent(const ProjectActionItem& a, const ProjectActionItem& b);

// The latest row with the local record's changes laid onto it. A field counts as changed when
// the local baseline has it and its hash differs (without a baseline: a fixed set of 17 editable
// fields). Changed lists and the journal are merged by membership; metadata entries key by key.
// The result carries the latest record's id and times, baseUpdatedAt = latest.updatedAt and a
// baseline of the latest row, so comparing it with its baseline shows exactly the local changes.
ProjectActionItem rebaseActionChanges(const ProjectActionItem& latest, const ProjectActionItem& local);

} // namespace corvane::actions
