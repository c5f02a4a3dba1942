/*
 * Builds the two starter rows of an empty programme. The task's sectionId refers to the section's
 * id, so the two numbers must change together, and the order values keep the section above its
 * task.
 */
#include "features/programme/domain/blank_programme.h"

#include "features/programme/domain/trade_style.h"

namespace corvane::programme {

// The section takes the first pastel, so summaryPastelPalette() must not be empty.
QList<PlannerItem> blankProgrammeItems(const QDate& date) {
    return {
        PlannerItem({.id = 1,
                     .name = QString(),
                     .trade = QStringLiteral("Summary"),
                     .type = ItemType::section,
                     .startDate = date,
                     .endDate = date,
                     .order = 0,
                     .color = summaryPastelPalette().first()}),
        PlannerItem({.id = 2,
                     .name = QString(),
                     .trade = QStringLiteral("Preliminaries"),
                     .type = ItemType::task,
                     .startDate = date,
                     .endDate = date,
                     .order = 1,
                     .color = 0xFF6C63FF,
                     .sectionId = 1}),
    };
}

} // namespace corvane::programme
