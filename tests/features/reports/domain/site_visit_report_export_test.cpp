/*
 * Checks the details under which a site visit PDF is issued and the slug that goes into its file
 * name. One project and two visits are put through siteVisitReportExportFields: the first visit
 * carries a week in its title and the second does not, so the label falls back from the week to
 * the visit's date.
 */
#include "features/reports/domain/site_visit_report_export.h"

#include "site_visit_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::reports::visit_fixtures;

namespace {
namespace CORVANE_UNIT_ID {

TEST(SiteVisitReportExport, registerFieldsOfAVisitDocument) {
    projects::Project project;
    project.projectName = QStringLiteral("Harbour Road");
    project.clientName = QStringLiteral("Harbour Estates");
    project.projectManagerName = QStringLiteral("Pat Manager");
    actions::ProjectActionItem week12 = visit("v", "Week 12 - Roof", "2026-05-01T09:00", "2026-05-01T09:00");

    std::optional<SiteVisitReportExportFields> fields = siteVisitReportExportFields(project, week12, SiteVisitReportKind::SiteNotes);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->fileName, QStringLiteral("harbour-road-site-notes-week-12.pdf"));
    EXPECT_EQ(fields->title, QStringLiteral("Site notes PDF - Week 12"));
    // The reference keeps the visit's whole title; the file name and the title above take just its
    // week.
    EXPECT_EQ(fields->reference, QStringLiteral("Site notes PDF - Week 12 - Roof"));
    EXPECT_EQ(fields->reportType, QStringLiteral("Site Visit Notes"));
    EXPECT_EQ(fields->issuedTo, QStringLiteral("Harbour Estates"));
    EXPECT_EQ(fields->issuedBy, QStringLiteral("Pat Manager"));
    EXPECT_EQ(fields->periodEnd, week12.raisedAt);

    // With no week in the title, 2026-03-04 goes into the file name day first, as 04-03-2026.
    actions::ProjectActionItem dated = visit("d", "Walkround", "2026-03-04T09:00", "2026-03-04T09:00");
    dated.ownerCompany = QString();
    dated.raisedBy = QStringLiteral("Sam Site");
    fields = siteVisitReportExportFields(project, dated, SiteVisitReportKind::PhotoLog);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->fileName, QStringLiteral("harbour-road-photo-log-04-03-2026.pdf"));
    // An emptied owner company does not fall back to the project's client, Harbour Estates.
    EXPECT_EQ(fields->issuedTo, QString()) << "a blank owner company stays blank";
    EXPECT_EQ(fields->issuedBy, QStringLiteral("Sam Site"));
    EXPECT_FALSE(siteVisitReportExportFields(project, dated, SiteVisitReportKind::ProgressSummary));
}

TEST(SiteVisitReportExport, slugs) {
    EXPECT_EQ(siteVisitSlug(QStringLiteral("  --Harbour  Road (Phase 2)!")), QStringLiteral("harbour-road-phase-2"));
    EXPECT_EQ(siteVisitSlug(QStringLiteral("***")), QStringLiteral("corvane"));
    // An accented letter counts as a separator, and the dash it leaves at the end is trimmed.
    EXPECT_EQ(siteVisitSlug(QStringLiteral("Café")), QStringLiteral("caf"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
