/*
 * Draws the master programme page and passes clicks, typing and table edits on to its controller.
 * The constructor builds the toolbar and the frame once; from then on the controller's changed
 * signal drives render(), which shows a loading panel, an error panel or the content. The content
 * is built on the first pass that has rows and then reused, with the summary widget replaced on
 * each pass. Widgets inside it are held by QPointers, which turn null when it is deleted, and a
 * null m_summary is what tells render() to build anew.
 */
#include "features/master_programme/presentation/master_programme_page.h"

#include "core/async/tasks.h"
#include "core/navigation/page_navigator.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/portal_theme.h"
#include "core/theme/readable_ink.h"
#include "features/master_programme/domain/master_programme_row.h"
#include "features/master_programme/presentation/horizontal_scroll_area.h"
#include "features/master_programme/presentation/legend_dot.h"
#include "features/master_programme/presentation/master_programme_loading.h"
#include "features/master_programme/presentation/master_programme_page_frame.h"
#include "features/master_programme/presentation/master_programme_table.h"
#include "features/master_programme/presentation/resource_column_menu.h"
#include "features/master_programme/presentation/week_window_controls.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::master_programme {

namespace {

const QString kPageRoute = QStringLiteral("/master-programme");

QWidget* metricTile(const QString& label, const QString& value, quint32 colour, bool wide, QWidget* context) {
    auto* tile = new QFrame;
    tile->setObjectName(QStringLiteral("master-summary-metric"));
    tile->setFixedSize(wide ? 310 : 190, 68);
    // QLabel is itself a QFrame, so the rule names the tile's id; a bare QFrame rule would give
    // the tile's background to the labels inside as well.
    tile->setStyleSheet(QStringLiteral("QFrame#master-summary-metric { background: %1; border: 1px solid %2; border-radius: 12px; }")
                            .arg(PortalTheme::softSurface(context).name(), PortalTheme::divider(context).name()));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    auto* icon = new QLabel(QStringLiteral("●"));
    icon->setFixedSize(34, 34);
    icon->setAlignment(Qt::AlignCenter);
    // The colour is 0xAARRGGBB: 0xFF6C63FF is opaque with red 108, green 99 and blue 255, which
    // the style below writes as rgba(108,99,255,36).
    const QColor tint = QColor::fromRgba(colour);
    // The dot is a graphic: it wants 3:1 on its own tint over the tile, in either theme.
    const QColor dot = readableInk(tint, tintOver(tint, 36.0 / 255, PortalTheme::softSurface(context)), 3.0);
    // The 36 here and the 36 / 255 given to tintOver() above are the same alpha, about 14 %;
    // change both together, or the dot's contrast is worked out against a background that is not
    // the one drawn.
    icon->setStyleSheet(QStringLiteral("background: rgba(%1,%2,%3,36); color: %4; border-radius: 9px; border: none;")
                            .arg(tint.red()).arg(tint.green()).arg(tint.blue()).arg(dot.name()));
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* caption = new QLabel(label);
    caption->setStyleSheet(QStringLiteral("color: %1; font-size: 12px; border: none;").arg(PortalTheme::bodyText(context).name()));
    auto* figure = new QLabel;
    figure->setObjectName(QStringLiteral("master-summary-value"));
    figure->setStyleSheet(QStringLiteral("color: %1; font-size: 16px; font-weight: 700; border: none;")
                              .arg(PortalTheme::titleText(context).name()));
    // A wide tile leaves 310 - 80 = 230 px for the text and a narrow one 110. The 80 covers the
    // margins (24), the icon (34) and the gap (10), with 12 px to spare.
    figure->setText(QFontMetrics(figure->font()).elidedText(value, Qt::ElideRight, (wide ? 310 : 190) - 80));
    texts->addWidget(caption);
    texts->addWidget(figure);
    row->addLayout(texts, 1);
    return tile;
}

} // namespace

