/*
 * Answers questions about a deletion request's status from one table that pairs each key with its
 * label and an open flag. The checks and the label share one lookup, so a status added to the
 * table is picked up by all of them.
 */
#include "features/admin/domain/deletion_request_workflow.h"

namespace corvane::admin {
namespace {

// The match is exact, including case. The pointer leads into the static list and stays valid after
// the return.
const DeletionRequestStatus* findDeletionStatus(const QString& status) {
    for (const DeletionRequestStatus& known : deletionRequestStatuses()) {
        if (known.key == status) {
            return &known;
        }
    }
    return nullptr;
}

} // namespace

const QList<DeletionRequestStatus>& deletionRequestStatuses() {
    static const QList<DeletionRequestStatus> statuses = {
        {QStringLiteral("pending"), QStringLiteral("Pending review"), true},
        {QStringLiteral("identity_check"), QStringLiteral("Identity check"), true},
        {QStringLiteral("scheduled"), QStringLiteral("Scheduled for deletion"), true},
        {QStringLiteral("completed"), QStringLiteral("Completed"), false},
        {QStringLiteral("declined"), QStringLiteral("Declined"), false},
        {QStringLiteral("cancelled"), QStringLiteral("Cancelled"), false},
    };
    return statuses;
}

bool isKnownDeletionStatus(const QString& status) {
    return findDeletionStatus(status) != nullptr;
}

bool isOpenDeletionStatus(const QString& status) {
    const DeletionRequestStatus* known = findDeletionStatus(status);
    return known && known->open;
}

// Not the opposite of isOpenDeletionStatus: for an unknown status both return false.
bool closesDeletionRequest(const QString& status) {
    const DeletionRequestStatus* known = findDeletionStatus(status);
    return known && !known->open;
}

QString deletionStatusLabel(const QString& status) {
    const DeletionRequestStatus* known = findDeletionStatus(status);
    // An unknown status is shown by its raw key.
    return known ? known->label : status;
}

QString deletionScopeLabel(const QString& scope) {
    // Any scope other than "company_workspace" reads as a personal account.
    return scope == QLatin1String("company_workspace") ? QStringLiteral("Company workspace")
                                                       : QStringLiteral("Personal account");
}

} // namespace corvane::admin
