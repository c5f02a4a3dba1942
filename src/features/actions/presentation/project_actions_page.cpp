/*
 * Shows a project's site records and keeps them current while the user switches sections, filters,
 * adds and deletes. Two watched values feed it: the project first, then a record list whose source
 * depends on whether the photo section is in view. Each change updates the members and calls
 * render, which throws the whole shell away and builds a new one from them, so anything that must
 * survive a rebuild has to live in a member. Slow work runs in coroutines that must check that the
 * page still exists before touching it again.
 */
#include "features/actions/presentation/project_actions_page.h"

#include "core/async/resume_guard.h"
#include "core/async/tasks.h"
#include "core/backend/backend_error.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/state/watch_with.h"
#include "core/theme/corvane_theme.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/domain/action_pdf_card_rules.h"
#include "features/actions/domain/daily_diary_record.h"
#include "features/actions/domain/record_kinds.h"
#include "features/actions/presentation/action_form_theme.h"
#include "features/actions/presentation/action_register.h"
#include "features/actions/presentation/daily_diary_entry.h"
#include "features/actions/presentation/delete_project_records.h"
#include "features/actions/presentation/photo_evidence_gallery.h"
#include "features/actions/presentation/quick_capture_wording.h"
#include "features/actions/presentation/record_date_picker.h"
#include "features/actions/presentation/record_deletion.h"
#include "features/actions/presentation/register_chrome.h"
#include "features/projects/data/projects_providers.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/progress_ring.h"
#include "shared/widgets/scroll_place.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace corvane::actions {

namespace {

QWidget* actionsPageProgress() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("projectActionsProgress"));
    auto* layout = new QVBoxLayout(box);
    layout->addStretch(1);
    layout->addWidget(new ProgressRing, 0, Qt::AlignCenter);
    layout->addStretch(1);
    return box;
}

QPushButton* actionsTopBarButton(const QString& objectName, const QString& label, const QString& tooltip, bool enabled) {
    auto* button = new QPushButton(label);
    button->setObjectName(objectName);
    button->setToolTip(tooltip);
    button->setProperty("buttonKind", QStringLiteral("outlined"));
    button->setEnabled(enabled);
    return button;
}

// Counts records, not photos: a record with three URLs adds one, and a record whose URLs are all
// blank adds none. buildProjectBody compares the count with the photo limit.
int recordsWithPhotos(const QList<ProjectActionItem>& items) {
    int count = 0;
    for (const ProjectActionItem& item : items) {
        for (const QString& url : item.photoUrls) {
            if (!url.trimmed().isEmpty()) {
                ++count;
                break;
            }
        }
    }
    return count;
}

} // namespace

