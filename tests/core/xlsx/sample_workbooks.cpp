/*
 * Builds two complete workbooks in memory as fixtures, with literal cells, formulas and cached
 * results, so a reader can recompute each formula and compare. statementBook writes its rows with
 * explicit row numbers into one hand-filled Worksheet, while cvrBook drives Sheet objects that
 * count their own rows. Both then fill a WorkbookPackage with sheets, stylesheet, logo and
 * drawing, and hand it to buildWorkbook with the caller's clock. Cell references, merges and
 * cached figures are all typed by hand, so moving a row or changing an amount means updating every
 * formula, range and total that depends on it.
 */
#include "sample_workbooks.h"

#include "core/xlsx/cell.h"
#include "core/xlsx/logo.h"
#include "core/xlsx/sheet.h"
#include "core/xlsx/stylesheet.h"
#include "core/xlsx/workbook_package.h"
#include "core/xlsx/worksheet.h"

#include <QBuffer>
#include <QPainter>

#include <limits>

namespace corvane::xlsx::samples {

namespace {
namespace CORVANE_UNIT_ID {

// Paints a dark image with one orange block placed by integer fractions of the size, then encodes
// it in memory. At 600 x 200 the block starts at (60, 50) and measures 200 x 100; at 1000 x 100 it
// starts at (100, 25) and measures 333 x 50.
QByteArray encoded(int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x0B, 0x16, 0x35));
    QPainter painter(&image);
    painter.fillRect(QRect(width / 10, height / 4, width / 3, height / 2), QColor(0xF5, 0x9E, 0x0B));
    // The painter has to let go of the image before the image is saved.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QString a(const char* column) {
    return QString::fromLatin1(column);
}

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

QByteArray pngLogo() {
    return encoded(600, 200, "PNG");
}

QByteArray jpegLogo() {
    return encoded(1000, 100, "JPG");
}

// Carries an ampersand, angle brackets and both kinds of quote, so each place that writes it into
// XML has to escape it.
QString companyName() {
    return QStringLiteral(R"(Smith & Sons <Builders> "Ltd" 'North')");
}

QString descriptionWritten() {
    return QStringLiteral("Drainage run\nto manhole ") + QChar(0) + QStringLiteral("MH3\v (100% \"agreed\")");
}

QString descriptionRead() {
    return QStringLiteral("Drainage run\nto manhole MH3 (100% \"agreed\")");
}

// The order matters to cvrBook: index 0 is the summary, index 1 the detail sheet that the summary
// formulas name, and the rest are filled in a loop.
QStringList cvrSheetNames() {
    return {QStringLiteral("Summary"), QStringLiteral("Detail & Costs"), QStringLiteral("Ledger <2024>"), QStringLiteral(R"(Checks "Q1")"),
            QStringLiteral("Labour"), QStringLiteral("Procurement"), QStringLiteral("Notes")};
}

QByteArray statementBook(const Clock& clock) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QStringList rows;
    QStringList merges;
    // Appends one finished row. The row number comes from the caller, not from a counter, so rows
    // 3, 4 and 6 are simply left out.
    const auto addRow = [&rows](int r, const QStringList& cells, std::optional<double> height = std::nullopt) {
        rows << rowXml(r, cells, height);
    };
    // Column O holds identifiers rather than visible content. The merge of C1:N1 stops just before
    // it, and the column list further down hides it.
    addRow(1, {textCell(a("A"), 1, {}, 1), textCell(a("C"), 1, companyName(), 1), textCell(a("O"), 1, QStringLiteral("project-1"), 0)}, 29);
    merges << QStringLiteral("A1:B1") << QStringLiteral("C1:N1");
    addRow(2, {textCell(a("A"), 2, {}, 2), textCell(a("C"), 2, QStringLiteral("COMMERCIAL FINANCIAL STATEMENT"), 2),
               textCell(a("O"), 2, QStringLiteral("statement-9"), 0)},
           23);
    addRow(5, {textCell(a("A"), 5, QStringLiteral("Original contract sum net excl. VAT"), 8), numberCell(a("I"), 5, 120000, 5)}, 24);
    merges << QStringLiteral("A5:H5");
    addRow(7, {textCell(a("A"), 7, QStringLiteral("PROVISIONAL SUMS"), 3)}, 24);
    merges << QStringLiteral("A7:N7");
    QStringList header;
    const QStringList headings{QStringLiteral("Item"), QStringLiteral("Description"), QStringLiteral("B/Q Ref"), QStringLiteral("Qty"),
                               QStringLiteral("Unit"), QStringLiteral("Rate"), QStringLiteral("Omit"), QStringLiteral("Add"),
                               QStringLiteral("Status"), QStringLiteral("Net movement"), QStringLiteral("Contractor comments"),
                               QStringLiteral("Client approval status"), QStringLiteral("Client response date"), QStringLiteral("Client comments")};
    // Column numbers start at 1 while the list index starts at 0, so the 14 headings take columns
    // 1 to 14 and leave O without one.
    for (int c = 0; c < headings.size(); ++c) {
        header << textCell(columnName(c + 1), 8, headings[c], 4);
    }
    addRow(8, header, 28);
    // One provisional sum. The net movement is add minus omit, and the rate is an integer beside
    // double amounts, so numberCell gets both kinds.
    struct Line {
        QString item, description, status, date;
        double quantity;
        qint64 rate;
        double omit, add;
    };
    // One line is approved with a date-like text and the other is pending with a text that is no
    // date. That gives the status sums below something to leave out and dateTextCell both kinds of
    // input.
    const Line lines[] = {
        {QStringLiteral("PS1"), descriptionWritten(), QStringLiteral("Approved"), QStringLiteral("5/3/24"), 2.5, 1200, 250.25, 1500.0},
        {QStringLiteral("PS2"), QStringLiteral("Kerbs <type B> & edging"), QStringLiteral("Pending"), QStringLiteral("not yet"), 1.0, 80, 0.0, 320.5},
    };
    // The lines fill rows 9 and 10, directly under the headings. The total on row 11, the SUM
    // ranges and the L and M ranges below are fixed to these two rows, so a third line would
    // collide with the total.
    int r = 9;
    for (const Line& line : lines) {
        // The cached net movement is worked out from the same numbers the formula reads: row 9
        // gives 1500 - 250.25 = 1249.75 and row 10 gives 320.5 - 0 = 320.5.
        addRow(r,
               {textCell(a("A"), r, line.item, 7), textCell(a("B"), r, line.description, 14), numberCell(a("D"), r, line.quantity, 13),
                numberCell(a("F"), r, line.rate, 5), numberCell(a("G"), r, line.omit, 5), numberCell(a("H"), r, line.add, 5),
                formulaCell(a("J"), r, QStringLiteral("H%1-G%1").arg(r), line.add - line.omit, 6), textCell(a("L"), r, line.status, 18),
                dateTextCell(a("M"), r, line.date, 12), textCell(a("O"), r, QStringLiteral("line-%1").arg(r), 0)},
               32);
        ++r;
    }
    // The cached totals follow from the two lines: omit 250.25 + 0, add 1500 + 320.5 = 1820.5, and
    // net 1249.75 + 320.5 = 1570.25.
    addRow(11, {textCell(a("A"), 11, QStringLiteral("PROVISIONAL SUMS TOTAL"), 8),
                formulaCell(a("G"), 11, QStringLiteral("SUM(G9:G10)"), 250.25, 9), formulaCell(a("H"), 11, QStringLiteral("SUM(H9:H10)"), 1820.5, 9),
                formulaCell(a("J"), 11, QStringLiteral("SUM(J9:J10)"), 1570.25, 9)},
           23);
    merges << QStringLiteral("A11:F11");
    // A row without cells, unlike the skipped numbers, is still passed to rowXml.
    addRow(12, {});
    // The wildcards match a status anywhere in the text. Row 9 alone matches "Approved" and
    // neither row matches "Agreed", so the cached sum is 1249.75 + 0.
    addRow(13, {textCell(a("A"), 13, QStringLiteral("Approved movement"), 8),
                formulaCell(a("I"), 13, QStringLiteral(R"(SUMIF(L9:L10,"*Approved*",J9:J10)+SUMIF(L9:L10,"*Agreed*",J9:J10))"), 1249.75, 9)},
           22);
    addRow(14, {textCell(a("A"), 14, QStringLiteral("Approved lines"), 8), formulaCell(a("I"), 14, QStringLiteral(R"(COUNTIF(L9:L10,"Approved"))"), 1, 9)},
           22);
    // Both the input J15 and the cached result of the formula that doubles it are NaN, which puts
    // a figure that is not known through formulaCell and numberCell.
    addRow(15, {textCell(a("A"), 15, QStringLiteral("Unknown figure"), 8), formulaCell(a("I"), 15, QStringLiteral("J15*2"), nan, 9),
                numberCell(a("J"), 15, nan, 5)},
           22);
    addRow(16, {textCell(a("A"), 16, QStringLiteral("VAT rate"), 8), numberCell(a("I"), 16, 0.2, 11)}, 22);
    // ContractSum is the defined name set on the package below and points at I5, so the result is
    // 120000 + 1249.75 = 121249.75. Row 18 then adds the 0.2 rate from I16, giving 145499.7.
    addRow(17, {textCell(a("A"), 17, QStringLiteral("Approved final account excl. VAT"), 8),
                formulaCell(a("I"), 17, QStringLiteral("ContractSum+I13"), 121249.75, 9)},
           22);
    addRow(18, {textCell(a("A"), 18, QStringLiteral("POTENTIAL GROSS INCL. VAT"), 10),
                formulaCell(a("I"), 18, QStringLiteral("I17*(1+I16)"), 121249.75 * 1.2, 10)},
           28);
    for (int row = 13; row <= 18; ++row) {
        merges << QStringLiteral("A%1:H%1").arg(row);
    }

