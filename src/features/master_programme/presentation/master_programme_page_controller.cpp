/*
 * Holds the state behind the master programme page and runs its operations. Watches on the
 * providers copy leave and resource columns into members and emit changed(), on which the page
 * draws itself again; filters are applied when visibleRows() is asked, and its result is not
 * stored. The operations are coroutines that ask through replaceable dialogs. Those that alter
 * data then invalidate a provider, so the new data comes back through the watches. A wait can
 * outlast the controller or its page, which is why the coroutines keep a QPointer to the
 * controller.
 */
#include "features/master_programme/presentation/master_programme_page_controller.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "core/state/watch_with.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/calendar.h"
#include "core/time/clock.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/master_programme/data/master_programme_pdf_service.h"
#include "features/master_programme/data/master_programme_providers.h"
#include "features/team_sheet/data/resource_leave_storage.h"
#include "features/master_programme/presentation/add_resource_column_dialog.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/presentation/project_form_sheet.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/widgets/confirmation_dialog.h"

#include <stdexcept>

namespace corvane::master_programme {

namespace {

const char* const kNoWorkspace = "No company workspace selected.";

} // namespace

// The project form keeps the container's address for later calls, so the container must outlive
// the returned dialogs.
MasterProgrammePageController::Dialogs MasterProgrammePageController::standardDialogs(ProviderContainer& container) {
    Dialogs dialogs;
    ProviderContainer* shared = &container;
    dialogs.projectForm = [shared](QWidget* context, QString workspaceId) -> QCoro::Task<void> {
        projects::ProjectFormOptions options;
        options.workspaceId = workspaceId;
        co_await projects::showProjectFormSheet(context, *shared, options);
    };
    dialogs.columnName = [](QWidget* context) { return AddResourceColumnDialog::ask(context); };
    dialogs.confirmRemoval = [](QWidget* context, MasterProgrammeResourceColumn column) {
        ConfirmationDialogOptions options;
        options.objectName = QStringLiteral("removeResourceColumn");
        options.windowTitle = QStringLiteral("Remove ") + column.name + QStringLiteral("?");
        options.title = options.windowTitle;
        options.message = QStringLiteral("This removes the ") + column.name +
                          QStringLiteral(" column and its manual entries from this company’s Master Programme. "
                                         "Standard columns are unaffected.");
        options.confirmLabel = QStringLiteral("Remove column");
        return askForConfirmation(context, options);
    };
    dialogs.firstWeek = [](QWidget* context, QDate initial) {
        return pickDialogDate(context, initial, kTimelinePickerFirstDate, kTimelinePickerLastDate, kTimelinePickerHelpText);
    };
    dialogs.rowEdits = standardMasterProgrammeRowDialogs();
    addTeamEditorDialogs(dialogs);
    return dialogs;
}

// A base is initialised before the members, so firstWeek is read from `dialogs` before m_dialogs
// moves it away.
MasterProgrammePageController::MasterProgrammePageController(ProviderContainer& container, QWidget* page, Dialogs dialogs)
    : MasterProgrammeViewController(page, dialogs.firstWeek), m_container(container), m_page(page),
      m_dialogs(std::move(dialogs)) {
    watchRows(container, [this] { keepTeamFilterOffered(); });
    // Without a value, leave falls back to an empty list, so the rows still show without it.
    watchWith(m_watchers, container, team_sheet::companyResourceLeaveProvider,
              [this](const AsyncValue<QList<team_sheet::ResourceLeavePeriod>>& value) {
                  m_leave =
                      value.valueIfAny() ? *value.valueIfAny() : QList<team_sheet::ResourceLeavePeriod>();
                  emit changed();
              });
    watchMember(container);
    // Unlike leave, a state with neither a value nor an error changes nothing here, so the columns
    // last shown stay in place during a load. An error without a value clears them.
    watchWith(m_watchers, container, masterProgrammeResourceDataProvider,
              [this](const AsyncValue<MasterProgrammeResourceData>& value) {
                  if (const auto* data = value.valueIfAny()) {
                      m_resources = *data;
                  } else if (value.hasError()) {
                      m_resources = {};
                  }
                  emit changed();
              });
}

// The watches hold callbacks that capture this and write to its members; deleting them in the
// destructor's body puts their end ahead of the members' own.
MasterProgrammePageController::~MasterProgrammePageController() {
    delete m_watchers;
}

// Null until rows have loaded once. The pointer leads into m_lastRows, so it is for use at once
// and not for keeping across a change.
const QList<MasterProgrammeProjectRow>* MasterProgrammePageController::shownRows() const {
    return m_lastRows ? &*m_lastRows : nullptr;
}

// There may be no value yet, and the value may hold no member; both refuse editing. Otherwise one
// of three is enough: the Manager role, company admin or the programme permission.
bool MasterProgrammePageController::canEdit() const {
    const auto* member = m_member.valueIfAny();
    if (!member || !*member) {
        return false;
    }
    const permissions::WorkspaceMember& row = **member;
    return row.companyRole == permissions::CompanyRole::Manager || row.isCompanyAdmin() || row.canManageProgramme;
}

// Drawn from every loaded row and not from the visible ones, so choosing one person leaves the
// others on offer.
QList<ResourcePersonFilter> MasterProgrammePageController::teamFilters() const {
    return m_lastRows ? masterProgrammeTeamFilters(*m_lastRows) : QList<ResourcePersonFilter>();
}

QList<MasterProgrammeProjectRow> MasterProgrammePageController::visibleRows() const {
    if (!m_lastRows) {
        return {};
    }
    return visibleMasterProgrammeRows(*m_lastRows, m_searchText, m_filter, m_teamFilter);
}

// A person who is on no row any more has no entry in the team box, which would read All project
// team while the table stayed narrowed to them. Emits nothing itself.
void MasterProgrammePageController::keepTeamFilterOffered() {
    if (m_teamFilter && m_lastRows && !teamFilters().contains(*m_teamFilter)) {
        m_teamFilter.reset();
    }
}

void MasterProgrammePageController::setSearchText(const QString& text) {
    if (text != m_searchText) {
        m_searchText = text;
        emit changed();
    }
}

// Emits even when the filter is unchanged: a click on the button already chosen may have toggled
// it, and the next render() sets its mark again.
void MasterProgrammePageController::setFilter(MasterProgrammeFilter filter) {
    m_filter = filter;
    emit changed();
}

void MasterProgrammePageController::setTeamFilter(std::optional<ResourcePersonFilter> filter) {
    m_teamFilter = std::move(filter);
    emit changed();
}

void MasterProgrammePageController::report(const QString& text, std::chrono::milliseconds duration) {
    if (m_page) {
        showCorvaneSnackBar(m_page, text, duration);
    }
}

// The exception leaves through the task, so addResourceColumn() and saveResourceValue() await this
// inside their try blocks.
QCoro::Task<QString> MasterProgrammePageController::activeWorkspaceId() {
    const std::optional<workspaces::Workspace> workspace = co_await m_container.future(workspaces::activeWorkspaceProvider);
    if (!workspace) {
        throw std::runtime_error(kNoWorkspace);
    }
    co_return workspace->id;
}

QCoro::Task<void> MasterProgrammePageController::openProjectForm() {
    if (m_openingForm) {
        co_return;
    }
    if (!canAddProjects()) {
        report(QStringLiteral("Only company admins and managers can add projects."), std::chrono::seconds(4));
        co_return;
    }
    QPointer<MasterProgrammePageController> self(this);
    m_openingForm = true;
    emit changed();
    // A failure is kept and dealt with after the try block, so that the invalidation there runs
    // whether or not the form threw.
    std::exception_ptr failure;
    try {
        const std::optional<workspaces::Workspace> workspace = co_await m_container.future(workspaces::activeWorkspaceProvider);
        if (!self || !m_page) {
            co_return;
        }
        // Copied into the coroutine, so the function and what it captured outlast the controller
        // if that is deleted while the form is open. Without a workspace the form gets an empty
        // id; no exception is thrown for it here.
        auto form = m_dialogs.projectForm;
        const QString workspaceId = workspace ? workspace->id : QString();
        co_await form(m_page, workspaceId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    // Whatever the form did, both project sources read again.
    m_container.invalidate(projects::projectsProvider);
    m_container.invalidate(companyMasterProgrammeProvider);
    if (failure) {
        report(QStringLiteral("The project form could not open. ") + failureText(failure));
    }
    if (m_page) {
        m_openingForm = false;
        emit changed();
    }
}

void MasterProgrammePageController::refresh() {
    m_container.invalidate(companyMasterProgrammeProvider);
}

QCoro::Task<void> MasterProgrammePageController::previewMasterProgrammePdf() {
    if (m_buildingPdf) {
        co_return;
    }
    QPointer<MasterProgrammePageController> self(this);
    m_buildingPdf = true;
    emit changed();
    std::exception_ptr failure;
    try {
        const QList<MasterProgrammeProjectRow> all = co_await m_container.future(companyMasterProgrammeProvider);
        // Each wait can end after the page has closed, so this test is repeated before a member is
        // used again.
        if (!self || !m_page) {
            co_return;
        }
        // Search text and filters are applied as they stand once the rows arrive. The first week
        // is read only after the later waits, so a move of the weeks meanwhile still counts.
        const QList<MasterProgrammeProjectRow> visible = visibleMasterProgrammeRows(all, m_searchText, m_filter, m_teamFilter);
        const QList<team_sheet::ResourceLeavePeriod> leave =
            co_await m_container.future(team_sheet::companyResourceLeaveProvider);
        if (!self || !m_page) {
            co_return;
        }
        const MasterProgrammeResourceData resources = co_await m_container.future(masterProgrammeResourceDataProvider);
        if (!self || !m_page) {
            co_return;
        }
        QCoro::Task<void> loading = m_container.notifier(programme::programmeTitleDefaultsProvider).load();
        co_await loading;
        if (!self || !m_page) {
            co_return;
        }
        const programme::ProgrammeTitleDefaults defaults = m_container.read(programme::programmeTitleDefaultsProvider);
        QList<std::pair<QString, QString>> columns;
        QStringList columnNames;
        // One loop fills both lists, so the headings keep the order of the id and name pairs the
        // rows are built from.
        for (const MasterProgrammeResourceColumn& column : resources.columns) {
            columns.append({column.id, column.name});
            columnNames.append(column.name);
        }
        const QList<MasterProgrammePdfRow> pdfRows = masterProgrammePdfRows(visible, leave, columns, resources.values);
        const MasterProgrammePdfService service;
        QCoro::Task<QByteArray> previewing = service.previewMasterProgramme(defaults.companyLogoBytes(), defaults.companyName,
                                                                            columnNames, pdfRows, firstWeek());
        co_await previewing;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !m_page) {
        co_return;
    }
    if (failure) {
        report(QStringLiteral("Master Programme PDF could not open. ") + failureText(failure));
    }
    m_buildingPdf = false;
    emit changed();
}

QCoro::Task<void> MasterProgrammePageController::addResourceColumn() {
    QPointer<MasterProgrammePageController> self(this);
    auto ask = m_dialogs.columnName;
    const std::optional<QString> name = co_await ask(m_page);
    // A dismissed dialog and a name of blanks alone end without a message.
    if (!self || !m_page || !name || name->trimmed().isEmpty()) {
        co_return;
    }
    const QString trimmed = name->trimmed();
    std::exception_ptr failure;
    try {
        const QString workspaceId = co_await activeWorkspaceId();
        if (!self || !m_page) {
            co_return;
        }
        const MasterProgrammeResourceData data = co_await m_container.future(masterProgrammeResourceDataProvider);
        if (!self || !m_page) {
            co_return;
        }
        // The position is the count of columns just read, so with three of them the new one gets
        // 3.
        const int position = static_cast<int>(data.columns.size());
        const MasterProgrammeResourceRepository repository = m_container.read(masterProgrammeResourceRepositoryProvider);
        co_await repository.addColumn(trimmed, position, workspaceId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !m_page) {
        co_return;
    }
    if (failure) {
        report(QStringLiteral("The resource column could not be added. ") + failureText(failure));
        co_return;
    }
    // The columns are read again only after a successful write; the constructor's watch then takes
    // the new list and emits changed().
    m_container.invalidate(masterProgrammeResourceDataProvider);
    report(trimmed + QStringLiteral(" was added to this company programme."));
}

// `column` is taken by value because the signal or menu callback that supplied it has returned by
// the time the dialog is answered.
QCoro::Task<void> MasterProgrammePageController::removeResourceColumn(MasterProgrammeResourceColumn column) {
    QPointer<MasterProgrammePageController> self(this);
    auto confirm = m_dialogs.confirmRemoval;
    const bool yes = co_await confirm(m_page, column);
    if (!self || !m_page || !yes) {
        co_return;
    }
    std::exception_ptr failure;
    try {
        const MasterProgrammeResourceRepository repository = m_container.read(masterProgrammeResourceRepositoryProvider);
        co_await repository.removeColumn(column.id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !m_page) {
        co_return;
    }
    if (failure) {
        report(QStringLiteral("The resource column could not be removed. ") + failureText(failure));
        co_return;
    }
    m_container.invalidate(masterProgrammeResourceDataProvider);
    report(column.name + QStringLiteral(" was removed."));
}

// A failure is both reported on the page and thrown again, so whoever awaits the save learns of
// it. Success gives no message and only has the resource data read again.
QCoro::Task<void> MasterProgrammePageController::saveResourceValue(MasterProgrammeResourceColumn column,
                                                                   MasterProgrammeProjectRow row, QString value) {
    QPointer<MasterProgrammePageController> self(this);
    std::exception_ptr failure;
    try {
        const QString workspaceId = co_await activeWorkspaceId();
        const MasterProgrammeResourceRepository repository = m_container.read(masterProgrammeResourceRepositoryProvider);
        co_await repository.setValue(column.id, row.project().id, value, workspaceId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        if (self) {
            m_container.invalidate(masterProgrammeResourceDataProvider);
        }
        co_return;
    }
    if (self && m_page) {
        report(column.name + QStringLiteral(" could not be saved. ") + failureText(failure));
    }
    std::rethrow_exception(failure);
}

} // namespace corvane::master_programme
