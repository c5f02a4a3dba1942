// The photo log's entries, the photos each site visit report claims and the day groups of the
// photos no report claims.
#include "features/mobile/domain/mobile_photo_log.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using actions::ProjectActionItem;

// A text ending in Z is a UTC time and one without a zone is local time, so the zone set by the
// fixture matters to most of the times below. The text must parse, as value() is taken without a
// check.
DateTime photoAt(const char* text) { return DateTime::parse(QString::fromLatin1(text)).value(); }

// The given tags are added to the two that each photo record here carries. Without a raised time
// the record counts as raised when it was created; passing one separates the day a photo is
// matched to a visit by from the day it is grouped under.
ProjectActionItem photoRecord(const char* id, const char* created, QStringList tags = {}, int photos = 1,
                              const char* raised = nullptr) {
    ProjectActionItem item;
    item.id = QString::fromLatin1(id);
    item.projectId = QStringLiteral("p");
    item.category = QStringLiteral("Photo evidence");
    item.tags = QStringList{QStringLiteral("mobile"), QStringLiteral("photo-log")} + tags;
    item.createdAt = photoAt(created);
    item.raisedAt = photoAt(raised ? raised : created);
    for (int n = 1; n <= photos; ++n) {
        // Photos are numbered from 1, like the entries. The text is built from the id passed in,
        // so records made with an empty id and named afterwards share the same photo texts. That
        // is harmless to the comparisons below, which identify an entry by record id and number.
        item.photoUrls << QStringLiteral("data:image/jpeg;base64,%1").arg(QString::fromLatin1(QByteArray(id).toBase64()) + QString::number(n));
    }
    return item;
}

// Without snapshotIds the report has no snapshot at all; with an empty array it has a snapshot
// that lists nothing. The two behave differently: the first claims photos by day and time, the
// second does not. The argument is plain Json so that a test can pass what it likes as the list.
ProjectActionItem report(const char* id, const char* created, std::optional<Json> snapshotIds = std::nullopt) {
    ProjectActionItem item;
    item.id = QString::fromLatin1(id);
    item.projectId = QStringLiteral("p");
    item.category = QStringLiteral("Site meeting report");
    item.tags = {QStringLiteral("site-report")};
    item.createdAt = photoAt(created);
    item.raisedAt = photoAt(created);
    if (snapshotIds) {
        item.clientJournal << Json{{"type", "site-report-photo-snapshot"}, {"photo_record_ids", *snapshotIds}};
    }
    return item;
}

// Gives each entry as record id and photo number, such as shared#2, in the order received, so
// comparing two lists checks their order as well as their content.
QStringList recordIds(const QList<MobilePhotoLogEntry>& entries) {
    QStringList out;
    for (const MobilePhotoLogEntry& entry : entries) {
        out << entry.item.id + u'#' + QString::number(entry.number);
    }
    return out;
}

// GoogleTest makes a new fixture for each test, so the zone is set before the test body builds its
// first time and does not depend on the machine's own setting.
class MobilePhotoLogTest : public ::testing::Test {
protected:
    corvane::testing::ZoneScope m_zone{"Europe/London"};
};

TEST_F(MobilePhotoLogTest, aRecordWithThreePhotosGivesThreeNumberedEntries) {
    const ProjectActionItem three = photoRecord("three", "2025-03-05T10:00:00", {}, 3);
    // The record without photos gives no entry, so two records make three entries, all from the
    // second one.
    const QList<MobilePhotoLogEntry> entries = photoLogEntries({photoRecord("none", "2025-03-05T09:00:00", {}, 0), three});
    ASSERT_EQ(entries.size(), 3);
    for (int n = 0; n < 3; ++n) {
        // Entry numbers start at 1 and photoUrls at index 0, so entry number n shows the photo at
        // n - 1.
        EXPECT_EQ(entries[n].number, n + 1);
        EXPECT_EQ(entries[n].photo, three.photoUrls[n]);
        EXPECT_EQ(entries[n].item.id, three.id);
        EXPECT_EQ(entries[n].item.createdAt, three.createdAt);
    }
    // With no reports nothing can be claimed, so every entry ends up in the group of its day.
    const QList<MobilePhotoReportGroup> groups = photoDateGroupsWithoutReport({}, entries);
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].title, QStringLiteral("Photo log - 05.03.2025"));
    EXPECT_EQ(groups[0].subtitle, QStringLiteral("Photos not linked to a site visit report"));
    EXPECT_FALSE(groups[0].report);
    EXPECT_EQ(groups[0].entries.size(), 3);
}

