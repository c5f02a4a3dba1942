// The daily site diary: how records become days and days share pages, and the document read
// back as text, pages and pictures.
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/actions/domain/daily_diary_meta.h"
#include "features/actions/presentation/pdf/daily_site_diary/daily_site_diary_days.h"
#include "features/actions/presentation/pdf/daily_site_diary/daily_site_diary_pdf.h"

#include "core/input/photos/preparation/test_pictures.h"
#include "features/actions/presentation/pdf/record_pdf_checks.h"
#include "support/zone_scope.h"

#include <QRegularExpression>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

ProjectActionItem diaryRecord(const QString& id, const QString& raisedAt, const DailyDiaryAnswers& answers = {},
                              QStringList photos = {}) {
    ProjectActionItem item;
    item.id = id;
    item.projectId = QStringLiteral("p1");
    item.category = QStringLiteral("Daily Site Diary");
    item.title = QStringLiteral("Diary ") + id;
    item.details = QStringLiteral("Details of ") + id;
    // Takes a full timestamp or a bare date such as "2026-05-04". The text has to parse, because
    // the result is dereferenced at once.
    item.raisedAt = *DateTime::parse(raisedAt);
    item.createdAt = item.raisedAt;
    item.raisedBy = QStringLiteral("Sam Site");
    item.photoUrls = std::move(photos);
    // Without answers the journal stays empty, and the day has only the record's title and details
    // to draw on.
    if (!answers.isEmpty()) {
        item.clientJournal = {dailyDiaryMetaEntry(QStringLiteral("Daily Site Diary"), item.raisedAt.date(), answers)};
    }
    return item;
}

// Numbered words such as "long0 long1 long2", so a test can tell if one is lost or out of order.
// The last word may be cut short, and a cut right after a space comes out one character shorter:
// 12 characters of "long" give "long0 long1", which is 11.
QString words(const QString& stem, qsizetype characters) {
    QString text;
    int word = 0;
    while (text.size() < characters) {
        text += stem + QString::number(word++) + u' ';
    }
    return text.left(characters).trimmed();
}

projects::Project diaryProject() {
    projects::Project project;
    project.projectName = QStringLiteral("Mill Lane Depot");
    // The spaces are deliberate: the document has to print "Job J-204" without them.
    project.jobNumber = QStringLiteral(" J-204 ");
    project.clientName = QStringLiteral("Acme Homes");
    project.siteAddress = QStringLiteral("4 Mill Lane, Leeds");
    return project;
}

QString photo(quint32 seed) { return dataUrl(encoded(blockPicture(900, 600, seed, 40), "PNG")); }

QCoro::Task<QByteArray> buildDiary(QList<ProjectActionItem> records, bool includePhotos) {
    // The defaults are handed in, since this fixture has no preference store or backend to load
    // them from.
    DailySiteDiaryPdfOptions options{.includePhotos = includePhotos, .pdfDefaults = programme::ProgrammeTitleDefaults{}};
    return buildProjectDailySiteDiaryPdf(std::move(records), diaryProject(), QStringLiteral("Daily Site Diary Report"), options);
}

// Runs the event loop until the build is done, so the tests can stay plain functions.
QByteArray diaryPdf(QList<ProjectActionItem> records, bool includePhotos = true) {
    return QCoro::waitFor(buildDiary(std::move(records), includePhotos));
}

