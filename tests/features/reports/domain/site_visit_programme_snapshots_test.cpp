/*
 * Checks how a programme snapshot, a JSON entry in a record's client journal, is read, chosen for
 * a visit and copied. The tests follow that path: week number from one entry, latest entry of a
 * journal, best source among many records, then a copy carrying the visit's keys. Choosing a
 * source goes by the visit's id first, then by week, then by day, and the large table below fixes
 * that order.
 */
#include "features/reports/domain/site_visit_programme_snapshots.h"

#include "site_visit_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::reports::visit_fixtures;
using actions::ProjectActionItem;

namespace {
namespace CORVANE_UNIT_ID {

// Builds a programme update holding exactly one snapshot. The marker tag is added after the
// caller's tags, so a visit tag passed in is kept. Raised and created are separate because the
// source tests set them apart.
ProjectActionItem update(const char* id, Json snapshotFields, const char* raised, const char* created,
                         QStringList tags = {}) {
    tags << QStringLiteral("programme-update");
    ProjectActionItem item = record(id, "Programme update", std::move(tags), raised, created);
    item.clientJournal << programmeSnapshot(std::move(snapshotFields));
    return item;
}

// Turns a missing source into readable text, so the tables can hold plain strings and a failure
// prints which record was picked.
QString sourceId(const std::optional<ProjectActionItem>& source) {
    return source ? source->id : QStringLiteral("<none>");
}

TEST(SiteVisitProgrammeSnapshots, snapshotWeekNumberReadsNumbersAndTexts) {
    // Numbers round to the nearest week, so 12.6 gives 13, and text may be a padded number or
    // "Week 12". Blank text, lists, null and booleans give no week; true must not be read as 1.
    const struct {
        const char* name;
        Json value;
        std::optional<int> week;
    } cases[] = {
        {"integer", Json(12), 12},
        {"realRoundsToNearest", Json(12.6), 13},
        {"integralText", Json(" 14 "), 14},
        {"weekText", Json("Week 12"), 12},
        {"blankText", Json("  "), std::nullopt},
        {"otherKind", Json::array({3}), std::nullopt},
        {"boolean", Json(true), std::nullopt},
        {"null", Json(nullptr), std::nullopt},
    };
    for (const auto& row : cases) {
        const Json entry = programmeSnapshot({{"week_number", row.value}});
        EXPECT_EQ(desktopSnapshotWeekNumber(entry), row.week) << row.name;
    }
    // A missing entry and an entry without the key both give no week.
    EXPECT_EQ(desktopSnapshotWeekNumber(std::nullopt), std::nullopt);
    EXPECT_EQ(desktopSnapshotWeekNumber(Json::object()), std::nullopt);
}

TEST(SiteVisitProgrammeSnapshots, latestEntryIsTheLastSnapshotInTheJournal) {
    ProjectActionItem item = record("r", "Note", {}, "2026-05-01", "2026-05-01");
    // The second snapshot wins although its type is padded and capitalised. The note and the bare
    // string after it show that the search must step over entries that are not snapshots or not
    // even maps.
    item.clientJournal << programmeSnapshot({{"week_number", 1}}) << Json{{"type", " Programme_Snapshot "}, {"week_number", 2}}
                       << Json{{"type", "note"}} << Json("not a map");
    EXPECT_TRUE(desktopHasProgrammeSnapshot(item));
    EXPECT_EQ(desktopSnapshotWeekNumber(desktopLatestProgrammeSnapshotEntry(item)), 2);
    EXPECT_FALSE(desktopHasProgrammeSnapshot(record("plain", "Note", {}, "2026-05-01", "2026-05-01")));
}

TEST(SiteVisitProgrammeSnapshots, sourceForMetadata) {
    // Dates disagree on purpose. "sameDay" was raised in January and created on 11 June, but its
    // snapshot says 10 June; "afterDay" was created on 25 June, but its snapshot says 2 July. In
    // both, the snapshot's visit date has to decide.
    const QList<ProjectActionItem> items = {
        update("byIdOld", {{"site_report_id", " v1 "}, {"week_number", 40}}, "2026-01-01T09:00", "2026-01-01T09:00"),
        update("byIdNew", {{"site_report_id", "v1"}}, "2026-02-01T09:00", "2026-02-01T09:00"),
        update("byTag", {}, "2026-02-02T09:00", "2026-01-15T09:00", tagged("v2")),
        update("week12", {{"week_number", "Week 12"}}, "2026-05-01T09:00", "2026-05-01T09:00"),
        update("week13real", {{"week_number", 12.6}}, "2026-05-08T09:00", "2026-05-08T09:00"),
        update("sameDay", {{"visit_date", "2026-06-10T16:00:00"}}, "2026-01-01T09:00", "2026-06-11T09:00"),
        update("earlierDay", {}, "2026-06-20T09:00", "2026-06-20T09:00"),
        update("afterDay", {{"visit_date", "2026-07-02T00:00:01"}}, "2026-07-01T09:00", "2026-06-25T09:00"),
        record("notAnUpdate", "Note", {}, "2026-06-10T09:00", "2026-06-10T09:00"),
    };
    // An empty report id means no id is known, and a missing week lets the choice go by day.
    const struct {
        const char* name;
        const char* visitDate;
        const char* reportId;
        std::optional<int> week;
        const char* source;
    } cases[] = {
        {"snapshotNamingTheVisitNewestWins", "2026-03-01T09:00", "v1", std::nullopt, "byIdNew"},
        {"tagNamesTheVisit", "2026-03-01T09:00", "v2", std::nullopt, "byTag"},
        {"unmatchedIdFallsToWeek", "2026-03-01T09:00", "v9", 12, "week12"},
        {"realWeekRoundsUp", "2026-03-01T09:00", "", 13, "week13real"},
        {"weekWithoutMatchHasNoDateFallback", "2026-06-10T09:00", "", 77, "<none>"},
        {"sameDayByVisitDate", "2026-06-10T08:00", "", std::nullopt, "sameDay"},
        {"earlierDayOnlyWithoutSameDay", "2026-06-30T08:00", "", std::nullopt, "earlierDay"},
        {"afterTheVisitDayNeverUsed", "2026-07-01T08:00", "", std::nullopt, "earlierDay"},
        {"nothingBeforeTheVisit", "2025-01-01T08:00", "", std::nullopt, "<none>"},
    };
    for (const auto& row : cases) {
        // Id "v9" matches nothing, so week 12 is tried and found. Week 77 matches nothing and ends
        // there, even though "sameDay" shares the visit's date. For a visit on 1 July, "afterDay"
        // is one second past midnight into 2 July and is passed over, leaving "earlierDay" from 20
        // June.
        const std::optional<ProjectActionItem> source = desktopProgrammeSnapshotSourceForMeta(
            items, at(row.visitDate), QString::fromLatin1(row.reportId), row.week);
        EXPECT_EQ(sourceId(source), QString::fromLatin1(row.source)) << row.name;
    }
    EXPECT_EQ(sourceId(desktopProgrammeSnapshotSourceForMeta({}, at("2026-06-10"), QString(), std::nullopt)),
              QStringLiteral("<none>"));
    // A draft visit's typed week that no snapshot carries falls back to the visit's day; a
    // carried week still wins.
    EXPECT_EQ(sourceId(desktopProgrammeSnapshotSourceForMeta(items, at("2026-06-10T09:00"), QString(), 77, true)),
              QStringLiteral("sameDay"));
    EXPECT_EQ(sourceId(desktopProgrammeSnapshotSourceForMeta(items, at("2026-06-10T09:00"), QString(), 12, true)),
              QStringLiteral("week12"));
}

TEST(SiteVisitProgrammeSnapshots, linkedEntryCopiesTheNewestSnapshotWithTheVisitsKeys) {
    ProjectActionItem source = update("u", {{"week_number", 3}, {"tasks", Json::array({Json{{"id", "t1"}}})}}, "2026-05-01T09:00",
                                      "2026-05-01T09:00");
    // The id, week and date passed in are written over the copy, so week 7 replaces the source's
    // 3, while the nested tasks come across unchanged.
    const std::optional<Json> linked = linkedProgrammeSnapshotEntry(source, QStringLiteral("mobile-site-report-1"), 7,
                                                                    at("2026-05-04T10:30"));
    ASSERT_TRUE(linked);
    EXPECT_EQ((*linked)["site_report_id"], "mobile-site-report-1");
    EXPECT_EQ((*linked)["week_number"], 7);
    // The date is stored as text with seconds and milliseconds, although the input stops at
    // minutes.
    EXPECT_EQ((*linked)["visit_date"], "2026-05-04T10:30:00.000");
    EXPECT_EQ((*linked)["tasks"][0]["id"], "t1");
    // A blank id adds no key at all, and with no week given the source's own 3 stands.
    const std::optional<Json> unlinked = linkedProgrammeSnapshotEntry(source, QStringLiteral("  "));
    ASSERT_TRUE(unlinked);
    EXPECT_FALSE(unlinked->contains("site_report_id"));
    EXPECT_EQ((*unlinked)["week_number"], 3);
    // With no source record, or a journal that holds no snapshot, there is nothing to copy and no
    // entry comes back.
    EXPECT_FALSE(linkedProgrammeSnapshotEntry(std::nullopt, QStringLiteral("v")));
    EXPECT_FALSE(linkedProgrammeSnapshotEntry(record("plain", "Note", {}, "2026-05-01", "2026-05-01")));
}

TEST(SiteVisitProgrammeSnapshots, aVisitWithItsOwnSnapshotIsItsSource) {
    ProjectActionItem visitWithSnapshot = visit("v", "Week 5 - Visit", "2026-05-01T09:00", "2026-05-01T09:00");
    visitWithSnapshot.clientJournal << programmeSnapshot({{"week_number", 5}});
    // "tagged" is newer, names the visit and has the same week, so it would be a strong match; the
    // visit's own snapshot still comes first.
    const QList<ProjectActionItem> items = {
        visitWithSnapshot, update("tagged", {{"week_number", 5}}, "2026-05-01T09:00", "2026-05-02T09:00", tagged("v"))};
    EXPECT_EQ(sourceId(desktopProgrammeSnapshotSourceForReport(visitWithSnapshot, items)), QStringLiteral("v"));

    // This visit has no snapshot and no record is tagged with its id, so week 5 from its title
    // leads to the update.
    const ProjectActionItem plainVisit = visit("w", "Week 5 - Visit", "2026-05-01T09:00", "2026-05-01T09:00");
    EXPECT_EQ(sourceId(desktopProgrammeSnapshotSourceForReport(plainVisit, items)), QStringLiteral("tagged"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
