/*
 * Checks the reader of returned statement workbooks against small workbooks assembled by hand as
 * XML parts in a ZIP archive. Cell snippets are wrapped into a sheet, the sheet into an archive,
 * and the parser's responses are flattened to one pipe-separated string per line so that a whole
 * result compares as a list. One test instead feeds the parser what the real writer builds, which
 * ties the two together. The refusal test expects one of two exception types, depending on whether
 * the archive or its content is at fault.
 */
#include "statement_workbook_samples.h"

#include "core/zip/zip_error.h"
#include "core/zip/zip_writer.h"
#include "features/commercial/workbook/commercial_financial_xlsx.h"
#include "features/commercial/workbook/commercial_financial_xlsx_import.h"
#include "features/commercial/workbook/returned_sheet_cells.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <optional>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::FakeClock;

// Both ids sit in the row 1 element that sheetXml writes, although one is addressed O2. Several
// cases below also put cells outside any row element, so these tests rely on the reader going by a
// cell's own reference.
const char* const kIds =
    R"(<c r="O1" t="inlineStr"><is><t>project-7f3a</t></is></c><c r="O2" t="inlineStr"><is><t>statement-2</t></is></c>)";

// The text goes in as raw XML, so a caller must escape markup itself. Both values are replaced in
// one pass, so a percent sign with a digit inside the text is not taken for a placeholder. Spaces
// are marked as preserved, which the blank id cases need.
QString inlineCell(const QString& ref, const QString& text) {
    return QStringLiteral(R"(<c r="%1" t="inlineStr"><is><t xml:space="preserve">%2</t></is></c>)")
        .arg(ref, text);
}

// A sheet of the returned layout: the ids, a provisional title at row 10 and the given rows.
QByteArray sheetXml(const QString& rows, const QString& identities = QString::fromLatin1(kIds)) {
    // The title ends in a space on purpose: it must still be recognised as the provisional
    // section. Because it stands at row 10, lines below it count as provisional until another
    // title comes nearer.
    return (QStringLiteral(
                R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)") +
            QStringLiteral(R"(<row r="1">)") + identities + QStringLiteral("</row>") +
            QStringLiteral(R"(<row r="10">)") +
            inlineCell(QStringLiteral("A10"), QStringLiteral("Provisional Sums ")) +
            QStringLiteral("</row>") + rows + QStringLiteral("</sheetData></worksheet>"))
        .toUtf8();
}

// Parts are added in the order given, which withDeclaredSize depends on, as it alters the first
// entry.
QByteArray archive(const std::vector<std::pair<QString, QByteArray>>& parts) {
    FakeClock clock;
    zip::ZipWriter writer(clock);
    for (const auto& [name, content] : parts) {
        writer.add(name, content);
    }
    return writer.bytes();
}

// Without shared strings the part is left out of the archive altogether, which is not the same as
// an empty part. Such a book must still be readable when its cells carry inline text.
QByteArray book(const QByteArray& sheet, const std::optional<QByteArray>& sharedStrings = std::nullopt) {
    std::vector<std::pair<QString, QByteArray>> parts{{QStringLiteral("xl/workbook.xml"), "<workbook/>"},
                                                      {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}};
    if (sharedStrings) {
        parts.emplace_back(QStringLiteral("xl/sharedStrings.xml"), *sharedStrings);
    }
    return archive(parts);
}

// An empty field keeps its separator, so a missing value shows up in its own place:
// "101|provisional|||" is a line with a section but no status, date or comments.
QString describe(const CommercialXlsxClientResponse& r) {
    return QStringList{r.lineId, r.section, r.status, r.responseDate, r.comments}.join(QLatin1Char('|'));
}

// Keeps the parser's order, so the comparisons below check the sequence of lines as well as their
// content. Exceptions from the parser pass through and fail the calling test.
QStringList responsesOf(const QByteArray& workbook) {
    QStringList out;
    for (const CommercialXlsxClientResponse& r : parseCommercialFinancialStatementXlsx(workbook).responses) {
        out << describe(r);
    }
    return out;
}

