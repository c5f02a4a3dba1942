// The delay log page's edits of its document and of potential event records.
#include "features/delay_logs/domain/delay_log_edits.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::delay_logs;

namespace {
namespace CORVANE_UNIT_ID {

// Leaves the other fields at their defaults, so events built here differ only by id until a test
// sets more.
DelayEotEvent eventWithId(const QString& id) {
    DelayEotEvent event;
    event.id = id;
    return event;
}

QStringList idsOf(const DelayEotState& state) {
    QStringList ids;
    for (const DelayEotEvent& event : state.events()) {
        ids.append(event.id);
    }
    return ids;
}

TEST(DelayLogEdits, aDraftIsNumberedFromTheHeldCountAndDueAWeekAhead) {
    // 23:30 on the eve of the UK's change to summer time. Adding 168 hours there would end at
    // 00:30 on 5 April, so the expected 4 April needs calendar days to be added instead.
    const DateTime now = DateTime::parse(QStringLiteral("2026-03-28T23:30:00")).value();
    // The number is the held count plus one, padded to at least three digits: 0 gives 001, 9 gives
    // 010, and 999 grows to 1000 without being cut.
    EXPECT_EQ(newDelayEventDraft(0, now).reference, QStringLiteral("PE-001"));
    EXPECT_EQ(newDelayEventDraft(9, now).reference, QStringLiteral("PE-010"));
    EXPECT_EQ(newDelayEventDraft(999, now).reference, QStringLiteral("PE-1000"));

    const DelayEotEvent draft = newDelayEventDraft(2, now);
    EXPECT_TRUE(draft.id.startsWith(QStringLiteral("delay-")));
    // The draft clears the title, where a default event holds "Delay event", so the user starts
    // with an empty field.
    EXPECT_EQ(draft.title, QString());
    EXPECT_EQ(draft.affectedActivity, QString());
    EXPECT_EQ(draft.status, QStringLiteral("Draft"));
    EXPECT_EQ(draft.eotStatus, QStringLiteral("Potential"));
    EXPECT_EQ(draft.submissionType, QStringLiteral("Extension of time application"));
    EXPECT_EQ(draft.eventDate, QDate(2026, 3, 28));
    EXPECT_EQ(draft.noticeDate, QDate(2026, 3, 28));
    EXPECT_EQ(draft.responseDueDate, QDate(2026, 4, 4));
    EXPECT_EQ(draft.nextReviewDate, QDate(2026, 4, 4));
    EXPECT_FALSE(draft.baselineHandoverDate.has_value());
    EXPECT_TRUE(draft.attachments.isEmpty());
}

TEST(DelayLogEdits, storedEventsTheHeldLogLacksAreKeptBehindItsOwn) {
    const DelayEotState held({eventWithId(QStringLiteral("new")), eventWithId(QStringLiteral("b"))},
                             {QStringLiteral("z-key"), QStringLiteral("a-key")});
    // Gives the stored copy of b a title of its own, so the merged result shows which copy was
    // kept.
    DelayEotEvent storedB = eventWithId(QStringLiteral("b"));
    storedB.title = QStringLiteral("stored title");
    const DelayEotState stored({eventWithId(QStringLiteral("a")), storedB, eventWithId(QStringLiteral("c"))},
                               {QStringLiteral("a-key"), QStringLiteral("m-key")});
    const DelayEotState merged = withStoredEventsKept(held, stored);
    // Held events come first in their own order, then the stored ones whose ids are not held, in
    // stored order. Keys are merged differently: the union is sorted, and a-key, present on both
    // sides, appears once.
    EXPECT_EQ(idsOf(merged), (QStringList{"new", "b", "a", "c"}));
    EXPECT_NE(merged.events()[1].title, QStringLiteral("stored title")) << "the held event wins";
    EXPECT_EQ(merged.dismissedSignalKeys(), (QStringList{"a-key", "m-key", "z-key"}));
}

TEST(DelayLogEdits, onlyAttachmentsUnderTheProjectsFolderAreRemoved) {
    DelayEotEvent event;
    // The project id has to be a whole first folder: p1x shares the letters but not the slash, and
    // delay-1/4.pdf has no project folder at all. A file directly under p1 still counts.
    for (const char* path : {"p1/delay-1/1-notice.pdf", "p2/delay-1/2-other.pdf", "p1x/delay-1/3.pdf", "delay-1/4.pdf", "p1/5.pdf"}) {
        ProjectEventAttachment attachment;
        attachment.storagePath = QString::fromLatin1(path);
        event.attachments.append(attachment);
    }
    EXPECT_EQ(correspondencePathsOfProject(event, QStringLiteral("p1")),
              (QStringList{"p1/delay-1/1-notice.pdf", "p1/5.pdf"}));
    // With no project id nothing may be selected, since no path can be shown to belong to the
    // project.
    EXPECT_TRUE(correspondencePathsOfProject(event, QString()).isEmpty());
}

TEST(DelayLogEdits, communicationStatusesAreStoredInTheirFourWords) {
    // Case and outer blanks are ignored when matching. Several words fold into one stored status,
    // and an unknown or empty choice falls back to "Logged only" rather than being kept.
    const struct {
        const char* chosen;
        const char* stored;
    } cases[] = {
        {"Sent to client", "Sent to client"}, {"sent outside corvane", "Sent to client"}, {"  SENT OUTSIDE CORVANE ", "Sent to client"},
        {"Issued", "Sent to client"},         {"notice issued", "Sent to client"},        {"acknowledged", "Acknowledged"},
        {"Complete", "Closed"},               {"completed", "Closed"},                    {"Closed", "Closed"},
        {"Withdrawn", "Logged only"},         {"", "Logged only"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(normalisePotentialEventCommunicationStatus(QString::fromLatin1(row.chosen)), QString::fromLatin1(row.stored))
            << row.chosen;
    }
}

TEST(DelayLogEdits, theCommunicationStatusLineIsReplacedToItsEndOnly) {
    // The label is found in any case but written back in its standard form. The replacement stops
    // before the line end, so a carriage return survives, and a second label is left alone.
    // Without a label nothing is appended, and blank details are not trimmed.
    const struct {
        const char* name;
        const char* details;
        const char* replaced;
    } cases[] = {
        {"label in another case on the second line", "Crane failed.\ncommunication STATUS: Logged only\r\nNext line",
         "Crane failed.\nCommunication status: Sent to client\r\nNext line"},
        {"first of two labels", "Communication status: Logged only\nCommunication status: Closed",
         "Communication status: Sent to client\nCommunication status: Closed"},
        {"no label", "Crane failed on Tuesday.", "Crane failed on Tuesday."},
        {"blank details", "   ", "   "},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(replaceCommunicationStatus(QString::fromLatin1(row.details), QStringLiteral("Sent to client")),
                  QString::fromLatin1(row.replaced))
            << row.name;
    }
}

TEST(DelayLogEdits, amountsReadAsGbpWithGroupsAndTwoDecimals) {
    // Zero still shows two decimals, and a minus sign stands after the currency code, not before
    // it.
    EXPECT_EQ(delayMoneyText(0), QStringLiteral("GBP 0.00"));
    EXPECT_EQ(delayMoneyText(1234567.5), QStringLiteral("GBP 1,234,567.50"));
    EXPECT_EQ(delayMoneyText(-250.5), QStringLiteral("GBP -250.50"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
