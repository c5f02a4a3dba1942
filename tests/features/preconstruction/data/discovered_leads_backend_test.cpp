// Discovered leads imported through the backend: each batch saved with its dossier rows or not
// at all, duplicates by name and site skipped and counted, and only the company's
// pre-construction team imports or reads them.
#include "preconstruction_company.h"

#include "core/backend/backend_error.h"

#include <gtest/gtest.h>

#include <functional>

using namespace corvane;
using namespace corvane::preconstruction;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Runs the call and turns a BackendError into its code, so a refusal can be compared as a string.
// An empty result means the call finished without throwing. Exceptions of other types are not
// caught here and fail the test that made the call.
QString importRefusal(const std::function<void()>& call) {
    try {
        call();
    } catch (const backend::BackendError& error) {
        return error.code();
    }
    return QString();
}

// Sets name and address and leaves the other fields at their defaults, so a test spells out just
// the fields it is about. Passing {} as the site makes a lead without an address.
DiscoveredLeadDraft draftNamed(const QString& name, const QString& site) {
    DiscoveredLeadDraft lead;
    lead.name = name;
    lead.address = site;
    return lead;
}

TEST(DiscoveredLeadImport, aBatchIsSavedWithItsDossiersAndHeldLeadsAreSkipped) {
    PreconstructionCompany company;
    PreconstructionCaller estimator = company.member(QStringLiteral("importer"), QStringLiteral("Estimator"));
    // Held before the import starts. The third draft, " station hub " at "DERBY", has to match
    // this row although its spacing and letter case differ.
    company.leadId(QStringLiteral("Station Hub"), Json{{"address", "Derby"}});

    DiscoveredLeadDraft full = draftNamed(QStringLiteral("Harbour Lofts"), QStringLiteral("Hull"));
    full.client = QStringLiteral("Quay Homes");
    full.estimatedValue = 1250000;
    full.expectedStart = QDate(2026, 9, 1);
    full.expectedTender = QDate(2026, 6, 15);
    full.contactName = QStringLiteral("Ann Lee");
    full.contactRole = QStringLiteral("Development director");
    full.contactEmail = QStringLiteral("ann@quay.example");
    full.architect = QStringLiteral("Line Studio");
    full.costConsultant = QStringLiteral("Count & Co");
    full.keyRisk = QStringLiteral("Planning consent");
    full.winProbability = 40;
    DiscoveredLeadImportRequest request;
    request.workspaceId = company.workspaceId;
    request.sourceLabel = QStringLiteral("Imported from leads.csv");
    // Three cases in one batch: a fully filled lead, a lead without a site, and a duplicate of the
    // held lead. Two are therefore imported and one is skipped.
    request.leads = {full, draftNamed(QStringLiteral("Old Dock"), {}), draftNamed(QStringLiteral(" station hub "), QStringLiteral("DERBY"))};
    const DiscoveredLeadImportResult result = run(estimator.records->importDiscoveredLeads(request));
    // Stops the test here when the count is wrong, because at(0) below needs an element to read.
    ASSERT_EQ(result.importedIds.size(), 2);
    EXPECT_EQ(result.skipped, 1);

    // Takes the ids to be in request order, so the first one belongs to Harbour Lofts.
    const QString harbour = result.importedIds.at(0);
    // Joining the columns with || also checks for missing values: one NULL would make the whole
    // string NULL. Origin, stage and lead_status are not set on the draft above, so their values
    // come from the backend side.
    EXPECT_EQ(company.value(QStringLiteral("SELECT origin || '/' || stage || '/' || lead_status || '/' || client_name || '/' || "
                                           "expected_start::text || '/' || estimated_value::text FROM intelligence_opportunities "
                                           "WHERE id = $1::uuid"),
                            {harbour}),
              QStringLiteral("imported/discovered/contactable_lead/Quay Homes/2026-09-01/1250000"));
    // These draft fields are stored in a second table, tied to the lead by opportunity_id. The
    // number 40 becomes text when it is joined to the string.
    EXPECT_EQ(company.value(QStringLiteral("SELECT source_label || '/' || contact_role || '/' || architect || '/' || "
                                           "cost_consultant || '/' || win_probability FROM intelligence_lead_dossiers "
                                           "WHERE opportunity_id = $1::uuid"),
                            {harbour}),
              QStringLiteral("Imported from leads.csv/Development director/Line Studio/Count & Co/40"));

    // The register lists them, with their dossier rows beside them.
    const Json leads = run(estimator.records->listManualLeads(company.workspaceId));
    // Station Hub, which was held already, plus the two imported leads.
    EXPECT_EQ(leads.size(), 3u);
    const Json details = run(estimator.records->listDiscoveredLeadDetails(company.workspaceId));
    // One fewer than the register: Station Hub was not imported, so it has no dossier row.
    ASSERT_EQ(details.size(), 2u);
    QStringList labels;
    for (const Json& row : details) {
        labels << json::textOr(row["source_label"]);
    }
    EXPECT_EQ(labels, (QStringList{"Imported from leads.csv", "Imported from leads.csv"}));

    // The same file again adds nothing.
    const DiscoveredLeadImportResult again = run(estimator.records->importDiscoveredLeads(request));
    EXPECT_TRUE(again.importedIds.isEmpty());
    // All three drafts now match held leads. Old Dock is among them, so two leads with the same
    // name and no site must count as duplicates, which a plain SQL comparison of NULLs would not
    // give.
    EXPECT_EQ(again.skipped, 3);

    // Deleting the lead takes its dossier row with it.
    run(estimator.records->deleteManualLead(harbour, company.workspaceId));
    // count(*) returns a row even when nothing matches, so the expected value is "0" and not an
    // empty string.
    EXPECT_EQ(company.value(QStringLiteral("SELECT count(*) FROM intelligence_lead_dossiers WHERE opportunity_id = $1::uuid"), {harbour}),
              QStringLiteral("0"));
}

