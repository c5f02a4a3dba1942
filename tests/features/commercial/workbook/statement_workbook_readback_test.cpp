/*
 * Takes the workbooks that the statement writer produces through other spreadsheet programs and
 * checks what comes back. The fixture writes sample data to a temporary folder. openpyxl then
 * reports the layout, styles and stored values, and LibreOffice recalculates the formulas so that
 * its results can be held against the cached ones. The last test fills in answers as a client
 * would, has some copies saved again by LibreOffice, and feeds the files to the importer.
 */
#include "statement_workbook_samples.h"

#include "core/zip/zip_reader.h"
#include "features/commercial/workbook/commercial_financial_xlsx.h"
#include "features/commercial/workbook/commercial_financial_xlsx_import.h"

#include "core/xlsx/support/workbook_inspection.h"
#include "support/fake_clock.h"

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::FakeClock;

// The cached values are exact to the millionth of a pound; a calculating spreadsheet works in
// doubles, so the two agree to that.
constexpr double kMillionth = 5e-7;

// GoogleTest builds a fresh fixture for each test, so every test has its own folder, which is
// removed with the fixture. Paths from written must not be used beyond the test that asked for
// them.
class StatementWorkbookReadBack : public ::testing::Test {
protected:
    // The file is closed when the function returns, so its content is complete before another
    // program opens the path. A name used twice in one test overwrites the earlier workbook.
    QString written(const QString& name, const CommercialFinancialXlsxData& data) {
        const QString path = dir.filePath(name + QStringLiteral(".xlsx"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(buildCommercialFinancialStatementXlsx(data, clock));
        return path;
    }

    // A file that cannot be opened fails the test but does not stop it; the caller then gets empty
    // bytes.
    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    // A fixed time keeps the written workbooks independent of the day on which the tests run.
    FakeClock clock{DateTime::parse(QStringLiteral("2026-12-16T08:00:00.000Z")).value()};
    QTemporaryDir dir;
};

// Returns a reference into the sheet, which must therefore outlive it. For a missing cell the test
// is marked as failed and the reference goes to an empty object, static so that it stays valid
// after the return.
const Json& cellOf(const Json& sheet, const char* ref) {
    static const Json none = Json::object();
    const auto found = sheet["cells"].find(ref);
    if (found == sheet["cells"].end()) {
        ADD_FAILURE() << "no cell " << ref;
        return none;
    }
    return *found;
}

// Expected positions follow from the sample: its two provisional lines fill rows 12 and 13 with
// their total in row 14, and its variation is in row 18. Another line in the sample shifts the
// rows, ranges and formulas below.
TEST_F(StatementWorkbookReadBack, openpyxlReadsTheSheetAsLaidOut) {
    const Json book = testing::readWorkbookWithOpenpyxl(
        written(QStringLiteral("statement"), samples::twoSumsAndAVariation()));
    ASSERT_EQ(book["sheets"].size(), 1u);
    const Json& sheet = book["sheets"][0];
    EXPECT_EQ(sheet["name"], "Financial Statement");
    EXPECT_EQ(book["properties"]["title"], "Riverside Court — Phase 2 Commercial Financial Statement");
    // The used area reaches column O, which holds the ids, while the filter stops at N so that the
    // hidden column stays out of it.
    EXPECT_EQ(sheet["dimension"], "A1:O41");
    EXPECT_EQ(sheet["freezePanes"], "A8");
    EXPECT_EQ(sheet["showGridLines"], false);
    EXPECT_EQ(sheet["autoFilter"], "A11:N14");
    EXPECT_EQ(sheet["fitToPage"], true);
    EXPECT_EQ(sheet["orientation"], "landscape");

    // For a formula the value is its text and the cached entry is the result stored beside it; for
    // a plain cell the two are equal. I31 adds up the lines whose status is still open: only L13,
    // "Pending", matches, so the result is J13 alone. J14 less J12 gives that figure: 250.75 -
    // 1500.5 = -1249.75.
    const struct {
        const char* ref;
        Json value;
        Json cached;
    } cells[] = {
        {"C1", R"(Smith & Sons <Builders> "Ltd")", R"(Smith & Sons <Builders> "Ltd")"},
        {"O1", "project-7f3a", "project-7f3a"},
        {"O2", "statement-2", "statement-2"},
        {"B12", samples::descriptionShown().toStdString(), samples::descriptionShown().toStdString()},
        {"L13", "Pending", "Pending"},
        {"O18", "201", "201"},
        {"I8", 120000, 120000},
        {"J12", "=H12-G12", 1500.5},
        {"J14", "=SUM(J12:J13)", 250.75},
        {"I31",
         "=SUMIF(L12:L13,\"*Pending*\",J12:J13)+SUMIF(L12:L13,\"*Review*\",J12:J13)+SUMIF(L12:L13,\"*"
         "Disputed*\",J12:J13)"
         "+SUMIF(L18:L18,\"*Pending*\",J18:J18)+SUMIF(L18:L18,\"*Review*\",J18:J18)+SUMIF(L18:L18,\"*"
         "Disputed*\",J18:J18)",
         -1249.75},
        {"I34", "=MAX(0,I32-I33)", 56499.75},
        {"I36", 0.2, 0.2},
        {"I38", "=I35+I37", 144300.9},
    };
    for (const auto& c : cells) {
        const Json& cell = cellOf(sheet, c.ref);
        EXPECT_EQ(cell["value"], c.value) << c.ref;
        EXPECT_EQ(cell["cached"], c.cached) << c.ref;
    }
    // Compared apart from the table because only the value is checked here: a real date cell,
    // which openpyxl reports with a time of midnight.
    EXPECT_EQ(cellOf(sheet, "M12")["value"], "2024-03-05 00:00:00");

    // One cell of each style role, as the stylesheet's tables give them.
    const std::string money = R"("GBP "#,##0.00;[Red]("GBP "#,##0.00);-)";
    // A null fill means that the cell must have none. The blue font, FF0000FF, is expected on
    // entered figures, dates and statuses such as F12, M12 and L12, while the formulas in J12 and
    // J14 keep the dark text colour.
    const struct {
        const char* ref;
        std::string numberFormat;
        const char* font;
        double size;
        bool bold;
        const char* colour;
        Json fill;
    } styles[] = {
        {"C1", "General", "Aptos Display", 20, true, "FF111827", "FFFFFFFF"},
        {"C2", "General", "Aptos", 12, true, "FF374151", "FFFFFFFF"},
        {"A10", "General", "Aptos", 12, true, "FF374151", "FFD1D5DB"},
        {"A11", "General", "Aptos", 10, true, "FFFFFFFF", "FF4B5563"},
        {"F12", money, "Aptos", 11, false, "FF0000FF", nullptr},
        {"J12", money, "Aptos", 11, false, "FF111827", nullptr},
        {"A12", "General", "Aptos", 11, false, "FF111827", nullptr},
        {"A14", "General", "Aptos", 11, true, "FF111827", "FFF8FAFC"},
        {"J14", money, "Aptos", 11, true, "FF111827", "FFF8FAFC"},
        {"I38", money, "Aptos", 12, true, "FF111827", "FFE5E7EB"},
        {"I36", "0.00%", "Aptos", 11, false, "FF0000FF", nullptr},
        {"M12", "dd/mm/yyyy", "Aptos", 11, false, "FF0000FF", nullptr},
        {"D12", "0.00", "Aptos", 11, false, "FF0000FF", nullptr},
        {"C3", "General", "Aptos", 11, true, "FF111827", nullptr},
        {"H3", "General", "Aptos", 11, true, "FF111827", "FFE5E7EB"},
        {"L12", "General", "Aptos", 11, false, "FF0000FF", "FFE5E7EB"},
    };
    for (const auto& s : styles) {
        const Json& style = cellOf(sheet, s.ref)["style"];
        EXPECT_EQ(style["numberFormat"], s.numberFormat) << s.ref;
        EXPECT_EQ(style["font"]["name"], s.font) << s.ref;
        EXPECT_EQ(style["font"]["size"], s.size) << s.ref;
        EXPECT_EQ(style["font"]["bold"], s.bold) << s.ref;
        EXPECT_EQ(style["font"]["color"], s.colour) << s.ref;
        EXPECT_EQ(style["fill"]["fg"], s.fill) << s.ref;
    }
    EXPECT_EQ(cellOf(sheet, "A11")["style"]["alignment"]["horizontal"], "center");
    EXPECT_EQ(cellOf(sheet, "J14")["style"]["border"]["bottom"]["style"], "double");

    // Each range is searched for, so neither the order of the merges nor further merged ranges
    // matter.
    for (const char* range :
         {"A1:B1", "C1:N1", "C3:G3", "I4:N4", "A8:H8", "A10:N10", "A14:F14", "A23:E23", "A41:N41"}) {
        EXPECT_NE(std::find(sheet["merges"].begin(), sheet["merges"].end(), range), sheet["merges"].end())
            << range;
    }
    // One column record can cover several letters and is looked up by its first: F spans columns 6
    // to 8, that is F, G and H. O must be hidden, as it carries the ids the importer needs and not
    // text for the client.
    const struct {
        const char* column;
        int min;
        int max;
        double width;
        bool hidden;
    } columns[] = {{"A", 1, 1, 10, false},   {"B", 2, 2, 38, false},   {"F", 6, 8, 16, false},
                   {"K", 11, 11, 34, false}, {"N", 14, 14, 38, false}, {"O", 15, 15, 2, true}};
    for (const auto& c : columns) {
        const Json& column = sheet["columns"][c.column];
        EXPECT_EQ(column["min"], c.min) << c.column;
        EXPECT_EQ(column["max"], c.max) << c.column;
        EXPECT_EQ(column["width"], c.width) << c.column;
        EXPECT_EQ(column["hidden"], c.hidden) << c.column;
    }

    ASSERT_EQ(sheet["conditionalFormats"].size(), 1u);
    // The ranges name the status cells one by one, since the lines of the two sections are not
    // adjacent. The rule's formula is written for L12, the first cell of the range, and the
    // spreadsheet shifts it for the others.
    const Json& colours = sheet["conditionalFormats"][0];
    EXPECT_EQ(colours["sqref"], "L12 L13 L18");
    ASSERT_EQ(colours["rules"].size(), 6u);
    EXPECT_EQ(colours["rules"][3]["text"], "Breakdown");
    EXPECT_EQ(colours["rules"][3]["dxfId"], 1);
    EXPECT_EQ(colours["rules"][0]["formula"][0], "NOT(ISERROR(SEARCH(\"Approved\",L12)))");
    ASSERT_EQ(sheet["dataValidations"].size(), 2u);
    EXPECT_EQ(sheet["dataValidations"][0]["type"], "list");
    EXPECT_EQ(sheet["dataValidations"][0]["sqref"], "L12 L13 L18");
    // The client can pick only from these texts, and the search words of the colour rules have to
    // occur in them to take effect.
    EXPECT_EQ(sheet["dataValidations"][0]["formula1"],
              "\"Pending,Approved,Disputed,Rejected,Needs clarification,Breakdown requested\"");
    EXPECT_EQ(sheet["dataValidations"][1]["type"], "date");
    EXPECT_EQ(sheet["dataValidations"][1]["sqref"], "M12 M13 M18");
    EXPECT_EQ(sheet["dataValidations"][1]["formula2"], "2958465");

    ASSERT_EQ(sheet["images"].size(), 1u);
    // The offsets are in EMU, 9525 to a pixel at 96 dpi, so the logo starts 6 pixels from the left
    // edge and 3 from the top.
    const Json& logo = sheet["images"][0];
    EXPECT_EQ(logo["type"], "OneCellAnchor");
    EXPECT_EQ(logo["from"]["col"], 0);
    EXPECT_EQ(logo["from"]["row"], 0);
    EXPECT_EQ(logo["from"]["colOff"], 57150);
    EXPECT_EQ(logo["from"]["rowOff"], 28575);
}

// Keeps a picture of the PDF's first page for a person to look at.
void keepFirstPage(const QString& pdfPath, const QString& name) {
    // A failed assertion leaves only this function; the calling test carries on, marked as failed.
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(pdfPath), QPdfDocument::Error::None);
    ASSERT_GE(pdf.pageCount(), 1);
    // A point is 1/72 inch, so the factor 1.5 renders the page at 108 dpi.
    const QImage page = pdf.render(0, (pdf.pagePointSize(0) * 1.5).toSize());
    // The picture goes outside the fixture's folder, which would be deleted at the end of the
    // test. Saving does not create the folder, so a configured one must already exist.
    const QString folder = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR", QDir::tempPath());
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    ASSERT_TRUE(page.save(path));
    std::printf("first page of %s: %s\n", qPrintable(name), qPrintable(path));
}

// The cached results come from the writer's own arithmetic, and a spreadsheet may show them
// without recalculating. Comparing them with LibreOffice's results reveals any formula that
// disagrees with the figure stored beside it.
TEST_F(StatementWorkbookReadBack, libreOfficeRecalculatesEveryFormulaToItsCachedValue) {
    CommercialFinancialXlsxData seventeenAndAHalf = samples::twoSumsAndAVariation();
    seventeenAndAHalf.vatRate = 17.5;
    // These values have no exact decimal or binary form: a rate of 3.333... percent, a sum of
    // 33333.333... and 0.1 + 0.2, which is slightly more than 0.3 in doubles. They test that
    // rounding in the writer stays within the tolerance.
    CommercialFinancialXlsxData thirds = samples::twoSumsAndAVariation();
    thirds.vatRate = 10.0 / 3;
    thirds.contractSum = 100000.0 / 3;
    thirds.provisionalSumLines[1].omit = 0.1 + 0.2;
    CommercialFinancialXlsxData overValued = samples::noLines();
    overValued.valuations = {{QStringLiteral("Valuation 1"), QStringLiteral("01/06/2026"), 150000}};
    // The names also serve as file and folder names, so they must differ from one another.
    const std::vector<std::pair<QString, CommercialFinancialXlsxData>> fixtures{
        {QStringLiteral("statement"), samples::twoSumsAndAVariation()},
        {QStringLiteral("vat-17-5"), seventeenAndAHalf},
        {QStringLiteral("thirds"), thirds},
        {QStringLiteral("no-lines"), samples::noLines()},
        {QStringLiteral("over-valued"), overValued},
        {QStringLiteral("combined"), samples::combinedProject()},
        {QStringLiteral("ten-pence"), samples::tenPenceLines(1000)},
    };
    for (const auto& [name, data] : fixtures) {
        const QString path = written(name, data);
        const Json book = testing::readWorkbookWithOpenpyxl(path);
        const auto csv = testing::libreOfficeSheetsAsCsv(path, dir.filePath(name + QStringLiteral("-csv")));
        EXPECT_EQ(testing::formulasDifferingFromCache(book, csv, kMillionth), QStringList())
            << name.toStdString();
        // Row 1017 and column J become 1016 and 9 in the zero-based table. Since 0.1 is not exact
        // in binary, adding it up a thousand times in doubles just misses 100, yet the cached
        // total must be exactly 100.
        if (name == u"ten-pence") {
            EXPECT_EQ(cellOf(book["sheets"][0], "J1017")["cached"], 100.0);
            EXPECT_EQ(csv.at(kFinancialStatementSheetName)[1016][9], u"100");
        }
    }
    keepFirstPage(
        testing::libreOfficePdf(written(QStringLiteral("statement-page"), samples::twoSumsAndAVariation()),
                                dir.filePath(QStringLiteral("pdf"))),
        QStringLiteral("commercial_financial_statement_workbook"));
}

// The ids go in front as one entry, so a single list comparison covers both them and the answers.
QStringList describe(const CommercialFinancialXlsxImport& read) {
    QStringList out{read.projectId + QLatin1Char('/') + read.financialStatementId};
    for (const CommercialXlsxClientResponse& r : read.responses) {
        out << QStringList{r.lineId, r.section, r.status, r.responseDate, r.comments}.join(QLatin1Char('|'));
    }
    return out;
}

TEST_F(StatementWorkbookReadBack, theClientsAnswersComeBackFromTheirSpreadsheetsCopy) {
    const QString original = written(QStringLiteral("to-client"), samples::twoSumsAndAVariation());
    const Json answers = Json::parse(R"({
        "L12": "Disputed", "M12": 45292, "N12": "Too high & too late <see note>",
        "L13": "Approved", "M13": {"date": "2024-06-30"}, "N13": "Agreed on site",
        "L18": "Needs clarification", "M18": "31/02/2024", "N18": "Send the breakdown"
    })");
    const QString answered = dir.filePath(QStringLiteral("answered.xlsx"));
    testing::fillCellsWithOpenpyxl(original, answered, answers);
    const QString cleared = dir.filePath(QStringLiteral("cleared.xlsx"));
    testing::fillCellsWithOpenpyxl(answered, cleared, Json::parse(R"({"O13": null})"));

