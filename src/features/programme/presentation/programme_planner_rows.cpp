// Row edits of the planner page State: the update pipeline, logged movements, moving by working
// days, split bars and the refit to the working calendar.
#include "features/programme/presentation/programme_planner_page_state.h"

#include "core/async/tasks.h"
#include "features/programme/domain/planner_dependencies.h"
#include "features/programme/domain/planner_row_updates.h"
#include "features/programme/domain/planner_trade_styling.h"
#include "features/programme/domain/planner_working_days.h"
#include "features/programme/domain/programme_calendar_date.h"

#include <QPointer>

namespace corvane::programme {

// Entry point for row edits. The edited row is matched by id, tidied, styled and pulled to its
// links before it is compared with the stored one, so the movement check sees the dates that would
// really be applied. An id that is not in the document is ignored.
void ProgrammePlannerPageState::updateTask(const PlannerItem& edited) {
    const PlannerItem* current = nullptr;
    for (const PlannerItem& row : m_document.tasks) {
        if (row.id() == edited.id()) {
            current = &row;
            break;
        }
    }
    if (!current) {
        return;
    }
    const PlannerItem previous = *current;
    const PlannerItem next =
        alignItemToDependencies(applyTradeStyle(normalisePlannerItemSegmentBounds(edited)));
    // The same edit is already waiting for an answer, so a second dialog is not opened. An edit of
    // the same row with other values passes this test.
    if (const auto asked = m_movementsAsked.constFind(next.id()); asked != m_movementsAsked.constEnd() && *asked == next) {
        return;
    }
    if (shouldCaptureProgrammeMovement(previous, next)) {
        fireAndForget(confirmProgrammeMovement(previous, next));
    } else {
        applyTaskUpdate(next);
    }
}

bool ProgrammePlannerPageState::shouldCaptureProgrammeMovement(const PlannerItem& previous,
                                                               const PlannerItem& next) const {
    return programme::shouldCaptureProgrammeMovement(previous, next, today(), startOnSiteDate());
}

// Takes both rows by value because the coroutine goes on after updateTask has returned and its
// local rows are gone. The document stays untouched until the user confirms; cancelling leaves
// just a message.
QCoro::Task<void> ProgrammePlannerPageState::confirmProgrammeMovement(PlannerItem previous,
                                                                      PlannerItem next) {
    if (!m_services.dialogs) {
        co_return;
    }
    const QPointer<ProgrammePlannerPageState> self(this);
    m_movementsAsked.insert(next.id(), next);
    QCoro::Task<std::optional<ProgrammeMovement>> asked =
        m_services.dialogs->confirmProgrammeMovement(previous, next);
    const std::optional<ProgrammeMovement> movement = co_await std::move(asked);
    if (!self) {
        co_return;
    }
    // Removed before the open and cancel checks, so that a cancelled edit can be tried again
    // instead of being dropped by updateTask as still pending.
    self->m_movementsAsked.remove(next.id());
    if (!self->m_open) {
        co_return;
    }
    if (!movement) {
        showMessage(QStringLiteral("Programme date change cancelled."));
        co_return;
    }
    applyTaskUpdate(next, movement);
}

// Replaces the row, repairs bar indexes in links, realigns successors and logs the movements
// within a single recordChange, so all of it belongs to one change.
void ProgrammePlannerPageState::applyTaskUpdate(const PlannerItem& nextRow,
                                                const std::optional<ProgrammeMovement>& movement) {
    PlannerItem next = normalisePlannerItemSegmentBounds(nextRow);
    recordChange([&] {
        QList<PlannerItem>& rows = m_document.tasks;
        qsizetype position = -1;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows.at(i).id() == next.id()) {
                position = i;
                break;
            }
        }
        // The row can have been deleted while the movement dialog was open.
        if (position < 0) {
            return;
        }
        const QList<TaskSegment> previousBars = rows.at(position).segments();
        // Links name bars by index, so removing a bar can leave an index pointing at the wrong
        // one. The row's own links hold its bars as successor, other rows' links hold them as
        // predecessor, and both sides are remapped against the old bar list.
        if (next.segments().size() < previousBars.size()) {
            const auto remap = [&](const std::optional<int>& index) {
                return remapRemovedSegmentIndex(index, previousBars, next.segments());
            };
            QList<TaskDependency> ownLinks = next.dependencies();
            for (TaskDependency& link : ownLinks) {
                link.successorSegmentIndex = remap(link.successorSegmentIndex);
            }
            next = next.copyWith({.dependencies = ownLinks});
            for (qsizetype i = 0; i < rows.size(); ++i) {
                // The row's own entry is replaced by next further down, so a change made to it
                // here would be lost.
                if (i == position) {
                    continue;
                }
                QList<TaskDependency> links = rows.at(i).dependencies();
                bool named = false;
                for (TaskDependency& link : links) {
                    if (link.predecessorId == next.id()) {
                        link.predecessorSegmentIndex = remap(link.predecessorSegmentIndex);
                        named = true;
                    }
                }
                if (named) {
                    rows[i] = rows.at(i).copyWith({.dependencies = links});
                }
            }
        }
        rows[position] = next;
        // The visited set starts with the edited row, marking it as handled before the walk over
        // its successors begins.
        QSet<int> visited{next.id()};
        QList<ProgrammeMovement> linked;
        alignSuccessors(next.id(), visited, movement ? &*movement : nullptr, &linked);
        m_selectedItemId = next.id();
        // The confirmed movement goes in before the linked ones it caused. Without a movement, the
        // successors are still aligned but nothing is logged.
        if (movement) {
            m_document.programmeMovements.append(*movement);
            m_document.programmeMovements.append(linked);
        }
    });
}

