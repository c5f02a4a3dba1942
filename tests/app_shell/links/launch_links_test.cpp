/*
 * Checks how a launch address is picked from the program's arguments and what is then read out of
 * it: a review's id and token, a report pack token, or a route of the site app. The readers are
 * tested with tables of addresses and expected results, where nullopt means the address is not of
 * that kind. setLaunchAddress and launchAddress share one process-wide value, so tests that set it
 * put the working directory back afterwards. Links built by corvaneLinkFor are fed through the
 * argument reader again to show that they open the same review.
 */
#include "app_shell/links/launch_links.h"

#include <QDir>

#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

struct ActionCase {
    const char* address;
    std::optional<ClientReviewLaunch> expected;
};

// Null and "" differ here: null becomes nullopt, a parameter that is absent, while "" becomes a
// present but empty string.
std::optional<QString> text(const char* value) {
    return value ? std::optional<QString>(QString::fromUtf8(value)) : std::nullopt;
}

// With the defaults left out, type and snagList are expected to be absent, not empty.
ClientReviewLaunch launch(const char* id, const char* token, const char* type = nullptr, const char* snagList = nullptr) {
    return {QString::fromUtf8(id), QString::fromUtf8(token), text(type), text(snagList)};
}

TEST(LaunchLinks, siteRecordReviewLinksAreReadInQueryPathThenFragmentForm) {
    // The id comes from clientActionsReview even when clientRfiSchedule is also given, which then
    // sets the type: P and Q give id P, type rfi. In the query form type=Snags is reduced to snag,
    // but the path form hands Snags on as written. Values are trimmed, so snagList=%20 is present
    // and empty, whereas a token of spaces counts as missing and refuses the link.
    const ActionCase cases[] = {
        {"https://app.example/?clientActionsReview=P&clientRfiSchedule=Q&token=T", launch("P", "T", "rfi")},
        {"https://app.example/?clientActionsReview=P&token=T&type=Snags", launch("P", "T", "snag")},
        {"https://app.example/?clientActionsReview=P&token=T", launch("P", "T")},
        {"https://app.example/?tradeSnagList=%20P%20&token=%20T%20&snagList=%20", launch("P", "T", "trade-snag", "")},
        {"https://app.example/?clientSnagList=P&token=T&snagList=L1", launch("P", "T", "snag", "L1")},
        {"https://app.example/client-actions-review/P?token=T&type=Snags", launch("P", "T", "Snags")},
        {"https://app.example/client-snag-list/P?token=T", launch("P", "T", "snag")},
        {"https://app.example/#/client-action-tracker/P?token=T", launch("P", "T", "action")},
        {"https://app.example/?clientActionsReview=P&token=%20%20", std::nullopt},
        {"https://app.example/client-snag-list?token=T", std::nullopt},
        {"https://app.example/unknown/P?token=T", std::nullopt},
        {"https://app.example/#/somewhere/P?token=T", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clientActionReviewLaunchFromUri(QUrl(QString::fromUtf8(c.address))), c.expected) << c.address;
    }
}

TEST(LaunchLinks, commercialReviewsNeedAnIdAndAToken) {
    // The id may stand in the query, the path or the fragment's path. Whitespace is trimmed before
    // the test for emptiness, so %20P%20 gives P and a token of %20 gives no launch.
    const ActionCase cases[] = {
        {"https://app.example/?clientReview=%20P%20&token=T", launch("P", "T")},
        {"https://app.example/client-commercial-review/P?token=T", launch("P", "T")},
        {"https://app.example/#/client-commercial-review/P?token=T", launch("P", "T")},
        {"https://app.example/client-commercial-review?token=T", std::nullopt},
        {"https://app.example/client-commercial-review/P", std::nullopt},
        {"https://app.example/?clientReview=P&token=%20", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clientReviewLaunchFromUri(QUrl(QString::fromUtf8(c.address))), c.expected) << c.address;
    }
}

TEST(LaunchLinks, reportPackTokensComeFromTheQueryOrTheFragment) {
    EXPECT_EQ(clientReportPackTokenFromUri(QUrl(QStringLiteral("https://app.example/?clientReportPack=%20K%20"))), QStringLiteral("K"));
    EXPECT_EQ(clientReportPackTokenFromUri(QUrl(QStringLiteral("https://app.example/#/pack?clientReportPack=K"))), QStringLiteral("K"));
    // A blank token is reported as none, not as an empty string.
    EXPECT_EQ(clientReportPackTokenFromUri(QUrl(QStringLiteral("https://app.example/?clientReportPack=%20"))), std::nullopt);
    // The desktop's launch address carries nothing.
    EXPECT_EQ(clientReportPackTokenFromUri(QUrl::fromLocalFile(QDir::currentPath())), std::nullopt);
    EXPECT_EQ(clientActionReviewLaunchFromUri(QUrl::fromLocalFile(QDir::currentPath())), std::nullopt);
    EXPECT_EQ(clientReviewLaunchFromUri(QUrl::fromLocalFile(QDir::currentPath())), std::nullopt);
}

