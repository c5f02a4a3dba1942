/*
 * Turns typed and stored commercial figures into exact Money and checks both the value and the
 * text printed from it. The first case parses every row, compares it with a plainly read decimal
 * and prints it back, so an error in rounding for display cannot pass as an error in the value, or
 * the reverse. The expression parsers are then called directly, because they answer nullopt where
 * parseMoney still yields an amount. The later cases carry the same reading into line values,
 * reviewable sums and Json. The cases share no state.
 */
#include "features/commercial/domain/statement_money.h"

#include <gtest/gtest.h>

namespace commercial = corvane::commercial;
using corvane::Json;
using corvane::Money;

namespace {
namespace CORVANE_UNIT_ID {

// Dereferences the optional unchecked, so the text must be a plain decimal that Money accepts; an
// expression or an amount beyond the range would leave nothing to dereference.
Money pounds(const char* text) {
    return *Money::fromDecimalText(QString::fromUtf8(text));
}

TEST(StatementMoney, moneyTextReadsAsTheStatementShowsIt) {
    struct Case {
        const char* name;
        const char* text;
        const char* value;
        const char* shown;
    };
    // Where no expression can be worked out, the result is that of the digits, points and minus
    // signs left in the text: "8/0" gives 80, "1e3" gives 13, while "10-5" and "1.2.3" are no
    // number and give 0. A product is kept as one fraction until its end: "10/3*3" is 30/3 = 10,
    // whereas rounding the quotient first would give 9.999999. A value that rounds to zero pence
    // loses its minus sign.
    const Case cases[] = {
        {"blank", "", "0", "GBP 0.00"},
        {"minus alone", "-", "0", "GBP 0.00"},
        {"point alone", ".", "0", "GBP 0.00"},
        {"no digits", "abc", "0", "GBP 0.00"},
        {"currency sign", "£250.50", "250.5", "GBP 250.50"},
        {"currency and space", "£ 300", "300", "GBP 300.00"},
        {"sum", "200 + 350", "550", "GBP 550.00"},
        {"capital x", "3 X 250", "750", "GBP 750.00"},
        {"times sign", "3×250", "750", "GBP 750.00"},
        {"minus never makes an expression", "10-5", "0", "GBP 0.00"},
        {"negative", "-40", "-40", "-GBP 40.00"},
        {"negative with decimals", "-250.00", "-250", "-GBP 250.00"},
        {"left to right", "6/2*3", "9", "GBP 9.00"},
        {"products before sums", "1+2*3", "7", "GBP 7.00"},
        {"x before plus", "2 x 3 + 4", "10", "GBP 10.00"},
        {"quotient", "10/4", "2.5", "GBP 2.50"},
        {"dangling operator keeps the digits", "5*", "5", "GBP 5.00"},
        {"operator then sign", "3*-2", "0", "GBP 0.00"},
        {"division by zero", "8/0", "80", "GBP 80.00"},
        {"two points", "1.2.3", "0", "GBP 0.00"},
        {"letters dropped", "1e3", "13", "GBP 13.00"},
        {"below half a penny", "-0.004", "-0.004", "GBP 0.00"},
        {"half a penny rounds away from zero", "1.005", "1.005", "GBP 1.01"},
        {"negative half a penny", "-1.005", "-1.005", "-GBP 1.01"},
        {"one exact fraction per product", "10/3*3", "10", "GBP 10.00"},
        {"a third", "10/3", "3.333333", "GBP 3.33"},
        {"thousands separators", "3 x 1,234.56", "3703.68", "GBP 3,703.68"},
        {"grouping", "1234567.891", "1234567.891", "GBP 1,234,567.89"},
        {"thirty digits", "123456789012345678901234567890", "0", "GBP 0.00"},
        {"an expression leaving the range", "999999999999 * 10", "0", "GBP 0.00"},
        {"a sum leaving the range", "999999999999 + 1", "0", "GBP 0.00"},
        {"small reviewable", "0.0002", "0.0002", "GBP 0.00"},
    };
    for (const Case& c : cases) {
        const Money value = commercial::parseMoney(QString::fromUtf8(c.text));
        const std::optional<Money> expected = Money::fromDecimalText(QString::fromUtf8(c.value));
        if (expected) {
            EXPECT_EQ(value, *expected) << c.name;
        } else {
            EXPECT_TRUE(value.isZero()) << c.name;
        }
        EXPECT_EQ(commercial::moneyText(value), QString::fromUtf8(c.shown)) << c.name;
    }
}

TEST(StatementMoney, expressionsAreSumsOfExactProductTerms) {
    EXPECT_EQ(commercial::parseSimpleExpression(QStringLiteral("12 x 450")), pounds("5400"));
    // A leading minus belongs to the first term, so this is -6 + 10.
    EXPECT_EQ(commercial::parseSimpleExpression(QStringLiteral("-2*3 + 10")), pounds("4"));
    // A signed number without an operator is no expression; parseMoney still reads the same text
    // as -40 by itself.
    EXPECT_EQ(commercial::parseSimpleExpression(QStringLiteral("-40")), std::nullopt);
    EXPECT_EQ(commercial::parseSimpleExpression(QStringLiteral("5+")), std::nullopt);
    EXPECT_EQ(commercial::parseSimpleExpression(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(commercial::parseExpressionProduct(QStringLiteral("6/2")), pounds("3"));
    EXPECT_EQ(commercial::parseExpressionProduct(QStringLiteral("6*2/3")), pounds("4"));
    // The division waits for the multiplication: 2*3/3 is 2, where 0.666667*3 would be 2.000001.
    EXPECT_EQ(commercial::parseExpressionProduct(QStringLiteral("2/3*3")), pounds("2"));
    EXPECT_EQ(commercial::parseExpressionProduct(QStringLiteral("6/")), std::nullopt);
    // The divisor is judged by its value, so "0.0" is refused like "0".
    EXPECT_EQ(commercial::parseExpressionProduct(QStringLiteral("6/0.0")), std::nullopt);
}

TEST(StatementMoney, twoDecimalsRoundToThePennyWithoutGrouping) {
    EXPECT_EQ(commercial::twoDecimals(pounds("120.5")), QStringLiteral("120.50"));
    EXPECT_EQ(commercial::twoDecimals(pounds("0.004")), QStringLiteral("0.00"));
    EXPECT_EQ(commercial::twoDecimals(pounds("-0.004")), QStringLiteral("0.00"));
    EXPECT_EQ(commercial::twoDecimals(pounds("-0.006")), QStringLiteral("-0.01"));
    EXPECT_EQ(commercial::twoDecimals(pounds("12345.675")), QStringLiteral("12345.68"));
}

TEST(StatementMoney, lineValuesAndReviewableSumsCompareExactValues) {
    EXPECT_EQ(commercial::lineValue(QStringLiteral("3"), QStringLiteral("£1,234.56")), pounds("3703.68"));
    EXPECT_EQ(commercial::lineValue(QStringLiteral("0.333333"), QStringLiteral("3")), pounds("0.999999"));
    EXPECT_TRUE(commercial::lineValue(QStringLiteral(""), QStringLiteral("450")).isZero());
    // Each factor is in range but the product, 10 to the power 12, is one past the largest whole
    // amount, so the line counts as zero.
    EXPECT_TRUE(commercial::lineValue(QStringLiteral("1000000"), QStringLiteral("1000000")).isZero());
    // The exact value decides: 0.0002 on either side, with either sign, is enough, although it
    // prints as GBP 0.00.
    EXPECT_TRUE(commercial::isClientReviewableProvisionalSum(QStringLiteral("0.0002"), QString()));
    EXPECT_TRUE(commercial::isClientReviewableProvisionalSum(QString(), QStringLiteral("-0.0002")));
    EXPECT_FALSE(
        commercial::isClientReviewableProvisionalSum(QStringLiteral("0.0001"), QStringLiteral("-0.0001")));
    EXPECT_FALSE(commercial::isClientReviewableProvisionalSum(QStringLiteral("TBC"), QString()));
}

TEST(StatementMoney, storedValuesReadNumbersAsTheyAreAndTextAsMoneyText) {
    struct Case {
        const char* name;
        Json value;
        const char* expected;
    };
    // The unsigned value is above what a signed 64-bit integer holds, so a careless conversion
    // would turn it negative instead of giving zero. A list is read through its text, where 1 and
    // 2 run together as 12.
    const Case cases[] = {
        {"integer", Json(250), "250"},
        {"decimal", Json(0.1), "0.1"},
        {"text expression", Json("12 x 450"), "5400"},
        {"null", Json(nullptr), "0"},
        {"huge integer", Json(1'000'000'000'000LL), "0"},
        {"huge unsigned", Json(18'000'000'000'000'000'000ULL), "0"},
        {"infinite", Json(1e300), "0"},
        {"boolean", Json(true), "0"},
        {"list", Json::array({1, 2}), "12"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(commercial::parseMoney(c.value), pounds(c.expected)) << c.name;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
