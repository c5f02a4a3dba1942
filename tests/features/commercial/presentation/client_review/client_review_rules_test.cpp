// What the client review page reads from a link's answer and shows of a line, and what an answer
// and a submission write into the lines.
#include "features/commercial/domain/commercial_client_answers.h"
#include "features/commercial/domain/commercial_response_freshness.h"
#include "features/commercial/domain/commercial_journal_texts.h"
#include "features/commercial/presentation/client_review/client_review_rules.h"

#include "support/zone_scope.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

// Builds a journal entry from plain literals. The time stays text, so a case can pass one that
// cannot be read, and the fields left out are blank, which the rules treat as nothing said.
CommercialJournalEntry entry(const char* role, const char* status, const char* at, const char* comment = "",
                             const char* responder = "", const char* signature = "") {
    CommercialJournalEntry made;
    made.role = QString::fromUtf8(role);
    made.status = QString::fromUtf8(status);
    made.createdAt = QString::fromUtf8(at);
    made.comment = QString::fromUtf8(comment);
    made.responder = QString::fromUtf8(responder);
    made.signature = QString::fromUtf8(signature);
    return made;
}

// Returns a shared line because a submission takes shared pointers and changes the lines in place;
// the tests then look at the results through the same pointers. Every line gets id 7, so they
// cannot be told apart by id.
std::shared_ptr<CommercialLine> lineWith(const QString& clientStatus,
                                         const QString& status = QStringLiteral("Pending")) {
    auto line = std::make_shared<CommercialLine>();
    line->id = 7;
    line->clientStatus = clientStatus;
    line->status = status;
    return line;
}

