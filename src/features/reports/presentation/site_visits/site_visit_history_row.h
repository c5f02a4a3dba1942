#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project.h"
#include "features/reports/domain/site_visit_report_kind.h"

#include <QFrame>
#include <QList>

#include <functional>
#include <map>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace corvane::reports {

// What a history row's buttons do; each gets the row's visit and the project's records.
struct SiteVisitHistoryActions {
    std::function<void(actions::ProjectActionItem visit, QList<actions::ProjectActionItem> items, SiteVisitReportKind kind)> open;
    std::function<void(actions::ProjectActionItem visit, QList<actions::ProjectActionItem> items)> pack;
    std::function<void(actions::ProjectActionItem visit)> remove;
    // Kinds whose producer is not available yet: their buttons stay disabled.
    QList<SiteVisitReportKind> unavailable;
    bool packAvailable = true;
};

// One visit of the history: title, dates, programme snapshot mark, count pills and the buttons
// that open, pack or delete it. Details and buttons side by side from 820 px wide.
class SiteVisitHistoryRow : public QFrame {
public:
    SiteVisitHistoryRow(const projects::Project& project, actions::ProjectActionItem visit,
                        QList<actions::ProjectActionItem> items, bool busy, bool deleting,
                        const SiteVisitHistoryActions& actions, QWidget* parent = nullptr);

    static constexpr int kSideBySideWidth = 820;
    static constexpr int kButtonAreaWidth = 620;

    // Not bound by the side-by-side form's width, so a narrower page can switch the row to stacked.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeButtons();

    QBoxLayout* m_layout = nullptr;
    QWidget* m_buttons = nullptr;
};

} // namespace corvane::reports
