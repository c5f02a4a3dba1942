#pragma once

#include "features/cvr/domain/cvr_programme_sources.h"
#include "features/cvr/domain/cvr_record.h"
#include "features/cvr/domain/cvr_statement_sources.h"
#include "features/cvr/presentation/table/cvr_line_texts.h"

#include <QList>
#include <QString>

#include <optional>
#include <set>

// Which cell each of a line's fourteen columns uses and what it is given, by kind of line.
namespace corvane::cvr {

enum class CvrCellType { clientIncome, money, accrual, readMoney, readText, costHistory, changeHistory, clientVariation, text };
// The handler a tap of the cell calls.
enum class CvrLineTap { none, costHistory, approvedChanges, clientVariations };
// The field an edit of the cell changes.
enum class CvrLineField { none, clientIncome, baselineBudget, accrual, notes };

struct CvrColumnCell {
    CvrCellType type = CvrCellType::readMoney;
    CvrLineField field = CvrLineField::none;
    CvrMoney amount;
    // Read-only text and text cells.
    QString text;
    bool signColoured = false;
    std::optional<QString> detail;
    CvrLineTap tap = CvrLineTap::none;
    QString hoverText;
    std::optional<CvrCalculationHover> calculation;
    // History cells: cost entries or approved change entries; uncosted approved variations.
    int entryCount = 0;
    int uncostedCount = 0;
    CvrMoney uncostedTotal;
    // Accrual cell.
    bool automatic = false;
    std::optional<CvrMoney> suggestion;
    std::optional<QString> explanation;
    bool restorable = false;
    // Text fields that keep their text across redraws.
    QString fieldKey;
};

// The work-completed percentage of a line: only a trade line has one.
std::optional<double> cvrProgressForLine(const CvrCostLine& line, const CvrTradeProgress& progress);

// The fourteen columns, left to right, of a line shown in its refreshed form.
QList<CvrColumnCell> cvrLineColumns(const CvrRecord& record, const CvrCostLine& line, std::optional<double> percentage,
                                    const QList<CvrApprovedVariationSource>& sources,
                                    const std::set<QString>& costedSourceKeys);

} // namespace corvane::cvr
