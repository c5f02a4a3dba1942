/*
 * Draws the twelve-week staffing grid and turns clicks on it into controller calls. The page holds
 * no plan data of its own: the controller's changed signal runs render, which throws away the old
 * content and builds an error text, a loading view or the planning panel from the controller's
 * current state. Handlers in the panel call back into the controller, which signals again when
 * there is something new to show. The shell and its toolbar buttons are made once in the
 * constructor and outlive these rebuilds, while the member pointers to the grid, badge and role
 * buttons are valid only for the panel on screen.
 */
#include "features/master_programme/presentation/master_resource_plan_page.h"

#include "core/async/tasks.h"
#include "core/navigation/page_navigator.h"
#include "core/theme/portal_theme.h"
#include "core/theme/readable_ink.h"
#include "features/master_programme/domain/resource_plan_cells.h"
#include "features/master_programme/presentation/horizontal_scroll_area.h"
#include "features/master_programme/presentation/master_programme_loading.h"
#include "features/master_programme/presentation/master_programme_page_frame.h"
#include "features/master_programme/presentation/resource_plan_grid.h"
#include "features/master_programme/presentation/week_window_controls.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::master_programme {

namespace {

const QString kMasterProgrammeRoute = QStringLiteral("/master-programme");

// Writes a colour in the style sheet's rgba form with alpha on the 0 to 255 scale. The opacity
// replaces whatever alpha the packed colour had: 0.14 gives qRound(35.7) = 36.
QString tint(quint32 colour, double opacity) {
    const QColor c = QColor::fromRgba(colour);
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(qRound(opacity * 255));
}

} // namespace

MasterResourcePlanPage::MasterResourcePlanPage(ProviderContainer& container, PageNavigator* router, QWidget* parent)
    : MasterResourcePlanPage(container, router, MasterResourcePlanController::standardDialogs(), parent) {}

// The toolbar buttons have to exist before the shell options that carry them, and the controller
// before anything that reads it.
MasterResourcePlanPage::MasterResourcePlanPage(ProviderContainer& container, PageNavigator* router,
                                               MasterResourcePlanController::Dialogs dialogs, QWidget* parent)
    : QWidget(parent), m_router(router) {
    setObjectName(QStringLiteral("MasterResourcePlanPage"));
    m_controller = new MasterResourcePlanController(container, this, std::move(dialogs));
    m_pdf = pageToolbarButton(QStringLiteral("Resource PDF"), QStringLiteral("resource-plan-pdf"));
    // A click handler cannot await, so the coroutine is started and left to run; render shows its
    // progress through buildingPdf.
    connect(m_pdf, &QPushButton::clicked, this, [this] { fireAndForget(m_controller->previewResourcePlanPdf()); });
    m_back = pageToolbarButton(QStringLiteral("Back to Master Programme"), QStringLiteral("resource-plan-back"));
    m_refresh = pageToolbarButton(QStringLiteral("Refresh"), QStringLiteral("resource-plan-refresh"));
    connect(m_back, &QPushButton::clicked, this, [this] {
        if (m_router) m_router->go(kMasterProgrammeRoute);
    });
    connect(m_refresh, &QPushButton::clicked, this, [this] { m_controller->refresh(); });

    DesktopPortalShell::Options options;
    options.title = QStringLiteral("Weekly Resource Plan");
    options.subtitle = QStringLiteral("Review weekly workloads, identify clashes and reallocate available team members.");
    options.currentRoute = kMasterProgrammeRoute;
    options.actions = {m_pdf, m_back, m_refresh};
    options.backRoute = kMasterProgrammeRoute;
    options.backTooltip = QStringLiteral("Back to Master Programme");
    const MasterProgrammePageFrame frame =
        frameMasterProgrammePage(this, container, router, QStringLiteral("resource-plan-body"), options);
    m_shell = frame.shell;
    m_bodyLayout = frame.bodyLayout;

    // Connected before the first render, which draws whatever state the controller already has;
    // every later drawing comes from the signal.
    connect(m_controller, &MasterResourcePlanController::changed, this, &MasterResourcePlanPage::render);
    render();
}

