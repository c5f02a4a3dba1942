/*
 * Builds the sentences that explain a cost line's figures as sums the reader can follow. The
 * ledger details share one path: a scan picks the last entry naming the line, the entry is worded
 * from that line's side, and an ending counts the others. The hovers format amounts already held
 * in the line and in its figures, so both arguments must come from the same state of the line.
 * Details are built separately and passed in as optionals, which keeps the hovers free of record
 * lookups. Nothing here changes the record.
 */
#include "features/cvr/presentation/table/cvr_line_texts.h"

namespace corvane::cvr {

namespace {

QString moneyOfPence(qint64 pence) { return cvrMoneyText(CvrMoney::fromPence(pence)); }

// An absent detail adds nothing, not even the line break, so a line without ledger entries gets a
// hover of one line.
QString withDetail(QString text, const std::optional<QString>& detail) {
    if (detail) {
        text += u'\n' + *detail;
    }
    return text;
}

// One ledger entry seen from a line: which side it is on, the amount and the other line.
struct LedgerSide {
    // True when the line is the giving side, which sideText words with a minus and an arrow
    // pointing away.
    bool fromThisLine = false;
    CvrMoney amount;
    QString otherLineId;
};

// Scans the whole list, so "last" means last in list order, not by any date. The two accessors
// name the line ids, which lets transfers and contra charges share the scan although their fields
// differ. An entry with the line on both sides is counted once. The returned pointer refers into
// the caller's list and holds only while that list is alive and unchanged.
template <typename Entry, typename From, typename To>
std::optional<std::pair<const Entry*, LedgerSide>> lastEntryOfLine(const QList<Entry>& entries, const QString& lineId,
                                                                   From from, To to, int& count) {
    count = 0;
    const Entry* last = nullptr;
    for (const Entry& entry : entries) {
        if (from(entry) == lineId || to(entry) == lineId) {
            ++count;
            last = &entry;
        }
    }
    if (!last) {
        return std::nullopt;
    }
    const bool fromThisLine = from(*last) == lineId;
    return std::pair{last, LedgerSide{fromThisLine, last->amount, fromThisLine ? to(*last) : from(*last)}};
}

// The sign comes from the side, not from the amount, which is made positive first: an entry of
// -500 pence seen from the giving line still shows a single minus.
QString sideText(const CvrRecord& record, const LedgerSide& side, const QString& gap) {
    const qint64 pence = side.amount.pence();
    const QString magnitude = moneyOfPence(pence < 0 ? -pence : pence);
    return side.fromThisLine ? gap + QStringLiteral("\u2212") + magnitude + QStringLiteral(" \u2192 ") +
                                   cvrLineName(record, side.otherLineId)
                             : gap + QStringLiteral("+") + magnitude + QStringLiteral(" \u2190 ") +
                                   cvrLineName(record, side.otherLineId);
}

// The count includes the entry already worded, so 3 entries end with "+2 more" and 1 entry adds
// nothing.
QString moreEnding(int count) {
    return count >= 2 ? QStringLiteral(" \u00B7 +") + QString::number(count - 1) + QStringLiteral(" more") : QString();
}

template <typename Transfer>
std::optional<QString> transferDetail(const CvrRecord& record, const QList<Transfer>& transfers, const QString& lineId) {
    int count = 0;
    const auto found = lastEntryOfLine(
        transfers, lineId, [](const Transfer& t) { return t.fromLineId; }, [](const Transfer& t) { return t.toLineId; },
        count);
    if (!found) {
        return std::nullopt;
    }
    // The empty gap puts the sign at the very start; the contra text passes a space instead, to
    // part the sign from its word.
    return sideText(record, found->second, QString()) + moreEnding(count);
}

} // namespace

// An id without a line gives a fixed text, so an entry that outlives its line can still be worded.
// A line found with an empty description gives an empty name.
QString cvrLineName(const CvrRecord& record, const QString& lineId) {
    for (const CvrCostLine& line : record.lines) {
        if (line.id == lineId) {
            return line.description;
        }
    }
    return QStringLiteral("removed row");
}

std::optional<QString> cvrBudgetTransferDetail(const CvrRecord& record, const QString& lineId) {
    return transferDetail(record, record.transfers, lineId);
}

std::optional<QString> cvrIncomeTransferDetail(const CvrRecord& record, const QString& lineId) {
    return transferDetail(record, record.incomeTransfers, lineId);
}

std::optional<QString> cvrContraChargeDetail(const CvrRecord& record, const QString& lineId) {
    int count = 0;
    // The responsible line takes the giving side, so its detail carries the minus and the affected
    // line's the plus.
    const auto found = lastEntryOfLine(
        record.contraCharges, lineId, [](const CvrContraCharge& c) { return c.responsibleLineId; },
        [](const CvrContraCharge& c) { return c.affectedLineId; }, count);
    if (!found) {
        return std::nullopt;
    }
    // The word describes the entry shown; the others counted in the ending may be in a different
    // state.
    const QString word = found->first->isAgreed() ? QStringLiteral("Contra") : QStringLiteral("Pending");
    return word + sideText(record, found->second, QStringLiteral(" ")) + moreEnding(count);
}

QString cvrCurrentClientValueHover(const CvrCostLine& line, const CvrLineFigures& figures,
                                   const std::optional<QString>& incomeTransferDetail) {
    // Approved and manual variations are added before formatting: 120000 and 30000 pence print as
    // one amount of 150000 pence. The total is taken from the figures, not summed here.
    return withDetail(cvrMoneyText(line.clientValue) + QStringLiteral(" client income + ") +
                          moneyOfPence(figures.approvedVariations + figures.manualVariations) +
                          QStringLiteral(" approved client variations + ") + cvrMoneyText(line.incomeTransfer) +
                          QStringLiteral(" local income transfers = ") + moneyOfPence(figures.currentClientValue) +
                          QStringLiteral(" current client value"),
                      incomeTransferDetail);
}

QString cvrRevisedBudgetHover(const CvrCostLine& line, const CvrLineFigures& figures,
                              const std::optional<QString>& budgetTransferDetail) {
    // The sign is printed as the operator and the amount without it, so a transfer of -25000 pence
    // reads as a subtraction of 25000, not as an added negative. Zero takes the plus.
    const qint64 transfer = line.budgetTransferPence();
    return withDetail(cvrMoneyText(line.originalBudget) + QStringLiteral(" baseline + ") +
                          cvrMoneyText(line.approvedChanges) + QStringLiteral(" budget adjustments ") +
                          (transfer < 0 ? QStringLiteral("\u2212") : QStringLiteral("+")) + u' ' +
                          moneyOfPence(transfer < 0 ? -transfer : transfer) + QStringLiteral(" transfers = ") +
                          moneyOfPence(figures.revisedBudget),
                      budgetTransferDetail);
}

QString cvrStillToPayHover(const CvrCostLine& line, const CvrLineFigures& figures,
                           const std::optional<QString>& contraChargeDetail) {
    // The total comes from the figures, its split into accrual and future work from the line; the
    // two are not compared here.
    return withDetail(moneyOfPence(figures.forecastFinal) + QStringLiteral(" forecast final cost \u2212 ") +
                          cvrMoneyText(line.actualCost) + QStringLiteral(" costs paid to date = ") +
                          moneyOfPence(figures.stillToPay) + QStringLiteral(" still to pay. This comprises ") +
                          cvrMoneyText(line.accruedCost) + QStringLiteral(" accrual and ") +
                          cvrMoneyText(line.forecastToComplete) + QStringLiteral(" future work."),
                      contraChargeDetail);
}

// The labour link changes only the source named, not the calculation.
CvrCalculationHover cvrCostVarianceHover(const CvrLineFigures& figures, bool labourLinked) {
    return {QStringLiteral("Cost variance"),
            moneyOfPence(figures.revisedBudget) + QStringLiteral(" revised budget \u2212 ") +
                moneyOfPence(figures.forecastFinal) + QStringLiteral(" forecast final cost = ") +
                moneyOfPence(figures.costVariance) +
                QStringLiteral(". Positive is under budget; negative is over budget."),
            labourLinked ? QStringLiteral("Corvane Labour Model and CVR budget")
                         : QStringLiteral("CVR budget and cost forecast")};
}

CvrCalculationHover cvrForecastProfitHover(const CvrLineFigures& figures) {
    return {QStringLiteral("Forecast profit"),
            moneyOfPence(figures.currentClientValue) + QStringLiteral(" current client value \u2212 ") +
                moneyOfPence(figures.forecastFinal) + QStringLiteral(" forecast final cost = ") +
                moneyOfPence(figures.forecastProfit) + u'.',
            QStringLiteral("CVR income allocation and cost forecast")};
}

// A zero client value leaves nothing to divide by, so a sentence replaces the formula; a negative
// value still gets the formula.
CvrCalculationHover cvrMarginHover(const CvrLineFigures& figures) {
    return {QStringLiteral("Forecast margin"),
            figures.currentClientValue != 0
                ? moneyOfPence(figures.forecastProfit) + QStringLiteral(" forecast profit \u00F7 ") +
                      moneyOfPence(figures.currentClientValue) + QStringLiteral(" current client value \u00D7 100.")
                : QStringLiteral("No margin is shown until this row has a current client value."),
            QStringLiteral("CVR forecast profit and current client value")};
}

} // namespace corvane::cvr
