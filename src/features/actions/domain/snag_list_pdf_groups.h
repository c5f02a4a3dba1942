#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// How a snag list document gathers its snags: onto the drawings they sit on (with plan snapshots
// for drawings only the snags carry), by area and by trade.
namespace corvane::actions {

// Drawings by text: every record under its id, then every record under its display reference
// (trimmed reference, "ACT" when blank); a reference entry replaces an earlier entry of that text.
class SnagDrawingLookup {
public:
    explicit SnagDrawingLookup(const QList<ProjectActionItem>& records);
    const ProjectActionItem* find(const QString& key) const;
    void add(const QString& key, const ProjectActionItem& record);

private:
    QList<ProjectActionItem> m_records;
    QHash<QString, qsizetype> m_index;
};

// The drawing a snag was placed on while it was made, kept in memory for a document when the
// drawing is not among the project's records: id and reference `key`, the snag's plan picture.
ProjectActionItem snagPlanSnapshotDrawing(const ProjectActionItem& snag, const QString& key, const QString& picture);

// The records, then one plan snapshot per drawing key that no record answers and whose first snag
// (in the given order) holds a plan picture (full picture, else the cropped one).
QList<ProjectActionItem> snagDrawingItemsWithSnapshots(const QList<ProjectActionItem>& records,
                                                       const QList<ProjectActionItem>& snags);

struct SnagDrawingGroup {
    std::optional<ProjectActionItem> drawing; // none: "No drawing selected"
    QList<ProjectActionItem> snags;
};

// The snags in their given order under the drawing their key finds; groups in first-met order.
QList<SnagDrawingGroup> actionSnagsByDrawing(const QList<ProjectActionItem>& snags, const QList<ProjectActionItem>& drawings);

struct SnagNamedGroup {
    QString name;
    QList<ProjectActionItem> snags; // by snag number
};

// By area (snagArea), groups in the order of their lowest snag number.
QList<SnagNamedGroup> actionSnagsByArea(const QList<ProjectActionItem>& snags);

// The owner name trimmed, else the owner type as stored.
QString snagTradeName(const ProjectActionItem& snag);
// By trade (snagTradeName), groups in the order of their lowest snag number.
QList<SnagNamedGroup> actionSnagsByTrade(const QList<ProjectActionItem>& snags);

// A copy sorted by due date (desktopSnagSort): the order report numbers follow.
QList<ProjectActionItem> snagsInReportOrder(const QList<ProjectActionItem>& snags);

} // namespace corvane::actions
