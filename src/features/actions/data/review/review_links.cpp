/*
 * Carries the requests behind a review link: asking for its token, sending back answers and
 * loading what the reviewer sees. The two submissions and the loader trim the token first and
 * throw ReviewStateError when nothing is left, so no request goes out without one. A reply object
 * whose "ok" is false is a refusal, and becomes a ReviewStateError with the reply's own message or
 * a fallback text. The loader then passes the reply through hydrateReviewMedia, so that the photos
 * travel inside the returned payload.
 */
#include "features/actions/data/review/review_links.h"

#include "core/backend/supabase_client.h"

#include <chrono>
#include <exception>

namespace corvane::actions {
namespace {

constexpr std::chrono::seconds kReviewLimit(20);
const QString kTradeProcedure = QStringLiteral("submit_project_trade_snag_review");

// A refusal needs an object whose "ok" is exactly false. A null reply is therefore no refusal, and
// a submission that gets one ends normally.
bool isRefusal(const Json& result) {
    return result.is_object() && json::member(result, "ok") == Json(false);
}

QString refusalText(const Json& result, const QString& fallback) {
    return json::text(json::member(result, "message")).value_or(fallback);
}

// A token of spaces alone counts as missing. Callers must send the returned copy, since the
// submission itself still holds the untrimmed text.
QString trimmedToken(const QString& token, const QString& missingText) {
    const QString trimmed = token.trimmed();
    if (trimmed.isEmpty()) {
        throw ReviewStateError(missingText);
    }
    return trimmed;
}

// Both submission procedures are called with these five names, and PostgREST finds a function by
// its argument names, so renaming one here needs the same change in the SQL. Responder and
// signature are trimmed, and a blank one goes out as an empty string; updates go out as given.
Json submissionArguments(const ReviewSubmission& submission, const QString& token) {
    return Json{{"p_project_id", submission.projectId.toStdString()},
                {"p_token", token.toStdString()},
                {"p_responder", submission.responder.trimmed().toStdString()},
                {"p_signature", submission.signature.trimmed().toStdString()},
                {"p_updates", submission.updates}};
}

} // namespace

QString clientReviewLinkKind(const QString& section) {
    if (section == u"RFIs") {
        return QStringLiteral("rfi-schedule");
    }
    if (section == u"Actions") {
        return QStringLiteral("action-tracker");
    }
    if (section == u"Snag List") {
        return QStringLiteral("snag-list");
    }
    // The comparisons above are exact, so "actions" in lower case ends up here too.
    return QStringLiteral("client-review");
}

QCoro::Task<std::optional<QString>> getProjectActionReviewToken(backend::SupabaseClient& client, QString projectId,
                                                                ReviewLinkScope scope) {
    // The shared connection is handed over here, so the request no longer depends on the client
    // object.
    return getProjectActionReviewToken(client.core(), std::move(projectId), std::move(scope));
}

QCoro::Task<std::optional<QString>> getProjectActionReviewToken(std::shared_ptr<backend::ClientCore> core,
                                                                QString projectId, ReviewLinkScope scope) {
    Json arguments = Json::object();
    arguments["p_project_id"] = projectId.toStdString();
    arguments["p_kind"] = scope.kind.toStdString();
    Json records = Json::array();
    for (const QString& id : scope.recordIds) {
        records.push_back(id.toStdString());
    }
    arguments["p_record_ids"] = std::move(records);
    // Without a key the argument is left out entirely rather than sent as null, whereas an empty
    // record list is still sent as an empty array.
    if (scope.snagListKey) {
        arguments["p_snag_list"] = scope.snagListKey->toStdString();
    }
    backend::TableQuery query(std::move(core), QStringLiteral("ensure_project_action_review_token"),
                              backend::TableQuery::Kind::Procedure);
    query.insert(std::move(arguments)).timeout(kReviewLimit);
    const Json result = co_await query.execute();
    if (result.is_null()) {
        co_return std::nullopt;
    }
    // A reply that is not text is handed on as its JSON text, so only a null reply means that
    // there is no token.
    co_return json::text(result).value_or(json::dump(result));
}

// The submission is taken by value and lives in the coroutine, but the client is a reference and
// must stay alive until the task ends.
QCoro::Task<void> submitProjectActionReview(backend::SupabaseClient& client, ReviewSubmission submission) {
    const QString token = trimmedToken(submission.token, QStringLiteral("This review link is missing its secure token."));
    const Json arguments = submissionArguments(submission, token);
    const Json result =
        co_await client.rpc(QStringLiteral("submit_project_action_review"), arguments).timeout(kReviewLimit).execute();
    if (isRefusal(result)) {
        throw ReviewStateError(refusalText(result, QStringLiteral("The client responses could not be submitted.")));
    }
}

QCoro::Task<void> submitProjectTradeSnagReview(backend::SupabaseClient& client, ReviewSubmission submission) {
    co_await detail::submitTradeSnagReviewThrough(client, kTradeProcedure, std::move(submission));
}

QCoro::Task<void> detail::submitTradeSnagReviewThrough(backend::SupabaseClient& client, QString procedure, ReviewSubmission submission) {
    const QString token = trimmedToken(submission.token, QStringLiteral("This trade snagging link is missing its secure token."));
    Json result;
    bool missingProcedure = false;
    try {
        const Json arguments = submissionArguments(submission, token);
        result = co_await client.rpc(procedure, arguments).timeout(kReviewLimit).execute();
    } catch (const std::exception& error) {
        const QString text = QString::fromUtf8(error.what());
        // PGRST202 is PostgREST's code for a function it cannot find. That code or the procedure's
        // name in the error text leads to the setup message below; any other error goes on
        // unchanged.
        if (!text.contains(QLatin1String("PGRST202")) && !text.contains(procedure)) {
            throw;
        }
        missingProcedure = true;
    }
    if (missingProcedure) {
        throw ReviewStateError(QStringLiteral(
            "Trade snagging submissions are not enabled in Supabase yet. Run supabase/add-project-action-trade-snag-review.sql "
            "once, then try the trade link again."));
    }
    if (isRefusal(result)) {
        throw ReviewStateError(refusalText(result, QStringLiteral("The trade snagging update could not be submitted.")));
    }
}

QCoro::Task<Json> loadProjectActionReviewPayload(backend::SupabaseClient& client, QString projectId, QString token, ReviewMediaFetch fetch) {
    const QString trimmed = trimmedToken(token, QStringLiteral("This review link is missing its secure token."));
    Json body = Json::object();
    body["projectId"] = projectId.toStdString();
    body["token"] = trimmed.toStdString();
    backend::InvokeOptions options;
    options.timeout = kReviewLimit;
    const backend::FunctionResponse reply =
        co_await client.functions().invoke(QStringLiteral("action-review-payload"), body, options);
    // Only an object can hold "actions" and "media", so a null, text or list reply stops here with
    // a general message.
    if (!reply.data.is_object()) {
        throw ReviewStateError(QStringLiteral("The action review link could not be opened."));
    }
    if (isRefusal(reply.data)) {
        throw ReviewStateError(refusalText(reply.data, QStringLiteral("This action review link is invalid or no longer available.")));
    }
    // The local backend signs its photo addresses on its own http origin.
    const QUrl backend = client.url();
    if (fetch) {
        co_return co_await hydrateReviewMedia(reply.data, std::move(fetch), backend);
    }
    // The function owns a share of the fetcher, so the HTTP transport lives as long as a copy of
    // the function does. ReviewMediaFetcher::asFetch keeps a bare pointer and would not give that.
    auto fetcher = std::make_shared<ReviewMediaFetcher>();
    const ReviewMediaFetch ownFetch = [fetcher](QUrl address) { return fetcher->fetch(std::move(address)); };
    co_return co_await hydrateReviewMedia(reply.data, ownFetch, backend);
}

} // namespace corvane::actions
