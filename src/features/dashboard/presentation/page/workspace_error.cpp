/*
 * Turns the exception of a failed workspace lookup into one text for the user. The handlers gather
 * a text and two flags, and the wording is chosen afterwards, a time-out first.
 */
#include "features/dashboard/presentation/page/workspace_error.h"

#include "core/async/timeout.h"
#include "core/backend/backend_error.h"

namespace corvane::dashboard {

QString workspaceError(std::exception_ptr failure) {
    QString text;
    bool timedOut = false;
    bool severalWorkspaces = false;
    try {
        // The pointer must hold an exception, since rethrowing a null one is undefined. The first
        // matching handler wins, so the specific types stand before std::exception.
        std::rethrow_exception(failure);
    } catch (const TimeoutError& error) {
        timedOut = true;
        text = QString::fromUtf8(error.what());
    } catch (const backend::BackendError& error) {
        severalWorkspaces = error.code() == QLatin1String("PGRST116");
        text = error.text();
    } catch (const std::exception& error) {
        text = QString::fromUtf8(error.what());
    } catch (...) {
        text = QStringLiteral("Unknown error");
    }
    // The text is searched too, so another type of error that names the time-out gets the same
    // answer.
    if (timedOut || text.contains(QLatin1String("TimeoutException"))) {
        return QStringLiteral("Workspace lookup took too long. Please refresh and try again.");
    }
    if (severalWorkspaces || text.contains(QLatin1String("PGRST116"))) {
        return QStringLiteral("Your account is linked to more than one workspace; the first available workspace will be used after refresh.");
    }
    return text;
}

} // namespace corvane::dashboard