// A round trip through the real writer: a change of columns or id cells on one side alone breaks
// this test. The comment with angle brackets shows that text is escaped on writing and decoded on
// reading.
TEST(ReturnedWorkbook, theWorkbookAsWrittenReadsBackWithItsIdsAndOneAnswerPerLine) {
    FakeClock clock;
    const CommercialFinancialXlsxImport read = parseCommercialFinancialStatementXlsx(
        buildCommercialFinancialStatementXlsx(samples::twoSumsAndAVariation(), clock));
    EXPECT_EQ(read.projectId, u"project-7f3a");
    EXPECT_EQ(read.financialStatementId, u"statement-2");
    QStringList responses;
    for (const CommercialXlsxClientResponse& r : read.responses) {
        responses << describe(r);
    }
    EXPECT_EQ(responses, (QStringList{"101|provisional|Approved|2024-03-05T00:00:00.000Z|OK <signed>",
                                      "102|provisional|Pending||", "201|variation|Breakdown requested||"}));
    EXPECT_EQ(parseCommercialFinancialStatementXlsx(
                  buildCommercialFinancialStatementXlsx(samples::combinedProject(), clock))
                  .financialStatementId,
              u"combined-project");
}

// Answers come out in the order in which their id cells first appear, not by row number. When a
// reference is repeated, the later text wins but the first position stays: O012 holds 301, then
// 303, and 303 is still listed ahead of 302.
TEST(ReturnedWorkbook, cellsReadAsTheSpreadsheetStoredThem) {
    // Cells point into this table by zero-based index. Entry 1 is split into two runs that must
    // join to "Needs clarification". Entry 2 is escaped twice, so a single decoding leaves
    // "&lt;b&gt;" with its entities still visible.
    const QByteArray shared =
        R"(<sst><si><t>Approved</t></si><si><r><t>Needs </t></r><r><rPr><b/></rPr><t xml:space="preserve">clarification</t></r></si><si><t>&amp;lt;b&amp;gt; &amp;amp; &#65;</t></si></sst>)";
    // In the date cases serial 45292 is 1 January 2024, and 45292.75 gives the same midnight
    // because the fraction, a time of day, is dropped. In the last case O012 and O0012 are
    // separate references that both lead to row 12, where the status comes from L12 and not from
    // L012.
    const struct {
        const char* name;
        QString rows;
        QStringList expected;
    } cases[] = {
        {"shared strings, rich text runs joined",
         R"(<row r="12"><c r="L12" t="s"><v>0</v></c><c r="N12" t="s"><v>1</v></c><c r="O12" t="inlineStr"><is><t>101</t></is></c></row>)",
         {"101|provisional|Approved||Needs clarification"}},
        {"escaped entities decoded once, numeric references kept",
         R"(<row r="12"><c r="L12" t="s"><v>2</v></c><c r="N12" t="str"><v>a &amp;lt; b</v></c><c r="O12"><v>101</v></c></row>)",
         {"101|provisional|&lt;b&gt; &amp; &#65;||a &lt; b"}},
        {"a serial day typed or stored as a number",
         R"(<row r="12"><c r="M12" s="12"><v>45292</v></c><c r="O12"><v>101</v></c></row><row r="13"><c r="M13" t="inlineStr"><is><t>45292.75</t></is></c><c r="O13"><v>102</v></c></row>)",
         {"101|provisional||2024-01-01T00:00:00.000Z|", "102|provisional||2024-01-01T00:00:00.000Z|"}},
        {"attributes in any order; names that only end in r or t are other attributes",
         R"(<row r="12"><c t="s" s="3" r="L12"><v>0</v></c><c attr="N12" r="O12" cat="s" t="inlineStr"><is><t>101</t></is></c><c xr="N12" t="" r="N13" t="s"><v>0</v></c><c r="O13"><v>102</v></c></row>)",
         {"101|provisional|Approved||", "102|provisional|||Approved"}},
        {"a day that does not exist",
         inlineCell("M12", "31/02/2024") + inlineCell("O12", "101"),
         {"101|provisional|||"}},
        {"a cleared line id and a blank one are not answers",
         inlineCell("L12", "Approved") + R"(<c r="O12" s="0"/>)" + inlineCell("L13", "Rejected") +
             inlineCell("O13", "  "),
         {}},
        {"a bad shared-string index and a cell without a value read empty",
         R"(<row r="12"><c r="L12" t="s"><v>99</v></c><c r="N12" t="s"><v>x</v></c><c r="O12"><v>101</v></c><c r="L13" t="s"><f>A1</f></c><c r="O13"><v>102</v></c></row>)",
         {"101|provisional|||", "102|provisional|||"}},
        {"a reference written twice keeps its later text",
         inlineCell("L12", "Pending") + inlineCell("O12", "101") + inlineCell("L12", "Disputed"),
         {"101|provisional|Disputed||"}},
        {"AO12 is not the identity column",
         inlineCell("AO12", "999") + inlineCell("O12", "101") + inlineCell("O1O", "x"),
         {"101|provisional|||"}},
        {"the nearest section title above the line decides; none above it gives no section",
         inlineCell("O5", "50") + inlineCell("A20", "variations") + inlineCell("O21", "201") +
             inlineCell("O12", "101"),
         {"50||||", "201|variation|||", "101|provisional|||"}},
        {"rows out of order and sparse: each line reads the answers of its own row",
         inlineCell("L14", "Rejected") + inlineCell("O14", "103") + inlineCell("N12", "Late") + inlineCell("L13", "Orphan") +
             inlineCell("O12", "101") + inlineCell("L12", "Approved") + inlineCell("O16", "104") +
             inlineCell("L12", "Disputed"),
         {"103|provisional|Rejected||", "101|provisional|Disputed||Late", "104|provisional|||"}},
        {"a title written in runs, and an empty inline string replacing an earlier text",
         R"(<row r="20"><c r="A20" t="inlineStr"><is><r><t>Vari</t></r><r><t xml:space="preserve">ations </t></r></is></c>)"
         R"(<c r="L21" t="inlineStr"><is><t>Approved</t></is></c><c r="O21" t="inlineStr"><is><t>201</t></is></c>)"
         R"(<c r="L21" t="inlineStr"><is></is></c></row>)",
         {"201|variation|||"}},
        {"an id under a reference with leading zeros or a row past counting reads row 12 or 0 for its answers",
         inlineCell("L012", "Rejected") + inlineCell("O012", "301") + inlineCell("L12", "Approved") +
             inlineCell("O0012", "302") + inlineCell("O012", "303") + inlineCell("L0", "Pending") +
             inlineCell("O99999999999", "304") + inlineCell("O01", "305"),
         {"303|provisional|Approved||", "302|provisional|Approved||", "304||Pending||"}},
    };
    // Each case gets the same shared strings, so index 99 is out of range and the index "x" is no
    // number; both must read as empty text rather than stop the import.
    for (const auto& c : cases) {
        EXPECT_EQ(responsesOf(book(sheetXml(c.rows), shared)), c.expected) << c.name;
    }
}