MasterProgrammeSummary::MasterProgrammeSummary(const QList<MasterProgrammeProjectRow>& rows, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("master-programme-summary"));
    int planned = 0;
    int live = 0;
    int defects = 0;
    QList<DateTime> starts;
    QList<DateTime> ends;
    for (const MasterProgrammeProjectRow& row : rows) {
        // A comparison adds 1 or 0. A row in some other status counts in Current projects alone,
        // so the three status figures need not add up to the total.
        planned += row.project().status == projects::ProjectStatus::Planned;
        live += row.project().status == projects::ProjectStatus::Active;
        defects += row.project().status == projects::ProjectStatus::DefectsPeriod;
        starts.append(DateTime::fromDate(row.startDate()));
        ends.append(DateTime::fromDate(row.endDate()));
    }
    const std::optional<DateTime> first = minimumDate(starts);
    const std::optional<DateTime> last = maximumDate(ends);
    // The window runs from the earliest start to the latest end, which may belong to different
    // projects: 02 Mar 26 to 10 Apr 26 and 16 Mar 26 to 29 May 26 give 02 Mar 26 – 29 May 26. When
    // either end is missing it reads No dates.
    const QString window = first && last ? first->date().toString(QStringLiteral("dd MMM yy")) + QStringLiteral(" – ") +
                                               last->date().toString(QStringLiteral("dd MMM yy"))
                                         : QStringLiteral("No dates");
    m_metrics = {{QStringLiteral("Current projects"), QString::number(rows.size())},
                 {QStringLiteral("Planned"), QString::number(planned)},
                 {QStringLiteral("Live"), QString::number(live)},
                 {QStringLiteral("Defects Period"), QString::number(defects)},
                 {QStringLiteral("Portfolio window"), window}};
    // One colour per metric, in the order of m_metrics; the loop indexes both with i, so a sixth
    // metric needs a sixth colour. Index 4, the portfolio window, has two dates to show and takes
    // the wide tile.
    const quint32 colours[] = {0xFF6C63FF, 0xFF6C63FF, 0xFF22C55E, 0xFF20C7F4, 0xFF20C7F4};
    auto* flow = new FlowLayout(this, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < m_metrics.size(); ++i) {
        flow->addWidget(metricTile(m_metrics[i].first, m_metrics[i].second, colours[i], i == 4, parent ? parent : this));
    }
}

MasterProgrammePage::MasterProgrammePage(ProviderContainer& container, PageNavigator* router, QWidget* parent)
    : MasterProgrammePage(container, router, MasterProgrammePageController::standardDialogs(container), parent) {}

MasterProgrammePage::MasterProgrammePage(ProviderContainer& container, PageNavigator* router,
                                         MasterProgrammePageController::Dialogs dialogs, QWidget* parent)
    : QWidget(parent), m_container(container), m_router(router) {
    setObjectName(QStringLiteral("MasterProgrammePage"));
    m_controller = new MasterProgrammePageController(container, this, std::move(dialogs));

    m_addProject = pageToolbarButton(QStringLiteral("Add project"), QStringLiteral("master-add-project"), true);
    m_columnMenu = new ResourceColumnMenu(
        {}, [this](const MasterProgrammeResourceColumn& column) { fireAndForget(m_controller->removeResourceColumn(column)); },
        [this] { fireAndForget(m_controller->addResourceColumn()); }, false);
    auto* resourcePlan = pageToolbarButton(QStringLiteral("Resource Plan"), QStringLiteral("master-resource-plan"));
    auto* teamPlan = pageToolbarButton(QStringLiteral("Team Plan"), QStringLiteral("master-team-plan"));
    m_pdf = pageToolbarButton(QStringLiteral("Master PDF"), QStringLiteral("master-pdf"));
    m_refresh = pageToolbarButton(QStringLiteral("Refresh"), QStringLiteral("master-refresh"));
    connect(m_addProject, &QPushButton::clicked, this, [this] { fireAndForget(m_controller->openProjectForm()); });
    connect(resourcePlan, &QPushButton::clicked, this, [this] {
        // m_router is a QPointer, so the click does nothing when the page was given no navigator
        // or the navigator is gone.
        if (m_router) m_router->go(QStringLiteral("/master-programme/resources"));
    });
    connect(teamPlan, &QPushButton::clicked, this, [this] {
        if (m_router) m_router->go(QStringLiteral("/master-programme/site-deployment-plan"));
    });
    connect(m_pdf, &QPushButton::clicked, this, [this] { fireAndForget(m_controller->previewMasterProgrammePdf()); });
    connect(m_refresh, &QPushButton::clicked, this, [this] { m_controller->refresh(); });

    DesktopPortalShell::Options options;
    options.title = QStringLiteral("Master Programme");
    options.subtitle = QStringLiteral("Company-wide view of every current project, its team, progress and full duration.");
    options.currentRoute = kPageRoute;
    options.actions = {m_addProject, m_columnMenu, resourcePlan, teamPlan, m_pdf, m_refresh};
    options.backRoute = QStringLiteral("/");
    options.backTooltip = QStringLiteral("Back to dashboard");
    options.actionsWidthFactor = 0.48;
    options.actionsBreakpoint = 980;
    const MasterProgrammePageFrame frame =
        frameMasterProgrammePage(this, container, router, QStringLiteral("master-programme-body"), options);
    m_shell = frame.shell;
    m_body = frame.body;
    m_bodyLayout = frame.bodyLayout;

    // Whatever the controller loaded while it was being constructed came before this connection,
    // so the first drawing is asked for directly. It has to come last: render() uses the toolbar
    // buttons and m_bodyLayout.
    connect(m_controller, &MasterProgrammePageController::changed, this, &MasterProgrammePage::render);
    render();
}