TEST_F(MobilePhotoLogTest, snapshotIdsAreTheNewestSnapshotsTrimmedIds) {
    struct Case {
        const char* name;
        QList<Json> journal;
        std::optional<QSet<QString>> expected;
    };
    // The journal runs oldest to newest, so the last snapshot counts even when a row of another
    // type follows it. Its list is cleaned on reading: " a " is trimmed to a, the empty text and
    // the null are dropped, 7 becomes the text 7, and the second a falls together with the first,
    // which leaves two ids.
    const Case cases[] = {
        {"no snapshot", {Json{{"type", "client"}}}, std::nullopt},
        {"the newest counts",
         {Json{{"type", "site-report-photo-snapshot"}, {"photo_record_ids", Json::array({"old"})}},
          Json{{"type", "site-report-photo-snapshot"}, {"photo_record_ids", Json::array({" a ", "", nullptr, 7, "a"})}},
          Json{{"type", "contractor"}}},
         QSet<QString>{"a", "7"}},
        {"a list that is not a list", {Json{{"type", "site-report-photo-snapshot"}, {"photo_record_ids", "a,b"}}}, QSet<QString>{}},
        {"no list", {Json{{"type", "site-report-photo-snapshot"}}}, QSet<QString>{}},
        {"an empty list", {Json{{"type", "site-report-photo-snapshot"}, {"photo_record_ids", Json::array()}}}, QSet<QString>{}},
    };
    for (const Case& c : cases) {
        ProjectActionItem visit = report("r", "2025-03-05T09:00:00");
        visit.clientJournal = c.journal;
        // The comparison is between optionals, so a missing snapshot (nullopt) and a snapshot
        // without usable ids (an empty set) are told apart.
        EXPECT_EQ(mobileSiteReportPhotoSnapshotIds(visit), c.expected) << c.name;
    }
}

