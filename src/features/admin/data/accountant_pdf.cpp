/*
 * Lays out an accounting report as a PDF with one section for each sheet. buildAccountantPdf
 * narrows a sheet with pdfSheet and passes it to sheetTable, which splits long rows, picks the
 * alignment from the split rows and takes the widths from pdfColumnShares. Column choice, widths
 * and notes all hang on exact sheet titles and header texts, so a title or header renamed where
 * the sheets are made falls back to the general treatment without an error.
 */
#include "features/admin/data/accountant_pdf.h"

#include "core/pdf/pdf.h"
#include "features/admin/domain/admin_accounting_report.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>

namespace corvane::admin {
namespace {

using namespace corvane::pdf;

const QColor kAccountantDark(0x11, 0x16, 0x2E);
const QColor kAccountantAccent(0x62, 0x55, 0xFF);
const QColor kAccountantRule(0xD9, 0xDD, 0xEA);
const QColor kAccountantShade(0xF1, 0xF3, 0xFA);

// Goes by the whole text of a cell and not by its column, so one of these words gets its fill
// wherever it stands. Case matters, and other texts get no fill of their own.
std::optional<QColor> ragFill(const QString& text) {
    if (text == QLatin1String("Red")) {
        return QColor(0xFF, 0xDA, 0xDD);
    }
    if (text == QLatin1String("Amber")) {
        return QColor(0xFF, 0xF0, 0xBE);
    }
    if (text == QLatin1String("Green")) {
        return QColor(0xD5, 0xF6, 0xE3);
    }
    return std::nullopt;
}

TextStyle accountantStyle(double size, bool bold = false, QColor color = kAccountantDark) {
    TextStyle style;
    style.size = size;
    style.bold = bold;
    style.color = color;
    return style;
}

NodePtr accountantText(const QString& value, TextStyle style, Qt::Alignment alignment = Qt::AlignLeft) {
    return text(value, style, TextOptions{.alignment = alignment});
}

// "#,##0.00" without a currency sign, from the pence where the cell holds them.
QString pdfCellText(const AccountingCell& cell) {
    if (const auto* pounds = std::get_if<AccountingPounds>(&cell)) {
        return accountingMoney(pounds->pence).mid(1);
    }
    if (const std::optional<double> decimal = cellDecimal(cell)) {
        // Rounds to whole pence before formatting, because a product such as 1233.9999999 would
        // otherwise be cut to 1233 instead of becoming 1234.
        return accountingMoney(std::llround(*decimal * 100)).mid(1);
    }
    return textOf(cell);
}

// Relative weights by header text, built on the first call and shared after that. Returning a
// reference matters, since pdfColumnShares compares an iterator from one call with the end from
// another.
const std::map<QString, double>& columnShares() {
    static const std::map<QString, double> shares = {{QStringLiteral("RAG"), 0.8},
                                                     {QStringLiteral("Customer"), 3.8},
                                                     {QStringLiteral("Supplier"), 2.5},
                                                     {QStringLiteral("Invoice"), 1.5},
                                                     {QStringLiteral("Reference"), 1.6},
                                                     {QStringLiteral("Currency"), 1.0},
                                                     {QStringLiteral("Due date"), 1.6},
                                                     {QStringLiteral("Invoice date"), 1.6},
                                                     {QStringLiteral("Payment date"), 1.6},
                                                     {QStringLiteral("Date"), 1.6},
                                                     {QStringLiteral("Issued"), 1.6},
                                                     {QStringLiteral("Description"), 3.0},
                                                     {QStringLiteral("Notes"), 4.0},
                                                     {QStringLiteral("Reason"), 3.0},
                                                     {QStringLiteral("Basis / assumptions"), 4.0},
                                                     {QStringLiteral("Receipt filename"), 2.2},
                                                     {QStringLiteral("Pot"), 2.2},
                                                     {QStringLiteral("Scope"), 1.2}};
    return shares;
}

NodePtr pageHeader(const QImage& logo, const QString& heading, const QString& period) {
    BoxStyle logoBox;
    logoBox.fill = kAccountantDark;
    logoBox.padding = QMarginsF(10, 10, 10, 10);
    logoBox.width = 170;
    // The height of 40 less the padding of 10 above and below leaves 20, the same figure that is
    // given to the logo image below.
    logoBox.height = 40;
    logoBox.alignment = Qt::AlignCenter;
    NodePtr titles = column({accountantText(heading, accountantStyle(15, true), Qt::AlignRight),
                             accountantText(period, accountantStyle(10), Qt::AlignRight)});
    BoxStyle rule;
    rule.fill = kAccountantAccent;
    rule.height = 2;
    return column(
        {row({RowItem{box(image(logo, ImageFit::Contain, std::nullopt, 20.0), logoBox), Sizing::fixed(170)},
              RowItem{titles, Sizing::flex()}},
             12, CrossAlignment::Start),
         spacer(10), box(nullptr, rule)});
}

// Takes the page number and count from PageInfo, so it has to be called anew for each page. The
// page text keeps its natural width and the confidential line takes the rest.
NodePtr pageFooter(const QString& generated, const PageInfo& page) {
    const TextStyle style = accountantStyle(7);
    return row(
        {RowItem{accountantText(QStringLiteral("CONFIDENTIAL - Corvane Technologies Ltd | Generated ") +
                                    generated,
                                style),
                 Sizing::flex()},
         RowItem{accountantText(QStringLiteral("Page %1 of %2").arg(page.pageNumber).arg(page.pageCount),
                                style, Qt::AlignRight),
                 Sizing::intrinsic()}},
        12);
}

NodePtr sheetTable(const AccountingSheet& sheet) {
    QList<QList<AccountingCell>> rows;
    for (const auto& sheetRow : sheet.rows) {
        // Splitting comes before everything else here, so the alignment and the body both work on
        // the printed rows and not on the sheet's own.
        rows.append(pdfRows(sheetRow));
    }
    const qsizetype columns = sheet.headers.size();
    // The later pieces of a split row hold only texts and blanks, so splitting a row does not
    // change which columns count as numeric.
    const std::vector<bool> right = pdfRightAlignedColumns(rows, columns);
    TableRow header;
    for (qsizetype c = 0; c < columns; ++c) {
        // A header stands to the right above a column with numbers and is centred above the
        // others, although the texts below it are set left.
        header.cells.push_back(accountantText(sheet.headers[c], accountantStyle(8, true, Qt::white),
                                              right[size_t(c)] ? Qt::AlignRight : Qt::AlignHCenter));
    }
    std::vector<TableRow> body;
    body.reserve(size_t(rows.size()));
    const TextStyle cellStyle = accountantStyle(8);
    for (const auto& cells : rows) {
        TableRow line;
        line.cells.reserve(size_t(columns));
        for (qsizetype c = 0; c < columns; ++c) {
            // A row shorter than the header is filled up with blank cells, so each line has one
            // cell per column. Cells beyond the last header are not printed.
            const AccountingCell cell = c < cells.size() ? cells[c] : AccountingCell();
            const QString value = c < cells.size() ? pdfCellText(cell) : QString();
            line.cells.push_back(accountantText(value, cellStyle, pdfCellAlignment(cell, right[size_t(c)])));
            // Fills are matched to cells by position, so one entry is added for each cell even
            // when it has no fill.
            line.cellFills.push_back(ragFill(value));
        }
        body.push_back(std::move(line));
    }
    TableStyle style;
    style.cellPadding = QMarginsF(5, 5, 5, 5);
    style.border = kAccountantRule;
    style.borderWidth = 0.4;
    style.headerFill = kAccountantDark;
    style.alternateFill = kAccountantShade;
    style.repeatHeader = true;
    std::vector<Sizing> sizing;
    // The table gets one width per share, so the number of shares has to equal the number of
    // headers.
    for (const double share : pdfColumnShares(sheet)) {
        sizing.push_back(Sizing::flex(share));
    }
    return table(std::move(sizing), std::move(header), std::move(body), style);
}

} // namespace

QList<QList<AccountingCell>> pdfRows(const QList<AccountingCell>& row) {
    qsizetype pieces = 1;
    for (const AccountingCell& cell : row) {
        if (const auto* words = std::get_if<QString>(&cell)) {
            // Rounds up to whole pieces: 500 characters need one, 501 need two and 1200 need
            // three. An empty text gives 0 here, and the maximum keeps the count at 1 so the row
            // is still printed.
            pieces = std::max(pieces, (words->size() + kPdfTextPiece - 1) / kPdfTextPiece);
        }
    }
    QList<QList<AccountingCell>> rows;
    rows.reserve(pieces);
    for (qsizetype piece = 0; piece < pieces; ++piece) {
        QList<AccountingCell> cells;
        cells.reserve(row.size());
        for (qsizetype c = 0; c < row.size(); ++c) {
            const auto* words = std::get_if<QString>(&row[c]);
            if (words && words->size() > kPdfTextPiece) {
                // The minimum holds the start inside the text when another cell needs more pieces.
                // Beside a text of 1200 characters, one of 600 starts its third piece at 600
                // instead of 1000 and so comes out empty.
                cells.append(words->mid(std::min(words->size(), piece * kPdfTextPiece), kPdfTextPiece));
            } else if (piece == 0) {
                cells.append(row[c]);
            } else if (words && c < 2) {
                // Repeating the short texts of the first two columns shows which record a
                // continued row belongs to.
                cells.append(*words + QStringLiteral(" (continued)"));
            } else {
                // Numbers are left blank on later pieces, so an amount is printed once and does
                // not look like a second entry.
                cells.append(std::monostate{});
            }
        }
        rows.append(std::move(cells));
    }
    return rows;
}

AccountingSheet pdfSheet(const AccountingSheet& sheet) {
    // This is a filter and not an order: the kept columns stay in the sheet's own order, and a
    // listed name that the sheet lacks is passed over.
    QStringList chosen;
    if (sheet.title == QLatin1String("Invoices")) {
        chosen = {QStringLiteral("Customer"),  QStringLiteral("Invoice"),  QStringLiteral("Issued"),
                  QStringLiteral("Status"),    QStringLiteral("Currency"), QStringLiteral("Net"),
                  QStringLiteral("VAT / tax"), QStringLiteral("Gross")};
    } else if (sheet.title == QLatin1String("Expenses")) {
        chosen = {QStringLiteral("RAG"),          QStringLiteral("Supplier"),
                  QStringLiteral("Reference"),    QStringLiteral("Invoice date"),
                  QStringLiteral("Net GBP"),      QStringLiteral("VAT GBP"),
                  QStringLiteral("Gross GBP"),    QStringLiteral("Paid / settled"),
                  QStringLiteral("Payment date"), QStringLiteral("Due date")};
    } else {
        return sheet;
    }
    std::vector<qsizetype> kept;
    // The positions are gathered once and then applied to the headers and to each row, which keeps
    // values under their own headers.
    for (qsizetype c = 0; c < sheet.headers.size(); ++c) {
        if (chosen.contains(sheet.headers[c])) {
            kept.push_back(c);
        }
    }
    AccountingSheet cut;
    // The title has to survive the cut, because the widths and the section's note are chosen by it
    // afterwards.
    cut.title = sheet.title;
    for (const qsizetype c : kept) {
        cut.headers.append(sheet.headers[c]);
    }
    cut.rows.reserve(sheet.rows.size());
    for (const auto& row : sheet.rows) {
        QList<AccountingCell> cells;
        cells.reserve(qsizetype(kept.size()));
        for (const qsizetype c : kept) {
            // The index comes from the headers, so the rows of these two sheets must have at least
            // as many cells as there are headers.
            cells.append(row[c]);
        }
        cut.rows.append(std::move(cells));
    }
    return cut;
}

std::vector<double> pdfColumnShares(const AccountingSheet& sheet) {
    if (sheet.title == QLatin1String("Summary")) {
        // Two fixed shares whatever the headers are, which fits a Summary of exactly two columns.
        return {3, 7};
    }
    std::vector<double> shares;
    for (const QString& header : sheet.headers) {
        const auto found = columnShares().find(header);
        // Headers without an entry weigh 1.5. With all eight Invoices columns present the shares
        // add up to 13.9, so Customer with 3.8 gets about 27 percent of the width.
        shares.push_back(found == columnShares().end() ? 1.5 : found->second);
    }
    return shares;
}

Qt::Alignment pdfCellAlignment(const AccountingCell& cell, bool numericColumn) {
    if (!numericColumn) {
        return Qt::AlignLeft;
    }
    // Asks whether the cell holds a number and not what it is, so a zero is still set to the
    // right.
    const bool number = cellDecimal(cell) || cellInteger(cell);
    const bool blank = std::holds_alternative<std::monostate>(cell);
    return number || blank ? Qt::AlignRight : Qt::AlignLeft;
}

std::vector<bool> pdfRightAlignedColumns(const QList<QList<AccountingCell>>& rows, qsizetype columns) {
    // A negative count is raised to 0 first, as its conversion to size_t would ask for a huge
    // vector.
    std::vector<bool> right(size_t(std::max<qsizetype>(columns, 0)), false);
    for (const auto& cells : rows) {
        for (qsizetype c = 0; c < std::min(columns, cells.size()); ++c) {
            if (cellDecimal(cells[c]) || cellInteger(cells[c])) {
                right[size_t(c)] = true;
            }
        }
    }
    return right;
}

QString accountantPdfDate(const QString& isoDate) {
    const QDate date = QDate::fromString(isoDate, QStringLiteral("yyyy-MM-dd"));
    // The C locale keeps the month names English on every machine: 2024-03-05 becomes 05 Mar 2024.
    return date.isValid() ? QLocale::c().toString(date, QStringLiteral("dd MMM yyyy")) : isoDate;
}

QByteArray buildAccountantPdf(const AdminAccountingReport& report, const QImage& logo,
                              const PdfTheme& theme) {
    const QList<AccountingSheet> sheets = accountingSheets(report);
    const QString heading = report.qaFixture ? QStringLiteral("QA ONLY - FICTIONAL FIGURES")
                                             : QStringLiteral("ACCOUNTANT REPORT");
    const QString period =
        accountantPdfDate(report.from) + QStringLiteral(" to ") + accountantPdfDate(report.to);
    // The footer shows the machine's local time, whereas the workbook gives its time in UTC.
    const QString generated = QLocale::c().toString(report.generatedAt.toLocal().toQDateTime(),
                                                    QStringLiteral("dd MMM yyyy HH:mm"));
    const QString registration = textOf(report.registrationDescription());

    Document document(QStringLiteral("Corvane accountant report"),
                      QStringLiteral("Corvane Technologies Ltd"));
    for (const AccountingSheet& full : sheets) {
        const AccountingSheet sheet = pdfSheet(full);
        FlowSection section;
        section.format = PageFormat::a4().landscape().withMargins(28);
        // The section keeps this function for later, so it holds its own copies. They cost little,
        // because QImage and QString share their data until it is changed.
        section.header = [logo, heading, period](const PageInfo&) {
            return pageHeader(logo, heading, period);
        };
        section.footer = [generated](const PageInfo& page) {
            return pageFooter(generated, page);
        };
        section.headerGap = 0;
        section.body = {spacer(12), accountantText(sheet.title, accountantStyle(18, true)), spacer(8)};
        // Two sheets have a note under the title. When the registration text is empty, the Summary
        // gets neither the note nor the space after it.
        QString note;
        if (sheet.title == QLatin1String("Summary")) {
            note = registration;
        } else if (sheet.title == QLatin1String("Payment actions")) {
            note = QStringLiteral(
                "Current invoice status at generation: Red = overdue, failed collection or uncollectible; "
                "Amber = outstanding but not established overdue; Green = settled.");
        }
        if (!note.isEmpty()) {
            section.body.push_back(accountantText(note, accountantStyle(9)));
            section.body.push_back(spacer(8));
        }
        // A sheet without rows still gets its section and title, with a sentence in place of a
        // table that would show headers alone.
        if (sheet.rows.isEmpty()) {
            section.body.push_back(accountantText(QStringLiteral("No matching live records in this period."),
                                                  accountantStyle(10)));
        } else {
            section.body.push_back(sheetTable(sheet));
        }
        document.addSection(std::move(section));
    }
    return document.build(theme);
}

} // namespace corvane::admin
