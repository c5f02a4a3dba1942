// The records page's client and trade review links.

#include "features/actions/presentation/project_actions_page.h"

#include "core/async/resume_guard.h"
#include "features/actions/domain/snag_list_groups.h"
#include "features/actions/presentation/review_link_flows.h"

#include <QPointer>

namespace corvane::actions {

QCoro::Task<void> ProjectActionsPage::copyClientReviewLink(QString section, std::optional<QString> snagListTitle,
                                                           std::optional<QString> snagListKey) {
    if (m_busy || !m_project.hasData()) {
        co_return;
    }
    // Taken before the first wait, because the page can be destroyed while the flow runs and its
    // members may then no longer be touched.
    ResumeGuard<ProjectActionsPage> alive(this);
    // Set before the wait, so a second call made while this one is suspended returns at the check
    // above.
    m_busy = true;
    render();
    const projects::Project project = m_project.value();
    const QList<ProjectActionItem> records = currentRecords();
    try {
        // The actions:: prefix is needed: inside the class the bare name finds this member
        // function instead of the free one.
        co_await actions::copyClientReviewLink(this, m_container, project, records, std::move(section), std::move(snagListTitle),
                                               std::move(snagListKey));
    } catch (...) {
        // The flow reports its own failures; whatever escapes it must still clear the flag.
    }
    if (alive) {
        m_busy = false;
        render();
    }
}

QCoro::Task<void> ProjectActionsPage::copyTradeSnagLink(DesktopSnagListGroup group) {
    if (!m_project.hasData()) {
        co_return;
    }
    const projects::Project project = m_project.value();
    const QList<ProjectActionItem> records = currentRecords();
    // Nothing of the page is used after this wait, so no resume guard is taken here.
    co_await actions::copyTradeSnagLink(this, m_container, project, records, std::move(group));
}

} // namespace corvane::actions
