/*
 * Keeps a per-project mark in the app settings beside the statement draft, and sends the marked
 * drafts one after another. The mark goes once the backend has answered, whether it took the draft
 * or refused it; without an answer it stays for a later pass. After a successful save the draft is
 * removed, or given the new revision if it was edited meanwhile. Listeners hear of both changes
 * through one shared event object.
 */
#include "features/commercial/data/waiting_statement_saves.h"

#include "core/async/timeout.h"
#include "core/backend/backend_error.h"
#include "core/json/json.h"
#include "core/storage/app_preferences.h"
#include "features/commercial/data/commercial_statement_storage.h"

#include <QDebug>

#include <optional>

namespace corvane::commercial {

namespace {

const QString kWaitingPrefix = QStringLiteral("corvane.statementWaiting.v1.");

// The draft with the revision it now stands on, so its next save is not taken for a stale one.
QCoro::Task<void> restampDraftAt(QString projectId, QString revision) {
    // A draft that is gone, does not parse or is not a JSON object is left untouched.
    const std::optional<QString> draft = readCommercialStatementDraft(projectId);
    if (!draft) {
        co_return;
    }
    Json document;
    try {
        document = json::parse(*draft);
    } catch (...) {
        co_return;
    }
    if (!document.is_object()) {
        co_return;
    }
    document[kCommercialReadRevisionKey] = revision.toStdString();
    co_await saveCommercialStatementDraft(projectId, json::dump(document));
}

} // namespace


QCoro::Task<void> markStatementSaveWaiting(QString projectId) {
    // Read before the write, because afterwards the mark is there in either case; marking twice
    // announces the change once.
    const bool wasWaiting = isStatementSaveWaiting(projectId);
    co_await writeAppSetting(kWaitingPrefix + projectId, QStringLiteral("1"));
    if (!wasWaiting) {
        emit WaitingStatementEvents::instance().waitingChanged();
    }
}

QCoro::Task<void> clearStatementSaveWaiting(QString projectId) {
    if (readAppSetting(kWaitingPrefix + projectId)) {
        co_await removeAppSetting(kWaitingPrefix + projectId);
        emit WaitingStatementEvents::instance().waitingChanged();
    }
}

bool isStatementSaveWaiting(const QString& projectId) {
    return readAppSetting(kWaitingPrefix + projectId).has_value();
}

QStringList waitingStatementSaveProjects() {
    QStringList projects;
    for (const QString& key : appSettingKeys()) {
        if (key.startsWith(kWaitingPrefix)) {
            projects << key.mid(kWaitingPrefix.size());
        }
    }
    projects.sort();
    return projects;
}

QCoro::Task<WaitingStatementsSent> sendWaitingStatementSaves() {
    WaitingStatementsSent outcome;
    // The loop walks a list taken beforehand, so clearing marks on the way does not disturb it.
    for (const QString& projectId : waitingStatementSaveProjects()) {
        const std::optional<QString> draft = readCommercialStatementDraft(projectId);
        if (!draft) {
            co_await clearStatementSaveWaiting(projectId);
            continue;
        }
        std::optional<QString> revision;
        // Kept outside the handler because C++ does not allow co_await inside a catch block, and
        // the steps below must await.
        std::exception_ptr failure;
        try {
            revision = co_await saveCommercialStatementJson(projectId, *draft);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure && backend::gotNoAnswer(failure)) {
            break;
        }
        co_await clearStatementSaveWaiting(projectId);
        if (failure) {
            // The draft stays: the page opens it as unsaved edits and says why it was not saved.
            outcome.refusals << QStringLiteral("Financial Statement: ") + backend::userFacingFailureText(failure);
            continue;
        }
        ++outcome.sent;
        // Read again because the draft may have changed while the save was awaited; only the exact
        // text that was sent may be removed.
        const std::optional<QString> now = readCommercialStatementDraft(projectId);
        if (now == draft) {
            co_await clearCommercialStatementDraft(projectId);
        } else if (now && revision) {
            co_await restampDraftAt(projectId, *revision);
        }
        // Carries the text that was sent, not the draft as it stands now.
        emit WaitingStatementEvents::instance().sent(projectId, *draft, revision.value_or(QString()));
    }
    co_return outcome;
}

WaitingStatementEvents& WaitingStatementEvents::instance() {
    static WaitingStatementEvents events;
    return events;
}

} // namespace corvane::commercial
