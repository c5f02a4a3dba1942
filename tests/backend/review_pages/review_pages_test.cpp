// The review links' origin as the local service serves it when no web origin is configured: each
// review address answers a page that checks the link and offers it to the desktop application.
#include "backend/mail_support/outbox_reader.h"
#include "backend/mail_support/password_page.h"
#include "backend/support/backend_fixture.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using testing::BackendEnvironment;
using testing::BackendFixture;
using testing::PageReply;
using testing::TestUser;

// Stored names are whatever a contractor typed: markup and a control character included.
const QString kProjectName = QStringLiteral("<b>Harbour & \"Quay\"</b>\x07 Phase 2");
const QString kShownName = QStringLiteral("&lt;b&gt;Harbour &amp; &quot;Quay&quot;&lt;/b&gt; Phase 2");
const QString kUnusable = QStringLiteral("This review link cannot be opened");

class ReviewPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = fixture.createUser(QStringLiteral("review-pages"));
        workspace = fixture.createWorkspace(owner);
        project = fixture.createProject(workspace, kProjectName);
        other = fixture.createProject(workspace, QStringLiteral("Other Project"));
        actionToken = linkTokenOf(project, "client-review", QStringLiteral("RFI"));
        tradeToken = linkTokenOf(project, "trade-list", QStringLiteral("Snag"));
        otherToken = linkTokenOf(other, "client-review", QStringLiteral("RFI"));
        commercialToken = fixture.sqlValue(
            QStringLiteral("INSERT INTO public.commercial_statements (project_id, statement_json) VALUES ($1::uuid, '{}'::jsonb) "
                           "RETURNING client_review_token"),
            {project});
        fixture.sql(QStringLiteral("INSERT INTO public.client_report_packs (project_id, workspace_id, title) "
                                   "VALUES ($1::uuid, $2::uuid, 'Week 12') RETURNING id"),
                    {project, workspace});
        // The token is the backend's own, assigned as the pack is stored.
        packToken = fixture.sqlValue(QStringLiteral("SELECT share_token FROM public.client_report_packs WHERE project_id = $1::uuid"), {project});
        ASSERT_FALSE(actionToken.isEmpty());
        ASSERT_FALSE(tradeToken.isEmpty());
        ASSERT_FALSE(commercialToken.isEmpty());
        ASSERT_FALSE(packToken.isEmpty());
    }

    // A link of `kind` holding one new record of `category` in the project `id`.
    QString linkTokenOf(const QString& id, const char* kind, const QString& category) const {
        const Json record = fixture.insert(QStringLiteral("project_action_items"),
                                           Json{{"project_id", id.toStdString()}, {"workspace_id", workspace.toStdString()},
                                                {"title", "Reviewed"}, {"category", category.toStdString()}});
        const testing::HttpReply reply = owner.client().rpc(
            QStringLiteral("ensure_project_action_review_token"),
            Json{{"p_project_id", id.toStdString()}, {"p_kind", kind}, {"p_record_ids", Json::array({record["id"]})}});
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
        return QString::fromStdString(reply.json().is_string() ? reply.json().get<std::string>() : std::string());
    }

    static PageReply open(const QString& pathAndQuery) { return testing::openPasswordPage(BackendEnvironment::get().url + pathAndQuery); }

    // Every review address form the application mails or reads, with the token it needs.
    struct Form {
        const char* address; // %1 the project, %2 the token
        const char* purpose;
        enum Token { Action, Trade, Commercial, Pack } token;
    };
    static const std::vector<Form>& forms() {
        static const std::vector<Form> all = {
            {"/?clientSnagList=%1&token=%2&snagList=block-a", "Snag list sign-off", Form::Action},
            {"/?clientActionsReview=%1&token=%2&type=snag&snagList=block-a", "Snag list sign-off", Form::Action},
            {"/?tradeSnagList=%1&token=%2&type=trade-snag&snagList=block-a", "Trade snag list", Form::Trade},
            {"/?clientActionsReview=%1&token=%2&type=rfi", "RFI schedule", Form::Action},
            {"/?clientRfiSchedule=%1&token=%2", "RFI schedule", Form::Action},
            {"/?clientActionTracker=%1&token=%2", "Action tracker", Form::Action},
            {"/?clientActionsReview=%1&token=%2", "Client review", Form::Action},
            {"/client-snag-list/%1?token=%2&snagList=block-a", "Snag list sign-off", Form::Action},
            {"/client-rfi-schedule/%1?token=%2", "RFI schedule", Form::Action},
            {"/client-action-tracker/%1?token=%2", "Action tracker", Form::Action},
            {"/trade-snag-list/%1?token=%2", "Trade snag list", Form::Trade},
            {"/client-actions-review/%1?token=%2&type=Snags", "Snag list sign-off", Form::Action},
            {"/?clientReview=%1&token=%2", "Financial statement review", Form::Commercial},
            {"/client-review?clientReview=%1&token=%2", "Financial statement review", Form::Commercial},
            {"/client-commercial-review/%1?token=%2", "Financial statement review", Form::Commercial},
            {"/?clientReportPack=%2", "Progress report pack", Form::Pack},
        };
        return all;
    }
    QString tokenFor(Form::Token token) const {
        switch (token) {
        case Form::Action:
            return actionToken;
        case Form::Trade:
            return tradeToken;
        case Form::Commercial:
            return commercialToken;
        case Form::Pack:
            break;
        }
        return packToken;
    }
    QString addressOf(const Form& form, const QString& token) const {
        // Not arg(): a form without %1 would take the project for its %2.
        return QString::fromUtf8(form.address).replace(QStringLiteral("%1"), project).replace(QStringLiteral("%2"), token);
    }

    static void expectSafeHeaders(const PageReply& page, const std::string& trace) {
        const QByteArray policy = page.header("Content-Security-Policy");
        EXPECT_TRUE(policy.startsWith("default-src 'none';")) << trace << policy.constData();
        EXPECT_FALSE(policy.contains("script")) << trace;
        EXPECT_TRUE(policy.contains("frame-ancestors 'none'")) << trace;
        EXPECT_EQ(page.header("Cache-Control"), "no-store") << trace;
        EXPECT_EQ(page.header("X-Content-Type-Options"), "nosniff") << trace;
        EXPECT_EQ(page.header("Referrer-Policy"), "no-referrer") << trace;
        EXPECT_TRUE(page.header("Content-Type").startsWith("text/html")) << trace;
        EXPECT_FALSE(page.html.contains(QStringLiteral("<script"), Qt::CaseInsensitive)) << trace;
    }
    static void expectUnusable(const PageReply& page, int status, const std::string& trace) {
        EXPECT_EQ(page.status, status) << trace;
        EXPECT_TRUE(page.html.contains(kUnusable)) << trace;
        EXPECT_FALSE(page.html.contains(QStringLiteral("Open in Corvane"))) << trace;
        EXPECT_FALSE(page.html.contains(QStringLiteral("Harbour"))) << trace;
        expectSafeHeaders(page, trace);
    }

    BackendFixture fixture;
    TestUser owner;
    QString workspace;
    QString project;
    QString other;
    QString actionToken;
    QString tradeToken;
    QString otherToken;
    QString commercialToken;
    QString packToken;
};