// Shifts both ends by working days. In a Monday to Friday week without holidays, a Thursday to
// Friday row moved by 1 becomes Friday to Monday. Summaries are not moved this way.
void ProgrammePlannerPageState::moveTaskDays(const PlannerItem& row, int days) {
    if (row.type() == ItemType::section) {
        return;
    }
    const PlannerCalendarSettings settings = calendar();
    const auto shifted = [&](const QDate& date) {
        return shiftWorkingDate(date, days, settings.workingWeekDays, settings.extraWorkingDates,
                                settings.nonWorkingDates, settings.workBankHolidays);
    };
    const QDate start = shifted(row.startDate());
    const QDate finish = shifted(row.endDate());
    // Bars follow the start by calendar days, which keeps their lengths and the gaps between them.
    // If the start goes from Friday to Monday, each bar date moves by 3.
    const int barShift = programmeCalendarDayDifference(start, row.startDate());
    QList<TaskSegment> bars = row.segments();
    for (TaskSegment& bar : bars) {
        bar.startDate = addProgrammeCalendarDays(bar.startDate, barShift);
        bar.endDate = addProgrammeCalendarDays(bar.endDate, barShift);
    }
    const PlannerItem moved = row.copyWith({.startDate = start, .endDate = finish, .segments = bars});
    if (days != 0) {
        // Checked before updateTask, which would align the row straight back to its links and
        // leave the user without a reason why nothing moved.
        if (const std::optional<QString> holder = predecessorHolding(row, moved)) {
            showMessage(QStringLiteral("%1 is held by its link to %2: links are exact. Move %2, or change the link "
                                       "through \"Edit links, type or lag\".")
                            .arg(row.name(), *holder));
            return;
        }
    }
    updateTask(moved);
}

// Aligns the moved row to its links and sees whether it lands on its old dates again. If so, each
// link is tried alone, and the first one that pulls the row back by itself names the predecessor.
// The result is empty when the row can move, or when no single link holds it.
std::optional<QString> ProgrammePlannerPageState::predecessorHolding(const PlannerItem& row, const PlannerItem& moved) const {
    const auto unmoved = [&](const PlannerItem& aligned) {
        return aligned.startDate() == row.startDate() && aligned.endDate() == row.endDate();
    };
    if (row.dependencies().isEmpty() || !unmoved(alignItemToDependencies(moved))) {
        return std::nullopt;
    }
    for (const TaskDependency& link : row.dependencies()) {
        if (!unmoved(alignItemToDependencies(moved.copyWith({.dependencies = QList<TaskDependency>{link}})))) {
            continue;
        }
        for (const PlannerItem& other : m_document.tasks) {
            if (other.id() == link.predecessorId) {
                return other.name();
            }
        }
    }
    return std::nullopt;
}

QCoro::Task<void> ProgrammePlannerPageState::splitTask(PlannerItem row) {
    if (row.type() != ItemType::task || !m_services.dialogs) {
        co_return;
    }
    const QPointer<ProgrammePlannerPageState> self(this);
    QCoro::Task<std::optional<SplitTaskResult>> asked =
        m_services.dialogs->editRowBars(SplitTaskRequest{row, calendar()});
    const std::optional<SplitTaskResult> result = co_await std::move(asked);
    if (!self || !self->m_open || !result) {
        co_return;
    }
    // An empty bar list turns the row back into one undivided bar. Going through updateTask means
    // a new split gets the same alignment and movement check as other edits.
    updateTask(row.copyWith({.segments = result->clearSplit ? QList<TaskSegment>() : result->segments}));
}

// Works in two passes: each row is first fitted to the calendar by itself, then the links are
// applied. It does not call recordChange, so callers run it inside their own, after the calendar
// setting has been changed.
void ProgrammePlannerPageState::normaliseProgrammeToWorkingCalendar() {
    const PlannerCalendarSettings settings = calendar();
    QList<PlannerItem>& rows = m_document.tasks;
    QList<int> refitted;
    for (PlannerItem& row : rows) {
        if (row.type() == ItemType::section) {
            continue;
        }
        refitted.append(row.id());
        const QDate start =
            nextWorkingDate(row.startDate(), settings.workingWeekDays, settings.extraWorkingDates,
                            settings.workBankHolidays, settings.nonWorkingDates);
        // The duration is counted from the stored dates, not from the moved start, but under the
        // new calendar. A Saturday start in a Monday to Friday week moves to Monday, and the
        // finish is then rebuilt from that Monday.
        const int days = workingDurationBetween(row.startDate(), row.endDate(), settings.workingWeekDays,
                                                settings.extraWorkingDates, settings.nonWorkingDates,
                                                settings.workBankHolidays);
        const QDate finish =
            finishFromDuration(start, days, settings.workingWeekDays, settings.extraWorkingDates,
                               settings.nonWorkingDates, settings.workBankHolidays);
        if (start != row.startDate() || finish != row.endDate()) {
            row = row.copyWith({.startDate = start, .endDate = finish});
        }
    }
    // Runs after the loop because a successor's place depends on the final dates of its
    // predecessor. Each row gets a fresh visited set, so one walk does not cut short the next.
    PlannerDependencies dependencies(rows, settings);
    for (const int id : refitted) {
        QSet<int> visited{id};
        dependencies.alignSuccessors(id, visited);
    }
}

void ProgrammePlannerPageState::toggleExtraWorkingDate(const QDate& date) {
    recordChange([&] {
        // A remove that finds nothing means the date was not set, so it is added. The refit shares
        // the recordChange, which keeps the date and the moved rows together.
        if (!m_document.extraWorkingDates.remove(date)) {
            m_document.extraWorkingDates.insert(date);
        }
        normaliseProgrammeToWorkingCalendar();
    });
}

} // namespace corvane::programme
