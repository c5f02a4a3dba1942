#pragma once

#include "core/state/async_value.h"
#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project.h"
#include "features/reports/presentation/site_visits/site_visit_history_row.h"

#include <QList>
#include <QSet>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace corvane::reports {

class ProjectReportsController;

// "Site visit report history": the project's site visits, newest week first, each with its
// documents. Stateless: rebuilt from the records, the busy flag and the deleting set whenever one
// of them changes.
class SiteVisitHistory : public QWidget {
public:
    SiteVisitHistory(projects::Project project, SiteVisitHistoryActions actions, std::function<void()> retry,
                     QWidget* parent = nullptr);

    void showRecords(const AsyncValue<QList<actions::ProjectActionItem>>& records, bool busy, const QSet<QString>& deleting);

private:
    void clear();

    projects::Project m_project;
    SiteVisitHistoryActions m_actions;
    std::function<void()> m_retry;
    QVBoxLayout* m_column = nullptr;
};

// The history for the reports page: follows the page's records, visit-report busy flag and
// deleting set, opens documents through the page's visit producer and deletes through the page.
QWidget* createSiteVisitHistoryPanel(ProjectReportsController& page, const projects::Project& project);

// Puts the history in the reports page's slot; call once at start-up.
void registerSiteVisitHistoryPanel();

} // namespace corvane::reports
