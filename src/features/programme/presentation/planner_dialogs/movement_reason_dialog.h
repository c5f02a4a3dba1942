#pragma once

// "Programme date movement": once a programme is under way, a move of a row's start or finish is
// applied only with a reason, which is kept as evidence of the change.

#include "core/time/date_time.h"
#include "features/programme/domain/planner_item.h"
#include "features/programme/domain/programme_movement.h"

#include <qcoro/qcorotask.h>

#include <QDialog>
#include <QString>

#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace corvane::programme {

// What the dialog shows of a move and whether it may be saved; no window needed.
class MovementReasonController {
public:
    MovementReasonController(PlannerItem previous, PlannerItem next);

    // The finish's move, else the start's: "Delayed by 3 days", "Brought forward by 1 day" or
    // "Date adjusted".
    QString headline() const;
    // "Start: 01/03/26 to 04/03/26"; none when the start did not move.
    std::optional<QString> startLine() const;
    // "Finish: …"; none when the finish did not move.
    std::optional<QString> finishLine() const;
    const QString& taskName() const { return m_next.name(); }

    void setReason(const QString& reason) { m_reason = reason; }
    // The trimmed reason is not empty.
    bool canSave() const;
    // The movement record with the trimmed reason, its id and time from the one `now`; none while
    // the reason is blank.
    std::optional<ProgrammeMovement> save(const DateTime& now) const;

private:
    PlannerItem m_previous;
    PlannerItem m_next;
    QString m_reason;
};

class ProgrammeMovementReasonDialog : public QDialog {
    Q_OBJECT

public:
    ProgrammeMovementReasonDialog(PlannerItem previous, PlannerItem next, QWidget* parent);

    // The saved movement once "Save reason and apply" was pressed.
    const std::optional<ProgrammeMovement>& movement() const { return m_movement; }

private:
    void saveIfAllowed();

    MovementReasonController m_controller;
    QPlainTextEdit* m_reason;
    QPushButton* m_save;
    std::optional<ProgrammeMovement> m_movement;
};

// Shows the dialog over `parent`; the movement to apply with the change, or none for
// "Cancel change" or when the dialog went away.
QCoro::Task<std::optional<ProgrammeMovement>> askProgrammeMovementReason(QWidget* parent, PlannerItem previous,
                                                                         PlannerItem next);

} // namespace corvane::programme
