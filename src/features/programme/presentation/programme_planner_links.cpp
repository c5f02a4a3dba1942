// The dependency operations of the planner page State: alignment, the loop test, the editor
// dialog and link mode.
#include "features/programme/presentation/programme_planner_page_state.h"

#include "core/async/tasks.h"
#include "features/programme/domain/planner_dependencies.h"

#include <QPointer>

#include <algorithm>
#include <map>

namespace corvane::programme {

namespace {

// Writes the lag for the message shown after linking: 0 gives "no lag", 1 gives "+1 working day",
// -1 gives "-1 working day" and 3 gives "+3 working days". The plus is added by hand because
// QString::number writes a sign for negative numbers only.
QString lagText(int lag) {
    if (lag == 0) {
        return QStringLiteral("no lag");
    }
    return (lag > 0 ? QStringLiteral("+") : QString()) + QString::number(lag) +
           (lag == 1 || lag == -1 ? QStringLiteral(" working day") : QStringLiteral(" working days"));
}

// The predecessor's end gives the first half of the type and the successor's end the second: start
// and finish make startFinish. Swapping the arguments therefore changes the meaning of the link.
DependencyType typeForEnds(DependencyEndpoint predecessor, DependencyEndpoint successor) {
    using enum DependencyEndpoint;
    if (predecessor == finish) {
        return successor == start ? DependencyType::finishStart : DependencyType::finishFinish;
    }
    return successor == start ? DependencyType::startStart : DependencyType::startFinish;
}

// Drops all links to that predecessor and keeps the others in their order, so that a new link to
// it replaces the old one instead of standing beside it.
QList<TaskDependency> linksWithout(const PlannerItem& row, int predecessorId) {
    QList<TaskDependency> kept;
    for (const TaskDependency& link : row.dependencies()) {
        if (link.predecessorId != predecessorId) {
            kept.append(link);
        }
    }
    return kept;
}

} // namespace

QDate ProgrammePlannerPageState::dependencyEndpointDate(const PlannerItem& row, DependencyEndpoint endpoint,
                                                        const std::optional<int>& segmentIndex) const {
    // The namespace must be written out: inside this member the bare name finds the member itself
    // and would call it again without end.
    return programme::dependencyEndpointDate(row, endpoint, segmentIndex);
}

std::optional<QDate>
ProgrammePlannerPageState::requiredStartFromDependency(const PlannerItem& row,
                                                       const TaskDependency& link) const {
    // The link holds just an id, so the predecessor row is looked up first. When no row has that
    // id the result is nullopt, and the link sets no required start.
    for (const PlannerItem& candidate : m_document.tasks) {
        if (candidate.id() == link.predecessorId) {
            return programme::requiredStartFromDependency(row, link, candidate, calendar());
        }
    }
    return std::nullopt;
}

PlannerItem ProgrammePlannerPageState::alignItemToDependencies(const PlannerItem& row) const {
    // Works on a copy of the rows, so asking for an aligned item leaves the document as it is. The
    // timing dialog's preview relies on this.
    QList<PlannerItem> rows = m_document.tasks;
    const PlannerCalendarSettings settings = calendar();
    return PlannerDependencies(rows, settings).alignItemToDependencies(row);
}

// Unlike alignItemToDependencies, this passes the document's own rows, and it does not call
// recordChange itself. `visited` belongs to the caller and carries over between calls that share
// it.
void ProgrammePlannerPageState::alignSuccessors(int id, QSet<int>& visited, const ProgrammeMovement* source,
                                                QList<ProgrammeMovement>* linked) {
    const PlannerCalendarSettings settings = calendar();
    PlannerDependencies(m_document.tasks, settings).alignSuccessors(id, visited, source, linked);
}

// Asks whether row `a` depends on row `b`. For a planned link the predecessor goes first: if it
// already depends on the successor, the link would close a loop. The rows are a copy, and default
// calendar settings are passed instead of the project's calendar.
bool ProgrammePlannerPageState::dependsOn(int a, int b) const {
    QList<PlannerItem> rows = m_document.tasks;
    const PlannerCalendarSettings settings;
    return PlannerDependencies(rows, settings).dependsOn(a, b);
}

// Edits the document's own rows, so call it inside recordChange, as editDependencies does.
void ProgrammePlannerPageState::removeReverseDependencyPath(int a, int b) {
    const PlannerCalendarSettings settings;
    PlannerDependencies(m_document.tasks, settings).removeReverseDependencyPath(a, b);
}

// The row is taken by value because it is used again after the dialog closes, when the caller's
// row may no longer exist.
QCoro::Task<void> ProgrammePlannerPageState::editDependencies(PlannerItem row) {
    if (row.type() == ItemType::section || !m_services.dialogs) {
        co_return;
    }
    QList<PlannerItem> candidates;
    for (const PlannerItem& other : m_document.tasks) {
        if (other.type() != ItemType::section && other.id() != row.id()) {
            candidates.append(other);
        }
    }
    // Earliest start first; rows starting on the same day follow their `order`, and a tie in both
    // keeps the document's order because the sort is stable.
    std::stable_sort(candidates.begin(), candidates.end(), [](const PlannerItem& a, const PlannerItem& b) {
        return a.startDate() != b.startDate() ? a.startDate() < b.startDate() : a.order() < b.order();
    });
    // One link per predecessor, in ascending id. With links to 7, 3 and 7 again, the map holds 3
    // and the later of the two for 7.
    std::map<int, TaskDependency> working;
    for (const TaskDependency& link : row.dependencies()) {
        working.insert_or_assign(link.predecessorId, link);
    }
    DependencyEditorRequest request{row, {}, {}};
    for (const PlannerItem& candidate : candidates) {
        const auto found = working.find(candidate.id());
        // The last field tells the dialog that this candidate already depends on the row, so
        // choosing it as a predecessor would run against an existing path.
        request.candidates.append(
            {candidate, found == working.end() ? std::nullopt : std::optional<TaskDependency>(found->second),
             dependsOn(candidate.id(), row.id())});
    }
    for (const auto& [predecessor, link] : working) {
        request.links.append(link);
    }

    const QPointer<ProgrammePlannerPageState> self(this);
    QCoro::Task<std::optional<QList<TaskDependency>>> asked =
        m_services.dialogs->editDependencies(std::move(request));
    const std::optional<QList<TaskDependency>> answer = co_await std::move(asked);
    // The State may have been closed or destroyed while the dialog was open, so `self` is tested
    // before anything is read through it. No answer means cancelled; an empty list passes and
    // clears the row's links.
    if (!self || !self->m_open || !answer) {
        co_return;
    }
    QList<TaskDependency> links = *answer;
    std::stable_sort(links.begin(), links.end(), [](const TaskDependency& a, const TaskDependency& b) {
        return a.predecessorId < b.predecessorId;
    });
    // The removed reverse links are a change of their own, so an undo or a cancelled movement
    // reason never leaves them silently gone.
    recordChange([&] {
        // Runs before the new links are stored: a chosen predecessor that depends on this row
        // loses that path first, so the new link does not close a loop.
        for (const TaskDependency& link : links) {
            removeReverseDependencyPath(link.predecessorId, row.id());
        }
    });
    updateTask(row.copyWith({.dependencies = links}));
}

void ProgrammePlannerPageState::startDependencyLinking(const PlannerItem& row) {
    if (row.type() == ItemType::section) {
        return;
    }
    // Asking again while link mode is on works as a switch and ends it, whichever row was given.
    if (m_dependencyLinking) {
        cancelDependencyLinking();
        showMessage(QStringLiteral("Dependency link mode cancelled."));
        return;
    }
    // Any half-made pair is forgotten, so the next handle clicked counts as the first one.
    recordChange([&] {
        m_dependencyLinking = true;
        m_pendingLinkPoint.reset();
        m_selectedItemId = row.id();
        m_document.showCritical = true;
    });
    showMessage(
        QStringLiteral("Link mode: click the two start or finish handles you want to connect. You can "
                       "select the earlier or later bar first."));
}

// Called once for each handle clicked. The first click is stored in m_pendingLinkPoint; a second
// click on another row makes the pair, which is then checked, put in order and passed on to the
// timing dialog.
void ProgrammePlannerPageState::selectDependencyLinkPoint(const DependencyLinkPoint& point) {
    if (!m_pendingLinkPoint) {
        recordChange([&] {
            m_pendingLinkPoint = point;
            m_selectedItemId = point.itemId;
        });
        return;
    }
    if (m_pendingLinkPoint->itemId == point.itemId) {
        recordChange([&] { m_pendingLinkPoint.reset(); });
        showMessage(QStringLiteral("Choose the second handle on a different task bar."));
        return;
    }
    // Gives a copy of the row, not a pointer into the list, so it stays valid whatever happens to
    // the document's rows later.
    const auto rowOf = [this](int id) -> std::optional<PlannerItem> {
        for (const PlannerItem& row : m_document.tasks) {
            if (row.id() == id) {
                return row;
            }
        }
        return std::nullopt;
    };
    DependencyLinkPoint first = *m_pendingLinkPoint;
    DependencyLinkPoint second = point;
    std::optional<PlannerItem> predecessor = rowOf(first.itemId);
    std::optional<PlannerItem> successor = rowOf(second.itemId);
    // The first row may have been removed between the two clicks. A missing row or a section ends
    // link mode altogether.
    if (!predecessor || !successor || predecessor->type() == ItemType::section ||
        successor->type() == ItemType::section) {
        cancelDependencyLinking();
        return;
    }
    // The dates decide the roles, not the order of the clicks: a finish on the 14th clicked first
    // and a start on the 10th clicked second are swapped, and the row of the 10th becomes the
    // predecessor. Equal dates keep the click order. Points and rows must be swapped together, or
    // an endpoint would be applied to the wrong row.
    if (dependencyEndpointDate(*predecessor, first.endpoint, first.segmentIndex) >
        dependencyEndpointDate(*successor, second.endpoint, second.segmentIndex)) {
        std::swap(first, second);
        std::swap(predecessor, successor);
    }
    // Here a loop is refused, whereas the editor dialog removes the reverse path. Link mode stays
    // on, so another pair can be clicked at once.
    if (dependsOn(predecessor->id(), successor->id())) {
        recordChange([&] { m_pendingLinkPoint.reset(); });
        showMessage(QStringLiteral("That link would create a dependency loop. Choose a different pair."));
        return;
    }
    // Link mode ends before the timing dialog opens, so cancelling that dialog does not bring it
    // back.
    recordChange([&] {
        m_dependencyLinking = false;
        m_pendingLinkPoint.reset();
    });
    // This method returns while the dialog is still open. The coroutine takes its arguments by
    // value, so the local rows and points may go out of scope.
    fireAndForget(finishDependencyLink(*predecessor, first.segmentIndex, *successor, second.segmentIndex,
                                       typeForEnds(first.endpoint, second.endpoint)));
}

QCoro::Task<void> ProgrammePlannerPageState::finishDependencyLink(PlannerItem predecessor,
                                                                  std::optional<int> predecessorSegmentIndex,
                                                                  PlannerItem successor,
                                                                  std::optional<int> successorSegmentIndex,
                                                                  DependencyType type) {
    if (!m_services.dialogs) {
        co_return;
    }
    // Used for both the preview and the final update, so what the dialog shows and what is stored
    // come from the same list. If the successor already has a link to this predecessor with lag 2
    // and 0 is chosen, one link remains, with lag 0.
    const auto linksWithLag = [=](int lag) {
        QList<TaskDependency> links = linksWithout(successor, predecessor.id());
        links.append(
            TaskDependency{predecessor.id(), type, lag, predecessorSegmentIndex, successorSegmentIndex});
        return links;
    };
    const QPointer<ProgrammePlannerPageState> self(this);
    // The dialog can ask for dates while the State is going away, so the callback holds a QPointer
    // and falls back to the successor's present dates. Otherwise it aligns a copy carrying the
    // trial lag and changes nothing in the document.
    DependencyTimingRequest request{predecessor.name(), successor.name(), type,
                                    [self, successor, linksWithLag](int lag) -> std::pair<QDate, QDate> {
                                        if (!self) {
                                            return {successor.startDate(), successor.endDate()};
                                        }
                                        const PlannerItem aligned = self->alignItemToDependencies(
                                            successor.copyWith({.dependencies = linksWithLag(lag)}));
                                        return {aligned.startDate(), aligned.endDate()};
                                    }};
    QCoro::Task<std::optional<int>> asked = m_services.dialogs->chooseDependencyTiming(std::move(request));
    const std::optional<int> lag = co_await std::move(asked);
    // `!lag` tests for a missing answer; a chosen lag of 0 goes on and creates the link.
    if (!self || !self->m_open || !lag) {
        co_return;
    }
    updateTask(successor.copyWith({.dependencies = linksWithLag(*lag)}));
    showMessage(predecessor.name() + QStringLiteral(" linked to ") + successor.name() + QStringLiteral(" (") +
                shortName(type) + QStringLiteral(", ") + lagText(*lag) + QStringLiteral(")."));
}

// Clears the selection as well as the link state, but shows no message; a caller that wants one
// shows it itself.
void ProgrammePlannerPageState::cancelDependencyLinking() {
    recordChange([&] {
        m_dependencyLinking = false;
        m_pendingLinkPoint.reset();
        m_selectedItemId.reset();
    });
}

} // namespace corvane::programme
