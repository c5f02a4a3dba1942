// The bookkeeping rules the record form and the records panel share: amounts typed in pounds, the
// test-record marker and a reserve pot's funding status.
#include "features/admin/data/platform_accounting_repository.h"

#include <gtest/gtest.h>

namespace corvane::admin {
namespace {
namespace CORVANE_UNIT_ID {

// Pound signs, commas and outer spaces are dropped before the digits are read, so a comma is not a
// decimal point: "£1,05" is 105 pounds, or 10500 pence. A single decimal counts in tens of pence,
// so "£9.5" gives 950.
TEST(PlatformAccountingRules, poundsParseToPenceAndEverythingElseIsRefused) {
    struct Case {
        QString text;
        // Excuses blank input only: "+5" and "12a" are refused even where the amount is optional.
        bool optional;
        std::optional<qint64> pence;
        bool refused;
    };
    // The upper bound is nine digits of pounds, so 999999999.99 passes and 1000000000 does not. A
    // point needs digits on both sides, which rules out "12." and ".5".
    const QList<Case> cases = {
        {QStringLiteral("£9.5"), false, 950, false},
        {QStringLiteral("£1,05"), false, 10500, false},
        {QStringLiteral("0"), false, 0, false},
        {QStringLiteral("007.05"), false, 705, false},
        {QStringLiteral("  12.50 "), false, 1250, false},
        {QStringLiteral("999999999.99"), false, 99999999999LL, false},
        {QStringLiteral("1,250"), false, 125000, false},
        {QStringLiteral(""), true, std::nullopt, false},
        {QStringLiteral("  £ "), true, std::nullopt, false},
        {QStringLiteral(""), false, std::nullopt, true},
        {QStringLiteral("12."), false, std::nullopt, true},
        {QStringLiteral(".5"), false, std::nullopt, true},
        {QStringLiteral("1.234"), false, std::nullopt, true},
        {QStringLiteral("-5"), false, std::nullopt, true},
        {QStringLiteral("+5"), true, std::nullopt, true},
        {QStringLiteral("1 000"), false, std::nullopt, true},
        {QStringLiteral("1000000000"), false, std::nullopt, true},
        {QStringLiteral("12a"), true, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        if (c.refused) {
            try {
                parseAccountingPence(c.text, c.optional);
                // Records the failure without leaving the loop, so the later cases still run.
                ADD_FAILURE() << "accepted";
            } catch (const AccountingAmountError& error) {
                EXPECT_STREQ(error.what(), "Enter a positive amount with no more than two decimal places.");
            }
        } else {
            EXPECT_EQ(parseAccountingPence(c.text, c.optional), c.pence);
        }
    }
}

// Case and leading space are ignored, but the two words must open the text with a space between
// them. A hyphenated form or a null string is an ordinary record.
TEST(PlatformAccountingRules, onlyALeadingMarkerMakesATestRecord) {
    EXPECT_TRUE(isQaRecord(QStringLiteral(" qa only sample")));
    EXPECT_TRUE(isQaRecord(QStringLiteral("QA ONLY")));
    EXPECT_FALSE(isQaRecord(QStringLiteral("Office QA ONLY")));
    EXPECT_FALSE(isQaRecord(QStringLiteral("QA-only")));
    EXPECT_FALSE(isQaRecord(QString()));
}

// A balance equal to the target is enough, so zero against zero is Green, while one penny short is
// Red. With a null target or no balance there is nothing to compare, and the status is Amber.
TEST(PlatformAccountingRules, fundingStatusComparesBalanceWithTarget) {
    EXPECT_EQ(reserveFundingStatus(Json{{"target_pence", 0}, {"recorded_balance_pence", 0}}), QStringLiteral("Green"));
    EXPECT_EQ(reserveFundingStatus(Json{{"target_pence", 100000}, {"recorded_balance_pence", 99999}}), QStringLiteral("Red"));
    EXPECT_EQ(reserveFundingStatus(Json{{"target_pence", 100000}, {"recorded_balance_pence", 100001}}), QStringLiteral("Green"));
    EXPECT_EQ(reserveFundingStatus(Json{{"target_pence", nullptr}, {"recorded_balance_pence", 5}}), QStringLiteral("Amber"));
    EXPECT_EQ(reserveFundingStatus(Json{{"target_pence", 5}}), QStringLiteral("Amber"));
}

// The text after the last dot decides. A name without a dot is taken whole, which is why "pdf" has
// a type and "receipt" has none; an unlisted ending gives an empty string.
TEST(PlatformAccountingRules, receiptTypesComeFromTheLowerCasedExtension) {
    EXPECT_EQ(receiptContentType(QStringLiteral("Scan.PDF")), QStringLiteral("application/pdf"));
    EXPECT_EQ(receiptContentType(QStringLiteral("a.b.JpEg")), QStringLiteral("image/jpeg"));
    EXPECT_EQ(receiptContentType(QStringLiteral("shot.webp")), QStringLiteral("image/webp"));
    EXPECT_EQ(receiptContentType(QStringLiteral("receipt")), QString());
    EXPECT_EQ(receiptContentType(QStringLiteral("pdf")), QStringLiteral("application/pdf"));
    EXPECT_EQ(receiptContentType(QStringLiteral("notes.txt")), QString());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::admin