QPushButton* MasterProgrammePage::filterButton(MasterProgrammeFilter filter) const {
    return segmentButton(m_filterButtons, static_cast<int>(filter));
}

// Runs at the start of each drawing, loading and error included, so the buttons follow the
// controller even while there is no table. The disabled states match the controller's own refusal
// to open a second form or build a second PDF.
void MasterProgrammePage::updateToolbar() {
    m_addProject->setText(m_controller->openingProjectForm() ? QStringLiteral("Opening...") : QStringLiteral("Add project"));
    m_addProject->setEnabled(!m_controller->openingProjectForm());
    m_pdf->setText(m_controller->buildingPdf() ? QStringLiteral("Building...") : QStringLiteral("Master PDF"));
    m_pdf->setEnabled(!m_controller->buildingPdf());
    m_columnMenu->setVisible(m_controller->canEdit());
    m_columnMenu->setColumns(m_controller->resources().columns);
}

QWidget* MasterProgrammePage::buildControls() {
    auto* inner = new QWidget;
    QVBoxLayout* column = panelRows(inner, 12);
    auto* row = new QWidget;
    FlowLayout* flow = wrappingRow(row, 10);

    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("master-search"));
    m_search->setFixedWidth(390);
    m_search->setMinimumHeight(36);
    m_search->setPlaceholderText(QStringLiteral("Search projects, job numbers or team members"));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::LeadingPosition);
    // Each change of the text comes back as a render() pass; the field survives it because the
    // content is reused, which keeps the cursor where it was.
    connect(m_search, &QLineEdit::textChanged, m_controller, &MasterProgrammePageController::setSearchText);
    flow->addWidget(m_search);

    QList<SegmentChoice> filters;
    // This order must match the numeric values of MasterProgrammeFilter from 0 up: filterButton()
    // and render() both find a button by casting the filter to an index.
    for (const MasterProgrammeFilter filter : {MasterProgrammeFilter::All, MasterProgrammeFilter::Planned,
                                               MasterProgrammeFilter::Live, MasterProgrammeFilter::DefectsPeriod}) {
        const QString label = masterProgrammeFilterLabel(filter);
        filters.append({filter == MasterProgrammeFilter::All ? QStringLiteral("✓ ") + label : label,
                        QStringLiteral("master-filter-%1").arg(static_cast<int>(filter)),
                        [this, filter] { m_controller->setFilter(filter); }});
    }
    m_filterButtons.clear();
    flow->addWidget(segmentedChoices(QStringLiteral("master-filter-segments"), filters, this, m_filterButtons));

    m_teamBox = new QComboBox;
    m_teamBox->setObjectName(QStringLiteral("master-team-filter"));
    m_teamBox->setFixedWidth(275);
    m_teamBox->setMinimumHeight(36);
    m_teamBox->setToolTip(QStringLiteral("Filter by project team"));
    // The activated signal comes only from the user's own choice. Entry 0 is All project team, so
    // entry 3 stands for offered[2]; 0, -1 or an index beyond the present offer clears the filter.
    connect(m_teamBox, &QComboBox::activated, this, [this](int index) {
        const QList<ResourcePersonFilter> offered = m_controller->teamFilters();
        if (index <= 0 || index - 1 >= offered.size()) {
            m_controller->setTeamFilter(std::nullopt);
        } else {
            m_controller->setTeamFilter(offered[index - 1]);
        }
    });
    flow->addWidget(m_teamBox);

    m_weekControls = weekWindowControls(m_controller);
    flow->addWidget(m_weekControls);
    column->addWidget(row);

    auto* legend = new QWidget;
    auto* legendRow = new FlowLayout(legend, 8);
    legendRow->setContentsMargins(0, 0, 0, 0);
    for (LegendDot* dot : LegendDot::ganttLegend(legend)) {
        legendRow->addWidget(dot);
    }
    column->addWidget(legend);
    auto* panel = new PortalPanel(inner, QMargins(18, 16, 18, 16));
    panel->setObjectName(QStringLiteral("master-programme-controls"));
    return panel;
}

