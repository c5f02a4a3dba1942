/*
 * Writes sample statements as workbooks with a fixed clock, unzips the result and checks the
 * worksheet's structure, texts, formulas and cached values, along with the package around it. Most
 * checks go through readSheet(), which turns the sheet's XML into maps keyed by cell reference or
 * row number. The expected references depend on how many lines and valuations a sample holds,
 * because each section begins below the one before it. A line added to a sample therefore moves
 * the rows, formulas and merges expected further down.
 */
#include "statement_workbook_samples.h"

#include "core/zip/zip_reader.h"
#include "features/commercial/workbook/commercial_financial_xlsx.h"
#include "features/commercial/workbook/commercial_workbook_figures.h"

#include "support/fake_clock.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::FakeClock;

// Holds the attributes and texts exactly as written, without turning them into numbers, so "0" and
// "0.0" stay different and a test can tell them apart.
struct WrittenCell {
    QString style;
    QString type;
    QString formula;
    QString value; // <v>, or the inline string's text
};

// The worksheet part as the writer left it: its top-level elements in order, every cell and the
// attributes of a few elements, read with an XML reader rather than by matching text.
struct WrittenSheet {
    QStringList elements;
    std::map<QString, WrittenCell> cells;
    // Holds only rows that state a height; a row missing here has no ht attribute.
    std::map<QString, QString> rowHeights;
    QStringList merges;
    std::map<QString, QXmlStreamAttributes> firstOf; // first element of each name
    QStringList cfRuleTexts;
    QStringList validationTypes;
    // The whole part as text, for checks on exact markup such as escaped quotes and attribute
    // order, which the parsed fields do not keep.
    QString raw;
};

// Reads the sheet in two passes over the same XML: the first collects cells, heights, merges and
// rules, the second only the order of the top-level elements. Malformed XML is reported as a test
// failure, but the function still returns what it had read up to that point.
WrittenSheet readSheet(const QByteArray& book) {
    const zip::ZipReader archive(book);
    WrittenSheet sheet;
    const QByteArray xml = archive.read(QStringLiteral("xl/worksheets/sheet1.xml"));
    sheet.raw = QString::fromUtf8(xml);
    QXmlStreamReader reader(xml);
    QString cellRef;
    QString inElement;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString name = reader.name().toString();
            // The root is left out, and later elements of a name do not overwrite the first. With
            // several conditional formats, for example, firstOf would describe the first one only.
            if (reader.qualifiedName() != u"worksheet" && !sheet.firstOf.count(name)) {
                sheet.firstOf[name] = reader.attributes();
            }
            if (name == u"c") {
                cellRef = reader.attributes().value(QLatin1String("r")).toString();
                sheet.cells[cellRef] = WrittenCell{reader.attributes().value(QLatin1String("s")).toString(),
                                                   reader.attributes().value(QLatin1String("t")).toString(),
                                                   {},
                                                   {}};
            } else if (name == u"row" && reader.attributes().hasAttribute(QLatin1String("ht"))) {
                sheet.rowHeights[reader.attributes().value(QLatin1String("r")).toString()] =
                    reader.attributes().value(QLatin1String("ht")).toString();
            } else if (name == u"mergeCell") {
                sheet.merges << reader.attributes().value(QLatin1String("ref")).toString();
            } else if (name == u"cfRule") {
                sheet.cfRuleTexts << reader.attributes().value(QLatin1String("text")).toString();
            } else if (name == u"dataValidation") {
                sheet.validationTypes << reader.attributes().value(QLatin1String("type")).toString();
            } else if (name == u"f" || name == u"v" || name == u"t") {
                // Remembers that the text which follows belongs to a formula, a value or an inline
                // string. Text outside these three, such as the spaces between elements, is
                // ignored.
                inElement = name;
            }
            continue;
        }
        // Text is also dropped outside a cell, because cellRef is filled at the start of a cell
        // and cleared at its end.
        if (token == QXmlStreamReader::Characters && !cellRef.isEmpty() && !inElement.isEmpty()) {
            // The text is appended and not assigned, since the reader may deliver the content of
            // one element in several pieces.
            WrittenCell& cell = sheet.cells[cellRef];
            (inElement == u"f" ? cell.formula : cell.value) += reader.text();
        } else if (token == QXmlStreamReader::EndElement) {
            inElement.clear();
            if (reader.name() == u"c") {
                cellRef.clear();
            }
        }
    }
    // atEnd() is also true after a parse error, so the loop alone would take a broken sheet for a
    // short one.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // Top-level children of the worksheet, in order.
    QXmlStreamReader top(xml);
    // The worksheet element itself is at depth 1 and its direct children at depth 2. For a sheet
    // holding sheetData with rows in it, sheetData is listed and the rows at depth 3 are not.
    int depth = 0;
    while (!top.atEnd()) {
        const QXmlStreamReader::TokenType token = top.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth == 2) {
                sheet.elements << top.name().toString();
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return sheet;
}

