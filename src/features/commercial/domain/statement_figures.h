#pragma once

#include "core/money/money.h"
#include "features/projects/domain/project.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <span>
#include <vector>

// Line statuses and the rules that decide which statement lines move the account, shared by
// the commercial page, its documents, the client review and the statement summary.
namespace corvane::commercial {

struct CommercialLine;
struct CommercialStatement;
struct CommercialValuationEntry;
struct ProjectFinancialStatement;

// Trimmed; "agreed" in any letter case as "Approved", any other text in its own case.
QString normaliseCommercialApprovalStatus(const QString& text);

// The client's six answers, in their order: "Pending", "Approved", "Disputed", "Rejected",
// "Needs clarification", "Breakdown requested".
const QStringList& clientResponseValues();
// Trimmed, "agreed" in any letter case as "Approved"; one of the six exactly, else "Pending".
QString clientResponseValue(const QString& text);
// "Approved", "Disputed", "Rejected", "Client review" (clarification or breakdown asked) or
// "Pending".
QString statusFromClientResponse(const QString& text);
// The client's answer when there is one (trimmed, not empty), else the line's own status as it is.
QString commercialLineStatus(const QString& status, const QString& clientStatus);

// What the movement rules read of a line: its effective status and its omit and add values.
// The page and the statement summary resolve the effective status by their own readers and
// then share every rule below.
struct LineFigures {
    QString effectiveStatus;
    Money omit;
    Money add;
};

// A line of the commercial page from its stored texts.
LineFigures pageLineFigures(const QString& status, const QString& clientStatus, const QString& omit,
                            const QString& add);

// Tests on the effective status in lower case, as substrings: rejected ("rejected"), approved
// ("approved" or "agreed") and pending ("pending", "review" or "disputed"), neither of the
// last two for a rejected line. A line that is none of them moves nothing.
bool isRejectedLine(const LineFigures& line);
bool isApprovedLine(const LineFigures& line);
bool isPendingLine(const LineFigures& line);
// 0 for a rejected line, else the line's value.
Money effectiveOmit(const LineFigures& line);
Money effectiveAdd(const LineFigures& line);
// Effective add minus effective omit over the approved, or the pending, lines.
Money approvedMovement(std::span<const LineFigures> lines);
Money pendingMovement(std::span<const LineFigures> lines);

// The omit and add totals of one section, whatever the lines' statuses.
struct SectionTotals {
    Money omit;
    Money add;

    static SectionTotals from(std::span<const LineFigures> lines);
    friend bool operator==(const SectionTotals&, const SectionTotals&) = default;
};

// The letter of intent and purchase order values when either is above 0, else the contract
// value when set (even 0), else the tender sum, else 0.
Money contractSum(const projects::Project& project);

// What a statement view narrows its totals to; none of a field means the statement's own.
struct CommercialTotalsSelection {
    const ProjectFinancialStatement* financialStatement = nullptr;
    const std::vector<std::shared_ptr<CommercialLine>>* provisionalSums = nullptr;
    const std::vector<std::shared_ptr<CommercialLine>>* variations = nullptr;
    const std::vector<std::shared_ptr<CommercialValuationEntry>>* valuationEntries = nullptr;
};

// The totals of one statement view.
struct CommercialTotals {
    Money contractSum;
    SectionTotals provisionalTotals;
    SectionTotals variationTotals;
    // A percentage.
    Money vatRate;
    Money pendingMovement;
    Money approvedMovement;
    Money invoicedToDate;

    Money potentialFinalAccount() const { return contractSum + approvedMovement + pendingMovement; }
    // The potential final account times the rate over 100, as one exact fraction.
    Money vatValue() const;
    // VAT is charged on the potential final account, pending movement included.
    Money grossTotal() const { return potentialFinalAccount() + vatValue(); }
    // Never below 0.
    Money agreedOutstanding() const;

    // The contract sum is the selected named statement's authorised value, else the sum of the
    // statement's named statements when it has any, else the project's contract sum; movements
    // are taken over both sections together, the invoiced total over the valuation entries.
    static CommercialTotals from(const projects::Project& project, const CommercialStatement& statement,
                                 const CommercialTotalsSelection& selection = {});
};

} // namespace corvane::commercial
