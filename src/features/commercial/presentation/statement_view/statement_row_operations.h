#pragma once

#include "features/commercial/domain/statement_line_operations.h"

#include <QString>

#include <functional>

namespace corvane::commercial {

// What a register's rows may ask of the page. An operation left empty is one whose feature has
// not landed: its control is disabled.
struct StatementRowOperations {
    std::function<void(CommercialSectionType, qint64, std::function<void(CommercialLine&)>)> updateLine;
    std::function<void(CommercialSectionType, qint64, const QString&)> submitContractorReply;
    std::function<void(CommercialSectionType, qint64)> openCostBreakdown;
    std::function<void(CommercialSectionType, qint64)> openVariationEvidence;
    std::function<void(qint64)> openCvrAllocations;
    std::function<void(CommercialSectionType, qint64)> reviewInternalEstimate;
    std::function<void(CommercialSectionType, qint64)> deleteLine;
};

} // namespace corvane::commercial
