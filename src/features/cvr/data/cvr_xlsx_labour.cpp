/*
 * Writes the labour sheet from top to bottom: priced allowance, logged actuals, future forecast,
 * and a live position that adds these up per trade. The first three sections return the rows they
 * used and the trade names shown there, and the last one turns these into SUMIF formulas. Names
 * are therefore resolved to one spelling before they are written, and the same text is both shown
 * and recorded. The row of each labour source key goes back with the sheet, so that the detail
 * sheet can link to it. Figures stored beside formulas are rounded and totalled in pence to agree
 * with what a spreadsheet recalculates.
 */
#include "core/xlsx/cell.h"
#include "features/cvr/data/cvr_xlsx_sheets.h"
#include "features/labour/domain/labour_forecast.h"
#include "features/labour/domain/labour_links.h"
#include "features/labour/domain/labour_trade.h"
#include "features/labour/domain/labour_week.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace corvane::cvr::workbook {

namespace {

using xlsx::dateCell;
using xlsx::formulaCell;
using xlsx::numberCell;
using xlsx::textCell;

// What comes after this prefix in a source key is the trade key under which LabourRows files its
// spellings.
const QString kLabourTradeKeyPrefix = QStringLiteral("labour-trade:");

QString col(char letter) {
    return QString(QLatin1Char(letter));
}

// Writes only the columns it is given, so a table can leave a gap, as the live position does at B.
void labourHeaders(xlsx::Sheet& sheet, const QList<std::pair<char, const char*>>& headers) {
    const int r = sheet.nextRow();
    QStringList cells;
    for (const auto& [column, text] : headers) {
        cells << textCell(col(column), r, QString::fromUtf8(text), 4);
    }
    sheet.row(cells, 34);
}

// The text sits in column A and is merged across to the last column: row 12 and K give A12:K12.
// The row number is taken before the row is written, since writing moves the sheet on.
void labourNote(xlsx::Sheet& sheet, const QString& text, char lastColumn, std::optional<double> height = std::nullopt) {
    const int r = sheet.nextRow();
    sheet.row({textCell(QStringLiteral("A"), r, text, 18)}, height);
    sheet.merge(QStringLiteral("A%1:%2%1").arg(QString::number(r), col(lastColumn)));
}

double penceRounded(double pounds) {
    return double(cvrPence(pounds)) / 100;
}

// The row's cost as the spreadsheet recalculates it: rounded to pence as the system rounds
// (halves away from zero), so the recalculated figures stay those the CVR holds.
QString roundedCost(int r) {
    // Relies on hours being in F and the rate in G, which holds for the pricing, actual and
    // forecast sections. Their cost goes in H, the column tradeSum adds.
    return QStringLiteral("ROUND(F%1*G%1,2)").arg(r);
}

// The rows of one section of the sheet, and the trade each shows (as written) per labour trade
// key, for the live position's SUMIF terms.
struct LabourRows {
    // The starting values, last below first, mean an empty section; columnSum reads them the same
    // way and gives 0.
    int first = 0;
    int last = -1;
    // Trade key -> the distinct spellings (case aside, as a spreadsheet compares) in row order.
    QHash<QString, QStringList> spellingsByTrade;

