/*
 * Reads a record and prepares what the reconciliation panel draws: a one-line summary, six
 * coloured figures and up to three history lists. The totals come ready-made from the record; only
 * texts, colours and the choice of rows are decided here. Transfers of both kinds share one row
 * builder, contra-charges have their own, and both go through the same step that picks the latest
 * entries. Nothing is kept between calls, so the results must be fetched again after the record
 * changes.
 */
#include "features/cvr/presentation/table/cvr_cost_summary_figures.h"

#include "core/text/uk_format.h"

#include <algorithm>

namespace corvane::cvr {

namespace {

// The limit applies to each list separately, so a record with all three kinds can show 18 rows.
constexpr int kHistoryRowsShown = 6;

// Entries hold line ids, not names, and can outlast their line; an id that is no longer found
// still gives a readable row.
QString historyLineName(const CvrRecord& record, const QString& lineId) {
    for (const CvrCostLine& line : record.lines) {
        if (line.id == lineId) {
            return line.description;
        }
    }
    return QStringLiteral("Removed line");
}

QString withNote(QString text, const QString& note) {
    if (!note.isEmpty()) {
        text += QStringLiteral(" \u00B7 ") + note;
    }
    return text;
}

QString historyDate(const DateTime& createdAt) {
    // The date is taken after the change to local time: an entry made at 23:30 UTC during British
    // summer time belongs to the next day.
    return text::formatDate(createdAt.toQDateTime().toLocalTime().date(), QStringLiteral("dd MMM yyyy"));
}

// Newest means last in the list; created times are not compared, so the record must keep its
// entries in the order they were added. With 8 entries the rows come from indexes 7 down to 2, and
// an empty list gives no rows.
template <typename Entry, typename Make>
QList<CvrHistoryRow> latestRows(const QList<Entry>& entries, Make make) {
    QList<CvrHistoryRow> rows;
    for (qsizetype index = entries.size() - 1; index >= 0 && rows.size() < kHistoryRowsShown; --index) {
        rows << make(entries[index]);
    }
    return rows;
}

// Works for any transfer type with the two line ids, a note, an amount and a created time. The
// last field stays empty because a transfer has nothing to agree.
template <typename Transfer>
QList<CvrHistoryRow> transferRows(const CvrRecord& record, const QList<Transfer>& transfers, const QString& icon,
                                  const QColor& colour) {
    return latestRows(transfers, [&](const Transfer& transfer) {
        return CvrHistoryRow{icon,
                             colour,
                             withNote(historyLineName(record, transfer.fromLineId) + QStringLiteral(" \u2192 ") +
                                          historyLineName(record, transfer.toLineId),
                                      transfer.note),
                             transfer.amount,
                             historyDate(transfer.createdAt),
                             std::nullopt};
    });
}

} // namespace

QString cvrCostSummaryCollapsedLine(const CvrRecord& record) {
    const auto money = [](qint64 pence) { return cvrMoneyText(CvrMoney::fromPence(pence)); };
    return QStringLiteral("Budget ") + money(record.revisedBudgetPence()) + QStringLiteral(" \u00B7 costs ") +
           money(record.actualCostPence()) + QStringLiteral(" \u00B7 forecast ") +
           money(record.forecastFinalCostPence()) + QStringLiteral(" \u00B7 variance ") +
           money(record.costVariancePence());
}

QList<CvrCostSummaryTile> cvrCostSummaryTiles(const CvrRecord& record) {
    const auto money = [](qint64 pence) { return CvrMoney::fromPence(pence); };
    // A variance of exactly zero counts as on budget and is drawn green; only a negative one turns
    // red.
    const qint64 variance = record.costVariancePence();
    return {
        {QStringLiteral("Baseline cost budget"), money(record.originalBudgetPence()), QColor(0xFF7C3AED)},
        {QStringLiteral("Revised cost budget"), money(record.revisedBudgetPence()), QColor(0xFF2563EB)},
        {QStringLiteral("Costs entered"), money(record.actualCostPence()), QColor(0xFFE11D48)},
        {QStringLiteral("Accruals"), money(record.accruedCostPence()), QColor(0xFFEA580C)},
        {QStringLiteral("Cost to complete"), money(record.forecastToCompletePence()), QColor(0xFF0EA5E9)},
        {QStringLiteral("Cost variance"), money(variance), QColor(variance >= 0 ? 0xFF07843D : 0xFFC62828)},
    };
}

QList<CvrHistoryList> cvrCostSummaryHistory(const CvrRecord& record) {
    QList<CvrHistoryList> lists;
    // A kind without entries adds no list at all, so the panel draws no heading over nothing.
    if (!record.transfers.isEmpty()) {
        lists << CvrHistoryList{CvrHistoryKind::budgetTransfer, QStringLiteral("Budget transfer history"),
                                transferRows(record, record.transfers, QStringLiteral("\u21C4"), QColor(0xFF2563EB))};
    }
    if (!record.incomeTransfers.isEmpty()) {
        lists << CvrHistoryList{CvrHistoryKind::incomeTransfer, QStringLiteral("Income transfer history"),
                                transferRows(record, record.incomeTransfers, QStringLiteral("\u21C6"),
                                             QColor(0xFF07843D))};
    }
    if (!record.contraCharges.isEmpty()) {
        lists << CvrHistoryList{
            CvrHistoryKind::contraCharge, QStringLiteral("Contra-charge history"),
            latestRows(record.contraCharges, [&](const CvrContraCharge& charge) {
                // The line that bears the cost is named first, then the line it pays. Only a
                // charge that is not yet agreed passes on its id, which is what makes the panel
                // add the button; its icon is amber until then.
                return CvrHistoryRow{QStringLiteral("\u2696"),
                                     QColor(charge.isAgreed() ? 0xFF07843D : 0xFFD97706),
                                     withNote(historyLineName(record, charge.responsibleLineId) +
                                                  QStringLiteral(" pays ") +
                                                  historyLineName(record, charge.affectedLineId) +
                                                  QStringLiteral(" \u00B7 ") + cvrContraChargeStatusName(charge.status),
                                              charge.note),
                                     charge.amount,
                                     historyDate(charge.createdAt),
                                     charge.isAgreed() ? std::nullopt : std::optional<QString>(charge.id)};
            })};
    }
    return lists;
}

} // namespace corvane::cvr
