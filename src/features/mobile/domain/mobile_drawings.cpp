#include "features/mobile/domain/mobile_drawings.h"

#include "features/actions/domain/record_references.h"

namespace corvane::mobile {

actions::ProjectActionItem mobileDrawingRecord(MobileDrawingVariant variant, const projects::Project& project,
                                               const PickedDrawing& picked,
                                               const QList<actions::ProjectActionItem>& records, const DateTime& now) {
    const bool snag = variant == MobileDrawingVariant::Snag;
    const QString prefix = snag ? QStringLiteral("DRG") : QStringLiteral("SSD");
    qint64 count = 0;
    for (const actions::ProjectActionItem& record : records) {
        if (record.displayReference().startsWith(prefix)) {
            ++count;
        }
    }
    actions::ProjectActionItem item;
    item.id = (snag ? QStringLiteral("mobile-project-drawing-") : QStringLiteral("mobile-site-survey-drawing-")) +
              QString::number(now.microsecondsSinceEpoch());
    item.projectId = project.id;
    item.workspaceId = project.workspaceId;
    item.reference = actions::nextFreeReference(records, prefix, count);
    item.title = picked.name;
    item.category = snag ? QStringLiteral("Project drawing") : QStringLiteral("Site survey drawing");
    item.source = snag ? QStringLiteral("Mobile project drawings") : QStringLiteral("Mobile site survey drawings");
    item.details = snag ? QStringLiteral("Project plan drawing used for mobile location markers.")
                        : QStringLiteral("Baseline survey drawing used for site survey markers.");
    item.tags = snag ? QStringList{QStringLiteral("mobile"), QStringLiteral("project-drawing"),
                                   QStringLiteral("snag-drawing")}
                     : QStringList{QStringLiteral("mobile"), QStringLiteral("site-survey-drawing")};
    item.status = QStringLiteral("Closed");
    item.priority = QStringLiteral("Green");
    item.riskAllocation = QStringLiteral("Record only");
    item.ownerType = QStringLiteral("Contractor");
    item.clientStatus = QStringLiteral("Pending");
    item.raisedAt = now;
    item.createdAt = now;
    item.updatedAt = now;
    item.delayDaysClaimed = 0;
    item.delayDaysAgreed = 0;
    item.costImpact = 0;
    item.requiresClientResponse = false;
    item.photoUrls = {picked.dataUrl};
    item.clientJournal = {};
    return item;
}

} // namespace corvane::mobile
