/*
 * Shows one project's CVR inside the portal shell. The constructor watches the workspace member
 * and the project; those two and the controller's redrawRequested signal lead to redraw(), which
 * compares what has arrived with what is on screen, rebuilds the shell or the body only when its
 * kind changes, and refreshes the buttons. The first redraw that finds the member allowed also
 * starts the controller's load. Loading, editing and saving state stay in the controller, and
 * m_open, cleared in the destructor, makes a late redraw return at once.
 */
#include "features/cvr/presentation/cvr_page.h"


#include "core/async/resume_guard.h"
#include "core/async/tasks.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/state/watch_with.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/cvr/presentation/cvr_loaded_view.h"
#include "features/cvr/presentation/cvr_page_dialogs.h"
#include "features/cvr/presentation/cvr_page_texts.h"
#include "features/cvr/presentation/table/cvr_table_label.h"
#include "features/design_review/data/action_log_portfolio.h"
#include "features/design_review/data/global_design_actions.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/projects/data/projects_providers.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/training_help/hover_tooltip.h"
#include "shared/widgets/corvane_logo.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace corvane::cvr {

namespace {

constexpr std::chrono::milliseconds kCvrCommandTooltipDelay{550};
const QColor kCvrCommandIcon(0x6C, 0x63, 0xFF);

// The name save has no branch of its own: like any unknown name it gets the last glyph.
QString cvrCommandGlyph(const QString& icon) {
    if (icon == u"statement") {
        return QStringLiteral("\u2630");
    }
    if (icon == u"table") {
        return QStringLiteral("\u25A6");
    }
    if (icon == u"copy") {
        return QStringLiteral("\u2750");
    }
    if (icon == u"tick") {
        return QStringLiteral("\u2714");
    }
    if (icon == u"lock") {
        return QStringLiteral("\u26BF");
    }
    return QStringLiteral("\u25A3"); // the disk
}

QPushButton* cvrCommand(const QString& name, const QString& label, const QString& icon, const QString& tooltip,
                        const QString& kind = QStringLiteral("outlined")) {
    // The button has no parent yet; whoever receives it must give it one or pass it on to an
    // owner.
    auto* button = new QPushButton(label);
    button->setObjectName(name);
    button->setProperty("buttonKind", kind);
    button->setProperty("commandIcon", icon);
    button->setIcon(glyphIcon(cvrCommandGlyph(icon), kind == u"filled" ? QColor(Qt::white) : kCvrCommandIcon));
    button->setToolTip(tooltip);
    HoverToolTip::install(button, kCvrCommandTooltipDelay);
    return button;
}

QWidget* errorPanel(const QString& name, const QString& error, QPushButton* action = nullptr) {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(error, content);
    text->setObjectName(name);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: #DC2626;"));
    layout->addWidget(text);
    if (action) {
        action->setParent(content);
        layout->addWidget(action, 0, Qt::AlignLeft);
    }
    return new PortalPanel(content, QMargins(18, 18, 18, 18));
}

} // namespace

