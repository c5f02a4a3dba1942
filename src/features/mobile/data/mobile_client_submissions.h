#pragma once

#include "core/state/family.h"
#include "core/state/provider.h"
#include "features/mobile/domain/mobile_client_submissions.h"

#include <QList>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

namespace corvane {
class ProviderContainer;
}

// The client answers of a project's statement, watched, and the mark that takes an answer off
// the hub's panel.
namespace corvane::mobile {

// The statement's answered lines as submissions, newest first; an unreadable statement gives
// none. Never fails.
QCoro::Task<QList<MobileClientSubmission>> mobileCommercialClientSubmissionsForProject(QString projectId);

// By project id: the submissions above, fetched again on each background sync pulse unless a
// fetch is still running, dropped with its last watcher.
extern const Family<AsyncProvider<QList<MobileClientSubmission>>, QString>
    mobileCommercialClientSubmissionsProvider;

// The review keys this device has marked.
QSet<QString> mobileReviewedClientSubmissionKeys();

// Marks the answer reviewed: its key is stored on the device first (awaited); a site record is
// marked in the backend (failures ignored); the statement lines answered in that minute by that
// responder are stamped "contractor_reviewed_at" and the statement saved under its read revision
// (a failed save reaches the caller; the device's key already hides the answer).
QCoro::Task<void> markMobileClientSubmissionReviewed(ProviderContainer& container, QString projectId,
                                                     MobileClientSubmission submission);

} // namespace corvane::mobile
