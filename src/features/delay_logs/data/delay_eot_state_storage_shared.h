#pragma once

// Where a project's delay and extension-of-time document is loaded from and saved to: the shared
// project state of the delay kind (the "delay_eot_states" row, a pending record under the
// signed-in user, and the local copy "corvane.delayEotState.v1.<projectId>"). Saved whole; the
// design review's direct patches to the row are merged in by the shared sync.
//
//     const std::optional<QString> text = co_await loadDelayEotStateJson(projectId);
//     co_await saveDelayEotStateJson(projectId, json::dump(state.toJson()));

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::delay_logs {

// The document's text, none when the project has none: the signed-in user's unsent document
// first (after one push attempt), else the row, else (backend unreachable) the local copy.
QCoro::Task<std::optional<QString>> loadDelayEotStateJson(QString projectId);

// As loadDelayEotStateJson, saying whether the backend answered: when it did not, the text is the
// device's copy (none when the device has none).
struct DelayEotStateLoad {
    std::optional<QString> text;
    bool backendReached = true;
};
QCoro::Task<DelayEotStateLoad> loadDelayEotStateJsonChecked(QString projectId);

// Writes the document as pending and as the local copy, then tries one push. Throws only when the
// text is not JSON or the device cannot store it; an unreachable backend leaves it pending.
QCoro::Task<void> saveDelayEotStateJson(QString projectId, QString document);

// The preferences key that keeps a project's unreadable document.
QString delayEotStateUnreadableKey(const QString& projectId);

// Keeps a stored document that could not be read, before the page saves over it, under
// "corvane.delayEotStateUnreadable.v1.<projectId>". A text kept earlier is never replaced.
QCoro::Task<void> keepUnreadableDelayEotState(QString projectId, QString text);

} // namespace corvane::delay_logs
