/*
 * Checks the rules behind the lead register: which message the add form shows, how a typed value
 * is read, which dated entries a lead's history lists, how an owner is named, and when a tender
 * date is past. The functions under test work only on the values passed in, with "today" as an
 * argument, so the results do not depend on the day of the run. The history draws on two sources,
 * the journal and the status maps, and uses the maps only if the journal has no entries for the
 * lead.
 */
#include "features/preconstruction/domain/lead_register_rules.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::preconstruction;

namespace {
namespace CORVANE_UNIT_ID {

DateTime registerAt(const char* text) { return DateTime::parse(QString::fromLatin1(text)).value(); }

// The order is name, location, client, owner, note, value. Several inputs also break a later rule,
// so a changed order shows up as a different message. For example, "no owner, no note" must still
// ask for the owner.
TEST(LeadRegisterRulesTest, theAddChecksRunInOrderAndOnlyTheFirstFailureIsShown) {
    // A valid input that the others copy and then spoil. The value is left empty because it is the
    // one field that may be blank.
    const AddLeadInput full{QStringLiteral("Canal Offices"), QStringLiteral("Leeds"), QStringLiteral("Aire Estates"), true,
                            QStringLiteral("Awaiting scope"), QString()};
    struct Case {
        const char* what;
        AddLeadInput input;
        const char* message;
    };
    AddLeadInput blankName = full;
    blankName.name = QStringLiteral("   ");
    AddLeadInput blankLocation = full;
    // Location and client are both empty here, so the result also shows that location is checked
    // before client.
    blankLocation.location.clear();
    blankLocation.client.clear();
    AddLeadInput blankClient = full;
    blankClient.client = QStringLiteral(" ");
    blankClient.ownerChosen = false;
    AddLeadInput noOwner = full;
    noOwner.ownerChosen = false;
    noOwner.statusNote.clear();
    AddLeadInput noNote = full;
    noNote.statusNote = QStringLiteral("\n ");
    noNote.value = QStringLiteral("-5");
    AddLeadInput badValue = full;
    badValue.value = QStringLiteral("-5");
    AddLeadInput words = full;
    words.value = QStringLiteral("about a million");
    AddLeadInput pounds = full;
    pounds.value = QStringLiteral("\u00a31,250,000");
    // An empty message means that the input may be saved. Text consisting of spaces or line breaks
    // counts as missing, so the note "\n " is refused.
    const Case cases[] = {
        {"all empty", AddLeadInput{}, "Enter the project / opportunity name."},
        {"blank name", blankName, "Enter the project / opportunity name."},
        {"location and client blank", blankLocation, "Enter the location or area."},
        {"client blank, no owner", blankClient, "Enter the client / organisation."},
        {"no owner, no note", noOwner, "Select the lead owner."},
        {"no note, bad value", noNote, "Enter a current status note."},
        {"minus five", badValue, "Enter a valid estimated value or leave it blank."},
        {"words", words, "Enter a valid estimated value or leave it blank."},
        {"pounds and commas", pounds, ""},
        {"no value", full, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(addLeadProblem(c.input), QString::fromUtf8(c.message)) << c.what;
    }
}

TEST(LeadRegisterRulesTest, theValueDropsPoundsAndCommasAndRefusesNegativesAndNonNumbers) {
    EXPECT_EQ(parseLeadValue(QStringLiteral("\u00a31,250,000")), 1250000.0);
    // Blank means "no value given" and reads as 0, while an empty result means the text was
    // refused. Callers must keep the two apart, because only the second is an error.
    EXPECT_EQ(parseLeadValue(QStringLiteral("  ")), 0.0);
    EXPECT_EQ(parseLeadValue(QString()), 0.0);
    EXPECT_EQ(parseLeadValue(QStringLiteral("0")), 0.0);
    EXPECT_EQ(parseLeadValue(QStringLiteral("-5")), std::nullopt);
    // "inf" can pass as a number in a floating-point conversion, so a successful conversion alone
    // does not make a usable amount.
    EXPECT_EQ(parseLeadValue(QStringLiteral("inf")), std::nullopt);
    // The whole text has to be a number once pounds and commas are gone; "1.2m" is not cut down to
    // 1.2.
    EXPECT_EQ(parseLeadValue(QStringLiteral("1.2m")), std::nullopt);
}

TEST(LeadRegisterRulesTest, theDatedHistoryIsTheJournalOldestFirstElseTheUnsavedStatusNote) {
    // verifiedAt is set because it is the last resort for dating a status note that has no date of
    // its own.
    IntelligenceOpportunity lead;
    lead.id = QStringLiteral("lead-1");
    lead.verifiedAt = registerAt("2026-04-01T08:00:00Z");
    LeadActionJournalEntry later;
    later.id = QStringLiteral("b");
    later.summary = QStringLiteral("Later");
    later.recordedAt = registerAt("2026-05-03T10:00:00Z");
    LeadActionJournalEntry earlier;
    earlier.id = QStringLiteral("a");
    earlier.summary = QStringLiteral("Earlier");
    earlier.recordedAt = registerAt("2026-05-01T10:00:00Z");
    LeadMaps maps;
    maps.statusNotes.insert(lead.id, QStringLiteral("Awaiting scope"));

    // The journal wins over the note, sorted by time whatever its stored order.
    const QList<LeadActionJournalEntry> journalled = datedLeadHistory(lead, maps, LeadJournal{{lead.id, {later, earlier}}});
    ASSERT_EQ(journalled.size(), 2);
    EXPECT_EQ(journalled.at(0).id, QStringLiteral("a"));
    EXPECT_EQ(journalled.at(1).id, QStringLiteral("b"));

    // Only the note: one unsaved entry, dated at the lead's verification without a note date.
    QList<LeadActionJournalEntry> fromNote = datedLeadHistory(lead, maps, LeadJournal{{lead.id, {}}});
    ASSERT_EQ(fromNote.size(), 1);
    EXPECT_EQ(fromNote.at(0).id, QStringLiteral("initial-lead-1"));
    EXPECT_EQ(fromNote.at(0).summary, QStringLiteral("Awaiting scope"));
    EXPECT_EQ(fromNote.at(0).recordedAt, lead.verifiedAt);
    EXPECT_FALSE(fromNote.at(0).contacted);
    EXPECT_EQ(fromNote.at(0).nextFollowUpAt, std::nullopt);

    // A recorded status date takes precedence over the verification date, and the follow-up from
    // the maps is carried into the entry.
    maps.statusDates.insert(lead.id, registerAt("2026-05-05T11:00:00Z"));
    maps.nextFollowUps.insert(lead.id, registerAt("2026-05-20T00:00:00Z"));
    fromNote = datedLeadHistory(lead, maps, {});
    ASSERT_EQ(fromNote.size(), 1);
    EXPECT_EQ(fromNote.at(0).recordedAt, registerAt("2026-05-05T11:00:00Z"));
    EXPECT_EQ(fromNote.at(0).nextFollowUpAt, registerAt("2026-05-20T00:00:00Z"));

    maps.statusNotes.insert(lead.id, QStringLiteral("   "));
    EXPECT_TRUE(datedLeadHistory(lead, maps, {}).isEmpty()) << "a blank note is no entry";
    EXPECT_TRUE(datedLeadHistory(lead, LeadMaps{}, {}).isEmpty());
}

TEST(LeadRegisterRulesTest, aPlaceholderUserNameIsReplacedByTheAddressInItsLabel) {
    // Labels join the name and the address with this separator, and the address is taken from the
    // part after it.
    const QString dot = QStringLiteral(" \u00b7 ");
    EXPECT_EQ(leadOwnerDisplayName(QStringLiteral("User 1a2b3c4d"), QStringLiteral("User 1a2b3c4d") + dot + QStringLiteral("me@example.com")),
              QStringLiteral("me@example.com"));
    // With no address in the label there is nothing better to show, so the placeholder stays.
    EXPECT_EQ(leadOwnerDisplayName(QStringLiteral("User 1a2b3c4d"), QStringLiteral("User 1a2b3c4d")), QStringLiteral("User 1a2b3c4d"));
    EXPECT_EQ(leadOwnerDisplayName(QStringLiteral("Erin Vale"), QStringLiteral("Erin Vale") + dot + QStringLiteral("erin@example.com")),
              QStringLiteral("Erin Vale"));
    // "Username" also begins with "User", but the placeholder test includes the space after it, so
    // this real name is kept.
    EXPECT_EQ(leadOwnerDisplayName(QStringLiteral("Username Smith"), QStringLiteral("Username Smith") + dot + QStringLiteral("u@example.com")),
              QStringLiteral("Username Smith"))
        << "only the placeholder form \"User \"";
}

TEST(LeadRegisterRulesTest, countsAndPastTenderDates) {
    EXPECT_EQ(leadJournalCountText(0), QStringLiteral("0 entries"));
    EXPECT_EQ(leadJournalCountText(1), QStringLiteral("1 entry"));
    EXPECT_EQ(leadJournalCountText(2), QStringLiteral("2 entries"));
    // The zone decides which calendar day an instant falls on, so it is set before the dates are
    // made.
    const corvane::testing::ZoneScope london("Europe/London");
    const QDate today(2026, 5, 10);
    // Days are compared, not times: a tender due today is not yet past, even though midnight today
    // has gone by.
    EXPECT_TRUE(leadTenderDateIsPast(DateTime::fromDate(QDate(2026, 5, 9)), today));
    EXPECT_FALSE(leadTenderDateIsPast(DateTime::fromDate(today), today));
    // 23:30 UTC on the 9th is already the 10th in London's summer time.
    EXPECT_FALSE(leadTenderDateIsPast(registerAt("2026-05-09T23:30:00Z"), today));
    // A lead without a tender date cannot be late.
    EXPECT_FALSE(leadTenderDateIsPast(std::nullopt, today));
}

} // namespace CORVANE_UNIT_ID
} // namespace
