#pragma once

#include "features/programme/domain/programme_state_document.h"

#include <QList>

#include <optional>

// One undo step of the planner: the document as it was before a change, kept as the rows that
// change touched rather than as a copy of the whole programme. A drag at 2,000 rows changes a few
// rows per frame; keeping (and comparing) whole document texts made every frame cost the whole
// programme three times over.
namespace corvane::programme {

class ProgrammeUndoStep {
public:
    // The step from `before` to `after`; none when nothing changed.
    static std::optional<ProgrammeUndoStep> between(const ProgrammeStateDocument& before,
                                                    const ProgrammeStateDocument& after);

    // `current` taken back to the document before the step, or none when `current` is no longer
    // the document the step led to (its rows were replaced without a step of their own).
    std::optional<ProgrammeStateDocument> undo(const ProgrammeStateDocument& current) const;

    // The document's fields as they were; its rows only when the step holds them all.
    const ProgrammeStateDocument& fieldsBefore() const { return m_document; }
    // How many rows the step holds (all of them when rows were added, removed or moved).
    qsizetype rowsHeld() const { return m_wholeRows ? m_document.tasks.size() : m_rows.size(); }

private:
    struct ChangedRow {
        qsizetype position = 0;
        PlannerItem before;
        int afterId = 0;
    };

    ProgrammeStateDocument m_document; // the fields before the change; tasks only when whole
    bool m_wholeRows = false;
    qsizetype m_rowCount = 0; // rows after the change
    QList<ChangedRow> m_rows;
};

} // namespace corvane::programme
