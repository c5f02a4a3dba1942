// What the site app counts a record as: its kinds, a snag's state and owner, variation statuses
// and the decision journal, and the order of visit reports.
#include "features/mobile/domain/mobile_site_reports.h"
#include "features/mobile/domain/mobile_variation_status.h"
#include "features/mobile/domain/site_capture_kinds.h"
#include "features/mobile/domain/site_capture_meta.h"

#include "support/zone_scope.h"
#include "support/record_ids.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using actions::ProjectActionItem;

// Takes the parsed value without checking it first, so pass only text that parses.
DateTime kindsAt(const char* text) { return DateTime::parse(QString::fromLatin1(text)).value(); }

// The id comes from the category alone, so two records of one category share an id; a test that
// tells records apart by id must set its own.
ProjectActionItem recordOf(const char* category, QStringList tags = {}, QStringList photos = {}) {
    ProjectActionItem item;
    item.id = QStringLiteral("r-") + QString::fromLatin1(category);
    item.projectId = QStringLiteral("p");
    item.category = QString::fromLatin1(category);
    item.tags = std::move(tags);
    item.photoUrls = std::move(photos);
    return item;
}

// Photos are taken as any Json value, so a test can also store a text where a list belongs.
Json snagMetaWithPhotos(Json photos) { return Json{{"type", "snag-meta"}, {"completion_photos", std::move(photos)}}; }

// The kinds are not exclusive: a record with a snag tag and a diary category passes both tests.
// Code that sorts records into groups must therefore choose which test it asks first.
TEST(SiteCaptureKindsTest, eachKindTestStandsOnItsOwn) {
    const QStringList photo{QStringLiteral("data:image/jpeg;base64,AA==")};
    struct Case {
        const char* name;
        ProjectActionItem record;
        // anyDrawing holds wherever surveyDrawing or snagDrawing does. In these rows photoLog
        // needs a photo and is refused to surveys and drawings, while a snag with a photo is still
        // a photo log record.
        bool snag, survey, surveyDrawing, snagDrawing, anyDrawing, diary, photoLog;
    };
    // Categories match in any case but not with extra spaces, and tags must match exactly. The
    // spaced "  Project drawing " fails the drawing test and is still kept out of the photo log,
    // so that exclusion is looser about spacing than the drawing test itself.
    const Case cases[] = {
        {"snag tag on a diary category passes both", recordOf("Daily site diary", {"snag-list"}), true, false, false, false,
         false, true, false},
        {"snag category any case", recordOf("SNAG"), true, false, false, false, false, false, false},
        {"snag category with a trailing space is no snag", recordOf("Snag "), false, false, false, false, false, false, false},
        {"snag with photos is a photo log record", recordOf("Snag", {}, photo), true, false, false, false, false, false, true},
        {"survey tag", recordOf("Action", {"site-survey"}), false, true, false, false, false, false, false},
        {"survey with photos is no photo log record", recordOf("Site survey", {}, photo), false, true, false, false, false,
         false, false},
        {"survey drawing category", recordOf("Site Survey Drawing", {}, photo), false, false, true, false, true, false, false},
        {"snag drawing tag", recordOf("Action", {"snag-drawing"}, photo), false, false, false, true, true, false, false},
        {"project drawing with an image is no photo log record", recordOf("Project drawing", {}, photo), false, false, false,
         true, true, false, false},
        {"spaced project drawing is no drawing and no photo log record", recordOf("  Project drawing ", {}, photo), false,
         false, false, false, false, false, false},
        {"diary tag", recordOf("Action", {"daily-site-diary"}), false, false, false, false, false, true, false},
        {"meeting report with photos", recordOf("Site meeting report", {"site-report"}, photo), false, false, false, false,
         false, false, true},
        {"tags compare exactly", recordOf("Action", {"Snag-List", " site-survey"}), false, false, false, false, false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isMobileSnagRecord(c.record), c.snag);
        EXPECT_EQ(isMobileSiteSurveyRecord(c.record), c.survey);
        EXPECT_EQ(isMobileSiteSurveyDrawingRecord(c.record), c.surveyDrawing);
        EXPECT_EQ(isMobileSnagDrawingRecord(c.record), c.snagDrawing);
        EXPECT_EQ(isMobileSelectableSnagDrawingRecord(c.record), c.anyDrawing);
        EXPECT_EQ(isMobileDailyDiaryRecord(c.record), c.diary);
        EXPECT_EQ(isMobilePhotoLogRecord(c.record), c.photoLog);
    }
}

