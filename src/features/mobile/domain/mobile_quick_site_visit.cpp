/*
 * Builds a complete site visit record in memory and returns it; storing it is left to the caller.
 * The people and company come from the project, the title and raised date from the visit, and the
 * creation stamps from the save moment. The existing records are read only to choose the next
 * reference.
 */
#include "features/mobile/domain/mobile_quick_site_visit.h"

#include "features/actions/domain/record_helpers.h"
#include "features/mobile/domain/mobile_record_vocabulary.h"

namespace corvane::mobile {

using actions::ProjectActionItem;

ProjectActionItem buildMobileQuickSiteVisit(const projects::Project& project, const QList<ProjectActionItem>& records,
                                            const QString& name, const DateTime& visitDate, const DateTime& saveMoment,
                                            const std::optional<Json>& programmeEntry) {
    // Presence decides, not content: a site manager name that is set but empty is still used. The
    // result fills both the owner and the raiser.
    const QString manager = project.siteManagerName      ? *project.siteManagerName
                            : project.projectManagerName ? *project.projectManagerName
                                                         : QStringLiteral("Site Manager");

    Json photoEntry = Json::object();
    photoEntry["type"] = "site-report-photo-snapshot";
    // The journal holds the save moment as UTC text, while createdAt and updatedAt take the value
    // as passed in.
    photoEntry["captured_at"] = saveMoment.toUtcIsoString().toStdString();
    photoEntry["photo_record_ids"] = Json::array();

    ProjectActionItem visit;
    visit.id = actions::newRecordId(QStringLiteral("mobile-site-report-"));
    visit.projectId = project.id;
    visit.workspaceId = project.workspaceId;
    // The reference is asked for as a "Site note" and not by the record's own category: "Site
    // meeting report" has no row in the prefix table and would be numbered under "ACT" instead of
    // "SN".
    visit.reference = mobileNextReference(records, QStringLiteral("Site note"));
    visit.source = QStringLiteral("Mobile Photo Log site visit");
    visit.category = QStringLiteral("Site meeting report");
    // The name " Roof " with a visit on 4 March 2025 gives "Roof - Site visit - 04/03/2025".
    visit.title = name.trimmed() + QStringLiteral(" - Site visit - ") +
                  visitDate.toQDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    visit.details = QStringLiteral("Site visit ready for notes.");
    visit.ownerType = QStringLiteral("Contractor");
    visit.ownerName = manager;
    visit.ownerCompany = project.clientName ? *project.clientName : QStringLiteral("Client");
    visit.raisedBy = manager;
    // The raised date is the visit's, so a visit entered days later still shows when it took
    // place.
    visit.raisedAt = visitDate;
    visit.createdAt = saveMoment;
    visit.updatedAt = saveMoment;
    visit.status = QStringLiteral("Open");
    visit.priority = QStringLiteral("Green");
    visit.riskAllocation = QStringLiteral("No immediate risk");
    visit.delayDaysClaimed = 0;
    visit.delayDaysAgreed = 0;
    visit.costImpact = 0;
    visit.requiresClientResponse = false;
    visit.photoUrls = {};
    visit.clientStatus = QStringLiteral("Pending");
    // The programme entry has to be appended before the photo snapshot to come first in the
    // journal; without one, the snapshot is appended alone.
    if (programmeEntry) {
        visit.clientJournal.append(*programmeEntry);
    }
    visit.clientJournal.append(photoEntry);
    visit.tags = {QStringLiteral("mobile"), QStringLiteral("site-report")};
    return visit;
}

} // namespace corvane::mobile
