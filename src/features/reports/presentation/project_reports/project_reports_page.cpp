/*
 * Builds a project's reports page and keeps it in step with the project, its site records and the
 * busy flags of running producers. A project value from the provider goes to renderFrame, which
 * rebuilds the shell only when the load state or project name changes. The built frame holds a
 * heading, a tab bar and a two-page stack; its cards start producers through the controller, whose
 * stateChanged signal comes back as refreshBusy. The controller outlives each frame, while the
 * widget pointers belong to one frame and are cleared before the next is built.
 */
#include "features/reports/presentation/project_reports/project_reports_page.h"

#include "core/async/tasks.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/state/watch_with.h"
#include "core/sync/sync_pulses.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/projects/data/projects_providers.h"
#include "features/reports/presentation/client_issue_register_export.h"
#include "features/reports/presentation/pdf_issue_log.h"
#include "features/reports/presentation/project_reports/project_documents_panel.h"
#include "features/reports/presentation/project_reports/project_reports_controller.h"
#include "features/reports/presentation/project_reports/project_reports_hooks.h"
#include "features/reports/presentation/project_reports/report_setup_card.h"
#include "features/reports/presentation/report_export_reprint.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/training_help/hover_tooltip.h"
#include "shared/widgets/confirmation_dialog.h"
#include "shared/widgets/glyph_pixmap.h"
#include "shared/widgets/progress_ring.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QLayout>
#include <QStackedWidget>

#include <chrono>

namespace corvane::reports {

namespace {

const QColor kReportsAccent(0x43, 0x38, 0xCA);
constexpr int kTabToolTipDelayMs = 550;

// An unknown name gives a bullet, so a missing entry shows as a dot instead of an empty icon.
QString reportsGlyph(const QString& meaning) {
    static const QHash<QString, QString> glyphs = {
        {QStringLiteral("pdf"), QStringLiteral("\u2630")},      {QStringLiteral("timeline"), QStringLiteral("\u2261")},
        {QStringLiteral("quote"), QStringLiteral("\u275D")},    {QStringLiteral("weather"), QStringLiteral("\u2601")},
        {QStringLiteral("review"), QStringLiteral("\u2714")},   {QStringLiteral("evidence"), QStringLiteral("\u25A4")},
        {QStringLiteral("back"), QStringLiteral("\u2190")},     {QStringLiteral("delete"), QStringLiteral("\u2715")},
        {QStringLiteral("info"), QStringLiteral("\u2139")},
    };
    return glyphs.value(meaning, QStringLiteral("\u2022"));
}

// `growBy` is in points on top of the label's own size: a 10-point default with 4 gives 14. With
// neither bold nor growth the font is left alone, so the label keeps the inherited one.
QLabel* reportsText(const QString& objectName, const QString& text, bool bold = false, double growBy = 0) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    if (bold || growBy != 0) {
        QFont font = label->font();
        font.setBold(bold);
        font.setPointSizeF(font.pointSizeF() + growBy);
        label->setFont(font);
    }
    return label;
}

QWidget* reportsProgress() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("projectReportsProgress"));
    auto* layout = new QVBoxLayout(box);
    // Equal stretches above and below keep the ring in the middle at whatever height the shell
    // gives the box.
    layout->addStretch(1);
    layout->addWidget(new ProgressRing, 0, Qt::AlignCenter);
    layout->addStretch(1);
    return box;
}

QPushButton* reportsTabButton(const QString& objectName, const QString& label, const QString& glyph) {
    auto* button = new QPushButton(label);
    button->setObjectName(objectName);
    // Checkable, but in no exclusive group: a click on the tab already shown unchecks it, and
    // showTab then sets both buttons again. A click handler that left out showTab would let the
    // two drift apart.
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(glyphIcon(reportsGlyph(glyph), kReportsAccent));
    button->setToolTip(label);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    HoverToolTip::install(button, std::chrono::milliseconds(kTabToolTipDelayMs));
    return button;
}

// Holds pointers to string literals, so a copy owns nothing and stays valid. producerCard converts
// them with fromLatin1, so a character outside Latin-1 in these texts would come out garbled.
struct CardText {
    const char* objectName;
    const char* glyph;
    QColor accent;
    const char* title;
    const char* description;
    const char* button;
    const char* busy;
};

