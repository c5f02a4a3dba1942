// The deletion request workflow's vocabulary: the six statuses in menu order, which keep a
// request open, which close it, and how scopes read.
#include "features/admin/domain/admin_dashboard_summary.h"
#include "features/admin/domain/deletion_request_workflow.h"

#include <gtest/gtest.h>

namespace corvane::admin {
namespace {

// The table's order is part of the test: each entry is compared with the status at the same
// position, so moving a status in the menu means moving it here.
TEST(DeletionRequestWorkflow, theSixStatusesReadInMenuOrderAndOnlyTheFirstThreeAreOpen) {
    struct Case {
        const char* status;
        const char* label;
        bool open;
        bool closes;
    };
    // For these six, open and closing are exact opposites; the next test shows that this does not
    // hold for other texts.
    const Case cases[] = {
        {"pending", "Pending review", true, false},
        {"identity_check", "Identity check", true, false},
        {"scheduled", "Scheduled for deletion", true, false},
        {"completed", "Completed", false, true},
        {"declined", "Declined", false, true},
        {"cancelled", "Cancelled", false, true},
    };
    const QList<DeletionRequestStatus>& statuses = deletionRequestStatuses();
    // Stops the test if the count differs, since a seventh status would read past the end of the
    // table.
    ASSERT_EQ(statuses.size(), 6);
    for (qsizetype index = 0; index < statuses.size(); ++index) {
        const Case& expected = cases[index];
        const QString status = QString::fromLatin1(expected.status);
        EXPECT_EQ(statuses[index].key, status);
        EXPECT_EQ(deletionStatusLabel(status), QString::fromLatin1(expected.label)) << expected.status;
        EXPECT_TRUE(isKnownDeletionStatus(status)) << expected.status;
        EXPECT_EQ(isOpenDeletionStatus(status), expected.open) << expected.status;
        EXPECT_EQ(closesDeletionRequest(status), expected.closes) << expected.status;
        AdminDeletionRequest request;
        request.status = status;
        // The request's own answer must agree with the free function on every status.
        EXPECT_EQ(request.isOpen(), expected.open) << expected.status;
    }
}

// Matching is exact, with neither trimming nor case folding, so " pending" is unknown here
// although the dashboard's member counts trim theirs. As both answers are false, code must not
// take "not open" to mean closed. The label falls back to the text itself, which keeps an odd
// status visible.
TEST(DeletionRequestWorkflow, anUnknownStatusIsNeitherOpenNorClosingNorWritable) {
    for (const char* status : {"archived", "Pending", " pending", ""}) {
        const QString text = QString::fromLatin1(status);
        EXPECT_FALSE(isKnownDeletionStatus(text)) << status;
        EXPECT_FALSE(isOpenDeletionStatus(text)) << status;
        EXPECT_FALSE(closesDeletionRequest(text)) << status;
        EXPECT_EQ(deletionStatusLabel(text), text) << status;
    }
}

TEST(DeletionRequestWorkflow, onlyTheCompanyWorkspaceScopeReadsAsItself) {
    EXPECT_EQ(deletionScopeLabel(QStringLiteral("company_workspace")), QStringLiteral("Company workspace"));
    // Every other text, even an empty one or the right words in another case, reads as a personal
    // account.
    for (const char* scope : {"personal_account", "Company_Workspace", "", "team"}) {
        EXPECT_EQ(deletionScopeLabel(QString::fromLatin1(scope)), QStringLiteral("Personal account"))
            << scope;
    }
}

} // namespace
} // namespace corvane::admin
