/*
 * Shows a project's site visits as a column of rows and ties that column to the reports page. The
 * panel factory turns the page's hooks into row actions and joins one refresh to two controller
 * signals. A refresh hands the records, the busy flag and the deleting set to showRecords, which
 * empties the column and builds it again. No widget survives a refresh, so anything that must last
 * belongs in the controller and not in a row.
 */
#include "features/reports/presentation/site_visits/site_visit_history.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/reports/domain/site_visit_records.h"
#include "features/reports/presentation/log_pill.h"
#include "features/reports/presentation/project_reports/project_reports_controller.h"
#include "features/reports/presentation/project_reports/project_reports_hooks.h"
#include "shared/widgets/progress_ring.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::reports {

using actions::ProjectActionItem;

namespace {

// Plain text format keeps markup in a text from being rendered, so "<b>" shows as typed. The label
// starts without a parent and gets one from the layout that takes it in.
QLabel* siteVisitHistoryLabel(const QString& objectName, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The panel stays blank until the first showRecords call; the constructor only prepares the
// column.
SiteVisitHistory::SiteVisitHistory(projects::Project project, SiteVisitHistoryActions actions,
                                   std::function<void()> retry, QWidget* parent)
    : QWidget(parent), m_project(std::move(project)), m_actions(std::move(actions)), m_retry(std::move(retry)) {
    setObjectName(QStringLiteral("siteVisitHistory"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
}

namespace {

// Later, not now: the button that asked for a rebuild (Retry, Delete) may still be in its handler.
void retireSiteVisitWidget(QWidget* widget) {
    // A widget without a parent counts as a window of its own, so it is hidden before it is
    // detached. After that, deleteLater is what frees it, once control is back in the event loop.
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

void clearSiteVisitLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            retireSiteVisitWidget(widget);
        } else if (QLayout* inner = item->layout()) {
            // The header is a layout inside the column with a further layout inside it. Deleting a
            // layout does not delete the widgets it arranges, so the walk goes down to reach them.
            clearSiteVisitLayout(inner);
        }
        // takeAt hands over ownership of the item. For a nested layout the item is the layout
        // itself, emptied by the call above, so this frees it too.
        delete item;
    }
}

} // namespace

void SiteVisitHistory::clear() { clearSiteVisitLayout(m_column); }

// Loading is tested before error and error before data, and the first two return early, so the
// column shows exactly one of these states.
void SiteVisitHistory::showRecords(const AsyncValue<QList<ProjectActionItem>>& records, bool busy,
                            const QSet<QString>& deleting) {
    clear();
    if (records.isLoading()) {
        auto* ring = new ProgressRing;
        ring->setObjectName(QStringLiteral("siteVisitHistoryLoading"));
        m_column->addWidget(ring, 0, Qt::AlignHCenter);
        return;
    }
    if (records.hasError()) {
        m_column->addWidget(siteVisitHistoryLabel(QStringLiteral("siteVisitHistoryError"),
                                                  QStringLiteral("Site visit reports could not be refreshed. Please try again.")));
        auto* retry = new QPushButton(QStringLiteral("Retry reports"));
        retry->setObjectName(QStringLiteral("siteVisitHistoryRetry"));
        // An empty retry function leaves the button visible but makes the click do nothing.
        connect(retry, &QPushButton::clicked, this, [this] {
            if (m_retry) {
                m_retry();
            }
        });
        m_column->addWidget(retry, 0, Qt::AlignLeft);
        return;
    }

    // Keeps this project's records only. The filtered list has two uses: the visits are drawn from
    // it, and it goes whole to each row, which counts notes, photos and open items in it.
    QList<ProjectActionItem> items;
    for (const ProjectActionItem& item : records.value()) {
        if (item.projectId == m_project.id) {
            items << item;
        }
    }
    const QList<ProjectActionItem> visits = desktopSiteReportHistory(items);

    auto* header = new QHBoxLayout;
    auto* headings = new QVBoxLayout;
    QLabel* title = siteVisitHistoryLabel(QStringLiteral("siteVisitHistoryTitle"), QStringLiteral("Site visit report history"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 3);
    title->setFont(titleFont);
    headings->addWidget(title);
    headings->addWidget(siteVisitHistoryLabel(
        QStringLiteral("siteVisitHistoryLine"),
        QStringLiteral("Open the programme, site notes, photo log and progress summary tied to each mobile site visit.")));
    header->addLayout(headings, 1);
    // One visit gives "1 visit"; none gives "0 visits". The header is added before the empty
    // check, so the pill also appears above the empty message.
    auto* count = new LogPill(QStringLiteral("%1 %2").arg(visits.size()).arg(visits.size() == 1 ? QStringLiteral("visit") : QStringLiteral("visits")),
                              QColor(0x6C, 0x63, 0xFF));
    count->setObjectName(QStringLiteral("siteVisitHistoryCount"));
    header->addWidget(count, 0, Qt::AlignTop);
    m_column->addLayout(header);

    if (visits.isEmpty()) {
        m_column->addWidget(siteVisitHistoryLabel(QStringLiteral("siteVisitHistoryEmpty"),
                                                  QStringLiteral("No site visit reports have been created yet.")));
        return;
    }
    // The busy flag reaches every row, while deleting is worked out per visit, so a running delete
    // marks just its own row.
    for (const ProjectActionItem& visit : visits) {
        m_column->addWidget(new SiteVisitHistoryRow(m_project, visit, items, busy, deleting.contains(visit.id), m_actions));
    }
}

// The guarded pointer is copied into the callbacks because a click or retry may come when the
// controller is already gone; they then do nothing. The panel is returned without a parent, so the
// caller has to place it.
QWidget* createSiteVisitHistoryPanel(ProjectReportsController& page, const projects::Project& project) {
    QPointer<ProjectReportsController> controller(&page);
    SiteVisitHistoryActions actions;
    actions.open = [controller, project](ProjectActionItem visit, QList<ProjectActionItem> items, SiteVisitReportKind kind) {
        // Read at the click, so a hook set after the panel was built still works. The inner lambda
        // copies the function, although this is a reference, and so does not depend on the hooks
        // staying unchanged.
        const ProjectReportsHooks::VisitReportProducer& producer = projectReportsHooks().openVisitReport;
        if (!controller || !producer) {
            return;
        }
        const QString key = siteVisitReportKindTexts(kind).key;
        ProjectReportsController* page = controller.data();
        // "Progress" opens the progress report, which keeps its own busy flag and card.
        const ReportsProducer busyFlag =
            kind == SiteVisitReportKind::ProgressSummary ? ReportsProducer::ProgressReport : ReportsProducer::SiteVisitReport;
        // The click handler cannot wait for a task, so it is started and left to run. The
        // controller gets the busy flag together with the work it covers.
        fireAndForget(page->runProducer(busyFlag, [page, producer, project, visit, items, key]() {
            return producer(*page, project, visit, items, key);
        }));
    };
    // Unlike open, pack is decided when the panel is built: a builder registered later has no
    // effect on this panel.
    if (projectReportsHooks().showDesktopVisitReportPackBuilder) {
        actions.pack = [controller, project](ProjectActionItem visit, QList<ProjectActionItem> items) {
            const ProjectReportsHooks::VisitPackBuilder& builder = projectReportsHooks().showDesktopVisitReportPackBuilder;
            if (!controller || !builder) {
                return;
            }
            fireAndForget(builder(*controller, project, std::move(visit), std::move(items)));
        };
    }
    actions.remove = [controller](ProjectActionItem visit) {
        if (!controller) {
            return;
        }
        fireAndForget(controller->deleteVisitReport(std::move(visit)));
    };
    // The adjusted programme opens through the visit producer like the other documents.
    actions.unavailable = {};
    // Must follow the block that may set pack, and precede the move of actions into the widget.
    actions.packAvailable = static_cast<bool>(actions.pack);

    const QString projectId = project.id;
    auto* history = new SiteVisitHistory(project, std::move(actions), [controller, projectId] {
        if (controller) {
            controller->container().invalidate(actions::projectActionItemsProvider(projectId));
        }
    });
    // The raw history pointer is good here because both connections use history as their context
    // object: Qt drops them when it is destroyed.
    auto refresh = [history, controller] {
        if (controller) {
            history->showRecords(controller->siteRecords(), controller->isBusy(ReportsProducer::SiteVisitReport),
                          controller->deletingIds());
        }
    };
    QObject::connect(&page, &ProjectReportsController::stateChanged, history, refresh);
    QObject::connect(&page, &ProjectReportsController::siteRecordsChanged, history, refresh);
    // The signals report changes only, so the first content needs a call of its own.
    refresh();
    return history;
}

void registerSiteVisitHistoryPanel() {
    // Works on a copy of the current hooks and writes the whole set back, which keeps the hooks
    // that other code has registered.
    ProjectReportsHooks hooks = projectReportsHooks();
    hooks.siteVisitHistory = createSiteVisitHistoryPanel;
    setProjectReportsHooks(std::move(hooks));
}

} // namespace corvane::reports
