// Client answers as the hub lists them: site records grouped by kind, title, minute and
// responder; statement lines grouped by minute and responder; the time label and minute read on
// the stored time's own clock; the reviewed keys kept on the device; the status colours.
#include "features/mobile/domain/mobile_client_submissions.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using actions::ProjectActionItem;
using corvane::testing::ZoneScope;

// Takes text with or without a zone mark. Times without one depend on the zone in force, which is
// why the tests that use them set a ZoneScope before calling this.
DateTime at(const char* text) {
    return DateTime::parse(QString::fromLatin1(text)).value();
}

// Gives a fully answered record, signed and approved, so that a test can blank a single field and
// see which fallback takes over.
ProjectActionItem answered(const QString& id, const char* when, QStringList tags = {}) {
    ProjectActionItem item;
    item.id = id;
    item.projectId = QStringLiteral("p1");
    item.category = QStringLiteral("Action");
    item.title = QStringLiteral("Record ") + id;
    item.tags = std::move(tags);
    item.raisedAt = at("2025-05-03T08:00:00");
    item.clientRespondedAt = at(when);
    item.clientSignature = QStringLiteral("Ann Lee");
    item.clientStatus = QStringLiteral("Approved");
    return item;
}

// Tag, category and source all say snag, so these tests do not show which of them the grouping
// relies on.
ProjectActionItem snagAnswered(const QString& id, const char* when) {
    ProjectActionItem item = answered(id, when, {"snag-list"});
    item.category = QStringLiteral("Snag");
    item.source = QStringLiteral("Handover snag list");
    item.raisedAt = at("2025-05-03T08:00:00");
    return item;
}

TEST(MobileClientSubmissionRules, snagsAnsweredInOneMinuteByOnePersonAreOneSubmission) {
    const ZoneScope london("Europe/London");
    // The records have different ids and titles, but both get the shared snag list title, and
    // 10:15:07 and 10:15:48 both cut down to 10:15. Every part of the group key is then equal and
    // they merge.
    const QList<MobileClientSubmission> sameMinute = mobileClientSubmissionsForProject(
        {snagAnswered("s1", "2025-05-03T10:15:07"), snagAnswered("s2", "2025-05-03T10:15:48")});
    ASSERT_EQ(sameMinute.size(), 1);
    EXPECT_EQ(sameMinute[0].title, QStringLiteral("Handover snag list - 03.05.25"));
    EXPECT_EQ(sameMinute[0].kind, QStringLiteral("Snag list"));
    EXPECT_TRUE(sameMinute[0].snag);
    // The merged submission points to the record answered later, s2.
    EXPECT_EQ(sameMinute[0].record->id, QStringLiteral("s2"));
    // Only two seconds apart, yet in different minutes. Times are cut to the minute, not compared
    // by distance, so these stay separate.
    EXPECT_EQ(mobileClientSubmissionsForProject(
                  {snagAnswered("s1", "2025-05-03T10:15:59"), snagAnswered("s2", "2025-05-03T10:16:01")})
                  .size(),
              2);
}

