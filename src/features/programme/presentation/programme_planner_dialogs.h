#pragma once

// The planner page's dialogs: the widgets behind the questions its State asks.

#include "features/programme/presentation/planner_services.h"

#include <QPointer>
#include <QWidget>

namespace corvane::programme {

// Each dialog opens modally over the page and answers as its buttons say; with the page gone it
// answers as if cancelled.
class ProgrammePlannerDialogs final : public PlannerDialogs {
public:
    ProgrammePlannerDialogs(QWidget* page, PlannerMessages* messages) : m_page(page), m_messages(messages) {}

    QCoro::Task<std::optional<StartOnSiteAnchorAnswer>> chooseStartOnSiteAnchor(StartOnSiteAnchorRequest request) override;
    QCoro::Task<std::optional<ProgrammeMovement>> confirmProgrammeMovement(PlannerItem previous, PlannerItem next) override;
    QCoro::Task<std::optional<QList<TaskDependency>>> editDependencies(DependencyEditorRequest request) override;
    QCoro::Task<std::optional<int>> chooseDependencyTiming(DependencyTimingRequest request) override;
    QCoro::Task<std::optional<SplitTaskResult>> editRowBars(SplitTaskRequest request) override;
    QCoro::Task<std::optional<QList<NonWorkingPeriod>>> editNonWorkingPeriods(NonWorkingPeriodsRequest request) override;
    QCoro::Task<std::optional<QList<QDate>>> editExtraWorkingDates(ExtraWorkingDatesRequest request) override;
    QCoro::Task<std::optional<TradeKeySaveScope>> chooseTradeKeySaveScope() override;
    QCoro::Task<bool> confirmProgrammeRestart() override;

private:
    QPointer<QWidget> m_page;
    [[maybe_unused]] PlannerMessages* m_messages; // for answers that need a word at the foot of the page
};

} // namespace corvane::programme