// Encodes a real picture in memory, so the evidence rules get a data address that decodes without
// a file on disk.
QString pngDataUrl() {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// The stored text is trimmed before it is compared. "agreed" counts as Approved in the spellings
// tried here, but "approved" in lower case is not one of the six answers and falls back to
// Pending. "Client review" is a line status and not an answer, so it reads as Pending too.
TEST(ClientReviewRules, everyStoredAnswerReadsAsOneOfTheSixWithItsRagLabelAndColour) {
    const struct {
        const char* stored;
        const char* label;
        QRgb colour;
    } cases[] = {
        {"Pending", "Amber - Pending", 0xFFF59E0B},
        {"Approved", "Green - Approved", 0xFF22C55E},
        {" agreed ", "Green - Approved", 0xFF22C55E},
        {"AGREED", "Green - Approved", 0xFF22C55E},
        {"approved", "Amber - Pending", 0xFFF59E0B},
        {"Disputed", "Red - Disputed", 0xFFEF4444},
        {"Rejected", "Red - Rejected", 0xFFEF4444},
        {"Needs clarification", "Amber - Needs clarification", 0xFFF59E0B},
        {"Breakdown requested", "Amber - Breakdown requested", 0xFFF59E0B},
        {"Client review", "Amber - Pending", 0xFFF59E0B},
        {"", "Amber - Pending", 0xFFF59E0B},
    };
    for (const auto& c : cases) {
        const QString stored = QString::fromUtf8(c.stored);
        EXPECT_EQ(ragLabelForClientResponse(stored), QString::fromUtf8(c.label)) << c.stored;
        // QColor::rgb() reports full opacity, which is why the colours in the table start with FF.
        EXPECT_EQ(ragColourForClientResponse(stored).rgb(), c.colour) << c.stored;
    }
}

// An answer sets two fields. The two answers that ask the contractor for more keep their own
// wording as the client status but put the line into "Client review"; the others use the same word
// for both, and a blank option means Pending.
TEST(ClientReviewRules, choosingAnAnswerSetsTheClientStatusAndTheStatusItGives) {
    const struct {
        const char* option;
        const char* clientStatus;
        const char* status;
    } cases[] = {
        {"Approved", "Approved", "Approved"},
        {"Disputed", "Disputed", "Disputed"},
        {"Rejected", "Rejected", "Rejected"},
        {"Needs clarification", "Needs clarification", "Client review"},
        {"Breakdown requested", "Breakdown requested", "Client review"},
        {"Pending", "Pending", "Pending"},
        {"", "Pending", "Pending"},
    };
    for (const auto& c : cases) {
        CommercialLine line;
        // Starts from Approved, so the Pending rows pass only if the status is really written and
        // not left as it was.
        line.status = QStringLiteral("Approved");
        answerClientResponse(line, QString::fromUtf8(c.option));
        EXPECT_EQ(line.clientStatus, QString::fromUtf8(c.clientStatus)) << c.option;
        EXPECT_EQ(line.status, QString::fromUtf8(c.status)) << c.option;
    }
}

// A line takes part in a submission when it holds a client status or a comment. The five lines
// cover no answer at all, an answer asking for more, an older spelling, a comment without a
// decision and a text outside the six answers.
TEST(ClientReviewRules, aSubmissionAnswersOnlyTheLinesTheClientAnswered) {
    const QString at = QStringLiteral("2026-04-01T10:00:00.000Z");
    // With a blank client status and no comment this line must come through unchanged, including
    // the responder kept from before; otherwise sending the review would undo an approval the
    // client never looked at.
    auto untouched = lineWith(QString(), QStringLiteral("Approved"));
    untouched->clientResponder = QStringLiteral("Earlier Person");
    auto breakdown = lineWith(QStringLiteral("Breakdown requested"));
    auto agreed = lineWith(QStringLiteral("agreed"));
    // Pending alone says nothing, but together with a comment it is an answer, so this line gets
    // the name, the signature, the time and a journal entry.
    auto commentOnly = lineWith(QStringLiteral("Pending"));
    commentOnly->clientComment = QStringLiteral("  Please explain the rate  ");
    auto unreadable = lineWith(QStringLiteral("approved"), QStringLiteral("Approved"));
    // The name and the signature are padded on purpose: they must be stored trimmed, or the next
    // submission could take the same person for a new one.
    applyClientReviewAnswers({untouched, breakdown, agreed, commentOnly, unreadable}, at,
                             QStringLiteral(" Ann Client "), QStringLiteral(" A.C. "));

    EXPECT_EQ(untouched->status, QStringLiteral("Approved")) << "the contractor's own status stands";
    EXPECT_EQ(untouched->clientStatus, QString());
    EXPECT_EQ(untouched->clientResponder, QStringLiteral("Earlier Person"));
    EXPECT_TRUE(untouched->communicationJournal.empty());

    EXPECT_EQ(breakdown->status, QStringLiteral("Client review"));
    EXPECT_EQ(agreed->clientStatus, QStringLiteral("Approved"));
    EXPECT_EQ(agreed->status, QStringLiteral("Approved"));
    EXPECT_EQ(commentOnly->clientStatus, QStringLiteral("Pending"));
    EXPECT_EQ(commentOnly->clientResponder, QStringLiteral("Ann Client"));
    EXPECT_EQ(commentOnly->clientSignature, QStringLiteral("A.C."));
    EXPECT_EQ(commentOnly->clientRespondedAt, at);
    ASSERT_EQ(commentOnly->communicationJournal.size(), 1u);
    // The journal holds the trimmed comment, so spaces at either end do not reach the history.
    EXPECT_EQ(commentOnly->communicationJournal[0].comment, QStringLiteral("Please explain the rate"));
    EXPECT_EQ(commentOnly->communicationJournal[0].createdAt, at);

    // A stored answer outside the six reads as "Pending" on the page and is sent back so.
    EXPECT_EQ(unreadable->clientStatus, QStringLiteral("Pending"));
    EXPECT_EQ(unreadable->status, QStringLiteral("Pending"));
    EXPECT_TRUE(unreadable->communicationJournal.empty());
}

// A repeated submission must not fill the journal with copies. A new entry is compared with what
// is already there, and a later time alone does not make it new.
TEST(ClientReviewRules, aClientEntryIsAddedOnlyWhenItSaysSomethingNew) {
    CommercialLine line;
    line.clientStatus = QStringLiteral("Approved");
    line.clientComment = QStringLiteral("Fine");
    appendClientResponseEntry(line, QStringLiteral("2026-04-01T10:00:00Z"), QStringLiteral("Ann"),
                              QStringLiteral("A.C."));
    ASSERT_EQ(line.communicationJournal.size(), 1u);

    // A blank name or signature is no news, since it takes nothing away from the recorded one. A
    // different signature is news even when the answer, comment and name are the same.
    const struct {
        const char* name;
        const char* responder;
        const char* signature;
        bool added;
    } cases[] = {
        {"the same entry again", "Ann", "A.C.", false},
        {"no name and no signature", "", "", false},
        {"the same name without a signature", "Ann", "", false},
        {"a new signature", "Ann", "A. Client", true},
    };
    for (const auto& c : cases) {
        // Each case works on its own copy with one entry; otherwise an entry added by one case
        // would change what the next is compared with.
        CommercialLine copy = line;
        appendClientResponseEntry(copy, QStringLiteral("2026-04-02T10:00:00Z"),
                                  QString::fromUtf8(c.responder), QString::fromUtf8(c.signature));
        EXPECT_EQ(copy.communicationJournal.size(), c.added ? 2u : 1u) << c.name;
    }

    CommercialLine silent;
    appendClientResponseEntry(silent, QStringLiteral("2026-04-01T10:00:00Z"), QString(), QString());
    EXPECT_TRUE(silent.communicationJournal.empty()) << "pending with nothing to say";

    CommercialLine rejected;
    // A rejection also records the amount refused, here the omit of 500, printed as money. The
    // note is text in the entry, so a later change to the line's omit leaves it as it was.
    rejected.clientStatus = QStringLiteral("Rejected");
    rejected.status = QStringLiteral("Rejected");
    rejected.omit = QStringLiteral("500");
    appendClientResponseEntry(rejected, QStringLiteral("2026-04-01T10:00:00Z"), QStringLiteral("Ann"),
                              QString());
    ASSERT_EQ(rejected.communicationJournal.size(), 1u);
    EXPECT_EQ(rejected.communicationJournal[0].rejectedValueNote,
              QStringLiteral("Rejected omit value: GBP 500.00"));
}

// Each side is reduced to its latest time, and the later side has the update. The client's time
// may come from the journal or from the line itself. Equal times count for neither side. The two
// questions differ when one side is silent: a client time alone counts as an update, but a
// contractor entry alone does not, as there is no client response for it to follow.
TEST(ClientReviewRules, whoSpokeLastComparesTheLatestTimesOfEachSide) {
    const struct {
        const char* name;
        std::vector<CommercialJournalEntry> journal;
        const char* clientRespondedAt;
        bool contractorSince;
        bool clientSince;
    } cases[] = {
        {"no times at all", {}, "", false, false},
        {"a client time only, from the line", {}, "2026-03-01T09:00:00Z", false, true},
        {"the contractor after the client",
         {entry("client", "Approved", "2026-03-01T09:00:00Z"),
          entry("contractor", "", "2026-03-02T09:00:00Z")},
         "",
         true,
         false},
        {"the client after the contractor",
         {entry("contractor", "", "2026-03-01T09:00:00Z"),
          entry("client", "Disputed", "2026-03-02T09:00:00Z")},
         "",
         false,
         true},
        {"equal times",
         {entry("contractor", "", "2026-03-01T09:00:00Z"),
          entry("client", "Disputed", "2026-03-01T09:00:00Z")},
         "",
         false,
         false},
        {"a contractor entry only", {entry("contractor", "", "2026-03-01T09:00:00Z")}, "", false, false},
        {"the line's client time against a later contractor entry",
         {entry("contractor", "", "2026-03-02T09:00:00Z")},
         "2026-03-01T09:00:00Z",
         true,
         false},
    };
    for (const auto& c : cases) {
        CommercialLine line;
        line.communicationJournal = c.journal;
        // Set next to the journal, so a case can give the client's time through the line alone,
        // without a client entry.
        line.clientRespondedAt = QString::fromUtf8(c.clientRespondedAt);
        EXPECT_EQ(hasContractorUpdateSinceClientResponse(line), c.contractorSince) << c.name;
        EXPECT_EQ(hasClientUpdateSinceContractorResponse(line), c.clientSince) << c.name;
    }
}

TEST(ClientReviewRules, theHistoryShowsTheFiveNewestEntriesWithTheirTimes) {
    // Fixes the zone, as the entry times would otherwise be shown in the zone of the machine
    // running the test.
    testing::ZoneScope zone("UTC");
    CommercialLine line;
    for (int day = 1; day <= 7; ++day) {
        // Entries go in oldest first, so the expected order, 7 down to 3, proves the list is
        // turned round as well as cut to five. The temporary byte arrays live until the end of the
        // whole call, by which time entry() has copied them into its own strings.
        line.communicationJournal.push_back(
            entry("contractor", "", QStringLiteral("2026-03-0%1T09:30:00Z").arg(day).toUtf8().constData(),
                  QStringLiteral("note %1").arg(day).toUtf8().constData()));
    }
    const std::vector<CommercialJournalEntry> recent = recentClientReviewHistory(line);
    ASSERT_EQ(recent.size(), 5u);
    EXPECT_EQ(recent.front().comment, QStringLiteral("note 7"));
    EXPECT_EQ(recent.back().comment, QStringLiteral("note 3"));

    // A client entry at exactly midnight is shown as a date without a time. The same time on a
    // contractor entry, checked below, keeps its 00:00, so the role matters here and not just the
    // clock.
    EXPECT_EQ(clientReviewHistoryTime(entry("client", "", "2026-03-01T00:00:00")),
              QStringLiteral("01/03/26"));
    EXPECT_EQ(clientReviewHistoryTime(entry("client", "", "2026-03-01T14:05:00")),
              QStringLiteral("01/03/26 14:05"));
    EXPECT_EQ(clientReviewHistoryTime(entry("contractor", "", "2026-03-01T00:00:00")),
              QStringLiteral("01/03/26 00:00"));
    // A time that cannot be read gives an empty text instead of a made-up date.
    EXPECT_EQ(clientReviewHistoryTime(entry("client", "", "soon")), QString());
}

// Sorts the addresses into two lists. Inline images whose data decodes become photos, and the same
// photo given twice counts twice. Inline images with broken or missing data are dropped from both
// lists. Other addresses are kept as trimmed links, and blank ones are left out.
TEST(ClientReviewRules, evidenceKeepsDecodablePhotosAndTheOtherAddresses) {
    const QString photo = pngDataUrl();
    const struct {
        const char* name;
        QStringList urls;
        qsizetype photos;
        QStringList links;
        const char* count;
    } cases[] = {
        {"one unreadable inline image",
         {QStringLiteral("data:image/png;base64,@@@@")},
         0,
         {},
         "0 photos attached"},
        {"an inline image without data",
         {QStringLiteral("data:image/png;base64,")},
         0,
         {},
         "0 photos attached"},
        {"one photo", {photo}, 1, {}, "1 photo attached"},
        {"two photos and a link",
         {photo, QStringLiteral(" https://example.com/a.jpg "), photo},
         2,
         {QStringLiteral("https://example.com/a.jpg")},
         "2 photos attached"},
        {"links only",
         {QStringLiteral("site/photo.jpg"), QStringLiteral("   ")},
         0,
         {QStringLiteral("site/photo.jpg")},
         "0 photos attached"},
    };
    for (const auto& c : cases) {
        const ClientReviewEvidence evidence = clientReviewEvidence(c.urls);
        EXPECT_EQ(evidence.photos.size(), c.photos) << c.name;
        EXPECT_EQ(evidence.links, c.links) << c.name;
        EXPECT_EQ(clientReviewPhotoCountText(evidence.photos.size()), QString::fromUtf8(c.count)) << c.name;
    }
    // A lone unreadable image leaves both lists empty, so the line counts as having no evidence at
    // all, not as having a broken photo.
    EXPECT_TRUE(clientReviewEvidence({QStringLiteral("data:image/png;base64,@@@@")}).isEmpty());
    // Bytes that decode from Base64 but are no picture are kept; the tile shows them as broken.
    EXPECT_EQ(clientReviewEvidence({QStringLiteral("data:image/png;base64,aGVsbG8=")}).photos.size(), 1);
}

TEST(ClientReviewRules, breakdownRowsAndTheLineSummaryReadAsTheClientSeesThem) {
    // The resubmission time below is in UTC and in June, when London is an hour ahead, so 08:15
    // must read 09:15.
    testing::ZoneScope zone("Europe/London");
    CommercialBreakdownItem item;
    // The row total is the quantity times the rate, 2 x 7.5 = 15.00, and the pound sign does not
    // disturb the reading. A quantity without digits counts as zero, so the total falls to 0.00
    // while the rate stays.
    item.quantity = QStringLiteral("2");
    item.rate = QStringLiteral("£7.5");
    EXPECT_EQ(breakdownItemRateText(item), QStringLiteral("GBP 7.50"));
    EXPECT_EQ(breakdownItemTotalText(item), QStringLiteral("GBP 15.00"));
    item.quantity = QStringLiteral("lots");
    EXPECT_EQ(breakdownItemTotalText(item), QStringLiteral("GBP 0.00"));
    EXPECT_EQ(breakdownResubmittedText(QStringLiteral("2026-06-01T08:15:00Z")),
              QStringLiteral("Resubmitted 01 Jun 2026 09:15"));
    EXPECT_EQ(breakdownResubmittedText(QStringLiteral("yesterday")), QString());

    CommercialLine line;
    EXPECT_EQ(clientReviewLineDetail(line), QString());
    line.requestedBy = QStringLiteral(" Site manager ");
    line.requestedDate = QStringLiteral("01/03/26");
    // A reference of spaces must be skipped like a missing one; otherwise the summary would end in
    // a separator with nothing after it.
    line.bqRef = QStringLiteral("  ");
    EXPECT_EQ(clientReviewLineDetail(line), QStringLiteral("Requested by Site manager | on 01/03/26"));
    EXPECT_EQ(reviewFallback(QStringLiteral("  "), QStringLiteral("-")), QStringLiteral("-"));
}

// The two readers work separately on the same payload: a statement that cannot be read leaves the
// project readable. The statement may be an object or text holding one; a list, a number, null or
// broken text gives none.
TEST(ClientReviewRules, aPayloadGivesAStatementAndAProjectOnlyWhenBothRead) {
    const Json project = Json{{"id", "p1"}, {"project_name", "Mill Lane"}};
    const struct {
        const char* name;
        Json payload;
        bool statement;
        bool projectRead;
    } cases[] = {
        {"a statement object", Json{{"project", project}, {"statement_json", Json{{"vat_rate", "20"}}}}, true,
         true},
        {"a statement as text", Json{{"project", project}, {"statement_json", R"({"vat_rate":"20"})"}}, true,
         true},
        {"text that is no object", Json{{"project", project}, {"statement_json", "[1, 2]"}}, false, true},
        {"text that is no JSON", Json{{"project", project}, {"statement_json", "{nope"}}, false, true},
        {"a number", Json{{"project", project}, {"statement_json", 5}}, false, true},
        {"null", Json{{"project", project}, {"statement_json", nullptr}}, false, true},
        {"no statement and a project that is no object", Json{{"project", "p1"}}, false, false},
        {"a statement with a line of the wrong kind",
         Json{{"statement_json", Json{{"variations", Json::array({Json{{"id", "x"}}})}}}}, false, false},
    };
    // One variation that cannot be read turns the whole statement down, so the page does not show
    // totals with a line silently left out.
    for (const auto& c : cases) {
        EXPECT_EQ(statementFromReviewPayload(c.payload).has_value(), c.statement) << c.name;
        EXPECT_EQ(projectFromReviewPayload(c.payload).has_value(), c.projectRead) << c.name;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
