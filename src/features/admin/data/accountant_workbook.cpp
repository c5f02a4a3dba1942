/*
 * Builds an Excel workbook by writing the XML of each part as text and packing the parts into a
 * zip. buildAccountingWorkbook numbers the sheets from 1, and that number links the part name, the
 * relationship id and the content type, which must agree for the file to open. worksheetXml writes
 * five head rows and then the data through dataCell, whose style numbers are positions in the
 * shared stylesheet. The logo belongs to the first sheet alone and is tied to it by fixed ids.
 */
#include "features/admin/data/accountant_workbook.h"

#include "core/xlsx/cell.h"
#include "core/xlsx/stylesheet.h"
#include "core/xlsx/xml_text.h"
#include "core/zip/zip_writer.h"
#include "features/admin/domain/admin_accounting_report.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace corvane::admin {
namespace {

using xlsx::Alignment;
using xlsx::CellFormat;

constexpr char kMainNamespace[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr char kRelationshipsNamespace[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr char kPackageRelationships[] = "http://schemas.openxmlformats.org/package/2006/relationships";
// The company or logo row, the sheet title, the period, the note and the column headers.
// worksheetXml repeats the number as plain text in the frozen pane (5 and A6) and in the filter
// range (A5), so these have to change together.
constexpr int kHeadRows = 5;

// The values are positions in the cellFormats list of accountantStylesheet. Moving or inserting an
// entry in one without the other gives cells the wrong look without any error.
enum Style { kText = 0, kHead = 1, kMoney = 2, kRed = 3, kAmber = 4, kGreen = 5, kDate = 6, kCount = 7 };

const xlsx::Stylesheet& accountantStylesheet() {
    static const xlsx::Stylesheet stylesheet = [] {
        xlsx::Stylesheet s;
        // Numbers below 164 are reserved for built-in formats, so the date format has one above
        // that. The date entry in cellFormats refers to it by the same number.
        s.numberFormats = {{165, QStringLiteral("dd mmm yyyy")}};
        s.fonts = {{QStringLiteral("Arial"), 11, false, 0xFF11162E, std::nullopt},
                   {QStringLiteral("Arial"), 11, true, 0xFFFFFFFF, std::nullopt}};
        // Spreadsheet programs keep the first two fills for themselves as none and gray125, so the
        // report's own colours start at index 2: the header colour, then red, amber and green at
        // 3, 4 and 5.
        s.fills = {{QStringLiteral("none")},
                   {QStringLiteral("gray125")},
                   {QStringLiteral("solid"), 0xFF6255FF},
                   {QStringLiteral("solid"), 0xFFFFDADD},
                   {QStringLiteral("solid"), 0xFFFFF0BE},
                   {QStringLiteral("solid"), 0xFFD5F6E3}};
        // Cell formats refer to borders by index, so the list holds one empty border instead of
        // none.
        s.borders = {xlsx::Border{}};
        const Alignment leftIndented{QStringLiteral("left"), QStringLiteral("center"), false, 1};
        const Alignment rightIndented{QStringLiteral("right"), QStringLiteral("center"), false, 1};
        const Alignment centred{QStringLiteral("center"), QStringLiteral("center"), false, 0};
        auto format = [](int numFmt, int font, int fill, Alignment alignment, bool applyNumber,
                         bool applyFill) {
            CellFormat f;
            f.numFmtId = numFmt;
            f.fontId = font;
            f.fillId = fill;
            f.alignment = alignment;
            f.applyNumberFormat = applyNumber;
            f.applyFill = applyFill;
            f.applyAlignment = true;
            return f;
        };
        Alignment textAlignment = leftIndented;
        textAlignment.wrapText = true;
        const Alignment headAlignment{QString(), QStringLiteral("center"), true, 0};
        // In the order of the Style enum. The first three arguments are the number format, the
        // font and the fill. Number format 4 is the built-in one with thousands separators and two
        // decimals, so money needs no entry of its own above.
        s.cellFormats = {
            format(0, 0, 0, textAlignment, false, false), format(0, 1, 2, headAlignment, false, true),
            format(4, 0, 0, rightIndented, true, false),  format(0, 0, 3, centred, false, true),
            format(0, 0, 4, centred, false, true),        format(0, 0, 5, centred, false, true),
            format(165, 0, 0, leftIndented, true, false), format(3, 0, 0, rightIndented, false, false)};
        return s;
    }();
    return stylesheet;
}

// The workbook's parts carry no declaration but the content types.
QString withoutDeclaration(const QString& part) {
    // Asks for the declaration in the same compact layout that the stylesheet is written in, since
    // the prefix only matches when both agree. A part that starts otherwise is returned unchanged.
    const QString declaration = xlsx::xmlDeclaration(xlsx::XmlLayout::Compact);
    return part.startsWith(declaration) ? part.mid(declaration.size()) : part;
}

// Only under these headers is a text turned into a real date. The same text under another header
// stays text, so a new date column has to be added here.
const QSet<QString>& dateHeaders() {
    static const QSet<QString> headers = {
        QStringLiteral("Issued"),       QStringLiteral("Paid"),
        QStringLiteral("Date"),         QStringLiteral("Due"),
        QStringLiteral("Due date"),     QStringLiteral("Invoice date"),
        QStringLiteral("Payment date"), QStringLiteral("Accountant reviewed date"),
        QStringLiteral("Paid date"),    QStringLiteral("Created"),
        QStringLiteral("Available"),    QStringLiteral("Expected arrival")};
    return headers;
}

// A date written exactly yyyy-MM-dd that is a real day.
std::optional<QDate> exactDate(const AccountingCell& cell) {
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const auto* text = std::get_if<QString>(&cell);
    if (!text || !form.match(*text).hasMatch()) {
        return std::nullopt;
    }
    // The pattern checks only the shape, so 2024-02-30 gets this far and is turned away here as no
    // real day.
    const QDate date = QDate::fromString(*text, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

QString dataCell(const QString& reference, int row, const QString& header, const AccountingCell& cell) {
    // Comes before the text case because dates arrive as texts. A cell under a date header that
    // holds something else falls through and is written by its own type.
    if (dateHeaders().contains(header)) {
        if (const std::optional<QDate> date = exactDate(cell)) {
            // Stored as a day number with a date format, so the column sorts and filters by day
            // and not by spelling.
            return xlsx::numberCell(reference, row, xlsx::serialDay(*date), kDate);
        }
    }
    if (const auto* text = std::get_if<QString>(&cell)) {
        // The fill follows the exact word in whatever column it stands, as in the PDF.
        const int style = *text == QLatin1String("Red")     ? kRed
                          : *text == QLatin1String("Amber") ? kAmber
                          : *text == QLatin1String("Green") ? kGreen
                                                            : kText;
        return xlsx::textCell(reference, row, textOf(cell), style);
    }
    if (const auto* pounds = std::get_if<AccountingPounds>(&cell)) {
        // Pence become pounds for the sheet: 123456 is written as 1234.56 and shown as 1,234.56.
        return xlsx::numberCell(reference, row, double(pounds->pence) / 100.0, kMoney);
    }
    if (const std::optional<double> decimal = cellDecimal(cell)) {
        return xlsx::numberCell(reference, row, *decimal, kMoney);
    }
    if (const std::optional<qint64> count = cellInteger(cell)) {
        return xlsx::numberCell(reference, row, *count, kCount);
    }
    // A cell of none of the kinds above is written as the text that textOf gives, so each column
    // still gets a cell.
    return xlsx::textCell(reference, row, textOf(cell), kText);
}

QString oneDecimal(double value) {
    // QString::number ignores the user's locale, so the decimal sign is a point as the XML
    // requires: 53 becomes 53.0.
    return QString::number(value, 'f', 1);
}

QString worksheetXml(const AdminAccountingReport& report, const AccountingSheet& sheet, int number,
                     const QString& generatedAt) {
    // The file format fixes the order of the elements inside a worksheet, from sheetPr through
    // cols, sheetData, autoFilter and mergeCells to drawing. Excel may report the file as damaged
    // when blocks below are swapped.
    const int columns = int(sheet.headers.size());
    QStringList letters;
    for (int c = 1; c <= columns; ++c) {
        letters.append(xlsx::columnName(c));
    }
    QString out;
    // A rough guess of 96 characters per cell that only spares reallocations; a longer text still
    // fits.
    out.reserve(4096 + sheet.rows.size() * columns * 96);
    out += QStringLiteral(R"(<worksheet xmlns="%1" xmlns:r="%2">)")
               .arg(QLatin1String(kMainNamespace), QLatin1String(kRelationshipsNamespace));
    // Spreadsheet programs honour the page setup's one-page width only with this switch on.
    out += QStringLiteral(R"(<sheetPr><pageSetUpPr fitToPage="1"/></sheetPr>)");
    // Freezes the five head rows, so the headers stay in sight while the data scrolls from row 6
    // on.
    out += QStringLiteral(
        R"(<sheetViews><sheetView workbookViewId="0" showGridLines="0">)"
        R"(<pane ySplit="5" topLeftCell="A6" activePane="bottomLeft" state="frozen"/></sheetView></sheetViews>)");
    out += QStringLiteral(R"(<sheetFormatPr defaultRowHeight="20"/><cols>)");
    for (int c = 0; c < columns; ++c) {
        // The first value fills both min and max, so each element sets the width of a single
        // column, counted from 1.
        out += QStringLiteral(R"(<col min="%1" max="%1" width="%2" customWidth="1"/>)")
                   .arg(c + 1)
                   .arg(oneDecimal(accountingColumnWidth(sheet, c)));
    }
    out += QStringLiteral("</cols><sheetData>");

    QStringList first;
    for (int c = 0; c < columns; ++c) {
        // The first sheet leaves this text out because the logo lies over the row there. The other
        // cells are written empty to carry the header colour across all columns.
        const QString text = c == 0 && number > 1 ? QStringLiteral("Corvane Technologies Ltd") : QString();
        first.append(xlsx::textCell(letters[c], 1, text, kHead));
    }
    out += xlsx::rowXml(1, first, 36);
    const QString qa = report.qaFixture ? QStringLiteral("QA ONLY - FICTIONAL FIGURES - ") : QString();
    // Rows 2 to 4 hold a single cell in column A, and the merged ranges further down spread it
    // over the columns beside it.
    out += xlsx::rowXml(
        2, {xlsx::textCell(QStringLiteral("A"), 2, qa + QStringLiteral("CORVANE - ") + sheet.title, kHead)},
        28);
    out += xlsx::rowXml(
        3,
        {xlsx::textCell(QStringLiteral("A"), 3,
                        QStringLiteral("Period: ") + report.from + QStringLiteral(" to ") + report.to +
                            QStringLiteral(" inclusive | Live Stripe | Generated ") + generatedAt,
                        kText)},
        30);
    out += xlsx::rowXml(
        4,
        {xlsx::textCell(
            QStringLiteral("A"), 4,
            QStringLiteral(
                "GBP summary only. Review Summary notes for accounting basis and other currencies."),
            kText)},
        30);
    QStringList headers;
    for (int c = 0; c < columns; ++c) {
        headers.append(xlsx::textCell(letters[c], kHeadRows, sheet.headers[c], kHead));
    }
    out += xlsx::rowXml(kHeadRows, headers, 32);

    QStringList cells;
    for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
        const QList<AccountingCell>& row = sheet.rows[r];
        // The first data row, with r at 0, is row 6.
        const int rowNumber = int(r) + kHeadRows + 1;
        cells.clear();
        for (int c = 0; c < columns; ++c) {
            // A row shorter than the headers is filled up with blank cells, and cells beyond the
            // last header are left out.
            cells.append(dataCell(letters[c], rowNumber, sheet.headers[c],
                                  c < row.size() ? row[c] : AccountingCell()));
        }
        out += xlsx::rowXml(rowNumber, cells, accountingRowHeight(sheet, row),
                            xlsx::RowHeightDigits::OneDecimal);
    }
    out += QStringLiteral("</sheetData>");
    const QString last = letters.isEmpty() ? QStringLiteral("A") : letters.back();
    // The filter runs from the header row to the last data row. Ten rows in twelve columns give
    // A5:L15, and a sheet without rows gives just the header row.
    out += QStringLiteral(R"(<autoFilter ref="A5:%1%2"/>)")
               .arg(last, QString::number(sheet.rows.size() + kHeadRows));
    // The head texts span eight columns at most, so a sheet of twelve merges A to H and one of two
    // merges A and B.
    const QString mergeEnd = xlsx::columnName(std::min(columns, 8));
    out += QStringLiteral(R"(<mergeCells count="4">)");
    for (int r = 1; r <= 4; ++r) {
        out += QStringLiteral(R"(<mergeCell ref="A%1:%2%1"/>)").arg(QString::number(r), mergeEnd);
    }
    out += QStringLiteral("</mergeCells>");
    // A fitToHeight of 0 sets no limit on the pages downwards, so only the width is squeezed onto
    // one page.
    out += QStringLiteral(
        R"(<pageMargins left="0.3" right="0.3" top="0.5" bottom="0.5" header="0.2" footer="0.2"/>)"
        R"(<pageSetup orientation="landscape" fitToWidth="1" fitToHeight="0"/>)");
    // The id must be the one in the relationships of sheet1.xml, which buildAccountingWorkbook
    // writes. Other sheets have no such part, so a drawing element there would point to nothing.
    if (number == 1) {
        out += QStringLiteral(R"(<drawing r:id="rIdLogo"/>)");
    }
    out += QStringLiteral("</worksheet>");
    return out;
}

// Each part needs a content type. The defaults go by file extension, and the overrides name the
// XML parts that are more than plain XML, so a new kind of part needs its own line here.
QString contentTypesXml(int sheets) {
    QString out = QStringLiteral(
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Default Extension="png" ContentType="image/png"/>)"
        R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
        R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
        R"(<Override PartName="/xl/drawings/drawing1.xml" ContentType="application/vnd.openxmlformats-officedocument.drawing+xml"/>)");
    for (int n = 1; n <= sheets; ++n) {
        out +=
            QStringLiteral(
                R"(<Override PartName="/xl/worksheets/sheet%1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)")
                .arg(n);
    }
    return out + QStringLiteral("</Types>");
}

QString relationshipsXml(const QString& relationships) {
    return QStringLiteral(R"(<Relationships xmlns="%1">)").arg(QLatin1String(kPackageRelationships)) +
           relationships + QStringLiteral("</Relationships>");
}

// The target is read relative to the folder of the part that owns the relationship, which is why
// the workbook names worksheets/ directly while a sheet has to go up with ../ first.
QString relationship(const QString& id, const QString& type, const QString& target) {
    return QStringLiteral(
               R"(<Relationship Id="%1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/%2" Target="%3"/>)")
        .arg(id, type, target);
}

// Sizes are in EMU, 914400 to the inch, so the logo is about 2.4 by 0.34 inches. With its offset
// it takes 350800 of the 457200 units in the 36 point first row. The size is fixed and the picture
// is stretched to fill it, so a logo of other proportions needs new numbers. The rId1 is resolved
// by the drawing's own relationships part.
QString logoDrawingXml() {
    return QStringLiteral(
        R"(<xdr:wsDr xmlns:xdr="http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing" xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">)"
        R"(<xdr:oneCellAnchor><xdr:from><xdr:col>0</xdr:col><xdr:colOff>40000</xdr:colOff><xdr:row>0</xdr:row><xdr:rowOff>40000</xdr:rowOff></xdr:from>)"
        R"(<xdr:ext cx="2200000" cy="310800"/>)"
        R"(<xdr:pic><xdr:nvPicPr><xdr:cNvPr id="1" name="Corvane logo"/><xdr:cNvPicPr><a:picLocks noChangeAspect="1"/></xdr:cNvPicPr></xdr:nvPicPr>)"
        R"(<xdr:blipFill><a:blip xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" r:embed="rId1"/><a:stretch><a:fillRect/></a:stretch></xdr:blipFill>)"
        R"(<xdr:spPr><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></xdr:spPr></xdr:pic>)"
        R"(<xdr:clientData/></xdr:oneCellAnchor></xdr:wsDr>)");
}

} // namespace

