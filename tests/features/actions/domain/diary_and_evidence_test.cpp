/*
 * Covers the two kinds of journal entry that carry a record's extra content: the daily diary's
 * answers and the files attached to an RFI. Each is followed from building the entry to reading it
 * back out of a record's client journal. Whole entries are compared as dumped JSON text, which
 * pins the order of their keys as well as their values.
 */
#include "features/actions/domain/daily_diary_meta.h"
#include "features/actions/domain/rfi_evidence.h"

#include "qt_printers.h"
#include "test_records.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

// Weather is given before areas but comes out after it, both in the entry and in the details text.
// The blank "progress" answer is dropped, the kept ones are trimmed, and a blank report title
// becomes "Daily Site Diary".
TEST(DailyDiary, entryKeepsOnlyAnsweredPromptsInOrder) {
    const DailyDiaryAnswers answers = {{"weather", " Rain stopped pour "}, {"areas", "Level 2"}, {"progress", "   "}};
    const Json entry = dailyDiaryMetaEntry(QStringLiteral("  "), QDate(2026, 3, 3), answers);
    EXPECT_EQ(json::dump(entry), QStringLiteral(R"({"type":"daily-site-diary-meta","report_title":"Daily Site Diary",)"
                                                R"("report_date":"2026-03-03","answers":{"areas":"Level 2","weather":"Rain stopped pour"}})"));
    EXPECT_EQ(dailyDiaryDetails(answers),
              QStringLiteral("Areas / rooms worked in: Level 2\n\nWeather impact on works: Rain stopped pour"));
    EXPECT_EQ(dailyDiaryPrompts().size(), 9);
    EXPECT_EQ(dailyDiaryPrompts().first().key, QStringLiteral("work_carried_out"));
}

// Only the work_carried_out answer can name the entry here; with just "areas" the title falls back
// to the saving time. The raised time joins the chosen day to the saving time cut to the minute,
// so 14:37:21 on 9 March becomes 14:37:00 on 3 March.
TEST(DailyDiary, titleAndDayComeFromTheAnswersAndTheSavingTime) {
    const DateTime now = DateTime::parse(QStringLiteral("2026-03-09T14:37:21")).value();
    EXPECT_EQ(dailyDiaryTitle({{"areas", "Level 2"}}, now), QStringLiteral("Diary entry - 14:37"));
    EXPECT_EQ(dailyDiaryTitle({{"work_carried_out", " Blockwork "}}, now), QStringLiteral("Blockwork"));
    EXPECT_EQ(dailyDiaryRaisedAt(QDate(2026, 3, 3), now).toQDateTime(),
              QDateTime(QDate(2026, 3, 3), QTime(14, 37), Qt::LocalTime));
}

TEST(DailyDiary, answersFallBackToTheRecordsOwnText) {
    EXPECT_EQ(dailyDiaryAnswers(testRecord(R"({"title":"T","details":"D"})")), (DailyDiaryAnswers{{"work_carried_out", "D"}}));
    EXPECT_EQ(dailyDiaryAnswers(testRecord(R"({"title":"T"})")), (DailyDiaryAnswers{{"work_carried_out", "T"}}));
    // Details that are present but empty still win over the title, so the answer is empty rather
    // than "T".
    EXPECT_EQ(dailyDiaryAnswers(testRecord(R"({"title":"T","details":""})")), (DailyDiaryAnswers{{"work_carried_out", ""}}));
    // The last diary entry is the one read, so "old" is ignored. Its values come back as text
    // without trimming: null gives an empty string and the number 3 gives "3".
    EXPECT_EQ(dailyDiaryAnswers(testRecord(R"({"title":"T","client_journal":[
                  {"type":"daily-site-diary-meta","answers":{"areas":"old"}},
                  {"type":"daily-site-diary-meta","answers":{"areas":" A ","weather":null,"count":3}}]})")),
              (DailyDiaryAnswers{{"areas", " A "}, {"weather", ""}, {"count", "3"}}));
    // Answers that are not an object count as none, so the record's own title is used.
    EXPECT_EQ(dailyDiaryAnswers(testRecord(R"({"title":"T","client_journal":[{"type":"daily-site-diary-meta","answers":"x"}]})")),
              (DailyDiaryAnswers{{"work_carried_out", "T"}}));
}

