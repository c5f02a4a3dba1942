/*
 * Loads the procurement route of a lead or tender and shows it in a card from which the user can
 * change the route, open the health check or open the design register. A provider keyed by record
 * id and kind feeds show(), which rebuilds the card's body for each loading, error or loaded
 * state. The three card actions are coroutines that share m_busy, so one runs at a time, and need
 * the row that show() keeps in m_row. Saving a route invalidates the provider, which leads back to
 * show(). Navigation and workspace creation go through a shared set of callbacks that may be
 * unset.
 */
#include "features/design/presentation/preconstruction_design_card.h"

#include "features/auth/data/auth_providers.h"
#include "features/design/data/design_providers.h"
#include "features/design/presentation/procurement_route_fields.h"
#include "features/design/presentation/tender_design_steps/tender_design_steps.h"
#include "features/design/presentation/tender_workflow_row.h"

#include "core/async/tasks.h"
#include "core/backend/supabase_client.h"
#include "core/backend/table_query.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"

#include <qcoro/qcorosignal.h>

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

namespace corvane::design {

namespace {

const QString kLeads = QStringLiteral("intelligence_opportunities");
const QString kTenders = QStringLiteral("intelligence_tenders");
const QString kCardPanel = QStringLiteral("#preconstructionDesignCard { background: #F8FAFC; border: 1px solid #E2E8F0; "
                                          "border-radius: 12px; }");

// Throws when there is no client, so that a missing backend is not mistaken for a missing row: the
// first is an error with a retry button, the second hides the card.
std::shared_ptr<backend::ClientCore> routeClientCore(Ref& ref) {
    backend::SupabaseClient* client = ref.watch(auth::supabaseProvider);
    if (!client) {
        throw std::runtime_error("The backend is not initialised.");
    }
    return client->core();
}

QCoro::Task<std::optional<PreconstructionRouteRow>> loadPreconstructionRoute(Ref ref,
                                                                             PreconstructionRouteKey key) {
    // An id of the wrong shape ends here without a request and gives the same empty result as a
    // record that is not found.
    if (!isPreconstructionRecordId(key.id)) {
        co_return std::nullopt;
    }
    backend::TableQuery query(routeClientCore(ref), key.isLead ? kLeads : kTenders,
                              backend::TableQuery::Kind::Table);
    query
        .select(key.isLead
                    ? QStringLiteral("id, procurement_route:workflow_procurement_route, contractor_design")
                    : QStringLiteral("id, procurement_route, contractor_design, planning_project_id, status"))
        .eq(QStringLiteral("id"), key.id)
        .limit(1);
    const Json rows = co_await query.execute();
    if (!rows.is_array() || rows.empty()) {
        co_return std::nullopt;
    }
    PreconstructionRouteRow row = preconstructionRouteRowFromJson(rows.front());
    // The lead query selects neither of these columns, so a lead's row carries no project and no
    // status.
    if (key.isLead) {
        row.planningProjectId.reset();
        row.status.reset();
    }
    co_return row;
}

QLabel* cardText(const QString& text, const QString& name, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setStyleSheet(style + QStringLiteral(" background: transparent;"));
    return label;
}

QPushButton* cardButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: #1D4ED8; background: #FFFFFF; border: 1px solid #BFDBFE; "
                       "border-radius: 8px; padding: 6px 12px;"
                       " font-size: 12px; font-weight: 700; } QPushButton:hover { background: #EFF6FF; }"));
    return button;
}

} // namespace

// Tests length and characters: 36 hex digits or hyphens, in either case. An empty id fails on its
// length.
bool isPreconstructionRecordId(const QString& id) {
    if (id.size() != 36) {
        return false;
    }
    for (const QChar c : id) {
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!hex && c != u'-') {
            return false;
        }
    }
    return true;
}

PreconstructionRouteRow preconstructionRouteRowFromJson(const Json& row) {
    PreconstructionRouteRow result;
    result.id = json::text(json::member(row, "id")).value_or(QString());
    result.route = parseProcurementRoute(json::text(json::member(row, "procurement_route")));
    const Json& flag = json::member(row, "contractor_design");
    // Anything but a JSON boolean true, such as null, a number or the string "true", counts as
    // false. Testing the type first matters because get<bool>() throws on other types.
    result.contractorDesign = flag.is_boolean() && flag.get<bool>();
    result.planningProjectId = json::text(json::member(row, "planning_project_id"));
    result.status = json::text(json::member(row, "status"));
    return result;
}