class StatementWorkbook : public ::testing::Test {
protected:
    // Fixed to the day that the samples carry as their issue date, 16/12/2026, so the output does
    // not vary with the day of the run.
    FakeClock clock{DateTime::parse(QStringLiteral("2026-12-16T08:00:00.000Z")).value()};
};

// Compares a full statement with one that has no lines. The schema of a worksheet fixes the order
// of its children, so the lists are compared in order; rules, validations and the drawing appear
// only when there are status cells or a logo for them.
TEST_F(StatementWorkbook, sheetElementsFollowTheWorksheetOrderAndOnlyWhatTheLinesNeedIsWritten) {
    const WrittenSheet full =
        readSheet(buildCommercialFinancialStatementXlsx(samples::twoSumsAndAVariation(), clock));
    EXPECT_EQ(full.elements, (QStringList{"sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols",
                                          "sheetData", "autoFilter", "mergeCells", "conditionalFormatting",
                                          "dataValidations", "pageMargins", "pageSetup", "drawing"}));
    // The last row follows from the content. Two sums end at row 13, the one variation stands at
    // row 18, the two valuations at rows 23 and 24, and the closing notes at rows 40 and 41.
    EXPECT_EQ(full.firstOf.at("dimension").value(QLatin1String("ref")), u"A1:O41");
    EXPECT_EQ(full.firstOf.at("autoFilter").value(QLatin1String("ref")), u"A11:N14");
    // Only the status cells of real lines are covered: rows 12 and 13 for the sums and row 18 for
    // the variation, with headings and totals left out.
    EXPECT_EQ(full.firstOf.at("conditionalFormatting").value(QLatin1String("sqref")), u"L12 L13 L18");
    EXPECT_EQ(full.cfRuleTexts,
              (QStringList{"Approved", "Pending", "clarification", "Breakdown", "Disputed", "Rejected"}));
    EXPECT_EQ(full.validationTypes, (QStringList{"list", "date"}));
    EXPECT_EQ(full.firstOf.at("pane").value(QLatin1String("topLeftCell")), u"A8");
    EXPECT_EQ(full.firstOf.at("pane").value(QLatin1String("activePane")), u"bottomLeft");
    EXPECT_EQ(full.firstOf.at("pageMargins").value(QLatin1String("top")), u"0.5");
    // The formula names L12, the first cell of the range; Excel shifts such a relative reference
    // for the other cells that the rule covers.
    EXPECT_TRUE(full.raw.contains(
        QStringLiteral("<formula>NOT(ISERROR(SEARCH(&quot;Approved&quot;,L12)))</formula>")));
    EXPECT_TRUE(full.raw.contains(QStringLiteral("<formula1>&quot;Pending,Approved,Disputed,Rejected,Needs "
                                                 "clarification,Breakdown requested&quot;</formula1>")));
    EXPECT_TRUE(full.raw.contains(QStringLiteral(R"(<col min="6" max="8" width="16.0" customWidth="1"/>)")));
    EXPECT_TRUE(full.raw.contains(
        QStringLiteral(R"(<col min="15" max="15" width="2.0" hidden="1" customWidth="1"/>)")));

    CommercialFinancialXlsxData bare = samples::noLines();
    const WrittenSheet empty = readSheet(buildCommercialFinancialStatementXlsx(bare, clock));
    EXPECT_EQ(empty.elements,
              (QStringList{"sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols", "sheetData",
                           "autoFilter", "mergeCells", "pageMargins", "pageSetup"}));
    // Two rows shorter than the full sheet: an empty section still takes one row for its message,
    // so the sums and the valuations each lose one row, while the variations keep theirs.
    EXPECT_EQ(empty.firstOf.at("dimension").value(QLatin1String("ref")), u"A1:O39");
    EXPECT_EQ(empty.firstOf.at("autoFilter").value(QLatin1String("ref")), u"A11:N13");
    EXPECT_EQ(empty.cells.at("A12").value, u"No items recorded");
    EXPECT_EQ(empty.cells.at("A17").value, u"No items recorded");
    EXPECT_EQ(empty.cells.at("A22").value, u"No valuations or invoices recorded");
    // Without lines there is no range to add up, so these totals hold the formula 0 and not a SUM
    // over the message row. The rows are those of the shorter layout: I28 and I29 here are the
    // approved and pending figures that stand in I30 and I31 of the full one.
    for (const char* ref : {"G13", "H13", "J13", "G18", "J18", "I23", "I28", "I29"}) {
        EXPECT_EQ(empty.cells.at(ref).formula, u"0") << ref;
        EXPECT_EQ(empty.cells.at(ref).value, u"0.0") << ref;
    }
}

