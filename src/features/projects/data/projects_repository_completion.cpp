/*
 * Completes a project through a server procedure that takes the client's verbal sign-off, and
 * reads back the sign-offs recorded for a project. Backend failures are split in two: refusals
 * become a ProjectCompletionException with the server's own message, and everything else reaches
 * the caller unchanged. A call that returns normally still has its answer checked before it counts
 * as a completion.
 */
#include "features/projects/data/projects_repository.h"

#include "core/backend/backend_error.h"
#include "core/backend/supabase_client.h"

#include <chrono>

namespace corvane::projects {
namespace {

using namespace std::chrono_literals;

// The refusals whose message the server words for the person completing the project.
bool isCompletionRefusal(const QString& code) {
    return code == QLatin1String("23514") || code == QLatin1String("22023") || code == QLatin1String("42501");
}

// Throws unless the answer is an object with this project's id and, once trimmed, the stored text
// of Completed. A null or array answer fails, and so does a missing status, which is compared as
// empty text.
void verifyCompletedAnswer(const Json& answer, const QString& projectId) {
    const bool completed = answer.is_object() && json::text(json::member(answer, "id")) == projectId &&
                           json::text(json::member(answer, "status")).value_or(QString()).trimmed() ==
                               projectStatusStoredText(ProjectStatus::Completed);
    if (!completed) {
        throw ProjectStateError(
            QStringLiteral("The project status was not saved. Please refresh and try again."));
    }
}

} // namespace

QCoro::Task<void> ProjectsRepository::completeWithVerbalClientSignoff(QString clientName,
                                                                      QString clientComment,
                                                                      QString projectId,
                                                                      QString requestId) const {
    Json arguments = Json::object();
    arguments["p_project_id"] = json::fromText(projectId);
    arguments["p_client_name"] = json::fromText(clientName.trimmed());
    arguments["p_client_comment"] = json::fromText(clientComment.trimmed());
    arguments["p_request_id"] = json::fromText(requestId);
    std::optional<QString> refusal;
    Json answer;
    try {
        answer = co_await procedure(QStringLiteral("complete_project_with_verbal_signoff"), arguments)
                     .timeout(12s)
                     .execute();
    } catch (const backend::BackendError& error) {
        // Other codes keep their original BackendError, so callers can still tell a refusal from a
        // technical failure.
        if (!isCompletionRefusal(error.code())) {
            throw;
        }
        refusal = error.message();
    }
    if (refusal) {
        throw ProjectCompletionException(*refusal);
    }
    verifyCompletedAnswer(answer, projectId);
}

QCoro::Task<QList<Json>> ProjectsRepository::listCompletionSignoffs(QString projectId) const {
    backend::OrderOptions newestFirst;
    newestFirst.ascending = false;
    // Sign-offs without a recorded time sort last, so the limit of 20 drops them before any dated
    // ones.
    newestFirst.nullsFirst = false;
    const Json rows =
        co_await table(QStringLiteral("project_completion_signoffs"))
            .select(QStringLiteral("id,client_name,client_comment,recorded_at,recorded_by_name,method"))
            .eq(QStringLiteral("project_id"), projectId)
            .order(QStringLiteral("recorded_at"), newestFirst)
            .limit(20)
            .timeout(12s)
            .execute();
    QList<Json> signoffs;
    // An answer that is not an array gives an empty list, not an error.
    if (rows.is_array()) {
        for (const Json& row : rows) {
            signoffs.append(row);
        }
    }
    co_return signoffs;
}

} // namespace corvane::projects
