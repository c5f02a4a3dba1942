// Snag lists worked out from the snags' list titles, types and dates.
#include "features/mobile/domain/mobile_snag_lists.h"

#include "support/fake_clock.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using actions::ProjectActionItem;

// Parses a test time and unwraps it at once. A text ending in Z is a UTC instant, which the
// late-evening case below depends on.
DateTime listAt(const char* text) { return DateTime::parse(QString::fromLatin1(text)).value(); }

// Builds a snag with separate created and raised times, because groups order their snags by the
// created time. By default it has no journal entry and carries the site app's own source, so the
// list title has to come from the fallback.
ProjectActionItem snag(const char* id, const char* created, std::optional<Json> meta = std::nullopt,
                       const char* source = "Mobile snag list", const char* raised = "2025-03-05T10:30:00") {
    ProjectActionItem item;
    item.id = QString::fromLatin1(id);
    item.projectId = QStringLiteral("p");
    item.category = QStringLiteral("Snag");
    item.source = QString::fromLatin1(source);
    item.raisedAt = listAt(raised);
    item.createdAt = listAt(created);
    if (meta) {
        item.clientJournal << *meta;
    }
    return item;
}

// Builds the journal entry that puts a snag on a list. The date is plain text so that a case can
// pass one that doesn't parse. Without a type the list_type key is left out altogether, not
// written as null.
Json listed(const char* title, const char* date, std::optional<const char*> type = std::nullopt) {
    Json entry{{"type", "snag-meta"}, {"list_title", title}, {"list_date", date}};
    if (type) {
        entry["list_type"] = *type;
    }
    return entry;
}

// Reduces snags to their ids, so that one comparison checks both which snags are there and their
// order.
QStringList ids(const QList<ProjectActionItem>& items) {
    QStringList out;
    for (const ProjectActionItem& item : items) {
        out << item.id;
    }
    return out;
}

class MobileSnagListsTest : public ::testing::Test {
protected:
    // Declared before the clock, so the zone is set before the clock's start time is parsed and is
    // restored after the clock is gone. The local dates expected below hold for London time.
    corvane::testing::ZoneScope m_zone{"Europe/London"};
    corvane::testing::FakeClock m_clock{listAt("2025-06-01T09:00:00")};
};

