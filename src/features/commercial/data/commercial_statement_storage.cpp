/*
 * Moves statement documents between the backend row, the device's settings and the callers, with
 * optimistic locking on the row's updated_at. A read stamps that time into the document's JSON
 * text, and a save takes the stamp out again and makes it a condition of the update. The saved
 * text is then stamped with the new time and cached, so a further save can start from it. The
 * loads differ in how they treat failure: one passes it on, the others fall back on the device's
 * copy. Review links go through remote procedures that take the link's token.
 */
#include "features/commercial/data/commercial_statement_storage.h"

#include "features/commercial/data/commercial_statement_revisions.h"
#include "features/commercial/data/waiting_statement_saves.h"

#include "core/backend/batch_ids.h"
#include "core/backend/backend_error.h"
#include "core/backend/supabase_client.h"
#include "core/storage/app_preferences.h"
#include "core/time/clock.h"

#include <stdexcept>
#include <QHash>
#include <QSet>

#include <chrono>
#include <exception>

namespace corvane::commercial {

namespace {

const QString kStatementsTable = QStringLiteral("commercial_statements");
const QString kStatementProjectColumn = QStringLiteral("project_id");
const QString kStatementDocumentColumns = QStringLiteral("statement_json,updated_at");
const QString kStatementRevisionColumn = QStringLiteral("updated_at");
constexpr std::chrono::seconds kLatestStatementLimit(15);
constexpr std::chrono::seconds kStatementCallLimit(20);

const char* const kStatementMissingRevision =
    "Open the latest Financial Statement before saving this draft. Its original server version is unavailable, so it "
    "has not been overwritten.";
// Ends in an open parenthesis on purpose: saveRemoteStatement appends the backend's reason and the
// closing one, so the reason "duplicate key" gives "... your changes. (duplicate key)".
const char* const kStatementChangedElsewhere =
    "This Financial Statement was created or changed by someone else. Reload it before saving your changes. (";
const char* const kStatementChangedSinceOpened =
    "This Financial Statement has changed since it was opened. This may include an earlier save or a background "
    "update. Reload the latest version before saving again.";
const char* const kReviewTokenMissing = "This review link is missing its secure token.";
const char* const kReviewLinkInvalid = "This review link is invalid or no longer available.";
const char* const kReviewNotSubmitted = "The review could not be submitted.";

// Built on first use and kept for the life of the process, so loads, saves and the live watch
// share one map. It serves knownCommercialStatementRevision alone; a save goes by the stamp inside
// its own document, because the newest revision seen may be later than the one the edited text
// came from.
QHash<QString, QString>& knownRevisions() {
    static QHash<QString, QString> revisions;
    return revisions;
}

// A document that is JSON text (as some rows hold it) is decoded; it must be an object.
Json statementObject(const Json& document) {
    // Only one layer of text is undone: a string holding {"a":1} becomes an object, while a string
    // that decodes to another string, a number or an array is refused below.
    const Json decoded = document.is_string() ? json::parse(json::toQString(document.get<std::string>())) : document;
    if (!decoded.is_object()) {
        throw std::runtime_error("The commercial statement document is not a JSON object.");
    }
    return decoded;
}

// One cache write, then the next: an earlier failure must not leave an older copy behind.
QCoro::Task<void> cacheStatement(QString projectId, QString text) {
    const QString key = commercialStatementCacheKey(projectId);
    // C++ allows no co_await inside a catch handler, so the failure is carried out in this flag
    // and the removal is awaited after the handler has ended.
    bool written = true;
    try {
        co_await writeAppSetting(key, text);
    } catch (...) {
        written = false;
    }
    if (!written) {
        try {
            co_await removeAppSetting(key);
        } catch (...) {
            // The copy is a convenience; a device that cannot store it still works online.
        }
    }
}

// The row's document stamped with its revision, which is then recorded; none without a row or
// without a document (nothing is recorded then).
std::optional<QString> stampedRow(const QString& projectId, const Json& row) {
    const Json& document = json::member(row, "statement_json");
    if (document.is_null()) {
        return std::nullopt;
    }
    const std::optional<QString> revision = json::text(json::member(row, "updated_at"));
    // Stamping comes before recording because it throws for a document that is no object; the
    // revision noted earlier for the project then stays as it was.
    QString stamped = commercialStatementWithRevision(document, revision);
    recordCommercialStatementRevision(projectId, revision);
    return stamped;
}

// The strings are taken by value, as in the other coroutines here, because a reference parameter
// could dangle once the coroutine is suspended. With maybeSingle() a project without a row gives a
// null result, which the callers test for, instead of an error.
QCoro::Task<Json> readStatementRow(QString projectId, QString columns, std::chrono::milliseconds limit) {
    backend::TableQuery query = backend::supabase().from(kStatementsTable);
    query.select(columns).eq(kStatementProjectColumn, projectId).maybeSingle().timeout(limit);
    co_return co_await query.execute();
}

// The backend's document; none when it has none or could not be read, and then whether the
// read found the backend at all.
struct RemoteStatement {
    std::optional<QString> text;
    bool reached = true;
};

QCoro::Task<RemoteStatement> loadRemoteStatement(QString projectId) {
    RemoteStatement remote;
    try {
        if (!backend::hasSupabase()) {
            co_return remote;
        }
        const Json row = co_await readStatementRow(projectId, kStatementDocumentColumns, kStatementCallLimit);
        remote.text = stampedRow(projectId, row);
    } catch (...) {
        remote.text.reset();
        // Every failure ends as an empty text, so the caller has one case for its fallback. The
        // exception is looked at only to tell a read that got no answer from one the backend did
        // answer.
        remote.reached = !backend::gotNoAnswer(std::current_exception());
    }
    co_return remote;
}

// Chooses between insert and update by the stamp in the document. A stamp with a time leads to an
// update bound to that time, a null stamp leads to an insert, and a missing stamp leads to an
// insert only after a look at the table finds no row. Whatever throws before the end leaves both
// the recorded revision and the device's copy untouched.
QCoro::Task<std::optional<QString>> saveRemoteStatement(QString projectId, QString text) {
    // A page closing after the client went (the end of a run) gets a failed save, not a crash.
    if (!backend::hasSupabase()) {
        throw std::runtime_error("The backend is not initialised.");
    }
    Json document = statementObject(json::parse(text));
    // Presence and value are asked separately: a key that holds null is still a stamp and skips
    // the lookup below, while a missing key tells nothing about what the text was based on.
    const bool carriesRevision = document.contains(kCommercialReadRevisionKey);
    std::optional<QString> revision;
    if (carriesRevision) {
        revision = json::text(document[kCommercialReadRevisionKey]);
        // The stamp is taken out before the document is put into a row; the saved copy gets a new
        // one further down.
        document.erase(kCommercialReadRevisionKey);
    } else {
        // Only the revision column is fetched, since the row's existence is all that matters here.
        // A row found now means the text cannot be shown to come from it, so the save stops before
        // overwriting it.
        const Json existing = co_await readStatementRow(projectId, kStatementRevisionColumn, kStatementCallLimit);
        if (!existing.is_null()) {
            throw CommercialStatementConflict(kStatementMissingRevision);
        }
    }
    const std::string sentAt = Clock::instance().nowUtc().toUtcIsoString().toStdString();

    Json rows;
    if (!revision) {
        Json row = Json::object();
        row["project_id"] = projectId.toStdString();
        row["statement_json"] = document;
        row["updated_at"] = sentAt;
        // Kept outside the handler so that the two kinds of failure can be told apart below: one
        // is rethrown unchanged, the other becomes a conflict.
        std::exception_ptr insertFailure;
        try {
            backend::TableQuery insert = backend::supabase().from(kStatementsTable);
            insert.insert(row).select(QStringLiteral("updated_at")).timeout(kStatementCallLimit);
            rows = co_await insert.execute();
        } catch (...) {
            insertFailure = std::current_exception();
        }
        // No answer is no sign of someone else's row: the caller keeps the draft to send later.
        if (insertFailure && backend::gotNoAnswer(insertFailure)) {
            std::rethrow_exception(insertFailure);
        }
        if (insertFailure) {
            QString reason;
            try {
                // Rethrowing is the way to get from an exception_ptr back to a typed exception
                // whose text can be read.
                std::rethrow_exception(insertFailure);
            } catch (const std::exception& error) {
                reason = QString::fromUtf8(error.what());
            } catch (...) {
                reason = QStringLiteral("unknown error");
            }
            throw CommercialStatementConflict(
                (QString::fromUtf8(kStatementChangedElsewhere) + reason + QStringLiteral(")")).toStdString());
        }
    } else {
        // The project id is the row's key and never changes, so only the document and its time are
        // written.
        Json change = Json::object();
        change["statement_json"] = document;
        change["updated_at"] = sentAt;
        // The check and the write are one statement, so no other save can slip in between. If the
        // document was read at T1 and the row has since moved to T2, the filter on T1 matches
        // nothing and the row keeps its T2 content.
        backend::TableQuery update = backend::supabase().from(kStatementsTable);
        update.update(change)
            .eq(kStatementProjectColumn, projectId)
            .eq(QStringLiteral("updated_at"), *revision)
            .select(QStringLiteral("updated_at"))
            .timeout(kStatementCallLimit);
        rows = co_await update.execute();
        // An update that matches no row is not an error to the backend; the empty list is the only
        // sign that the revision has moved on or the row is gone.
        if (!rows.is_array() || rows.empty()) {
            throw CommercialStatementConflict(kStatementChangedSinceOpened);
        }
    }
    const Json& written = rows.is_array() && !rows.empty() ? rows[0] : rows;
    // Taken from the row the backend returns and not from sentAt, because the next update compares
    // against the stored value.
    const std::optional<QString> newRevision = json::text(json::member(written, "updated_at"));
    recordCommercialStatementRevision(projectId, newRevision);
    const QString savedCopy = commercialStatementWithRevision(document, newRevision);
    // The row is already written at this point. cacheStatement swallows its own storage failures,
    // so a full or locked device cannot make a finished save look failed.
    co_await cacheStatement(projectId, savedCopy);
    co_return newRevision;
}

} // namespace

QString commercialStatementCacheKey(const QString& projectId) {
    return QStringLiteral("corvane.commercialStatement.v1.") + projectId;
}

QString commercialStatementDraftKey(const QString& projectId) {
    return QStringLiteral("corvane.statementDraft.") + projectId;
}

QString commercialStatementWithRevision(const Json& document, const std::optional<QString>& revision) {
    Json stamped = statementObject(document);
    // Overwrites a stamp the document already carries. Without a revision the key is still
    // written, as null, which a later save reads differently from a missing key.
    stamped[kCommercialReadRevisionKey] = revision ? Json(revision->toStdString()) : Json();
    return json::dump(stamped);
}

void recordCommercialStatementRevision(const QString& projectId, const std::optional<QString>& revision) {
    if (revision) {
        knownRevisions().insert(projectId, *revision);
    } else {
        knownRevisions().remove(projectId);
    }
}

std::optional<QString> knownCommercialStatementRevision(const QString& projectId) {
    const auto found = knownRevisions().constFind(projectId);
    if (found == knownRevisions().constEnd()) {
        return std::nullopt;
    }
    return *found;
}

QCoro::Task<std::optional<QString>> saveCommercialStatementJson(QString projectId, QString document) {
    co_return co_await saveRemoteStatement(projectId, document);
}

QCoro::Task<std::optional<QString>> loadLatestCommercialStatementJson(QString projectId) {
    const Json row = co_await readStatementRow(projectId, kStatementDocumentColumns, kLatestStatementLimit);
    // Two empty results are kept apart: no row at all falls back on the device's copy, while a row
    // whose document is null gives none below and leaves that copy alone.
    if (row.is_null()) {
        co_return readCachedCommercialStatementJson(projectId);
    }
    const std::optional<QString> stamped = stampedRow(projectId, row);
    if (!stamped) {
        co_return std::nullopt;
    }
    co_await cacheStatement(projectId, *stamped);
    co_return stamped;
}

QCoro::Task<std::optional<QString>> loadCommercialStatementJson(QString projectId) {
    const CommercialStatementRead read = co_await loadCommercialStatementJsonChecked(projectId);
    co_return read.text;
}

QCoro::Task<CommercialStatementRead> loadCommercialStatementJsonChecked(QString projectId) {
    const RemoteStatement remote = co_await loadRemoteStatement(projectId);
    // An empty text covers a failed read as well as a missing row or document; the reached flag
    // goes along so the caller can tell that the copy may be standing in for an unanswered read.
    if (!remote.text) {
        co_return CommercialStatementRead{readCachedCommercialStatementJson(projectId), remote.reached};
    }
    co_await cacheStatement(projectId, *remote.text);
    co_return CommercialStatementRead{remote.text, true};
}

std::optional<QString> readCachedCommercialStatementJson(const QString& projectId) {
    return readAppSetting(commercialStatementCacheKey(projectId));
}

QCoro::Task<QMap<QString, QString>> loadCommercialStatementsJson(QStringList projectIds) {
    // Only uuids go into the query (trimmed), so one malformed id cannot fail the others' read;
    // the rest take the device's copies below.
    const backend::BatchIds batch = backend::batchIds(projectIds);
    QMap<QString, QString> loaded;
    if (batch.given.isEmpty()) {
        co_return loaded;
    }
    try {
        if (!batch.queried.isEmpty()) {
            backend::TableQuery query = backend::supabase().from(kStatementsTable);
            query.select(QStringLiteral("project_id,statement_json,updated_at"))
                .in(kStatementProjectColumn, batch.queriedValues())
                .timeout(kStatementCallLimit);
            const Json rows = co_await query.execute();
            for (const Json& row : json::array(rows)) {
                if (!row.is_object()) {
                    continue;
                }
                const QString id = json::text(json::member(row, "project_id")).value_or(QString());
                // Skipping null documents here also guarantees that stampedRow returns a value,
                // which the dereferences of stamped below rely on.
                if (id.isEmpty() || json::member(row, "statement_json").is_null()) {
                    continue;
                }
                std::optional<QString> stamped;
                try {
                    stamped = stampedRow(id, row);
                } catch (...) {
                    // A document that is no object costs only its own project, which takes the
                    // device's copy below; the rows after it are still read.
                    continue;
                }
                // Results are filed under the ids as the caller wrote them, so a lookup with the
                // original string succeeds even where the query used the trimmed form. The
                // device's copy is filed under the row's own id.
                for (const QString& given : batch.callersOf(id)) {
                    loaded.insert(given, *stamped);
                }
                co_await cacheStatement(id, *stamped);
            }
        }
    } catch (...) {
        // What was read so far stays; the device's copies fill in the rest.
    }
    // Runs after a complete, partial or failed query alike. With ids A and B and an answer for A
    // only, A is skipped and B gets its cached text; an id with no copy, or a blank one, stays out
    // of the map.
    for (const QString& id : batch.given) {
        if (loaded.contains(id)) {
            continue;
        }
        const std::optional<QString> cached = readCachedCommercialStatementJson(id);
        if (cached && !cached->trimmed().isEmpty()) {
            loaded.insert(id, *cached);
        }
    }
    co_return loaded;
}

std::optional<QString> readCommercialStatementDraft(const QString& projectId) {
    return readAppSetting(commercialStatementDraftKey(projectId));
}

QCoro::Task<void> saveCommercialStatementDraft(QString projectId, QString text) {
    const QString key = commercialStatementDraftKey(projectId);
    co_await writeAppSetting(key, text);
}

QCoro::Task<void> clearCommercialStatementDraft(QString projectId) {
    const QString key = commercialStatementDraftKey(projectId);
    co_await removeAppSetting(key);
}

QCoro::Task<std::optional<QString>> getCommercialReviewToken(QString projectId) {
    std::optional<QString> token;
    try {
        if (!backend::hasSupabase()) {
            co_return std::nullopt;
        }
        // The link's token ends after a while; the backend hands out the live one, or a fresh one.
        Json arguments = Json::object();
        arguments["p_project_id"] = projectId.toStdString();
        backend::TableQuery call = backend::supabase().rpc(QStringLiteral("ensure_commercial_review_token"), arguments);
        call.timeout(kStatementCallLimit);
        const Json result = co_await call.execute();
        token = json::text(result);
    } catch (...) {
        co_return std::nullopt;
    }
    co_return token;
}

QCoro::Task<void> saveCommercialReviewResponse(QString projectId, QString token, QString document) {
    const QString trimmedToken = token.trimmed();
    if (trimmedToken.isEmpty()) {
        throw std::runtime_error(kReviewTokenMissing);
    }
    Json arguments = Json::object();
    arguments["p_project_id"] = projectId.toStdString();
    arguments["p_token"] = trimmedToken.toStdString();
    // Parsed before the call is built, so text that is not JSON throws here and nothing is sent.
    arguments["p_statement_json"] = json::parse(document);
    backend::TableQuery call = backend::supabase().rpc(QStringLiteral("submit_commercial_review"), arguments);
    call.timeout(kStatementCallLimit);
    const Json result = co_await call.execute();
    // A refusal arrives as an ordinary result, not as an error of the call, so it has to be looked
    // for. Throwing here also keeps a refused answer out of the device's copy.
    if (const std::optional<QString> refusal = commercialReviewRefusal(result)) {
        throw std::runtime_error(refusal->toStdString());
    }
    co_await cacheStatement(projectId, document);
}

std::optional<QString> commercialReviewRefusal(const Json& result) {
    const Json& ok = json::member(result, "ok");
    // Only a real boolean false is a refusal. {"ok":false,"message":"Closed"} gives "Closed" and
    // {"ok":false} gives the general text, while {"ok":0}, {"ok":true} and a result without "ok"
    // give none.
    if (!ok.is_boolean() || ok.get<bool>()) {
        return std::nullopt;
    }
    return json::text(json::member(result, "message")).value_or(QString::fromUtf8(kReviewNotSubmitted));
}

QCoro::Task<Json> loadCommercialReviewPayload(QString projectId, QString token) {
    const QString trimmedToken = token.trimmed();
    if (trimmedToken.isEmpty()) {
        throw std::runtime_error(kReviewTokenMissing);
    }
    Json arguments = Json::object();
    arguments["p_project_id"] = projectId.toStdString();
    arguments["p_token"] = trimmedToken.toStdString();
    backend::TableQuery call = backend::supabase().rpc(QStringLiteral("commercial_statement_for_review"), arguments);
    call.timeout(kStatementCallLimit);
    const Json result = co_await call.execute();
    // Null, a list and an empty object all end in the same message; the members of a non-empty
    // object are not checked, so the caller has to allow for absent ones.
    if (!result.is_object() || result.empty()) {
        throw std::runtime_error(kReviewLinkInvalid);
    }
    co_return result;
}

} // namespace corvane::commercial
