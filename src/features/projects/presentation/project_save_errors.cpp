/*
 * Turns a failed project save into the sentence shown to the user. The exception is rethrown to
 * sort it by type, which yields a text and, for backend errors, a code. Both are then compared
 * with known fragments from top to bottom, and the first match decides.
 */
#include "features/projects/presentation/project_save_errors.h"

#include "core/async/timeout.h"
#include "core/backend/backend_error.h"

#include <QStringList>

namespace corvane::projects {
namespace {

// Plain substring search that respects upper and lower case; an empty list matches nothing.
bool saveErrorMentionsAny(const QString& text, const QStringList& needles) {
    for (const QString& needle : needles) {
        if (text.contains(needle)) {
            return true;
        }
    }
    return false;
}

// Only an answer that says a relation is missing means the table is not there; a refused
// connection to the projects address also names the table and must show its own text.
bool saveErrorIsMissingRelation(const QString& text, const QString& code) {
    return code == QStringLiteral("42P01") || code == QStringLiteral("PGRST205") ||
           text.contains(QStringLiteral("42P01")) || text.contains(QStringLiteral("PGRST205")) ||
           text.contains(QStringLiteral("does not exist"));
}

} // namespace

// The pointer must hold an exception, because rethrowing a null one is undefined.
QString friendlyProjectSaveError(std::exception_ptr failure) {
    QString text;
    QString code;
    try {
        std::rethrow_exception(failure);
    } catch (const TimeoutError&) {
        return QStringLiteral("Project save took too long. Please check the connection and try again.");
    } catch (const backend::BackendError& error) {
        text = error.text();
        code = error.code();
    } catch (const std::exception& error) {
        text = QString::fromUtf8(error.what());
    } catch (...) {
        text = QStringLiteral("Unknown error");
    }

    // 42501 is PostgreSQL's code for insufficient privilege; it is looked for in the text as well,
    // since plain exceptions leave the code empty.
    if (saveErrorMentionsAny(text, {QStringLiteral("row-level security"), QStringLiteral("permission denied"),
                                    QStringLiteral("42501")}) ||
        code == QStringLiteral("42501")) {
        return QStringLiteral(
            "Your account can view this workspace but cannot create projects yet. Workspace "
            "permissions need updating.");
    }
    if (text.contains(QStringLiteral("No active workspace"))) {
        return QStringLiteral("No active workspace was found for this account.");
    }
    // A column name alone is enough here, so a text that mentions contract_value gets this message
    // whatever its code.
    if (saveErrorMentionsAny(text, {QStringLiteral("PGRST204"), QStringLiteral("schema cache"),
                                    QStringLiteral("contract_value"), QStringLiteral("purchase_order_value"),
                                    QStringLiteral("original_tender_sum")})) {
        return QStringLiteral(
            "Project commercial fields are not ready in Supabase yet. Apply the project details "
            "SQL update, then save again.");
    }
    // A text of 'relation "projects" does not exist' with code 42P01 passes the earlier tests and
    // ends here; the same error about a table named "clients" falls through to its own text.
    if (text.contains(QStringLiteral("projects")) && saveErrorIsMissingRelation(text, code)) {
        return QStringLiteral("The projects table is not ready in Supabase yet.");
    }
    if (saveErrorMentionsAny(text,
                             {QStringLiteral("Could not find the table"), QStringLiteral("PGRST205")})) {
        return QStringLiteral("The projects table is not ready in Supabase yet.");
    }
    return text;
}

} // namespace corvane::projects
