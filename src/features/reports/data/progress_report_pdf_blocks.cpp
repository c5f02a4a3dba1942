/*
 * Builds the styled text, titles, tables and panels of the report as layout nodes, keeping no
 * state between calls. Table data is first split into printed rows that remember their logical
 * row, then coloured by that logical row and handed to the layout engine with a repeating header.
 * The two-column table is a thin layer over the general one, and the panels wrap their boxes so
 * that they are kept together on a page.
 */
#include "features/reports/data/progress_report_pdf_blocks.h"

#include "features/reports/data/progress_report_pdf_texts.h"

#include <QPainter>

#include <algorithm>

namespace corvane::reports::progress_pdf {

using namespace corvane::pdf;

TextStyle reportStyle(double size, const QColor& colour, bool bold) {
    return TextStyle{}.withSize(size).withColor(colour).withBold(bold);
}

NodePtr sectionTitle(const QString& title) {
    // The painter fills whatever size it is handed, so the bar's measures live only in the
    // arguments here and in the fixed column below.
    NodePtr bar = canvas(16, [](QPainter& painter, const QSizeF& size) { painter.fillRect(QRectF(QPointF(0, 0), size), kViolet); }, 4);
    NodePtr heading = row({{bar, Sizing::fixed(4)},
                           {spacer(0, 8), Sizing::fixed(8)},
                           {pdf::text(title, reportStyle(15, kNavy, true)), Sizing::flex()}},
                          0, CrossAlignment::Center);
    return column({heading, spacer(8)});
}

NodePtr smallHeading(const QString& text) { return column({pdf::text(text, reportStyle(10.5, kInk, true)), spacer(5)}); }

// The cell carries its own padding, 6 at each side and 5 above and below, which is why the table
// style sets its cell padding to zero.
NodePtr tableCell(const QString& text, const QColor& colour, bool bold) {
    return paddingBox(pdf::text(text, reportStyle(8, colour, bold)), QMarginsF(6, 5, 6, 5));
}

// With one cell of three chunks beside a cell of one, the result is three printed rows: the short
// cell shows its text in the first and is blank in the other two. All three carry the same source
// index.
std::vector<PhysicalRow> physicalRows(const QList<QStringList>& rows) {
    std::vector<PhysicalRow> physical;
    for (qsizetype source = 0; source < rows.size(); ++source) {
        QList<QStringList> chunks;
        // Starting at one keeps a logical row whose cells give no chunks as one blank printed row
        // instead of dropping it.
        qsizetype count = 1;
        for (const QString& cell : rows[source]) {
            chunks.append(pdfTextChunks(cell));
            count = std::max(count, chunks.last().size());
        }
        for (qsizetype line = 0; line < count; ++line) {
            PhysicalRow printed{{}, int(source)};
            for (const QStringList& cell : chunks) {
                printed.cells.append(line < cell.size() ? cell[line] : QString());
            }
            physical.push_back(std::move(printed));
        }
    }
    return physical;
}

// The order of the tests sets the priority: a row listed in both sets comes out grey. Indexes
// count from zero, so without a highlight row 0 is white and row 1 is tinted.
QColor rowBackground(int sourceIndex, const QSet<int>& greyRowIndexes, const QSet<int>& redRowIndexes) {
    if (greyRowIndexes.contains(sourceIndex)) {
        return kGreyRow;
    }
    if (redRowIndexes.contains(sourceIndex)) {
        return kRedRow;
    }
    return sourceIndex % 2 == 1 ? kOddRow : QColor(Qt::white);
}

// The highlight indexes refer to positions in the rows as passed in, not to printed rows, so
// callers need not know how cells will split. The headers fix the number of columns, so each row
// should bring one cell per header.
NodePtr reportTable(const std::map<int, double>& weights, const QStringList& headers, const QList<QStringList>& rows,
                    const QSet<int>& greyRowIndexes, const QSet<int>& redRowIndexes) {
    std::vector<Sizing> columns;
    Nodes heading;
    for (qsizetype index = 0; index < headers.size(); ++index) {
        const auto weight = weights.find(int(index));
        // A column missing from the map gets weight 1, and weights for columns beyond the headers
        // are ignored.
        columns.push_back(Sizing::flex(weight == weights.end() ? 1.0 : weight->second));
        heading.push_back(tableCell(headers[index], Qt::white, true));
    }
    std::vector<TableRow> body;
    for (const PhysicalRow& printed : physicalRows(rows)) {
        Nodes cells;
        for (const QString& cell : printed.cells) {
            cells.push_back(tableCell(cell, kInk));
        }
        // The logical index keeps every continuation of a split row in one colour; counting
        // printed rows would stripe the pieces.
        body.push_back(TableRow{std::move(cells), rowBackground(printed.sourceIndex, greyRowIndexes, redRowIndexes)});
    }
    const TableStyle style{.cellPadding = QMarginsF(0, 0, 0, 0), .border = kBorder, .borderWidth = 0.4, .headerFill = kNavy,
                           .repeatHeader = true};
    return table(std::move(columns), TableRow{std::move(heading)}, std::move(body), style);
}

// The weights give the value column 2.2 of 3.2 parts, about 69 percent of the width.
NodePtr keyValueTable(const QList<std::pair<QString, QString>>& rows) {
    QList<QStringList> cells;
    for (const auto& [field, value] : rows) {
        cells.append({field, value});
    }
    return reportTable({{0, 1.0}, {1, 2.2}}, {QStringLiteral("Field"), QStringLiteral("Value")}, cells);
}

NodePtr emptyPanel(const QString& title, const QString& message) {
    NodePtr content = column({pdf::text(title, reportStyle(9, kInk, true)), spacer(3), pdf::text(message, reportStyle(8.5, kMuted))});
    return keepTogether(box(content, BoxStyle{.fill = kOddRow, .border = kBorder, .borderWidth = 1, .radius = 5,
                                              .padding = QMarginsF(10, 10, 10, 10)}));
}

NodePtr notePanel(const QString& text) {
    return keepTogether(box(pdf::text(text, reportStyle(9, kInk)), BoxStyle{.fill = kNoteFill, .border = kNoteOutline, .borderWidth = 1,
                                                                           .radius = 5, .padding = QMarginsF(10, 10, 10, 10)}));
}

NodePtr narrativePanel(const QString& text) {
    // Trimming serves only the blank test; other text is shown with its own leading and trailing
    // space.
    const QString shown = text.trimmed().isEmpty() ? QStringLiteral("No executive summary provided.") : text;
    TextStyle style = reportStyle(10.5, kInk);
    // 2 pt between lines over the face's own line spacing (about 1.2 of its size).
    style.lineHeight = (10.5 * 1.2 + 2) / (10.5 * 1.2);
    // A panel taller than a page is cut by the engine's rule for over-tall blocks.
    return keepTogether(box(pdf::text(shown, style), BoxStyle{.fill = kSoftBlue, .border = kBorder, .borderWidth = 1, .radius = 6,
                                                              .padding = QMarginsF(14, 14, 14, 14)}));
}

} // namespace corvane::reports::progress_pdf
