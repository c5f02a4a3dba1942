/*
 * Chooses, for a record, between what the statement document says now and what was kept when the
 * record was closed. The presence of closedAt decides: an open record is worked out from the
 * document on each call, while a closed one reads its snapshot members, so later changes to the
 * statement do not move values that were kept. Nothing is cached and the record is not modified.
 */
#include "features/cvr/domain/cvr_page_figures.h"

#include "core/money/cvr_trade.h"

#include <QDateTime>
#include <QHash>

namespace corvane::cvr {

namespace {

// The period ending as the local midnight date-time text closed sources are keyed by.
QString closedPeriodEndingText(const QDate& periodEnding) {
    // The text carries no zone, and normally ends in T00:00:00.000.
    return periodEnding.startOfDay().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QMap<QString, QList<CvrApprovedVariationSource>> closedApprovedSourcesByLine(const CvrRecord& record) {
    QMap<QString, QList<CvrApprovedVariationSource>> byLine;
    // The line id completes the key, so the sources of one closed record differ from each other by
    // line.
    const QString keyStem = QStringLiteral("closed:") + closedPeriodEndingText(record.periodEnding) + u':';
    for (auto kept = record.snapshotApprovedClientVariationsByLineId.cbegin();
         kept != record.snapshotApprovedClientVariationsByLineId.cend(); ++kept) {
        CvrApprovedVariationSource source;
        source.sourceKey = keyStem + kept.key();
        source.description = QStringLiteral("Approved variations at period close");
        source.bqReference = QStringLiteral("CLOSED PERIOD");
        source.clientRespondedAt = record.closedAt;
        source.value = kept.value();
        source.cvrLineId = kept.key();
        source.affectsCost = true;
        // Assigned rather than appended, as this single source already stands for the line's whole
        // total at close.
        byLine[kept.key()] = {source};
    }
    return byLine;
}

} // namespace

QMap<QString, QList<CvrApprovedVariationSource>> approvedSourcesByLine(const CvrRecord& record,
                                                                       const std::optional<Json>& statementDocument) {
    if (record.closedAt) {
        return closedApprovedSourcesByLine(record);
    }
    QMap<QString, QList<CvrApprovedVariationSource>> byLine;
    QHash<QString, QList<CvrApprovedVariationSource>> byTrade;
    for (const CvrApprovedVariationSource& source :
         approvedVariationSourcesFromCommercial(statementDocument.value_or(Json()), record.financialStatementId)) {
        // An empty line id counts as unallocated, so the source is still found through its trade.
        if (source.cvrLineId && !source.cvrLineId->isEmpty()) {
            byLine[*source.cvrLineId].append(source);
        } else {
            byTrade[normaliseCvrTrade(source.trade)].append(source);
        }
    }
    for (const CvrCostLine& line : record.lines) {
        if (line.section != CvrSection::subcontractors) {
            continue;
        }
        // The trade's list is copied and not used up, so a second subcontractor line of the same
        // trade gets it too. A trade that matches no such line is left out of the result.
        const auto trade = byTrade.constFind(normaliseCvrTrade(line.description));
        if (trade != byTrade.constEnd() && !trade->isEmpty()) {
            byLine[line.id].append(*trade);
        }
    }
    return byLine;
}

CvrFinancialPosition displayedFinancialPosition(const CvrRecord& record, const std::optional<Json>& statementDocument,
                                                const projects::Project& project) {
    // Worked out for a closed record as well, because it supplies the fallback for a value that
    // was not kept.
    CvrFinancialPosition position =
        CvrFinancialPosition::fromCommercial(statementDocument, record.financialStatementId, project);
    if (!record.closedAt) {
        return position;
    }
    const auto keptMoney = [](const std::optional<double>& kept, const Money& computed) {
        // A kept number that Money cannot take also falls back to the computed value.
        const std::optional<Money> money = kept ? Money::fromDouble(*kept) : std::nullopt;
        return money.value_or(computed);
    };
    return {record.snapshotStatementName.value_or(position.statementName),
            keptMoney(record.snapshotCurrentAgreedValue, position.currentAgreedValue),
            keptMoney(record.snapshotPendingMovement, position.pendingMovement)};
}

} // namespace corvane::cvr