// Gives one route state per id and kind. Code that wants the card to reload must invalidate with
// an equal key, so a tender's key has isLead false.
const Family<AsyncProvider<std::optional<PreconstructionRouteRow>>, PreconstructionRouteKey>
    preconstructionRouteProvider(loadPreconstructionRoute,
                                 {.name = QStringLiteral("preconstructionRouteProvider")});

// A lead gives 1 whatever its status. For a tender, "submitted" gives 3 and "won" gives 4; any
// other status, or none, gives 2, because an empty optional compares unequal to both strings. The
// match is case-sensitive, so "Won" also gives 2.
int preconstructionHealthCheckMilestone(bool isLead, const std::optional<QString>& tenderStatus) {
    if (isLead) {
        return 1;
    }
    if (tenderStatus == QStringLiteral("submitted")) {
        return 3;
    }
    if (tenderStatus == QStringLiteral("won")) {
        return 4;
    }
    return 2;
}

// Returns the same object by reference on each call, so callbacks assigned through it are seen by
// the cards and by openTenderDesignRegister. The callers test a callback before using it, since
// calling an empty std::function throws.
PreconstructionDesignOpeners& preconstructionDesignOpeners() {
    static PreconstructionDesignOpeners openers;
    return openers;
}

PreconstructionDesignCard::PreconstructionDesignCard(ProviderContainer& container, PageNavigator* navigator,
                                                     QString recordId, bool isLead, bool showDesignSteps,
                                                     bool compact, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_navigator(navigator)
    , m_key{std::move(recordId), isLead}
    , m_showDesignSteps(showDesignSteps)
    , m_compact(compact) {
    setObjectName(QStringLiteral("preconstructionDesignCard"));
    // A plain QWidget subclass does not paint a style sheet background by itself; without this
    // attribute the panel colour and border would be lost.
    setAttribute(Qt::WA_StyledBackground, true);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Registered last because show() works on m_layout, which has to exist by the time a value
    // arrives.
    m_watch = container.listen(
        preconstructionRouteProvider(m_key),
        [this](const AsyncValue<std::optional<PreconstructionRouteRow>>& value) { show(value); }, true);
}

// Replaces the whole body on each update instead of patching it. Loading and error states also
// clear m_row, which makes the three actions return at once until a row is loaded again.
void PreconstructionDesignCard::show(const AsyncValue<std::optional<PreconstructionRouteRow>>& value) {
    // The records listener serves the design steps inside the old body, so it is closed before
    // that body goes.
    m_recordsWatch.close();
    if (m_body) {
        m_body->hide();
        // Deletion waits for the event loop because an update can follow from a click on a button
        // inside this very body, such as retry. Hiding it first takes it out of the layout's space
        // straight away.
        m_body->deleteLater();
        m_body = nullptr;
    }
    // Clears the panel look of the previous state; the loading bar is shown without it.
    setStyleSheet({});
    m_layout->setContentsMargins(0, 0, 0, 0);
    if (value.isLoading()) {
        m_row.reset();
        auto* bar = new QProgressBar(this);
        bar->setObjectName(QStringLiteral("preconstructionRouteLoading"));
        // An equal minimum and maximum of 0 makes the bar a busy indicator with no percentage.
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setFixedHeight(4);
        m_body = bar;
        m_layout->addWidget(bar);
        return;
    }
    if (value.hasError()) {
        m_row.reset();
        auto* retry = new QPushButton(QStringLiteral("Load procurement route — retry"), this);
        retry->setObjectName(QStringLiteral("preconstructionRouteRetry"));
        retry->setFlat(true);
        retry->setCursor(Qt::PointingHandCursor);
        // No push-button fill of the page's under the red, and the card's pale panel behind it as
        // behind its loaded route: the red reads on a dark page and a light one.
        setStyleSheet(kCardPanel);
        m_layout->setContentsMargins(14, 8, 14, 8);
        retry->setStyleSheet(QStringLiteral("color: #B42318; background: transparent; border: none; padding: 4px 0px; "
                                            "font-size: 12px; font-weight: 700; text-align: left;"));
        connect(retry, &QPushButton::clicked, this,
                [this] { m_container.invalidate(preconstructionRouteProvider(m_key)); });
        m_body = retry;
        m_layout->addWidget(retry);
        return;
    }
    m_row = value.value();
    // No such record: the card hides itself. A later update that does bring a row makes it visible
    // again below.
    if (!m_row) {
        setVisible(false);
        return;
    }
    setVisible(true);
    const PreconstructionRouteRow row = *m_row;
    const bool managed = row.designManaged();
    setStyleSheet(kCardPanel);
    m_layout->setContentsMargins(14, 12, 14, 12);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(cardText(QStringLiteral("Procurement route: ") + procurementRouteLabel(row.route),
                               QStringLiteral("preconstructionRouteTitle"),
                               QStringLiteral("color: #111827; font-size: 14px; font-weight: 800;"), body));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    QPointer<PreconstructionDesignCard> self(this);
    auto* change =
        cardButton(QStringLiteral("Change route"), QStringLiteral("preconstructionChangeRoute"), body);
    connect(change, &QPushButton::clicked, this, [self] {
        if (self) {
            // Nothing awaits the action here, so changeRoute has to catch and report its own
            // failures; the other two buttons work the same way.
            fireAndForget(self->changeRoute());
        }
    });
    buttons->addWidget(change);
    auto* health = cardButton(QStringLiteral("Project Health Check"),
                              QStringLiteral("preconstructionHealthCheck"), body);
    connect(health, &QPushButton::clicked, this, [self] {
        if (self) {
            fireAndForget(self->openHealthCheck());
        }
    });
    buttons->addWidget(health);
    // Leads have no register button, and openDesignRegister refuses them as well. Compact cards
    // drop this button and the hint at the bottom, but not the design steps, which depend on their
    // own flag.
    if (managed && !m_key.isLead && !m_compact) {
        auto* reg = cardButton(QStringLiteral("Design Management Register"),
                               QStringLiteral("preconstructionDesignRegister"), body);
        connect(reg, &QPushButton::clicked, this, [self] {
            if (self) {
                fireAndForget(self->openDesignRegister());
            }
        });
        buttons->addWidget(reg);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    if (managed && !m_key.isLead && m_showDesignSteps) {
        TenderDesignStepsInputs inputs;
        inputs.tenderId = m_key.id;
        inputs.planningProjectId = row.planningProjectId;
        inputs.route = row.route;
        inputs.hideIntroduction = false;
        inputs.firstRowNumber = 1;
        // The hooks capture the container and a guarded navigator, not the card, so a hook still
        // waiting when the card is rebuilt or deleted does not reach into it. The container is
        // held by plain pointer and must outlive them.
        ProviderContainer* container = &m_container;
        QPointer<PageNavigator> navigator = m_navigator;
        TenderDesignStepsHooks hooks;
        hooks.workflowRow = [container](const TenderDesignRow& designRow) -> QWidget* {
            TenderWorkflowStep step;
            step.tenderId = designRow.tenderId;
            step.stepKey = designRow.stepKey;
            step.stepNumber = designRow.number;
            step.title = designRow.title;
            step.subtitle = designRow.description;
            step.icon = designRow.icon;
            step.statusLabel = designRow.fallbackStatus;
            step.onTap = designRow.onOpen;
            // The row is made without a parent, so the code that receives it has to place it in
            // one.
            return new TenderWorkflowRow(*container, step);
        };
        hooks.reloadDesignRecords = [container](QString projectId) {
            container->invalidate(designRecordsProvider(projectId));
        };
        hooks.ensurePlanningWorkspace = [container](QString tenderId) -> QCoro::Task<QString> {
            // Copies the callback and uses the captured container before the first suspension.
            // Captures of a coroutine lambda live in the lambda object, not in the coroutine
            // frame, so reading them after the co_await would be wrong if the hooks had been
            // destroyed meanwhile. The tender id is a by-value parameter and does live in the
            // frame.
            const auto ensure = preconstructionDesignOpeners().ensurePlanningWorkspace;
            if (!ensure) {
                throw std::runtime_error("No planning workspace opener.");
            }
            auto ensuring = ensure(*container, tenderId);
            const QString projectId = co_await std::move(ensuring);
            co_return projectId;
        };
        hooks.reloadProject = [container](QString projectId) {
            // Refreshing is optional: an unset callback is skipped, whereas a missing workspace
            // opener throws.
            if (const auto reload = preconstructionDesignOpeners().reloadProject) {
                reload(*container, projectId);
            }
        };
        hooks.openDesignRegister = [container, navigator](QWidget*, QString projectId,
                                                          QString tenderId) -> QCoro::Task<void> {
            const auto open = preconstructionDesignOpeners().designWorkspace;
            // The navigator can vanish while the steps are on screen, so it is tested at the time
            // of the call. As in the hook above, the captures are read before the co_await.
            if (!open || !navigator) {
                throw std::runtime_error("No design workspace opener.");
            }
            auto opening =
                open(*container, *navigator, projectId, std::optional<QString>(tenderId), true, false);
            co_await std::move(opening);
        };
        hooks.reloadRoute = [container](QString tenderId) {
            // For this card's tender the key equals m_key, so the card itself loads again.
            container->invalidate(preconstructionRouteProvider(PreconstructionRouteKey{tenderId, false}));
        };
        auto* steps = new TenderDesignSteps(inputs, hooks, body);
        steps->setObjectName(QStringLiteral("preconstructionDesignSteps"));
        // Records belong to a planning project. A tender that has none yet gets an empty list
        // marked as loaded, so the steps receive a finished result without a request.
        if (row.planningProjectId) {
            m_recordsWatch = m_container.listen(
                designRecordsProvider(*row.planningProjectId),
                [steps = QPointer<TenderDesignSteps>(steps)](const AsyncValue<QList<DesignRecord>>& records) {
                    if (steps) {
                        steps->showRecords(records);
                    }
                },
                true);
        } else {
            steps->showRecords(AsyncValue<QList<DesignRecord>>::data({}));
        }
        column->addWidget(steps);
    }
    if (managed && !m_compact) {
        column->addWidget(cardText(
            m_key.isLead
                ? QStringLiteral("The design workflow will follow this lead into preconstruction.")
                : QStringLiteral("Manage the design team, deliverables, coordination meetings and approvals "
                                 "alongside the tender."),
            QStringLiteral("preconstructionDesignHint"), QStringLiteral("color: #475467; font-size: 12px;"),
            body));
    }
    // Remembered so that the next call of show() can remove it.
    m_body = body;
    m_layout->addWidget(body);
}

void PreconstructionDesignCard::say(const QString& text) {
    // Also false when a parent or the window is hidden, so a result that comes in after the user
    // has left the page makes no message.
    if (isVisible()) {
        showCorvaneSnackBar(this, text, std::chrono::seconds(4));
    }
}

// Asks for a new route in a dialog, writes it to the record and has the provider load it again.
// The card can be destroyed at either co_await, so the key and container are copied out first and
// self is tested before members are touched. m_busy stays set from the opening of the dialog until
// the write has ended.
QCoro::Task<void> PreconstructionDesignCard::changeRoute() {
    if (m_busy || !m_row) {
        co_return;
    }
    QPointer<PreconstructionDesignCard> self(this);
    ProviderContainer* container = &m_container;
    const PreconstructionRouteKey key = m_key;
    struct Choice {
        ProcurementRoute route;
        bool contractorDesign;
    };
    // Starts from the loaded values, so saving without a change writes the same ones back. Shared
    // ownership lets the choice outlive the dialog, whose field callbacks write to it and which is
    // deleted before the save reads it.
    auto choice = std::make_shared<Choice>(Choice{m_row->route, m_row->contractorDesign});

    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("procurementRouteDialog"));
    dialog->setWindowTitle(QStringLiteral("Project procurement route"));
    dialog->resize(600, 460);
    // Light like the forms that hold the same fields, whatever theme the page around it has.
    CorvaneTheme::apply(dialog, CorvaneTheme::light());
    auto* outer = new QVBoxLayout(dialog);
    outer->addWidget(cardText(QStringLiteral("Project procurement route"),
                              QStringLiteral("procurementRouteDialogTitle"),
                              QStringLiteral("color: #111827; font-size: 16px; font-weight: 800;"), dialog));
    auto* scroll = new QScrollArea(dialog);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The redraw callback is needed to construct the fields, so it cannot capture them directly.
    // It captures this holder, which is filled just after construction; until then, or once the
    // fields are deleted, redraw does nothing.
    auto heldFields = std::make_shared<QPointer<ProcurementRouteFields>>();
    // The fields keep no state: each choice is shown again.
    const auto redraw = [heldFields, choice] {
        if (*heldFields) {
            (*heldFields)->setValues(choice->route, choice->contractorDesign);
        }
    };
    auto* fields = new ProcurementRouteFields(
        choice->route, choice->contractorDesign,
        [choice, redraw](ProcurementRoute route) {
            choice->route = route;
            redraw();
        },
        [choice, redraw](bool flag) {
            choice->contractorDesign = flag;
            redraw();
        });
    *heldFields = fields;
    fields->setObjectName(QStringLiteral("procurementRouteDialogFields"));
    // The scroll area takes ownership of the fields, which were made without a parent.
    scroll->setWidget(fields);
    outer->addWidget(scroll, 1);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("procurementRouteCancel"));
    auto* save = new QPushButton(QStringLiteral("Save"), dialog);
    save->setObjectName(QStringLiteral("procurementRouteSave"));
    save->setDefault(true);
    actions->addWidget(cancel);
    actions->addWidget(save);
    outer->addLayout(actions);
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(save, &QPushButton::clicked, dialog, &QDialog::accept);

    m_busy = true;
    QPointer<QDialog> held(dialog);
    // open() shows the dialog and returns at once; the coroutine then waits for finished instead
    // of running a nested event loop as exec() would.
    dialog->open();
    const int answer = co_await qCoro(dialog, &QDialog::finished);
    // The dialog is a child of the card, so it may already have been deleted along with it.
    if (held) {
        held->deleteLater();
    }
    if (!self) {
        co_return;
    }
    // Cancel, Escape and closing the window all arrive here as a rejected result. Nothing is
    // written, but m_busy must be released or the card's buttons would stay dead.
    if (answer != QDialog::Accepted) {
        self->m_busy = false;
        co_return;
    }
    bool failed = false;
    try {
        std::shared_ptr<backend::ClientCore> core;
        if (backend::SupabaseClient* client = container->read(auth::supabaseProvider)) {
            core = client->core();
        }
        if (!core) {
            throw std::runtime_error("The backend is not initialised.");
        }
        Json values = Json::object();
        // Writes to the real column name; the alias used when loading a lead exists only in that
        // response.
        values[key.isLead ? "workflow_procurement_route" : "procurement_route"] =
            procurementRouteName(choice->route).toStdString();
        values["contractor_design"] = choice->contractorDesign;
        backend::TableQuery query(core, key.isLead ? kLeads : kTenders, backend::TableQuery::Kind::Table);
        // Selecting the id makes the backend return the rows it changed, which is what the check
        // below counts. An update that matches no row the user may change comes back as an empty
        // array and not as an error, so without the count it would pass for a success.
        query.update(std::move(values)).eq(QStringLiteral("id"), key.id).select(QStringLiteral("id"));
        const Json updated = co_await query.execute();
        if (!updated.is_array() || updated.size() != 1) {
            throw std::runtime_error("The route was not saved on exactly one row.");
        }
        if (self) {
            // Done after the write is confirmed, so that the reload reads the new route.
            container->invalidate(preconstructionRouteProvider(key));
            if (const auto reload = preconstructionDesignOpeners().reloadProjects) {
                reload(*container);
            }
        }
    } catch (const std::exception&) {
        failed = true;
    }
    if (!self) {
        co_return;
    }
    // Released before the message and on the failure path too, so the user can try again.
    self->m_busy = false;
    if (failed) {
        self->say(QStringLiteral("Could not save the route. Check your access and connection."));
    }
}

