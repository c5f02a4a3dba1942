// A project's variations on the local backend: the statement read for the site app, the removal
// of a variation not yet decided (site record, statement line, both, refusals, a statement
// changed meanwhile), and client answers marked reviewed so the hub stops showing them.
#include "features/mobile/data/mobile_client_submissions.h"
#include "features/mobile/data/mobile_variations.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_test_client.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/temp_app_data.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::TestUser;

// Exercises the removal of pending variations and the review of client answers against real
// tables. Tests put rows in place through the fixture, call the app's functions as a signed-in
// member, and read the rows back through the fixture, so the outcome is judged by what the
// database holds. Two places are shared by the steps of a test: the project's action records and
// its single statement document, which refer to each other by source id and position. Device
// settings add a fallback copy of the statement and the keys of reviewed answers. The signed-in
// member can be changed in the middle of a test, which replaces the container and both clients.
class MobileVariationsBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        m_owner = m_fixture.createUser(QStringLiteral("variations-qs"), QStringLiteral("Quinn Surveyor"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        // The removal writes the member's display name into the record's journal, so it has to be
        // a known one. The update covers the whole workspace and therefore runs before a test adds
        // further members.
        m_fixture.sql(QStringLiteral("UPDATE public.workspace_members SET display_name = 'Quinn Surveyor' "
                                     "WHERE workspace_id = $1::uuid "
                                     "RETURNING id"),
                      {m_workspace});
        m_project.id = m_fixture.createProject(m_workspace, QStringLiteral("Mill Lane"),
                                               Json{{"contract_value", 120000}});
        // The project is filled in by hand rather than loaded: id, workspace and name are set, and
        // other fields keep their defaults.
        m_project.workspaceId = m_workspace;
        m_project.projectName = QStringLiteral("Mill Lane");
        // Comes last because the session is built from m_workspace.
        actAs(m_owner);
    }
    void TearDown() override {
        // The trigger lives in the database, not in the temporary data, and would outlast the
        // test. The trigger is dropped before the function because it depends on it.
        if (!m_trigger.isEmpty()) {
            m_fixture.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON public.project_action_items; DROP "
                                             "FUNCTION IF EXISTS public.%1();")
                                  .arg(m_trigger));
        }
        // The container goes before the clients, as it was set up with one of them.
        m_container.reset();
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    // Signs a user in twice over: one client for the container, and a shared one for the functions
    // that are called with just a project id and have no container to ask. Both carry the same
    // user, so a test sees one set of rights whichever way a call goes.
    void actAs(const TestUser& user) {
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        // On a second call this drops the old container while the client it was given still
        // exists; the client is replaced in the next step.
        m_container = std::make_unique<ProviderContainer>();
        m_client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::actAsWorkspaceMember(*m_container, *m_client, user,
                                               {m_workspace, QStringLiteral("Acme"), {}, {}});
        auto shared = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::callAs(*shared, user.token);
        backend::setSupabase(std::move(shared));
    }

    // Inserts an action record for the project and returns its id. The given columns are laid over
    // the project and workspace ids, so a column of the same name would replace them.
    QString addRecord(const Json& columns) {
        Json row = {{"project_id", m_project.id.toStdString()}, {"workspace_id", m_workspace.toStdString()}};
        for (auto it = columns.begin(); it != columns.end(); ++it)
            row[it.key()] = it.value();
        return json::textOr(
            json::member(m_fixture.insert(QStringLiteral("project_action_items"), row), "id"));
    }
    // Replaces the whole document instead of merging into it, so a test can call this repeatedly
    // and what an earlier call stored is gone. It writes through the fixture, whoever is signed
    // in.
    void storeStatement(const Json& document) {
        m_fixture.sql(QStringLiteral("INSERT INTO public.commercial_statements (project_id, statement_json) "
                                     "VALUES ($1::uuid, $2::jsonb) "
                                     "ON CONFLICT (project_id) DO UPDATE SET statement_json = "
                                     "excluded.statement_json RETURNING project_id"),
                      {m_project.id, json::dump(document)});
    }
    // No value stands for a project without a statement. The query turns a null document into
    // empty text, and empty text is taken as none before it could reach the parser.
    std::optional<Json> storedStatement() const {
        const QString text =
            m_fixture.sqlValue(QStringLiteral("SELECT coalesce(statement_json::text, '') FROM "
                                              "public.commercial_statements WHERE project_id = $1::uuid"),
                               {m_project.id});
        return text.isEmpty() ? std::nullopt : std::optional<Json>(json::parse(text));
    }
    // The row comes back as one JSON object with a key for each column, null ones included, so
    // tests can index a column without checking that it is there.
    Json storedRecord(const QString& id) const {
        return json::parse(m_fixture.sqlValue(
            QStringLiteral("SELECT row_to_json(r)::text FROM public.project_action_items r WHERE id = $1"),
            {id}));
    }
    // Keeps the order of the lines, so comparing the result checks positions as well as content.
    QStringList descriptions() const {
        QStringList found;
        const std::optional<Json> document = storedStatement();
        for (const Json& line : json::array(json::member(document.value_or(Json()), "variations"))) {
            found << json::textOr(json::member(line, "description"));
        }
        return found;
    }
    // The removal's message, empty when it succeeded.
    QString removing(int statementIndex, const QString& sourceActionId, const QString& title) {
        // Turns the outcome into text so that success and refusals are compared in the same way.
        // Anything thrown that is not a std::exception still escapes and fails the test.
        try {
            async::runToCompletion(
                removeMobilePendingVariation(*m_container, m_project, statementIndex, sourceActionId, title),
                30s);
            return {};
        } catch (const std::exception& error) {
            return QString::fromUtf8(error.what());
        }
    }

    // Members are destroyed from the bottom up: container, then client, then backend fixture, and
    // the temporary data folder last.
    corvane::testing::TempAppData m_appData;
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    projects::Project m_project;
    std::unique_ptr<backend::SupabaseClient> m_client;
    std::unique_ptr<ProviderContainer> m_container;
    // Also the name of the trigger's function. Empty unless a test created one, which is how
    // TearDown knows whether there is something to drop.
    QString m_trigger;
};

