#pragma once

#include "core/money/money.h"
#include "core/time/date_time.h"
#include "features/commercial/domain/commercial_statement.h"
#include "features/commercial/domain/statement_line_operations.h"
#include "features/projects/domain/project.h"

#include <QString>

#include <vector>

// The rules of the issued statement document that need no drawing: which lines it lists, the
// funding figures, the project week and the names it gives its fields and files.
namespace corvane::commercial {

// The stand-by project of a review page without a project row: the id, "Corvane project",
// planned, and nothing else.
projects::Project reviewFallbackProject(const QString& projectId);
// "Week n" from the week of the project's start (days 0 to 6: Week 1), "Week -n" before it,
// "Not set" without a start date; calendar days in local time.
QString projectWeekLabel(const projects::Project& project, const DateTime& date);

// The entry's work package, else "loi-works" for a letter-of-intent project without an order,
// else "main-works".
QString resolvedWorkPackage(const CommercialValuationEntry& entry, const projects::Project& project);
// The room a register needs left on a page to start there: min(count, 12) x 22 + 95 points.
double commercialSectionFreeSpace(size_t lineCount);
// Every provisional sum, or only those the client can review.
CommercialLines listedProvisionalSums(const CommercialStatement& statement, bool reviewableOnly);

// One named statement's row of the funding position.
struct FundingPackageFigures {
    QString name;
    Money authorised;
    Money netInvoiced;
    // Authorised plus the approved movement of the package's lines, less what is invoiced
    // against it; never below 0.
    Money agreedOutstanding;
};
std::vector<FundingPackageFigures> fundingPackageFigures(const projects::Project& project,
                                                         const CommercialStatement& statement);

// "variations_12_client_comment" and "variations_12_client_status".
QString clientCommentFieldName(CommercialSectionType section, qint64 lineId);
QString clientStatusFieldName(CommercialSectionType section, qint64 lineId);

// The register's file name and reference of an issued statement.
QString commercialStatementPdfFileName(const projects::Project& project, const QString& statementLabel);
QString commercialStatementPdfReference(const QString& statementLabel, const DateTime& issuedAt);

} // namespace corvane::commercial
