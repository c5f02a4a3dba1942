#pragma once

// The dialogs that set a tender's headline and close it: adding an external tender, its controls,
// its project information, its lead estimator and its archive; and a lead's pursuit outcome. Each
// is an operation of the page: it changes the page only through its controller, reports on the
// page's message line and stops without a change once the page is gone.

#include "features/preconstruction/domain/lead_record.h"
#include "features/preconstruction/domain/tender_record.h"

#include <qcoro/qcorotask.h>

class QWidget;

namespace corvane::preconstruction {

class IntelligencePageController;

QCoro::Task<void> addIndependentTender(QWidget* page, IntelligencePageController* controller,
                                       TenderWorkStatus initialStatus = TenderWorkStatus::received);
QCoro::Task<void> editTender(QWidget* page, IntelligencePageController* controller, TenderRecord tender);
QCoro::Task<void> editPreconstructionInformation(QWidget* page, IntelligencePageController* controller, TenderRecord tender);
QCoro::Task<void> allocateEstimator(QWidget* page, IntelligencePageController* controller, TenderRecord tender);
QCoro::Task<void> manageEstimators(QWidget* page, IntelligencePageController* controller);
QCoro::Task<void> archiveTender(QWidget* page, IntelligencePageController* controller, TenderRecord tender);
QCoro::Task<void> recordOutcome(QWidget* page, IntelligencePageController* controller, IntelligenceOpportunity lead);

} // namespace corvane::preconstruction
