/*
 * Checks what AuthRepository computes on its own: the sign-up refusal and record, the account
 * deletion request and its reply, and the address that password mails return to. Where a
 * repository is needed it is built over a client with a dead address, while the static functions
 * and the link rule are called directly. Expected JSON is compared as dumped text, so the order of
 * the keys counts as well as their values.
 */
#include "core/config/app_config.h"
#include "features/auth/data/auth_repository.h"

#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"

#include <gtest/gtest.h>

namespace corvane::auth {
namespace {
namespace CORVANE_UNIT_ID {

using backend::SupabaseClient;

// The caller owns the client and declares it before the repository built on it, so it is destroyed
// after the repository.
std::unique_ptr<SupabaseClient> offlineClient() {
    // Nothing listens on the discard port: a request would fail, so a call that sends nothing passes.
    return std::make_unique<SupabaseClient>(backend::SupabaseClientOptions{QUrl(QStringLiteral("http://127.0.0.1:9")), QStringLiteral("anon")});
}

TEST(AuthRepository, signUpWithoutConsentFailsAndSendsNothing) {
    auto client = offlineClient();
    AuthRepository repository(*client, QStringLiteral("https://app.example/"), {});
    try {
        // The false is the missing consent; all other fields are filled. runToCompletion lets the
        // task's exception out here, which the catch relies on.
        async::runToCompletion(repository.signUp(false, QStringLiteral("Acme"), QStringLiteral("a@example.com"), QStringLiteral("Ann"),
                                                 QStringLiteral("pw"), QStringLiteral("01")));
        // FAIL() returns from the test, so the checks after the catch run only when the refusal
        // came.
        FAIL() << "no error";
    } catch (const AuthStateError& error) {
        // An error of another type, such as one from a failed request, would pass this catch by
        // and fail the test.
        EXPECT_STREQ(error.what(), "Accept the Corvane Terms and Conditions before creating an account.");
    }
    EXPECT_FALSE(repository.currentUser().has_value());
    // The origin was given with a trailing slash, and the result still has one slash before
    // reset-password, not two.
    EXPECT_EQ(repository.resetPasswordRedirectUrl(), QStringLiteral("https://app.example/reset-password?auth=reset-password"));
}

TEST(AuthRepository, theSignUpRecordCarriesTrimmedTextsTheLegalVersionsAndTheUtcTime) {
    auto client = offlineClient();
    // The middle text has 64 characters, the length of a SHA-256 digest in hex. No version is
    // passed, though the record must carry both.
    AuthRepository repository(*client, {}, {QStringLiteral("https://x/terms"), QString(64, QLatin1Char('a')), QStringLiteral("https://x/privacy")});
    // The company comes before the person here but after them in the JSON, so swapped arguments
    // would show. The fixed time must keep its six decimals.
    const Json record = repository.signUpRecord(QStringLiteral(" Acme Build "), QStringLiteral(" Ann Site "), QStringLiteral(" 0123 "),
                                                DateTime::parse(QStringLiteral("2026-05-01T10:00:00.123456Z")).value());
    EXPECT_EQ(record.dump(),
              R"({"full_name":"Ann Site","business_name":"Acme Build","phone_number":"0123","terms_url":"https://x/terms",)"
              R"("terms_version":"2026-08-17","terms_document_sha256":")" + std::string(64, 'a') +
                  R"(","privacy_url":"https://x/privacy","privacy_version":"2026-08-17",)"
                  R"("legal_acceptance_client_recorded_at":"2026-05-01T10:00:00.123456Z"})");
}

TEST(AuthRepository, deletionRequestsLeaveOutBlankPartsAndRepliesAreReadStrictly) {
    // An absent workspace and a note of blanks leave their keys out altogether instead of writing
    // null or "".
    EXPECT_EQ(AuthRepository::accountDeletionBody(std::nullopt, false, QStringLiteral("   ")).dump(),
              R"({"action":"request","scope":"personal_account"})");
    EXPECT_EQ(AuthRepository::accountDeletionBody(QStringLiteral("w1"), true, QStringLiteral("  closing  ")).dump(),
              R"({"action":"request","scope":"company_workspace","workspaceId":"w1","note":"closing"})");

    // The result tells whether a request was already pending; a reply without that key counts as
    // false.
    EXPECT_FALSE(AuthRepository::readAccountDeletionReply(200, Json::parse(R"({"ok":true})")));
    EXPECT_TRUE(AuthRepository::readAccountDeletionReply(200, Json::parse(R"({"ok":true,"alreadyPending":true})")));
    // In turn: "true" as text is not the boolean, a refusal brings its own words, status 500
    // outweighs ok, and an array is no reply object.
    const std::pair<int, const char*> refusals[] = {
        {200, R"({"ok":"true"})"}, {200, R"({"ok":false,"error":"Only the owner may delete the company."})"}, {500, R"({"ok":true})"}, {200, "[]"}};
    // Matched to the refusals by index, so both arrays and the loop's bound of 4 change together.
    const char* messages[] = {"The account deletion request could not be saved.", "Only the owner may delete the company.",
                              "The account deletion request could not be saved.", "The account deletion request could not be saved."};
    for (int i = 0; i < 4; ++i) {
        try {
            AuthRepository::readAccountDeletionReply(refusals[i].first, Json::parse(refusals[i].second));
            ADD_FAILURE() << refusals[i].second;
        } catch (const AuthStateError& error) {
            EXPECT_STREQ(error.what(), messages[i]);
        }
    }
}

// Reset and invitation mails return to the web application's password page; while the backend is
// the web origin itself, to its own address, where its page sets the password (nothing serves the
// application's path there, and a link sent to it would be spent on an error).
TEST(AuthRepository, passwordLinksReturnToThePageTheirOriginServes) {
    struct Case {
        const char* webOrigin;
        const char* backend;
        const char* returnsTo;
    };
    // A trailing slash or capitals do not make a different origin, but port 10 against 9 or https
    // against http does. The result keeps the spelling of the web origin, and an empty origin
    // gives an empty address.
    const Case cases[] = {
        {"https://app.example/", "https://project.example", "https://app.example/reset-password?auth=reset-password"},
        {"http://127.0.0.1:9", "http://127.0.0.1:9", "http://127.0.0.1:9/?auth=reset-password"},
        {"http://127.0.0.1:9/", "http://127.0.0.1:9", "http://127.0.0.1:9/?auth=reset-password"},
        {"HTTP://LOCALHOST:9", "http://localhost:9", "HTTP://LOCALHOST:9/?auth=reset-password"},
        {"http://127.0.0.1:10", "http://127.0.0.1:9", "http://127.0.0.1:10/reset-password?auth=reset-password"},
        {"https://127.0.0.1:9", "http://127.0.0.1:9", "https://127.0.0.1:9/reset-password?auth=reset-password"},
        {"", "http://127.0.0.1:9", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(passwordLinkReturnUrl(QString::fromLatin1(c.webOrigin), QString::fromLatin1(c.backend)), QString::fromLatin1(c.returnsTo))
            << c.webOrigin << " " << c.backend;
    }
    auto client = offlineClient();
    // This origin equals the address of offlineClient(), so the repository must apply the same
    // rule to its client's address.
    EXPECT_EQ(AuthRepository(*client, QStringLiteral("http://127.0.0.1:9"), {}).resetPasswordRedirectUrl(),
              QStringLiteral("http://127.0.0.1:9/?auth=reset-password"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::auth