TEST_F(MobileVariationsBackendTest, theStatementIsReadLenientlyAndAMissingOneGivesTheDefaultDocument) {
    // Neither a row nor a device copy exists at this point, so the default document is returned
    // and nothing is thrown.
    const Json empty = async::runToCompletion(loadCommercialStatementMap(m_project.id), 30s);
    EXPECT_EQ(empty, emptyCommercialStatementMap());
    EXPECT_EQ(empty["vat_rate"], "20");
    EXPECT_TRUE(async::runToCompletion(loadMobileVariationStatuses(m_project.id), 30s).isEmpty());
    // The default document still yields one financial statement, with a fixed id.
    const std::vector<commercial::ProjectFinancialStatement> one =
        async::runToCompletion(mobileFinancialStatements(m_project), 30s);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].id, QStringLiteral("project-statement"));

    // Without a row the device's copy stands in: text that is no JSON gives no lines, and the
    // readers that report it fail.
    async::runToCompletion(
        writeAppSetting(commercial::commercialStatementCacheKey(m_project.id), QStringLiteral("{not json")),
        30s);
    EXPECT_TRUE(async::runToCompletion(loadMobileVariationStatuses(m_project.id), 30s).isEmpty());
    EXPECT_ANY_THROW(async::runToCompletion(loadCommercialStatementMap(m_project.id), 30s));
    EXPECT_ANY_THROW(async::runToCompletion(mobileFinancialStatements(m_project), 30s));

    // From here on a row exists and is read in place of the broken device copy. Its variations are
    // an object instead of a list, which gives no lines, while the two financial statements beside
    // them are still read.
    storeStatement(Json{{"variations", Json{{"a", 1}}},
                        {"financial_statements", Json::array({Json{{"id", "loi"}, {"name", "LOI"}},
                                                              Json{{"id", "po"}, {"name", "PO"}}})}});
    EXPECT_TRUE(async::runToCompletion(loadMobileVariationStatuses(m_project.id), 30s).isEmpty());
    EXPECT_EQ(async::runToCompletion(mobileFinancialStatements(m_project), 30s).size(), 2u);

    // The first entry is a bare number. It is skipped but keeps its place in the count, so Door is
    // reported at index 1. The index has to match the stored list, since a removal later uses it
    // to find the line.
    storeStatement(
        Json{{"variations", Json::array({3, Json{{"description", "Door"}, {"status", "Approved"}}})}});
    const QList<MobileVariationStatus> rows =
        async::runToCompletion(loadMobileVariationStatuses(m_project.id), 30s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].statementIndex, 1);
    EXPECT_EQ(rows[0].status, QStringLiteral("Approved"));
    const Json stored = async::runToCompletion(loadCommercialStatementMap(m_project.id), 30s);
    // The document stored above has no revision key; the loaded one does. A later save can use it
    // to notice that the statement has changed in between.
    EXPECT_TRUE(stored.contains(commercial::kCommercialReadRevisionKey));
}

