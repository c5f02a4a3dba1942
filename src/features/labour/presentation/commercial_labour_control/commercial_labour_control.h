#pragma once

#include "features/labour/presentation/commercial_labour_control/commercial_labour_control_figures.h"
#include "features/projects/domain/project.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <tuple>
#include <vector>

class QBoxLayout;
class QVBoxLayout;

namespace corvane::labour {

class LabourModelController;

// The labour weeks of the commercial view for the controller's statement, ascending.
std::vector<QDate> commercialLabourWeeks(const LabourModelController& controller, const projects::Project& project);

// Switches the view to the statement: prepares its commercial plan and imports the team plan up
// to this week, then saves when either changed the model. Choosing the statement shown does the
// same; an empty id nothing.
void selectCommercialStatement(LabourModelController& controller, const QString& statementId);

// The statement choice with the labour cost budget at its right, or under it when the row is
// narrower than 760 px.
class CommercialStatementRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBesideWidth = 760;
    CommercialStatementRow(QWidget* choice, QWidget* metric, QWidget* parent = nullptr);
    bool metricBeside() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QBoxLayout* m_layout = nullptr;
};

// The commercial view of the labour model page for the chosen financial statement: the statement
// choice and labour budget, proposed additional weeks, the weekly plan, the costs and forecast,
// the actual labour log and the extra future labour. It keeps nothing of its own: it is drawn
// again from the controller's model after every change, statement or week choice.
class CommercialLabourControl : public QWidget {
    Q_OBJECT
public:
    CommercialLabourControl(LabourModelController& controller, projects::Project project, QWidget* parent = nullptr);

    const CommercialLabourControlFigures& figures() const { return m_figures; }
    const std::vector<QDate>& weeks() const { return m_weeks; }
    // The project as saved since: its dates set the weeks, so the view is drawn again.
    void setProject(projects::Project project);

private:
    void redraw();
    QWidget* build();
    QWidget* noWeeksPanel();
    QWidget* statementRow();
    QWidget* proposalsPanel();
    QWidget* weeklyPlan();
    QWidget* costsBlock();
    QWidget* actualLabourPanel();
    QWidget* futureLabourPanel();

    QPointer<LabourModelController> m_controller;
    projects::Project m_project;
    QVBoxLayout* m_layout = nullptr;
    QPointer<QWidget> m_content;
    std::optional<std::tuple<int, QString, std::optional<QString>, bool, bool>> m_drawn;
    QString m_statementId;
    std::vector<QDate> m_weeks;
    CommercialLabourControlFigures m_figures;
};

} // namespace corvane::labour