// Pins down the layout row by row for the full sample. The style strings are indexes into the
// workbook's cell formats, so reordering those formats changes the expected numbers even where the
// sheet looks the same.
TEST_F(StatementWorkbook, rowsCellsAndMergesStandWhereTheLayoutPutsThem) {
    const WrittenSheet sheet =
        readSheet(buildCommercialFinancialStatementXlsx(samples::twoSumsAndAVariation(), clock));
    const struct {
        const char* ref;
        const char* style;
        QString text;
    } texts[] = {
        {"C1", "1", QStringLiteral(R"(Smith & Sons <Builders> "Ltd")")},
        {"O1", "0", "project-7f3a"},
        {"O2", "0", "statement-2"},
        {"C2", "2", "COMMERCIAL FINANCIAL STATEMENT"},
        {"C3", "15", "Riverside Court — Phase 2"},
        {"H3", "16", "Issue date"},
        {"I3", "7", "16/12/2026"},
        {"C4", "7", "Client: Harbour Homes"},
        {"I4", "7", "J-1042"},
        {"C5", "17", "Blue figures are source inputs. Black figures are live Excel formulas."},
        {"A7", "3", "CONTRACT SUM"},
        {"A8", "8", "Original contract sum net excl. VAT"},
        {"A10", "3", "PROVISIONAL SUMS"},
        {"A11", "4", "Item"},
        {"N11", "4", "Client comments"},
        {"B12", "14", samples::descriptionShown()},
        {"K12", "14", "Client 'accepted' on site & by email"},
        {"L12", "18", "Approved"},
        {"N12", "18", "OK <signed>"},
        {"O12", "0", "101"},
        {"A14", "8", "PROVISIONAL SUMS TOTAL"},
        {"A16", "3", "VARIATIONS"},
        {"O18", "0", "201"},
        {"M18", "12", ""},
        {"A21", "3", "APPLICATIONS, VALUATIONS & INVOICES"},
        {"A24", "7", "Invoice \"2\" & retention"},
        {"A25", "8", "VALUED / NET INVOICED"},
        {"A27", "3", "ACCOUNT RECONCILIATION"},
        {"A36", "8", "VAT rate"},
        {"A38", "10", "POTENTIAL GROSS INCL. VAT"},
        {"A40", "17",
         "Control check: total adds I29 less total omits I28. Approved figures exclude pending, disputed and "
         "rejected items."},
        {"A41", "17",
         "Generated by Corvane. Formula cells recalculate automatically when the workbook opens in Excel."},
    };
    for (const auto& t : texts) {
        // Stops the test with the cell's name when the cell is missing; at() on the map would
        // otherwise throw without saying which one it was.
        ASSERT_TRUE(sheet.cells.count(t.ref)) << t.ref;
        EXPECT_EQ(sheet.cells.at(t.ref).value, t.text) << t.ref;
        EXPECT_EQ(sheet.cells.at(t.ref).style, QString::fromLatin1(t.style)) << t.ref;
    }
    // The spacer rows between sections are not written at all, not even as empty row elements.
    EXPECT_FALSE(sheet.raw.contains(QStringLiteral("<row r=\"6\"")));
    EXPECT_FALSE(sheet.raw.contains(QStringLiteral("<row r=\"9\"")));
    // Dates are stored as Excel serial numbers: 1 January 2024 is 45292, and 5 March comes 64 days
    // later, which gives 45356. The impossible date of the variation leaves M18 empty but still in
    // the date style.
    EXPECT_EQ(sheet.cells.at("M12").value, u"45356"); // 05/03/2024
    EXPECT_EQ(sheet.cells.at("M12").style, u"12");
    EXPECT_EQ(sheet.cells.at("D12").value, u"2.5");
    EXPECT_EQ(sheet.cells.at("I8").value, u"120000.0");
    const std::map<QString, QString> heights{
        {"1", "29"},  {"2", "23"},  {"7", "24"},  {"8", "24"},  {"10", "24"}, {"11", "28"}, {"12", "32"},
        {"14", "23"}, {"22", "26"}, {"25", "23"}, {"28", "22"}, {"36", "22"}, {"38", "28"}};
    // A row without a stated height is compared as an empty string, so it shows up as a mismatch
    // and does not throw.
    for (const auto& [row, height] : heights) {
        EXPECT_EQ(sheet.rowHeights.count(row) ? sheet.rowHeights.at(row) : QString(), height)
            << row.toStdString();
    }
    EXPECT_FALSE(sheet.rowHeights.count("3"));
    EXPECT_FALSE(sheet.rowHeights.count("23"));
    for (const char* range :
         {"A1:B1", "C1:N1", "C3:G3", "I3:N3", "A8:H8", "I8:N8", "A10:N10", "A14:F14", "A23:E23", "F23:H23",
          "I23:N23", "A25:H25", "I25:N25", "A28:H28", "I28:N28", "A40:N40", "A41:N41"}) {
        EXPECT_TRUE(sheet.merges.contains(QString::fromLatin1(range))) << range;
    }
    // The count attribute has to agree with the number of ranges listed, and it has to be changed
    // along with them.
    EXPECT_EQ(sheet.firstOf.at("mergeCells").value(QLatin1String("count")).toInt(), sheet.merges.size());
}