// Sign-off by the client is decided first. After that, a snag is ready only when its status is
// finished and its journal holds a completion photo; everything else counts as open.
TEST(SiteCaptureKindsTest, everySnagIsExactlyOneOfSignedOffReadyOrOpen) {
    enum class State { Open, Ready, SignedOff };
    struct Case {
        const char* name;
        const char* status;
        const char* clientStatus;
        QList<Json> journal;
        State expected;
    };
    // One usable photo is enough as evidence. A blank text, a null or a plain text in place of the
    // list is not.
    const Json onePhoto = snagMetaWithPhotos(Json::array({"data:image/jpeg;base64,AA=="}));
    // Only the last snag-meta entry is read: a photo in the first entry followed by an empty list
    // in the second leaves the snag open, so a later entry can withdraw earlier evidence.
    const Case cases[] = {
        {"completed without a completion photo", "Completed", "Pending", {}, State::Open},
        {"completed with one photo", "Completed", "Pending", {onePhoto}, State::Ready},
        {"a blank photo is no evidence", "Completed", "Pending", {snagMetaWithPhotos(Json::array({"  ", nullptr}))}, State::Open},
        {"photos as a text are no evidence", "Closed", "Pending", {snagMetaWithPhotos("data:image/jpeg;base64,AA==")}, State::Open},
        {"the last snag-meta entry counts", "Closed", "Pending", {onePhoto, snagMetaWithPhotos(Json::array())}, State::Open},
        {"open with photos is not ready", "Open", "Pending", {onePhoto}, State::Open},
        {"signed off in any case and spacing", "Open", "  SIGNED Off ", {}, State::SignedOff},
        {"signed off wins over ready", "Completed", "signed off", {onePhoto}, State::SignedOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectActionItem snag = recordOf("Snag");
        snag.status = QString::fromLatin1(c.status);
        snag.clientStatus = QString::fromLatin1(c.clientStatus);
        snag.clientJournal = c.journal;
        // Adding the three answers catches both kinds of slip: 0 means the snag would vanish from
        // every list, and 2 or 3 that it would be counted more than once.
        const int states = int(mobileSnagOpen(snag)) + int(mobileSnagReadyForSignOff(snag)) + int(mobileSnagClientSignedOff(snag));
        EXPECT_EQ(states, 1);
        EXPECT_EQ(mobileSnagOpen(snag), c.expected == State::Open);
        EXPECT_EQ(mobileSnagReadyForSignOff(snag), c.expected == State::Ready);
        EXPECT_EQ(mobileSnagClientSignedOff(snag), c.expected == State::SignedOff);
    }
}

TEST(SiteCaptureKindsTest, contractorCompletionReadsTheClosedTimeOrAFinishedStatus) {
    struct Case {
        const char* status;
        bool closed;
        bool expected;
    };
    // Either sign is enough: a closed time completes a snag whose status still says "Open", and a
    // finished status needs no closed time. The status is trimmed and compared without regard to
    // case, and "complete" counts as well as "completed".
    const Case cases[] = {{" Completed ", false, true}, {"NO ACTION REQUIRED", false, true}, {"closed", false, true},
                          {"complete", false, true},    {"Open", true, true},                {"In progress", false, false}};
    for (const Case& c : cases) {
        ProjectActionItem snag = recordOf("Snag");
        snag.status = QString::fromLatin1(c.status);
        // Left unset otherwise, so the rows without a closed time are judged on their status
        // alone.
        if (c.closed) {
            snag.closedAt = kindsAt("2025-03-05T10:00:00Z");
        }
        EXPECT_EQ(mobileSnagContractorComplete(snag), c.expected) << c.status;
    }
}

TEST(SiteCaptureKindsTest, clientReviewShowsFinishedWorkAsOpen) {
    // Finished statuses, in any case and spacing, turn into "Open". Any other text comes back
    // exactly as stored, so " In progress " keeps its spaces and an empty status stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"  Closed ", "Open"}, {"COMPLETE", "Open"}, {"completed", "Open"}, {"No action required", "Open"},
        {"In progress", "In progress"}, {" In progress ", " In progress "}, {"", ""}};
    for (const auto& [status, expected] : cases) {
        EXPECT_EQ(mobileSnagStatusForClientReview(QString::fromLatin1(status)), QString::fromLatin1(expected)) << status;
    }
}

