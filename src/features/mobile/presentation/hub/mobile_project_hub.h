#pragma once

#include "core/state/subscription.h"
#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_project_hub.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/projects/domain/defects_workflow_state.h"

#include <QList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace corvane::mobile {

class MobileProjectHero;
class MobileSiteWorkflow;

// The floor plans tile: a map badge, "Project Floor Plans", its subtitle and a chevron.
class MobileProjectDrawingsQuickCard : public QWidget {
    Q_OBJECT

public:
    MobileProjectDrawingsQuickCard(std::function<void()> onTap, bool compact, QWidget* parent = nullptr);

signals:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// A project's home screen in the site app: the header row, the project's header card, the client
// submissions returned for review, the defects review notice when due, the workflow cards and,
// outside the defects period, the floor plans card. It follows the project, the signed-in member,
// the project's defects workflow document and (with the change control feature) its returned
// submissions, and is built afresh whenever one of them changes.
class MobileProjectHub : public QWidget {
    Q_OBJECT

public:
    explicit MobileProjectHub(MobileScreenContext context, QWidget* parent = nullptr);
    ~MobileProjectHub() override;

    // The hub as the site app's project hub screen (from src/main.cpp).
    static void registerAsSiteProjectHub();

    const projects::Project& project() const { return m_project; }
    bool isCompact() const { return m_compact; }
    bool isWide() const { return m_wide; }
    // The workflow state the hub shows (the default one until the document is known).
    projects::DefectsWorkflowState workflowState() const;
    QList<MobileClientSubmission> shownSubmissions() const { return m_submissions; }
    MobileProjectHero* hero() const { return m_hero; }
    MobileSiteWorkflow* workflow() const { return m_workflow; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QWidget* column() const { return m_column; }

    QCoro::Task<void> openFloorPlans();

signals:
    // Built afresh (a source changed).
    void rebuilt();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void scheduleRebuild();
    void rebuild();
    void applyMargins();
    QWidget* buildHeader(QWidget* parent);
    QList<MobileClientSubmission> chooseSubmissions() const;
    void openSubmission(const MobileClientSubmission& submission);

    MobileScreenContext m_context;
    projects::Project m_project;
    bool m_wide = false;
    bool m_compact = false;
    bool m_heroExpanded = false;
    bool m_ready = false;
    bool m_rebuildQueued = false;
    bool m_memberActive = false;
    std::optional<projects::DefectsWorkflowState> m_workflowState;
    std::optional<QList<actions::ProjectActionItem>> m_summaries;
    std::optional<QList<MobileClientSubmission>> m_commercial;
    QList<MobileClientSubmission> m_submissions;

    QScrollArea* m_scroll = nullptr;
    QWidget* m_padded = nullptr;
    QHBoxLayout* m_padding = nullptr;
    QWidget* m_column = nullptr;
    MobileProjectHero* m_hero = nullptr;
    MobileSiteWorkflow* m_workflow = nullptr;

    Subscription m_projectSource;
    Subscription m_memberSource;
    Subscription m_workflowSource;
    Subscription m_summarySource;
    Subscription m_commercialSource;
};

} // namespace corvane::mobile
