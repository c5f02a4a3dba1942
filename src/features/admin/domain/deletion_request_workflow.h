#pragma once

// The workflow an account deletion request moves through in the operator console: its six
// statuses in menu order, which of them keep a request open and which close it, and how a
// request's scope reads.

#include <QList>
#include <QString>

namespace corvane::admin {

struct DeletionRequestStatus {
    QString key;
    QString label;
    bool open = false;
};

// "pending", "identity_check", "scheduled" (open), then "completed", "declined", "cancelled".
const QList<DeletionRequestStatus>& deletionRequestStatuses();

// Whether `status` is one of the six; no other status may be written.
bool isKnownDeletionStatus(const QString& status);
// Pending, identity check or scheduled; an unknown status is not open.
bool isOpenDeletionStatus(const QString& status);
// Completed, declined or cancelled: the close is recorded with its time and resolver.
bool closesDeletionRequest(const QString& status);
// The status's label; an unknown status reads as it is.
QString deletionStatusLabel(const QString& status);

// "Company workspace" for "company_workspace", else "Personal account".
QString deletionScopeLabel(const QString& scope);

} // namespace corvane::admin