TEST(LaunchLinks, reviewTypeWordsMapToTheirTypesAndOthersFallBack) {
    // Words are matched without regard to case or surrounding spaces, in singular or plural: "
    // RFIs " gives rfi. client-actions-review names no single type, so it takes the fallback as an
    // unknown word does.
    const std::pair<const char*, const char*> cases[] = {
        {"client-rfi-schedule", "rfi"}, {" RFIs ", "rfi"},          {"actions", "action"},         {"snag-list", "snag"},
        {"Trade-Snags", "trade-snag"},  {"client-actions-review", "fallback"}, {"other", "fallback"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(actionReviewTypeForLaunch(QString::fromUtf8(input), QStringLiteral("fallback")), QString::fromUtf8(expected)) << input;
    }
    // With neither a word nor a fallback the type stays absent.
    EXPECT_EQ(actionReviewTypeForLaunch(std::nullopt, std::nullopt), std::nullopt);
}

TEST(LaunchLinks, theHostsFirstArgumentIsTheLaunchAddressWhenItIsAWebAddressOrACorvaneLink) {
    struct Case {
        const char* name;
        QStringList arguments;
        const char* launch; // none: the working directory stays the launch address
        // Compared with the action review reader alone, so a commercial clientReview address is a
        // valid launch address and still expects nullopt here.
        std::optional<ClientReviewLaunch> review;
    };
    const QString program = QStringLiteral("/opt/corvane/corvane");
    const Case cases[] = {
        {"review address", {program, QStringLiteral("https://app.example/?clientSnagList=P&token=T&snagList=L1")},
         "https://app.example/?clientSnagList=P&token=T&snagList=L1", launch("P", "T", "snag", "L1")},
        {"path form on plain http", {program, QStringLiteral("http://127.0.0.1:5/client-rfi-schedule/P?token=T")},
         "http://127.0.0.1:5/client-rfi-schedule/P?token=T", launch("P", "T", "rfi")},
        {"corvane link", {program, QStringLiteral("corvane:/?clientActionsReview=P&token=T&type=snag")},
         "corvane:/?clientActionsReview=P&token=T&type=snag", launch("P", "T", "snag")},
        {"corvane link with the first segment as host", {program, QStringLiteral("corvane://trade-snag-list/P?token=T&snagList=L")},
         "corvane:/trade-snag-list/P?token=T&snagList=L", launch("P", "T", "trade-snag", "L")},
        {"web address of no review", {program, QStringLiteral("https://app.example/reports")}, "https://app.example/reports", std::nullopt},
        {"review address, later arguments ignored", {program, QStringLiteral("https://a.example/?clientReview=P&token=T"), QStringLiteral("--x")},
         "https://a.example/?clientReview=P&token=T", std::nullopt},
        {"file path", {program, QStringLiteral("/home/site/drawings/plan.pdf")}, nullptr, std::nullopt},
        {"file address", {program, QStringLiteral("file:///home/site/?clientSnagList=P&token=T")}, nullptr, std::nullopt},
        {"option", {program, QStringLiteral("--clientSnagList=P")}, nullptr, std::nullopt},
        {"other scheme", {program, QStringLiteral("javascript:alert(1)")}, nullptr, std::nullopt},
        {"web address without host", {program, QStringLiteral("https:/?clientSnagList=P&token=T")}, nullptr, std::nullopt},
        {"control character", {program, QStringLiteral("https://app.example/?clientSnagList=P\n&token=T")}, nullptr, std::nullopt},
        {"blank", {program, QStringLiteral("   ")}, nullptr, std::nullopt},
        {"none", {program}, nullptr, std::nullopt},
        {"nothing at all", {}, nullptr, std::nullopt},
        {"very long", {program, QStringLiteral("https://app.example/?clientSnagList=P&token=") + QString(kLaunchArgumentLimit, QLatin1Char('t'))},
         nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<QUrl> address = launchAddressFromArguments(c.arguments);
        if (!c.launch) {
            EXPECT_EQ(address, std::nullopt) << c.name;
            continue;
        }
        ASSERT_TRUE(address.has_value()) << c.name;
        // Compared fully encoded, so a changed or lost percent escape would show.
        EXPECT_EQ(address->toString(QUrl::FullyEncoded), QString::fromUtf8(c.launch)) << c.name;
        // What the launch slot then gives the start-up to read.
        setLaunchAddress(*address);
        EXPECT_EQ(clientActionReviewLaunchFromUri(launchAddress()), c.review) << c.name;
    }
    // The loop leaves its last accepted address in the shared slot; later tests in this process
    // must not start from it.
    setLaunchAddress(QUrl::fromLocalFile(QDir::currentPath()));
}

TEST(LaunchLinks, aCorvaneLinkCarriesTheReviewAddressesPathQueryAndFragment) {
    // The scheme and host are replaced and the rest is kept as encoded. T%2BU must keep its
    // escape, since a bare + in a query can be read as a space.
    const std::pair<const char*, const char*> cases[] = {
        {"https://app.example/?clientSnagList=P&token=T%2BU&snagList=Block%20A", "corvane:/?clientSnagList=P&token=T%2BU&snagList=Block%20A"},
        {"https://app.example/client-snag-list/P?token=T", "corvane:/client-snag-list/P?token=T"},
        {"https://app.example/#/client-commercial-review/P?token=T", "corvane:/#/client-commercial-review/P?token=T"},
    };
    for (const auto& [review, link] : cases) {
        const QUrl address(QString::fromUtf8(review));
        EXPECT_EQ(corvaneLinkFor(address), QString::fromUtf8(link)) << review;
        // The first element stands in for the program name, which the argument reader skips.
        const auto opened = launchAddressFromArguments({QStringLiteral("corvane"), corvaneLinkFor(address)});
        ASSERT_TRUE(opened.has_value()) << review;
        // Both readers run on each pair: the one a link is not meant for must give nullopt before
        // and after the conversion alike.
        EXPECT_EQ(clientActionReviewLaunchFromUri(*opened), clientActionReviewLaunchFromUri(address)) << review;
        EXPECT_EQ(clientReviewLaunchFromUri(*opened), clientReviewLaunchFromUri(address)) << review;
    }
}

TEST(LaunchLinks, onlyTheSiteAppsOwnCorvaneLinksNameASiteRoute) {
    // The site app's name may be the host or the first path segment, and the scheme's case does
    // not matter. A project route takes exactly one id segment, so an empty id and a/b are
    // refused. %2E%2E%2Fdashboard decodes to ../dashboard, which would lead out of the projects
    // path. site-login shows that the name must match whole, not as a prefix.
    const std::vector<std::pair<QString, std::optional<QString>>> cases = {
        {"corvane://site", QStringLiteral("/site")},
        {"corvane:/site", QStringLiteral("/site")},
        {"corvane://site/", QStringLiteral("/site")},
        {"CORVANE://mobile", QStringLiteral("/mobile")},
        {"corvane://mobile/projects/6f1c2a9e-0b7d-4c1e-9d55-0a4b8e2f3c11",
         QStringLiteral("/mobile/projects/6f1c2a9e-0b7d-4c1e-9d55-0a4b8e2f3c11")},
        {"corvane://mobile/projects/", std::nullopt},
        {"corvane://mobile/projects/a/b", std::nullopt},
        {"corvane://mobile/projects/%2E%2E%2Fdashboard", std::nullopt},
        {"corvane://dashboard", std::nullopt},
        {"corvane://site-login", std::nullopt},
        {"https://example.test/site", std::nullopt},
        {"file:///site", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(siteAppRouteFromLaunch(QUrl(text)), expected) << text.toStdString();
    }
}

TEST(LaunchLinks, theFirstRouterAloneStartsAtTheLaunchedSiteApp) {
    setLaunchAddress(QUrl(QStringLiteral("corvane://mobile")));
    // Taking the route uses it up: the first call gives /mobile and the second nothing, though the
    // launch address was not set again in between.
    EXPECT_EQ(takeSiteAppLaunchRoute(), QStringLiteral("/mobile"));
    EXPECT_EQ(takeSiteAppLaunchRoute(), std::nullopt) << "a later sign-in's router starts where it always does";
    setLaunchAddress(QUrl::fromLocalFile(QDir::currentPath()));
    EXPECT_EQ(takeSiteAppLaunchRoute(), std::nullopt);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
