/*
 * Checks two sample workbooks from three sides: the raw parts in the zip package, the contents
 * openpyxl reads, and the values LibreOffice recalculates. Smaller books built in the tests cover
 * an unusable logo and an outdated cached value. The fixture supplies the clock that the builders
 * take and a temporary folder, where `saved` writes a book because the outside programs need a
 * path. Package checks run through expectPackage, while the openpyxl checks pick values with
 * sheetNamed and cell. For LibreOffice, the cached results read by openpyxl are compared cell by
 * cell with the CSV of the same file.
 */
#include "sample_workbooks.h"

#include "core/xlsx/cell.h"
#include "core/xlsx/stylesheet.h"
#include "core/xlsx/workbook_package.h"
#include "core/xlsx/worksheet.h"
#include "core/zip/zip_reader.h"

#include "core/xlsx/support/workbook_inspection.h"
#include "support/fake_clock.h"

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>

namespace corvane::xlsx {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::FakeClock;

const QString kWorksheetType = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");

// The file is closed when it goes out of scope on return, so another process opening the path
// finds all the bytes. EXPECT is used because gtest's ASSERT macros only work in functions
// returning void.
QString saved(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Content type of every part from [Content_Types].xml: overrides by part name, defaults by extension.
std::map<QString, QString> contentTypes(const QByteArray& xml) {
    std::map<QString, QString> defaults, overrides;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QString type = reader.attributes().value(QLatin1String("ContentType")).toString();
        if (reader.name() == QLatin1String("Default")) {
            defaults[reader.attributes().value(QLatin1String("Extension")).toString()] = type;
        } else if (reader.name() == QLatin1String("Override")) {
            overrides[reader.attributes().value(QLatin1String("PartName")).toString()] = type;
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    for (const auto& [extension, type] : defaults) {
        // Both kinds share one map without clashing, since an override's key starts with a slash
        // and a default's with "*.".
        overrides[QStringLiteral("*.") + extension] = type;
    }
    return overrides;
}

// An override for the exact part wins over the default of its extension. The result is empty when
// neither exists, which expectPackage reports as a part without a type.
QString typeOf(const std::map<QString, QString>& types, const QString& part) {
    // Part names in the content types start with a slash, entry names in the zip do not.
    const auto found = types.find(QLatin1Char('/') + part);
    if (found != types.end()) {
        return found->second;
    }
    // Takes what follows the last dot, so "_rels/.rels" is looked up as "*.rels".
    const auto byExtension = types.find(QStringLiteral("*.") + part.section(QLatin1Char('.'), -1));
    return byExtension == types.end() ? QString() : byExtension->second;
}

void expectWellFormed(const QString& part, const QByteArray& xml) {
    // The declaration has to be the very first bytes; a byte order mark or a blank line before it
    // would fail here.
    EXPECT_TRUE(xml.startsWith(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)")) << part.toStdString();
    QXmlStreamReader reader(xml);
    // atEnd also turns true at the first error, so the loop ends on broken XML and hasError tells
    // the two endings apart.
    while (!reader.atEnd()) {
        reader.readNext();
    }
    EXPECT_FALSE(reader.hasError()) << part.toStdString() << ": " << reader.errorString().toStdString();
}

// The lists are compared with their order, so moving a part within the package fails as much as
// losing one. A failed ASSERT leaves only this helper, and the calling test goes on.
void expectPackage(const QByteArray& book, const QStringList& expectedParts, const std::map<QString, QString>& expectedTypes) {
    const zip::ZipReader reader(book);
    ASSERT_EQ(reader.entryNames(), expectedParts);
    const auto types = contentTypes(reader.read(QStringLiteral("[Content_Types].xml")));
    for (const QString& part : expectedParts) {
        // Pictures are binary and would fail as XML.
        if (!part.startsWith(QLatin1String("xl/media/"))) {
            expectWellFormed(part, reader.read(part));
        }
        if (part != QLatin1String("[Content_Types].xml")) {
            EXPECT_FALSE(typeOf(types, part).isEmpty()) << part.toStdString();
        }
    }
    for (const auto& [part, type] : expectedTypes) {
        EXPECT_EQ(typeOf(types, part), type) << part.toStdString();
    }
}

// Returns a reference into `book`, which must outlive it, so callers keep the book in a variable.
// For an unknown name the test is marked as failed and a static null value is returned, because a
// reference to a local would dangle.
const Json& sheetNamed(const Json& book, const QString& name) {
    for (const Json& sheet : book["sheets"]) {
        if (sheet["name"] == name.toStdString()) {
            return sheet;
        }
    }
    static const Json none;
    ADD_FAILURE() << "no sheet " << name.toStdString();
    return none;
}

const Json& detailSheet(const Json& book) {
    return sheetNamed(book, QStringLiteral("Detail & Costs"));
}

// Works like sheetNamed: the reference points into the sheet, and a missing cell records a failure
// by name and gives an empty object.
const Json& cell(const Json& sheet, const char* reference) {
    static const Json none = Json::object();
    const auto found = sheet["cells"].find(reference);
    if (found == sheet["cells"].end()) {
        ADD_FAILURE() << "no cell " << reference;
        return none;
    }
    return *found;
}

// Every formula LibreOffice recalculated on load shows the value the workbook cached.
void expectComputedEqualsCached(const Json& book, const std::map<QString, QList<QStringList>>& csv) {
    // Counted so that a book in which no formula is found fails at the end instead of passing with
    // nothing compared.
    int formulas = 0;
    for (const Json& sheet : book["sheets"]) {
        const QString name = QString::fromStdString(sheet["name"].get<std::string>());
        ASSERT_TRUE(csv.count(name)) << "no CSV for " << name.toStdString();
        const QList<QStringList>& rows = csv.at(name);
        for (const auto& [reference, c] : sheet["cells"].items()) {
            // A formula is recognised by its text starting with "="; other cells have nothing to
            // recalculate.
            if (!c["value"].is_string() || !c["value"].get<std::string>().starts_with("=")) {
                continue;
            }
            ++formulas;
            const QString ref = QString::fromStdString(reference);
            // The first digit parts the column letters from the row number: "AA12" gives "AA" and
            // "12".
            const int split = int(ref.indexOf(QRegularExpression(QStringLiteral("\\d"))));
            int column = 0;
            for (QChar letter : ref.left(split)) {
                // Base 26 with A as 1 and no zero digit: "AA" is 1 * 26 + 1 = 27. Rows and columns
                // both count from 1 here, hence the minus one when the CSV is indexed.
                column = column * 26 + (letter.unicode() - u'A' + 1);
            }
            const int row = ref.mid(split).toInt();
            // These two are ASSERTs because the next line indexes the lists, which must not run
            // past their end.
            ASSERT_GE(rows.size(), row) << ref.toStdString();
            ASSERT_GE(rows[row - 1].size(), column) << ref.toStdString();
            const QString computed = rows[row - 1][column - 1];
            if (c["cached"].is_number()) {
                const double expected = c["cached"].get<double>();
                // Percentages come out as shown even when other numbers are raw.
                bool ok = false;
                const bool percent = computed.endsWith(QLatin1Char('%'));
                // "12.50%" becomes 12.5 / 100 = 0.125, the fraction the workbook caches. Text that
                // is no number, such as an error value, clears `ok`.
                const double actual = (percent ? computed.chopped(1) : computed).toDouble(&ok) / (percent ? 100 : 1);
                ASSERT_TRUE(ok) << name.toStdString() << "!" << reference << " computed " << computed.toStdString();
                // The tolerance grows with the value but never falls below 1e-9: a cached 120000
                // may differ by 0.00012, a cached 0.5 by 0.000000001.
                EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected)) + (percent ? 1e-12 : 0)) << name.toStdString() << "!" << reference;
            } else {
                EXPECT_EQ(computed.toStdString(), c["cached"].get<std::string>()) << name.toStdString() << "!" << reference;
            }
        }
    }
    EXPECT_GT(formulas, 0);
}

// Keeps a picture of the PDF's first page for a person to look at.
void keepFirstPage(const QString& pdfPath, const QString& name) {
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(pdfPath), QPdfDocument::Error::None);
    ASSERT_GE(pdf.pageCount(), 1);
    const QSizeF points = pdf.pagePointSize(0);
    // A point is 1/72 inch, so 1.5 pixels per point renders at 108 dpi; an A4 page of 595 by 842
    // points becomes about 893 by 1263 pixels.
    const QImage page = pdf.render(0, (points * 1.5).toSize());
    // The picture goes outside the fixture's folder, which is deleted with the test. A folder
    // named by the variable must already exist, as saving an image does not create it.
    const QString folder = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR", QDir::tempPath());
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    ASSERT_TRUE(page.save(path));
    std::printf("first page of %s: %s\n", qPrintable(name), qPrintable(path));
}

