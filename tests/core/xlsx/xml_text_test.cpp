/*
 * Calls the small text helpers behind the workbook's XML directly, with inputs at the edges where
 * escaping, column letters, colours and line layout could go wrong.
 */
#include "core/xlsx/xml_text.h"

#include <gtest/gtest.h>

namespace corvane::xlsx {
namespace {
namespace CORVANE_UNIT_ID {

TEST(XmlText, escapesTheFiveEntitiesAmpersandFirst) {
    EXPECT_EQ(escapeXml(QStringLiteral(R"(a<b & "c" 'd')")), QStringLiteral("a&lt;b &amp; &quot;c&quot; &apos;d&apos;"));
    // Were the ampersand replaced last, the "&lt;" made from "<" would itself turn into
    // "&amp;lt;". Text that already looks escaped is escaped again.
    EXPECT_EQ(escapeXml(QStringLiteral("&lt;")), QStringLiteral("&amp;lt;"));
}

TEST(XmlText, dropsControlCharactersButKeepsTabLineFeedAndReturn) {
    // The literal is split after \x0C and \x1F because a hex escape would take the following "d"
    // or "e" as another digit.
    const QString text = QStringLiteral("a") + QChar(0) + QStringLiteral("b\vc\x0C" "d\x1F" "e\tf\ng\rh\x7F");
    EXPECT_EQ(escapeXml(text), QStringLiteral("abcde\tf\ng\rh\x7F"));
}

TEST(XmlText, columnNamesAreBijectiveBase26) {
    // No letter stands for zero: 703 is 1 * 676 + 1 * 26 + 1, "AAA".
    const struct {
        int column;
        const char* letters;
    } cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}, {0, ""}, {-3, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(columnName(c.column), QLatin1String(c.letters)) << c.column;
    }
}

TEST(XmlText, rgbIsTheLowSixHexDigitsUpperCase) {
    EXPECT_EQ(rgbHex(0xFF0B1635), QStringLiteral("0B1635"));
    EXPECT_EQ(rgbHex(0x000000AB), QStringLiteral("0000AB"));
}

TEST(XmlText, indentedPartsPutEachChildOfTheRootOnItsOwnLine) {
    const QString declaration = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)");
    EXPECT_EQ(xmlPart(XmlLayout::Indented, QStringLiteral("<r>"), {QStringLiteral("<a/>"), QStringLiteral("<b/>")}, QStringLiteral("</r>")),
              declaration + QStringLiteral("\n<r>\n  <a/>\n  <b/>\n</r>"));
    EXPECT_EQ(xmlPart(XmlLayout::Compact, QStringLiteral("<r>"), {QStringLiteral("<a/>"), QStringLiteral("<b/>")}, QStringLiteral("</r>")),
              declaration + QStringLiteral("<r><a/><b/></r>"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::xlsx
