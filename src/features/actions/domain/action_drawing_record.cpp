/*
 * Builds an in-memory site record that stands for a drawing. One flag taken from the kind picks
 * the id prefix, category, risk, source, details and tags, while status, priority, owner type and
 * the zero figures are the same for both kinds. The fields are filled first and fingerprinted last
 * through captureActionBaseline, so the record starts out with no local changes against its own
 * baseline.
 */
#include "features/actions/domain/action_drawing_record.h"

#include "features/actions/domain/action_baseline.h"
#include "features/actions/domain/record_helpers.h"
#include "features/actions/domain/record_references.h"

namespace corvane::actions {

ProjectActionItem newActionDrawingRecord(ActionDrawingKind kind, const QString& projectId,
                                         const std::optional<QString>& workspaceId,
                                         const QList<ProjectActionItem>& records, const QString& fileName,
                                         const QString& picture, const DateTime& now) {
    // Any kind other than Snag takes the site survey texts, so a further enum value needs its own
    // case in each conditional below.
    const bool snag = kind == ActionDrawingKind::Snag;
    ProjectActionItem drawing;
    drawing.id = newRecordId(snag ? QStringLiteral("desktop-project-drawing-") : QStringLiteral("desktop-site-survey-drawing-"));
    drawing.projectId = projectId;
    drawing.workspaceId = workspaceId;
    drawing.category = snag ? QStringLiteral("Project drawing") : QStringLiteral("Site survey drawing");
    // Needs the category set just above, because references are numbered within a category; moved
    // higher, it would pass an empty one.
    drawing.reference = nextReference(records, drawing.category);
    drawing.title = fileName;
    drawing.status = QStringLiteral("Closed");
    drawing.priority = QStringLiteral("Green");
    drawing.riskAllocation = snag ? QStringLiteral("No programme risk") : QStringLiteral("Record only");
    drawing.ownerType = QStringLiteral("Contractor");
    drawing.source = snag ? QStringLiteral("Project drawings") : QStringLiteral("Site survey drawings");
    drawing.details = snag ? QStringLiteral("Project plan drawing used for location markers.")
                           : QStringLiteral("Baseline survey drawing used for site survey photo locations.");
    drawing.raisedAt = now;
    drawing.createdAt = now;
    drawing.updatedAt = now;
    drawing.closedAt = now;
    drawing.delayDaysClaimed = 0;
    drawing.delayDaysAgreed = 0;
    drawing.costImpact = 0;
    drawing.requiresClientResponse = false;
    drawing.photoUrls = {picture};
    drawing.clientStatus = QStringLiteral("Pending");
    drawing.clientJournal = {};
    drawing.tags = snag ? QStringList{QStringLiteral("desktop"), QStringLiteral("project-drawing"), QStringLiteral("snag-drawing")}
                        : QStringList{QStringLiteral("desktop"), QStringLiteral("site-survey-drawing")};
    // The title is a file name, not typed prose: with a baseline of the created values the
    // store's text tidying leaves it alone instead of writing "Level 1.PDF" as "Level 1. PDF".
    drawing.baseFieldHashes = captureActionBaseline(drawing.toDatabaseJson());
    // A field the caller changes from here on differs from the baseline and counts as a local
    // edit.
    return drawing;
}

} // namespace corvane::actions
