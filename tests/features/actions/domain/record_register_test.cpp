/*
 * Covers how the site register sorts records into sections, filters them, counts them and groups
 * them by day. A label is looked up to get a section, which then decides membership and which of
 * the filters apply; the metrics are worked out from the items that remain. The day groups take
 * records directly and depend on the local zone when a time is given in UTC. One shared list of
 * records feeds the section tests, so adding to it alters several expected lists at once.
 */
#include "features/actions/domain/record_day_groups.h"
#include "features/actions/domain/record_sections.h"

#include "qt_printers.h"
#include "test_records.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

// A fixed day for the due-date checks: 1 June is overdue and 12 June falls within the next seven
// days.
const QDate kToday(2026, 6, 10);

QStringList idsOf(const QList<ProjectActionItem>& items) {
    QStringList out;
    for (const auto& item : items) {
        out << item.id;
    }
    return out;
}

// Chosen so that neighbouring rules can be told apart: a diary known only by its tag, a photo
// record without photos, photos on a snag, a survey and a drawing, and a lower-case category.
// Records without a status are expected to count as open.
QList<ProjectActionItem> registerRecords() {
    return {
        testRecord(R"({"id":"rfi-open","category":"RFI","due_at":"2026-06-01"})"),
        testRecord(R"({"id":"rfi-closed","category":"RFI","status":"Closed"})"),
        testRecord(R"({"id":"action-soon","category":"Action","due_at":"2026-06-12"})"),
        testRecord(R"({"id":"lower-action","category":"action"})"),
        testRecord(R"({"id":"note","category":"Site note","status":"Closed"})"),
        testRecord(R"({"id":"diary","category":"Site note","tags":["daily-site-diary"]})"),
        testRecord(R"({"id":"photo-empty","category":"Photo evidence"})"),
        testRecord(R"({"id":"survey-photo","category":"Site survey","photo_urls":["p.jpg"]})"),
        testRecord(R"({"id":"snag-photo","category":"Snag","photo_urls":["p.jpg"]})"),
        testRecord(R"({"id":"drawing","category":"Snag drawing","photo_urls":["p.jpg"]})"),
        testRecord(R"({"id":"variation","category":"Variation"})"),
    };
}

TEST(RecordSections, labelsSelectSections) {
    EXPECT_EQ(recordSectionForLabel(QStringLiteral("All")).caption, QStringLiteral("Site notes register"));
    EXPECT_EQ(recordSectionForLabel(QStringLiteral("Variations")).categories, QStringList{"Variation"});
    // Labels match exactly, so lower-case "rfis" falls back to the full register.
    EXPECT_EQ(recordSectionForLabel(QStringLiteral("rfis")).caption, QStringLiteral("Full register"));
    QStringList tabs;
    for (const auto& section : siteNotesRecordSections()) {
        tabs << section.label;
    }
    EXPECT_EQ(tabs, (QStringList{"All", "Daily Site Diary", "Meeting Notes", "RFIs", "Actions", "H&S"}));
    // There are more sections than the six tabs shown in site notes, so the tab list cannot stand
    // in for the full set.
    EXPECT_EQ(recordSections().size(), 11);
}

