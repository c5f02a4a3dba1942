#include "app_shell/links/launch_links.h"

#include <QDir>

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct ActionCase {
    const char* address;
    std::optional<ClientReviewLaunch> expected;
};

std::optional<QString> text(const char* value) {
    return value ? std::optional<QString>(QString::fromUtf8(value)) : std::nullopt;
}

ClientReviewLaunch launch(const char* id, const char* token, const char* type = nullptr, const char* snagList = nullptr) {
    return {QString::fromUtf8(id), QString::fromUtf8(token), text(type), text(snagList)};
}

TEST(LaunchLinks, siteRecordReviewLinksAreReadInQueryPathThenFragmentForm) {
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
    EXPECT_EQ(clientReportPackTokenFromUri(QUrl(QStringLiteral("https://app.example/?clientReportPack=%20"))), std::nullopt);
    // The desktop's launch address carries nothing.
    EXPECT_EQ(clientReportPackTokenFromUri(QUrl::fromLocalFile(QDir::currentPath())), std::nullopt);
    EXPECT_EQ(clientActionReviewLaunchFromUri(QUrl::fromLocalFile(QDir::currentPath())), std::nullopt);
    EXPECT_EQ(clientReviewLaunchFromUri(QUrl::fromLocalFile(QDir::currentPath())), std::nullopt);
}

TEST(LaunchLinks, reviewTypeWordsMapToTheirTypesAndOthersFallBack) {
    const std::pair<const char*, const char*> cases[] = {
        {"client-rfi-schedule", "rfi"}, {" RFIs ", "rfi"},          {"actions", "action"},         {"snag-list", "snag"},
        {"Trade-Snags", "trade-snag"},  {"client-actions-review", "fallback"}, {"other", "fallback"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(actionReviewTypeForLaunch(QString::fromUtf8(input), QStringLiteral("fallback")), QString::fromUtf8(expected)) << input;
    }
    EXPECT_EQ(actionReviewTypeForLaunch(std::nullopt, std::nullopt), std::nullopt);
}

} // namespace
} // namespace corvane