// Name, company and type are each split at slashes, trimmed and joined in that order. Repeats are
// dropped without regard to case and the first spelling stays: "Sam / Reid Joinery" with "reid
// joinery/ Ann" and "Trade" gives "Sam / Reid Joinery / Ann / Trade".
TEST(SiteCaptureKindsTest, ownerLabelsJoinDistinctPiecesWithoutTheWordContractor) {
    struct Case {
        const char* name;
        std::optional<QString> ownerName;
        std::optional<QString> ownerCompany;
        const char* ownerType;
        const char* expected;
    };
    // The word contractor goes only when another piece remains; on its own it is kept, so the
    // label does not fall back to "Unassigned". Blank fields count as missing.
    const Case cases[] = {
        {"name, company and contractor", QStringLiteral("Sam Reid"), QStringLiteral("Reid Joinery"), "Contractor",
         "Sam Reid / Reid Joinery"},
        {"contractor alone stays", std::nullopt, std::nullopt, "Contractor", "Contractor"},
        {"nothing gives the fallback", std::nullopt, QStringLiteral("   "), "  ", "Unassigned"},
        {"slashes split and repeats drop in any case", QStringLiteral("Sam / Reid Joinery"), QStringLiteral("reid joinery/ Ann"),
         "Trade", "Sam / Reid Joinery / Ann / Trade"},
        {"contractor inside a slashed part drops", QStringLiteral("Client / contractor"), std::nullopt, "", "Client"},
        {"empty pieces are skipped", QStringLiteral(" / Sam //"), std::nullopt, "", "Sam"},
    };
    for (const Case& c : cases) {
        ProjectActionItem snag = recordOf("Snag");
        snag.ownerName = c.ownerName;
        snag.ownerCompany = c.ownerCompany;
        snag.ownerType = QString::fromLatin1(c.ownerType);
        EXPECT_EQ(snagOwner(snag), QString::fromLatin1(c.expected)) << c.name;
    }
    // Here the caller supplies the fallback, and it is returned unchanged when no piece is left.
    EXPECT_EQ(cleanSnagOwnerLabel(std::nullopt, std::nullopt, QString(), QStringLiteral("Nobody")), QStringLiteral("Nobody"));
}

