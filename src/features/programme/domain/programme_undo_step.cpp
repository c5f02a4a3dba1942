/*
 * Compares two planner documents and keeps what is needed to get back to the first: its fields,
 * plus the earlier form of each row that differs, or the whole document when the row counts
 * differ. Undo starts from the kept fields and lays the kept rows over the current list, after
 * checking row count and ids against those the change left behind.
 */
#include "features/programme/domain/programme_undo_step.h"

#include <algorithm>

namespace corvane::programme {

std::optional<ProgrammeUndoStep> ProgrammeUndoStep::between(const ProgrammeStateDocument& before,
                                                            const ProgrammeStateDocument& after) {
    ProgrammeUndoStep step;
    step.m_document = before;
    step.m_rowCount = after.tasks.size();
    // Rows are paired by position, which means nothing once a row is added or removed: 10 rows
    // before and 11 after keeps all 10.
    if (before.tasks.size() != after.tasks.size()) {
        step.m_wholeRows = true;
        return step;
    }
    for (qsizetype i = 0; i < before.tasks.size(); ++i) {
        const PlannerItem& was = before.tasks.at(i);
        const PlannerItem& now = after.tasks.at(i);
        if (!(was == now)) {
            step.m_rows.append(ChangedRow{i, was, now.id()});
        }
    }
    if (step.m_rows.isEmpty()) {
        // The other fields, with the rows' list shared so it compares at once.
        ProgrammeStateDocument fields = before;
        fields.tasks = after.tasks;
        if (fields == after) {
            return std::nullopt;
        }
    }
    step.m_document.tasks.clear();
    return step;
}

std::optional<ProgrammeStateDocument> ProgrammeUndoStep::undo(const ProgrammeStateDocument& current) const {
    ProgrammeStateDocument restored = m_document;
    // Ids handed out since stay handed out: a row added after the undo must not take one back.
    restored.nextId = std::max(m_document.nextId, current.nextId);
    if (m_wholeRows) {
        return restored;
    }
    if (current.tasks.size() != m_rowCount) {
        return std::nullopt;
    }
    restored.tasks = current.tasks;
    for (const ChangedRow& row : m_rows) {
        // Compares with the id after the change, since the change may have put another row at this
        // position.
        if (restored.tasks.at(row.position).id() != row.afterId) {
            return std::nullopt;
        }
        restored.tasks[row.position] = row.before;
    }
    return restored;
}

} // namespace corvane::programme