// Gets the project that belongs to the record, creating it through the backend if needed, then
// opens the health check there. The button stays blocked through m_busy until the opened page's
// task ends, not just until the page appears.
QCoro::Task<void> PreconstructionDesignCard::openHealthCheck() {
    if (m_busy || !m_row) {
        co_return;
    }
    m_busy = true;
    QPointer<PreconstructionDesignCard> self(this);
    ProviderContainer* container = &m_container;
    const PreconstructionRouteKey key = m_key;
    const QPointer<PageNavigator> navigator = m_navigator;
    // Worked out before the first wait, because show() may clear or replace m_row while the
    // backend answers.
    const int milestone = preconstructionHealthCheckMilestone(key.isLead, m_row->status);
    const PreconstructionDesignOpeners openers = preconstructionDesignOpeners();
    // The page around the card may draw it again while the backend answers: the screen that asked
    // is the card's window, which must still be shown.
    const QPointer<QWidget> screen(window());
    // A card that still exists answers for itself, so a hidden card counts as not shown even in a
    // visible window. The window is asked once the card has been deleted. The references point to
    // locals in the coroutine frame, which stay valid across the waits.
    const auto shown = [&self, &screen] {
        return self ? self->isVisible() : (screen && screen->isVisible());
    };
    bool failed = false;
    try {
        QString projectId;
        if (key.isLead) {
            std::shared_ptr<backend::ClientCore> core;
            if (backend::SupabaseClient* client = container->read(auth::supabaseProvider)) {
                core = client->core();
            }
            if (!core) {
                throw std::runtime_error("The backend is not initialised.");
            }
            Json arguments = Json::object();
            arguments["p_opportunity_id"] = key.id.toStdString();
            backend::TableQuery ensure(core, QStringLiteral("ensure_lead_health_workspace"),
                                       backend::TableQuery::Kind::Procedure);
            // For a procedure call the argument object is handed over through insert().
            ensure.insert(std::move(arguments));
            const Json result = co_await ensure.execute();
            // The answer is expected to be a bare JSON string. Anything that gives no text becomes
            // an empty id, which the check after both branches turns into a failure.
            projectId = json::text(result).value_or(QString());
        } else {
            if (!openers.ensurePlanningWorkspace) {
                throw std::runtime_error("No planning workspace opener.");
            }
            auto ensuring = openers.ensurePlanningWorkspace(*container, key.id);
            projectId = co_await std::move(ensuring);
        }
        if (projectId.isEmpty()) {
            throw std::runtime_error("The backend gave no project for the health check.");
        }
        if (openers.reloadProject && shown()) {
            openers.reloadProject(*container, projectId);
        }
        // The user has moved on: stop without opening a page over the new one and without a
        // message. m_busy is released here because this return skips the common release below.
        if (!shown()) {
            if (self) {
                self->m_busy = false;
            }
            co_return;
        }
        // Tested after the wait, since the navigator may have been destroyed in the meantime.
        if (!openers.healthCheck || !navigator) {
            throw std::runtime_error("No health check opener.");
        }
        auto opening = openers.healthCheck(*container, *navigator, projectId, milestone);
        co_await std::move(opening);
    } catch (const std::exception&) {
        failed = true;
    }
    if (self) {
        self->m_busy = false;
    }
    if (failed && shown()) {
        // With the card gone, the message is attached to its window; shown() has just established
        // that the one chosen exists and is visible.
        showCorvaneSnackBar(self ? static_cast<QWidget*>(self.data()) : screen.data(),
                            QStringLiteral("Could not open the health check. Please retry."),
                            std::chrono::seconds(4));
    }
}

