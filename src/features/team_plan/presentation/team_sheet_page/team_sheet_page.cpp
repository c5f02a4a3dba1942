/*
 * Builds the weekly plan page once and afterwards refreshes it from the controller's view. A
 * button press goes to the controller, the controller signals viewChanged, and render reads the
 * whole view again, so the widgets are not the source of any plan state. The body is a stack of
 * loading, failure and plan pages picked by position. The header and the hours key are built by
 * their own methods before the first render, which uses the labels and buttons they leave in the
 * members.
 */
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page.h"

#include "core/async/tasks.h"
#include "core/navigation/page_navigator.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/team_sheet/domain/team_sheet_assignment.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page_controller.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page_views.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::team_plan {

namespace {

namespace style = team_sheet_style;

// The extra css is appended, and the later of two declarations wins in a style sheet, so a caller
// can override the black text and the transparent background, as keyPill does for its swatch.
QLabel* blackText(const QString& value, const QString& css = {}) {
    auto* label = new QLabel(value);
    label->setStyleSheet(QStringLiteral("color: #000000; background: transparent;") + css);
    return label;
}

// Fill and border share one colour at different strengths: alpha 23 of 255 is about 9 percent, 61
// about 24 percent. Each placeholder occurs twice, and one arg call fills both places.
QString keyPillCss(const QColor& colour) {
    return QStringLiteral("background: rgba(%1, %2, %3, 23); border: 1px solid rgba(%1, %2, %3, 61); border-radius: 10px;")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue());
}

// A pill of the key: a swatch and code · label (· hours).
QWidget* keyPill(const QString& code, const QString& label, const QColor& colour, QLabel** hoursLabel = nullptr,
                 const QString& swatchMark = {}) {
    auto* pill = new QFrame;
    // The name has to be set before the style sheet, which is built from it. The selector limits
    // fill and border to the pill itself; without it the labels inside would take them on too.
    pill->setObjectName(QStringLiteral("keyPill-") + code);
    pill->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(pill->objectName(), keyPillCss(colour)));
    auto* layout = new QHBoxLayout(pill);
    layout->setContentsMargins(8, 3, 8, 3);
    layout->setSpacing(6);
    auto* swatch = blackText(swatchMark, QStringLiteral("background: %1; color: #ffffff; font-size: 10px;")
                                             .arg(colour.name()));
    swatch->setFixedSize(swatchMark.isEmpty() ? QSize(12, 12) : QSize(18, 18));
    swatch->setAlignment(Qt::AlignCenter);
    layout->addWidget(swatch);
    auto* textLabel = blackText(code + QStringLiteral(" · ") + label, QStringLiteral("font-size: 11px;"));
    layout->addWidget(textLabel);
    // render adds the hours to this label on every refresh, so the text without hours is kept in
    // the keyText property as a fixed start. The pointer is null for pills that show no hours.
    if (hoursLabel) {
        *hoursLabel = textLabel;
        textLabel->setProperty("keyText", code + QStringLiteral(" · ") + label);
    }
    return pill;
}

} // namespace

