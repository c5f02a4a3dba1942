/*
 * Turns the page's inputs, the status filter and the reporting period into one column of dashboard
 * panels. A change to any of the three ends in redraw(), which narrows the data once and draws the
 * panels from that result. The hero and the projects panel live on and take new inputs, while the
 * others are thrown away and built again. Panels act on the content through callbacks that first
 * check it still exists. The scroll place and the open groups are kept outside the widget, in the
 * provider container, so that a later body can take them up.
 */
#include "features/dashboard/presentation/content/portal_dashboard_content.h"

#include "core/async/tasks.h"
#include "core/state/family.h"
#include "core/state/provider_container.h"
#include "core/time/clock.h"
#include "features/dashboard/data/dashboard_feature_totals_store.h"
#include "features/dashboard/data/reporting_period_store.h"
#include "features/dashboard/presentation/content/portfolio_hero.h"
#include "features/dashboard/presentation/panels/dashboard_supplementary_data_banner.h"
#include "features/dashboard/presentation/portfolio_panel/project_portfolio_panel.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/scroll_place.h"

#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace corvane::dashboard {

namespace {

// The place of a panel that a later part of the dashboard fills; it shows nothing yet.
QWidget* contentPanelPlace(const QString& objectName, const QString& what, QWidget* parent) {
    auto* place = new QWidget(parent);
    place->setObjectName(objectName);
    place->setAccessibleName(what);
    // With no height, a place takes only the gap that its caller puts before it.
    place->setFixedHeight(0);
    return place;
}

// Where the user left a workspace's dashboard, held for the whole run: a page built afresh (Back
// from a project, a body that showed loading) opens with the same groups open at the same place.
struct DashboardPlace {
    // Written at each scroll movement and once more before a route opens.
    ScrollPlace scroll;
    // Held by pointer because the projects panel is given this same object, not a snapshot of it.
    std::shared_ptr<PortfolioGroupOpenStates> openGroups = std::make_shared<PortfolioGroupOpenStates>();
};

// Each workspace id has its own place. The provider hands out a pointer, so the content changes
// the place directly without setting a new provider state. Without keepAlive the place could be
// dropped between leaving the dashboard and coming back.
const Family<StateProvider<std::shared_ptr<DashboardPlace>>, QString> dashboardPlaceProvider(
    [](Ref, QString) { return std::make_shared<DashboardPlace>(); },
    {.keepAlive = true, .name = QStringLiteral("dashboardPlaceProvider")});

} // namespace

// The panels that outlast a redraw and what they share. Both panel pointers are null until the
// first redraw() creates them; the content is their parent and deletes them.
struct PortalDashboardContent::Panels {
    std::shared_ptr<DashboardPlace> place;
    PortfolioHero* hero = nullptr;
    ProjectPortfolioPanel* projects = nullptr;
    // Rebuilt on every redraw: which of them are shown depends on the inputs.
    QList<QWidget*> rebuilt;
    std::shared_ptr<PortfolioGroupOpenStates> groupStates;
};

PortalDashboardContent::PortalDashboardContent(PortalDashboardContentInputs inputs, ProviderContainer& container,
                                               DashboardRouteOpener openRoute, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs)), m_container(container), m_openRoute(std::move(openRoute)),
      m_panels(std::make_unique<Panels>()) {
    setObjectName(QStringLiteral("portalDashboardContent"));
    // Read before the redraw() at the end, which already narrows by the period.
    m_period = savedDashboardFinancialPeriod(m_inputs.workspaceId);
    m_panels->place = m_container.read(dashboardPlaceProvider(m_inputs.workspaceId.value_or(QString())));
    m_panels->groupStates = m_panels->place->openGroups;
    // Leaving the dashboard notes the place first, with the row the user pressed.
    m_openRoute = [self = QPointer<PortalDashboardContent>(this), open = std::move(m_openRoute)](const QString& location,
                                                                                                std::any extra) {
        // Panels hold copies of this wrapper, so it may run after the content is gone. The route
        // opens all the same; only the noting of the place is skipped.
        if (self) {
            self->rememberPlace();
        }
        open(location, std::move(extra));
    };
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // Comes last, since redraw() needs the layout, the period, the group states and the wrapped
    // route opener.
    redraw();
}