TEST_F(ReviewPagesTest, eachReviewAddressNamesTheProjectAndWhatItIsForAndOffersTheCorvaneLink) {
    for (const Form& form : forms()) {
        const QString address = addressOf(form, tokenFor(form.token));
        const std::string trace = address.toStdString();
        const PageReply page = open(address);
        ASSERT_EQ(page.status, 200) << trace << page.html.toStdString();
        EXPECT_TRUE(page.html.contains(QStringLiteral("<h1>%1</h1>").arg(QString::fromUtf8(form.purpose)))) << trace;
        EXPECT_TRUE(page.html.contains(kShownName)) << trace << page.html.toStdString();
        EXPECT_FALSE(page.html.contains(QStringLiteral("<b>"))) << trace;
        // The same path and query under corvane:, as the application reads a launch address.
        const QString link = QStringLiteral("corvane:") + address;
        EXPECT_TRUE(page.html.contains(QStringLiteral("href=\"%1\"").arg(link.toHtmlEscaped()))) << trace;
        EXPECT_TRUE(page.html.contains(QStringLiteral(">Open in Corvane</a>"))) << trace;
        EXPECT_TRUE(page.html.contains(QStringLiteral("scripts/install-link-handler"))) << trace;
        expectSafeHeaders(page, trace);
    }
}

