// What the dashboard says of a failed workspace lookup or project form.
#include "features/dashboard/presentation/page/workspace_error.h"

#include "core/async/timeout.h"
#include "core/backend/backend_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvane;
using namespace corvane::dashboard;

// Wraps each failure in an exception_ptr, as a caller holding a caught error would, and compares
// the text workspaceError gives for it.
TEST(WorkspaceError, timeOutsAndSeveralWorkspacesHaveTheirOwnTextsAndAnythingElseItsOwn) {
    const QString tooLong = QStringLiteral("Workspace lookup took too long. Please refresh and try again.");
    const QString several =
        QStringLiteral("Your account is linked to more than one workspace; the first available workspace will be used after refresh.");
    EXPECT_EQ(workspaceError(std::make_exception_ptr(TimeoutError(QStringLiteral("Choosing the active workspace"), std::chrono::seconds(8)))),
              tooLong);
    // The message text is enough for a match: a plain runtime_error that mentions TimeoutException
    // gets the same sentence as the typed TimeoutError above.
    EXPECT_EQ(workspaceError(std::make_exception_ptr(std::runtime_error("TimeoutException after 8 s"))), tooLong);
    EXPECT_EQ(workspaceError(std::make_exception_ptr(backend::BackendError(406, QStringLiteral("PGRST116"),
                                                                            QStringLiteral("JSON object requested, multiple rows returned")))),
              several);
    // Here the code PGRST116 stands inside a message instead of in a BackendError, and still leads
    // to the same text.
    EXPECT_EQ(workspaceError(std::make_exception_ptr(std::runtime_error("code PGRST116 in reply"))), several);
    // With neither marker in it, the exception's own message comes through unchanged.
    EXPECT_EQ(workspaceError(std::make_exception_ptr(std::runtime_error("connection refused"))), QStringLiteral("connection refused"));
}
