// Typed money and day counts read strictly: a letter refuses the field instead of vanishing.
#include "core/money/typed_amount.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {
namespace CORVANE_UNIT_ID {

// Blank and Refused are separate states, so an untouched field can be told from one holding
// something unreadable.
TEST(TypedAmount, readsOnlyDigitsCommasInThreesOnePointAndALeadingPound) {
    struct Case {
        const char* typed;
        TypedSign sign;
        TypedState state;
        const char* plain;
    };
    // The plain text drops the pound sign, commas and outer spaces but keeps typed zeros, as in
    // 1250.50, and puts a 0 before a bare point. The minus may stand on either side of the pound
    // sign. Where negatives aren't allowed, -40 is refused rather than read as 40. The last row
    // holds Arabic-Indic digits, which a general Unicode digit test would let through.
    const Case cases[] = {
        {"1,845,000", TypedSign::PositiveOnly, TypedState::Reads, "1845000"},
        {"\u00a31,250.50", TypedSign::PositiveOnly, TypedState::Reads, "1250.50"},
        {" \u00a3 12,500.75 ", TypedSign::PositiveOnly, TypedState::Reads, "12500.75"},
        {"25000", TypedSign::PositiveOnly, TypedState::Reads, "25000"},
        {".5", TypedSign::PositiveOnly, TypedState::Reads, "0.5"},
        {"  ", TypedSign::PositiveOnly, TypedState::Blank, ""},
        {"", TypedSign::PositiveOnly, TypedState::Blank, ""},
        {"1.8m GBP", TypedSign::PositiveOnly, TypedState::Refused, ""},
        {"GBP 2,000", TypedSign::PositiveOnly, TypedState::Refused, ""},
        {"12k", TypedSign::PositiveOnly, TypedState::Refused, ""},
        {"1.5m", TypedSign::PositiveOnly, TypedState::Refused, ""},
        {"12,450.75abc", TypedSign::PositiveOnly, TypedState::Refused, ""},
        {"abc1,250.50xyz", TypedSign::PositiveOnly, TypedState::Refused, ""},
        {"1.2.3", TypedSign::PositiveOnly, TypedState::Refused, ""},
        {"12,50", TypedSign::PositiveOnly, TypedState::Refused, ""},
        {"1 000", TypedSign::PositiveOnly, TypedState::Refused, ""},
        {".", TypedSign::PositiveOnly, TypedState::Refused, ""},
        {"\u00a3", TypedSign::PositiveOnly, TypedState::Refused, ""},
        {"-40", TypedSign::PositiveOnly, TypedState::Refused, ""},
        {"-40", TypedSign::MayBeNegative, TypedState::Reads, "-40"},
        {"-\u00a31,200.5", TypedSign::MayBeNegative, TypedState::Reads, "-1200.5"},
        {"\u00a3-300", TypedSign::MayBeNegative, TypedState::Reads, "-300"},
        {"--3", TypedSign::MayBeNegative, TypedState::Refused, ""},
        {"\u0661\u0662", TypedSign::PositiveOnly, TypedState::Refused, ""},
    };
    // Plain is compared for refused rows too: it must be empty, with no part of the rejected text
    // left in it.
    for (const Case& c : cases) {
        const TypedAmount read = readTypedAmount(QString::fromUtf8(c.typed), c.sign);
        EXPECT_EQ(read.state, c.state) << c.typed;
        EXPECT_EQ(read.plain, QString::fromUtf8(c.plain)) << c.typed;
    }
    // Here the sign argument is left to its default; 125,050 pence are £1,250.50.
    EXPECT_EQ(readTypedAmount(QStringLiteral("1,250.50")).value, *Money::fromPence(125050));
    EXPECT_TRUE(readTypedAmount(QStringLiteral("25,000")).whole);
    // The flag follows how the number was typed, not its value: 25,000.0 equals 25,000 and still
    // isn't whole.
    EXPECT_FALSE(readTypedAmount(QStringLiteral("25,000.0")).whole);
    // A pasted run of digits beyond any amount is refused, not read as a bound.
    EXPECT_TRUE(readTypedAmount(QString(400, QLatin1Char('9'))).refused());
}

TEST(TypedCount, readsOnlyAWholeNumberOfZeroOrMore) {
    struct Case {
        const char* typed;
        TypedState state;
        qint64 value;
    };
    // Counts are stricter than amounts, since 1,000 with its comma is refused. The last row
    // exceeds the 64-bit maximum of about 9.2 x 10^18 and must be refused, not wrapped or capped.
    const Case cases[] = {
        {"5", TypedState::Reads, 5},       {" 12 ", TypedState::Reads, 12},  {"0", TypedState::Reads, 0},
        {"", TypedState::Blank, 0},        {"   ", TypedState::Blank, 0},   {"two", TypedState::Refused, 0},
        {"ten", TypedState::Refused, 0},   {"1.5", TypedState::Refused, 0}, {"-3", TypedState::Refused, 0},
        {"5d", TypedState::Refused, 0},    {"1,000", TypedState::Refused, 0},
        {"99999999999999999999", TypedState::Refused, 0},
    };
    // Value is 0 for blank and refused input as well as for a typed 0, so code using a count has
    // to look at the state first.
    for (const Case& c : cases) {
        const TypedCount read = readTypedCount(QString::fromUtf8(c.typed));
        EXPECT_EQ(read.state, c.state) << c.typed;
        EXPECT_EQ(read.value, c.value) << c.typed;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