TEST(DailyDiary, editingKeepsOtherKeysButReplacesTheAnswersWhole) {
    const QList<Json> journal = {
        json::parse(QStringLiteral(R"({"type":"daily-site-diary-meta","report_title":"Site app diary","shift":"day",)"
                                   R"("answers":{"photos":"3 photos","areas":"L1"}})")),
        json::parse(QStringLiteral(R"({"type":"client","status":"Pending"})")),
    };
    // Carries no "shift" and no "photos". The first must survive from the stored entry, while the
    // second must go, because the answers are replaced as one value and not merged.
    const Json entry = dailyDiaryMetaEntry(QStringLiteral("Site app diary"), QDate(2026, 3, 3), {{"areas", "L2"}});
    const QList<Json> rewritten = journalWithDailyDiaryMeta(journal, entry);
    ASSERT_EQ(rewritten.size(), 2);
    // The old diary entry is taken out and the merged one is added at the end, so the client entry
    // moves up to the first place.
    EXPECT_EQ(rewritten[0], journal[1]);
    EXPECT_EQ(json::dump(rewritten[1]), QStringLiteral(R"({"type":"daily-site-diary-meta","report_title":"Site app diary",)"
                                                       R"("shift":"day","answers":{"areas":"L2"},"report_date":"2026-03-03"})"));
    EXPECT_EQ(journalWithDailyDiaryMeta({}, entry), QList<Json>{entry});
}

TEST(RfiEvidence, entryAndReaders) {
    const DateTime uploaded = DateTime::parse(QStringLiteral("2026-05-01T11:00:00+01:00")).value();
    // The responder's first choice is blank, so the second is used, trimmed to "Sam". The upload
    // time is stored in UTC with milliseconds: 11:00 at +01:00 becomes 10:00:00.000Z.
    const Json entry = rfiEvidenceEntry(QStringLiteral("Reply.PDF"), QStringLiteral("p1/action-a1/1-Reply.PDF"),
                                        QStringLiteral("application/pdf"), uploaded,
                                        rfiEvidenceResponder(QStringLiteral("  "), QStringLiteral(" Sam ")));
    EXPECT_EQ(json::dump(entry), QStringLiteral(R"({"type":"rfi-evidence","file_name":"Reply.PDF",)"
                                                R"("storage_path":"p1/action-a1/1-Reply.PDF","content_type":"application/pdf",)"
                                                R"("uploaded_at":"2026-05-01T10:00:00.000Z","responder":"Sam"})"));
    EXPECT_EQ(rfiEvidenceResponder(std::nullopt, std::nullopt), QStringLiteral("Contractor"));

    auto item = testRecord(R"({"category":"RFI","client_journal":[{"type":"client"},
        {"type":"rfi-evidence","file_name":" ","uploaded_at":"yesterday"}]})");
    // Put in front of the two parsed entries, so the files come out in journal order: this one
    // first, then the sparse one. The client entry between them is no evidence and is passed over.
    item.clientJournal.prepend(entry);
    const auto files = rfiEvidenceFiles(item);
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0].label, QStringLiteral("Reply.PDF"));
    EXPECT_EQ(files[0].uploadedAt, uploaded);
    // A blank file name gets a general label, and the unreadable upload time is left unset instead
    // of dropping the file.
    EXPECT_EQ(files[1].label, QStringLiteral("RFI evidence"));
    EXPECT_EQ(files[1].storagePath, QString());
    EXPECT_FALSE(files[1].uploadedAt.has_value());
}
