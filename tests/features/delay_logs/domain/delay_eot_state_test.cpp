/*
 * Pins down how the stored delay document is decoded, given defaults and written back. Most tests
 * send JSON text through decodeDelayEotState, compare the typed fields, and then often encode them
 * again with toJson. Tests whose result depends on the current time or zone hold a FakeClock or
 * ZoneScope for their whole body, and these must be built before the first decode. The complete
 * written form of an event is compared with a golden file, so key names, key order and number
 * formatting are all part of what is kept stable.
 */
#include "features/delay_logs/domain/delay_eot_state.h"
#include "support/fake_clock.h"
#include "support/zone_scope.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::delay_logs;
using corvane::testing::FakeClock;
using corvane::testing::ZoneScope;

namespace {
namespace CORVANE_UNIT_ID {

DelayEotState decoded(const char* text) { return decodeDelayEotState(QString::fromUtf8(text)); }

// Goes through the whole document decoder rather than DelayEotEvent::fromJson. The size check does
// not stop the test, and value(0) gives a default event for an empty list, so a skipped event
// shows as failed expectations and not as an out-of-range read.
DelayEotEvent onlyEvent(const char* eventObject) {
    const DelayEotState state = decodeDelayEotState(QStringLiteral(R"({"events":[%1]})").arg(QString::fromUtf8(eventObject)));
    EXPECT_EQ(state.events().size(), 1);
    return state.events().value(0);
}

QString goldenEventText() {
    // The directory macro is joined to the file name by literal concatenation, so the build has to
    // define it as a quoted string.
    QFile file(QStringLiteral(DELAY_EOT_GOLDEN_DIR "/delay_eot_event.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // Parsing and dumping again removes the file's layout, so its indentation and line ends do not
    // matter, while its values and key order do.
    return json::dump(json::parse(file.readAll()));
}

TEST(DelayEotState, blankTextsAreTheEmptyStateAndUnreadableDocumentsFail) {
    for (const char* blank : {"", "   \n\t"}) {
        EXPECT_EQ(decoded(blank), DelayEotState::empty()) << '"' << blank << '"';
    }
    // Three kinds of failure: a root that is not an object, text cut off inside an array, and an
    // event whose meetingAssignee or attachments has an unusable type. The last kind fails the
    // whole document instead of dropping the one event.
    const char* unreadable[] = {
        "null",
        "[]",
        "{\"events\": [",
        "\"text\"",
        R"({"events":[{"meetingAssignee": 7}]})",
        R"({"events":[{"meetingAssignee": {"name":"Ana"}}]})",
        R"({"events":[{"attachments": "letter.pdf"}]})",
        R"({"events":[{"attachments": {}}]})",
    };
    for (const char* text : unreadable) {
        EXPECT_THROW(decoded(text), DelayEotStateFormatError) << text;
    }
}

TEST(DelayEotState, anyVersionReadsTheSameAndOneIsWritten) {
    const char* documents[] = {
        R"({"version":2,"events":[{"id":"delay-1","title":"Rain"}],"dismissedSignalKeys":["weather:2025-03-07"]})",
        R"({"events":[{"id":"delay-1","title":"Rain"}],"dismissedSignalKeys":["weather:2025-03-07"]})",
        R"({"version":"one","events":[{"id":"delay-1","title":"Rain"}],"dismissedSignalKeys":["weather:2025-03-07"]})",
    };
    const DelayEotState first = decoded(documents[0]);
    for (const char* text : documents) {
        const DelayEotState state = decoded(text);
        // The states come from separate decodes, so they can only be equal because the event
        // carries an id; without one, each decode would make up its own.
        EXPECT_EQ(state, first) << text;
        // The version that was read is not carried along: 2, a missing version and "one" are all
        // written as 1.
        EXPECT_EQ(state.toJson()["version"], Json(1));
        EXPECT_EQ(decodeDelayEotState(json::dump(state.toJson())), state);
    }
}

TEST(DelayEotState, eventsAndKeysOfTheWrongShapeAreSkippedOrReadAsText) {
    // Entries that are not objects are dropped from events, so five entries leave two. Keys are
    // not dropped but turned into text: 1 becomes "1" and null becomes "null".
    const DelayEotState state = decoded(R"({"events":[{"id":"b"},3,null,"x",{"id":"a"}],"dismissedSignalKeys":[1,null,"programme:row-7"]})");
    ASSERT_EQ(state.events().size(), 2);
    EXPECT_EQ(state.events()[0].id, QStringLiteral("b")); // stored order, never sorted
    EXPECT_EQ(state.events()[1].id, QStringLiteral("a"));
    EXPECT_EQ(state.dismissedSignalKeys(), (QStringList{QStringLiteral("1"), QStringLiteral("null"), QStringLiteral("programme:row-7")}));

    // A container of the wrong type reads as an empty list here, unlike a wrongly typed
    // attachments inside an event, which throws.
    EXPECT_TRUE(decoded(R"({"events":{"id":"a"},"dismissedSignalKeys":"x"})").events().isEmpty());
    EXPECT_TRUE(decoded(R"({"events":{"id":"a"},"dismissedSignalKeys":"x"})").dismissedSignalKeys().isEmpty());
}

TEST(DelayEotState, anEventWithoutIdGetsAFreshIdOnEveryRead) {
    const FakeClock clock(*DateTime::parse(QStringLiteral("2025-03-07T10:00:00Z")));
    const qint64 micros = clock.now().microsecondsSinceEpoch();
    // A blank id counts as missing. Two ids from one read and one from another show that they
    // differ both within a document and between reads.
    const DelayEotState first = decoded(R"({"events":[{"title":"a"},{"title":"b","id":"  "}]})");
    const DelayEotState second = decoded(R"({"events":[{"title":"a"}]})");
    QStringList ids;
    for (const DelayEotEvent& event : first.events() + second.events()) {
        ASSERT_TRUE(event.id.startsWith(QStringLiteral("delay-")));
        // Skips the six characters of "delay-". The rest must be a number no smaller than the
        // clock's microseconds; toLongLong gives 0 for text that is no number, so that fails here
        // too.
        EXPECT_GE(event.id.mid(6).toLongLong(), micros) << event.id.toStdString();
        EXPECT_FALSE(ids.contains(event.id)) << event.id.toStdString();
        ids.append(event.id);
    }
}

TEST(DelayEotState, missingAndBlankValuesTakeTheirDefaults) {
    const DelayEotEvent event = onlyEvent(R"({"id":"delay-1","reference":" ","title":null,"status":"","daysClaimed":"n/a",
        "potentialCost":"TBC","eventDate":"07/03/2025","attachments":null})");
    // Decoding unusable values must give the same event as default construction plus the id, so a
    // default changed in only one of the two places fails here. The literal checks below are
    // needed as well, since equality alone would still hold if both changed together.
    DelayEotEvent expected;
    expected.id = QStringLiteral("delay-1");
    EXPECT_EQ(event, expected);
    EXPECT_EQ(event.reference, QStringLiteral("PE-001"));
    EXPECT_EQ(event.title, QStringLiteral("Delay event"));
    EXPECT_EQ(event.status, QStringLiteral("Draft"));
    EXPECT_EQ(event.timeUnit, QStringLiteral("Working days"));
    EXPECT_EQ(event.submissionType, QStringLiteral("Extension of time application"));
}

TEST(DelayEotState, statusesReadAsTodaysWordsAndDecideWhetherAnEventIsOpen) {
    // An unknown status passes through unchanged and counts as open. An old word is translated
    // first, so "Closed" reads as "Accepted / agreed", which is not open.
    const struct {
        const char* status;
        const char* read;
        bool open;
    } cases[] = {
        {"Closed", "Accepted / agreed", false}, {"Part Approved", "Partially accepted", true},
        {"Waiting on architect", "Waiting on architect", true}, {"", "Draft", true},
        {"Rejected", "Rejected", false}, {"Withdrawn", "Withdrawn", false}, {"Superseded", "Superseded", false},
    };
    for (const auto& testCase : cases) {
        const Json event = {{"id", "delay-1"}, {"status", testCase.status}};
        const DelayEotEvent read = DelayEotEvent::fromJson(event);
        EXPECT_EQ(read.status, QString::fromUtf8(testCase.read)) << testCase.status;
        EXPECT_EQ(read.isOpen(), testCase.open) << testCase.status;
    }
    // This status never went through fromJson, so isOpen itself has to cope with the old word and
    // the blanks around it.
    DelayEotEvent inMemory;
    inMemory.status = QStringLiteral(" Closed ");
    EXPECT_FALSE(inMemory.isOpen());
}

TEST(DelayEotState, aResponseIsOverdueOnlyAfterItsDayWhileTheEventIsOpen) {
    DelayEotEvent event;
    // The steps build on one another: no due date is never overdue, a response due today is still
    // in time, one due yesterday is late, and settling the event clears that although the date
    // stays in the past.
    const QDate today(2025, 3, 7);
    EXPECT_FALSE(event.isResponseOverdue(today));
    event.responseDueDate = today;
    EXPECT_FALSE(event.isResponseOverdue(today));
    event.responseDueDate = today.addDays(-1);
    EXPECT_TRUE(event.isResponseOverdue(today));
    event.status = QStringLiteral("Accepted / agreed");
    EXPECT_FALSE(event.isResponseOverdue(today));
}

TEST(DelayEotState, numbersDatesAndAmountsAreReadFromTypedValues) {
    // Sydney is 11 hours ahead on this date, so 23:45Z on 7 March is 10:45 on 8 March there.
    // Expecting 7 March below proves that the day is taken as written and not moved into the local
    // zone.
    const ZoneScope zone("Australia/Sydney");
    const DelayEotEvent event = onlyEvent(R"({"id":"d","daysClaimed":"12 days","daysAssessed":3.5,"daysAgreed":"-2",
        "potentialCost":"£1,250.50","assessedCost":"no figure","agreedCost":99,
        "eventDate":"2025-03-07T23:45:00Z","noticeDate":"07/03/2025","responseDueDate":"2025-03-21"})");
    // Day counts take the leading number of a text and round fractions, so "12 days" gives 12 and
    // 3.5 gives 4. Amounts drop the currency sign and the grouping comma, and text without a
    // figure becomes 0.
    EXPECT_EQ(event.daysClaimed, 12);
    EXPECT_EQ(event.daysAssessed, 4);
    EXPECT_EQ(event.daysAgreed, -2);
    EXPECT_DOUBLE_EQ(event.potentialCost, 1250.5);
    EXPECT_DOUBLE_EQ(event.assessedCost, 0);
    EXPECT_DOUBLE_EQ(event.agreedCost, 99);
    EXPECT_EQ(event.eventDate, QDate(2025, 3, 7));
    EXPECT_EQ(event.noticeDate, std::nullopt);
    EXPECT_EQ(event.responseDueDate, QDate(2025, 3, 21));
    const Json written = event.toJson();
    // Only the day is written back, so the time of the stored eventDate is lost on the first save.
    // Amounts keep a decimal point even when whole, while day counts are written as integers.
    EXPECT_EQ(json::dump(written["eventDate"]), QStringLiteral("\"2025-03-07\""));
    EXPECT_EQ(json::dump(written["agreedCost"]), QStringLiteral("99.0"));
    EXPECT_EQ(json::dump(written["daysAssessed"]), QStringLiteral("4"));
}

TEST(DelayEotState, anAttachmentWithoutAReadableTimeIsStampedWhenReadAndSavedSo) {
    const ZoneScope zone("Europe/London");
    // The text names no zone, so it is read as London summer time, one hour ahead: 10:15:30.250
    // becomes the 09:15:30.250Z expected below. The zone must therefore be set before this line.
    const FakeClock clock(*DateTime::parse(QStringLiteral("2025-07-01T10:15:30.250")));
    const DelayEotEvent event = onlyEvent(R"({"id":"d","attachments":[{"storagePath":"p/d/1-a.pdf"},
        {"fileName":" ","uploadedAt":"yesterday"},"not an object",
        {"fileName":"Reply.pdf","uploadedAt":"2025-03-10T10:30:00.123456+01:00"}]})");
    // The entry that is not an object is dropped, so four entries give three attachments.
    ASSERT_EQ(event.attachments.size(), 3);
    const QString stamped = QStringLiteral("2025-07-01T09:15:30.250Z");
    const struct {
        const char* fileName;
        const char* storagePath;
        QString uploadedAt;
    } expected[] = {
        {"Correspondence.pdf", "p/d/1-a.pdf", stamped},
        {"Correspondence.pdf", "", stamped},
        {"Reply.pdf", "", QStringLiteral("2025-03-10T09:30:00.123456Z")},
    };
    // Compares the saved form, where times are in UTC: 10:30 at +01:00 becomes 09:30Z.
    // Microseconds are written when present, otherwise three decimals are enough.
    for (int i = 0; i < 3; ++i) {
        const Json written = event.attachments[i].toJson();
        EXPECT_EQ(written["fileName"], Json(expected[i].fileName)) << i;
        EXPECT_EQ(written["storagePath"], Json(expected[i].storagePath)) << i;
        EXPECT_EQ(json::toQString(written["uploadedAt"].get<std::string>()), expected[i].uploadedAt) << i;
    }
}