// The rules in order: a tag decides first, then a snapshot's list, then the visit day. By day, a
// photo goes to the first report without a snapshot that was created at or after it, so the two
// visits on 5 March share out that day's photos.
TEST_F(MobilePhotoLogTest, theFirstRuleThatAppliesDecidesWhichReportAPhotoBelongsTo) {
    const ProjectActionItem a = report("A", "2025-03-05T09:00:00");
    const ProjectActionItem b = report("B", "2025-03-05T14:00:00");
    // This snapshot lists tagged-b as well, which the tag to B overrules.
    const ProjectActionItem snapshotted = report("S", "2025-03-06T09:00:00", Json::array({"listed", "tagged-b"}));
    // An empty snapshot still switches off the matching by day, so this report gets just the photo
    // tagged to it.
    const ProjectActionItem emptySnapshot = report("E", "2025-03-07T09:00:00", Json::array());
    const QList<ProjectActionItem> reports{a, b, snapshotted, emptySnapshot};

    const QList<ProjectActionItem> records{
        photoRecord("at-0900", "2025-03-05T09:00:00"),
        photoRecord("at-0800", "2025-03-05T08:00:00"),
        photoRecord("at-1000", "2025-03-05T10:00:00"),
        photoRecord("at-1400", "2025-03-05T14:00:00"),
        photoRecord("at-1500", "2025-03-05T15:00:00"),
        // Taken on another day but tagged to B: B's, and no one else's even when listed.
        photoRecord("tagged-b", "2025-02-01T10:00:00", {"site-report:B"}),
        photoRecord("tagged-e", "2025-02-01T10:00:00", {"site-report:E"}),
        photoRecord("listed", "2025-03-06T08:00:00"),
        photoRecord("unlisted", "2025-03-06T08:30:00"),
        photoRecord("tagged-gone", "2025-03-05T08:30:00", {"site-report:deleted"}),
        // Raised on the visit day though created the next morning: after A and B were created.
        photoRecord("raised-that-day", "2025-03-06T07:00:00", {}, 1, "2025-03-05T08:45:00"),
        photoRecord("day-before", "2025-03-04T08:00:00"),
    };
    const QList<MobilePhotoLogEntry> entries = photoLogEntries(records);
    // A was created at 09:00, and the photo of exactly 09:00 still counts as its own. The list
    // runs oldest first, although at-0900 was loaded before at-0800.
    EXPECT_EQ(recordIds(photoEntriesForReport(a, entries, reports)), (QStringList{"at-0800#1", "at-0900#1"}));
    // The photos of 10:00 and 14:00 come after A and no later than B. The one of 15:00 is after
    // both visits and stays unclaimed.
    EXPECT_EQ(recordIds(photoEntriesForReport(b, entries, reports)), (QStringList{"tagged-b#1", "at-1000#1", "at-1400#1"}));
    EXPECT_EQ(recordIds(photoEntriesForReport(snapshotted, entries, reports)), (QStringList{"listed#1"}));
    EXPECT_EQ(recordIds(photoEntriesForReport(emptySnapshot, entries, reports)), (QStringList{"tagged-e#1"}));

    // What is left over: unlisted was taken before S on its day, but S goes by its list. The photo
    // tagged-gone would fit A by time, but its tag names a report that is not there and still
    // keeps it from A.
    const QList<MobilePhotoReportGroup> days = photoDateGroupsWithoutReport(reports, entries);
    QStringList titles;
    QList<QStringList> dayEntries;
    for (const MobilePhotoReportGroup& day : days) {
        titles << day.title;
        dayEntries << recordIds(day.entries);
    }
    // Days run newest first and the entries inside a day oldest first, unlike mobilePhotoLogDays,
    // which puts the newest record first inside a day too. The day is that of creation, so
    // raised-that-day stands under 6 March.
    EXPECT_EQ(titles, (QStringList{"Photo log - 06.03.2025", "Photo log - 05.03.2025", "Photo log - 04.03.2025"}));
    EXPECT_EQ(dayEntries, (QList<QStringList>{{"raised-that-day#1", "unlisted#1"}, {"tagged-gone#1", "at-1500#1"}, {"day-before#1"}}));
}

TEST_F(MobilePhotoLogTest, aRecordInTwoSnapshotsBelongsToBothAndToNoDay) {
    const ProjectActionItem first = report("first", "2025-03-05T09:00:00", Json::array({"shared"}));
    // The id other has no record behind it and simply adds nothing.
    const ProjectActionItem second = report("second", "2025-03-08T09:00:00", Json::array({"shared", "other"}));
    const QList<MobilePhotoLogEntry> entries =
        photoLogEntries({photoRecord("shared", "2025-03-05T08:00:00", {}, 2), photoRecord("loose", "2025-03-05T08:10:00")});
    EXPECT_EQ(recordIds(photoEntriesForReport(first, entries, {first, second})), (QStringList{"shared#1", "shared#2"}));
    EXPECT_EQ(recordIds(photoEntriesForReport(second, entries, {first, second})), (QStringList{"shared#1", "shared#2"}));
    const QList<MobilePhotoReportGroup> days = photoDateGroupsWithoutReport({first, second}, entries);
    ASSERT_EQ(days.size(), 1);
    // The photo loose was taken 50 minutes before the first visit on the same day, yet it is not
    // claimed, because that visit has a snapshot that does not list it.
    EXPECT_EQ(recordIds(days[0].entries), (QStringList{"loose#1"}));
}

TEST_F(MobilePhotoLogTest, daysAreTheCreationDayAsHeld) {
    // 23:30 UTC on 5 June stays 5 June: the day is read as the time holds it.
    const QList<MobilePhotoLogEntry> entries = photoLogEntries(
        {photoRecord("late-utc", "2025-06-05T23:30:00Z"), photoRecord("early-local", "2025-06-06T00:30:00")});
    const QList<MobilePhotoReportGroup> days = photoDateGroupsWithoutReport({}, entries);
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[0].title, QStringLiteral("Photo log - 06.06.2025"));
    EXPECT_EQ(days[1].title, QStringLiteral("Photo log - 05.06.2025"));
}