    const QStringList answeredLines{
        "project-7f3a/statement-2",
        "101|provisional|Disputed|2024-01-01T00:00:00.000Z|Too high & too late <see note>",
        "102|provisional|Approved|2024-06-30T00:00:00.000Z|Agreed on site",
        "201|variation|Needs clarification||Send the breakdown"};
    // The copies are functions so that LibreOffice runs only when its case is reached. They refer
    // to the local paths above, which outlive the loop. The copy saved without new answers must
    // return the statuses, date and comment that the writer had put in.
    const struct {
        const char* name;
        std::function<QString()> copy;
        QStringList expected;
    } cases[] = {
        {"answered with openpyxl", [&] { return answered; }, answeredLines},
        {"answered, then re-saved by LibreOffice",
         [&] {
             return testing::libreOfficeResavedXlsx(answered,
                                                    dir.filePath(QStringLiteral("resaved-answered")));
         },
         answeredLines},
        {"re-saved unanswered by LibreOffice",
         [&] { return testing::libreOfficeResavedXlsx(original, dir.filePath(QStringLiteral("resaved"))); },
         {"project-7f3a/statement-2", "101|provisional|Approved|2024-03-05T00:00:00.000Z|OK <signed>",
          "102|provisional|Pending||", "201|variation|Breakdown requested||"}},
        {"a line id cleared by the client",
         [&] { return cleared; },
         {answeredLines[0], answeredLines[1], answeredLines[3]}},
    };
    for (const auto& c : cases) {
        const QString path = c.copy();
        const QByteArray bytes = bytesOf(path);
        // The spreadsheet keeps its texts as shared strings, not the inline strings written.
        EXPECT_TRUE(zip::ZipReader(bytes).contains(QStringLiteral("xl/sharedStrings.xml"))) << c.name;
        EXPECT_EQ(describe(parseCommercialFinancialStatementXlsx(bytes)), c.expected) << c.name;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
