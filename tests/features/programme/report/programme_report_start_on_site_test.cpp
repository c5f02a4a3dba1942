/*
 * Checks how a start-on-site date is inferred from programme rows, and which names count as
 * construction starts or phases. The inference tries start-on-site names first, then rows in a
 * construction phase section, then the earliest start, and gives the current date when no row has
 * a start. The name checks are also tested alone.
 */
#include "features/programme/report/programme_report_start_on_site.h"

#include "programme_report_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using corvane::testing::programmeRow;

namespace {
namespace CORVANE_UNIT_ID {

// The row ends three days after it starts. Section order and summary section stay unset unless a
// case needs them, so a plain row can win only by its name or its date.
programme::ProgrammeTask startOnSiteRow(const QString& name, const QDate& start, std::optional<int> sectionOrder = {},
                                        std::optional<QString> summarySection = {}) {
    programme::ProgrammeTask row = programmeRow(name, start, start.addDays(3));
    row.sectionOrder = sectionOrder;
    row.summarySection = summarySection;
    return row;
}

TEST(ProgrammeStartOnSite, NamesThenPhaseSectionsThenEarliestStart) {
    // This date lies before every start in the table, so it can be the answer only through the
    // last fallback.
    const DateTime now = DateTime::fromDate(QDate(2026, 1, 9));
    const QDate earliest(2026, 4, 1);
    struct Case {
        const char* what;
        QList<programme::ProgrammeTask> rows;
        QDate expected;
    };
    // Most cases pair the expected row with a Groundworks row on 1 April. A later answer, such as
    // 3 June for Main Works, proves that the name or section rule won, while 1 April shows that
    // the wording did not match.
    const Case cases[] = {
        {"lower section order wins over an earlier start",
         {startOnSiteRow("Start on Site", QDate(2026, 5, 3), 2), startOnSiteRow("Site Set-Up", QDate(2026, 5, 10), 1)},
         QDate(2026, 5, 10)},
        {"SOS is a start-on-site name",
         {startOnSiteRow("Groundworks", earliest), startOnSiteRow("SOS", QDate(2026, 5, 3))},
         QDate(2026, 5, 3)},
        {"S.O.S is three letters, not a phrase",
         {startOnSiteRow("Groundworks", earliest), startOnSiteRow("S.O.S", QDate(2026, 5, 3))}, earliest},
        {"a Main Works section",
         {startOnSiteRow("Groundworks", earliest), startOnSiteRow("Roof", QDate(2026, 6, 3), {}, "Main Works")},
         QDate(2026, 6, 3)},
        {"Construction & Build is no phrase",
         {startOnSiteRow("Groundworks", earliest),
          startOnSiteRow("Roof", QDate(2026, 6, 3), {}, QStringLiteral("Construction & Build"))},
         earliest},
        {"a row without a start is no candidate",
         {programmeRow("Start on Site"), startOnSiteRow("Groundworks", earliest)}, earliest},
        {"no starts at all gives now", {programmeRow("Start on Site")}, QDate(2026, 1, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(inferProgrammeStartOnSiteDate(c.rows, now), c.expected);
    }
}

TEST(ProgrammeStartOnSite, PrintedListHoldsWordingsThePlannerDoesNot) {
    // Outer spaces and repeated inner spaces do not prevent a match.
    EXPECT_TRUE(isProgrammeConstructionStartName(QStringLiteral("  Take   Possession ")));
    EXPECT_TRUE(isProgrammeConstructionStartName(QStringLiteral("Site Mobilization")));
    // The whole name has to match: a listed phrase followed by another word is not a start.
    EXPECT_FALSE(isProgrammeConstructionStartName(QStringLiteral("Start on Site Meeting")));
    EXPECT_TRUE(isProgrammeConstructionPhaseName(QStringLiteral("Main Contract Works")));
    EXPECT_FALSE(isProgrammeConstructionPhaseName(QStringLiteral("")));
}

} // namespace CORVANE_UNIT_ID
} // namespace
