#pragma once

#include "core/sharing/external_review_link_share.h"
#include "core/time/date_time.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/projects/domain/project.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace corvane {
class ProviderContainer;
}

namespace corvane::commercial {

class CommercialPage;

// Hands a review link's subject and message to the user's ways of sending it.
using CommercialReviewLinkShare = std::function<QCoro::Task<ExternalReviewLinkShareResult>(QWidget*, QString, QString)>;
// Replaces shareExternalReviewLink for the statement's review links; an empty function restores it.
void setCommercialReviewLinkShareForTesting(CommercialReviewLinkShare share);

// The register's entry of an issued statement PDF: its file name and reference from the project
// and the statement label, issued to the client, typed "Commercial", the period being the issue.
issued_documents::PdfReportExport commercialStatementIssue(QByteArray bytes, const projects::Project& project,
                                                           const QString& statementLabel,
                                                           const DateTime& issuedAt);

// The page's three issuing commands. Each saves the statement first; failures are shown on the
// page as "Export failed: " and the error, never thrown, and only while the page is open.
//
// "PDF report": the selected statement's document, previewed, then entered in the register of
// issued documents whether or not it was printed.
QCoro::Task<void> previewCommercialStatementPdf(QPointer<CommercialPage> page, ProviderContainer& container,
                                                projects::Project project);
// "Live review link": the client's review link, recorded in the statement's issue log (saved at
// once) and shared.
QCoro::Task<void> copyCommercialClientReviewLink(QPointer<CommercialPage> page, projects::Project project);
// "Commercial links sent": the issue log as a register PDF, previewed and entered in the
// register of issued documents.
QCoro::Task<void> previewCommercialIssueLog(QPointer<CommercialPage> page, ProviderContainer& container,
                                            projects::Project project);

} // namespace corvane::commercial