TEST(MobileClientSubmissionRules, recordsReadTheirKindTitleResponderAndStatus) {
    const ZoneScope london("Europe/London");
    // Everything readable is blank or absent, so title, responder and status must each come from a
    // default. Blank text has to count the same as missing text.
    ProjectActionItem bare = answered("r1", "2025-05-03T09:00:00");
    bare.clientSignature = QStringLiteral("  ");
    bare.clientResponder.reset();
    bare.clientStatus = QStringLiteral(" ");
    bare.title = QStringLiteral("  ");
    // The category is still "Action", so the kind can only come from the RFI reference. Its own
    // title, "Record r2", gives way to the fixed RFI title.
    ProjectActionItem rfi = answered("r2", "2025-05-03T10:00:00");
    rfi.reference = QStringLiteral("RFI-004");
    rfi.clientSignature.reset();
    rfi.clientResponder = QStringLiteral(" QS Team ");
    ProjectActionItem titled = answered("r3", "2025-05-03T11:00:00");
    titled.title = QStringLiteral(" Door sign-off ");
    // A record without an answer time is no submission, which is why five records give four
    // entries.
    ProjectActionItem silent = answered("r4", "2025-05-03T12:00:00");
    silent.clientRespondedAt.reset();
    ProjectActionItem reviewed = answered("r5", "2025-05-03T08:00:00");
    reviewed.clientSubmissionReviewedAt = at("2025-05-03T08:30:00");

    const QList<MobileClientSubmission> listed =
        mobileClientSubmissionsForProject({bare, rfi, titled, silent, reviewed});
    // The list runs newest first, 11:00, 10:00, 09:00 and 08:00, and the indexes below rely on
    // that order rather than the order passed in.
    ASSERT_EQ(listed.size(), 4);
    // The title keeps its outer spaces, whereas the responder " QS Team " is trimmed.
    EXPECT_EQ(listed[0].title, QStringLiteral(" Door sign-off "));
    EXPECT_EQ(listed[0].kind, QStringLiteral("Client review"));
    EXPECT_EQ(listed[1].title, QStringLiteral("RFI review returned"));
    EXPECT_EQ(listed[1].kind, QStringLiteral("RFI review"));
    EXPECT_EQ(listed[1].responder, QStringLiteral("QS Team"));
    EXPECT_EQ(listed[2].title, QStringLiteral("Client review returned"));
    EXPECT_EQ(listed[2].responder, QStringLiteral("Client"));
    EXPECT_EQ(listed[2].status, QStringLiteral("Submitted"));
    EXPECT_FALSE(listed[2].reviewed);
    EXPECT_TRUE(listed[3].reviewed);
    for (const MobileClientSubmission& one : listed) {
        EXPECT_FALSE(one.commercial);
    }
}

TEST(MobileClientSubmissionRules, timeLabelAndMinuteUseTheStoredClock) {
    const ZoneScope london("Europe/London");
    MobileClientSubmission utc;
    // London is an hour ahead of UTC in July, so converting to local time would show 11:15. The
    // label must keep 10:15 as stored.
    utc.respondedAt = at("2025-07-03T10:15:48.123456Z");
    EXPECT_EQ(mobileClientSubmissionTimeLabel(utc), QStringLiteral("3 Jul 10:15"));
    // Seconds and fraction become zero and no zone mark is written, so a UTC time and a local time
    // with the same digits give the same text.
    EXPECT_EQ(mobileMinuteText(utc.respondedAt), QStringLiteral("2025-07-03T10:15:00.000"));
    MobileClientSubmission local;
    local.respondedAt = at("2025-07-03T10:15:48");
    EXPECT_EQ(mobileClientSubmissionTimeLabel(local), QStringLiteral("3 Jul 10:15"));
    EXPECT_EQ(mobileMinuteText(local.respondedAt), QStringLiteral("2025-07-03T10:15:00.000"));
    local.kind = QStringLiteral("Client review");
    local.title = QStringLiteral("Door");
    local.responder = QStringLiteral("Ann");
    // The key joins kind, title, minute and responder in that order. Changing the format would
    // stop new keys from matching keys built earlier.
    EXPECT_EQ(mobileClientSubmissionGroupKey(local),
              QStringLiteral("Client review|Door|2025-07-03T10:15:00.000|Ann"));
}

