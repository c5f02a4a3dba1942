/*
 * Checks how survey details are read from a record's journal and how surveys are gathered into
 * reports. A report is keyed by its date and the slug of its title, so the reading of the journal
 * entry decides the grouping. The last test sets this against snag lists, which are dated in the
 * local zone.
 */
#include "features/actions/domain/site_survey_meta.h"

#include "features/actions/domain/snag_meta.h"
#include "qt_printers.h"
#include "test_records.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

// Builds a survey record. `meta` is pasted between the brackets of the journal as it stands, so it
// may hold several entries parted by commas; null leaves the journal out.
ProjectActionItem survey(const char* id, const char* raisedAt, const char* meta = nullptr) {
    QString fields = QStringLiteral(R"({"id":"%1","category":"Site survey","raised_at":"%2")").arg(id, raisedAt);
    if (meta) {
        fields += QStringLiteral(R"(,"client_journal":[%1])").arg(QString::fromUtf8(meta));
    }
    return testRecord((fields + u'}').toUtf8().constData());
}

// The later entry wins over "Old", and its texts are trimmed. It has location_x without
// location_y, and the nested location is not used to fill the gap, so there is no location.
TEST(SiteSurveyMeta, readsTheLastEntryWithoutNestedLocations) {
    const auto item = survey("s1", "2026-05-02T10:00:00Z",
                             R"({"type":"site-survey-meta","report_title":"Old"},
                                {"type":"site-survey-meta","report_title":" Site Survey ","report_date":"02/05/2026",
                                 "dimensions":" 2.4m x 3m ","location_x":0.3,"location":{"x":0.1,"y":0.1},
                                 "plan_image":"data:image/jpeg;base64,AA"})");
    const SiteSurveyMeta meta = siteSurveyMetaForAction(item);
    EXPECT_EQ(meta.reportTitle, QStringLiteral("Site Survey"));
    EXPECT_EQ(meta.reportDate, QDate(2026, 5, 2));
    EXPECT_EQ(meta.dimensions, QStringLiteral("2.4m x 3m"));
    EXPECT_FALSE(meta.location.has_value());
    EXPECT_EQ(meta.planImage, QStringLiteral("data:image/jpeg;base64,AA"));
}

// A survey without a report date is filed under the day it was raised, and one without a title
// under "Site Survey". The title "?!" has no letter for a slug, so its key takes the fallback
// word.
TEST(SiteSurveyReports, groupByDateAndSluggedTitle) {
    const QList<ProjectActionItem> records = {
        survey("a", "2026-05-02T11:00:00Z", R"({"type":"site-survey-meta","report_title":"Site Survey","report_date":"2026-05-02"})"),
        survey("none", "2026-04-14T09:00:00Z"),
        survey("b", "2026-05-02T09:00:00Z", R"({"type":"site-survey-meta","report_title":"site survey!","report_date":"2026-05-02"})"),
        survey("basement", "2026-06-01T09:00:00Z", R"({"type":"site-survey-meta","report_title":"Basement"})"),
        survey("attic", "2026-06-01T10:00:00Z", R"({"type":"site-survey-meta","report_title":"Attic"})"),
        survey("june3", "2026-06-03T10:00:00Z"),
        survey("marks", "2026-06-03T10:00:00Z", R"({"type":"site-survey-meta","report_title":"?!"})"),
    };
    const auto groups = siteSurveyReportGroups(records);
    QStringList keys;
    for (const auto& group : groups) {
        keys << group.key;
    }
    // The newest day comes first. Within 1 June, Attic precedes Basement although it was raised
    // later.
    EXPECT_EQ(keys, (QStringList{"2026-06-03-corvane", "2026-06-03-site-survey", "2026-06-01-attic", "2026-06-01-basement",
                                 "2026-05-02-site-survey", "2026-04-14-site-survey"}));
    // "Site Survey" and "site survey!" share a slug and a date, so they meet here. b was raised at
    // 09:00 and precedes a, raised at 11:00, and the title has b's wording.
    const auto& shared = groups[4];
    EXPECT_EQ(shared.title, QStringLiteral("site survey!"));
    ASSERT_EQ(shared.records.size(), 2);
    EXPECT_EQ(shared.records[0].id, QStringLiteral("b"));
    EXPECT_EQ(siteSurveyReportDisplayLabel(groups[5]), QStringLiteral("Site Survey - 14.04.2026"));
}

TEST(SiteSurveyReports, reportDatesAreAsHeldWhileSnagListsUseTheLocalDate) {
    const auto late = survey("late", "2026-05-01T23:30:00Z");
    // A copy with another category, so both rules are tried on the same moment.
    auto snag = late;
    snag.category = QStringLiteral("Snag");
    {
        corvane::testing::ZoneScope utc("UTC");
        EXPECT_EQ(siteSurveyReportKeyFor(late), QStringLiteral("2026-05-01-site-survey"));
        EXPECT_EQ(desktopSnagListDate(snag), QDate(2026, 5, 1));
    }
    {
        // 23:30Z on 1 May is 11:30 on 2 May in Auckland. The snag list moves to the new day while
        // the report key stays, so a report keeps its key wherever it is opened.
        corvane::testing::ZoneScope auckland("Pacific/Auckland");
        EXPECT_EQ(siteSurveyReportKeyFor(late), QStringLiteral("2026-05-01-site-survey"));
        EXPECT_EQ(desktopSnagListDate(snag), QDate(2026, 5, 2));
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
