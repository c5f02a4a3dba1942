/*
 * Builds the planner page around one State and switches its body between a loading panel and the
 * planner screen. The constructor creates and starts the State, builds the widgets and then
 * connects to its `changed` signal, with a direct refreshBody call to pick up whatever happened
 * before the connection. Later changes arrive through refreshBody, which also leads to a single
 * test of whether the tool ribbon leaves room for the chart's first rows. The State uses services
 * that are members of the page, so the page must outlive it.
 */
#include "features/programme/presentation/programme_planner_page.h"

#include "core/async/tasks.h"
#include "features/programme/presentation/planner_chart/programme_loading_panel.h"
#include "features/programme/presentation/planner_screen.h"
#include "features/programme/presentation/print_sheet/planner_print_preview.h"

#include "shared/portal_shell/desktop_portal_shell.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane::programme {

namespace {

// The chart's column headings and two rows: what must be in view when the planner opens.
constexpr int kHeadingsAndTwoRows = 190;

} // namespace

// A given label wins even without a route; a route alone gets the default text; with neither, the
// back button has no tooltip from here.
std::optional<QString> PlannerBackSettings::shownLabel() const {
    if (backLabel) {
        return backLabel;
    }
    if (backRoute) {
        return QStringLiteral("Back to programme breakdown");
    }
    return std::nullopt;
}

QWidget* topAligned(QWidget* content) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(content);
    // The stretch takes the spare height, so the content is not pulled apart to fill the frame.
    column->addStretch(1);
    return holder;
}

QString programmeBuilderRoute(const QString& projectId) {
    return programmeSetupRoute(projectId) + QStringLiteral("/builder");
}

DesktopPortalShell* plannerPortalFrame(ProviderContainer& container, PageNavigator* navigator, const QString& title,
                                       const QString& subtitle, const QString& projectId,
                                       const std::optional<QString>& projectName, const PlannerBackSettings& back,
                                       QWidget* body, QWidget* parent) {
    DesktopPortalShell::Options options;
    options.title = title;
    options.subtitle = subtitle;
    // The shell is given the setup route as the current one, not the longer builder route.
    options.currentRoute = programmeSetupRoute(projectId);
    options.child = body;
    options.projectId = projectId;
    options.projectName = projectName;
    options.showProjectSidebar = false;
    options.compactHeader = true;
    options.homeRoute = QStringLiteral("/dashboard");
    options.backRoute = back.backRoute;
    options.backTooltip = back.shownLabel();
    options.onBack = back.onBack;
    options.scrollable = true;
    return new DesktopPortalShell(container, navigator, std::move(options), parent);
}

ProgrammePlannerPage::ProgrammePlannerPage(ProviderContainer& container, PageNavigator* navigator,
                                           ProgrammePlannerPageArguments arguments, PlannerBackSettings back, QWidget* parent)
    : QWidget(parent)
    , m_messages(this)
    , m_frames(this)
    , m_place(this, navigator, {programmeBuilderRoute(arguments.projectId), programmeSetupRoute(arguments.projectId)})
    , m_dialogs(this, &m_messages)
    , m_tradeTemplates(container) {
    setObjectName(QStringLiteral("programmePlannerPage"));
    // Copied before `arguments` is moved into the State, because the frame below still needs the
    // id.
    const QString projectId = arguments.projectId;
    // The State receives plain pointers to these members. They are declared before m_state, so
    // they are built before it and destroyed after it.
    m_state = std::make_unique<ProgrammePlannerPageState>(
        std::move(arguments),
        ProgrammePlannerServices{&m_clock, &m_messages, &m_dialogs, &m_tradeTemplates, &m_frames, &m_place, &container});
    m_state->startUp();

    m_body = new QStackedWidget;
    m_body->setObjectName(QStringLiteral("plannerBody"));
    m_loadingPanel = new ProgrammeLoadingPanel;
    ProviderContainer* providers = &container;
    m_screen = new PlannerScreen(*m_state, [this, providers] {
        fireAndForget(showPlannerPrintPreview(this, m_state.get(), providers));
    });
    m_body->addWidget(m_loadingPanel);
    m_body->addWidget(m_screen);
    m_deviceCopyNote = new QLabel(QStringLiteral("Offline copy: this programme as last loaded on this computer."));
    m_deviceCopyNote->setObjectName(QStringLiteral("programmeDeviceCopyNote"));
    m_deviceCopyNote->setWordWrap(true);
    m_deviceCopyNote->setStyleSheet(
        QStringLiteral("QLabel { background: #92400E; color: #FFFFFF; border-radius: 8px; padding: 8px 12px; }"));
    // Hidden explicitly, so that showing the page does not reveal the note; refreshBody decides
    // when it appears.
    m_deviceCopyNote->hide();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(m_deviceCopyNote);
    column->addWidget(m_body);

    // The project name is read once, as it stands after startUp; refreshBody does not pass a later
    // one to the frame.
    m_frame = plannerPortalFrame(container, navigator, QStringLiteral("Programme Planner"),
                                 QStringLiteral("Day-by-day desktop programme with trade colours and site progress."), projectId,
                                 m_state->document().projectName, back, topAligned(content), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    connect(m_state.get(), &ProgrammePlannerPageState::changed, this, [this] { refreshBody(); });
    refreshBody();
}

// Closes the State while the services and widgets are still there; the members are destroyed after
// this body.
ProgrammePlannerPage::~ProgrammePlannerPage() {
    m_state->close();
}

void ProgrammePlannerPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_frames.pageShown();
    // Loading may have ended while the page was hidden, when the test was put off, so showing the
    // page has to try again.
    checkToolsFitOnce();
}

void ProgrammePlannerPage::checkToolsFitOnce() {
    if (m_toolsFitChecked || m_state->loadingProgramme() || !isVisible()) {
        return;
    }
    // Set before the timer fires, so that further refreshes in the meantime do not queue a second
    // test. A ribbon the user reopens later is then left alone.
    m_toolsFitChecked = true;
    // Once the loaded programme is laid out.
    QTimer::singleShot(0, this, [this] { foldToolsOverTheRows(); });
}

// Finds both widgets by object name, so renaming either one quietly turns the folding off. An
// early return here is final, since the test is not repeated.
void ProgrammePlannerPage::foldToolsOverTheRows() {
    auto* body = m_frame->findChild<QScrollArea*>(QStringLiteral("portalBodyScroll"));
    auto* chart = m_screen->findChild<QWidget*>(QStringLiteral("programme-chart-area"));
    if (!body || !body->widget() || !chart || !m_state->toolsVisible()) {
        return;
    }
    // In a low window the tool ribbon would push every row below the fold: it starts folded, one
    // press from coming back.
    const int rowsEnd = chart->mapTo(body->widget(), QPoint(0, 0)).y() + kHeadingsAndTwoRows;
    // Measured within the scrolled content, so the scroll position does not matter. A chart
    // starting at 420 needs 420 + 190 = 610: a viewport 600 high folds the tools, one 610 high
    // keeps them.
    if (rowsEnd > body->viewport()->height()) {
        m_state->setToolsVisible(false);
    }
}

void ProgrammePlannerPage::refreshBody() {
    const bool loading = m_state->loadingProgramme();
    m_body->setCurrentWidget(loading ? m_loadingPanel : static_cast<QWidget*>(m_screen));
    // During loading it is not yet settled where the programme comes from, so the note waits for
    // the end of it.
    m_deviceCopyNote->setVisible(!loading && m_state->shownFromDeviceCopy());
    if (!loading) {
        m_screen->refresh();
    }
    checkToolsFitOnce();
}

} // namespace corvane::programme
