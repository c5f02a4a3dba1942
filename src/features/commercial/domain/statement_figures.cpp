/*
 * Resolves the status of statement lines and works out the sums that depend on it. The status
 * functions turn a client answer into an effective status, the line tests search that status for
 * words, and movement and SectionTotals add up amounts that are 0 for rejected lines. The
 * CommercialTotals methods only combine fields that are already filled in, so those must be set
 * first.
 */
#include "features/commercial/domain/statement_figures.h"

#include "core/money/money_fraction.h"
#include "features/commercial/domain/statement_money.h"

namespace corvane::commercial {
namespace {

// Only the status is lowered, so the words passed in must already be in lower case.
bool statusContains(const LineFigures& line, std::initializer_list<const char16_t*> words) {
    const QString lowered = line.effectiveStatus.toLower();
    for (const char16_t* word : words) {
        if (lowered.contains(QStringView(word))) {
            return true;
        }
    }
    return false;
}

// The result is signed: a counted line with an omit of 300 and an add of 100 contributes -200.
Money movement(std::span<const LineFigures> lines, bool (*counts)(const LineFigures&)) {
    Money total;
    for (const LineFigures& line : lines) {
        if (counts(line)) {
            total += effectiveAdd(line) - effectiveOmit(line);
        }
    }
    return total;
}

} // namespace

QString normaliseCommercialApprovalStatus(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.compare(u"agreed", Qt::CaseInsensitive) == 0 ? QStringLiteral("Approved") : trimmed;
}

const QStringList& clientResponseValues() {
    static const QStringList values = {QStringLiteral("Pending"),
                                       QStringLiteral("Approved"),
                                       QStringLiteral("Disputed"),
                                       QStringLiteral("Rejected"),
                                       QStringLiteral("Needs clarification"),
                                       QStringLiteral("Breakdown requested")};
    return values;
}

// The list lookup is case-sensitive. "AGREED" has become "Approved" by then and is found, while
// "approved" keeps its case and falls to "Pending".
QString clientResponseValue(const QString& text) {
    const QString normalised = normaliseCommercialApprovalStatus(text);
    return clientResponseValues().contains(normalised) ? normalised : QStringLiteral("Pending");
}

QString statusFromClientResponse(const QString& text) {
    const QString value = clientResponseValue(text);
    if (value == u"Needs clarification" || value == u"Breakdown requested") {
        return QStringLiteral("Client review");
    }
    return value;
}

// Any client text that is not blank outranks the line's own status, even an unknown one: status
// "Approved" with client status "ok" gives "Pending".
QString commercialLineStatus(const QString& status, const QString& clientStatus) {
    return clientStatus.trimmed().isEmpty() ? status : statusFromClientResponse(clientStatus);
}

LineFigures pageLineFigures(const QString& status, const QString& clientStatus, const QString& omit,
                            const QString& add) {
    return {commercialLineStatus(status, clientStatus), parseMoney(omit), parseMoney(add)};
}

bool isRejectedLine(const LineFigures& line) {
    return statusContains(line, {u"rejected"});
}

bool isApprovedLine(const LineFigures& line) {
    return !isRejectedLine(line) && statusContains(line, {u"approved", u"agreed"});
}

// "review" is in the list so that "Client review", the status given for a clarification or
// breakdown request, counts as pending.
bool isPendingLine(const LineFigures& line) {
    return !isRejectedLine(line) && statusContains(line, {u"pending", u"review", u"disputed"});
}

Money effectiveOmit(const LineFigures& line) {
    return isRejectedLine(line) ? Money() : line.omit;
}

Money effectiveAdd(const LineFigures& line) {
    return isRejectedLine(line) ? Money() : line.add;
}

Money approvedMovement(std::span<const LineFigures> lines) {
    return movement(lines, isApprovedLine);
}

Money pendingMovement(std::span<const LineFigures> lines) {
    return movement(lines, isPendingLine);
}

// Lines that are neither approved nor pending still count here, so add minus omit can differ from
// the two movements together.
SectionTotals SectionTotals::from(std::span<const LineFigures> lines) {
    SectionTotals totals;
    for (const LineFigures& line : lines) {
        totals.omit += effectiveOmit(line);
        totals.add += effectiveAdd(line);
    }
    return totals;
}

Money contractSum(const projects::Project& project) {
    const Money letterOfIntent =
        project.letterOfIntentValue ? moneyOfNumber(*project.letterOfIntentValue) : Money();
    const Money purchaseOrder =
        project.purchaseOrderValue ? moneyOfNumber(*project.purchaseOrderValue) : Money();
    // One positive value is enough for both to be added: 50,000 and 200,000 give 250,000, and the
    // contract value is not looked at.
    if (letterOfIntent.sign() > 0 || purchaseOrder.sign() > 0) {
        return letterOfIntent + purchaseOrder;
    }
    // Presence decides here, not size, so a contract value of 0 is returned and the tender sum is
    // not reached.
    if (project.contractValue) {
        return moneyOfNumber(*project.contractValue);
    }
    if (project.originalTenderSum) {
        return moneyOfNumber(*project.originalTenderSum);
    }
    return Money();
}

// Rounding comes once, after the division: 1,000.00 at a rate of 20 gives 200.00. If the fraction
// yields no amount, the VAT is 0.
Money CommercialTotals::vatValue() const {
    return MoneyFraction(potentialFinalAccount()).times(vatRate).dividedBy(100).rounded().value_or(Money());
}

// Pending movement is left out. With a contract sum of 100,000, approved movement of 5,000 and
// 110,000 invoiced, the result is -5,000 and is returned as 0.
Money CommercialTotals::agreedOutstanding() const {
    const Money outstanding = contractSum + approvedMovement - invoicedToDate;
    return outstanding.sign() < 0 ? Money() : outstanding;
}

} // namespace corvane::commercial
