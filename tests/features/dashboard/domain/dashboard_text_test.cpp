// The dashboard's money and date texts: unset figures, signs, grouping and the date pattern.
#include "features/dashboard/domain/dashboard_text.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;

namespace {
namespace CORVANE_UNIT_ID {

// The parse result is dereferenced without a check, so the text passed in has to be a decimal that
// parses.
Money textMoney(const char* decimal) {
    return *Money::fromDecimalText(QString::fromUtf8(decimal));
}

// Zero is the one amount where the forms part ways: money treats it as unset, while the exact and
// signed forms still print GBP 0.00, the signed one without a plus.
TEST(DashboardMoneyText, readsNotSetForZeroAndSignsOnlyTheSignedForm) {
    // The last two columns of sums show the rounding. 1234567.005 goes up to 1,234,567.01, and
    // -0.004 prints GBP 0.00 instead of Not set, so the unset check looks at the exact amount and
    // not at the rounded text. The signed form takes its minus from the exact amount too, hence
    // -GBP 0.00.
    const struct {
        const char* amount;
        const char* money;
        const char* exact;
        const char* signedText;
    } cases[] = {
        {"0", "Not set", "GBP 0.00", "GBP 0.00"},
        {"1234.56", "GBP 1,234.56", "GBP 1,234.56", "+GBP 1,234.56"},
        {"-250", "-GBP 250.00", "-GBP 250.00", "-GBP 250.00"},
        {"250", "GBP 250.00", "GBP 250.00", "+GBP 250.00"},
        {"1234567.005", "GBP 1,234,567.01", "GBP 1,234,567.01", "+GBP 1,234,567.01"},
        {"0.5", "GBP 0.50", "GBP 0.50", "+GBP 0.50"},
        {"-0.004", "GBP 0.00", "GBP 0.00", "-GBP 0.00"},
    };
    for (const auto& c : cases) {
        const Money amount = textMoney(c.amount);
        EXPECT_EQ(money(amount), QString::fromUtf8(c.money)) << c.amount;
        EXPECT_EQ(moneyExact(amount), QString::fromUtf8(c.exact)) << c.amount;
        EXPECT_EQ(moneySigned(amount), QString::fromUtf8(c.signedText)) << c.amount;
    }
}

TEST(DashboardMoneyText, readsAProjectsOwnNumbersAsTheSameAmounts) {
    // A project number can hold a whole number or a floating one; both have to reach the same text
    // as a Money of that value.
    const projects::ProjectNumber whole = qint64(40000);
    const projects::ProjectNumber decimal = -250.5;
    const projects::ProjectNumber zero = 0.0;
    EXPECT_EQ(money(whole), QStringLiteral("GBP 40,000.00"));
    EXPECT_EQ(moneyExact(decimal), QStringLiteral("-GBP 250.50"));
    EXPECT_EQ(moneySigned(decimal), QStringLiteral("-GBP 250.50"));
    EXPECT_EQ(money(zero), QStringLiteral("Not set"));
    EXPECT_EQ(moneySigned(zero), QStringLiteral("GBP 0.00"));
    // An absent number reads the same as a present zero.
    EXPECT_EQ(money(std::optional<projects::ProjectNumber>()), QStringLiteral("Not set"));
}

TEST(DashboardDateText, showsDayWithoutLeadingZeroShortMonthAndYear) {
    const corvane::testing::ZoneScope london("Europe/London");
    EXPECT_EQ(date(std::optional<QDate>(QDate(2025, 4, 1))), QStringLiteral("1 Apr 2025"));
    EXPECT_EQ(date(std::optional<QDate>(QDate(2026, 12, 31))), QStringLiteral("31 Dec 2026"));
    EXPECT_EQ(date(std::optional<QDate>()), QStringLiteral("Not set"));
    // An optional that holds an invalid QDate counts as unset, just like an empty one.
    EXPECT_EQ(date(std::optional<QDate>(QDate())), QStringLiteral("Not set"));
    EXPECT_EQ(date(std::optional<DateTime>()), QStringLiteral("Not set"));
    // Text with a date alone must keep its calendar day in the London zone set above.
    EXPECT_EQ(date(DateTime::parse(QStringLiteral("2025-09-05"))), QStringLiteral("5 Sep 2025"));
    // Held in UTC: the UTC date, though London is already on the next day.
    EXPECT_EQ(date(DateTime::parse(QStringLiteral("2025-06-30T23:30:00Z"))), QStringLiteral("30 Jun 2025"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
