// The site visit record made on the spot for photos to be linked to.
#include "features/mobile/domain/mobile_quick_site_visit.h"

#include "features/mobile/domain/mobile_values.h"
#include "support/record_ids.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using actions::ProjectActionItem;

DateTime at(const char* text) { return DateTime::parse(QString::fromLatin1(text)).value(); }

// The category makes an item count as a site note when the builder works out the next reference.
ProjectActionItem siteNote(const char* reference) {
    ProjectActionItem item;
    item.category = QStringLiteral("Site note");
    item.reference = QString::fromLatin1(reference);
    return item;
}

TEST(MobileQuickSiteVisit, recordForANamedVisitWithAProgrammeEntry) {
    corvane::testing::ZoneScope zone("Europe/London");
    projects::Project project;
    project.id = QStringLiteral("p1");
    project.workspaceId = QStringLiteral("w1");
    project.siteManagerName = QStringLiteral("Sam Site");
    project.projectManagerName = QStringLiteral("Pat Manager");
    project.clientName = QStringLiteral("Elm Homes");
    // The visit and save times differ so that a mix-up shows: raisedAt takes the first, createdAt
    // and updatedAt the second.
    const DateTime visitDate = at("2025-05-12T10:15:00");
    const DateTime saved = at("2025-05-12T10:20:30.123456");
    // Compared whole further down, so the builder has to pass this entry on unchanged.
    const Json programme{{"type", "programme_snapshot"}, {"site_report_id", "x"}};
    // The reference comes from the number of site notes, not from their numbers: two notes give
    // SN-003 although the highest is SN-007. The padded title is trimmed before the date is added.
    const ProjectActionItem visit =
        buildMobileQuickSiteVisit(project, {siteNote("SN-002"), siteNote("SN-007")}, QStringLiteral("  Week 3 "), visitDate, saved, programme);

    EXPECT_TRUE(corvane::testing::isPrefixedUuid(visit.id, QStringLiteral("mobile-site-report-"))) << visit.id.toStdString();
    // The id cannot be derived from the times or the project, since both calls share them and must
    // still differ.
    EXPECT_NE(buildMobileQuickSiteVisit(project, {}, QStringLiteral("Week 3"), visitDate, saved, programme).id, visit.id)
        << "two visits made at one moment are two visits";
    EXPECT_EQ(visit.title, QStringLiteral("Week 3 - Site visit - 12/05/2025"));
    EXPECT_EQ(weekNumberFromText(QStringLiteral("Week 3")), 3) << "the week the programme link is asked for";
    EXPECT_EQ(visit.reference, QStringLiteral("SN-003")) << "two site notes before it";
    EXPECT_EQ(visit.source, QStringLiteral("Mobile Photo Log site visit"));
    EXPECT_EQ(visit.category, QStringLiteral("Site meeting report"));
    EXPECT_EQ(visit.details, QStringLiteral("Site visit ready for notes."));
    // The site manager comes before the project manager, and the same name fills both owner and
    // raiser.
    EXPECT_EQ(visit.ownerName, QStringLiteral("Sam Site"));
    EXPECT_EQ(visit.raisedBy, QStringLiteral("Sam Site"));
    EXPECT_EQ(visit.ownerCompany, QStringLiteral("Elm Homes"));
    EXPECT_EQ(visit.raisedAt, visitDate) << "the visit's time of day kept";
    EXPECT_EQ(visit.createdAt, saved);
    EXPECT_EQ(visit.updatedAt, saved);
    EXPECT_EQ(visit.projectId, QStringLiteral("p1"));
    EXPECT_EQ(visit.workspaceId, QStringLiteral("w1"));
    EXPECT_EQ(visit.tags, (QStringList{QStringLiteral("mobile"), QStringLiteral("site-report")}));
    EXPECT_TRUE(visit.photoUrls.isEmpty());
    EXPECT_EQ(visit.status, QStringLiteral("Open"));
    EXPECT_EQ(visit.priority, QStringLiteral("Green"));
    EXPECT_EQ(visit.riskAllocation, QStringLiteral("No immediate risk"));
    EXPECT_EQ(visit.clientStatus, QStringLiteral("Pending"));
    EXPECT_FALSE(visit.requiresClientResponse);
    // ASSERT rather than EXPECT, because the indexes below would run past the end of a shorter
    // journal.
    ASSERT_EQ(visit.clientJournal.size(), 2);
    EXPECT_EQ(visit.clientJournal[0], programme) << "the programme entry first";
    EXPECT_EQ(visit.clientJournal[1]["type"], "site-report-photo-snapshot");
    // The photo list starts as an empty array, not as a missing field, and captured_at is the save
    // time rather than the visit time.
    EXPECT_EQ(visit.clientJournal[1]["photo_record_ids"], Json::array());
    EXPECT_EQ(visit.clientJournal[1]["captured_at"], saved.toUtcIsoString().toStdString());
}

TEST(MobileQuickSiteVisit, namesMissingOnlyWhenTheProjectHasNone) {
    struct Case {
        // Optional, so that a name never given can be told from one given as empty text.
        std::optional<QString> site, manager, client;
        const char* owner;
        const char* company;
    };
    // The owner falls back from site manager to project manager to "Site Manager", and the company
    // from client to "Client". In the last row the site manager is present but empty, so it blocks
    // the fallback and Pat Manager is not used.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, "Site Manager", "Client"},
        {std::nullopt, QStringLiteral("Pat Manager"), std::nullopt, "Pat Manager", "Client"},
        {QString(), QStringLiteral("Pat Manager"), QString(), "", ""},  // empty names are kept
    };
    for (const Case& c : cases) {
        projects::Project project;
        project.siteManagerName = c.site;
        project.projectManagerName = c.manager;
        project.clientName = c.client;
        // The programme argument is left out and the list of existing items is empty, so the
        // journal holds one entry and the reference is 0 + 1, SN-001.
        const ProjectActionItem visit = buildMobileQuickSiteVisit(project, {}, QStringLiteral("Roof check"), at("2025-05-12T10:15:00"),
                                                                  at("2025-05-12T10:20:00"));
        EXPECT_EQ(visit.ownerName, QString::fromLatin1(c.owner));
        EXPECT_EQ(visit.raisedBy, QString::fromLatin1(c.owner));
        EXPECT_EQ(visit.ownerCompany, QString::fromLatin1(c.company));
        EXPECT_EQ(visit.reference, QStringLiteral("SN-001"));
        ASSERT_EQ(visit.clientJournal.size(), 1) << "no programme update: the photo snapshot alone";
    }
    // A title without a week gives no number at all rather than 0, which could pass for a real
    // week.
    EXPECT_EQ(weekNumberFromText(QStringLiteral("Roof check")), std::nullopt);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