TEST_F(MobileVariationsBackendTest, aSiteVariationWithoutALineChangesOnlyItsRecord) {
    const QString id =
        addRecord(Json{{"title", "Extra socket"},
                       {"category", "Variation"},
                       {"tags", Json::array({"variation", "variation", "financial-statement:loi"})},
                       {"linked_commercial_reference", "Variation item 3"}});
    // Index -1 says that the variation has no statement line, so the record's id is what
    // identifies it.
    EXPECT_EQ(removing(-1, id, QStringLiteral("Extra socket")), QString());
    const Json record = storedRecord(id);
    EXPECT_EQ(record["category"], "Meeting note");
    EXPECT_TRUE(json::textOr(record["linked_commercial_reference"]).isEmpty());
    // The doubled variation tag is reduced to one, the statement tag keeps its place and the
    // removal marker is added at the end: three tags go in and three come out, but not the same
    // three.
    EXPECT_EQ(record["tags"], Json::array({"variation", "financial-statement:loi", "qs-removed-variation"}));
    // New journal entries go at the end, so the last one is the removal's.
    const Json& entry = record["client_journal"].back();
    EXPECT_EQ(entry["role"], "contractor");
    EXPECT_EQ(entry["status"], "Not a variation");
    // The name is the display name set in SetUp.
    EXPECT_EQ(entry["comment"],
              "Removed from the Financial Statement by Quinn Surveyor. Original site note retained.");
    // The trailing Z marks the time as UTC.
    EXPECT_TRUE(json::textOr(entry["created_at"]).endsWith(QLatin1Char('Z')));
    // No statement was made for it.
    EXPECT_FALSE(storedStatement());
    EXPECT_EQ(record["title"], "Extra socket");
}

TEST_F(MobileVariationsBackendTest, aLineWithoutSourceIsRemovedAndNotRequiredLinesMayGo) {
    // This record has the same title as the line about to be removed, but the line does not name
    // it as its source. It must stay a variation, which shows that records are not matched by
    // title.
    const QString untouched = addRecord(Json{{"title", "Gate"}, {"category", "Variation"}});
    storeStatement(
        Json{{"vat_rate", "20"},
             {"variations", Json::array({Json{{"description", "Kerbs"}},
                                         Json{{"description", "Gate"}, {"status", "Not required"}}})}});
    // Without a source id the line is found by its position and title. The status Not required
    // does not count as a decision, so the removal goes through.
    EXPECT_EQ(removing(1, QString(), QStringLiteral("Gate")), QString());
    EXPECT_EQ(descriptions(), QStringList{"Kerbs"});
    // The rest of the document survives the rewrite.
    EXPECT_EQ(storedStatement()->value("vat_rate", ""), "20");
    EXPECT_EQ(storedRecord(untouched)["category"], "Variation");
}

TEST_F(MobileVariationsBackendTest, decidedOrIssuedLinesAndOrdinaryMembersAreRefusedWithNothingChanged) {
    const QString id = addRecord(Json{{"title", "Door"}, {"category", "Variation"}});
    // Each line is protected for a different reason. The first has a client approval that
    // outweighs its pending status; the second has an empty client status, so its own status
    // Agreed counts; the third has no status but an issue time; the fourth is rejected, which is a
    // decision too, and comes from a site record.
    const Json lines = Json::array(
        {Json{{"description", "Approved one"}, {"client_status", "Approved"}, {"status", "Pending"}},
         Json{{"description", "Agreed one"}, {"client_status", ""}, {"status", "Agreed"}},
         Json{{"description", "Issued one"}, {"breakdown_issued_at", "2025-05-01T10:00:00Z"}},
         Json{{"description", "Door"}, {"source_action_id", id.toStdString()}, {"status", "Rejected"}}});
    storeStatement(Json{{"variations", lines}});
    const QString decided = QStringLiteral(
        "This variation has already been decided or issued. Use the pricing revision process instead.");
    EXPECT_EQ(removing(0, QString(), QStringLiteral("Approved one")), decided);
    EXPECT_EQ(removing(1, QString(), QStringLiteral("Agreed one")), decided);
    EXPECT_EQ(removing(2, QString(), QStringLiteral("Issued one")), decided);
    EXPECT_EQ(removing(3, id, QStringLiteral("Door")), decided);
    // Stored key order is the database's own.
    EXPECT_EQ(nlohmann::json::parse(json::dumpBytes(storedStatement()->value("variations", Json()))),
              nlohmann::json::parse(json::dumpBytes(lines)));
    // The fourth refusal was given this record's id, so it must have come before the record was
    // written.
    EXPECT_EQ(storedRecord(id)["category"], "Variation");

    const TestUser site = m_fixture.createUser(QStringLiteral("variations-site"));
    m_fixture.addMember(m_workspace, site, Json{{"company_role", "user"}, {"access_role", "site_manager"}});
    // From here the helpers that act through the app run as the site manager.
    actAs(site);
    // The line is pending and would be free to go for the owner, so the member's role is the one
    // ground left for a refusal.
    storeStatement(Json{{"variations", Json::array({Json{{"description", "Pending one"}}})}});
    EXPECT_EQ(removing(0, QString(), QStringLiteral("Pending one")),
              QStringLiteral("Only QS, Admin and Manager members can remove pending variations."));
    EXPECT_EQ(descriptions(), QStringList{"Pending one"});
}

