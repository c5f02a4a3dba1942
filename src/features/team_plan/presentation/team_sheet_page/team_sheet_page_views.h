#pragma once

#include "features/team_plan/presentation/team_sheet_page/labour_comment_field.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_day_cells.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_drag.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page_controller.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_style.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <map>
#include <optional>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;

namespace corvane::team_plan::team_sheet_views {
class TeamSheetPoolCard;
class TeamSheetProjectCard;
class TeamSheetToPlaceLine;
} // namespace corvane::team_plan::team_sheet_views

namespace corvane::team_plan {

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
    std::map<QString, team_sheet_views::TeamSheetPoolCard*> m_poolCards;

    // Board and to-place panel, one column.
    QWidget* m_second = nullptr;
    QWidget* m_emptyBoard = nullptr;
    QBoxLayout* m_cardList = nullptr;
    std::map<QString, team_sheet_views::TeamSheetProjectCard*> m_cards;
    QLabel* m_allPlaced = nullptr;
    QWidget* m_toPlaceTable = nullptr;
    QScrollArea* m_toPlaceScroll = nullptr;
    QBoxLayout* m_toPlaceList = nullptr;
    std::map<QString, team_sheet_views::TeamSheetToPlaceLine*> m_toPlaceLines;
};

} // namespace corvane::team_plan
