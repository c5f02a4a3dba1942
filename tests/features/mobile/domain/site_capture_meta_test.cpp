// The three metadata entries as the site app reads and writes them, their lenient reading of
// loose values, the journal rewrite, and the shape both the site app and the desktop understand.
#include "features/mobile/domain/site_capture_meta.h"

#include "features/actions/domain/daily_diary_meta.h"
#include "features/actions/domain/drawing_links.h"
#include "features/actions/domain/snag_meta.h"
#include "features/actions/domain/site_survey_meta.h"
#include "support/fake_clock.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using actions::ProjectActionItem;

// The record's id and project id are fixed and say nothing about the entry type: survey and diary
// entries are also carried by a record called snag-1. The readers must therefore find their entry
// by its own type field. The journal is taken by value and moved in, so a brace list can be passed
// directly.
ProjectActionItem withJournal(QList<Json> journal) {
    ProjectActionItem item;
    item.id = QStringLiteral("snag-1");
    item.projectId = QStringLiteral("p");
    item.clientJournal = std::move(journal);
    return item;
}

// Lists the keys in iteration order, which lets the tests below assert the order of writing as
// well as the set of fields. Those expectations start with "type" and are not alphabetical, so
// they hold only while Json keeps insertion order. Pass an object, since key() throws for the
// elements of an array.
QStringList keysOf(const Json& entry) {
    QStringList keys;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        keys << QString::fromStdString(it.key());
    }
    return keys;
}

// Pins the time zone for the length of each test, so a date read from a timestamp does not depend
// on the machine. Members are built in this order and destroyed in reverse, so the zone is in
// force before the clock is made and until after it is gone.
class SiteCaptureMetaTest : public ::testing::Test {
protected:
    corvane::testing::ZoneScope m_zone{"Europe/London"};
    // Only the step that takes a survey off its drawing reads this clock; the other checks use
    // fixed dates.
    corvane::testing::FakeClock m_clock{DateTime::parse(QStringLiteral("2025-06-01T09:00:00")).value()};
};

TEST_F(SiteCaptureMetaTest, theLastSnagEntryCountsAndNothingMeansEmpty) {
    // A list title inside an entry of another type must not leak into the snag: with no snag entry
    // at all the reader returns the empty defaults.
    const MobileSnagMeta none = snagMetaFor(withJournal({Json{{"type", "site-survey-meta"}, {"list_title", "Wrong"}}}));
    EXPECT_FALSE(none.listTitle);
    EXPECT_FALSE(none.location);
    EXPECT_TRUE(none.completionPhotos.isEmpty());

    // The entry that counts is the fourth of five, so taking the last journal element would fail.
    // The plain text and the entry whose type is a list must be passed over without an error, and
    // the contractor entry after the match must not replace it.
    const MobileSnagMeta meta = snagMetaFor(withJournal({
        Json{{"type", "snag-meta"}, {"list_title", "First"}, {"completion_comment", "old"}},
        Json("not an entry"),
        Json{{"type", Json::array({"snag-meta"})}, {"list_title", "A list as type"}},
        Json{{"type", "snag-meta"}, {"list_title", " Second "}},
        Json{{"type", "contractor"}, {"list_title", "History"}},
    }));
    EXPECT_EQ(meta.listTitle, QStringLiteral(" Second ")) << "list titles are read as stored";
    EXPECT_FALSE(meta.completionComment) << "the earlier entry's fields do not carry over";
}

