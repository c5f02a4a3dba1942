/*
 * Builds the function a form sheet calls to save: it writes a pipeline entry, or a project with
 * its contract settings, then marks the project sources stale and closes the sheet. The project
 * path copies its values out of the controller before the first wait, because the sheet can be
 * deleted while the write runs. After that wait a guarded pointer tells whether the sheet still
 * exists, and a weak handle whether the container does. One attempts record is shared by the tries
 * of a saver, so a second try reuses the id and the inserted project of the first.
 */
#include "features/projects/presentation/project_form_saving.h"

#include "features/projects/presentation/project_form_values.h"
#include "features/projects/presentation/project_pipeline_saving.h"
#include "features/projects/presentation/project_save_errors.h"
#include "features/projects/presentation/project_workspace_resolution.h"

#include "core/async/timeout.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/auth/data/auth_providers.h"
#include "features/projects/data/project_contract_settings_store.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/domain/project_status.h"

#include <QUuid>

#include <stdexcept>

namespace corvane::projects {
namespace {

// Kept by the saver across the attempts of one form.
struct ProjectSaveAttempts {
    // The id a create sends, made on its first try, so a retried insert finds its earlier row.
    QString newProjectId;
    // The project once its insert is known to have landed: a retry edits it.
    std::optional<Project> created;
    std::shared_ptr<ProjectPipelineIds> pipeline = std::make_shared<ProjectPipelineIds>();
};

// What an edit and a new project take from the form alike (the name and site address differ).
template <typename ProjectWrite>
void takeProjectFormFields(ProjectWrite& write, const ProjectFormController& form, const ProjectFormSaveValues& values) {
    // Texts and dates come straight from the controller, untrimmed here, while the status and the
    // parsed numbers come from `values`.
    write.procurementRoute = form.procurementRoute();
    write.contractorDesign = form.contractorDesign();
    write.jobNumber = form.text(ProjectFormField::JobNumber);
    write.clientName = form.text(ProjectFormField::ClientName);
    write.clientContactName = form.text(ProjectFormField::ClientContactName);
    write.clientPhone = form.text(ProjectFormField::ClientPhone);
    write.clientEmail = form.text(ProjectFormField::ClientEmail);
    write.clientAddress = form.text(ProjectFormField::ClientAddress);
    write.status = values.status;
    write.projectStartDate = projectFormDateTime(form, ProjectFormDate::Start);
    write.proposedHandoverDate = projectFormDateTime(form, ProjectFormDate::Handover);
    write.defectsStartDate = projectFormDateTime(form, ProjectFormDate::DefectsStart);
    write.defectsEndDate = projectFormDateTime(form, ProjectFormDate::DefectsEnd);
    write.defectsInspectionDate = projectFormDateTime(form, ProjectFormDate::DefectsInspection);
    write.defectsLiabilityMonths = values.defectsLiabilityMonths;
    write.contractValue = values.contractValue;
    write.originalTenderSum = values.originalTenderSum;
    write.purchaseOrderValue = form.purchaseOrderValue();
    write.letterOfIntentValue = form.letterOfIntentValue();
    write.retentionPercentage = values.retentionPercentage;
    write.purchaseOrderReference = values.purchaseOrderReference;
}

ProjectChanges projectChangesOf(const ProjectFormController& form, const ProjectFormSaveValues& values) {
    ProjectChanges changes;
    takeProjectFormFields(changes, form, values);
    changes.projectName = form.text(ProjectFormField::Name);
    changes.siteAddress = form.text(ProjectFormField::SiteAddress);
    // Says outright that the period is to go when `values` holds no months: 12 months gives false,
    // none gives true.
    changes.clearDefectsPeriod = !values.defectsLiabilityMonths.has_value();
    return changes;
}

ProjectCreateRequest projectCreateRequestOf(const ProjectFormController& form,
                                            const ProjectFormSaveValues& values, const QString& id,
                                            const QString& workspaceId) {
    ProjectCreateRequest request;
    request.id = id;
    request.workspaceId = workspaceId;
    takeProjectFormFields(request, form, values);
    // Only a create trims the name and address: " Mill Lane " is sent as "Mill Lane", while an
    // edit sends the text as the controller holds it.
    request.projectName = form.text(ProjectFormField::Name).trimmed();
    request.siteAddress = form.text(ProjectFormField::SiteAddress).trimmed();
    return request;
}

// What one attempt writes, taken from the form before anything is awaited (the form may close
// while the write runs).
struct ProjectWriteOfForm {
    // Decides the kind of write: with a project here `changes` is used, without one `request` is.
    // Both are filled beforehand.
    std::optional<Project> existing;
    std::optional<QString> givenWorkspaceId;
    ProjectChanges changes;
    ProjectCreateRequest request;
    ProjectContractSettings contractSettings;
};

// Writes the project (insert, or update of the edited or already inserted one) and its contract
// settings; the id written.
QCoro::Task<QString> writeProjectOfForm(ProviderContainer& container, ProjectWriteOfForm write,
                                        std::shared_ptr<ProjectSaveAttempts> attempts,
                                        std::chrono::milliseconds writeLimit) {
    // The sheet's container can go while a write runs: then the rest is left undone.
    const std::weak_ptr<ProviderContainer*> life = container.life();
    // Shared ownership keeps the repository alive through the waits below even if the container
    // goes.
    const std::shared_ptr<ProjectsRepository> repository = container.read(projectsRepositoryProvider);
    QString projectId;
    if (write.existing) {
        auto updating = repository->updateProject(*write.existing, write.changes);
        co_await withTimeout(std::move(updating), writeLimit, QStringLiteral("Saving the project"));
        projectId = write.existing->id;
    } else {
        auto resolving = resolveProjectWorkspaceId(&container, write.givenWorkspaceId);
        const std::optional<QString> workspaceId = co_await std::move(resolving);
        // The empty id is never used: the caller tests the same handle before it reads the id, and
        // an expired handle stays expired.
        if (life.expired()) {
            co_return QString();
        }
        if (!workspaceId) {
            throw std::runtime_error("No active workspace found.");
        }
        // Made once per form. If the first insert reached the server but its answer was lost, the
        // next try finds the id set and sends the same one, so it cannot add a second row under a
        // new id.
        if (attempts->newProjectId.isEmpty()) {
            attempts->newProjectId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        }
        write.request.id = attempts->newProjectId;
        write.request.workspaceId = *workspaceId;
        auto creating = repository->createProject(write.request);
        const Project created =
            co_await withTimeout(std::move(creating), writeLimit, QStringLiteral("Saving the project"));
        // Noted before the settings are written. If that later write throws, the next try takes
        // this project as `existing` and updates it instead of inserting again.
        attempts->created = created;
        projectId = created.id;
    }
    // The container can no longer be read for a client, so the settings stay unwritten, though the
    // project itself is stored.
    if (life.expired()) {
        co_return QString(projectId);
    }
    backend::SupabaseClient* client = container.read(auth::supabaseProvider);
    auto storing = saveProjectContractSettings(*client, projectId, write.contractSettings);
    co_await std::move(storing);
    co_return QString(projectId);
}

QCoro::Task<void> saveProjectOfForm(ProviderContainer& container, QPointer<ProjectFormSheet> sheet,
                                    std::shared_ptr<ProjectSaveAttempts> attempts,
                                    std::chrono::milliseconds writeLimit) {
    if (!sheet) {
        co_return;
    }
    ProjectFormController& form = sheet->controller();
    // Both branches may change dates and the period, so they must run before the values are read
    // below. `ensureDefectsDefaults` recalculates by itself, hence one or the other.
    if (form.status() == ProjectStatus::DefectsPeriod) {
        form.ensureDefectsDefaults();
    } else {
        form.recalculateDefectsDates();
    }
    // Set before anything is awaited, so that the sheet refuses a further save, a reject and a
    // dismissal while the write runs.
    form.setSaving(true);
    const ProjectStatus chosen = form.status();
    const bool mobile = form.isMobile();
    QPointer<QWidget> host = sheet->parentWidget();

    const ProjectFormSaveValues values = projectFormSaveValues(form);
    ProjectWriteOfForm write;
    // An edit brings its own project. A create brings none on its first try, but after an insert
    // that landed the retry finds it in `attempts->created` and becomes an update.
    write.existing = form.options().project ? form.options().project : attempts->created;
    write.givenWorkspaceId = form.options().workspaceId;
    write.changes = projectChangesOf(form, values);
    // Id and workspace stay blank here: `writeProjectOfForm` fills them on the create path, once
    // the workspace is resolved.
    write.request = projectCreateRequestOf(form, values, QString(), QString());
    write.contractSettings = values.contractSettings;

    const std::weak_ptr<ProviderContainer*> life = container.life();
    std::exception_ptr failure;
    QString projectId;
    try {
        auto writing = writeProjectOfForm(container, std::move(write), attempts, writeLimit);
        projectId = co_await std::move(writing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (sheet) {
            // Unlocks the form for another try. On success the flag is left set, since `accept()`
            // does not pass through the sheet's guarded `reject()`.
            sheet->controller().setSaving(false);
            showCorvaneSnackBar(sheet, friendlyProjectSaveError(failure));
        }
        co_return;
    }
    if (life.expired()) {
        co_return;
    }
    container.invalidate(projectProvider(projectId));
    container.invalidate(projectsProvider);
    if (sheet) {
        sheet->accept();
    }
    // The message goes on the parent window because the sheet has just closed, and it uses the
    // status read before the wait.
    if (mobile && host) {
        showCorvaneSnackBar(host, projectAddedMobileText(chosen));
    }
}

} // namespace

QString projectAddedMobileText(ProjectStatus chosen) {
    const QString label = projectStatusLabel(chosen);
    if (chosen == ProjectStatus::Planned || chosen == ProjectStatus::Active ||
        chosen == ProjectStatus::DefectsPeriod) {
        return QStringLiteral("Project added as %1. It is now available on mobile and desktop.").arg(label);
    }
    return QStringLiteral("Project added to desktop as %1.").arg(label);
}

ProjectFormSaver projectFormSaver(ProviderContainer& container, std::chrono::milliseconds writeLimit) {
    auto attempts = std::make_shared<ProjectSaveAttempts>();
    // Not a coroutine itself: the sheet that holds this function may close before a save ends.
    return [&container, attempts, writeLimit](QPointer<ProjectFormSheet> sheet) -> QCoro::Task<void> {
        if (sheet && sheet->controller().isPipeline()) {
            return savePipelineProject(container, sheet, attempts->pipeline);
        }
        // The captures are copied into the parameters of a coroutine here, so the running save no
        // longer needs the closure. A lambda that was itself a coroutine would keep reading them
        // through it.
        return saveProjectOfForm(container, sheet, attempts, writeLimit);
    };
}

} // namespace corvane::projects
