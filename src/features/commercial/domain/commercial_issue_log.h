#pragma once

#include "core/time/date_time.h"
#include "features/commercial/domain/commercial_statement.h"
#include "features/projects/domain/project.h"

#include <QDate>
#include <QString>

#include <optional>

// Client review links of the commercial statement: the link itself, its label, and the issue
// log entry that records which lines the client was asked to look at when it was sent.
namespace corvane::commercial {

// `webOrigin` with the path "/" and the form-encoded query "clientReview", "token" and, only
// when a named statement is selected, "financialStatement".
QString commercialReviewLink(const QString& webOrigin, const QString& projectId, const QString& token,
                             const std::optional<QString>& financialStatementId);
// The project's name, " - Financial Statement - " and `today` as dd-MM-yyyy.
QString commercialReviewLinkLabel(const projects::Project& project, const QDate& today);

// A line worth showing the client: any request text, a value, an omit or add, a journal entry
// to display or a client answer other than "Pending". Blank placeholder lines are not.
bool shouldIncludeCommercialIssueItem(const CommercialLine& line);
// The line's contractor entries as "Contractor: <comment> | Logged: <dd/MM/yy HH:mm>", one a
// line, oldest first; without any, its comments and contractor-updated time in that form.
QString commercialIssueContractorSummary(const CommercialLine& line);
// The line as it stands now, under `section` ("Provisional Sums" or "Variations").
CommercialIssueLogItem commercialIssueLogItemFromLine(const CommercialLine& line, const QString& section);
// The quantity surveyor, else the project manager (each only when confirmed), else "Contractor".
QString commercialIssuingParty(const projects::Project& project);
// The issuer as a log prints it: "Contractor" for a blank one and for a user id, which entries
// made before names were kept carry ("by b7afa03c-...").
QString commercialIssuerShown(const QString& issuedBy);
// The entry a link sent at `sentUtc` records for the statement as viewed (its reviewable
// provisional sums, then its variations); none when no line qualifies.
std::optional<CommercialIssueLogEntry> commercialIssueLogEntry(const CommercialStatement& viewed,
                                                               const projects::Project& project,
                                                               const QString& linkLabel, const DateTime& sentUtc);

// The snapshot's requested-by, requested date and "B/Q " reference, each when not blank,
// joined with " | ".
QString commercialIssueRequestedLabel(const CommercialIssueLogItem& item);
// The first line of the statement (provisional sums, then variations) with the item's id.
std::shared_ptr<CommercialLine> currentCommercialLineForIssueItem(const CommercialStatement& statement,
                                                                  const CommercialIssueLogItem& item);

} // namespace corvane::commercial
