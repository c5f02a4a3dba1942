/*
 * Holds three hand-written demonstration dossiers and the display labels of two enums. Each
 * builder fills one dossier from literals through the helpers dossierTime and dossierContact, and
 * intelligencePreviewDossiers files the results under their lead ids. The first call runs all
 * three builders, and later calls read the same map. Figures, statuses and margins are typed in,
 * not calculated from one another, so a changed value has to be carried by hand to the places that
 * repeat it.
 */
#include "features/preconstruction/domain/lead_dossier.h"

namespace corvane::preconstruction {

namespace {

// The value() call throws std::bad_optional_access when a text does not parse, so a mistyped date
// literal shows itself when the dossiers are first built instead of passing as an empty date.
DateTime dossierTime(const char* text) { return DateTime::parse(QString::fromLatin1(text)).value(); }

// Arguments follow the field order of IntelligenceContact. Seven of them are plain character
// pointers, so two swapped texts still compile and merely show up under the wrong heading.
IntelligenceContact dossierContact(const char* name, const char* role, const char* organisation,
                                   ContactConfidence confidence, const char* relationship, const char* influence,
                                   const char* approach, const char* route, std::optional<DateTime> verifiedAt) {
    // Aggregate initialisation goes by position: a field added to or moved within
    // IntelligenceContact needs the same change here.
    return {QString::fromUtf8(name),     QString::fromUtf8(role),      QString::fromUtf8(organisation),
            confidence,                  QString::fromUtf8(relationship), QString::fromUtf8(influence),
            QString::fromUtf8(approach), QString::fromUtf8(route),     verifiedAt};
}

OpportunityDossier riversideClinic() {
    // Built once and used twice, as the primary contact and as the first entry of the contact
    // list, so that the two copies start out equal.
    const IntelligenceContact lead = dossierContact(
        "Helen Marsh", "Estates Director", "Northvale Health Partnership", ContactConfidence::verified,
        "Two completed projects together", "Holds the budget and chooses the tender list.",
        "Confirm the tender list and offer an early buildability review.", "Direct e-mail and mobile on file",
        dossierTime("2026-09-02T10:00:00"));
    OpportunityDossier dossier;
    dossier.primaryContact = lead;
    dossier.anticipatedTenderDate = dossierTime("2026-10-15T12:00:00");
    dossier.winProbability = 41;
    dossier.historicMarginPercent = 9.0;
    // The list shows three grades of confidence. The last entry names a role, not a person, and
    // has no verification date because nobody has been checked yet.
    dossier.contacts = {
        lead,
        dossierContact("Owen Pritchard", "Project Architect", "Larchfield Architects", ContactConfidence::likelyCurrent,
                       "One shared scheme", "Shapes the design and the phasing.",
                       "Ask for the stage 3 drawings before issue.", "Practice switchboard and e-mail",
                       dossierTime("2026-08-21T09:30:00")),
        dossierContact("Client project manager (not yet verified)", "Client-side project manager",
                       "Northvale Health Partnership", ContactConfidence::researchRequired, "No relationship yet",
                       "Will run the tender period and the clarifications.",
                       "Find the appointed person through the estates team.", "No route held yet", std::nullopt),
    };
    // Events stand in date order. The last one is the only unconfirmed one, and its date repeats
    // anticipatedTenderDate, so the two need changing together.
    dossier.timeline = {
        {dossierTime("2026-05-12T09:00:00"), QStringLiteral("Funding approved"),
         QStringLiteral("The partnership board approved the clinic extension."), true},
        {dossierTime("2026-06-20T09:00:00"), QStringLiteral("Design team appointed"),
         QStringLiteral("Larchfield Architects and Brook Lane Cost Consultancy appointed."), true},
        {dossierTime("2026-07-28T09:00:00"), QStringLiteral("Planning submitted"),
         QStringLiteral("Full planning application lodged with the district council."), true},
        {dossierTime("2026-09-02T10:00:00"), QStringLiteral("Tender list discussed"),
         QStringLiteral("The estates director confirmed a list of four contractors."), true},
        {dossierTime("2026-10-15T12:00:00"), QStringLiteral("Tender anticipated"),
         QStringLiteral("Issue expected once planning is granted."), false},
    };
    // Each entry gives name, value, margin in percent, similarity in percent and basis, with the
    // closest match first. The margins average (9.2 + 7.8 + 10.1) / 3, about 9.03, next to the 9.0
    // typed in as the historic margin.
    dossier.comparableProjects = {
        {QStringLiteral("Elmbank Surgery extension"), 1'650'000, 9.2, 94,
         QStringLiteral("Occupied healthcare extension of similar size")},
        {QStringLiteral("Foxley Dental Centre"), 980'000, 7.8, 89, QStringLiteral("Clinical fit-out with phased handover")},
        {QStringLiteral("Greyfriars Health Hub"), 2'300'000, 10.1, 86,
         QStringLiteral("Same client framework and consultant team")},
    };
    // Utilisation is a fraction here, 0.82 for 82 percent, unlike the margins and similarities,
    // which are written as percent figures. The status beside it is free text and does not follow
    // from the number by any rule in the code.
    dossier.capacitySignals = {
        {QStringLiteral("Project management"), 0.82, QStringLiteral("Tight"),
         QStringLiteral("Two projects hand over in the same quarter.")},
        {QStringLiteral("Site management"), 0.61, QStringLiteral("Good"),
         QStringLiteral("A site manager is free from January.")},
        {QStringLiteral("Estimating"), 0.68, QStringLiteral("Good"), QStringLiteral("Return fits the tender calendar.")},
    };
    dossier.procurementRoute = QStringLiteral("Single stage, traditional, JCT Intermediate");
    dossier.client = QStringLiteral("Northvale Health Partnership");
    dossier.architect = QStringLiteral("Larchfield Architects");
    dossier.costConsultant = QStringLiteral("Brook Lane Cost Consultancy");
    // An unknown party gets a sentence instead of an empty text, so the gap is stated to the
    // reader.
    dossier.clientProjectManager = QStringLiteral("Not yet verified: the estates team is appointing one");
    dossier.deliveryImpact = QStringLiteral("Winning would fill the site team's gap in the first half of next year.");
    dossier.keyRisk = QStringLiteral("Working beside a live clinic limits hours and access.");
    return dossier;
}

OpportunityDossier harbourYard() {
    const IntelligenceContact lead = dossierContact(
        "Priya Sandhu", "Development Manager", "Quayside Retail Estates", ContactConfidence::verified,
        "Met at two client briefings", "Leads the fit-out programme for the retail units.",
        "Share the retail fit-out case studies before the tender issues.", "Direct e-mail on file",
        dossierTime("2026-08-28T14:00:00"));
    OpportunityDossier dossier;
    dossier.primaryContact = lead;
    dossier.anticipatedTenderDate = dossierTime("2026-10-27T12:00:00");
    dossier.winProbability = 38;
    dossier.historicMarginPercent = 8.6;
    dossier.contacts = {lead};
    // Only confirmed events are listed. The expected tender date of 27 October stands in
    // anticipatedTenderDate alone, so a reader of the timeline does not meet it.
    dossier.timeline = {
        {dossierTime("2026-06-03T09:00:00"), QStringLiteral("Tenants signed"),
         QStringLiteral("Three anchor tenants signed for the yard."), true},
        {dossierTime("2026-08-28T14:00:00"), QStringLiteral("Client briefing"),
         QStringLiteral("Fit-out scope and sequence explained to shortlisted firms."), true},
    };
    // The outer braces make the list and the inner ones its single project. With one comparable,
    // its margin of 8.6 is also the historic margin above.
    dossier.comparableProjects = {{QStringLiteral("Canal Street arcade fit-out"), 1'200'000, 8.6, 92,
                                   QStringLiteral("Multi-unit retail fit-out with tenant interfaces")}};
    dossier.capacitySignals = {
        {QStringLiteral("Project management"), 0.74, QStringLiteral("Good"),
         QStringLiteral("One project manager rolls off in December.")},
        {QStringLiteral("Direct labour"), 0.79, QStringLiteral("Watch"),
         QStringLiteral("Joinery gang booked until February.")},
    };
    dossier.procurementRoute = QStringLiteral("Two stage, design and build");
    dossier.client = QStringLiteral("Quayside Retail Estates");
    dossier.architect = QStringLiteral("To be confirmed");
    dossier.costConsultant = QStringLiteral("To be confirmed");
    dossier.clientProjectManager = QStringLiteral("To be confirmed");
    dossier.deliveryImpact = QStringLiteral("Winning would keep the fit-out teams busy through spring.");
    dossier.keyRisk = QStringLiteral("Tenant changes late in the design could move the scope.");
    return dossier;
}

OpportunityDossier millbrookLodge() {
    // The contact is a team, not a person. It still carries a date, so a filled verifiedAt does
    // not by itself mean the confidence is verified.
    const IntelligenceContact route = dossierContact(
        "Millbrook Hotels procurement team", "Procurement", "Millbrook Hotels", ContactConfidence::organisationRoute,
        "No projects together yet", "Issues the tender and keeps the approved list.",
        "Register on the approved list and ask for the tender date.", "Procurement mailbox",
        dossierTime("2026-08-14T11:00:00"));
    OpportunityDossier dossier;
    dossier.primaryContact = route;
    dossier.anticipatedTenderDate = dossierTime("2026-10-05T12:00:00");
    dossier.winProbability = 24;
    dossier.historicMarginPercent = 7.1;
    dossier.contacts = {route};
    dossier.timeline = {
        {dossierTime("2026-04-22T09:00:00"), QStringLiteral("Site acquired"),
         QStringLiteral("The hotel group bought the lodge and its grounds."), true},
        {dossierTime("2026-08-14T11:00:00"), QStringLiteral("Approved list opened"),
         QStringLiteral("The group invited contractors to register for refurbishment work."), true},
    };
    // The single comparable's 7.1 percent matches historicMarginPercent; the two are separate
    // literals.
    dossier.comparableProjects = {{QStringLiteral("Ashcombe Inn refurbishment"), 1'900'000, 7.1, 84,
                                   QStringLiteral("Hotel refurbishment kept open during works")}};
    // At 0.91 this is the highest utilisation of the three dossiers. The shortage it describes is
    // told again in deliveryImpact, so the two texts should stay in agreement.
    dossier.capacitySignals = {
        {QStringLiteral("Site management"), 0.91, QStringLiteral("Critical"),
         QStringLiteral("No site manager free before March.")},
        {QStringLiteral("Estimating"), 0.58, QStringLiteral("Good"), QStringLiteral("Room in the tender calendar.")},
    };
    dossier.procurementRoute = QStringLiteral("Single stage, traditional");
    dossier.client = QStringLiteral("Millbrook Hotels");
    dossier.architect = QStringLiteral("Not verified");
    dossier.costConsultant = QStringLiteral("Not verified");
    dossier.clientProjectManager = QStringLiteral("Not verified");
    dossier.deliveryImpact = QStringLiteral("Winning would need a site manager taken on or moved from another job.");
    dossier.keyRisk = QStringLiteral("A new client with no track record of how it runs tenders.");
    return dossier;
}

} // namespace

QString contactConfidenceLabel(ContactConfidence confidence) {
    // There is no default case, which lets a compiler warn when a new enumerator has no label. The
    // return after the switch serves a value outside the enum, such as one made by a cast, and
    // gives a null string.
    switch (confidence) {
    case ContactConfidence::verified: return QStringLiteral("Verified");
    case ContactConfidence::likelyCurrent: return QStringLiteral("Likely current");
    case ContactConfidence::organisationRoute: return QStringLiteral("Organisation route");
    case ContactConfidence::researchRequired: return QStringLiteral("Research required");
    }
    return {};
}

QString opportunityDecisionLabel(OpportunityDecision decision) {
    switch (decision) {
    case OpportunityDecision::pursue: return QStringLiteral("Pursue");
    }
    return {};
}

// The map lives until the program ends, so callers may hold on to the reference. Initialising a
// local static is thread-safe, and if a builder throws, the next call tries again. QMap sorts by
// key, so a walk through it meets the harbour, millbrook and riverside ids in that order, not in
// the order written below. An id that is not in the map yields an empty dossier from QMap's
// value(), so test with contains() where the difference matters.
const QMap<QString, OpportunityDossier>& intelligencePreviewDossiers() {
    static const QMap<QString, OpportunityDossier> dossiers{
        {QString::fromUtf16(previewDossierLeadIdFirst), riversideClinic()},
        {QString::fromUtf16(previewDossierLeadIdSecond), harbourYard()},
        {QString::fromUtf16(previewDossierLeadIdThird), millbrookLodge()},
    };
    return dossiers;
}

} // namespace corvane::preconstruction
