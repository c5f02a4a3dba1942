// The pack link's edge function: a known token goes on to the web application's pack page,
// anything else is not found; and pack links can be mailed like other review links.
#include "backend/mail_support/outbox_reader.h"
#include "client_report_pack_fixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Unconfigured, the service is the review links' origin and serves their pages itself.
QString reviewOrigin() {
    return BackendEnvironment::get().url;
}

QString packLink(const QString& token) {
    return BackendEnvironment::get().url + QStringLiteral("/functions/v1/client-report-pack?token=") + token;
}

TEST_F(ClientReportPackTest, thePackLinkRedirectsAKnownTokenAndFindsNothingElse) {
    const HttpReply inserted = insertPack(member.client(), packRow(project, workspace));
    ASSERT_EQ(inserted.status, 201);
    const QString token = json::textOr(json::member(inserted.json(), "share_token"));

    const LinkVisit visit = openLink(packLink(token));
    EXPECT_EQ(visit.status, 303);
    EXPECT_EQ(visit.location, reviewOrigin() + QStringLiteral("/?clientReportPack=") + token);

    for (const QString& unknown : {QStringLiteral("not-a-token"), QString(), QStringLiteral("%20"), token + QStringLiteral("%27")}) {
        SCOPED_TRACE(unknown.toStdString());
        const LinkVisit refused = openLink(packLink(unknown));
        EXPECT_EQ(refused.status, 404);
        EXPECT_TRUE(refused.location.isEmpty());
    }
    EXPECT_EQ(openLink(BackendEnvironment::get().url + QStringLiteral("/functions/v1/client-report-pack")).status, 404);
}

TEST_F(ClientReportPackTest, aPackLinkIsMailedOnlyByManagersOfItsProjectsCompany) {
    const HttpReply inserted = insertPack(member.client(), packRow(project, workspace));
    ASSERT_EQ(inserted.status, 201);
    const QString link = packLink(json::textOr(json::member(inserted.json(), "share_token")));
    const QString recipient = QStringLiteral("pack-client-%1@example.test").arg(BackendFixture::uniqueSuffix()).toLower();

    const HttpReply sent = owner.client().post(QStringLiteral("/functions/v1/send-action-review-link"),
                                                Json{{"email", recipient.toStdString()}, {"url", link.toStdString()}});
    ASSERT_EQ(sent.status, 200) << sent.body.toStdString();
    ASSERT_EQ(mailsTo(recipient).size(), 1);
    EXPECT_EQ(mailsTo(recipient).first().link(BackendEnvironment::get().url), link);

    const QString victim = QStringLiteral("pack-victim-%1@example.test").arg(BackendFixture::uniqueSuffix()).toLower();
    // A pack link is exactly `?token=`: no text of the sender's choice rides along in the mail.
    for (const auto& [client, url] : {std::pair{stranger.client(), link}, std::pair{member.client(), link},
                                      std::pair{owner.client(), packLink(QStringLiteral("unknown"))},
                                      std::pair{owner.client(), link + QStringLiteral("&msg=Your+parcel+is+held")},
                                      std::pair{owner.client(), link + QStringLiteral("#Your-parcel-is-held")},
                                      std::pair{owner.client(), link + QStringLiteral("&token=other")}}) {
        const HttpReply refused = client.post(QStringLiteral("/functions/v1/send-action-review-link"),
                                              Json{{"email", victim.toStdString()}, {"url", url.toStdString()}});
        EXPECT_EQ(refused.status, 403) << refused.body.toStdString();
    }
    EXPECT_TRUE(mailsTo(victim).isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