// Covers the four producers that have a setup card. The default is the progress report, so a
// further producer given a card needs its own case here and in producerHook; without them its card
// would read as, and start, a progress report.
CardText cardTextFor(ReportsProducer producer) {
    switch (producer) {
    case ReportsProducer::WeatherReport:
        return {"weatherReportCard", "weather", QColor(0x03, 0x69, 0xA1), "Create a weather and rainfall report",
                "Select dates on the Corvane calendar, review daily weather and rainfall, count days at or above the project "
                "threshold, and issue a branded PDF.",
                "Create weather report", "Preparing weather..."};
    case ReportsProducer::CloseOutReview:
        return {"closeOutReviewCard", "review", QColor(0x16, 0x65, 0x34), "Create a Project Close-Out Review",
                "Review project performance and lessons learned, including programme slippage, commercial turnaround, RFI and "
                "action close-out, delay causes and practical improvements for the next project.",
                "Create Close-Out Review", "Analysing project..."};
    case ReportsProducer::EvidenceReport:
        return {"evidenceReportCard", "evidence", QColor(0xB4, 0x53, 0x09), "Create a Project Evidence Report",
                "Create the close-out evidence pack covering the programme, RFIs, actions, variations, project events, weather, "
                "site evidence and issued PDFs.",
                "Create Project Evidence Report", "Preparing pack..."};
    default:
        return {"progressReportCard", "timeline", kReportsAccent, "Create a progress report",
                "Build a client-ready PDF from the programme, live progress, site notes, weather and current project records.",
                "Create progress report", "Preparing report..."};
    }
}

// Returns a reference into the registered hooks, which setProjectReportsHooks overwrites in place,
// so a caller that keeps the hook must copy it. Two hook names differ from their producers:
// CloseOutReview runs openLessonsLearnedReport and EvidenceReport runs openAdjudicationReport.
const ProjectReportsHooks::Producer& producerHook(ReportsProducer producer) {
    const ProjectReportsHooks& hooks = projectReportsHooks();
    switch (producer) {
    case ReportsProducer::WeatherReport:
        return hooks.openWeatherReport;
    case ReportsProducer::CloseOutReview:
        return hooks.openLessonsLearnedReport;
    case ReportsProducer::EvidenceReport:
        return hooks.openAdjudicationReport;
    default:
        return hooks.openProgressReport;
    }
}

// The path of an address, without its query.
QString pathOf(const QString& location) { return location.section(u'?', 0, 0); }


// The tabs' stack, sized by the page it shows. A plain stack holds its column to its widest and
// tallest page, and a hidden page keeps the layout of the width it last had: the Operations tab
// was held wider than a narrow column by the Commercial tab's issue log, and its cards were
// stretched to the Commercial tab's height.
class ProjectReportsTabStack : public QStackedWidget {
public:
    ProjectReportsTabStack() {
        // Stops the inner layout, which measures both pages, from putting size limits on the
        // stack, so that the overrides below decide.
        layout()->setSizeConstraint(QLayout::SetNoConstraint);
        // The size hints change with the page, but a parent layout works from cached ones until
        // told. Without this the column would keep the previous tab's height after a switch.
        connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
    }

    QSize sizeHint() const override { return currentWidget() ? currentWidget()->sizeHint() : QStackedWidget::sizeHint(); }
    QSize minimumSizeHint() const override {
        return currentWidget() ? currentWidget()->minimumSizeHint() : QStackedWidget::minimumSizeHint();
    }
    // Wrapped text makes a page's height depend on its width, so the question goes to the shown
    // page. This and heightForWidth must ask the same page, or the column would reserve a height
    // that fits the other tab.
    bool hasHeightForWidth() const override { return currentWidget() && currentWidget()->hasHeightForWidth(); }
    int heightForWidth(int width) const override {
        return currentWidget() ? currentWidget()->heightForWidth(width) : QStackedWidget::heightForWidth(width);
    }
};
} // namespace