// m_table must be set before this runs, and it runs once for each table built, since connecting
// again would repeat every request.
void MasterProgrammePage::connectTable() {
    MasterProgrammeTable* table = m_table;
    connect(table, &MasterProgrammeTable::routeRequested, this, [this](const QString& route) {
        if (m_router) m_router->go(route);
    });
    connect(table, &MasterProgrammeTable::removeResourceColumnRequested, this,
            [this](const MasterProgrammeResourceColumn& column) { fireAndForget(m_controller->removeResourceColumn(column)); });
    // The table keeps the handler below, so it holds the controller by QPointer. An exception
    // thrown in the coroutine reaches whoever awaits its task, so a save after the controller is
    // gone ends as a failure and not as a silent success.
    QPointer<MasterProgrammePageController> controller(m_controller);
    table->setSaveResourceValue([controller](MasterProgrammeResourceColumn column, MasterProgrammeProjectRow row,
                                             QString value) -> QCoro::Task<void> {
        if (!controller) {
            throw std::runtime_error("The Master Programme has closed.");
        }
        co_await controller->saveResourceValue(std::move(column), std::move(row), std::move(value));
    });
    connectRowEdits();
    connectTeamEdits();
}

// Ties each signal that carries a row number to one controller edit. The edits take their row by
// value, so the coroutine keeps its own copy while the table may be refilled behind an open
// dialog.
void MasterProgrammePage::connectRowEdits() {
    MasterProgrammeTable* table = m_table;
    // Each edit takes the row as the table shows it when clicked.
    const auto onRow = [this, table](auto signal, QCoro::Task<void> (MasterProgrammePageController::*edit)(MasterProgrammeProjectRow)) {
        connect(table, signal, this, [this, table, edit](int row) {
            if (row >= 0 && row < table->model()->rowCount()) {
                fireAndForget((m_controller->*edit)(table->model()->rowAt(row)));
            }
        });
    };
    onRow(&MasterProgrammeTable::changeProjectStatusRequested, &MasterProgrammePageController::changeProjectStatus);
    onRow(&MasterProgrammeTable::deleteProjectRequested, &MasterProgrammePageController::deleteProject);
    onRow(&MasterProgrammeTable::editPoStatusRequested, &MasterProgrammePageController::editPoStatus);
    onRow(&MasterProgrammeTable::editStartDateRequested, &MasterProgrammePageController::editStartDate);
    onRow(&MasterProgrammeTable::editCompletionDateRequested, &MasterProgrammePageController::editCompletionDate);
}

// The staff signal carries a role beside the row number, which the one-argument edits in
// connectRowEdits() have no place for.
void MasterProgrammePage::connectTeamEdits() {
    QPointer<MasterProgrammeTable> table(m_table);
    connect(m_table, &MasterProgrammeTable::editAllocatedManagerRequested, this, [this, table](int row) {
        if (table && row >= 0 && row < table->model()->rowCount()) {
            fireAndForget(m_controller->editAllocatedManager(table->model()->rowAt(row)));
        }
    });
    connect(m_table, &MasterProgrammeTable::editStaffRequested, this, [this, table](int row, ProjectStaffRole role) {
        if (table && row >= 0 && row < table->model()->rowCount()) {
            fireAndForget(m_controller->editStaff(table->model()->rowAt(row), role));
        }
    });
}