CvrPage::CvrPage(ProviderContainer& container, PageNavigator* navigator, QString projectId, Options options,
                 QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_navigator(navigator)
    , m_projectId(std::move(projectId)) {
    setObjectName(QStringLiteral("cvrPage"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);

    // Must be filled in before the options are moved into the controller, whose constructor copies
    // this pointer into its default date picker and confirmation.
    if (!options.controller.window) {
        options.controller.window = this;
    }
    m_controller = new CvrPageController(m_projectId, std::move(options.controller), this);
    connect(m_controller, &CvrPageController::redrawRequested, this, [this] { redraw(); });
    // Comes after each write in the controller's save loop, so one save that had to write twice
    // invalidates both providers twice.
    connect(m_controller, &CvrPageController::recordSaved, this, [this] {
        m_container.invalidate(design::actionProjectSummaryProvider);
        m_container.invalidate(design::portfolioStateBatchProvider(QStringLiteral("commercial_statements")));
    });
    connect(m_controller, &CvrPageController::messageRequested, this,
            [this](const QString& text) { showCorvaneSnackBar(this, text); });
    m_seams = cvrControllerSeams(m_controller);

    // Watched last, because a callback can end in redraw(), which needs m_layout, m_controller and
    // m_seams to be set.
    watchWith(this, m_container, permissions::currentWorkspaceMemberProvider,
              [this](const AsyncValue<std::optional<permissions::WorkspaceMember>>& value) {
                  m_member = value;
                  redraw();
              });
    watchWith(this, m_container, projects::projectScreenProvider(m_projectId),
              [this](const AsyncValue<projects::Project>& value) { onProject(value); });
}

CvrPage::~CvrPage() {
    // Cleared before anything else here, so a redraw set off by closing the controller or ending a
    // dialog returns at once.
    m_open = false;
    m_controller->close();
    // Dialogs still open end here, while the page is whole: what awaits them finds it closed.
    const QList<QDialog*> dialogs = findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
    qDeleteAll(dialogs);
}

QString CvrPage::route() const {
    return QStringLiteral("/projects/") + m_projectId + QStringLiteral("/cvr");
}

// Does nothing without a navigator; the QPointer also turns null if the navigator is destroyed
// first.
void CvrPage::go(const QString& location) {
    if (m_navigator) {
        m_navigator->go(location);
    }
}

void CvrPage::onProject(const AsyncValue<projects::Project>& value) {
    // A reload keeps the project on screen; a later failed reload does not take the CVR away.
    if (m_project && !value.hasData()) {
        return;
    }
    // Until the first project arrives any state gets here, loading and error included; after that
    // only a state with data. m_project is therefore never emptied once set.
    m_projectState = value;
    if (const projects::Project* project = value.valueIfAny()) {
        m_project = *project;
    }
    redraw();
}

// Can be entered again from inside itself, through ensureLoaded(). It therefore sets m_form before
// building, and checks and reads the state again after that call.
void CvrPage::redraw() {
    if (!m_open) {
        return;
    }
    Form form = Form::ProjectLoading;
    // A project that has arrived wins over an error, so a page once Known stays Known; an error
    // without a project gives ProjectFailed, and waiting gives ProjectLoading.
    if (m_projectState.hasError() && !m_project) {
        form = Form::ProjectFailed;
    } else if (m_project) {
        form = Form::Known;
    }
    // m_form is empty at the start, so the first redraw builds a shell whatever the form.
    if (m_form != form) {
        m_form = form;
        buildShell(form);
    }

    CvrPageBodyInputs inputs;
    inputs.projectLoading = !m_project && !m_projectState.hasError();
    inputs.projectFailed = form == Form::ProjectFailed;
    inputs.member = m_member;
    inputs.recordLoading = m_controller->isLoading();
    inputs.loadFailed = m_controller->loadError().has_value();
    inputs.hasPayloadAndRecord = m_controller->payload() && m_controller->record();
    const CvrPageBody body = cvrPageBodyFor(inputs);
    // cvrPageBodyFor() returns reconciling only past its access check, so the commercial data is
    // not requested for a member who may not see it.
    if (body == CvrPageBody::reconciling && m_project) {
        // Does nothing after the first time.
        fireAndForget(m_controller->ensureLoaded(*m_project));
    }
    // ensureLoaded may have redrawn already with what it started.
    if (!m_open || m_form != form) {
        return;
    }
    // The snapshot above was taken before the load began, so the three controller values are read
    // again; project and member are carried over as they were.
    const CvrPageBodyInputs now = [&] {
        CvrPageBodyInputs again = inputs;
        again.recordLoading = m_controller->isLoading();
        again.loadFailed = m_controller->loadError().has_value();
        again.hasPayloadAndRecord = m_controller->payload() && m_controller->record();
        return again;
    }();
    showBody(cvrPageBodyFor(now));
    updateActions();
    offerSetupOnce();
}

void CvrPage::buildShell(Form form) {
    if (m_shell) {
        m_shell->hide();
        m_shell->setParent(nullptr);
        // Left to the event loop, so code of the old shell that is still on the stack can finish
        // before its widgets go.
        m_shell->deleteLater();
    }
    // These point into the shell just dropped. With m_bodyWidget null, showBody() makes a new body
    // even if its kind is unchanged, and a null m_saveButton tells updateActions() that this form
    // has no buttons.
    m_bodyLayout = nullptr;
    m_bodyWidget = nullptr;
    m_loaded = nullptr;
    m_statementButton = m_excelButton = m_duplicateButton = m_saveButton = nullptr;

    DesktopPortalShell::Options options;
    options.title = QStringLiteral("Cost Value Reconciliation");
    options.currentRoute = route();
    options.projectId = m_projectId;
    options.showProjectSidebar = false;
    options.homeRoute = QStringLiteral("/dashboard");
    options.compactHeader = true;
    options.actionsWidthFactor = 0.48;
    options.actionsBreakpoint = 980;
    options.scrollable = true;
    // Known is chosen only when m_project holds a value, which the dereferences here and below
    // rely on.
    options.subtitle = form == Form::Known ? m_project->projectName + QStringLiteral(" / CVR")
                                           : QStringLiteral("Loading project profitability.");
    if (form == Form::Known) {
        options.projectName = m_project->projectName;
        QPointer<CvrPage> page(this);
        m_statementButton = cvrCommand(QStringLiteral("cvrFinancialStatement"), QStringLiteral("Financial Statement"),
                                       QStringLiteral("statement"), QStringLiteral("Open this project\u2019s Financial Statement."));
        connect(m_statementButton, &QPushButton::clicked, this, [this] { fireAndForget(openFinancialStatement()); });
        m_excelButton = cvrCommand(QStringLiteral("cvrExcel"), QStringLiteral("Excel"), QStringLiteral("table"),
                                   QStringLiteral("Download this CVR as an Excel workbook."));
        connect(m_excelButton, &QPushButton::clicked, this, [this] {
            if (m_project) {
                fireAndForget(m_controller->downloadExcel(*m_project));
            }
        });
        m_duplicateButton = cvrCommand(QStringLiteral("cvrDuplicate"), QStringLiteral("Duplicate CVR"), QStringLiteral("copy"),
                                       QStringLiteral("Copy the structure of a previous project\u2019s CVR."));
        connect(m_duplicateButton, &QPushButton::clicked, this, [this] { fireAndForget(duplicate(false)); });
        // The tooltip starts empty because updateActions() sets it together with the label and the
        // icon.
        m_saveButton = cvrCommand(QStringLiteral("cvrSave"), QStringLiteral("Save"), QStringLiteral("save"), QString(),
                                  QStringLiteral("filled"));
        connect(m_saveButton, &QPushButton::clicked, this, [this] { fireAndForget(m_controller->save()); });
        // As wide as its widest label, so the top bar is laid out once for all of them.
        int widest = 0;
        // A label missing from this list could widen the button when updateActions() sets it.
        for (const QString& label : {QStringLiteral("Save"), QStringLiteral("Saving"), QStringLiteral("Saved"),
                                     QStringLiteral("Closed period")}) {
            m_saveButton->setText(label);
            widest = std::max(widest, m_saveButton->sizeHint().width());
        }
        m_saveButton->setMinimumWidth(widest);
        options.actions = {m_statementButton, m_excelButton, m_duplicateButton, m_saveButton};
    }
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("cvrPageBody"));
    m_bodyLayout = new QVBoxLayout(body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(12);
    // The stretch stays last: showBody() inserts at index 0, so the body sits at the top and spare
    // height falls below it.
    m_bodyLayout->addStretch(1);
    options.child = body;
    m_shell = new DesktopPortalShell(m_container, m_navigator.data(), std::move(options), this);
    m_layout->addWidget(m_shell);
    m_bodyWidget = nullptr;
}

void CvrPage::updateActions() {
    if (!m_saveButton) {
        return;
    }
    const bool hasRecord = m_controller->record().has_value();
    m_excelButton->setEnabled(hasRecord);
    // Duplicating needs just the payload, while the Excel download needs a record.
    m_duplicateButton->setEnabled(m_controller->payload().has_value());
    const CvrSaveButtonLook look =
        cvrSaveButtonLook(hasRecord, m_controller->isRecordClosed(), m_controller->isSaving(), m_controller->isSaved());
    m_saveButton->setText(look.label);
    m_saveButton->setProperty("commandIcon", look.icon);
    m_saveButton->setIcon(glyphIcon(cvrCommandGlyph(look.icon), Qt::white));
    m_saveButton->setEnabled(look.enabled);
    m_saveButton->setToolTip(look.tooltip);
}

// Keeps the body while its kind stays the same, so a redraw of the loaded view updates it in place
// through CvrLoadedView::redraw(). The other bodies keep the text they were built with until the
// kind changes.
void CvrPage::showBody(CvrPageBody body) {
    if (!m_bodyLayout) {
        return;
    }
    const bool same = m_bodyWidget && body == m_body;
    m_body = body;
    if (!same) {
        if (m_bodyWidget) {
            m_bodyWidget->hide();
            m_bodyWidget->setParent(nullptr);
            m_bodyWidget->deleteLater();
        }
        // Cleared before newBody(), which sets it for the loaded kind alone; otherwise it would
        // point at the widget being removed.
        m_loaded = nullptr;
        m_bodyWidget = newBody(body);
        m_bodyLayout->insertWidget(0, m_bodyWidget);
    }
    if (m_loaded && m_project) {
        m_loaded->redraw(*m_project);
    }
}

QWidget* CvrPage::newBody(CvrPageBody body) {
    switch (body) {
    case CvrPageBody::openingProject:
        return new CorvaneLoadingState(QStringLiteral("Opening the project CVR"));
    case CvrPageBody::projectFailed:
        return errorPanel(QStringLiteral("cvrProjectError"), m_projectState.errorMessage());
    case CvrPageBody::checkingAccess:
        return new CorvaneLoadingState(QStringLiteral("Checking commercial access"));
    case CvrPageBody::reconciling:
        return new CorvaneLoadingState(QStringLiteral("Reconciling the live CVR"),
                                       QStringLiteral("Loading Financial Statement, programme and labour information."));
    case CvrPageBody::loadFailed: {
        auto* retry = new QPushButton(QStringLiteral("Try again"));
        retry->setObjectName(QStringLiteral("cvrTryAgain"));
        retry->setProperty("buttonKind", QStringLiteral("outlined"));
        connect(retry, &QPushButton::clicked, this, [this] {
            if (m_project) {
                fireAndForget(m_controller->retryLoad(*m_project));
            }
        });
        return errorPanel(QStringLiteral("cvrLoadError"), m_controller->loadError().value_or(QString()), retry);
    }
    case CvrPageBody::accessDenied: {
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("cvrAccessDenied"));
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(24, 32, 24, 32);
        layout->setSpacing(12);
        auto* lock = new QLabel(content);
        lock->setPixmap(glyphPixmap(QStringLiteral("\u26BF"), cvr_colours::amber, 40));
        layout->addWidget(lock, 0, Qt::AlignHCenter);
        QLabel* title = cvrPanelLabel(QStringLiteral("Commercial access required"), 22, 900, QColor(0xFF0F172A), content);
        title->setObjectName(QStringLiteral("cvrAccessDeniedTitle"));
        layout->addWidget(title, 0, Qt::AlignHCenter);
        QLabel* text = cvrPanelLabel(
            QStringLiteral("CVR cost and profitability information is available only to authorised commercial users."), 14,
            500, QColor(0xFF64748B), content);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
        auto* back = new QPushButton(QStringLiteral("Return to dashboard"), content);
        back->setObjectName(QStringLiteral("cvrReturnToDashboard"));
        back->setProperty("buttonKind", QStringLiteral("outlined"));
        connect(back, &QPushButton::clicked, this, [this] { go(QStringLiteral("/dashboard")); });
        layout->addWidget(back, 0, Qt::AlignHCenter);
        return new PortalPanel(content, QMargins(18, 18, 18, 18), true);
    }
    case CvrPageBody::loaded:
        break;
    }
    CvrLoadedViewHandlers handlers;
    handlers.seams = m_seams;
    // The view holds this handler, so it keeps a weak pointer to the page and does nothing once
    // the page is gone.
    handlers.duplicatePrelims = [page = QPointer<CvrPage>(this)] {
        if (page) {
            fireAndForget(page->duplicate(true));
        }
    };
    QScrollBar* scrollBar = m_shell && m_shell->scrollArea() ? m_shell->scrollArea()->verticalScrollBar() : nullptr;
    m_loaded = new CvrLoadedView(m_controller, std::move(handlers), scrollBar);
    return m_loaded;
}

// Judges one moment, the first redraw that has both payload and record. isSaved() then still tells
// whether the store had a record, as ensureLoaded() sets it; later, false could just mean an
// unsaved edit. m_loadSeen keeps those later redraws out.
void CvrPage::offerSetupOnce() {
    if (m_loadSeen || m_controller->isLoading() || !m_controller->payload() || !m_controller->record()) {
        return;
    }
    m_loadSeen = true;
    if (m_controller->isSaved() || m_setupPrompted) {
        return;
    }
    m_setupPrompted = true;
    // After the frame that shows the record is drawn.
    QTimer::singleShot(0, this, [this] {
        // The page may have been closed or hidden in between; the offer is then dropped, as
        // m_setupPrompted is already set.
        if (m_open && isVisible()) {
            fireAndForget(showInitialSetup());
        }
    });
}

QCoro::Task<void> CvrPage::showInitialSetup() {
    ResumeGuard<CvrPage> page(this);
    const std::optional<CvrInitialSetupChoice> choice = co_await askCvrInitialSetup(this);
    // The destructor ends the dialog while the page object still exists, so m_open has to be
    // tested as well as the guard.
    if (!page || !page->m_open || !choice) {
        co_return;
    }
    if (*choice == CvrInitialSetupChoice::previousProject) {
        co_await page->duplicate(false);
    } else {
        // save() writes even without an edit, so a choice other than previousProject stores the
        // record as it stands.
        co_await page->m_controller->save();
    }
}

QCoro::Task<void> CvrPage::openFinancialStatement() {
    QPointer<CvrPage> page(this);
    // Built before the wait, when the page's members can still be read.
    const QString location = QStringLiteral("/projects/") + m_projectId + QStringLiteral("/commercial");
    // A failed write shows a message and does not throw, so the page moves on either way; edits
    // still unsaved get another try when the controller closes.
    co_await m_controller->save();
    if (page && page->m_open) {
        page->go(location);
    }
}

// The toolbar and the set-up dialog pass false, the loaded view's handler true.
QCoro::Task<void> CvrPage::duplicate(bool prelimsOnly) {
    if (!m_project) {
        co_return;
    }
    QPointer<CvrPage> page(this);
    QPointer<CvrPageController> controller(m_controller);
    // Copied, since m_project can be replaced or the page destroyed while the list is read.
    const projects::Project project = *m_project;
    QList<projects::Project> projects;
    try {
        QCoro::Task<QList<projects::Project>> reading = m_container.future(projects::projectsProvider);
        projects = co_await std::move(reading);
    } catch (const std::exception& error) {
        if (page) {
            showCorvaneSnackBar(page, QStringLiteral("Unable to load projects: ") + QString::fromUtf8(error.what()));
        }
        co_return;
    }
    if (!page || !controller) {
        co_return;
    }
    co_await controller->duplicate(project, projects, prelimsOnly);
}

} // namespace corvane::cvr