TEST(RecordSections, membershipFollowsKindThenCategory) {
    const auto records = registerRecords();
    struct Case {
        // Used for the lookup itself. The last one matches no section on purpose and so tests the
        // fallback, which adds the variation that "All" leaves out.
        const char* label;
        // Expected ids in register order. The lower-case action and the snag drawing appear in
        // none of these lists. A snag with a photo shows under both Photo Evidence and Snag List,
        // while the survey photo shows only under its survey.
        QStringList ids;
    } cases[] = {
        {"All", {"rfi-open", "rfi-closed", "action-soon", "note", "diary"}},
        {"Photo Evidence", {"photo-empty", "snag-photo"}},
        {"Snag List", {"snag-photo"}},
        {"Site Survey", {"survey-photo"}},
        {"Daily Site Diary", {"diary"}},
        {"Actions", {"action-soon"}},
        {"Full register or unknown", {"rfi-open", "rfi-closed", "action-soon", "note", "diary", "variation"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(idsOf(itemsForSection(records, recordSectionForLabel(QString::fromUtf8(c.label)))), c.ids);
    }
}

TEST(RecordSections, filtersApplyWhereTheSectionUsesThem) {
    const auto records = registerRecords();
    const auto& rfis = recordSectionForLabel(QStringLiteral("RFIs"));
    const auto& actions = recordSectionForLabel(QStringLiteral("Actions"));
    const auto& notes = recordSectionForLabel(QStringLiteral("Meeting Notes"));
    const auto& all = recordSectionForLabel(QStringLiteral("All"));
    // The third argument filters by status or due date and the fourth by category. The RFI section
    // obeys the first of these.
    EXPECT_EQ(idsOf(filteredItems(records, rfis, "Closed", "All", kToday)), QStringList{"rfi-closed"});
    EXPECT_EQ(idsOf(filteredItems(records, rfis, "Open", "All", kToday)), QStringList{"rfi-open"});
    EXPECT_EQ(idsOf(filteredItems(records, rfis, "Overdue", "All", kToday)), QStringList{"rfi-open"});
    EXPECT_EQ(idsOf(filteredItems(records, actions, "Due 7 days", "All", kToday)), QStringList{"action-soon"});
    EXPECT_EQ(idsOf(filteredItems(records, actions, "Closed", "All", kToday)), QStringList{});
    // Meeting Notes uses neither filter: the open diary stays despite "Closed", and both site
    // notes stay despite "RFI".
    EXPECT_EQ(idsOf(filteredItems(records, notes, "Closed", "RFI", kToday)), (QStringList{"note", "diary"}));
    // The register applies the category but not the status, so the open diary is still listed.
    EXPECT_EQ(idsOf(filteredItems(records, all, "Closed", "Site note", kToday)), (QStringList{"note", "diary"}));

    const auto metrics = ActionMetrics::fromItems(itemsForSection(records, all), kToday);
    // Of the five records in the register, the closed RFI and the closed note drop out of this
    // count. The RFI count further down includes the closed one.
    EXPECT_EQ(metrics.open, 3);
    EXPECT_EQ(metrics.overdue, 1);
    EXPECT_EQ(metrics.dueSoon, 1);
    EXPECT_EQ(metrics.rfis, 2);
}

// Titles and slugs can differ from the label: "All" becomes a project records report, while "RFIs"
// is simply lower-cased.
TEST(RecordSections, pdfTitlesAndSlugsByLabel) {
    EXPECT_EQ(sectionPdfTitle(recordSectionForLabel(QStringLiteral("H&S"))), QStringLiteral("H&S / Incident Report"));
    EXPECT_EQ(sectionPdfTitle(recordSectionForLabel(QStringLiteral("All"))), QStringLiteral("Project Records Report"));
    EXPECT_EQ(sectionSlug(recordSectionForLabel(QStringLiteral("H&S"))), QStringLiteral("health-safety"));
    EXPECT_EQ(sectionSlug(recordSectionForLabel(QStringLiteral("RFIs"))), QStringLiteral("rfis"));
    EXPECT_EQ(sectionSlug(recordSectionForLabel(QStringLiteral("All"))), QStringLiteral("project-records"));
}

TEST(RecordDayGroups, groupByLocalDayAndOrderOpenFirst) {
    const QList<ProjectActionItem> records = {
        testRecord(R"({"id":"late","raised_at":"2026-06-08T23:30:00"})"),
        testRecord(R"({"id":"closed-early","raised_at":"2026-06-09T08:00:00","status":"Closed"})"),
        testRecord(R"({"id":"open-late","raised_at":"2026-06-09T17:00:00"})"),
        testRecord(R"({"id":"ref-2","raised_at":"2026-06-09T00:30:00","reference":"RFI-2"})"),
        testRecord(R"({"id":"ref-010","raised_at":"2026-06-09T00:30:00","reference":"RFI-010"})"),
    };
    // These times carry no zone and are taken as local, so the groups come out the same wherever
    // the test runs.
    const auto groups = recordDateGroups(records);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].date, QDate(2026, 6, 9));
    // Open records come before closed ones, so 17:00 open precedes 08:00 closed. Within that,
    // earlier times lead. The two at 00:30 are ordered by reference as text, where RFI-010 sorts
    // before RFI-2 because 0 comes before 2.
    EXPECT_EQ(idsOf(groups[0].items), (QStringList{"ref-010", "ref-2", "open-late", "closed-early"}));
    EXPECT_EQ(idsOf(groups[1].items), QStringList{"late"});
    EXPECT_EQ(recordDateHeading(records[2].raisedAt), QStringLiteral("Tuesday 09.06.2026"));
    EXPECT_EQ(recordTime(records[2].raisedAt), QStringLiteral("17:00"));
}

TEST(RecordDayGroups, aUtcTimeFallsOnItsLocalDay) {
    const QList<ProjectActionItem> records = {testRecord(R"({"raised_at":"2026-06-08T23:30:00Z"})")};
    // Set after the record is parsed, so the local day has to be worked out when the groups are
    // made. Auckland is twelve hours ahead in June, which turns 23:30 on the 8th into 11:30 on the
    // 9th.
    corvane::testing::ZoneScope auckland("Pacific/Auckland");
    EXPECT_EQ(recordDateGroups(records).first().date, QDate(2026, 6, 9));
    EXPECT_EQ(recordTime(records[0].raisedAt), QStringLiteral("11:30"));
}

TEST(CategoryStyling, exactCategoriesOnly) {
    EXPECT_EQ(categoryColour(QStringLiteral("Photo evidence")), 0xFF8B5CF6u);
    EXPECT_EQ(categoryColour(QStringLiteral("action")), 0xFF6C63FFu);
    // A category in the wrong case misses its own colour and gets the same one as lower-case
    // "action" above.
    EXPECT_EQ(categoryColour(QStringLiteral("photo evidence")), 0xFF6C63FFu);
    EXPECT_EQ(categoryIconName(QStringLiteral("Site survey drawing")), QStringLiteral("map"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
