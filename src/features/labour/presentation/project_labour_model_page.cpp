/*
 * Shows one project's labour model by turning several independent sources into a single form.
 * Project, member and controller changes lead to render(), which works out the form, rebuilds the
 * shell only when the form or its key text has changed, and otherwise just updates the existing
 * buttons and bars. It then asks the controller to load, but only in the forms that may show a
 * model. The views read the controller that the page creates and closes, so the controller has to
 * exist before the first render.
 */
#include "features/labour/presentation/project_labour_model_page.h"

#include "core/backend/backend_error.h"

#include "core/async/tasks.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/state/watch_with.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/labour/presentation/commercial_labour_control/commercial_labour_control.h"
#include "features/labour/presentation/operational_labour_schedule/operational_labour_pdf_export.h"
#include "features/labour/presentation/operational_labour_schedule/operational_labour_schedule_view.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/projects/data/projects_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/corvane_logo.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::labour {

namespace {

const QColor kLabourActionColour(0x6C, 0x63, 0xFF);

// The button comes back with an icon but no text; buildShell labels the back button and
// refreshActions labels the other two.
QPushButton* labourAction(const char* objectName, const QString& glyph) {
    auto* button = new QPushButton;
    button->setObjectName(QString::fromLatin1(objectName));
    button->setProperty("buttonKind", QStringLiteral("outlined"));
    button->setIcon(glyphIcon(glyph, kLabourActionColour));
    return button;
}

QWidget* labourPanelText(const char* objectName, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setWordWrap(true);
    return new PortalPanel(label, QMargins(18, 18, 18, 18));
}

// The body fills the scrolling area: a loading block keeps its size in the middle, a message its
// height at the top, so a retry stays under its text.
QWidget* placedInLabourBody(QWidget* block, Qt::Alignment alignment) {
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(block, 0, alignment);
    // A centred block needs no stretch: as the only item it is given the whole height and is
    // centred in it. A stretch there would take part of that height and push the block upwards.
    if (alignment == Qt::AlignTop) {
        layout->addStretch(1);
    }
    return holder;
}

} // namespace

bool canOpenCommercialLabour(const std::optional<permissions::WorkspaceMember>& member) {
    return member && member->isActive() && (member->isCompanyAdmin() || member->canViewCommercial);
}