double accountingColumnWidth(const AccountingSheet& sheet, qsizetype column) {
    if (sheet.title == QLatin1String("Summary")) {
        return column == 0 ? 53 : 70;
    }
    // A column past the last header counts as one without a name and gets the general width at the
    // end.
    const QString header = column < sheet.headers.size() ? sheet.headers[column] : QString();
    if (header == QLatin1String("RAG")) {
        return 10;
    }
    if (header == QLatin1String("Customer") || header == QLatin1String("Reason") ||
        header == QLatin1String("Failure detail") || header == QLatin1String("Description")) {
        return 45;
    }
    if (header == QLatin1String("Email")) {
        return 38;
    }
    if (header == QLatin1String("Currency")) {
        return 11;
    }
    if (header == QLatin1String("Days overdue")) {
        return 16;
    }
    return 23;
}

double accountingRowHeight(const AccountingSheet& sheet, const QList<AccountingCell>& row) {
    const bool summary = sheet.title == QLatin1String("Summary");
    qsizetype lines = 1;
    for (qsizetype c = 0; c < row.size(); ++c) {
        const qsizetype perLine = c == 0 ? 36 : summary ? 95 : 21;
        // Guesses the wrapped lines by rounding up the length over the characters that fit a line.
        // A text of 50 characters in a third column takes 3 lines of 21, which makes the row 3 *
        // 14 + 10 = 52 high. These limits go with the widths in accountingColumnWidth, so a change
        // there may call for one here.
        lines = std::max(lines, (textOf(row[c]).size() + perLine - 1) / perLine);
    }
    return double(lines * 14 + 10);
}