TEST_F(MobileVariationsBackendTest, aMovedLineIsFoundByItsSourceAndASecondRemovalIsRefused) {
    const QString id = addRecord(Json{{"title", "Door"}, {"category", "Variation"}});
    storeStatement(
        Json{{"variations",
              Json::array({Json{{"description", "Inserted on the desktop"}}, Json{{"description", "Other"}},
                           Json{{"description", "Door"}, {"source_action_id", id.toStdString()}}})}});
    // Position 0 is out of date: it now holds the line inserted on the desktop, and Door has moved
    // to position 2. The source id takes precedence, so Door is removed and the line at 0 stays.
    EXPECT_EQ(removing(0, id, QStringLiteral("Door")), QString());
    EXPECT_EQ(descriptions(), (QStringList{"Inserted on the desktop", "Other"}));
    EXPECT_EQ(storedRecord(id)["category"], "Meeting note");

    // No line carries the source id any more. The removal is refused instead of falling back on
    // position 0, where it would take an unrelated line.
    EXPECT_EQ(removing(0, id, QStringLiteral("Door")),
              QStringLiteral("This variation has changed. Reopen it before removing it."));
    EXPECT_EQ(descriptions(), (QStringList{"Inserted on the desktop", "Other"}));
    // A line at the position that belongs to no one and reads otherwise is not taken either.
    EXPECT_EQ(removing(1, QString(), QStringLiteral("Door")),
              QStringLiteral("This variation has changed. Reopen it before removing it."));
}

TEST_F(MobileVariationsBackendTest, aStatementSavedElsewhereMeanwhileFailsWithItsConflictAndKeepsTheLine) {
    const QString id = addRecord(Json{{"title", "Door"}, {"category", "Variation"}});
    storeStatement(Json{{"variations", Json::array({Json{{"description", "Door"},
                                                         {"source_action_id", id.toStdString()}}})}});
    // Another member saves the statement while the site record is being written.
    m_trigger =
        QStringLiteral("h152_statement_meanwhile_") + BackendFixture::uniqueSuffix().remove(QLatin1Char('-'));
    // The trigger runs inside the update of the site record, between the removal's reading of the
    // statement and its saving. It changes the document and moves updated_at a second ahead, so
    // the revision that was read no longer matches. The condition limits it to this project. The
    // name has its hyphens removed because it is used unquoted in SQL, and it is stored before
    // this call so that TearDown cleans up even if the creation fails halfway.
    m_fixture.execute(
        QStringLiteral("CREATE FUNCTION public.%1() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
                       "UPDATE public.commercial_statements SET statement_json = statement_json || "
                       "'{\"touched\": true}'::jsonb, "
                       "updated_at = now() + interval '1 second' WHERE project_id = NEW.project_id; RETURN "
                       "NEW; END $f$; "
                       "CREATE TRIGGER %1 AFTER UPDATE ON public.project_action_items FOR EACH ROW "
                       "WHEN (NEW.project_id = '%2'::uuid) EXECUTE FUNCTION public.%1();")
            .arg(m_trigger, m_project.id));
    EXPECT_EQ(removing(0, id, QStringLiteral("Door")),
              QStringLiteral("This Financial Statement has changed since it was opened. This may include an "
                             "earlier save or a background "
                             "update. Reload the latest version before saving again."));
    // The record was written first and stays changed; the line is still there.
    EXPECT_EQ(storedRecord(id)["category"], "Meeting note");
    EXPECT_EQ(descriptions(), QStringList{"Door"});
}

