#pragma once

#include "features/permissions/domain/workspace_member.h"
#include "features/master_programme/domain/master_programme_row.h"
#include "features/team_sheet/domain/team_sheet_assignment.h"

#include <QFrame>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <optional>
#include <variant>

class QLabel;

namespace corvane::team_plan {

// A site manager dragged off a project's manager line.
struct SiteManagerDragData {
    QString name;
    master_programme::MasterProgrammeProjectRow row;
};

// What is being dragged: a person from the pool, an allocation off a card, or a site manager.
using TeamSheetDragPayload =
    std::variant<permissions::WorkspaceMember, team_sheet::TeamSheetAssignment, SiteManagerDragData>;

// One in-window drag at a time, driven by the source's own mouse events (no nested loop): a
// press moved past the start distance starts it; targets light while a payload they take hovers;
// release on an accepting target drops, anywhere else or Escape cancels.
class TeamSheetDragController : public QObject {
    Q_OBJECT

public:
    enum Kind { Member = 1, Allocation = 2, SiteManager = 4 };
    using Drop = std::function<void(const TeamSheetDragPayload&)>;
    // Asked at each move, so a target follows its owner's current inputs.
    using Accepting = std::function<bool()>;

    explicit TeamSheetDragController(QWidget* window);

    // A target stays registered until its widget goes.
    void addTarget(QWidget* target, int kinds, Accepting accepting, Drop drop);
    void clearTargets();
    void begin(QWidget* source, TeamSheetDragPayload payload, const QPoint& globalPos);
    void move(const QPoint& globalPos);
    void finish(const QPoint& globalPos);
    void cancel();
    bool isDragging() const { return m_dragging; }
    QWidget* source() const { return m_source; }

signals:
    void dragUpdated(QPoint globalPos);
    void dragEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Target {
        QPointer<QWidget> widget;
        int kinds = 0;
        Accepting accepting;
        Drop drop;
    };
    Target* targetAt(const QPoint& globalPos);
    void light(QWidget* target);

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_source;
    bool m_dragging = false;
    QMetaObject::Connection m_sourceGone;
    QPointer<QLabel> m_feedback;
    QPointer<QWidget> m_lit;
    std::optional<TeamSheetDragPayload> m_payload;
    QList<Target> m_targets;
};

// Draggable sources: a pool card, an allocation row or a manager row. Payload and draggability
// follow the owner's inputs; a drag in progress drops what the source holds at release.
class TeamSheetDragSource : public QFrame {
public:
    TeamSheetDragSource(TeamSheetDragController* drags, TeamSheetDragPayload payload, bool draggable,
                        QWidget* parent = nullptr);

    const TeamSheetDragPayload& payload() const { return m_payload; }
    void setPayload(TeamSheetDragPayload payload) { m_payload = std::move(payload); }
    void setDraggable(bool draggable);
    bool isDraggable() const { return m_draggable; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<TeamSheetDragController> m_drags;
    TeamSheetDragPayload m_payload;
    bool m_draggable = false;
    std::optional<QPoint> m_pressedAt;
};

} // namespace corvane::team_plan
