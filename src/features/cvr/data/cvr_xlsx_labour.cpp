#include "core/xlsx/cell.h"
#include "features/cvr/data/cvr_xlsx_sheets.h"

namespace corvane::cvr::workbook {

namespace {

using xlsx::formulaCell;
using xlsx::textCell;

QString col(char letter) {
    return QString(QLatin1Char(letter));
}

void labourHeaders(xlsx::Sheet& sheet, const QList<std::pair<char, const char*>>& headers) {
    const int r = sheet.nextRow();
    QStringList cells;
    for (const auto& [column, text] : headers) {
        cells << textCell(col(column), r, QString::fromUtf8(text), 4);
    }
    sheet.row(cells, 34);
}

void labourNote(xlsx::Sheet& sheet, const QString& text, char lastColumn, std::optional<double> height = std::nullopt) {
    const int r = sheet.nextRow();
    sheet.row({textCell(QStringLiteral("A"), r, text, 18)}, height);
    sheet.merge(QStringLiteral("A%1:%2%1").arg(QString::number(r), col(lastColumn)));
}

} // namespace

// The labour model's own sheet comes with the labour model; until then the sheet has the shape of
// a model with no roles, no actual labour and no forecast, and no labour line links to it.
LabourBuild buildEmptyLabourSheet(const CvrXlsxData& data) {
    xlsx::Sheet sheet(QStringLiteral("Labour Model"), {30, 15, 17, 17, 15, 17, 17, 19, 20, 19, 15}, 7, 1);
    detailTitle(sheet, data, QStringLiteral("COMMERCIAL LABOUR MODEL"), QStringLiteral("K"));

    sheet.section(QStringLiteral("LABOUR PRICING & CVR LINK"), 11);
    labourHeaders(sheet, {{'A', "Labour type"}, {'B', "Weeks used"}, {'C', "Operative days"}, {'D', "Weekend days"},
                          {'E', "Hours / day"}, {'F', "Total hours"}, {'G', "Hourly rate"}, {'H', "Cost budget"},
                          {'I', "Daily cost"}});
    int r = sheet.nextRow();
    sheet.row({textCell(QStringLiteral("A"), r, QStringLiteral("TOTAL LABOUR ALLOWANCE"), 10),
               formulaCell(QStringLiteral("C"), r, QStringLiteral("0"), 0, 10),
               formulaCell(QStringLiteral("D"), r, QStringLiteral("0"), 0, 10),
               formulaCell(QStringLiteral("F"), r, QStringLiteral("0"), 0, 10),
               formulaCell(QStringLiteral("H"), r, QStringLiteral("0"), 0, 11)},
              29);
    sheet.skipRow();
    labourNote(sheet,
               QStringLiteral("Blue pricing cells are the original allowance inputs. Actual labour and the future "
                              "forecast below feed the CVR while preserving this baseline budget."),
               'K', 28);
    sheet.row({});

    sheet.section(QStringLiteral("ACTUAL LABOUR LOG — NAMED OPERATIVES"), 11);
    labourHeaders(sheet, {{'A', "Week commencing"}, {'B', "Trade"}, {'C', "Operative"}, {'D', "Supply"}, {'E', "Agency"},
                          {'F', "Hours"}, {'G', "Hourly rate"}, {'H', "Costs to date"}, {'I', "Reference / notes"}});
    labourNote(sheet, QStringLiteral("No actual labour logged for this financial statement."), 'I');
    sheet.row({});

    sheet.section(QStringLiteral("FUTURE LABOUR FORECAST"), 11);
    labourHeaders(sheet, {{'A', "Week commencing"}, {'B', "Trade"}, {'C', "Forecast basis"}, {'D', "Agency"},
                          {'E', "Operatives"}, {'F', "Total hours"}, {'G', "Hourly rate"}, {'H', "Forecast cost"}});
    labourNote(sheet, QStringLiteral("No future labour forecast remains."), 'H');
    sheet.row({});

    sheet.section(QStringLiteral("LIVE LABOUR POSITION — CVR LINK"), 11);
    labourHeaders(sheet, {{'A', "Trade"}, {'C', "Original budget"}, {'D', "Costs to date"}, {'E', "Future forecast"},
                          {'F', "Forecast final cost"}, {'G', "Variance to budget"}});
    r = sheet.nextRow();
    sheet.row({textCell(QStringLiteral("A"), r, QStringLiteral("TOTAL LIVE LABOUR POSITION"), 10),
               formulaCell(QStringLiteral("C"), r, QStringLiteral("0"), 0, 11),
               formulaCell(QStringLiteral("D"), r, QStringLiteral("0"), 0, 11),
               formulaCell(QStringLiteral("E"), r, QStringLiteral("0"), 0, 11),
               formulaCell(QStringLiteral("F"), r, QStringLiteral("D%1+E%1").arg(r), 0, 11),
               formulaCell(QStringLiteral("G"), r, QStringLiteral("C%1-F%1").arg(r), 0, 11)},
              29);
    sheet.setFooter(QStringLiteral("Commercial Labour Model | Original allowance | Named actuals | Future forecast | Linked to CVR Detail"));
    return {std::move(sheet), {}};
}

} // namespace corvane::cvr::workbook
