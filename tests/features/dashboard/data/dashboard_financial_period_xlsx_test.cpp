/*
 * Builds small financial period reports from made-up figures and checks the xlsx bytes from three
 * sides: the raw XML in the zip, the cells as openpyxl reads them, and the values LibreOffice
 * calculates. The sample data comes from period and project, and written saves it in the fixture's
 * folder for the tools that need a path. Rows below the section list move with the numbers of
 * sections and projects, so a reference such as S24 belongs to the counts its test passes to
 * period. Small helpers pull rows, merges and single cells out of the sheet XML.
 */
#include "features/dashboard/data/dashboard_financial_period_xlsx.h"

#include "core/xlsx/support/workbook_inspection.h"
#include "core/zip/zip_reader.h"
#include "support/fake_clock.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPdfDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace corvane::dashboard {
namespace {
namespace CORVANE_UNIT_ID {

const QString kSheet = QStringLiteral("xl/worksheets/sheet1.xml");

// A project without a CVR can leave the last three amounts at 0, since its cells in columns P to T
// are expected to be empty anyway.
DashboardFinancialPeriodXlsxRow project(const QString& name, double contract, double agreed, double pending, bool cvr, double paid = 0,
                                        double remaining = 0, double forecast = 0) {
    DashboardFinancialPeriodXlsxRow row;
    row.projectName = name;
    row.jobNumber = QStringLiteral("J-") + name.left(3).toUpper();
    row.accountManager = QStringLiteral("Ann Able");
    row.projectManager = QStringLiteral("Piet Marsh");
    row.quantitySurveyor = QStringLiteral("Quinn Sole");
    row.status = QStringLiteral("Active");
    row.projectStart = QStringLiteral("01/04/2026");
    row.projectEnd = QStringLiteral("30/09/2026");
    row.liveDays = 30;
    row.totalDays = 183;
    row.contractSum = contract;
    row.agreedVariations = agreed;
    row.pendingVariations = pending;
    row.cvrIncluded = cvr;
    row.paidOutgoings = paid;
    row.pendingOutgoings = remaining;
    // Pass the forecast as paid plus remaining, as in 300.1 + 200.2 = 500.3. Column R holds the
    // formula P+Q, and its cached result is compared with that sum.
    row.forecastOutgoings = forecast;
    return row;
}

// Only 1 or 2 gives any sections; another count leaves the list empty. Pair one section with one
// project and two sections with three, so that the totals agree: with two, paid is 210.1 + 100.0 =
// 310.1, the same as 300.1 + 10 from the two projects that have a CVR, and the forecast is 310.2 +
// 205.1 = 515.3, the same as 500.3 + 15.
DashboardFinancialPeriodXlsxData period(int sections, int projects) {
    DashboardFinancialPeriodXlsxData data;
    data.companyName = QStringLiteral("Northgate Build");
    data.periodStart = QStringLiteral("01/04/2026");
    data.periodEnd = QStringLiteral("30/06/2026");
    data.generatedAt = QStringLiteral("17/12/2026 09:30");
    // None of the colours expected in the cell format test equals this one, so a listed cell that
    // took on the accent would fail there.
    data.accentColor = 0xFF0B1635;
    // Sections add up to the included projects' outgoings, as the panel's figures do.
    const QList<DashboardFinancialPeriodXlsxRow> rows = {
        project(QStringLiteral("Harbour Quay"), 1000.0, 200.5, 50.25, true, 300.1, 200.2, 500.3),
        project(QStringLiteral("Mill Lane"), 0.1, 0.2, 0, false),
        project(QStringLiteral("Zero Income"), 0, 0, 12, true, 10, 5, 15),
    };
    // The order of the projects matters. One project gives just Harbour Quay, which has a CVR;
    // three add Mill Lane without a CVR and then Zero Income, which has costs but no approved
    // income and is the last row, the one the LibreOffice test hides.
    data.rows = rows.mid(0, projects);
    if (sections == 1) {
        data.sections = {{QStringLiteral("Labour"), 300.1, 200.2, 500.3}};
    } else if (sections == 2) {
        data.sections = {{QStringLiteral("Labour"), 210.1, 100.1, 310.2}, {QStringLiteral("Materials"), 100.0, 105.1, 205.1}};
    }
    return data;
}

// Encodes a real picture, because a logo that has only the PNG signature is expected to be left
// out of the workbook.
QByteArray pngBytes() {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray jpegBytes() {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// GoogleTest makes a new fixture for each test, so each has its own temporary folder, removed with
// the fixture. File names therefore need to differ only within one test.
class FinancialPeriodWorkbook : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // This time goes into the document properties, milliseconds included. The "Generated" cell
    // shows the separate generatedAt text from the data instead.
    testing::FakeClock clock{DateTime::parse(QStringLiteral("2026-12-17T09:30:15.250Z")).value()};

    // The local QFile closes on return, which flushes the bytes before another program opens the
    // path. The open is checked with EXPECT because GoogleTest's ASSERT macros cannot be used in a
    // function that returns a value.
    QString written(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name + QStringLiteral(".xlsx"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString written(const QString& name, const DashboardFinancialPeriodXlsxData& data) {
        return written(name, buildDashboardFinancialPeriodXlsx(data, clock));
    }
};

// Gives a reference into the sheet, which must outlive it, or an empty object when the reader
// reported no such cell. The empty object is static so that it too can be returned by reference,
// and callers test for an absent cell with empty().
const Json& cellOf(const Json& sheet, const QString& reference) {
    static const Json none = Json::object();
    const auto found = sheet["cells"].find(reference.toStdString());
    return found == sheet["cells"].end() ? none : *found;
}

// Keeps document order and repeats, so comparing the list with the expected one also catches a row
// written twice or out of order.
QStringList rowNumbersWritten(const QString& xml) {
    QStringList rows;
    for (const auto& m : QRegularExpression(QStringLiteral("<row r=\"(\\d+)\"")).globalMatch(xml)) {
        rows << m.captured(1);
    }
    return rows;
}

QStringList mergesInOrder(const QString& xml) {
    QStringList merges;
    for (const auto& m : QRegularExpression(QStringLiteral("<mergeCell ref=\"([A-Z0-9:]+)\"")).globalMatch(xml)) {
        merges << m.captured(1);
    }
    return merges;
}

// The closing quote after the reference keeps A1 from matching A11. The text comes from the raw
// XML because the tests need attributes such as s and ca exactly as written.
QString cellXml(const QString& xml, const QString& reference) {
    const QRegularExpression pattern(QStringLiteral("<c r=\"%1\"[^>]*(/>|>.*?</c>)").arg(reference));
    return pattern.match(xml).captured(0);
}

// With n sections and m projects, the sections fill rows 11 to n+10 and their total is n+11. The
// profit values are in row n+15, the table header in n+17, the projects in n+18 to n+17+m, a thin
// spacer in n+18+m, the visible subtotal in n+19+m and a closing line in n+20+m. For two sections
// and three projects that is 13, 17, 19, 20 to 22, 23, 24 and 25.
TEST_F(FinancialPeriodWorkbook, rowMapFormulasAndFilterFollowTheSectionAndProjectCounts) {
    // The merge counts fit 41 + 4n: each section adds four and projects add none. Without projects
    // or sections there is no range to sum, so the formulas become =0 instead of naming a reversed
    // range. The profit margin divides by R+S, forecast cost plus profit, rather than by income in
    // O, because O also counts projects without a CVR while R and S do not.
    const struct {
        int sections;
        int projects;
        int merges;
        QString subtotalL;
        QString profitMargin;
        QString coverage;
        QString sectionTotalM;
    } cases[] = {
        {0, 0, 41, "0", "0", "0 CVR projects", "0"},
        {1, 1, 45, "SUBTOTAL(109,L19:L19)",
         "IF(SUBTOTAL(109,R19:R19)+SUBTOTAL(109,S19:S19)=0,0,SUBTOTAL(109,S19:S19)/(SUBTOTAL(109,R19:R19)+SUBTOTAL(109,S19:S19)))",
         "1 CVR projects", "SUM(M11:M11)"},
        {2, 3, 49, "SUBTOTAL(109,L20:L22)",
         "IF(SUBTOTAL(109,R20:R22)+SUBTOTAL(109,S20:S22)=0,0,SUBTOTAL(109,S20:S22)/(SUBTOTAL(109,R20:R22)+SUBTOTAL(109,S20:S22)))",
         "2 CVR projects", "SUM(M11:M12)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sections << " sections, " << c.projects << " projects");
        const int n = c.sections;
        const int m = c.projects;
        const int header = n + 17;
        const int last = n + 20 + m;
        const QByteArray bytes = buildDashboardFinancialPeriodXlsx(period(n, m), clock);
        const QString xml = QString::fromUtf8(zip::ZipReader(bytes).read(kSheet));

        QStringList expectedRows;
        for (int r = 1; r <= last; ++r) {
            // The gap rows, 4, 8, 14 and 18 for two sections, must have no row element at all. The
            // spacer above the subtotal does have one, since it carries its own height.
            if (r != 4 && r != 8 && r != n + 12 && r != n + 16) {
                expectedRows << QString::number(r);
            }
        }
        EXPECT_EQ(rowNumbersWritten(xml), expectedRows);
        // An empty row may be written self-closed or with an end tag; both mean the same in XML,
        // so either passes.
        EXPECT_TRUE(xml.contains(QStringLiteral(R"(<row r="%1" ht="6" customHeight="1"/>)").arg(n + 18 + m))
                    || xml.contains(QStringLiteral(R"(<row r="%1" ht="6" customHeight="1"></row>)").arg(n + 18 + m)));
        EXPECT_TRUE(xml.contains(QStringLiteral(R"(<row r="%1" ht="34" customHeight="1">)").arg(header)));

        const QStringList merges = mergesInOrder(xml);
        EXPECT_EQ(merges.size(), c.merges);
        EXPECT_TRUE(xml.contains(QStringLiteral(R"(<mergeCells count="%1">)").arg(c.merges)));
        ASSERT_GE(merges.size(), 3);
        EXPECT_EQ(merges.mid(0, 3), (QStringList{"A1:B1", "C1:X1", "A2:B2"}));
        // Only the ends of the merge list are pinned: the three title merges first, the subtotal's
        // label and the full-width closing line last.
        EXPECT_EQ(merges.mid(merges.size() - 2), (QStringList{QStringLiteral("A%1:K%1").arg(n + 19 + m), QStringLiteral("A%1:X%1").arg(last)}));

        const Json book = testing::readWorkbookWithOpenpyxl(written(QStringLiteral("map-%1-%2").arg(n).arg(m), bytes));
        const Json& sheet = book["sheets"][0];
        EXPECT_EQ(sheet["name"], "Financial Period");
        EXPECT_EQ(sheet["dimension"], QStringLiteral("A1:X%1").arg(last).toStdString());
        // Freezing at the row after the header keeps everything down to the header in view, so for
        // one section the pane splits after row 18.
        EXPECT_EQ(sheet["freezePanes"], QStringLiteral("A%1").arg(header + 1).toStdString());
        // The filter stops at column U, leaving out the hidden columns V to X, and at the last
        // project, so the subtotal row is never filtered away. With no projects it covers the
        // header row alone, A17:U17.
        EXPECT_EQ(sheet["autoFilter"], QStringLiteral("A%1:U%2").arg(header).arg(header + m).toStdString());
        EXPECT_EQ(sheet["showGridLines"], false);
        EXPECT_EQ(cellOf(sheet, "A7")["value"], ("=" + c.subtotalL).toStdString());
        EXPECT_EQ(cellOf(sheet, QStringLiteral("U%1").arg(n + 15))["value"], ("=" + c.profitMargin).toStdString());
        EXPECT_EQ(cellOf(sheet, QStringLiteral("M%1").arg(n + 11))["value"], ("=" + c.sectionTotalM).toStdString());
        // The coverage text is a constant counted when the workbook is built, unlike A17 and its
        // row, whose formulas follow the visible rows.
        EXPECT_EQ(cellOf(sheet, QStringLiteral("U%1").arg(n + 19 + m))["value"], c.coverage.toStdString());
        EXPECT_EQ(cellOf(sheet, QStringLiteral("T%1").arg(n + 19 + m))["value"],
                  QStringLiteral("=IF(R%1+S%1=0,0,S%1/(R%1+S%1))").arg(n + 19 + m).toStdString());
        EXPECT_EQ(cellOf(sheet, QStringLiteral("X%1").arg(header))["value"], "CVR included flag");
        // Summaries and the total row recalculate always; the section total and project rows do not.
        EXPECT_TRUE(cellXml(xml, QStringLiteral("A7")).contains(QStringLiteral("<f ca=\"1\">")));
        EXPECT_TRUE(cellXml(xml, QStringLiteral("L%1").arg(n + 19 + m)).contains(QStringLiteral("<f ca=\"1\">")));
        EXPECT_FALSE(cellXml(xml, QStringLiteral("M%1").arg(n + 11)).contains(QStringLiteral("ca=")));
        if (m > 0) {
            EXPECT_FALSE(cellXml(xml, QStringLiteral("O%1").arg(header + 1)).contains(QStringLiteral("ca=")));
        }

        // openpyxl keeps the filter's name to itself: read it from the workbook part.
        const QString workbook = QString::fromUtf8(zip::ZipReader(bytes).read(QStringLiteral("xl/workbook.xml")));
        // Excel keeps a sheet's filter range in this hidden built-in name, so it must cover the
        // same cells as the autoFilter element. The sheet name contains a space and therefore
        // needs quotes, which are escaped here as &apos;.
        EXPECT_TRUE(workbook.contains(
            QStringLiteral(R"(<definedName name="_xlnm._FilterDatabase" localSheetId="0" hidden="1">&apos;Financial Period&apos;!$A$%1:$U$%2</definedName>)")
                .arg(header)
                .arg(header + m)))
            << workbook.toStdString();
    }
}

// Each formula is checked together with the result stored beside it, since a viewer that does not
// calculate shows only the stored one.
TEST_F(FinancialPeriodWorkbook, everyWrittenCellHoldsItsValueFormulaAndCachedResult) {
    const Json book = testing::readWorkbookWithOpenpyxl(written(QStringLiteral("cells"), period(2, 3)));
    const Json& sheet = book["sheets"][0];
    // Income covers every project; outgoings, profit and margin only those with a CVR.
    const double profit = 685.2;
    // The divisor is the approved income of the projects with a CVR, 1200.5 + 0. Using the total
    // of 1200.8 would wrongly bring in Mill Lane's 0.3. The profit above it is 700.2 - 15.
    const double margin = profit / 1200.5;
    // Each entry is the cell's constant or formula, then its cached result; null means no cached
    // result is compared. The placeholders take profit, Harbour Quay's margin and the overall
    // margin, written with 17 significant digits so that the doubles survive the trip through
    // text. Each arg call fills every occurrence of the lowest number left, which is why %1 can
    // appear twice.
    const Json expected = Json::parse(QString::fromUtf8(R"json({
        "A1": ["", null], "C1": ["Northgate Build", null], "C2": ["FINANCIAL PERIOD REPORT", null],
        "A3": ["Reporting period", null], "C3": ["01/04/2026 – 30/06/2026", null], "M3": ["Generated", null],
        "O3": ["17/12/2026 09:30", null],
        "A5": ["INCOME · WHAT THE COMPANY IS BEING PAID", null],
        "A6": ["Original contract sum", null], "M6": ["Pending variations · excluded", null], "S6": ["Approved income total", null],
        "A7": ["=SUBTOTAL(109,L20:L22)", 1000.1], "G7": ["=SUBTOTAL(109,M20:M22)", 200.7],
        "M7": ["=SUBTOTAL(109,N20:N22)", 62.25], "S7": ["=SUBTOTAL(109,O20:O22)", 1200.8],
        "A9": ["OUTGOINGS · PAID AND REMAINING FORECAST COST", null],
        "A11": ["Labour", null], "M11": [210.1, null], "Q11": [100.1, null], "U11": ["=M11+Q11", 310.2],
        "A12": ["Materials", null], "M12": [100.0, null], "U12": ["=M12+Q12", 205.1],
        "A13": ["OUTGOINGS TOTAL", null], "M13": ["=SUM(M11:M12)", 310.1], "Q13": ["=SUM(Q11:Q12)", 205.2],
        "U13": ["=M13+Q13", 515.3],
        "A15": ["PROFIT · APPROVED INCOME LESS FORECAST OUTGOINGS", null],
        "A17": ["=SUBTOTAL(109,X20:X22)", 2], "E17": ["=SUBTOTAL(109,P20:P22)", 310.1],
        "M17": ["=SUBTOTAL(109,R20:R22)", 515.3], "Q17": ["=SUBTOTAL(109,S20:S22)", %1],
        "A19": ["Project", null], "N19": ["Pending variations · excluded", null], "V19": ["", null],
        "A20": ["Harbour Quay", null], "I20": [30, null], "L20": [1000.0, null], "N20": [50.25, null],
        "O20": ["=L20+M20", 1200.5], "P20": [300.1, null], "R20": ["=P20+Q20", 500.3], "S20": ["=O20-R20", 700.2],
        "T20": ["=IF(O20=0,0,S20/O20)", %2], "U20": ["Included", null], "X20": [1, null],
        "A21": ["Mill Lane", null], "O21": ["=L21+M21", 0.3], "U21": ["Not prepared", null], "X21": [0, null],
        "S22": ["=O22-R22", -15.0], "T22": ["=IF(O22=0,0,S22/O22)", 0],
        "A24": ["VISIBLE SUBTOTAL", null], "O24": ["=SUBTOTAL(109,O20:O22)", 1200.8], "S24": ["=SUBTOTAL(109,S20:S22)", %1],
        "T24": ["=IF(R24+S24=0,0,S24/(R24+S24))", %3], "U24": ["2 CVR projects", null]
    })json").arg(profit, 0, 'g', 17).arg(700.2 / 1200.5, 0, 'g', 17).arg(margin, 0, 'g', 17).toStdString());
    for (const auto& [reference, pair] : expected.items()) {
        SCOPED_TRACE(reference);
        const Json& cell = cellOf(sheet, QString::fromStdString(reference));
        EXPECT_EQ(cell["value"], pair[0]);
        if (!pair[1].is_null()) {
            // Sums such as 0.1 + 0.2 are not exactly 0.3 in binary, so cached results are compared
            // with a tolerance while constants and formulas must match exactly.
            EXPECT_NEAR(cell["cached"].get<double>(), pair[1].get<double>(), 1e-12);
        }
    }
    EXPECT_NEAR(cellOf(sheet, "U17")["cached"].get<double>(), margin, 1e-12);
    // A project without a CVR has nothing in P to T; absent days are 0.
    for (const char* empty : {"P21", "Q21", "R21", "S21", "T21", "K20", "V20", "W20", "B4", "A8"}) {
        EXPECT_TRUE(cellOf(sheet, empty).empty()) << empty;
    }
    EXPECT_EQ(book["properties"]["title"], "Northgate Build Financial Period Report");
    EXPECT_EQ(book["properties"]["creator"], "Corvane");
}

TEST_F(FinancialPeriodWorkbook, numbersKeepTheirKindAndAbsentDaysAreZero) {
    // With no sections and one project, the project row is 0 + 18 = 18.
    DashboardFinancialPeriodXlsxData data = period(0, 1);
    data.rows[0].contractSum = 12;
    data.rows[0].liveDays.reset();
    const QString xml = QString::fromUtf8(zip::ZipReader(buildDashboardFinancialPeriodXlsx(data, clock)).read(kSheet));
    // A whole amount keeps its decimal, 12.0, while day counts and the CVR flag are written as
    // integers. The comparison is on the raw XML because 12.0 and 12 are equal once parsed as
    // numbers.
    EXPECT_EQ(cellXml(xml, "L18"), R"(<c r="L18" s="11"><v>12.0</v></c>)");
    EXPECT_EQ(cellXml(xml, "I18"), R"(<c r="I18" s="10"><v>0</v></c>)");
    EXPECT_EQ(cellXml(xml, "X18"), R"(<c r="X18" s="10"><v>1</v></c>)");
}

// The cells are chosen for two sections and three projects: 19 is the header, 20 the first
// project, 24 the subtotal and 25 the closing line. Changing the counts moves them.
TEST_F(FinancialPeriodWorkbook, eachCellFormatShowsItsFontFillBorderAndAlignment) {
    DashboardFinancialPeriodXlsxData data = period(2, 3);
    const QByteArray bytes = buildDashboardFinancialPeriodXlsx(data, clock);
    const QString xml = QString::fromUtf8(zip::ZipReader(bytes).read(kSheet));
    const Json book = testing::readWorkbookWithOpenpyxl(written(QStringLiteral("styles"), bytes));
    const Json& sheet = book["sheets"][0];
    const Json thin = {{"style", "thin"}, {"color", "FFD7DEE9"}};
    const Json none = nullptr;
    const Json allThin = {{"left", thin}, {"right", thin}, {"top", thin}, {"bottom", thin}};
    const Json total = {{"left", none}, {"right", none}, {"top", {{"style", "medium"}, {"color", "FF64748B"}}},
                        {"bottom", {{"style", "double"}, {"color", "FF64748B"}}}};
    const Json noBorder = {{"left", none}, {"right", none}, {"top", none}, {"bottom", none}};
    // The parts between semicolons apply to positive, negative and zero amounts: 12.5 shows as GBP
    // 12.50, -15 as (GBP 15.00) in red, and 0 as a dash.
    const std::string gbp = R"("GBP "#,##0.00;[Red]("GBP "#,##0.00);-)";
    // A null fill or horizontal alignment means that none is set, and this is checked too. The
    // border member is a reference to one of the objects above, so those must stay alive as long
    // as the table.
    const struct {
        int index;
        const char* cell;
        const char* font;
        double size;
        bool bold;
        const char* colour;
        const char* fill;
        const Json& border;
        const char* horizontal;
        const char* vertical;
        bool wrap;
        std::string format;
    } cases[] = {
        {1, "C1", "Aptos Display", 20, true, "FF111827", nullptr, noBorder, nullptr, "center", false, "General"},
        {2, "C2", "Aptos", 12, true, "FF374151", nullptr, noBorder, nullptr, "center", false, "General"},
        {3, "A6", "Aptos", 10, true, "FFFFFFFF", "FF6B7280", allThin, "center", "center", true, "General"},
        {4, "A17", "Aptos Display", 15, true, "FF111827", "FFE0F2FE", allThin, "center", "center", false, "General"},
        {5, "A7", "Aptos Display", 15, true, "FF111827", "FFE0F2FE", allThin, "center", "center", false, gbp},
        {6, "A19", "Aptos", 10, true, "FFFFFFFF", "FF4B5563", allThin, "center", "center", true, "General"},
        {7, "A20", "Aptos", 10, false, "FF111827", nullptr, allThin, nullptr, "center", true, "General"},
        {8, "F20", "Aptos", 10, true, "FF111827", "FFEFF6FF", allThin, "center", "center", false, "General"},
        {9, "G20", "Aptos", 10, false, "FF111827", nullptr, allThin, "center", "center", false, "General"},
        {10, "I20", "Aptos", 10, false, "FF111827", nullptr, allThin, "right", "center", false, "General"},
        {11, "L20", "Aptos", 10, false, "FF111827", nullptr, allThin, "right", "center", false, gbp},
        {12, "O20", "Aptos", 10, true, "FF111827", "FFEFF6FF", allThin, "right", "center", false, gbp},
        {13, "T20", "Aptos", 10, false, "FF111827", nullptr, allThin, "right", "center", false, "0.00%"},
        {14, "A25", "Aptos", 10, false, "FF111827", nullptr, noBorder, nullptr, "center", true, "General"},
        {15, "A3", "Aptos", 10, true, "FF111827", "FFF1F5F9", allThin, nullptr, "center", false, "General"},
        {16, "C3", "Aptos", 10, true, "FF111827", "FFF1F5F9", allThin, nullptr, "center", false, "General"},
        {17, "L24", "Aptos", 10, true, "FF111827", "FFF1F5F9", total, "right", "center", false, gbp},
        {18, "M6", "Aptos", 10, true, "FF92400E", "FFFFF7ED", allThin, "center", "center", true, "General"},
        {19, "M7", "Aptos", 10, true, "FF92400E", "FFFFF7ED", allThin, "center", "center", false, gbp},
        {20, "N20", "Aptos", 10, true, "FF92400E", "FFFFF7ED", allThin, "right", "center", false, gbp},
        {21, "N24", "Aptos", 10, true, "FF92400E", "FFFFF7ED", total, "right", "center", false, gbp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        // The index is a position in the workbook's format list, so inserting a format in the
        // middle shifts the ones after it. The leading space and closing quote keep 1 from
        // matching 10 to 19.
        EXPECT_TRUE(cellXml(xml, c.cell).contains(QStringLiteral(" s=\"%1\"").arg(c.index)));
        const Json& style = cellOf(sheet, c.cell)["style"];
        EXPECT_EQ(style["font"]["name"], c.font);
        EXPECT_EQ(style["font"]["size"], c.size);
        EXPECT_EQ(style["font"]["bold"], c.bold);
        EXPECT_EQ(style["font"]["color"], c.colour);
        EXPECT_EQ(style["fill"]["fg"], c.fill ? Json(c.fill) : Json(nullptr));
        EXPECT_EQ(style["border"], c.border);
        EXPECT_EQ(style["alignment"]["horizontal"], c.horizontal ? Json(c.horizontal) : Json(nullptr));
        EXPECT_EQ(style["alignment"]["vertical"], c.vertical ? Json(c.vertical) : Json(nullptr));
        EXPECT_EQ(style["alignment"]["wrap"], c.wrap);
        EXPECT_EQ(style["numberFormat"], c.format);
    }
}

// One section and one project put the header in row 18, the project in 19 and the closing line in
// 22, which the ranges below rely on.
TEST_F(FinancialPeriodWorkbook, columnsPageAndPackageAreLaidOutForA3Printing) {
    DashboardFinancialPeriodXlsxData data = period(1, 1);
    data.logoBytes = pngBytes();
    const QByteArray bytes = buildDashboardFinancialPeriodXlsx(data, clock);
    const Json book = testing::readWorkbookWithOpenpyxl(written(QStringLiteral("layout"), bytes));
    const Json& sheet = book["sheets"][0];
    // Widths for columns A to X in order. The four hidden columns, K, V, W and X, are each 3 wide.
    const double widths[] = {29, 15, 20, 20, 20, 14, 13, 13, 11, 22, 3, 18, 18, 22, 18, 18, 18, 18, 12, 16, 18, 3, 3, 3};
    for (int c = 0; c < 24; ++c) {
        const std::string letter(1, char('A' + c));
        SCOPED_TRACE(letter);
        const Json& column = sheet["columns"][letter];
        EXPECT_EQ(column["width"], widths[c]);
        EXPECT_EQ(column["hidden"], letter == "K" || letter == "V" || letter == "W" || letter == "X");
    }
    // 8 is the spreadsheet format's code for A3 paper.
    EXPECT_EQ(sheet["paperSize"], 8);
    EXPECT_EQ(sheet["orientation"], "landscape");
    EXPECT_EQ(sheet["fitToPage"], true);
    ASSERT_EQ(sheet["images"].size(), 1u);
    EXPECT_EQ(sheet["images"][0]["type"], "TwoCellAnchor");
    EXPECT_EQ(sheet["images"][0]["from"]["col"], 0);
    EXPECT_EQ(sheet["images"][0]["from"]["row"], 0);
    // Anchor positions count from zero, so column 2, row 2 is C3, diagonally next to the title
    // block's merged A1:B1 and A2:B2 where the logo sits.
    EXPECT_EQ(sheet["images"][0]["to"]["col"], 2);
    EXPECT_EQ(sheet["images"][0]["to"]["row"], 2);

    const zip::ZipReader reader(bytes);
    // The order of the entries is checked as well as their names. A logo accounts for four of the
    // twelve: the sheet's relationships, the drawing, the drawing's relationships and the picture,
    // which leaves eight without one.
    EXPECT_EQ(reader.entryNames(),
              (QStringList{"[Content_Types].xml", "_rels/.rels", "docProps/app.xml", "docProps/core.xml", "xl/workbook.xml",
                           "xl/_rels/workbook.xml.rels", "xl/styles.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/_rels/sheet1.xml.rels",
                           "xl/drawings/drawing1.xml", "xl/drawings/_rels/drawing1.xml.rels", "xl/media/logo.png"}));
    // The picture is stored byte for byte, not encoded again.
    EXPECT_EQ(reader.read(QStringLiteral("xl/media/logo.png")), data.logoBytes);
    const QString types = QString::fromUtf8(reader.read(QStringLiteral("[Content_Types].xml")));
    EXPECT_TRUE(types.contains(QStringLiteral(R"(Extension="png" ContentType="image/png")")));
    EXPECT_TRUE(types.contains(QStringLiteral(R"(PartName="/xl/drawings/drawing1.xml")")));
    const QString workbook = QString::fromUtf8(reader.read(QStringLiteral("xl/workbook.xml")));
    EXPECT_TRUE(workbook.contains(QStringLiteral(R"(windowWidth="28000" windowHeight="15000")")));
    EXPECT_TRUE(workbook.contains(QStringLiteral("&apos;Financial Period&apos;!$A$18:$U$19")));
    // These settings ask the spreadsheet program to recalculate everything on opening, so the
    // cached results serve mainly readers that do not calculate.
    for (const char* flag : {R"(calcId="191029")", R"(calcMode="auto")", R"(calcOnSave="1")", R"(fullCalcOnLoad="1")",
                             R"(forceFullCalc="1")", R"(fullPrecision="1")"}) {
        EXPECT_TRUE(workbook.contains(QString::fromLatin1(flag))) << flag;
    }
    const QString core = QString::fromUtf8(reader.read(QStringLiteral("docProps/core.xml")));
    EXPECT_TRUE(core.contains(QStringLiteral("2026-12-17T09:30:15.250Z"))) << core.toStdString();
    const QString xml = QString::fromUtf8(reader.read(kSheet));
    // A fitToHeight of 0 sets no limit on pages downwards: the sheet is scaled to one page across
    // and runs on to as many pages as its rows need.
    for (const char* part : {R"(<sheetPr><pageSetUpPr fitToPage="1"/></sheetPr><dimension ref="A1:X22"/>)",
                             R"(<pane ySplit="18" topLeftCell="A19" activePane="bottomLeft" state="frozen"/>)",
                             R"(<sheetFormatPr defaultRowHeight="18"/>)",
                             R"(<pageMargins left="0.25" right="0.25" top="0.4" bottom="0.4" header="0.2" footer="0.2"/>)",
                             R"(fitToWidth="1" fitToHeight="0")", R"(<drawing r:id="rId1"/>)"}) {
        EXPECT_TRUE(xml.contains(QString::fromLatin1(part))) << part;
    }
    // The worksheet schema fixes the order of these elements as sheetData, autoFilter, mergeCells;
    // Excel can refuse or repair a file that breaks it.
    EXPECT_LT(xml.indexOf(QStringLiteral("<autoFilter")), xml.indexOf(QStringLiteral("<mergeCells")));
    EXPECT_LT(xml.indexOf(QStringLiteral("</sheetData>")), xml.indexOf(QStringLiteral("<autoFilter")));
}

TEST_F(FinancialPeriodWorkbook, badInputStillGivesAValidWorkbook) {
    // QByteArrayLiteral takes its length from the array, so the zero bytes inside the literal do
    // not cut it short.
    const QByteArray gif = QByteArrayLiteral("GIF89a\x01\x00\x01\x00\x00\x00\x00;");
    // Just the eight signature bytes, with no picture data after them: recognising the start of a
    // file is not enough to accept it as a logo.
    const QByteArray shortPng = QByteArray::fromHex("89504e470d0a1a0a");
    for (const QByteArray& logo : {gif, shortPng, QByteArray()}) {
        DashboardFinancialPeriodXlsxData data = period(1, 1);
        data.logoBytes = logo;
        const QByteArray bytes = buildDashboardFinancialPeriodXlsx(data, clock);
        const zip::ZipReader reader(bytes);
        // An unusable logo leaves out all four picture parts together, since a drawing reference
        // without its target would make the package invalid.
        EXPECT_EQ(reader.entryNames().size(), 8);
        EXPECT_FALSE(QString::fromUtf8(reader.read(QStringLiteral("[Content_Types].xml"))).contains(QStringLiteral("image/")));
        EXPECT_FALSE(reader.read(kSheet).contains("<drawing"));
    }

    DashboardFinancialPeriodXlsxData data = period(1, 3);
    data.logoBytes = jpegBytes();
    // The markup characters must be escaped and come back unchanged. The control characters must
    // be dropped, because XML 1.0 cannot hold them even when escaped.
    data.companyName = QStringLiteral("Smith & Sons <\"Build\"> 'Ltd'\x01\x1F");
    // The hex escape ends at the q, which is not a hex digit. A word starting with a to f here
    // would be read as part of the character code.
    data.rows[0].projectName = QStringLiteral("A & B <\x07quoted \"site\">");
    data.sections[0].name = QStringLiteral("Labour & <plant>");
    // Infinity and NaN have no form as a cell number, so they must become 0 in the cell and in the
    // sums built on it: A7 is then 0 + 0.1 + 0 = 0.1.
    data.rows[0].contractSum = std::numeric_limits<double>::infinity();
    data.rows[0].paidOutgoings = std::numeric_limits<double>::quiet_NaN();
    const QByteArray bytes = buildDashboardFinancialPeriodXlsx(data, clock);
    const zip::ZipReader reader(bytes);
    EXPECT_TRUE(reader.contains(QStringLiteral("xl/media/logo.jpg")));
    EXPECT_TRUE(QString::fromUtf8(reader.read(QStringLiteral("[Content_Types].xml"))).contains(QStringLiteral(R"(Extension="jpg" ContentType="image/jpeg")")));
    const Json book = testing::readWorkbookWithOpenpyxl(written(QStringLiteral("bad"), bytes));
    const Json& sheet = book["sheets"][0];
    EXPECT_EQ(sheet["images"].size(), 1u);
    EXPECT_EQ(book["properties"]["title"], "Smith & Sons <\"Build\"> 'Ltd' Financial Period Report");
    EXPECT_EQ(cellOf(sheet, "C1")["value"], "Smith & Sons <\"Build\"> 'Ltd'");
    EXPECT_EQ(cellOf(sheet, "A19")["value"], "A & B <quoted \"site\">");
    EXPECT_EQ(cellOf(sheet, "A11")["value"], "Labour & <plant>");
    EXPECT_EQ(cellOf(sheet, "L19")["value"], 0);
    EXPECT_EQ(cellOf(sheet, "P19")["value"], 0);
    EXPECT_EQ(cellOf(sheet, "A7")["cached"], 0.1);
    // Zero approved income: the guarded margins.
    EXPECT_EQ(cellOf(sheet, "T21")["value"], "=IF(O21=0,0,S21/O21)");
    // This project loses 15 on an income of 0, so without the test on O21 the margin would be a
    // division by zero.
    EXPECT_EQ(cellOf(sheet, "T21")["cached"], 0);
}

// Returns void so that the ASSERT macros can be used. A failure here ends only this function, and
// the calling test carries on.
void keepFirstPage(const QString& pdfPath, const QString& name) {
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(pdfPath), QPdfDocument::Error::None);
    ASSERT_GE(pdf.pageCount(), 1);
    const QSizeF size = pdf.pagePointSize(0);
    // A3 landscape: 1190.55 x 841.89 points.
    EXPECT_NEAR(size.width(), 1190.55, 2);
    EXPECT_NEAR(size.height(), 841.89, 2);
    // One and a half pixels per point gives a picture of about 1786 x 1263.
    const QImage page = pdf.render(0, (size * 1.5).toSize());
    const QString folder = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR", QDir::tempPath());
    // A screenshot folder given but not yet made by any screenshot is made here.
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    ASSERT_TRUE(page.save(path));
    std::printf("first page of %s: %s\n", qPrintable(name), qPrintable(path));
}

// The cached results come from the code under test, so a separate program recalculates the
// formulas to show that the two agree.
TEST_F(FinancialPeriodWorkbook, libreOfficeRecalculatesToTheCachedValuesAndSubtotalsSkipHiddenRows) {
    // The three pairs cover no rows at all, a single row in each block, and several rows.
    for (const auto& [n, m] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 3}}) {
        const QString name = QStringLiteral("recalc-%1-%2").arg(n).arg(m);
        const QString path = written(name, period(n, m));
        const Json book = testing::readWorkbookWithOpenpyxl(path);
        const auto csv = testing::libreOfficeSheetsAsCsv(path, dir.filePath(name + QStringLiteral("-csv")));
        EXPECT_EQ(testing::formulasDifferingFromCache(book, csv, 1e-6), QStringList()) << name.toStdString();
    }
    keepFirstPage(testing::libreOfficePdf(written(QStringLiteral("page"), period(2, 3)), dir.filePath(QStringLiteral("pdf"))),
                  QStringLiteral("dashboard_financial_period_workbook"));

    // Hide the last project row (the one with no income), as a filter would, and recalculate.
    const QString original = written(QStringLiteral("to-hide"), period(2, 3));
    const QString hidden = dir.filePath(QStringLiteral("hidden.xlsx"));
    // openpyxl saves formulas without their cached results, so the figures read from the changed
    // file must have been calculated by LibreOffice. Row 22 is the third project when there are
    // two sections.
    QProcess python;
    // Debian's interpreter, where python3-openpyxl is installed.
    python.start(QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import openpyxl,sys\nb=openpyxl.load_workbook(sys.argv[1])\nb.active.row_dimensions[22].hidden=True\n"
                                 "b.save(sys.argv[2])"),
                  original, hidden});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const auto csv = testing::libreOfficeSheetsAsCsv(hidden, dir.filePath(QStringLiteral("hidden-csv")));
    const QList<QStringList>& rows = csv.at(QStringLiteral("Financial Period"));
    // The highest index used below is 23, which is sheet row 24: rows and columns of the CSV count
    // from zero, so [16][20] is U17.
    ASSERT_GE(rows.size(), 24);
    // A percentage may arrive as text such as 58.33%, which becomes 0.5833; other text is read as
    // a plain number.
    const auto number = [](const QString& text) {
        return text.endsWith(QLatin1Char('%')) ? text.chopped(1).toDouble() / 100 : text.toDouble();
    };
    // Income, coverage, profit and margin of the two visible projects only.
    EXPECT_NEAR(number(rows[6][0]), 1000.1, 1e-9);
    EXPECT_NEAR(number(rows[16][0]), 1, 1e-9);
    EXPECT_NEAR(number(rows[16][16]), 700.2, 1e-9);
    // A percentage with two decimals can be off by up to 0.00005, so the tolerance is wider than
    // for the amounts.
    EXPECT_NEAR(number(rows[16][20]), 700.2 / 1200.5, 1e-4) << rows[16][20].toStdString();
    EXPECT_NEAR(number(rows[23][11]), 1000.1, 1e-9);
    EXPECT_NEAR(number(rows[23][18]), 700.2, 1e-9);
    EXPECT_NEAR(number(rows[23][19]), 700.2 / 1200.5, 1e-4);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::dashboard
