// Review tokens, review submissions and the review payload through the local backend.
#include "features/actions/data/review/review_links.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_error.h"
#include "core/backend/supabase_client.h"
#include "core/platform/secure_storage/secure_storage.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Blocks the calling test until the coroutine finishes, passing 30 seconds as the limit. An
// exception thrown inside the task has to come out of this call, because reviewErrorOf and the
// EXPECT_THROW checks catch it here.
template<typename T>
T run(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::seconds(30));
}

// The access token alone decides who the client acts as; the anon key is the same for all callers.
// Each client gets its own in-memory session storage, so two clients in one test cannot pick up
// each other's session.
std::unique_ptr<backend::SupabaseClient> clientAs(const QByteArray& token, const QString& url = BackendEnvironment::get().url) {
    backend::SupabaseClientOptions options;
    options.url = QUrl(url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    options.sessionStorage = std::make_shared<MemorySecureStorage>();
    auto client = std::make_unique<backend::SupabaseClient>(options);
    const QString text = QString::fromLatin1(token);
    // The source is asked for the token after this function has returned, when the token parameter
    // may refer to a dead object. The lambda therefore holds its own copy of the text.
    client->core()->setAccessTokenSource([text]() -> QCoro::Task<QString> { co_return text; });
    return client;
}

// Turns the outcome of a task into a string that can be compared. A ReviewStateError gives its
// message, and a task that completes gives the fixed text below, its result being dropped. Any
// other exception type passes through and fails the test, so a matching text also proves the error
// type.
template<typename Task>
QString reviewErrorOf(Task task) {
    try {
        run(std::move(task));
    } catch (const ReviewStateError& error) {
        return error.message();
    }
    return QStringLiteral("(no review error)");
}

// The user, workspace and project are created once and shared by the tests of the suite, while the
// two clients are rebuilt for each test. Tests add their own records to the shared project, so
// they must not assume that it is empty.
class ReviewLinksBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The order matters: the user comes from the fixture, the workspace needs the user, and
        // the project needs the workspace.
        s_fixture = new BackendFixture;
        s_contractor = new TestUser(s_fixture->createUser(QStringLiteral("review-contractor")));
        s_workspace = s_fixture->createWorkspace(*s_contractor);
        s_project = s_fixture->createProject(s_workspace, QStringLiteral("Review site"));
    }
    static void TearDownTestSuite() {
        delete s_contractor;
        delete s_fixture;
    }
    void SetUp() override {
        m_contractor = clientAs(s_contractor->token);
        // The anon key doubles as the access token here, so the reviewer acts without any
        // signed-in user, as somebody holding nothing but the link would.
        m_reviewer = clientAs(BackendEnvironment::get().anonKey);
    }
    // The token of a link of `kind` holding `records`.
    QString token(const QStringList& records, const QString& kind = QStringLiteral("action-tracker")) {
        // A missing token becomes an empty string instead of an error, so a test that depends on a
        // real token has to check for one.
        return run(getProjectActionReviewToken(*m_contractor, s_project, ReviewLinkScope{kind, records, std::nullopt})).value_or(QString());
    }
    // Inserts through the fixture, not through a client under test, and returns the new id. The
    // project and title are written after the caller's columns are copied, so a caller's values
    // for those two are overwritten.
    QString addRecord(const Json& columns = Json::object()) {
        Json row = columns;
        row["project_id"] = s_project.toStdString();
        row["title"] = "Snag " + BackendFixture::uniqueSuffix().toStdString();
        return QString::fromStdString(s_fixture->insert(QStringLiteral("project_action_items"), row)["id"].get<std::string>());
    }

    // Pointers, so that nothing is built during static initialisation; they stay null until
    // SetUpTestSuite runs.
    static BackendFixture* s_fixture;
    static TestUser* s_contractor;
    static QString s_workspace;
    static QString s_project;
    std::unique_ptr<backend::SupabaseClient> m_contractor;
    std::unique_ptr<backend::SupabaseClient> m_reviewer;
};

BackendFixture* ReviewLinksBackendTest::s_fixture = nullptr;
TestUser* ReviewLinksBackendTest::s_contractor = nullptr;
QString ReviewLinksBackendTest::s_workspace;
QString ReviewLinksBackendTest::s_project;