    bool isEmpty() const { return last < first; }
    // Rows must be added from top to bottom, since the latest one becomes the end of the range.
    // The name has to be the text written in the trade cell, or the SUMIF won't find it.
    void add(int row, const QString& shownTrade) {
        if (isEmpty()) {
            first = row;
        }
        last = row;
        QStringList& spellings = spellingsByTrade[labour::normaliseLabourTrade(shownTrade)];
        // SUMIF ignores case, so a second term for "CARPENTER" next to "Carpenter" would count the
        // same rows twice. Spellings that share a trade key but differ in more than case each need
        // a term.
        const bool known = std::any_of(spellings.cbegin(), spellings.cend(), [&](const QString& spelling) {
            return QString::compare(spelling, shownTrade, Qt::CaseInsensitive) == 0;
        });
        if (!known) {
            spellings.append(shownTrade);
        }
    }
};

// One SUMIF term per spelling of the trade among the rows, so the formula adds exactly the rows
// the cached value counts; 0 when the section has none of them.
QString tradeSum(const LabourRows& rows, char criteriaColumn, const QString& tradeKey) {
    // Rows 9 to 14 with names in column A give SUMIF(A9:A14,criterion,H9:H14), and further
    // spellings are joined with plus signs.
    const QStringList spellings = rows.isEmpty() ? QStringList() : rows.spellingsByTrade.value(tradeKey);
    if (spellings.isEmpty()) {
        return QStringLiteral("0");
    }
    QStringList terms;
    for (const QString& spelling : spellings) {
        // All four values go in through a single arg call, so a percent sign followed by a digit
        // in a trade name isn't taken for a placeholder.
        terms << QStringLiteral("SUMIF(%1%2:%1%3,%4,H%2:H%3)")
                     .arg(col(criteriaColumn), QString::number(rows.first), QString::number(rows.last),
                          exactCriterion(spelling));
    }
    return terms.join(QLatin1Char('+'));
}

// Columns C and rows 9 to 14 give SUM(C9:C14). An empty range gives 0, because a reversed one
// would be read as covering cells outside the section.
QString columnSum(char column, int first, int last) {
    return last < first ? QStringLiteral("0") : QStringLiteral("SUM(%1%2:%1%3)").arg(col(column)).arg(first).arg(last);
}

labour::ProjectLabourModel labourModelOfDocument(const Json& document) {
    // An empty document is no model at all, not the blank one a stored model starts from.
    if (document.is_null() || (document.is_object() && document.empty())) {
        return labour::ProjectLabourModel();
    }
    // Other documents, an empty array included, go to fromJson, and an error it throws passes
    // through to the caller of buildLabourSheet.
    return labour::ProjectLabourModel::fromJson(document);
}

// The money is kept in whole pence so that adding many roles gathers no floating-point error.
struct PricingTotals {
    qint64 operativeDays = 0;
    qint64 weekendDays = 0;
    double hours = 0;
    qint64 budgetPence = 0;
};

// Writes one row per role in the model's order, then a total row. The total row is not added to
// the returned rows, so the SUMIF ranges of the live position end above it.
LabourRows writePricingSection(xlsx::Sheet& sheet, const labour::ProjectLabourModel& model, const QString& statementId) {
    sheet.section(QStringLiteral("LABOUR PRICING & CVR LINK"), 11);
    labourHeaders(sheet, {{'A', "Labour type"}, {'B', "Weeks used"}, {'C', "Operative days"}, {'D', "Weekend days"},
                          {'E', "Hours / day"}, {'F', "Total hours"}, {'G', "Hourly rate"}, {'H', "Cost budget"},
                          {'I', "Daily cost"}});
    LabourRows rows;
    PricingTotals totals;
    for (const labour::LabourRolePlan& role : model.roles) {
        const int r = sheet.nextRow();
        const labour::LabourRoleCosting costing = role.costing(statementId);
        const labour::LabourWeekMap& plan = role.commercialPlan(statementId);
        // Weeks that stand in the plan with a quantity of zero or less are not counted as used.
        const int weeksUsed = int(std::count_if(plan.cbegin(), plan.cend(), [](const auto& week) { return week.second.quantity > 0; }));
        const int operativeDays = role.commercialOperativeDays(statementId);
        const int weekendDays = role.commercialWeekendDays(statementId);
        const double budget = role.budget(statementId);
        sheet.row({textCell(QStringLiteral("A"), r, role.name, 7), numberCell(QStringLiteral("B"), r, weeksUsed, 7),
                   numberCell(QStringLiteral("C"), r, operativeDays, 7), numberCell(QStringLiteral("D"), r, weekendDays, 7),
                   numberCell(QStringLiteral("E"), r, costing.hoursPerDay, 8),
                   formulaCell(QStringLiteral("F"), r, QStringLiteral("C%1*E%1").arg(r), double(operativeDays) * costing.hoursPerDay, 7),
                   numberCell(QStringLiteral("G"), r, costing.hourlyRate, 5),
                   formulaCell(QStringLiteral("H"), r, roundedCost(r), budget, 6),
                   formulaCell(QStringLiteral("I"), r, QStringLiteral("E%1*G%1").arg(r), costing.hoursPerDay * costing.hourlyRate, 6)},
                  29);
        rows.add(r, role.name);
        totals.operativeDays += operativeDays;
        totals.weekendDays += weekendDays;
        totals.hours += role.totalHours(statementId);
        // Each role is rounded before it is added, because column H sums cells that are already
        // rounded: two roles at 136.875 make 273.76, not 273.75.
        totals.budgetPence += cvrPence(budget);
    }
    const int r = sheet.nextRow();
    // Only days, hours and budget are totalled; adding up hours per day, hourly rates or daily
    // costs of different roles would give no usable figure. Without roles the formulas are 0.
    sheet.row({textCell(QStringLiteral("A"), r, QStringLiteral("TOTAL LABOUR ALLOWANCE"), 10),
               formulaCell(QStringLiteral("C"), r, columnSum('C', rows.first, rows.last), totals.operativeDays, 10),
               formulaCell(QStringLiteral("D"), r, columnSum('D', rows.first, rows.last), totals.weekendDays, 10),
               formulaCell(QStringLiteral("F"), r, columnSum('F', rows.first, rows.last), totals.hours, 10),
               formulaCell(QStringLiteral("H"), r, columnSum('H', rows.first, rows.last), poundsOf(totals.budgetPence), 11)},
              29);
    sheet.skipRow();
    labourNote(sheet,
               QStringLiteral("Blue pricing cells are the original allowance inputs. Actual labour and the future "
                              "forecast below feed the CVR while preserving this baseline budget."),
               'K', 28);
    sheet.row({});
    return rows;
}

// Writes the entries logged for this statement, earliest week first, and returns their rows for
// the costs to date of the live position.
LabourRows writeActualSection(xlsx::Sheet& sheet, const labour::ProjectLabourModel& model, const QString& statementId) {
    sheet.section(QStringLiteral("ACTUAL LABOUR LOG — NAMED OPERATIVES"), 11);
    labourHeaders(sheet, {{'A', "Week commencing"}, {'B', "Trade"}, {'C', "Operative"}, {'D', "Supply"}, {'E', "Agency"},
                          {'F', "Hours"}, {'G', "Hourly rate"}, {'H', "Costs to date"}, {'I', "Reference / notes"}});
    // Holds pointers into the model, so sorting leaves the logged order there untouched; they are
    // valid because the model outlives this call and isn't changed.
    std::vector<const labour::LabourActualEntry*> entries;
    for (const labour::LabourActualEntry& entry : model.actualEntries) {
        if (entry.statementId == statementId) {
            entries.push_back(&entry);
        }
    }
    // Entries of one week keep the order they were logged in.
    std::stable_sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->weekStart < b->weekStart; });
    LabourRows rows;
    for (const labour::LabourActualEntry* entry : entries) {
        const int r = sheet.nextRow();
        // Shows the name of the matching role where there is one, so that an entry typed
        // differently is still filed under that role's trade.
        const QString trade = labourWorkbookTradeName(model, entry->tradeName, entry->sourceRoleId);
        sheet.row({dateCell(QStringLiteral("A"), r, entry->weekStart, 12), textCell(QStringLiteral("B"), r, trade, 7),
                   textCell(QStringLiteral("C"), r, entry->operativeName, 7),
                   textCell(QStringLiteral("D"), r, entry->isAgency ? QStringLiteral("Agency") : QStringLiteral("Direct"), 7),
                   textCell(QStringLiteral("E"), r, entry->agencyName, 7), numberCell(QStringLiteral("F"), r, entry->hours, 8),
                   numberCell(QStringLiteral("G"), r, entry->hourlyRate, 5),
                   formulaCell(QStringLiteral("H"), r, roundedCost(r), penceRounded(entry->hours * entry->hourlyRate), 6),
                   textCell(QStringLiteral("I"), r, entry->notes, 8)},
                  29);
        rows.add(r, trade);
    }
    // The note's row is not added to the rows, so they stay empty and the live position writes 0
    // for costs to date.
    if (rows.isEmpty()) {
        labourNote(sheet, QStringLiteral("No actual labour logged for this financial statement."), 'I');
    }
    sheet.row({});
    return rows;
}

