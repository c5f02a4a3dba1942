// The daily site diary: prompts, the record a save writes and the day reports built from records.
#include "features/mobile/domain/mobile_daily_diary.h"

#include "support/fake_clock.h"
#include "support/zone_scope.h"
#include "support/record_ids.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using actions::ProjectActionItem;

// Checks the diary domain functions by feeding them hand-built records and comparing every result
// with fixed values. Small builders supply a diary record, its journal entry, a project and a list
// of ten answer texts, and the tests change single fields where a case needs it. A record built
// for saving is read back through dailyDiaryMetaFor, so the written journal entry and its reader
// are checked together. Grouped records then pass on to the merging, counting, title and range
// functions. The fixture sets a time zone because the day a record belongs to depends on it.
DateTime at(const char* text) { return DateTime::parse(QString::fromLatin1(text)).value(); }

// Raised, created and updated times all get the same moment, so a test that must tell them apart
// overwrites one afterwards. Without meta the journal stays empty, which stands for a record that
// carries no diary entry of its own.
ProjectActionItem diary(const char* id, const char* raised, std::optional<Json> meta = std::nullopt, int photos = 0) {
    ProjectActionItem item;
    item.id = QString::fromLatin1(id);
    item.projectId = QStringLiteral("p1");
    item.category = QStringLiteral("Daily site diary");
    item.raisedAt = at(raised);
    item.createdAt = at(raised);
    item.updatedAt = at(raised);
    // The photos are all the same string. A count of 3 over records with 2 and 1 of them therefore
    // also shows that equal photos are counted separately.
    for (int i = 0; i < photos; ++i) {
        item.photoUrls << QStringLiteral("data:image/jpeg;base64,AAAA");
    }
    if (meta) {
        item.clientJournal << *meta;
    }
    return item;
}

// A null title or date leaves its key out of the entry altogether, which is a different case from
// a title of spaces. The grouping test uses both.
Json entry(const char* title, const char* date, Json answers = Json::object()) {
    Json meta{{"type", "daily-site-diary-meta"}, {"answers", answers}};
    if (title) {
        meta["report_title"] = title;
    }
    if (date) {
        meta["report_date"] = date;
    }
    return meta;
}

// Keeps the order of the list, so comparing the result checks the sorting as well as which records
// are present.
QStringList ids(const QList<ProjectActionItem>& items) {
    QStringList out;
    for (const ProjectActionItem& item : items) {
        out << item.id;
    }
    return out;
}

// Pass a blank name to test the fallback from the site manager to the project manager.
projects::Project riverside(std::optional<QString> siteManager = QStringLiteral("Sam Site")) {
    projects::Project project;
    project.id = QStringLiteral("p1");
    project.workspaceId = QStringLiteral("w1");
    project.projectName = QStringLiteral("Riverside Flats");
    project.siteManagerName = siteManager;
    project.projectManagerName = QStringLiteral("Pat Manager");
    return project;
}

// Starts from ten empty strings, one for each prompt, and fills in the given ones. The index
// counts from zero and must stay below 10: index 6 is the seventh prompt, the weather.
QStringList tenAnswers(std::initializer_list<std::pair<int, const char*>> given) {
    QStringList texts(10);
    for (const auto& [index, text] : given) {
        texts[index] = QString::fromUtf8(text);
    }
    return texts;
}

class MobileDailyDiaryTest : public ::testing::Test {
protected:
    // Members are constructed in the order they are declared, so the zone is already in place when
    // at() parses the start time of the clock below.
    corvane::testing::ZoneScope m_zone{"Europe/London"};
    corvane::testing::FakeClock m_clock{at("2024-05-08T15:45:00")};
};