TEST_F(ReviewLinksBackendTest, aListKeepsOneReviewTokenThatOutsidersCannotObtain) {
    const QString record = addRecord();
    const QString first = token({record});
    // Also rules out the empty string that the helper returns for no token; without this, the
    // equality below could pass on two empty strings.
    EXPECT_GE(first.size(), 32);
    EXPECT_EQ(token({record}), first);
    EXPECT_NE(token({record}, QStringLiteral("client-review")), first) << "another kind of link";
    EXPECT_NE(token({record, addRecord()}), first) << "another list";
    // Refusals while a token is being issued arrive as BackendError, not as the ReviewStateError
    // that reviewErrorOf catches.
    EXPECT_THROW(run(getProjectActionReviewToken(*m_contractor, s_project, ReviewLinkScope{QStringLiteral("rfi-schedule"), {record}, std::nullopt})),
                 backend::BackendError)
        << "an action is on no RFI schedule";

    const TestUser outsider = s_fixture->createUser(QStringLiteral("review-outsider"));
    // The temporary client lives until the end of the full expression, so the task must be run
    // inside that same expression.
    EXPECT_THROW(run(getProjectActionReviewToken(*clientAs(outsider.token), s_project, ReviewLinkScope{QStringLiteral("action-tracker"), {record}, std::nullopt})),
                 backend::BackendError);
}

TEST_F(ReviewLinksBackendTest, aClientsAnswerLandsOnTheRecordWithTrimmedNames) {
    const QString record = addRecord();
    // The responder, the signature and the token are all padded with spaces. The token must still
    // be accepted, and "  Dana Client " must be stored as "Dana Client".
    run(submitProjectActionReview(*m_reviewer, {.projectId = s_project,
                                                .responder = QStringLiteral("  Dana Client "),
                                                .signature = QStringLiteral(" DC "),
                                                .token = QStringLiteral("  ") + token({record}) + QStringLiteral(" "),
                                                .updates = Json::array({Json{{"id", record.toStdString()},
                                                                             {"client_status", "Approved"},
                                                                             {"client_comment", "Fine by us"}}})}));
    // Reads the stored columns with SQL, so the check does not depend on what the submission call
    // reports.
    const Json row = s_fixture->sql(
        QStringLiteral("select client_status, client_comment, client_responder, client_signature from project_action_items where id = $1"),
        {record})[0];
    EXPECT_EQ(row, (Json{{"client_status", "Approved"}, {"client_comment", "Fine by us"}, {"client_responder", "Dana Client"},
                         {"client_signature", "DC"}}));
}

TEST_F(ReviewLinksBackendTest, aStatusOutsideTheAnswerWordsRefusesTheWholeSubmission) {
    const QString answered = addRecord({{"client_status", "Noted"}, {"client_comment", "Seen"}});
    const QString untouched = addRecord();
    // Ordering by id makes the two snapshots comparable as whole values. The journal length is
    // included so that an entry added by a refused submission would show up too.
    const QString readRows = QStringLiteral(
        "select client_status, client_comment, client_responder, jsonb_array_length(client_journal) as entries "
        "from project_action_items where id = any($1::text[]) order by id");
    // Builds a Postgres array literal such as {a,b}, which travels as one text parameter and is
    // cast to text[] in the query.
    const QString ids = QStringLiteral("{%1,%2}").arg(answered, untouched);
    const Json before = s_fixture->sql(readRows, {ids});
    const QString link = token({answered, untouched});
    // Answer words are compared exactly, after trimming.
    for (const char* status : {"Accepted", "approved", "Signed Off"}) {
        // The first update is valid once trimmed and comes before the bad one. If updates were
        // applied one by one, the answered record would change from Noted to Approved and the
        // snapshot comparison would fail.
        const Json updates = Json::array({Json{{"id", answered.toStdString()}, {"client_status", " Approved "}},
                                          Json{{"id", untouched.toStdString()}, {"client_status", status}}});
        EXPECT_EQ(reviewErrorOf(submitProjectActionReview(*m_reviewer, {.projectId = s_project,
                                                                         .responder = QStringLiteral("Dana Client"),
                                                                         .signature = QStringLiteral("DC"),
                                                                         .token = link,
                                                                         .updates = updates})),
                  QStringLiteral("The client responses could not be submitted."))
            << status;
        EXPECT_EQ(s_fixture->sql(readRows, {ids}), before) << status;
    }

    // A status of two spaces is empty after trimming. It is not refused like an unknown word, and
    // the record reads Pending afterwards.
    const Json blank = Json::array({Json{{"id", untouched.toStdString()}, {"client_status", "  "}}});
    run(submitProjectActionReview(*m_reviewer, {.projectId = s_project, .responder = QStringLiteral("Dana Client"),
                                                .signature = QStringLiteral("DC"), .token = link, .updates = blank}));
    EXPECT_EQ(s_fixture->sql(QStringLiteral("select client_status from project_action_items where id = $1"), {untouched})[0],
              (Json{{"client_status", "Pending"}}));
}