// A null `reg` selects the shared register. The controller has to exist before the watches are set
// up, because their callbacks and the panels built by renderFrame call it.
ProjectReportsPage::ProjectReportsPage(ProviderContainer& container, PageNavigator* navigator,
                                       QString projectId, std::optional<QString> section,
                                       std::optional<QString> returnRoute, QWidget* parent,
                                       issued_documents::ReportExportRegister* reg)
    : QWidget(parent)
    , m_container(container)
    , m_navigator(navigator)
    , m_projectId(std::move(projectId))
    , m_returnRoute(std::move(returnRoute))
    , m_register(reg ? *reg : issued_documents::reportExportRegister())
    , m_tabs(std::move(section)) {
    setObjectName(QStringLiteral("projectReportsPage"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_controller = new ProjectReportsController(this, container, m_projectId);
    // The strings come by value and `options` is a local of the coroutine, so they all stay alive
    // while the dialog waits for its answer. The controller only receives the yes or no and needs
    // no knowledge of the dialog.
    m_controller->setConfirmDelete([this](QString title, QString message, QString confirmLabel) -> QCoro::Task<bool> {
        ConfirmationDialogOptions options;
        options.objectName = QStringLiteral("deleteVisitReport");
        options.title = title;
        options.message = message;
        options.confirmLabel = confirmLabel;
        options.confirmIcon = glyphIcon(reportsGlyph(QStringLiteral("delete")), Qt::white);
        options.confirmStyleSheet = QStringLiteral("QPushButton { background-color: #DC2626; color: #FFFFFF; }");
        QCoro::Task<bool> asking = askForConfirmation(this, options);
        co_return co_await std::move(asking);
    });
    // The signal also covers changes to the deletion set, so refreshBusy may run with no flag
    // changed; it then just sets the same values again.
    connect(m_controller, &ProjectReportsController::stateChanged, this, [this] { refreshBusy(); });

    watchWith(this, m_container, projects::projectProvider(m_projectId), [this](const AsyncValue<projects::Project>& value) {
        m_project = value;
        renderFrame();
    });
    watchWith(this, m_container, actions::projectActionItemsProvider(m_projectId),
              [this](const AsyncValue<QList<actions::ProjectActionItem>>& value) { m_controller->setSiteRecords(value); });
    // The register follows the background pulse only while this page is the one shown; a manual
    // refresh reloads it in any case.
    watchWith(
        this, m_container, backgroundSyncPulseProvider,
        [this](const int&) {
            // The query is cut before comparing: for project p1, "/projects/p1/reports?x=1" counts
            // as this page and "/projects/p1" does not. Without a navigator the page can't tell
            // whether it is shown, and the background pulse is ignored.
            if (m_navigator && pathOf(m_navigator->location()) == pageRoute()) {
                m_controller->refreshReportExportLog();
            }
        },
        false);
    watchWith(this, m_container, manualRefreshPulseProvider, [this](const int&) { m_controller->refreshReportExportLog(); }, false);
    // Makes sure there is a frame when the constructor ends, whether or not a watch has delivered
    // a value by now. If one has, the state equals m_shownFrame and nothing is built twice.
    renderFrame();
}

ProjectReportsPage::~ProjectReportsPage() = default;

// Has no query, since the background pulse compares it with a path that has lost its own. The
// shell gets the same string as its current route.
QString ProjectReportsPage::pageRoute() const { return QStringLiteral("/projects/%1/reports").arg(m_projectId); }

// May be called while the project is still loading: m_tabs keeps the section, showTab returns
// because there is no stack, and renderFrame applies the section once the body is built.
void ProjectReportsPage::setSection(std::optional<QString> section) {
    m_tabs.setSection(std::move(section));
    showTab();
}

// The key is 0 for loading, 1 for an error and 2 with the name for data. Going from {0, ""} to {2,
// "Bridge"} rebuilds; another value named "Bridge" returns early, which keeps the tabs' widgets
// and their state. The cards then go on with the project copy they were built with.
void ProjectReportsPage::renderFrame() {
    std::pair<int, QString> frame{0, QString()};
    // Data is tested before the error, so a value that carries both keeps the reports on screen
    // instead of replacing them with the error panel.
    if (m_project.hasData()) {
        frame = {2, m_project.value().projectName};
    } else if (m_project.hasError()) {
        frame = {1, QString()};
    }
    if (m_shownFrame == frame) {
        return;
    }
    m_shownFrame = frame;
    // The old shell leaves the page at once but is deleted only when control is back in the event
    // loop, since one of its own widgets may still be handling the event that led here.
    if (m_shell) {
        m_shell->hide();
        m_shell->setParent(nullptr);
        m_shell->deleteLater();
    }
    // These point into the shell just dropped. Null makes showTab and layoutTabBar return early
    // during the rebuild, and the emptied map keeps refreshBusy from reaching cards that are about
    // to be deleted.
    m_heading = nullptr;
    m_tabBar = nullptr;
    m_operationsTab = nullptr;
    m_commercialTab = nullptr;
    m_stack = nullptr;
    m_log = nullptr;
    m_cards.clear();

    DesktopPortalShell::Options options;
    options.title = QStringLiteral("Reports");
    options.showBackButton = true;
    options.homeRoute = QStringLiteral("/dashboard");
    options.scrollable = true;
    // Stays null for the loading and error frames; the test after the shell is built uses that to
    // skip the tabs.
    QWidget* body = nullptr;
    if (frame.first == 2) {
        const projects::Project& project = m_project.value();
        options.subtitle = project.projectName + QStringLiteral(" / Reports");
        options.currentRoute = pageRoute();
        options.projectId = project.id;
        options.projectName = project.projectName;
        options.showProjectSidebar = true;
        // Only a page opened with a return route sets the back target here; otherwise the option
        // keeps the shell's default.
        if (m_returnRoute) {
            options.backRoute = m_returnRoute;
            options.backTooltip = QStringLiteral("Back to site and reports breakdown");
        }
        auto* overview = new QPushButton(QStringLiteral("Project overview"));
        overview->setObjectName(QStringLiteral("projectReportsOverview"));
        overview->setProperty("buttonKind", QStringLiteral("outlined"));
        overview->setIcon(glyphIcon(reportsGlyph(QStringLiteral("back")), kReportsAccent));
        // The route is captured as finished text, so the click doesn't depend on what m_project
        // holds by then.
        connect(overview, &QPushButton::clicked, this, [this, route = QStringLiteral("/projects/") + project.id] {
            if (m_navigator) {
                m_navigator->go(route);
            }
        });
        options.actions = {overview};
        body = new QWidget;
        body->setObjectName(QStringLiteral("projectReportsBody"));
        options.child = body;
    } else {
        // With no project loaded there is no project name for a sidebar, so both routes point to
        // the dashboard.
        options.currentRoute = QStringLiteral("/dashboard");
        options.backRoute = QStringLiteral("/dashboard");
        if (frame.first == 1) {
            options.title = QStringLiteral("Reports unavailable");
            options.subtitle = QStringLiteral("The project report section could not be loaded.");
            auto* text = reportsText(QStringLiteral("projectReportsError"), m_project.errorMessage());
            text->setStyleSheet(QStringLiteral("color: #DC2626;"));
            options.child = new PortalPanel(text, QMargins(18, 18, 18, 18));
        } else {
            options.subtitle = QStringLiteral("Loading project reports.");
            options.child = reportsProgress();
        }
    }
    m_shell = new DesktopPortalShell(m_container, m_navigator.data(), std::move(options), this);
    m_layout->addWidget(m_shell);
    if (body) {
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(16);
        buildBody(m_project.value());
        column->addWidget(m_heading);
        column->addWidget(m_tabBar);
        column->addWidget(m_stack);
        column->addStretch(1);
        // Needs the heading, tab bar and stack, so it follows buildBody. refreshBusy comes after
        // it because a producer may still be running from the previous frame: the flag lives in
        // the controller, and the new card must show it at once.
        showTab();
        refreshBusy();
    }
}

void ProjectReportsPage::buildBody(const projects::Project& project) {
    auto* headingBox = new QWidget;
    auto* headingRow = new QHBoxLayout(headingBox);
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->setSpacing(14);
    auto* icon = new QLabel;
    icon->setPixmap(glyphPixmap(reportsGlyph(QStringLiteral("pdf")), kReportsAccent, 26));
    auto* texts = new QVBoxLayout;
    // Both heading labels start empty; showTab finds them by these object names and fills them
    // without a null check, so the names must match in both places.
    texts->addWidget(reportsText(QStringLiteral("projectReportsHeadingTitle"), QString(), true, 4));
    texts->addWidget(reportsText(QStringLiteral("projectReportsHeadingText"), QString()));
    headingRow->addWidget(icon, 0, Qt::AlignTop);
    headingRow->addLayout(texts, 1);
    m_heading = new PortalPanel(headingBox, QMargins(18, 16, 18, 16));
    m_heading->setObjectName(QStringLiteral("projectReportsHeading"));

    m_tabBar = buildTabBar();
    m_stack = new ProjectReportsTabStack;
    m_stack->setObjectName(QStringLiteral("projectReportsTabs"));
    // The order matters: showTab selects Operations as index 0 and Commercial as index 1.
    m_stack->addWidget(buildOperations(project));
    m_stack->addWidget(buildCommercial(project));
}

QWidget* ProjectReportsPage::buildTabBar() {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("projectReportsTabBar"));
    // One under the other until the bar has its width: side by side, the tabs would hold a narrow
    // body wider than its window.
    auto* layout = new QBoxLayout(QBoxLayout::TopToBottom, bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_operationsTab = reportsTabButton(QStringLiteral("projectReportsOperationsTab"), QStringLiteral("Operations"), QStringLiteral("timeline"));
    m_commercialTab = reportsTabButton(QStringLiteral("projectReportsCommercialTab"), QStringLiteral("Commercial"), QStringLiteral("quote"));
    // Equal stretch factors give both tabs the same share when they stand side by side.
    layout->addWidget(m_operationsTab, 1);
    layout->addWidget(m_commercialTab, 1);
    connect(m_operationsTab, &QPushButton::clicked, this, [this] {
        m_tabs.choose(ReportsTab::Operations);
        showTab();
    });
    connect(m_commercialTab, &QPushButton::clicked, this, [this] {
        m_tabs.choose(ReportsTab::Commercial);
        showTab();
    });
    // The bar is a plain widget, so the page watches its resize events from outside. m_tabBar is
    // assigned only after this function returns; until then eventFilter doesn't recognise the bar,
    // and showTab makes the first layoutTabBar call.
    bar->installEventFilter(this);
    return bar;
}

// Only observes: the event is passed on in every case, so the bar still handles its own resize.
bool ProjectReportsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tabBar && event->type() == QEvent::Resize) {
        layoutTabBar();
    }
    return QWidget::eventFilter(watched, event);
}