// Checks each formula together with the result stored beside it, which is what a program that does
// not calculate will show. The chain runs from the line nets through the section totals to the
// reconciliation, so one wrong net shows up again in several later rows.
TEST_F(StatementWorkbook, formulasCacheExactMoney) {
    const WrittenSheet sheet =
        readSheet(buildCommercialFinancialStatementXlsx(samples::twoSumsAndAVariation(), clock));
    const struct {
        const char* ref;
        const char* formula;
        const char* cached;
    } cases[] = {
        {"J12", "H12-G12", "1500.5"},
        {"J13", "H13-G13", "-1249.75"},
        {"G14", "SUM(G12:G13)", "2000.0"},
        {"H14", "SUM(H12:H13)", "2250.75"},
        {"J14", "SUM(J12:J13)", "250.75"},
        {"J19", "SUM(J18:J18)", "3150.0"},
        {"I25", "SUM(I23:I24)", "65000.75"},
        {"I28", "G14+G19", "2100.0"},
        {"I29", "H14+H19", "5500.75"},
        {"I30",
         R"(SUMIF(L12:L13,"*Approved*",J12:J13)+SUMIF(L12:L13,"*Agreed*",J12:J13)+SUMIF(L18:L18,"*Approved*",J18:J18)+SUMIF(L18:L18,"*Agreed*",J18:J18))",
         "1500.5"},
        // "Breakdown requested" counts as neither approved nor pending.
        {"I31",
         R"(SUMIF(L12:L13,"*Pending*",J12:J13)+SUMIF(L12:L13,"*Review*",J12:J13)+SUMIF(L12:L13,"*Disputed*",J12:J13)+SUMIF(L18:L18,"*Pending*",J18:J18)+SUMIF(L18:L18,"*Review*",J18:J18)+SUMIF(L18:L18,"*Disputed*",J18:J18))",
         "-1249.75"},
        {"I32", "I8+I30", "121500.5"},
        {"I33", "I25", "65000.75"},
        {"I34", "MAX(0,I32-I33)", "56499.75"},
        {"I35", "I32+I31", "120250.75"},
        {"I37", "I35*I36", "24050.15"},
        {"I38", "I35+I37", "144300.9"},
    };
    // The figures follow from each other: 120000 + 1500.5 = 121500.5, less 65000.75 valued leaves
    // 56499.75. With the pending -1249.75 the potential sum is 120250.75, VAT on it is 24050.15,
    // and the gross is 144300.9. The 3150 of the breakdown variation enters the totals of adds and
    // omits, but neither of the two status sums.
    for (const auto& c : cases) {
        ASSERT_TRUE(sheet.cells.count(c.ref)) << c.ref;
        EXPECT_EQ(sheet.cells.at(c.ref).formula, QString::fromUtf8(c.formula)) << c.ref;
        EXPECT_EQ(sheet.cells.at(c.ref).value, QString::fromLatin1(c.cached)) << c.ref;
    }
    // The rate of 20 is stored as the fraction 0.2, so I37 can multiply by it without dividing by
    // 100.
    EXPECT_EQ(sheet.cells.at("I36").value, u"0.2");
    EXPECT_EQ(sheet.cells.at("I36").style, u"11");
}