// The unresolved-media message, "" when it built; awaited inside a task so the error reaches
// the test rather than the event loop.
QCoro::Task<QString> failureOf(QCoro::Task<QByteArray> build) {
    // Only ActionStateError is turned into text; another type of exception leaves the task
    // unchanged.
    try {
        const QByteArray bytes = co_await build;
        Q_UNUSED(bytes);
    } catch (const ActionStateError& error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

class DailySiteDiaryPdf : public ::testing::Test {
protected:
    // London is an hour ahead of UTC in summer, so a conversion to local time would show: 08:00Z
    // has to print as 08:00, not 09:00.
    ZoneScope london{"Europe/London"};
};

// ---- days and page groups ----

struct GroupCase {
    const char* name;
    QList<ProjectActionItem> records;
    // Days in each group, not records: {2, 1} is two days sharing a page and one by itself. Three
    // records of the same day count as 1.
    QList<int> groupSizes;
};

TEST_F(DailySiteDiaryPdf, daysShareAPageOnlyWhenBothAreShort) {
    // Exactly 1151 characters: the first 100 words take 690, 57 more of 8 characters reach 1146,
    // and the last is cut to "long1".
    const DailyDiaryAnswers longDay{{QStringLiteral("work_carried_out"), words(QStringLiteral("long"), 1151)}};
    const QList<GroupCase> cases{
        {"noRecordsGiveOneEmptyGroup", {}, {0}},
        {"threeEntriesOfOneDayStandAlone",
         {diaryRecord("a", "2026-05-04T08:00:00Z"), diaryRecord("b", "2026-05-04T12:00:00Z"), diaryRecord("c", "2026-05-04T16:00:00Z")},
         {1}},
        {"threeShortDaysAreTwoThenOne",
         {diaryRecord("a", "2026-05-04T08:00:00Z"), diaryRecord("b", "2026-05-05T08:00:00Z"), diaryRecord("c", "2026-05-06T08:00:00Z")},
         {2, 1}},
        {"aShortDayBeforeOneOf1151CharactersEachAlone",
         {diaryRecord("a", "2026-05-04T08:00:00Z"), diaryRecord("b", "2026-05-05T08:00:00Z", longDay),
          diaryRecord("c", "2026-05-06T08:00:00Z")},
         {1, 1, 1}},
    };
    // In the last case the short days a and c are not brought together around the long b, so the
    // days stay in date order.
    for (const GroupCase& row : cases) {
        QList<int> sizes;
        for (const auto& group : dailyDiaryPdfPageGroups(dailyDiaryPdfDays(row.records, false))) {
            sizes << int(group.size());
        }
        EXPECT_EQ(sizes, row.groupSizes) << row.name;
    }
}

TEST_F(DailySiteDiaryPdf, dayAnswersAreTrimmedKeptOnceAndJoined) {
    const QString weather = QStringLiteral("weather");
    ProjectActionItem noDetails = diaryRecord("c", "2026-05-04T18:00:00Z");
    // With no details at all the title stands in, which is where "Diary c" comes from below.
    noDetails.details.reset();
    ProjectActionItem emptyDetails = diaryRecord("d", "2026-05-05T09:00:00Z");
    // Present but empty is another case: the title is not used and the day has no such answer.
    // This record falls on 5 May, so it forms a day of its own.
    emptyDetails.details = QString();
    const QList<DailyDiaryPdfDay> days = dailyDiaryPdfDays(
        {diaryRecord("b", "2026-05-04T12:00:00Z", {{weather, QStringLiteral("Heavy rain ")}, {QStringLiteral("areas"), QStringLiteral("Roof")}}),
         diaryRecord("a", "2026-05-04T08:00:00Z", {{weather, QStringLiteral("Heavy rain")}}), noDetails, emptyDetails},
        false);
    // Four records make two days, three of them on 4 May.
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[0].date, QDate(2026, 5, 4));
    // The two answers differ only by a trailing space, so after trimming they count as one and are
    // not joined to "Heavy rain | Heavy rain".
    EXPECT_EQ(days[0].answers.value(weather), QStringLiteral("Heavy rain"));
    EXPECT_EQ(days[0].answers.value(QStringLiteral("work_carried_out")), QStringLiteral("Diary c"));
    EXPECT_FALSE(days[1].answers.contains(QStringLiteral("work_carried_out")));

    const QList<DailyDiaryPdfDay> differing = dailyDiaryPdfDays(
        {diaryRecord("a", "2026-05-04T08:00:00Z", {{weather, QStringLiteral("Dry")}}),
         diaryRecord("b", "2026-05-04T12:30:00Z", {{weather, QStringLiteral("Wet afternoon")}})},
        false);
    EXPECT_EQ(differing[0].answers.value(weather), QStringLiteral("Dry | Wet afternoon"));
    // Both times are listed, but the person who raised both entries is named once.
    EXPECT_EQ(dailyDiaryPdfEntryLine(differing[0]), QStringLiteral("08:00, 12:30 - Sam Site"));
}

TEST_F(DailySiteDiaryPdf, daysFollowTheDateAsHeldNotTheLocalZone) {
    // 23:30 UTC in summer is the next local day; the diary keeps the day written in the record.
    const QList<DailyDiaryPdfDay> days = dailyDiaryPdfDays({diaryRecord("a", "2026-07-01T23:30:00Z")}, false);
    ASSERT_EQ(days.size(), 1);
    EXPECT_EQ(days[0].date, QDate(2026, 7, 1));
    // In London this moment is 00:30 on 2 July, so a local reading would change the time as well
    // as the day.
    EXPECT_EQ(dailyDiaryPdfEntryLine(days[0]), QStringLiteral("23:30 - Sam Site"));
}

TEST_F(DailySiteDiaryPdf, entriesRaisedOnADateAloneShowNoMadeUpTime) {
    // The backend keeps a diary's raised date without a time of day.
    const QList<DailyDiaryPdfDay> alone = dailyDiaryPdfDays({diaryRecord("a", "2026-05-04")}, false);
    ASSERT_EQ(alone.size(), 1);
    EXPECT_EQ(dailyDiaryPdfEntryLine(alone[0]), QStringLiteral("Sam Site"));
    const QList<DailyDiaryPdfDay> mixed =
        dailyDiaryPdfDays({diaryRecord("a", "2026-05-04"), diaryRecord("b", "2026-05-04T12:30:00")}, false);
    ASSERT_EQ(mixed.size(), 1);
    // The entry without a time adds nothing to the list of times, and the shared name still
    // appears once.
    EXPECT_EQ(dailyDiaryPdfEntryLine(mixed[0]), QStringLiteral("12:30 - Sam Site"));
    const QStringList lines = pdfTextLines(diaryPdf({diaryRecord("a", "2026-05-04")}));
    // Midnight is what a bare date turns into when it is formatted with a time, so the whole
    // document is searched for it.
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("00:00"))) << lines.join(u'\n').toStdString();
}

