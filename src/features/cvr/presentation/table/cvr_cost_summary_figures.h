#pragma once

#include "features/cvr/domain/cvr_record.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What the cost reconciliation panel shows of a record.
namespace corvane::cvr {

// "Budget £x · costs £x · forecast £x · variance £x".
QString cvrCostSummaryCollapsedLine(const CvrRecord& record);

struct CvrCostSummaryTile {
    QString label;
    CvrMoney amount;
    QColor colour;
};

QList<CvrCostSummaryTile> cvrCostSummaryTiles(const CvrRecord& record);

enum class CvrHistoryKind { budgetTransfer, incomeTransfer, contraCharge };

struct CvrHistoryRow {
    QString icon;
    QColor colour;
    QString text;
    CvrMoney amount;
    // dd MMM yyyy of the entry's created time.
    QString date;
    // A pending contra-charge: "Mark agreed" and the charge it agrees.
    std::optional<QString> agreeChargeId;
};

struct CvrHistoryList {
    CvrHistoryKind kind;
    QString title;
    QList<CvrHistoryRow> rows;
};

// The lists of kinds the record has entries of; each the last six entries, newest first.
QList<CvrHistoryList> cvrCostSummaryHistory(const CvrRecord& record);

} // namespace corvane::cvr
