#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/commercial/domain/commercial_statement.h"
#include "features/projects/domain/project.h"

#include <QString>

#include <optional>
#include <vector>

// A site variation (a site record) taken into the statement as a variation line, or answered
// from the pending queue: closed as not required, or sent back for a resource breakdown.
namespace corvane::commercial {

// "Approved" (from "approved" or "agreed"), "Disputed", "Rejected", "Needs clarification",
// "Breakdown requested", else "Pending"; read trimmed and in any case.
QString normaliseCommercialActionStatus(const QString& status);

// What a line takes over from the record's client answers and journal.
struct CommercialActionHandover {
    QString lineStatus;
    QString clientStatus;
    QString clientComment;
    QString clientResponder;
    // UTC ISO-8601, or empty.
    QString clientRespondedAt;
    QString comments;
    std::vector<CommercialJournalEntry> journal;

    static CommercialActionHandover fromAction(const actions::ProjectActionItem& record);
};

// The rest of the record's first "financial-statement:" tag; none without one.
std::optional<QString> actionFinancialStatementId(const actions::ProjectActionItem& record);
// The named statement a handed-over record joins: its own tag's, else the selected, else the
// document's first, else "".
QString handoverStatementId(const actions::ProjectActionItem& record, const CommercialStatement& statement,
                            const std::optional<QString>& selectedStatementId);
// One more than the number of variation lines of that statement.
int handoverItemNumber(const CommercialStatement& statement, const QString& statementId);
// A new variation line from the record; the cost impact is read exactly.
CommercialLine commercialLineFromAction(const actions::ProjectActionItem& record, const QString& item);

// The record as the quantity surveyor's "not required" leaves it: closed, answered with the
// comment by `responder`, journalled, tagged "qs-not-required" (tags once each, that one last).
actions::ProjectActionItem notRequiredAction(const actions::ProjectActionItem& record, const QString& comment,
                                             const QString& responder, const DateTime& nowUtc);
// The record as a resource breakdown request leaves it (status unchanged); an empty note gives
// the standard request text.
actions::ProjectActionItem resourceBreakdownRequestAction(const actions::ProjectActionItem& record, const QString& note,
                                                          const QString& responder, const DateTime& nowUtc);
// The project's quantity surveyor, else (when `orManager`) its project manager, else
// "Quantity Surveyor"; names trimmed.
QString quantitySurveyorResponder(const projects::Project& project, bool orManager);

} // namespace corvane::commercial