ProjectActionsPage::ProjectActionsPage(ProviderContainer& container, PageNavigator* navigator, ProjectActionsOpening opening,
                                       std::optional<projects::Project> project, QWidget* parent)
    : QWidget(parent), m_container(container), m_navigator(navigator), m_opening(std::move(opening)), m_givenProject(std::move(project)) {
    setObjectName(QStringLiteral("projectActionsPage"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_quickDueDate = quickDueDateFor(m_quickCategory, Clock::instance().now());
    if (m_opening.initialSection) {
        const RecordSection& opened = recordSectionForLabel(*m_opening.initialSection);
        m_selectedSection = opened.label;
        // A section with exactly one category settles what a quick item added there will be; with
        // several, the earlier choice stands.
        if (opened.categories.size() == 1) {
            m_quickCategory = opened.categories.front();
        }
    }
    // A project handed in by the caller is taken as it is and not watched. Otherwise the listener
    // calls watchRecords at each project value, because the records cannot be watched until the
    // project has loaded.
    if (m_givenProject) {
        m_project = AsyncValue<projects::Project>::data(*m_givenProject);
    } else {
        watchWith(this, m_container, projects::projectScreenProvider(m_opening.projectId),
                  [this](const AsyncValue<projects::Project>& value) {
                      m_project = value;
                      watchRecords();
                      render();
                  });
    }
    watchRecords();
    render();
}

ProjectActionsPage::~ProjectActionsPage() = default;

// Points the page at the record list the current section needs. It can be called after any change,
// since it does nothing while the project is not loaded or the source is the same as before.
void ProjectActionsPage::watchRecords() {
    if (!m_project.hasData()) {
        return;
    }
    const bool photos = section().label == u"Photo Evidence";
    // The limit is part of the key for photos only. All other sections share (false, 0), so moving
    // between "All" and "Daily Site Diary" keeps the watch and its records, while entering the
    // photo section or raising its limit starts a new one.
    const std::tuple<bool, int> source{photos, photos ? m_photoLimit : 0};
    if (m_watchedSource == source) {
        return;
    }
    m_watchedSource = source;
    delete m_recordsWatch;
    // takeRecords reads these three members to judge what is already on screen. Left over from the
    // former source, they would make the new source's first failure look like a failed refresh and
    // keep the wrong list.
    m_records = {};
    m_refreshFailure.clear();
    m_recordsFromDevice = false;
    auto onRecords = [this](const AsyncValue<QList<ProjectActionItem>>& value) {
        takeRecords(value);
        render();
    };
    if (photos) {
        // The limit and project id form the provider's key, so the watch, the read below and the
        // invalidate in retryRecords must build it from the same two values to reach the same
        // list.
        m_recordsWatch = watchWith(this, m_container, projectPhotoLogItemsProvider(std::make_tuple(m_photoLimit, m_opening.projectId)),
                                   onRecords, false);
    } else {
        m_recordsWatch = watchWith(this, m_container, projectActionItemsProvider(m_opening.projectId), onRecords, false);
    }
    // The first value arrives through the listener only after a change; read the current one now.
    if (photos) {
        takeRecords(m_container.read(projectPhotoLogItemsProvider(std::make_tuple(m_photoLimit, m_opening.projectId))));
    } else {
        takeRecords(m_container.read(projectActionItemsProvider(m_opening.projectId)));
    }
}

// Decides what a new value does to the list on screen and to the two notes above it. A failure
// over a shown list is handled first and returns; then a settled list sets the notes; last, the
// value itself is stored.
void ProjectActionsPage::takeRecords(const AsyncValue<QList<ProjectActionItem>>& value) {
    // A failed refresh (the backend gone, say) keeps the list shown, with what was saved on this
    // computer meanwhile laid over it, rather than trading the records for an error.
    if (value.hasError() && (m_records.hasData() || !m_refreshFailure.isEmpty())) {
        const QList<ProjectActionItem> shown = m_records.hasData() ? m_records.value() : QList<ProjectActionItem>();
        // The failure is kept as text and the list is wrapped as data again, so buildProjectBody
        // shows the records under a note. A first load that fails has no list to keep and goes on
        // to be stored as an error.
        m_refreshFailure = backend::userFacingFailureText(value.error());
        m_records = AsyncValue<QList<ProjectActionItem>>::data(heldRecordsWithQueuedWrites(m_container, m_opening.projectId, shown));
        return;
    }
    if (value.hasData() && !value.isReloading()) {
        // A list the repository gave from what this computer holds: after a list read here from the
        // backend it is that list held (said as before); opened with nothing shown, it is the copy.
        const bool photos = section().label == u"Photo Evidence";
        const std::optional<QString> heldBecause =
            m_container.read(projectActionItemsRepositoryProvider)->heldListReason(m_opening.projectId, photos);
        // Worked out before either flag changes, since it depends on both. If a backend list is
        // shown and a held one follows, this is true and the reason becomes the refresh note. If
        // the page opened on a held list, m_recordsFromDevice is set, so the next held list gives
        // false and the offline note stays.
        const bool backendListShown = (m_records.hasData() && !m_recordsFromDevice) || !m_refreshFailure.isEmpty();
        if (!heldBecause) {
            m_refreshFailure.clear();
            m_recordsFromDevice = false;
        } else if (backendListShown) {
            m_refreshFailure = *heldBecause;
        } else {
            m_recordsFromDevice = true;
        }
    }
    // A loading value with neither data nor error does not replace a list already held, so a
    // refetch does not blank the page. With nothing held it is stored, and the progress ring
    // shows.
    if (value.hasData() || value.hasError() || !m_records.hasData()) {
        m_records = value;
    }
}

// Invalidates the provider being watched; the fresh value then comes back through the listener set
// in watchRecords.
void ProjectActionsPage::retryRecords() {
    if (section().label == u"Photo Evidence") {
        m_container.invalidate(projectPhotoLogItemsProvider(std::make_tuple(m_photoLimit, m_opening.projectId)));
    } else {
        m_container.invalidate(projectActionItemsProvider(m_opening.projectId));
    }
}

// Expanded days and the category filter belong to the section being left and are reset, while the
// status filter carries over. watchRecords has to run before render, or the new section would be
// drawn with the former source's records.
void ProjectActionsPage::selectSection(const RecordSection& chosen) {
    m_selectedSection = chosen.label;
    m_expandedDays.clear();
    m_categoryFilter = QStringLiteral("All");
    if (chosen.categories.size() == 1) {
        m_quickCategory = chosen.categories.front();
    }
    watchRecords();
    render();
}

void ProjectActionsPage::setStatusFilter(const QString& filter) {
    m_statusFilter = filter;
    render();
}

void ProjectActionsPage::setCategoryFilter(const QString& filter) {
    m_categoryFilter = filter;
    render();
}

// Choosing the same category again returns early, which keeps a due date the user picked by hand.
// A different category replaces that date with its own default.
void ProjectActionsPage::chooseQuickCategory(const QString& category) {
    if (category.isEmpty() || category == m_quickCategory) {
        return;
    }
    m_quickCategory = category;
    m_quickDueDate = quickDueDateFor(category, Clock::instance().now());
    render();
}

void ProjectActionsPage::chooseQuickRag(const QString& rag) {
    if (rag.isEmpty() || rag == m_quickRag) {
        return;
    }
    m_quickRag = rag;
    render();
}

void ProjectActionsPage::setQuickSaving(bool saving) {
    m_quickSaving = saving;
    render();
}

// The page may be destroyed while the picker is open, so the guard is tested before any member is
// touched. Closing the picker without a date leaves the old one in place.
QCoro::Task<void> ProjectActionsPage::pickQuickDueDate() {
    ResumeGuard<ProjectActionsPage> alive(this);
    const QDate initial = m_quickDueDate.toLocal().date();
    const std::optional<QDate> chosen = co_await pickRecordDate(this, initial);
    if (!alive || !chosen) {
        co_return;
    }
    m_quickDueDate = DateTime::fromDate(*chosen);
    render();
}

// Hands the command bar a copy of the quick capture fields together with handlers that write back
// to the members. The bar is rebuilt at each render, so text missing from m_quickTitle and
// m_quickOwner would be lost with it.
QuickCaptureInputs ProjectActionsPage::quickCaptureInputs() {
    QuickCaptureInputs inputs;
    inputs.title = m_quickTitle;
    inputs.owner = m_quickOwner;
    inputs.category = m_quickCategory;
    inputs.rag = m_quickRag;
    inputs.dueDate = m_quickDueDate;
    inputs.saving = m_quickSaving;
    // Typing is kept without a rebuild, so the field keeps its focus and cursor.
    inputs.onTitleEdited = [this](const QString& text) { m_quickTitle = text; };
    inputs.onOwnerEdited = [this](const QString& text) { m_quickOwner = text; };
    inputs.onCategoryChosen = [this](const QString& category) { chooseQuickCategory(category); };
    inputs.onRagChosen = [this](const QString& rag) { chooseQuickRag(rag); };
    inputs.onPickDue = [this] { fireAndForget(pickQuickDueDate()); };
    inputs.onAdd = [this] { fireAndForget(addQuickItem()); };
    return inputs;
}

// The item and status are taken by value because the register row that supplied them may be
// rebuilt away while the update is under way.
QCoro::Task<void> ProjectActionsPage::changeStatus(ProjectActionItem item, QString status) {
    QPointer<ProjectActionsPage> alive(this);
    ProjectActionItemChanges changes;
    changes.status = status;
    // The closing time is filled in for "Closed" alone and comes from the shared clock; other
    // statuses pass an empty value.
    changes.closedAt = status == u"Closed" ? std::optional<DateTime>(Clock::instance().now()) : std::optional<DateTime>();
    const ProjectActionItem updated = item.copyWith(changes);
    // Whatever is needed after the wait is copied into locals first: the repository is held by a
    // shared pointer, the container is reached through its life token, and the project id is a
    // copy. Nothing after the wait reads a member.
    const std::shared_ptr<ProjectActionItemsRepository> repository = m_container.read(projectActionItemsRepositoryProvider);
    const std::weak_ptr<ProviderContainer*> life = m_container.life();
    const QString projectId = m_opening.projectId;
    co_await repository->update(updated);
    // The list belongs to its source, not the page: refresh it even when the page has closed, as
    // long as its container lives.
    if (const std::shared_ptr<ProviderContainer*> held = life.lock()) {
        (**held).invalidate(projectActionItemsProvider(projectId));
    }
    Q_UNUSED(alive);
}

// Needs both the project and the records loaded, and does nothing otherwise.
QCoro::Task<void> ProjectActionsPage::addDailyDiaryEntry(std::optional<ProjectActionItem> editing) {
    if (!m_project.hasData() || !m_records.hasData()) {
        co_return;
    }
    ResumeGuard<ProjectActionsPage> alive(this);
    const bool isNew = !editing;
    // The namespace is spelled out because the member has the same name and would be found first.
    // The typed quick title goes along, and it is cleared below only after a new entry was saved,
    // so cancelling or editing an existing entry leaves the text in the field.
    const bool saved = co_await actions::addDailyDiaryEntry(this, m_container, m_project.value(), m_records.value(), std::move(editing),
                                                            m_quickTitle);
    if (alive && saved && isNew) {
        m_quickTitle.clear();
        render();
    }
}

QCoro::Task<void> ProjectActionsPage::deleteItem(ProjectActionItem item) {
    if (!m_records.hasData()) {
        co_return;
    }
    // No guard is needed, because nothing on the page is touched after the wait.
    co_await deleteActionItem(this, m_container, m_opening.projectId, std::move(item), m_records.value());
}

// The key is kept in a member so the choice survives rebuilds; an empty key clears it.
void ProjectActionsPage::openSnagList(std::optional<QString> key) {
    m_selectedSnagListKey = std::move(key);
    render();
}

void ProjectActionsPage::openSiteSurveyReport(std::optional<QString> key) {
    m_selectedSiteSurveyReportKey = std::move(key);
    render();
}

QCoro::Task<void> ProjectActionsPage::deleteSnagList(QString title, QList<ProjectActionItem> records) {
    ResumeGuard<ProjectActionsPage> alive(this);
    // The records and title are moved into the call and cannot be used afterwards.
    const bool deleted = co_await confirmDeleteProjectRecords(this, m_container, m_opening.projectId, std::move(records), std::move(title));
    if (alive && deleted) {
        // The selected key would otherwise still name a list whose records have just been deleted.
        // Declining the confirmation leaves the selection as it was.
        openSnagList(std::nullopt);
    }
}

// Works as deleteSnagList does, with "report" as the wording for the confirmation and the survey
// report key as the selection to clear.
QCoro::Task<void> ProjectActionsPage::deleteSiteSurveyReport(QString title, QList<ProjectActionItem> records) {
    ResumeGuard<ProjectActionsPage> alive(this);
    const bool deleted = co_await confirmDeleteProjectRecords(this, m_container, m_opening.projectId, std::move(records), std::move(title),
                                                              QStringLiteral("report"));
    if (alive && deleted) {
        openSiteSurveyReport(std::nullopt);
    }
}

// Replaces the whole shell with one built from the current members. The order matters: the scroll
// place is read from the old shell before it is detached, and put back once the new shell is in
// the layout.
void ProjectActionsPage::render() {
    // A fetch while a status list or menu is open waits for it to close instead of closing it.
    if (deferWhilePopupOpen(this, [this] { render(); })) {
        return;
    }
    // On the first render there is no shell, the cast gives null, and the scroll place stays at
    // its default.
    const auto* shown = qobject_cast<DesktopPortalShell*>(m_shell);
    const ScrollPlace place = shown ? scrollPlaceOf(shown->scrollArea()) : ScrollPlace{};
    if (m_shell) {
        // Hidden on purpose first: a shell laid out only just now still has the layout's deferred
        // show coming, which would open it, parentless, as a window of its own.
        m_shell->hide();
        m_shell->setParent(nullptr);
        // Deletion is deferred because render often runs inside a signal from a widget in this
        // very shell, such as a section tab, and deleting it at once would destroy the sender
        // during its own call.
        m_shell->deleteLater();
    }
    DesktopPortalShell::Options options;
    options.projectId = m_opening.projectId;
    options.compactHeader = true;
    options.showBackButton = true;
    options.homeRoute = QStringLiteral("/dashboard");
    options.actionsWidthFactor = 0.48;
    options.actionsBreakpoint = 980;
    options.scrollable = true;

    if (!m_project.hasData()) {
        options.title = QStringLiteral("Project Records");
        options.currentRoute = QStringLiteral("/dashboard");
        // Without a project there is either an error or a load still going on, and each gets its
        // own subtitle and body. Neither branch builds top bar buttons, since those depend on the
        // section's frame.
        if (m_project.hasError()) {
            options.subtitle = QStringLiteral("This project could not be loaded.");
            auto* text = new QLabel(QStringLiteral("Unable to open this project. Please go back to the dashboard and reopen it."));
            text->setObjectName(QStringLiteral("projectActionsProjectError"));
            text->setWordWrap(true);
            options.child = new PortalPanel(text, QMargins(18, 18, 18, 18));
        } else {
            options.subtitle = QStringLiteral("Loading project notes and actions.");
            options.child = actionsPageProgress();
        }
    } else {
        const projects::Project& project = m_project.value();
        const ProjectActionsFrame frame = projectActionsFrame(m_opening, project.projectName, section());
        options.title = frame.title;
        options.subtitle = frame.subtitle;
        options.currentRoute = frame.currentRoute;
        options.projectName = project.projectName;
        options.backRoute = m_opening.backRoute;
        options.backTooltip = frame.backLabel;
        options.onBack = m_opening.onBack;
        options.actions = buildActions(project, frame);
        options.child = buildProjectBody(project);
    }
    auto* shell = new DesktopPortalShell(m_container, m_navigator.data(), std::move(options), this);
    m_shell = shell;
    m_layout->addWidget(m_shell);
    restoreScrollPlace(shell->scrollArea(), place);
}

// The set of buttons depends on the section. Snag List and Site Survey get the return button and
// CSV; Photo Evidence adds the date range PDF between them; the remaining sections have PDF,
// collated diary and the two client links there. Export and link buttons stay disabled until the
// records are loaded.
QList<QWidget*> ProjectActionsPage::buildActions(const projects::Project&, const ProjectActionsFrame& frame) {
    const RecordSection& current = section();
    const bool loaded = m_records.hasData();
    QList<QWidget*> actions;

    auto* back = actionsTopBarButton(QStringLiteral("projectActionsReturn"), frame.returnLabel, frame.returnTooltip, true);
    // The route is copied into the handler because the frame is a local of render and is gone by
    // the time of a click. A back action set by the opener takes precedence over the route.
    connect(back, &QPushButton::clicked, this, [this, route = frame.returnRoute] {
        if (m_opening.onBack) {
            m_opening.onBack();
        } else if (m_navigator) {
            m_navigator->go(route);
        }
    });
    actions.append(back);

    const bool snags = current.label == u"Snag List";
    const bool survey = current.label == u"Site Survey";
    const bool photos = current.label == u"Photo Evidence";
    if (!snags && !survey) {
        QString label = QStringLiteral("PDF");
        QString tooltip = QStringLiteral("Download the action register as a branded PDF report.");
        // This is the handler for the general case; the branches below swap the label, tooltip and
        // handler together, so the button's text and its effect stay matched.
        std::function<void()> exportNow = [this] { fireAndForget(exportSectionPdf()); };
        if (photos) {
            label = QStringLiteral("Date range PDF");
            tooltip = QStringLiteral("Choose an inclusive date range and create one collated Photo Log PDF.");
            exportNow = [this] { fireAndForget(exportPhotoLogDateRange()); };
        } else if (current.label == u"Daily Site Diary") {
            label = QStringLiteral("Collated diary");
            tooltip = QStringLiteral("Choose an inclusive date range and create one collated Daily Site Diary PDF, split into dated diary records.");
            exportNow = [this] { fireAndForget(exportDailyDiaryDateRange()); };
        }
        // While m_busy is set, the button reads "Creating..." and is disabled, so it cannot start
        // a second export.
        auto* pdf = actionsTopBarButton(QStringLiteral("projectActionsPdf"), m_busy ? QStringLiteral("Creating...") : label, tooltip,
                                        loaded && !m_busy);
        connect(pdf, &QPushButton::clicked, this, std::move(exportNow));
        actions.append(pdf);
    }
    if (!snags && !survey && !photos) {
        auto* diary = actionsTopBarButton(QStringLiteral("projectActionsCollatedDiary"), QStringLiteral("Collated diary"),
                                          QStringLiteral("Choose an inclusive date range and create one collated Daily Site Diary PDF without photos."),
                                          loaded);
        connect(diary, &QPushButton::clicked, this, [this] { fireAndForget(exportDailyDiaryDateRange()); });
        // Only the whole register offers it; elsewhere it is drawn as nothing and takes no input,
        // keeping its place (styled as shown) so the buttons before it keep theirs.
        if (current.label != u"All") {
            diary->setEnabled(false);
            diary->setAccessibleName(QString());
            auto* nothing = new QGraphicsOpacityEffect(diary);
            nothing->setOpacity(0.0);
            diary->setGraphicsEffect(nothing);
        }
        actions.append(diary);
    }
    if (!snags && !survey && !photos) {
        auto* rfi = actionsTopBarButton(QStringLiteral("projectActionsRfiLink"), QStringLiteral("RFI link"),
                                        QStringLiteral("Copy a client-only review link for open RFIs."), loaded);
        connect(rfi, &QPushButton::clicked, this, [this] { fireAndForget(copyClientReviewLink(QStringLiteral("RFIs"))); });
        auto* action = actionsTopBarButton(QStringLiteral("projectActionsActionLink"), QStringLiteral("Action link"),
                                           QStringLiteral("Copy a client-only review link for open actions."), loaded);
        connect(action, &QPushButton::clicked, this, [this] { fireAndForget(copyClientReviewLink(QStringLiteral("Actions"))); });
        actions.append(rfi);
        actions.append(action);
    }
    auto* csv = actionsTopBarButton(QStringLiteral("projectActionsCsv"), QStringLiteral("CSV"),
                                    QStringLiteral("Download a spreadsheet-ready CSV action register."), loaded);
    // The label is copied, so the export uses the section this button was built for.
    connect(csv, &QPushButton::clicked, this, [this, label = current.label] { fireAndForget(exportCsv(label)); });
    actions.append(csv);
    return actions;
}

// Picks the error, progress or records view, and builds the records view from top to bottom: a
// note on stale data, the templates control, then the section's own content.
QWidget* ProjectActionsPage::buildProjectBody(const projects::Project& project) {
    // Taking the value also clears it, and it is set again only where tabs are built. Going from
    // "All" to "Daily Site Diary" gives "All" as the previous tab, but a photo, error or progress
    // view in between leaves it empty, so the tabs do not animate from a selection no longer on
    // screen.
    const QString tabsShownBefore = std::exchange(m_tabsShownFor, QString());
    // takeRecords turns a failed refresh over a shown list into data, so an error that reaches
    // this point means there was no list to keep.
    if (m_records.hasError()) {
        return new ActionsError(QStringLiteral("Site Notes could not be loaded."), backend::userFacingFailureText(m_records.error()),
                                [this] { retryRecords(); });
    }
    if (!m_records.hasData()) {
        return actionsPageProgress();
    }
    const QList<ProjectActionItem>& records = m_records.value();
    const RecordSection& current = section();
    // Read once and passed to both the filter and the metrics, so the two agree even if midnight
    // passes during the build.
    const QDate today = Clock::instance().today();

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("projectActionsBody"));
    CorvaneTheme::apply(body, actionFormTheme(this));
    // The portal's ground has a glow under the header: a flat fill here would cut a band of it.
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // At most one note is shown, and the refresh failure comes first when both states are set.
    if (!m_refreshFailure.isEmpty()) {
        auto* held = new QLabel(QStringLiteral("Showing the records loaded earlier. ") + m_refreshFailure,
                                body);
        held->setObjectName(QStringLiteral("projectActionsHeldNote"));
        held->setWordWrap(true);
        held->setStyleSheet(QStringLiteral("QLabel { background: #92400E; color: #FFFFFF; border-radius: 8px; padding: 8px 12px; }"));
        column->addWidget(held);
    } else if (m_recordsFromDevice) {
        auto* copy = new QLabel(QStringLiteral("Offline copy: these records as last loaded on this computer, with the "
                                               "updates saved here since."),
                                body);
        copy->setObjectName(QStringLiteral("projectActionsDeviceCopyNote"));
        copy->setWordWrap(true);
        copy->setStyleSheet(QStringLiteral("QLabel { background: #92400E; color: #FFFFFF; border-radius: 8px; padding: 8px 12px; }"));
        column->addWidget(copy);
    }

    // These entries cover the whole section, before the status and category filters, so filtering
    // the register does not change what the templates control receives.
    const QList<ProjectActionItem> sectionItems = itemsForSection(records, current);
    QList<Json> entries;
    for (const ProjectActionItem& item : sectionItems) {
        entries.append(Json{{"key", item.id.toStdString()}, {"title", item.title.toStdString()}, {"category", item.category.toStdString()}});
    }
    column->addWidget(templatesControl(project, current, std::move(entries)));

    const QList<ProjectActionItem> filtered = filteredItems(records, current, m_statusFilter, m_categoryFilter, today);
    // Snag lists and surveys have their own overview, which takes the full records as well as the
    // filtered ones. They return here, without the command bar, tabs or register.
    if (current.label == u"Snag List" || current.label == u"Site Survey") {
        column->addWidget(buildSectionOverview(project, records, filtered));
        column->addStretch(1);
        return body;
    }

    // The metrics are counted over the site notes register and not over the current tab or
    // filters, so they stay the same while the user moves between those tabs.
    const ActionMetrics metrics = ActionMetrics::fromItems(itemsForSection(records, siteNotesRegister()), today);
    column->addWidget(new ActionCommandBar(project.projectName, metrics, current.label, quickCaptureInputs(), body));
    if (current.label == u"Photo Evidence") {
        std::function<void()> loadMore;
        // A full batch suggests there may be more to fetch. With a limit of 200, 200 records with
        // photos offer the button, while 137 leave loadMore empty.
        if (recordsWithPhotos(records) >= m_photoLimit) {
            loadMore = [this] {
                m_photoLimit += 200;
                // The raised limit changes the source key, so this drops the shown records and
                // watches the longer list; render must come after it to draw that new state.
                watchRecords();
                render();
            };
        }
        column->addWidget(new PhotoEvidenceGallery(
            filtered, [this](const QDate& date, const QList<ProjectActionItem>& day) { fireAndForget(exportGalleryDay(date, day)); },
            std::move(loadMore), body));
    } else {
        // The tabs are built again for every state; they animate from the selection shown last.
        const QString previousTabs = tabsShownBefore;
        m_tabsShownFor = current.label;
        column->addWidget(new RecordSectionTabs(siteNotesRecordSections(), current, records,
                                                [this](const RecordSection& chosen) { selectSection(chosen); }, body, previousTabs));
        column->addWidget(buildRegister(filtered));
    }
    column->addStretch(1);
    return body;
}

// Gathers the filter, the expanded days and the row actions for a new register. The handlers start
// coroutines that take the item by value, so the references they receive need not outlive the
// click.
QWidget* ProjectActionsPage::buildRegister(const QList<ProjectActionItem>& filtered) {
    ActionRegisterInputs inputs;
    inputs.statusFilter = m_statusFilter;
    inputs.money = [](double amount) { return actionPdfMoneyText(amount); };
    inputs.onStatusFilter = [this](const QString& filter) { setStatusFilter(filter); };
    inputs.onEdit = [this](const ProjectActionItem& item) { fireAndForget(showEditDialog(item)); };
    inputs.onDelete = [this](const ProjectActionItem& item) { fireAndForget(deleteItem(item)); };
    inputs.onStatusChanged = [this](const ProjectActionItem& item, const QString& status) { fireAndForget(changeStatus(item, status)); };
    inputs.onExportDay = [this](const QDate& date, const QList<ProjectActionItem>& day) { fireAndForget(exportRegisterDay(date, day)); };
    // The register is rebuilt at each render, so the days left open are handed in from the page,
    // and the toggle handler is there to report changes back.
    inputs.expandedDays = m_expandedDays;
    inputs.onDayToggled = dayToggleRecorder();
    return new ActionRegister(filtered, section(), std::move(inputs));
}

} // namespace corvane::actions
