#pragma once

#include "core/money/money.h"
#include "core/xlsx/worksheet.h"
#include "features/commercial/workbook/commercial_financial_xlsx_data.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::commercial {

// Where a line section landed; the last line row is none when the section has no lines.
struct LineSectionPosition {
    int headerRow = 0;
    int firstLineRow = 0;
    std::optional<int> lastLineRow;
    int totalRow = 0;
};

// The "Financial Statement" sheet: title block, contract sum, the provisional sums and
// variations with their client answer columns, the valuations and the account reconciliation,
// every formula with its cached value. The project and statement ids stand in the hidden
// column O (O1, O2) and each line's id in O of its row, for reading the returned copy back.
//
// Each block writes its rows at the current row and moves the current row on itself.
class CommercialSheetBuilder {
public:
    CommercialSheetBuilder(const CommercialFinancialXlsxData& data, bool hasLogo);

    xlsx::Worksheet build();

    // SUMIF of column J over each section that has lines, for each pattern in turn, joined
    // with "+"; "0" when no section has lines.
    static QString statusFormula(const LineSectionPosition& provisional,
                                 const LineSectionPosition& variations, const QStringList& patterns);

private:
    void addRow(const QStringList& cells, std::optional<double> height = std::nullopt);
    void merge(const QString& from, const QString& to);
    void mergeAcross(const QString& from, const QString& to);
    void sectionTitle(const QString& title);
    // A reconciliation row: label in A, formula in I; returns the row it wrote.
    int totalRow(const QString& label, const QString& formula, Money cached);

    void titleBlock();
    void contractBlock();
    LineSectionPosition lineSection(const QString& title, const QList<CommercialXlsxLine>& lines);
    int valuationSection();
    void totalsBlock(const LineSectionPosition& provisional, const LineSectionPosition& variations,
                     int valuationTotalRow);

    std::vector<xlsx::ConditionalFormatting> statusColours() const;
    std::vector<xlsx::DataValidation> dataValidations() const;

    const CommercialFinancialXlsxData& m_data;
    bool m_hasLogo = false;
    QStringList m_rows;
    QStringList m_merges;
    QStringList m_statusCells;
    QStringList m_dateCells;
    int m_row = 1;
};

} // namespace corvane::commercial