ProjectLabourModelPage::ProjectLabourModelPage(ProviderContainer& container, PageNavigator* navigator, Fields fields,
                                               QWidget* parent)
    : QWidget(parent), m_container(container), m_navigator(navigator), m_fields(std::move(fields)) {
    setObjectName(QStringLiteral("projectLabourModelPage"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);

    LabourModelController::Options options;
    options.container = &m_container;
    // The editors open over the page rather than as windows of their own.
    options.window = this;
    // render() dereferences m_controller, so it is created before the subscriptions below, whose
    // callbacks call render().
    m_controller = new LabourModelController(m_fields.projectId, m_fields.commercial, options, this);
    connect(m_controller, &LabourModelController::redrawRequested, this, [this] { render(); });
    connect(m_controller, &LabourModelController::messageRequested, this,
            [this](const QString& text) { showCorvaneSnackBar(this, text); });

    watchWith(this, m_container, workspaces::activeWorkspaceProvider,
              [this](const AsyncValue<std::optional<workspaces::Workspace>>& value) {
                  // A value without data leaves the last known id in place; a loaded value that
                  // holds no workspace clears it. The id is only stored here and is handed to the
                  // controller by the next render that asks for a load.
                  if (const std::optional<workspaces::Workspace>* workspace = value.valueIfAny()) {
                      m_activeWorkspaceId = *workspace ? std::optional<QString>((*workspace)->id) : std::nullopt;
                  }
              });
    watchWith(this, m_container, permissions::currentWorkspaceMemberProvider,
              [this](const AsyncValue<std::optional<permissions::WorkspaceMember>>& value) {
                  m_member = value;
                  render();
              });
    // A project handed in by the caller counts as already loaded, so the page never passes through
    // ProjectLoading or ProjectFailed.
    if (m_fields.project) {
        m_project = m_fields.project;
        m_projectState = AsyncValue<projects::Project>::data(*m_fields.project);
    } else {
        watchWith(this, m_container, projects::projectScreenProvider(m_fields.projectId),
                  [this](const AsyncValue<projects::Project>& value) {
                      m_projectState = value;
                      // m_project is replaced only when there is data, so an error after a first
                      // successful load keeps the last project and its content on screen.
                      if (const projects::Project* project = value.valueIfAny()) {
                          m_project = *project;
                          // Changed dates change the weeks; the shown view takes them as it stands.
                          if (auto* commercial = qobject_cast<CommercialLabourControl*>(m_view.data())) {
                              commercial->setProject(*project);
                          } else if (auto* operational = qobject_cast<OperationalLabourScheduleView*>(m_view.data())) {
                              operational->setProject(*project);
                          }
                      }
                      render();
                  });
    }
    // Draws the first form even if none of the subscriptions has delivered a value yet.
    render();
}

ProjectLabourModelPage::~ProjectLabourModelPage() {
    // The controller is a child of the page and is deleted by the base class destructor, after the
    // page's own members are gone. Closing it here happens while those members still exist.
    m_controller->close();
}

QString ProjectLabourModelPage::route() const {
    return QStringLiteral("/projects/") + m_fields.projectId +
           (m_fields.commercial ? QStringLiteral("/labour-model/commercial") : QStringLiteral("/labour-model"));
}

// The order of the tests is the rule: project first, then access, then model. A commercial page
// therefore shows no content while the member is being checked or is refused, even if the
// controller already holds a model.
ProjectLabourModelPage::Form ProjectLabourModelPage::currentForm() const {
    if (!m_project) {
        return m_projectState.hasError() ? Form::ProjectFailed : Form::ProjectLoading;
    }
    if (m_fields.commercial) {
        if (m_member.isBusy()) {
            return Form::CheckingAccess;
        }
        const std::optional<permissions::WorkspaceMember>* member = m_member.valueIfAny();
        // Two kinds of absence are refused here: no member value at all, as after a failed read,
        // and a loaded value that says there is no member.
        if (!member || !canOpenCommercialLabour(*member)) {
            return Form::NoAccess;
        }
    }
    // The model is tested before the load error, so a failed update keeps the old content and
    // shows the small retry button above it. LoadFailed appears only when there is nothing to
    // show.
    if (m_controller->model()) {
        return Form::Content;
    }
    return m_controller->hasLoadError() ? Form::LoadFailed : Form::Reconciling;
}

void ProjectLabourModelPage::render() {
    const Form form = currentForm();
    // The project name is part of the key because the shell's subtitle and project name are fixed
    // when it is built. With form Content and the same name, a redraw after a save only reaches
    // refreshActions; a renamed project builds a new shell. Without a project the error text takes
    // the name's place, so a different failure is shown as well. The first call always builds, as
    // m_shownForm starts empty.
    const std::pair<Form, QString> key{form, m_project ? m_project->projectName : m_projectState.errorMessage()};
    if (m_shownForm != key) {
        m_shownForm = key;
        buildShell(form);
    }
    refreshActions();
    // Commercial figures are not requested until the access check has passed, because
    // CheckingAccess and NoAccess are left out here. LoadFailed is left out too, so a redraw after
    // a failure does not start another load by itself; that is left to the Retry button.
    if (m_project && (form == Form::Reconciling || form == Form::Content)) {
        fireAndForget(m_controller->ensureLoaded(*m_project, m_activeWorkspaceId));
    }
}

void ProjectLabourModelPage::goBack() {
    // A pushed page is closed by its caller's function and does not navigate. Otherwise the given
    // back route is used, or the project's own page when there is none. Once the navigator has
    // been destroyed, m_navigator is null and nothing happens.
    if (m_fields.project && m_fields.closePushed) {
        m_fields.closePushed();
        return;
    }
    if (m_navigator) {
        m_navigator->go(m_fields.backRoute.value_or(QStringLiteral("/projects/") + m_fields.projectId));
    }
}

// Builds a new body on each call and returns it without a parent, for buildShell to place in the
// shell. Content is the one case that leaves the switch and continues below; it dereferences
// m_project, which currentForm guarantees by testing the project first.
QWidget* ProjectLabourModelPage::contentFor(Form form) {
    switch (form) {
    case Form::ProjectLoading:
        return placedInLabourBody(new CorvaneLoadingState(QStringLiteral("Opening labour model")),
                                  Qt::AlignCenter);
    case Form::ProjectFailed:
        return placedInLabourBody(
            labourPanelText("labourProjectError", QStringLiteral("The labour model could not be opened. ") +
                                                      backend::userFacingFailureText(m_projectState.error())),
            Qt::AlignTop);
    case Form::CheckingAccess:
        return placedInLabourBody(new CorvaneLoadingState(QStringLiteral("Checking commercial access")),
                                  Qt::AlignCenter);
    case Form::NoAccess:
        return placedInLabourBody(
            labourPanelText("labourNoAccess",
                            QStringLiteral("You do not have access to commercial information.")),
            Qt::AlignTop);
    case Form::Reconciling:
        return placedInLabourBody(
            new CorvaneLoadingState(
                QStringLiteral("Reconciling labour information"),
                QStringLiteral("Loading the Team Plan, actual labour and future forecast.")),
            Qt::AlignCenter);
    case Form::LoadFailed: {
        auto* box = new QWidget;
        auto* layout = new QVBoxLayout(box);
        auto* text = new QLabel(QStringLiteral("Could not load labour information. Please retry."));
        text->setObjectName(QStringLiteral("labourLoadFailed"));
        auto* retry = new QPushButton(QStringLiteral("Retry"));
        retry->setObjectName(QStringLiteral("labourRetry"));
        retry->setProperty("buttonKind", QStringLiteral("text"));
        // The button only tells the controller; the page changes when the controller asks for a
        // redraw.
        connect(retry, &QPushButton::clicked, this, [this] { m_controller->retry(); });
        layout->addWidget(text);
        layout->addWidget(retry, 0, Qt::AlignLeft);
        return placedInLabourBody(box, Qt::AlignTop);
    }
    case Form::Content:
        break;
    }
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* progress = new QProgressBar;
    progress->setObjectName(QStringLiteral("labourLoadingBar"));
    // An empty range makes Qt show a moving busy bar rather than a percentage.
    progress->setRange(0, 0);
    progress->setMaximumHeight(3);
    progress->setTextVisible(false);
    layout->addWidget(progress);
    auto* retry = new QPushButton(QStringLiteral("Could not update labour information. Retry"));
    // refreshActions finds this button and the bar above by their object names, so a name changed
    // here must be changed there too. Both are created in every Content body, and their visibility
    // is set right after the shell is built.
    retry->setObjectName(QStringLiteral("labourUpdateRetry"));
    retry->setProperty("buttonKind", QStringLiteral("text"));
    connect(retry, &QPushButton::clicked, this, [this] { m_controller->retry(); });
    layout->addWidget(retry, 0, Qt::AlignLeft);
    QWidget* view = m_fields.commercial ? static_cast<QWidget*>(new CommercialLabourControl(*m_controller, *m_project))
                                        : static_cast<QWidget*>(new OperationalLabourScheduleView(*m_controller, *m_project));
    // m_view is a guarded pointer that turns null when the view is deleted, so later updates
    // cannot reach a dead widget.
    m_view = view;
    layout->addWidget(view);
    layout->addStretch(1);
    return column;
}

void ProjectLabourModelPage::buildShell(Form form) {
    // The rebuild can be set off by a click on a button inside this very shell, so the old shell
    // is deleted only once control is back in the event loop. It is hidden at once because it
    // stays in the layout until then and would otherwise share the space with the new one.
    if (m_shell) {
        m_shell->hide();
        m_shell->deleteLater();
    }
    DesktopPortalShell::Options options;
    options.title = m_fields.commercial ? QStringLiteral("Commercial Labour Model") : QStringLiteral("Operational Labour Model");
    options.subtitle = m_project ? m_project->projectName + QStringLiteral(" · ") +
                                       (m_fields.commercial ? QStringLiteral("price the operational allowance")
                                                            : QStringLiteral("weekly internal site-team allowance"))
                                 : QStringLiteral("Project labour planning");
    options.currentRoute = route();
    options.projectId = m_fields.projectId;
    if (m_project) {
        options.projectName = m_project->projectName;
    }
    options.showProjectSidebar = false;
    options.homeRoute = QStringLiteral("/dashboard");
    options.backRoute = m_fields.backRoute.value_or(QStringLiteral("/projects/") + m_fields.projectId);
    if (m_fields.backLabel) {
        options.backTooltip = QStringLiteral("Back to ") + m_fields.backLabel->toLower();
    }
    // This is the same condition as in goBack, so the shell's back control and the page's own back
    // button both close a pushed page.
    if (m_fields.project && m_fields.closePushed) {
        options.onBack = m_fields.closePushed;
    }
    options.actionsWidthFactor = 0.48;
    options.actionsBreakpoint = 980;
    options.scrollable = true;

    QList<QWidget*> actions;
    // The old buttons live on until the deferred deletion, so the pointers are cleared by hand.
    // Otherwise refreshActions would go on updating hidden buttons whenever the new shell has
    // none.
    m_pdfButton = nullptr;
    m_saveButton = nullptr;
    // Both actions work on a loaded project, and the PDF handler dereferences m_project. Until
    // there is one, the shell offers only the back button.
    if (m_project) {
        if (!m_fields.commercial) {
            m_pdfButton = labourAction("labourPdfAction", QStringLiteral("\u2630"));
            connect(m_pdfButton, &QPushButton::clicked, this,
                    [this] { fireAndForget(downloadOperationsPdf(m_controller, this, *m_project)); });
            actions << m_pdfButton;
        }
        m_saveButton = labourAction("labourSaveAction", QStringLiteral("\u2601"));
        connect(m_saveButton, &QPushButton::clicked, this, [this] { fireAndForget(m_controller->save(true)); });
        actions << m_saveButton;
    }
    QPushButton* back = labourAction("labourBackAction", QStringLiteral("\u2190"));
    back->setText(m_fields.backLabel.value_or(QStringLiteral("Project workspace")));
    connect(back, &QPushButton::clicked, this, [this] { goBack(); });
    actions << back;
    options.actions = actions;
    options.child = contentFor(form);
    m_shell = new DesktopPortalShell(m_container, m_navigator.data(), std::move(options), this);
    m_layout->addWidget(m_shell);
}

// Brings the current shell in line with the controller without rebuilding it, so the view keeps
// its widgets and their state. Each part is tested first because the forms differ in what they
// contain.
void ProjectLabourModelPage::refreshActions() {
    const LabourModelController& state = *m_controller;
    if (m_pdfButton) {
        m_pdfButton->setText(state.isExportingPdf() ? QStringLiteral("Preparing PDF…") : QStringLiteral("Download PDF"));
        m_pdfButton->setEnabled(!state.isExportingPdf() && !state.isLoading());
    }
    if (m_saveButton) {
        // Loading wins over saving, and saving over saved: a saved model that is being reloaded
        // reads "Updating…". The icon and tooltip follow the saved state alone, so they keep the
        // tick meanwhile.
        m_saveButton->setText(state.isLoading() ? QStringLiteral("Updating…")
                              : state.isSaving() ? QStringLiteral("Saving…")
                              : state.isSaved()  ? QStringLiteral("Saved")
                                                 : QStringLiteral("Save"));
        m_saveButton->setIcon(glyphIcon(state.isSaved() ? QStringLiteral("\u2714") : QStringLiteral("\u21E7"), kLabourActionColour));
        m_saveButton->setProperty("saveIcon", state.isSaved() ? QStringLiteral("cloud-done") : QStringLiteral("cloud-upload"));
        m_saveButton->setEnabled(!state.isSaving() && !state.isLoading());
        m_saveButton->setToolTip(state.isSaved()
                                     ? QStringLiteral("Saved securely to Supabase. Linked live CVR labour values are up to date.")
                                     : QStringLiteral("Save the Labour Model securely and update its linked live CVR values."));
    }
    if (QWidget* shell = m_shell) {
        // The bar and the retry button exist only in the Content form; in the others the search
        // gives null and the step is skipped.
        if (QProgressBar* bar = shell->findChild<QProgressBar*>(QStringLiteral("labourLoadingBar"))) {
            bar->setVisible(state.isLoading());
        }
        if (QPushButton* retry = shell->findChild<QPushButton*>(QStringLiteral("labourUpdateRetry"))) {
            retry->setVisible(state.hasLoadError());
        }
    }
    if (m_view) {
        m_view->setEnabled(!state.isLocked());
    }
}

} // namespace corvane::labour