TEST(ReturnedWorkbook, olderLayoutKeepsIdsInColumnNAndCommentsInM) {
    // O1 is present but blank, which must count as absent for the ids to be taken from column N.
    const QString ids =
        inlineCell("O1", " ") + inlineCell("N1", "project-old") + inlineCell("N2", "statement-old");
    const QByteArray sheet = sheetXml(inlineCell("L12", "Approved") + inlineCell("M12", "Fine by us") +
                                          inlineCell("N12", "77") + inlineCell("O12", "9"),
                                      ids);
    const CommercialFinancialXlsxImport read = parseCommercialFinancialStatementXlsx(book(sheet));
    EXPECT_EQ(read.projectId, u"project-old");
    EXPECT_EQ(read.financialStatementId, u"statement-old");
    ASSERT_EQ(read.responses.size(), 1);
    // The line id is 77 from N12, and the 9 in O12 is ignored. This layout yields no response
    // date, as column M holds the comments.
    EXPECT_EQ(describe(read.responses[0]), u"77|provisional|Approved||Fine by us");
}

// Overwrites the uncompressed size of the first entry in both places where ZIP records it: 22
// bytes into the local header and 24 bytes into the central directory record. The content stays
// small, so only the declared size changes. The archive must have at least one entry, or the
// signatures are not found.
QByteArray withDeclaredSize(QByteArray zip, quint32 size) {
    const auto put = [&zip](qsizetype at, quint32 value) {
        // ZIP stores numbers lowest byte first, so 0xF0000000 is written as 00 00 00 F0.
        for (int i = 0; i < 4; ++i) {
            zip[at + i] = char((value >> (8 * i)) & 0xFF);
        }
    };
    put(zip.indexOf(QByteArray("PK\x03\x04", 4)) + 22, size);
    put(zip.indexOf(QByteArray("PK\x01\x02", 4)) + 24, size);
    return zip;
}