TEST_F(ReviewPagesTest, aWrongTokenOrOneOfAnotherProjectGetsThePageThatSaysItCannotBeOpened) {
    for (const Form& form : forms()) {
        for (const QString& token : {QStringLiteral("not-the-token"), tokenFor(form.token) + QStringLiteral("x"), otherToken}) {
            const QString address = addressOf(form, QString::fromLatin1(QUrl::toPercentEncoding(token)));
            expectUnusable(open(address), 404, address.toStdString());
        }
    }
    // The right token with another project's id.
    expectUnusable(open(QStringLiteral("/?clientSnagList=%1&token=%2").arg(other, actionToken)), 404, "other project's id");
    expectUnusable(open(QStringLiteral("/client-commercial-review/%1?token=%2").arg(other, commercialToken)), 404, "other statement");
    // A live link of the project on a page of the other side: a trade's token on a client's page and back.
    expectUnusable(open(QStringLiteral("/?clientSnagList=%1&token=%2").arg(project, tradeToken)), 404, "trade token, client page");
    expectUnusable(open(QStringLiteral("/trade-snag-list/%1?token=%2").arg(project, actionToken)), 404, "client token, trade page");
}

// A link that was issued and has since run out, or been ended by a manager, says it has ended
// (not that it never existed), and opens nothing.
TEST_F(ReviewPagesTest, aRevokedOrExpiredLinkGetsThePageThatSaysItHasEnded) {
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const std::vector<Case> cases = {
        {"revoked by a manager", [this] {
             const testing::HttpReply ended = owner.client().patch(
                 QStringLiteral("/rest/v1/project_action_review_tokens?project_id=eq.") + project, Json{{"revoked_at", "2000-01-01T00:00:00Z"}});
             ASSERT_EQ(ended.status / 100, 2) << ended.body.toStdString();
             const testing::HttpReply statement = owner.client().rpc(QStringLiteral("revoke_commercial_review_link"),
                                                                     Json{{"p_project_id", project.toStdString()}});
             ASSERT_EQ(statement.status, 200) << statement.body.toStdString();
         }},
        {"run out", [this] {
             fixture.sql(QStringLiteral("UPDATE public.project_action_review_tokens SET expires_at = now() - interval '1 minute' "
                                        "WHERE project_id = $1::uuid RETURNING id"), {project});
             fixture.sql(QStringLiteral("UPDATE public.commercial_statements SET client_review_expires_at = now() - interval '1 minute' "
                                        "WHERE project_id = $1::uuid RETURNING project_id"), {project});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh links for each case, all live before they end.
        fixture.sql(QStringLiteral("DELETE FROM public.project_action_review_tokens WHERE project_id = $1::uuid RETURNING id"), {project});
        fixture.sql(QStringLiteral("DELETE FROM public.commercial_statements WHERE project_id = $1::uuid RETURNING project_id"), {project});
        actionToken = linkTokenOf(project, "client-review", QStringLiteral("RFI"));
        tradeToken = linkTokenOf(project, "trade-list", QStringLiteral("Snag"));
        commercialToken = fixture.sqlValue(
            QStringLiteral("INSERT INTO public.commercial_statements (project_id, statement_json) VALUES ($1::uuid, '{}'::jsonb) "
                           "RETURNING client_review_token"),
            {project});
        ASSERT_EQ(open(addressOf(forms().front(), actionToken)).status, 200);
        c.end();
        for (const Form& form : forms()) {
            if (form.token == Form::Pack) {
                continue;
            }
            const QString address = addressOf(form, tokenFor(form.token));
            const PageReply page = open(address);
            expectUnusable(page, 410, address.toStdString());
            EXPECT_TRUE(page.html.contains(QStringLiteral("ended"), Qt::CaseInsensitive)) << address.toStdString() << page.html.toStdString();
        }
    }
}

TEST_F(ReviewPagesTest, aLinkWhoseTokenEndedGetsThePageThatSaysItCannotBeOpened) {
    // Each token ends with what it was issued for.
    fixture.sql(QStringLiteral("DELETE FROM public.project_action_review_tokens WHERE project_id = $1::uuid RETURNING project_id"), {project});
    fixture.sql(QStringLiteral("DELETE FROM public.commercial_statements WHERE project_id = $1::uuid RETURNING project_id"), {project});
    fixture.sql(QStringLiteral("DELETE FROM public.client_report_packs WHERE share_token = $1 RETURNING id"), {packToken});
    for (const Form& form : forms()) {
        const QString address = addressOf(form, tokenFor(form.token));
        const PageReply page = open(address);
        EXPECT_TRUE(page.status == 404 || page.status == 410) << address.toStdString();
        expectUnusable(page, page.status, address.toStdString());
    }
}

TEST_F(ReviewPagesTest, malformedAddressesChangeNothingAndSayTheLinkIsNotValid) {
    struct Case {
        const char* name;
        QString address;
        int status;
    };
    const Case cases[] = {
        {"no token", QStringLiteral("/?clientSnagList=%1").arg(project), 400},
        {"blank token", QStringLiteral("/?clientSnagList=%1&token=%20%20").arg(project), 400},
        {"token twice", QStringLiteral("/?clientSnagList=%1&token=%2&token=other").arg(project, actionToken), 400},
        {"project twice", QStringLiteral("/?clientSnagList=%1&clientSnagList=%2&token=%3").arg(project, other, actionToken), 400},
        {"blank project", QStringLiteral("/?clientReview=%20&token=%1").arg(commercialToken), 400},
        {"project not an id", QStringLiteral("/client-snag-list/%2D%2D%2D?token=%1").arg(actionToken), 404},
        {"markup as the project", QStringLiteral("/?clientSnagList=%3Cscript%3E&token=%1").arg(actionToken), 404},
        {"control character in the token", QStringLiteral("/?clientSnagList=%1&token=%2%07").arg(project, actionToken), 404},
        {"very long", QStringLiteral("/?clientSnagList=%1&token=%2").arg(project, QString(9000, QLatin1Char('t'))), 414},
    };
    // Only this test's projects: other tests issue links of their own meanwhile.
    const auto links = [&] {
        return fixture.sqlValue(QStringLiteral("SELECT count(*) FROM public.project_action_review_tokens "
                                               "WHERE project_id IN ($1::uuid, $2::uuid)"),
                                {project, other});
    };
    const QString before = links();
    for (const Case& c : cases) {
        expectUnusable(open(c.address), c.status, c.name);
    }
    EXPECT_EQ(links(), before);
    // An address of no review says so; it does not name a project either.
    const PageReply nothing = open(QStringLiteral("/?somewhere=else"));
    EXPECT_EQ(nothing.status, 404);
    EXPECT_TRUE(nothing.html.contains(QStringLiteral("No review here")));
    expectSafeHeaders(nothing, "no review");
}

TEST_F(ReviewPagesTest, aMailedPackLinkEndsOnItsPageAndNoTokenReachesTheServiceLog) {
    // The pack link's function hands a known token on to the review origin, which is this service.
    const testing::LinkVisit visit =
        testing::openLink(BackendEnvironment::get().url + QStringLiteral("/functions/v1/client-report-pack?token=") + packToken);
    ASSERT_EQ(visit.status, 303);
    ASSERT_TRUE(visit.location.startsWith(BackendEnvironment::get().url + QStringLiteral("/?clientReportPack="))) << visit.location.toStdString();
    const PageReply pack = testing::openPasswordPage(visit.location);
    EXPECT_EQ(pack.status, 200);
    EXPECT_TRUE(pack.html.contains(QStringLiteral("Progress report pack")));

    for (const Form& form : forms()) {
        open(addressOf(form, tokenFor(form.token)));
        open(addressOf(form, tokenFor(form.token) + QStringLiteral("wrong")));
    }
    QFile log(QDir(testing::outboxFolder()).filePath(QStringLiteral("../service.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    const QByteArray written = log.readAll();
    for (const QString& token : {actionToken, commercialToken, packToken}) {
        EXPECT_FALSE(written.contains(token.toUtf8())) << "a token is in " << log.fileName().toStdString();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
