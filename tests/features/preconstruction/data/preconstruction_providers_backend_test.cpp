// The watched sources of the tender and lead records: the active company's lists, the register
// families, and the device's lead journal and owner names under their preference keys.
#include "preconstruction_company.h"

#include "core/async/run_to_completion.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/auth/data/auth_providers.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/preconstruction/domain/lead_journal_store_format.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/temp_app_data.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::preconstruction;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// The summary list of tenders keeps the lost one, after the open one, while the register leaves it
// out. A lead whose stage is tendering is in neither list of leads.
TEST(PreconstructionSources, theActiveCompanysListsAndItsRegistersComeFromItsRecords) {
    PreconstructionCompany company;
    PreconstructionCaller admin = company.admin();
    company.tenderId(QStringLiteral("Open tender"));
    company.tenderId(QStringLiteral("Lost tender"), Json{{"status", "lost"}});
    company.leadId(QStringLiteral("Open lead"));
    company.leadId(QStringLiteral("Moved on"), Json{{"stage", "tendering"}});

    ProviderContainer container;
    container.overrideWithValue(auth::supabaseProvider, admin.client.get());
    // The first two providers take no company as an argument and find it here; the register
    // providers are given its id.
    container.overrideWithValue(workspaces::activeWorkspaceProvider,
                                std::optional<workspaces::Workspace>(workspaces::Workspace{company.workspaceId, QStringLiteral("Precon Co"), {}, {}}));
    const QList<PreconstructionTenderSummary> tenders = run(container.future(workspacePreconstructionTendersProvider));
    ASSERT_EQ(tenders.size(), 2);
    EXPECT_EQ(tenders[0].name, QStringLiteral("Open tender"));
    const QList<PotentialLeadSummary> leads = run(container.future(workspacePotentialLeadsProvider));
    ASSERT_EQ(leads.size(), 1);
    EXPECT_EQ(leads[0].name, QStringLiteral("Open lead"));
    EXPECT_EQ(run(container.future(preconstructionRegisterTendersProvider(company.workspaceId))).size(), 1u);
    EXPECT_EQ(run(container.future(preconstructionRegisterLeadsProvider(company.workspaceId))).size(), 1u);

    // The client is the same signed-in one, so the empty lists come from the missing active
    // company alone and not from a refused request.
    ProviderContainer signedOut;
    signedOut.overrideWithValue(auth::supabaseProvider, admin.client.get());
    signedOut.overrideWithValue(workspaces::activeWorkspaceProvider, std::optional<workspaces::Workspace>());
    EXPECT_TRUE(run(signedOut.future(workspacePreconstructionTendersProvider)).isEmpty());
    EXPECT_TRUE(run(signedOut.future(workspacePotentialLeadsProvider)).isEmpty());
}

TEST(PreconstructionSources, theDeviceJournalAndOwnersLoadFromTheirKeysAndPersistWhole) {
    const TempAppData appData;
    // Preferences that are still open would belong to the folder used before, so they are closed
    // and opened again under the temporary one.
    closeAppPreferencesForTesting();
    async::runToCompletion(initialiseAppPlatform(), std::chrono::seconds(10));
    const QString journalKey = QString::fromLatin1(kLeadJournalKey);
    const QString ownersKey = QString::fromLatin1(kLeadOwnerAssignmentsKey);
    // The journal value is valid JSON of the wrong shape, a text where a list of entries belongs.
    // It has to load as an empty journal instead of failing.
    async::runToCompletion(writeAppSetting(journalKey, QStringLiteral("{\"lead-1\": \"call back\"}")), std::chrono::seconds(10));
    // The blanks around the name are trimmed on loading, so the assignment is read back as "Ann".
    async::runToCompletion(writeAppSetting(ownersKey, QStringLiteral("{\"lead-1\": \" Ann \"}")), std::chrono::seconds(10));
    {
        // This container lives only inside the block, so the values read after the reopening come
        // from storage and not from its memory.
        ProviderContainer container;
        EXPECT_TRUE(container.read(leadActionJournalProvider).isEmpty());
        EXPECT_EQ(container.read(leadOwnerAssignmentsProvider),
                  (LeadOwnerAssignments{{QStringLiteral("lead-1"), QStringLiteral("Ann")}}));
        EXPECT_TRUE(container.read(consultantRelationshipJournalProvider).isEmpty());
        EXPECT_TRUE(dueConsultantFollowUps({}, DateTime::fromDate(QDate(2026, 5, 1))).isEmpty());

        LeadActionJournalEntry entry;
        entry.id = QStringLiteral("local-1");
        entry.summary = QStringLiteral("Called");
        entry.recordedAt = *DateTime::parse(QStringLiteral("2026-05-01T09:00:00.000Z"));
        const LeadJournal journal{{QStringLiteral("lead-2"), {entry}}};
        container.set(leadActionJournalProvider, journal);
        // Setting the provider and storing the journal are separate steps, and the stored journal
        // is what the later container reads.
        async::runToCompletion(persistLeadActionJournal(journal), std::chrono::seconds(10));
        async::runToCompletion(persistLeadOwnerAssignments({{QStringLiteral("lead-2"), QStringLiteral("Bob")}}), std::chrono::seconds(10));
    }
    // As after a restart.
    closeAppPreferencesForTesting();
    async::runToCompletion(initialiseAppPlatform(), std::chrono::seconds(10));
    ProviderContainer restarted;
    const LeadJournal loaded = restarted.read(leadActionJournalProvider);
    ASSERT_EQ(loaded.value(QStringLiteral("lead-2")).size(), 1);
    EXPECT_EQ(loaded.value(QStringLiteral("lead-2"))[0].summary, QStringLiteral("Called"));
    // Only lead-2 is left: storing replaces the whole map, so the earlier entry for lead-1 is gone
    // and not merged in.
    EXPECT_EQ(restarted.read(leadOwnerAssignmentsProvider),
              (LeadOwnerAssignments{{QStringLiteral("lead-2"), QStringLiteral("Bob")}}));
    // Closed before the temporary folder, declared first in this test, is destroyed.
    closeAppPreferencesForTesting();
}

} // namespace CORVANE_UNIT_ID
} // namespace