TEST_F(ReviewLinksBackendTest, refusalsAndMissingTokensReachTheCallerAsTheirTexts) {
    const QString record = addRecord();
    const Json updates = Json::array({Json{{"id", record.toStdString()}, {"status", "Open"}, {"client_journal", Json::array()}}});
    // The updates name a real record, and the three calls differ in their wording, so each text is
    // checked separately.
    EXPECT_EQ(reviewErrorOf(submitProjectActionReview(*m_reviewer, {.projectId = s_project, .token = QStringLiteral("wrong"), .updates = updates})),
              QStringLiteral("This review link is invalid or no longer available."));
    EXPECT_EQ(reviewErrorOf(submitProjectTradeSnagReview(*m_reviewer, {.projectId = s_project, .token = QStringLiteral("wrong"), .updates = updates})),
              QStringLiteral("This trade snagging link is invalid or no longer available."));
    EXPECT_EQ(reviewErrorOf(loadProjectActionReviewPayload(*m_reviewer, s_project, QStringLiteral("wrong"))),
              QStringLiteral("This action review link is invalid or no longer available."));

    // Without a token nothing is sent: this client's backend address answers nothing.
    const auto unreachable = clientAs(BackendEnvironment::get().anonKey, QStringLiteral("http://127.0.0.1:9"));
    const QString missing = QStringLiteral("This review link is missing its secure token.");
    // Three spaces, a null string and a token left out altogether all count as missing. A request
    // to the dead address would fail in another way and not give these texts.
    EXPECT_EQ(reviewErrorOf(submitProjectActionReview(*unreachable, {.projectId = s_project, .token = QStringLiteral("   ")})), missing);
    EXPECT_EQ(reviewErrorOf(loadProjectActionReviewPayload(*unreachable, s_project, QString())), missing);
    EXPECT_EQ(reviewErrorOf(submitProjectTradeSnagReview(*unreachable, {.projectId = s_project})),
              QStringLiteral("This trade snagging link is missing its secure token."));
}

TEST_F(ReviewLinksBackendTest, aBackendWithoutTheTradeProcedureSaysTradeSubmissionsAreNotEnabled) {
    const QString snag = addRecord({{"category", "Snag"}});
    // The same submission goes to both calls below, so the procedure name is the only thing that
    // differs between the refusal and the success.
    const ReviewSubmission submission{.projectId = s_project, .token = token({snag}, QStringLiteral("trade-list")), .updates = Json::array()};
    EXPECT_EQ(reviewErrorOf(actions::detail::submitTradeSnagReviewThrough(*m_reviewer, QStringLiteral("submit_project_trade_snag_review_absent"), submission)),
              QStringLiteral("Trade snagging submissions are not enabled in Supabase yet. Run supabase/add-project-action-trade-snag-review.sql "
                             "once, then try the trade link again."));
    EXPECT_NO_THROW(run(submitProjectTradeSnagReview(*m_reviewer, submission))) << "the real procedure accepts an empty update";
}

