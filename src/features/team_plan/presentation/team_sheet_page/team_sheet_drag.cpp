/*
 * Carries out drags within a window from plain mouse events. A source remembers where it was
 * pressed, calls begin() once the pointer has travelled far enough, then forwards moves and the
 * release to the controller. Each move repositions a floating picture and lights the target under
 * the pointer; finish() looks the target up again and hands it the payload. Drops, Escape and a
 * vanished source all end in cancel(), which resets the shared drag state. Widgets can be deleted
 * and rebuilt around a drag, so pointers are checked before use and callbacks run last.
 */
#include "features/team_plan/presentation/team_sheet_page/team_sheet_drag.h"

#include "features/team_plan/presentation/team_sheet_page/team_sheet_view_kit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace corvane::team_plan {

namespace {

using team_sheet_views::hex;
namespace style = team_sheet_style;

} // namespace

// --- drag controller ---------------------------------------------------------------------------

TeamSheetDragController::TeamSheetDragController(QWidget* window) : QObject(window), m_window(window) {}

// Entries whose widget has been deleted are purged on each registration, so repeated rebuilds
// don't pile up dead targets. The kinds argument is a bit mask of the payload kinds the target
// takes.
void TeamSheetDragController::addTarget(QWidget* target, int kinds, Accepting accepting, Drop drop) {
    m_targets.removeIf([](const Target& t) { return t.widget.isNull(); });
    m_targets.append({target, kinds, std::move(accepting), std::move(drop)});
}

// A running drag carries on: the next move() searches whatever targets have been registered since.
void TeamSheetDragController::clearTargets() {
    m_targets.clear();
    m_lit = nullptr;
}

void TeamSheetDragController::begin(QWidget* source, TeamSheetDragPayload payload, const QPoint& globalPos) {
    m_source = source;
    m_dragging = true;
    m_payload = std::move(payload);
    // A source that goes mid-drag (its row re-read away) ends the drag.
    m_sourceGone = connect(source, &QObject::destroyed, this, [this] { cancel(); });
    source->setWindowOpacity(0.45);
    if (m_window) {
        auto* feedback = new QLabel(m_window);
        // The picture is at most 320 pixels wide: at a device pixel ratio of 1, a 500-pixel row
        // shrinks to 320 with its height in proportion, while a 200-pixel row keeps its size.
        feedback->setPixmap(source->grab().scaledToWidth(std::min(source->width(), 320), Qt::SmoothTransformation));
        feedback->setAttribute(Qt::WA_TransparentForMouseEvents);
        feedback->setWindowOpacity(0.9);
        feedback->adjustSize();
        feedback->show();
        feedback->raise();
        m_feedback = feedback;
    }
    // Filtering at application level catches Escape whichever widget has the focus; cancel()
    // removes the filter.
    qApp->installEventFilter(this);
    // Places the picture and lights a target at once instead of at the next mouse move. m_dragging
    // must already be set, or move() returns early.
    move(globalPos);
}

// The result points into m_targets, so it must not be used after a target is added or the list is
// cleared.
TeamSheetDragController::Target* TeamSheetDragController::targetAt(const QPoint& globalPos) {
    if (!m_payload) {
        return nullptr;
    }
    // The last branch takes whatever is neither of the first two, so a new payload alternative
    // would silently count as SiteManager unless it gets its own test.
    const int kind = std::holds_alternative<permissions::WorkspaceMember>(*m_payload)      ? Member
                     : std::holds_alternative<team_sheet::TeamSheetAssignment>(*m_payload) ? Allocation
                                                                                           : SiteManager;
    // The innermost target under the pointer wins (cards lie inside panes).
    Target* best = nullptr;
    for (Target& target : m_targets) {
        if (!target.widget || !(target.kinds & kind) || !target.widget->isVisible()) {
            continue;
        }
        const QRect area(target.widget->mapToGlobal(QPoint(0, 0)), target.widget->size());
        // Registration order doesn't matter for nested targets: a card replaces its pane, and a
        // pane never replaces its card. Where unrelated targets overlap, the first one found
        // stays.
        if (area.contains(globalPos) && (!best || best->widget->isAncestorOf(target.widget))) {
            best = &target;
        }
    }
    return best;
}

