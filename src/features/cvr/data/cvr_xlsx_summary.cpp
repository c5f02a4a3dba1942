/*
 * Builds the CVR Summary sheet from top to bottom, in six blocks below the title rows. Cells that
 * depend on other cells hold a formula together with a value computed here from the same record,
 * so the two have to be changed in step. Formulas reach into the CVR Detail sheet by the row
 * numbers in DetailBuild, which means that sheet has to be laid out first. Later blocks point back
 * at rows remembered from earlier ones, and section labels tie the heading rows to the detail
 * lines.
 */
#include "core/xlsx/cell.h"
#include "features/cvr/data/cvr_xlsx_sheets.h"

#include <cmath>

namespace corvane::cvr::workbook {

namespace {

using xlsx::formulaCell;
using xlsx::numberCell;
using xlsx::textCell;

// Gives 0 for a zero whole, as the IF(...=0,0,...) formulas stored beside it do, so the stored
// value agrees with what the formula yields. The finite check catches a quotient that overflows or
// comes from a NaN.
double summaryRatio(double part, double whole) {
    if (whole == 0) {
        return 0;
    }
    const double ratio = part / whole;
    return std::isfinite(ratio) ? ratio : 0;
}

// The two letters go in with one arg() call and the row then fills both %3 markers: the pair A, B
// on row 8 gives A8:B8.
void mergePairs(xlsx::Sheet& sheet, int row, const QList<std::pair<const char*, const char*>>& pairs) {
    for (const auto& [from, to] : pairs) {
        sheet.merge(QStringLiteral("%1%3:%2%3").arg(letter(from), letter(to)).arg(row));
    }
}

// Running sums for one heading. Budget and cost add up in whole pence, so no rounding builds up
// over many lines; income is in pounds because clientIncomeOf returns pounds.
struct HeadingFigures {
    double clientIncome = 0;
    qint64 revisedBudgetPence = 0;
    qint64 forecastFinalCostPence = 0;
};

const QList<std::pair<const char*, const char*>> kPositionPairs{{"A", "B"}, {"C", "D"}, {"E", "F"},
                                                                {"G", "H"}, {"I", "J"}, {"K", "L"}};
const QList<std::pair<const char*, const char*>> kRiskPairs{{"B", "G"}, {"H", "I"}, {"J", "L"}};
const QList<std::pair<const char*, const char*>> kAdjustedPairs{{"A", "C"}, {"D", "F"}, {"G", "I"}, {"J", "L"}};
const QList<std::pair<const char*, const char*>> kHeadingPairs{{"A", "C"}, {"D", "E"}, {"F", "G"}, {"H", "I"}, {"J", "K"}};

} // namespace

// The SUMIF criterion that matches exactly one section name: "=" keeps a name that starts with
// "<", ">" or "=" from being read as a comparison, and "~" keeps "*", "?" and "~" literal.
QString exactCriterion(const QString& name) {
    QString escaped;
    for (const QChar c : name) {
        if (c == QLatin1Char('~') || c == QLatin1Char('*') || c == QLatin1Char('?')) {
            escaped += QLatin1Char('~');
        }
        escaped += c;
    }
    // The criterion is a string literal inside a formula, where a quote is written twice. The name
    // A"B* ends up as "=A""B~*", outer quotes included.
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QStringLiteral("\"=") + escaped + QLatin1Char('"');
}

xlsx::Sheet buildSummarySheet(const CvrXlsxData& data, const DetailBuild& detail) {
    const CvrRecord& record = data.record;
    const CvrFinancialPosition& position = data.incomePosition;
    xlsx::Sheet sheet(QStringLiteral("CVR Summary"), {20, 24, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18}, 6);
    detailTitle(sheet, data, QStringLiteral("COMMERCIAL CVR SUMMARY"), QStringLiteral("L"), true);
    const auto A = letter("A");

    double clientIncome = 0;
    for (const CvrCostLine& line : record.activeLines()) {
        clientIncome += clientIncomeOf(data, line);
    }
    const qint64 agreedPence = position.currentAgreedValuePence();
    const double agreed = position.currentAgreedValue.toDouble();
    const double forecastFinal = record.forecastFinalCost();
    // Subtracting in whole pence keeps the sign exact, which the RAG status below depends on when
    // it tests for zero.
    const qint64 profitPence = agreedPence - record.forecastFinalCostPence();
    const double profit = poundsOf(profitPence);

    // 1. Current financial position.
    sheet.section(QStringLiteral("CURRENT FINANCIAL POSITION"), 12);
    int r = sheet.nextRow();
    sheet.row({textCell(A, r, QStringLiteral("Agreed contract value"), 19), textCell(letter("C"), r, QStringLiteral("CVR client income"), 19),
               textCell(letter("E"), r, QStringLiteral("Income difference"), 19),
               textCell(letter("G"), r, QStringLiteral("Pending variations"), 19),
               textCell(letter("I"), r, QStringLiteral("Forecast final cost"), 19),
               textCell(letter("K"), r, QStringLiteral("Forecast profit"), 19)},
              24);
    mergePairs(sheet, r, kPositionPairs);
    // nextRow() only reports the row about to be written, and row() moves on. p is kept because
    // the risk-adjusted block later refers to K and A of this row.
    const int p = sheet.nextRow();
    const QString total = QString::number(detail.totalRow);
    // With a total row of 42 the income formula reads 'CVR Detail'!F42 and the cost formula 'CVR
    // Detail'!O42. References within this sheet name the left column of a merged pair, as that is
    // the cell holding the value.
    sheet.row({numberCell(A, p, agreed, 20), formulaCell(letter("C"), p, QStringLiteral("'CVR Detail'!F") + total, clientIncome, 20),
               formulaCell(letter("E"), p, QStringLiteral("A%1-C%1").arg(p), agreed - clientIncome, 20),
               numberCell(letter("G"), p, data.pendingVariations, 20),
               formulaCell(letter("I"), p, QStringLiteral("'CVR Detail'!O") + total, forecastFinal, 20),
               formulaCell(letter("K"), p, QStringLiteral("A%1-I%1").arg(p), profit, 20)},
              34);
    mergePairs(sheet, p, kPositionPairs);
    sheet.skipRow();

    // 2. Proposed and forecast margin, as texts.
    sheet.section(QStringLiteral("PROPOSED AND FORECAST MARGIN"), 12);
    const double proposed = record.proposedMarginPercent;
    const double forecast = forecastMargin(position, record);
    // As on the page: a CVR with no cost forecast has no margin to compare.
    const bool marginKnown = cvrMarginKnown(record);
    r = sheet.nextRow();
    // The gap is shown without a sign because the word after it gives the direction: 12 proposed
    // against 9.5 forecast reads "2.5 pp below proposed".
    sheet.row({textCell(A, r, QStringLiteral("Original proposed: ") + oneDecimal(proposed) + QLatin1Char('%'), 18),
               textCell(letter("E"), r,
                        QStringLiteral("Forecast: ") + (marginKnown ? oneDecimal(forecast) + QLatin1Char('%') : QStringLiteral("\u2014")),
                        18),
               textCell(letter("I"), r,
                        !marginKnown ? QStringLiteral("No costs recorded yet")
                                     : oneDecimal(std::fabs(forecast - proposed)) + QStringLiteral(" pp ") +
                                           (forecast >= proposed ? QStringLiteral("ahead") : QStringLiteral("below")) +
                                           QStringLiteral(" proposed"),
                        18)},
              30);
    mergePairs(sheet, r, {{"A", "D"}, {"E", "H"}, {"I", "L"}});
    sheet.skipRow();

    // 3. RAG status on the risk-adjusted forecast profit.
    sheet.section(QStringLiteral("RAG STATUS"), 12);
    const qint64 adjustmentPence = record.riskOpportunityAdjustmentPence();
    const qint64 adjustedPence = profitPence + adjustmentPence;
    // Compared in pence, so AMBER means exactly nil: a profit of 500000 pence with an adjustment
    // of -500000 is AMBER, and one penny less is RED.
    const auto [status, statusStyle] = adjustedPence > 0    ? std::pair{QStringLiteral("GREEN"), 23}
                                       : adjustedPence == 0 ? std::pair{QStringLiteral("AMBER"), 27}
                                                            : std::pair{QStringLiteral("RED"), 22};
    r = sheet.nextRow();
    sheet.row({textCell(A, r, status, statusStyle),
               textCell(letter("D"), r,
                        QStringLiteral("Based on risk-adjusted forecast profit after recorded risks and opportunities."), 18)},
              30);
    mergePairs(sheet, r, {{"A", "C"}, {"D", "L"}});
    sheet.skipRow();

    // 4. Risks and opportunities.
    sheet.section(QStringLiteral("RISKS & OPPORTUNITIES"), 12);
    r = sheet.nextRow();
    sheet.row({textCell(A, r, QStringLiteral("Type"), 4), textCell(letter("B"), r, QStringLiteral("Description"), 4),
               textCell(letter("H"), r, QStringLiteral("Profit impact"), 4),
               textCell(letter("J"), r, QStringLiteral("Notes / mitigation"), 4)},
              28);
    mergePairs(sheet, r, kRiskPairs);
    const int firstEntry = sheet.nextRow();
    for (const CvrRiskOpportunity& entry : record.risksAndOpportunities) {
        r = sheet.nextRow();
        // The sign comes from the kind of entry and not from the stored value: a risk held as 250
        // or as -250 shows -250, and an opportunity shows 250 either way.
        const double magnitude = std::fabs(entry.value.pounds());
        sheet.row({textCell(A, r, entry.isOpportunity() ? QStringLiteral("OPPORTUNITY") : QStringLiteral("RISK"), entry.isOpportunity() ? 23 : 22),
                   textCell(letter("B"), r, entry.description, 7),
                   numberCell(letter("H"), r, entry.isOpportunity() ? magnitude : -magnitude, entry.isOpportunity() ? 25 : 24),
                   textCell(letter("J"), r, entry.notes, 7)},
                  28);
        mergePairs(sheet, r, kRiskPairs);
    }
    // Read before the placeholder row is added, which keeps that row out of the sum. Entries on
    // rows 20 to 22 give SUM(H20:H22); with no entries this is one less than firstEntry, a range
    // that would run back over the column titles, so the formula below is then a plain 0.
    const int lastEntry = sheet.nextRow() - 1;
    if (record.risksAndOpportunities.isEmpty()) {
        r = sheet.nextRow();
        sheet.row({textCell(A, r, QStringLiteral("No risks or opportunities recorded"), 18)});
        mergePairs(sheet, r, {{"A", "L"}});
    }
    const int n = sheet.nextRow();
    const double adjustment = poundsOf(adjustmentPence);
    sheet.row({textCell(A, n, QStringLiteral("NET RISK / OPPORTUNITY ADJUSTMENT"), 10),
               formulaCell(letter("H"), n,
                           record.risksAndOpportunities.isEmpty() ? QStringLiteral("0")
                                                                  : QStringLiteral("SUM(H%1:H%2)").arg(firstEntry).arg(lastEntry),
                           adjustment, 11)},
              27);
    mergePairs(sheet, n, {{"A", "G"}, {"H", "L"}});
    sheet.skipRow();

    // 5. Risk-adjusted position.
    sheet.section(QStringLiteral("RISK-ADJUSTED POSITION"), 12);
    r = sheet.nextRow();
    sheet.row({textCell(A, r, QStringLiteral("Forecast profit"), 19), textCell(letter("D"), r, QStringLiteral("Net adjustment"), 19),
               textCell(letter("G"), r, QStringLiteral("Potential profit"), 19),
               textCell(letter("J"), r, QStringLiteral("Potential margin"), 19)});
    mergePairs(sheet, r, kAdjustedPairs);
    const int q = sheet.nextRow();
    const double potential = profit + adjustment;
    // These cells link to figures already on the sheet, so an edit to the agreed value or to a
    // risk carries through. In the margin formula both %1 markers become p and %2 becomes q: rows
    // 8 and 30 give IF(A8=0,0,G30/A8).
    sheet.row({formulaCell(A, q, QStringLiteral("K%1").arg(p), profit, 20),
               formulaCell(letter("D"), q, QStringLiteral("H%1").arg(n), adjustment, 20),
               formulaCell(letter("G"), q, QStringLiteral("A%1+D%1").arg(q), potential, 20),
               formulaCell(letter("J"), q, QStringLiteral("IF(A%1=0,0,G%2/A%1)").arg(p).arg(q),
                           agreedPence == 0 ? 0.0 : summaryRatio(potential, agreed), 21)},
              34);
    mergePairs(sheet, q, kAdjustedPairs);
    sheet.skipRow();

    // 6. Cost headings, summed from the detail sheet by their names there.
    sheet.section(QStringLiteral("CVR SUMMARY BY COST HEADING"), 12);
    r = sheet.nextRow();
    sheet.row({textCell(A, r, QStringLiteral("Cost heading"), 4), textCell(letter("D"), r, QStringLiteral("Client income"), 4),
               textCell(letter("F"), r, QStringLiteral("Revised budget"), 4), textCell(letter("H"), r, QStringLiteral("Forecast cost"), 4),
               textCell(letter("J"), r, QStringLiteral("Forecast profit"), 4), textCell(letter("L"), r, QStringLiteral("Margin"), 4)});
    mergePairs(sheet, r, kHeadingPairs);
    // The labels must be the ones written in column A of the detail sheet, as the sums match on
    // that text alone.
    const QMap<QString, QString> labels = sectionLabels(record);
    const int first = detail.firstLineRow;
    // Keeps the range at least one row long when the detail sheet has no line rows.
    const int last = std::max(detail.lastLineRow, first);
    // All four texts go into one arg() call, which fills the markers in a single pass; with
    // chained calls a section name holding %4 would itself be filled in. Rows 8 to 20, the name
    // Labour and column F give SUMIF('CVR Detail'!$A$8:$A$20,"=Labour",'CVR Detail'!$F$8:$F$20).
    const auto sumIf = [&](const QString& criterion, const char* column) {
        return QStringLiteral("SUMIF('CVR Detail'!$A$%1:$A$%2,%3,'CVR Detail'!$%4$%1:$%4$%2)")
            .arg(QString::number(first), QString::number(last), criterion, letter(column));
    };
    const int firstHeading = sheet.nextRow();
    for (const CvrSectionDefinition& section : record.sections) {
        HeadingFigures figures;
        bool hasLines = false;
        for (const CvrCostLine& line : record.lines) {
            // sectionId() gives the custom id or else the base section's name, so lines without a
            // custom id land here only when the section's id equals that name.
            if (line.sectionId() != section.id) {
                continue;
            }
            hasLines = true;
            figures.clientIncome += clientIncomeOf(data, line);
            figures.revisedBudgetPence += line.revisedBudgetPence();
            figures.forecastFinalCostPence += line.forecastFinalCostPence();
        }
        if (!hasLines) {
            continue;
        }
        r = sheet.nextRow();
        const QString criterion = exactCriterion(labels.value(section.id, section.name));
        const double headingProfit = figures.clientIncome - poundsOf(figures.forecastFinalCostPence);
        sheet.row({textCell(A, r, labels.value(section.id, section.name), 7),
                   formulaCell(letter("D"), r, sumIf(criterion, "F"), figures.clientIncome, 6),
                   formulaCell(letter("F"), r, sumIf(criterion, "J"), poundsOf(figures.revisedBudgetPence), 6),
                   formulaCell(letter("H"), r, sumIf(criterion, "O"), poundsOf(figures.forecastFinalCostPence), 6),
                   formulaCell(letter("J"), r, QStringLiteral("D%1-H%1").arg(r), headingProfit, 6),
                   formulaCell(letter("L"), r, QStringLiteral("IF(D%1=0,0,J%1/D%1)").arg(r),
                               summaryRatio(headingProfit, figures.clientIncome), 13)});
        mergePairs(sheet, r, kHeadingPairs);
    }
    const int lastHeading = sheet.nextRow() - 1;
    if (lastHeading >= firstHeading) {
        r = sheet.nextRow();
        // Captures r by reference, so r must already hold the total row when this is called.
        // Headings on rows 40 to 45 give SUM(D40:D45) for column D.
        const auto headingSum = [&](const char* column, double cached) {
            return formulaCell(letter(column), r, QStringLiteral("SUM(%1%2:%1%3)").arg(letter(column)).arg(firstHeading).arg(lastHeading),
                               cached, 11);
        };
        // Measured against client income, whereas the forecast profit at the top is measured
        // against the agreed contract value, so the two differ whenever those incomes do.
        const double totalProfit = clientIncome - forecastFinal;
        sheet.row({textCell(A, r, QStringLiteral("TOTAL ACTIVE COST HEADINGS"), 10), headingSum("D", clientIncome),
                   headingSum("F", record.revisedBudget()), headingSum("H", forecastFinal),
                   formulaCell(letter("J"), r, QStringLiteral("D%1-H%1").arg(r), totalProfit, 11),
                   formulaCell(letter("L"), r, QStringLiteral("IF(D%1=0,0,J%1/D%1)").arg(r), summaryRatio(totalProfit, clientIncome), 15)},
                  28);
        mergePairs(sheet, r, kHeadingPairs);
    }
    sheet.setFooter(QStringLiteral("Approved income only is used for reported profit. Pending variations are shown separately and excluded."));
    return sheet;
}

} // namespace corvane::cvr::workbook
