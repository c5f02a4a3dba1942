/*
 * Writes the statement sheet from top to bottom as rows of cell XML. Each block fills rows at
 * m_row, and the sections hand back the row numbers that later formulas refer to. Formula cells
 * pair an expression built from those rows with a cached amount from the workbook figures code.
 * While the line sections are written, the status and date cells are collected, and build() later
 * turns them into colours and input rules. Rows, merges and cell lists only grow, so one builder
 * serves one build().
 */
#include "features/commercial/workbook/commercial_sheet_builder.h"

#include "core/xlsx/cell.h"
#include "features/commercial/workbook/commercial_workbook_figures.h"

namespace corvane::commercial {

namespace {

using xlsx::Number;

QString columnOf(char letter) {
    return QString(QLatin1Char(letter));
}

QString cellRef(char letter, int row) {
    return columnOf(letter) + QString::number(row);
}

QString textAt(char column, int row, const QString& value, int style) {
    return xlsx::textCell(columnOf(column), row, value, style);
}

QString numberAt(char column, int row, double value, int style) {
    return xlsx::numberCell(columnOf(column), row, Number(value), style);
}

QString formulaAt(char column, int row, const QString& expression, Money cached, int style) {
    return xlsx::formulaCell(columnOf(column), row, expression, Number(cached.toDouble()), style);
}

// Gives SUM(G12:G14) for first 12 and last 14. Without a last row the result is a plain 0, because
// the row at `first` then holds a placeholder text and not a figure.
QString columnSum(char column, int first, std::optional<int> last) {
    return last ? QStringLiteral("SUM(%1:%2)").arg(cellRef(column, first), cellRef(column, *last))
                : QStringLiteral("0");
}

// Excel writes a quote inside a string literal as two quotes, so 6" pipe becomes "6"" pipe". The
// inner QString copy is needed because replace() changes the string it is called on.
QString formulaTextLiteral(const QString& value) {
    return QLatin1Char('"') + QString(value).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// The position in this list is the column: index 0 lands in A and index 13 in N. The cells written
// per line in lineSection() and the column letters in the formulas rely on this order, so a
// heading can't be moved on its own.
const QStringList& lineHeadings() {
    static const QStringList headings{
        QStringLiteral("Item"),
        QStringLiteral("Description"),
        QStringLiteral("B/Q Ref"),
        QStringLiteral("Qty"),
        QStringLiteral("Unit"),
        QStringLiteral("Rate"),
        QStringLiteral("Omit"),
        QStringLiteral("Add"),
        QStringLiteral("Status"),
        QStringLiteral("Net movement"),
        QStringLiteral("Contractor comments"),
        QStringLiteral("Client approval status"),
        QStringLiteral("Client response date"),
        QStringLiteral("Client comments"),
    };
    return headings;
}

// The status colours: green for approved, amber while an answer is awaited, red for a refusal.
struct StatusColour {
    const char* text;
    int dxfId;
};
// The texts are searched for inside the cell, so "clarification" matches the dropdown's "Needs
// clarification" and "Breakdown" matches "Breakdown requested". The array order sets the rule
// priority, and the dxfId values must agree with the order of the differential formats in the
// workbook's styles.
constexpr StatusColour kStatusColours[] = {
    {"Approved", 0}, {"Pending", 1}, {"clarification", 1}, {"Breakdown", 1}, {"Disputed", 2}, {"Rejected", 2},
};

} // namespace

// The data is kept by reference, so the caller's object has to outlive the builder's last use.
CommercialSheetBuilder::CommercialSheetBuilder(const CommercialFinancialXlsxData& data, bool hasLogo)
    : m_data(data)
    , m_hasLogo(hasLogo) {}

// Leaves m_row where it is, so that the caller can still merge cells on the row just written. The
// caller must move on itself before adding the next row.
void CommercialSheetBuilder::addRow(const QStringList& cells, std::optional<double> height) {
    m_rows << xlsx::rowXml(m_row, cells, height);
}

void CommercialSheetBuilder::merge(const QString& from, const QString& to) {
    m_merges << from + QLatin1Char(':') + to;
}

void CommercialSheetBuilder::mergeAcross(const QString& from, const QString& to) {
    merge(from + QString::number(m_row), to + QString::number(m_row));
}

// The title goes into column A because SectionTitles looks there for "PROVISIONAL SUMS" and
// "VARIATIONS" when a copy comes back. Rewording either title here means changing that lookup too.
// The merge stops at N and leaves the id column O alone.
void CommercialSheetBuilder::sectionTitle(const QString& title) {
    addRow({textAt('A', m_row, title, 3)}, 24);
    mergeAcross(columnOf('A'), columnOf('N'));
    ++m_row;
}

// The post-increment returns the row just written and leaves m_row on the next one. Callers put
// the returned number into later formulas.
int CommercialSheetBuilder::totalRow(const QString& label, const QString& formulaText, Money cached) {
    addRow({textAt('A', m_row, label, 8), formulaAt('I', m_row, formulaText, cached, 9)}, 22);
    mergeAcross(columnOf('A'), columnOf('H'));
    mergeAcross(columnOf('I'), columnOf('N'));
    return m_row++;
}

// These rows have fixed numbers, unlike the blocks below. Column O of rows 1 and 2 carries the
// ids, outside the merges that end at N. The block must leave m_row at 7, since the contract sum
// cell and the frozen pane are both addressed by fixed row numbers.
void CommercialSheetBuilder::titleBlock() {
    addRow(
        {textAt('A', 1, {}, 1), textAt('C', 1, m_data.companyName, 1), textAt('O', 1, m_data.projectId, 0)},
        29);
    merge(QStringLiteral("A1"), QStringLiteral("B1"));
    merge(QStringLiteral("C1"), QStringLiteral("N1"));
    m_row = 2;
    addRow({textAt('A', 2, {}, 2), textAt('C', 2, QStringLiteral("COMMERCIAL FINANCIAL STATEMENT"), 2),
            textAt('O', 2, m_data.financialStatementId, 0)},
           23);
    merge(QStringLiteral("A2"), QStringLiteral("B2"));
    merge(QStringLiteral("C2"), QStringLiteral("N2"));
    m_row = 3;
    addRow({textAt('A', 3, {}, 2),
            textAt('C', 3, m_data.projectName + QStringLiteral(" — ") + m_data.statementName, 15),
            textAt('H', 3, QStringLiteral("Issue date"), 16), textAt('I', 3, m_data.issueDate, 7)});
    merge(QStringLiteral("A3"), QStringLiteral("B3"));
    merge(QStringLiteral("C3"), QStringLiteral("G3"));
    merge(QStringLiteral("I3"), QStringLiteral("N3"));
    m_row = 4;
    addRow({textAt('A', 4, {}, 2), textAt('C', 4, QStringLiteral("Client: ") + m_data.clientName, 7),
            textAt('H', 4, QStringLiteral("Job number"), 16), textAt('I', 4, m_data.jobNumber, 7)});
    merge(QStringLiteral("A4"), QStringLiteral("B4"));
    merge(QStringLiteral("C4"), QStringLiteral("G4"));
    merge(QStringLiteral("I4"), QStringLiteral("N4"));
    m_row = 5;
    addRow({textAt('A', 5, {}, 2),
            textAt('C', 5,
                   QStringLiteral("Blue figures are source inputs. Black figures are live Excel formulas."),
                   17)});
    merge(QStringLiteral("A5"), QStringLiteral("B5"));
    merge(QStringLiteral("C5"), QStringLiteral("N5"));
    // Row 6 stays unwritten: a gap under the logo's band.
    m_row = 7;
}

// The title takes row 7, which puts the contract sum in I8, the cell totalsBlock() names
// literally. An extra row before it would break the approved final account formula.
void CommercialSheetBuilder::contractBlock() {
    sectionTitle(QStringLiteral("CONTRACT SUM"));
    addRow({textAt('A', m_row, QStringLiteral("Original contract sum net excl. VAT"), 8),
            numberAt('I', m_row, m_data.contractSum, 5)},
           24);
    mergeAcross(columnOf('A'), columnOf('H'));
    mergeAcross(columnOf('I'), columnOf('N'));
    // Skips the figure's own row and one blank row, so the provisional title starts on row 10, its
    // headings on 11 and its lines on 12.
    m_row += 2;
}

// Returns the rows that the reconciliation formulas and the filter need. Two provisional lines
// occupy rows 12 and 13, their total is on 14, row 15 is blank and the variations title follows on
// 16.
LineSectionPosition CommercialSheetBuilder::lineSection(const QString& title,
                                                        const QList<CommercialXlsxLine>& lines) {
    sectionTitle(title);
    LineSectionPosition position;
    position.headerRow = m_row;
    QStringList header;
    for (int i = 0; i < lineHeadings().size(); ++i) {
        header << textAt(char('A' + i), m_row, lineHeadings()[i], 4);
    }
    addRow(header, 28);
    ++m_row;
    position.firstLineRow = m_row;
    for (const CommercialXlsxLine& line : lines) {
        const int r = m_row;
        // The letters here are used again elsewhere: G and H feed the movement formula and the
        // totals, L is what the status sums test and J is what they add up. On row 12 the movement
        // reads H12-G12. The line id in O ties the client's answer to its line when the copy is
        // read back.
        addRow({textAt('A', r, line.item, 7), textAt('B', r, line.description, 14),
                textAt('C', r, line.bqRef, 7), numberAt('D', r, line.quantity, 13),
                textAt('E', r, line.unit, 7), numberAt('F', r, line.rate, 5), numberAt('G', r, line.omit, 5),
                numberAt('H', r, line.add, 5), textAt('I', r, line.status, 7),
                formulaAt('J', r, QStringLiteral("H%1-G%1").arg(r), netMovement(line), 6),
                textAt('K', r, line.contractorComments, 14), textAt('L', r, line.clientApprovalStatus, 18),
                xlsx::dateTextCell(columnOf('M'), r, line.clientResponseDate, 12),
                textAt('N', r, line.clientComments, 18), textAt('O', r, line.lineId, 0)},
               32);
        // Both line sections append to the same two lists, so one colour format and one validation
        // of each kind cover the provisional and the variation lines together.
        m_statusCells << cellRef('L', r);
        m_dateCells << cellRef('M', r);
        position.lastLineRow = r;
        ++m_row;
    }
    // The placeholder sits on firstLineRow while lastLineRow stays empty. That empty value, and
    // not the row count, tells columnSum() and statusFormula() that there is nothing to add up.
    if (lines.isEmpty()) {
        addRow({textAt('A', m_row, QStringLiteral("No items recorded"), 17)});
        mergeAcross(columnOf('A'), columnOf('N'));
        ++m_row;
    }
    const WorkbookSectionTotals totals = sectionTotals(lines);
    position.totalRow = m_row;
    // The label "VARIATIONS TOTAL" is not mistaken for a section title on the way back, because
    // SectionTitles compares the whole cell text. Omit, add and net are totalled under their own
    // columns, so the label is merged only as far as F.
    addRow(
        {textAt('A', m_row, title + QStringLiteral(" TOTAL"), 8),
         formulaAt('G', m_row, columnSum('G', position.firstLineRow, position.lastLineRow), totals.omit, 9),
         formulaAt('H', m_row, columnSum('H', position.firstLineRow, position.lastLineRow), totals.add, 9),
         formulaAt('J', m_row, columnSum('J', position.firstLineRow, position.lastLineRow), totals.net, 9)},
        23);
    mergeAcross(columnOf('A'), columnOf('F'));
    ++m_row;
    addRow({});
    ++m_row;
    return position;
}

int CommercialSheetBuilder::valuationSection() {
    sectionTitle(QStringLiteral("APPLICATIONS, VALUATIONS & INVOICES"));
    const auto mergeValuationColumns = [this] {
        mergeAcross(columnOf('A'), columnOf('E'));
        mergeAcross(columnOf('F'), columnOf('H'));
        mergeAcross(columnOf('I'), columnOf('N'));
    };
    addRow({textAt('A', m_row, QStringLiteral("Description"), 4),
            textAt('F', m_row, QStringLiteral("Date"), 4),
            textAt('I', m_row, QStringLiteral("Net value"), 4)},
           26);
    mergeValuationColumns();
    ++m_row;
    const int first = m_row;
    std::optional<int> last;
    Money total;
    for (const CommercialXlsxValuation& valuation : m_data.valuations) {
        addRow({textAt('A', m_row, valuation.description, 7), textAt('F', m_row, valuation.date, 7),
                numberAt('I', m_row, valuation.netValue, 5)});
        mergeValuationColumns();
        // Added up as Money through workbookAmount(), the same route currentValuation takes in
        // reconciliationFigures(), so the cached values of the two cells agree.
        total += workbookAmount(valuation.netValue);
        // Keeps the row just written, then steps to the next. `last` stays empty when there are no
        // valuations, which selects the placeholder row and a total of 0.
        last = m_row++;
    }
    if (!last) {
        addRow({textAt('A', m_row, QStringLiteral("No valuations or invoices recorded"), 17)});
        mergeAcross(columnOf('A'), columnOf('N'));
        ++m_row;
    }
    const int totalRowNumber = m_row;
    addRow({textAt('A', m_row, QStringLiteral("VALUED / NET INVOICED"), 8),
            formulaAt('I', m_row, columnSum('I', first, last), total, 9)},
           23);
    mergeAcross(columnOf('A'), columnOf('H'));
    mergeAcross(columnOf('I'), columnOf('N'));
    ++m_row;
    addRow({});
    ++m_row;
    return totalRowNumber;
}

// With provisional lines on rows 12 to 13, one variation on row 18 and the pattern *Approved*, the
// result is SUMIF(L12:L13,"*Approved*",J12:J13)+SUMIF(L18:L18,"*Approved*",J18:J18). The asterisks
// are Excel wildcards, so the word may stand anywhere in the status, in upper or lower case.
QString CommercialSheetBuilder::statusFormula(const LineSectionPosition& provisional,
                                              const LineSectionPosition& variations,
                                              const QStringList& patterns) {
    QStringList terms;
    for (const LineSectionPosition* section : {&provisional, &variations}) {
        if (!section->lastLineRow) {
            continue;
        }
        const int first = section->firstLineRow;
        const int last = *section->lastLineRow;
        for (const QString& pattern : patterns) {
            // The pattern is filled in last, so a percent sign inside it can't be taken for a
            // placeholder by a later arg() call.
            terms << QStringLiteral("SUMIF(L%1:L%2,%3,J%1:J%2)")
                         .arg(first)
                         .arg(last)
                         .arg(formulaTextLiteral(pattern));
        }
    }
    return terms.isEmpty() ? QStringLiteral("0") : terms.join(QLatin1Char('+'));
}

// Each row number is captured as its row is written and then used in the formulas further down, so
// a row can't move above one that it refers to. The cached amounts come from
// reconciliationFigures(), which works them out from the data and not from these formulas.
void CommercialSheetBuilder::totalsBlock(const LineSectionPosition& provisional,
                                         const LineSectionPosition& variations, int valuationTotalRow) {
    const ReconciliationFigures f = reconciliationFigures(m_data);
    sectionTitle(QStringLiteral("ACCOUNT RECONCILIATION"));
    const int p = provisional.totalRow;
    const int v = variations.totalRow;
    const int omits =
        totalRow(QStringLiteral("Total omits"), QStringLiteral("G%1+G%2").arg(p).arg(v), f.totalOmits);
    const int adds =
        totalRow(QStringLiteral("Total adds"), QStringLiteral("H%1+H%2").arg(p).arg(v), f.totalAdds);
    // The patterns carry the same words as approvedStatusWords(), and those of the next row the
    // same as pendingStatusWords(). The cached values are computed from those lists, so a change
    // of wording belongs in both places.
    const int approved = totalRow(
        QStringLiteral("Approved movement"),
        statusFormula(provisional, variations, {QStringLiteral("*Approved*"), QStringLiteral("*Agreed*")}),
        f.approvedMovement);
    const int pending = totalRow(QStringLiteral("Pending review value"),
                                 statusFormula(provisional, variations,
                                               {QStringLiteral("*Pending*"), QStringLiteral("*Review*"),
                                                QStringLiteral("*Disputed*")}),
                                 f.pendingReview);
    const int approvedFinal = totalRow(QStringLiteral("Approved final account excl. VAT"),
                                       QStringLiteral("I8+I%1").arg(approved), f.approvedFinalAccount);
    const int valued = totalRow(QStringLiteral("Current valuation / net invoiced"),
                                QStringLiteral("I%1").arg(valuationTotalRow), f.currentValuation);
    // MAX keeps the amount from going below zero: an approved account of 100 with 120 already
    // invoiced shows 0, as the cached figure does.
    totalRow(QStringLiteral("Agreed outstanding excl. VAT"),
             QStringLiteral("MAX(0,I%1-I%2)").arg(approvedFinal).arg(valued), f.agreedOutstanding);
    const int potential =
        totalRow(QStringLiteral("Potential final account excl. VAT"),
                 QStringLiteral("I%1+I%2").arg(approvedFinal).arg(pending), f.potentialFinalAccount);
    const int vatRate = m_row;
    // A rate of 20 is stored as 0.2, so the VAT formula can multiply by the cell directly. The row
    // is written by hand because it is an input number, and totalRow() writes a formula.
    addRow(
        {textAt('A', m_row, QStringLiteral("VAT rate"), 8), numberAt('I', m_row, m_data.vatRate / 100, 11)},
        22);
    mergeAcross(columnOf('A'), columnOf('H'));
    mergeAcross(columnOf('I'), columnOf('N'));
    ++m_row;
    const int vat = totalRow(QStringLiteral("VAT total"),
                             QStringLiteral("I%1*I%2").arg(potential).arg(vatRate), f.vatTotal);
    addRow({textAt('A', m_row, QStringLiteral("POTENTIAL GROSS INCL. VAT"), 10),
            formulaAt('I', m_row, QStringLiteral("I%1+I%2").arg(potential).arg(vat), f.grossTotal, 10)},
           28);
    mergeAcross(columnOf('A'), columnOf('H'));
    mergeAcross(columnOf('I'), columnOf('N'));
    ++m_row;
    addRow({});
    ++m_row;
    addRow({textAt('A', m_row,
                   QStringLiteral("Control check: total adds %1 less total omits %2. Approved figures "
                                  "exclude pending, disputed and rejected items.")
                       .arg(cellRef('I', adds), cellRef('I', omits)),
                   17)});
    mergeAcross(columnOf('A'), columnOf('N'));
    ++m_row;
    addRow({textAt('A', m_row,
                   QStringLiteral("Generated by Corvane. Formula cells recalculate automatically when the "
                                  "workbook opens in Excel."),
                   17)});
    // m_row is deliberately not advanced after this last row: build() takes it as the final row of
    // the sheet's dimension.
    mergeAcross(columnOf('A'), columnOf('N'));
}

// Returns nothing when no line was written, since the formulas below need a first status cell to
// refer to.
std::vector<xlsx::ConditionalFormatting> CommercialSheetBuilder::statusColours() const {
    if (m_statusCells.isEmpty()) {
        return {};
    }
    xlsx::ConditionalFormatting format;
    format.sqref = m_statusCells.join(QLatin1Char(' '));
    int priority = 1;
    for (const StatusColour& colour : kStatusColours) {
        xlsx::ConditionalRule rule;
        rule.text = QString::fromLatin1(colour.text);
        rule.dxfId = colour.dxfId;
        rule.priority = priority++;
        // SEARCH gives an error when the text is absent, so the rule holds only where it is found,
        // ignoring case. The formula names the first status cell, such as L12, as a relative
        // reference, and Excel shifts it for the other cells of the range.
        rule.formula = QStringLiteral("NOT(ISERROR(SEARCH(%1,%2)))")
                           .arg(formulaTextLiteral(rule.text), m_statusCells.first());
        format.rules.push_back(rule);
    }
    return {format};
}

std::vector<xlsx::DataValidation> CommercialSheetBuilder::dataValidations() const {
    std::vector<xlsx::DataValidation> validations;
    if (!m_statusCells.isEmpty()) {
        xlsx::DataValidation list;
        list.type = QStringLiteral("list");
        list.allowBlank = true;
        list.showErrorMessage = true;
        list.errorTitle = QStringLiteral("Choose a listed status");
        list.error = QStringLiteral("Select a status from the dropdown.");
        list.sqref = m_statusCells.join(QLatin1Char(' '));
        // The inner quotes make this a literal list, with commas separating the choices, so a
        // choice can't contain a comma itself. Rejected, Needs clarification and Breakdown
        // requested contain none of the approved or pending words, so lines with these answers
        // enter neither sum.
        list.formula1 =
            QStringLiteral("\"Pending,Approved,Disputed,Rejected,Needs clarification,Breakdown requested\"");
        validations.push_back(list);
    }
    if (!m_dateCells.isEmpty()) {
        xlsx::DataValidation date;
        date.type = QStringLiteral("date");
        date.operatorName = QStringLiteral("between");
        date.allowBlank = true;
        date.showInputMessage = true;
        date.promptTitle = QStringLiteral("Client response date");
        date.prompt = QStringLiteral("Enter the date as DD/MM/YYYY.");
        date.showErrorMessage = true;
        date.errorStyle = QStringLiteral("stop");
        date.errorTitle = QStringLiteral("Invalid response date");
        date.error = QStringLiteral("Enter a valid date in DD/MM/YYYY format.");
        date.sqref = m_dateCells.join(QLatin1Char(' '));
        // Excel compares dates as day numbers, so the bounds are given as numbers too.
        date.formula1 = QStringLiteral("1");
        date.formula2 = QStringLiteral("2958465"); // 31 December 9999
        validations.push_back(date);
    }
    return validations;
}

// The blocks run in sheet order because each starts where the one before stopped. The totals come
// last, as their formulas need the rows of all three sections.
xlsx::Worksheet CommercialSheetBuilder::build() {
    titleBlock();
    contractBlock();
    const LineSectionPosition provisional =
        lineSection(QStringLiteral("PROVISIONAL SUMS"), m_data.provisionalSumLines);
    const LineSectionPosition variations = lineSection(QStringLiteral("VARIATIONS"), m_data.variationLines);
    const int valuationTotalRow = valuationSection();
    totalsBlock(provisional, variations, valuationTotalRow);

    xlsx::Worksheet sheet;
    sheet.fitToPage = true;
    // Reaches to column O so that the hidden ids lie inside the declared range.
    sheet.dimension = QStringLiteral("A1:O%1").arg(m_row);
    // Rows 1 to 7 stay in view and scrolling starts at row 8, which matches where titleBlock()
    // leaves off.
    sheet.pane = xlsx::Pane{std::nullopt, 7, QStringLiteral("A8"), QStringLiteral("bottomLeft"),
                            QStringLiteral("frozen")};
    sheet.defaultRowHeight = 18;
    sheet.columns = {{1, 1, 10},   {2, 2, 38},   {3, 3, 15},       {4, 4, 11},   {5, 5, 11},
                     {6, 8, 16},   {9, 9, 17},   {10, 10, 17},     {11, 11, 34}, {12, 12, 22},
                     {13, 13, 18}, {14, 14, 38}, {15, 15, 2, true}};
    sheet.rows = m_rows;
    // Covers the provisional section from its headings to its total row, A11:N14 for two lines.
    // The variations lie outside the filter.
    sheet.autoFilter = QStringLiteral("A%1:N%2").arg(provisional.headerRow).arg(provisional.totalRow);
    sheet.merges = m_merges;
    // This and the validations read cell lists that lineSection() fills, so they have to come
    // after the blocks.
    sheet.conditionalFormats = statusColours();
    sheet.dataValidations = dataValidations();
    sheet.margins = xlsx::PageMargins{0.3, 0.3, 0.5, 0.5, 0.2, 0.2};
    sheet.pageSetup = xlsx::PageSetup{QStringLiteral("landscape"), 9, 1, 0};
    if (m_hasLogo) {
        // The id must be the one under which the package lists this sheet's drawing.
        sheet.drawingRelationshipId = QStringLiteral("rId1");
    }
    return sheet;
}

} // namespace corvane::commercial
