/*
 * Pins the JSON text and the rules of the defects workflow state and its log of handover
 * documents. The reading tests pass stored text through the tolerant reader and compare what is
 * written back character by character, so key order, explicit nulls and fraction digits are part
 * of the contract. Other tests build states in memory to check copying, completion, labels and
 * document order. Tests that use times without a zone hold a London zone scope, because their
 * expected UTC texts depend on it.
 */
#include "features/projects/domain/defects_workflow_state.h"
#include "support/zone_scope.h"

#include <QDate>

#include <gtest/gtest.h>

#include <algorithm>

using namespace corvane;
using namespace corvane::projects;
using corvane::testing::ZoneScope;

namespace {
namespace CORVANE_UNIT_ID {

// Comparing the dumped text instead of the parsed value also catches changes in key order and
// number of fraction digits, which an object comparison could let through.
QString written(const DefectsWorkflowState& state) { return json::dump(state.toJson()); }

// Reads and writes once, so the result shows the normalised form of the input: older keys gone,
// absent fields as null.
QString readAndWritten(const char* text) { return written(defectsWorkflowStateFromJson(QString::fromUtf8(text))); }

// Dereferences the parse result unchecked, so the text must be a valid date-time. A text without a
// zone is read in the zone in force at the call.
DateTime at(const char* text) { return *DateTime::parse(QString::fromLatin1(text)); }

// Builds evidence whose file name carries the upload text as given, so a test can recognise a
// document after sorting or conversion. The reference stays unset, and so does the certificate
// date unless a day is passed.
ProjectCompletionEvidence document(CompletionEvidenceType type, const char* uploadedAt, std::optional<QDate> certificate = std::nullopt) {
    ProjectCompletionEvidence evidence;
    evidence.type = type;
    evidence.fileName = QStringLiteral("%1.pdf").arg(QString::fromLatin1(uploadedAt));
    evidence.storagePath = QStringLiteral("completion-evidence/") + evidence.fileName;
    evidence.uploadedAt = at(uploadedAt);
    if (certificate) {
        evidence.certificateDate = DateTime::fromDate(*certificate);
    }
    return evidence;
}

// Unset dates are written as null and an empty log as an empty list; no key is left out. The order
// of the keys matters because the comparison is on text.
const QString kDefaultDocument = QStringLiteral(R"({"stage":"arrange_meeting","scheduledDate":null,"updatedAt":null,"handoverDocuments":[]})");

TEST(DefectsWorkflowState, unreadableTextsGiveTheDefaultStateWrittenAsItsFourKeys) {
    // Covers absent, null and blank text, broken JSON, and valid JSON that is not an object. The
    // list holding a completed stage must not be unwrapped: it gives the default, as does the bare
    // string "completed".
    const std::optional<QString> texts[] = {std::nullopt,          QString(),           QStringLiteral("   \n"),
                                            QStringLiteral("{stage"), QStringLiteral("[{\"stage\":\"completed\"}]"),
                                            QStringLiteral("{}"),  QStringLiteral("null"), QStringLiteral("\"completed\""),
                                            QStringLiteral("42")};
    for (const auto& text : texts) {
        const DefectsWorkflowState state = defectsWorkflowStateFromJson(text);
        EXPECT_EQ(state, DefectsWorkflowState()) << text.value_or(QStringLiteral("<none>")).toStdString();
        EXPECT_EQ(written(state), kDefaultDocument);
    }
}

// Stage text is trimmed and compared without regard to case, and meeting_arranged is accepted as
// another spelling of meeting_scheduled. Unknown words, numbers and null fall back to
// arrange_meeting. Writing gives one spelling per stage, so " Meeting_Arranged " comes back as
// meeting_scheduled.
TEST(DefectsWorkflowState, stagesAreReadTolerantlyAndWrittenInTheirStoredText) {
    const struct {
        const char* document;
        DefectsWorkflowStage stage;
        const char* storedText;
    } cases[] = {
        {R"({"stage":" Meeting_Arranged "})", DefectsWorkflowStage::MeetingScheduled, "meeting_scheduled"},
        {R"({"stage":"meeting_scheduled"})", DefectsWorkflowStage::MeetingScheduled, "meeting_scheduled"},
        {R"({"stage":"SNAGGING_ARRANGED"})", DefectsWorkflowStage::SnaggingArranged, "snagging_arranged"},
        {R"({"stage":"completed"})", DefectsWorkflowStage::Completed, "completed"},
        {R"({"stage":"signed_off"})", DefectsWorkflowStage::ArrangeMeeting, "arrange_meeting"},
        {R"({"stage":3})", DefectsWorkflowStage::ArrangeMeeting, "arrange_meeting"},
        {R"({"stage":null,"updatedAt":"2026-01-01T00:00:00Z"})", DefectsWorkflowStage::ArrangeMeeting, "arrange_meeting"},
    };
    for (const auto& c : cases) {
        const DefectsWorkflowState state = defectsWorkflowStateFromJson(QString::fromUtf8(c.document));
        EXPECT_EQ(state.stage, c.stage) << c.document;
        EXPECT_EQ(state.toJson()["stage"], c.storedText) << c.document;
    }
}

// A single object under completionEvidence becomes the one entry of handoverDocuments. The output
// has no completionEvidence key, so saving a state once moves it to the list form.
TEST(DefectsWorkflowState, theOlderSingleDocumentIsReadAsALogOfOneAndNeverWritten) {
    const char* legacy = R"({"stage":"completed","completionEvidence":{"type":"handover","fileName":"h.pdf",)"
                         R"("storagePath":"p/h.pdf","uploadedAt":"2025-01-02T03:04:05.000Z","certificateDate":null,"reference":null}})";
    EXPECT_EQ(readAndWritten(legacy),
              QStringLiteral(R"({"stage":"completed","scheduledDate":null,"updatedAt":null,"handoverDocuments":[)"
                             R"({"type":"handover","fileName":"h.pdf","storagePath":"p/h.pdf","uploadedAt":"2025-01-02T03:04:05.000Z",)"
                             R"("certificateDate":null,"reference":null}]})"));

    // A log that is no list falls back to the older key; an empty list is a log of its own.
    const char* notAList = R"({"handoverDocuments":"h.pdf","completionEvidence":{"fileName":"h.pdf","storagePath":"p","uploadedAt":"2025-01-02"}})";
    EXPECT_EQ(defectsWorkflowStateFromJson(QString::fromUtf8(notAList)).handoverDocuments.size(), 1);
    const char* emptyList = R"({"handoverDocuments":[],"completionEvidence":{"fileName":"h.pdf","storagePath":"p","uploadedAt":"2025-01-02"}})";
    EXPECT_TRUE(defectsWorkflowStateFromJson(QString::fromUtf8(emptyList)).handoverDocuments.isEmpty());
    // The older key follows the same rule as list entries: a blank storage path makes the document
    // unreadable, and the log stays empty instead of gaining a half-filled entry.
    const char* unreadableLegacy = R"({"completionEvidence":{"fileName":"h.pdf","storagePath":" ","uploadedAt":"2025-01-02"}})";
    EXPECT_TRUE(defectsWorkflowStateFromJson(QString::fromUtf8(unreadableLegacy)).handoverDocuments.isEmpty());
}

// File name, storage path and upload time are required, and losing one drops the document. Type,
// certificate date and reference are optional: "certificate" is no known type and becomes other,
// the date "soon" becomes null, and the document stays. Numbers are taken as text, so 1234 becomes
// "1234", while an object as file name drops the entry.
TEST(DefectsWorkflowState, unreadableDocumentsAreDroppedOneByOneAndTheRestKeepTheirOrder) {
    // Must be in place before the first parse. The upload time 08:00 on 10 June has no zone, and
    // London is an hour ahead of UTC in summer, hence the expected 07:00Z.
    const ZoneScope london("Europe/London");
    const struct {
        const char* element;
        const char* expected; // the element as written back; null when it is dropped
    } cases[] = {
        {R"({"type":"purchase_order","fileName":" po.pdf ","storagePath":" a/po.pdf ","uploadedAt":"2025-06-10T08:00:00","certificateDate":"2025-06-09","reference":" PO-7 "})",
         R"({"type":"purchase_order","fileName":"po.pdf","storagePath":"a/po.pdf","uploadedAt":"2025-06-10T07:00:00.000Z","certificateDate":"2025-06-09T00:00:00.000","reference":"PO-7"})"},
        {R"({"type":" TAKING_over ","fileName":"t.pdf","storagePath":"t","uploadedAt":"2025-01-01T00:00:00Z","reference":"  "})",
         R"({"type":"taking_over","fileName":"t.pdf","storagePath":"t","uploadedAt":"2025-01-01T00:00:00.000Z","certificateDate":null,"reference":null})"},
        {R"({"type":"certificate","fileName":"c.pdf","storagePath":"c","uploadedAt":"2025-01-01T00:00:00Z","certificateDate":"soon"})",
         R"({"type":"other","fileName":"c.pdf","storagePath":"c","uploadedAt":"2025-01-01T00:00:00.000Z","certificateDate":null,"reference":null})"},
        {R"({"fileName":1234,"storagePath":"n","uploadedAt":"2025-01-01T00:00:00.5Z","reference":77})",
         R"({"type":"other","fileName":"1234","storagePath":"n","uploadedAt":"2025-01-01T00:00:00.500Z","certificateDate":null,"reference":"77"})"},
        {R"({"type":"handover","fileName":"  ","storagePath":"h","uploadedAt":"2025-01-01T00:00:00Z"})", nullptr},
        {R"({"type":"handover","fileName":"h.pdf","storagePath":"","uploadedAt":"2025-01-01T00:00:00Z"})", nullptr},
        {R"({"type":"handover","fileName":"h.pdf","storagePath":"h","uploadedAt":"last week"})", nullptr},
        {R"({"type":"handover","fileName":"h.pdf","storagePath":"h"})", nullptr},
        {R"({"type":"handover","fileName":{"name":"h.pdf"},"storagePath":"h","uploadedAt":"2025-01-01T00:00:00Z"})", nullptr},
        {R"("h.pdf")", nullptr},
        {R"(null)", nullptr},
    };
    // Every case is checked alone first, then all are joined into one list, which shows that a bad
    // entry does not take its neighbours with it.
    QString log = QStringLiteral("[");
    QStringList kept;
    for (const auto& c : cases) {
        const std::optional<ProjectCompletionEvidence> read = ProjectCompletionEvidence::fromJson(Json::parse(c.element));
        if (c.expected) {
            // An assert, not an expect: it leaves the test before the next line dereferences an
            // empty optional.
            ASSERT_TRUE(read) << c.element;
            EXPECT_EQ(json::dump(read->toJson()), QString::fromUtf8(c.expected));
            kept << QString::fromUtf8(c.expected);
        } else {
            EXPECT_FALSE(read) << c.element;
        }
        log += QString::fromUtf8(c.element) + QLatin1Char(',');
    }
    // The loop puts a comma after each element, and the last one would make the list invalid JSON,
    // turning the whole state into the default.
    log.chop(1);
    log += QLatin1Char(']');
    const DefectsWorkflowState state = defectsWorkflowStateFromJson(QStringLiteral(R"({"handoverDocuments":%1})").arg(log));
    EXPECT_EQ(json::dump(state.toJson()["handoverDocuments"]), QLatin1Char('[') + kept.join(QLatin1Char(',')) + QLatin1Char(']'));
}

TEST(DefectsWorkflowState, aFullDocumentIsWrittenInItsExactTextAndReadsBackToTheSameText) {
    // Declared ahead of the state because the upload time below has no zone and is converted as
    // soon as it is parsed.
    const ZoneScope london("Europe/London");
    DefectsWorkflowState state;
    state.stage = DefectsWorkflowStage::SnaggingArranged;
    state.scheduledDate = DateTime::fromDate(QDate(2025, 3, 14));
    // Six fraction digits survive the change to UTC: 10:15:30.123456+01:00 is written as
    // 09:15:30.123456Z. Times without microseconds get three digits.
    state.updatedAt = at("2025-03-14T10:15:30.123456+01:00");
    // The certificate date set next, 23:30Z on 9 June, is already 00:30 on 10 June in London. The
    // expected text still says 9 June, so the day must not be taken after conversion to local
    // time.
    ProjectCompletionEvidence certificate = document(CompletionEvidenceType::PracticalCompletion, "2025-06-10T08:00:00");
    // A date read with a zone keeps its own calendar day.
    certificate.certificateDate = at("2025-06-09T23:30:00Z");
    certificate.reference = QStringLiteral("PC-1");
    state.handoverDocuments = {certificate, document(CompletionEvidenceType::ClientLetter, "2025-01-01T12:00:00.000Z")};

    // Two date forms appear here: moments such as updatedAt and uploadedAt end in Z, while
    // calendar days such as scheduledDate and certificateDate are midnight with no zone.
    const QString expected = QStringLiteral(
        R"({"stage":"snagging_arranged","scheduledDate":"2025-03-14T00:00:00.000","updatedAt":"2025-03-14T09:15:30.123456Z",)"
        R"("handoverDocuments":[{"type":"practical_completion","fileName":"2025-06-10T08:00:00.pdf",)"
        R"("storagePath":"completion-evidence/2025-06-10T08:00:00.pdf","uploadedAt":"2025-06-10T07:00:00.000Z",)"
        R"("certificateDate":"2025-06-09T00:00:00.000","reference":"PC-1"},)"
        R"({"type":"client_letter","fileName":"2025-01-01T12:00:00.000Z.pdf","storagePath":"completion-evidence/2025-01-01T12:00:00.000Z.pdf",)"
        R"("uploadedAt":"2025-01-01T12:00:00.000Z","certificateDate":null,"reference":null}]})");
    EXPECT_EQ(written(state), expected);
    // The round trip is checked on text because writing drops the certificate's 23:30, which
    // cannot be read back.
    EXPECT_EQ(written(defectsWorkflowStateFromJson(expected)), expected);
}

TEST(DefectsWorkflowState, copyWithKeepsTheStageAndBookedDate) {
    DefectsWorkflowState state;
    state.stage = DefectsWorkflowStage::MeetingScheduled;
    state.scheduledDate = DateTime::fromDate(QDate(2026, 3, 4));
    state.updatedAt = at("2026-01-01T00:00:00Z");
    const ProjectCompletionEvidence added = document(CompletionEvidenceType::Handover, "2026-02-01T09:00:00Z");

    const DefectsWorkflowState copy = state.copyWith(QList<ProjectCompletionEvidence>{added}, at("2026-02-01T09:00:00Z"));
    EXPECT_EQ(copy.stage, DefectsWorkflowStage::MeetingScheduled);
    EXPECT_EQ(copy.scheduledDate, state.scheduledDate);
    EXPECT_EQ(copy.updatedAt, at("2026-02-01T09:00:00Z"));
    EXPECT_EQ(copy.handoverDocuments, QList<ProjectCompletionEvidence>{added});
    // An absent list means "leave the documents alone", not "clear them", and leaving out the time
    // keeps the old updatedAt.
    EXPECT_EQ(state.copyWith(std::nullopt), state);
}

// The argument is the number of outstanding snags. A purchase order is enough although
// isCompletionOrHandover does not count it as completion evidence, so completion must not be tied
// to that predicate.
TEST(DefectsWorkflowState, completionNeedsNoOutstandingSnagAndAnyDocument) {
    DefectsWorkflowState empty;
    DefectsWorkflowState purchaseOrderOnly;
    purchaseOrderOnly.handoverDocuments = {document(CompletionEvidenceType::PurchaseOrder, "2025-01-01T00:00:00Z")};
    EXPECT_FALSE(empty.canComplete(0));
    EXPECT_FALSE(purchaseOrderOnly.canComplete(1));
    EXPECT_TRUE(purchaseOrderOnly.canComplete(0));
}

// Dates are written day first with leading zeros, so 4 March gives 04/03/2026. A booked stage
// without a date shows its bare name, and a date left over on another stage is ignored.
TEST(DefectsWorkflowState, displayLabelShowsTheBookedDateOnlyForTheTwoBookedStages) {
    const struct {
        DefectsWorkflowStage stage;
        std::optional<QDate> date;
        const char* label;
    } cases[] = {
        {DefectsWorkflowStage::MeetingScheduled, QDate(2026, 3, 4), "Meeting scheduled for 04/03/2026"},
        {DefectsWorkflowStage::SnaggingArranged, QDate(2026, 12, 25), "Snagging arranged for 25/12/2026"},
        {DefectsWorkflowStage::SnaggingArranged, std::nullopt, "Snagging arranged"},
        {DefectsWorkflowStage::MeetingScheduled, std::nullopt, "Meeting scheduled"},
        {DefectsWorkflowStage::Completed, QDate(2026, 3, 4), "Completed"},
        {DefectsWorkflowStage::ArrangeMeeting, QDate(2026, 3, 4), "Arrange meeting"},
    };
    for (const auto& c : cases) {
        DefectsWorkflowState state;
        state.stage = c.stage;
        if (c.date) {
            state.scheduledDate = DateTime::fromDate(*c.date);
        }
        EXPECT_EQ(state.displayLabel(), QString::fromUtf8(c.label));
    }
}

TEST(CompletionEvidenceType, documentsSortByTheirPlaceInAProjectsLifeThenByDate) {
    QList<ProjectCompletionEvidence> log;
    for (const CompletionEvidenceType type : allCompletionEvidenceTypes()) {
        log.append(document(type, "2025-01-01T00:00:00Z"));
    }
    // The award came last of all, yet sorts first.
    log.append(document(CompletionEvidenceType::LetterOfIntent, "2024-01-01T00:00:00Z"));
    log.append(document(CompletionEvidenceType::ContractAward, "2026-01-01T00:00:00Z"));
    // Equal types: the certificate's date where there is one, else the upload time.
    const ProjectCompletionEvidence certifiedEarly = document(CompletionEvidenceType::Completion, "2025-05-01T00:00:00Z", QDate(2024, 6, 1));
    // Sort dates for the three completions are 2024-06-01 from a certificate, 2024-07-01 from this
    // upload and 2024-08-01 from a certificate. Sorting by upload alone would put certifiedLate
    // first.
    const ProjectCompletionEvidence uploadedBetween = document(CompletionEvidenceType::Completion, "2024-07-01T00:00:00Z");
    const ProjectCompletionEvidence certifiedLate = document(CompletionEvidenceType::Completion, "2024-02-01T00:00:00Z", QDate(2024, 8, 1));
    // Added in the reverse of the expected order, so a comparator that treated them as equal would
    // leave them reversed and fail.
    log.append({certifiedLate, uploadedBetween, certifiedEarly});

    // The comparison is three-way; testing for below zero gives the strict ordering the sort
    // requires.
    std::stable_sort(log.begin(), log.end(), [](const auto& a, const auto& b) { return compareProjectDocumentsChronologically(a, b) < 0; });
    QStringList order;
    for (const ProjectCompletionEvidence& evidence : log) {
        // The first ten characters of the file name are the upload day, not the sort date, which
        // is why the completion entries look out of order below.
        order << completionEvidenceTypeStoredText(evidence.type) + QLatin1Char('@') + evidence.fileName.left(10);
    }
    EXPECT_EQ(order.join(QLatin1Char(' ')).toStdString(),
              "contract_award@2025-01-01 contract_award@2026-01-01 letter_of_intent@2024-01-01 letter_of_intent@2025-01-01 "
              "purchase_order@2025-01-01 pre_start_instruction@2025-01-01 client_letter@2025-01-01 other@2025-01-01 "
              "non_completion@2025-01-01 practical_completion@2025-01-01 completion@2025-05-01 completion@2024-07-01 "
              "completion@2024-02-01 completion@2025-01-01 taking_over@2025-01-01 handover@2025-01-01");
    EXPECT_EQ(compareProjectDocumentsChronologically(uploadedBetween, uploadedBetween), 0);
}

// Upper-casing the stored text shows that reading ignores case. The expected list follows the
// order of allCompletionEvidenceTypes, so reordering that list changes this text even if the
// predicate stays the same. Client letters and other do count as completion evidence.
TEST(CompletionEvidenceType, storedTextsReadBackAndOnlyTheContractDocumentsAreNoCompletionEvidence) {
    QStringList contractDocuments;
    for (const CompletionEvidenceType type : allCompletionEvidenceTypes()) {
        EXPECT_EQ(completionEvidenceTypeFromStorage(completionEvidenceTypeStoredText(type).toUpper()), type);
        if (!isCompletionOrHandover(type)) {
            contractDocuments << completionEvidenceTypeStoredText(type);
        }
    }
    EXPECT_EQ(contractDocuments.join(QLatin1Char(',')), QStringLiteral("letter_of_intent,purchase_order,pre_start_instruction,contract_award"));
    EXPECT_EQ(completionEvidenceTypeFromStorage(std::nullopt), CompletionEvidenceType::Other);
}

} // namespace CORVANE_UNIT_ID
} // namespace
