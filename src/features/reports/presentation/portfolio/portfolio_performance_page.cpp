/*
 * Runs a company report screen whose period, planning basis and loaded data live on the page while
 * the widgets that show them are rebuilt. Watches on the workspace and the member feed render(),
 * which picks one of three forms and builds a new shell when the form changes. The data watch,
 * started by watchData(), stores its result and redraws the body when the administrator form is
 * up. Choosing a period, editing the basis and producing the report are coroutines, which check
 * after a wait that the page still exists before they touch it.
 */
#include "features/reports/presentation/portfolio/portfolio_performance_page.h"

#include "features/permissions/data/permissions_providers.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"
#include "features/reports/data/portfolio/portfolio_performance_data_provider.h"
#include "features/reports/presentation/portfolio/planning_basis_dialog.h"
#include "features/reports/presentation/portfolio/portfolio_performance_view.h"
#include "features/workspaces/data/workspace_providers.h"

#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/state/watch_with.h"
#include "core/text/uk_format.h"
#include "core/theme/corvane_snack_bar.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/glyph_pixmap.h"
#include "shared/widgets/progress_ring.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace corvane::reports {
namespace {

const QString kDashboardRoute = QStringLiteral("/dashboard");
const QString kBackGlyph = QStringLiteral("\u2190");
const QString kDateRangeGlyph = QStringLiteral("\U0001F4C5");
const QString kSettingsGlyph = QStringLiteral("\u2699");
const QString kPdfGlyph = QStringLiteral("\U0001F4C4");

// Rethrowing is the way to learn the type behind an exception_ptr, so the pointer must not be
// null; renderBody() calls this only after hasError(). Anything not derived from std::exception
// falls through both handlers to the fixed text.
QString portfolioFailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return QStringLiteral("Unknown error");
}

// The layout moves `content` under the new holder, so the caller has just the returned widget to
// place. The stretch below takes the spare height and keeps the content at the top instead of the
// middle.
QWidget* centred(QWidget* content, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 48, 0, 48);
    layout->addWidget(content, 0, Qt::AlignHCenter | Qt::AlignTop);
    layout->addStretch(1);
    return holder;
}

QWidget* centredSpinner(QWidget* parent) {
    auto* spinner = new ProgressRing(QColor(0x6C, 0x63, 0xFF), parent);
    spinner->setObjectName(QStringLiteral("portfolioLoading"));
    return centred(spinner, parent);
}

// `kind` becomes the "buttonKind" property and also picks the icon colour: "filled" gets a white
// glyph, any other kind the violet one. With no glyph, as for Retry, the button has no icon.
QPushButton* actionButton(const QString& text, const QString& objectName, const char* kind, QWidget* parent,
                          const QString& glyph = {}) {
    auto* button = new QPushButton(text, parent);
    if (!glyph.isEmpty()) {
        const bool filled = QLatin1String(kind) == QLatin1String("filled");
        button->setIcon(glyphIcon(glyph, filled ? QColor(Qt::white) : QColor(0x6C, 0x63, 0xFF)));
    }
    button->setObjectName(objectName);
    button->setProperty("buttonKind", QString::fromLatin1(kind));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QString periodButtonText(const ReportingPeriod& period) {
    return text::formatDate(period.start, QStringLiteral("d MMM yy")) + QStringLiteral(" \u2013 ") +
           text::formatDate(period.end, QStringLiteral("d MMM yy"));
}

} // namespace

// The period starts as 1 January of the current year up to today, so a page opened on 14 August
// 2025 covers 1 January to 14 August 2025. It is fixed here and does not move on if the page stays
// open past midnight.
PortfolioPerformancePage::PortfolioPerformancePage(ProviderContainer& container, PageNavigator* router, Options options,
                                                   QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_options(std::move(options)) {
    setObjectName(QStringLiteral("portfolioPerformancePage"));
    const QDate today = QDate::currentDate();
    m_period = ReportingPeriod{QDate(today.year(), 1, 1), today};
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);

    // watchData() has to run before render(): it replaces m_data when the workspace changes, and
    // render() would otherwise draw the previous workspace's figures under the new one.
    watchWith(this, m_container, workspaces::activeWorkspaceProvider, [this](const WorkspaceState& value) {
        m_workspace = value;
        watchData();
        render();
    });
    watchWith(this, m_container, permissions::currentWorkspaceMemberProvider, [this](const MemberState& value) {
        m_member = value;
        render();
    });
}

// Two cases give none: the workspace state holds no value, or it holds a value that says there is
// no active workspace. Hence the double test, first of the pointer and then of the optional it
// points to.
std::optional<QString> PortfolioPerformancePage::workspaceId() const {
    const auto* workspace = m_workspace.valueIfAny();
    return workspace && *workspace ? std::optional<QString>((*workspace)->id) : std::nullopt;
}