TEST_F(StatementWorkbook, edgeFiguresOfTheReconciliation) {
    // A thousand lines of 0.10 total exactly 100, where doubles summed give 99.9999999999986.
    const WrittenSheet pence =
        readSheet(buildCommercialFinancialStatementXlsx(samples::tenPenceLines(1000), clock));
    // With no provisional sums, their message and total take rows 12 and 13, the variations begin
    // at row 17, and the thousandth line stands at row 1016.
    EXPECT_EQ(pence.cells.at("J1017").formula, u"SUM(J17:J1016)");
    EXPECT_EQ(pence.cells.at("J1017").value, u"100.0");
    EXPECT_EQ(pence.cells.at("H1017").value, u"100.0");

    CommercialFinancialXlsxData overValued = samples::noLines();
    // 150000 valued against a contract sum of 120000 would leave -30000, and MAX keeps the
    // outstanding amount at zero. The rows match those of the empty layout, since one valuation
    // takes the place of the message.
    overValued.valuations = {{QStringLiteral("Valuation 1"), QStringLiteral("01/06/2026"), 150000}};
    const WrittenSheet outstanding = readSheet(buildCommercialFinancialStatementXlsx(overValued, clock));
    EXPECT_EQ(outstanding.cells.at("I32").formula, u"MAX(0,I30-I31)");
    EXPECT_EQ(outstanding.cells.at("I32").value, u"0.0");

    // Results are kept to six decimal places, and the percentage must not be cut to six places
    // beforehand: 300 at 3.333333 would give 9.999999 and not 10.0. Likewise 1000 at 0.0000001
    // percent is 0.000001, which would vanish if the rate were rounded first. A rate that is not a
    // number counts as zero.
    const struct {
        double amount;
        double percent;
        const char* expected;
    } vat[] = {
        {120250.75, 20, "24050.15"}, {100, 17.5, "17.5"},
        {300, 10.0 / 3, "10.0"},     {1, 10.0 / 3, "0.033333"},
        {-80, 20, "-16.0"},          {100, std::numeric_limits<double>::quiet_NaN(), "0.0"},
        {1000, 1e-7, "0.000001"},
    };
    for (const auto& c : vat) {
        EXPECT_EQ(percentOf(workbookAmount(c.amount), c.percent).decimalText(),
                  QString::fromLatin1(c.expected))
            << c.amount << " at " << c.percent;
    }
}

