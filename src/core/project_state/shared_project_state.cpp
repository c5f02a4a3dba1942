/*
 * Lets shared project documents be edited offline and sent later. A save writes a pending record
 * (the document, the base it was edited from, its user) and the device copy to the app settings,
 * then pushes: the backend row is read, the edits are merged onto it and the result is written
 * only if the row has not changed since. Loading pushes unsent edits first and then refreshes the
 * device copy. Running pushes, their failures, and the lists of dropped and sent documents are
 * process-wide and in memory, so they end with the process, while pending records survive it.
 */
#include "core/project_state/shared_project_state.h"

#include "core/async/shared_future.h"
#include "core/backend/backend_error.h"
#include "core/backend/refused_for_good.h"
#include "core/backend/supabase_client.h"
#include "core/json/json.h"
#include "core/project_state/shared_project_merge.h"
#include "core/storage/app_preferences.h"
#include "core/time/clock.h"

#include <QDebug>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <utility>

namespace corvane {

namespace {

using namespace std::chrono_literals;

constexpr auto kBackendLimit = 5s;
// How often one push starts over after being overtaken; after the last round the record simply
// stays pending.
constexpr int kPushRounds = 3;
// How many documents one syncPendingProjectStates pass pushes; the rest wait for a later pass.
constexpr int kPerPass = 3;

// What follows the prefix is the kind's name, the project id and perhaps the user id, joined by
// dots. Readers split at the dots, so none of the parts may contain one.
const QString& pendingPrefix() {
    static const QString prefix = QStringLiteral("corvane.pendingProjectState.v1.");
    return prefix;
}

// The rows must stand in the order of the enum, because the code casts between enum value and
// index both ways. The names are part of stored pending keys, so renaming one hides the records
// saved under it.
const std::array<SharedProjectStateInfo, 4>& kinds() {
    static const std::array<SharedProjectStateInfo, 4> all{{
        {QStringLiteral("programme"), QStringLiteral("programme_states"), QStringLiteral("state_json"),
         QStringLiteral("project_id"), QStringLiteral("corvane.programmeState.v1.")},
        {QStringLiteral("progressDraft"), QStringLiteral("progress_report_drafts"), QStringLiteral("draft_json"),
         QStringLiteral("project_id"), QStringLiteral("corvane.progressReportDraft.v1.")},
        {QStringLiteral("delay"), QStringLiteral("delay_eot_states"), QStringLiteral("state_json"),
         QStringLiteral("project_id"), QStringLiteral("corvane.delayEotState.v1.")},
        {QStringLiteral("defects"), QStringLiteral("app_settings"), QStringLiteral("value"),
         QStringLiteral("id"), QStringLiteral("corvane.defectsWorkflow.v1.")},
    }};
    return all;
}

// A pending record was written or removed: the waiting strip counts them.
void pendingChanged() {
    emit ProjectStateEvents::instance().pendingChanged();
}

// None without a backend client as well as without a session; pending keys then carry no user
// part.
std::optional<QString> signedInUserId() {
    if (!backend::hasSupabase()) {
        return std::nullopt;
    }
    const auto& session = backend::supabase().auth().currentSession();
    if (!session || session->user.id.isEmpty()) {
        return std::nullopt;
    }
    return session->user.id;
}

struct PendingRecord {
    QString key;
    QString text; // the record as stored, to tell whether a save arrived meanwhile
    QString value;
    Json base;    // the base document's text (a JSON string) or null
    // None for a save made while nobody was signed in.
    std::optional<QString> user;
};

const QString& setAsidePrefix() {
    static const QString prefix = QStringLiteral("corvane.setAsideProjectState.v1.");
    return prefix;
}

// Why a stored pending record can never be pushed; none when it can.
std::optional<QString> unreadableReason(const QString& text) {
    const Json decoded = json::tryParse(text.toUtf8());
    if (decoded.is_discarded() || !decoded.is_object()) {
        return QStringLiteral("The record is not a JSON object.");
    }
    const Json& value = json::member(decoded, "value");
    // The document is JSON text inside a JSON string and is parsed a second time here: a value of
    // "[1]" as a string passes, while the array [1] itself is refused.
    if (!value.is_string() || json::tryParse(QByteArray::fromStdString(value.get<std::string>())).is_discarded()) {
        return QStringLiteral("Its document is not valid JSON.");
    }
    return std::nullopt;
}

// An unreadable record looks the same as a missing one, so the save, load and push paths run
// setAsideUnreadablePending before relying on this.
std::optional<PendingRecord> readRecord(const QString& key) {
    const std::optional<QString> text = readAppSetting(key);
    if (!text || unreadableReason(*text)) {
        return std::nullopt;
    }
    const Json decoded = json::tryParse(text->toUtf8());
    PendingRecord record;
    record.key = key;
    record.text = *text;
    record.value = json::text(json::member(decoded, "value")).value_or(QString());
    const Json& base = json::member(decoded, "base");
    record.base = base.is_string() ? base : Json();
    const Json& user = json::member(decoded, "user");
    if (user.is_string()) {
        record.user = json::toQString(user.get<std::string>());
    }
    return record;
}

// The record `userId` works on: their own, else one saved while nobody was signed in.
std::optional<PendingRecord> pendingFor(SharedProjectState kind, const QString& projectId, const std::optional<QString>& userId) {
    if (userId) {
        if (auto own = readRecord(sharedProjectStatePendingKey(kind, projectId, userId))) {
            return own;
        }
    }
    auto unowned = readRecord(sharedProjectStatePendingKey(kind, projectId, std::nullopt));
    // A record under the key without a user may still name one; it is then given to that user
    // alone, and to nobody while signed out.
    if (unowned && unowned->user && unowned->user != userId) {
        return std::nullopt;
    }
    return unowned;
}

// Moves pending records of the document that can never be pushed (`userId`'s own and the one
// saved while signed out) out of the way, kept whole with the reason: a new save would otherwise
// overwrite them and a push would fail on them for ever.
QCoro::Task<void> setAsideUnreadablePending(SharedProjectState kind, QString projectId, std::optional<QString> userId) {
    QStringList keys{sharedProjectStatePendingKey(kind, projectId, std::nullopt)};
    if (userId) {
        keys.prepend(sharedProjectStatePendingKey(kind, projectId, userId));
    }
    for (const QString& key : keys) {
        const std::optional<QString> text = readAppSetting(key);
        if (!text) {
            continue;
        }
        const std::optional<QString> reason = unreadableReason(*text);
        if (!reason) {
            continue;
        }
        const DateTime now = Clock::instance().nowUtc();
        Json kept = Json::object();
        kept["kind"] = sharedProjectStateInfo(kind).name.toStdString();
        kept["project_id"] = projectId.toStdString();
        kept["text"] = text->toStdString();
        kept["reason"] = reason->toStdString();
        kept["set_aside_at"] = now.toUtcIsoString().toStdString();
        // The pending key programme.p1.u1 becomes programme.p1.u1@ plus the time in microseconds
        // under the other prefix, so setting the same document aside again later does not replace
        // the earlier copy.
        const QString asideKey =
            setAsidePrefix() + key.mid(pendingPrefix().size()) + QLatin1Char('@') + QString::number(now.microsecondsSinceEpoch());
        qWarning().noquote() << "An unsent" << sharedProjectStateInfo(kind).name << "document of project" << projectId
                             << "could not be read and was set aside:" << *reason;
        // Written before the pending record is removed: an interruption between the two leaves two
        // copies rather than none.
        co_await writeAppSetting(asideKey, json::dump(kept));
        co_await removeAppSetting(key);
        pendingChanged();
    }
}

// The remote document as JSON: text holding JSON is decoded.
Json remoteDocument(const Json& stored) {
    if (stored.is_string()) {
        return json::parse(json::toQString(stored.get<std::string>()));
    }
    return stored;
}

// Reads at most one row. Without a match the answer is not an object, which callers take as no
// stored document.
backend::TableQuery rowQuery(SharedProjectState kind, const QString& projectId, const QString& columns) {
    const SharedProjectStateInfo& info = sharedProjectStateInfo(kind);
    backend::TableQuery query = backend::supabase().from(info.table);
    query.select(columns).eq(info.keyColumn, sharedProjectStateRemoteKey(kind, projectId)).limit(1).maybeSingle().timeout(kBackendLimit);
    return query;
}

// Done: there was nothing this round could send. Landed: the backend holds the document and the
// pending record is gone. Again: the row or the record changed during the round, so the work must
// be repeated on fresh data.
enum class RoundOutcome { Done, Landed, Again };

// A refusal by one of the backend's rules about the document itself (the completion rule of the
// defects workflow): no later attempt lands it.
bool refusedByRule(const std::exception& failure) {
    const auto* refusal = dynamic_cast<const backend::BackendError*>(&failure);
    // Both conditions must hold. Other refusals, even lasting ones, keep the record pending,
    // because dropping it discards the user's edits.
    return refusal && backend::refusedForGood(failure) && refusal->code() == QLatin1String("23514");
}

// One attempt to land the pending record: read the record, read the row, merge, write, then clear
// the record if it is still the one that was read. Each await lets other code run, so whatever was
// read before one is checked again before it is relied on. Failures leave as exceptions, for
// pushRounds to sort.
QCoro::Task<RoundOutcome> pushRound(SharedProjectState kind, QString projectId, std::optional<QString> userId) {
    // Must come first: pendingFor does not see an unreadable record, and the round would end as
    // Done with it still in place.
    co_await setAsideUnreadablePending(kind, projectId, userId);
    const std::optional<PendingRecord> record = pendingFor(kind, projectId, userId);
    // A record that names another user is not sent under this account.
    if (!record || (record->user && record->user != userId)) {
        co_return RoundOutcome::Done;
    }
    const SharedProjectStateInfo& info = sharedProjectStateInfo(kind);
    const QString remoteKey = sharedProjectStateRemoteKey(kind, projectId);
    const QString localKey = sharedProjectStateLocalKey(kind, projectId);
    // updated_at is read together with the document because it is the token the update below is
    // tied to.
    const Json row = co_await rowQuery(kind, projectId, info.documentColumn + QStringLiteral(",updated_at")).execute();

    const Json local = json::parse(record->value);
    // A base that does not read (the copy of a stored document that was no JSON) is no base: this
    // device's document is laid onto the stored one whole, rather than never sent.
    Json base = record->base.is_string() ? json::tryParse(QByteArray::fromStdString(record->base.get<std::string>())) : Json();
    if (base.is_discarded()) {
        base = Json();
    }
    const bool hasRow = row.is_object();
    const Json remote = hasRow ? remoteDocument(json::member(row, info.documentColumn.toStdString())) : Json();
    // Without a row the document goes in whole. Otherwise only this device's changes are laid on:
    // base {a:1, b:1}, local {a:2, b:1} and remote {a:1, b:3} give {a:2, b:3}.
    const Json document = hasRow ? mergeSharedProjectChanges(base, local, remote) : local;
    const QString now = Clock::instance().nowUtc().toUtcIsoString();
    const Json columns = {{info.keyColumn.toStdString(), remoteKey.toStdString()},
                          {info.documentColumn.toStdString(), document},
                          {"updated_at", now.toStdString()}};

    std::exception_ptr refusal;
    bool overtaken = false;
    try {
        // When the merge gives exactly what the backend already holds, no request is sent and the
        // record still counts as landed.
        if (!hasRow) {
            co_await backend::supabase().from(info.table).insert(columns).timeout(kBackendLimit).execute();
        } else if (json::dump(remote) != json::dump(document)) {
            const Json& token = json::member(row, "updated_at");
            // Done clears nothing, so the record stays pending.
            if (!token.is_string()) {
                co_return RoundOutcome::Done; // a row without a token is never overwritten
            }
            backend::TableQuery update = backend::supabase().from(info.table);
            // The filter on updated_at makes this a compare-and-swap: if the row was written after
            // it was read, the update matches nothing. The select makes the backend return the
            // rows it changed, so an empty list means overtaken.
            update.update(columns)
                .eq(info.keyColumn, remoteKey)
                .eq(QStringLiteral("updated_at"), json::toQString(token.get<std::string>()))
                .select(info.keyColumn)
                .timeout(kBackendLimit);
            const Json updated = co_await update.execute();
            overtaken = !updated.is_array() || updated.empty();
        }
    } catch (const std::exception& failure) {
        if (!refusedByRule(failure)) {
            throw;
        }
        // Kept for later because the clean-up has to co_await, which a handler does not allow.
        refusal = std::current_exception();
    }
    if (refusal) {
        // Sending it again can never land: the edits go, the device holds the backend's document
        // again, and the refusal goes to whoever waits for this push.
        if (hasRow) {
            co_await writeAppSetting(localKey, json::dump(remote));
        } else {
            // The backend has no row, so the matching state of the device is no copy at all.
            co_await removeAppSetting(localKey);
        }
        co_await removeAppSetting(record->key);
        pendingChanged();
        std::rethrow_exception(refusal);
    }
    if (overtaken) {
        co_return RoundOutcome::Again; // someone saved in between
    }

    // Compares with the text read at the start of the round. Removing a record that was rewritten
    // meanwhile would lose the newer edits; the next round sends them instead. If the record was
    // removed meanwhile, the next round finds nothing and ends as Done.
    if (readAppSetting(record->key) != record->text) {
        co_return RoundOutcome::Again; // a save arrived during the round
    }
    // The merged document, with the changes made elsewhere, becomes the device copy. The record
    // goes after it, so an interruption leaves a record that can be pushed again.
    co_await writeAppSetting(localKey, json::dump(document));
    co_await removeAppSetting(record->key);
    pendingChanged();
    co_return RoundOutcome::Landed;
}

// The failure that ended the latest push of each pending key, kept until the next push of it
// starts: saveSharedProjectStateNow reports it.
QHash<QString, std::exception_ptr>& lastPushFailures() {
    static QHash<QString, std::exception_ptr> failures;
    return failures;
}

// Documents a rule refused and the pushes dropped, keyed by pending key, until someone takes them
// to tell the user (or a waiting save throws the refusal itself).
QHash<QString, DroppedProjectState>& droppedStates() {
    static QHash<QString, DroppedProjectState> dropped;
    return dropped;
}

// The hash has no order, so this list keeps the order of the refusals. Both hold the same keys and
// must be changed together.
QList<QString>& droppedOrder() {
    static QList<QString> order;
    return order;
}

void forgetDropped(const QString& key) {
    droppedStates().remove(key);
    droppedOrder().removeAll(key);
}

// Filled when an announced push lands and emptied by takeSentProjectStates.
QList<PendingProjectState>& sentLaterStates() {
    static QList<PendingProjectState> sent;
    return sent;
}

// `announce`: the record was kept on the device earlier, so its landing is news to the user.
QCoro::Task<void> pushRounds(SharedProjectState kind, QString projectId, std::optional<QString> userId, bool announce) {
    // Built from the user doing the push, not taken from the record: the failure of a signed-out
    // save pushed by u1 is filed under u1's key, where saveSharedProjectStateNow looks for it.
    const QString key = sharedProjectStatePendingKey(kind, projectId, userId);
    // Otherwise the failure of an earlier push would be taken for the outcome of this one.
    lastPushFailures().remove(key);
    // Only Again goes round once more. When the last round is overtaken too, the loop ends with
    // the record pending and no failure noted, a case saveSharedProjectStateNow turns into its own
    // error.
    for (int round = 0; round < kPushRounds; ++round) {
        RoundOutcome outcome = RoundOutcome::Done;
        try {
            outcome = co_await pushRound(kind, projectId, userId);
        } catch (const std::exception& failure) {
            if (refusedByRule(failure)) {
                qWarning().noquote() << "The backend refused the" << sharedProjectStateInfo(kind).name << "document of project"
                                     << projectId << "and it was dropped:" << failure.what();
                const auto* refusal = dynamic_cast<const backend::BackendError*>(&failure);
                // A document refused twice before anyone asked is listed once, with the latest
                // message and at its latest place.
                forgetDropped(key);
                droppedStates().insert(key, DroppedProjectState{kind, projectId, refusal ? refusal->message() : QString::fromUtf8(failure.what())});
                droppedOrder().append(key);
            }
            // Failures are filed here rather than thrown, so awaiting a push succeeds even when
            // the backend could not be reached.
            lastPushFailures().insert(key, std::current_exception());
            co_return; // anything but a refusal stays pending for a later attempt
        }
        if (outcome == RoundOutcome::Landed && announce) {
            sentLaterStates().append(PendingProjectState{kind, projectId});
            emit ProjectStateEvents::instance().sentLater();
        }
        if (outcome != RoundOutcome::Again) {
            co_return;
        }
    }
}

// The id tells a push from a later one stored under the same key, so that a finished push removes
// only its own entry.
struct InFlight {
    quint64 id = 0;
    SharedFuture<void> push;
};

// Keyed by pending key, which limits a document to one running push for each user.
QHash<QString, InFlight>& inFlight() {
    static QHash<QString, InFlight> pushes;
    return pushes;
}

// The stored keys that start with `prefix`; the store hands them over unordered, and sorting keeps
// passes and lists repeatable.
QStringList sortedKeysStartingWith(const QString& prefix) {
    QStringList keys;
    for (const QString& key : appSettingKeys()) {
        if (key.startsWith(prefix)) {
            keys << key;
        }
    }
    keys.sort();
    return keys;
}

struct PendingEntry {
    SharedProjectState kind;
    QString projectId;
};

QCoro::Task<void> pushPending(SharedProjectState kind, QString projectId, bool announce);

} // namespace

const SharedProjectStateInfo& sharedProjectStateInfo(SharedProjectState kind) {
    // at() throws for a value outside the table instead of reading past it.
    return kinds().at(static_cast<std::size_t>(kind));
}

std::optional<SharedProjectState> sharedProjectStateFromName(const QString& name) {
    for (std::size_t i = 0; i < kinds().size(); ++i) {
        if (kinds()[i].name == name) {
            return static_cast<SharedProjectState>(i);
        }
    }
    return std::nullopt;
}

// Wording for people, unlike the stored name: "progress report draft" here, "progressDraft" in the
// keys.
QString sharedProjectStateNoun(SharedProjectState kind) {
    switch (kind) {
    case SharedProjectState::Programme: return QStringLiteral("programme");
    case SharedProjectState::ProgressDraft: return QStringLiteral("progress report draft");
    case SharedProjectState::Delay: return QStringLiteral("delay log");
    case SharedProjectState::Defects: return QStringLiteral("defects workflow");
    }
    return {};
}

ProjectStateEvents& ProjectStateEvents::instance() {
    static ProjectStateEvents events;
    return events;
}

// Lists the documents the current user has unsent edits for, each once, even when both an own and
// a signed-out record exist.
QList<PendingProjectState> pendingProjectStates() {
    const QStringList keys = sortedKeysStartingWith(pendingPrefix());
    const std::optional<QString> userId = signedInUserId();
    QList<PendingProjectState> pending;
    QSet<QString> seen;
    for (const QString& key : keys) {
        const QStringList parts = key.mid(pendingPrefix().size()).split(QLatin1Char('.'));
        // The key programme.p1.u1 gives three parts and programme.p1 two; anything else is not a
        // key this code writes.
        if (parts.size() < 2 || parts.size() > 3 || parts[1].isEmpty()) {
            continue;
        }
        const auto kind = sharedProjectStateFromName(parts[0]);
        // pendingFor reads the record itself, so unreadable records and those of other users are
        // left out.
        if (!kind || seen.contains(parts[0] + QLatin1Char('.') + parts[1]) || !pendingFor(*kind, parts[1], userId)) {
            continue;
        }
        seen.insert(parts[0] + QLatin1Char('.') + parts[1]);
        pending.append(PendingProjectState{*kind, parts[1]});
    }
    return pending;
}

QList<PendingProjectState> takeSentProjectStates() {
    // Leaves the list empty, so each landing is handed out once.
    return std::exchange(sentLaterStates(), {});
}

QString sharedProjectStateRemoteKey(SharedProjectState kind, const QString& projectId) {
    if (kind == SharedProjectState::Defects) {
        // Project p1 gives project:p1:defects_workflow, as this kind is keyed by the table's id
        // column rather than by a project id.
        return QStringLiteral("project:") + projectId + QStringLiteral(":defects_workflow");
    }
    return projectId;
}

QString sharedProjectStateLocalKey(SharedProjectState kind, const QString& projectId) {
    return sharedProjectStateInfo(kind).localKeyPrefix + projectId;
}

// For project p1 the key ends in programme.p1 when signed out and in programme.p1.u1 for user u1,
// so the edits of several users on one device stay apart.
QString sharedProjectStatePendingKey(SharedProjectState kind, const QString& projectId, const std::optional<QString>& userId) {
    QString key = pendingPrefix() + sharedProjectStateInfo(kind).name + QLatin1Char('.') + projectId;
    if (userId) {
        key += QLatin1Char('.') + *userId;
    }
    return key;
}

std::optional<QString> pendingProjectStateValue(SharedProjectState kind, const QString& projectId) {
    const auto record = pendingFor(kind, projectId, signedInUserId());
    if (!record) {
        return std::nullopt;
    }
    return record->value;
}

// Records the edit on the device, then tries to push it. An invalid document throws; a push that
// fails does not, and leaves the record for a later attempt. Callers that must know the outcome
// use saveSharedProjectStateNow.
QCoro::Task<void> saveSharedProjectState(SharedProjectState kind, QString projectId, QString document, std::optional<QString> baseValue) {
    json::parse(document); // an invalid document fails before anything is written
    const std::optional<QString> userId = signedInUserId();
    co_await setAsideUnreadablePending(kind, projectId, userId);
    const std::optional<PendingRecord> held = pendingFor(kind, projectId, userId);
    const QString localKey = sharedProjectStateLocalKey(kind, projectId);

    Json base;
    if (held) {
        // The base of unsent edits is kept, whatever base the caller gives. If E1 was edited from
        // B and E2 from E1, merging E2 against B carries the changes of both; against E1, those of
        // the first would count as already sent.
        base = held->base;
    } else if (baseValue) {
        base = baseValue->toStdString();
    } else if (const auto copy = readAppSetting(localKey)) {
        // The device copy is the last resort, read before it is overwritten below. With no copy
        // either, the base stays null and the whole document counts as this device's change.
        base = copy->toStdString();
    }
    // A signed-out record without a user passes to whoever is signed in now.
    const std::optional<QString> owner = held && held->user ? held->user : userId;
    Json record = Json::object();
    record["value"] = document.toStdString();
    record["base"] = base;
    record["user"] = owner ? Json(owner->toStdString()) : Json();

    const QString key = sharedProjectStatePendingKey(kind, projectId, owner);
    // Written before the old record is removed and before the device copy changes, so an
    // interruption does not lose the edit.
    co_await writeAppSetting(key, json::dump(record));
    if (held && held->key != key) {
        co_await removeAppSetting(held->key); // taken over from a signed-out save
    }
    pendingChanged();
    co_await writeAppSetting(localKey, document);
    // Edits kept earlier that this push lands are news; this save's own are the page's to report.
    co_await pushPending(kind, projectId, held.has_value());
}

// Saves and waits for the outcome: it returns when the document landed or a later save replaced
// it, and otherwise undoes the save and throws. To undo it, the earlier record and device copy are
// read before the save overwrites them.
QCoro::Task<void> saveSharedProjectStateNow(SharedProjectState kind, QString projectId, QString document,
                                            std::optional<QString> baseValue) {
    json::parse(document);
    const std::optional<QString> userId = signedInUserId();
    // Set aside before `held` is read: an unreadable record is kept there, never put back.
    co_await setAsideUnreadablePending(kind, projectId, userId);
    const std::optional<PendingRecord> held = pendingFor(kind, projectId, userId);
    const QString localKey = sharedProjectStateLocalKey(kind, projectId);
    const std::optional<QString> localBefore = readAppSetting(localKey);

    co_await saveSharedProjectState(kind, projectId, document, baseValue);
    const std::optional<PendingRecord> left = pendingFor(kind, projectId, userId);
    // saveSharedProjectState does not throw for a failed push, so the outcome is read from the
    // failure noted under this user's key.
    const std::exception_ptr failure = lastPushFailures().value(sharedProjectStatePendingKey(kind, projectId, userId));
    // Both are needed: after a refusal by a rule the record is gone as well, and only the failure
    // tells it from a landing.
    if (!left && !failure) {
        co_return; // landed
    }
    if (left && left->value != document) {
        co_return; // a later save holds the device's document now and is pushed in its turn
    }
    // Put the device back as it was before this save: earlier unsent edits stay pending as they
    // were, and this document is not left to be pushed later.
    if (left) {
        co_await removeAppSetting(left->key);
    }
    if (held) {
        // The exact old text goes back under its old key, which may be the signed-out one this
        // save had taken over.
        co_await writeAppSetting(held->key, held->text);
    }
    pendingChanged();
    if (localBefore) {
        // After a refusal this also replaces the copy that pushRound wrote from the backend's
        // document.
        co_await writeAppSetting(localKey, *localBefore);
    } else {
        co_await removeAppSetting(localKey);
    }
    if (failure) {
        // The caller is told by the throw: the refusal is no background one to report again.
        forgetDropped(sharedProjectStatePendingKey(kind, projectId, userId));
        std::rethrow_exception(failure);
    }
    // Reached when the record is left without a failure, as after every round was overtaken.
    throw std::runtime_error("The document could not be saved: it was changed elsewhere while it was sent.");
}

// Hands out the refused documents, earliest refusal first, and forgets them, so each is reported
// once.
QList<DroppedProjectState> takeDroppedProjectStates() {
    QList<DroppedProjectState> taken;
    for (const QString& key : droppedOrder()) {
        taken.append(droppedStates().value(key));
    }
    droppedOrder().clear();
    droppedStates().clear();
    return taken;
}

QCoro::Task<std::optional<QString>> loadSharedProjectState(SharedProjectState kind, QString projectId) {
    QCoro::Task<SharedProjectStateLoad> loading = loadSharedProjectStateFrom(kind, std::move(projectId));
    const SharedProjectStateLoad loaded = co_await std::move(loading);
    co_return loaded.text;
}

// Unsent edits come before the backend's document, and the device copy is used only when the
// backend cannot be read. The source in the result tells the caller which of the three it got.
QCoro::Task<SharedProjectStateLoad> loadSharedProjectStateFrom(SharedProjectState kind, QString projectId) {
    co_await setAsideUnreadablePending(kind, projectId, signedInUserId());
    if (pendingProjectStateValue(kind, projectId)) {
        co_await syncSharedProjectState(kind, projectId);
        // Asked again after the push: if the edits are still unsent, they are returned rather than
        // hidden behind the older stored document.
        if (auto unsent = pendingProjectStateValue(kind, projectId)) {
            co_return SharedProjectStateLoad{unsent, SharedProjectStateSource::Unsent};
        }
    }
    const SharedProjectStateInfo& info = sharedProjectStateInfo(kind);
    const QString localKey = sharedProjectStateLocalKey(kind, projectId);
    Json row;
    try {
        if (!backend::hasSupabase()) {
            throw std::runtime_error("No backend client");
        }
        row = co_await rowQuery(kind, projectId, info.documentColumn).execute();
    } catch (const std::exception&) {
        // Any failure ends here, a timeout or a missing client included. The copy may be absent,
        // in which case the text is none.
        co_return SharedProjectStateLoad{readAppSetting(localKey), SharedProjectStateSource::DeviceCopy};
    }
    const Json& stored = json::member(row, info.documentColumn.toStdString());
    // The backend answered that it has no document, so the device copy goes too; otherwise a later
    // offline load would bring it back.
    if (stored.is_null()) {
        co_await removeAppSetting(localKey);
        co_return SharedProjectStateLoad{std::nullopt, SharedProjectStateSource::Backend};
    }
    // Stored text is passed on as it is, without a check that it is JSON; a stored JSON value is
    // turned into text.
    const QString text = stored.is_string() ? json::toQString(stored.get<std::string>()) : json::dump(stored);
    co_await writeAppSetting(localKey, text);
    co_return SharedProjectStateLoad{text, SharedProjectStateSource::Backend};
}

QCoro::Task<void> syncSharedProjectState(SharedProjectState kind, QString projectId) {
    // Edits sent this way were kept on the device earlier, so their landing is announced.
    return pushPending(kind, std::move(projectId), true);
}

namespace {

// Pushes the pending record, one push per document at a time (see syncSharedProjectState).
QCoro::Task<void> pushPending(SharedProjectState kind, QString projectId, bool announce) {
    const std::optional<QString> userId = signedInUserId();
    const QString key = sharedProjectStatePendingKey(kind, projectId, userId);
    auto& pushes = inFlight();
    if (const auto running = pushes.constFind(key); running != pushes.constEnd()) {
        // Copied out of the hash, as the entry may be erased while this waits.
        const SharedFuture<void> push = running->push;
        co_await push;
        // The push that was waited for may have failed or started before the latest save. If a
        // record is still there, this caller pushes once more, again joining any push that is
        // running by then.
        if (pendingFor(kind, projectId, signedInUserId())) {
            co_await pushPending(kind, projectId, announce);
        }
        co_return;
    }
    static quint64 nextId = 0;
    const quint64 id = ++nextId;
    const SharedFuture<void> push(pushRounds(kind, projectId, userId, announce));
    pushes.insert(key, InFlight{id, push});
    co_await push;
    // Looked up afresh, because the hash may have changed during the await, and compared by id so
    // that a newer push under this key stays registered.
    if (const auto held = pushes.constFind(key); held != pushes.constEnd() && held->id == id) {
        pushes.erase(held);
    }
}

} // namespace

// One background pass: collects the pending documents this user may send, asks the backend which
// of their projects are in the workspace, and pushes a few of those one after another.
QCoro::Task<void> syncPendingProjectStates(QString workspaceId) {
    const std::optional<QString> userId = signedInUserId();
    const QStringList keys = sortedKeysStartingWith(pendingPrefix());
    QList<PendingEntry> entries;
    QSet<QString> seen;
    for (const QString& key : keys) {
        const QStringList parts = key.mid(pendingPrefix().size()).split(QLatin1Char('.'));
        if (parts.size() < 2 || parts.size() > 3 || parts[1].isEmpty()) {
            continue;
        }
        const auto kind = sharedProjectStateFromName(parts[0]);
        // While signed out the user id is empty and equals no third part, so only records without
        // a user part remain.
        if (!kind || (parts.size() == 3 && parts[2] != userId)) {
            continue; // another user's unsent edits wait for that user
        }
        // An own and a signed-out record of the same document lead to one push; pendingFor then
        // chooses between them.
        if (!seen.contains(parts[0] + QLatin1Char('.') + parts[1])) {
            seen.insert(parts[0] + QLatin1Char('.') + parts[1]);
            entries.append({*kind, parts[1]});
        }
    }
    if (entries.isEmpty()) {
        co_return;
    }
    try {
        QList<backend::FilterValue> ids;
        QSet<QString> asked;
        for (const PendingEntry& entry : entries) {
            // Several kinds may be pending for one project, but its id is asked for once.
            if (!asked.contains(entry.projectId)) {
                asked.insert(entry.projectId);
                ids.append(entry.projectId);
            }
        }
        backend::TableQuery query = backend::supabase().from(QStringLiteral("projects"));
        query.select(QStringLiteral("id")).eq(QStringLiteral("workspace_id"), workspaceId).in(QStringLiteral("id"), ids).timeout(kBackendLimit);
        const Json rows = co_await query.execute();
        QSet<QString> inWorkspace;
        for (const Json& row : json::array(rows)) {
            inWorkspace.insert(json::textOr(json::member(row, "id")));
        }
        int pushed = 0;
        for (const PendingEntry& entry : entries) {
            // Only projects in the workspace count. With five such documents the first three in
            // key order are tried, and a failed push uses up a place too, since pushRounds does
            // not throw.
            if (pushed == kPerPass) {
                break;
            }
            if (inWorkspace.contains(entry.projectId)) {
                ++pushed;
                co_await syncSharedProjectState(entry.kind, entry.projectId);
            }
        }
    } catch (const std::exception&) {
        // The pass ends; what is still pending waits for the next one.
    }
}

// Only reads: the records stay stored and are listed again on the next call.
QList<SetAsideProjectState> setAsideProjectStates() {
    const QStringList keys = sortedKeysStartingWith(setAsidePrefix());
    QList<SetAsideProjectState> kept;
    for (const QString& key : keys) {
        const Json record = json::tryParse(readAppSetting(key).value_or(QString()).toUtf8());
        const auto kind = sharedProjectStateFromName(json::textOr(json::member(record, "kind")));
        // A record that is not JSON or names an unknown kind is skipped and left in the store.
        if (!kind) {
            continue;
        }
        kept.append(SetAsideProjectState{*kind, json::textOr(json::member(record, "project_id")),
                                         json::textOr(json::member(record, "text")),
                                         json::textOr(json::member(record, "reason")),
                                         json::textOr(json::member(record, "set_aside_at"))});
    }
    return kept;
}

// Drops the unsent programme edits of one project for every user and for signed-out saves; the
// other kinds are not touched.
QCoro::Task<void> clearPendingProjectState(QString projectId) {
    const QString own = sharedProjectStatePendingKey(SharedProjectState::Programme, projectId, std::nullopt);
    QStringList keys;
    for (const QString& key : appSettingKeys()) {
        // The dot ends the project id: for p1 this takes programme.p1 and programme.p1.u1 but not
        // programme.p10.
        if (key == own || key.startsWith(own + QLatin1Char('.'))) {
            keys << key;
        }
    }
    // Removed in a second pass, so the list of keys is complete before the store changes.
    for (const QString& key : keys) {
        co_await removeAppSetting(key);
    }
    pendingChanged();
}

} // namespace corvane