// Null while there is no value. The pointer refers to the state held in m_data, so use it at once
// and do not keep it across a wait or a new assignment to m_data.
const PortfolioPerformanceData* PortfolioPerformancePage::loadedData() const {
    return m_data.valueIfAny();
}

// The data starts loading as soon as the workspace is known, whatever the member's role; a
// failed workspace read counts as none.
void PortfolioPerformancePage::watchData() {
    // While the workspace is still loading, the current watch and its data are left as they are.
    if (m_workspace.isLoading()) {
        return;
    }
    const std::optional<QString> id = workspaceId();
    // The nested optional separates "nothing handled yet" from "handled, and there was no
    // workspace". On the first call with no id the outer optional is empty, so the code goes on
    // and stores the empty result; a second call with no id compares equal and stops here.
    if (m_dataWorkspace && *m_dataWorkspace == id) {
        return;
    }
    m_dataWorkspace = id;
    // The old watch goes before a new one is made, so a late result for the previous workspace
    // cannot overwrite m_data. The pointer may be null here, and deleting null does nothing.
    delete m_dataWatch.data();
    if (!id) {
        // Without a workspace, an empty data set stands as a finished result, so an administrator
        // sees a report with no records rather than an endless spinner.
        m_data = DataState::data(PortfolioPerformanceData{});
        return;
    }
    // Set before watchWith() is called: if the callback ran during that call, setting the loading
    // state afterwards would wipe out the value it had just stored.
    m_data = DataState::loading();
    m_dataWatch = watchWith(this, m_container, portfolioPerformanceDataProvider(*id), [this](const DataState& value) {
        m_data = value;
        if (m_form == Form::Administrator) {
            renderBody();
            updateActions();
        }
    });
}

// Loading takes precedence while either state is unresolved. After that the notice is the default,
// so a failed member read or no member at all ends there, and only a member for whom
// isCompanyAdmin() holds gets the report.
void PortfolioPerformancePage::render() {
    Form form = Form::Notice;
    if (m_member.isLoading() || m_workspace.isLoading()) {
        form = Form::Loading;
    } else if (const auto* member = m_member.valueIfAny(); member && *member && (*member)->isCompanyAdmin()) {
        form = Form::Administrator;
    }
    // m_form starts as Loading, so comparing forms alone would skip the very first shell when that
    // is also the first form; m_shellBuilt covers this case.
    if (!m_shellBuilt || form != m_form) {
        m_form = form;
        buildShell(form);
    }
    if (m_form == Form::Administrator) {
        renderBody();
        updateActions();
    }
}

void PortfolioPerformancePage::buildShell(Form form) {
    m_shellBuilt = true;
    // The old buttons are deleted later, not now, so their QPointers would stay set for a while
    // and updateActions() could write to buttons of the discarded shell.
    m_periodButton = nullptr;
    m_generateButton = nullptr;
    if (m_shell) {
        m_shell->hide();
        m_shell->setParent(nullptr);
        m_shell->deleteLater();
    }
    DesktopPortalShell::Options shell;
    shell.title = QStringLiteral("Portfolio Performance");
    shell.currentRoute = kDashboardRoute;
    shell.backRoute = kDashboardRoute;
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("portfolioBody"));
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    // The holder must be stored before showBody() runs, since that is where the body is placed.
    // m_body is cleared because the previous body belongs to the old holder and goes with the old
    // shell.
    m_bodyHolder = holder;
    m_body = nullptr;
    shell.child = holder;
    const auto goToDashboard = [this] {
        if (m_router) {
            m_router->go(kDashboardRoute);
        }
    };
    switch (form) {
    case Form::Loading:
        shell.subtitle = QStringLiteral("Preparing the company reporting workspace.");
        showBody(centredSpinner(holder));
        break;
    case Form::Notice: {
        shell.subtitle = QStringLiteral("Company-wide management reporting.");
        QPushButton* dashboard = actionButton(QStringLiteral("Dashboard"), QStringLiteral("portfolioDashboard"), "outlined", this, kBackGlyph);
        connect(dashboard, &QPushButton::clicked, this, goToDashboard);
        shell.actions = {dashboard};
        auto* notice = new QLabel(QStringLiteral("Portfolio Performance is available to company administrators only."), holder);
        notice->setObjectName(QStringLiteral("portfolioNotice"));
        notice->setAlignment(Qt::AlignCenter);
        showBody(centred(notice, holder));
        break;
    }
    // No body is shown in this case: render() calls renderBody() right after the shell is built.
    // The period and generate buttons exist in this form alone, which is why updateActions() tests
    // both pointers.
    case Form::Administrator: {
        shell.subtitle = QStringLiteral("Leads, tenders, delivery and commercial performance in one reconciled view.");
        QPushButton* dashboard = actionButton(QStringLiteral("Dashboard"), QStringLiteral("portfolioDashboard"), "outlined", this, kBackGlyph);
        connect(dashboard, &QPushButton::clicked, this, goToDashboard);
        m_periodButton = actionButton(periodButtonText(m_period), QStringLiteral("portfolioPeriod"), "outlined", this, kDateRangeGlyph);
        // The returned task is dropped on purpose here and in the other two actions: a QCoro task
        // starts at once and runs on without its Task object.
        connect(m_periodButton, &QPushButton::clicked, this, [this] { selectPeriod(); });
        QPushButton* settings =
            actionButton(QStringLiteral("Report settings"), QStringLiteral("portfolioReportSettings"), "outlined", this, kSettingsGlyph);
        connect(settings, &QPushButton::clicked, this, [this] { editPlanningBasis(); });
        m_generateButton = actionButton(QStringLiteral("Generate report"), QStringLiteral("portfolioGenerate"), "filled", this, kPdfGlyph);
        connect(m_generateButton, &QPushButton::clicked, this, [this] {
            // The same conditions that enable the button are tested again at the click. The data
            // is passed by value, so a later provider update cannot change a report already being
            // built.
            if (const PortfolioPerformanceData* data = loadedData(); data && !m_generating && m_options.produceReport) {
                generate(*data);
            }
        });
        shell.actions = {dashboard, m_periodButton, settings, m_generateButton};
        break;
    }
    }
    auto* frame = new DesktopPortalShell(m_container, m_router, std::move(shell), this);
    m_shell = frame;
    m_layout->addWidget(frame);
}