TEST_F(MobilePhotoLogTest, dayGroupsHoldExactlyThePhotosNoReportClaims) {
    // A mixed month: two or three reports a day, some with snapshots, photos tagged to present and
    // missing reports, raised on one day and created on another.
    QList<ProjectActionItem> reports;
    for (int i = 0; i < 30; ++i) {
        // Three visits on each day from 1 to 10 March, at 08:00, 12:00 and 16:00: i = 4 gives 2
        // March at 12:00. The padding to two digits keeps the text a valid ISO time.
        const QString created = QStringLiteral("2025-03-%1T%2:00:00").arg(1 + i / 3, 2, 10, QLatin1Char('0')).arg(8 + (i % 3) * 4, 2, 10, QLatin1Char('0'));
        ProjectActionItem visit = report("", "2025-03-01T00:00:00");
        visit.id = QStringLiteral("R%1").arg(i);
        visit.createdAt = photoAt(created.toLatin1().constData());
        visit.raisedAt = visit.createdAt;
        // Every fifth visit gets a snapshot naming one photo record: R4 lists P28 and R29 lists
        // P203, so each listed id is among the 300 records made below.
        if (i % 5 == 4) {
            visit.clientJournal << Json{{"type", "site-report-photo-snapshot"},
                                        {"photo_record_ids", Json::array({QStringLiteral("P%1").arg(i * 7).toStdString()})}};
        }
        reports << visit;
    }
    QList<ProjectActionItem> records;
    for (int i = 0; i < 300; ++i) {
        // The days run from 1 to 12 March, so the last two have no visit, and the hours from 06 to
        // 19, so some photos come after the last visit of their day. For i = 22 this gives 11
        // March at 14:46.
        const QString created = QStringLiteral("2025-03-%1T%2:%3:00")
                                    .arg(1 + (i * 7) % 12, 2, 10, QLatin1Char('0'))
                                    .arg(6 + i % 14, 2, 10, QLatin1Char('0'))
                                    .arg((i * 13) % 60, 2, 10, QLatin1Char('0'));
        QStringList tags;
        if (i % 11 == 0) {
            // The numbers reach 39 while the visits end at R29, so some tags name no report: P22
            // is tagged to R22, which exists, and P33 to R33, which does not.
            tags << QStringLiteral("site-report:R%1").arg(i % 40);
        }
        ProjectActionItem record = photoRecord("", created.toLatin1().constData(), tags, 1 + i % 2);
        record.id = QStringLiteral("P%1").arg(i);
        // Every ninth record is raised a day before it was created. The clocks do not change in
        // these weeks, so 86400 seconds is exactly one calendar day.
        if (i % 9 == 0) {
            record.raisedAt = record.createdAt.addSeconds(-86400);
        }
        records << record;
    }
    const QList<MobilePhotoLogEntry> entries = photoLogEntries(records);
    // Sets are used because a record may be claimed by more than one report; each photo must count
    // once for the sum at the end to hold.
    QSet<QString> claimed;
    for (const ProjectActionItem& visit : reports) {
        for (const MobilePhotoLogEntry& entry : photoEntriesForReport(visit, entries, reports)) {
            claimed.insert(entry.item.id + u'#' + QString::number(entry.number));
        }
    }
    QSet<QString> inDays;
    for (const MobilePhotoReportGroup& day : photoDateGroupsWithoutReport(reports, entries)) {
        for (const QString& id : recordIds(day.entries)) {
            inDays.insert(id);
        }
    }
    // Both sets must hold something, or the check that they do not overlap would pass without
    // proving anything.
    EXPECT_FALSE(claimed.isEmpty());
    EXPECT_FALSE(inDays.isEmpty());
    EXPECT_FALSE(claimed.intersects(inDays));
    // No overlap, and sizes that add up to all entries, together mean that each photo is in
    // exactly one of the two sets. Half the records have one photo and half have two, which makes
    // 450 entries.
    EXPECT_EQ(claimed.size() + inDays.size(), entries.size());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