// The order matters here. The controller comes first because the panels are built on it, the stack
// pages are added in the order in which render indexes them, and the first render comes last, when
// the widgets it touches exist. The controller gets the page as its parent and so is deleted with
// it.
TeamSheetPage::TeamSheetPage(ProviderContainer& container, PageNavigator* navigator, Fields fields, QWidget* parent)
    : QWidget(parent), m_container(container), m_navigator(navigator) {
    setObjectName(QStringLiteral("teamSheetPage"));
    TeamSheetPageController::Options options;
    options.container = &container;
    options.navigator = navigator;
    options.weekQuery = fields.weekQuery;
    options.today = fields.today;
    options.window = this;
    m_controller = new TeamSheetPageController(options, this);

    m_publish = new QPushButton;
    m_publish->setObjectName(QStringLiteral("publishTeamPlanButton"));
    // The click does not wait for the asynchronous work; progress comes back through the view,
    // which carries isPublishing and isPreparingPdf for the two buttons.
    connect(m_publish, &QPushButton::clicked, this, [this] { fireAndForget(m_controller->publishWeek()); });
    m_download = new QPushButton(QStringLiteral("Download PDF"));
    m_download->setObjectName(QStringLiteral("downloadTeamPlanPdfButton"));
    connect(m_download, &QPushButton::clicked, this, [this] { fireAndForget(m_controller->previewPdf()); });
    m_more = new QToolButton;
    m_more->setObjectName(QStringLiteral("teamPlanMoreButton"));
    m_more->setText(QStringLiteral("⋯ More"));
    m_more->setToolTip(QStringLiteral("More Team Plan tools"));
    m_more->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_more->setPopupMode(QToolButton::InstantPopup);
    // The application's outlined button on the dark top bar (the theme shapes push buttons only).
    m_more->setStyleSheet(QStringLiteral(
        "QToolButton { background-color: #111832; color: #D6D8FF; border: 1px solid #5B5FEF; border-radius: 22px;"
        " min-height: 18px; padding: 12px 17px; font-size: 14px; font-weight: 800; }"
        "QToolButton:hover { border-color: #6C63FF; }"
        "QToolButton::menu-indicator { image: none; width: 0px; }"));
    // Left empty here and filled in render, because its entries depend on whether the view allows
    // editing.
    auto* menu = new QMenu(m_more);
    menu->setObjectName(QStringLiteral("teamPlanMoreMenu"));
    m_more->setMenu(menu);

    m_body = new QStackedWidget;
    m_body->setObjectName(QStringLiteral("teamSheetBody"));
    auto* loading = new QWidget;
    loading->setObjectName(QStringLiteral("teamSheetLoading"));
    auto* loadingLayout = new QVBoxLayout(loading);
    auto* spinner = new QProgressBar;
    // A range from 0 to 0 turns the bar into a busy indicator without a percentage.
    spinner->setRange(0, 0);
    spinner->setMaximumWidth(160);
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    // This page gets index 0, the failure page 1 and the plan 2. render switches by these numbers,
    // so a page added or moved here needs the same change there.
    m_body->addWidget(loading);

    m_failure = blackText(QString());
    m_failure->setWordWrap(true);
    m_failure->setObjectName(QStringLiteral("teamSheetLoadError"));
    auto* failed = new PortalPanel(m_failure, QMargins(20, 20, 20, 20), true);
    failed->setObjectName(QStringLiteral("teamSheetFailedPanel"));
    auto* failedHolder = new QWidget;
    auto* failedLayout = new QVBoxLayout(failedHolder);
    failedLayout->addWidget(failed);
    failedLayout->addStretch(1);
    m_body->addWidget(failedHolder);

    auto* plan = new QWidget;
    plan->setObjectName(QStringLiteral("teamSheetPlanBody"));
    plan->setAttribute(Qt::WA_StyledBackground);
    // The body is light inside the dark application: its scroll bars too.
    plan->setStyleSheet(QStringLiteral("#teamSheetPlanBody { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                       "stop:0 #F5F8FC, stop:1 #EDF2F8); } QToolTip { color: #000000; }"
                                       "QScrollBar:vertical { background: #E4E7EC; width: 12px; border-left: 1px solid #D0D5DD; margin: 0px; }"
                                       "QScrollBar:horizontal { background: #E4E7EC; height: 12px; border-top: 1px solid #D0D5DD; margin: 0px; }"
                                       "QScrollBar::handle { background: #98A2B3; border-radius: 6px; min-height: 24px; min-width: 24px; }"
                                       "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: #6C63FF; }"
                                       "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }"
                                       "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"));
    auto* planLayout = new QVBoxLayout(plan);
    planLayout->setContentsMargins(12, 12, 12, 12);
    planLayout->setSpacing(0);
    m_header = buildHeader();
    planLayout->addWidget(m_header);
    planLayout->addSpacing(6);
    m_hoursKey = buildHoursKey();
    planLayout->addWidget(m_hoursKey);
    planLayout->addSpacing(8);
    m_panels = new TeamSheetPlanningPanels(m_controller);
    // The stretch of 1 gives the panels the height left by the header and the key, including the
    // key's share while it is hidden.
    planLayout->addWidget(m_panels, 1);
    m_body->addWidget(plan);

    // Any other origin, an empty one included, leads back to the Master Programme.
    const bool fromDashboard = fields.from == QStringLiteral("dashboard");
    DesktopPortalShell::Options shell;
    shell.title = QStringLiteral("Team Plan");
    shell.subtitle = QStringLiteral("Plan site labour and management coverage by project, working day and shift.");
    shell.currentRoute = QStringLiteral("/master-programme");
    shell.child = m_body;
    shell.actions = {m_publish, m_download, m_more};
    shell.homeRoute = QStringLiteral("/dashboard");
    shell.backRoute = fromDashboard ? QStringLiteral("/dashboard") : QStringLiteral("/master-programme");
    shell.backTooltip = fromDashboard ? QStringLiteral("Back to Dashboard") : QStringLiteral("Back to Master Programme");
    shell.scrollable = false;
    shell.contentPadding = QMargins(12, 8, 12, 12);
    // The options are moved from here, so settings for the shell have to be made above this line.
    auto* frame = new DesktopPortalShell(container, navigator, std::move(shell), this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    connect(m_controller, &TeamSheetPageController::viewChanged, this, [this] { render(); });
    connect(m_controller, &TeamSheetPageController::messageRequested, this,
            [this](const QString& message) { showCorvaneSnackBar(this, message); });
    // Shows the controller's current state at once; a viewChanged sent before the connections
    // above would not have reached the page.
    render();
}

// Child objects are deleted in the base destructor, after this body, so the controller and the
// widgets still exist when close is called.
TeamSheetPage::~TeamSheetPage() {
    m_controller->close();
}

// The key button starts in the wide position beside the controls, and layoutHeader moves it when
// the width calls for it. The event filter sits on the returned panel, because that is the widget
// whose width is measured and which the constructor stores in m_header.
QWidget* TeamSheetPage::buildHeader() {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("teamSheetWeekHeader"));
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* controls = new QWidget;
    auto* flow = new FlowLayout(controls, 8);
    auto* previous = new QPushButton(QStringLiteral("‹"));
    previous->setObjectName(QStringLiteral("previousWeekButton"));
    previous->setToolTip(QStringLiteral("Previous week"));
    // The step is in days, so 7 either way reaches the neighbouring week.
    connect(previous, &QPushButton::clicked, this, [this] { m_controller->moveWeek(-7); });
    m_weekButton = new QPushButton;
    m_weekButton->setObjectName(QStringLiteral("chooseWeekButton"));
    connect(m_weekButton, &QPushButton::clicked, this, [this] { fireAndForget(m_controller->chooseWeek()); });
    auto* next = new QPushButton(QStringLiteral("›"));
    next->setObjectName(QStringLiteral("nextWeekButton"));
    next->setToolTip(QStringLiteral("Next week"));
    connect(next, &QPushButton::clicked, this, [this] { m_controller->moveWeek(7); });
    auto* thisWeek = new QPushButton(QStringLiteral("This week"));
    thisWeek->setObjectName(QStringLiteral("thisWeekButton"));
    connect(thisWeek, &QPushButton::clicked, this, [this] { m_controller->thisWeek(); });
    m_summary = blackText(QString());
    m_summary->setObjectName(QStringLiteral("teamSheetSummary"));
    m_saving = blackText(QStringLiteral("◌ Saving…"));
    m_saving->setObjectName(QStringLiteral("teamSheetSaving"));
    // A braced list in a range-for needs one element type, hence the casts to QWidget.
    for (QWidget* widget : {static_cast<QWidget*>(previous), static_cast<QWidget*>(m_weekButton), static_cast<QWidget*>(next),
                            static_cast<QWidget*>(thisWeek), static_cast<QWidget*>(m_summary), m_saving}) {
        flow->addWidget(widget);
    }
    m_keyButton = new QPushButton;
    m_keyButton->setObjectName(QStringLiteral("labourKeyButton"));
    connect(m_keyButton, &QPushButton::clicked, this, [this] { m_controller->toggleHoursKey(); });
    grid->addWidget(controls, 0, 0);
    grid->addWidget(m_keyButton, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    auto* panel = new PortalPanel(body, QMargins(14, 10, 14, 10), true);
    panel->setObjectName(QStringLiteral("teamSheetWeekHeaderPanel"));
    panel->installEventFilter(this);
    return panel;
}

// m_header is the outer panel, so the inner widget that owns the grid is found by its object name,
// which must stay the same as in buildHeader. From 620 pixels on, the key button stands to the
// right of the controls; at 619 it goes to a row beneath them and leaves them the full width.
void TeamSheetPage::layoutHeader() {
    auto* grid = qobject_cast<QGridLayout*>(m_header->findChild<QWidget*>(QStringLiteral("teamSheetWeekHeader"))->layout());
    if (!grid) {
        return;
    }
    const bool wide = m_header->width() >= 620;
    grid->removeWidget(m_keyButton);
    if (wide) {
        grid->addWidget(m_keyButton, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    } else {
        grid->addWidget(m_keyButton, 1, 0, Qt::AlignRight);
    }
}

// Qt delivers the resize event once the new geometry is set, so layoutHeader already reads the new
// width. The event is then passed to the base class instead of being swallowed, and the panel
// still handles it.
bool TeamSheetPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_header && event->type() == QEvent::Resize) {
        layoutHeader();
    }
    return QWidget::eventFilter(watched, event);
}