// Builds a complete new panel and resets the member pointers to its parts. Render calls it only
// once rows are present.
QWidget* MasterResourcePlanPage::buildPlanningPanel() {
    const ResourceRole role = m_controller->role();
    // Computed once here so that the clash badge, the grid and the choice of the empty text all
    // rest on the same list.
    const QList<ResourcePersonLoad> loads = m_controller->loads();
    auto* inner = new QWidget;
    QVBoxLayout* column = panelRows(inner, 14);

    auto* header = new QWidget;
    FlowLayout* flow = wrappingRow(header, 12);
    auto* titles = new QWidget;
    titles->setFixedWidth(390);
    auto* titleColumn = new QVBoxLayout(titles);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->setSpacing(4);
    auto* title = new QLabel(QStringLiteral("Weekly resource plan"));
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700; color: %1;").arg(PortalTheme::titleText(this).name()));
    auto* explanation = new QLabel(QStringLiteral("See every available person and their project load across the selected 12 weeks. "
                                                  "Select a weekly number to review the projects."));
    explanation->setWordWrap(true);
    explanation->setStyleSheet(QStringLiteral("color: %1;").arg(PortalTheme::bodyText(this).name()));
    titleColumn->addWidget(title);
    titleColumn->addWidget(explanation);
    flow->addWidget(titles);

    QList<SegmentChoice> roles;
    // The lambda copies the role, since the loop variable is gone by the time a segment is
    // clicked.
    for (const ResourceRole each : allResourceRoles()) {
        roles.append({resourceRoleSegmentText(each), QStringLiteral("resource-role-%1").arg(static_cast<int>(each)),
                      [this, each] { m_controller->setRole(each); }});
    }
    m_roleButtons.clear();
    flow->addWidget(segmentedChoices(QStringLiteral("resource-role-segments"), roles, this, m_roleButtons));
    // The buttons are new on each build, so the current role has to be checked again; the lookup
    // works only after segmentedChoices has received the collection.
    if (QPushButton* shown = roleButton(role)) {
        shown->setChecked(true);
    }

    m_weekControls = weekWindowControls(m_controller);
    flow->addWidget(m_weekControls);

    // Stays null for the other roles, which get neither this badge nor the overlap note below the
    // grid.
    m_badge = nullptr;
    if (role == ResourceRole::SiteManager) {
        const int clashes = resourceClashCount(loads);
        const quint32 colour = clashes > 0 ? kResourceRed : kResourceGreen;
        auto* badge = new QLabel((clashes > 0 ? QStringLiteral("⚠  ") : QStringLiteral("✓  ")) + resourceClashBadgeText(clashes));
        badge->setObjectName(QStringLiteral("resource-clash-badge"));
        // The clash text without the leading symbol, readable without parsing the label.
        badge->setProperty("plainText", resourceClashBadgeText(clashes));
        badge->setMinimumHeight(34);
        // A radius of 17 is half the minimum height of 34, which gives round ends. The ink is
        // worked out against the same 14 percent tint that is painted behind it, so the text stays
        // legible on it.
        badge->setStyleSheet(QStringLiteral("background: %1; border: 1px solid %2; border-radius: 17px; padding: 0 14px; "
                                            "color: %3; font-weight: 700;")
                                 .arg(tint(colour, 0.14), tint(colour, 0.5), readableInk(QColor::fromRgba(colour), tintOver(QColor::fromRgba(colour), 0.14)).name()));
        m_badge = badge;
        flow->addWidget(badge);
    }
    column->addWidget(header);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(PortalTheme::divider(this).name()));
    column->addWidget(divider);

    m_grid = nullptr;
    m_empty = nullptr;
    if (!loads.isEmpty()) {
        auto* grid = new ResourcePlanGrid;
        grid->setInputs(loads, m_controller->weeks(), m_controller->mayManage());
        // The signal carries positions in the drawn grid, so they are looked up in the grid's own
        // model. The controller computes its loads afresh and could by now have another order or
        // length. Capturing the bare grid pointer is sound because the handler runs only when that
        // grid emits.
        connect(grid, &ResourcePlanGrid::weekSelected, this, [this, grid](int person, int week) {
            const QList<ResourcePersonLoad>& shown = grid->model()->loads();
            if (person < shown.size() && week < shown[person].weeks.size()) {
                // The controller takes the person and the week by value, so the detail can stay
                // open while a render replaces this grid. Viewing needs no management right here,
                // unlike the two handlers below.
                fireAndForget(m_controller->showWeekDetail(shown[person], shown[person].weeks[week]));
            }
        });
        connect(grid, &ResourcePlanGrid::allocateRequested, this, [this, grid](int person) {
            const QList<ResourcePersonLoad>& shown = grid->model()->loads();
            // The right is asked again at the click, because the grid keeps the answer it was
            // given when it was built.
            if (person < shown.size() && m_controller->mayManage()) {
                fireAndForget(m_controller->allocateProjectToPerson(shown[person]));
            }
        });
        connect(grid, &ResourcePlanGrid::manageLeaveRequested, this, [this, grid](int person) {
            const QList<ResourcePersonLoad>& shown = grid->model()->loads();
            if (person < shown.size() && m_controller->mayManage()) {
                fireAndForget(m_controller->manageAnnualLeave(shown[person]));
            }
        });
        m_grid = grid;
        column->addWidget(new HorizontalScrollArea(grid));
    } else {
        // The role label is lowercased because it stands in the middle of the sentence.
        auto* empty = new QLabel(QStringLiteral("No available ") + resourceRoleLabel(role).toLower() +
                                 QStringLiteral(" have been added to the company team."));
        empty->setObjectName(QStringLiteral("resource-plan-empty"));
        empty->setWordWrap(true);
        m_empty = empty;
        column->addWidget(empty);
    }
    if (role == ResourceRole::SiteManager) {
        auto* note = new QLabel(QStringLiteral("<span style='color:#F59E0B'>ⓘ</span>  A red week means projects overlap on the same day. "
                                               "Select the weekly number to review the projects and recommended available team members."));
        note->setObjectName(QStringLiteral("resource-plan-note"));
        // Under the application's style sheet the label does not guess the format: without it the
        // markup shows as text.
        note->setTextFormat(Qt::RichText);
        note->setWordWrap(true);
        note->setStyleSheet(QStringLiteral("color: %1;").arg(PortalTheme::bodyText(this).name()));
        column->addWidget(note);
    }
    auto* panel = new PortalPanel(inner, QMargins(18, 16, 18, 16));
    panel->setObjectName(QStringLiteral("resource-planning-panel"));
    return panel;
}

