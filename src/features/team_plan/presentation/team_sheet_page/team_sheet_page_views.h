#pragma once

#include "features/permissions/domain/workspace_member.h"
#include "features/programme/domain/team_sheet_assignment.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page_controller.h"

#include <QColor>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <variant>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace corvane::team_plan {

// The look of the planning views in one place.
namespace team_sheet_style {
inline const QColor kDay{0x22, 0xC5, 0x5E};
inline const QColor kNight{0x02, 0x84, 0xC7};
inline const QColor kSplit{0x6D, 0x5D, 0xFB};
inline const QColor kToPlace{0xF3, 0xC9, 0x69};
inline const QColor kTraining{0x7C, 0x3A, 0xED};
inline const QColor kAnnualLeave{0xF5, 0x9E, 0x0B};
inline const QColor kSickLeave{0xEF, 0x44, 0x44};
inline const QColor kEmptyCell{0xEE, 0xF2, 0xF6};
inline const QColor kCellBorder{0xD0, 0xD5, 0xDD};
inline const QColor kAccent{0x6C, 0x63, 0xFF};
inline constexpr int kWideLayoutWidth = 780;
inline constexpr int kWidePoolWidth = 1050;
inline constexpr int kMinimumSheetWidth = 1160;
} // namespace team_sheet_style

// A site manager dragged off a project's manager line.
struct SiteManagerDragData {
    QString name;
    programme::MasterProgrammeProjectRow row;
};

// What is being dragged: a person from the pool, an allocation off a card, or a site manager.
using TeamSheetDragPayload =
    std::variant<permissions::WorkspaceMember, programme::TeamSheetAssignment, SiteManagerDragData>;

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

// A box that stores its trimmed text once when left (or on Enter in the one-line form), never
// overwritten while focused, and saves nothing when it goes.
class LabourCommentField : public QWidget {
    Q_OBJECT

public:
    LabourCommentField(const QString& key, const QString& value, bool multiLine, int maximumLength,
                       const QString& hint, QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString text() const;
    bool isEditing() const;
    void setEditable(bool enabled);
    // Its row is going: leaving the box from now on saves nothing.
    void dispose() { m_disposed = true; }

signals:
    void saveRequested(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void save();

    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QString m_savedValue;
    int m_maximumLength;
    bool m_disposed = false;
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

// "dd MMM – dd MMM yyyy": the year is the Sunday's.
QString teamSheetWeekText(const QDate& monday);

// The day cell's state of an allocation row: its mark, fill and tooltip.
struct TeamSheetDayCell {
    QString mark;
    QColor fill;
    QColor border;
    QString tooltip;
    bool tappable = false;
};
TeamSheetDayCell allocationDayCell(const programme::TeamSheetAssignment& assignment, int day, int count,
                                   const programme::TeamSheetDays& annualLeave, const programme::TeamSheetDays& sickLeave,
                                   bool canEdit);

// One day of a person still to place: annual leave wins over sick leave here.
TeamSheetDayCell toPlaceDayCell(bool annualLeave, bool sickLeave, bool training, bool toPlace);

// The pool card's line under the name, and its colour.
struct TeamSheetOperativeStatus {
    QString text;
    QColor colour;
};
TeamSheetOperativeStatus operativeStatusLine(const programme::TeamSheetDays& available,
                                             const programme::TeamSheetDays& annualLeave,
                                             const programme::TeamSheetDays& sickLeave, bool weekendView);

// The edge scroll of a pane while dragging, px per tick (negative: up): zone = height / 3 held in
// 1..64; 14 × (1 − distance / zone) inside the zone, else 0.
double teamSheetEdgeScrollStep(double y, double height);

class TeamSheetPoolCard;
class TeamSheetProjectCard;
class TeamSheetToPlaceLine;

// The page's planning area: pool, board and to-place panel. The views are built once and follow
// new inputs in place (cards by project id, rows by operative or manager, pool cards and to-place
// lines by member), so a drag in progress, a focused box and the panes' offsets survive a re-read;
// only a change of layout (width or height across a breakpoint) re-hosts them in new panes.
class TeamSheetPlanningPanels : public QWidget {
    Q_OBJECT

public:
    TeamSheetPlanningPanels(TeamSheetPageController* controller, QWidget* parent = nullptr);

    void setView(const TeamSheetPageView& view);
    bool isCompact() const { return m_compact; }
    TeamSheetDragController* drags() const { return m_drags; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    void buildPool();
    void buildSecond();
    void updatePool();
    void updateBoard();
    void updateToPlace();
    void applySearch();
    QWidget* titledPane(const QString& title, const QString& subtitle, QScrollArea* scroll);
    void scrollAtPointer();
    void stopDragScroll();

    QPointer<TeamSheetPageController> m_controller;
    TeamSheetDragController* m_drags;
    TeamSheetPageView m_view;
    // Inputs that came while the views were being updated (a box left by the update saved).
    bool m_updating = false;
    std::optional<TeamSheetPageView> m_queuedView;
    bool m_compact = false;
    bool m_built = false;
    int m_builtWidth = -1;
    bool m_builtTall = false;
    QPointer<QWidget> m_frame;
    QPointer<QScrollArea> m_poolScroll;
    QPointer<QScrollArea> m_projectsScroll;
    QTimer* m_scrollTimer = nullptr;
    std::optional<QPoint> m_pointer;

    // Pool.
    QWidget* m_poolPanel = nullptr;
    QLabel* m_poolTitle = nullptr;
    QLabel* m_poolSubtitle = nullptr;
    QCheckBox* m_weekendSwitch = nullptr;
    QLabel* m_weekendRange = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_fullWeek = nullptr;
    QPushButton* m_chooseDays = nullptr;
    QPushButton* m_dayShift = nullptr;
    QPushButton* m_nightShift = nullptr;
    std::array<QPushButton*, 7> m_dayChips{};
    QLabel* m_splitHint = nullptr;
    QWidget* m_noOperatives = nullptr;
    QWidget* m_noMatch = nullptr;
    QWidget* m_complete = nullptr;
    QLabel* m_completeTitle = nullptr;
    QLabel* m_completeText = nullptr;
    QBoxLayout* m_poolList = nullptr;
    std::map<QString, TeamSheetPoolCard*> m_poolCards;

    // Board and to-place panel, one column.
    QWidget* m_second = nullptr;
    QWidget* m_emptyBoard = nullptr;
    QBoxLayout* m_cardList = nullptr;
    std::map<QString, TeamSheetProjectCard*> m_cards;
    QLabel* m_allPlaced = nullptr;
    QWidget* m_toPlaceTable = nullptr;
    QScrollArea* m_toPlaceScroll = nullptr;
    QBoxLayout* m_toPlaceList = nullptr;
    std::map<QString, TeamSheetToPlaceLine*> m_toPlaceLines;
};

} // namespace corvane::team_plan