TEST(MobileClientSubmissionRules, commercialLinesGroupByMinuteAndResponderAcrossSumsAndVariations) {
    const ZoneScope london("Europe/London");
    const Json document = json::parse(QStringLiteral(R"({
        "provisional_sums": [
            {"id": 1, "item": " ", "description": " Lift shaft ", "client_status": "Approved", "client_signature": "Ann",
             "client_responded_at": "2025-05-03T09:00:10Z", "contractor_reviewed_at": "2025-05-03T09:30:00Z"},
            {"id": 2, "item": "Sum two", "client_responded_at": "not a time"},
            "text"
        ],
        "variations": [
            {"id": 3, "description": "Door", "client_status": "Approved", "client_responder": "Bob",
             "client_responded_at": "2025-05-03T10:15:07Z", "contractor_reviewed_at": "2025-05-03T11:00:00Z"},
            {"id": 4, "description": "Gate", "status": "Rejected", "client_responder": "Bob",
             "client_responded_at": "2025-05-03T10:15:40Z"},
            {"id": 5, "item": "Kerb", "client_status": "Rejected", "client_responder": "Bob",
             "client_responded_at": "2025-05-03T10:15:59Z", "contractor_reviewed_at": " "},
            {"id": 6, "description": "Drain", "client_status": "Approved", "client_responded_at": "2025-05-03T12:00:00Z"},
            {"id": 7, "description": "Drain 2", "client_status": "Approved", "client_responded_at": "2025-05-03T12:00:30Z"}
        ]
    })"));
    const QList<MobileClientSubmission> submissions = mobileCommercialClientSubmissionsFromDocument(document);
    ASSERT_EQ(submissions.size(), 3);
    // Newest first: the two "Approved" lines of 12:00 by the default responder.
    EXPECT_EQ(submissions[0].title, QStringLiteral("Commercial review (2 items)"));
    EXPECT_EQ(submissions[0].status, QStringLiteral("Approved"));
    EXPECT_EQ(submissions[0].responder, QStringLiteral("Client"));
    EXPECT_EQ(submissions[1].title, QStringLiteral("Commercial review (3 items)"));
    EXPECT_EQ(submissions[1].status, QStringLiteral("Client response"));
    EXPECT_EQ(submissions[1].responder, QStringLiteral("Bob"));
    EXPECT_EQ(submissions[1].respondedAt, at("2025-05-03T10:15:07Z"));
    EXPECT_FALSE(submissions[1].reviewed);
    EXPECT_EQ(submissions[2].title, QStringLiteral("Lift shaft"));
    EXPECT_TRUE(submissions[2].reviewed);
    for (const MobileClientSubmission& one : submissions) {
        EXPECT_TRUE(one.commercial);
        EXPECT_EQ(one.kind, QStringLiteral("Commercial review"));
    }
    // Kerb answered at 10:15:59 and the submission holds 10:15:07, so matching has to work by
    // minute. The next two fail, one on a different minute and responder, the other on a time that
    // cannot be read.
    EXPECT_TRUE(mobileCommercialLineMatchesSubmission(document["variations"][2], submissions[1]));
    EXPECT_FALSE(mobileCommercialLineMatchesSubmission(document["variations"][3], submissions[1]));
    EXPECT_FALSE(mobileCommercialLineMatchesSubmission(document["provisional_sums"][1], submissions[1]));

    // Valid JSON of the wrong shape gives an empty list, including an object where the array of
    // variations belongs.
    for (const char* text : {"[]", "null", "\"x\"", R"({"variations": {"a": 1}})"}) {
        EXPECT_TRUE(
            mobileCommercialClientSubmissionsFromDocument(json::parse(QString::fromLatin1(text))).isEmpty())
            << text;
    }
}

TEST(MobileClientSubmissionRules, lineReadersFallBackInOrder) {
    // Status tries client_status, then status; title tries item, then description; responder tries
    // client_signature, then client_responder. Each ends in a fixed default. Blank values are
    // passed over, results are trimmed, and numbers are read as text, so 12 becomes "12".
    const struct {
        const char* line;
        const char* status;
        const char* title;
        const char* responder;
    } cases[] = {
        {R"({})", "Submitted", "Commercial review", "Client"},
        {R"({"client_status": " ", "status": " Agreed ", "item": " ", "description": "Desc", "client_signature": " ",
             "client_responder": " Bob "})",
         "Agreed", "Desc", "Bob"},
        {R"({"client_status": "Approved", "status": "x", "item": " Item ", "description": "Desc", "client_signature": " Sig "})",
         "Approved", "Item", "Sig"},
        {R"({"client_status": 5, "item": 12})", "5", "12", "Client"},
    };
    for (const auto& one : cases) {
        const Json line = json::parse(QString::fromUtf8(one.line));
        EXPECT_EQ(mobileCommercialClientStatus(line), QString::fromUtf8(one.status)) << one.line;
        EXPECT_EQ(mobileCommercialLineTitle(line), QString::fromUtf8(one.title)) << one.line;
        EXPECT_EQ(mobileCommercialResponder(line), QString::fromUtf8(one.responder)) << one.line;
    }
    // Only objects count as lines: 1 and null are dropped, while the empty object stays, leaving
    // two.
    EXPECT_EQ(mobileCommercialLines(json::parse(QStringLiteral(R"([1, {"a": 1}, null, {}])"))).size(), 2);
    EXPECT_TRUE(mobileCommercialLines(json::parse(QStringLiteral(R"({"a": 1})"))).isEmpty());
}