// The D and N pills hand back their text labels through m_dayHours and m_nightHours, so that
// render can add the hours; the other pills keep fixed text. SP also passes a mark, which gives it
// the larger swatch of 18 by 18 pixels.
QWidget* TeamSheetPage::buildHoursKey() {
    auto* body = new QWidget;
    auto* flow = new FlowLayout(body, 8);
    flow->addWidget(blackText(QStringLiteral("LABOUR SHEET KEY"), QStringLiteral("font-weight: bold;")));
    flow->addWidget(keyPill(QStringLiteral("D"), QStringLiteral("Day shift"), style::kDay, &m_dayHours));
    flow->addWidget(keyPill(QStringLiteral("N"), QStringLiteral("Night shift"), style::kNight, &m_nightHours));
    flow->addWidget(keyPill(QStringLiteral("SP"), QStringLiteral("Split allocation · D/N and number shown"), style::kSplit,
                            nullptr, QStringLiteral("⑂")));
    flow->addWidget(keyPill(QStringLiteral("TP"), QStringLiteral("To place"), style::kToPlace));
    flow->addWidget(keyPill(QStringLiteral("TR"), QStringLiteral("Training"), style::kTraining));
    flow->addWidget(keyPill(QStringLiteral("AL"), QStringLiteral("Annual leave"), style::kAnnualLeave));
    flow->addWidget(keyPill(QStringLiteral("SL"), QStringLiteral("Sick leave"), style::kSickLeave));
    flow->addWidget(blackText(QStringLiteral("Custom hours are shown against the individual allocation."),
                              QStringLiteral("color: #475569;")));
    auto* panel = new PortalPanel(body, QMargins(14, 8, 14, 8), true);
    panel->setObjectName(QStringLiteral("teamSheetHoursKey"));
    return panel;
}