TEST_F(MobileDailyDiaryTest, theTenPromptsComeInTheirFixedOrderEndingWithPhotoEvidence) {
    const QList<MobileDailyDiaryPrompt>& prompts = dailyDiaryPrompts();
    QStringList keys;
    for (const MobileDailyDiaryPrompt& prompt : prompts) {
        keys << prompt.key;
        EXPECT_FALSE(prompt.hint.isEmpty());
        EXPECT_FALSE(prompt.icon.isEmpty());
    }
    // The order is part of the contract, because answer texts are matched to prompts by position
    // alone. Moving a key would file an answer under another prompt.
    EXPECT_EQ(keys, (QStringList{"work_carried_out", "areas", "trades_labour", "progress", "materials", "attendance",
                                 "weather", "site_issues", "instructions", "photos"}));
    EXPECT_EQ(prompts.at(6).title, QStringLiteral("Weather impact on works"));
    EXPECT_EQ(prompts.at(9).hint, QStringLiteral("Add supporting site evidence"));
}

TEST_F(MobileDailyDiaryTest, answersAreTrimmedAndTheDetailsJoinAnsweredPromptsByABlankLine) {
    struct Case {
        const char* name;
        QStringList texts;
        MobileDiaryAnswers answers;
        // No value means that there are no details at all, as opposed to an empty text.
        std::optional<QString> details;
    };
    const Case cases[] = {
        {"nothing", tenAnswers({}), {}, std::nullopt},
        {"spaces only", tenAnswers({{0, "   "}, {3, "\n\t"}}), {}, std::nullopt},
        {"prompts 1 and 7", tenAnswers({{0, "  Brickwork to level 2 "}, {6, "Rain stopped pointing"}}),
         {{"work_carried_out", "Brickwork to level 2"}, {"weather", "Rain stopped pointing"}},
         QStringLiteral("Work carried out today: Brickwork to level 2\n\nWeather impact on works: Rain stopped pointing")},
        {"the tenth", tenAnswers({{9, "See photos"}}), {{"photos", "See photos"}},
         QStringLiteral("Photos / evidence: See photos")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The details are built from the answers just returned, not from the raw texts. A text of
        // spaces is already gone by then, so it cannot leave a title with nothing after it.
        const MobileDiaryAnswers answers = mobileDailyDiaryAnswers(c.texts);
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(mobileDailyDiaryDetails(answers), c.details);
    }
}

TEST_F(MobileDailyDiaryTest, aNewEntryIsAClosedRecordOfTheDiaryDateWithTheNextDiaryReference) {
    const DateTime now = at("2024-05-08T15:45:12");
    // The diary day is two days before now, which shows where each time comes from: fields that
    // follow the diary date give 6 May, the others 8 May.
    const MobileDailyDiaryReportPreset preset{QStringLiteral("Daily Site Diary"), QDate(2024, 5, 6)};
    ProjectActionItem action = diary("a1", "2024-05-01T09:00:00");
    // This record is no diary, so it must not influence the diary number. With it alone in the
    // list the first diary still gets DSD-001.
    action.category = QStringLiteral("Action");
    action.reference = QStringLiteral("ACT-004");

    const ProjectActionItem photosOnly = buildMobileDailyDiaryRecord(riverside(), {action}, preset, std::nullopt, {},
                                                                     {QStringLiteral("data:image/jpeg;base64,AAAA")}, now);
    EXPECT_TRUE(corvane::testing::isPrefixedUuid(photosOnly.id, QStringLiteral("mobile-daily-diary-"))) << photosOnly.id.toStdString();
    // The same arguments give a different id on a second call, so an id cannot be worked out from
    // the content of a record.
    EXPECT_NE(buildMobileDailyDiaryRecord(riverside(), {action}, preset, std::nullopt, {},
                                          {QStringLiteral("data:image/jpeg;base64,AAAA")}, now)
                  .id,
              photosOnly.id);
    EXPECT_EQ(photosOnly.reference, QStringLiteral("DSD-001"));
    EXPECT_EQ(photosOnly.details, std::nullopt);
    EXPECT_EQ(photosOnly.source, QStringLiteral("Daily Site Diary"));
    EXPECT_EQ(photosOnly.category, QStringLiteral("Daily site diary"));
    EXPECT_EQ(photosOnly.title, QStringLiteral("Diary entry"));
    EXPECT_EQ(photosOnly.status, QStringLiteral("Closed"));
    EXPECT_EQ(photosOnly.priority, QStringLiteral("Green"));
    EXPECT_EQ(photosOnly.riskAllocation, QStringLiteral("Record only"));
    EXPECT_EQ(photosOnly.ownerType, QStringLiteral("Contractor"));
    EXPECT_EQ(photosOnly.ownerName, QStringLiteral("Sam Site"));
    EXPECT_EQ(photosOnly.raisedBy, QStringLiteral("Sam Site"));
    // The day comes from the preset and the time of day from now: 6 May joined with 15:45:12.
    EXPECT_EQ(photosOnly.raisedAt, at("2024-05-06T15:45:12"));
    EXPECT_EQ(photosOnly.closedAt, now);
    EXPECT_EQ(photosOnly.createdAt, now);
    EXPECT_EQ(photosOnly.workspaceId, QStringLiteral("w1"));
    EXPECT_EQ(photosOnly.tags, (QStringList{"mobile", "daily-site-diary"}));
    ASSERT_EQ(photosOnly.clientJournal.size(), 1);
    const MobileDailyDiaryMeta meta = dailyDiaryMetaFor(photosOnly);
    EXPECT_EQ(meta.reportTitle, QStringLiteral("Daily Site Diary"));
    EXPECT_EQ(meta.reportDate, QDate(2024, 5, 6));
    EXPECT_TRUE(meta.answers.isEmpty());

    // The next number follows from how many diary records there are, not from the highest
    // reference. One diary record, here numbered 003, gives 1 + 1 and so DSD-002.
    ProjectActionItem earlier = diary("d1", "2024-05-01T09:00:00");
    earlier.reference = QStringLiteral("DSD-003");
    const ProjectActionItem third =
        buildMobileDailyDiaryRecord(riverside(QStringLiteral("  ")), {action, earlier}, preset, std::nullopt,
                                    {{"areas", "Level 2"}}, {}, now);
    EXPECT_EQ(third.reference, QStringLiteral("DSD-002"));
    EXPECT_EQ(third.raisedBy, QStringLiteral("Pat Manager"));
}

TEST_F(MobileDailyDiaryTest, anEditKeepsIdentityTimesAndOtherJournalEntriesAndLeavesOneDiaryEntry) {
    ProjectActionItem old = diary("mobile-daily-diary-1", "2024-05-06T08:10:00",
                                  entry("Daily Site Diary", "2024-05-06", Json{{"areas", "Old"}}), 1);
    // Together with the two lines below, this makes a journal of four entries: note, diary entry,
    // note, diary entry.
    old.clientJournal.prepend(Json{{"type", "note"}, {"text", "first"}});
    old.clientJournal << Json{{"type", "note"}, {"text", "second"}};
    old.clientJournal << entry("Daily Site Diary", "2024-05-06", Json{{"areas", "Older still"}});
    old.reference = QStringLiteral("DSD-002");
    old.createdAt = at("2024-05-06T08:10:01");
    old.tags = {QStringLiteral("legacy")};
    old.ownerName = QStringLiteral("Someone else");
    old.clientComment = QStringLiteral("Seen");
    old.clientStatus = QStringLiteral("Accepted");
    old.dueAt = at("2024-05-20T00:00:00");
    old.evidenceNote = QStringLiteral("dropped");
    const DateTime now = at("2024-05-08T15:45:12");

    // Passing the old record as the fourth argument makes this an edit. Identity, reference,
    // raised and created times and the client's comment and status come from it, while owner and
    // tags are written afresh and the due date and evidence note are not carried over.
    const ProjectActionItem edited = buildMobileDailyDiaryRecord(
        riverside(), {old}, {QStringLiteral("Daily Site Diary"), QDate(2024, 5, 6)}, old, {{"work_carried_out", "Roof"}},
        old.photoUrls, now);
    EXPECT_EQ(edited.id, old.id);
    EXPECT_EQ(edited.reference, QStringLiteral("DSD-002"));
    EXPECT_EQ(edited.raisedAt, old.raisedAt);
    EXPECT_EQ(edited.createdAt, old.createdAt);
    EXPECT_EQ(edited.updatedAt, now);
    EXPECT_EQ(edited.clientComment, QStringLiteral("Seen"));
    EXPECT_EQ(edited.clientStatus, QStringLiteral("Accepted"));
    EXPECT_EQ(edited.ownerName, QStringLiteral("Sam Site"));
    EXPECT_EQ(edited.tags, (QStringList{"mobile", "daily-site-diary"}));
    EXPECT_EQ(edited.dueAt, std::nullopt);
    EXPECT_EQ(edited.evidenceNote, std::nullopt);
    // Keeps the update time of the version the edit started from, since updatedAt itself has moved
    // on to now.
    EXPECT_EQ(edited.baseUpdatedAt, old.updatedAt);
    // Both notes stay in their order and both old diary entries give way to a single new one: 4 -
    // 2 + 1 = 3.
    ASSERT_EQ(edited.clientJournal.size(), 3);
    EXPECT_EQ(edited.clientJournal.at(0)["text"], "first");
    EXPECT_EQ(edited.clientJournal.at(1)["text"], "second");
    // The new answers replace the old ones instead of being merged with them, so nothing is left
    // of "areas".
    EXPECT_EQ(dailyDiaryMetaFor(edited).answers, (MobileDiaryAnswers{{"work_carried_out", "Roof"}}));

    // An old record without a diary entry gets one with the title and date the screen shows.
    const ProjectActionItem bare = diary("d9", "2024-05-03T11:00:00");
    const ProjectActionItem upgraded = buildMobileDailyDiaryRecord(
        riverside(), {bare}, {mobileDailyDiaryTitle(bare), mobileDailyDiaryDate(bare)}, bare, {}, {}, now);
    // The record is itself in the list, yet it gets 001 and not 002: a record being edited does
    // not count towards its own number.
    EXPECT_EQ(upgraded.reference, QStringLiteral("DSD-001"));
    EXPECT_EQ(dailyDiaryMetaFor(upgraded).reportTitle, QStringLiteral("Daily Site Diary"));
    EXPECT_EQ(dailyDiaryMetaFor(upgraded).reportDate, QDate(2024, 5, 3));
}

TEST_F(MobileDailyDiaryTest, recordsGroupByTitleAndDayNewestDayFirstOldestRecordFirst) {
    // The records are deliberately out of order. They also cover a title to trim, a blank title, a
    // missing title and date, and a record with no journal at all.
    const QList<ProjectActionItem> records{
        diary("later", "2024-05-06T16:00:00", entry("Daily Site Diary", "2024-05-06", Json{{"areas", "Level 3"}}), 2),
        diary("north", "2024-05-06T09:00:00", entry(" (North) ", "2024-05-06")),
        diary("bare", "2024-05-01T23:30:00+00:00"),
        diary("earlier", "2024-05-06T08:00:00",
              entry("  ", "2024-05-06", Json{{"areas", "Level 2"}, {"progress", "Slab"}, {"weather", "  "}}), 1),
        diary("odd", "2024-05-07T08:00:00", entry(nullptr, nullptr, Json{{"progress", 42}})),
    };
    const QList<MobileDailyDiaryReportGroup> groups = mobileDailyDiaryReportGroups(records);
    ASSERT_EQ(groups.size(), 4);
    QStringList keys;
    for (const MobileDailyDiaryReportGroup& group : groups) {
        keys << group.key;
    }
    // The key is the lower-case title and the date joined by a hyphen. The brackets of "(North)"
    // become hyphens too, hence the double one before the year. Blank and missing titles fall back
    // to the standard title, which puts "earlier" and "later" in one group.
    EXPECT_EQ(keys, (QStringList{"daily-site-diary-2024-05-07", "daily-site-diary-2024-05-06", "-north--2024-05-06",
                                 "daily-site-diary-2024-05-02"}));
    EXPECT_EQ(ids(groups.at(1).items), (QStringList{"earlier", "later"}));
    EXPECT_EQ(groups.at(2).title, QStringLiteral("(North)"));
    EXPECT_EQ(mobileDailyDiaryReportTitle(groups.at(1)), QStringLiteral("Daily Site Diary - 06.05.24"));
    EXPECT_EQ(mobileDailyDiaryReportTitle(groups.at(2)), QStringLiteral("(North) - 06.05.24"));
    // 23:30 UTC is 00:30 on the next day in summer time.
    EXPECT_EQ(groups.at(3).date, QDate(2024, 5, 2));
    // A record without a journal entry still forms a group, only one without answers.
    EXPECT_EQ(mobileDailyDiaryMergedAnswers(groups.at(3)).size(), 0);

    // Records are merged oldest first and a later answer wins: "Level 3" replaces "Level 2",
    // "Slab" stays because nothing follows it, and the blank weather text is dropped. That leaves
    // two sections.
    const MobileDiaryAnswers merged = mobileDailyDiaryMergedAnswers(groups.at(1));
    EXPECT_EQ(merged, (MobileDiaryAnswers{{"areas", "Level 3"}, {"progress", "Slab"}}));
    EXPECT_EQ(mobileDailyDiarySummaryLine(merged.size(), mobileDailyDiaryPhotoCount(groups.at(1))),
              QStringLiteral("2 sections recorded \u00B7 3 photos"));
    EXPECT_EQ(mobileDailyDiarySummaryLine(3, 1), QStringLiteral("3 sections recorded \u00B7 1 photo"));
    // An answer stored as a number is read as its text rather than skipped.
    EXPECT_EQ(mobileDailyDiaryMergedAnswers(groups.at(0)), (MobileDiaryAnswers{{"progress", "42"}}));
}

TEST_F(MobileDailyDiaryTest, aRangeTakesTheReportsOfItsDaysOldestFirst) {
    const QList<MobileDailyDiaryReportGroup> groups = mobileDailyDiaryReportGroups({
        diary("may7", "2024-05-07T10:00:00"),
        diary("may1", "2024-05-01T10:00:00"),
        diary("may9", "2024-05-09T10:00:00"),
        diary("may3", "2024-05-03T10:00:00"),
    });
    // Both end days belong to the range. The groups arrive newest first, so the records have to be
    // turned round to run from 1 May to 7 May.
    EXPECT_EQ(ids(mobileDailyDiaryRangeRecords(groups, QDate(2024, 5, 1), QDate(2024, 5, 7))),
              (QStringList{"may1", "may3", "may7"}));
    // The range falls between the reports of 3 May and 7 May, which gives an empty list.
    EXPECT_TRUE(mobileDailyDiaryRangeRecords(groups, QDate(2024, 5, 4), QDate(2024, 5, 6)).isEmpty());
    EXPECT_EQ(mobileDailyDiaryRangeTitle(QDate(2024, 5, 1), QDate(2024, 5, 7)),
              QStringLiteral("Daily Site Diary - 01.05.24 to 07.05.24"));
    // A range of a single day is titled like an ordinary day report, without "to".
    EXPECT_EQ(mobileDailyDiaryRangeTitle(QDate(2024, 5, 3), QDate(2024, 5, 3)), QStringLiteral("Daily Site Diary - 03.05.24"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