TEST(DelayEotState, aWrittenEventHasItsThirtySixKeysInTheirOrder) {
    DelayEotEvent event;
    event.id = QStringLiteral("delay-1741381200000000");
    event.reference = QStringLiteral("EOT-004");
    event.title = QStringLiteral("Late steel delivery");
    event.cause = QStringLiteral("Supplier missed the agreed slot");
    event.riskAllocation = QStringLiteral("Employer risk");
    event.status = QStringLiteral("Submitted");
    event.eotStatus = QStringLiteral("Notice issued");
    event.affectedActivity = QStringLiteral("Frame erection");
    event.programmeImpact = QStringLiteral("Two weeks on the critical path");
    event.evidenceSummary = QStringLiteral("Delivery notes");
    event.actionRequired = QStringLiteral("Grant 10 working days");
    event.contractClauseReference = QStringLiteral("2.26.6");
    event.letterRecipient = QStringLiteral("Contract administrator");
    event.signatoryName = QStringLiteral("Sam Carter");
    event.signatoryRole = QStringLiteral("Commercial manager");
    event.baselineHandoverDate = QDate(2025, 9, 30);
    event.revisedHandoverDate = QDate(2025, 10, 14);
    event.eventDate = QDate(2025, 3, 7);
    event.noticeDate = QDate(2025, 3, 10);
    event.daysClaimed = 10;
    event.potentialCost = 1250.5;
    event.contractType = QStringLiteral("JCT");
    ProjectEventAttachment letter;
    letter.fileName = QStringLiteral("Letter to CA (final).pdf");
    letter.storagePath = QStringLiteral("p1/delay-1741381200000000/1741600000000000-Letter-to-CA-final-.pdf");
    letter.uploadedAt = *DateTime::parse(QStringLiteral("2025-03-10T09:30:00Z"));
    event.attachments = {letter};

    const Json written = event.toJson();
    EXPECT_EQ(written.size(), 36u);
    EXPECT_EQ(json::dump(written), goldenEventText());
    EXPECT_EQ(DelayEotEvent::fromJson(written), event);

    // Fields without a value are written as null and not left out, so even a default event has the
    // full set of keys.
    const Json blank = DelayEotEvent().toJson();
    EXPECT_EQ(blank.size(), 36u);
    for (const char* key : {"meetingAssignee", "baselineHandoverDate", "programmeHandoverDate", "revisedHandoverDate", "eventDate",
                            "noticeDate", "responseDueDate", "nextReviewDate"}) {
        EXPECT_TRUE(blank.contains(key) && blank[key].is_null()) << key;
    }
}