    Worksheet sheet;
    sheet.fitToPage = true;
    sheet.dimension = QStringLiteral("A1:O18");
    // Seven rows stay frozen and no column does, so the scrolling part starts at A8.
    sheet.pane = Pane{std::nullopt, 7, QStringLiteral("A8"), QStringLiteral("bottomLeft")};
    sheet.columns = {{1, 1, 10}, {2, 2, 38}, {3, 3, 15}, {4, 5, 11}, {6, 8, 16}, {9, 10, 17}, {11, 11, 34}, {12, 12, 22},
                     {13, 13, 18}, {14, 14, 38}, {15, 15, 2, true}};
    sheet.rows = rows;
    sheet.autoFilter = QStringLiteral("A8:N11");
    sheet.merges = merges;
    // One range string lists both status cells, separated by a space. The rule formulas name L9,
    // the first cell of that range, and the reference shifts for L10.
    ConditionalFormatting colours{QStringLiteral("L9 L10"), {}};
    int priority = 1;
    // The number beside each text picks the differential style, and priorities run upwards from 1.
    // "Approved" gets style 0 and priority 1, "Pending" style 1 and priority 2.
    for (const auto& [text, dxf] : std::vector<std::pair<QString, int>>{{QStringLiteral("Approved"), 0}, {QStringLiteral("Pending"), 1}}) {
        colours.rules.push_back({QStringLiteral("containsText"), QStringLiteral("containsText"), text, dxf, priority++,
                                 QStringLiteral(R"(NOT(ISERROR(SEARCH("%1",L9))))").arg(text)});
    }
    sheet.conditionalFormats = {colours};
    // These entries are filled by position, so their values must follow the member order of the
    // validation type. The list formula keeps its own double quotes because a literal list of
    // choices is written as a quoted string, and the date rule takes its two bounds as numbers.
    sheet.dataValidations = {
        {QStringLiteral("list"), {}, true, false, true, {}, QStringLiteral("Choose a listed status"), QStringLiteral("Select a status from the dropdown."),
         {}, {}, QStringLiteral("L9 L10"), QStringLiteral(R"("Pending,Approved,Disputed,Rejected,Needs clarification,Breakdown requested")"), {}},
        {QStringLiteral("date"), QStringLiteral("between"), true, true, true, QStringLiteral("stop"), QStringLiteral("Invalid response date"),
         QStringLiteral("Enter a valid date in DD/MM/YYYY format."), QStringLiteral("Client response date"), QStringLiteral("Enter the date as DD/MM/YYYY."),
         QStringLiteral("M9 M10"), QStringLiteral("1"), QStringLiteral("2958465")},
    };
    sheet.margins = PageMargins{0.3, 0.3, 0.5, 0.5, 0.2, 0.2};
    sheet.drawingRelationshipId = QStringLiteral("rId1");