// Being from an agency changes the text only together with an override; an agency line without one
// still reads "Original prediction".
QString forecastBasis(const labour::LabourForecastLine& line) {
    if (line.isAgency && line.isOverride) {
        return QStringLiteral("Agency override");
    }
    return line.isOverride ? QStringLiteral("Manual override") : QStringLiteral("Original prediction");
}

// Takes the forecast lines in the order given and doesn't sort them. The trade is in column B, as
// in the actual section, and the cost in H.
LabourRows writeForecastSection(xlsx::Sheet& sheet, const labour::ProjectLabourModel& model,
                                const std::vector<labour::LabourForecastLine>& lines) {
    sheet.section(QStringLiteral("FUTURE LABOUR FORECAST"), 11);
    labourHeaders(sheet, {{'A', "Week commencing"}, {'B', "Trade"}, {'C', "Forecast basis"}, {'D', "Agency"},
                          {'E', "Operatives"}, {'F', "Total hours"}, {'G', "Hourly rate"}, {'H', "Forecast cost"}});
    LabourRows rows;
    for (const labour::LabourForecastLine& line : lines) {
        const int r = sheet.nextRow();
        const QString trade = labourWorkbookTradeName(model, line.tradeName, line.sourceRoleId);
        sheet.row({dateCell(QStringLiteral("A"), r, line.weekStart, 12), textCell(QStringLiteral("B"), r, trade, 7),
                   textCell(QStringLiteral("C"), r, forecastBasis(line), 7), textCell(QStringLiteral("D"), r, line.agencyName, 7),
                   numberCell(QStringLiteral("E"), r, line.quantity, 8), numberCell(QStringLiteral("F"), r, line.hours, 8),
                   numberCell(QStringLiteral("G"), r, line.hourlyRate, 5),
                   formulaCell(QStringLiteral("H"), r, roundedCost(r), line.cost, 6)},
                  29);
        rows.add(r, trade);
    }
    if (rows.isEmpty()) {
        labourNote(sheet, QStringLiteral("No future labour forecast remains."), 'H');
    }
    sheet.row({});
    return rows;
}