TEST_F(ReviewLinksBackendTest, aPayloadLoadsItsRecordsAndThePhotosTheBackendSignsOnItsOwnAddress) {
    BackendFixture fixture;
    const TestUser owner = fixture.createUser(QStringLiteral("payload-owner"));
    const QString project = fixture.createProject(fixture.createWorkspace(owner), QStringLiteral("Payload site"));
    const auto contractor = clientAs(owner.token);
    // Kept mutable because the second insert reuses it with another title and a photo added.
    Json record{{"project_id", project.toStdString()}, {"title", "Cracked tile"}, {"category", "Snag"}};
    const QString tile = json::textOr(fixture.insert(QStringLiteral("project_action_items"), record)["id"]);
    const QString reviewToken =
        run(getProjectActionReviewToken(*contractor, project, ReviewLinkScope{QStringLiteral("snag-list"), {tile}, std::nullopt})).value_or(QString());

    const Json payload = run(loadProjectActionReviewPayload(*m_reviewer, project, reviewToken));
    EXPECT_EQ(json::member(json::member(payload, "project"), "id"), Json(project.toStdString()));
    ASSERT_EQ(json::array(json::member(payload, "actions")).size(), 1u);
    EXPECT_EQ(payload["actions"][0]["title"], Json("Cracked tile"));
    // With no photos on any listed record, the media key is left out entirely, not sent empty.
    EXPECT_FALSE(payload.contains("media"));

    // The local backend signs its photo addresses on its own http address, the one the client
    // talks to: they are fetched from there (plain http elsewhere stays refused, see review_media_test).
    record["title"] = "With photo";
    // The text after the scheme is the bucket, followed by the path in it. This test uploads no
    // file there, since the injected fetch supplies the bytes.
    record["photo_urls"] = Json::array({"storage://project-media/" + project.toStdString() + "/mobile-evidence/a.png"});
    const QString withPhoto = json::textOr(fixture.insert(QStringLiteral("project_action_items"), record)["id"]);
    const QString photoToken =
        run(getProjectActionReviewToken(*contractor, project, ReviewLinkScope{QStringLiteral("snag-list"), {tile, withPhoto}, std::nullopt}))
            .value_or(QString());
    QList<QUrl> fetched;
    // Records each requested address and answers with fixed bytes. The list is captured by
    // reference, so it must outlive every load that uses this function.
    const ReviewMediaFetch counting = [&fetched](QUrl address) -> QCoro::Task<QByteArray> {
        fetched << address;
        co_return QByteArray("png");
    };
    // Here the fallback text is the expected result: the load raised no review error.
    EXPECT_EQ(reviewErrorOf(loadProjectActionReviewPayload(*m_reviewer, project, photoToken, counting)), QStringLiteral("(no review error)"));
    // Two records but one photo, so one fetch. The check is fatal because first() on an empty list
    // is not allowed.
    ASSERT_EQ(fetched.size(), 1);
    // Compares scheme, host and port, so the configured address must carry no path or trailing
    // slash.
    EXPECT_EQ(fetched.first().scheme() + QStringLiteral("://") + fetched.first().authority(), BackendEnvironment::get().url);
    const Json withPhotos = run(loadProjectActionReviewPayload(*m_reviewer, project, photoToken, counting));
    EXPECT_EQ(withPhotos.dump().find("storage://"), std::string::npos) << "every photo is a data address";
    // The fake bytes "png" encode to cG5n, which would follow this prefix.
    EXPECT_NE(withPhotos.dump().find("data:image/png;base64,"), std::string::npos);
}

TEST_F(ReviewLinksBackendTest, theMediaFetcherGivesTheBytesOfA200AndRefusesAnyOtherStatus) {
    // The unique suffix keeps uploads from repeated runs apart.
    const QString path = s_project + QStringLiteral("/mobile-evidence/") + BackendFixture::uniqueSuffix() + QStringLiteral(".jpg");
    const backend::StorageBucket media = m_contractor->storage(QStringLiteral("project-media"));
    run(media.upload(path, QByteArray("jpeg bytes"), {.contentType = QStringLiteral("image/jpeg")}));
    QUrl signedUrl = run(media.createSignedUrl(path, std::chrono::seconds(60)));

    ReviewMediaFetcher fetcher;
    EXPECT_EQ(run(fetcher.fetch(signedUrl)), QByteArray("jpeg bytes"));
    // Replaces the whole query, and with it the real signature, while the path still points at the
    // uploaded file. The refusal therefore comes from the token and not from a missing object.
    signedUrl.setQuery(QStringLiteral("token=forged"));
    EXPECT_EQ(reviewErrorOf(fetcher.fetch(signedUrl)),
              QStringLiteral("A snag photo could not be loaded. Please reopen the link and try again."));
}

} // namespace CORVANE_UNIT_ID
} // namespace
