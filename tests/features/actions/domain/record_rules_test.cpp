/*
 * Checks the helpers that read text, colours, positions and dates out of stored records, and the
 * predicates that decide what kind of record something is. The reader tests feed raw values or
 * JSON text straight to a helper. The kind tests build records from JSON with testRecord and put
 * them to the predicates. The cases share no state, so they can run in any order.
 */
#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/record_text_readers.h"

#include "qt_printers.h"
#include "test_records.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

TEST(RecordTextReaders, trimAndFallBack) {
    EXPECT_EQ(optionalText(std::optional<QString>(QStringLiteral("   "))), std::nullopt);
    EXPECT_EQ(optionalText(std::optional<QString>(QStringLiteral(" a "))), QStringLiteral("a"));
    // A list is not taken for text even when it holds one string, while a bare number below is
    // read as its digits.
    EXPECT_EQ(optionalText(json::parse(QStringLiteral("[\"a\"]"))), std::nullopt);
    EXPECT_EQ(optionalText(json::parse(QStringLiteral("12"))), QStringLiteral("12"));
    EXPECT_EQ(fallback(QStringLiteral("  "), QStringLiteral("None")), QStringLiteral("None"));
    EXPECT_EQ(fallback(std::nullopt, QStringLiteral("None")), QStringLiteral("None"));
    EXPECT_FALSE(hasText(QStringLiteral(" \n")));
}

