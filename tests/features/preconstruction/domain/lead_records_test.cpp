// Leads as the dashboard reads them, the contact marker inside journal summaries, and the
// device's copies of the lead journal and owner names.
#include "features/preconstruction/domain/contact_marker.h"
#include "features/preconstruction/domain/lead_journal_store_format.h"
#include "features/preconstruction/domain/potential_lead_summary.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::preconstruction;

namespace {
namespace CORVANE_UNIT_ID {

// The text must be a valid date, since the result is dereferenced without a check.
DateTime leadTime(const char* text) { return *DateTime::parse(QString::fromLatin1(text)); }

// The marker sits on its own line after the summary, and splitting has to undo exactly what adding
// did. The name is trimmed before encoding, so the spaces around "Ann Hill" do not come back. A
// blank or absent name adds no marker, and reading then reports no contact.
TEST(ContactMarker, aTrimmedNameRidesInUrlSafeBase64AndComesBackOut) {
    // "Zoë Ó" takes seven bytes in UTF-8, which gives twelve characters with two padding signs.
    // Its encoded form contains an underscore where ordinary base64 has a slash, so a decoder for
    // the ordinary alphabet would not do.
    struct Case {
        const char* name;
        const char* stored;
    } cases[] = {
        {"  Ann Hill  ", "Call back\n[[corvane-contact:QW5uIEhpbGw=]]"},
        {"Zoë Ó", "Call back\n[[corvane-contact:Wm_DqyDDkw==]]"},
        {"   ", "Call back"},
        {nullptr, "Call back"},
    };
    for (const Case& c : cases) {
        const std::optional<QString> name = c.name ? std::optional<QString>(QString::fromUtf8(c.name)) : std::nullopt;
        const QString stored = withContactMarker(QStringLiteral("Call back"), name);
        EXPECT_EQ(stored, QString::fromUtf8(c.stored)) << (c.name ? c.name : "none");
        const MarkedSummary read = splitContactMarker(stored);
        EXPECT_EQ(read.summary, QStringLiteral("Call back"));
        const QString trimmed = name.value_or(QString()).trimmed();
        EXPECT_EQ(read.contactName, trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed));
    }
}

TEST(ContactMarker, aMarkerThatCannotBeReadStaysInTheText) {
    // Each text breaks one condition: the payload is not base64, the closing brackets are absent,
    // the marker does not start a new line, or the payload is empty. The last one is well-formed
    // base64 and is still refused, so decoding alone is not enough. In each case the text stays
    // whole, so nothing a user typed is lost.
    for (const char* text : {"Call\n[[corvane-contact:@@not base64@@]]", "Call\n[[corvane-contact:QW5u",
                             "Call [[corvane-contact:QW5u]]", "Call\n[[corvane-contact:]]", "Call\n[[corvane-contact:_w==]]"}) {
        const MarkedSummary read = splitContactMarker(QString::fromUtf8(text));
        EXPECT_EQ(read.summary, QString::fromUtf8(text)) << text;
        EXPECT_FALSE(read.contactName) << text;
    }
    // Only the last marker is the contact.
    const MarkedSummary twice = splitContactMarker(QStringLiteral("A\n[[corvane-contact:QW5u]]\n[[corvane-contact:Qm9i]]"));
    // Just one marker is removed per read. The earlier one remains as ordinary text in the
    // summary, even though it would be readable by itself.
    EXPECT_EQ(twice.summary, QStringLiteral("A\n[[corvane-contact:QW5u]]"));
    EXPECT_EQ(twice.contactName, std::optional<QString>(QStringLiteral("Bob")));
}

TEST(LeadJournalEntry, anActivityRowSplitsItsMarkerAndFallsBackOnMissingValues) {
    const DateTime now = leadTime("2026-05-01T10:00:00Z");
    // The marker is split off and the summary trimmed, so neither the leading space nor the
    // encoded name reaches the reader. The activity type "contact" is what sets contacted, while
    // created_at and due_at become the recorded and follow-up times.
    const LeadActionJournalEntry contact = LeadActionJournalEntry::fromActivityRow(
        Json{{"id", "a1"}, {"activity_type", "contact"}, {"summary", " Met on site\n[[corvane-contact:QW5u]]"},
             {"due_at", "2026-05-08T09:00:00+00:00"}, {"created_at", "2026-05-01T08:00:00+00:00"}},
        now);
    EXPECT_EQ(contact.summary, QStringLiteral("Met on site"));
    EXPECT_EQ(contact.contactName, std::optional<QString>(QStringLiteral("Ann")));
    EXPECT_TRUE(contact.contacted);
    // Offsets "+00:00" and "Z" name the same instant, so the two spellings compare equal.
    EXPECT_EQ(contact.recordedAt, leadTime("2026-05-01T08:00:00Z"));
    EXPECT_EQ(contact.nextFollowUpAt, std::optional<DateTime>(leadTime("2026-05-08T09:00:00Z")));

    // A summary of spaces gets the standard text, and a row without created_at is dated with the
    // time passed in. A missing due date stays empty, because a made-up one would look like a
    // planned follow-up.
    const LeadActionJournalEntry blank =
        LeadActionJournalEntry::fromActivityRow(Json{{"id", "a2"}, {"activity_type", "status_update"}, {"summary", "  "}}, now);
    EXPECT_EQ(blank.summary, QStringLiteral("Lead action updated"));
    EXPECT_FALSE(blank.contacted);
    EXPECT_EQ(blank.recordedAt, now);
    EXPECT_FALSE(blank.nextFollowUpAt);
}

TEST(PotentialLead, aRowReadsWithDefaultsAndItsContactRoute) {
    // The route joins the parts that hold text with a middle dot. The blank phone in the third row
    // is left out together with its separator, so "Ann" is followed directly by the e-mail.
    struct Case {
        Json row;
        const char* route;
    } cases[] = {
        {Json{{"id", "l1"}}, "Contact route to confirm"},
        {Json{{"id", "l2"}, {"lead_contact_phone", " 0161 555 "}}, "0161 555"},
        {Json{{"id", "l3"}, {"lead_contact_name", "Ann"}, {"lead_contact_phone", " "}, {"lead_contact_email", "ann@hill.example"}},
         "Ann · ann@hill.example"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PotentialLeadSummary::fromRow(c.row, std::nullopt).contactRoute, QString::fromUtf8(c.route));
    }
    // A row with only an id must read without throwing, since a list should still show a lead with
    // little recorded about it.
    const PotentialLeadSummary bare = PotentialLeadSummary::fromRow(Json{{"id", "l1"}}, std::nullopt);
    EXPECT_EQ(bare.name, QStringLiteral("Untitled lead"));
    EXPECT_EQ(bare.client, QStringLiteral("Client to be confirmed"));
    EXPECT_EQ(bare.stage, QStringLiteral("discovered"));
    EXPECT_EQ(bare.origin, QStringLiteral("ai_discovered"));
    EXPECT_EQ(bare.workstream, QStringLiteral("Unclassified"));
    EXPECT_EQ(bare.region, QStringLiteral("Unclassified"));
    EXPECT_EQ(bare.estimatedValue, 0);
    // Missing values have defaults, but a value of the wrong type is an error: "lots" is not
    // quietly read as 0.
    EXPECT_THROW(PotentialLeadSummary::fromRow(Json{{"estimated_value", "lots"}}, std::nullopt), std::runtime_error);
}

TEST(PotentialLead, withOwnerNameAndWithLatestActionReturnChangedCopies) {
    PotentialLeadSummary lead = PotentialLeadSummary::fromRow(Json{{"id", "l1"}}, QStringLiteral("Ann"));
    struct Case {
        const char* name;
        std::optional<QString> owner;
    } cases[] = {
        {"Ann", QStringLiteral("Ann")},
        {"  Ann  ", QStringLiteral("Ann")},
        {"   ", QStringLiteral("Ann")},
        {" Bob ", QStringLiteral("Bob")},
    };
    // Names are trimmed, and a blank name leaves the owner as it was, so this call cannot be used
    // to remove an owner.
    for (const Case& c : cases) {
        const PotentialLeadSummary changed = lead.withOwnerName(QString::fromLatin1(c.name));
        EXPECT_EQ(changed.ownerName, c.owner) << c.name;
        // Putting the old owner back into the copy and comparing the whole object shows that no
        // other field changed, including fields added to the type later, provided its comparison
        // covers them.
        PotentialLeadSummary rest = changed;
        rest.ownerName = lead.ownerName;
        EXPECT_EQ(rest, lead) << c.name;
    }

    // Old values are filled in first so that the checks below can tell a cleared field from one
    // that was never set.
    lead.latestActionSummary = QStringLiteral("Old");
    lead.latestActionContactName = QStringLiteral("Old contact");
    lead.nextFollowUpAt = leadTime("2026-01-01T09:00:00Z");
    // No latest action means no change: the stored action, contact and follow-up stay.
    EXPECT_EQ(lead.withLatestAction(std::nullopt), lead);
    LeadActionJournalEntry entry;
    entry.summary = QStringLiteral("Sent the pack");
    entry.recordedAt = leadTime("2026-05-01T09:00:00Z");
    // The entry replaces the latest action as a whole. It has no contact and no follow-up, so the
    // old ones are cleared; keeping them would attach "Old contact" to an action that person had
    // no part in.
    const PotentialLeadSummary latest = lead.withLatestAction(entry);
    EXPECT_EQ(latest.latestActionSummary, std::optional<QString>(QStringLiteral("Sent the pack")));
    EXPECT_FALSE(latest.latestActionContactName);
    EXPECT_EQ(latest.latestActionAt, std::optional<DateTime>(entry.recordedAt));
    EXPECT_FALSE(latest.nextFollowUpAt);
    EXPECT_EQ(latest.ownerName, lead.ownerName);
}

TEST(DeviceLeadJournal, unreadableContentLoadsEmptyAndGoodContentRoundTrips) {
    const DateTime now = leadTime("2026-05-01T10:00:00Z");
    struct Case {
        const char* name;
        const char* text;
    } empties[] = {
        {"missing", nullptr},
        {"blank", "  "},
        {"malformed", "{\"lead\": ["},
        {"not an object", "[1, 2]"},
        {"a list that is a text", "{\"lead-1\": [{\"id\": \"a\"}], \"lead-2\": \"call back\"}"},
    };
    for (const Case& c : empties) {
        const std::optional<QString> text = c.text ? std::optional<QString>(QString::fromUtf8(c.text)) : std::nullopt;
        EXPECT_TRUE(leadJournalFromText(text, now).isEmpty()) << c.name;
        // The owner map reads the last text differently: it takes plain texts as names, so "call
        // back" would count as an owner. Wrapping the name in QByteArray compares the characters,
        // not the pointers.
        if (QByteArray(c.name) != "a list that is a text") {
            EXPECT_TRUE(leadOwnersFromText(text).isEmpty()) << c.name;
        }
    }

    // The number 7 in the list is skipped, leaving two entries. The first lacks an id and a time
    // and gets the fallback id and the time passed in. Its contacted value is the text "yes",
    // which does not count as true, and its blank contact name reads as none.
    const LeadJournal read = leadJournalFromText(
        QStringLiteral("{\"lead-1\": [7, {\"summary\": \"Called\", \"contacted\": \"yes\", \"contact_name\": \"  \"},"
                       " {\"id\": \"a2\", \"recorded_at\": \"2026-04-30T09:00:00.000Z\", \"contacted\": true,"
                       " \"contact_name\": \" Ann \", \"next_follow_up_at\": \"2026-05-07T09:00:00.000Z\"}],"
                       " \"lead-2\": null}"),
        now);
    ASSERT_EQ(read.value(QStringLiteral("lead-1")).size(), 2);
    const LeadActionJournalEntry first = read.value(QStringLiteral("lead-1"))[0];
    EXPECT_EQ(first.id, QStringLiteral("local-journal-entry"));
    EXPECT_EQ(first.summary, QStringLiteral("Called"));
    EXPECT_EQ(first.recordedAt, now);
    EXPECT_FALSE(first.contacted);
    EXPECT_FALSE(first.contactName);
    const LeadActionJournalEntry second = read.value(QStringLiteral("lead-1"))[1];
    EXPECT_EQ(second.summary, QStringLiteral("Lead action updated"));
    EXPECT_TRUE(second.contacted);
    EXPECT_EQ(second.contactName, std::optional<QString>(QStringLiteral("Ann")));
    // A null list keeps its lead as a key with no entries, unlike a text in the same place, which
    // empties the whole journal.
    EXPECT_TRUE(read.contains(QStringLiteral("lead-2")));
    EXPECT_TRUE(read.value(QStringLiteral("lead-2")).isEmpty());

    // The fallbacks were filled in on the first read and are written out with the rest, so a
    // second read gives an equal journal.
    EXPECT_EQ(leadJournalFromText(leadJournalToText(read), now), read);

    // Names are trimmed, blank and null ones are dropped, and the number 7 is kept as the text
    // "7". Owners are thus read more leniently than journal lists.
    const LeadOwnerAssignments owners =
        leadOwnersFromText(QStringLiteral("{\"l1\": \" Ann \", \"l2\": \"  \", \"l3\": null, \"l4\": 7}"));
    EXPECT_EQ(owners, (LeadOwnerAssignments{{QStringLiteral("l1"), QStringLiteral("Ann")}, {QStringLiteral("l4"), QStringLiteral("7")}}));
    EXPECT_EQ(leadOwnersFromText(leadOwnersToText(owners)), owners);
}

TEST(DeviceLeadJournal, aBackendJournalReplacesTheDeviceListButKeepsEntriesMadeOnlyHere) {
    const auto entry = [](const char* id, const char* summary) {
        LeadActionJournalEntry e;
        e.id = QString::fromLatin1(id);
        e.summary = QString::fromLatin1(summary);
        e.recordedAt = leadTime("2026-05-01T10:00:00Z");
        return e;
    };
    // The ids starting with "local-" mark entries made on the device. "b-old" is an earlier
    // backend copy, so it has to go once the backend sends its own list; keeping it would show
    // outdated entries.
    const LeadJournal device = {
        {QStringLiteral("l1"), {entry("b-old", "backend copy"), entry("local-171", "offline note"),
                                entry("local-status-172", "offline status")}},
        {QStringLiteral("l2"), {entry("local-173", "kept as it is")}},
    };
    const LeadJournal backend = {
        {QStringLiteral("l1"), {entry("b1", "from backend"), entry("b2", "also from backend")}},
        {QStringLiteral("l2"), {}},
        {QStringLiteral("l3"), {entry("b3", "new lead")}},
    };
    // Backend entries come first and the device's own follow. An empty backend list, as for l2,
    // does not wipe what the device holds, and l3 is added although the device did not know it.
    const MergedLeadJournal merged = mergeBackendLeadJournals(device, backend);
    EXPECT_TRUE(merged.changed);
    QStringList l1;
    for (const LeadActionJournalEntry& e : merged.journal.value(QStringLiteral("l1"))) {
        l1 << e.id;
    }
    EXPECT_EQ(l1, (QStringList{QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("local-171"),
                               QStringLiteral("local-status-172")}));
    EXPECT_EQ(merged.journal.value(QStringLiteral("l2")), device.value(QStringLiteral("l2")));
    EXPECT_EQ(merged.journal.value(QStringLiteral("l3")).size(), 1);

    // An empty backend list alone must report no change, so a caller can tell that the journal
    // equals what it already had.
    const MergedLeadJournal nothing = mergeBackendLeadJournals(device, {{QStringLiteral("l1"), {}}});
    EXPECT_FALSE(nothing.changed);
    EXPECT_EQ(nothing.journal, device);
}

TEST(DeviceLeadJournal, backendOwnersNameTheirLeadsAndTheRestOfTheDeviceMapStays) {
    const LeadOwnerAssignments device = {{QStringLiteral("l1"), QStringLiteral("Old name")},
                                         {QStringLiteral("l9"), QStringLiteral("Kept")}};
    // Three outcomes in one list: m1 is a known member, "gone" is not among the members, and l3
    // has no owner. Only the first yields a name, so l2 and l3 get no entry.
    const Json leads = Json::array({Json{{"id", "l1"}, {"owner_member_id", "m1"}}, Json{{"id", "l2"}, {"owner_member_id", "gone"}},
                                    Json{{"id", "l3"}, {"owner_member_id", nullptr}}});
    const MergedLeadOwners merged = mergeBackendLeadOwners(device, leads, {{QStringLiteral("m1"), QStringLiteral("Ann Hill")}});
    EXPECT_TRUE(merged.changed);
    EXPECT_EQ(merged.owners, (LeadOwnerAssignments{{QStringLiteral("l1"), QStringLiteral("Ann Hill")},
                                                   {QStringLiteral("l9"), QStringLiteral("Kept")}}));
    // Without member names no id can be resolved, so the device keeps "Old name" for l1 and
    // nothing is reported as changed.
    EXPECT_FALSE(mergeBackendLeadOwners(device, leads, {}).changed);
}

} // namespace CORVANE_UNIT_ID
} // namespace
