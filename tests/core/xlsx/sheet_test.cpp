/*
 * Checks the worksheet XML by searching the text for exact fragments. The first three tests go
 * through Sheet, which tracks its own rows, merges, panes and footer, and the last fills a
 * Worksheet directly and passes it to worksheetXml. Since the fragments include attribute order
 * and number format, a harmless-looking change in how the XML is written can fail them.
 */
#include "core/xlsx/sheet.h"

#include "core/xlsx/cell.h"
#include "core/xlsx/worksheet.h"

#include <gtest/gtest.h>

namespace corvane::xlsx {
namespace {
namespace CORVANE_UNIT_ID {

// Positions of the worksheet's child elements in the text, to check their order.
std::vector<qsizetype> positions(const QString& xml, const QStringList& tags) {
    // Each entry is the first place where the tag's opening text occurs, or -1 if it is absent.
    // The match is on a prefix, so searching for "col" would also hit "cols"; the tags passed in
    // have to be distinct enough.
    std::vector<qsizetype> at;
    for (const QString& tag : tags) {
        at.push_back(xml.indexOf(QLatin1Char('<') + tag));
    }
    return at;
}

TEST(Sheet, freezingRowsOnlyWritesAPaneBelowThem) {
    // The third argument is the number of frozen rows. Five rows and no columns make A6 the first
    // scrolling cell, and the column split is still written, as 0.
    Sheet sheet(QStringLiteral("Summary"), {30.0, 12.5}, 5);
    EXPECT_TRUE(sheet.xml(false).contains(
        QStringLiteral(R"(<pane xSplit="0" ySplit="5" topLeftCell="A6" activePane="bottomRight" state="frozen"/>)")));
    // Two rows and three columns are frozen, so scrolling starts in the fourth column on the third
    // row, D3.
    Sheet both(QStringLiteral("Detail"), {10.0}, 2, 3);
    EXPECT_TRUE(both.xml(false).contains(QStringLiteral(R"(<pane xSplit="3" ySplit="2" topLeftCell="D3")")));
    // With nothing frozen the pane element must be absent altogether, not written with zeros.
    Sheet none(QStringLiteral("Checks"), {10.0}, 0);
    EXPECT_FALSE(none.xml(false).contains(QStringLiteral("<pane")));
}

TEST(Sheet, rowsAdvanceAndSectionsMergeTheirBand) {
    // The title takes row 1, the empty call row 2 and the section row 3, so the next free row is
    // 4. The section spans three columns, hence the merge A3:C3.
    Sheet sheet(QStringLiteral("Ledger"), {30.0, 12.0, 12.0});
    sheet.row({textCell(QStringLiteral("A"), 1, QStringLiteral("Title"), 1)}, 30);
    sheet.row({});
    sheet.section(QStringLiteral("COSTS"), 3);
    EXPECT_EQ(sheet.nextRow(), 4);
    EXPECT_EQ(sheet.merges(), QStringList{QStringLiteral("A3:C3")});
    const QString xml = sheet.xml(false);
    EXPECT_TRUE(xml.contains(QStringLiteral(R"(<dimension ref="A1:C3"/>)")));
    // An empty row still appears as an element and uses up its number.
    EXPECT_TRUE(xml.contains(QStringLiteral(R"(<row r="2"></row>)")));
    EXPECT_TRUE(xml.contains(QStringLiteral(R"(<row r="3" ht="24" customHeight="1"><c r="A3" s="3" t="inlineStr">)")));
    EXPECT_TRUE(xml.contains(QStringLiteral(R"(<col min="1" max="1" width="30.0" customWidth="1"/>)")));
    EXPECT_TRUE(xml.contains(QStringLiteral(R"(<mergeCells count="1"><mergeCell ref="A3:C3"/></mergeCells>)")));
    // Without a drawing, xml(false) must leave out both the sheet properties and the drawing
    // element.
    EXPECT_FALSE(xml.contains(QStringLiteral("<sheetPr")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<drawing")));
}

TEST(Sheet, footerShowsItsTextLiterallyBesidePageNumbers) {
    Sheet sheet(QStringLiteral("Summary"), {10.0});
    sheet.setFooter(QStringLiteral("Smith & Sons <CVR>"));
    sheet.setAutoFilter(QStringLiteral("A4:K20"));
    const QString xml = sheet.xml(true);
    // The footer text is escaped twice. A literal ampersand is first doubled, because a single one
    // starts a footer code such as &L, &R, &P or &N, and then each ampersand is escaped for XML.
    // "Smith & Sons" thus becomes "Smith && Sons" and then "Smith &amp;&amp; Sons".
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<headerFooter><oddFooter>&amp;LSmith &amp;&amp; Sons &lt;CVR&gt;&amp;RPage &amp;P of &amp;N</oddFooter></headerFooter>")));
    EXPECT_TRUE(xml.contains(QStringLiteral(R"(<autoFilter ref="A4:K20"/>)")));
    EXPECT_TRUE(xml.contains(QStringLiteral(R"(<drawing r:id="rId1"/>)")));
    // A sheet with no rows still has a valid dimension.
    EXPECT_TRUE(xml.contains(QStringLiteral(R"(<dimension ref="A1"/>)")));
}

TEST(Sheet, worksheetElementsFollowTheSchemaOrderWhateverOrderTheyAreSet) {
    // The fields are set roughly back to front, with the drawing first and the page fitting last,
    // so output that followed the order of assignment would fail.
    Worksheet sheet;
    sheet.drawingRelationshipId = QStringLiteral("rId1");
    // Here the footer is given as raw codes, while Sheet::setFooter takes plain text.
    sheet.oddFooter = QStringLiteral("&LFooter");
    sheet.pageSetup.paperSize = 8;
    sheet.margins = PageMargins{0.3, 0.3, 0.5, 0.5, 0.2, 0.2};
    sheet.dataValidations.push_back({QStringLiteral("date"), QStringLiteral("between"), true, true, true, QStringLiteral("stop"),
                                     QStringLiteral("Invalid"), QStringLiteral("Bad"), QStringLiteral("Date"), QStringLiteral("Enter"),
                                     QStringLiteral("M12 M13"), QStringLiteral("1"), QStringLiteral("2958465")});
    sheet.conditionalFormats.push_back({QStringLiteral("L12 L13"),
                                        {{QStringLiteral("containsText"), QStringLiteral("containsText"), QStringLiteral("Approved"), 0, 1,
                                          QStringLiteral(R"(NOT(ISERROR(SEARCH("Approved",L12))))")}}});
    sheet.merges = {QStringLiteral("A1:B1")};
    sheet.autoFilter = QStringLiteral("A11:N14");
    sheet.rows = {rowXml(1, {numberCell(QStringLiteral("A"), 1, 1, 0)})};
    sheet.columns = {{15, 15, 2, true}};
    sheet.pane = Pane{std::nullopt, 7, QStringLiteral("A8"), QStringLiteral("bottomLeft")};
    sheet.dimension = QStringLiteral("A1:O40");
    sheet.fitToPage = true;
    const QString xml = worksheetXml(sheet);
    // The list is in the order the worksheet schema demands, which is a fixed sequence of child
    // elements.
    const auto at = positions(xml, {QStringLiteral("sheetPr"), QStringLiteral("dimension"), QStringLiteral("sheetViews"),
                                    QStringLiteral("sheetFormatPr"), QStringLiteral("cols"), QStringLiteral("sheetData"),
                                    QStringLiteral("autoFilter"), QStringLiteral("mergeCells"), QStringLiteral("conditionalFormatting"),
                                    QStringLiteral("dataValidations"), QStringLiteral("pageMargins"), QStringLiteral("pageSetup"),
                                    QStringLiteral("headerFooter"), QStringLiteral("drawing")});
    for (size_t i = 0; i < at.size(); ++i) {
        // This assertion ends the test at a missing element. Its position of -1 would otherwise
        // count as coming before the next one and let the comparison pass.
        ASSERT_GE(at[i], 0) << i;
        if (i > 0) {
            EXPECT_LT(at[i - 1], at[i]) << i;
        }
    }
    // An unset column split leaves the attribute out, unlike Sheet, which writes 0.
    EXPECT_TRUE(xml.contains(QStringLiteral(R"(<pane ySplit="7" topLeftCell="A8" activePane="bottomLeft" state="frozen"/>)")));
    EXPECT_TRUE(xml.contains(QStringLiteral(R"(<col min="15" max="15" width="2.0" hidden="1" customWidth="1"/>)")));
    // Quotes inside the formula text are expected in escaped form.
    EXPECT_TRUE(xml.contains(QStringLiteral(R"(<formula>NOT(ISERROR(SEARCH(&quot;Approved&quot;,L12)))</formula>)")));
    EXPECT_TRUE(xml.contains(QStringLiteral(R"(paperSize="8")")));
    EXPECT_TRUE(xml.contains(QStringLiteral(R"(<pageMargins left="0.3" right="0.3" top="0.5" bottom="0.5" header="0.2" footer="0.2"/>)")));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::xlsx