// Has to come after the other three sections, as its formulas need their final row ranges. Each
// source gets one row, and the returned map gives the row of each source key.
QMap<QString, int> writeLivePositionSection(xlsx::Sheet& sheet, const std::vector<labour::LabourCvrSource>& sources,
                                            const LabourRows& pricing, const LabourRows& actual, const LabourRows& forecast) {
    sheet.section(QStringLiteral("LIVE LABOUR POSITION — CVR LINK"), 11);
    labourHeaders(sheet, {{'A', "Trade"}, {'C', "Original budget"}, {'D', "Costs to date"}, {'E', "Future forecast"},
                          {'F', "Forecast final cost"}, {'G', "Variance to budget"}});
    QMap<QString, int> rowsBySourceKey;
    const int first = sheet.nextRow();
    qint64 budgetPence = 0;
    qint64 actualPence = 0;
    qint64 forecastPence = 0;
    for (const labour::LabourCvrSource& source : sources) {
        const int r = sheet.nextRow();
        // Cuts off the prefix by its length without comparing it, so the sources must carry keys
        // of the form "labour-trade:" and a trade key.
        const QString tradeKey = source.sourceKey.mid(kLabourTradeKeyPrefix.size());
        // The pricing section has its names in column A, the other two in B. With a budget of
        // 5000, costs of 2000 and a forecast of 2500, F shows 4500 and G 500; a negative G means
        // the forecast exceeds the budget.
        sheet.row({textCell(QStringLiteral("A"), r, source.description, 7),
                   formulaCell(QStringLiteral("C"), r, tradeSum(pricing, 'A', tradeKey), source.originalBudget, 6),
                   formulaCell(QStringLiteral("D"), r, tradeSum(actual, 'B', tradeKey), source.actualCost, 6),
                   formulaCell(QStringLiteral("E"), r, tradeSum(forecast, 'B', tradeKey), source.forecastToComplete, 6),
                   formulaCell(QStringLiteral("F"), r, QStringLiteral("D%1+E%1").arg(r),
                               source.actualCost + source.forecastToComplete, 6),
                   formulaCell(QStringLiteral("G"), r, QStringLiteral("C%1-F%1").arg(r),
                               source.originalBudget - source.actualCost - source.forecastToComplete, 6)},
                  29);
        // The detail sheet reads columns C, D and E of this row. If a source key came twice, the
        // later row would replace the earlier one.
        rowsBySourceKey.insert(source.sourceKey, r);
        budgetPence += cvrPence(source.originalBudget);
        actualPence += cvrPence(source.actualCost);
        forecastPence += cvrPence(source.forecastToComplete);
    }
    // Without sources this is one less than first, which columnSum takes as empty, and the total
    // row shows 0.
    const int last = sheet.nextRow() - 1;
    const int r = sheet.nextRow();
    sheet.row({textCell(QStringLiteral("A"), r, QStringLiteral("TOTAL LIVE LABOUR POSITION"), 10),
               formulaCell(QStringLiteral("C"), r, columnSum('C', first, last), poundsOf(budgetPence), 11),
               formulaCell(QStringLiteral("D"), r, columnSum('D', first, last), poundsOf(actualPence), 11),
               formulaCell(QStringLiteral("E"), r, columnSum('E', first, last), poundsOf(forecastPence), 11),
               formulaCell(QStringLiteral("F"), r, QStringLiteral("D%1+E%1").arg(r), poundsOf(actualPence + forecastPence), 11),
               formulaCell(QStringLiteral("G"), r, QStringLiteral("C%1-F%1").arg(r),
                           poundsOf(budgetPence - actualPence - forecastPence), 11)},
              29);
    return rowsBySourceKey;
}

} // namespace