TEST_F(MobileVariationsBackendTest, markedAnswersAreHiddenUntilTheClientAnswersAgain) {
    const QString id = addRecord(Json{{"title", "Door sign-off"},
                                      {"category", "Action"},
                                      {"client_responded_at", "2025-05-03T10:15:07Z"},
                                      {"client_signature", "Ann Lee"},
                                      {"client_status", "Approved"}});
    // Lift and Gate were answered by Bob 35 seconds apart and form one submission, although they
    // sit in different lists and one was approved, the other rejected. Later was answered over
    // four minutes after them and stands on its own.
    storeStatement(
        Json{{"provisional_sums", Json::array({Json{{"id", 1},
                                                    {"item", "Lift"},
                                                    {"client_status", "Approved"},
                                                    {"client_responder", "Bob"},
                                                    {"client_responded_at", "2025-05-03T11:00:05Z"}}})},
             {"variations", Json::array({Json{{"id", 2},
                                              {"description", "Gate"},
                                              {"client_status", "Rejected"},
                                              {"client_responder", "Bob"},
                                              {"client_responded_at", "2025-05-03T11:00:40Z"}},
                                         Json{{"id", 3},
                                              {"description", "Later"},
                                              {"client_status", "Approved"},
                                              {"client_responder", "Bob"},
                                              {"client_responded_at", "2025-05-03T11:05:00Z"}}})}});

    // Gathers site and commercial answers as the hub would show them. Records, statement and
    // reviewed keys are read again on each call, so marks made in between take effect.
    const auto shown = [&] {
        auto repository = m_container->read(actions::projectActionItemsRepositoryProvider);
        const QList<actions::ProjectActionItem> records =
            async::runToCompletion(repository->listSummariesForProject(m_project.id), 30s);
        QList<MobileClientSubmission> all = mobileClientSubmissionsForProject(records);
        all << async::runToCompletion(mobileCommercialClientSubmissionsForProject(m_project.id), 30s);
        QStringList titles;
        for (const MobileClientSubmission& one : mobileReturnedClientSubmissions(
                 all, mobileClientSubmissionGroupKey, m_project.id, mobileReviewedClientSubmissionKeys())) {
            titles << one.title;
        }
        return titles;
    };
    // The newest answer comes first: 11:05, then the pair at 11:00, then the site record at 10:15.
    ASSERT_EQ(shown(), (QStringList{"Later", "Commercial review (2 items)", "Door sign-off"}));

    QList<MobileClientSubmission> commercial =
        async::runToCompletion(mobileCommercialClientSubmissionsForProject(m_project.id), 30s);
    ASSERT_EQ(commercial.size(), 2);
    // Index 1 is the older submission, the pair of Lift and Gate.
    async::runToCompletion(markMobileClientSubmissionReviewed(*m_container, m_project.id, commercial[1]),
                           30s);
    const Json document = storedStatement().value();
    // Marking the group stamps each of its items, in both lists. The answer from 11:05 belongs to
    // another submission and must stay without a stamp.
    EXPECT_FALSE(json::textOr(document["provisional_sums"][0]["contractor_reviewed_at"]).isEmpty());
    EXPECT_FALSE(json::textOr(document["variations"][0]["contractor_reviewed_at"]).isEmpty());
    EXPECT_FALSE(document["variations"][1].contains("contractor_reviewed_at"));

    auto repository = m_container->read(actions::projectActionItemsRepositoryProvider);
    // The commercial answers are not part of this list, so the record's answer is the single
    // entry.
    const QList<MobileClientSubmission> site = mobileClientSubmissionsForProject(
        async::runToCompletion(repository->listSummariesForProject(m_project.id), 30s));
    ASSERT_EQ(site.size(), 1);
    async::runToCompletion(markMobileClientSubmissionReviewed(*m_container, m_project.id, site[0]), 30s);
    // A site answer is marked in a column of its record, not in the statement. The query turns
    // null into empty text, so empty means not reviewed.
    EXPECT_FALSE(m_fixture
                     .sqlValue(QStringLiteral("SELECT coalesce(client_submission_reviewed_at::text, '') FROM "
                                              "public.project_action_items "
                                              "WHERE id = $1"),
                               {id})
                     .isEmpty());
    // The count runs over the whole text of the setting, so a change in the number of stored keys
    // or in how a key is put together shows up here.
    EXPECT_EQ(readAppSetting(QString::fromLatin1(kMobileReviewedClientSubmissionsKey))
                  .value_or(QString())
                  .count(QLatin1Char('|')),
              10);
    EXPECT_EQ(shown(), QStringList{"Later"});

    // The client answers the record again: a new answer, shown again.
    m_fixture.sql(QStringLiteral("UPDATE public.project_action_items SET client_responded_at = now() + "
                                 "interval '1 hour' WHERE id = $1 "
                                 "RETURNING id"),
                  {id});
    // The update leaves the review mark in place; the later answer time is enough to bring the
    // record back. Being an hour ahead of now, it also moves in front of Later.
    EXPECT_EQ(shown(), (QStringList{"Door sign-off", "Later"}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
