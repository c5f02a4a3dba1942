// Recording a lead's next action from the dashboard against the local backend: the activity
// stored and the lead's next action set, the device journal kept in step (device-only entries
// kept after the backend's), a preview lead kept on the device, a failing journal read and a
// missing workspace.
#include "features/dashboard/presentation/lead_action/lead_action_update.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>

using namespace corvane;
using namespace corvane::dashboard;
using namespace corvane::testing;
using preconstruction::LeadActionJournalEntry;
using preconstruction::LeadJournal;

namespace {
namespace CORVANE_UNIT_ID {

// The override below raises its counter before it calls this, so the empty list is enough: the
// tests count the loads and read nothing from the result.
QCoro::Task<QList<preconstruction::PotentialLeadSummary>> leadActionCountedLeads() {
    co_return QList<preconstruction::PotentialLeadSummary>{};
}

// The fixed time in February lies before the March activities the tests put in the backend, so a
// device entry that comes out after them was not placed there by date. Fields left unset keep
// their defaults, and the time text must parse, since value() is taken unchecked.
LeadActionJournalEntry leadActionDeviceEntry(const char* id, const char* summary) {
    LeadActionJournalEntry entry;
    entry.id = QString::fromLatin1(id);
    entry.summary = QString::fromLatin1(summary);
    entry.recordedAt = DateTime::parse(QStringLiteral("2026-02-01T10:00:00Z")).value();
    return entry;
}

// A company's owner on a device with empty preferences whose client goes through a proxy.
struct LeadActionCompany {
    // The constructor body runs once appData is built and the destructor body before it goes, so
    // the preferences are closed inside appData's lifetime at both ends. Standing first in the
    // company, this outlives the container, the window and the proxy, which are destroyed before
    // it.
    struct Preferences {
        Preferences() { closeAppPreferencesForTesting(); }
        ~Preferences() { closeAppPreferencesForTesting(); }
        TempAppData appData;
    } preferences;
    BackendFixture fixture;
    // The initialisers run in the order of declaration: the owner needs the fixture, and the
    // workspace needs both. Moving one of these members up would use another before it exists.
    TestUser owner = fixture.createUser(QStringLiteral("lead-action-owner"));
    QString workspaceId =
        fixture.createWorkspace(owner, QStringLiteral("Lead Action Co ") + BackendFixture::uniqueSuffix());
    FaultProxy proxy{QUrl(BackendEnvironment::get().url)};
    // Filled by the proxy's observer. A test that counts requests clears it first, so that setting
    // up does not count.
    QList<FaultProxy::Request> requests;
    std::unique_ptr<ProviderContainer> container = std::make_unique<ProviderContainer>();
    // Shared, so the provider override holds its own reference to the counter and needs no pointer
    // back to this object.
    std::shared_ptr<int> leadLoads = std::make_shared<int>(0);
    std::vector<Subscription> watches;
    QWidget window;

    explicit LeadActionCompany(bool withWorkspace = true) {
        backend::SupabaseClientOptions options;
        // The client is given the proxy's address instead of the backend's, which lets a test
        // record its requests or make some of them fail.
        options.url = QUrl(proxy.url());
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        auto client = std::make_unique<backend::SupabaseClient>(options);
        // The owner's token goes on before the client is handed over, because the pointer is empty
        // after the move.
        callAs(*client, owner.token);
        backend::setSupabase(std::move(client));
        async::runToCompletion(initialiseAppPlatform(), std::chrono::seconds(30));
        // Set after start-up has finished, so requests made while starting are not recorded. The
        // lambda keeps `this`, so the company must stay where it was built.
        proxy.setObserver(
            [this](const FaultProxy::Exchange& exchange) { requests.append(exchange.request); });
        std::optional<workspaces::Workspace> active;
        // The workspace row exists either way. Without the flag the app merely has no active
        // workspace, while lead() can still insert rows under workspaceId.
        if (withWorkspace) {
            active = workspaces::Workspace{workspaceId, QStringLiteral("Lead Action Co"), {}, {}};
        }
        container->overrideWithValue(workspaces::activeWorkspaceProvider, active);
        const std::shared_ptr<int> loads = leadLoads;
        // Replaces the real load of leads with one that counts how often it is asked. A rise in
        // the number is how a test sees that the leads were reloaded.
        container->overrideWith(preconstruction::workspacePotentialLeadsProvider, [loads](Ref) {
            ++*loads;
            return leadActionCountedLeads();
        });
        // No test reads this provider itself. The subscription stands in for a screen showing the
        // leads, so that a reload has somebody to run for.
        watches.push_back(container->listen(preconstruction::workspacePotentialLeadsProvider, nullptr));
        window.resize(1200, 800);
        window.show();
        QApplication::processEvents();
    }
    // Order matters here. The subscriptions go before the container they came from, and the
    // container before the client its providers may use. The observer has to be cleared by hand:
    // `requests` is declared after the proxy and so destroyed before it, and a late exchange would
    // append to a list that is gone.
    ~LeadActionCompany() {
        watches.clear();
        proxy.setRule({});
        proxy.setObserver({});
        container.reset();
        backend::setSupabase(nullptr);
    }

