/*
 * Adds up a record's money in whole pence. The cost totals run through one helper that counts a
 * line only when its section id belongs to one of the record's sections, and the risk and
 * opportunity totals run through another that sums magnitudes by type. The two differences are
 * built from those totals at each call, so nothing is cached and an edit to the record shows at
 * once.
 */
#include "features/cvr/domain/cvr_record.h"

#include "features/cvr/domain/cvr_document_fields.h"

#include <QSet>

namespace corvane::cvr {

bool CvrRecord::isActiveLine(const CvrCostLine& line) const {
    const QString sectionId = line.sectionId();
    for (const CvrSectionDefinition& section : sections) {
        if (section.id == sectionId) {
            return true;
        }
    }
    return false;
}

QList<CvrCostLine> CvrRecord::activeLines() const {
    QList<CvrCostLine> active;
    for (const CvrCostLine& line : lines) {
        if (isActiveLine(line)) {
            active.append(line);
        }
    }
    return active;
}

// Applies the same rule as isActiveLine, so the two must change together; the ids are gathered
// first so that the sections are not walked again for each line. With sections materials and
// plant, lines of 500 and 300 pence in materials and labour total 500.
qint64 CvrRecord::sumOverActiveLines(qint64 (CvrCostLine::*value)() const) const {
    QSet<QString> sectionIds;
    for (const CvrSectionDefinition& section : sections) {
        sectionIds.insert(section.id);
    }
    qint64 total = 0;
    for (const CvrCostLine& line : lines) {
        if (sectionIds.contains(line.sectionId())) {
            total += (line.*value)();
        }
    }
    return total;
}

qint64 CvrRecord::originalBudgetPence() const {
    return sumOverActiveLines(&CvrCostLine::originalBudgetPence);
}

qint64 CvrRecord::revisedBudgetPence() const {
    return sumOverActiveLines(&CvrCostLine::revisedBudgetPence);
}

qint64 CvrRecord::actualCostPence() const {
    return sumOverActiveLines(&CvrCostLine::actualCostPence);
}

qint64 CvrRecord::accruedCostPence() const {
    return sumOverActiveLines(&CvrCostLine::accruedCostPence);
}

qint64 CvrRecord::forecastToCompletePence() const {
    return sumOverActiveLines(&CvrCostLine::forecastToCompletePence);
}

qint64 CvrRecord::forecastFinalCostPence() const {
    return sumOverActiveLines(&CvrCostLine::forecastFinalCostPence);
}

qint64 CvrRecord::costVariancePence() const {
    // Negative when the forecast overruns the budget: 100000 − 120000 gives −20000 pence.
    return revisedBudgetPence() - forecastFinalCostPence();
}

qint64 CvrRecord::riskOpportunitySum(CvrRiskOpportunityType type) const {
    qint64 total = 0;
    for (const CvrRiskOpportunity& item : risksAndOpportunities) {
        if (item.type == type) {
            // The sign of the stored value is ignored, so risks of −250 and 250 pence add up to
            // 500.
            total += absoluteCvrMoney(item.value).pence();
        }
    }
    return total;
}

qint64 CvrRecord::riskValuePence() const {
    return riskOpportunitySum(CvrRiskOpportunityType::risk);
}

qint64 CvrRecord::opportunityValuePence() const {
    return riskOpportunitySum(CvrRiskOpportunityType::opportunity);
}

qint64 CvrRecord::riskOpportunityAdjustmentPence() const {
    return opportunityValuePence() - riskValuePence();
}

} // namespace corvane::cvr
