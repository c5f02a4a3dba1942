// The status editor's save and the pending line of a new site variation on the local backend:
// the site record, the statement line and the internal estimate each written in turn, decisions
// kept, a changed or concurrently saved statement refused, offline saves queued with the
// general message, and a record appended to its statement once.
#include "features/mobile/presentation/change_control/mobile_variation_resources_editor.h"
#include "features/mobile/presentation/change_control/mobile_variation_status_save.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_test_client.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/offline_action_queue.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/mobile/data/mobile_variations.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/fake_clock.h"
#include "support/temp_app_data.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::TestUser;

// Fallback handed to mobileVariationFailureText. A test that expects this text says the failure
// had no message of its own; refusals and conflicts below expect their own wording instead.
const QString kGeneral = QStringLiteral("Could not save the variation. Your entries are still here.");

// Runs the save against a real backend with a new user, workspace and project for each test. Two
// clients are in play: m_client is given to the provider container, while the one set through
// setSupabase is global. Tests replace the global one to make the statement's traffic fail or
// conflict without disturbing what goes through the container.
class MobileVariationSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences left open by an earlier test are closed first, so that initialiseAppPlatform
        // opens them in this test's own temporary app data.
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        m_owner = m_fixture.createUser(QStringLiteral("variation-save"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        m_project.id = m_fixture.createProject(m_workspace, QStringLiteral("Weir Mill"));
        m_project.workspaceId = m_workspace;
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        m_client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::actAsWorkspaceMember(m_container, *m_client, m_owner,
                                               {m_workspace, QStringLiteral("Acme"), {}, {}});
        // The container shares the same object as m_network, so a later setKinds call in a test
        // changes what the code under test sees.
        m_container.overrideWithValue(actions::connectivityProvider,
                                      std::shared_ptr<Connectivity>(m_network));
        m_network->setKinds({ConnectionKind::Wifi});
        // The global client needs its own sign-in: callAs gives it the owner's token, as
        // m_client's session does not carry over to it.
        auto shared = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::callAs(*shared, m_owner.token);
        backend::setSupabase(std::move(shared));
    }
    // The global client outlives a fixture unless it is cleared, and would carry this user's token
    // into the next test.
    void TearDown() override {
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    // Inserts a row directly, then reads it back through the repository so the caller gets the
    // record in the form the app works with. If the listing lacks it, the test is marked as failed
    // and an empty record is returned, so later checks in that test mean little.
    actions::ProjectActionItem addRecord(const Json& columns) {
        Json row = {{"project_id", m_project.id.toStdString()},
                    {"workspace_id", m_workspace.toStdString()},
                    {"category", "Variation"}};
        // Copied over the defaults, so a caller can replace a default such as the category as well
        // as add columns.
        for (auto it = columns.begin(); it != columns.end(); ++it)
            row[it.key()] = it.value();
        const QString id =
            json::textOr(json::member(m_fixture.insert(QStringLiteral("project_action_items"), row), "id"));
        auto repository = m_container.read(actions::projectActionItemsRepositoryProvider);
        for (const actions::ProjectActionItem& item :
             async::runToCompletion(repository->listForProject(m_project.id), 30s)) {
            if (item.id == id) {
                return item;
            }
        }
        ADD_FAILURE() << "record not listed";
        return {};
    }
    // Writes the whole document, replacing the one already there for the project. A second call in
    // one test therefore stands for somebody else saving the statement.
    void storeStatement(const Json& document) {
        m_fixture.sql(QStringLiteral("INSERT INTO public.commercial_statements (project_id, statement_json) "
                                     "VALUES ($1::uuid, $2::jsonb) "
                                     "ON CONFLICT (project_id) DO UPDATE SET statement_json = "
                                     "excluded.statement_json RETURNING project_id"),
                      {m_project.id, json::dump(document)});
    }
    // Reads the statement straight from the database, past the app's clients. A SQL NULL document
    // is turned into empty text and so gives nullopt, the same answer the tests rely on for a
    // project with no statement.
    std::optional<Json> storedStatement() const {
        const QString text =
            m_fixture.sqlValue(QStringLiteral("SELECT coalesce(statement_json::text, '') FROM "
                                              "public.commercial_statements WHERE project_id = $1::uuid"),
                               {m_project.id});
        return text.isEmpty() ? std::nullopt : std::optional<Json>(json::parse(text));
    }
    // Gives the row as JSON keyed by column name. A NULL column arrives as JSON null, which is why
    // cleared values are checked with is_null.
    Json storedRecord(const QString& id) const {
        return json::parse(m_fixture.sqlValue(
            QStringLiteral("SELECT row_to_json(r)::text FROM public.project_action_items r WHERE id = $1"),
            {id}));
    }
    // Estimates are keyed by project and by the source action key, which for a statement line is
    // its source_action_id, such as "legacy-7". Empty text means there is no stored estimate.
    QString storedEstimate(const QString& key) const {
        return m_fixture.sqlValue(
            QStringLiteral(
                "SELECT coalesce(items::text, '') FROM public.variation_internal_resource_estimates "
                "WHERE project_id = $1::uuid AND source_action_key = $2"),
            {m_project.id, key});
    }
    // The rows the screen lists, as a user opens one.
    MobileVariationStatus listed(const QString& title) {
        auto repository = m_container.read(actions::projectActionItemsRepositoryProvider);
        // Statement lines and site records are loaded separately and merged, so a record linked to
        // a line appears as one row. The row is a snapshot: a test that keeps it while the
        // statement changes is saving from an outdated view.
        const QList<MobileVariationStatus> rows = mergeMobileVariationStatuses(
            async::runToCompletion(loadMobileVariationStatuses(m_project.id), 30s),
            mobileSuppliedVariationStatuses(
                async::runToCompletion(repository->listForProject(m_project.id), 30s)));
        for (const MobileVariationStatus& row : rows) {
            if (row.title == title) {
                return row;
            }
        }
        ADD_FAILURE() << "no row " << title.toStdString();
        return {};
    }
    // Fills the editor as if the row had just been opened, so a test changes just the fields it is
    // about. Resource lines are not filled in; a test that wants an estimate adds them.
    MobileVariationEditorValues valuesOf(const MobileVariationStatus& row) {
        MobileVariationEditorValues values;
        values.description = row.title;
        values.requestedBy = row.requestedBy;
        values.dateText = row.requestedDate;
        values.clientName = row.clientResponder;
        values.status = row.status;
        values.decidedAt = row.clientRespondedAt;
        values.photos = row.photoUrls;
        return values;
    }
    // The save's failure text, empty when it succeeded.
    QString saving(const MobileVariationStatus& row, const MobileVariationEditorValues& values) {
        try {
            async::runToCompletion(saveMobileVariationStatus(m_container, m_project, row, values), 30s);
            return {};
        } catch (...) {
            // Turns whatever was thrown into the text a user would read, so a test can compare a
            // refusal, a conflict or the general message as a plain string.
            return mobileVariationFailureText(std::current_exception(), kGeneral);
        }
    }
    // Two people at eight hours each. With a blank description the numbers stay filled in, which
    // lets a test show that the description decides whether a line counts.
    static MobileVariationResourceDraft labourLine(const char* description) {
        MobileVariationResourceDraft draft;
        draft.description = QString::fromUtf8(description);
        draft.quantity = QStringLiteral("2");
        draft.hoursPerPerson = QStringLiteral("8");
        return draft;
    }

    // Declared before the clock because members are built in order: the clock's start time has no
    // offset and is read in the zone in force, here London summer time, one hour ahead of UTC.
    corvane::testing::ZoneScope m_zone{"Europe/London"};
    corvane::testing::TempAppData m_appData;
    corvane::testing::FakeClock m_clock{DateTime::parse(QStringLiteral("2026-05-01T09:00:00")).value()};
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    projects::Project m_project;
    // Declared before the container, which is set up with a reference to this client. Members are
    // destroyed in reverse order, so the container goes first.
    std::unique_ptr<backend::SupabaseClient> m_client;
    ProviderContainer m_container;
    std::shared_ptr<FakeConnectivity> m_network = std::make_shared<FakeConnectivity>();
};

// Covers a record with no statement behind it. The decision time is 08:15, the clock starts at
// 09:00 and has moved to 11:00 by the save, so a time taken from the clock instead of the editor
// would show up in the check.
TEST_F(MobileVariationSaveTest,
       anApprovalKeepsTheTimeItWasChosenAndASiteOnlyVariationNeverTouchesTheStatement) {
    // The two halves of raised_by differ just in case. The stored value is expected to be folded
    // to the single "Site Manager" once the save has written it.
    const actions::ProjectActionItem record =
        addRecord(Json{{"title", "Extra socket"}, {"raised_by", "Site Manager / site manager"}});
    const MobileVariationStatus row = listed(QStringLiteral("Extra socket"));
    MobileVariationEditorValues values = valuesOf(row);
    values.status = QStringLiteral("Approved");
    // A name made of spaces counts as no name. The refusal is worked out from the values alone and
    // is nullopt when the save may go ahead.
    values.clientName = QStringLiteral("  ");
    EXPECT_EQ(mobileVariationSaveRefusal(values),
              QStringLiteral("Enter the client name before approving or rejecting this variation."));
    // The padding is there to show that both the record and its journal entry receive the trimmed
    // name.
    values.clientName = QStringLiteral(" Ann Lee ");
    values.decidedAt = DateTime::parse(QStringLiteral("2026-05-01T08:15:00")).value();
    m_clock.advance(2h);
    EXPECT_EQ(mobileVariationSaveRefusal(values), std::nullopt);
    EXPECT_EQ(saving(row, values), QString());
    const Json stored = storedRecord(record.id);
    EXPECT_EQ(stored["status"], "Approved");
    EXPECT_EQ(stored["client_status"], "Approved");
    EXPECT_EQ(stored["client_responder"], "Ann Lee");
    EXPECT_EQ(stored["raised_by"], "Site Manager");
    // 08:15 in London on 1 May is 07:15 UTC, so this checks both the chosen time and its
    // conversion.
    EXPECT_EQ(DateTime::parse(json::textOr(stored["client_responded_at"]))->toUtcIsoString(),
              QStringLiteral("2026-05-01T07:15:00.000Z"));
    // New journal entries go at the end, so the last one is the decision just made.
    const Json& entry = stored["client_journal"].back();
    EXPECT_EQ(entry["type"], "variation-client-decision");
    EXPECT_EQ(entry["client_name"], "Ann Lee");
    // No statement may come into being as a side effect of saving a site record.
    EXPECT_FALSE(storedStatement());
}

// The record and its statement line follow different rules when a decision is withdrawn: both lose
// the time and go back to Pending, but the record's client name is cleared while the line keeps
// the name in the editor.
TEST_F(MobileVariationSaveTest, backToPendingClearsTheRecordsDecisionAndTheLinesTimeButKeepsTheNameTyped) {
    const actions::ProjectActionItem record =
        addRecord(Json{{"title", "Door"},
                       {"client_status", "Approved"},
                       {"status", "Approved"},
                       {"client_responder", "Ann"},
                       {"client_responded_at", "2026-04-20T10:00:00Z"}});
    // The line is tied to the record by source_action_id. Its rate and item are there to prove
    // that the save merges into the line rather than rebuilding it.
    storeStatement(Json{{"variations", Json::array({Json{{"id", 1},
                                                         {"item", "1"},
                                                         {"description", "Door"},
                                                         {"status", "Approved"},
                                                         {"client_status", "Approved"},
                                                         {"client_responder", "Ann"},
                                                         {"client_responded_at", "2026-04-20T10:00:00Z"},
                                                         {"rate", "120.00"},
                                                         {"source_action_id", record.id.toStdString()}}})}});
    const MobileVariationStatus row = listed(QStringLiteral("Door"));
    // The rest of the test depends on the merge having linked the record to the first line, so it
    // stops here if that did not happen.
    ASSERT_EQ(row.statementIndex, 0);
    MobileVariationEditorValues values = valuesOf(row);
    EXPECT_EQ(values.clientName, QStringLiteral("Ann"));
    // The name and decision time copied from the row are left in the values, so the clearing has
    // to come from the Pending status, not from emptied fields.
    values.status = QStringLiteral("Pending");
    values.description = QStringLiteral(" Door and frame ");
    EXPECT_EQ(saving(row, values), QString());
    const Json stored = storedRecord(record.id);
    EXPECT_EQ(stored["client_status"], "Pending");
    EXPECT_EQ(json::textOr(stored["client_responder"]), QString());
    EXPECT_TRUE(stored["client_responded_at"].is_null());
    EXPECT_EQ(stored["title"], "Door and frame");
    // Copied, not bound by reference: the parsed document is a temporary and is gone at the end of
    // this statement.
    const Json line = storedStatement().value()["variations"][0];
    EXPECT_EQ(line["status"], "Pending");
    EXPECT_EQ(line["client_status"], "Pending");
    EXPECT_TRUE(line["client_responded_at"].is_null());
    EXPECT_EQ(line["client_responder"], "Ann");
    EXPECT_EQ(line["description"], "Door and frame");
    // Keys the editor does not write are kept.
    EXPECT_EQ(line["rate"], "120.00");
    EXPECT_EQ(line["item"], "1");
    // The line had no such key before, so any text here was put there by the save. The exact time
    // is not checked.
    EXPECT_FALSE(json::textOr(line["contractor_updated_at"]).isEmpty());
}

TEST_F(MobileVariationSaveTest, aStatementOnlyLineIsSavedWithItsEstimateAndBlankLinesRemoveTheEstimate) {
    // No site record has the id "legacy-7", so the row comes from the statement alone, yet the id
    // still serves as the key of its estimate.
    storeStatement(Json{
        {"variations", Json::array({Json{{"description", "Lift pit"}, {"source_action_id", "legacy-7"}}})}});
    const MobileVariationStatus row = listed(QStringLiteral("Lift pit"));
    EXPECT_FALSE(row.siteItem);
    MobileVariationEditorValues values = valuesOf(row);
    values.status = QStringLiteral("Breakdown requested");
    // The second line has a blank description and is to be dropped. With the plant line below,
    // three drafts are entered and two items stored.
    values.lines.labour << labourLine("Groundworker") << labourLine("  ");
    MobileVariationResourceDraft skip;
    skip.type = variations::VariationResourceType::plant;
    skip.description = QStringLiteral("Dumper");
    // The thousands separator and the padded unit must be cleaned on the way to storage: 1200 as a
    // number and "days" without spaces.
    skip.quantity = QStringLiteral("1,200");
    skip.unit = QStringLiteral(" days ");
    values.lines.plant << skip;
    EXPECT_EQ(saving(row, values), QString());
    EXPECT_EQ(storedStatement().value()["variations"][0]["status"], "Breakdown requested");
    const Json items = json::parse(storedEstimate(QStringLiteral("legacy-7")));
    // The indexed checks below need both items. Labour comes before plant in the stored list.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]["description"], "Groundworker");
    EXPECT_EQ(items[1]["quantity"], 1200);
    EXPECT_EQ(items[1]["unit"], "days");

    values.lines = {};
    // A blank line with its numbers still filled in leaves nothing to store, so the earlier
    // estimate must be removed, not kept or replaced by an empty list.
    values.lines.labour << labourLine(" ");
    // Listed again because the first save has rewritten the line; the second save must start from
    // the line as it now stands.
    EXPECT_EQ(saving(listed(QStringLiteral("Lift pit")), values), QString());
    EXPECT_EQ(storedEstimate(QStringLiteral("legacy-7")), QString());
}

// Supplying resources for a record tagged as awaiting a breakdown changes the tag and the client
// comment in both cases. What differs is the status: an undecided record returns to review, while
// an approval made in the same save stands.
TEST_F(MobileVariationSaveTest,
       aSuppliedBreakdownSendsAnUndecidedVariationBackToReviewButKeepsADecisionJustRecorded) {
    const actions::ProjectActionItem undecided = addRecord(
        Json{{"title", "Screed"}, {"tags", Json::array({"variation", "qs-resource-breakdown-requested"})}});
    const actions::ProjectActionItem decided =
        addRecord(Json{{"title", "Ramp"}, {"tags", Json::array({"qs-resource-breakdown-requested"})}});

    MobileVariationEditorValues values = valuesOf(listed(QStringLiteral("Screed")));
    // This choice does not survive the save. Because a resource line comes with it, the record
    // ends as Open with a client status of Pending.
    values.status = QStringLiteral("Breakdown requested");
    values.lines.labour << labourLine("Screeder");
    EXPECT_EQ(saving(listed(QStringLiteral("Screed")), values), QString());
    Json stored = storedRecord(undecided.id);
    EXPECT_EQ(stored["status"], "Open");
    EXPECT_EQ(stored["client_status"], "Pending");
    EXPECT_EQ(stored["client_comment"], "Resource breakdown supplied for QS review.");
    // The requested tag gives way to the supplied one, and the unrelated "variation" tag stays.
    EXPECT_EQ(stored["tags"], Json::array({"variation", "qs-resource-breakdown-supplied"}));

    // The same request tag, but now the breakdown arrives together with an approval. The review
    // step must not overwrite the status, name or time of that decision.
    MobileVariationEditorValues approve = valuesOf(listed(QStringLiteral("Ramp")));
    approve.status = QStringLiteral("Approved");
    approve.clientName = QStringLiteral("Ann Lee");
    approve.decidedAt = DateTime::parse(QStringLiteral("2026-05-01T08:30:00")).value();
    // Filled by position; the empty fourth value is the hours per person, which a material line
    // does not use.
    approve.lines.material << MobileVariationResourceDraft{variations::VariationResourceType::material,
                                                           QStringLiteral("Kerbs"), QStringLiteral("20"),
                                                           QString(), QStringLiteral("m")};
    EXPECT_EQ(saving(listed(QStringLiteral("Ramp")), approve), QString());
    stored = storedRecord(decided.id);
    EXPECT_EQ(stored["status"], "Approved");
    EXPECT_EQ(stored["client_status"], "Approved");
    EXPECT_EQ(stored["client_responder"], "Ann Lee");
    EXPECT_FALSE(stored["client_responded_at"].is_null());
    EXPECT_EQ(stored["client_comment"], "Resource breakdown supplied for QS review.");
    EXPECT_EQ(stored["tags"], Json::array({"qs-resource-breakdown-supplied"}));
    EXPECT_EQ(stored["client_journal"].back()["type"], "variation-client-decision");
    // Checked through the merged list too, so the user sees the decision and not a review state.
    EXPECT_EQ(listed(QStringLiteral("Ramp")).status, QStringLiteral("Approved"));
}

TEST_F(MobileVariationSaveTest, aLineEditedOnTheDesktopOrAStatementSavedMeanwhileIsRefused) {
    storeStatement(Json{{"variations", Json::array({Json{{"description", "Canopy"}}})}});
    const MobileVariationStatus row = listed(QStringLiteral("Canopy"));
    // Replaces the line after the row was listed. The position still holds a line, but its
    // description no longer matches the row, so saving by position alone would overwrite the
    // desktop's edit.
    storeStatement(Json{{"variations", Json::array({Json{{"description", "Canopy (revised on desktop)"}}})}});
    EXPECT_EQ(saving(row, valuesOf(row)),
              QStringLiteral("This variation has changed. Reopen it before saving."));
    // The table row stays but its document becomes NULL. The same outdated row is saved again, and
    // the absent document must be reported with its own message, not as a changed variation.
    m_fixture.sql(QStringLiteral("UPDATE public.commercial_statements SET statement_json = NULL WHERE "
                                 "project_id = $1::uuid RETURNING project_id"),
                  {m_project.id});
    EXPECT_EQ(saving(row, valuesOf(row)),
              QStringLiteral("The Financial Statement is unavailable. Please reopen this variation."));
}

TEST_F(MobileVariationSaveTest, aStatementSavedElsewhereBetweenTheReadAndTheSaveFailsWithItsConflict) {
    const actions::ProjectActionItem record = addRecord(Json{{"title", "Gate"}});
    storeStatement(Json{{"variations", Json::array({Json{{"description", "Gate"},
                                                         {"source_action_id", record.id.toStdString()}}})}});
    const MobileVariationStatus gate = listed(QStringLiteral("Gate"));
    // The statement's store goes through a proxy that lets another member save just before ours.
    corvane::testing::FaultProxy proxy{QUrl(BackendEnvironment::get().url)};
    // Acts on the PATCH of the statement, after the save has read it. Returning None then lets the
    // save's own request go on to the backend, where it meets a newer version.
    proxy.setRule([this](const corvane::testing::FaultProxy::Request& request) {
        if (request.isTable("commercial_statements") && request.method == "PATCH") {
            // Adds a top-level key and leaves the variations alone, so the comparison of the line
            // cannot be what refuses the save. Moving updated_at a second ahead makes the version
            // differ from the one read.
            m_fixture.sql(QStringLiteral("UPDATE public.commercial_statements SET statement_json = "
                                         "statement_json || '{\"touched\": true}', "
                                         "updated_at = now() + interval '1 second' WHERE project_id = "
                                         "$1::uuid RETURNING project_id"),
                          {m_project.id});
        }
        return corvane::testing::FaultProxy::Fault::None;
    });
    backend::SupabaseClientOptions options;
    options.url = QUrl(proxy.url());
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    auto through = std::make_unique<backend::SupabaseClient>(options);
    corvane::testing::callAs(*through, m_owner.token);
    // The global client alone is pointed at the proxy; m_client keeps its direct address.
    backend::setSupabase(std::move(through));
    MobileVariationEditorValues values = valuesOf(gate);
    values.status = QStringLiteral("Rejected");
    values.clientName = QStringLiteral("Ann");
    EXPECT_EQ(saving(gate, values), QStringLiteral("This Financial Statement has changed since it was "
                                                   "opened. This may include an earlier save or a background "
                                                   "update. Reload the latest version before saving again."));
    // The record was written first and stays written; the line is not.
    EXPECT_EQ(storedRecord(record.id)["client_status"], "Rejected");
    // The line was stored without this key, so its absence shows that the rejected save left no
    // part of the decision on it.
    EXPECT_FALSE(storedStatement().value()["variations"][0].contains("client_status"));
    // The proxy is local to this test and is destroyed before TearDown runs, so the client that
    // points at it is released first.
    backend::setSupabase(nullptr);
}

TEST_F(MobileVariationSaveTest, offlineTheRecordIsQueuedAndTheSaveReportsTheGeneralMessage) {
    const actions::ProjectActionItem record = addRecord(Json{{"title", "Bollards"}});
    storeStatement(Json{{"variations", Json::array({Json{{"description", "Bollards"},
                                                         {"source_action_id", record.id.toStdString()}}})}});
    // Listed while still connected, as the loading needs the backend.
    const MobileVariationStatus row = listed(QStringLiteral("Bollards"));
    // Two separate switches are needed: the connectivity value sends the record to the offline
    // queue, and the unreachable client below makes the statement's requests fail.
    m_network->setKinds({ConnectionKind::None});
    backend::SupabaseClientOptions dead;
    dead.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    dead.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    backend::setSupabase(std::make_unique<backend::SupabaseClient>(dead));
    MobileVariationEditorValues values = valuesOf(row);
    values.description = QStringLiteral("Bollards x4");
    // A queued record is not enough for success: the save as a whole still reports failure, with
    // the general text.
    EXPECT_EQ(saving(row, values), kGeneral);
    auto queue = m_container.read(actions::offlineActionQueueProvider);
    EXPECT_TRUE(queue->pendingProjectIds().contains(m_project.id));
    // The fixture does not go through the replaced client, so it can still show that the line has
    // its old description.
    EXPECT_EQ(storedStatement().value()["variations"][0]["description"], "Bollards");
}

TEST_F(MobileVariationSaveTest, aRecordIsAppendedToItsStatementOnceWithTheNextItemNumber) {
    // For "main" the highest number is 7, so the next is 8, despite the gap after 2. "A" is no
    // number, 40 belongs to another statement, and the bare 5 is not a line at all.
    storeStatement(
        Json{{"variations", Json::array({Json{{"item", "1"}, {"financial_statement_id", "main"}},
                                         Json{{"item", "2"}, {"financial_statement_id", "main"}},
                                         Json{{"item", "7"}, {"financial_statement_id", "main"}},
                                         Json{{"item", "A"}, {"financial_statement_id", "main"}},
                                         Json{{"item", "40"}, {"financial_statement_id", "loi"}}, 5})}});
    // Name and company are the same and the type is "None", so the requester should come out as
    // plain "Tom". The negative cost makes this an omission.
    actions::ProjectActionItem record = addRecord(Json{{"title", "New gully"},
                                                       {"owner_name", "Tom"},
                                                       {"owner_company", "Tom"},
                                                       {"owner_type", "None"},
                                                       {"cost_impact", -250}});
    // The padded statement id must be trimmed before lines are matched; otherwise no line would
    // belong to it and numbering would start again at 1.
    const QString first = async::runToCompletion(
        appendPendingMobileVariation(m_project, record, QStringLiteral(" main ")), 30s);
    EXPECT_EQ(first, QStringLiteral("Variation item 8"));
    // The record already has a line, so the call returns that line's number. A second append would
    // have given 9.
    const QString second =
        async::runToCompletion(appendPendingMobileVariation(m_project, record, QStringLiteral("main")), 30s);
    EXPECT_EQ(second, QStringLiteral("Variation item 8"));
    const Json lines = storedStatement().value()["variations"];
    // The number that was no line is dropped; one line added.
    ASSERT_EQ(lines.size(), 6u);
    const Json& added = lines.back();
    EXPECT_EQ(added["item"], "8");
    EXPECT_TRUE(added["id"].is_number_integer());
    EXPECT_EQ(added["requested_by"], "Tom");
    // The rate holds the amount without its sign; the direction shows in which of omit and add is
    // filled.
    EXPECT_EQ(added["rate"], "250.00");
    EXPECT_EQ(added["omit"], "250.00");
    EXPECT_EQ(added["add"], "");
    EXPECT_EQ(added["status"], "Pending");
    EXPECT_EQ(added["financial_statement_id"], "main");
    EXPECT_EQ(added["source_action_id"], record.id.toStdString());

    // A project without a statement: its first statement, item 1.
    projects::Project bare;
    bare.id = m_fixture.createProject(m_workspace, QStringLiteral("Bare Yard"));
    bare.workspaceId = m_workspace;
    // With no earlier lines and no statement id given, numbering starts at 1 and the line falls
    // under "project-statement".
    EXPECT_EQ(async::runToCompletion(appendPendingMobileVariation(bare, record, std::nullopt), 30s),
              QStringLiteral("Variation item 1"));
    // Queried directly because storedStatement reads the fixture's own project, not this one.
    const QString stored =
        m_fixture.sqlValue(QStringLiteral("SELECT statement_json->'variations'->0->>'financial_statement_id' "
                                          "FROM public.commercial_statements "
                                          "WHERE project_id = $1::uuid"),
                           {bare.id});
    EXPECT_EQ(stored, QStringLiteral("project-statement"));
}

// Needs no backend: the row is built from the record, the statement id, the item number and the
// time passed in.
TEST(MobilePendingVariationRow, moneyDaysAndRequesterFollowTheRecord) {
    const corvane::testing::ZoneScope london("Europe/London");
    actions::ProjectActionItem record;
    record.id = QStringLiteral("r1");
    record.title = QStringLiteral(" Gully ");
    record.ownerName = QStringLiteral(" Tom ");
    record.ownerCompany = QStringLiteral("Acme Drains");
    // Lower case here and "None" in the append test: either way the type is left out of the
    // requester.
    record.ownerType = QStringLiteral("none");
    // 23:30 UTC on 30 April is already 00:30 on 1 May in London, so the requested date must read
    // 01/05/26.
    record.raisedAt = DateTime::parse(QStringLiteral("2026-04-30T23:30:00Z")).value();
    record.delayDaysClaimed = 3;
    const DateTime now = DateTime::parse(QStringLiteral("2026-05-01T09:00:00Z")).value();
    // A negative cost fills omit, a positive one fills add, and zero leaves the three fields
    // blank. The amount is rounded to two decimals, so 99.999 becomes 100.00.
    const struct {
        double cost;
        const char* rate;
        const char* omit;
        const char* add;
    } cases[] = {{-250, "250.00", "250.00", ""}, {0, "", "", ""}, {99.999, "100.00", "", "100.00"}};
    for (const auto& one : cases) {
        record.costImpact = one.cost;
        const Json row = mobilePendingVariationRow(record, QStringLiteral("main"), 3, now);
        EXPECT_EQ(row["rate"], one.rate) << one.cost;
        EXPECT_EQ(row["omit"], one.omit) << one.cost;
        EXPECT_EQ(row["add"], one.add) << one.cost;
        EXPECT_EQ(row["requested_by"], "Tom / Acme Drains");
        EXPECT_EQ(row["requested_date"], "01/05/26");
        // The title goes in with its spaces, unlike the owner's name, which is trimmed.
        EXPECT_EQ(row["description"], " Gully ");
        EXPECT_EQ(row["bq_ref"], "ACT");
        EXPECT_EQ(row["eot_requested_days"], "3");
        EXPECT_EQ(row["eot_agreed_days"], "");
        // The id is the given time in microseconds, so a fixed time gives a fixed id.
        EXPECT_EQ(row["id"], now.microsecondsSinceEpoch());
    }
    EXPECT_EQ(mobileNextVariationItemNumber(Json::array(), QStringLiteral("main")), 1);
}

TEST(MobileVariationResourceText, numbersAndSummariesReadAsTyped) {
    // The text has to be a number as a whole once spaces and thousands separators are set aside:
    // "2 men" gives 0, not 2. Text that cannot be read gives 0 rather than an error.
    const struct {
        const char* text;
        double value;
    } numbers[] = {{" 2.5 ", 2.5}, {"1,200", 1200}, {"two", 0}, {"2 men", 0}, {"", 0}};
    for (const auto& one : numbers) {
        EXPECT_EQ(mobileResourceNumber(QString::fromUtf8(one.text)), one.value) << one.text;
        MobileVariationResourceDraft draft;
        draft.quantity = QString::fromUtf8(one.text);
        EXPECT_EQ(draft.toResourceItem().quantity, one.value) << one.text;
    }
    // An untouched draft counts as 1, while a quantity the user has emptied counts as 0, as the
    // last case above shows.
    EXPECT_EQ(MobileVariationResourceDraft().toResourceItem().quantity, 1);
    EXPECT_EQ(mobileResourceNumberText(2), QStringLiteral("2"));
    EXPECT_EQ(mobileResourceNumberText(2.5), QStringLiteral("2.5"));
    MobileVariationResourceLines lines;
    EXPECT_EQ(mobileResourcesSummary(lines), QStringLiteral("PM / Site Manager: add an estimate if known"));
    // The summary counts drafts as they stand, even untouched ones, whereas the save leaves out
    // lines with a blank description.
    lines.labour << MobileVariationResourceDraft();
    EXPECT_EQ(mobileResourcesSummary(lines), QStringLiteral("1 resource line · internal only"));
    lines.labour << MobileVariationResourceDraft();
    lines.plant << MobileVariationResourceDraft();
    // Two labour lines and one plant line: the count runs across the types.
    EXPECT_EQ(mobileResourcesSummary(lines), QStringLiteral("3 resource lines · internal only"));
    variations::VariationResourceEstimate estimate;
    estimate.notes = QStringLiteral("Night work");
    estimate.items << variations::VariationResourceItem{variations::VariationResourceType::labour,
                                                        QStringLiteral("Tiler"),
                                                        2,
                                                        7.5,
                                                        {},
                                                        QStringLiteral("x")}
                   << variations::VariationResourceItem{variations::VariationResourceType::material,
                                                        QStringLiteral("Tiles"),
                                                        20,
                                                        0,
                                                        QStringLiteral("m2"),
                                                        {}};
    // The reverse of toResourceItem: items are sorted into the list for their type and numbers
    // become editable text again, so 2 reads "2" and not "2.0".
    const MobileVariationResourceLines filled = mobileResourceLinesFromEstimate(estimate);
    ASSERT_EQ(filled.labour.size(), 1);
    EXPECT_EQ(filled.labour[0].quantity, QStringLiteral("2"));
    EXPECT_EQ(filled.labour[0].hoursPerPerson, QStringLiteral("7.5"));
    EXPECT_EQ(filled.material[0].unit, QStringLiteral("m2"));
    EXPECT_EQ(filled.notes, QStringLiteral("Night work"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