QString labourWorkbookTradeName(const labour::ProjectLabourModel& model, const QString& tradeName,
                                const std::optional<QString>& sourceRoleId) {
    // The role id decides even when the trade name says otherwise: an entry typed "Joiner" with
    // the id of a role named "Carpenter" shows "Carpenter". An id the model doesn't have falls
    // through to the search by trade.
    if (sourceRoleId) {
        const auto byId = std::find_if(model.roles.cbegin(), model.roles.cend(),
                                       [&](const labour::LabourRolePlan& role) { return role.id == *sourceRoleId; });
        if (byId != model.roles.cend()) {
            return byId->name;
        }
    }
    const QString trade = labour::normaliseLabourTrade(tradeName);
    // Both names are compared in normalised form, and the first match wins when several roles
    // share a trade.
    const auto byTrade = std::find_if(model.roles.cbegin(), model.roles.cend(), [&](const labour::LabourRolePlan& role) {
        return labour::normaliseLabourTrade(role.name) == trade;
    });
    return byTrade != model.roles.cend() ? byTrade->name : tradeName.trimmed();
}

// The list keeps the order in which week keys were first met, while the map holds the latest date
// per key. A later date for a known week changes the date but not its place in the order.
std::vector<QDate> labourSheetWeeks(const labour::ProjectLabourModel& model, const QString& statementId) {
    std::vector<QString> keys;
    std::map<QString, QDate> latestByKey;
    const auto see = [&](const QDate& date) {
        if (!date.isValid()) {
            return;
        }
        const QString key = labour::labourWeekKey(date);
        // try_emplace leaves an existing date alone and says whether the key was new, so one
        // lookup serves both cases.
        const auto [known, added] = latestByKey.try_emplace(key, date);
        if (added) {
            keys.push_back(key);
        } else if (date > known->second) {
            known->second = date;
        }
    };
    for (const labour::LabourRolePlan& role : model.roles) {
        // The map's own key isn't used; the key is derived again from the week's start date, so
        // weeks from all three sources are matched by the same rule.
        for (const auto& [key, week] : role.commercialPlan(statementId)) {
            see(week.weekStart);
        }
        const auto extensions = role.commercialExtensionWeeks.find(statementId);
        // A role may have no extension weeks for the statement; find leaves the map as it is and
        // skips such a role.
        if (extensions != role.commercialExtensionWeeks.end()) {
            for (const auto& [key, week] : extensions->second) {
                see(week.weekStart);
            }
        }
    }
    // Overrides come after all roles, so a week that only an override names goes to the end of the
    // list.
    for (const labour::LabourForecastOverride& override : model.forecastOverrides) {
        see(override.weekStart);
    }
    std::vector<QDate> weeks;
    weeks.reserve(keys.size());
    for (const QString& key : keys) {
        weeks.push_back(latestByKey.at(key));
    }
    return weeks;
}

// One model, one statement id and one list of weeks feed the sections. The sections write straight
// into the sheet, so the order of these calls is the order on the page.
LabourBuild buildLabourSheet(const CvrXlsxData& data) {
    const labour::ProjectLabourModel model = labourModelOfDocument(data.labourModel);
    const QString& statementId = data.record.financialStatementId;
    const std::vector<QDate> weeks = labourSheetWeeks(model, statementId);

    xlsx::Sheet sheet(QStringLiteral("Labour Model"), {30, 15, 17, 17, 15, 17, 17, 19, 20, 19, 15}, 7, 1);
    detailTitle(sheet, data, QStringLiteral("COMMERCIAL LABOUR MODEL"), QStringLiteral("K"));
    const LabourRows pricing = writePricingSection(sheet, model, statementId);
    const LabourRows actual = writeActualSection(sheet, model, statementId);
    // The forecast rows and the sources below must be given the same weeks, or the SUMIF results
    // would differ from the figures stored beside them.
    const LabourRows forecast = writeForecastSection(sheet, model, labour::labourForecastLines(model, statementId, weeks));
    QMap<QString, int> rows =
        writeLivePositionSection(sheet, labour::labourCvrSources(model, statementId, weeks), pricing, actual, forecast);
    sheet.setFooter(QStringLiteral("Commercial Labour Model | Original allowance | Named actuals | Future forecast | Linked to CVR Detail"));
    return {std::move(sheet), std::move(rows)};
}

} // namespace corvane::cvr::workbook
