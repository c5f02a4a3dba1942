// How the photo log lays out its records: days as the times are held, newest first, the groups a
// PDF can be issued for, when older photos are offered, and what references are counted over.
#include "features/mobile/domain/mobile_photo_log_capture.h"
#include "features/mobile/domain/mobile_photo_log_days.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using actions::ProjectActionItem;

// Builds one photo record. The id doubles as the title, and raisedAt is set to createdAt, so a
// test that needs the two apart must set one itself. The date text has to parse, because value()
// is taken without a check. With photos at 0 the record carries no photo, which is how the site
// reports below are made.
ProjectActionItem dayRecord(const char* id, const char* created, int photos = 1, QStringList tags = {}) {
    ProjectActionItem item;
    item.id = QString::fromLatin1(id);
    item.category = QStringLiteral("Photo evidence");
    item.title = QString::fromLatin1(id);
    item.createdAt = DateTime::parse(QString::fromLatin1(created)).value();
    item.raisedAt = item.createdAt;
    for (int photo = 0; photo < photos; ++photo) {
        // The running number makes one record's photos differ: record c with two photos gets texts
        // ending in c0 and c1. The entry numbers the tests read start at 1 instead.
        item.photoUrls
            << QStringLiteral("data:image/png;base64,%1%2").arg(QString::fromLatin1(id)).arg(photo);
    }
    item.tags = tags;
    return item;
}

TEST(MobilePhotoLogDays, daysAreNewestFirstWhateverTheLoadOrderAndHeadedByTheirNewestRecord) {
    // Loaded oldest first; one UTC row late on the 12th stays on the 12th as held.
    const QList<ProjectActionItem> records{
        dayRecord("a", "2025-05-10T08:00:00Z"),
        dayRecord("b", "2025-05-12T23:30:00Z"),
        dayRecord("c", "2025-05-12T07:15:00Z", 2),
        dayRecord("d", "2025-05-11T12:00:00Z"),
    };
    // Entries are one per photo, not one per record: 1 + 1 + 2 + 1 gives the five that the count
    // text reads back further down.
    const QList<MobilePhotoLogEntry> entries = photoLogEntries(mobilePhotoLogPhotoRecords(records));
    const QList<MobilePhotoLogDay> days = mobilePhotoLogDays(entries);
    // ASSERT rather than EXPECT, since the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(days.size(), 3);
    EXPECT_EQ(days[0].key, QStringLiteral("2025-05-12"));
    EXPECT_EQ(days[1].key, QStringLiteral("2025-05-11"));
    EXPECT_EQ(days[2].key, QStringLiteral("2025-05-10"));
    ASSERT_EQ(days[0].entries.size(), 3);
    // Inside a day the newer record also comes first, b from 23:30 before c from 07:15, while c's
    // two photos keep numbers 1 and 2 in that order.
    EXPECT_EQ(days[0].entries[0].item.id, QStringLiteral("b"));
    EXPECT_EQ(days[0].entries[1].item.id, QStringLiteral("c"));
    EXPECT_EQ(days[0].entries[2].number, 2) << "a record's photos stay in their order";
    EXPECT_EQ(mobilePhotoLogDayHeading(days[0]), QStringLiteral("Monday\n12 May 2025"));
    EXPECT_EQ(mobilePhotoLogCountText(entries.size()), QStringLiteral("5 Photos"));
    // The singular applies at 1, and 0 takes the plural. The two count functions differ in the
    // capital letter.
    EXPECT_EQ(mobilePhotoLogCountText(1), QStringLiteral("1 Photo"));
    EXPECT_EQ(mobilePhotoLogPhotoCountText(1), QStringLiteral("1 photo"));
    EXPECT_EQ(mobilePhotoLogPhotoCountText(0), QStringLiteral("0 photos"));
}