// The card's fields are filled by position, in the same order as CardText, so a change to either
// struct has to be followed here.
ReportSetupCard* ProjectReportsPage::producerCard(ReportsProducer producer, const projects::Project& project) {
    const CardText text = cardTextFor(producer);
    auto* card = new ReportSetupCard({QString::fromLatin1(text.objectName), reportsGlyph(QString::fromLatin1(text.glyph)), text.accent,
                                      QString::fromLatin1(text.title), QString::fromLatin1(text.description),
                                      QString::fromLatin1(text.button), QString::fromLatin1(text.busy)});
    // Copied, not referenced: hooks registered later don't change a card already built. With an
    // empty hook no action is set, which leaves the card disabled.
    if (const ProjectReportsHooks::Producer hook = producerHook(producer)) {
        // The card can outlast the controller for a moment, so the action checks a guarded pointer
        // before using it.
        QPointer<ProjectReportsController> controller(m_controller);
        card->setAction([controller, hook, producer, project] {
            if (!controller) {
                return;
            }
            ProjectReportsController* page = controller.data();
            // The inner lambda owns copies of the hook and the project, and runProducer takes it
            // by value, so neither depends on the card, which a rebuild may delete during the run.
            // runProducer also turns away a second click while the flag is set and shows failures,
            // which is why the task can be started without waiting for it.
            fireAndForget(page->runProducer(producer, [page, hook, project]() { return hook(*page, project); }));
        });
    }
    // The map holds one card per producer. A second card for the same producer would take the
    // first one's place, and the first would no longer follow the busy flag.
    m_cards[producer] = card;
    return card;
}

