#pragma once

#include "core/json/json.h"

namespace corvane {

// Three-way merge of a whole shared document: the changes this device made (from `base` to
// `local`) laid onto `remote`, the newer document someone else saved. Objects merge key by key;
// lists whose elements are all objects with a non-null "id" merge element by element (remote's
// order, elements added locally appended); anywhere else the local value wins. A null base counts
// as an empty object; a member the base lacks is this device's change whatever its value, so a
// field cleared to null on a device that never read the stored document clears it. Values
// compare by their compact JSON text, so the same members in another order are merged member by
// member rather than counted as equal.
//
// Decided, and kept: an id list keeps the remote's order with this device's new elements after
// it, so events added on two devices may end up in another order than either user entered them
// (the delay log's events, for one). The documents print and export the stored order as it is.
//
//     Json merged = mergeSharedProjectChanges(startedFrom, edited, newerOnServer);
Json mergeSharedProjectChanges(const Json& base, const Json& local, const Json& remote);

} // namespace corvane