// In the case with O2 empty, O1 is filled, so the ids in column N do not stand in for the missing
// one, unlike the older layout with its blank O1.
TEST(ReturnedWorkbook, workbooksItCannotTrustAreRefused) {
    const QByteArray good = sheetXml(inlineCell("O12", "101"));
    std::vector<std::pair<QString, QByteArray>> many;
    for (int i = 0; i < 1200; ++i) {
        many.emplace_back(QStringLiteral("xl/media/image%1.png").arg(i), QByteArray("x"));
    }
    // With the 1200 images this makes 1201 entries. The sheet itself is valid, so the count is the
    // only ground for refusal.
    many.emplace_back(QStringLiteral("xl/worksheets/sheet1.xml"), good);
    const struct {
        const char* name;
        QByteArray workbook;
        const char* message;
        bool formatError;
    } cases[] = {
        {"not a ZIP", QByteArray("PK but not really an archive"), "Not a readable ZIP archive", false},
        {"empty bytes", QByteArray(), "Not a readable ZIP archive", false},
        {"a sheet declaring four gigabytes",
         withDeclaredSize(archive({{QStringLiteral("xl/worksheets/sheet1.xml"), good}}), 0xF0000000u),
         "declares 4026531840 bytes", false},
        {"thousands of entries", archive(many), "holds 1201 entries", false},
        {"no first sheet", archive({{QStringLiteral("xl/worksheets/sheet2.xml"), good}}),
         "The Excel workbook has no financial sheet.", true},
        {"a sheet that is not UTF-8", book(sheetXml(inlineCell("L12", "caf")) + QByteArray("\xE9\xFF", 2)),
         "The workbook part \"xl/worksheets/sheet1.xml\" is not valid UTF-8.", true},
        {"shared strings that are not UTF-8", book(good, QByteArray("<sst><si><t>\xC3\x28</t></si></sst>")),
         "The workbook part \"xl/sharedStrings.xml\" is not valid UTF-8.", true},
        {"O2 empty, even with ids in N",
         book(sheetXml({}, QString::fromLatin1(R"(<c r="O1" t="inlineStr"><is><t>p</t></is></c>)") +
                               inlineCell("N1", "p") + inlineCell("N2", "s"))),
         "This is not a Corvane client-response workbook.", true},
        {"no ids at all", book(sheetXml(inlineCell("O12", "101"), {})),
         "This is not a Corvane client-response workbook.", true},
    };
    for (const auto& c : cases) {
        // Content errors must match the message in full, while archive errors need only contain
        // the given text. A case that raises the other type fails on its flag.
        try {
            parseCommercialFinancialStatementXlsx(c.workbook);
            ADD_FAILURE() << c.name << " was read";
        } catch (const CommercialWorkbookFormatError& error) {
            EXPECT_TRUE(c.formatError) << c.name;
            EXPECT_EQ(error.message(), QString::fromLatin1(c.message)) << c.name;
        } catch (const zip::ZipError& error) {
            EXPECT_FALSE(c.formatError) << c.name;
            EXPECT_TRUE(error.message().contains(QLatin1String(c.message))) << c.name << ": " << error.what();
        }
    }
}

// A sheet with ids but no lines is a valid result with an empty list, not a format error.
TEST(ReturnedWorkbook, answeredWorkbookWithNoLinesGivesNoResponses) {
    const CommercialFinancialXlsxImport read = parseCommercialFinancialStatementXlsx(book(sheetXml({})));
    EXPECT_EQ(read.projectId, u"project-7f3a");
    EXPECT_TRUE(read.responses.isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