// ---- the document ----

TEST_F(DailySiteDiaryPdf, noRecordsGiveOnePageWithTheEmptyState) {
    const QByteArray pdf = diaryPdf({});
    // One page and not none, in line with the single empty group that no records give.
    EXPECT_EQ(pdfPageCount(pdf), 1);
    const QStringList lines = pdfTextLines(pdf);
    expectTextsInOrder(lines, {QStringLiteral("Daily Site Diary Report"), QStringLiteral("DIARY DAYS"),
                               QStringLiteral("Mill Lane Depot - No diary dates selected"), QStringLiteral("Job J-204 - Client Acme Homes"),
                               QStringLiteral("0"), QStringLiteral("4 Mill Lane, Leeds"),
                               QStringLiteral("No Daily Site Diary information has been recorded for this date."),
                               QStringLiteral("Daily Site Diary - Mill Lane Depot"), QStringLiteral("Page 1 of 1")});
    expectCleanPdfAndKeepPages(pdf, QStringLiteral("diary-empty"), QStringLiteral("corvane-daily-site-diary-pdf"));
}

TEST_F(DailySiteDiaryPdf, fivePhotosGiveThreeInThePanelAndAnEvidencePage) {
    QStringList photos;
    for (quint32 seed = 1; seed <= 5; ++seed) {
        photos << photo(seed);
    }
    // This sixth entry cannot be decoded and is passed over: the document counts 5 photos, puts 3
    // in the panel and leaves 5 - 3 = 2 for the evidence page.
    photos << QStringLiteral("data:image/png;base64,bm90IGEgcGljdHVyZQ==");
    const QByteArray pdf = diaryPdf({diaryRecord("a", "2026-05-04T08:00:00Z", {{QStringLiteral("weather"), QStringLiteral("Dry")}}, photos)});
    ASSERT_EQ(pdfPageCount(pdf), 2);
    const QStringList lines = pdfTextLines(pdf);
    expectTextsInOrder(lines, {QStringLiteral("Mill Lane Depot - Monday 04 May 2026"), QStringLiteral("Monday 04 May 2026"),
                               QStringLiteral("08:00 - Sam Site"), QStringLiteral("Work carried out today"), QStringLiteral("Nothing recorded."),
                               QStringLiteral("Weather impact on works Dry"),
                               QStringLiteral("2 additional photo(s) continue on the dated evidence page(s)."), QStringLiteral("Page 1 of 2"),
                               QStringLiteral("Daily Site Diary - Photo Evidence"), QStringLiteral("5 PHOTOS"), QStringLiteral("Page 2 of 2")});
    // Each photo is embedded once over the two pages, and no other picture is counted.
    EXPECT_EQ(pdfImageSizes(pdf).size(), 5);
    expectCleanPdfAndKeepPages(pdf, QStringLiteral("diary-five-photos"), QStringLiteral("corvane-daily-site-diary-pdf"));
}