// NaN and infinity have no form in a numeric cell, so the writer has to put zero in their place,
// both in the cell and in the totals that use it.
TEST_F(StatementWorkbook, badInputIsWrittenSafely) {
    CommercialFinancialXlsxData data = samples::twoSumsAndAVariation();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    data.contractSum = nan;
    data.provisionalSumLines[0].add = std::numeric_limits<double>::infinity();
    data.provisionalSumLines[1].quantity = nan;
    data.vatRate = nan;
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // They begin as a GIF and not as a PNG, so no drawing or media part is expected.
    data.companyLogo = QByteArray("GIF89a\x01\x00\x01\x00", 10);
    const QByteArray book = buildCommercialFinancialStatementXlsx(data, clock);
    const zip::ZipReader archive(book);
    EXPECT_FALSE(archive.contains(QStringLiteral("xl/drawings/drawing1.xml")));
    EXPECT_FALSE(archive.entryNames().join(QLatin1Char(' ')).contains(QStringLiteral("media")));
    const WrittenSheet sheet = readSheet(book);
    EXPECT_FALSE(sheet.elements.contains(QStringLiteral("drawing")));
    for (const char* ref : {"I8", "H12", "D13", "I36", "I37"}) {
        // A zero input is written as "0", while a formula caches its zero as "0.0", so the
        // expected text depends on whether the cell has a formula.
        EXPECT_EQ(sheet.cells.at(ref).value, sheet.cells.at(ref).formula.isEmpty() ? u"0" : u"0.0") << ref;
    }
    EXPECT_EQ(sheet.cells.at("J12").value, u"0.0");
    EXPECT_EQ(sheet.cells.at("I32").value,
              u"0.0"); // contract sum and the approved line's endless add count as 0

    // An empty logo has to lead to the same result as one in the wrong format: a package without a
    // drawing.
    data.companyLogo = QByteArray();
    EXPECT_FALSE(zip::ZipReader(buildCommercialFinancialStatementXlsx(data, clock))
                     .contains(QStringLiteral("xl/drawings/drawing1.xml")));
}

// Looks at the parts around the sheet: the workbook, the document properties and the drawing. The
// full calculation flags make Excel work out every formula on opening, so the cached values serve
// only until then.
TEST_F(StatementWorkbook, packageNamesTheSheetAndTitleAndAsksForAFullCalculation) {
    const QByteArray book = buildCommercialFinancialStatementXlsx(samples::combinedProject(), clock);
    const zip::ZipReader archive(book);
    const QString workbook = QString::fromUtf8(archive.read(QStringLiteral("xl/workbook.xml")));
    EXPECT_TRUE(
        workbook.contains(QStringLiteral(R"(<sheet name="Financial Statement" sheetId="1" r:id="rId1"/>)")));
    EXPECT_TRUE(workbook.contains(
        QStringLiteral(R"(<calcPr calcId="191029" fullCalcOnLoad="1" forceFullCalc="1"/>)")));
    EXPECT_TRUE(workbook.contains(QStringLiteral("\n  <sheets>")));
    const QString core = QString::fromUtf8(archive.read(QStringLiteral("docProps/core.xml")));
    EXPECT_TRUE(core.contains(QStringLiteral(
        "<dc:title>Riverside Court — Combined project Commercial Financial Statement</dc:title>")));
    const WrittenSheet sheet = readSheet(book);
    EXPECT_EQ(sheet.cells.at("O2").value, u"combined-project");
    EXPECT_EQ(sheet.cells.at("C3").value, u"Riverside Court — Combined project");
    EXPECT_EQ(sheet.cells.at("A12").value, u"[Phase 1] PS1");
    EXPECT_EQ(sheet.cells.at("A23").value, u"[Phase 1] Valuation 1");
    EXPECT_TRUE(archive.contains(QStringLiteral("xl/media/logo.png")));
    // The scale is the smaller of 330 / 600 = 0.55 and 62 / 200 = 0.31, so the proportions are
    // kept. Drawings measure in EMU, at 9525 to a pixel: 186 x 9525 = 1771650 and 62 x 9525 =
    // 590550.
    const QString drawing = QString::fromUtf8(archive.read(QStringLiteral("xl/drawings/drawing1.xml")));
    // 600 x 200 px fitted to 330 x 62: 186 x 62 px.
    EXPECT_TRUE(drawing.contains(QStringLiteral(R"(<xdr:ext cx="1771650" cy="590550"/>)")))
        << drawing.toStdString();
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
