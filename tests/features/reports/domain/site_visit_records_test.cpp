/*
 * Checks how visits, their records and their photos are picked out of one flat list of project
 * items. A visit's records are tied to it by a tag; untagged photos are matched by a stored photo
 * snapshot if the visit has one, otherwise by time. Most tests pass the full list together with
 * one visit, because the answer for a visit can depend on the other visits around it. Results are
 * reduced to ids, so each comparison checks both membership and order.
 */
#include "features/reports/domain/site_visit_records.h"

#include "site_visit_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::reports::visit_fixtures;
using actions::ProjectActionItem;

namespace {
namespace CORVANE_UNIT_ID {

QStringList visitRecordIds(const QList<ProjectActionItem>& items) {
    QStringList ids;
    for (const ProjectActionItem& item : items) {
        ids << item.id;
    }
    return ids;
}

// Gives one id per photo, not per record, so a record with two photos shows up twice.
QStringList photoIdsOf(const QList<SitePhotoLogEntry>& entries) {
    QStringList ids;
    for (const SitePhotoLogEntry& entry : entries) {
        ids << entry.record.id;
    }
    return ids;
}

// The list goes in twice: once to build the photo entries, and once because the entries hold only
// photo records, while matching by time also needs the other visits.
QStringList visitPhotos(const ProjectActionItem& visit, const QList<ProjectActionItem>& items) {
    return photoIdsOf(desktopPhotoEntriesForReport(visit, desktopPhotoLogEntries(items), items));
}

TEST(SiteVisitRecords, recognisesVisitsAndPhotoRecords) {
    // An ordinary action counts as a visit here because the mobile tag, trimmed and in any case,
    // comes with a site app source. The office record further down has the same tag and is
    // refused, so the tag alone is not enough.
    ProjectActionItem mobile = record("m", "Action", {QStringLiteral(" Mobile ")}, "2026-05-01T09:00", "2026-05-01T09:00");
    mobile.source = QStringLiteral("Site app");
    ProjectActionItem bySource = record("s", "Note", {}, "2026-05-01T09:00", "2026-05-01T09:00");
    bySource.source = QStringLiteral(" Mobile Site Meeting Report ");
    ProjectActionItem drawing = photo("d", {QStringLiteral("Snag-Drawing")}, "2026-05-01T09:00", "2026-05-01T09:00");
    ProjectActionItem noPhotos = photo("n", {}, "2026-05-01T09:00", "2026-05-01T09:00");
    // The fixture gives a photo record one picture; with none left, the category alone must not
    // qualify it.
    noPhotos.photoUrls.clear();
    // The reverse case: a note by category, which qualifies through its programme tag and attached
    // image.
    ProjectActionItem update = record("u", "Note", {QStringLiteral("programme-update")}, "2026-05-01T09:00", "2026-05-01T09:00");
    update.photoUrls = {QStringLiteral("data:image/png;base64,AA==")};

    EXPECT_TRUE(isDesktopSiteReport(visit("v", "Visit", "2026-05-01T09:00", "2026-05-01T09:00")));
    EXPECT_TRUE(isDesktopSiteReport(mobile));
    EXPECT_TRUE(isDesktopSiteReport(bySource));
    ProjectActionItem officeMobile = record("a", "Action", {QStringLiteral("mobile")}, "2026-05-01", "2026-05-01");
    officeMobile.source = QStringLiteral("Office");
    EXPECT_FALSE(isDesktopSiteReport(officeMobile));
    EXPECT_FALSE(isDesktopPhotoLogRecord(drawing));
    EXPECT_FALSE(isDesktopPhotoLogRecord(noPhotos));
    EXPECT_TRUE(isDesktopPhotoLogRecord(update));
    EXPECT_TRUE(isDesktopPhotoLogRecord(photo("p", {}, "2026-05-01T09:00", "2026-05-01T09:00")));
}

TEST(SiteVisitRecords, photoLogEntriesAreOnePerPhotoOldestRecordFirst) {
    ProjectActionItem later = photo("later", {}, "2026-05-02T09:00", "2026-05-02T09:00");
    later.photoUrls << QStringLiteral("second.jpg");
    // Passed newest first, to show that the entries are sorted by record. Within a record the
    // photos keep their own order, so "second.jpg" ends the list.
    const QList<SitePhotoLogEntry> entries =
        desktopPhotoLogEntries({later, photo("earlier", {}, "2026-05-01T09:00", "2026-05-01T09:00")});
    EXPECT_EQ(photoIdsOf(entries), (QStringList{"earlier", "later", "later"}));
    EXPECT_EQ(entries.last().photo, QStringLiteral("second.jpg"));
}

TEST(SiteVisitRecords, historyListsVisitsWithRecordsOrSnapshotsInWeekOrder) {
    // Nothing is tagged with this visit and it has no snapshot, so it is recognised as a visit but
    // kept out of the history.
    const ProjectActionItem empty = visit("empty", "Week 4 - nothing tagged", "2026-05-01T09:00", "2026-05-01T09:00");
    ProjectActionItem withSnapshot = visit("snap", "Week 2 - fit out", "2026-04-01T09:00", "2026-04-01T09:00");
    withSnapshot.clientJournal << programmeSnapshot({{"week_number", 2}});
    // Raised a month before week 2 but listed ahead of it: when both visits have a week, the
    // higher week comes first, whatever the dates.
    const ProjectActionItem week10 = visit("w10", "Week 10 - roof", "2026-03-01T09:00", "2026-03-01T09:00");
    const ProjectActionItem undated = visit("none", "Walkround", "2026-06-01T09:00", "2026-06-01T09:00");
    const QList<ProjectActionItem> items = {
        empty, withSnapshot, week10, undated,
        record("a1", "Action", tagged("w10"), "2026-03-01T09:10", "2026-03-01T09:10"),
        record("a2", "Action", tagged("none"), "2026-06-01T09:10", "2026-06-01T09:10"),
    };
    EXPECT_TRUE(isDesktopSiteReport(empty));
    EXPECT_FALSE(isDesktopSiteReportHistoryEntry(empty, items));
    // The week-less visit sorts by raised time against each: later than both, it comes first.
    EXPECT_EQ(visitRecordIds(desktopSiteReportHistory(items)), (QStringList{"none", "w10", "snap"}));
}

TEST(SiteVisitRecords, weekNumbersAndTitles) {
    // A week in the title outranks the reference, so "WEEK 9" beats "SN-004". The "Week 3 -"
    // prefix is removed once and only from the start, a title that is blank becomes "Site visit",
    // and "Weekly" does not count as a week.
    const struct {
        const char* name;
        const char* title;
        const char* reference;
        std::optional<int> week;
        const char* historyTitle;
    } cases[] = {
        {"weekInTitle", "Week 3 - Slab pour", "", 3, "Slab pour"},
        {"prefixRemovedOnce", "week3 -  Week 3 - Slab", "", 3, "Week 3 - Slab"},
        {"referenceGivesWeekAndEmptyTitleIsSiteVisit", "  ", "SN-007", 7, "Site visit"},
        {"referenceWithoutDash", "Walkround", "sn012", 12, "Walkround"},
        {"weekBeforeReference", "Visit for WEEK 9", "SN-004", 9, "Visit for WEEK 9"},
        {"noWeek", "Weekly walkround", "REF-1", std::nullopt, "Weekly walkround"},
    };
    for (const auto& row : cases) {
        ProjectActionItem item = visit("v", row.title, "2026-05-01T09:00", "2026-05-01T09:00");
        item.reference = QString::fromLatin1(row.reference);
        EXPECT_EQ(desktopSiteReportWeekNumber(item), row.week) << row.name;
        EXPECT_EQ(desktopSiteReportTitle(item), QString::fromLatin1(row.historyTitle)) << row.name;
    }
    // Too large for an int, so it must give no week instead of a wrapped number.
    EXPECT_EQ(desktopWeekNumberFromText(QStringLiteral("week 99999999999")), std::nullopt);
    EXPECT_EQ(desktopWeekNumberFromText(QString()), std::nullopt);
}

TEST(SiteVisitRecords, ownRecordsAreTaggedOnesWithoutProgrammeHistory) {
    const ProjectActionItem v = visit("v", "Visit", "2026-05-01T09:00", "2026-05-01T09:00");
    const QList<ProjectActionItem> items = {
        v,
        record("late", "RFI", tagged("v"), "2026-05-01T10:00", "2026-05-01T10:00"),
        record("early", "Action", tagged("v"), "2026-05-01T09:30", "2026-05-01T09:30"),
        record("history", "Programme update", tagged("v"), "2026-05-01T09:40", "2026-05-01T09:40"),
        record("other", "Action", tagged("w"), "2026-05-01T09:40", "2026-05-01T09:40"),
    };
    // The visit itself, the programme update tagged with it and the record tagged for another
    // visit are left out. The rest run by time, 09:30 before 10:00, against their order in the
    // list.
    EXPECT_EQ(visitRecordIds(desktopSiteReportItems(items, v)), (QStringList{"early", "late"}));
}

TEST(SiteVisitRecords, carriedForwardItemsAreOpenEarlierCategoryRecords) {
    const ProjectActionItem v = visit("v", "Visit", "2026-05-10T09:00", "2026-05-10T09:00");
    ProjectActionItem closed = record("closed", "Action", {}, "2026-05-01T09:00", "2026-05-01T09:00");
    closed.status = QStringLiteral("Closed");
    ProjectActionItem dueSoon = record("dueSoon", "Early warning", {}, "2026-05-05T09:00", "2026-05-05T09:00");
    // The only due date in the list. It puts this record first although it was raised two days
    // after "rfi".
    dueSoon.dueAt = at("2026-05-02T09:00");
    // Each record left out fails one condition: closed, raised the day after, padded category,
    // tagged with this visit, a category that is not carried, or a visit itself.
    const QList<ProjectActionItem> items = {
        v,
        closed,
        record("sameDayLater", "H&S", {}, "2026-05-10T18:00", "2026-05-10T18:00"),
        record("afterVisit", "Action", {}, "2026-05-11T08:00", "2026-05-11T08:00"),
        record("padded", " rfi", {}, "2026-05-01T09:00", "2026-05-01T09:00"),
        record("ownRecord", "Action", tagged("v"), "2026-05-01T09:00", "2026-05-01T09:00"),
        record("note", "Site note", {}, "2026-05-01T09:00", "2026-05-01T09:00"),
        record("rfi", "RFI", {}, "2026-05-03T09:00", "2026-05-03T09:00"),
        dueSoon,
        visit("otherVisit", "Earlier", "2026-05-01T09:00", "2026-05-01T09:00"),
    };
    // The cut-off is the day, not the hour, so a record raised at 18:00 still counts for a 09:00
    // visit. The two without a due date follow by raised time, 3 May then 10 May.
    EXPECT_EQ(visitRecordIds(desktopCarriedForwardItems(items, v)), (QStringList{"dueSoon", "rfi", "sameDayLater"}));
}

TEST(SiteVisitRecords, photosOfAVisit) {
    // Two visits on one day make the time of each photo matter: 08:00 and 14:00.
    const ProjectActionItem first = visit("first", "Morning", "2026-05-01T08:00", "2026-05-01T08:00");
    const ProjectActionItem second = visit("second", "Afternoon", "2026-05-01T14:00", "2026-05-01T14:00");
    const QList<ProjectActionItem> items = {
        first,
        second,
        photo("beforeFirst", {}, "2026-05-01T07:30", "2026-05-01T07:30"),
        photo("between", {}, "2026-05-01T10:00", "2026-05-01T10:00"),
        photo("afterSecond", {}, "2026-05-01T15:00", "2026-05-01T15:00"),
        photo("otherVisitsTag", tagged("elsewhere"), "2026-05-01T10:30", "2026-05-01T10:30"),
        photo("taggedLater", tagged("first"), "2026-05-04T10:00", "2026-05-04T10:00"),
        photo("otherDay", {}, "2026-04-30T10:00", "2026-04-30T10:00"),
    };
    // An untagged photo belongs to the next visit of its day: 07:30 goes to the first, 10:00 to
    // the second, and 15:00 to neither. A tag overrides this, so "taggedLater" counts three days
    // on, while a photo tagged for another visit is never matched by time.
    EXPECT_EQ(visitPhotos(first, items), (QStringList{"beforeFirst", "taggedLater"}));
    EXPECT_EQ(visitPhotos(second, items), (QStringList{"between"}));
}

TEST(SiteVisitRecords, photoSnapshotDecidesUntaggedPhotos) {
    // Ids are trimmed, empty ones dropped and numbers turned into text, giving "p2" and "7". A
    // value that is not a list gives an empty set, which still shuts out every untagged photo.
    const struct {
        const char* name;
        Json ids;
        std::optional<QSet<QString>> snapshot;
        QStringList photos;
    } cases[] = {
        {"namedPhotosKept", Json::array({" p2 ", "", 7}), QSet<QString>{"p2", "7"}, {"tagged", "p2"}},
        {"notAListKeepsOnlyTagged", Json("p2"), QSet<QString>{}, {"tagged"}},
    };
    for (const auto& row : cases) {
        ProjectActionItem v = visit("v", "Visit", "2026-05-01T08:00", "2026-05-01T18:00");
        Json entry = {{"type", "site-report-photo-snapshot"}, {"photo_record_ids", row.ids}};
        // The row's entry sits between an older snapshot naming p1 and a later note, so the last
        // snapshot must be used, not the first one or the last journal entry.
        v.clientJournal << Json{{"type", "site-report-photo-snapshot"}, {"photo_record_ids", Json::array({"p1"})}}
                        << entry << Json{{"type", "note"}};
        const QList<ProjectActionItem> items = {
            v,
            photo("p1", {}, "2026-05-01T09:00", "2026-05-01T09:00"),
            photo("p2", {}, "2026-04-01T09:00", "2026-04-01T09:00"),
            photo("tagged", tagged("v"), "2026-03-01T09:00", "2026-03-01T09:00"),
        };
        EXPECT_EQ(desktopSiteReportPhotoSnapshotIds(v), row.snapshot) << row.name;
        // p2 is kept although it is a month older than the visit, and p1 from the same day is left
        // out: once a snapshot exists, time no longer decides. The tagged photo needs no mention
        // in it.
        EXPECT_EQ(visitPhotos(v, items), row.photos) << row.name;
    }
    // No snapshot at all must stay distinct from an empty one, because only then are untagged
    // photos matched by time.
    EXPECT_EQ(desktopSiteReportPhotoSnapshotIds(visit("v", "V", "2026-05-01", "2026-05-01")), std::nullopt);
}

TEST(SiteVisitRecords, photoLogOfAVisitListsEveryPhotoAndShowsEachRecordOnce) {
    const ProjectActionItem v = visit("v", "Visit", "2026-05-01T08:00", "2026-05-01T08:00");
    ProjectActionItem twoPhotos = photo("two", tagged("v"), "2026-05-01T09:00", "2026-05-01T09:00");
    twoPhotos.photoUrls << QStringLiteral("second.jpg");
    const QList<ProjectActionItem> items = {
        v,
        twoPhotos,
        photo("one", tagged("v"), "2026-05-01T10:00", "2026-05-01T10:00"),
        photo("elsewhere", tagged("other"), "2026-05-01T09:30", "2026-05-01T09:30"),
    };
    const SiteVisitPhotoLogRecords sources = siteVisitPhotoLogRecords(v, items);
    // The listed records start with the visit and repeat "two" for its second photo, while the
    // photo records name it once. The photo tagged for another visit is in neither.
    EXPECT_EQ(visitRecordIds(sources.listed), (QStringList{"v", "two", "two", "one"}));
    EXPECT_EQ(visitRecordIds(sources.photoRecords), (QStringList{"two", "one"}));
    // A visit without photos gives an empty list of photo records.
    EXPECT_EQ(visitRecordIds(siteVisitPhotoLogRecords(visit("bare", "Bare", "2026-06-01", "2026-06-01"), items).photoRecords),
              QStringList{});
}

} // namespace CORVANE_UNIT_ID
} // namespace
