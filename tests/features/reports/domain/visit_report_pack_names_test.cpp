/*
 * Checks the names given to a visit's report files, their zip and their reference. A visit titled
 * with a week is named by that week, while one without is called Site Visit in file names, and the
 * date is written with dashes there because a slash is not allowed in them.
 */
#include "features/reports/domain/visit_report_pack_names.h"

#include "site_visit_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::reports::visit_fixtures;

TEST(VisitReportPackNames, theFileNamePartCleansReservedCharactersBlanksAndDashes) {
    // Reserved characters turn into dashes and neighbouring dashes merge, so the nine in the
    // second case leave one. Dashes with just blanks between them merge too, as in the last case.
    // Trailing dots and blanks go, and a text with nothing left becomes Corvane.
    const struct {
        const char* text;
        const char* part;
    } cases[] = {
        {"Harbour  Road -- Phase 2.", "Harbour Road - Phase 2"},
        {"\\/:*?\"<>|", "-"},
        {"   ", "Corvane"},
        {"", "Corvane"},
        {"A/B: C", "A-B- C"},
        {"Mill\tLane ... ", "Mill Lane"},
        {"Block -  - A", "Block - A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(visitReportPackFileNamePart(QString::fromUtf8(c.text)), QString::fromUtf8(c.part));
    }
}

TEST(VisitReportPackNames, filesAndTheZipCarryTheWeekOrSiteVisit) {
    projects::Project project;
    project.projectName = QStringLiteral("Harbour Road");
    const actions::ProjectActionItem week12 = visit("v", "Week 12 - Roof", "2026-05-01T09:00", "2026-05-01T09:00");
    const actions::ProjectActionItem walkround = visit("w", "Walkround", "2026-03-04T09:00", "2026-03-04T09:00");

    EXPECT_EQ(visitReportPackFileName(project, week12, SiteVisitReportKind::SiteNotes),
              QStringLiteral("Harbour Road - Site meeting notes - Week 12 - 01-05-2026.pdf"));
    EXPECT_EQ(visitReportPackZipName(project, week12), QStringLiteral("Harbour Road - Week 12 - Progress Report.zip"));
    EXPECT_EQ(visitReportPackReference(week12), QStringLiteral("Week 12 - 01/05/2026"));
    EXPECT_EQ(visitClientPackWeekLabel(week12), QStringLiteral("Week 12"));

    EXPECT_EQ(visitReportPackFileName(project, walkround, SiteVisitReportKind::PhotoLog),
              QStringLiteral("Harbour Road - Photo log - Site Visit - 04-03-2026.pdf"));
    EXPECT_EQ(visitReportPackZipName(project, walkround), QStringLiteral("Harbour Road - Site Visit - Progress Report.zip"));
    // The reference is not a file name, so it keeps the slashes, and without a week it is the date
    // alone.
    EXPECT_EQ(visitReportPackReference(walkround), QStringLiteral("04/03/2026"));
    EXPECT_EQ(visitClientPackWeekLabel(walkround), QStringLiteral("Walkround")) << "the client pack takes the visit's title instead";
}
