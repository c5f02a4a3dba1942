/*
 * Shows the Projects panel: filter chips, a search field and the groups of leads, tenders and
 * projects that match. The inputs, the chosen pipeline and the search text are the state, and
 * redraw turns them into widgets by discarding the filters, divider and body and building them
 * anew. The header and the search field are made once and survive. Taps on chips and typing change
 * the state and lead back to redraw. Which groups are open lives in a shared map outside the
 * widgets, because the groups themselves do not last.
 */
#include "features/dashboard/presentation/portfolio_panel/project_portfolio_panel.h"

#include "core/theme/portal_theme.h"
#include "features/dashboard/presentation/panels/dashboard_empty_state.h"
#include "features/dashboard/presentation/panels/panel_header.h"
#include "features/dashboard/presentation/portfolio_panel/pipeline_groups.h"
#include "features/dashboard/presentation/portfolio_panel/portfolio_group.h"
#include "features/dashboard/presentation/portfolio_panel/status_filter_bar.h"
#include "features/dashboard/presentation/portfolio_panel/status_project_group.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::dashboard {

using projects::ProjectStatus;

namespace {

constexpr int kPortfolioPanelPadX = 20;

// Each key is a slot in the open-state map, so the three strings must stay distinct or groups
// would open and close together after a redraw.
QString portfolioPipelineKey(PortfolioPipeline pipeline) {
    switch (pipeline) {
    case PortfolioPipeline::Leads:
        return QStringLiteral("dashboard-pipeline-leads");
    case PortfolioPipeline::Tendering:
        return QStringLiteral("dashboard-pipeline-tendering");
    case PortfolioPipeline::Submitted:
        return QStringLiteral("dashboard-pipeline-submitted");
    }
    return {};
}

// Replaced parts may hold the widget whose tap caused the redraw: they go once it has returned.
void portfolioPanelDiscard(QWidget* widget) {
    // Null is skipped, as on the first redraw nothing has been made yet. Taking the parent away
    // also removes the widget from its layout at once, which the fixed insert positions in redraw
    // rely on; the deletion itself waits for the event loop.
    if (widget) {
        widget->hide();
        widget->setParent(nullptr);
        widget->deleteLater();
    }
}

} // namespace

