#pragma once

#include "core/state/subscription.h"
#include "features/projects/domain/defects_workflow_state.h"
#include "features/projects/domain/project.h"

#include <QAbstractButton>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace corvane {
class ProviderContainer;
}

namespace corvane::mobile {

// A pill of the project list's cards: the text in `colour` on its tint (fill and border given as
// alpha 0 to 255), an optional leading glyph.
QLabel* createMobileProjectPill(const QString& text, const QColor& colour, int fillAlpha, int borderAlpha,
                                const QString& icon = {}, QWidget* parent = nullptr);

// One project of the site project list: badge, name, subtitle, pills and, for a project in its
// defects period, the workflow stage once known (watched while the card lives). A tap calls
// `onTap` with the project.
class MobileProjectCard : public QAbstractButton {
    Q_OBJECT

public:
    MobileProjectCard(ProviderContainer& container, projects::Project project,
                      std::function<void(const projects::Project&)> onTap, QWidget* parent = nullptr);

    const projects::Project& project() const { return m_project; }
    // Whether the alert pill or the stage summary is shown now.
    bool showsAlert() const;
    bool showsSummary() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyWorkflow(std::optional<projects::DefectsWorkflowState> state);

    projects::Project m_project;
    QLabel* m_alert = nullptr;
    QWidget* m_summary = nullptr;
    QVBoxLayout* m_column = nullptr;
    Subscription m_workflow;
};

} // namespace corvane::mobile
