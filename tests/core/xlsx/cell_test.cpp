#include "core/xlsx/cell.h"

#include <gtest/gtest.h>

#include <limits>

namespace corvane::xlsx {
namespace {
namespace CORVANE_UNIT_ID {

TEST(Cell, numbersKeepIntegersApartFromReals) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        Number value;
        const char* text;
    } cases[] = {
        {"integer", 45292, "45292"},
        {"negative integer", qint64(-7), "-7"},
        {"real", 2.5, "2.5"},
        {"whole real", 1500.0, "1500.0"},
        {"large real", 1e21, "1e+21"},
        {"just below exponent form", 1e20, "100000000000000000000.0"},
        {"tiny real", 1.5e-7, "1.5e-7"},
        {"smallest plain real", 1e-6, "0.000001"},
        {"round trip", 0.1 + 0.2, "0.30000000000000004"},
        {"not a number", nan, "0"},
        {"infinity", inf, "0"},
        {"negative infinity", -inf, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.text(), QLatin1String(c.text)) << c.name;
    }
}

TEST(Cell, cellElementsCarryReferenceStyleAndEscapedContent) {
    EXPECT_EQ(textCell(QStringLiteral("B"), 3, QStringLiteral("Tom & \"Jerry\"\nline two"), 7),
              QStringLiteral(R"(<c r="B3" s="7" t="inlineStr"><is><t xml:space="preserve">Tom &amp; &quot;Jerry&quot;)"
                             "\nline two</t></is></c>"));
    EXPECT_EQ(numberCell(QStringLiteral("I"), 8, std::numeric_limits<double>::quiet_NaN(), 5), QStringLiteral(R"(<c r="I8" s="5"><v>0</v></c>)"));
    EXPECT_EQ(formulaCell(QStringLiteral("I"), 30, QStringLiteral(R"(SUMIF(L12:L13,"*Approved*",J12:J13))"),
                          std::numeric_limits<double>::infinity(), 9),
              QStringLiteral(R"(<c r="I30" s="9"><f>SUMIF(L12:L13,&quot;*Approved*&quot;,J12:J13)</f><v>0</v></c>)"));
    EXPECT_EQ(formulaCell(QStringLiteral("A"), 7, QStringLiteral("SUBTOTAL(109,L18:L40)"), 12.0, 5, true),
              QStringLiteral(R"(<c r="A7" s="5"><f ca="1">SUBTOTAL(109,L18:L40)</f><v>12.0</v></c>)"));
    EXPECT_EQ(formulaTextCell(QStringLiteral("D"), 4, QStringLiteral(R"(IF(A1>0,"OK","Check"))"), QStringLiteral("OK")),
              QStringLiteral(R"(<c r="D4" s="26" t="str"><f>IF(A1&gt;0,&quot;OK&quot;,&quot;Check&quot;)</f><v>OK</v></c>)"));
}

TEST(Cell, datesAreSerialDaysFromTheEndOf1899) {
    EXPECT_EQ(serialDay(QDate(2024, 1, 1)), 45292);
    EXPECT_EQ(serialDay(QDate(1900, 3, 1)), 61);
    EXPECT_EQ(dateCell(QStringLiteral("C"), 5, QDate(2024, 1, 1)), QStringLiteral(R"(<c r="C5" s="12"><v>45292</v></c>)"));
    EXPECT_EQ(dateTextCell(QStringLiteral("M"), 12, QStringLiteral("5/3/24")), QStringLiteral(R"(<c r="M12" s="12"><v>45356</v></c>)"));
}

TEST(Cell, typedDateThatGivesNoDateLeavesAnEmptyDateFormattedCell) {
    EXPECT_EQ(dateTextCell(QStringLiteral("M"), 12, QStringLiteral("next week")),
              QStringLiteral(R"(<c r="M12" s="12" t="inlineStr"><is><t xml:space="preserve"></t></is></c>)"));
}

TEST(Cell, rowsRoundTheirHeightAndKeepEmptyRows) {
    EXPECT_EQ(rowXml(4, {QStringLiteral("<c/>"), QStringLiteral("<c/>")}, 22.0), QStringLiteral(R"(<row r="4" ht="22" customHeight="1"><c/><c/></row>)"));
    EXPECT_EQ(rowXml(5, {}, 27.5), QStringLiteral(R"(<row r="5" ht="28" customHeight="1"></row>)"));
    EXPECT_EQ(rowXml(6, {}), QStringLiteral(R"(<row r="6"></row>)"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::xlsx
