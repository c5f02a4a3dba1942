/*
 * Maps a section to its fixed colour and texts, and sums its lines into a budget position. The
 * accent goes by the base section, so a custom section shares the colour of the one it is based
 * on. Section lines are returned as copies, so figures changed in the record afterwards need a
 * fresh call before they are summed.
 */
#include "features/cvr/presentation/table/cvr_section_look.h"

namespace corvane::cvr {

QColor cvrSectionAccent(CvrSection base) {
    switch (base) {
    case CvrSection::provisionalSums: return QColor(0xFF22B8E6);
    case CvrSection::preliminaries: return QColor(0xFF8B5CF6);
    case CvrSection::subcontractors: return QColor(0xFF14B8A6);
    case CvrSection::materials: return QColor(0xFFF59E0B);
    case CvrSection::plant: return QColor(0xFFEF476F);
    case CvrSection::labour: return QColor(0xFF3B82F6);
    case CvrSection::contingency: return QColor(0xFF10B981);
    }
    // Reached only by a value outside the cases above. Without a default label, compilers can warn
    // when a new enumerator is not handled.
    return QColor(0xFF8B5CF6);
}

QString cvrSectionDetail(const CvrSectionDefinition& section) {
    // Custom sections leave before the switch, which would otherwise describe them as their base
    // section.
    if (!section.isDefault()) {
        return QStringLiteral("Custom cost summary for this CVR.");
    }
    switch (section.baseSection) {
    case CvrSection::provisionalSums: return QStringLiteral("Pulled directly from the selected Financial Statement.");
    case CvrSection::preliminaries: return QStringLiteral("Project overheads, management and site establishment.");
    case CvrSection::subcontractors: return QStringLiteral("Programme trades, kept locally editable for this CVR.");
    case CvrSection::materials: return QStringLiteral("Direct materials and project purchases.");
    case CvrSection::plant: return QStringLiteral("Owned and hired plant, equipment and access.");
    case CvrSection::labour: return QStringLiteral("Direct labour and labour-only resources.");
    case CvrSection::contingency:
        return QStringLiteral("Project risk allowances that can be transferred to live cost lines.");
    }
    return QString();
}

QString cvrSectionEmptyText(const CvrSectionDefinition& section) {
    if (section.baseSection == CvrSection::provisionalSums) {
        return QStringLiteral("No provisional sums are included in this Financial Statement.");
    }
    return QStringLiteral("No ") + section.name.toLower() + QStringLiteral(" costs have been added.");
}

// Follows the current name: "Site Plant" gives "New site plant item".
QString cvrNewItemPlaceholder(const CvrSectionDefinition& section) {
    return QStringLiteral("New ") + section.name.toLower() + QStringLiteral(" item");
}

// Sums in whole pence, so no rounding builds up. A budget of 100000 against a forecast of 120000
// gives a variance of -20000, over budget; no lines give three zeros.
CvrSectionPositionFigures cvrSectionPosition(const QList<CvrCostLine>& lines) {
    qint64 budget = 0;
    qint64 forecast = 0;
    for (const CvrCostLine& line : lines) {
        budget += line.revisedBudgetPence();
        forecast += line.forecastFinalCostPence();
    }
    return {CvrMoney::fromPence(budget), CvrMoney::fromPence(forecast), CvrMoney::fromPence(budget - forecast)};
}

QList<CvrCostLine> cvrSectionLines(const CvrRecord& record, const CvrSectionDefinition& section) {
    QList<CvrCostLine> lines;
    for (const CvrCostLine& line : record.lines) {
        // Matched by section id, so two sections with the same base keep their lines apart.
        if (line.sectionId() == section.id) {
            lines << line;
        }
    }
    return lines;
}

} // namespace corvane::cvr