// Follows the same path as openHealthCheck, for tenders: ensure the project, refresh it, stop
// quietly if the screen is gone, then open the workspace.
QCoro::Task<void> PreconstructionDesignCard::openDesignRegister() {
    if (m_busy || !m_row || m_key.isLead) {
        co_return;
    }
    m_busy = true;
    QPointer<PreconstructionDesignCard> self(this);
    ProviderContainer* container = &m_container;
    const QString tenderId = m_key.id;
    const QPointer<PageNavigator> navigator = m_navigator;
    const PreconstructionDesignOpeners openers = preconstructionDesignOpeners();
    // The page around the card may draw it again while the backend answers: the screen that asked
    // is the card's window, which must still be shown.
    const QPointer<QWidget> screen(window());
    const auto shown = [&self, &screen] {
        return self ? self->isVisible() : (screen && screen->isVisible());
    };
    bool failed = false;
    try {
        // Both callbacks are required before anything is sent, so a missing page opener does not
        // leave a workspace created for nothing.
        if (!openers.ensurePlanningWorkspace || !openers.designWorkspace) {
            throw std::runtime_error("No design workspace opener.");
        }
        auto ensuring = openers.ensurePlanningWorkspace(*container, tenderId);
        const QString projectId = co_await std::move(ensuring);
        if (openers.reloadProject && shown()) {
            openers.reloadProject(*container, projectId);
        }
        if (!shown()) {
            if (self) {
                self->m_busy = false;
            }
            co_return;
        }
        if (!navigator) {
            throw std::runtime_error("No navigator.");
        }
        // Opens the workspace for the project alone. The design steps and openTenderDesignRegister
        // pass the tender id as well.
        auto opening = openers.designWorkspace(*container, *navigator, projectId, std::nullopt, false, false);
        co_await std::move(opening);
    } catch (const std::exception&) {
        failed = true;
    }
    if (self) {
        self->m_busy = false;
    }
    if (failed && shown()) {
        showCorvaneSnackBar(self ? static_cast<QWidget*>(self.data()) : screen.data(),
                            QStringLiteral("Could not open the design workspace. Please retry."),
                            std::chrono::seconds(4));
    }
}

