#pragma once

// A tender's road through its stages as page operations: moving it on, its submission, its return
// for revision and the client follow-up of a submitted tender, and the director's bid gate (the
// decision pack issued to an approver and the director's response). Each changes the page only
// through its controller, reports on the page's message line and stops without a change once the
// page is gone.

#include "features/preconstruction/domain/tender_record.h"

#include <qcoro/qcorotask.h>

class QWidget;

namespace corvane::preconstruction {

class IntelligencePageController;

QCoro::Task<void> advanceTender(QWidget* page, IntelligencePageController* controller, TenderRecord tender);
QCoro::Task<void> openTenderSubmission(QWidget* page, IntelligencePageController* controller, TenderRecord tender);
QCoro::Task<void> submitTender(QWidget* page, IntelligencePageController* controller, TenderRecord tender);
QCoro::Task<void> returnSubmittedTenderToTendering(QWidget* page, IntelligencePageController* controller, TenderRecord tender);
QCoro::Task<void> updateSubmittedTenderFollowUp(QWidget* page, IntelligencePageController* controller, TenderRecord tender);

QCoro::Task<void> handleBidApproval(QWidget* page, IntelligencePageController* controller, TenderRecord tender);
QCoro::Task<void> requestBidApproval(QWidget* page, IntelligencePageController* controller, TenderRecord tender);
QCoro::Task<void> showDirectorBidReview(QWidget* page, IntelligencePageController* controller, TenderRecord tender);

// Puts the operations above on the tender dashboards' stage hooks (advance, submission, bid /
// no-bid, revise, follow-up); the others are left as they are.
void registerTenderStageOperations();

} // namespace corvane::preconstruction
