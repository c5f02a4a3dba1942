/*
 * Reads lead rows and import rows from JSON into records, and derives from them what the register
 * shows: dossier, tender date, client, temperature, status, sort order and search text. Loading
 * comes first: a row becomes a ManualLead, whose applyTo fills the LeadMaps that the derived
 * readers look up by lead id. The tender date and the client prefer typed metadata and fall back
 * to the dossier. Temperature depends on the context's time and status on its journal, and the
 * search text gathers these results into one string.
 */
#include "features/preconstruction/domain/lead_record.h"

#include "features/preconstruction/domain/record_text.h"
#include "features/preconstruction/domain/tender_record.h"

#include <QLocale>

#include <algorithm>

namespace corvane::preconstruction {

namespace {

constexpr qint64 microsPerDay = qint64(24) * 3600 * 1000000;

// Whole 24-hour days from `from` to `to`, toward zero.
qint64 daysFromTo(const DateTime& from, const DateTime& to) {
    // Part days are dropped: 30 days and 23 hours count as 30, which still passes the under-31
    // test in leadTemperature. The result is negative when `to` is a day or more before `from`.
    return (to.microsecondsSinceEpoch() - from.microsecondsSinceEpoch()) / microsPerDay;
}

// Steps by local calendar days rather than 24-hour blocks, so the clock time holds when the clocks
// change in between.
DateTime calendarDaysLater(const DateTime& value, int days) {
    return DateTime::fromQDateTime(value.toLocal().toQDateTime().addDays(days));
}

DateTime localMidnight(const DateTime& value) { return DateTime::fromDate(value.toLocal().date()); }

QString leadDayText(const DateTime& value) {
    // The C locale keeps the month names English whatever the device's language.
    return QLocale::c().toString(value.toLocal().date(), QStringLiteral("d MMM yyyy"));
}

// Any non-null value as text, not trimmed.
std::optional<QString> leadColumnText(const Json& row, std::string_view column) {
    const Json& value = json::member(row, column);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (value.is_string()) {
        return json::toQString(value.get<std::string>());
    }
    // Numbers and other non-string values become their JSON text, so a numeric id 42 reads as
    // "42".
    return json::dump(value);
}

// Text of spaces only comes back as an empty string, not as none, so callers that need real text
// test the result with hasText.
std::optional<QString> trimmedColumn(const Json& row, std::string_view column) {
    const std::optional<QString> text = leadColumnText(row, column);
    return text ? std::optional<QString>(text->trimmed()) : std::nullopt;
}

bool hasText(const std::optional<QString>& text) { return text && !text->isEmpty(); }

// The pointer leads into the map itself and holds only until that map is changed; null means no
// details are held for the lead.
const LeadMetadata* metadataOf(const IntelligenceOpportunity& lead, const LeadMaps& maps) {
    const auto found = maps.metadataById.constFind(lead.id);
    return found == maps.metadataById.cend() ? nullptr : &found.value();
}

const OpportunityDossier* builtInDossier(const QString& leadId) {
    const auto& dossiers = intelligencePreviewDossiers();
    const auto found = dossiers.constFind(leadId);
    return found == dossiers.cend() ? nullptr : &found.value();
}

// Builds a whole dossier from the little a lead holds, with fixed wording for facts nobody has
// recorded. `details` may be null, so each use is guarded. The client comes from the details, else
// from the first relationship signal, else from a placeholder.
OpportunityDossier derivedDossier(const IntelligenceOpportunity& lead, const LeadMetadata* details) {
    const QString client = details                              ? details->clientName
                           : !lead.relationshipSignals.isEmpty() ? lead.relationshipSignals.first().organisation
                                                                 : QStringLiteral("Client to be confirmed");
    std::optional<QString> person;
    if (details && details->contactName && !details->contactName->trimmed().isEmpty()) {
        person = details->contactName->trimmed();
    }
    QStringList route;
    if (details) {
        for (const std::optional<QString>& part : {details->contactPhone, details->contactEmail}) {
            if (part && !part->trimmed().isEmpty()) {
                route << *part;
            }
        }
    }
    // Without a named person the client's own name stands in as the contact, and the role says it
    // is a company route.
    const IntelligenceContact contact{
        person.value_or(client),
        person ? QStringLiteral("Client contact") : QStringLiteral("Company contact route"),
        client,
        ContactConfidence::organisationRoute,
        QStringLiteral("Existing client intelligence"),
        QStringLiteral("Provides the route to confirm scope, timing and tender issue."),
        QStringLiteral("Maintain contact and record the tender when it arrives."),
        route.isEmpty() ? QStringLiteral("Organisation route recorded") : route.join(QStringLiteral(" · ")),
        lead.verifiedAt,
    };
    // Without a typed tender date the tender is forecast 84 days (12 weeks) before the expected
    // start: a start on 1 June gives 9 March.
    const DateTime tenderDate = details && details->expectedTenderAt ? *details->expectedTenderAt
                                                                      : calendarDaysLater(lead.expectedStart, -84);
    OpportunityDossier dossier;
    dossier.primaryContact = contact;
    dossier.contacts = {contact};
    dossier.anticipatedTenderDate = tenderDate;
    // The fit score doubles as the win probability until an import supplies one.
    dossier.winProbability = std::clamp(lead.fitBreakdown.score(), 0, 100);
    dossier.historicMarginPercent = 0;
    // The "Lead added" event has to stay first, because discoveredDossier rewrites the detail of
    // the first event.
    dossier.timeline = {
        {lead.verifiedAt, QStringLiteral("Lead added to the forward opportunity register"),
         details && hasText(details->notes) ? *details->notes : QStringLiteral("Client intelligence recorded for monitoring."),
         true},
        {tenderDate, QStringLiteral("Tender anticipated"),
         QStringLiteral("Forecast date only; this is not yet a live tender."), false},
    };
    dossier.procurementRoute = QStringLiteral("To be confirmed when tender documents arrive");
    dossier.client = client;
    dossier.architect = QStringLiteral("Not yet confirmed");
    dossier.costConsultant = QStringLiteral("Not yet confirmed");
    dossier.clientProjectManager = QStringLiteral("Not yet confirmed");
    dossier.deliveryImpact = QStringLiteral("Delivery impact will be assessed as information develops.");
    dossier.keyRisk = QStringLiteral("Tender timing, scope and return requirements are not yet confirmed.");
    return dossier;
}

const DiscoveredLeadDetails* discoveredOf(const IntelligenceOpportunity& lead, const LeadMaps& maps) {
    const auto found = maps.discoveredById.constFind(lead.id);
    return found == maps.discoveredById.cend() ? nullptr : &found.value();
}

void putOver(QString& derived, const QString& recorded) {
    if (!recorded.isEmpty()) {
        derived = recorded;
    }
}

// The file's facts over the derived dossier; what the file did not hold keeps its derived text.
OpportunityDossier discoveredDossier(OpportunityDossier dossier, const LeadMetadata* details, const DiscoveredLeadDetails& discovered) {
    if (!discovered.contactRole.isEmpty()) {
        dossier.primaryContact.role = discovered.contactRole;
        // The list holds a copy of the primary contact, so it is rebuilt after the role changes;
        // otherwise the two would disagree.
        dossier.contacts = {dossier.primaryContact};
    }
    putOver(dossier.architect, discovered.architect);
    putOver(dossier.costConsultant, discovered.costConsultant);
    putOver(dossier.clientProjectManager, discovered.clientProjectManager);
    putOver(dossier.procurementRoute, discovered.procurementRoute);
    putOver(dossier.keyRisk, discovered.keyRisk);
    putOver(dossier.deliveryImpact, discovered.deliveryImpact);
    if (discovered.winProbability) {
        dossier.winProbability = std::clamp(*discovered.winProbability, 0, 100);
    }
    // Typed notes already fill the first event's detail and outrank the import. Only the stock
    // sentence is replaced, for example by "Imported lead list."
    if (!dossier.timeline.isEmpty() && !(details && hasText(details->notes))) {
        dossier.timeline.first().detail = discovered.sourceLabel + u'.';
    }
    return dossier;
}

} // namespace

DiscoveredLeadDetails discoveredLeadDetailsFromDatabase(const Json& row) {
    DiscoveredLeadDetails details;
    details.sourceLabel = recordTextOr(row, "source_label", QStringLiteral("Imported lead list"));
    // The empty default here and below is what tells discoveredDossier to keep the derived text.
    details.contactRole = recordTextOr(row, "contact_role", {});
    details.architect = recordTextOr(row, "architect", {});
    details.costConsultant = recordTextOr(row, "cost_consultant", {});
    details.clientProjectManager = recordTextOr(row, "client_project_manager", {});
    details.procurementRoute = recordTextOr(row, "procurement_route", {});
    details.keyRisk = recordTextOr(row, "key_risk", {});
    details.deliveryImpact = recordTextOr(row, "delivery_impact", {});
    if (const std::optional<double> percent = recordNumber(row, "win_probability")) {
        // The fraction is dropped, so 64.9 becomes 64; the 0 to 100 limit is applied later, in
        // discoveredDossier.
        details.winProbability = int(*percent);
    }
    return details;
}

QString opportunityStageLabel(OpportunityStage stage) {
    switch (stage) {
    case OpportunityStage::discovered: return QStringLiteral("Discovered");
    case OpportunityStage::qualified: return QStringLiteral("Qualified");
    case OpportunityStage::pursuing: return QStringLiteral("Pursuing");
    case OpportunityStage::tendering: return QStringLiteral("Tendering");
    case OpportunityStage::submitted: return QStringLiteral("Submitted");
    case OpportunityStage::won: return QStringLiteral("Won");
    case OpportunityStage::lost: return QStringLiteral("Lost");
    }
    // The switch has no default case, so a compiler can warn when a new stage lacks a label.
    return {};
}

// A missing value also reads as discovered, since an empty optional never equals a string.
OpportunityStage opportunityStageFromDatabase(const std::optional<QString>& stored) {
    if (stored == QStringLiteral("pursuing")) return OpportunityStage::pursuing;
    if (stored == QStringLiteral("qualified")) return OpportunityStage::qualified;
    return OpportunityStage::discovered;
}

// A new per-lead map has to be added here too, or a deleted lead's facts stay in it. The journal
// is not part of LeadMaps and is not touched.
void LeadMaps::remove(const QString& leadId) {
    metadataById.remove(leadId);
    ownerNames.remove(leadId);
    statusNotes.remove(leadId);
    statusDates.remove(leadId);
    lastContacts.remove(leadId);
    nextFollowUps.remove(leadId);
    discoveredById.remove(leadId);
}

void ManualLead::applyTo(LeadMaps& maps) const {
    maps.metadataById.insert(lead.id, metadata);
    // Note and date are written together, so a new note never sits beside the date of an older
    // one.
    if (statusNote) {
        maps.statusNotes.insert(lead.id, *statusNote);
        maps.statusDates.insert(lead.id, statusDate);
    }
}

ManualLead manualLeadFromDatabase(const Json& row, const DateTime& now) {
    ManualLead result;
    IntelligenceOpportunity& lead = result.lead;
    lead.id = leadColumnText(row, "id").value_or(QString());
    const std::optional<DateTime> expectedTenderAt = databaseDateTime(json::member(row, "expected_tender_at"));
    const std::optional<DateTime> expectedStart = databaseDateTime(json::member(row, "expected_start"));
    const std::optional<DateTime> updatedAt = databaseDateTime(json::member(row, "updated_at"));

    const QString client = trimmedColumn(row, "client_name").value_or(QString());
    const std::optional<QString> notes = trimmedColumn(row, "lead_notes");
    const std::optional<QString> nextAction = trimmedColumn(row, "next_action");

    // The next action outranks the notes as the status. Blank text counts as missing, and when
    // both are blank the note stays none, so applyTo leaves a held note alone.
    if (hasText(nextAction)) {
        result.statusNote = nextAction;
    } else if (hasText(notes)) {
        result.statusNote = notes;
    }
    result.statusDate = updatedAt.value_or(now);

    // The values are matched to the fields of LeadMetadata by position. Contact name, phone and
    // email share one type, so swapping them would still compile.
    result.metadata = LeadMetadata{
        client.isEmpty() ? QStringLiteral("Client not recorded") : client,
        trimmedColumn(row, "lead_contact_name"),
        trimmedColumn(row, "lead_contact_phone"),
        trimmedColumn(row, "lead_contact_email"),
        expectedTenderAt,
        expectedStart,
        notes,
    };

    lead.canonicalName = leadColumnText(row, "canonical_name").value_or(QStringLiteral("Untitled lead"));
    lead.sector = leadColumnText(row, "sector").value_or(QStringLiteral("Unclassified"));
    lead.projectType = leadColumnText(row, "project_type").value_or(QStringLiteral("To be confirmed"));
    lead.region = leadColumnText(row, "region").value_or(QStringLiteral("Unclassified"));
    lead.address = leadColumnText(row, "address").value_or(QStringLiteral("Location to be confirmed"));
    lead.estimatedValue = recordNumber(row, "estimated_value").value_or(0);
    lead.stage = opportunityStageFromDatabase(leadColumnText(row, "stage"));
    // Only the lead gets the assumed start 180 days ahead; the metadata keeps none. With no tender
    // date either, the forecast falls 180 - 84 = 96 days after loading, which leadTemperature
    // places in its "Warm" band.
    lead.expectedStart = expectedStart.value_or(calendarDaysLater(now, 180));
    lead.summary = hasText(notes) ? *notes
                                  : QStringLiteral("Client intelligence recorded in the forward opportunity register.");
    // A row without a readable update time counts as verified at loading, so leadTemperature
    // treats it as recent.
    lead.verifiedAt = updatedAt.value_or(now);
    lead.fitReasons = {QStringLiteral("Known client opportunity"), QStringLiteral("Actionable contact route recorded")};
    lead.risks = {QStringLiteral("Tender scope and return requirements are not confirmed until receipt")};
    // Every lead read here gets the same breakdown, so the fit score does not rank these leads
    // against each other.
    lead.fitBreakdown = FitBreakdown{18, 15, 15, 12, 10, 5};
    // Uses the name chosen for the metadata, placeholder included, so the metadata has to be
    // filled before this.
    lead.relationshipSignals = {RelationshipSignal{result.metadata.clientName}};
    // isManual looks for "manual" in this text, so rewording it can change how the lead is opened.
    lead.sourceLabel = QStringLiteral("Manually recorded client lead");
    return result;
}

// A built-in dossier is returned as it stands: neither typed details nor import facts alter it.
OpportunityDossier leadDossier(const IntelligenceOpportunity& lead, const LeadMaps& maps) {
    if (const OpportunityDossier* builtIn = builtInDossier(lead.id)) {
        return *builtIn;
    }
    const LeadMetadata* details = metadataOf(lead, maps);
    if (const DiscoveredLeadDetails* discovered = discoveredOf(lead, maps)) {
        return discoveredDossier(derivedDossier(lead, details), details, *discovered);
    }
    return derivedDossier(lead, details);
}

// Once a lead has metadata, that alone decides: without a typed tender date the answer is none,
// even if a built-in dossier has one. The 84-day forecast is never returned here, which keeps
// guessed dates out of the sort order.
std::optional<DateTime> leadTenderReceiptDate(const IntelligenceOpportunity& lead, const LeadMaps& maps) {
    if (const LeadMetadata* details = metadataOf(lead, maps)) {
        return details->expectedTenderAt;
    }
    if (const OpportunityDossier* builtIn = builtInDossier(lead.id)) {
        return builtIn->anticipatedTenderDate;
    }
    return std::nullopt;
}

// Unlike leadTenderReceiptDate this always gives a date, which may be the dossier's forecast.
DateTime leadTenderDate(const IntelligenceOpportunity& lead, const LeadMaps& maps) {
    if (const std::optional<DateTime> receipt = leadTenderReceiptDate(lead, maps)) {
        return *receipt;
    }
    return leadDossier(lead, maps).anticipatedTenderDate;
}

QString leadClient(const IntelligenceOpportunity& lead, const LeadMaps& maps) {
    if (const LeadMetadata* details = metadataOf(lead, maps)) {
        const QString client = details->clientName.trimmed();
        if (!client.isEmpty()) {
            return client;
        }
    }
    return leadDossier(lead, maps).client;
}

// The tests run in a fixed order and the first match decides: recent contact, near follow-up,
// tender date, then recent verification.
QString leadTemperature(const IntelligenceOpportunity& lead, const LeadContext& context) {
    // Follow-ups and tenders are counted from local midnight, so the hour of the day does not
    // shift their bands; contacts are counted back from the present moment.
    const DateTime today = localMidnight(context.now);
    const auto contact = context.maps.lastContacts.constFind(lead.id);
    if (contact != context.maps.lastContacts.cend() && daysFromTo(contact.value(), context.now) < 31) {
        return QStringLiteral("Hot");
    }
    const auto followUp = context.maps.nextFollowUps.constFind(lead.id);
    // There is no lower limit, so an overdue follow-up is "Hot" as well. One at midnight 14 days
    // ahead counts, one 15 days ahead does not.
    if (followUp != context.maps.nextFollowUps.cend() && daysFromTo(today, followUp.value()) < 15) {
        return QStringLiteral("Hot");
    }
    const qint64 daysToTender = daysFromTo(today, leadTenderDate(lead, context.maps));
    // A tender date already past gives a negative count and so is "Hot" too. Day 60 still belongs
    // to this band and day 120 to the next.
    if (daysToTender <= 60) {
        return QStringLiteral("Hot");
    }
    if (daysToTender <= 120) {
        return QStringLiteral("Warm");
    }
    // The comparison is strict: a lead verified exactly 30 days ago is no longer "Warm".
    if (lead.verifiedAt > context.now.addMicroseconds(-30 * microsPerDay)) {
        return QStringLiteral("Warm");
    }
    return QStringLiteral("Cold");
}

// A journal entry outranks the status note. The entry taken is the last in stored order, not the
// one with the latest time.
QString leadCurrentStatus(const IntelligenceOpportunity& lead, const LeadContext& context) {
    const auto entries = context.journal.constFind(lead.id);
    if (entries != context.journal.cend() && !entries.value().isEmpty()) {
        const LeadActionJournalEntry& last = entries.value().last();
        return last.summary + u'\n' + QStringLiteral("Updated ") + leadDayText(last.recordedAt);
    }
    const auto note = context.maps.statusNotes.constFind(lead.id);
    if (note == context.maps.statusNotes.cend()) {
        return QStringLiteral("Not contacted · qualification required");
    }
    const auto date = context.maps.statusDates.constFind(lead.id);
    if (date == context.maps.statusDates.cend()) {
        return note.value();
    }
    return note.value() + u'\n' + QStringLiteral("Updated ") + leadDayText(date.value());
}

// A negative result puts `a` first. Zero means equal receipt dates, or none on both sides, and
// names that differ at most in case.
int compareLeadsByTenderReceipt(const IntelligenceOpportunity& a, const IntelligenceOpportunity& b,
                                const LeadMaps& maps) {
    const std::optional<DateTime> first = leadTenderReceiptDate(a, maps);
    const std::optional<DateTime> second = leadTenderReceiptDate(b, maps);
    if (first.has_value() != second.has_value()) {
        return first ? -1 : 1;
    }
    // Either both leads are dated here or neither is; testing `first` covers both, and undated
    // pairs go on to the names.
    if (first && *first != *second) {
        return *first < *second ? -1 : 1;
    }
    return QString::compare(a.canonicalName.toLower(), b.canonicalName.toLower(), Qt::CaseSensitive);
}

// The result is lower case, so a query has to be lowered before it is compared. Parts are joined
// by single spaces, so a phrase can match across two neighbouring fields.
QString leadSearchText(const IntelligenceOpportunity& lead, const LeadContext& context) {
    const LeadMetadata* details = metadataOf(lead, context.maps);
    QStringList parts{lead.canonicalName, leadClient(lead, context.maps),
                      context.maps.ownerNames.value(lead.id, QStringLiteral("Unassigned")),
                      lead.address, lead.sector, lead.projectType, lead.region};
    if (details) {
        for (const std::optional<QString>& part :
             {details->contactName, details->contactPhone, details->contactEmail, details->notes}) {
            if (hasText(part)) {
                parts << *part;
            }
        }
    }
    parts << leadCurrentStatus(lead, context);
    if (const std::optional<DateTime> receipt = leadTenderReceiptDate(lead, context.maps)) {
        parts << leadDayText(*receipt);
    }
    if (details && details->expectedStart) {
        parts << leadDayText(*details->expectedStart);
    }
    // The value is written without separators or decimals: 1250000 is found as typed, but
    // "1,250,000" does not match it.
    parts << QString::number(lead.estimatedValue, 'f', 0) << leadTemperature(lead, context);
    return parts.join(u' ').toLower();
}

// The project type outranks the value: a rollout worth 5,000,000 still gives 12 weeks. The value
// limits are tested from the top down, so 2,500,000 fails the first and gives 24.
int indicativeLeadDurationWeeks(const IntelligenceOpportunity& lead) {
    const QString type = lead.projectType.toLower();
    if (type.contains(u"rollout")) return 12;
    if (type.contains(u"seasonal")) return 14;
    if (lead.estimatedValue >= 3'000'000) return 32;
    if (lead.estimatedValue >= 2'000'000) return 24;
    if (lead.estimatedValue >= 1'000'000) return 18;
    return 12;
}

} // namespace corvane::preconstruction
