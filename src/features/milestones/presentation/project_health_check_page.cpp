/*
 * Builds and runs a project's health check page: it watches the project, its log and the user's
 * edit right, and draws the checks grouped by stage with filters, search, export and company
 * template controls. Each watch stores what it receives and calls updateContent, which redraws
 * from the stored state once both project and log are in. User actions run as coroutines that ask
 * through a dialog where one is needed, write through the backend core and then refresh, so
 * changes come back through the watches instead of being edited in place. Because the page can
 * close while a coroutine waits, page state is touched afterwards only once the guarded self
 * pointer has been tested. A stage choice and the outstanding filter share state: setting one
 * resets the other.
 */
#include "features/milestones/presentation/project_health_check_page.h"

#include "core/async/resume_guard.h"
#include "features/milestones/data/health_check_hooks.h"
#include "features/milestones/data/health_check_sources.h"
#include "features/milestones/data/health_check_writes.h"
#include "features/milestones/domain/health_check_records.h"
#include "features/milestones/domain/health_check_view.h"
#include "features/milestones/presentation/health_check_dialogs.h"

#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/auth/data/auth_providers.h"
#include "features/checklist_templates/data/checklist_templates_providers.h"
#include "features/checklist_templates/domain/checklist_template.h"
#include "features/checklist_templates/presentation/company_checklist_templates.h"
#include "features/design/data/design_providers.h"
#include "features/design/presentation/design_register_row.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"
#include "features/projects/data/projects_providers.h"

#include "core/async/tasks.h"
#include "core/backend/supabase_client.h"
#include "core/files/download_file.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"
#include "core/time/clock.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/confirmation_dialog.h"
#include "shared/widgets/dark_page_frame.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include <memory>
#include <stdexcept>