// gtest makes a new instance for each test, so every test starts from the same time and an empty
// folder, and the folder's files are gone afterwards.
class Workbook : public ::testing::Test {
protected:
    FakeClock clock{DateTime::parse(QStringLiteral("2026-05-01T09:30:15.250Z")).value()};
    QTemporaryDir dir;
};

TEST_F(Workbook, statementBookHoldsItsPartsInOrderWithTheirContentTypes) {
    const QByteArray book = samples::statementBook(clock);
    expectPackage(book,
                  {QStringLiteral("[Content_Types].xml"), QStringLiteral("_rels/.rels"), QStringLiteral("docProps/app.xml"),
                   QStringLiteral("docProps/core.xml"), QStringLiteral("xl/workbook.xml"), QStringLiteral("xl/_rels/workbook.xml.rels"),
                   QStringLiteral("xl/styles.xml"), QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("xl/worksheets/_rels/sheet1.xml.rels"),
                   QStringLiteral("xl/drawings/drawing1.xml"), QStringLiteral("xl/drawings/_rels/drawing1.xml.rels"), QStringLiteral("xl/media/logo.png")},
                  {{QStringLiteral("xl/worksheets/sheet1.xml"), kWorksheetType},
                   {QStringLiteral("xl/media/logo.png"), QStringLiteral("image/png")},
                   {QStringLiteral("xl/drawings/drawing1.xml"), QStringLiteral("application/vnd.openxmlformats-officedocument.drawing+xml")}});
    const zip::ZipReader reader(book);
    EXPECT_EQ(reader.read(QStringLiteral("xl/media/logo.png")), samples::pngLogo());
    const QString core = QString::fromUtf8(reader.read(QStringLiteral("docProps/core.xml")));
    // The creation time is the fixture's clock with its milliseconds kept, so the part does not
    // depend on when the test runs.
    EXPECT_TRUE(core.contains(QStringLiteral(R"(<dcterms:created xsi:type="dcterms:W3CDTF">2026-05-01T09:30:15.250Z</dcterms:created>)")));
    const QString workbook = QString::fromUtf8(reader.read(QStringLiteral("xl/workbook.xml")));
    // fullCalcOnLoad makes a spreadsheet application recalculate on opening; the cached values
    // serve readers that do not compute, such as openpyxl.
    EXPECT_TRUE(workbook.contains(QStringLiteral(R"(<calcPr calcId="191029" fullCalcOnLoad="1" forceFullCalc="1"/>)")));
    EXPECT_TRUE(workbook.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<workbook")));
    EXPECT_TRUE(QString::fromUtf8(reader.read(QStringLiteral("xl/_rels/workbook.xml.rels"))).contains(QStringLiteral(R"(Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles")")));
}

TEST_F(Workbook, cvrBookHoldsSevenSheetsAndAJpegLogo) {
    const QByteArray book = samples::cvrBook(clock);
    QStringList parts{QStringLiteral("[Content_Types].xml"), QStringLiteral("_rels/.rels"), QStringLiteral("docProps/app.xml"),
                      QStringLiteral("docProps/core.xml"), QStringLiteral("xl/workbook.xml"), QStringLiteral("xl/_rels/workbook.xml.rels"),
                      QStringLiteral("xl/styles.xml")};
    std::map<QString, QString> types{{QStringLiteral("xl/media/logo.jpg"), QStringLiteral("image/jpeg")}};
    for (int n = 1; n <= 7; ++n) {
        parts << QStringLiteral("xl/worksheets/sheet%1.xml").arg(n);
        types[parts.last()] = kWorksheetType;
    }
    // Only the first sheet has a relationships part, as it alone refers to a drawing.
    parts << QStringLiteral("xl/worksheets/_rels/sheet1.xml.rels") << QStringLiteral("xl/drawings/drawing1.xml")
          << QStringLiteral("xl/drawings/_rels/drawing1.xml.rels") << QStringLiteral("xl/media/logo.jpg");
    expectPackage(book, parts, types);
    const zip::ZipReader reader(book);
    const QString app = QString::fromUtf8(reader.read(QStringLiteral("docProps/app.xml")));
    EXPECT_TRUE(app.contains(QStringLiteral(R"(<vt:vector size="7" baseType="lpstr"><vt:lpstr>Summary</vt:lpstr><vt:lpstr>Detail &amp; Costs</vt:lpstr>)")));
    EXPECT_TRUE(QString::fromUtf8(reader.read(QStringLiteral("xl/workbook.xml")))
                    .contains(QStringLiteral(R"(<calcPr calcId="191029" calcMode="auto" calcOnSave="1" fullCalcOnLoad="1" forceFullCalc="1"/>)")));
    // Layout is chosen per part, not per book: the drawing has no line break at all, while the
    // content types are indented by two spaces.
    EXPECT_FALSE(reader.read(QStringLiteral("xl/drawings/drawing1.xml")).contains('\n'));
    EXPECT_TRUE(reader.read(QStringLiteral("[Content_Types].xml")).contains("\n  <Default"));
    // Only the first sheet shows the logo.
    EXPECT_TRUE(reader.read(QStringLiteral("xl/worksheets/sheet1.xml")).contains(R"(<drawing r:id="rId1"/>)"));
    EXPECT_FALSE(reader.read(QStringLiteral("xl/worksheets/sheet2.xml")).contains("<drawing"));
}

TEST_F(Workbook, bookWithoutUsableLogoHasNoDrawing) {
    // A format other than PNG or JPEG, no bytes at all, and a PNG signature with no header after
    // it to give the picture's size. The lengths are passed because the GIF bytes contain zeros,
    // at which a plain C string would end.
    for (const QByteArray& bytes : {QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13), QByteArray(), QByteArray("\x89PNG\r\n\x1A\n", 8)}) {
        WorkbookPackage package;
        package.sheets = {{QStringLiteral("Sheet"), worksheetXml(Worksheet{})}};
        package.logo = Logo::from(bytes);
        const zip::ZipReader reader(buildWorkbook(package, clock));
        // The statement book has twelve parts; without a logo the sheet's relationships, the
        // drawing, the drawing's relationships and the picture drop out, leaving eight.
        EXPECT_EQ(reader.entryNames().size(), 8);
        EXPECT_FALSE(reader.read(QStringLiteral("[Content_Types].xml")).contains("image/"));
    }
}

TEST_F(Workbook, openpyxlReadsTheStatementBook) {
    const Json book = corvane::testing::readWorkbookWithOpenpyxl(saved(dir, QStringLiteral("statement.xlsx"), samples::statementBook(clock)));
    ASSERT_EQ(book["sheets"].size(), 1u);
    const Json& sheet = sheetNamed(book, QStringLiteral("Financial Statement"));
    EXPECT_EQ(cell(sheet, "C1")["value"], samples::companyName().toStdString());
    EXPECT_EQ(cell(sheet, "B9")["value"], samples::descriptionRead().toStdString());
    EXPECT_EQ(cell(sheet, "B10")["value"], "Kerbs <type B> & edging");
    EXPECT_EQ(cell(sheet, "I5")["value"], 120000);
    // The comparison above would also hold for 120000.0, so the type is checked too: a whole
    // amount has to be written without decimals.
    EXPECT_TRUE(cell(sheet, "I5")["value"].is_number_integer());
    EXPECT_EQ(cell(sheet, "D9")["value"], 2.5);
    EXPECT_EQ(cell(sheet, "H9")["value"], 1500.0);
    EXPECT_EQ(cell(sheet, "J15")["value"], 0); // NaN
    EXPECT_EQ(cell(sheet, "I15")["cached"], 0);
    // Each SUMIF takes a single criterion, so two are added. The asterisks match the word anywhere
    // in the status, and a status holding both words would count twice.
    EXPECT_EQ(cell(sheet, "I13")["value"], R"(=SUMIF(L9:L10,"*Approved*",J9:J10)+SUMIF(L9:L10,"*Agreed*",J9:J10))");
    EXPECT_EQ(cell(sheet, "I13")["cached"], 1249.75);
    EXPECT_EQ(cell(sheet, "J10")["value"], "=H10-G10");
    EXPECT_EQ(cell(sheet, "M9")["cached"], "2024-03-05 00:00:00"); // a date cell, read as a date
    // An empty date cell still carries its date format, so a date typed there later is shown as
    // one.
    EXPECT_EQ(cell(sheet, "M10")["value"], "");
    EXPECT_EQ(cell(sheet, "M10")["style"]["numberFormat"], "dd/mm/yyyy");
    // The cell named is the first one that scrolls: A8 keeps rows 1 to 7 in view and no column,
    // whereas B4 in the CVR book keeps rows 1 to 3 and column A.
    EXPECT_EQ(sheet["freezePanes"], "A8");
    EXPECT_EQ(sheet["showGridLines"], false);
    EXPECT_EQ(sheet["autoFilter"], "A8:N11");
    EXPECT_EQ(sheet["columns"]["B"]["width"], 38);
    // One column entry can cover a run of equal columns; this one reaches from F to column 8,
    // which is H.
    EXPECT_EQ(sheet["columns"]["F"]["max"], 8);
    EXPECT_EQ(sheet["columns"]["O"]["hidden"], true);
    EXPECT_EQ(sheet["fitToPage"], true);
    EXPECT_EQ(sheet["paperSize"], 9);
    const auto& merges = sheet["merges"];
    EXPECT_NE(std::find(merges.begin(), merges.end(), "C1:N1"), merges.end());
    EXPECT_EQ(merges.size(), 11u);
    ASSERT_EQ(sheet["conditionalFormats"].size(), 1u);
    EXPECT_EQ(sheet["conditionalFormats"][0]["sqref"], "L9 L10");
    // SEARCH gives an error when the word is absent, so the rule holds exactly where it is found.
    // The formula is written for L9, the first cell of the range, and shifts to L10 for the
    // second.
    EXPECT_EQ(sheet["conditionalFormats"][0]["rules"][0]["formula"][0], R"(NOT(ISERROR(SEARCH("Approved",L9))))");
    ASSERT_EQ(sheet["dataValidations"].size(), 2u);
    // The choices are one quoted text separated by commas, so a choice must not contain a comma
    // itself.
    EXPECT_EQ(sheet["dataValidations"][0]["formula1"], R"("Pending,Approved,Disputed,Rejected,Needs clarification,Breakdown requested")");
    // The serial number of 31 December 9999, the last date a sheet can hold.
    EXPECT_EQ(sheet["dataValidations"][1]["formula2"], "2958465");

    const Json& money = cell(sheet, "F9")["style"]; // style 5: input money
    // The sections stand for positive, negative and zero: -1500 shows in red as (GBP 1,500.00) and
    // 0 as a dash.
    EXPECT_EQ(money["numberFormat"], R"("GBP "#,##0.00;[Red]("GBP "#,##0.00);-)");
    EXPECT_EQ(money["font"]["color"], "FF0000FF");
    EXPECT_EQ(money["border"]["left"]["style"], "thin");
    EXPECT_EQ(money["border"]["left"]["color"], "FFD7DEE9");
    EXPECT_EQ(money["alignment"]["horizontal"], "right");
    const Json& header = cell(sheet, "A8")["style"]; // style 4: column header
    EXPECT_EQ(header["font"]["bold"], true);
    EXPECT_EQ(header["font"]["color"], "FFFFFFFF");
    EXPECT_EQ(header["fill"]["fg"], "FF4B5563");
    EXPECT_EQ(header["alignment"]["wrap"], true);
    const Json& total = cell(sheet, "G11")["style"]; // style 9: total money
    EXPECT_EQ(total["border"]["bottom"]["style"], "double");
    EXPECT_EQ(total["fill"]["fg"], "FFF8FAFC");
    EXPECT_EQ(cell(sheet, "I16")["style"]["numberFormat"], "0.00%");

    ASSERT_EQ(sheet["images"].size(), 1u);
    const Json& logo = sheet["images"][0];
    // This anchor fixes one corner and carries its own size, so the picture does not stretch when
    // columns or rows are resized.
    EXPECT_EQ(logo["type"], "OneCellAnchor");
    EXPECT_EQ(logo["from"]["col"], 0);
    EXPECT_EQ(logo["from"]["row"], 0);
    // Offsets and sizes are in EMU, 9525 to a pixel at 96 dpi: the offset is 6 pixels and the
    // picture 186 by 62.
    EXPECT_EQ(logo["from"]["colOff"], 57150);
    EXPECT_EQ(logo["ext"]["cx"], 1771650);
    EXPECT_EQ(logo["ext"]["cy"], 590550);

    ASSERT_EQ(book["definedNames"].size(), 1u);
    EXPECT_EQ(book["definedNames"][0]["name"], "ContractSum");
    // The sheet's name needs single quotes because it contains a space, and the dollar signs pin
    // the name to that one cell.
    EXPECT_EQ(book["definedNames"][0]["value"], "'Financial Statement'!$I$5");
    // The quotes, angle brackets and ampersand must come back as typed, which shows they are
    // escaped exactly once in the properties part.
    EXPECT_EQ(book["properties"]["title"], "Riverside \"Phase 2\" — Stage <A> & B Commercial Financial Statement");
    EXPECT_EQ(book["properties"]["creator"], "Corvane");
}

TEST_F(Workbook, openpyxlReadsTheCvrBook) {
    const Json book = corvane::testing::readWorkbookWithOpenpyxl(saved(dir, QStringLiteral("cvr.xlsx"), samples::cvrBook(clock)));
    ASSERT_EQ(book["sheets"].size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(book["sheets"][i]["name"], samples::cvrSheetNames()[i].toStdString());
    }
    const Json& summary = sheetNamed(book, QStringLiteral("Summary"));
    EXPECT_EQ(summary["freezePanes"], "A5");
    // B6 depends on B5, B5 on C7 of another sheet and C7 on the sum above it, so one wrong cached
    // value shows up along the whole chain.
    EXPECT_EQ(cell(summary, "B5")["value"], "='Detail & Costs'!C7");
    EXPECT_EQ(cell(summary, "B5")["cached"], 2650.75);
    EXPECT_EQ(cell(summary, "B6")["value"], R"(=IF(B5>=C5,"Profit","Loss"))");
    EXPECT_EQ(cell(summary, "B6")["cached"], "Profit");
    EXPECT_EQ(cell(summary, "B7")["cached"], "2024-01-01 00:00:00");
    EXPECT_EQ(cell(summary, "A4")["value"], "HEADLINES");
    EXPECT_EQ(summary["rowHeights"]["4"], 24);
    EXPECT_EQ(summary["rowHeights"]["8"], 6);
    EXPECT_EQ(summary["columns"]["A"]["width"], 24);
    // An ampersand starts a formatting code in a footer, so a literal one is stored doubled, apart
    // from the XML escaping.
    EXPECT_EQ(summary["footer"], (QStringLiteral("Smith && Sons <Builders> \"Ltd\" 'North' — CVR")).toStdString());
    const Json& formulaText = cell(summary, "B6")["style"]; // style 26
    EXPECT_EQ(formulaText["font"]["bold"], true);
    EXPECT_EQ(formulaText["fill"]["fg"], "FFE8F5E9");
    EXPECT_EQ(formulaText["alignment"]["horizontal"], "center");
    const Json& headline = cell(summary, "B5")["style"]; // style 20
    EXPECT_EQ(headline["numberFormat"], R"("£"#,##0.00;[Red]("£"#,##0.00);-)");
    EXPECT_EQ(headline["fill"]["fg"], "FFDCEFFC");
    EXPECT_EQ(headline["font"]["bold"], true);
    EXPECT_EQ(headline["border"]["top"]["color"], "FFD7DEE9");
    EXPECT_EQ(cell(detailSheet(book), "C7")["style"]["border"]["bottom"]["style"], "double"); // style 11: total money
    EXPECT_EQ(cell(summary, "A1")["style"]["fill"]["fg"], "FF0B1635");
    ASSERT_EQ(summary["images"].size(), 1u);
    const Json& logo = summary["images"][0];
    // Anchor columns count from zero, so 10 is column K; the offsets below come to 20 and 3
    // pixels.
    EXPECT_EQ(logo["from"]["col"], 10);
    EXPECT_EQ(logo["from"]["colOff"], 190500);
    EXPECT_EQ(logo["from"]["rowOff"], 28575);
    EXPECT_EQ(logo["ext"]["cx"], 230 * 9525);
    EXPECT_EQ(logo["ext"]["cy"], 23 * 9525);

    const Json& detail = sheetNamed(book, QStringLiteral("Detail & Costs"));
    EXPECT_EQ(detail["freezePanes"], "B4");
    EXPECT_EQ(cell(detail, "A5")["value"], "Brickwork <internal>");
    EXPECT_EQ(cell(detail, "B5")["value"], 12);
    EXPECT_EQ(cell(detail, "C5")["value"], 1000.0);
    EXPECT_EQ(cell(detail, "C7")["value"], "=SUM(C4:C6)");
    EXPECT_EQ(detail["autoFilter"], "A2:D6");
    EXPECT_EQ(detail["images"].size(), 0u);
    const Json& checks = sheetNamed(book, QStringLiteral(R"(Checks "Q1")"));
    EXPECT_EQ(cell(checks, "A1")["value"], R"(CHECKS "Q1")");
    EXPECT_EQ(cell(checks, "C4")["cached"], "OK");
}

TEST_F(Workbook, libreOfficeComputesTheCachedValuesAndPrintsBothBooks) {
    for (const auto& [name, bytes] : {std::pair{QStringLiteral("statement"), samples::statementBook(clock)},
                                      std::pair{QStringLiteral("cvr"), samples::cvrBook(clock)}}) {
        // Both books share the fixture's folder, so the name prefixes keep their files and output
        // folders apart.
        const QString path = saved(dir, name + QStringLiteral(".xlsx"), bytes);
        const Json book = corvane::testing::readWorkbookWithOpenpyxl(path);
        const auto csv = corvane::testing::libreOfficeSheetsAsCsv(path, dir.filePath(name + QStringLiteral("-csv")));
        // expectComputedEqualsCached notices a sheet without a CSV; comparing the counts also
        // catches a CSV without a sheet.
        EXPECT_EQ(csv.size(), book["sheets"].size()) << name.toStdString();
        expectComputedEqualsCached(book, csv);
        const QString pdf = corvane::testing::libreOfficePdf(path, dir.filePath(name + QStringLiteral("-pdf")));
        keepFirstPage(pdf, QStringLiteral("workbook-") + name);
    }
}

TEST_F(Workbook, libreOfficeRecalculatesRatherThanShowingTheCache) {
    Worksheet sheet;
    // A1 holds 2 and B1 is A1*21 with a cached 5, so 42 can only come from a real recalculation.
    // If the 5 came through, the comparison in the test above would merely check the cache against
    // itself.
    sheet.rows = {rowXml(1, {numberCell(QStringLiteral("A"), 1, 2, 0), formulaCell(QStringLiteral("B"), 1, QStringLiteral("A1*21"), 5, 0)})};
    WorkbookPackage package;
    package.sheets = {{QStringLiteral("Only"), worksheetXml(sheet)}};
    package.stylesXml = stylesheetXml(cvrStylesheet(), XmlLayout::Compact);
    const QString path = saved(dir, QStringLiteral("stale.xlsx"), buildWorkbook(package, clock));
    const auto csv = corvane::testing::libreOfficeSheetsAsCsv(path, dir.filePath(QStringLiteral("stale-csv")));
    ASSERT_EQ(csv.size(), 1u);
    // value() gives an empty default for a missing row or field, so a short CSV fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(csv.begin()->second.value(0).value(1), QStringLiteral("42"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::xlsx
