/*
 * Prepares the texts and figures of a closed CVR period without touching any widget. Lines are
 * grouped by section, and each line becomes a list of cells in the same order as the headers. Sums
 * are made in whole pence and turned into text last.
 */
#include "features/cvr/presentation/cvr_closed_review_rows.h"

#include "core/money/cvr_money.h"
#include "core/text/uk_format.h"

namespace corvane::cvr {

QList<CvrClosedReviewGroup> cvrClosedReviewGroups(const CvrRecord& record) {
    QList<CvrClosedReviewGroup> groups;
    for (const CvrSectionDefinition& section : record.sections) {
        CvrClosedReviewGroup group{section, {}};
        for (const CvrCostLine& line : record.lines) {
            // A line whose section the record does not define appears in no group.
            if (line.sectionId() == section.id) {
                group.lines.append(line);
            }
        }
        if (!group.lines.isEmpty()) {
            groups.append(group);
        }
    }
    return groups;
}

QString cvrLineCountText(qsizetype count) {
    // Only exactly one is singular, so zero reads "0 lines".
    return QString::number(count) + (count == 1 ? QStringLiteral(" line") : QStringLiteral(" lines"));
}

QStringList cvrClosedReviewHeaders() {
    // The order must match cvrClosedReviewCells, as the two lists share the grid's columns.
    return {QStringLiteral("Description"),   QStringLiteral("Current client value"), QStringLiteral("Revised budget"),
            QStringLiteral("Cost to date"),  QStringLiteral("Accrual"),              QStringLiteral("Forecast final cost"),
            QStringLiteral("Variance"),      QStringLiteral("Forecast profit")};
}

QStringList cvrClosedReviewCells(const CvrRecord& record, const CvrCostLine& line) {
    const auto money = [](qint64 pence) { return cvrMoneyText(CvrMoney::fromPence(pence)); };
    // The approved variations come from the snapshot by line id, 0 when the line has none. A
    // client value of 10000 pence, 500 of manual variations, no transfer and 2500 approved make
    // 13000. With a revised budget of 12000 and a forecast final cost of 11000, the variance is
    // 1000 and the profit 2000.
    const qint64 clientValue = line.clientValuePence() + line.manualClientVariationsPence() + line.incomeTransferPence() +
                               cvrPence(record.snapshotApprovedClientVariationsByLineId.value(line.id, 0));
    const qint64 forecastFinal = line.forecastFinalCostPence();
    return {line.description,
            money(clientValue),
            money(line.revisedBudgetPence()),
            money(line.actualCostPence()),
            money(line.accruedCostPence()),
            money(forecastFinal),
            money(line.revisedBudgetPence() - forecastFinal),
            money(clientValue - forecastFinal)};
}

QString cvrClosedBannerTitle(const CvrRecord& record) {
    return QStringLiteral("Closed CVR period \u00B7 ") + text::formatDate(record.periodEnding, QStringLiteral("dd MMMM yyyy"));
}

QString cvrClosedAtText(const std::optional<DateTime>& closedAt) {
    if (!closedAt) {
        return QStringLiteral("Read-only snapshot");
    }
    // Converted before the date is taken: in British Summer Time a close at 23:30 UTC belongs to
    // the next day, at 00:30.
    const QDateTime local = closedAt->toQDateTime().toLocalTime();
    return QStringLiteral("Closed ") + text::formatDate(local.date(), QStringLiteral("dd MMM yyyy")) +
           local.toString(QStringLiteral(", HH:mm"));
}

} // namespace corvane::cvr