QWidget* ProjectReportsPage::buildOperations(const projects::Project& project) {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("projectReportsOperations"));
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(producerCard(ReportsProducer::ProgressReport, project));
    column->addWidget(producerCard(ReportsProducer::WeatherReport, project));
    column->addWidget(producerCard(ReportsProducer::CloseOutReview, project));
    // Two cases leave the place empty: no panel registered, or a panel function that returns null.
    // The reference is used only during this build, so later registrations don't matter to it.
    if (const ProjectReportsHooks::Panel& history = projectReportsHooks().siteVisitHistory) {
        if (QWidget* panel = history(*m_controller, project)) {
            column->addWidget(panel);
        }
    }
    auto* info = reportsText(QStringLiteral("projectReportsInformation"),
                             QStringLiteral("Report information is gathered when you create the PDF, so every issue uses the latest "
                                            "project records. Previous reports remain available below."));
    column->addWidget(new PortalPanel(info, QMargins(16, 12, 16, 12)));
    return tab;
}

QWidget* ProjectReportsPage::buildCommercial(const projects::Project& project) {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("projectReportsCommercial"));
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto* documents = new ProjectDocumentsPanel(project.id);
    column->addWidget(new PortalPanel(documents, QMargins(18, 16, 18, 16)));
    const ProjectReportsHooks& hooks = projectReportsHooks();
    // Pointers let the loop visit both hooks without copying them, and their order is the order on
    // the page. As with the visit history, an empty hook or a null panel adds nothing.
    for (const ProjectReportsHooks::Panel* slot : {&hooks.potentialEventRegister, &hooks.formalSubmissionRecords}) {
        if (*slot) {
            if (QWidget* panel = (*slot)(*m_controller, project)) {
                column->addWidget(panel);
            }
        }
    }
    m_log = new PdfIssueLog;
    // Has to come before the two getters below: the controller's reprint and issue register
    // pointers start out null and belong to the attached log. Each rebuild attaches its new log
    // again.
    m_controller->attachIssueLog(m_log, m_register, project);
    ReportExportReprint* reprint = m_controller->reprint();
    ClientIssueRegisterExport* issueRegister = m_controller->issueRegister();
    // Captures the pointer read after this attachment. The log is new in every frame, so its
    // handlers are set anew with it and don't carry over pointers from an earlier one.
    m_log->setReprintAction([reprint](const issued_documents::ReportExportLogEntry& entry) {
        fireAndForget(reprint->reprintReportExport(entry));
    });
    m_log->setIssueRegisterAction([issueRegister] { fireAndForget(issueRegister->exportIssueRegister()); });
    // Starts the first load for the new log. Left out, the log would wait for a sync pulse or a
    // producer's success before its entries were loaded.
    m_controller->refreshReportExportLog();
    column->addWidget(new PortalPanel(m_log, QMargins(18, 16, 18, 16)));
    column->addWidget(producerCard(ReportsProducer::EvidenceReport, project));
    return tab;
}