TEST_F(DailySiteDiaryPdf, storedPhotosStopTheDiaryOnlyWhenPhotosAreIncluded) {
    const ProjectActionItem stored = diaryRecord("a", "2026-05-04T08:00:00Z", {}, {QStringLiteral("storage://project-media/p1/a.jpg")});
    // The photo is still a storage reference and not a picture. With photos included the build
    // refuses, so a report never goes out with one silently left out.
    EXPECT_EQ(QCoro::waitFor(failureOf(buildDiary({stored}, true))),
              QStringLiteral("Some photos are still loading. Retry photos before exporting this report."));
    const QByteArray pdf = diaryPdf({stored}, false);
    EXPECT_EQ(pdfPageCount(pdf), 1);
    const QString text = pdfReadingText(pdf);
    EXPECT_FALSE(text.contains(QStringLiteral("Photos / evidence"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Photo Evidence"))) << text.toStdString();
    // The counterpart to the checks above: with photos included, a record without any still gets
    // the section, so it was the option that removed it.
    EXPECT_TRUE(pdfReadingText(diaryPdf({diaryRecord("b", "2026-05-04T08:00:00Z")}, true)).contains(QStringLiteral("Photos / evidence: none attached.")));
}

TEST_F(DailySiteDiaryPdf, threeShortDaysAreTwoCompactPanelsThenOne) {
    const QByteArray pdf = diaryPdf({diaryRecord("a", "2026-05-04T08:00:00Z"), diaryRecord("b", "2026-05-05T08:00:00Z"),
                                     diaryRecord("c", "2026-05-06T08:00:00Z")},
                                    false);
    // Groups of 2 and 1 days become one page each.
    ASSERT_EQ(pdfPageCount(pdf), 2);
    const QStringList lines = pdfTextLines(pdf);
    // "Page 1 of 2" has to come between Tuesday and Wednesday, which is what proves where the
    // pages divide; the heading gives the range from first to last day.
    expectTextsInOrder(lines, {QStringLiteral("Mill Lane Depot - 04 May 2026 to 06 May 2026"), QStringLiteral("Monday 04 May 2026"),
                               QStringLiteral("Tuesday 05 May 2026"), QStringLiteral("Page 1 of 2"), QStringLiteral("Wednesday 06 May 2026"),
                               QStringLiteral("Page 2 of 2")});
    expectCleanPdfAndKeepPages(pdf, QStringLiteral("diary-three-days"), QStringLiteral("corvane-daily-site-diary-pdf"));
}

TEST_F(DailySiteDiaryPdf, aDayTallerThanItsPageGoesOnUnderTheSameHeader) {
    DailyDiaryAnswers answers;
    QStringList expected;
    for (const DailyDiaryPrompt& prompt : dailyDiaryPrompts()) {
        // The first four letters of the key start each word, so a word found in the text can be
        // traced to its prompt.
        answers.insert(prompt.key, words(prompt.key.left(4), 667));
        expected << answers.value(prompt.key);
    }
    const QByteArray pdf = diaryPdf({diaryRecord("a", "2026-05-04T08:00:00Z", answers)}, false);
    ASSERT_EQ(pdfPageCount(pdf), 2);
    // Every word of every answer is printed, in order, across the page end.
    const QStringList printed = pdfReadingText(pdf).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // The search only moves forward, past the last word found. A lost or misplaced word therefore
    // fails, while headings and page footers may stand in between. Whole words are compared, so
    // "long1" is not found in "long10".
    qsizetype from = 0;
    for (const QString& answer : expected) {
        for (const QString& word : answer.split(u' ', Qt::SkipEmptyParts)) {
            const qsizetype at = printed.indexOf(word, from);
            ASSERT_GE(at, 0) << word.toStdString();
            from = at + 1;
        }
    }
    const QStringList lines = pdfTextLines(pdf);
    // The title has to turn up again between the two page numbers, which shows the header repeated
    // on the second page.
    expectTextsInOrder(lines, {QStringLiteral("Daily Site Diary Report"), QStringLiteral("Page 1 of 2"), QStringLiteral("Daily Site Diary Report"),
                               QStringLiteral("Page 2 of 2")});
    expectCleanPdfAndKeepPages(pdf, QStringLiteral("diary-long-day"), QStringLiteral("corvane-daily-site-diary-pdf"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