    // The sheet name given here must match the one in the ContractSum reference, or the formula in
    // I17 loses its target. The logo and its placement both come from pngLogo(), so the picture
    // and its fitted size agree.
    WorkbookPackage package;
    package.title = QStringLiteral("Riverside \"Phase 2\" — Stage <A> & B Commercial Financial Statement");
    package.sheets = {{QStringLiteral("Financial Statement"), worksheetXml(sheet, XmlLayout::Indented)}};
    package.stylesXml = stylesheetXml(statementStylesheet(), XmlLayout::Indented);
    package.logo = Logo::from(pngLogo());
    package.drawingXml = drawingXml(fitLogo(pngLogo(), LogoFit::statement()), XmlLayout::Indented);
    package.definedNames = {{QStringLiteral("ContractSum"), QStringLiteral("'Financial Statement'!$I$5")}};
    package.layout = PackageLayout::Indented;
    return buildWorkbook(package, clock);
}

QByteArray cvrBook(const Clock& clock) {
    const QStringList names = cvrSheetNames();
    std::vector<Sheet> sheets;

    // The last argument freezes four rows, which are the title, the subtitle, a blank row and the
    // section band. Rows must be added in order, because Sheet counts them itself while the cell
    // references here are typed in.
    Sheet summary(names[0], {24.0, 16.0, 16.0, 16.0, 12.0, 12.0, 12.0, 12.0, 12.0, 12.0, 14.0, 14.0}, 4);
    summary.row({textCell(a("A"), 1, companyName(), 1)}, 30);
    summary.merge(QStringLiteral("A1:L1"));
    summary.row({textCell(a("A"), 2, QStringLiteral("COST VALUE RECONCILIATION"), 2)}, 24);
    summary.merge(QStringLiteral("A2:L2"));
    summary.row({});
    summary.section(QStringLiteral("HEADLINES"), 12);
    // The cached values repeat the totals in row 7 of the detail sheet. The margin is (2650.75 -
    // 1900.5) / 2650.75, about 0.283, and the IF keeps a zero value from dividing by zero.
    summary.row({textCell(a("A"), 5, QStringLiteral("Value to date"), 19), formulaCell(a("B"), 5, QStringLiteral("'Detail & Costs'!C7"), 2650.75, 20),
                 formulaCell(a("C"), 5, QStringLiteral("'Detail & Costs'!D7"), 1900.5, 20),
                 formulaCell(a("D"), 5, QStringLiteral("IF(B5=0,0,(B5-C5)/B5)"), (2650.75 - 1900.5) / 2650.75, 21)});
    summary.row({textCell(a("A"), 6, QStringLiteral("Position"), 16),
                 formulaTextCell(a("B"), 6, QStringLiteral(R"(IF(B5>=C5,"Profit","Loss"))"), QStringLiteral("Profit"))});
    summary.row({textCell(a("A"), 7, QStringLiteral("Valuation date"), 16), dateCell(a("B"), 7, QDate(2024, 1, 1))});
    summary.row({}, 6);
    summary.setFooter(companyName() + QStringLiteral(" — CVR"));
    // The vector takes a copy, so the sheet must be finished, footer included, before this call.
    sheets.push_back(summary);

    // Freezes three rows and also the first column, so item names stay in view when scrolling
    // sideways.
    Sheet detail(names[1], {28.0, 12.0, 14.0, 14.0}, 3, 1);
    detail.section(QStringLiteral("DETAIL & COSTS"), 4);
    detail.row({textCell(a("A"), 2, QStringLiteral("Item"), 4), textCell(a("B"), 2, QStringLiteral("Qty"), 4), textCell(a("C"), 2, QStringLiteral("Value"), 4),
                textCell(a("D"), 2, QStringLiteral("Cost"), 4)},
               28);
    detail.row({});
    const struct {
        const char* item;
        qint64 quantity;
        double value;
        double cost;
    } items[] = {{"Groundworks", 3, 1200.25, 900.0}, {"Brickwork <internal>", 12, 1000.0, 700.5}, {"Roofing & \"felt\"", 1, 450.5, 300.0}};
    // The band, the headings and a blank row take rows 1 to 3, so the items run from 4 to 6 and
    // the total lands on row 7.
    int r = 4;
    for (const auto& item : items) {
        detail.row({textCell(a("A"), r, QString::fromUtf8(item.item), 7), numberCell(a("B"), r, item.quantity, 8),
                    numberCell(a("C"), r, item.value, 5), numberCell(a("D"), r, item.cost, 9)});
        ++r;
    }
    // The cached totals are 1200.25 + 1000 + 450.5 = 2650.75 and 900 + 700.5 + 300 = 1900.5. The
    // summary formulas read these two cells, so the same figures appear there.
    detail.row({textCell(a("A"), 7, QStringLiteral("TOTAL"), 10), formulaCell(a("C"), 7, QStringLiteral("SUM(C4:C6)"), 2650.75, 11),
                formulaCell(a("D"), 7, QStringLiteral("SUM(D4:D6)"), 1900.5, 11)},
               23);
    // The filter ends at row 6, which keeps the total out of the filtered rows.
    detail.setAutoFilter(QStringLiteral("A2:D6"));
    detail.setFooter(QStringLiteral("Detail"));
    sheets.push_back(detail);

    // The remaining five sheets differ by their index, so mixed-up sheets show. For n = 2 the
    // cells are 20 and 1.0 with product 20; for n = 6 they are 60 and 3.0 with product 180. Each
    // product is above zero, which the cached "OK" relies on.
    for (int n = 2; n < names.size(); ++n) {
        Sheet sheet(names[n], {30.0, 14.0, 14.0});
        sheet.section(names[n].toUpper(), 3);
        sheet.row({textCell(a("A"), 2, QStringLiteral("Entries"), 16), numberCell(a("B"), 2, n * 10, 8), numberCell(a("C"), 2, n * 0.5, 8)});
        sheet.row({}, 6);
        sheet.row({textCell(a("A"), 4, QStringLiteral("Check"), 16), formulaCell(a("B"), 4, QStringLiteral("B2*C2"), n * 10 * (n * 0.5), 6),
                   formulaTextCell(a("C"), 4, QStringLiteral(R"(IF(B4>0,"OK","Check"))"), QStringLiteral("OK"))});
        sheet.setFooter(names[n]);
        sheets.push_back(sheet);
    }

    WorkbookPackage package;
    package.title = QStringLiteral("Riverside \"Phase 2\" — Stage <A> & B CVR");
    // Passing true for the first sheet alone gives it the drawing element, so the logo appears on
    // the summary and nowhere else.
    for (size_t i = 0; i < sheets.size(); ++i) {
        package.sheets.push_back({sheets[i].name(), sheets[i].xml(i == 0)});
    }
    package.stylesXml = stylesheetXml(cvrStylesheet(), XmlLayout::Compact);
    package.logo = Logo::from(jpegLogo());
    package.drawingXml = drawingXml(fitLogo(jpegLogo(), LogoFit::cvr()), XmlLayout::Compact);
    package.calculation.calcModeAuto = true;
    package.calculation.calcOnSave = true;
    package.listSheetsInAppProperties = true;
    package.layout = PackageLayout::Compact;
    return buildWorkbook(package, clock);
}

} // namespace corvane::xlsx::samples