TEST(SiteCaptureKindsTest, writersTakeEachKindsCategoryTagsAndIdPrefix) {
    // The prefix comes from the kind and the rest must be a UUID, so each call gives a new id.
    EXPECT_TRUE(corvane::testing::isPrefixedUuid(kMobileSnagKind.newRecordId(), QStringLiteral("mobile-snag-")));
    EXPECT_TRUE(corvane::testing::isPrefixedUuid(kMobileSiteSurveyDrawingKind.newRecordId(),
                                                 QStringLiteral("mobile-site-survey-drawing-")));
    EXPECT_NE(kMobileSnagKind.newRecordId(), kMobileSnagKind.newRecordId()) << "each new record has an id of its own";
    // The kinds are held by address because the choice of test below compares pointers. A kind
    // added to this list needs its own branch there, or it falls through to the survey drawing
    // test. The project drawing kind is judged by isMobileSnagDrawingRecord, which accepts its
    // category.
    for (const SiteCaptureKind* kind : {&kMobileSnagKind, &kMobileSiteSurveyKind, &kMobileDailyDiaryKind,
                                        &kMobileProjectDrawingKind, &kMobileSiteSurveyDrawingKind}) {
        // Starts from an empty category with no tags or photos, so a pass can come only from what
        // the kind itself supplies.
        ProjectActionItem written = recordOf("");
        written.category = kind->category;
        written.tags = kind->tags;
        // The order of the tags matters here: "mobile" has to come first, not just be present.
        // first() also needs a list that is not empty.
        EXPECT_EQ(written.tags.first(), QStringLiteral("mobile"));
        // A record written as one kind passes that kind's own test.
        const bool passes = kind == &kMobileSnagKind               ? isMobileSnagRecord(written)
                            : kind == &kMobileSiteSurveyKind       ? isMobileSiteSurveyRecord(written)
                            : kind == &kMobileDailyDiaryKind       ? isMobileDailyDiaryRecord(written)
                            : kind == &kMobileProjectDrawingKind   ? isMobileSnagDrawingRecord(written)
                                                                   : isMobileSiteSurveyDrawingRecord(written);
        EXPECT_TRUE(passes) << kind->category.toStdString();
    }
    // This kind is checked by its values because the records in the loop carry no photos, and a
    // record without a photo does not pass the photo log test.
    EXPECT_EQ(kMobilePhotoLogKind.category, QStringLiteral("Photo evidence"));
    EXPECT_EQ(kMobilePhotoLogKind.tags, (QStringList{QStringLiteral("mobile"), QStringLiteral("photo-log")}));
}