// Defined here because the unique_ptr can delete Panels only where the struct is complete.
PortalDashboardContent::~PortalDashboardContent() = default;

void PortalDashboardContent::setInputs(PortalDashboardContentInputs inputs) {
    // Compared before the move, after which the old workspace id is gone.
    const bool workspaceChanged = inputs.workspaceId != m_inputs.workspaceId;
    m_inputs = std::move(inputs);
    if (workspaceChanged) {
        // An unchanged workspace keeps the period held here, so fresh data from the page does not
        // undo the user's choice. The status filter stays in either case.
        m_period = savedDashboardFinancialPeriod(m_inputs.workspaceId);
    }
    redraw();
}

void PortalDashboardContent::setStatusFilter(std::optional<projects::ProjectStatus> status) {
    m_statusFilter = status;
    redraw();
}

void PortalDashboardContent::setFinancialPeriod(std::optional<ReportingPeriod> period) {
    m_period = period;
    redraw();
    // Clearing takes this path too, with an empty period handed to the store.
    fireAndForget(saveDashboardFinancialPeriod(m_inputs.workspaceId, period));
}

void PortalDashboardContent::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The place is followed from the first show that finds a scroll area, since the content may be
    // built before it is put into one. Without a scroll area the flag stays false and the next
    // show tries again; once set, it prevents a second restore and a second connection.
    if (m_placeFollowed) {
        return;
    }
    QScrollArea* scroll = enclosingScrollArea(this);
    if (!scroll) {
        return;
    }
    m_placeFollowed = true;
    // Restored before the connection is made, so that values the bar takes during this call are
    // not noted as the user's place.
    restoreScrollPlace(scroll, m_panels->place->scroll);
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { rememberPlace(); });
}

void PortalDashboardContent::rememberPlace() {
    // A hidden body is being replaced: its shrinking range is not the user's place.
    if (QScrollArea* scroll = enclosingScrollArea(this); scroll && isVisible()) {
        m_panels->place->scroll = scrollPlaceOf(scroll);
    }
}

void PortalDashboardContent::pickFinancialPeriod() {
    // The returned task is dropped: the coroutine has started with this call and carries on by
    // itself after each pick.
    runPeriodPick(QPointer<PortalDashboardContent>(this));
}

// Static and given a QPointer by value, because the content may be deleted while a picker is open.
// The pointer lives in the coroutine's own frame and turns null then, whereas a plain this would
// dangle; hence the check after each co_await.
QCoro::Task<void> PortalDashboardContent::runPeriodPick(QPointer<PortalDashboardContent> content) {
    const QDate today = Clock::instance().today();
    const QDate firstDate(2000, 1, 1);
    // The bounds run from 2000 to the end of the tenth year ahead: on any day of 2025 the last
    // date is 31 December 2035.
    const QDate lastDate(today.year() + 10, 12, 31);
    const std::optional<ReportingPeriod> current = content->m_period;

    CorvaneDatePickerOptions startOptions;
    startOptions.initialDate = current ? current->start : today;
    startOptions.firstDate = firstDate;
    startOptions.lastDate = lastDate;
    startOptions.helpText = QStringLiteral("Select reporting period start date");
    startOptions.cancelText = QStringLiteral("Cancel");
    startOptions.confirmText = QStringLiteral("Select start");
    startOptions.initialEntryMode = DatePickerEntryMode::Calendar;
    auto startPick = showCorvaneDatePicker(content, startOptions);
    const std::optional<QDate> start = co_await startPick;
    if (!start || !content) {
        co_return;
    }

    CorvaneDatePickerOptions endOptions;
    // Read again, since the period may have changed while the first picker was open.
    const std::optional<ReportingPeriod> latest = content->m_period;
    // With a period of 1 to 31 March, a start of 10 March opens the second picker at 31 March. A
    // start of 5 April opens it at 5 April, as the old end would lie before the first date
    // allowed.
    endOptions.initialDate = latest && latest->end >= *start ? latest->end : *start;
    endOptions.firstDate = *start;
    endOptions.lastDate = lastDate;
    endOptions.helpText = QStringLiteral("Select reporting period end date");
    endOptions.cancelText = QStringLiteral("Cancel");
    endOptions.confirmText = QStringLiteral("Apply period");
    endOptions.initialEntryMode = DatePickerEntryMode::Calendar;
    auto endPick = showCorvaneDatePicker(content, endOptions);
    const std::optional<QDate> end = co_await endPick;
    if (!end || !content) {
        co_return;
    }
    // The first change of the whole pick, made only once both dates are in.
    content->setFinancialPeriod(ReportingPeriod{*start, *end});
}