QByteArray buildAccountingWorkbook(const AdminAccountingReport& report, const QByteArray& logoPng) {
    const QList<AccountingSheet> sheets = accountingSheets(report);
    const int count = int(sheets.size());
    // Worked out once, so all sheets show the same moment. The time is converted to UTC first,
    // which is what the Z added at the end states.
    const QString generatedAt =
        report.generatedAt.toUtc().toQDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
        QLatin1Char('Z');

    QString workbook = QStringLiteral(R"(<workbook xmlns="%1" xmlns:r="%2"><sheets>)")
                           .arg(QLatin1String(kMainNamespace), QLatin1String(kRelationshipsNamespace));
    QString workbookRelationships;
    for (int n = 1; n <= count; ++n) {
        // The number serves as both sheetId and relationship id, so rId2 leads to sheet2.xml. The
        // title is escaped because it stands in an attribute, and passing both values in one arg
        // call keeps a percent sign in a title from being replaced in turn.
        workbook += QStringLiteral(R"(<sheet name="%1" sheetId="%2" r:id="rId%2"/>)")
                        .arg(xlsx::escapeXml(sheets[n - 1].title), QString::number(n));
        workbookRelationships += relationship(QStringLiteral("rId%1").arg(n), QStringLiteral("worksheet"),
                                              QStringLiteral("worksheets/sheet%1.xml").arg(n));
    }
    workbook += QStringLiteral("</sheets></workbook>");
    // The workbook part does not mention this id, because programs find the styles by the
    // relationship's type. It only has to differ from the rId numbers of the sheets.
    workbookRelationships +=
        relationship(QStringLiteral("styles"), QStringLiteral("styles"), QStringLiteral("styles.xml"));

    zip::ZipWriter zip;
    zip.add(QStringLiteral("[Content_Types].xml"), contentTypesXml(count).toUtf8());
    zip.add(QStringLiteral("_rels/.rels"),
            relationshipsXml(relationship(QStringLiteral("rId1"), QStringLiteral("officeDocument"),
                                          QStringLiteral("xl/workbook.xml")))
                .toUtf8());
    zip.add(QStringLiteral("xl/workbook.xml"), workbook.toUtf8());
    zip.add(QStringLiteral("xl/_rels/workbook.xml.rels"), relationshipsXml(workbookRelationships).toUtf8());
    zip.add(
        QStringLiteral("xl/styles.xml"),
        withoutDeclaration(xlsx::stylesheetXml(accountantStylesheet(), xlsx::XmlLayout::Compact)).toUtf8());
    for (int n = 1; n <= count; ++n) {
        zip.add(QStringLiteral("xl/worksheets/sheet%1.xml").arg(n),
                worksheetXml(report, sheets[n - 1], n, generatedAt).toUtf8());
    }
    // A relationships part is tied to its owner by name, so this one belongs to sheet1.xml. From
    // there the chain runs through the drawing and its own relationships to the picture, and each
    // name must match the entry it points to.
    zip.add(QStringLiteral("xl/worksheets/_rels/sheet1.xml.rels"),
            relationshipsXml(relationship(QStringLiteral("rIdLogo"), QStringLiteral("drawing"),
                                          QStringLiteral("../drawings/drawing1.xml")))
                .toUtf8());
    zip.add(QStringLiteral("xl/drawings/drawing1.xml"), logoDrawingXml().toUtf8());
    zip.add(QStringLiteral("xl/drawings/_rels/drawing1.xml.rels"),
            relationshipsXml(relationship(QStringLiteral("rId1"), QStringLiteral("image"),
                                          QStringLiteral("../media/corvane-logo.png")))
                .toUtf8());
    // The bytes go in as they are, and the content types declare the png extension as image/png,
    // so the caller has to pass PNG data.
    zip.add(QStringLiteral("xl/media/corvane-logo.png"), logoPng);
    return zip.bytes();
}

} // namespace corvane::admin