void PortfolioPerformancePage::showBody(QWidget* body) {
    if (m_body) {
        // Out of the page at once, so nothing finds the replaced body before it is deleted.
        m_body->hide();
        m_body->setParent(nullptr);
        // Deletion is deferred because the call may come from inside the body being replaced, as
        // when a click on Retry leads to a new state and so back to renderBody().
        m_body->deleteLater();
    }
    m_body = body;
    if (m_bodyHolder && body) {
        body->setParent(m_bodyHolder);
        m_bodyHolder->layout()->addWidget(body);
        body->show();
    }
}

void PortfolioPerformancePage::renderBody() {
    // A failed state that is being read again shows the spinner, so the old error disappears after
    // Retry. A reload that still holds good data passes both tests and keeps the report on screen.
    if (m_data.isLoading() || (m_data.hasError() && m_data.isReloading())) {
        showBody(centredSpinner(m_bodyHolder));
        return;
    }
    if (m_data.hasError()) {
        auto* box = new QWidget(m_bodyHolder);
        box->setObjectName(QStringLiteral("portfolioReportError"));
        auto* layout = new QVBoxLayout(box);
        auto* message = new QLabel(QStringLiteral("Portfolio data could not be loaded. ") + portfolioFailureText(m_data.error()), box);
        message->setObjectName(QStringLiteral("portfolioErrorText"));
        message->setWordWrap(true);
        message->setAlignment(Qt::AlignCenter);
        layout->addWidget(message);
        QPushButton* retry = actionButton(QStringLiteral("Retry"), QStringLiteral("portfolioRetry"), "filled", box);
        layout->addWidget(retry, 0, Qt::AlignHCenter);
        // The id is looked up at the click, not captured when the error was drawn. Invalidating
        // the provider is enough, as the watch made in watchData() receives the new state and
        // redraws.
        connect(retry, &QPushButton::clicked, this, [this] {
            if (const std::optional<QString> id = workspaceId()) {
                m_container.invalidate(portfolioPerformanceDataProvider(*id));
            }
        });
        showBody(centred(box, m_bodyHolder));
        return;
    }
    showBody(new PortfolioPerformanceView(m_data.value(), m_period, m_basis, m_bodyHolder));
}

// Call this after a change to the period, m_data or m_generating, since the button text and
// enabled state are derived from them and stored nowhere else.
void PortfolioPerformancePage::updateActions() {
    if (m_periodButton) {
        m_periodButton->setText(periodButtonText(m_period));
    }
    if (m_generateButton) {
        m_generateButton->setText(m_generating ? QStringLiteral("Building report\u2026") : QStringLiteral("Generate report"));
        m_generateButton->setEnabled(loadedData() && !m_generating && m_options.produceReport);
    }
}

