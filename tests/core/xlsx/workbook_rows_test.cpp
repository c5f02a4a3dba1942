// The first sheet of a workbook from outside read as rows: shared and inline strings, numbers
// and the sheet's date numbers, the sheet found through the workbook's relationships.
#include "core/xlsx/workbook_rows.h"

#include "core/zip/zip_error.h"
#include "core/zip/zip_writer.h"

#include <gtest/gtest.h>

#include "support/qstring_printer.h"

namespace corvane::xlsx {
namespace {
namespace CORVANE_UNIT_ID {

// Puts the wanted sheet first in the workbook's list but gives it the higher sheetId and
// relationship id, while "Other" has rId1 and the file name sheet1.xml. A reader that went by id,
// number or file name instead of list order would therefore return "Wrong sheet".
QByteArray workbookOf(const QString& sheetPath, const QByteArray& sheetXml, const QByteArray& sharedStrings,
                      bool date1904 = false) {
    zip::ZipWriter writer;
    writer.add(QStringLiteral("[Content_Types].xml"), "<Types/>");
    writer.add(QStringLiteral("xl/workbook.xml"),
               QByteArray("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">") +
                   (date1904 ? "<workbookPr date1904=\"1\"/>" : "<workbookPr/>") +
                   "<sheets><sheet name=\"Leads\" sheetId=\"3\" r:id=\"rId7\"/><sheet name=\"Other\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    writer.add(QStringLiteral("xl/_rels/workbook.xml.rels"),
               "<Relationships><Relationship Id=\"rId1\" Type=\"worksheet\" Target=\"worksheets/sheet1.xml\"/>"
               "<Relationship Id=\"rId7\" Type=\"worksheet\" Target=\"" + sheetPath.toUtf8() + "\"/></Relationships>");
    writer.add(QStringLiteral("xl/worksheets/sheet1.xml"),
               "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Wrong sheet</t></is></c></row></sheetData></worksheet>");
    // A relationship target with a leading slash counts from the package root, a relative one from
    // the workbook part's folder. Both "/xl/worksheets/leads.xml" and "worksheets/leads.xml" are
    // thus stored as "xl/worksheets/leads.xml".
    QString part = sheetPath;
    part = part.startsWith(u'/') ? part.mid(1) : QStringLiteral("xl/") + part;
    writer.add(part, sheetXml);
    if (!sharedStrings.isEmpty()) {
        writer.add(QStringLiteral("xl/sharedStrings.xml"), sharedStrings);
    }
    return writer.bytes();
}

// Cells with t="s" refer to these by position from 0. The third string is split into two formatted
// runs and the fourth has outer spaces that must survive.
const QByteArray kSharedStrings =
    "<sst count=\"4\" uniqueCount=\"4\"><si><t>Project name</t></si><si><t>Start</t></si>"
    "<si><r><t>Dock </t></r><r><rPr><b/></rPr><t>&amp; Quay</t></r></si><si><t xml:space=\"preserve\"> Leeds </t></si></sst>";

// Rows 1 and 4 and the cell B2 are absent, so row numbers and columns can only come from the r
// attributes, not from counting elements.
const QByteArray kSheet =
    "<worksheet><sheetData>"
    "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c><c r=\"C2\" t=\"s\"><v>1</v></c></row>"
    "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>2</v></c><c r=\"B3\" t=\"s\"><v>3</v></c><c r=\"C3\" s=\"4\"><v>46266</v></c>"
    "<c r=\"D3\"/></row>"
    "<row r=\"5\"><c r=\"B5\" t=\"inlineStr\"><is><t>Inline &lt;text&gt;</t></is></c><c r=\"AA5\"><v>1250000.5</v></c></row>"
    "</sheetData></worksheet>";

TEST(WorkbookRows, theFirstSheetInTheWorkbooksOrderIsReadAsRowsOfTexts) {
    for (const QString& path : {QStringLiteral("worksheets/leads.xml"), QStringLiteral("/xl/worksheets/leads.xml")}) {
        const WorkbookRows read = readFirstWorksheetRows(workbookOf(path, kSheet, kSharedStrings));
        ASSERT_EQ(read.rows.size(), 3) << path.toStdString();
        EXPECT_EQ(read.rows.at(0).number, 2);
        // The missing B2 comes back as an empty text, which keeps a text's list index equal to its
        // column.
        EXPECT_EQ(read.rows.at(0).cells, (QStringList{"Project name", "", "Start"}));
        EXPECT_EQ(read.rows.at(1).number, 3);
        EXPECT_EQ(read.rows.at(1).cells, (QStringList{"Dock & Quay", " Leeds ", "46266"})) << "rich text joined, the empty D3 left off";
        EXPECT_EQ(read.rows.at(2).number, 5);
        // AA is column 26 counted from zero, so the row needs 27 texts to reach it.
        ASSERT_EQ(read.rows.at(2).cells.size(), 27);
        EXPECT_EQ(read.rows.at(2).cells.at(1), QStringLiteral("Inline <text>"));
        EXPECT_EQ(read.rows.at(2).cells.at(26), QStringLiteral("1250000.5"));
        EXPECT_FALSE(read.date1904);
    }
    EXPECT_TRUE(readFirstWorksheetRows(workbookOf(QStringLiteral("worksheets/leads.xml"), kSheet, kSharedStrings, true)).date1904);
}

TEST(WorkbookRows, aPackageWithoutItsSheetOrNotAZipIsRefused) {
    zip::ZipWriter writer;
    writer.add(QStringLiteral("xl/workbook.xml"), "<workbook/>");
    EXPECT_THROW(readFirstWorksheetRows(writer.bytes()), WorkbookReadError);
    // Bytes that are no archive fail in the zip layer, whose own error type reaches the caller
    // unchanged.
    EXPECT_THROW(readFirstWorksheetRows("Name,Site\nA,Leeds\n"), zip::ZipError);
    // This package has no workbook part, yet the error must name the sheet part. The bytes FF and
    // FE never occur in UTF-8.
    zip::ZipWriter broken;
    broken.add(QStringLiteral("xl/worksheets/sheet1.xml"), "<worksheet>\xFF\xFE</worksheet>");
    try {
        readFirstWorksheetRows(broken.bytes());
        FAIL();
    } catch (const WorkbookReadError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("The workbook part \"xl/worksheets/sheet1.xml\" is not valid UTF-8."));
    }
}

TEST(WorkbookRows, dateNumbersCountFrom1900WithItsMissingLeapDayOrFrom1904) {
    struct Case {
        double serial;
        bool date1904;
        std::optional<QDate> expected;
    };
    // Serial 60 would be 29 February 1900, a day that never existed, so 59 and 61 are neighbouring
    // dates. A fraction is the time of day and is dropped. 2958466 is one past 31 December 9999.
    // The two systems lie 1462 days apart: 44196 + 1462 = 45658, both 1 January 2025.
    const Case cases[] = {
        {1, false, QDate(1900, 1, 1)},      {59, false, QDate(1900, 2, 28)},  {61, false, QDate(1900, 3, 1)},
        {45658, false, QDate(2025, 1, 1)},  {46266, false, QDate(2026, 9, 1)}, {46266.75, false, QDate(2026, 9, 1)},
        {0, false, std::nullopt},           {-3, false, std::nullopt},        {2958466, false, std::nullopt},
        {0, true, QDate(1904, 1, 1)},       {44196, true, QDate(2025, 1, 1)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spreadsheetSerialDate(c.serial, c.date1904), c.expected) << c.serial << (c.date1904 ? " (1904)" : "");
    }
}

TEST(WorkbookRows, referenceLettersGiveTheirColumn) {
    EXPECT_EQ(referenceColumn(u"A1"), 0);
    EXPECT_EQ(referenceColumn(u"Z9"), 25);
    EXPECT_EQ(referenceColumn(u"AA5"), 26);
    // 24 * 676 + 6 * 26 + 4 = 16384, less one for counting from zero: the last column a sheet can
    // have.
    EXPECT_EQ(referenceColumn(u"XFD1"), 16383);
    EXPECT_EQ(referenceColumn(u"12"), std::nullopt);
    EXPECT_EQ(referenceColumn(u"ZZZZ1"), std::nullopt);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::xlsx