// Sends three batches that each break one rule: an overlong text, a blank name and a blank source
// label. 23514 is PostgreSQL's code for a failed check constraint.
TEST(DiscoveredLeadImport, aRefusedLeadLeavesNothingOfItsBatch) {
    PreconstructionCompany company;
    PreconstructionCaller admin = company.admin();
    DiscoveredLeadDraft risky = draftNamed(QStringLiteral("Second"), QStringLiteral("York"));
    risky.keyRisk = QString(2001, u'x');
    DiscoveredLeadImportRequest request;
    request.workspaceId = company.workspaceId;
    request.sourceLabel = QStringLiteral("Imported from big.csv");
    // The good lead comes first, so an import that saved lead by lead would leave "First" behind
    // when the second is refused.
    request.leads = {draftNamed(QStringLiteral("First"), QStringLiteral("Leeds")), risky};
    EXPECT_EQ(importRefusal([&] { run(admin.records->importDiscoveredLeads(request)); }), QStringLiteral("23514"));
    // The name is not empty but holds only spaces, so the check has to look past whitespace.
    request.leads = {draftNamed(QStringLiteral("First"), QStringLiteral("Leeds")), draftNamed(QStringLiteral("  "), QStringLiteral("Leeds"))};
    EXPECT_EQ(importRefusal([&] { run(admin.records->importDiscoveredLeads(request)); }), QStringLiteral("23514"));
    request.leads = {draftNamed(QStringLiteral("First"), QStringLiteral("Leeds"))};
    // The lead itself is valid here. The blank label belongs to the request, and it refuses the
    // whole batch.
    request.sourceLabel = QStringLiteral(" ");
    EXPECT_EQ(importRefusal([&] { run(admin.records->importDiscoveredLeads(request)); }), QStringLiteral("23514"));
    // Counted once after the three refusals, so a row left by any of them would show.
    EXPECT_EQ(company.value(QStringLiteral("SELECT count(*) FROM intelligence_opportunities WHERE workspace_id = $1::uuid"),
                            {company.workspaceId}),
              QStringLiteral("0"));
    EXPECT_EQ(company.value(QStringLiteral("SELECT count(*) FROM intelligence_lead_dossiers WHERE workspace_id = $1::uuid"),
                            {company.workspaceId}),
              QStringLiteral("0"));
}

TEST(DiscoveredLeadImport, onlyTheCompanysPreconstructionTeamImportsOrReadsDossiers) {
    PreconstructionCompany company;
    PreconstructionCaller admin = company.admin();
    DiscoveredLeadImportRequest request;
    request.workspaceId = company.workspaceId;
    request.sourceLabel = QStringLiteral("Imported from leads.csv");
    request.leads = {draftNamed(QStringLiteral("Harbour Lofts"), QStringLiteral("Hull"))};
    // value(0) gives an empty string for an empty list, which lets the assertion below report a
    // failed import.
    const QString leadId = run(admin.records->importDiscoveredLeads(request)).importedIds.value(0);
    ASSERT_FALSE(leadId.isEmpty());

    PreconstructionCaller siteManager = company.member(QStringLiteral("site-manager"), QStringLiteral("Site Manager"));
    const TestUser stranger = company.fixture.createUser(QStringLiteral("stranger"));
    // The stranger owns a workspace too, so being signed in and having rights elsewhere is shown
    // not to be enough.
    company.fixture.createWorkspace(stranger, QStringLiteral("Other Co"));
    PreconstructionCaller outsider = company.as(stranger);
    // A new name, so the duplicate rule cannot be the reason that nothing is saved.
    request.leads = {draftNamed(QStringLiteral("Sneaked in"), QStringLiteral("Hull"))};
    for (PreconstructionCaller* caller : {&siteManager, &outsider}) {
        SCOPED_TRACE(caller->user.email.toStdString());
        // 42501 is PostgreSQL's code for insufficient privilege.
        EXPECT_EQ(importRefusal([&] { run(caller->records->importDiscoveredLeads(request)); }), QStringLiteral("42501"));
        // Reading is not refused with an error: the admin's row exists, but the caller gets an
        // empty list.
        EXPECT_TRUE(run(caller->records->listDiscoveredLeadDetails(company.workspaceId)).empty());
        // Writes to the table directly, without the import call, using a real lead and workspace
        // id. The table has to refuse this by itself.
        const HttpReply write = caller->user.client().post(
            QStringLiteral("/rest/v1/intelligence_lead_dossiers"),
            Json{{"opportunity_id", leadId.toStdString()}, {"workspace_id", company.workspaceId.toStdString()},
                 {"source_label", "Imported from nowhere"}});
        EXPECT_GE(write.status, 400) << write.body.toStdString();
    }
    // string_agg joins the labels of all rows, so a second dossier would add a comma and another
    // label to the expected text.
    EXPECT_EQ(company.value(QStringLiteral("SELECT string_agg(source_label, ',') FROM intelligence_lead_dossiers "
                                           "WHERE workspace_id = $1::uuid"),
                            {company.workspaceId}),
              QStringLiteral("Imported from leads.csv"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
