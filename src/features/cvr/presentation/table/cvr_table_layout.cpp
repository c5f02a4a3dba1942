/*
 * Works out the cost table's measurements from the record's amounts, the text scale and the
 * available width. The money column is sized by measuring one sample text for the widest amount,
 * and that width then decides whether the figures area stretches or scrolls.
 */
#include "features/cvr/presentation/table/cvr_table_layout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace corvane::cvr {

namespace {

qint64 magnitude(qint64 pence) { return pence < 0 ? -pence : pence; }

// Compares magnitudes, so a large negative variance counts as much as a positive one; a record
// without lines gives 0.
qint64 widestLineAmount(const CvrRecord& record) {
    qint64 widest = 0;
    for (const CvrCostLine& line : record.lines) {
        const qint64 revised = line.revisedBudgetPence();
        const qint64 forecast = line.forecastFinalCostPence();
        for (const qint64 pence :
             {line.clientValuePence(), line.originalBudgetPence(), revised, line.actualCostPence(),
              line.accruedCostPence(), line.forecastToCompletePence(), forecast, revised - forecast,
              line.approvedChangesPence(),
              line.clientValuePence() + line.manualClientVariationsPence() + line.incomeTransferPence()}) {
            widest = std::max(widest, magnitude(pence));
        }
    }
    return widest;
}

} // namespace

double cvrTableTextScale(double textScale) { return std::clamp(textScale, 1.0, 2.0); }

int cvrRowHeight(double textScale) { return int(std::lround(cvrTableTextScale(textScale) * 80)); }

int cvrMoneyColumnWidth(const CvrRecord& record, double textScale, Qt::LayoutDirection direction) {
    QString text = cvrMoneyText(CvrMoney::fromPence(-widestLineAmount(record)));
    // Digits can differ in width, so using one digit throughout keeps the column steady when an
    // amount changes but its length does not.
    for (QChar& character : text) {
        if (character.isDigit()) {
            character = u'8';
        }
    }
    QFont font;
    font.setPixelSize(std::max(1, int(std::lround(13 * cvrTableTextScale(textScale)))));
    font.setWeight(QFont::ExtraBold);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Far wider than any amount, so the text stays on one line and its natural width is the full
    // width.
    line.setLineWidth(1e6);
    layout.endLayout();
    const int width = int(std::ceil(line.naturalTextWidth())) + 64;
    return std::max(width, kCvrSmallestMoneyColumnWidth);
}

// With 3000 available and a money width of 180, 2688 lies beside the descriptions and 2560 is
// needed, so each column gets (2688 - 220) / 13 = 189 and 11 pixels stay spare.
CvrTableWidths cvrTableWidths(int available, int moneyColumnWidth) {
    const int needed = kCvrFigureColumns * moneyColumnWidth + kCvrRowExtraWidth;
    const int beside = available - kCvrDescriptionColumnWidth;
    const int figures = beside > needed ? beside : needed;
    return {figures, (figures - kCvrRowExtraWidth) / kCvrFigureColumns};
}

} // namespace corvane::cvr
