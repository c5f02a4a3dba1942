/*
 * Draws the design block of a tender's workflow and runs the opening of its register. The
 * introduction is built once, while everything below it lives in m_body, which redraw() throws
 * away and rebuilds each time showRecords() brings a new state. A tap on the row leads to
 * openStep(), which gets the planning project, opens the register, waits for it to close and then
 * asks the hooks to reload. The block never fetches records itself: fresh ones arrive through
 * showRecords().
 */
#include "features/design/presentation/tender_design_steps/tender_design_steps.h"

#include "core/async/tasks.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/design/domain/tender_design_steps.h"
#include "shared/badges/preconstruction_workflow_row.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <exception>

namespace corvane::design {

namespace {

// Makes a label without a parent; the layout it is added to gives it one. growBy is added to the
// default point size, so 6 turns a 10 point font into 16. Plain text format keeps markup in the
// text from being interpreted.
QLabel* designStepsText(const QString& name, const QString& text, int growBy, bool bold) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSize(font.pointSize() + growBy);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

TenderDesignSteps::TenderDesignSteps(TenderDesignStepsInputs inputs, TenderDesignStepsHooks hooks, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs)), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("tenderDesignSteps"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    // These labels go straight into m_column and not into m_body, so redraw() leaves them alone.
    if (!m_inputs.hideIntroduction) {
        m_column->addSpacing(12);
        m_column->addWidget(designStepsText(QStringLiteral("tenderDesignStepsHeading"), tenderDesignStepsHeading(m_inputs.route), 6, true));
        m_column->addWidget(designStepsText(
            QStringLiteral("tenderDesignStepsIntroduction"),
            QStringLiteral("Set the current design phase in Design management: briefing, concept, spatial coordination or technical design. "
                           "Continue design support and handover after award. These workstreams run alongside estimating."),
            0, false));
    }
    // Without a planning project there are no records yet: an empty, loaded list.
    showRecords(m_inputs.planningProjectId ? AsyncValue<QList<DesignRecord>>::loading()
                                           : AsyncValue<QList<DesignRecord>>::data({}));
}

void TenderDesignSteps::showRecords(const AsyncValue<QList<DesignRecord>>& records) {
    // Without a planning project the argument is ignored, so a loading or failed source can't
    // bring up the bar or the retry button.
    m_records = m_inputs.planningProjectId ? records : AsyncValue<QList<DesignRecord>>::data({});
    // Only a finished load replaces the remembered list; a loading or failed state leaves it for
    // redraw() to fall back on.
    if (!m_records.isLoading() && !m_records.hasError()) {
        m_lastLoaded = m_records.value();
    }
    redraw();
}

void TenderDesignSteps::redraw() {
    // Deleting the body takes its bar, button and row with it and removes it from m_column. On the
    // first call it is null and the delete does nothing.
    delete m_body;
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("tenderDesignStepsBody"));
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (m_records.isLoading() || m_records.isReloading()) {
        auto* bar = new QProgressBar;
        bar->setObjectName(QStringLiteral("tenderDesignStepsLoading"));
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setFixedHeight(4);
        column->addWidget(bar);
    }
    if (m_records.hasError()) {
        auto* retry = new QPushButton(QStringLiteral("Design progress unavailable — retry"));
        retry->setObjectName(QStringLiteral("tenderDesignStepsRetry"));
        retry->setProperty("buttonKind", QStringLiteral("text"));
        const std::optional<QString> projectId = m_inputs.planningProjectId;
        const auto reload = m_hooks.reloadDesignRecords;
        connect(retry, &QPushButton::clicked, this, [projectId, reload] {
            if (projectId && reload) {
                reload(*projectId);
            }
        });
        column->addWidget(retry, 0, Qt::AlignLeft);
    }
    // After a list of 5 records, a failed reload still shows those 5 beside the retry button.
    // Before any list has loaded this is empty, and the description and fallback status are worked
    // out from that.
    const std::optional<QList<DesignRecord>> shown = (m_records.isLoading() || m_records.hasError()) ? m_lastLoaded
                                                                                                      : std::optional(m_records.value());
    TenderDesignRow row;
    row.tenderId = m_inputs.tenderId;
    row.stepKey = QString::fromLatin1(kTenderDesignStepKey);
    row.number = m_inputs.firstRowNumber;
    row.title = QStringLiteral("Design Management Register");
    row.description = tenderDesignStepsDescription(shown);
    row.icon = QStringLiteral("👥");
    row.fallbackStatus = tenderDesignStepsFallbackStatus(shown);
    // The hook receives a copy of onOpen and may keep it longer than the block lives, so the
    // callback checks a guarded pointer and does nothing once the block is gone.
    QPointer<TenderDesignSteps> self(this);
    row.onOpen = [self] {
        if (self) {
            fireAndForget(self->openStep());
        }
    };
    QWidget* workflowRow = nullptr;
    if (m_hooks.workflowRow) {
        // The hook must return a widget and not null: its object name is replaced below and the
        // body's layout takes it over.
        workflowRow = m_hooks.workflowRow(row);
    } else {
        PreconstructionWorkflowRow::Step step;
        step.stepNumber = row.number;
        step.title = row.title;
        step.description = row.description;
        step.icon = row.icon;
        step.statusLabel = row.fallbackStatus;
        workflowRow = new PreconstructionWorkflowRow(step, nullptr, row.onOpen);
    }
    workflowRow->setObjectName(QStringLiteral("tenderDesignStepsRow"));
    column->addWidget(workflowRow);
    m_column->addWidget(m_body);
}