// Rebuilds the content from the controller's state. The flag makes a call that arrives during a
// build return at once, so two builds never interleave over the same members.
void MasterResourcePlanPage::render() {
    if (m_rendering) {
        return;
    }
    m_rendering = true;
    // The PDF button sits in the shell, not in the replaced content, so its text and enabled state
    // are updated in place.
    m_pdf->setText(m_controller->buildingPdf() ? QStringLiteral("Building PDF...") : QStringLiteral("Resource PDF"));
    m_pdf->setEnabled(!m_controller->buildingPdf());
    if (m_content) {
        // Out of the page at once (a tap inside it may have asked for this render); deleted later.
        m_content->hide();
        m_content->setParent(nullptr);
        // Without a parent nothing else would free the old content. Deletion waits for the event
        // loop, so a handler of one of its buttons can still return through a live object.
        m_content->deleteLater();
    }
    // Deletes the layout items, not widgets. The stretch added at the end of each render would
    // otherwise pile up.
    while (m_bodyLayout->count() > 0) {
        delete m_bodyLayout->takeAt(0);
    }
    // These pointed into the old content. The error and loading branches do not set the grid,
    // badge or role buttons, so they must be cleared here.
    m_grid = nullptr;
    m_badge = nullptr;
    m_empty = nullptr;
    m_error = nullptr;
    m_roleButtons.clear();
    QWidget* panel = nullptr;
    // The failure is tested first, so it replaces the grid even if earlier rows are still held. A
    // reload in progress keeps those rows, so the panel stays up and the loading view appears only
    // before any have arrived.
    if (m_controller->rowsValue().hasError()) {
        QLabel* text = loadFailureText(QStringLiteral("The resource plan could not be loaded. ") + m_controller->rowsValue().errorMessage(),
                                       QStringLiteral("resource-plan-error"), this);
        m_error = text;
        panel = new PortalPanel(text, QMargins(24, 24, 24, 24));
    } else if (!m_controller->rows()) {
        panel = new MasterProgrammeLoading;
    } else {
        panel = buildPlanningPanel();
    }
    m_content = panel;
    m_bodyLayout->addWidget(panel);
    // Takes the spare height, keeping short content at the top.
    m_bodyLayout->addStretch(1);
    m_rendering = false;
}

// Finds nothing while the error or loading view is shown, since render has emptied the collection;
// callers have to test for null.
QPushButton* MasterResourcePlanPage::roleButton(ResourceRole role) const {
    return segmentButton(m_roleButtons, static_cast<int>(role));
}

} // namespace corvane::master_programme