TEST(RecordTextReaders, ragValuesReadOldAndNewForms) {
    // A value outside the known words ends as Amber, as an empty one does: "purple" and "" give
    // the same answer.
    const std::pair<const char*, const char*> cases[] = {
        {"  HIGH ", "Red"}, {"Normal", "Amber"}, {"", "Amber"}, {"green", "Green"},
        {"critical", "Red"}, {"purple", "Amber"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(normalisedRag(QString::fromUtf8(input)), QString::fromUtf8(expected)) << input;
    }
}

TEST(RecordTextReaders, slugsKeepLettersAndDigitsOnly) {
    EXPECT_EQ(slug(QStringLiteral("Site Survey")), QStringLiteral("site-survey"));
    // A run of blanks and marks becomes one hyphen, so " -- " does not leave three, and the marks
    // at the end leave none.
    EXPECT_EQ(slug(QStringLiteral("  Level 2 -- West Wing! ")), QStringLiteral("level-2-west-wing"));
    // With no letter or digit left the slug would be empty, so a fixed word takes its place.
    EXPECT_EQ(slug(QStringLiteral("!!! ...")), QStringLiteral("corvane"));
    // The accented letter is dropped rather than turned into a plain "e".
    EXPECT_EQ(slug(QStringLiteral("Café")), QStringLiteral("caf"));
}

// Numbers may come quoted. A finite one outside 0 to 1 moves to the nearer edge, so 1.7 becomes
// 1.0 and -0.5 becomes 0.0. "Infinity" is refused instead of being clamped to 1.0, and one
// unusable coordinate discards the pair.
TEST(RecordTextReaders, positionsNeedTwoNumbersAndAreClamped) {
    struct Case {
        const char* x;
        const char* y;
        std::optional<QPointF> expected;
    } cases[] = {
        {R"("0.25")", "1.7", QPointF(0.25, 1.0)},
        {"-0.5", "0.5", QPointF(0.0, 0.5)},
        {"0.5", "null", std::nullopt},
        {R"("NaN")", "0.5", std::nullopt},
        {R"("Infinity")", "0.5", std::nullopt},
        {R"("left")", "0.5", std::nullopt},
        {"[0.5]", "0.5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(offsetFromXY(json::parse(QString::fromUtf8(c.x)), json::parse(QString::fromUtf8(c.y))), c.expected);
    }
}

// The day is the one written, with no change of zone: 00:30 at +02:00 is still 3 March in UTC, yet
// 4 March is expected. Slashed and dotted dates put the day first. 30 February gives nothing
// instead of sliding into March, and an unquoted 20260304 is a number, not a date.
TEST(RecordTextReaders, storedDatesReadAsWrittenWithoutRollingOver) {
    const QDate march4(2026, 3, 4);
    struct Case {
        const char* value;
        std::optional<QDate> expected;
    } cases[] = {
        {R"("2026-03-04T23:30:00Z")", march4},
        {R"("2026-03-04T00:30:00+02:00")", march4},
        {R"("2026-03-04")", march4},
        {R"("04/03/2026")", march4},
        {R"(" 4/3/2026 ")", march4},
        {R"("04.03.2026")", march4},
        {R"("04/03/26")", march4},
        {R"("March")", std::nullopt},
        {R"("30/02/2026")", std::nullopt},
        {R"("2026-02-30")", std::nullopt},
        {R"("04/03/226")", std::nullopt},
        {R"("")", std::nullopt},
        {"20260304", std::nullopt},
        {"null", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(dateOnlyFromValue(json::parse(QString::fromUtf8(c.value))), c.expected);
    }
}

TEST(RecordKinds, tagsCompareExactlyAndCategoriesInAnyCase) {
    EXPECT_TRUE(isSnagItem(testRecord(R"({"tags":["snag-list"]})")));
    EXPECT_TRUE(isSnagItem(testRecord(R"({"category":"SNAG"})")));
    // Two near misses in one record: the tag differs in its capitals, and the category is a longer
    // phrase than the "SNAG" accepted above.
    EXPECT_FALSE(isSnagItem(testRecord(R"({"tags":["Snag-List"],"category":"Snag list"})")));
    EXPECT_TRUE(isSnagDrawingItem(testRecord(R"({"category":"Project Drawing"})")));
    EXPECT_TRUE(isSnagDrawingItem(testRecord(R"({"tags":["snag-drawing"]})")));
    EXPECT_TRUE(isSiteSurveyItem(testRecord(R"({"category":"site survey"})")));
    // The whole category has to match, otherwise a survey's drawing would also pass as a survey.
    EXPECT_FALSE(isSiteSurveyItem(testRecord(R"({"category":"Site survey drawing"})")));
    EXPECT_TRUE(isSiteSurveyDrawingItem(testRecord(R"({"category":"Site survey drawing"})")));
    EXPECT_TRUE(isDailyDiaryItem(testRecord(R"({"tags":["mobile","daily-site-diary"]})")));
    EXPECT_TRUE(clientSignedOffSnag(testRecord(R"({"client_status":" Signed Off "})")));
}

TEST(RecordKinds, clientAnswersAreThereWhenAnyClientFieldSpeaks) {
    struct Case {
        const char* fields;
        bool expected;
    } cases[] = {
        {"{}", false},
        {R"({"client_comment":"  "})", false},
        {R"({"client_comment":"Agreed"})", true},
        {R"({"client_responder":"Jo"})", true},
        {R"({"client_responded_at":"2026-05-01T10:00:00Z"})", true},
        // A record's own metadata or evidence list is no client answer.
        {R"({"client_journal":[{"type":"snag-meta"}]})", false},
        {R"({"client_journal":[{"type":"site-survey-meta"},{"type":"rfi-evidence"}]})", false},
        {R"({"client_journal":[{"type":"snag-meta"},{"type":"client","status":"Signed off"}]})", true},
        {R"({"client_status":"Approved"})", true},
        {R"({"client_status":"PENDING"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(hasClientActionResponse(testRecord(c.fields)), c.expected);
    }
}

// d3 drops out because its one picture is a web link, s1 because it is a survey and no drawing. d2
// stays, since an inline picture counts even when it follows a link.
TEST(RecordKinds, surveyDrawingsOfferedAreDrawingsWithAPictureByTitle) {
    const QList<ProjectActionItem> items = {
        testRecord(R"({"id":"d1","title":"Level 2","category":"Site survey drawing","photo_urls":["data:image/png;base64,AA"]})"),
        testRecord(R"({"id":"d2","title":"Basement","category":"Snag drawing","photo_urls":["https://x/p.png","data:image/jpeg;base64,AA"]})"),
        testRecord(R"({"id":"d3","title":"Attic","category":"Project drawing","photo_urls":["https://x/p.png"]})"),
        testRecord(R"({"id":"s1","title":"A survey","category":"Site survey","photo_urls":["data:image/png;base64,AA"]})"),
    };
    QStringList ids;
    for (const auto& item : siteSurveySelectableDrawingItems(items)) {
        ids << item.id;
    }
    // Basement sorts before Level 2, so d2 leads although d1 was given first.
    EXPECT_EQ(ids, (QStringList{"d2", "d1"}));
}