TEST_F(MobileSnagListsTest, aSnagsListComesFromItsEntryElseItsSourceElseTheHandoverList) {
    struct Case {
        const char* name;
        ProjectActionItem item;
        const char* title;
        QDate date;
    };
    // The title is the entry's trimmed title, else the trimmed source, else "Handover snag list";
    // the app's own source counts as no name, whatever its case. In the fifth case both entry
    // values are unusable, so the title falls back to "Walk" and the date to 5 March. In the last,
    // 23:30 UTC on 4 June is 00:30 on 5 June in London summer time.
    const Case cases[] = {
        {"no entry, the site app's own source in any case", snag("a", "2025-03-05T10:30:00", std::nullopt, "MOBILE SNAG LIST"),
         "Handover snag list", QDate(2025, 3, 5)},
        {"a source of its own", snag("b", "2025-03-05T10:30:00", std::nullopt, "  Client walk "), "Client walk", QDate(2025, 3, 5)},
        {"a blank source", snag("c", "2025-03-05T10:30:00", std::nullopt, "  "), "Handover snag list", QDate(2025, 3, 5)},
        {"the entry's title trimmed and date", snag("d", "2025-03-05T10:30:00", listed("  Level 2 Flats ", "2025-03-09")),
         "Level 2 Flats", QDate(2025, 3, 9)},
        {"a blank entry title", snag("e", "2025-03-05T10:30:00", listed("   ", "bad date"), "Walk"), "Walk", QDate(2025, 3, 5)},
        {"raised late in the UTC day is the next local day",
         snag("f", "2025-06-04T23:30:00Z", std::nullopt, "Walk", "2025-06-04T23:30:00Z"), "Walk", QDate(2025, 6, 5)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(snagListTitle(c.item), QString::fromLatin1(c.title)) << c.name;
        EXPECT_EQ(snagListDate(c.item), c.date) << c.name;
    }
}

TEST_F(MobileSnagListsTest, listTypesKeysAndReportTitles) {
    // The type is found by words within the text, ignoring case, and the order of the checks
    // matters: "DEFECT internal" gives Defects, and "Internal pre-handover check" gives Internal.
    // Text that matches none, an empty text and no text give Handover.
    const std::pair<std::optional<QString>, const char*> types[] = {
        {QStringLiteral("Internal pre-handover check"), "Internal"}, {QStringLiteral("Prestart"), "Pre-handover"},
        {QStringLiteral("Defects period"), "Defects"},               {QStringLiteral("Final walk"), "Handover"},
        {QStringLiteral("  DEFECT internal "), "Defects"},           {std::nullopt, "Handover"},
        {QStringLiteral(""), "Handover"}};
    for (const auto& [text, expected] : types) {
        EXPECT_EQ(normaliseSnagListType(text), QString::fromLatin1(expected)) << text.value_or(QStringLiteral("<none>")).toStdString();
    }

    // A key is the lower-case title, with each run of other characters turned into one hyphen and
    // none left at the ends, then the ISO date. "#!*" leaves nothing of the title, so "snag-list"
    // takes its place.
    EXPECT_EQ(mobileSnagListKey(QStringLiteral("Level 2 Flats"), QDate(2025, 3, 5)), QStringLiteral("level-2-flats-2025-03-05"));
    EXPECT_EQ(mobileSnagListKey(QStringLiteral("  --Flat 3/Kitchen!! "), QDate(2025, 3, 5)), QStringLiteral("flat-3-kitchen-2025-03-05"));
    EXPECT_EQ(mobileSnagListKey(QStringLiteral("#!*"), QDate(2025, 4, 1)), QStringLiteral("snag-list-2025-04-01"));
    MobileSnagListGroup group;
    group.title = QStringLiteral("Level 2 Flats");
    group.date = QDate(2025, 3, 5);
    EXPECT_EQ(mobileSnagReportTitle(group), QStringLiteral("Level 2 Flats - 05.03.25"));
}

// "level 1!" and "Level 1" on 5 March both give the key level-1-2025-03-05 and so share a group,
// while "Level 1" on 1 March stays apart. The "***" list comes first because its list date is 1
// April, although its snag was created on 4 March.
TEST_F(MobileSnagListsTest, snagsGroupByKeyAndListsSortNewestDateThenTitle) {
    // Given newest created first, as the screen passes them.
    const QList<ProjectActionItem> snags{
        snag("level1-new", "2025-03-05T12:00:00", listed("level 1!", "2025-03-05", "Defects")),
        snag("blockA", "2025-03-05T11:30:00", listed("block a", "2025-03-05")),
        snag("handover", "2025-03-05T11:00:00", std::nullopt, "mobile snag list"),
        snag("blockB", "2025-03-05T10:45:00", listed("Block B", "2025-03-05")),
        snag("older-date", "2025-03-01T09:30:00", listed("Level 1", "2025-03-01")),
        snag("level1-old", "2025-03-05T09:00:00", listed("Level 1", "2025-03-05", "Internal")),
        snag("symbols", "2025-03-04T09:00:00", listed("***", "2025-04-01")),
    };
    const QList<MobileSnagListGroup> groups = mobileSnagListGroups(snags);
    QStringList keys;
    for (const MobileSnagListGroup& group : groups) {
        keys << group.key;
    }
    // Equal dates by title in code units: capitals before lower case, so "block a" comes last.
    EXPECT_EQ(keys, (QStringList{"snag-list-2025-04-01", "block-b-2025-03-05", "handover-snag-list-2025-03-05",
                                 "level-1-2025-03-05", "block-a-2025-03-05", "level-1-2025-03-01"}));

    // The title is chosen before the lists are sorted: with the newer snag's "level 1!" this group
    // would come after "block a", not before it.
    const MobileSnagListGroup& level1 = groups[3];
    EXPECT_EQ(level1.title, QStringLiteral("Level 1")) << "the earliest created snag gives the title";
    EXPECT_EQ(level1.type, QStringLiteral("Internal")) << "and the type";
    EXPECT_EQ(level1.date, QDate(2025, 3, 5));
    EXPECT_EQ(ids(level1.items), (QStringList{"level1-new", "level1-old"}));

    const MobileSnagListGroup& handover = groups[2];
    EXPECT_EQ(handover.title, QStringLiteral("Handover snag list"));
    EXPECT_EQ(handover.type, QStringLiteral("Handover"));
    // The fallback "snag-list" serves the key alone; the title keeps its symbols.
    EXPECT_EQ(groups[0].title, QStringLiteral("***"));
    EXPECT_EQ(groups[0].type, QStringLiteral("Handover"));
}

// The input order is deliberately neither ascending nor descending, so the expected result needs a
// sort by created time within the group and can't come from keeping or reversing the input.
TEST_F(MobileSnagListsTest, theSnagsOfAListAreNewestCreatedFirstWhateverTheOrderGiven) {
    const QList<ProjectActionItem> snags{
        snag("middle", "2025-03-05T10:00:00", listed("Walk", "2025-03-05")),
        snag("oldest", "2025-03-05T09:00:00", listed("Walk", "2025-03-05")),
        snag("newest", "2025-03-05T11:00:00", listed("Walk", "2025-03-05")),
    };
    const QList<MobileSnagListGroup> groups = mobileSnagListGroups(snags);
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(ids(groups[0].items), (QStringList{"newest", "middle", "oldest"}));
    EXPECT_TRUE(mobileSnagListGroups({}).isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
