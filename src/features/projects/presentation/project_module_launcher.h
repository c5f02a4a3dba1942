#pragma once

#include "features/projects/domain/project_module_cards.h"

#include <QFrame>
#include <QList>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QLabel;

namespace corvane {
class ClampedLabel;
}

namespace corvane::projects {

// One module card: icon, title, description (wrapped onto up to three lines) and a chevron; the
// whole card is the tap target. Named "moduleCard", its route in the property "route".
class ProjectModuleCardButton : public QFrame {
    Q_OBJECT

public:
    ProjectModuleCardButton(ProjectModuleCard card, std::function<void(const ProjectModuleCard&)> onOpen,
                            QWidget* parent = nullptr);

    const ProjectModuleCard& card() const { return m_card; }
    bool isDense() const { return m_dense; }
    void setDense(bool dense);
    // The description as drawn now, its lines joined by spaces.
    QString shownDescription() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ProjectModuleCard m_card;
    std::function<void(const ProjectModuleCard&)> m_onOpen;
    ClampedLabel* m_description = nullptr;
    bool m_dense = false;
};

// "Project Modules": the Operations and Commercial groups side by side with dense cards from
// 1,050 px of panel width, one column of normal cards below that.
class ProjectModuleLauncher : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTwoColumnWidth = 1050;
    static constexpr int kDenseCardHeight = 92;

    ProjectModuleLauncher(QList<ProjectModuleCard> cards,
                          std::function<void(const ProjectModuleCard&)> onOpen, QWidget* parent = nullptr);

    bool isTwoColumn() const { return m_twoColumn; }
    QList<ProjectModuleCardButton*> cards() const { return m_cards; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setTwoColumn(bool twoColumn);

    QBoxLayout* m_groups = nullptr;
    QWidget* m_divider = nullptr;
    QList<ProjectModuleCardButton*> m_cards;
    bool m_twoColumn = false;
};

} // namespace corvane::projects