    QString lead(const char* name) const {
        const Json row =
            fixture.insert(QStringLiteral("intelligence_opportunities"),
                           Json{{"workspace_id", workspaceId.toStdString()}, {"canonical_name", name}});
        return QString::fromStdString(row["id"].get<std::string>());
    }
    // The time is given by the caller, so the order of the activities follows from the dates in
    // the test and not from how fast the rows were inserted.
    QString activity(const QString& leadId, const char* summary, const char* at) const {
        const Json row = fixture.insert(QStringLiteral("intelligence_pursuit_activities"),
                                        Json{{"workspace_id", workspaceId.toStdString()},
                                             {"opportunity_id", leadId.toStdString()},
                                             {"activity_type", "status_update"},
                                             {"summary", summary},
                                             {"created_at", at}});
        return QString::fromStdString(row["id"].get<std::string>());
    }
    // Counted in the database itself, so the number tells what was stored, whatever the device
    // journal says.
    int activities(const QString& leadId) const {
        return fixture
            .sqlValue(
                QStringLiteral(
                    "SELECT count(*) FROM intelligence_pursuit_activities WHERE opportunity_id = $1::uuid"),
                {leadId})
            .toInt();
    }
    int requestsTo(const char* table) const {
        int count = 0;
        for (const FaultProxy::Request& request : requests) {
            count += request.isTable(table) ? 1 : 0;
        }
        return count;
    }
    QList<LeadActionJournalEntry> journal(const QString& leadId) const {
        return container->read(preconstruction::leadActionJournalProvider).value(leadId);
    }
    // The provider holds the journals of several leads in one value. This copies it, replaces the
    // list of one lead and sets the whole back, leaving the other leads' entries as they were.
    void setJournal(const QString& leadId, QList<LeadActionJournalEntry> entries) {
        LeadJournal journal = container->read(preconstruction::leadActionJournalProvider);
        journal.insert(leadId, std::move(entries));
        container->set(preconstruction::leadActionJournalProvider, journal);
    }
};

preconstruction::PotentialLeadSummary leadActionLead(const QString& id, const char* name) {
    preconstruction::PotentialLeadSummary lead;
    lead.id = id;
    lead.name = QString::fromLatin1(name);
    return lead;
}

// Answers the dialog as a member would, remembering the journal it was shown.
LeadActionAsker leadActionAnswer(std::shared_ptr<QList<LeadActionJournalEntry>> shown,
                                 LeadActionUpdate update) {
    // The captures live in the lambda and not in the coroutine's frame. The body has no co_await,
    // so it is done in one go; one that waited would need the asker kept alive until it resumed.
    return [shown,
            update](QWidget*, preconstruction::PotentialLeadSummary,
                    QList<LeadActionJournalEntry> journal) -> QCoro::Task<std::optional<LeadActionUpdate>> {
        *shown = journal;
        co_return update;
    };
}

// Comparing ids checks membership and order at once, and a failure names the entries that differ.
QStringList leadActionIds(const QList<LeadActionJournalEntry>& entries) {
    QStringList ids;
    for (const LeadActionJournalEntry& entry : entries) {
        ids << entry.id;
    }
    return ids;
}

TEST(LeadActionUpdateFlow,
     aRealLeadStoresOneActivityAndKeepsTheBackendEntriesThenDeviceOnlyOnesThenTheNewOne) {
    LeadActionCompany company;
    const QString leadId = company.lead("Canal Wharf");
    const QString first = company.activity(leadId, "Met the client", "2026-03-01T09:00:00Z");
    const QString second = company.activity(leadId, "Sent capability statement", "2026-03-05T09:00:00Z");
    // Neither entry is known to the backend. The one with the "local-" id belongs to the device
    // and must survive; the other looks like a copy of a backend row that no longer exists and
    // must drop out once the backend answers.
    company.setJournal(leadId, {leadActionDeviceEntry("stale-backend-copy", "Old copy"),
                                leadActionDeviceEntry("local-status-17", "Noted on this device")});
    // Lets whatever the new journal set off run now, so that it is not mistaken for the reload
    // after saving.
    QApplication::processEvents();
    const int loadsBefore = *company.leadLoads;

    auto shown = std::make_shared<QList<LeadActionJournalEntry>>();
    const LeadActionUpdate update{QStringLiteral("Spoke to the client; documents due"),
                                  DateTime::fromDate(QDate(2026, 9, 26)), true, QStringLiteral("Dana Holt")};
    // The task is kept in a variable while waitFor checks it. Being declared after the company, it
    // is destroyed first, while the container and window it refers to still stand.
    QCoro::Task<void> saving =
        updatePotentialLeadAction(*company.container, &company.window, leadActionLead(leadId, "Canal Wharf"),
                                  leadActionAnswer(shown, update));
    ASSERT_TRUE(waitFor([&] { return saving.isReady(); }, 15000));

    // Backend [first, second] and device [stale-backend-copy, local-status-17] give [first,
    // second, local-status-17]: the backend's entries by date, then what the device alone has.
    EXPECT_EQ(leadActionIds(*shown), (QStringList{first, second, QStringLiteral("local-status-17")}));
    // Two inserted above and one by the update.
    EXPECT_EQ(company.activities(leadId), 3) << "one activity added";
    EXPECT_EQ(company.fixture.sqlValue(
                  QStringLiteral("SELECT next_action FROM intelligence_opportunities WHERE id = $1::uuid"),
                  {leadId}),
              update.summary);
    const QList<LeadActionJournalEntry> stored = company.journal(leadId);
    // The three entries the dialog was shown and the new one at the end.
    ASSERT_EQ(stored.size(), 4);
    EXPECT_EQ(leadActionIds(stored.mid(0, 3)),
              (QStringList{first, second, QStringLiteral("local-status-17")}));
    // An entry stored in the backend does not get the "local-" prefix that the preview lead's
    // entry gets in the next test. The prefix is what keeps the two kinds apart on a later read.
    EXPECT_FALSE(stored.last().id.startsWith(QStringLiteral("local-")));
    EXPECT_EQ(stored.last().summary, update.summary);
    EXPECT_TRUE(stored.last().contacted);
    EXPECT_EQ(stored.last().contactName, QStringLiteral("Dana Holt"));
    // Waited for and not compared at once, as the reload may come after the save has finished.
    EXPECT_TRUE(waitFor([&] { return *company.leadLoads > loadsBefore; })) << "the leads reload";
    EXPECT_EQ(snackBarText(&company.window), QStringLiteral("Canal Wharf action journal updated."));

    // What was stored on the device is what a fresh start reads.
    ProviderContainer restarted;
    // The second container shares no state with the first, so equal lists mean that each compared
    // field survived being written and read back.
    EXPECT_EQ(restarted.read(preconstruction::leadActionJournalProvider).value(leadId), stored);
}

TEST(LeadActionUpdateFlow, aPreviewLeadStaysOnTheDeviceAndSendsNothing) {
    LeadActionCompany company;
    // This lead has no row in the backend, and its id is not a uuid that a query there could take.
    const QString leadId = QStringLiteral("preview-harbour-") + BackendFixture::uniqueSuffix();
    company.setJournal(leadId, {leadActionDeviceEntry("local-1", "Spotted in planning")});
    // Drops what was recorded during set-up, so the zero below speaks for the update alone.
    company.requests.clear();
    auto shown = std::make_shared<QList<LeadActionJournalEntry>>();
    const LeadActionUpdate update{QStringLiteral("Call the architect"), std::nullopt, false, std::nullopt};
    QCoro::Task<void> saving =
        updatePotentialLeadAction(*company.container, &company.window,
                                  leadActionLead(leadId, "Harbour Baths"), leadActionAnswer(shown, update));
    ASSERT_TRUE(waitFor([&] { return saving.isReady(); }, 15000));
    EXPECT_EQ(company.requests.size(), 0) << "no backend call";
    const QList<LeadActionJournalEntry> stored = company.journal(leadId);
    ASSERT_EQ(stored.size(), 2);
    // With no backend row to take an id from, the new entry gets a device one.
    EXPECT_TRUE(stored.last().id.startsWith(QStringLiteral("local-")));
    EXPECT_EQ(stored.last().summary, QStringLiteral("Call the architect"));
    EXPECT_FALSE(stored.last().contacted);
    EXPECT_EQ(snackBarText(&company.window), QStringLiteral("Harbour Baths action journal updated."));
}

TEST(LeadActionUpdateFlow, aFailingJournalReadShowsAndSavesTheDeviceListPlusTheNewEntry) {
    LeadActionCompany company;
    const QString leadId = company.lead("Mill Yard");
    // Exists in the backend alone. Its absence from the list shown later proves that the read
    // really failed.
    company.activity(leadId, "Backend only", "2026-03-01T09:00:00Z");
    const LeadActionJournalEntry device = leadActionDeviceEntry("device-copy", "Kept from the last read");
    company.setJournal(leadId, {device});
    // Fails reads of the activity table and lets everything else through, including the insert
    // into the same table. So the save can succeed although the journal could not be read.
    company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.method == "GET" && request.isTable("intelligence_pursuit_activities")
                   ? FaultProxy::Fault::Unavailable
                   : FaultProxy::Fault::None;
    });
    auto shown = std::make_shared<QList<LeadActionJournalEntry>>();
    const LeadActionUpdate update{QStringLiteral("Chased for drawings"), std::nullopt, true, std::nullopt};
    QCoro::Task<void> saving =
        updatePotentialLeadAction(*company.container, &company.window, leadActionLead(leadId, "Mill Yard"),
                                  leadActionAnswer(shown, update));
    ASSERT_TRUE(waitFor([&] { return saving.isReady(); }, 15000));
    // Although its id has no "local-" prefix, the entry stays: without an answer from the backend
    // there is nothing to tell that a copy is out of date.
    EXPECT_EQ(leadActionIds(*shown), QStringList{QStringLiteral("device-copy")})
        << "the read failed silently";
    const QList<LeadActionJournalEntry> stored = company.journal(leadId);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.first(), device);
    EXPECT_EQ(stored.last().summary, QStringLiteral("Chased for drawings"));
    // "Backend only" and the new activity, so the insert did reach the backend.
    EXPECT_EQ(company.activities(leadId), 2);
    EXPECT_EQ(snackBarText(&company.window), QStringLiteral("Mill Yard action journal updated."));
}

