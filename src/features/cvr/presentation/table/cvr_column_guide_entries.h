#pragma once

#include <QList>
#include <QString>

#include <optional>

// The plain-words explanations of the cost table's columns, shared by the column guide and the
// table's header tooltips.
namespace corvane::cvr {

struct CvrColumnGuideEntry {
    QString column;
    QString explanation;
};

const QList<CvrColumnGuideEntry>& cvrColumnGuideEntries();

// The explanation of a column name (trimmed, any case, four aliases); none without one.
std::optional<QString> cvrColumnDescriptionFor(const QString& column);

// The guide's card width and the reconciliation tiles' width at a content width.
int cvrColumnGuideCardWidth(int width);
int cvrCostSummaryTileWidth(int width);

} // namespace corvane::cvr