TEST(SiteCaptureKindsTest, variationStatusesNormaliseByTheFirstMatchingRule) {
    // Rules run in order and the first match wins: not required, approved, rejected, breakdown
    // requested, then pending. So "approved - not required" gives "Not required", "accept then
    // reject" gives "Approved", and "rejected, breakdown requested" gives "Rejected". Most rules
    // look for a phrase anywhere in the text, but "agreed" must stand alone: "agreed in part" is
    // still "Pending".
    const std::pair<const char*, const char*> cases[] = {
        {"Not required", "Not required"},
        {"  NO ACTION REQUIRED ", "Not required"},
        {"Deleted by QS", "Not required"},
        {"approved - not required", "Not required"},
        {"Approved", "Approved"},
        {"part-approved", "Approved"},
        {"agreed", "Approved"},
        {"agreed in part", "Pending"},
        {"Accepted", "Approved"},
        {"signed off", "Approved"},
        {"accept then reject", "Approved"},
        {"Rejected", "Rejected"},
        {"Disputed", "Rejected"},
        {"rejected, breakdown requested", "Rejected"},
        {"Breakdown requested", "Breakdown requested"},
        {"More information needed", "Breakdown requested"},
        {"Pending", "Pending"},
        {"", "Pending"},
        {"submitted", "Pending"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(normaliseMobileVariationStatus(QString::fromLatin1(text)), QString::fromLatin1(expected)) << text;
    }
    // This test compares exactly, case and spaces included, so free text has to go through
    // normaliseMobileVariationStatus first.
    EXPECT_TRUE(isMobileVariationDecisionStatus(QStringLiteral("Approved")));
    EXPECT_TRUE(isMobileVariationDecisionStatus(QStringLiteral("Rejected")));
    for (const char* text : {"approved", " Approved", "Pending", "Not required"}) {
        EXPECT_FALSE(isMobileVariationDecisionStatus(QString::fromLatin1(text))) << text;
    }
}

TEST(SiteCaptureKindsTest, aDecisionIsJournalledOnceForEachClient) {
    // Neither entry is a decision, so when a repeat is held back below, it is the record's own
    // status and responder that do it, not an earlier journal entry.
    const QList<Json> journal{Json{{"type", "snag-meta"}}, Json{{"type", "client"}, {"status", "Pending"}}};
    ProjectActionItem variation = recordOf("Variation");
    variation.clientJournal = journal;
    // "client approved" has to be normalised to "Approved", and the responder below trimmed to
    // "Harbour Homes", before they are compared with the new decision. Compared as stored, the
    // same answer would be journalled again.
    variation.clientStatus = QStringLiteral("client approved");
    variation.clientResponder = QStringLiteral("  Harbour Homes ");
    // The offset is deliberate: 10:30 at +01:00 is 09:30 UTC, which is the form the entry must
    // store.
    const DateTime decided = DateTime::parse(QStringLiteral("2025-03-05T10:30:00+01:00")).value();

    struct Case {
        const char* name;
        std::optional<DateTime> time;
        const char* client;
        const char* status;
        bool appended;
    };
    // An entry is added only for an exact "Approved" or "Rejected" with a known time, and only
    // when the status or the client differs from what the record holds. Changing either one is
    // enough.
    const Case cases[] = {
        {"pending is no decision", decided, "Other Client", "Pending", false},
        {"a lower-case decision is none", decided, "Other Client", "approved", false},
        {"no time", std::nullopt, "Other Client", "Approved", false},
        {"the same decision by the same client", decided, "Harbour Homes", "Approved", false},
        {"the same decision by another client", decided, "Other Client", "Approved", true},
        {"another decision by the same client", decided, "Harbour Homes", "Rejected", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<Json> result = variationDecisionJournal(variation, c.time, QString::fromLatin1(c.client), QString::fromLatin1(c.status));
        // Stops the case on a wrong size, because the checks that follow read the last entry as
        // the new one.
        ASSERT_EQ(result.size(), journal.size() + (c.appended ? 1 : 0));
        // The earlier entries must come back unchanged and in order; a decision is only ever added
        // at the end.
        EXPECT_EQ(result.mid(0, journal.size()), journal);
        if (c.appended) {
            const Json expected{{"type", "variation-client-decision"},
                                {"status", c.status},
                                {"client_name", c.client},
                                {"responded_at", "2025-03-05T09:30:00.000Z"}};
            EXPECT_EQ(result.last(), expected);
        }
    }
}

TEST(SiteCaptureKindsTest, aRecordHasReachedTheClientBySignsInItsJournalAndAnswers) {
    struct Case {
        const char* name;
        QList<Json> journal;
        const char* clientStatus;
        bool responded;
        bool expected;
    };
    // Any one sign is enough: an entry of type client, wording about an issued link or pack in a
    // status or comment, a response time, or a signed-off client status. Entries that are plain
    // text or null, and fields holding numbers, must be passed over without an error. "Approved"
    // alone does not count.
    const Case cases[] = {
        {"nothing", {Json{{"type", "snag-meta"}}, Json("a text"), Json(nullptr)}, "Pending", false, false},
        {"a client entry in any case", {Json{{"type", "CLIENT"}}}, "Pending", false, true},
        {"client link issued status", {Json{{"type", "contractor"}, {"status", "Client link issued 05/03"}}}, "Pending", false, true},
        {"sign-off link comment", {Json{{"type", "contractor"}, {"comment", "Client Sign-Off Link Issued"}}}, "Pending", false, true},
        {"issued to the client comment", {Json{{"comment", "Pack issued to the client"}}}, "Pending", false, true},
        {"a non-text type", {Json{{"type", 5}, {"status", 7}}}, "Pending", false, false},
        {"a response time", {}, "Pending", true, true},
        {"signed off", {}, " Signed Off ", false, true},
        {"approved is not signed off", {}, "Approved", false, false},
    };
    for (const Case& c : cases) {
        ProjectActionItem item = recordOf("Snag");
        item.clientJournal = c.journal;
        item.clientStatus = QString::fromLatin1(c.clientStatus);
        if (c.responded) {
            item.clientRespondedAt = kindsAt("2025-03-05T10:00:00Z");
        }
        // A plain record stands first in the list, so a search that looked only at the first
        // record would fail the cases that expect true.
        EXPECT_EQ(mobileHasIssuedClientRecord({recordOf("Action"), item}), c.expected) << c.name;
    }
    EXPECT_FALSE(mobileHasIssuedClientRecord({}));
}

TEST(SiteCaptureKindsTest, siteReportsAreTheTaggedOrMeetingReportRecordsInWeekThenDayOrder) {
    // The category matches in any case but not with a trailing space, and the tag must match
    // whole, so "site-report:abc" does not count.
    EXPECT_TRUE(isMobileSiteReport(recordOf("Action", {"site-report"})));
    EXPECT_TRUE(isMobileSiteReport(recordOf("SITE MEETING REPORT")));
    EXPECT_FALSE(isMobileSiteReport(recordOf("Site meeting report ")));
    EXPECT_FALSE(isMobileSiteReport(recordOf("Action", {"site-report:abc"})));

    // The report times below carry no offset and the order depends on calendar days, so the zone
    // is fixed for the rest of the test instead of being taken from the machine.
    corvane::testing::ZoneScope zone{"Europe/London"};
    auto report = [](const char* id, const char* title, const char* raised, const char* created, const char* reference = "") {
        ProjectActionItem item = recordOf("Site meeting report");
        item.id = QString::fromLatin1(id);
        item.title = QString::fromLatin1(title);
        item.reference = QString::fromLatin1(reference);
        item.raisedAt = kindsAt(raised);
        item.createdAt = kindsAt(created);
        return item;
    };
    // Given out of order on purpose. One week number comes from the title "Week 03" and the other
    // from the reference "SN-012", and week-12 has the oldest raised date, so a sort by date alone
    // would put it last.
    QList<ProjectActionItem> reports{
        report("no-week-old", "Progress meeting", "2025-03-01T09:00:00", "2025-03-01T09:00:00"),
        report("week-3", "Week 03 - Progress", "2025-03-01T09:00:00", "2025-03-01T09:00:00"),
        report("no-week-new-late", "Progress meeting", "2025-03-05T09:00:00", "2025-03-05T15:00:00"),
        report("week-12", "Visit", "2025-02-01T09:00:00", "2025-02-01T09:00:00", "SN-012"),
        report("no-week-new-early", "Progress meeting", "2025-03-05T18:00:00", "2025-03-05T08:00:00"),
    };
    // The comparison returns a negative, zero or positive number; testing for below zero makes
    // equal reports compare false, as a sort requires, and the stable sort then keeps them in
    // their given order.
    std::stable_sort(reports.begin(), reports.end(),
                     [](const ProjectActionItem& a, const ProjectActionItem& b) { return compareMobileSiteReports(a, b) < 0; });
    QStringList order;
    for (const ProjectActionItem& each : reports) {
        order << each.id;
    }
    // Numbered weeks come first, highest first, then reports without a number by raised day,
    // newest first. The two raised on 5 March are ordered by creation time, 15:00 before 08:00.
    // Their raised times, 09:00 and 18:00, would give the opposite order, so only the day of
    // raisedAt counts.
    EXPECT_EQ(order, (QStringList{"week-12", "week-3", "no-week-new-late", "no-week-new-early", "no-week-old"}));
    EXPECT_EQ(mobileSiteReportWeekNumber(reports.first()), 12);
    // Outer spaces, case and leading zeros make no difference, but the prefix must be exactly SN:
    // "SNX-007" gives no number rather than 7.
    EXPECT_EQ(siteNoteNumberFromText(QStringLiteral(" sn-007 ")), 7);
    EXPECT_EQ(siteNoteNumberFromText(QStringLiteral("SNX-007")), std::nullopt);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