QWidget* createPreconstructionDesignCard(ProviderContainer& container, PageNavigator* navigator,
                                         const QString& recordId, bool isLead, QWidget* parent) {
    // Neither design steps nor compact mode: a managed tender gets the register button and the
    // hint, but no list of steps.
    return new PreconstructionDesignCard(container, navigator, recordId, isLead, false, false, parent);
}

// Opens the register for a tender without needing a card; the context widget stands for the screen
// that asked. A null or deleted context ends the call quietly after the first wait, and failures
// are reported only while the context is visible.
QCoro::Task<void> openTenderDesignRegister(QWidget* context, ProviderContainer& container,
                                           PageNavigator* navigator, QString tenderId) {
    QPointer<QWidget> caller(context);
    QPointer<PageNavigator> heldNavigator(navigator);
    ProviderContainer* held = &container;
    const PreconstructionDesignOpeners openers = preconstructionDesignOpeners();
    bool failed = false;
    try {
        if (!openers.ensurePlanningWorkspace || !openers.designWorkspace) {
            throw std::runtime_error("No design workspace opener.");
        }
        auto ensuring = openers.ensurePlanningWorkspace(*held, tenderId);
        const QString projectId = co_await std::move(ensuring);
        if (!caller) {
            co_return;
        }
        // Runs for a context that exists but is hidden, so the refreshed project is there when the
        // user returns; opening the page needs it visible.
        if (openers.reloadProject) {
            openers.reloadProject(*held, projectId);
        }
        if (!caller->isVisible()) {
            co_return;
        }
        if (!heldNavigator) {
            throw std::runtime_error("No navigator.");
        }
        auto opening = openers.designWorkspace(*held, *heldNavigator, projectId,
                                               std::optional<QString>(tenderId), true, false);
        co_await std::move(opening);
        // Tested again because the workspace may stay open for long, and the caller can be deleted
        // in that time.
        if (!caller) {
            co_return;
        }
        // Work in the register can change the tender's route and its design records, so both are
        // loaded again once the opener's task has ended.
        held->invalidate(preconstructionRouteProvider(PreconstructionRouteKey{tenderId, false}));
        held->invalidate(designRecordsProvider(projectId));
    } catch (const std::exception&) {
        failed = true;
    }
    if (failed && caller && caller->isVisible()) {
        showCorvaneSnackBar(
            caller.data(),
            QStringLiteral("Could not open this design step. Check access and connection, then retry."),
            std::chrono::seconds(4));
    }
}

} // namespace corvane::design
