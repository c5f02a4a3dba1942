/*
 * Checks how a database row becomes a lead, and how status, temperature, register order, search
 * text, duration and dossier are worked out from it. Reading a row yields a ManualLead with the
 * lead, its metadata and an optional status note, and applyTo carries details such as the note
 * into a LeadMaps under the lead's id. The functions under test look recorded details up in those
 * maps, and some also take a journal and a fixed time through LeadContext. A test must therefore
 * fill the maps under the id of the lead it passes, or it only sees the fallback values.
 */
#include "features/preconstruction/domain/lead_record.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvane;
using namespace corvane::preconstruction;

namespace {
namespace CORVANE_UNIT_ID {

// The text has to parse: value() throws on an empty result, so a mistyped literal stops the test
// instead of comparing against a wrong date.
DateTime leadAt(const char* text) { return DateTime::parse(QString::fromLatin1(text)).value(); }

Json leadRow(const char* text) { return json::parse(QString::fromUtf8(text)); }

// Fixed clock for the tests that set none of their own. It is local time and is built during
// static initialisation, before a test body can switch zones with ZoneScope, so tests that depend
// on zone rules build their own times.
const DateTime leadNow = DateTime::fromQDateTime(QDateTime(QDate(2026, 5, 1), QTime(9, 0)));

// Starts from an empty row, so the lead carries the reader's defaults, including the start 180
// days after leadNow and a fit score of 75. Tests then change only the fields they are about. The
// id must match the key used in LeadMaps for recorded details to be found.
IntelligenceOpportunity plainRecordLead(const char* id, const char* name) {
    IntelligenceOpportunity lead = manualLeadFromDatabase(leadRow("{}"), leadNow).lead;
    lead.id = QString::fromLatin1(id);
    lead.canonicalName = QString::fromLatin1(name);
    return lead;
}

TEST(LeadRecordTest, rowWithOnlyAnIdTakesEveryDefault) {
    // The stage is given on purpose: "won" is not taken over from a row, so it has to end up as
    // discovered just like a missing stage.
    const ManualLead read = manualLeadFromDatabase(leadRow(R"({"id":"l1","stage":"won"})"), leadNow);
    const IntelligenceOpportunity& lead = read.lead;
    EXPECT_EQ(QStringList({lead.canonicalName, lead.sector, lead.projectType, lead.region, lead.address}),
              QStringList({"Untitled lead", "Unclassified", "To be confirmed", "Unclassified", "Location to be confirmed"}));
    EXPECT_EQ(lead.estimatedValue, 0);
    EXPECT_EQ(lead.stage, OpportunityStage::discovered);
    // 1 May plus 180 days is 28 October. The hour stays at 9:00 because the offset is counted in
    // calendar days.
    EXPECT_EQ(lead.expectedStart, DateTime::fromQDateTime(QDateTime(QDate(2026, 10, 28), QTime(9, 0))));
    EXPECT_EQ(lead.fitBreakdown.score(), 75);
    EXPECT_TRUE(lead.isManual());
    EXPECT_EQ(read.metadata.clientName, "Client not recorded");
    // The placeholder client also becomes the lead's single relationship signal, so a lead read
    // from a bare row never starts with an empty signal list.
    EXPECT_EQ(lead.relationshipSignals, QList<RelationshipSignal>{{QStringLiteral("Client not recorded")}});
    EXPECT_EQ(read.statusNote, std::nullopt);

    LeadMaps maps;
    // The row has no note, so applying it leaves the status note unset and the status below falls
    // back to the text for a lead that was not contacted.
    read.applyTo(maps);
    const LeadJournal journal;
    EXPECT_EQ(leadCurrentStatus(lead, {maps, journal, leadNow}), "Not contacted · qualification required");
    // Tender date 84 days before a start 180 days ahead: 96 days out.
    EXPECT_EQ(leadTemperature(lead, {maps, journal, leadNow}), "Warm");
}

TEST(LeadRecordTest, stagesAndStatusNotes) {
    // A stage that is not accepted from the database reads as discovered rather than throwing, so
    // one odd row cannot stop a register from loading.
    for (const char* stage : {"won", "submitted", "tendering", "PURSUING"}) {
        EXPECT_EQ(opportunityStageFromDatabase(QString::fromLatin1(stage)), OpportunityStage::discovered) << stage;
    }
    EXPECT_EQ(opportunityStageFromDatabase(QStringLiteral("qualified")), OpportunityStage::qualified);

    LeadMaps maps;
    // next_action is trimmed before it is stored, and updated_at supplies the date shown under the
    // note in the status text further down.
    manualLeadFromDatabase(leadRow(R"({"id":"l","next_action":" Call back ","updated_at":"2026-04-02T10:00:00"})"), leadNow)
        .applyTo(maps);
    EXPECT_EQ(maps.statusNotes.value("l"), "Call back");
    // A next_action of spaces counts as missing, so lead_notes takes its place. The same trimmed
    // text also becomes the lead's summary.
    const ManualLead notesOnly =
        manualLeadFromDatabase(leadRow(R"({"id":"l","next_action":"  ","lead_notes":" Site walk done "})"), leadNow);
    EXPECT_EQ(notesOnly.statusNote, "Site walk done");
    EXPECT_EQ(notesOnly.lead.summary, "Site walk done");
    // Applied to the maps that already hold "Call back". A row with two empty notes must not erase
    // an earlier note, and the date stored with it survives as well, as the status text shows.
    manualLeadFromDatabase(leadRow(R"({"id":"l","next_action":"","lead_notes":""})"), leadNow).applyTo(maps);
    EXPECT_EQ(maps.statusNotes.value("l"), "Call back"); // no note keeps the older one
    const LeadJournal journal;
    EXPECT_EQ(leadCurrentStatus(plainRecordLead("l", "x"), {maps, journal, leadNow}), "Call back\nUpdated 2 Apr 2026");

    // A number sent as text is refused, not converted, even though "12" would parse. Callers have
    // to expect an exception from a row with a wrongly typed value.
    EXPECT_THROW(manualLeadFromDatabase(leadRow(R"({"id":"l","estimated_value":"12"})"), leadNow), std::runtime_error);
}

TEST(LeadRecordTest, temperatureRulesInOrder) {
    // Must come before the dates below are built, because they are local times and would otherwise
    // follow the zone of the machine.
    const corvane::testing::ZoneScope london("Europe/London");
    // The clock stands at 15:00 while the case dates fall on midnight. A contact 30 days ago is
    // thus 30 days and 15 hours old and still counts as hot, so the limit goes by whole days and
    // not by exact hours.
    const DateTime now = DateTime::fromQDateTime(QDateTime(QDate(2026, 5, 1), QTime(15, 0)));
    const DateTime today = DateTime::fromDate(QDate(2026, 5, 1));
    const auto days = [&](int n) { return DateTime::fromQDateTime(today.toQDateTime().addDays(n)); };
    const struct {
        const char* name;
        std::optional<DateTime> receipt;
        // With 40 days the last check is too old to lift the temperature, which lets the other
        // dates decide alone. Only the "recent check" case uses 10 days, and that turns the same
        // 121-day receipt from Cold to Warm.
        int verifiedDaysAgo;
        std::optional<DateTime> lastContact;
        std::optional<DateTime> followUp;
        const char* expected;
    } cases[] = {
        {"receipt yesterday", days(-1), 40, {}, {}, "Hot"},
        {"61 days, old check", days(61), 40, {}, {}, "Warm"},
        {"121 days, old check", days(121), 40, {}, {}, "Cold"},
        {"121 days, recent check", days(121), 10, {}, {}, "Warm"},
        {"contact 30 days ago", days(200), 40, days(-30), {}, "Hot"},
        {"contact 31 days ago", days(200), 40, days(-31), {}, "Cold"},
        {"overdue follow-up", days(200), 40, {}, days(-20), "Hot"},
        {"follow-up in 15 days", days(200), 40, {}, days(15), "Cold"},
    };
    // The contact and follow-up cases keep the receipt 200 days away, which is Cold by itself, so
    // a Hot result can only come from the date under test. The pair at 30 and 31 days pins the
    // contact limit from both sides.
    for (const auto& c : cases) {
        IntelligenceOpportunity lead = plainRecordLead("l", "x");
        lead.verifiedAt = now.addSeconds(-qint64(c.verifiedDaysAgo) * 86400);
        LeadMaps maps;
        LeadMetadata details;
        details.expectedTenderAt = c.receipt;
        maps.metadataById.insert("l", details);
        if (c.lastContact) maps.lastContacts.insert("l", *c.lastContact);
        if (c.followUp) maps.nextFollowUps.insert("l", *c.followUp);
        const LeadJournal journal;
        EXPECT_EQ(leadTemperature(lead, {maps, journal, now}), c.expected) << c.name;
    }
}

TEST(LeadRecordTest, registerOrderAndSearch) {
    LeadMaps maps;
    const IntelligenceOpportunity alpha = plainRecordLead("a", "alpha");
    const IntelligenceOpportunity beta = plainRecordLead("b", "Beta");
    const IntelligenceOpportunity dated = plainRecordLead("c", "zeta");
    LeadMetadata details;
    // Only this lead has a receipt date. It sorts ahead of the undated ones although the date is
    // years away and its name, "zeta", would come last.
    details.expectedTenderAt = leadAt("2030-01-01T00:00:00");
    maps.metadataById.insert("c", details);
    // Without receipt dates the names decide, ignoring case. A plain character comparison would
    // put "Beta" first, since capital letters sort before small ones.
    EXPECT_LT(compareLeadsByTenderReceipt(alpha, beta, maps), 0);
    EXPECT_GT(compareLeadsByTenderReceipt(beta, alpha, maps), 0);
    EXPECT_LT(compareLeadsByTenderReceipt(dated, alpha, maps), 0);
    // A lead compared with itself has to give 0, otherwise sorting with this function would not
    // have a consistent order.
    EXPECT_EQ(compareLeadsByTenderReceipt(alpha, alpha, maps), 0);

    maps.ownerNames.insert("a", QStringLiteral("Rowan Tate"));
    IntelligenceOpportunity valued = alpha;
    valued.estimatedValue = 1250000;
    const LeadJournal journal;
    // The context refers to the maps and does not copy them: the contact inserted further down
    // changes the search text made from this same object. The maps must therefore outlive the
    // context.
    const LeadContext context{maps, journal, leadNow};
    const QString text = leadSearchText(valued, context);
    EXPECT_TRUE(text.contains("rowan tate")) << text.toStdString();
    // The amount has to appear as plain digits. A short floating-point format such as 1.25e+06
    // would make a search for the full number fail.
    EXPECT_TRUE(text.contains("1250000"));
    EXPECT_TRUE(leadSearchText(beta, context).contains("unassigned"));
    // A contact dated now makes the lead hot, which shows that the search text includes the
    // computed temperature and not just stored fields.
    maps.lastContacts.insert("b", leadNow);
    EXPECT_TRUE(leadSearchText(beta, context).contains("hot"));
    EXPECT_FALSE(leadSearchText(dated, context).contains("hot"));
}

TEST(LeadRecordTest, indicativeDurations) {
    // A rollout or seasonal type decides before the value does, whatever its letter case: the
    // 5,000,000 rollout gets 12 weeks, not 32. For other types the values sit on or just below a
    // step, so 2,000,000 gives 24 weeks and 1,999,999 gives 18.
    const struct {
        const char* type;
        double value;
        int weeks;
    } cases[] = {
        {"Store ROLLOUT", 5'000'000, 12}, {"Seasonal works", 9'000'000, 14}, {"Fit out", 3'000'000, 32},
        {"Fit out", 2'000'000, 24},       {"Fit out", 1'999'999, 18},        {"Fit out", 999'999, 12},
    };
    for (const auto& c : cases) {
        IntelligenceOpportunity lead;
        lead.projectType = QString::fromLatin1(c.type);
        lead.estimatedValue = c.value;
        EXPECT_EQ(indicativeLeadDurationWeeks(lead), c.weeks) << c.type << ' ' << c.value;
    }
}

TEST(LeadRecordTest, derivedDossierWithoutDetails) {
    IntelligenceOpportunity lead = plainRecordLead("l", "x");
    // A default row supplies "Client not recorded" as a signal. Clearing it leaves neither
    // metadata nor a signal to name a client, which is what brings up "Client to be confirmed".
    lead.relationshipSignals.clear();
    lead.expectedStart = leadAt("2026-09-01T10:00:00");
    const OpportunityDossier dossier = leadDossier(lead, LeadMaps{});
    EXPECT_EQ(dossier.client, "Client to be confirmed");
    ASSERT_EQ(dossier.contacts.size(), 1);
    EXPECT_EQ(dossier.primaryContact, dossier.contacts.first());
    // With no contact person the client's name stands in, so the dossier still has one contact and
    // the primary contact is never blank.
    EXPECT_EQ(dossier.primaryContact.name, "Client to be confirmed");
    EXPECT_EQ(dossier.primaryContact.role, "Company contact route");
    EXPECT_EQ(dossier.primaryContact.contactRoute, "Organisation route recorded");
    // 84 days before 1 September is 9 June, at the same hour.
    EXPECT_EQ(dossier.anticipatedTenderDate, leadAt("2026-06-09T10:00:00"));
    EXPECT_EQ(dossier.winProbability, 75);
    EXPECT_EQ(leadClient(lead, LeadMaps{}), "Client to be confirmed");
}

TEST(LeadRecordTest, derivedDossierFromRecordedDetails) {
    // Blank text counts as missing for each detail separately. A contact of spaces falls back to
    // the client's name and the company role but keeps the phone as its route, while a blank
    // e-mail leaves no route at all.
    const struct {
        const char* name;
        std::optional<QString> contact;
        std::optional<QString> phone;
        std::optional<QString> email;
        const char* contactName;
        const char* role;
        const char* route;
    } cases[] = {
        {"spaces-only contact", QStringLiteral("   "), QStringLiteral("0161 200"), std::nullopt, "Acme Estates",
         "Company contact route", "0161 200"},
        {"phone and e-mail", QStringLiteral(" Jo "), QStringLiteral("0161 200"), QStringLiteral("jo@acme.test"), "Jo",
         "Client contact", "0161 200 · jo@acme.test"},
        {"blank e-mail only", std::nullopt, std::nullopt, QStringLiteral(" "), "Acme Estates", "Company contact route",
         "Organisation route recorded"},
    };
    for (const auto& c : cases) {
        LeadMaps maps;
        LeadMetadata details;
        details.clientName = QStringLiteral("Acme Estates");
        details.contactName = c.contact;
        details.contactPhone = c.phone;
        details.contactEmail = c.email;
        maps.metadataById.insert("l", details);
        const OpportunityDossier dossier = leadDossier(plainRecordLead("l", "x"), maps);
        EXPECT_EQ(dossier.client, "Acme Estates") << c.name;
        EXPECT_EQ(dossier.primaryContact.name, c.contactName) << c.name;
        EXPECT_EQ(dossier.primaryContact.role, c.role) << c.name;
        EXPECT_EQ(dossier.primaryContact.contactRoute, c.route) << c.name;
    }
}

TEST(LeadRecordTest, tenderDatesAcrossDaylightSavingAndRecordedDates) {
    const corvane::testing::ZoneScope london("Europe/London");
    IntelligenceOpportunity lead = plainRecordLead("l", "x");
    // The start lies in summer time and the derived date in winter time. Counting 84 calendar days
    // back keeps 9:00, whereas subtracting 84 times 24 hours would give 8:00 on 6 February.
    lead.expectedStart = DateTime::fromQDateTime(QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
    LeadMaps maps;
    maps.metadataById.insert("l", LeadMetadata{});
    EXPECT_EQ(leadTenderDate(lead, maps), DateTime::fromQDateTime(QDateTime(QDate(2026, 2, 6), QTime(9, 0))));
    // The receipt date is reported only when recorded, so metadata without one gives nothing here,
    // while leadTenderDate above still derives a date from the start.
    EXPECT_EQ(leadTenderReceiptDate(lead, maps), std::nullopt);

    LeadMetadata recorded;
    recorded.expectedTenderAt = DateTime::fromDate(QDate(2026, 6, 1)); // after the start: still wins
    maps.metadataById.insert("l", recorded);
    EXPECT_EQ(leadTenderDate(lead, maps), DateTime::fromDate(QDate(2026, 6, 1)));
}

TEST(LeadRecordTest, winProbabilityClampsWhileTheScoreDoesNot) {
    // The score is the plain sum of the six parts, so 25+20+20+15+10+30 gives 120 and -20+5 gives
    // -15. Only the dossier's probability is limited to 0 through 100.
    const struct {
        FitBreakdown breakdown;
        int score;
        int probability;
    } cases[] = {{{25, 20, 20, 15, 10, 30}, 120, 100}, {{-20, 0, 0, 0, 0, 5}, -15, 0}, {{18, 15, 15, 12, 10, 5}, 75, 75}};
    for (const auto& c : cases) {
        IntelligenceOpportunity lead = plainRecordLead("l", "x");
        lead.fitBreakdown = c.breakdown;
        EXPECT_EQ(lead.fitBreakdown.score(), c.score);
        EXPECT_EQ(leadDossier(lead, LeadMaps{}).winProbability, c.probability);
    }
}

TEST(LeadRecordTest, builtInDossiersWinOverRecordedDetails) {
    ASSERT_EQ(intelligencePreviewDossiers().size(), 3);
    const QString id = QString::fromUtf16(previewDossierLeadIdFirst);
    LeadMaps maps;
    LeadMetadata details;
    details.clientName = QStringLiteral("Someone else");
    maps.metadataById.insert(id, details);
    // A derived dossier for a lead whose id matches no built-in one, kept as a contrast: the
    // preview lead must not end up with the same result.
    const OpportunityDossier dossier = leadDossier(plainRecordLead("", "x"), maps);
    IntelligenceOpportunity preview = plainRecordLead("", "x");
    preview.id = id;
    // The built-in dossier is returned unchanged even though metadata with another client is
    // stored under the same id. The fixed probability and contact count below also rule out that
    // both sides are merely empty defaults.
    EXPECT_EQ(leadDossier(preview, maps), intelligencePreviewDossiers().value(id));
    EXPECT_NE(leadDossier(preview, maps), dossier);
    EXPECT_EQ(leadDossier(preview, maps).winProbability, 41);
    EXPECT_EQ(leadDossier(preview, maps).contacts.size(), 3);
    // Without details the receipt date is the built-in dossier's.
    EXPECT_EQ(leadTenderReceiptDate(preview, LeadMaps{}), intelligencePreviewDossiers().value(id).anticipatedTenderDate);
}

} // namespace CORVANE_UNIT_ID
} // namespace
