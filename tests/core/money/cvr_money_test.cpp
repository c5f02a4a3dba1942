/*
 * Fixes the exact results of the money and trade helpers on small, readable examples. They cover
 * reading pence from text, numbers and JSON pairs, scaling by basis points, the text shown on
 * pages, and the trade keys used for matching.
 */
#include "core/money/cvr_money.h"
#include "core/money/cvr_trade.h"

#include <gtest/gtest.h>

namespace cvr = corvane::cvr;
using corvane::Json;

TEST(CvrMoney, decimalTextBecomesWholePence) {
    struct Case {
        const char* text;
        qint64 pence;
    };
    // Halves round away from zero, so 12.345 gives 1235 and -12.345 gives -1235. Brackets are
    // dropped and do not mean a negative amount. Commas are dropped too, so "1 234,5" reads as
    // 12345 pounds. "12 each" keeps its first e, which leaves an exponent without digits and gives
    // 0.
    const Case cases[] = {
        {"1,234.56", 123456},
        {"£1,234.56", 123456},
        {"12", 1200},
        {"12.", 1200},
        {".5", 50},
        {"+7.1", 710},
        {"12.344", 1234},
        {"12.345", 1235},
        {"-12.345", -1235},
        {"0.0049", 0},
        {"0.015", 2},
        {"0.995", 100},
        {"-0.005", -1},
        {"0.005", 1},
        {"1e3", 100000},
        {"1.5e-2", 2},
        {"1.25e1", 1250},
        {"12.5E1", 12500},
        {"3.14159e2", 31416},
        {"1e-400", 0},
        {"1e400", 9223372036854775807LL},
        {"-1e400", std::numeric_limits<qint64>::min()},
        {"(12.50)", 1250},
        {"1 234,5", 1234500},
        {"EUR 12", 0},
        {"12 each", 0},
        {"1.2.3", 0},
        {"--5", 0},
        {"5-", 0},
        {"-", 0},
        {".", 0},
        {"", 0},
        {"NaN", 0},
        {"-Infinity", 0},
        {"1.23499999", 123},
        {"1e", 0},
        {"E12", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cvr::cvrPenceFromString(QString::fromUtf8(c.text)), c.pence) << c.text;
    }
    const QString hugeExponent = QStringLiteral("1e") + QString(1'000'000, u'9');
    EXPECT_EQ(cvr::cvrPenceFromString(hugeExponent), 9223372036854775807LL);
    EXPECT_EQ(cvr::cvrPenceFromString(QStringLiteral("1e-") + QString(1'000'000, u'9')), 0);
}

TEST(CvrMoney, valuesAndTwinsReadAsPence) {
    EXPECT_EQ(cvr::cvrPence(0.1 + 0.2), 30);
    // The double nearest to 2.675 lies slightly below it, yet the result must be 268, not 267.
    EXPECT_EQ(cvr::cvrPence(2.675), 268);
    // A whole number counts as pounds, and an empty optional as nothing.
    EXPECT_EQ(cvr::cvrPence(std::optional<qint64>(5)), 500);
    EXPECT_EQ(cvr::cvrPence(std::optional<qint64>()), 0);
    // The second value holds pence and wins when it can be read, so 1300 beats 12.5 pounds. A
    // fraction of a penny is cut off. Pence text such as "12.50" or "1,250" is not accepted, and
    // the pounds are used instead.
    EXPECT_EQ(cvr::cvrMoneyFromJson(Json(12.5), Json(1300)).pence(), 1300);
    EXPECT_EQ(cvr::cvrMoneyFromJson(Json("12.50"), Json()).pence(), 1250);
    EXPECT_EQ(cvr::cvrMoneyFromJson(Json(), Json("1250")).pence(), 1250);
    EXPECT_EQ(cvr::cvrMoneyFromJson(Json(), Json(1250.7)).pence(), 1250);
    EXPECT_EQ(cvr::cvrMoneyFromJson(Json(99), Json("12.50")).pence(), 9900);
    EXPECT_EQ(cvr::cvrMoneyFromJson(Json(99), Json("1,250")).pence(), 9900);
}

TEST(CvrMoney, ratiosRoundHalfAwayFromZero) {
    struct Case {
        qint64 pence, basisPoints, expected;
    };
    // 10000 basis points are the whole amount. 123457 at 5000 is 61728.5 and becomes 61729, while
    // 4999 at 1 is 0.4999 and becomes 0.
    const Case cases[] = {{123457, 5000, 61729}, {-123457, 5000, -61729}, {3, 5000, 2},      {5000, 1, 1},
                          {4999, 1, 0},          {100000, 3333, 33330},   {777, 10000, 777}, {777, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(cvr::cvrMultiplyRatio(c.pence, c.basisPoints), c.expected)
            << c.pence << " x " << c.basisPoints;
    }
}

TEST(CvrMoney, pageTextsAndTradeKeys) {
    EXPECT_EQ(cvr::cvrMoneyText(cvr::CvrMoney::fromPence(123450)), QStringLiteral("£1,234.50"));
    EXPECT_EQ(cvr::cvrMoneyText(cvr::CvrMoney::fromPence(-123450)), QStringLiteral("-£1,234.50"));
    EXPECT_EQ(cvr::cvrMoneyText(cvr::CvrMoney()), QStringLiteral("£0.00"));
    EXPECT_EQ(cvr::zeroes(3), QStringLiteral("000"));
    EXPECT_EQ(cvr::zeroes(0), QString());
    // A spaced "&" turns into a word of its own, whereas in "M&E" it joins its neighbours. Hyphens
    // and slashes act as spaces, and runs of spaces shrink to one.
    EXPECT_EQ(cvr::normaliseCvrTrade(QStringLiteral("Mechanical & Electrical")),
              QStringLiteral("mechanical and electrical"));
    EXPECT_EQ(cvr::normaliseCvrTrade(QStringLiteral("M&E")), QStringLiteral("mande"));
    EXPECT_EQ(cvr::normaliseCvrTrade(QStringLiteral(" Dry-lining / Partitions ")),
              QStringLiteral("dry lining partitions"));
    EXPECT_EQ(cvr::normaliseCvrTrade(QStringLiteral("Café")), QStringLiteral("caf"));
    // Left out despite the capital and the outer spaces. The next name has no letters or digits at
    // all.
    EXPECT_FALSE(cvr::includeProgrammeTrade(QStringLiteral(" Prelims ")));
    EXPECT_FALSE(cvr::includeProgrammeTrade(QStringLiteral("--")));
    EXPECT_TRUE(cvr::includeProgrammeTrade(QStringLiteral("Roofing")));
}