// Opens the register for the tender, step by step: planning project, project reload, register
// page, then reload of route and records. A failure at any step skips the rest and ends in one
// message.
QCoro::Task<void> TenderDesignSteps::openStep() {
    // Taps while an opening is under way are dropped. The flag belongs to the block and not to the
    // row, so it survives a redraw that replaces the row.
    if (m_opening) {
        co_return;
    }
    m_opening = true;
    QPointer<TenderDesignSteps> self(this);
    // Hooks and tender id are copied because the block can be destroyed during a wait, and its
    // members with it.
    const TenderDesignStepsHooks hooks = m_hooks;
    const QString tenderId = m_inputs.tenderId;
    bool failed = false;
    try {
        // These two hooks are needed to open anything, so their absence counts as a failure; the
        // reload hooks are optional and are skipped when unset.
        if (!hooks.ensurePlanningWorkspace || !hooks.openDesignRegister) {
            throw std::runtime_error("The design register is not available here.");
        }
        QCoro::Task<QString> ensuring = hooks.ensurePlanningWorkspace(tenderId);
        const QString projectId = co_await std::move(ensuring);
        // The call above may have just made the project, so its source is discarded before the
        // register opens on it.
        if (hooks.reloadProject) {
            hooks.reloadProject(projectId);
        }
        // If the block has gone while the project was being fetched, there is no context widget to
        // open the page over, and the register stays closed.
        if (self) {
            QCoro::Task<void> opening = hooks.openDesignRegister(self.data(), projectId, tenderId);
            co_await std::move(opening);
            // The register may have changed both route and records. These reloads use the copied
            // hooks, so they run even if the block was destroyed while the page was open.
            if (hooks.reloadRoute) {
                hooks.reloadRoute(tenderId);
            }
            if (hooks.reloadDesignRecords) {
                hooks.reloadDesignRecords(projectId);
            }
        }
    } catch (const std::exception&) {
        // Only noted here; the message has to wait until `self` has been checked, since it needs a
        // live widget.
        failed = true;
    }
    if (!self) {
        co_return;
    }
    // Cleared after success and failure alike, so the step can be opened again.
    self->m_opening = false;
    if (failed) {
        showCorvaneSnackBar(self.data(), QStringLiteral("Could not open this design step. Check your connection and access, then retry."),
                            std::chrono::seconds(4));
    }
}

} // namespace corvane::design
