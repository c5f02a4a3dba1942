/*
 * Works out the value of cost breakdown rows, decides whether they may go to the client and writes
 * the dialog's result into the line. The refusal check and the writing are separate:
 * applyBreakdownResult does not check the total itself, so a caller that resubmits has to ask
 * breakdownResubmitRefusal first. Amounts are compared with small tolerances instead of exactly.
 */
#include "features/commercial/domain/commercial_breakdown_edits.h"

#include "features/actions/domain/record_helpers.h"
#include "features/commercial/domain/commercial_breakdown_figures.h"
#include "features/commercial/domain/commercial_line.h"
#include "features/commercial/domain/statement_money.h"

namespace corvane::commercial {

namespace {

// 0.0001 and 0.01 of a pound.
const Money kNegligible = Money::fromUnits(100).value();
// One pound is 1,000,000 units, so 10,000 units make a penny.
const Money kPenny = Money::fromUnits(10'000).value();

} // namespace

CommercialBreakdownItem blankBreakdownItem() {
    CommercialBreakdownItem item;
    item.id = actions::newRecordId(QString());
    item.category = QStringLiteral("Labour");
    item.description.clear();
    item.quantity = QStringLiteral("1");
    item.unit = QStringLiteral("hours");
    item.rate.clear();
    return item;
}

// Uses the same lineValue as commercialBreakdownTotal, so the dialog and the journal value a row
// alike.
Money breakdownItemValue(const CommercialBreakdownItem& item) {
    return lineValue(item.quantity, item.rate);
}

Money breakdownRowsTotal(const std::vector<CommercialBreakdownItem>& items) {
    Money total;
    for (const CommercialBreakdownItem& item : items) {
        total += breakdownItemValue(item);
    }
    return total;
}

Money breakdownTarget(const CommercialLine& line) {
    const Money add = parseMoney(line.add).abs();
    // The sign is ignored: an add of -250 with an omit of 100 gives 250, and an add of 0 with an
    // omit of -100 gives 100.
    return add > kNegligible ? add : parseMoney(line.omit).abs();
}

std::vector<CommercialBreakdownItem> keptBreakdownItems(const std::vector<CommercialBreakdownItem>& items) {
    std::vector<CommercialBreakdownItem> kept;
    for (const CommercialBreakdownItem& item : items) {
        if (!item.description.trimmed().isEmpty() || breakdownItemValue(item).abs() > kNegligible) {
            kept.push_back(item);
        }
    }
    return kept;
}

std::optional<QString> breakdownResubmitRefusal(const std::vector<CommercialBreakdownItem>& items, Money target) {
    const Money total = breakdownRowsTotal(items);
    // The total is tested as well as the rows, so described rows of 50 and -50 are refused because
    // they cancel out.
    if (keptBreakdownItems(items).empty() || total.abs() <= kNegligible) {
        return QStringLiteral("Add at least one described breakdown row with a value before resubmitting.");
    }
    // A target of 0.0001 or less sets nothing to match. Otherwise a penny's difference passes: for
    // 100.00, a total of 100.01 is accepted and 100.02 refused.
    if (target > kNegligible && (total - target).abs() > kPenny) {
        return QStringLiteral("The breakdown totals ") + moneyText(total) + QStringLiteral(", but the client review value is ") +
               moneyText(target) + QStringLiteral(". Correct the rows before resubmitting.");
    }
    return std::nullopt;
}

void applyBreakdownResult(CommercialLine& line, const CommercialBreakdownResult& result, const DateTime& nowUtc) {
    // The rows must be in the line before the journal entry is built, since its total is read back
    // from the line. Without a resubmission only rows, notes and attachments change.
    line.breakdownItems = result.items;
    line.breakdownNotes = result.notes;
    line.breakdownAttachments = result.attachments;
    if (!result.resubmit) {
        return;
    }
    const QString now = nowUtc.toUtcIsoString();
    line.breakdownIssuedAt = now;
    line.contractorUpdatedAt = now;
    line.status = QStringLiteral("Client review");
    CommercialJournalEntry entry;
    entry.role = QStringLiteral("contractor");
    entry.status = QStringLiteral("Breakdown resubmitted");
    entry.comment = QStringLiteral("Cost breakdown resubmitted for client review. Total ") +
                    moneyText(commercialBreakdownTotal(line)) + QLatin1Char('.');
    const QString notes = result.notes.trimmed();
    if (!notes.isEmpty()) {
        entry.comment += QLatin1Char(' ') + notes;
    }
    entry.responder = QStringLiteral("Contractor");
    entry.createdAt = now;
    line.communicationJournal.push_back(entry);
}

} // namespace corvane::commercial