void TeamSheetDragController::light(QWidget* target) {
    // Moves within one target end here, which avoids resetting the style sheet on every mouse
    // event.
    if (m_lit == target) {
        return;
    }
    if (m_lit) {
        m_lit->setProperty("dropActive", false);
        m_lit->setStyleSheet(m_lit->property("restingStyle").toString());
    }
    m_lit = target;
    if (m_lit) {
        // The resting style must be saved before the border is added, or the border would be
        // restored as part of it. The rule selects by object name, so a target called "pane" gets
        // "#pane { ... }" and its children keep their borders; targets therefore need a name.
        m_lit->setProperty("restingStyle", m_lit->styleSheet());
        m_lit->setProperty("dropActive", true);
        m_lit->setStyleSheet(m_lit->styleSheet() + QStringLiteral("#%1 { border: 2px solid %2; }")
                                                       .arg(m_lit->objectName(), hex(style::kAccent)));
    }
}

void TeamSheetDragController::move(const QPoint& globalPos) {
    if (!m_dragging) {
        return;
    }
    if (m_feedback && m_window) {
        m_feedback->move(m_window->mapFromGlobal(globalPos) + QPoint(12, 12));
    }
    Target* target = targetAt(globalPos);
    // Acceptance is asked on every move, so it may change mid-drag. An innermost target that
    // refuses leaves nothing lit; the pane around it is not tried instead.
    light(target && target->accepting && target->accepting() ? target->widget.data() : nullptr);
    emit dragUpdated(globalPos);
}

void TeamSheetDragController::finish(const QPoint& globalPos) {
    if (!m_dragging) {
        return;
    }
    // What the source holds now: a re-read during the drag may have changed the row.
    if (auto* source = dynamic_cast<TeamSheetDragSource*>(m_source.data())) {
        m_payload = source->payload();
    }
    Target* target = targetAt(globalPos);
    // The callback and payload are copied out first, because cancel() clears the payload and the
    // drop itself may replace the targets.
    Drop drop = target && target->accepting && target->accepting() ? target->drop : Drop{};
    const std::optional<TeamSheetDragPayload> payload = m_payload;
    cancel();
    if (drop && payload) {
        drop(*payload);
    }
}

void TeamSheetDragController::cancel() {
    qApp->removeEventFilter(this);
    disconnect(m_sourceGone);
    light(nullptr);
    if (m_source) {
        m_source->setWindowOpacity(1.0);
    }
    if (m_feedback) {
        // Hidden now: deletion waits for the event loop the drop came from.
        m_feedback->hide();
        m_feedback->deleteLater();
    }
    // State is cleared before the signal, so listeners see no drag in progress. Calling this while
    // idle emits nothing.
    const bool was = m_dragging;
    m_dragging = false;
    m_source = nullptr;
    m_payload.reset();
    if (was) {
        emit dragEnded();
    }
}

bool TeamSheetDragController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && m_dragging) {
        cancel();
        // Swallows the key so that the same Escape doesn't also reach the focused widget.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

TeamSheetDragSource::TeamSheetDragSource(TeamSheetDragController* drags, TeamSheetDragPayload payload, bool draggable,
                                         QWidget* parent)
    : QFrame(parent), m_drags(drags), m_payload(std::move(payload)) {
    setDraggable(draggable);
}

void TeamSheetDragSource::setDraggable(bool draggable) {
    m_draggable = draggable;
    if (draggable) {
        setCursor(Qt::OpenHandCursor);
    } else {
        unsetCursor();
        // Forgets a pending press so that a later move can't start a drag; one already running is
        // not stopped.
        m_pressedAt.reset();
    }
}

void TeamSheetDragSource::mousePressEvent(QMouseEvent* event) {
    if (m_draggable && event->button() == Qt::LeftButton) {
        m_pressedAt = event->globalPosition().toPoint();
    }
    QFrame::mousePressEvent(event);
}

void TeamSheetDragSource::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->globalPosition().toPoint();
    if (m_drags && m_drags->isDragging()) {
        m_drags->move(at);
    } else if (m_drags && m_pressedAt && (at - *m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
        m_drags->begin(this, m_payload, at);
    }
    QFrame::mouseMoveEvent(event);
}

void TeamSheetDragSource::mouseReleaseEvent(QMouseEvent* event) {
    // Cleared first, because this object may no longer exist once finish() returns.
    m_pressedAt.reset();
    if (m_drags && m_drags->isDragging()) {
        // The drop may rebuild the board and delete this row: nothing after it touches `this`.
        QPointer<TeamSheetDragController> drags = m_drags;
        drags->finish(event->globalPosition().toPoint());
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

} // namespace corvane::team_plan
