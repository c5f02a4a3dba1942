#pragma once

// The project tools a tender opens on its planning project (site records at "Site Survey", the
// programme set-up, the labour model, the reports page, the procurement schedule, the health check,
// the design register), and the page operations that open them and store on the tender what the
// tool now holds. The tools belong to features above this one: the app fills the openers.

#include "features/preconstruction/domain/tender_record.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

namespace corvane {
class PageNavigator;
class ProviderContainer;
}

namespace corvane::preconstruction {

class IntelligencePageController;

struct TenderModulePages {
    // Each pushes its page over the pre-construction page and finishes once it has closed again;
    // `backAddress` is where the page's own way back leads.
    std::function<QCoro::Task<void>(ProviderContainer& container, PageNavigator& navigator, QString projectId)> reports;
    std::function<QCoro::Task<void>(ProviderContainer& container, PageNavigator& navigator, TenderRecord tender, std::optional<QString> workspaceId,
                                    QString backAddress)>
        siteSurvey;
    std::function<QCoro::Task<void>(ProviderContainer& container, PageNavigator& navigator, TenderRecord tender, std::optional<QString> workspaceId,
                                    QString backAddress)>
        programmeSetup;
    std::function<QCoro::Task<void>(ProviderContainer& container, PageNavigator& navigator, TenderRecord tender, std::optional<QString> workspaceId,
                                    QString backAddress)>
        labourModel;
    // The project's health check opened at that milestone.
    std::function<QCoro::Task<void>(ProviderContainer& container, PageNavigator& navigator, QString projectId, int milestone)> healthCheck;
};

TenderModulePages& tenderModulePages();

// Where every tool opened for a tender leads back to.
QString tenderBackAddress(const QString& tenderId);
// "/projects/<id>/procurement-schedule?tender=...&returnAt=..." (the return in local time, no zone).
QString tenderProcurementAddress(const QString& projectId, const QString& tenderId, const DateTime& returnDate);
// The health check's first milestone for the tender's stage.
int healthCheckMilestone(TenderWorkStatus status);

QCoro::Task<void> openTenderReports(QWidget* page, IntelligencePageController* controller, TenderRecord tender);
QCoro::Task<void> openTenderProcurement(QWidget* page, IntelligencePageController* controller, TenderRecord tender);
QCoro::Task<void> openInitialSiteVisit(QWidget* page, IntelligencePageController* controller, TenderRecord tender);
QCoro::Task<void> markInitialSiteVisitComplete(QWidget* page, IntelligencePageController* controller, TenderRecord tender);
QCoro::Task<void> prepareTenderProgramme(QWidget* page, IntelligencePageController* controller, TenderRecord tender);
QCoro::Task<void> prepareTenderLabourModel(QWidget* page, IntelligencePageController* controller, TenderRecord tender);
QCoro::Task<void> openTenderHealthCheck(QWidget* page, IntelligencePageController* controller, TenderRecord tender);

} // namespace corvane::preconstruction

namespace corvane::preconstruction {

// The tender operations of the stage dialogs (advance, submission, bid, team, award, revision,
// follow-up, secure), filled by their owners; an unset one tells the user it is not there yet.
using TenderOperation = std::function<QCoro::Task<void>(QWidget* page, IntelligencePageController* controller, TenderRecord tender)>;
struct TenderStageOperations {
    TenderOperation advance;
    TenderOperation submission;
    TenderOperation bidDecision;
    TenderOperation team;
    TenderOperation award;
    TenderOperation revise;
    TenderOperation followUp;
};
TenderStageOperations& tenderStageOperations();

} // namespace corvane::preconstruction