// Rebuilds the column from top to bottom: narrow the data, empty the layout, retire the old
// panels, then add hero, banner, projects and the panels of the audience in that order.
void PortalDashboardContent::redraw() {
    m_narrowing = narrowDashboardContent(m_inputs.projects, m_inputs.commercialSummary, m_inputs.featureSummary, m_period,
                                         m_statusFilter);
    // These totals depend on the workspace alone, not on the status filter or the period.
    m_cachedTotals = readCachedDashboardFeatureTotals(m_inputs.workspaceId);
    // Panels are built again below: the page keeps its place and the row under the pointer.
    QScrollArea* scroll = enclosingScrollArea(this);
    // Taken before the layout is emptied, since the scroll range changes while panels are missing.
    // The guard restores it when the function ends, with the new panels in the layout.
    const ScrollPlace place = scrollPlaceOf(scroll);
    const auto keepPlace = qScopeGuard([scroll, place] { restoreScrollPlace(scroll, place); });

    while (m_layout->count() > 0) {
        // Deletes the layout's items, not their widgets: the hero and the projects panel remain
        // children of the content and are added again below.
        delete m_layout->takeAt(0);
    }
    for (QWidget* panel : std::as_const(m_panels->rebuilt)) {
        // The redraw may have been started by a button inside this very panel, whose click is
        // still being handled. It is therefore hidden now and deleted from the event loop.
        panel->hide();
        panel->deleteLater();
    }
    m_panels->rebuilt.clear();
    const QPointer<PortalDashboardContent> self(this);

    PortfolioHeroInputs hero;
    hero.projects = m_narrowing.shownProjects;
    hero.showTenderReturns = m_inputs.preconstructionAccess;
    hero.tenders = m_inputs.tenders;
    hero.period = m_period;
    hero.periodRows = m_narrowing.periodRows;
    // Company admins have places for a performance and a period panel further down, so their hero
    // goes without the overview.
    hero.showFinancialOverview = !m_inputs.companyAdmin;
    hero.clearPeriod = [self] {
        if (self) {
            self->setFinancialPeriod(std::nullopt);
        }
    };
    hero.pickPeriod = [self] {
        if (self) {
            self->pickFinancialPeriod();
        }
    };
    // The hero is kept between redraws because it remembers which of its lists are expanded.
    if (!m_panels->hero) {
        m_panels->hero = new PortfolioHero(std::move(hero), m_openRoute, this);
    } else {
        m_panels->hero->setInputs(std::move(hero));
    }
    m_layout->addWidget(m_panels->hero);

    auto addPanel = [this](QWidget* panel, int gap) {
        if (gap > 0) {
            m_layout->addSpacing(gap);
        }
        m_layout->addWidget(panel);
    };
    auto addRebuilt = [this, &addPanel](QWidget* panel, int gap) {
        // Registered here so that the next redraw() removes it; a panel added through addPanel
        // alone is kept.
        m_panels->rebuilt.append(panel);
        addPanel(panel, gap);
    };

    if (m_inputs.commercialFailed || m_inputs.featureFailed) {
        addRebuilt(new DashboardSupplementaryDataBanner(m_inputs.commercialFailed, m_inputs.featureFailed,
                                                        m_inputs.retrySupplementaryData, this),
                   kPanelGap);
    }

    ProjectPortfolioPanelInputs projects;
    projects.projects = m_narrowing.shownProjects;
    projects.periodProjects = m_narrowing.periodProjects;
    projects.accountManagerNames = m_inputs.accountManagerNames;
    projects.statusFilter = m_statusFilter;
    projects.setStatusFilter = [self](std::optional<projects::ProjectStatus> status) {
        if (self) {
            self->setStatusFilter(status);
        }
    };
    // Asks the unfiltered list, so that a filter matching nothing is not taken for a workspace
    // without projects.
    projects.workspaceWithoutProjects = m_inputs.projects.isEmpty();
    projects.mayAddProjects = m_inputs.managerOrAdmin;
    projects.mayManagePreconstruction = m_inputs.preconstructionAccess;
    projects.tenders = m_inputs.tenders;
    projects.leads = m_inputs.leads;
    projects.leadAction = m_inputs.leadAction;
    projects.addProject = m_inputs.openProjectForm;
    projects.commercialSummaries = m_narrowing.periodSummaryById;
    projects.featureRows = m_narrowing.featureRowById;
    projects.changeStatus = m_inputs.changeStatus;
    if (!m_panels->projects) {
        m_panels->projects = new ProjectPortfolioPanel(std::move(projects), m_container, m_openRoute, m_panels->groupStates, this);
    } else {
        m_panels->projects->setInputs(std::move(projects));
    }
    addPanel(m_panels->projects, kPanelGap);

    // A place still empty takes no gap of its own, or the empty places would stack their gaps
    // into a band under the Projects panel.
    if (m_inputs.companyAdmin) {
        if (m_inputs.adminPerformancePanel) {
            addRebuilt(m_inputs.adminPerformancePanel(m_inputs.tenders, m_narrowing.periodPortfolio, m_period, m_openRoute, this),
                       kPanelGap);
        } else {
        addRebuilt(contentPanelPlace(QStringLiteral("dashboardAdminPerformancePlace"), QStringLiteral("Portfolio performance summary"), this),
                   0);
        }
        if (m_inputs.financialPeriodPanel) {
            auto clear = [self] {
                if (self) {
                    self->setFinancialPeriod(std::nullopt);
                }
            };
            auto pick = [self] {
                if (self) {
                    self->pickFinancialPeriod();
                }
            };
            addRebuilt(m_inputs.financialPeriodPanel(m_period, m_narrowing.periodRows, m_inputs.workspaceId,
                                                     clear, pick, m_openRoute, this),
                       kPeriodPanelGap);
        } else {
            addRebuilt(contentPanelPlace(QStringLiteral("dashboardFinancialPeriodPlace"),
                                         QStringLiteral("Reporting period"), this),
                       0);
        }
    } else {
        if (m_inputs.insightPanel) {
            addRebuilt(m_inputs.insightPanel(m_narrowing.shownProjects, m_narrowing.periodPortfolio,
                                             m_inputs.commercialLoading, m_openRoute, this),
                       kPanelGap);
        } else {
            addRebuilt(contentPanelPlace(QStringLiteral("dashboardInsightPlace"),
                                         QStringLiteral("Portfolio insight"), this),
                       0);
        }
        if (m_inputs.preconstructionAccess && m_inputs.preconstructionOverviewPanel) {
            // A member without pre-construction access gets neither the panel nor an empty place
            // for it, unlike the other panels, whose missing builder leaves a place.
            addRebuilt(m_inputs.preconstructionOverviewPanel(m_inputs.tenders, m_openRoute, this), kPanelGap);
        } else if (m_inputs.preconstructionAccess) {
            addRebuilt(contentPanelPlace(QStringLiteral("dashboardPreconstructionOverviewPlace"),
                                         QStringLiteral("Pre-construction overview"), this),
                       0);
        }
        if (m_inputs.profitabilityPanel) {
            addRebuilt(m_inputs.profitabilityPanel(m_narrowing.periodRows, m_openRoute, this), kPanelGap);
        } else {
            addRebuilt(contentPanelPlace(QStringLiteral("dashboardProfitabilityPlace"),
                                         QStringLiteral("Profitability"), this),
                       0);
        }
    }
    // Stands last for both audiences. Its feature rows are narrowed, while the stored totals are
    // passed as read.
    if (m_inputs.projectControlsPanel) {
        addRebuilt(m_inputs.projectControlsPanel(m_narrowing.featureSummary, m_inputs.featureLoading, m_cachedTotals, this),
                   kPanelGap);
    } else {
        addRebuilt(contentPanelPlace(QStringLiteral("dashboardProjectControlsPlace"), QStringLiteral("Project Controls"), this),
                   kPanelGap);
    }
    // Takes the height left over, so that the panels stay together at the top.
    m_layout->addStretch(1);
}

} // namespace corvane::dashboard