// One check is enough: buildBody sets the heading and the tab bar with its buttons before the
// stack, so a stack means the others exist too. The page, both buttons and the heading are all set
// from one value, m_tabs.shown(), so they can't disagree.
void ProjectReportsPage::showTab() {
    if (!m_stack) {
        return;
    }
    const ReportsTab tab = m_tabs.shown();
    const bool commercial = tab == ReportsTab::Commercial;
    m_stack->setCurrentIndex(commercial ? 1 : 0);
    // The chosen section can hide the bar altogether; the stack still switches, so the page then
    // shows its one tab without a way to change it here.
    m_tabBar->setVisible(m_tabs.showsTabBar());
    m_operationsTab->setChecked(!commercial);
    m_commercialTab->setChecked(commercial);
    auto* title = m_heading->findChild<QLabel*>(QStringLiteral("projectReportsHeadingTitle"));
    auto* text = m_heading->findChild<QLabel*>(QStringLiteral("projectReportsHeadingText"));
    title->setText(commercial ? QStringLiteral("Commercial reporting") : QStringLiteral("Progress reporting"));
    text->setText(commercial ? QStringLiteral("Create a Project Evidence Report, event registers, issue logs and commercial report records.")
                             : QStringLiteral("Create the same branded client progress report available on mobile, using the shared "
                                              "programme, site records, outstanding variations and weather data."));
    layoutTabBar();
}

// Walks the cards and not the producers, so a running producer without a card, such as a site
// visit report, changes nothing here. Cards on the hidden tab are updated too and are right when
// that tab is opened.
void ProjectReportsPage::refreshBusy() {
    for (const auto& [producer, card] : m_cards) {
        card->setBusy(m_controller->isBusy(producer));
    }
}

void ProjectReportsPage::layoutTabBar() {
    if (!m_tabBar) {
        return;
    }
    // The cast is unchecked and relies on buildTabBar giving the bar a QBoxLayout.
    auto* layout = static_cast<QBoxLayout*>(m_tabBar->layout());
    // The bar's own width decides: beside a project sidebar the body is far narrower than the page.
    const QBoxLayout::Direction direction =
        m_tabBar->width() >= kTabsSideBySideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // The limit itself counts as wide enough. Setting the direction invalidates the layout, so it
    // is done only on a real change and not on each resize step, including the one the new layout
    // may itself cause.
    if (layout->direction() != direction) {
        layout->setDirection(direction);
    }
}


} // namespace corvane::reports