TEST(DelayEotState, copyWithReplacesOnlyWhatIsGivenAndTheAssigneeIsCarriedThrough) {
    const DelayEotState state = decoded(R"({"events":[{"id":"e1","meetingAssignee":" Ana "}],"dismissedSignalKeys":["k"]})");
    EXPECT_EQ(state.events()[0].meetingAssignee, QStringLiteral(" Ana "));
    const DelayEotState keys = state.copyWith(std::nullopt, QStringList{QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(keys.events(), state.events());
    EXPECT_EQ(keys.dismissedSignalKeys().size(), 2);
    // An empty list replaces the events, whereas nullopt keeps them, so clearing the list and
    // leaving it alone stay distinct. The checks on state afterwards show that copying does not
    // change the original.
    const DelayEotState none = state.copyWith(QList<DelayEotEvent>{});
    EXPECT_TRUE(none.events().isEmpty());
    EXPECT_EQ(none.dismissedSignalKeys(), QStringList{QStringLiteral("k")});
    EXPECT_EQ(state.events().size(), 1);
    EXPECT_EQ(json::dump(state.toJson()),
              QStringLiteral(R"({"version":1,"events":[%1],"dismissedSignalKeys":["k"]})").arg(json::dump(state.events()[0].toJson())));
}

} // namespace CORVANE_UNIT_ID
} // namespace
