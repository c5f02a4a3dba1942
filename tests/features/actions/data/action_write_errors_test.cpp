/*
 * Checks two judgements about a failed write of an action: whether the error is worth another try,
 * and which sentence tells the user why a write is still waiting. The first takes the exception
 * itself and goes by type, status and text; the second has only the stored text of the last error
 * to go on. Both are run through tables of an error and its expected answer.
 */
#include "features/actions/data/action_write_errors.h"

#include "core/async/timeout.h"
#include "core/backend/backend_error.h"

#include <gmock/gmock.h>

#include <chrono>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using backend::BackendError;
using backend::NetworkError;

struct TransientCase {
    const char* name;
    // An exception_ptr can carry any thrown type, so typed backend errors, a plain runtime_error
    // and even an int share one table.
    std::exception_ptr error;
    bool transient;
};

TEST(ActionWriteErrorsTest, networkFailuresAndGatewayStatusesAreTransientAndRefusalsAreNot) {
    const TransientCase cases[] = {
        {"time-out", std::make_exception_ptr(TimeoutError(QStringLiteral("Saving"), std::chrono::seconds(12))), true},
        {"connection closed",
         std::make_exception_ptr(NetworkError(NetworkError::Kind::ConnectionClosed, QStringLiteral("POST"),
                                              QStringLiteral("backend"), {})),
         true},
        {"host lookup",
         std::make_exception_ptr(NetworkError(NetworkError::Kind::HostLookupFailed, QStringLiteral("GET"),
                                              QStringLiteral("backend"), {})),
         true},
        {"gateway 503", std::make_exception_ptr(BackendError(503, {}, QStringLiteral("Service Unavailable"))), true},
        {"mixed case marker", std::make_exception_ptr(std::runtime_error("SocketException: gone")), true},
        {"constraint",
         std::make_exception_ptr(BackendError(409, QStringLiteral("23505"),
                                              QStringLiteral("duplicate key value violates unique constraint"))),
         false},
        {"row-level security",
         std::make_exception_ptr(BackendError(403, QStringLiteral("42501"),
                                              QStringLiteral("new row violates row-level security policy"))),
         false},
        {"not an exception", std::make_exception_ptr(42), false},
    };
    for (const TransientCase& row : cases) {
        // The last row holds an int, which no handler for std::exception catches; it has to come
        // back as false and not escape.
        EXPECT_EQ(isTransientActionWriteError(row.error), row.transient) << row.name;
    }
    // Rethrowing a null exception_ptr is undefined, so null needs an answer of its own.
    EXPECT_FALSE(isTransientActionWriteError(nullptr));
}

TEST(ActionWriteErrorsTest, waitingWriteIsExplainedByItsLastError) {
    // The text comes from a real TimeoutError, so a change to its wording shows up here.
    const TimeoutError timeout(QStringLiteral("The update"), std::chrono::seconds(20));
    const struct {
        QString lastError;
        const char* explanation;
    } cases[] = {
        {QString(), "Waiting to upload. Sync retries automatically while the app is open."},
        {QStringLiteral("This record was changed by another person"),
         "Another save completed at the same time. This update is kept here and will sync automatically."},
        {QStringLiteral("JWT expired (code: PGRST301, statusCode: 401)"),
         "Your sign-in needs refreshing. Your saved update is retained."},
        {BackendError(403, QStringLiteral("42501"), QStringLiteral("new row violates row-level security policy")).text(),
         "The server has not allowed this update. Access needs checking; your saved update is retained."},
        {QString::fromUtf8(timeout.what()),
         "The server could not be reached or the upload timed out. Sync retries automatically; your update is retained."},
        {QStringLiteral("Request failed (statusCode: 504)"),
         "The server could not be reached or the upload timed out. Sync retries automatically; your update is retained."},
        // The request's address holds the backend's port: its digits are no status.
        {QStringLiteral("GET http://127.0.0.1:40199/rest/v1/project_action_items: Connection refused"),
         "The server could not be reached or the upload timed out. Sync retries automatically; your update is retained."},
        {QStringLiteral("POST http://127.0.0.1:40397/rest/v1/project_action_items: Connection refused"),
         "The server could not be reached or the upload timed out. Sync retries automatically; your update is retained."},
        {QStringLiteral("violates check constraint"),
         "The server could not accept this update. It remains saved on this device and needs checking."},
    };
    for (const auto& row : cases) {
        // The two addresses hold ports 40199 and 40397, which begin with 401 and 403; a bare
        // search for those digits would pick the sign-in or the access sentence. Text that matches
        // no known cause, such as a check constraint, gets the general sentence, and no error at
        // all gets the plain waiting one.
        EXPECT_EQ(pendingActionSyncExplanation(row.lastError), QString::fromUtf8(row.explanation)) << row.lastError.toStdString();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
