/*
 * Turns the variation lines of a stored statement document into variation logs and a project
 * roll-up. Both public functions filter the lines through the same test and convert them with the
 * same helper, so the list and the totals cover the same variations. Amounts stay as Money while
 * they are added up and become doubles only when written to a log or to the roll-up. The roll-up
 * takes its contract sum and approved movement from the statement summary, which is computed from
 * the same project and document.
 */
#include "features/commercial/domain/commercial_variation_figures.h"

#include "features/commercial/domain/commercial_statement_summary.h"
#include "features/commercial/domain/statement_document_readers.h"
#include "features/commercial/domain/statement_money.h"

namespace corvane::commercial {
namespace {

using document::trimmedText;
using variations::VariationApprovalStatus;

// A variation log with its exact amounts, summed before anything becomes a double.
struct VariationFigures {
    variations::VariationLog log;
    Money submittedAdd;
    Money submittedOmit;
    Money approvedAdd;
    Money approvedOmit;
};

// Item number, status and comments do not make a line reportable by themselves, so a row holding
// only those is left out. Add and omit are tested separately: 100 added and 100 omitted still
// counts, although the net is zero.
bool isReportableVariation(const Json& line) {
    for (const char* key :
         {"description", "requested_by", "requested_date", "bq_ref", "client_responded_at"}) {
        if (!trimmedText(line, key).isEmpty()) {
            return true;
        }
    }
    return !parseMoney(json::member(line, "add")).isZero() ||
           !parseMoney(json::member(line, "omit")).isZero();
}

// Looks for words inside the lower-cased status, so the order of the tests decides. "Part
// Approved" also contains "approved" and would come out as fully approved if the first test were
// moved down. Text that matches nothing is pending, and its value then enters the pending net
// total.
VariationApprovalStatus variationApprovalStatus(const Json& line) {
    const QString status = document::commercialLineStatus(line).toLower();
    if (status.contains(u"part") && status.contains(u"approved")) {
        return VariationApprovalStatus::partApproved;
    }
    if (status.contains(u"approved") || status.contains(u"agreed")) {
        return VariationApprovalStatus::approved;
    }
    if (status.contains(u"rejected")) {
        return VariationApprovalStatus::rejected;
    }
    if (status.contains(u"withdrawn")) {
        return VariationApprovalStatus::withdrawn;
    }
    return VariationApprovalStatus::pending;
}

bool countsAsApproved(VariationApprovalStatus status) {
    return status == VariationApprovalStatus::approved || status == VariationApprovalStatus::partApproved;
}

std::optional<QString> nonEmpty(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

VariationFigures variationFigures(const projects::Project& project, const Json& line) {
    VariationFigures figures;
    variations::VariationLog& log = figures.log;
    const VariationApprovalStatus status = variationApprovalStatus(line);
    const bool approved = countsAsApproved(status);
    figures.submittedAdd = parseMoney(json::member(line, "add"));
    figures.submittedOmit = parseMoney(json::member(line, "omit"));
    // A part-approved line carries its full submitted amounts as approved, because no separate
    // approved figure is read. An add of 500 gives 500 approved for approved and part approved,
    // and 0 for any other status.
    figures.approvedAdd = approved ? figures.submittedAdd : Money();
    figures.approvedOmit = approved ? figures.submittedOmit : Money();

    const QString description = trimmedText(line, "description");
    const QString item = trimmedText(line, "item");
    const std::optional<DateTime> respondedAt =
        document::entryDate(json::member(line, "client_responded_at"));
    const QString clientComment = trimmedText(line, "client_comment");
    QStringList comments;
    comments << trimmedText(line, "comments");
    if (!clientComment.isEmpty()) {
        comments << QStringLiteral("Client: ") + clientComment;
    }
    // An empty QString matches both null and blank text, so this drops a missing general comment.
    // Otherwise the joined text would start with an empty line before the client's comment.
    comments.removeAll(QString());

    log.projectId = project.id;
    log.approvalStatus = status;
    log.title = !description.isEmpty() ? description
                : !item.isEmpty()      ? QStringLiteral("Variation ") + item
                                       : QStringLiteral("Variation");
    log.reference = nonEmpty(item);
    log.description = nonEmpty(description);
    const std::optional<QString> bqReference = document::valueText(json::member(line, "bq_ref"));
    log.sourceReference = bqReference ? std::optional<QString>(bqReference->trimmed()) : std::nullopt;
    log.submittedDate = document::entryDate(json::member(line, "requested_date"));
    log.submittedAddValue = figures.submittedAdd.toDouble();
    log.submittedOmitValue = figures.submittedOmit.toDouble();
    log.approvedAddValue = figures.approvedAdd.toDouble();
    log.approvedOmitValue = figures.approvedOmit.toDouble();
    // The client's answer date becomes an approval date only for an approved or part-approved
    // line; a rejected line keeps none even though the client answered.
    log.approvalDate = approved ? respondedAt : std::nullopt;
    log.approvalReceivedAt = log.approvalDate;
    log.approvedBy = document::responder(line);
    log.approvalMethod =
        respondedAt ? std::optional<QString>(QStringLiteral("Financial Statement")) : std::nullopt;
    log.approvalEvidenceNote = approved ? nonEmpty(clientComment) : std::nullopt;
    log.comments = comments.isEmpty() ? std::nullopt : std::optional<QString>(comments.join(u'\n'));
    return figures;
}

std::vector<Json> reportableVariations(const std::optional<Json>& document) {
    std::vector<Json> reportable;
    if (!document) {
        return reportable;
    }
    // The document itself is const, so these lines are copies made for the loop and can be moved
    // out. The move must stay after the test, which still reads the line.
    for (Json& line : document::lines(json::member(*document, "variations"))) {
        if (isReportableVariation(line)) {
            reportable.push_back(std::move(line));
        }
    }
    return reportable;
}

// "eot_requested_days", or the older key when the first is absent, read as money ('3 + 2' is 5).
Money eotDays(const Json& line, const char* key, const char* olderKey) {
    // Only a null value leads to the older key. A newer key that is present but holds blank text
    // is used as it is, and the older one is ignored.
    const Json& days = json::member(line, key);
    return parseMoney(days.is_null() ? json::member(line, olderKey) : days);
}

} // namespace

std::vector<variations::VariationLog> commercialVariationLogs(const projects::Project& project,
                                                              const std::optional<Json>& document) {
    std::vector<variations::VariationLog> logs;
    for (const Json& line : reportableVariations(document)) {
        logs.push_back(variationFigures(project, line).log);
    }
    return logs;
}

// A document without reportable variations still gives a result: the totals are zero, but the
// contract sums are filled in from the statement summary.
std::optional<variations::VariationFinancialSummary>
commercialVariationFinancialSummary(const projects::Project& project, const std::optional<Json>& document) {
    if (!document) {
        return std::nullopt;
    }
    Money submittedAdd, submittedOmit, approvedAdd, approvedOmit, pendingNet, eotClaimed, eotApproved;
    for (const Json& line : reportableVariations(document)) {
        const VariationFigures figures = variationFigures(project, line);
        // Days claimed and agreed are added for every reportable line whatever its approval
        // status, unlike the approved and pending money below.
        eotClaimed += eotDays(line, "eot_requested_days", "eot_requested");
        eotApproved += eotDays(line, "eot_agreed_days", "eot_agreed");
        submittedAdd += figures.submittedAdd;
        submittedOmit += figures.submittedOmit;
        if (countsAsApproved(figures.log.approvalStatus)) {
            approvedAdd += figures.approvedAdd;
            approvedOmit += figures.approvedOmit;
        }
        // Rejected and withdrawn lines stay in the submitted totals but reach neither the approved
        // nor the pending ones. A pending line with 500 added and 200 omitted raises the pending
        // net by 300.
        if (figures.log.approvalStatus == VariationApprovalStatus::pending) {
            pendingNet += figures.submittedAdd - figures.submittedOmit;
        }
    }
    const CommercialStatementSummary summary =
        CommercialStatementSummary::fromProjectAndJson(project, document);
    variations::VariationFinancialSummary result;
    result.startingContractSum = summary.contractSum.toDouble();
    result.submittedAddTotal = submittedAdd.toDouble();
    result.submittedOmitTotal = submittedOmit.toDouble();
    result.approvedAddTotal = approvedAdd.toDouble();
    result.approvedOmitTotal = approvedOmit.toDouble();
    result.pendingNetTotal = pendingNet.toDouble();
    result.eotClaimedTotal = eotClaimed.toDouble();
    result.eotApprovedTotal = eotApproved.toDouble();
    // Uses the summary's approved movement, not the approved add and omit totals above, so do not
    // expect this field to be derived from them. The sum is made in Money and converted once.
    result.revisedContractSum = (summary.contractSum + summary.approvedMovement).toDouble();
    return result;
}

} // namespace corvane::commercial