TEST(MobilePhotoLogDays, printGroupsAreTheReportsWithPhotosThenTheUnclaimedDays) {
    ProjectActionItem week4 =
        dayRecord("visit-4", "2025-05-12T09:00:00Z", 0, {QStringLiteral("site-report")});
    week4.title = QStringLiteral("Week 4 - Site visit");
    week4.category = QStringLiteral("Site meeting report");
    ProjectActionItem week3 =
        dayRecord("visit-3", "2025-05-05T09:00:00Z", 0, {QStringLiteral("site-report")});
    week3.title = QStringLiteral("Week 3 - Site visit");
    week3.category = QStringLiteral("Site meeting report");
    // Reports and photo records travel in one list and are picked apart by the functions under
    // test. The two reports have no photos, so the entries are the two of tagged and the one of
    // loose.
    const QList<ProjectActionItem> records{
        week4,
        week3,
        dayRecord("tagged", "2025-05-12T10:00:00Z", 2,
                  {QStringLiteral("photo-log"), QStringLiteral("site-report:visit-4")}),
        dayRecord("loose", "2025-05-20T10:00:00Z"),
    };
    const QList<ProjectActionItem> reports = mobilePhotoLogSiteReports(records);
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[0].id, QStringLiteral("visit-4")) << "highest week first";
    // The tag of tagged names visit-4, so its photos join that report. No visit took place on 20
    // May, so loose gets a day group. Reports come first, which puts the 20 May group after the
    // report of 12 May although it is newer.
    const QList<MobilePhotoReportGroup> groups =
        mobilePhotoLogPrintGroups(reports, photoLogEntries(mobilePhotoLogPhotoRecords(records)));
    ASSERT_EQ(groups.size(), 2) << "week 3 has no photos and is left out";
    EXPECT_EQ(groups[0].title, QStringLiteral("Week 4 - Site visit"));
    EXPECT_EQ(groups[0].subtitle, QStringLiteral("12.05.2025"));
    EXPECT_EQ(groups[0].entries.size(), 2);
    ASSERT_TRUE(groups[0].report.has_value());
    EXPECT_EQ(groups[1].title, QStringLiteral("Photo log - 20.05.2025"));
    EXPECT_FALSE(groups[1].report.has_value());
    EXPECT_EQ(groups[1].entries.size(), 1);
}

// Older photos are offered when nothing is loading and the entry count is at least the limit: 199
// of 200 is one short, and 250 of 200 is held back while loading.
TEST(MobilePhotoLogDays, olderPhotosAreOfferedWhenThePhotosReachTheLimit) {
    struct Case {
        bool loading;
        qsizetype entries;
        int limit;
        bool offered;
    };
    const Case cases[] = {
        {false, 200, 200, true},  {false, 199, 200, false}, {true, 250, 200, false},
        {false, 250, 400, false}, {false, 450, 400, true}, // several photos a record: offered though nothing
                                                           // older remains
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mobilePhotoLogOffersOlder(c.loading, c.entries, c.limit), c.offered)
            << c.entries << " of " << c.limit;
    }
}

TEST(MobilePhotoLogDays, referencesAreCountedOverTheWholeListAndThePageEachRecordOnce) {
    ProjectActionItem older = dayRecord("older", "2025-01-01T09:00:00Z");
    older.reference = QStringLiteral("SN-002");
    ProjectActionItem shown = dayRecord("shown", "2025-05-01T09:00:00Z");
    shown.reference = QStringLiteral("SN-001");
    ProjectActionItem fresh = dayRecord("fresh", "2025-05-02T09:00:00Z");
    fresh.reference = QStringLiteral("SN-003");
    // The record shown is in both lists and is kept once, so two and two records merge to three.
    // What the second list adds goes after the first, which puts fresh at index 2.
    const QList<ProjectActionItem> merged = mobilePhotoLogNumberingRecords({older, shown}, {shown, fresh});
    ASSERT_EQ(merged.size(), 3);
    EXPECT_EQ(merged[2].id, QStringLiteral("fresh"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
