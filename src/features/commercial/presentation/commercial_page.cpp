/*
 * Shows one project's statement and ties three things together: the watched data, the controller
 * holding the statement, and the widgets. Project values go through onProject to render, which
 * picks the shell, while controller changes go to refreshBody, which swaps only what lies inside
 * it. Edits travel from the view's operations to the controller, directly or through a coroutine
 * that first asks in a dialog. Since the page can be destroyed while such a coroutine waits, each
 * one tests its guard and the controller before applying a result.
 */
#include "features/commercial/presentation/commercial_page.h"

#include "core/async/resume_guard.h"
#include "core/async/tasks.h"
#include "core/backend/backend_error.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/state/watch_with.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/portal_theme.h"
#include "features/actions/data/commercial_breakdown_attachment_repository.h"
#include "features/commercial/presentation/commercial_confirmation.h"
#include "features/commercial/presentation/commercial_error_text.h"
#include "features/commercial/presentation/client_workbook/client_workbook_commands.h"
#include "features/commercial/presentation/commercial_page_controller.h"
#include "features/commercial/presentation/commercial_statement_issuing.h"
#include "features/commercial/domain/statement_line_operations.h"
#include "features/commercial/presentation/cost_breakdown/commercial_breakdown_dialog.h"
#include "features/commercial/presentation/evidence_file_cleanup.h"
#include "features/commercial/presentation/financial_statement_dialog.h"
#include "features/commercial/presentation/internal_estimate/internal_estimate_copy.h"
#include "features/commercial/presentation/internal_estimate/internal_estimate_dialog.h"
#include "features/commercial/presentation/statement_notices.h"
#include "features/commercial/presentation/variation_evidence/variation_evidence_dialog.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/commercial/presentation/statement_view/commercial_statement_view.h"
#include "features/projects/data/projects_providers.h"
#include "features/variations/data/variations_providers.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/corvane_logo.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::commercial {

namespace {

const QString kPageTitle = QStringLiteral("Financial Statement");

// `context`: where the panel is shown, whose theme its red must read on.
QWidget* projectErrorPanel(const QString& error, const QWidget* context) {
    auto* text = new QLabel(error);
    text->setObjectName(QStringLiteral("commercialProjectError"));
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: %1;").arg(PortalTheme::accentText(QColor(0xDC, 0x26, 0x26), context).name()));
    // The panel is returned without a parent; buildShell passes it to the shell as the child to
    // show.
    return new PortalPanel(text, QMargins(18, 18, 18, 18));
}

} // namespace

