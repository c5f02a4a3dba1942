#pragma once

// Per-project documents that several people and devices edit as one whole JSON document each
// (the programme, the progress report draft, the delay and extension-of-time log, the defects and
// completion workflow), kept working offline.
//
// A save is written to the device first (a pending record under the signed-in user plus a local
// copy of the document), then pushed with a compare-and-set on the row's "updated_at". When
// someone else saved in between, this device's changes (from the document the edits started
// from to the new one) are merged three-way onto the newer remote document. A load prefers the
// signed-in user's own unsent document, else the backend, else the local copy.
//
// Each user on a device has a pending record of their own, so one account's unsent edits are
// never pushed under another account, and a second user's save is neither hidden nor held back
// by the first user's. A record saved while nobody was signed in is taken over by the next user
// who saves or pushes that document.
//
// Uses the process-wide backend client (backend::supabase()) and the preferences store; every
// backend call has a 5 s limit. UI thread only.
//
//     co_await saveSharedProjectState(SharedProjectState::Programme, projectId, json::dump(doc), startedFrom);
//     std::optional<QString> text = co_await loadSharedProjectState(SharedProjectState::Programme, projectId);

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane {

enum class SharedProjectState { Programme, ProgressDraft, Delay, Defects };

// Where a kind lives on the backend and on the device.
struct SharedProjectStateInfo {
    QString name;           // "programme", "progressDraft", "delay", "defects"
    QString table;          // "programme_states", ...
    QString documentColumn; // "state_json", "draft_json", "value"
    QString keyColumn;      // "project_id", or "id" for the defects kind
    QString localKeyPrefix; // "corvane.programmeState.v1.", ...
};

const SharedProjectStateInfo& sharedProjectStateInfo(SharedProjectState kind);
// What the user calls the document: "programme", "progress report draft", "delay log",
// "defects workflow".
QString sharedProjectStateNoun(SharedProjectState kind);
// The kind named `name` ("progressDraft"), none for any other text.
std::optional<SharedProjectState> sharedProjectStateFromName(const QString& name);
// The value of the key column for the project: the project id, or
// "project:<project id>:defects_workflow" for the defects kind.
QString sharedProjectStateRemoteKey(SharedProjectState kind, const QString& projectId);
// The preferences key of the device's newest known document.
QString sharedProjectStateLocalKey(SharedProjectState kind, const QString& projectId);
// The preferences key of the pending record of `userId` (none: saved while signed out).
QString sharedProjectStatePendingKey(SharedProjectState kind, const QString& projectId, const std::optional<QString>& userId);

// Writes the pending record and the local copy, then makes one push attempt and completes when
// it has ended. `baseValue` is the document the edits started from; when this user already has
// unsent edits, the base they started from is kept and `baseValue` is ignored; without either,
// the current local copy is the base. A document that is not valid JSON throws (std::runtime_error)
// and nothing is written. Push failures are not reported: the record stays pending.
QCoro::Task<void> saveSharedProjectState(SharedProjectState kind, QString projectId, QString document,
                                         std::optional<QString> baseValue = std::nullopt);

// As saveSharedProjectState, for a document that must be on the backend when the call returns:
// when the push does not land, the device is put back as it was before the call (earlier unsent
// edits still pending, the local copy as it was) and the push's failure is thrown. A push that a
// rule of the backend refuses (23514, the defects workflow's completion rule) is never kept
// pending, by either function: its edits are dropped and the device holds the backend's document.
QCoro::Task<void> saveSharedProjectStateNow(SharedProjectState kind, QString projectId, QString document,
                                            std::optional<QString> baseValue = std::nullopt);

// An unsent document a rule of the backend refused when it was pushed with no save waiting for
// it (a background push, or one before a load), so it was dropped: the user must be told.
struct DroppedProjectState {
    SharedProjectState kind;
    QString projectId;
    QString message; // the backend's words
};
// The documents dropped that way since the last call, oldest first (one per document: the latest).
// A refusal thrown to a waiting saveSharedProjectStateNow is not among them.
QList<DroppedProjectState> takeDroppedProjectStates();

// The document text, or none when the project has none. The signed-in user's unsent document
// is pushed first and returned when it still cannot be; a failed read returns the local copy.
QCoro::Task<std::optional<QString>> loadSharedProjectState(SharedProjectState kind, QString projectId);

// Where a load's document came from. A load that could not reach the backend and found no copy on
// the device says DeviceCopy with no text: "not known here", which is not "the project has none".
enum class SharedProjectStateSource { Unsent, Backend, DeviceCopy };
struct SharedProjectStateLoad {
    std::optional<QString> text;
    SharedProjectStateSource source = SharedProjectStateSource::Backend;
    bool backendReached() const { return source != SharedProjectStateSource::DeviceCopy; }
};

// As loadSharedProjectState, saying where the document came from.
QCoro::Task<SharedProjectStateLoad> loadSharedProjectStateFrom(SharedProjectState kind, QString projectId);

// The signed-in user's unsent document (or one saved while signed out), none otherwise.
std::optional<QString> pendingProjectStateValue(SharedProjectState kind, const QString& projectId);

// A document saved on this device and not yet on the backend.
struct PendingProjectState {
    SharedProjectState kind;
    QString projectId;
};
// The signed-in user's unsent documents (and those saved while signed out), in key order.
QList<PendingProjectState> pendingProjectStates();
// The unsent documents that a later push landed since the last call, oldest first: not those the
// push of the save that made them landed, which the saving page reports itself.
QList<PendingProjectState> takeSentProjectStates();

// Told when the unsent documents on this device change, and when one kept earlier was sent (then
// takeSentProjectStates holds it). UI thread only.
class ProjectStateEvents : public QObject {
    Q_OBJECT

public:
    static ProjectStateEvents& instance();

signals:
    void pendingChanged();
    void sentLater();
};

// Pushes the signed-in user's pending record of the document, one push per document at a time:
// a call made while a push runs waits for it and then pushes again when something is still
// pending. Never throws for backend failures.
QCoro::Task<void> syncSharedProjectState(SharedProjectState kind, QString projectId);

// The background pass over pending records: of the signed-in user's pending documents (and those
// saved while signed out) whose project belongs to `workspaceId`, pushes the first 3, one after
// another. Records of other workspaces, deleted projects and other users are left alone. Errors
// end the pass silently. Called by the project data sync on every background tick.
QCoro::Task<void> syncPendingProjectStates(QString workspaceId);

// An unsent record on the device that can never be pushed (it is not a record, or its document
// is not JSON). Saves, pushes and loads move such a record out of their way and keep it here,
// whole, with the reason, rather than overwrite or drop it.
struct SetAsideProjectState {
    SharedProjectState kind;
    QString projectId;
    QString text;   // the record as it was stored
    QString reason; // "Its document is not valid JSON.", ...
    QString setAsideAt;
};
// Every record set aside on this device, oldest key first.
QList<SetAsideProjectState> setAsideProjectStates();

// Removes every pending programme record of the project on this device (the programme was
// cleared after its final push).
QCoro::Task<void> clearPendingProjectState(QString projectId);

} // namespace corvane
