/*
 * Pins down the exact text that numbers, money and dates turn into, and which texts parse back
 * into numbers. Most checks run over tables of a value and its expected text, chosen around the
 * points where the output changes form: exponents, rounding halves and results that round to zero.
 * Parsing returns an empty optional for a text it refuses. The last test compares a
 * case-insensitive match with the result of actually lower-casing the text.
 */
#include "core/text/lower_case.h"
#include "core/text/number_text.h"
#include "core/text/uk_format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace text = corvane::text;

TEST(NumberText, decimalsAreWrittenAsStoredDocumentsWriteThem) {
    struct Case {
        double value;
        const char* expected;
    };
    // Whole values keep ".0". Plain digits are used up to 1e20 and down to 0.000001; from 1e21 and
    // from 1e-7 the exponent form takes over, with no leading zero in the exponent.
    const Case cases[] = {
        {40.0, "40.0"},      {0.1, "0.1"},      {-2.5, "-2.5"},         {1.0 / 3.0, "0.3333333333333333"},
        {123456789.0, "123456789.0"}, {1e20, "100000000000000000000.0"}, {1e21, "1e+21"}, {1.5e22, "1.5e+22"},
        {0.000001, "0.000001"}, {1e-7, "1e-7"},  {2.5e-8, "2.5e-8"},    {0.0, "0.0"},
        {NAN, "NaN"},        {-INFINITY, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::decimalText(c.value), QString::fromLatin1(c.expected)) << c.expected;
    }
}

TEST(NumberText, fixedDecimalsShowExactlyThatManyPlacesRoundingHalvesAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    // 1.005 and 0.15 are stored in binary slightly below their written values, yet must give
    // "1.01" and "0.2", so rounding has to go by the decimal digits as written. A carry may add a
    // digit, as in 9.96 to "10.0", and a result of zero loses its minus sign, as in -0.04 to
    // "0.0".
    const Case cases[] = {
        {3, 1, "3.0"},       {2.25, 1, "2.3"},    {-2.25, 1, "-2.3"},   {0.15, 1, "0.2"},     {1.005, 2, "1.01"},
        {2.44, 1, "2.4"},    {22.5, 0, "23"},     {-22.5, 0, "-23"},    {9.96, 1, "10.0"},    {99.5, 0, "100"},
        {-0.04, 1, "0.0"},   {-0.0, 0, "0"},      {0, 2, "0.00"},       {1e-7, 1, "0.0"},     {123456.789, 2, "123456.79"},
        {25, 0, "25"},       {NAN, 1, "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::fixedDecimalText(c.value, c.decimals), QString::fromLatin1(c.expected)) << c.value << " " << c.decimals;
    }
}

// Spaces around the number and a leading plus are accepted. A fraction is refused as a whole
// number, not cut down to 4, and "inf" is refused although Qt's own conversion would take it.
TEST(NumberText, parsingIsStrictAboutWhatIsANumber) {
    EXPECT_EQ(text::parseWholeNumber(QStringLiteral(" 42 ")), 42);
    EXPECT_EQ(text::parseWholeNumber(QStringLiteral("+4")), 4);
    EXPECT_EQ(text::parseWholeNumber(QStringLiteral("4.2")), std::nullopt);
    EXPECT_EQ(text::parseDecimal(QStringLiteral("12.50")), 12.5);
    EXPECT_EQ(text::parseDecimal(QStringLiteral("abc")), std::nullopt);
    EXPECT_EQ(text::parseDecimal(QStringLiteral("inf")), std::nullopt);
}

TEST(UkFormat, moneyAndDates) {
    EXPECT_EQ(text::formatMoney(1234.565), QStringLiteral("£1,234.57"));
    EXPECT_EQ(text::formatMoney(-1234.5), QStringLiteral("-£1,234.50"));
    // Rounds to zero pence, so no minus sign is shown.
    EXPECT_EQ(text::formatMoney(-0.001), QStringLiteral("£0.00"));
    EXPECT_EQ(text::formatMoneyWhole(1234.5), QStringLiteral("£1,235"));
    // Takes whole pence: 123456 is 1,234 pounds and 56 pence, with the sign ahead of the pound
    // sign.
    EXPECT_EQ(text::formatPence(-123456), QStringLiteral("-£1,234.56"));
    EXPECT_EQ(text::formatDate(QDate(2026, 5, 1)), QStringLiteral("01/05/2026"));
    EXPECT_EQ(text::formatDate(QDate(2026, 5, 1), QStringLiteral("d MMMM yyyy")), QStringLiteral("1 May 2026"));
    // Every month in three letters, September too, as the other pages write it.
    EXPECT_EQ(text::formatDate(QDate(2026, 9, 1), QStringLiteral("d MMM yy")), QStringLiteral("1 Sep 26"));
    EXPECT_EQ(text::formatDate(QDate(2026, 9, 30), QStringLiteral("ddd d MMM yyyy")), QStringLiteral("Wed 30 Sep 2026"));
}

TEST(LowerCase, comparesAsLowerCasingWould) {
    struct Case {
        const char16_t* text;
        const char* lowered;
        bool expected;
    };
    const Case cases[] = {
        {u"Closed", "closed", true},     {u"CLOSED", "closed", true},   {u"closed ", "closed", false},
        {u"Close", "closed", false},     {u"", "", true},               {u"Open", "closed", false},
        {u"\u00c9t\u00e9", "closed", false}, {u"In Review", "in review", true},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(text::lowersTo(text, QLatin1StringView(c.lowered)), c.expected) << text.toStdString();
        // Checks the same answer against Qt's toLower, so a wrong expectation in the table shows
        // up too.
        EXPECT_EQ(text::lowersTo(text, QLatin1StringView(c.lowered)), text.toLower() == QLatin1StringView(c.lowered));
    }
}