TEST(MobileClientSubmissionRules, reviewedKeysReadOnlyAnArrayAndWriteSortedWithoutRepeats) {
    const struct {
        std::optional<QString> text;
        QSet<QString> keys;
    } cases[] = {
        {std::nullopt, {}},
        {QStringLiteral("  "), {}},
        {QStringLiteral(R"({"a": "b"})"), {}},
        {QStringLiteral("not json"), {}},
        {QStringLiteral(R"(["b", "a", "b"])"), {"a", "b"}},
    };
    // Missing, blank, malformed or non-array text must all read as no keys, so a damaged stored
    // value cannot stop the list from loading.
    for (const auto& one : cases) {
        EXPECT_EQ(mobileReviewedKeysFromText(one.text), one.keys)
            << one.text.value_or("<none>").toStdString();
    }
    // A QSet has no dependable order, so sorting gives the same text for the same keys. Capital
    // "P" sorts before "p" by code unit.
    EXPECT_EQ(mobileReviewedKeysText({"p|b", "p|a", "P|c"}), QStringLiteral(R"(["P|c","p|a","p|b"])"));
}

TEST(MobileClientSubmissionRules, sixSubmissionsShowTheNewestFourOnePerGroup) {
    const ZoneScope london("Europe/London");
    QList<ProjectActionItem> records;
    // Hours 8 to 13 give six records an hour apart. The padding turns 8 into "08", as the time
    // text needs two digits, and the temporary behind constData() lives until the call to answered
    // returns.
    for (int hour = 8; hour < 14; ++hour) {
        records << answered(
            QStringLiteral("r%1").arg(hour),
            QStringLiteral("2025-05-03T%1:00:00").arg(hour, 2, 10, QLatin1Char('0')).toLatin1().constData());
    }
    const QList<MobileClientSubmission> all = mobileClientSubmissionsForProject(records);
    ASSERT_EQ(all.size(), 6);
    const QList<MobileClientSubmission> shown =
        mobileReturnedClientSubmissions(all, mobileClientSubmissionGroupKey, QStringLiteral("p1"), {});
    // Six groups are cut to the newest four, r13 down to r10, so r9 and r8 are left out.
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown.first().record->id, QStringLiteral("r13"));
    EXPECT_EQ(shown.last().record->id, QStringLiteral("r10"));
}

TEST(MobileClientSubmissionRules, statusColoursTakeTheFirstMatchingGroup) {
    // The order of the tests decides statuses that fit two groups: "Approved subject to further
    // information" takes the approval colour, and "Disputed, needs clarification" the rejection
    // one. Case is ignored, and text that fits no group, the empty status included, gets the same
    // colour as "Submitted".
    const struct {
        const char* status;
        quint32 colour;
    } cases[] = {
        {"Signed off", 0xFF22C55E},
        {"Approved subject to further information", 0xFF22C55E},
        {"ACCEPTED", 0xFF22C55E},
        {"Rejected", 0xFFEF4444},
        {"Disputed, needs clarification", 0xFFEF4444},
        {"Further information", 0xFFFACC15},
        {"Needs attention", 0xFFFACC15},
        {"Breakdown requested", 0xFFFACC15},
        {"Action required", 0xFFFACC15},
        {"Submitted", 0xFF20C7F4},
        {"", 0xFF20C7F4},
    };
    for (const auto& one : cases) {
        MobileClientSubmission submission;
        submission.status = QString::fromUtf8(one.status);
        EXPECT_EQ(mobileClientSubmissionStatusColor(submission), one.colour) << one.status;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