// Nothing is written to m_period until both dates are confirmed, so cancelling the second picker
// also discards the start chosen in the first.
QCoro::Task<void> PortfolioPerformancePage::selectPeriod() {
    QPointer<PortfolioPerformancePage> self(this);
    CorvaneDatePickerOptions startOptions;
    startOptions.initialDate = m_period.start;
    startOptions.firstDate = QDate(2020, 1, 1);
    startOptions.lastDate = QDate(2100, 1, 1);
    startOptions.cancelText = QStringLiteral("Cancel");
    startOptions.confirmText = QStringLiteral("Select start");
    startOptions.helpText = QStringLiteral("Select reporting period start date");
    auto startPick = showCorvaneDatePicker(this, startOptions);
    const std::optional<QDate> start = co_await std::move(startPick);
    if (!self || !start) {
        co_return;
    }
    CorvaneDatePickerOptions endOptions = startOptions;
    endOptions.firstDate = *start;
    // The end picker may not open on a day before its first allowed date. With a period ending 14
    // August, a start of 1 March opens it on 14 August, but a start of 1 September opens it on 1
    // September.
    endOptions.initialDate = m_period.end < *start ? *start : m_period.end;
    endOptions.confirmText = QStringLiteral("Apply period");
    endOptions.helpText = QStringLiteral("Select reporting period end date");
    auto endPick = showCorvaneDatePicker(this, endOptions);
    const std::optional<QDate> end = co_await std::move(endPick);
    if (!self || !end) {
        co_return;
    }
    // The period never ends before it starts; an earlier end is raised to the start, which leaves
    // a period of one day.
    m_period = ReportingPeriod{*start, *end < *start ? *start : *end};
    // The form may have changed while the pickers were open. The new period is kept all the same,
    // and buildShell() reads it when the administrator form returns.
    if (m_form == Form::Administrator) {
        renderBody();
        updateActions();
    }
}

QCoro::Task<void> PortfolioPerformancePage::editPlanningBasis() {
    QPointer<PortfolioPerformancePage> self(this);
    // The dialog is a child of the page and is destroyed with it, so it needs its own guarded
    // pointer as well as the one for the page.
    QPointer<PlanningBasisDialog> dialog = new PlanningBasisDialog(m_basis, m_period, this);
    dialog->setModal(true);
    // open() returns at once and leaves the event loop running; the outcome arrives through
    // finished().
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog) {
        co_return;
    }
    // The basis is copied out before the dialog is scheduled for deletion, because acceptedBasis()
    // returns a reference into the dialog.
    const std::optional<PortfolioPlanningBasis> accepted =
        dialog->result() == QDialog::Accepted ? dialog->acceptedBasis() : std::nullopt;
    dialog->deleteLater();
    if (!self || !accepted) {
        co_return;
    }
    m_basis = *accepted;
    if (m_form == Form::Administrator) {
        renderBody();
    }
}

QCoro::Task<void> PortfolioPerformancePage::generate(PortfolioPerformanceData data) {
    QPointer<PortfolioPerformancePage> self(this);
    // Set before the first wait, so a second click is refused while the report is being built.
    // Both success and failure reach the reset at the end.
    m_generating = true;
    updateActions();
    // Producer, period and basis are copied before the first wait: edits made meanwhile do not mix
    // into this report, and the members are not needed if the page is destroyed.
    const PortfolioReportProducer produce = m_options.produceReport;
    const ReportingPeriod period = m_period;
    const PortfolioPlanningBasis basis = m_basis;
    ProviderContainer* container = &m_container;
    // The message is held until after the handlers, where the page is checked again before a snack
    // bar is shown on it.
    std::optional<QString> failure;
    try {
        // The defaults are read from the container only after this load has finished, as the
        // company name and logo in the report come from them. An exception here is reported like
        // one from the producer.
        QCoro::Task<void> loading = container->notifier(programme::programmeTitleDefaultsProvider).load();
        co_await std::move(loading);
        if (!self) {
            co_return;
        }
        const programme::ProgrammeTitleDefaults defaults = container->read(programme::programmeTitleDefaultsProvider);
        preconstruction::PreconstructionReportOptions options;
        options.companyName = defaults.companyName;
        options.periodStart = period.start;
        options.periodEnd = period.end;
        options.turnoverTarget = basis.turnoverTarget;
        options.grossMarginTarget = basis.grossMarginTarget;
        options.companyLogoBytes = defaults.companyLogoBytes();
        options.monthlyPhasing = basis.monthlyPhasing;
        // From here on, closing the page does not stop the report; it only skips the updates to
        // the page that follow.
        QCoro::Task<void> producing = produce(data.leads, options, data.projects, data.tenders);
        co_await std::move(producing);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("Unknown error");
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        showCorvaneSnackBar(this, QStringLiteral("The report could not be created. ") + *failure);
    }
    m_generating = false;
    updateActions();
}

} // namespace corvane::reports