// Applies the whole view on every call, so it does not matter how many changes came before. The
// shell's buttons and menu are updated before the body is chosen, because they sit outside the
// stack and show in all three states. Loading and failure return early, which leaves the plan
// widgets with their former contents on a page that is not shown.
void TeamSheetPage::render() {
    const TeamSheetPageView& view = m_controller->view();

    m_publish->setVisible(view.canEdit);
    m_publish->setText(view.isPublishing ? QStringLiteral("Publishing…")
                       : view.published  ? QStringLiteral("Publish update")
                                         : QStringLiteral("Publish Team Plan"));
    // A press during a week's save would be refused by the controller: the button waits for it.
    m_publish->setEnabled(!view.isPublishing && !view.isSaving);
    m_download->setText(view.isPreparingPdf ? QStringLiteral("Preparing…") : QStringLiteral("Download PDF"));
    m_download->setEnabled(!view.isPreparingPdf);
    QMenu* menu = m_more->menu();
    // Clearing deletes the actions the menu owns together with their connections, so refilling it
    // does not double entries or handlers. The two editing entries go away when the view no longer
    // allows editing.
    menu->clear();
    if (view.canEdit) {
        // The handlers capture guarded pointers, which turn null when their object is deleted, so
        // an action triggered late does nothing.
        QPointer<TeamSheetPageController> controller = m_controller;
        connect(menu->addAction(QStringLiteral("Standard hours")), &QAction::triggered, this, [controller] {
            if (controller) {
                fireAndForget(controller->manageStandardHours());
            }
        });
        connect(menu->addAction(QStringLiteral("Manage site resources")), &QAction::triggered, this, [controller] {
            if (controller) {
                fireAndForget(controller->manageOperatives());
            }
        });
    }
    QPointer<PageNavigator> navigator = m_navigator;
    connect(menu->addAction(QStringLiteral("Weekly Resource Plan")), &QAction::triggered, this, [navigator] {
        if (navigator) {
            navigator->go(QStringLiteral("/master-programme/resources"));
        }
    });
    connect(menu->addAction(QStringLiteral("Master Programme")), &QAction::triggered, this, [navigator] {
        if (navigator) {
            navigator->go(QStringLiteral("/master-programme"));
        }
    });

    switch (view.body) {
    case TeamSheetPageView::Body::Loading:
        m_body->setCurrentIndex(0);
        return;
    case TeamSheetPageView::Body::Failed:
        m_failure->setText(QStringLiteral("The Team Plan could not be loaded. ") + view.loadError);
        m_body->setCurrentIndex(1);
        return;
    case TeamSheetPageView::Body::Plan:
        break;
    }
    m_body->setCurrentIndex(2);
    const QString week = teamSheetWeekText(view.week);
    m_weekButton->setText(QStringLiteral("📅 ") + week);
    // A set of ids, so someone allocated to three projects counts once. Manager schedule rows are
    // left out, since their ids stand for a manager on a project and not for an operative.
    QSet<QString> allocated;
    for (const team_sheet::TeamSheetAssignment& a : view.weekAssignments) {
        if (!a.isSiteManagerScheduleRow()) {
            allocated.insert(a.operativeId());
        }
    }
    // The singular is used for exactly 1: "1 project", but "0 projects" and "2 projects".
    const auto counted = [](qsizetype count, const QString& one, const QString& many) {
        return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
    };
    m_summary->setText(counted(view.weekProjects.size(), QStringLiteral("project"), QStringLiteral("projects")) +
                       QStringLiteral(" · ") +
                       counted(view.availableOperatives.size(), QStringLiteral("operative"), QStringLiteral("operatives")) +
                       QStringLiteral(" · ") + QString::number(allocated.size()) + QStringLiteral(" allocated"));
    m_saving->setVisible(view.isSaving);
    m_keyButton->setText(QStringLiteral("ⓘ Labour key ") + (view.showHoursKey ? QStringLiteral("▲") : QStringLiteral("▼")));
    m_keyButton->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: #000000; border: 1px solid #6C63FF; "
                                              "border-radius: 6px; padding: 4px 10px; }")
                                   .arg(view.showHoursKey ? QStringLiteral("#E6E0FF") : QStringLiteral("#F1EDFF")));
    m_hoursKey->setVisible(view.showHoursKey);
    // Built from the stored keyText and not from the label's current text, which would gain
    // another hours part at each refresh. "D · Day shift" thus gets the current hours added once,
    // however often this runs.
    m_dayHours->setText(m_dayHours->property("keyText").toString() + QStringLiteral(" · ") + view.hours.dayHours);
    m_nightHours->setText(m_nightHours->property("keyText").toString() + QStringLiteral(" · ") + view.hours.nightHours);
    // Reached in the plan state alone, so the panels keep their last view while the page is
    // loading or has failed.
    m_panels->setView(view);
}

} // namespace corvane::team_plan