namespace corvane::milestones {

namespace {

const QString kCarryForwardHint =
    QStringLiteral("Earlier outstanding checks carry forward. Choose All stages to review the full history.");
const QString kUnconfirmedText = QStringLiteral("Choose Traditional or Design & Build in the project "
                                                "procurement settings to load the relevant standard.");
const QString kExplanationText = QStringLiteral(
    "Linked checks follow their source record. Stand-alone checks are updated here. Saving a company "
    "template copies "
    "the check wording, stage, role and related area\u2014not project dates, people, links or completion.");
// Areas that open as /projects/<id>/<area>. openArea sends an area that is not in this list to
// "actions", except "design", which it handles before looking here.
const QStringList kAreaRoutes = {
    QStringLiteral("actions"),    QStringLiteral("programme"),  QStringLiteral("cvr"),
    QStringLiteral("commercial"), QStringLiteral("variations"), QStringLiteral("labour-model"),
    QStringLiteral("snag-list"),  QStringLiteral("photo-log"),  QStringLiteral("site-survey")};

// Throws when there is no client, so callers call it inside their try block and a missing backend
// is reported like a failed write. The shared pointer keeps the core alive across the co_await
// that uses it.
std::shared_ptr<backend::ClientCore> healthWriteCore(ProviderContainer& container) {
    backend::SupabaseClient* client = container.read(auth::supabaseProvider);
    if (!client) {
        throw std::runtime_error("The backend is not initialised.");
    }
    return client->core();
}

// Starts from an explicit array, so an empty tag list is written as [] and not as null.
Json healthTagsJson(const QStringList& tags) {
    Json list = Json::array();
    for (const QString& tag : tags) {
        list.push_back(tag.toStdString());
    }
    return list;
}

// A check without an area tag counts as "actions", which keeps its open button usable.
QString areaOf(const actions::ProjectActionItem& check) {
    const QString area = healthTag(check, QStringLiteral("area"));
    return area.isEmpty() ? QStringLiteral("actions") : area;
}

} // namespace

// Builds the widgets first and opens the watches last, because the watch callbacks end in
// updateContent, which writes to the labels, chips, buttons and list created here.
ProjectHealthCheckPage::ProjectHealthCheckPage(ProviderContainer& container, PageNavigator* navigator,
                                               QString projectId, int initialStage, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_navigator(navigator)
    , m_projectId(std::move(projectId))
    , m_initialStage(initialStage) {
    const DarkRecordPageTexts pageTexts{kHealthCheckTitle, true,
                                        {QStringLiteral("healthCheck"), QStringLiteral("Project unavailable"),
                                         QStringLiteral("Could not load checks \u2014 retry"),
                                         QStringLiteral("healthCheckRetry")}};
    m_page = startDarkRecordPage(this, QStringLiteral("projectHealthCheckPage"), pageTexts);
    // The page is pushed over its opener: the way back is to close it.
    m_page.back->setVisible(navigator && navigator->canPop());
    // canPop is asked again on the click, since the navigation stack may have changed after the
    // button's visibility was set.
    connect(m_page.back, &QToolButton::clicked, this, [this] {
        if (m_navigator && m_navigator->canPop()) {
            m_navigator->pop();
        }
    });
    m_page.title->setStyleSheet(QStringLiteral("font-size: 26px; font-weight: 800;"));
    connect(m_page.refresh, &QToolButton::clicked, this, &ProjectHealthCheckPage::refresh);
    connect(m_page.frames->retry(), &QPushButton::clicked, this, &ProjectHealthCheckPage::refresh);
    m_content = m_page.frames->content();
    QVBoxLayout* column = m_page.frames->column();

    m_projectName = namedText({}, QStringLiteral("healthCheckProjectName"), m_content);
    m_projectName->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 800;"));
    column->addWidget(m_projectName);
    m_summary = namedText({}, QStringLiteral("healthCheckSummary"), m_content);
    m_summary->setStyleSheet(QStringLiteral("color: #D0D5DD;"));
    column->addWidget(m_summary);

    auto* chipBox = new QWidget(m_content);
    auto* chips = new FlowLayout(chipBox, 8);
    // Eight chips: 0 stands for all stages and 1 to 7 for the single stages. The same number is
    // kept as the "stage" property, which updateContent reads back to decide which chip is
    // checked.
    for (int stage = 0; stage <= 7; ++stage) {
        const QString label = stage == 0 ? QStringLiteral("All stages") : healthStageLabel(stage);
        QPushButton* chip =
            kindButton(label, QStringLiteral("healthStageChip"), QStringLiteral("segmented"), chipBox);
        // A click toggles the chip by itself; chooseStage then redraws and sets the checked state
        // of each chip from the page state, so the chips act as one group without a QButtonGroup.
        chip->setCheckable(true);
        chip->setProperty("stage", stage);
        chips->addWidget(chip);
        m_stageChips.append(chip);
        connect(chip, &QPushButton::clicked, this, [this, stage] { chooseStage(stage); });
    }
    column->addWidget(chipBox);
    QLabel* hint = namedText(kCarryForwardHint, QStringLiteral("healthCarryForwardHint"), m_content);
    hint->setStyleSheet(QStringLiteral("color: #98A2B3; font-size: 12px;"));
    column->addWidget(hint);

    auto* actionBox = new QWidget(m_content);
    auto* actionsRow = new FlowLayout(actionBox, 8);
    m_start = kindButton(QString(), QStringLiteral("healthCheckStart"), QStringLiteral("filled"), actionBox);
    m_add = kindButton(QStringLiteral("Add check"), QStringLiteral("healthCheckAdd"),
                       QStringLiteral("outlined"), actionBox);
    m_export = kindButton(QStringLiteral("Export this view"), QStringLiteral("healthCheckExport"),
                          QStringLiteral("outlined"), actionBox);
    m_outstanding =
        kindButton(QStringLiteral("Outstanding across stages"), QStringLiteral("healthOutstandingFilter"),
                   QStringLiteral("segmented"), actionBox);
    m_outstanding->setCheckable(true);
    for (QPushButton* button : {m_start, m_add, m_export, m_outstanding}) {
        actionsRow->addWidget(button);
    }
    column->addWidget(actionBox);
    connect(m_start, &QPushButton::clicked, this, [this] { fireAndForget(start()); });
    connect(m_add, &QPushButton::clicked, this, [this] { fireAndForget(addCheck()); });
    connect(m_export, &QPushButton::clicked, this, [this] { fireAndForget(exportView()); });
    // Turning the filter on also moves to stage 0, so it covers all stages. Turning it off leaves
    // stage 0 selected: the page then shows all stages and does not return to the stage chosen
    // earlier.
    connect(m_outstanding, &QPushButton::clicked, this, [this](bool on) {
        m_outstandingOnly = on;
        if (on) {
            m_selectedStage = 0;
        }
        updateContent();
    });

    m_unconfirmed = namedText(kUnconfirmedText, QStringLiteral("healthUnconfirmedRoute"), m_content);
    m_unconfirmed->setStyleSheet(QStringLiteral("color: #FDB022;"));
    column->addWidget(m_unconfirmed);
    // Only the place for the template control is reserved here; updateTemplateControl fills or
    // clears it on each redraw, as rights and procurement route become known.
    column->addLayout(m_templates.host());
    QLabel* explanation = namedText(kExplanationText, QStringLiteral("healthCheckExplanation"), m_content);
    explanation->setStyleSheet(QStringLiteral("color: #D0D5DD;"));
    column->addWidget(explanation);
    m_searchField = new QLineEdit(m_content);
    m_searchField->setObjectName(QStringLiteral("healthCheckSearch"));
    m_searchField->setPlaceholderText(QStringLiteral("Search checks, people or roles"));
    m_searchField->setClearButtonEnabled(true);
    column->addWidget(m_searchField);
    connect(m_searchField, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_search = text;
        updateContent();
    });
    // Not added to a layout here: redrawList puts it into m_list at the start of each redraw and
    // keeps it alive while headings are thrown away.
    m_empty =
        namedText(QStringLiteral("No checks to display."), QStringLiteral("healthCheckEmpty"), m_content);
    m_empty->setStyleSheet(QStringLiteral("color: #D0D5DD; padding: 12px 0;"));
    m_list = new QVBoxLayout;
    m_list->setSpacing(8);
    column->addLayout(m_list);
    column->addStretch(1);

    // While the right is loading without data, or has failed, the page stays read-only: no start
    // or add button, no template control and no row editing.
    m_editWatch = container.listen(
        healthCheckEditProvider(m_projectId),
        [this](const AsyncValue<bool>& value) {
            m_canEdit = value.hasData() && value.value();
            updateContent();
        },
        true);
    m_projectWatch = container.listen(
        projects::projectProvider(m_projectId),
        [this](const AsyncValue<projects::Project>& value) { onProject(value); }, true);
    m_logWatch = container.listen(
        healthCheckLogProvider(m_projectId),
        [this](const AsyncValue<QList<actions::ProjectActionItem>>& value) { onLog(value); }, true);
}

// The watch callbacks capture this, so they are closed before the members they use are destroyed.
ProjectHealthCheckPage::~ProjectHealthCheckPage() {
    m_logWatch.close();
    m_projectWatch.close();
    m_editWatch.close();
}

// Until the project is loaded its status counts as Planned. m_selectedStage stays empty until a
// chip or the outstanding filter sets it, which lets the stage follow the project status and the
// initial stage up to then.
int ProjectHealthCheckPage::currentStage() const {
    const projects::ProjectStatus status = m_project ? m_project->status : projects::ProjectStatus::Planned;
    return healthCurrentStage(status, m_initialStage, m_selectedStage);
}

// The log also holds records that are not health checks; this narrows it to the checks, and gives
// an empty list before the log has loaded.
QList<actions::ProjectActionItem> ProjectHealthCheckPage::checks() const {
    return m_log ? healthChecksOf(*m_log) : QList<actions::ProjectActionItem>();
}

QList<actions::ProjectActionItem> ProjectHealthCheckPage::visibleChecks() const {
    HealthCheckFilter filter;
    filter.stage = currentStage();
    // Tells the filter whether the stage was picked by the user or worked out from the project, as
    // the stage number alone cannot show that.
    filter.stageChosen = m_selectedStage.has_value();
    filter.outstandingOnly = m_outstandingOnly;
    filter.search = m_search;
    QList<actions::ProjectActionItem> visible;
    for (const actions::ProjectActionItem& check : checks()) {
        if (healthCheckShown(check, filter)) {
            visible.append(check);
        }
    }
    return visible;
}

// Null when the check has no drawn row, for example because the current filter hides it.
design::DesignRegisterRow* ProjectHealthCheckPage::row(const QString& checkId) const {
    const auto found = m_rows.constFind(checkId);
    return found == m_rows.constEnd() ? nullptr : found->row;
}

// Looks the record up in the latest log and returns a copy. Row buttons keep only an id and come
// through here, so they act on the record as it is at the click, not as it was when the row was
// drawn.
std::optional<actions::ProjectActionItem> ProjectHealthCheckPage::currentCheck(const QString& id) const {
    if (m_log) {
        for (const actions::ProjectActionItem& record : *m_log) {
            if (record.id == id) {
                return record;
            }
        }
    }
    return std::nullopt;
}

// Project and log may arrive in either order; both handlers redraw, and updateContent goes no
// further than the frame until it has the two of them.
void ProjectHealthCheckPage::onProject(const AsyncValue<projects::Project>& value) {
    holdLoaded(value, m_project, m_projectFailed);
    updateContent();
}

void ProjectHealthCheckPage::onLog(const AsyncValue<QList<actions::ProjectActionItem>>& value) {
    holdLoaded(value, m_log, m_logFailed);
    updateContent();
}

void ProjectHealthCheckPage::showFrame() {
    m_page.frames->showFor(m_projectFailed, m_project.has_value(), m_logFailed, m_log.has_value());
}

// Choosing a stage drops the outstanding filter, the counterpart of the filter's own handler,
// which resets the stage.
void ProjectHealthCheckPage::chooseStage(int stage) {
    m_selectedStage = stage;
    m_outstandingOnly = false;
    updateContent();
}

// Redraws at once because the start and add buttons and the rows take their enabled state from
// m_busy. start holds it from before the standard is loaded until the chosen entries are written
// or dropped.
void ProjectHealthCheckPage::setBusy(bool busy) {
    m_busy = busy;
    updateContent();
}

// The one place that turns page state into widgets; handlers change a member and then call this.
// It can run at any time and any number of times, since it sets values outright and redrawList
// reuses existing rows.
void ProjectHealthCheckPage::updateContent() {
    if (!m_page.frames) {
        return;
    }
    // The frame comes before the early return below, so that loading and failure are shown even
    // when there is nothing to draw yet.
    showFrame();
    if (!m_project || !m_log) {
        return;
    }
    const projects::Project& project = *m_project;
    // Totals, the start button's wording and the template entries use all checks; only the list is
    // limited to the visible ones. A search therefore does not change the summary.
    const QList<actions::ProjectActionItem> all = checks();
    const QList<actions::ProjectActionItem> visible = visibleChecks();
    const bool confirmed = project.procurementRoute != design::ProcurementRoute::Unconfirmed;
    const QString route = design::procurementRouteLabel(project.procurementRoute);

    int closed = 0;
    int overdue = 0;
    for (const actions::ProjectActionItem& check : all) {
        closed += check.isClosed() ? 1 : 0;
        overdue += check.isOverdue() ? 1 : 0;
    }
    m_projectName->setText(project.projectName);
    // With 12 checks, 5 of them closed and 2 overdue, this reads "<route> · 5 of 12 closed · 2
    // overdue".
    m_summary->setText(route + QStringLiteral(" \u00B7 ") + QString::number(closed) + QStringLiteral(" of ") +
                       QString::number(all.size()) + QStringLiteral(" closed \u00B7 ") +
                       QString::number(overdue) + QStringLiteral(" overdue"));
    const int current = currentStage();
    for (QPushButton* chip : std::as_const(m_stageChips)) {
        // While the outstanding filter is on no chip is checked, not even "All stages", although
        // the stage is 0 then.
        chip->setChecked(!m_outstandingOnly && chip->property("stage").toInt() == current);
    }
    m_outstanding->setChecked(m_outstandingOnly);
    const QString startText = all.isEmpty() ? QStringLiteral("Start ") + route + QStringLiteral(" checklist")
                                            : QStringLiteral("Add from route standard");
    // A button treats a single & as the mark of a shortcut letter, so "Design & Build" must be
    // passed as "Design && Build" to show its ampersand. The accessible name below takes the plain
    // text. The copy is needed because replace changes the string it is called on.
    m_start->setText(QString(startText).replace(QLatin1Char('&'), QStringLiteral("&&")));
    m_start->setAccessibleName(startText);
    m_start->setVisible(m_canEdit && confirmed);
    m_start->setEnabled(!m_busy);
    m_add->setVisible(m_canEdit);
    m_add->setEnabled(!m_busy);
    // Export depends on neither the edit right nor m_busy, since it writes nothing to the project.
    // Its own flag keeps a redraw during an export from enabling the button early.
    m_export->setEnabled(!m_exporting);
    m_unconfirmed->setVisible(!confirmed);
    updateTemplateControl(all);
    redrawList(all, visible);
}

// Shown only to editors of a project with a confirmed route, because the template key is derived
// from the route. The entries come from all checks, so a template saved while a filter is on still
// holds the whole checklist.
void ProjectHealthCheckPage::updateTemplateControl(const QList<actions::ProjectActionItem>& all) {
    if (!m_canEdit || !m_project || m_project->procurementRoute == design::ProcurementRoute::Unconfirmed) {
        m_templates.clear();
        return;
    }
    QList<Json> entries;
    for (const actions::ProjectActionItem& check : all) {
        entries.append(healthTemplateEntry(check));
    }
    QPointer<ProjectHealthCheckPage> self(this);
    // The captured pointer lives in the closure, not in the coroutine's frame, so it is read only
    // before the first suspension. Code added after the co_await must copy what it needs into a
    // local first. The same holds for the save callbacks in makeRow.
    checklist_templates::ApplyChecklistItems applyItems = [self](QList<Json> items) -> QCoro::Task<void> {
        if (self) {
            co_await self->apply(std::move(items));
        }
    };
    m_templates.show(m_container, m_project->workspaceId, healthTemplateKey(m_project->procurementRoute),
                     entries, std::move(applyItems), m_content);
}

// Lets the design register's row widget show a check. The package field carries the responsible
// role here, which is why makeRow captions it that way and save turns a "package" change back into
// a role tag. Gives nothing when the row hook is not set or the project is not loaded.
std::optional<design::DesignRecord>
ProjectHealthCheckPage::rowRecord(const actions::ProjectActionItem& check) const {
    const auto convert = healthCheckHooks().row;
    if (!convert || !m_project) {
        return std::nullopt;
    }
    design::DesignRecord record = convert(check, *m_project);
    record.id = check.id;
    record.package = healthTag(check, QStringLiteral("role"));
    return record;
}

// A key for what is fixed when a row is built: edit right, link to a source, and label. makeRow
// stores it on the holder and redrawList compares it, so anything else that makeRow decides once
// belongs in this string too.
QString ProjectHealthCheckPage::rowMode(const actions::ProjectActionItem& check) const {
    return QStringLiteral("%1/%2/").arg(m_canEdit).arg(hasHealthSource(check)) + healthCheckLabel(check);
}

// Rebuilds the layout but reuses row widgets by check id, so a redraw caused by a search keystroke
// or a reload does not recreate every row. The layout is emptied, outdated rows are dropped, and
// then headings and rows are added again in order.
void ProjectHealthCheckPage::redrawList(const QList<actions::ProjectActionItem>& all,
                                        const QList<actions::ProjectActionItem>& visible) {
    // takeAt hands over the layout item but not its widget, so the item is deleted here and the
    // widget is dealt with separately. Widgets with a "checkId" property are row holders and are
    // kept for reuse; the stage headings have none and are replaced each time.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        QWidget* widget = item->widget();
        if (widget && widget != m_empty && !widget->property("checkId").isValid()) {
            // deleteLater waits for the event loop; hiding first keeps the old heading from
            // staying on screen beside the new one.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // Rows drawn for other rights or another link state are drawn again, except one holding
    // unsaved edits: it keeps its controls until it is saved, so nothing typed is lost.
    for (auto each = m_rows.begin(); each != m_rows.end();) {
        // Looked up in the whole log and not among the visible checks, so this pass judges a row
        // by its record and not by the filter.
        const std::optional<actions::ProjectActionItem> check = currentCheck(each.key());
        // A row counts as in use when its update text is changed, when an inline save is running,
        // or when inline changes are still pending.
        const bool typing = each->row->controller()->updateDirty() ||
                            each->row->controller()->inlineSaving() ||
                            !each->row->controller()->pendingChanges().empty();
        if ((!check || each->holder->property("rowMode").toString() != rowMode(*check)) && !typing) {
            each->holder->hide();
            each->holder->deleteLater();
            each = m_rows.erase(each);
        } else {
            ++each;
        }
    }
    m_list->addWidget(m_empty);
    m_empty->setVisible(visible.isEmpty());
    QMap<QString, CheckRow> kept;
    int shownStage = 0;
    for (const actions::ProjectActionItem& check : visible) {
        const int stage = healthMilestone(check);
        // A heading is added whenever the stage differs from the previous check's, so the checks
        // have to arrive grouped by stage; an ungrouped list would repeat headings.
        if (stage != shownStage) {
            shownStage = stage;
            int stageClosed = 0;
            int stageAll = 0;
            // Counted over all checks: a stage with 4 checks, 1 of them closed, reads "1/4 closed"
            // even when a search leaves a single row under it.
            for (const actions::ProjectActionItem& each : all) {
                if (healthMilestone(each) == stage) {
                    ++stageAll;
                    stageClosed += each.isClosed() ? 1 : 0;
                }
            }
            QLabel* heading = namedText(healthStageHeading(stage) + QStringLiteral(" \u00B7 ") +
                                            QString::number(stageClosed) + QLatin1Char('/') +
                                            QString::number(stageAll) + QStringLiteral(" closed"),
                                        QStringLiteral("healthStageHeading"), m_content);
            heading->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 800; margin-top: 10px;"));
            m_list->addWidget(heading);
            // A child created under a parent that is already visible starts hidden, so it is shown
            // explicitly. If the content is hidden, the heading appears together with it.
            if (m_content->isVisible()) {
                heading->show();
            }
        }
        // take removes the entry from m_rows, so after the loop m_rows holds only rows that were
        // not used in this redraw. For an unknown id it gives an empty CheckRow, whose null holder
        // leads to makeRow.
        CheckRow entry = m_rows.take(check.id);
        if (!entry.holder) {
            entry = makeRow(check);
        } else if (const std::optional<design::DesignRecord> record = rowRecord(check);
                   record && !(entry.row->controller()->record() == *record)) {
            entry.row->setRecord(*record);
        }
        // makeRow gives an empty entry when the check cannot be converted to a row; such a check
        // is left out of the list.
        if (!entry.holder) {
            continue;
        }
        entry.row->setEnabled(!m_busy);
        if (entry.link) {
            entry.link->setEnabled(!m_busy);
        }
        entry.holder->show();
        m_list->addWidget(entry.holder);
        kept.insert(check.id, entry);
    }
    for (const CheckRow& gone : std::as_const(m_rows)) {
        gone.holder->hide();
        gone.holder->deleteLater();
    }
    m_rows = kept;
}

// Builds the row widget, its callbacks and the buttons under it. The callbacks hold the check's id
// and a guarded page pointer instead of the check itself, because the row outlives many reloads of
// the log.
ProjectHealthCheckPage::CheckRow ProjectHealthCheckPage::makeRow(const actions::ProjectActionItem& check) {
    const std::optional<design::DesignRecord> record = rowRecord(check);
    if (!record) {
        return {};
    }
    QPointer<ProjectHealthCheckPage> self(this);
    const QString id = check.id;
    design::DesignRegisterRowOptions options;
    options.record = *record;
    options.sectionLabel = healthCheckLabel(check);
    options.showSectionLabel = true;
    options.packageCaption = QStringLiteral("RESPONSIBLE ROLE");
    options.updateHint = QStringLiteral("Add a meeting update\u2026");
    options.updateLengthLimit = 500;
    // A read-only row gets no callbacks at all. When the right changes, rowMode changes with it
    // and redrawList builds the row anew.
    if (m_canEdit) {
        // Does nothing while the page is busy or when the check has left the log since the row was
        // drawn.
        options.edit = [self, id] {
            if (self && !self->m_busy) {
                if (std::optional<actions::ProjectActionItem> current = self->currentCheck(id)) {
                    fireAndForget(self->edit(*current));
                }
            }
        };
        options.remove = [self, id] {
            if (self && !self->m_busy) {
                if (std::optional<actions::ProjectActionItem> current = self->currentCheck(id)) {
                    fireAndForget(self->remove(*current));
                }
            }
        };
        // Wraps the text as a "current_update" change and takes the same path as the inline edits.
        // False tells the row that its text was not saved, which is also the answer when the page
        // is gone.
        options.updateSave = [self, id](QString text) -> QCoro::Task<bool> {
            if (!self) {
                co_return false;
            }
            Json changes = Json::object();
            changes["current_update"] = json::fromText(text);
            const bool saved = co_await self->save(id, std::move(changes));
            co_return saved;
        };
        options.inlineSave = [self, id](Json changes) -> QCoro::Task<bool> {
            if (!self) {
                co_return false;
            }
            const bool saved = co_await self->save(id, std::move(changes));
            co_return saved;
        };
        // A linked check takes its completion from its source record, so it gets no status
        // control; its other fields can still be edited.
        if (!hasHealthSource(check)) {
            options.statusChange = [self, id](design::DesignRecordStatus status) -> QCoro::Task<void> {
                if (!self) {
                    co_return;
                }
                Json changes = Json::object();
                changes["status"] = json::fromText(design::designRecordStatusName(status));
                co_await self->save(id, std::move(changes));
            };
        }
    }

    CheckRow made;
    made.holder = new QWidget(m_content);
    made.holder->setObjectName(QStringLiteral("healthCheckItem"));
    // This property marks the widget as a row for redrawList; without it the holder would be
    // deleted along with the headings.
    made.holder->setProperty("checkId", id);
    made.holder->setProperty("rowMode", rowMode(check));
    auto* column = new QVBoxLayout(made.holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    made.row = new design::DesignRegisterRow(std::move(options), made.holder);
    made.row->setProperty("recordId", id);
    column->addWidget(made.row);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    const QString area = areaOf(check);
    // An area such as "labour-model" is captioned "Open labour model"; the unchanged area is what
    // the click passes on.
    QPushButton* open =
        kindButton(QStringLiteral("Open ") + QString(area).replace(QLatin1Char('-'), QLatin1Char(' ')),
                   QStringLiteral("healthOpenArea"), QStringLiteral("text"), made.holder);
    buttons->addWidget(open);
    connect(open, &QPushButton::clicked, this, [this, area] { fireAndForget(openArea(area)); });
    // Without the edit right made.link stays null, so redrawList tests it before use.
    if (m_canEdit) {
        made.link = kindButton(QStringLiteral("Link source record"), QStringLiteral("healthLinkSource"),
                               QStringLiteral("text"), made.holder);
        buttons->addWidget(made.link);
        connect(made.link, &QPushButton::clicked, this, [this, id] {
            if (!m_busy) {
                if (std::optional<actions::ProjectActionItem> current = currentCheck(id)) {
                    fireAndForget(link(*current));
                }
            }
        });
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    return made;
}

void ProjectHealthCheckPage::message(const QString& text) {
    showCorvaneSnackBar(this, text, std::chrono::seconds(4));
}

// Reloads everything the page draws from or links to: the design records, the log behind the hook
// if one is set, and the action items with their summaries. Raising the version number by one
// notifies whatever watches it.
void ProjectHealthCheckPage::refresh() {
    m_container.invalidate(design::designRecordsProvider(m_projectId));
    if (const auto reload = healthCheckHooks().reloadLog) {
        reload(m_container, m_projectId);
    }
    m_container.invalidate(healthCheckLogProvider(m_projectId));
    m_container.invalidate(actions::projectActionItemsProvider(m_projectId));
    m_container.invalidate(actions::projectActionItemSummariesProvider(m_projectId));
    m_container.update(actions::projectActionItemsChangeVersionProvider, [](int value) { return value + 1; });
}

// Loads the company's stored checklist or the route's built-in one, lets the user tick entries and
// applies them. Failures anywhere on the way end in a single message.
QCoro::Task<void> ProjectHealthCheckPage::start() {
    if (m_busy || !m_project) {
        co_return;
    }
    QPointer<ProjectHealthCheckPage> self(this);
    // The project is copied and the container's address taken before the first wait, so the code
    // up to the next self test does not read members of a page that may be gone.
    const projects::Project project = *m_project;
    ProviderContainer* container = &m_container;
    setBusy(true);
    bool failed = false;
    try {
        std::optional<Json> stored;
        // A project without a workspace has no company checklist, so stored stays empty and the
        // suggested one is used.
        if (project.workspaceId) {
            const auto sheet =
                checklist_templates::companyChecklistProvider(checklist_templates::ChecklistSheet(
                    *project.workspaceId, healthTemplateKey(project.procurementRoute)));
            stored = co_await container->future(sheet);
        }
        if (!self) {
            co_return;
        }
        QList<HealthEntry> entries;
        // A stored checklist wins even when it has no entries: the dialog is then empty and does
        // not fall back to the suggested list.
        const bool fromTemplate = stored.has_value();
        if (fromTemplate) {
            for (const Json& entry : checklist_templates::templateEntries(stored)) {
                entries.append(normalizeHealthEntry(entry));
            }
        } else {
            entries = healthStandard(project.procurementRoute);
        }
        const QString title =
            design::procurementRouteLabel(project.procurementRoute) + QLatin1Char(' ') +
            (fromTemplate ? QStringLiteral("company standard") : QStringLiteral("suggested checklist"));
        // The page owns the dialog, so closing the page destroys it during the wait; the guarded
        // pointer makes that visible afterwards. open returns at once, and the coroutine resumes
        // on finished.
        QPointer<HealthStandardDialog> dialog = new HealthStandardDialog(title, entries, this);
        dialog->open();
        co_await qCoro(static_cast<QDialog*>(dialog.data()), &QDialog::finished);
        if (!self || !dialog) {
            co_return;
        }
        const bool accepted = dialog->result() == QDialog::Accepted;
        // Result and entries are read before the dialog is handed to deleteLater. Cancelling, or
        // accepting with nothing ticked, writes nothing.
        const QList<HealthEntry> chosen = dialog->chosenEntries();
        dialog->deleteLater();
        if (accepted && !chosen.isEmpty()) {
            co_await self->apply(chosen);
        }
    } catch (const std::exception&) {
        failed = true;
    }
    if (!self) {
        co_return;
    }
    // Reached after success, cancel and failure alike, so the page cannot stay busy while it is
    // open.
    setBusy(false);
    if (failed) {
        message(kHealthStandardFailed);
    }
}

// Shared by start, addCheck and the template control. It refreshes after success and failure, and
// passes errors on, so each caller has to catch them and choose its own message.
QCoro::Task<void> ProjectHealthCheckPage::apply(QList<HealthEntry> entries) {
    // Throws instead of returning quietly, so that a caller does not take an unwritten list for a
    // saved one.
    if (!m_project) {
        throw std::runtime_error("Project unavailable");
    }
    QPointer<ProjectHealthCheckPage> self(this);
    const projects::Project project = *m_project;
    ProviderContainer* container = &m_container;
    try {
        const std::shared_ptr<backend::ClientCore> core = healthWriteCore(*container);
        const auto source = healthCheckLogProvider(project.id);
        // The entries are applied against the log from the provider and not m_log, so the page's
        // held copy is not relied on for the write.
        const QList<actions::ProjectActionItem> log = co_await container->future(source);
        const DateTime now = Clock::instance().now();
        co_await applyHealthEntries(core, project, std::move(entries), log, now);
    } catch (...) {
        // Refreshes even though the write failed, so the list shows what is stored now, and then
        // rethrows for the caller's message.
        if (self) {
            self->refresh();
        }
        throw;
    }
    if (self) {
        self->refresh();
    }
}

// Makes a one-entry list from the dialog's answer and sends it through apply, the same path a
// whole standard takes.
QCoro::Task<void> ProjectHealthCheckPage::addCheck() {
    if (m_busy) {
        co_return;
    }
    ResumeGuard<ProjectHealthCheckPage> self(this);
    const HealthClassification blank;
    const std::optional<HealthClassification> asked = co_await askHealthClassification(this, true, blank);
    if (!self || !asked) {
        co_return;
    }
    const HealthClassification chosen = *asked;
    HealthEntry entry = Json::object();
    // A random key, so two added checks with the same title remain separate entries.
    entry["key"] = json::fromText(QUuid::createUuid().toString(QUuid::WithoutBraces));
    entry["title"] = json::fromText(chosen.title);
    entry["role"] = json::fromText(chosen.role);
    // milestone and phase both hold the chosen stage; edit writes the two together as well, and
    // they have to stay equal.
    entry["milestone"] = chosen.stage;
    entry["phase"] = chosen.stage;
    entry["area"] = json::fromText(chosen.area);
    bool saved = true;
    try {
        const QList<HealthEntry> entries{entry};
        co_await self->apply(entries);
    } catch (const std::exception&) {
        saved = false;
    }
    if (self && !saved) {
        self->message(kHealthCheckSaveFailed);
    }
}

// Takes the check by value because the caller's copy is gone by the time the dialog closes.
QCoro::Task<void> ProjectHealthCheckPage::edit(actions::ProjectActionItem check) {
    ResumeGuard<ProjectHealthCheckPage> self(this);
    HealthClassification start;
    start.title = check.title;
    start.stage = healthMilestone(check);
    start.role = healthTag(check, QStringLiteral("role"));
    start.area = healthTag(check, QStringLiteral("area"));
    const std::optional<HealthClassification> asked = co_await askHealthClassification(this, false, start);
    if (!self || !asked) {
        co_return;
    }
    const HealthClassification chosen = *asked;
    const QString stage = QString::number(chosen.stage);
    const QStringList tags = replaceHealthTags(check.tags, {{QStringLiteral("role"), chosen.role},
                                                            {QStringLiteral("milestone"), stage},
                                                            {QStringLiteral("phase"), stage},
                                                            {QStringLiteral("area"), chosen.area}});
    Json fields = Json::object();
    fields["title"] = json::fromText(chosen.title);
    fields["tags"] = healthTagsJson(tags);
    bool saved = true;
    try {
        const std::shared_ptr<backend::ClientCore> core = healthWriteCore(m_container);
        // Receives the check as it was when the dialog opened, not a newly read one, together with
        // the changed title and tags.
        co_await patchHealthCheck(core, check, std::move(fields));
    } catch (const std::exception&) {
        saved = false;
    }
    if (!self) {
        co_return;
    }
    // Refreshes after a failed write too, then shows the message. A cancelled dialog has already
    // returned and causes no reload.
    self->refresh();
    if (!saved) {
        self->message(kHealthCheckSaveFailed);
    }
}

// Writes a row's inline changes, update text or status, and tells the row whether they were saved.
// The patch hook does the translation into record fields; title and role are then added here.
QCoro::Task<bool> ProjectHealthCheckPage::save(QString checkId, Json changes) {
    QPointer<ProjectHealthCheckPage> self(this);
    const std::optional<actions::ProjectActionItem> found = currentCheck(checkId);
    bool saved = false;
    try {
        if (!found) {
            throw HealthCheckWriteError(kHealthRecordChanged.toStdString());
        }
        const actions::ProjectActionItem check = *found;
        const bool hasTitle = changes.is_object() && changes.contains("title");
        // A title change that is blank or not text is refused before anything is written: "  "
        // trims to nothing and the save answers false. Without a title change the check's stored
        // title is tested instead, so it has to be filled for any save.
        const QString title = hasTitle ? json::text(changes["title"]).value_or(QString()) : check.title;
        if (title.trimmed().isEmpty()) {
            throw HealthCheckWriteError("Title required");
        }
        const auto toPatch = healthCheckHooks().patch;
        if (!toPatch) {
            throw std::runtime_error("The review and actions log is not available.");
        }
        const std::optional<QString> userId = m_container.read(auth::currentUserIdProvider);
        Json patch = toPatch(check, changes, Clock::instance().now(), userId);
        // Makes sure there is an object to add fields to when the hook returns something else,
        // such as null.
        if (!patch.is_object()) {
            patch = Json::object();
        }
        if (hasTitle) {
            patch["title"] = changes["title"];
        }
        if (changes.is_object() && changes.contains("package")) {
            // Builds on the tags the hook has already put in the patch, if any, and otherwise on
            // the check's own, so a role change does not overwrite the hook's tag changes.
            const QStringList tags = patch.contains("tags") ? json::textList(patch["tags"]) : check.tags;
            const QString role = json::text(changes["package"]).value_or(QString());
            patch["tags"] = healthTagsJson(replaceHealthTags(tags, {{QStringLiteral("role"), role}}));
        }
        // With nothing to change no request is sent, and the save still counts as successful.
        if (!patch.empty()) {
            const std::shared_ptr<backend::ClientCore> core = healthWriteCore(m_container);
            co_await patchHealthCheck(core, check, std::move(patch));
        }
        saved = true;
    } catch (const std::exception&) {
        saved = false;
    }
    // With the page closed there is nothing to refresh or report to, so the answer is false
    // whatever the write did.
    if (!self) {
        co_return false;
    }
    if (saved) {
        self->refresh();
    } else {
        self->message(kHealthNotSaved);
    }
    co_return saved;
}

// Asks first, then deletes the check's own record. The list is refreshed only after a successful
// delete; a failure shows a message and leaves the list as it is.
QCoro::Task<void> ProjectHealthCheckPage::remove(actions::ProjectActionItem check) {
    ResumeGuard<ProjectHealthCheckPage> self(this);
    ConfirmationDialogOptions options;
    options.objectName = QStringLiteral("healthRemove");
    options.windowTitle = QStringLiteral("Remove from health check?");
    options.title = QStringLiteral("Remove from health check?");
    options.message = QStringLiteral(
        "This check will be removed from the checklist. Any linked source record remains unchanged.");
    options.confirmLabel = QStringLiteral("Remove");
    const bool confirmed = co_await askForConfirmation(this, options);
    if (!self || !confirmed) {
        co_return;
    }
    bool removed = false;
    try {
        const std::shared_ptr<backend::ClientCore> core = healthWriteCore(m_container);
        co_await deleteHealthCheck(core, check);
        // Reached only if the delete did not throw.
        removed = true;
    } catch (const std::exception&) {
        removed = false;
    }
    if (!self) {
        co_return;
    }
    if (removed) {
        self->refresh();
    } else {
        self->message(kHealthRemoveFailed);
    }
}

// Offers the project's design records and its other log records as sources and stores the choice
// as a tag on the check. Waiting for the design records comes first, so the list is built from
// loaded data.
QCoro::Task<void> ProjectHealthCheckPage::link(actions::ProjectActionItem check) {
    QPointer<ProjectHealthCheckPage> self(this);
    ProviderContainer* container = &m_container;
    bool failed = false;
    try {
        const auto designSource = design::designRecordsProvider(m_projectId);
        const QList<design::DesignRecord> designRecords = co_await container->future(designSource);
        if (!self) {
            co_return;
        }
        QList<HealthSourceOption> options;
        for (const design::DesignRecord& record : designRecords) {
            options.append({QStringLiteral("Design \u00B7 ") + record.title,
                            QStringLiteral("health-source-design:") + record.id});
        }
        // The empty tag means no source. The dialog answers with an index into this list, so the
        // order must not change after it opens: with two design records, 0 and 1 are designs, 2
        // removes the link, and actions start at 3.
        options.append({QStringLiteral("Remove link \u2014 use manual completion"), QString()});
        for (const actions::ProjectActionItem& record : m_log.value_or(QList<actions::ProjectActionItem>())) {
            // Leaves out the check itself and all other health checks, so one check cannot take
            // its completion from another.
            if (record.id != check.id && !isHealthCheck(record)) {
                options.append({record.category + QStringLiteral(" \u00B7 ") + record.title,
                                QStringLiteral("health-source-action:") + record.id});
            }
        }
        QPointer<HealthSourceLinkDialog> dialog = new HealthSourceLinkDialog(options, this);
        dialog->open();
        co_await qCoro(static_cast<QDialog*>(dialog.data()), &QDialog::finished);
        if (!self || !dialog) {
            co_return;
        }
        const int chosen = dialog->result() == QDialog::Accepted ? dialog->chosen() : -1;
        dialog->deleteLater();
        if (chosen >= 0 && chosen < options.size()) {
            QStringList tags;
            // Drops any earlier source tag before adding the new one, so a check has one source at
            // most. With tags [a, health-source-design:7], choosing health-source-action:9 gives
            // [a, health-source-action:9], and removing the link gives [a].
            for (const QString& tag : check.tags) {
                if (!tag.startsWith(QStringLiteral("health-source-"))) {
                    tags.append(tag);
                }
            }
            if (!options[chosen].tag.isEmpty()) {
                tags.append(options[chosen].tag);
            }
            Json fields = Json::object();
            fields["tags"] = healthTagsJson(tags);
            const std::shared_ptr<backend::ClientCore> core = healthWriteCore(*container);
            co_await patchHealthCheck(core, check, std::move(fields));
        }
    } catch (const std::exception&) {
        failed = true;
    }
    if (!self) {
        co_return;
    }
    // Reached after a dismissed dialog as well, which reloads the page without having written
    // anything.
    self->refresh();
    if (failed) {
        self->message(kHealthLinkFailed);
    }
}

// Opens the area a check belongs to. "design" goes through a hook and does nothing if the hook is
// not set; the other areas are routes below the project.
QCoro::Task<void> ProjectHealthCheckPage::openArea(QString area) {
    QPointer<ProjectHealthCheckPage> self(this);
    QPointer<PageNavigator> navigator = m_navigator;
    if (!navigator) {
        co_return;
    }
    if (area == QLatin1StringView("design")) {
        const auto open = healthCheckHooks().openDesignWorkspace;
        if (!open) {
            co_return;
        }
        ProviderContainer* container = &m_container;
        const QString projectId = m_projectId;
        QCoro::Task<void> opening = open(*container, *navigator, projectId);
        co_await std::move(opening);
        // Design records may have been changed in the workspace, and linked checks follow them, so
        // the page reloads on return.
        if (self) {
            self->refresh();
        }
        co_return;
    }
    // For example, "snag-list" opens /projects/<id>/snag-list, while an area outside the list
    // opens /projects/<id>/actions.
    const QString shown = kAreaRoutes.contains(area) ? area : QStringLiteral("actions");
    const QString location = QStringLiteral("/projects/") + m_projectId + QLatin1Char('/') + shown;
    co_await navigator->pushAndWait(location);
}

// Exports what the current filter shows. Project and checks are copied at the click, so later
// filter changes or reloads do not alter the document being built.
QCoro::Task<void> ProjectHealthCheckPage::exportView() {
    if (m_exporting || !m_project || !m_log) {
        co_return;
    }
    QPointer<ProjectHealthCheckPage> self(this);
    const projects::Project project = *m_project;
    const QList<actions::ProjectActionItem> visible = visibleChecks();
    ProviderContainer* container = &m_container;
    // The flag blocks a second export and keeps updateContent from enabling the button; the direct
    // setEnabled saves a full redraw.
    m_exporting = true;
    m_export->setEnabled(false);
    bool failed = false;
    try {
        const HealthCheckHooks hooks = healthCheckHooks();
        if (!hooks.row || !hooks.pdf) {
            throw std::runtime_error("The register document is not available.");
        }
        // The title defaults are loaded before they are read from the container below, so the
        // document does not get values from before the load.
        QCoro::Task<void> loading = container->notifier(programme::programmeTitleDefaultsProvider).load();
        co_await std::move(loading);
        if (!self) {
            co_return;
        }
        const programme::ProgrammeTitleDefaults defaults =
            container->read(programme::programmeTitleDefaultsProvider);
        QList<design::DesignRecord> rows;
        QMap<QString, QString> labels;
        for (const actions::ProjectActionItem& check : visible) {
            rows.append(hooks.row(check, project));
            // Labels are keyed by "action:" plus the check's id, unlike the page's rows, where
            // rowRecord sets the bare id.
            labels.insert(QStringLiteral("action:") + check.id, healthStageHeading(healthMilestone(check)));
        }
        QCoro::Task<QByteArray> building = hooks.pdf(defaults, project, rows, labels);
        const QByteArray bytes = co_await std::move(building);
        // The page is not tested between building and download, so a document already under way is
        // still delivered after the page closes.
        co_await downloadBinaryFile(bytes, kHealthCheckFileName, QStringLiteral("application/pdf"));
    } catch (const std::exception&) {
        failed = true;
    }
    if (!self) {
        co_return;
    }
    // Cleared after success and failure alike; otherwise the button would stay disabled until the
    // page is opened again.
    m_exporting = false;
    m_export->setEnabled(true);
    if (failed) {
        message(kHealthExportFailed);
    }
}

} // namespace corvane::milestones
