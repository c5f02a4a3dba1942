/*
 * Checks how the tender form is filled from a lead, and how value texts and lead ids are read. A
 * stored row becomes a ManualLead, applyTo puts its details into a LeadMaps, leadDossier reads the
 * lead together with those maps, and leadTenderPrefill draws on all three. The maps therefore have
 * to be filled before the dossier is built. The current moment is passed in as an argument, so the
 * suggested return date can be compared with a fixed one.
 */
#include "features/preconstruction/domain/lead_tender_rules.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::preconstruction;

namespace {
namespace CORVANE_UNIT_ID {

// The text has to parse: the optional result is unwrapped here with no fallback.
DateTime tenderRulesAt(const char* text) {
    return DateTime::parse(QString::fromLatin1(text)).value();
}

// Takes the row by value so that it can add the id without touching the caller's Json. The id is
// the same for each lead made here and replaces one already in the row.
ManualLead storedLead(Json row) {
    row["id"] = "6f1d2c3b-0000-4000-8000-00000000abcd";
    return manualLeadFromDatabase(row, tenderRulesAt("2026-05-01T09:00:00+01:00"));
}

TEST(LeadTenderRulesTest, theFormStartsFromTheLeadItsDetailsAndItsDossier) {
    const corvane::testing::ZoneScope london("Europe/London");
    const DateTime now = tenderRulesAt("2026-05-01T09:00:00+01:00");

    // A manual lead without a client or a contact: the placeholders as they stand, the contact from the
    // dossier.
    const ManualLead bare = storedLead(Json{{"canonical_name", "Dock Road Depot"},
                                            {"address", "Location to be confirmed"},
                                            {"estimated_value", 0},
                                            {"origin", "manual_client"}});
    // Starts empty, so what the dossier and the form find in it comes from applyTo.
    LeadMaps maps;
    bare.applyTo(maps);
    const OpportunityDossier bareDossier = leadDossier(bare.lead, maps);
    LeadTenderPrefill prefill = leadTenderPrefill(bare.lead, maps, bareDossier, now);
    EXPECT_EQ(prefill.name, QStringLiteral("Dock Road Depot"));
    EXPECT_EQ(prefill.client, QStringLiteral("Client not recorded"));
    EXPECT_EQ(prefill.address, QStringLiteral("Location to be confirmed"));
    EXPECT_EQ(prefill.value, QString()) << "0 is no value";
    EXPECT_EQ(prefill.contactName, bareDossier.primaryContact.name);
    EXPECT_EQ(prefill.contactName, QStringLiteral("Client not recorded"))
        << "a manual lead's primary contact is its client";
    EXPECT_EQ(prefill.notes, QString());
    // The row has no expected_start, so the form's start stays unset instead of defaulting to the
    // current day.
    EXPECT_FALSE(prefill.start);
    // The suggested return is 28 days after now at 17:00 London time: 1 May plus 28 days is 29
    // May.
    EXPECT_EQ(prefill.returnAt, tenderRulesAt("2026-05-29T17:00:00+01:00"));

    // A full lead: its contact, the four note lines in order, the value without decimals or grouping.
    const ManualLead full = storedLead(Json{{"canonical_name", "Canal Basin Offices"},
                                            {"client_name", "Aire Estates"},
                                            {"sector", "Commercial"},
                                            {"project_type", "Office fit-out"},
                                            {"region", "North"},
                                            {"address", "Leeds"},
                                            {"estimated_value", 1250000.4},
                                            {"lead_contact_name", "Ann Kerr"},
                                            {"lead_contact_phone", "0113 000 0000"},
                                            {"lead_contact_email", "ann@example.test"},
                                            {"lead_notes", "Phased works"},
                                            {"next_action", "Awaiting scope"},
                                            {"expected_tender_at", "2026-06-12T09:00:00Z"},
                                            {"expected_start", "2026-09-01"},
                                            {"origin", "manual_client"}});
    // Both leads carry the id set by storedLead, so details left from the bare lead would sit
    // under the full lead's id.
    maps = {};
    full.applyTo(maps);
    // The owner's name is looked up by lead id in the maps, not in the row, and has to be there
    // before the prefill is made. It supplies the first note line.
    maps.ownerNames.insert(full.lead.id, QStringLiteral("Erin Vale"));
    prefill = leadTenderPrefill(full.lead, maps, leadDossier(full.lead, maps), now);
    EXPECT_EQ(prefill.client, QStringLiteral("Aire Estates"));
    EXPECT_EQ(prefill.workstream, QStringLiteral("Commercial"));
    EXPECT_EQ(prefill.projectType, QStringLiteral("Office fit-out"));
    EXPECT_EQ(prefill.region, QStringLiteral("North"));
    // 1250000.4 loses its fraction and gets no thousands separators.
    EXPECT_EQ(prefill.value, QStringLiteral("1250000"));
    EXPECT_EQ(prefill.contactName, QStringLiteral("Ann Kerr"));
    EXPECT_EQ(prefill.phone, QStringLiteral("0113 000 0000"));
    EXPECT_EQ(prefill.email, QStringLiteral("ann@example.test"));
    // Each line appears when its value is known, which is why the bare lead above has empty notes.
    // The next_action text is what follows "Lead status", and the lead's own notes close the block
    // without a label.
    EXPECT_EQ(prefill.notes,
              QStringLiteral(
                  "Lead owner: Erin Vale\nLead status: Awaiting scope\nExpected tender arrival: 12 Jun 2026\n"
                  "Phased works"));
    EXPECT_EQ(prefill.start, QDate(2026, 9, 1));

    // A discovered lead without details: the dossier's client and contact.
    IntelligenceOpportunity discovered;
    // This id is not in the UUID form, and both calls below get empty maps, so client and contact
    // can come from nowhere but the lead and its dossier.
    discovered.id = QStringLiteral("preview-riverside-clinic");
    discovered.canonicalName = QStringLiteral("Riverside Clinic");
    discovered.sourceLabel = QStringLiteral("Planning portal");
    const OpportunityDossier dossier = leadDossier(discovered, LeadMaps{});
    prefill = leadTenderPrefill(discovered, LeadMaps{}, dossier, now);
    EXPECT_EQ(prefill.client, dossier.client);
    EXPECT_EQ(prefill.contactName, dossier.primaryContact.name);
}

TEST(LeadTenderRulesTest, valuesAndIdsReadAsTheFormNeeds) {
    // The pound sign and the grouping commas are dropped before the number is read; the next case
    // does the same for outer spaces.
    EXPECT_EQ(parseLeadTenderValue(QStringLiteral("\u00a31,250,000")), 1250000.0);
    EXPECT_EQ(parseLeadTenderValue(QStringLiteral(" 98500 ")), 98500.0);
    // A suffix makes the whole text unreadable. Reading just the leading number would turn 1.2m
    // into 1.2.
    EXPECT_FALSE(parseLeadTenderValue(QStringLiteral("1.2m")));
    EXPECT_FALSE(parseLeadTenderValue(QString()));
    // A negative value gives empty text, as 0 does for the bare lead.
    EXPECT_EQ(leadTenderValueText(-5), QString());
    EXPECT_EQ(leadTenderValueText(98500), QStringLiteral("98500"));
    EXPECT_TRUE(isBackendLeadId(QStringLiteral("6f1d2c3b-0000-4000-8000-00000000abcd")));
    EXPECT_FALSE(isBackendLeadId(QStringLiteral("manual-1789000000000000")));
    EXPECT_FALSE(isBackendLeadId(QStringLiteral("preview-riverside-clinic")));
    // In a regular expression, $ also matches just before a final newline, so a pattern ending in
    // it would accept this id. The whole text has to match.
    EXPECT_FALSE(isBackendLeadId(QStringLiteral("6f1d2c3b-0000-4000-8000-00000000abcd\n")));
}

} // namespace CORVANE_UNIT_ID
} // namespace
