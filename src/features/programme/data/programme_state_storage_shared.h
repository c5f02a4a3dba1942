#pragma once

// The one way every feature reads, saves and deletes a project's programme document (planner,
// site app, master programme, reports, dashboard, CVR, labour, delay log). The document lives in
// the project's `programme_states` row (`state_json`), is copied on the device under
// programmeStateCacheKey(), and is saved through the shared project state of kind programme, which
// keeps unsent saves pending and merges them three ways. Documents are passed as JSON text;
// callers decode them.

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::programme {

// "corvane.programmeState.v1." followed by the project id: the device's copy of the document.
QString programmeStateCacheKey(const QString& projectId);

// The signed-in user's unsent document first, else the backend row (5 s), else on any failure the
// device's copy; none when the project has no programme. Never fails for backend reasons.
QCoro::Task<std::optional<QString>> loadProgrammeStateJson(QString projectId);

// As loadProgrammeStateJson, also telling "the backend was not reached and the device has no
// copy" (no text, backendReached false) from "the project has no programme".
struct ProgrammeStateLoad {
    std::optional<QString> text;
    bool backendReached = true;
};
QCoro::Task<ProgrammeStateLoad> loadProgrammeStateJsonChecked(QString projectId);

// The device's copy, without the network; none when absent or the preferences are not open yet.
std::optional<QString> readCachedProgrammeStateJson(const QString& projectId);

// Saves `document` with `baseValue` as the document the edits started from; completes when the
// save and its first push attempt are done. Throws only for text that is not JSON (nothing is
// written then); an offline save stays pending for the background sync.
QCoro::Task<void> saveProgrammeStateJson(QString projectId, QString document,
                                         std::optional<QString> baseValue = std::nullopt);

// Deletes the programme everywhere: settles a pending save first, then deletes the row (5 s),
// then drops the device's copy and the pending record. A failed delete reaches the caller and
// leaves the copy and the pending record in place.
QCoro::Task<void> clearProgrammeStateJson(QString projectId);

} // namespace corvane::programme
