#pragma once

#include "features/mobile/domain/mobile_project_hub.h"
#include "features/projects/domain/defects_workflow_state.h"
#include "features/projects/domain/project.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace corvane {
class ProviderContainer;
}

namespace corvane::mobile {

class MobilePrimaryButton;

// "Defects review required" in the stage colour, with "Review and update" and "Open snag list".
class MobileDefectsWorkflowNotification : public QWidget {
    Q_OBJECT

public:
    MobileDefectsWorkflowNotification(const projects::DefectsWorkflowState& state, std::function<void()> onReview,
                                      std::function<void()> onOpenSnags, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QColor m_colour;
    QBoxLayout* m_buttons = nullptr;
    int m_buttonsWidth = 0;
};

// The body of "Defects review": a tile per stage, the scheduled date for a dated stage, the
// completed note, and "Save defects stage" (disabled for a dated stage without a date), which
// closes the sheet with the new state as JSON text.
class MobileDefectsWorkflowSheet : public QWidget {
    Q_OBJECT

public:
    explicit MobileDefectsWorkflowSheet(const projects::DefectsWorkflowState& given, QWidget* parent = nullptr);

    const MobileDefectsStageChoice& choice() const { return m_choice; }
    QPushButton* saveButton() const { return m_save; }
    QWidget* footer() const { return m_footer; }

    void selectStage(projects::DefectsWorkflowStage stage);
    QCoro::Task<void> pickDate();
    void save();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void recolourSheetBadge(const QColor& colour);

    MobileDefectsStageChoice m_choice;
    QVBoxLayout* m_tiles = nullptr;
    QPushButton* m_date = nullptr;
    QLabel* m_completedNote = nullptr;
    QWidget* m_footer = nullptr;
    QPushButton* m_save = nullptr;
    QColor m_badgeColour;
};

// The sheet over `context` (the hub), then, while the hub lives, the save and its message.
QCoro::Task<void> showMobileDefectsWorkflowSheet(QWidget* context, ProviderContainer& container, projects::Project project,
                                                 projects::DefectsWorkflowState state);

} // namespace corvane::mobile