// The container is held by reference and has to outlive the panel. An owner that passes the same
// openStates object to a later panel keeps its groups as the user left them; with null the panel
// makes a map of its own, shared only with its groups' callbacks.
ProjectPortfolioPanel::ProjectPortfolioPanel(ProjectPortfolioPanelInputs inputs, ProviderContainer& container,
                                             DashboardRouteOpener openRoute,
                                             std::shared_ptr<PortfolioGroupOpenStates> openStates, QWidget* parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_container(container)
    , m_openRoute(std::move(openRoute))
    , m_openStates(openStates ? std::move(openStates) : std::make_shared<PortfolioGroupOpenStates>()) {
    setObjectName(QStringLiteral("projectPortfolioPanel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* inner = new QWidget;
    m_layout = new QVBoxLayout(inner);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(new PanelHeader(
        QStringLiteral("Projects"),
        QStringLiteral("Follow projects from leads and tendering through pre-start, delivery, defects and completion. "
                       "Use the filters to focus on a stage."),
        inner));

    m_searchHolder = new QWidget(inner);
    m_searchHolder->setObjectName(QStringLiteral("projectPortfolioSearchHolder"));
    auto* searchRow = new QVBoxLayout(m_searchHolder);
    searchRow->setContentsMargins(kPortfolioPanelPadX, 14, kPortfolioPanelPadX, 10);
    m_search = new QLineEdit(m_searchHolder);
    m_search->setObjectName(QStringLiteral("projectPortfolioSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search clients or projects"));
    m_search->addAction(glyphIcon(QStringLiteral("\u2315"), QColor(0x66, 0x70, 0x85)), QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    // Connected to the panel's own field, which redraw leaves in place, so focus and cursor
    // survive the rebuild that each change of text causes.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) { setSearchText(text); });
    searchRow->addWidget(m_search);
    m_layout->addWidget(m_searchHolder);

    auto* panel = new PortalPanel(inner, QMargins(0, 0, 0, 0), false, this);
    outer->addWidget(panel);
    // Needs m_layout and m_searchHolder, so it runs after both exist.
    redraw();
}

ProjectPortfolioPanel::~ProjectPortfolioPanel() = default;

void ProjectPortfolioPanel::setInputs(ProjectPortfolioPanelInputs inputs) {
    m_inputs = std::move(inputs);
    redraw();
}

// Pipeline and status are alternatives, so choosing one asks the owner to clear the other. The
// status shown comes from m_inputs and is not written here; it changes when the owner calls
// setInputs. Choosing the current pipeline again keeps it chosen.
void ProjectPortfolioPanel::selectPipeline(PortfolioPipeline pipeline) {
    m_pipeline = pipeline;
    if (m_inputs.setStatusFilter) {
        m_inputs.setStatusFilter(std::nullopt);
    }
    redraw();
}

void ProjectPortfolioPanel::clearPipelineAndSetStatus(std::optional<ProjectStatus> status) {
    // Read before the reset, since it decides whether to redraw here. With Leads chosen, a tap on
    // a status clears Leads and redraws. With no pipeline chosen nothing held by the panel has
    // changed, and the new status shows once the owner passes new inputs.
    const bool pipelineCleared = m_pipeline.has_value();
    m_pipeline.reset();
    if (m_inputs.setStatusFilter) {
        m_inputs.setStatusFilter(status);
    }
    if (pipelineCleared) {
        redraw();
    }
}

void ProjectPortfolioPanel::setSearchText(const QString& text) {
    // Unchanged text returns early and spares a rebuild of every group.
    if (text == m_searchText) {
        return;
    }
    m_searchText = text;
    redraw();
}

bool ProjectPortfolioPanel::groupOpen(const QString& key, bool initially) const {
    // A toggle the user made wins over the default; initially counts only for a key that has no
    // entry.
    return m_openStates->value(key, initially);
}

void ProjectPortfolioPanel::redraw() {
    portfolioPanelDiscard(m_filters);
    portfolioPanelDiscard(m_divider);
    portfolioPanelDiscard(m_body);
    const bool preconstruction = m_inputs.mayManagePreconstruction;
    // Named locals because the references below may bind to them and are used through the rest of
    // the function. Without the pre-construction right, lists, chip counts and groups all work
    // from these empty lists, even if the inputs carry tenders or leads.
    const auto noTenders = QList<preconstruction::PreconstructionTenderSummary>();
    const auto noLeads = QList<preconstruction::PotentialLeadSummary>();
    const auto& tenders = preconstruction ? m_inputs.tenders : noTenders;
    const auto& leads = preconstruction ? m_inputs.leads : noLeads;
    const PortfolioPanelLists lists = portfolioPanelLists(
        {m_inputs.projects, m_inputs.statusFilter, m_pipeline, preconstruction, tenders, leads, m_searchText});

    // The search holder is never replaced, so its parent is a steady way to reach the widget that
    // m_layout arranges.
    auto* inner = m_searchHolder->parentWidget();
    m_filters = new QWidget(inner);
    m_filters->setObjectName(QStringLiteral("projectPortfolioFilters"));
    auto* filters = new QVBoxLayout(m_filters);
    filters->setContentsMargins(kPortfolioPanelPadX, 14, kPortfolioPanelPadX, 14);
    filters->setSpacing(12);
    DashboardStatusFilterBarInputs bar;
    bar.pipeline = m_pipeline;
    bar.statusFilter = m_inputs.statusFilter;
    bar.mayManagePreconstruction = preconstruction;
    // Counts come from periodProjects, while the groups come from projects. Neither the search
    // text nor the chosen status goes in, so typing does not change the numbers on the chips.
    bar.counts = portfolioChipCounts(m_inputs.periodProjects, tenders, leads);
    bar.onStatus = [this](std::optional<ProjectStatus> status) { clearPipelineAndSetStatus(status); };
    bar.onPipeline = [this](PortfolioPipeline pipeline) { selectPipeline(pipeline); };
    m_filterBar = new DashboardStatusFilterBar(std::move(bar), m_filters);
    filters->addWidget(m_filterBar);
    // Offered only while a pipeline is chosen: Leads links to the leads section, Tendering and
    // Submitted both link to the tender tools.
    if (preconstruction && m_pipeline) {
        const bool leadsChosen = *m_pipeline == PortfolioPipeline::Leads;
        const QColor ink = PortalTheme::titleText(this);
        auto* link = new QPushButton(glyphIcon(leadsChosen ? QStringLiteral("\u25CE") : QStringLiteral("\u229E"), ink),
                                     leadsChosen ? QStringLiteral("View and manage leads") : QStringLiteral("Tender tools"),
                                     m_filters);
        link->setObjectName(QStringLiteral("projectPortfolioPipelineLink"));
        link->setProperty("buttonKind", QStringLiteral("outlined"));
        const QString location = leadsChosen ? QStringLiteral("/pre-construction?section=leads")
                                             : QStringLiteral("/pre-construction");
        connect(link, &QPushButton::clicked, this, [this, location] {
            if (m_openRoute) {
                m_openRoute(location, {});
            }
        });
        filters->addWidget(link, 0, Qt::AlignLeft);
    }
    // With the old parts gone, the layout holds the header at 0 and the search holder at 1.
    // Inserting at 1 and then at 2 gives header, filters, divider, search; the body is appended
    // after them.
    m_layout->insertWidget(1, m_filters);
    // The divider spans the panel, outside the filters' padding.
    m_divider = new QFrame(inner);
    m_divider->setObjectName(QStringLiteral("projectPortfolioDivider"));
    m_divider->setFixedHeight(1);
    m_divider->setStyleSheet(QStringLiteral("background: %1;").arg(PortalTheme::divider(this).name()));
    m_layout->insertWidget(2, m_divider);

    // The field is only hidden, so its text is kept and applies again when there is something to
    // show.
    m_searchHolder->setVisible(lists.anythingToShow);
    m_body = new QWidget(inner);
    m_body->setObjectName(QStringLiteral("projectPortfolioBody"));
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    m_layout->addWidget(m_body);

    if (!lists.anythingToShow) {
        DashboardEmptyState::Fields empty;
        // An empty workspace invites the first project, with a button only if the user may add one
        // and a callback exists. Otherwise the filters are what hides the projects, and the
        // message points to them.
        if (m_inputs.workspaceWithoutProjects) {
            empty.icon = QStringLiteral("\U0001F3E2");
            empty.title = QStringLiteral("Your portfolio is ready for its first project");
            empty.message = QStringLiteral(
                "Add a project to start tracking programme, commercial and site information in one place.");
            if (m_inputs.mayAddProjects && m_inputs.addProject) {
                empty.actionLabel = QStringLiteral("Add first project");
                empty.onAction = m_inputs.addProject;
            }
        } else {
            empty.icon = QStringLiteral("\u25BD");
            empty.title = QStringLiteral("No projects match the current dashboard filters");
            empty.message = QStringLiteral("Adjust the status or reporting-period filters to bring projects back into view.");
        }
        body->addWidget(new DashboardEmptyState(std::move(empty), m_body));
        // Leaves before any group or the no-match line is made; the empty state stands alone.
        return;
    }

    // Makes the onToggled callback for one key. It holds the shared map itself, not the panel, and
    // only records the state without a redraw, because the group has already opened or closed
    // itself.
    const auto remembered = [states = m_openStates](const QString& key) {
        return [states, key](bool open) { (*states)[key] = open; };
    };
    if (lists.showLeadsGroup) {
        const QString key = portfolioPipelineKey(PortfolioPipeline::Leads);
        // The three pipeline groups start closed, so their rows are not built until the user opens
        // them or an earlier opening is remembered.
        body->addWidget(createPotentialLeadProjectGroup(lists.shownLeads, m_inputs.leadAction, m_openRoute,
                                                        groupOpen(key, false), remembered(key), m_body));
    }
    if (lists.showTenderingGroup) {
        const QString key = portfolioPipelineKey(PortfolioPipeline::Tendering);
        body->addWidget(createPreconstructionProjectGroup(lists.tendering, QStringLiteral("Tendering"), m_container,
                                                          m_openRoute, groupOpen(key, false), remembered(key), m_body));
    }
    if (lists.showSubmittedGroup) {
        const QString key = portfolioPipelineKey(PortfolioPipeline::Submitted);
        body->addWidget(createPreconstructionProjectGroup(lists.submitted, QStringLiteral("Tender submitted"),
                                                          m_container, m_openRoute, groupOpen(key, false),
                                                          remembered(key), m_body));
    }
    for (const auto& bucket : lists.visibleGroups) {
        // The search flag goes into both the key and the default: a status group with no
        // remembered state starts open during a search and closed otherwise.
        const QString key = statusGroupStorageKey(bucket.status, lists.searching);
        StatusProjectGroupInputs group{bucket,
                                       lists.searching,
                                       m_inputs.commercialSummaries,
                                       m_inputs.featureRows,
                                       m_inputs.accountManagerNames,
                                       m_inputs.changeStatus};
        body->addWidget(createStatusProjectGroup(group, m_openRoute, groupOpen(key, lists.searching), remembered(key),
                                                 m_body));
    }
    // Added below whatever groups were made, and separate from the empty state: here the search
    // field stays in view, so the user can change the text.
    if (lists.showNoMatchLine) {
        auto* holder = new QWidget(m_body);
        auto* padding = new QVBoxLayout(holder);
        padding->setContentsMargins(kPortfolioPanelPadX, 12, kPortfolioPanelPadX, 20);
        auto* line = new QLabel(QStringLiteral("No projects match that search or status."), holder);
        line->setObjectName(QStringLiteral("projectPortfolioNoMatch"));
        line->setWordWrap(true);
        line->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(PortalTheme::bodyText(this).name()));
        padding->addWidget(line);
        body->addWidget(holder);
    }
}

} // namespace corvane::dashboard
