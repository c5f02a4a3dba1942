/*
 * Arranges snags for a document by drawing, area or trade. For drawings,
 * snagDrawingItemsWithSnapshots first extends the records with pictures carried by the snags;
 * passing its result to actionSnagsByDrawing lets those snags find a drawing. Both rely on
 * SnagDrawingLookup, while area and trade share snagGroupsByName.
 */
#include "features/actions/domain/snag_list_pdf_groups.h"

#include "features/actions/domain/snag_meta.h"
#include "features/actions/domain/snag_numbers.h"

#include <algorithm>

namespace corvane::actions {

// The second pass makes references win: if one record has the reference "X" and another the id
// "X", find("X") gives the first, whatever their order. Within a pass the later record wins, so of
// several records with a blank reference the last one answers to "ACT".
SnagDrawingLookup::SnagDrawingLookup(const QList<ProjectActionItem>& records) : m_records(records) {
    for (qsizetype index = 0; index < m_records.size(); ++index) {
        m_index.insert(m_records.at(index).id, index);
    }
    for (qsizetype index = 0; index < m_records.size(); ++index) {
        m_index.insert(m_records.at(index).displayReference(), index);
    }
}

// The pointer leads into the lookup's own copy of the records. It must not be kept across add(),
// which may move them, nor outlive the lookup.
const ProjectActionItem* SnagDrawingLookup::find(const QString& key) const {
    const auto found = m_index.constFind(key);
    return found == m_index.constEnd() ? nullptr : &m_records.at(*found);
}

// Registers the record under the given key alone, replacing what that key found before. Earlier
// positions stay valid because records are only appended.
void SnagDrawingLookup::add(const QString& key, const ProjectActionItem& record) {
    m_records.append(record);
    m_index.insert(key, m_records.size() - 1);
}

ProjectActionItem snagPlanSnapshotDrawing(const ProjectActionItem& snag, const QString& key, const QString& picture) {
    const SnagMeta meta = snagMetaForAction(snag);
    ProjectActionItem drawing;
    // Using the key for both id and reference means a lookup built later from the extended list
    // finds this drawing by the same key.
    drawing.id = key;
    drawing.reference = key;
    drawing.projectId = snag.projectId;
    drawing.workspaceId = snag.workspaceId;
    drawing.title = meta.drawingTitle.value_or(QStringLiteral("Location plan"));
    drawing.category = QStringLiteral("Project drawing");
    drawing.status = QStringLiteral("Closed");
    drawing.priority = QStringLiteral("Green");
    drawing.riskAllocation = QStringLiteral("No programme risk");
    drawing.ownerType = QStringLiteral("Contractor");
    drawing.source = QStringLiteral("Client link plan snapshot");
    drawing.details = QStringLiteral("Stored location plan snapshot for this snag list.");
    drawing.raisedAt = snag.raisedAt;
    drawing.createdAt = snag.createdAt;
    drawing.updatedAt = snag.updatedAt;
    // The drawing is marked closed even when its snag is still open, so the update time fills in
    // for a missing closing time.
    drawing.closedAt = snag.closedAt.value_or(snag.updatedAt);
    drawing.delayDaysClaimed = 0;
    drawing.delayDaysAgreed = 0;
    drawing.costImpact = 0;
    drawing.requiresClientResponse = false;
    drawing.photoUrls = {picture};
    drawing.clientStatus = QStringLiteral("Pending");
    drawing.tags = {QStringLiteral("project-drawing"), QStringLiteral("snag-drawing"), QStringLiteral("client-plan-snapshot")};
    return drawing;
}

QList<ProjectActionItem> snagDrawingItemsWithSnapshots(const QList<ProjectActionItem>& records,
                                                       const QList<ProjectActionItem>& snags) {
    QList<ProjectActionItem> drawings = records;
    SnagDrawingLookup lookup(records);
    for (const ProjectActionItem& snag : snags) {
        const std::optional<QString> key = snagDrawingLink(snag);
        if (!key || lookup.find(*key)) {
            continue;
        }
        const SnagMeta meta = snagMetaForAction(snag);
        const std::optional<QString> picture = meta.planFullImage ? meta.planFullImage : meta.planImage;
        // Nothing is registered for a snag without a picture, so a later snag with the same key
        // can still supply one.
        if (!picture) {
            continue;
        }
        const ProjectActionItem snapshot = snagPlanSnapshotDrawing(snag, *key, *picture);
        drawings.append(snapshot);
        // Without this, the next snag with the same key would append a second snapshot.
        lookup.add(*key, snapshot);
    }
    return drawings;
}

QList<SnagDrawingGroup> actionSnagsByDrawing(const QList<ProjectActionItem>& snags, const QList<ProjectActionItem>& drawings) {
    const SnagDrawingLookup lookup(drawings);
    QList<SnagDrawingGroup> groups;
    // Keyed by the record found, so snags linked by id and by reference to one drawing share a
    // group. A null pointer is a key as well and gathers the snags with no known drawing. The
    // pointers hold because the lookup is const and never added to.
    QHash<const ProjectActionItem*, qsizetype> groupOf;
    for (const ProjectActionItem& snag : snags) {
        const std::optional<QString> key = snagDrawingLink(snag);
        const ProjectActionItem* drawing = key ? lookup.find(*key) : nullptr;
        auto found = groupOf.constFind(drawing);
        if (found == groupOf.constEnd()) {
            groups.append({drawing ? std::optional(*drawing) : std::nullopt, {}});
            found = groupOf.insert(drawing, groups.size() - 1);
        }
        groups[*found].snags.append(snag);
    }
    return groups;
}

namespace {

// Sorting before grouping settles both orders at once. Snags 1 Kitchen, 2 Hall and 3 Kitchen give
// Kitchen with 1 and 3, then Hall with 2. Names are compared exactly, so a difference in case
// makes a separate group.
QList<SnagNamedGroup> snagGroupsByName(const QList<ProjectActionItem>& snags, QString (*nameOf)(const ProjectActionItem&)) {
    QList<ProjectActionItem> sorted = snags;
    std::stable_sort(sorted.begin(), sorted.end(), snagNumberLess);
    QList<SnagNamedGroup> groups;
    QHash<QString, qsizetype> groupOf;
    for (const ProjectActionItem& snag : sorted) {
        const QString name = nameOf(snag);
        auto found = groupOf.constFind(name);
        if (found == groupOf.constEnd()) {
            groups.append({name, {}});
            found = groupOf.insert(name, groups.size() - 1);
        }
        groups[*found].snags.append(snag);
    }
    return groups;
}

} // namespace

QList<SnagNamedGroup> actionSnagsByArea(const QList<ProjectActionItem>& snags) {
    return snagGroupsByName(snags, snagArea);
}

QString snagTradeName(const ProjectActionItem& snag) {
    const QString name = snag.ownerName.value_or(QString()).trimmed();
    return name.isEmpty() ? snag.ownerType : name;
}

QList<SnagNamedGroup> actionSnagsByTrade(const QList<ProjectActionItem>& snags) {
    return snagGroupsByName(snags, snagTradeName);
}

// Leaves the given list untouched, and snags that compare equal keep their given order.
QList<ProjectActionItem> snagsInReportOrder(const QList<ProjectActionItem>& snags) {
    QList<ProjectActionItem> sorted = snags;
    std::stable_sort(sorted.begin(), sorted.end(), desktopSnagLess);
    return sorted;
}

} // namespace corvane::actions