void MasterProgrammePage::render() {
    // A change signalled from inside a pass returns here; a nested pass could delete widgets the
    // outer one is still using.
    if (m_rendering) {
        return;
    }
    // Both ways out below set this back to false. Another early return has to do so as well, or no
    // later change would be drawn.
    m_rendering = true;
    updateToolbar();
    const QList<MasterProgrammeProjectRow>* rows = m_controller->shownRows();
    // An error is shown even when earlier rows are still held, since either a missing list or a
    // failure leads into the branch below. Only rows() counts here; an error in the leave or
    // resource data leaves the table standing.
    const bool failed = m_controller->rows().hasError();
    if (!rows || failed) {
        // Deleting the content also takes its item out of the layout, so what the loop below finds
        // is the stretch; takeAt() hands over ownership, hence the delete. On the first pass
        // m_content is null and deleting it does nothing.
        delete m_content;
        // Each pass lays its own stretch under the panel; a repeated load error must not pile them up.
        while (m_bodyLayout->count() > 0) {
            delete m_bodyLayout->takeAt(0);
        }
        m_summary = nullptr;
        m_table = nullptr;
        m_message = nullptr;
        QWidget* panel = nullptr;
        if (failed) {
            QLabel* text = loadFailureText(QStringLiteral("The Master Programme could not be loaded. ") + m_controller->rows().errorMessage(),
                                           QStringLiteral("master-programme-error"), this);
            m_message = text;
            panel = new PortalPanel(text, QMargins(24, 24, 24, 24));
        } else {
            panel = new MasterProgrammeLoading;
        }
        m_content = panel;
        m_bodyLayout->addWidget(panel);
        m_bodyLayout->addStretch(1);
        m_rendering = false;
        return;
    }

    if (!m_summary) {
        delete m_content;
        while (m_bodyLayout->count() > 0) {
            delete m_bodyLayout->takeAt(0);
        }
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("master-programme-content"));
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(16);
        m_content = content;
        m_bodyLayout->addWidget(content);
        m_bodyLayout->addStretch(1);
        // This must stay first in the column: the code after this block looks for the summary at
        // itemAt(0) and replaces whatever widget stands there, this blank one included.
        column->addWidget(new QWidget); // the summary's slot
        column->addWidget(buildControls());
        auto* table = new MasterProgrammeTable;
        m_table = table;
        connectTable();
        auto* tablePanel = new PortalPanel(new HorizontalScrollArea(table), QMargins(0, 0, 0, 0));
        tablePanel->setObjectName(QStringLiteral("master-programme-table-panel"));
        column->addWidget(tablePanel);
        auto* empty = new QLabel(QStringLiteral("No current projects match this view."));
        empty->setObjectName(QStringLiteral("master-programme-empty"));
        empty->setStyleSheet(QStringLiteral("font-weight: 700;"));
        auto* emptyPanel = new PortalPanel(empty, QMargins(24, 24, 24, 24));
        emptyPanel->setObjectName(QStringLiteral("master-programme-empty-panel"));
        column->addWidget(emptyPanel);
        m_message = empty;
    }
    // The cast holds because a pass that gets this far has the content built above: the loading
    // and error branch returns earlier and leaves m_summary null.
    auto* column = static_cast<QVBoxLayout*>(m_content->layout());
    // The summary follows every row as loaded.
    auto* summary = new MasterProgrammeSummary(*rows, m_content);
    // Swapping the first slot in place leaves the controls and the table below untouched. A
    // pointer taken from summary() therefore lasts only until the next pass.
    QLayoutItem* old = column->itemAt(0);
    if (old && old->widget()) {
        QWidget* previous = old->widget();
        column->replaceWidget(previous, summary);
        delete previous;
    }
    m_summary = summary;

    // The offer is rebuilt on each pass and the chosen person found again by value, so entry i + 1
    // stays tied to offered[i]. With no match the box returns to entry 0. Signals are blocked so
    // that refilling is not taken for a choice.
    const QList<ResourcePersonFilter> offered = m_controller->teamFilters();
    m_teamBox->blockSignals(true);
    m_teamBox->clear();
    m_teamBox->addItem(QStringLiteral("All project team"));
    int selected = 0;
    for (int i = 0; i < offered.size(); ++i) {
        m_teamBox->addItem(resourceRoleFilterLabel(offered[i].role()) + QStringLiteral(" · ") + offered[i].personName());
        if (m_controller->teamFilter() && *m_controller->teamFilter() == offered[i]) {
            selected = i + 1;
        }
    }
    m_teamBox->setCurrentIndex(selected);
    m_teamBox->blockSignals(false);
    // The marks follow the controller's filter and not the click, so the two agree after each
    // pass.
    for (int i = 0; i < m_filterButtons.size(); ++i) {
        if (m_filterButtons[i]) {
            m_filterButtons[i]->setChecked(i == static_cast<int>(m_controller->filter()));
        }
    }
    m_weekControls->setFirstWeek(m_controller->timelineStart());

    const QList<MasterProgrammeProjectRow> visible = m_controller->visibleRows();
    // Both lookups go by the object names given where the panels are built; a name must be changed
    // in both places together.
    QWidget* tablePanel = m_content->findChild<QWidget*>(QStringLiteral("master-programme-table-panel"));
    QWidget* emptyPanel = m_content->findChild<QWidget*>(QStringLiteral("master-programme-empty-panel"));
    // Both panels stay built and are only shown or hidden, so a search without matches does not
    // cost the table and its connections.
    tablePanel->setVisible(!visible.isEmpty());
    emptyPanel->setVisible(visible.isEmpty());
    m_table->setInputs({visible, m_controller->leave(), m_controller->resources(), m_controller->timelineStart(),
                        m_controller->canEdit()});
    m_rendering = false;
}

} // namespace corvane::master_programme