TEST(LeadActionUpdateFlow, withoutAWorkspaceTheUpdateFailsAndTheDeviceJournalStays) {
    // With no active workspace the update has nowhere to store the activity, although the lead
    // itself exists in the database.
    LeadActionCompany company(false);
    const QString leadId = company.lead("Quay Point");
    const QList<LeadActionJournalEntry> before{leadActionDeviceEntry("local-9", "Seen on site board")};
    company.setJournal(leadId, before);
    const int loadsBefore = *company.leadLoads;
    auto shown = std::make_shared<QList<LeadActionJournalEntry>>();
    const LeadActionUpdate update{QStringLiteral("Phoned the agent"), std::nullopt, true, std::nullopt};
    QCoro::Task<void> saving =
        updatePotentialLeadAction(*company.container, &company.window, leadActionLead(leadId, "Quay Point"),
                                  leadActionAnswer(shown, update));
    ASSERT_TRUE(waitFor([&] { return saving.isReady(); }, 15000));
    // The dialog's answer is given as usual; the failure reaches the member as this message, and
    // the task still finishes.
    EXPECT_EQ(snackBarText(&company.window),
              QStringLiteral("Lead action could not be saved: No active company workspace is available."));
    // A failed save leaves no trace: the device list has no new entry, the backend has no row and
    // the leads are not loaded again.
    EXPECT_EQ(company.journal(leadId), before);
    EXPECT_EQ(company.activities(leadId), 0);
    EXPECT_EQ(*company.leadLoads, loadsBefore);
}

} // namespace CORVANE_UNIT_ID
} // namespace