TEST_F(SiteCaptureMetaTest, pointsNeedBothNumbersAndEachEntryClampsItsOwnWay) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One x and y pair feeds four fields. Only the snag location has its own expected value; the
    // snag plan marker and both survey points share the clamped one.
    struct Case {
        const char* name;
        // Kept as Json rather than double so that a case can hold text, null, a list or a boolean.
        Json x;
        Json y;
        std::optional<QPointF> snagLocation;
        std::optional<QPointF> clamped;
    };
    // A point is all or nothing: one unusable half, such as a null y beside x 0.3, leaves the
    // whole point absent. Text counts as a number after trimming, so " 0.75 " with "1" gives
    // (0.75, 1.0). The pair 1.4 and -0.2 stays as it is for the snag location and becomes (1.0,
    // 0.0) elsewhere. NaN is refused, while 1e300 is finite and so is accepted, then clamped to
    // 1.0 where clamping applies.
    const Case cases[] = {
        {"text 0.25 and number 0.5", "0.25", 0.5, QPointF(0.25, 0.5), QPointF(0.25, 0.5)},
        {"x without y", 0.3, nullptr, std::nullopt, std::nullopt},
        {"1.4 stays on a snag location only", 1.4, -0.2, QPointF(1.4, -0.2), QPointF(1.0, 0.0)},
        {"spaced text", " 0.75 ", "1", QPointF(0.75, 1.0), QPointF(0.75, 1.0)},
        {"words", "left", 0.5, std::nullopt, std::nullopt},
        {"a list", Json::array({0.1}), 0.5, std::nullopt, std::nullopt},
        {"a boolean", true, 0.5, std::nullopt, std::nullopt},
        {"not a number", nan, 0.5, std::nullopt, std::nullopt},
        {"huge", 1e300, 0.5, QPointF(1e300, 0.5), QPointF(1.0, 0.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json snag{{"type", "snag-meta"}, {"location_x", c.x}, {"location_y", c.y},
                        {"plan_marker_x", c.x}, {"plan_marker_y", c.y}};
        const Json survey{{"type", "site-survey-meta"}, {"location_x", c.x}, {"location_y", c.y},
                          {"plan_marker_x", c.x}, {"plan_marker_y", c.y}};
        const MobileSnagMeta snagMeta = snagMetaFor(withJournal({snag}));
        const MobileSiteSurveyMeta surveyMeta = siteSurveyMetaFor(withJournal({survey}));
        // Of the four points only this one may leave the range 0 to 1. Moving the clamp into a
        // shared point reader would break this line while the three below still pass.
        EXPECT_EQ(snagMeta.location, c.snagLocation);
        EXPECT_EQ(snagMeta.planMarker, c.clamped);
        EXPECT_EQ(surveyMeta.location, c.clamped);
        EXPECT_EQ(surveyMeta.planMarker, c.clamped);
    }
}

TEST_F(SiteCaptureMetaTest, textsDatesAndPhotoListsReadLeniently) {
    // Each field bends a different rule: a number for a text, null for a text, a day-first date,
    // padded texts, and a photo list with unusable members.
    const MobileSnagMeta snag = snagMetaFor(withJournal({Json{
        {"type", "snag-meta"},
        {"list_title", 12},
        {"list_type", nullptr},
        {"list_date", "05/03/2025"},
        {"drawing_id", "  dwg-1 "},
        {"sketch_image", "  data:image/png;base64,AA==  "},
        {"completion_photos", Json::array({"data:image/jpeg;base64,AA==", "   ", nullptr, " storage://project-media/a.jpg "})},
        {"completion_comment", "   "},
    }}));
    EXPECT_EQ(snag.listTitle, QStringLiteral("12"));
    EXPECT_FALSE(snag.listType);
    // Slashed dates are read day first, so 05/03/2025 is 5 March and not 3 May.
    EXPECT_EQ(snag.listDate, QDate(2025, 3, 5));
    // The drawing id keeps its spaces but the sketch on the next line loses them, so trimming is
    // decided field by field.
    EXPECT_EQ(snag.drawingId, QStringLiteral("  dwg-1 "));
    EXPECT_EQ(snag.sketchImage, QStringLiteral("data:image/png;base64,AA=="));
    // Blank and null members are dropped, so four become two. A member that stays is not trimmed,
    // as the spaces around the storage path show.
    EXPECT_EQ(snag.completionPhotos,
              (QStringList{QStringLiteral("data:image/jpeg;base64,AA=="), QStringLiteral(" storage://project-media/a.jpg ")}));
    EXPECT_FALSE(snag.completionComment);

    // A value that is not a list gives no photos, even a text that would have been a good member
    // of one. It is not wrapped into a list of one.
    for (const Json& photos : {Json("data:image/jpeg;base64,AA=="), Json(7), Json::object()}) {
        EXPECT_TRUE(snagMetaFor(withJournal({Json{{"type", "snag-meta"}, {"completion_photos", photos}}})).completionPhotos.isEmpty())
            << photos.dump();
    }

    const MobileSiteSurveyMeta survey = siteSurveyMetaFor(withJournal({Json{
        {"type", "site-survey-meta"},
        {"report_title", "  Ground floor  "},
        {"report_date", "2025-03-05T23:30:00Z"},
        {"dimensions", " "},
        {"sketch_image", "  raw  "},
    }}));
    EXPECT_EQ(survey.reportTitle, QStringLiteral("Ground floor"));
    // A full timestamp is cut down to its day. London is on UTC in early March, so 23:30Z is still
    // the 5th there.
    EXPECT_EQ(survey.reportDate, QDate(2025, 3, 5));
    EXPECT_FALSE(survey.dimensions);
    // The survey sketch comes back with its spaces, unlike the snag sketch above, which is
    // trimmed.
    EXPECT_EQ(survey.sketchImage, QStringLiteral("  raw  "));
    // February has no 31st, so the date is absent instead of rolling over into March.
    EXPECT_FALSE(siteSurveyMetaFor(withJournal({Json{{"type", "site-survey-meta"}, {"report_date", "31/02/2025"}}})).reportDate);

    const MobileDailyDiaryMeta diary = dailyDiaryMetaFor(withJournal({Json{
        {"type", "daily-site-diary-meta"},
        {"report_title", " Diary "},
        {"report_date", "5 Mar 2025"},
        {"answers", Json{{"work_carried_out", " Walls "}, {"labour", 6}, {"plant", nullptr}, {"notes", Json::array({"a"})}}},
    }}));
    EXPECT_EQ(diary.reportTitle, QStringLiteral("Diary"));
    EXPECT_EQ(diary.reportDate, QDate(2025, 3, 5));
    // Answers keep their spaces although the title is trimmed. The number 6 becomes "6", a list
    // becomes its JSON text, and null keeps its key with no text, so an answer is not lost because
    // its value is loose.
    EXPECT_EQ(diary.answers, (MobileDiaryAnswers{{QStringLiteral("work_carried_out"), QStringLiteral(" Walls ")},
                                                 {QStringLiteral("labour"), QStringLiteral("6")},
                                                 {QStringLiteral("plant"), QString()},
                                                 {QStringLiteral("notes"), QStringLiteral("[\"a\"]")}}));
    EXPECT_TRUE(dailyDiaryMetaFor(withJournal({Json{{"type", "daily-site-diary-meta"}, {"answers", "text"}}})).answers.isEmpty());
}

// Sets a mix of filled, blank and unset fields, so the key lists show both the order of writing
// and which fields are left out.
TEST_F(SiteCaptureMetaTest, entriesAreWrittenInTableOrderWithEachTablesRules) {
    MobileSnagMeta snag;
    snag.listTitle = QStringLiteral("Level 2");
    snag.listType = QStringLiteral("  ");
    snag.listDate = QDate(2025, 3, 5);
    snag.drawingId = QStringLiteral("dwg");
    snag.location = QPointF(1.4, 0.5);
    snag.planMarker = QPointF(0.2, 0.3);
    snag.sketchImage = QStringLiteral("  ");
    snag.completionComment = QStringLiteral("Done");
    const Json written = snag.toJson();
    // Missing here are the blank list type and the unset drawing title and plan image. The photo
    // list is present although empty, and the two-space sketch is present because a snag tests it
    // for empty, not for blank.
    EXPECT_EQ(keysOf(written), (QStringList{"type", "list_title", "list_date", "drawing_id", "location_x", "location_y",
                                            "plan_marker_x", "plan_marker_y", "sketch_image", "completion_photos",
                                            "completion_comment"}));
    EXPECT_EQ(written["type"], "snag-meta");
    EXPECT_EQ(written["list_date"], "2025-03-05");
    // The snag location is not clamped on writing either, which is what lets 1.4 survive the read
    // back at the end.
    EXPECT_EQ(written["location_x"], 1.4);
    EXPECT_EQ(written["sketch_image"], "  ") << "a snag sketch is written when not empty";
    EXPECT_EQ(written["completion_photos"], Json::array());
    // The smallest snag entry still has its type, by which readers find it, and the photo list.
    EXPECT_EQ(keysOf(MobileSnagMeta{}.toJson()), (QStringList{"type", "completion_photos"}));

    MobileSiteSurveyMeta survey;
    survey.reportTitle = QStringLiteral("Survey");
    survey.reportDate = QDate(2025, 3, 5);
    survey.dimensions = QStringLiteral("2.4m");
    survey.drawingTitle = QStringLiteral("GF plan");
    survey.planImage = QStringLiteral("data:image/png;base64,AA==");
    survey.sketchImage = QStringLiteral("   ");
    EXPECT_EQ(keysOf(survey.toJson()),
              (QStringList{"type", "report_title", "report_date", "dimensions", "drawing_title", "plan_image"}))
        << "a survey sketch is written only when not blank";

    MobileDailyDiaryMeta diary;
    // The answers object plays the same part for the diary: it is written even when there are no
    // answers, while an unset title or date is left out.
    EXPECT_EQ(diary.toJson(), (Json{{"type", "daily-site-diary-meta"}, {"answers", Json::object()}}));
    diary.reportTitle = QStringLiteral("Diary");
    diary.answers.insert(QStringLiteral("labour"), QStringLiteral("6"));
    EXPECT_EQ(keysOf(diary.toJson()), (QStringList{"type", "report_title", "answers"}));

    // What is written reads back the same.
    const MobileSnagMeta back = snagMetaFor(withJournal({written}));
    EXPECT_EQ(back.listTitle, snag.listTitle);
    EXPECT_EQ(back.listDate, snag.listDate);
    EXPECT_EQ(back.location, snag.location);
    EXPECT_EQ(back.planMarker, snag.planMarker);
    // The two spaces set as list type were never written, so the field returns as absent. A blank
    // text does not survive the round trip.
    EXPECT_FALSE(back.listType);
}

TEST_F(SiteCaptureMetaTest, aRewriteRemovesEveryEntryOfTheTypeAndKeepsTheRestInOrder) {
    // Two snag entries sit apart, at positions 0 and 3, so a rewrite that stops at the first match
    // would fail. The loose text has no type to compare and must be kept.
    const QList<Json> journal{Json{{"type", "snag-meta"}, {"n", 1}}, Json{{"type", "contractor"}, {"n", 2}}, Json("loose"),
                              Json{{"type", "snag-meta"}, {"n", 3}}, Json{{"type", "client"}, {"n", 4}}};
    const Json entry = MobileSnagMeta{}.toJson();
    const QList<Json> rewritten = journalWithMetaEntry(journal, entry);
    // The type to remove comes from the new entry itself. That entry goes to the end, where it is
    // the last of its type and so the one the readers pick.
    EXPECT_EQ(rewritten, (QList<Json>{journal[1], journal[2], journal[4], entry}));
    EXPECT_EQ(journalWithMetaEntry({}, entry), (QList<Json>{entry}));
}

TEST_F(SiteCaptureMetaTest, theDesktopReadsWhatTheSiteAppWritesAndTheReverse) {
    // Site app -> desktop.
    MobileSnagMeta snag;
    snag.listTitle = QStringLiteral("Level 2 Flats");
    snag.listType = QStringLiteral("Defects");
    snag.listDate = QDate(2025, 3, 5);
    snag.drawingId = QStringLiteral("dwg-7");
    snag.drawingTitle = QStringLiteral("Level 2");
    snag.location = QPointF(0.25, 0.75);
    snag.planImage = QStringLiteral("data:image/jpeg;base64,AAA=");
    snag.planMarker = QPointF(0.5, 0.4);
    snag.sketchImage = QStringLiteral("data:image/png;base64,BBB=");
    snag.completionPhotos = {QStringLiteral("data:image/jpeg;base64,CCC=")};
    snag.completionComment = QStringLiteral("Patched");
    const ProjectActionItem mobileSnag = withJournal({snag.toJson()});
    // Both sides read the same stored record here, so any difference in key names, date form or
    // number form between the two shows up as a failed field.
    const actions::SnagMeta desktop = actions::snagMetaForAction(mobileSnag);
    EXPECT_EQ(desktop.listTitle, snag.listTitle);
    EXPECT_EQ(desktop.listType, snag.listType);
    EXPECT_EQ(desktop.listDate, snag.listDate);
    EXPECT_EQ(desktop.drawingId, snag.drawingId);
    EXPECT_EQ(desktop.drawingTitle, snag.drawingTitle);
    EXPECT_EQ(desktop.location, snag.location);
    EXPECT_EQ(desktop.planImage, snag.planImage);
    EXPECT_EQ(desktop.planMarker, snag.planMarker);
    EXPECT_EQ(desktop.sketchImage, snag.sketchImage);
    EXPECT_EQ(desktop.completionComment, snag.completionComment);
    // The desktop reads completion photos through a function of its own, apart from the rest of
    // the snag fields.
    EXPECT_EQ(actions::snagCompletionPhotos(mobileSnag), snag.completionPhotos);

    // Desktop -> site app.
    const Json desktopEntry = actions::snagMetaJson(desktop, QStringLiteral("Patched again"), snag.completionPhotos);
    // Both entries stay in the journal with the desktop's last, so "Patched again" proves that the
    // newer one was read.
    const MobileSnagMeta read = snagMetaFor(withJournal({snag.toJson(), desktopEntry}));
    EXPECT_EQ(read.listTitle, snag.listTitle);
    EXPECT_EQ(read.listType, snag.listType);
    EXPECT_EQ(read.listDate, snag.listDate);
    EXPECT_EQ(read.drawingId, snag.drawingId);
    EXPECT_EQ(read.drawingTitle, snag.drawingTitle);
    EXPECT_EQ(read.location, snag.location);
    EXPECT_EQ(read.planImage, snag.planImage);
    EXPECT_EQ(read.planMarker, snag.planMarker);
    EXPECT_EQ(read.sketchImage, snag.sketchImage);
    EXPECT_EQ(read.completionPhotos, snag.completionPhotos);
    EXPECT_EQ(read.completionComment, QStringLiteral("Patched again"));

    MobileSiteSurveyMeta survey;
    survey.reportTitle = QStringLiteral("Ground floor survey");
    survey.reportDate = QDate(2025, 3, 6);
    survey.dimensions = QStringLiteral("2.4m x 3m");
    survey.drawingId = QStringLiteral("dwg-8");
    survey.drawingTitle = QStringLiteral("GF");
    survey.location = QPointF(0.1, 0.2);
    survey.planImage = QStringLiteral("data:image/jpeg;base64,DDD=");
    survey.planMarker = QPointF(0.3, 0.4);
    survey.sketchImage = QStringLiteral("data:image/png;base64,EEE=");
    ProjectActionItem mobileSurvey = withJournal({survey.toJson()});
    const actions::SiteSurveyMeta desktopSurvey = actions::siteSurveyMetaForAction(mobileSurvey);
    EXPECT_EQ(desktopSurvey.reportTitle, survey.reportTitle);
    EXPECT_EQ(desktopSurvey.reportDate, survey.reportDate);
    EXPECT_EQ(desktopSurvey.dimensions, survey.dimensions);
    EXPECT_EQ(desktopSurvey.drawingId, survey.drawingId);
    EXPECT_EQ(desktopSurvey.drawingTitle, survey.drawingTitle);
    EXPECT_EQ(desktopSurvey.location, survey.location);
    EXPECT_EQ(desktopSurvey.planImage, survey.planImage);
    EXPECT_EQ(desktopSurvey.planMarker, survey.planMarker);
    EXPECT_EQ(desktopSurvey.sketchImage, survey.sketchImage);
    // The desktop rewrites the entry when it takes the survey off its drawing.
    mobileSurvey.linkedCommercialReference = survey.drawingId;
    // The record's own reference was set to the same drawing id as the entry, so both name the
    // drawing before it is taken off. Only the id may go from the entry: the drawing title, plan
    // image and marker have to survive the desktop's rewrite.
    const MobileSiteSurveyMeta unlinked =
        siteSurveyMetaFor(actions::siteSurveyWithoutDrawing(mobileSurvey, m_clock.now()));
    EXPECT_FALSE(unlinked.drawingId);
    EXPECT_EQ(unlinked.reportTitle, survey.reportTitle);
    EXPECT_EQ(unlinked.reportDate, survey.reportDate);
    EXPECT_EQ(unlinked.dimensions, survey.dimensions);
    EXPECT_EQ(unlinked.drawingTitle, survey.drawingTitle);
    EXPECT_EQ(unlinked.location, survey.location);
    EXPECT_EQ(unlinked.planImage, survey.planImage);
    EXPECT_EQ(unlinked.planMarker, survey.planMarker);
    EXPECT_EQ(unlinked.sketchImage, survey.sketchImage);

    MobileDailyDiaryMeta diary;
    diary.reportTitle = QStringLiteral("Daily Site Diary");
    diary.reportDate = QDate(2025, 3, 7);
    diary.answers = {{QStringLiteral("work_carried_out"), QStringLiteral("Blockwork")}, {QStringLiteral("trades_labour"), QStringLiteral("6 bricklayers")}};
    // Here the desktop reads the site app's diary entry; the lines after it go the other way, with
    // an entry built by the desktop from the same title, day and answers.
    EXPECT_EQ(actions::dailyDiaryAnswers(withJournal({diary.toJson()})), diary.answers);
    const Json desktopDiary = actions::dailyDiaryMetaEntry(QStringLiteral("Daily Site Diary"), QDate(2025, 3, 7), diary.answers);
    const MobileDailyDiaryMeta readDiary = dailyDiaryMetaFor(withJournal({desktopDiary}));
    EXPECT_EQ(readDiary.reportTitle, diary.reportTitle);
    EXPECT_EQ(readDiary.reportDate, diary.reportDate);
    EXPECT_EQ(readDiary.answers, diary.answers);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
