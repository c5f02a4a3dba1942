#pragma once

#include "features/cvr/domain/cvr_record.h"

#include <QColor>
#include <QList>
#include <QString>

// A section panel's accent, texts and budget position.
namespace corvane::cvr {

QColor cvrSectionAccent(CvrSection base);
// "Custom cost summary for this CVR." for a custom section, else the base section's line.
QString cvrSectionDetail(const CvrSectionDefinition& section);
// What a section without lines says.
QString cvrSectionEmptyText(const CvrSectionDefinition& section);
// "New " + the section name in lower case + " item": the name of a line just added, shown empty.
QString cvrNewItemPlaceholder(const CvrSectionDefinition& section);

struct CvrSectionPositionFigures {
    CvrMoney budget;
    CvrMoney forecast;
    CvrMoney variance;
};

// Sums of the revised budgets and forecast final costs of the lines.
CvrSectionPositionFigures cvrSectionPosition(const QList<CvrCostLine>& lines);

// The record's lines shown in the section, in record order.
QList<CvrCostLine> cvrSectionLines(const CvrRecord& record, const CvrSectionDefinition& section);

} // namespace corvane::cvr