CommercialPage::CommercialPage(ProviderContainer& container, PageNavigator* navigator, QString projectId,
                               std::optional<QString> returnRoute, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_navigator(navigator)
    , m_projectId(std::move(projectId))
    , m_returnRoute(std::move(returnRoute)) {
    setObjectName(QStringLiteral("commercialPage"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);

    CommercialPageController::Options options;
    // The controller calls this later on, so it holds a guarded pointer: once the page is gone the
    // answer is false instead of a call on a dead object.
    options.isOnTop = [page = QPointer<CommercialPage>(this)] { return page && page->isOnTop(); };
    // Created before the watches below, because their callbacks lead to code that dereferences
    // m_controller. The page is its parent, so the two share a lifetime.
    m_controller = new CommercialPageController(m_container, m_projectId, std::move(options), this);
    // Controller changes refresh only the body. The shell depends on the project's state, which
    // arrives through onProject.
    connect(m_controller, &CommercialPageController::changed, this, [this] { refreshBody(); });
    connect(m_controller, &CommercialPageController::messageRequested, this,
            [this](const QString& text) { showCorvaneSnackBar(this, text); });

    // The commercial page's project is the project screen's data source for this id.
    watchWith(this, m_container, projects::projectScreenProvider(m_projectId),
              [this](const AsyncValue<projects::Project>& value) { onProject(value); });
    // The statement view lists the site variations waiting to be taken in, with their estimates.
    watchWith(this, m_container, actions::projectActionItemsProvider(m_projectId),
              [this](const AsyncValue<QList<actions::ProjectActionItem>>& value) {
                  // The whole async value is kept, not just its list, because updateStatementView
                  // also passes on whether the records are still loading.
                  m_records = value;
                  updateStatementView();
              });
    watchWith(this, m_container, variations::variationResourceEstimatesProvider(m_projectId),
              [this](const AsyncValue<variations::VariationResourceEstimates>& value) {
                  // Estimates are replaced only when a value is there, so a loading or failed
                  // state without one leaves the last known estimates on show.
                  if (const variations::VariationResourceEstimates* estimates = value.valueIfAny()) {
                      m_estimates = *estimates;
                      updateStatementView();
                  }
              });
}

CommercialPage::~CommercialPage() {
    // Closing comes first because the commands resumed by the deletions below test isOpen() before
    // they apply a result. Deleting the dialogs first would let them act on a page that is being
    // destroyed.
    m_controller->close();
    // Dialogs still open end here, while the page is whole: the commands awaiting them resume now,
    // find the page closed and apply nothing.
    const QList<QDialog*> dialogs = findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
    // Only direct children are in the list. A dialog nested in another goes with its parent, and
    // listing it as well would delete it twice. The list is a separate copy, so it stays valid
    // while the page's children shrink.
    qDeleteAll(dialogs);
}

QString CommercialPage::route() const {
    return QStringLiteral("/projects/") + m_projectId + QStringLiteral("/commercial");
}

void CommercialPage::go(const QString& location) {
    if (m_navigator) {
        m_navigator->go(location);
    }
}

// True when the navigator's location is this page and no foreign modal window is active. Without a
// navigator only the modal test counts.
bool CommercialPage::isOnTop() const {
    // The query is cut off before comparing: "/projects/7/commercial?x=1" becomes
    // "/projects/7/commercial" and matches the route of project 7.
    if (m_navigator && m_navigator->location().section(u'?', 0, 0) != route()) {
        return false;
    }
    // A dialog over the page stands for a route above it.
    const QWidget* modal = QApplication::activeModalWidget();
    // A modal window that contains the page itself does not cover it, so it still counts as on
    // top.
    return !modal || modal == window();
}

void CommercialPage::onProject(const AsyncValue<projects::Project>& value) {
    // A later failed reload does not take the statement away from someone working on it.
    if (!takeProjectValue(value, m_projectState, m_project)) {
        return;
    }
    // Rendering comes before loading, so the body already exists when the controller starts to
    // report changes.
    render();
    if (m_project) {
        // Asked for on each accepted value that leaves a project in place, not just the first one.
        // The project is handed over as it stands now.
        fireAndForget(m_controller->ensureLoaded(*m_project));
    }
}

// Rebuilds the shell only when the form or the text paired with it differs from what is shown. A
// project value that gives the same pair keeps the existing widgets, and the body is refreshed in
// either case.
void CommercialPage::render() {
    const std::pair<Form, QString> key = projectPageForm(m_projectState, m_project);
    if (m_shownForm != key) {
        m_shownForm = key;
        buildShell(key.first);
    }
    refreshBody();
}

// Replaces the whole shell for one of three forms: loading, failed, or the statement itself. The
// last form dereferences m_project, so it may be asked for only when a project is present. Only
// that form sets m_bodyLayout, and this is how refreshBody knows whether there is a body to fill.
void CommercialPage::buildShell(Form form) {
    if (m_shell) {
        // Hidden at once but deleted later, so a rebuild that starts in a handler of one of the
        // old shell's own widgets does not destroy that widget while it is still running.
        m_shell->hide();
        m_shell->deleteLater();
    }
    // These members point into the old shell and must be cleared before the new one is built. With
    // m_content null, refreshBody cannot take its reuse path and creates fresh content for the new
    // body.
    m_commands = {};
    m_bodyLayout = nullptr;
    m_deviceCopyNote = nullptr;
    m_banner = nullptr;
    // Cleared together with the banner. If the old text stayed, a conflict that still stands would
    // compare as unchanged and the new shell would show no banner.
    m_bannerText.reset();
    m_content = nullptr;

    DesktopPortalShell::Options options = projectPageShellOptions(kPageTitle, route(), m_projectId);

    if (form == Form::ProjectLoading) {
        options.subtitle = QStringLiteral("Loading project financial statement.");
        options.child = new CorvaneLoadingState(QStringLiteral("Opening the Financial Statement"),
                                                QStringLiteral("Loading funding packages, allowances and variations."));
    } else if (form == Form::ProjectFailed) {
        options.subtitle = QStringLiteral("The commercial statement could not be loaded.");
        options.actions = {projectOverviewCommand([this] { go(QStringLiteral("/projects/") + m_projectId); })};
        options.child = projectErrorPanel(backend::userFacingFailureText(m_projectState.error()), this);
    } else {
        options.subtitle = m_project->projectName + QStringLiteral(" / Financial Statement");
        options.projectName = m_project->projectName;
        options.compactHeader = true;
        if (m_returnRoute) {
            options.backRoute = m_returnRoute;
            options.backTooltip = QStringLiteral("Back to project commercial breakdown");
        }
        // The commands read *m_project when they are pressed, not when the shell is built, so they
        // work on the latest project even though the shell is kept across project updates.
        CommercialPageActions actions;
        actions.projectOverview = [this] { go(QStringLiteral("/projects/") + m_projectId); };
        actions.backToCvr = [this] { go(QStringLiteral("/projects/") + m_projectId + QStringLiteral("/cvr")); };
        actions.excel = [this] { fireAndForget(downloadCommercialClientExcel(this, m_container, *m_project)); };
        actions.importClientExcel = [this] { fireAndForget(importCommercialClientExcel(this, *m_project)); };
        actions.pdfReport = [this] { fireAndForget(previewCommercialStatementPdf(this, m_container, *m_project)); };
        actions.liveReviewLink = [this] { fireAndForget(copyCommercialClientReviewLink(this, *m_project)); };
        actions.commercialLinksSent = [this] { fireAndForget(previewCommercialIssueLog(this, m_container, *m_project)); };
        actions.save = [controller = QPointer<CommercialPageController>(m_controller)] {
            if (controller) {
                controller->save();
            }
        };
        m_commands = buildCommercialPageCommands(actions);
        options.actions = m_commands.all();

        auto* body = new QWidget;
        body->setObjectName(QStringLiteral("commercialPageBody"));
        m_bodyLayout = new QVBoxLayout(body);
        m_bodyLayout->setContentsMargins(0, 0, 0, 0);
        m_bodyLayout->setSpacing(16);
        m_deviceCopyNote = deviceCopyNote();
        // The note takes index 0 of the body. refreshBody counts on this when it inserts the
        // banner at 1 and the content at 1 or 2.
        m_bodyLayout->addWidget(m_deviceCopyNote);
        m_bodyLayout->addStretch(1);
        options.child = body;
    }
    m_shell = new DesktopPortalShell(m_container, m_navigator.data(), std::move(options), this);
    m_layout->addWidget(m_shell);
}

// Brings the body in line with the controller: save button and device note first, then the
// conflict banner, then the content. In the loading and failed forms there is no body and it
// returns at once.
void CommercialPage::refreshBody() {
    if (!m_bodyLayout) {
        return;
    }
    showSaveState(m_commands.save, m_controller->isSaving(), m_controller->isInSync());
    showDeviceCopyState(m_deviceCopyNote, m_controller->isKeptOnComputer(), m_controller->showsDeviceCopy());

    const std::optional<QString>& conflict = m_controller->conflictText();
    // The banner is rebuilt only when its text changes, so repeated refreshes during the same
    // conflict leave it alone.
    if (conflict != m_bannerText) {
        if (m_banner) {
            // Removing the parent takes the banner out of the layout immediately, which keeps the
            // insert positions below right. The object itself lives until the event loop runs
            // again.
            m_banner->setParent(nullptr);
            m_banner->deleteLater();
            m_banner = nullptr;
        }
        m_bannerText = conflict;
        if (conflict) {
            m_banner = new StatementConflictBanner(*conflict, [this] { fireAndForget(reloadLatest()); });
            // Goes directly below the device note. Content that is already there moves from index
            // 1 to 2.
            m_bodyLayout->insertWidget(1, m_banner);
        }
    }

    const bool loading = m_controller->isLoading();
    const std::optional<QString>& error = m_controller->readError();
    // When the statement view is already showing and nothing is loading or failed, it is fed new
    // inputs and kept. Building a new view on each change would throw away widgets the user may be
    // typing in.
    if (!loading && !error && m_view && m_content == m_view) {
        updateStatementView();
        return;
    }
    QWidget* content = nullptr;
    // Loading wins over an earlier read error, so a new attempt shows the loading state and not
    // the old failure.
    if (loading) {
        content = new CorvaneLoadingState(QStringLiteral("Reconciling the Financial Statement"),
                                          QStringLiteral("Loading linked actions, variations and project values."));
        content->setObjectName(QStringLiteral("commercialStatementLoading"));
    } else if (error) {
        content = unreadableStatementPanel(*error);
    } else {
        content = buildStatementView();
    }
    if (m_content) {
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    m_content = content;
    // With a banner the order is note 0, banner 1, content 2; without one the content takes 1.
    m_bodyLayout->insertWidget(m_banner ? 2 : 1, m_content);
    // A newly built view has only its operations so far; this call gives it its first data.
    updateStatementView();
}

// Wires the view's operations without giving it any data. Plain edits go straight to the
// controller, while those that need a dialog or another wait start a coroutine on the page. Each
// operation tests its guarded pointer first, so a late call after the page or controller is gone
// does nothing.
CommercialStatementView* CommercialPage::buildStatementView() {
    QPointer<CommercialPage> page(this);
    QPointer<CommercialPageController> controller(m_controller);
    CommercialStatementViewOperations operations;
    operations.selectStatement = [controller](std::optional<QString> id) {
        if (controller) {
            controller->selectFinancialStatement(std::move(id));
        }
    };
    operations.addAllowanceLine = [controller] {
        // An allowance line is stored in the ProvisionalSums section; that is the section to look
        // in when tracing one.
        if (controller) {
            controller->addLine(CommercialSectionType::ProvisionalSums);
        }
    };
    operations.addVariationLine = [controller] {
        if (controller) {
            controller->addLine(CommercialSectionType::Variations);
        }
    };
    operations.rows.updateLine = [controller](CommercialSectionType section, qint64 id,
                                              std::function<void(CommercialLine&)> change) {
        if (controller) {
            controller->updateLine(section, id, std::move(change));
        }
    };
    operations.rows.submitContractorReply = [controller](CommercialSectionType section, qint64 id, const QString& text) {
        if (controller) {
            controller->submitContractorReply(section, id, text);
        }
    };
    operations.rows.deleteLine = [controller](CommercialSectionType section, qint64 id) {
        if (controller) {
            controller->deleteLine(section, id);
        }
    };
    operations.rows.openCostBreakdown = [page](CommercialSectionType section, qint64 id) {
        if (page) {
            fireAndForget(page->openCommercialBreakdown(section, id));
        }
    };
    operations.rows.openVariationEvidence = [page](CommercialSectionType section, qint64 id) {
        if (page) {
            fireAndForget(page->openVariationEvidence(section, id));
        }
    };
    operations.pendingVariations.addVariation = [page](const actions::ProjectActionItem& record) {
        // The record arrives by reference from the view and is passed to a task that nobody waits
        // for.
        if (page) {
            fireAndForget(page->addVariationFromAction(record));
        }
    };
    operations.pendingVariations.markNotRequired = [page](const actions::ProjectActionItem& record) {
        if (page) {
            fireAndForget(page->markVariationNotRequired(record));
        }
    };
    operations.pendingVariations.requestBreakdown = [page](const actions::ProjectActionItem& record) {
        if (page) {
            fireAndForget(page->requestVariationResourceBreakdown(record));
        }
    };
    operations.rows.reviewInternalEstimate = [page](CommercialSectionType section, qint64 id) {
        if (page) {
            fireAndForget(page->reviewInternalEstimate(section, id));
        }
    };
    operations.rows.openCvrAllocations = [page](qint64 id) {
        if (page) {
            fireAndForget(page->openCvrAllocations(id));
        }
    };
    operations.setVatRate = [controller](const QString& text) {
        if (controller) {
            controller->setVatRate(text);
        }
    };
    operations.addValuationEntry = [controller] {
        if (controller) {
            controller->addValuationEntry();
        }
    };
    operations.valuationEntry.update = [controller](qint64 id, std::function<void(CommercialValuationEntry&)> change) {
        if (controller) {
            controller->updateValuationEntry(id, std::move(change));
        }
    };
    operations.valuationEntry.remove = [controller](qint64 id) {
        if (controller) {
            controller->removeValuationEntry(id);
        }
    };
    operations.addFinancialStatement = [page] {
        if (page) {
            fireAndForget(page->addFinancialStatement());
        }
    };
    operations.editFinancialStatement = [page](const ProjectFinancialStatement& statement) {
        if (page) {
            fireAndForget(page->editFinancialStatement(statement));
        }
    };
    m_view = new CommercialStatementView(std::move(operations));
    return m_view;
}

// Gathers the page's watched values and the controller's state into one set of inputs. It can be
// called from any of the watches, so it does nothing until both a view and a project exist.
void CommercialPage::updateStatementView() {
    if (!m_view || !m_project) {
        return;
    }
    StatementViewInputs inputs;
    inputs.project = *m_project;
    // A pointer to the controller's own statement, unlike the project, records and estimates,
    // which are copied into the inputs.
    inputs.statement = &m_controller->statement();
    inputs.selectedStatementId = m_controller->selectedFinancialStatementId();
    // With no value at hand siteRecords stays empty, and recordsLoading lets the view tell records
    // still on their way from a project that has none.
    if (const QList<actions::ProjectActionItem>* records = m_records.valueIfAny()) {
        inputs.siteRecords = *records;
    }
    inputs.recordsLoading = m_records.isLoading();
    inputs.internalEstimates = m_estimates;
    m_view->update(inputs);
}

QCoro::Task<void> CommercialPage::addFinancialStatement() {
    ResumeGuard<CommercialPage> self(this);
    const std::optional<ProjectFinancialStatement> none;
    const std::optional<FinancialStatementDialogResult> result = co_await showFinancialStatementDialog(this, none);
    // The guard is tested first because m_controller is a member of the page: reading it after the
    // page was destroyed during the wait would touch freed memory. A dismissed dialog or a result
    // without a statement changes nothing.
    if (!self || !result || !result->statement || !m_controller->isOpen()) {
        co_return;
    }
    m_controller->addFinancialStatement(*result->statement);
}

// The statement is taken by value because the view passes only a reference, which need not outlast
// the dialog.
QCoro::Task<void> CommercialPage::editFinancialStatement(ProjectFinancialStatement statement) {
    ResumeGuard<CommercialPage> self(this);
    const std::optional<ProjectFinancialStatement> existing = statement;
    const std::optional<FinancialStatementDialogResult> result = co_await showFinancialStatementDialog(this, existing);
    if (!self || !result || !m_controller->isOpen()) {
        co_return;
    }
    // Deletion is tested first, so a result that is marked deleted and also carries a statement
    // deletes and does not replace. The id comes from the statement the dialog was opened with.
    if (result->deleted) {
        m_controller->deleteFinancialStatement(statement.id);
    } else if (result->statement) {
        m_controller->replaceFinancialStatement(*result->statement);
    }
}

namespace {

// After the save that should store a dialog's result: whether it did. The files the result
// dropped go only then, and only those the stored statement no longer lists. A save kept on the
// device is not stored yet.
bool storedWithRemovals(const CommercialPageController& controller, const QStringList& removedPaths) {
    // A save still running, changes not in sync, or no applied text each mean the result cannot be
    // taken as stored. The files then stay and the caller shows no success message.
    if (controller.isSaving() || !controller.isInSync() || !controller.lastAppliedText()) {
        return false;
    }
    // If the dialog dropped files a and b but the stored text still lists b, only a is deleted.
    deleteUnreferencedEvidence(pathsNoLongerStored(removedPaths, *controller.lastAppliedText()));
    return true;
}

} // namespace

// Opens the cost breakdown of one line, applies the result and saves at once. Only variations and
// provisional sums are accepted; another section, a missing project or an unknown line id ends it
// before a dialog opens.
QCoro::Task<void> CommercialPage::openCommercialBreakdown(CommercialSectionType section, qint64 lineId) {
    if (!m_project || (section != CommercialSectionType::Variations && section != CommercialSectionType::ProvisionalSums)) {
        co_return;
    }
    const std::shared_ptr<CommercialLine> found = findLine(m_controller->statement(), section, lineId);
    if (!found) {
        co_return;
    }
    ResumeGuard<CommercialPage> self(this);
    // The line and project are copied because both can change while the dialog is open. The line's
    // copy also records which attachments existed beforehand, which the cleanup below compares
    // against.
    const CommercialLine line = *found;
    const projects::Project project = *m_project;
    const CommercialBreakdownOutcome outcome = co_await showCommercialBreakdownDialog(this, project.id, line);
    if (!outcome.result) {
        co_return;
    }
    // The order matters: the controller is touched only if the page survived, and the result is
    // applied only if the controller is open. If the line had file a and the result has a and b, a
    // failure here deletes just b.
    if (!self || !m_controller->isOpen() || !m_controller->applyCommercialBreakdown(section, lineId, *outcome.result)) {
        // Not applied: what the dialog uploaded is referenced nowhere.
        deleteUnreferencedEvidence(pathsAddedTo(storagePathsOf(line.breakdownAttachments),
                                                storagePathsOf(outcome.result->attachments)));
        co_return;
    }
    // Saving is a second wait during which the page may close, so the controller is held through a
    // guarded pointer and tested again afterwards.
    QPointer<CommercialPageController> controller(m_controller);
    co_await controller->saveNow(project.id, project.workspaceId);
    if (!self || !controller) {
        co_return;
    }
    if (storedWithRemovals(*controller, outcome.removedPaths)) {
        showCorvaneSnackBar(this, outcome.result->resubmit
                                      ? QStringLiteral("Breakdown resubmitted. It is now visible on the existing client link.")
                                      : QStringLiteral("Breakdown saved as an internal draft."));
    }
}

// Follows the same path as openCommercialBreakdown, but for variations only and with two
// attachment lists, breakdowns and approvals.
QCoro::Task<void> CommercialPage::openVariationEvidence(CommercialSectionType section, qint64 lineId) {
    if (!m_project || section != CommercialSectionType::Variations) {
        co_return;
    }
    const std::shared_ptr<CommercialLine> found = findLine(m_controller->statement(), section, lineId);
    if (!found) {
        co_return;
    }
    ResumeGuard<CommercialPage> self(this);
    const CommercialLine line = *found;
    const projects::Project project = *m_project;
    const VariationEvidenceOutcome outcome = co_await showVariationEvidenceDialog(this, project.id, line);
    if (!outcome.result) {
        co_return;
    }
    if (!self || !m_controller->isOpen() ||
        !m_controller->applyVariationEvidence(lineId, outcome.result->breakdowns, outcome.result->approvals)) {
        // Not applied: what the dialog uploaded is referenced nowhere.
        deleteUnreferencedEvidence(
            pathsAddedTo(storagePathsOf(line.externalBreakdownAttachments) + storagePathsOf(line.approvalEvidenceAttachments),
                         storagePathsOf(outcome.result->breakdowns) + storagePathsOf(outcome.result->approvals)));
        co_return;
    }
    QPointer<CommercialPageController> controller(m_controller);
    co_await controller->saveNow(project.id, project.workspaceId);
    if (!self || !controller) {
        co_return;
    }
    if (storedWithRemovals(*controller, outcome.removedPaths)) {
        showCorvaneSnackBar(this, QStringLiteral("Variation evidence saved."), std::chrono::seconds(4));
    }
}

// Offers to copy an internal estimate into the line. The estimate is looked up by the line's
// sourceActionId, so a line without a matching entry shows no dialog.
QCoro::Task<void> CommercialPage::reviewInternalEstimate(CommercialSectionType section, qint64 lineId) {
    const std::shared_ptr<CommercialLine> found = findLine(m_controller->statement(), section, lineId);
    if (!found || !m_estimates.contains(found->sourceActionId)) {
        co_return;
    }
    ResumeGuard<CommercialPage> self(this);
    // Copied out of m_estimates because the watch may replace that map while the dialog is open.
    const variations::VariationResourceEstimate estimate = m_estimates.value(found->sourceActionId);
    const bool copy = co_await reviewInternalEstimateDialog(this, estimate);
    if (!self || !copy || !m_controller->isOpen()) {
        co_return;
    }
    // Must run before the breakdown opens, since openCommercialBreakdown looks the line up again
    // and copies it for its dialog. Closing that dialog without a result does not undo this
    // change.
    m_controller->updateLine(section, lineId, [estimate](CommercialLine& line) {
        line.breakdownItems = withEstimateCopied(line.breakdownItems, estimate);
    });
    co_await openCommercialBreakdown(section, lineId);
}

// Started from the conflict banner. Keeping the changes, dismissing the question or closing the
// page all leave the statement and the banner as they are.
QCoro::Task<void> CommercialPage::reloadLatest() {
    ResumeGuard<CommercialPage> self(this);
    const QString name = QStringLiteral("reloadStatementDialog");
    const QString title = QStringLiteral("Reload the latest Financial Statement?");
    const QString text = QStringLiteral("Your unsaved changes on this device will be discarded.");
    const QString keep = QStringLiteral("Keep my changes");
    const QString proceed = QStringLiteral("Discard and reload");
    const bool discard = co_await confirmCommercialAction(this, name, title, text, keep, proceed, false);
    if (!self || !discard) {
        co_return;
    }
    // No line follows this wait, so the guard is not tested again.
    co_await m_controller->reloadLatest();
}

// Shows nothing once the controller is closed. The destructor closes it first, so a command that
// fails during teardown does not put a message on a dying page.
void CommercialPage::showExportError(std::exception_ptr error) {
    if (m_controller->isOpen()) {
        showCorvaneSnackBar(this, QStringLiteral("Export failed: ") + commercialErrorText(error));
    }
}

void CommercialPage::showImportError(std::exception_ptr error) {
    if (m_controller->isOpen()) {
        showCorvaneSnackBar(this, QStringLiteral("Import failed: ") + commercialErrorText(error));
    }
}

} // namespace corvane::commercial
