/*
 * Writes one row per cost line, grouped by section, with a total row below. Formula cells also
 * carry a figure worked out here from the record, so a formula and its figure have to change
 * together. Labour lines can point at rows of the labour sheet, whose numbers are passed in by
 * source key. Transfers and contra-charges are gathered once into texts per line id, and each row
 * then reads its own into the notes column. The top of the sheet is fixed: title in rows 1 to 5,
 * section bar in 6, headers in 7, lines from 8.
 */
#include "core/xlsx/cell.h"
#include "core/xlsx/xml_text.h"
#include "features/cvr/data/cvr_xlsx_sheets.h"

#include <QHash>

#include <cmath>

namespace corvane::cvr::workbook {

namespace {

using xlsx::formulaCell;
using xlsx::numberCell;
using xlsx::textCell;

// The nineteenth column: the widths, the header list and the filter range all end at S as well.
const QString kLastDetailColumn = QStringLiteral("S");

double finiteOrZero(double value) {
    return std::isfinite(value) ? value : 0;
}

// Gives the margin figure the same answer as the sheet's IF(F=0,0,Q/F): no income yields 0 instead
// of a division by zero.
double ratioOrZero(double part, double whole) {
    if (whole == 0) {
        return 0;
    }
    return finiteOrZero(part / whole);
}

// The contra-charge adjustment as the forecast formula adds it: "+150.00", "+-150.00".
QString signedAdjustment(qint64 pence) {
    // plainAmount gives the magnitude alone, so the minus is put back here. The plus is needed for
    // either sign, because the text follows a closing bracket in the formula.
    return QStringLiteral("+") + (pence < 0 ? QStringLiteral("-") : QString()) + plainAmount(pence);
}

// The figures of one written line, summed for the total row.
struct DetailLineFigures {
    // Amounts are in pounds and must start at zero, since one instance serves as the running
    // total.
    double clientValue = 0;
    double approvedVariations = 0;
    double incomeTransfer = 0;
    double currentClientValue = 0;
    double approvedChanges = 0;
    double budgetTransfer = 0;
};

} // namespace

// Builds the texts of all lines in one pass. A line's texts keep the order of the loops below:
// client transfers, then cost-budget transfers, then contra-charges.
TransferAudit::TransferAudit(const CvrRecord& record) {
    QHash<QString, QString> names;
    for (const CvrCostLine& line : record.lines) {
        // If an id occurs twice, the first line's description is the one shown.
        if (!names.contains(line.id)) {
            names.insert(line.id, line.description);
        }
    }
    const auto nameOf = [&](const QString& id) {
        const auto found = names.constFind(id);
        return found == names.constEnd() ? QStringLiteral("Removed row") : *found;
    };
    // Tells one movement from both sides. For 25000 pence from line A to line B, A gets "Client
    // transfer -£250.00 to" with B's description, and B gets "Client transfer +£250.00 from" with
    // A's.
    const auto tell = [&](const QString& label, const QString& fromId, const QString& toId, qint64 pence) {
        const QString amount = plainAmount(pence);
        m_textsByLine[fromId] << label + QStringLiteral(" -£") + amount + QStringLiteral(" to ") + nameOf(toId);
        // An entry within one line is told once, from its first side.
        if (toId != fromId) {
            m_textsByLine[toId] << label + QStringLiteral(" +£") + amount + QStringLiteral(" from ") + nameOf(fromId);
        }
    };
    for (const CvrIncomeTransfer& transfer : record.incomeTransfers) {
        tell(QStringLiteral("Client transfer"), transfer.fromLineId, transfer.toLineId, transfer.amount.pence());
    }
    for (const CvrBudgetTransfer& transfer : record.transfers) {
        tell(QStringLiteral("Cost-budget transfer"), transfer.fromLineId, transfer.toLineId, transfer.amount.pence());
    }
    for (const CvrContraCharge& charge : record.contraCharges) {
        tell(charge.isAgreed() ? QStringLiteral("Contra-charge") : QStringLiteral("Pending contra-charge"),
             charge.responsibleLineId, charge.affectedLineId, charge.amount.pence());
    }
}

// An id without movements gives an empty list and so an empty text, which the detail sheet relies
// on to leave out the separator.
QString TransferAudit::noteFor(const QString& lineId) const {
    return m_textsByLine.value(lineId).join(QStringLiteral(" | "));
}

// Builds the texts of the whole record to read one line's; a loop over lines should hold one
// TransferAudit instead.
QString lineTransferAuditNote(const CvrRecord& record, const CvrCostLine& line) {
    return TransferAudit(record).noteFor(line.id);
}

// Each row is written from figures computed first, which then feed both the cells and the totals.
// An empty labourRows map is valid: labour lines then show their stored amounts instead of links.
DetailBuild buildDetailSheet(const CvrXlsxData& data, const QMap<QString, int>& labourRows) {
    const CvrRecord& record = data.record;
    xlsx::Sheet sheet(QStringLiteral("CVR Detail"), {20, 34, 17, 21, 18, 19, 18, 19, 17, 18, 17, 17, 16, 19, 18, 17, 17, 14, 34},
                      7, 2);
    detailTitle(sheet, data, QStringLiteral("COST VALUE RECONCILIATION — DETAIL"), kLastDetailColumn);
    sheet.section(QStringLiteral("INCOME"), 19);

    const char* const headers[] = {"Section", "Description", "Client income", "Approved client variations",
                                   "Client income transfers", "Current client value", "Baseline cost budget",
                                   "Budget adjustments", "Budget transfers", "Revised budget", "Costs to date",
                                   "Work completed", "Accruals", "Forecast to complete", "Forecast final cost",
                                   "Cost variance", "Forecast profit", "Margin", "Notes"};
    QStringList headerCells;
    for (int c = 0; c < 19; ++c) {
        headerCells << textCell(xlsx::columnName(c + 1), 7, QString::fromUtf8(headers[c]), 4);
    }
    sheet.row(headerCells, 38);

    const QMap<QString, QString> labels = sectionLabels(record);
    const TransferAudit transferAudit(record);
    DetailLineFigures total;
    for (const CvrSectionDefinition& section : record.sections) {
        for (const CvrCostLine& line : record.lines) {
            if (line.sectionId() != section.id) {
                continue;
            }
            // The row number is read before the cells are made, because the row's formulas refer
            // to cells of the same row.
            const int r = sheet.nextRow();
            const QString row = QString::number(r);
            DetailLineFigures figures;
            figures.clientValue = line.clientValue.pounds();
            figures.approvedVariations = approvedVariationsOf(data, line.id) + poundsOf(line.manualClientVariationsPence());
            figures.incomeTransfer = line.incomeTransfer.pounds();
            figures.currentClientValue = figures.clientValue + figures.approvedVariations + figures.incomeTransfer;
            figures.approvedChanges = line.approvedChanges.pounds();
            figures.budgetTransfer = line.budgetTransfer.pounds();
            const double forecastFinal = poundsOf(line.forecastFinalCostPence());
            const double profit = figures.currentClientValue - forecastFinal;

            QStringList cells{textCell(letter("A"), r, labels.value(section.id, section.name), 7),
                              textCell(letter("B"), r, line.description, 8),
                              numberCell(letter("C"), r, figures.clientValue, 5),
                              numberCell(letter("D"), r, figures.approvedVariations, 9),
                              numberCell(letter("E"), r, figures.incomeTransfer, 9),
                              formulaCell(letter("F"), r, QStringLiteral("C%1+D%1+E%1").arg(row), figures.currentClientValue, 6)};
            // A link needs both a source key on the line and a row for that key on the labour
            // sheet; without either, the stored amounts are written.
            const std::optional<int> labourRow =
                line.sourceKey && labourRows.contains(*line.sourceKey) ? std::optional(labourRows.value(*line.sourceKey))
                                                                       : std::nullopt;
            // With labour row 42, column G becomes 'Labour Model'!C42 and keeps the stored budget
            // as its figure. G, K and N read columns C, D and E there, so those labour columns
            // can't move without a change here.
            const auto linkedOrStored = [&](const char* column, const char* labourColumn, double stored, int plainStyle) {
                if (labourRow) {
                    return formulaCell(letter(column), r, QStringLiteral("'Labour Model'!%1%2").arg(letter(labourColumn)).arg(*labourRow),
                                       stored, 9);
                }
                return numberCell(letter(column), r, stored, plainStyle);
            };
            cells << linkedOrStored("G", "C", line.originalBudget.pounds(), 5)
                  << numberCell(letter("H"), r, figures.approvedChanges, 9)
                  << numberCell(letter("I"), r, figures.budgetTransfer, 9)
                  << formulaCell(letter("J"), r, QStringLiteral("G%1+H%1+I%1").arg(row), poundsOf(line.revisedBudgetPence()), 6)
                  << linkedOrStored("K", "D", line.actualCost.pounds(), 9);
            // Progress may be held as a fraction or as a percentage: 45 is written as 0.45, while
            // 0.45 and 1 are written as they stand. A line with no entry gets a blank cell, which
            // keeps it apart from a progress of 0.
            if (data.workCompletedByLine.contains(line.id)) {
                const double progress = finiteOrZero(data.workCompletedByLine.value(line.id));
                cells << numberCell(letter("L"), r, std::fabs(progress) > 1 ? progress / 100 : progress, 14);
            } else {
                cells << textCell(letter("L"), r, QString(), 14);
            }
            // The inner MAX keeps negative accruals or forecasts from taking the result below the
            // costs to date, and the outer one stops the adjustment from taking it below zero.
            // With K 1000, M 200, N 300 and an adjustment of -150.00 the result is 1350. The
            // adjustment has no column of its own, so it stands in the formula as a number.
            cells << numberCell(letter("M"), r, line.accruedCost.pounds(), 5)
                  << linkedOrStored("N", "E", line.forecastToComplete.pounds(), 5)
                  << formulaCell(letter("O"), r,
                                 QStringLiteral("MAX(0,MAX(K%1,K%1+M%1+N%1)%2)").arg(row, signedAdjustment(line.contraChargeAdjustmentPence())),
                                 forecastFinal, 6)
                  << formulaCell(letter("P"), r, QStringLiteral("J%1-O%1").arg(row), poundsOf(line.variancePence()), 6)
                  << formulaCell(letter("Q"), r, QStringLiteral("F%1-O%1").arg(row), profit, 6)
                  << formulaCell(letter("R"), r, QStringLiteral("IF(F%1=0,0,Q%1/F%1)").arg(row),
                                 ratioOrZero(profit, figures.currentClientValue), 13);
            QStringList notes;
            if (!line.notes.trimmed().isEmpty()) {
                notes << line.notes.trimmed();
            }
            // The line's own notes come first, then the transfer texts, with the same separator as
            // between those texts.
            const QString audit = transferAudit.noteFor(line.id);
            if (!audit.isEmpty()) {
                notes << audit;
            }
            cells << textCell(letter("S"), r, notes.join(QStringLiteral(" | ")), 8);
            sheet.row(cells, 30);

            total.clientValue += figures.clientValue;
            total.approvedVariations += figures.approvedVariations;
            total.incomeTransfer += figures.incomeTransfer;
            total.currentClientValue += figures.currentClientValue;
            total.approvedChanges += figures.approvedChanges;
            total.budgetTransfer += figures.budgetTransfer;
        }
    }

    // With no lines the next row is still 8, so the last line row becomes 7 and the total row 8.
    // From the next statement on, the sheet lives in build and the local one has been moved from.
    const int lastLineRow = sheet.nextRow() - 1;
    DetailBuild build{std::move(sheet), 8, lastLineRow, lastLineRow + 1};
    const int t = build.totalRow;
    const bool hasLines = build.lastLineRow >= build.firstLineRow;
    const auto sum = [&](const char* column, double cached) {
        // Lines in rows 8 to 12 give SUM(C8:C12). Without lines the range would run from 8 back to
        // 7 and take in the total cell itself, a circular reference, so 0 is written.
        const QString formula = hasLines ? QStringLiteral("SUM(%1%2:%1%3)").arg(letter(column)).arg(build.firstLineRow).arg(build.lastLineRow)
                                         : QStringLiteral("0");
        return formulaCell(letter(column), t, formula, cached, 11);
    };
    // Uses the same forecast final cost as the total in column O, so F less O gives Q on this row
    // too.
    const double totalProfit = total.currentClientValue - record.forecastFinalCost();
    // The margin is worked out from the totals in F and Q, as adding up the lines' margins would
    // mean nothing. Work completed in L gets no total for the same reason.
    build.sheet.row({textCell(letter("A"), t, QStringLiteral("CVR TOTAL"), 10), sum("C", total.clientValue),
                     sum("D", total.approvedVariations), sum("E", total.incomeTransfer), sum("F", total.currentClientValue),
                     sum("G", record.originalBudget()), sum("H", total.approvedChanges), sum("I", total.budgetTransfer),
                     sum("J", record.revisedBudget()), sum("K", record.actualCost()), sum("M", record.accruedCost()),
                     sum("N", record.forecastToComplete()), sum("O", record.forecastFinalCost()),
                     sum("P", record.costVariance()), sum("Q", totalProfit),
                     formulaCell(letter("R"), t, QStringLiteral("IF(F%1=0,0,Q%1/F%1)").arg(t),
                                 ratioOrZero(totalProfit, total.currentClientValue), 15)},
                    28);
    build.sheet.merge(QStringLiteral("A%1:B%1").arg(t));
    if (hasLines) {
        // The filter runs from the header row to the last line and leaves the total row out, so
        // sorting or filtering doesn't move or hide it.
        build.sheet.setAutoFilter(QStringLiteral("A7:S%1").arg(build.lastLineRow));
    }
    build.sheet.setFooter(QStringLiteral("Blue figures are editable/source inputs. Green figures are linked records. "
                                         "Black figures are live Excel formulas."));
    return build;
}

} // namespace corvane::cvr::workbook
