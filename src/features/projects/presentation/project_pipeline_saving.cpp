/*
 * Saves a new project that starts in the pipeline: a lead, then for later stages a tender with its
 * planning project's details, then journal entries. savePipelineProject waits for the workspace
 * member, copies the form into a PipelineWrite and hands that to writePipeline, so the form is not
 * read while the writes run. The shared ProjectPipelineIds record which rows exist, and another
 * attempt with the same object continues from them. Waits can outlast the widgets: writePipeline
 * watches the container's life token, savePipelineProject watches the sheet.
 */
#include "features/projects/presentation/project_pipeline_saving.h"

#include "features/projects/presentation/project_form_values.h"

#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/preconstruction/data/preconstruction_repository.h"
#include "features/projects/data/project_contract_settings_store.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/domain/project_form_parsers.h"

#include <QDateTime>

namespace corvane::projects {
namespace {

using preconstruction::LeadActionJournalRequest;
using preconstruction::ManualLeadRequest;
using preconstruction::TenderFromLeadRequest;

// Text that parseMoney cannot read counts as 0, so the save goes on without an amount instead of
// stopping.
double pipelineMoney(const QString& text) {
    const std::optional<ProjectNumber> value = parseMoney(text);
    if (!value) {
        return 0;
    }
    return std::visit([](auto number) { return double(number); }, *value);
}

// Gives an empty string when the row is not an object, the key is absent or its value is null, so
// callers need no checks of their own before reading a reply.
QString pipelineIdText(const Json& row, const char* key) {
    if (!row.is_object() || !row.contains(key) || row[key].is_null()) {
        return QString();
    }
    // Strings are taken bare because dump() would keep the JSON quotes around them; a numeric id
    // such as 42 goes through dump() below and becomes "42".
    if (row[key].is_string()) {
        return QString::fromStdString(row[key].get<std::string>());
    }
    return QString::fromStdString(row[key].dump());
}

// Everything the writes take from the form, read before the first await.
struct PipelineWrite {
    // The exact text steers writePipeline: "Lead" skips the tender block, any other value enters
    // it, and "Tender Submitted" also marks the tender as submitted.
    QString stage;
    QString workspaceId;
    ManualLeadRequest lead;
    TenderFromLeadRequest tender;
    // This and the next fields up to the design flag reach the planning project through
    // ProjectChanges, apart from the tender request.
    QString jobNumber;
    QString clientAddress;
    std::optional<ProjectNumber> retentionPercentage;
    design::ProcurementRoute procurementRoute = design::ProcurementRoute::Unconfirmed;
    bool contractorDesign = false;
    // Stored with the planning project's contract settings, in a separate write after the project
    // update.
    Json setupDetails;
    // The remaining fields feed the journal entries; an unset date means that the user gave none.
    std::optional<DateTime> followUpDate;
    std::optional<DateTime> lastContactDate;
    QString nextAction;
    QString contactName;
};

// Runs without a wait, so all values come from the same state of the form. The lead is filled
// before the tender because the tender copies most of its fields from it.
PipelineWrite pipelineWriteOf(const ProjectFormController& form, const QString& memberId,
                              const QString& notes) {
    const auto trimmed = [&form](ProjectFormField field) {
        return form.text(field).trimmed();
    };
    PipelineWrite write;
    write.stage = form.options().creationStage.value_or(QString());
    write.workspaceId = form.options().workspaceId.value_or(QString()).trimmed();
    // Parsed once and used for both the lead's estimate and the tender's value, so the two cannot
    // differ.
    const double value = pipelineMoney(form.text(ProjectFormField::ContractValue));

    ManualLeadRequest& lead = write.lead;
    lead.clientName = trimmed(ProjectFormField::ClientName);
    lead.clientEmail = trimmed(ProjectFormField::ClientEmail);
    lead.contactName = trimmed(ProjectFormField::ClientContactName);
    lead.contactPhone = trimmed(ProjectFormField::ClientPhone);
    lead.nextAction = trimmed(ProjectFormField::NextAction);
    lead.estimatedValue = value;
    lead.expectedStartDate = projectFormDateTime(form, ProjectFormDate::Start);
    lead.expectedTenderDate = projectFormDateTime(form, ProjectFormDate::Tender);
    lead.address = trimmed(ProjectFormField::SiteAddress);
    lead.name = trimmed(ProjectFormField::Name);
    lead.notes = notes;
    lead.ownerMemberId = memberId;
    lead.projectType = trimmed(ProjectFormField::ProjectType);
    lead.region = trimmed(ProjectFormField::Region);
    lead.sector = trimmed(ProjectFormField::Sector);
    lead.workspaceId = write.workspaceId;
    lead.procurementRoute = form.procurementRoute();
    lead.contractorDesign = form.contractorDesign();

    TenderFromLeadRequest& tender = write.tender;
    // Copied from the lead rather than read from the form again, which keeps both records on the
    // same trimmed text.
    tender.clientName = lead.clientName;
    tender.clientEmail = lead.clientEmail;
    tender.contactName = lead.contactName;
    tender.contactPhone = lead.contactPhone;
    tender.tenderName = lead.name;
    tender.notes = notes;
    tender.projectType = lead.projectType;
    tender.proposedHandoverDate = projectFormDateTime(form, ProjectFormDate::Handover);
    tender.proposedStartDate = lead.expectedStartDate;
    tender.region = lead.region;
    // The form's single tender date serves twice: as the lead's expected tender date and as the
    // tender's return date.
    tender.tenderReturnDate = lead.expectedTenderDate;
    tender.siteAddress = lead.address;
    tender.tenderValue = value;
    tender.workspaceId = write.workspaceId;
    tender.sector = lead.sector;
    tender.reuseExisting = true;

    write.jobNumber = trimmed(ProjectFormField::JobNumber);
    write.clientAddress = trimmed(ProjectFormField::ClientAddress);
    write.retentionPercentage = projectFormSaveValues(form).retentionPercentage;
    write.procurementRoute = form.procurementRoute();
    write.contractorDesign = form.contractorDesign();
    write.setupDetails = projectFormSetupDetails(form);
    write.followUpDate = projectFormDateTime(form, ProjectFormDate::FollowUp);
    write.lastContactDate = projectFormDateTime(form, ProjectFormDate::LastContact);
    write.nextAction = lead.nextAction;
    write.contactName = lead.contactName;
    return write;
}

// The write is taken by value so the coroutine owns it across its waits. The ids are shared with
// the caller, so an id stored here survives an exception from a later step.
QCoro::Task<void> writePipeline(ProviderContainer& container, PipelineWrite write,
                                std::shared_ptr<ProjectPipelineIds> ids) {
    // The sheet's container can go while a write runs: then the rest is left undone.
    const std::weak_ptr<ProviderContainer*> life = container.life();
    // Read before the first wait and held as a shared pointer, so the tender and journal writes
    // need no further read from the container.
    const std::shared_ptr<preconstruction::PreconstructionRepository> records =
        container.read(preconstruction::preconstructionRepositoryProvider);
    // If an earlier attempt created the lead and then failed on the tender, leadId is already set
    // and this attempt goes straight to the tender.
    if (!ids->leadId) {
        auto creating = records->createManualLead(write.lead);
        const Json row = co_await std::move(creating);
        ids->leadId = pipelineIdText(row, "id");
    }
    const bool tendering = write.stage != QStringLiteral("Lead");
    if (tendering) {
        if (!ids->tenderId) {
            // The tender must point at its lead, whose id is known only once the step above has
            // run.
            write.tender.leadId = *ids->leadId;
            auto receiving = records->receiveTenderFromLead(write.tender);
            const Json row = co_await std::move(receiving);
            ids->tenderId = pipelineIdText(row, "id");
            const QString planning = pipelineIdText(row, "planning_project_id");
            // An absent planning id is stored as nullopt, which makes the project details step
            // below pass over this tender.
            ids->planningProjectId = planning.isEmpty() ? std::nullopt : std::optional<QString>(planning);
        }
        // The next steps read from the container, so they end here once it is gone; this return
        // also passes over the journal entries.
        if (life.expired()) {
            co_return;
        }
        if (ids->planningProjectId && !ids->planningProjectId->isEmpty()) {
            const std::shared_ptr<ProjectsRepository> projects = container.read(projectsRepositoryProvider);
            // The update takes the project as it now stands together with the changes, so it is
            // loaded first. No id marks this step as done, so a retry runs it again.
            auto reading = projects->getProject(*ids->planningProjectId);
            const Project planning = co_await std::move(reading);
            ProjectChanges changes;
            changes.jobNumber = write.jobNumber;
            changes.clientAddress = write.clientAddress;
            changes.retentionPercentage = write.retentionPercentage;
            changes.procurementRoute = write.procurementRoute;
            changes.contractorDesign = write.contractorDesign;
            auto updating = projects->updateProject(planning, changes);
            co_await std::move(updating);
            ProjectContractSettings settings;
            settings.projectSetupDetails = write.setupDetails;
            // Two more waits have passed since the last check, and the client comes from the
            // container.
            if (life.expired()) {
                co_return;
            }
            backend::SupabaseClient* client = container.read(auth::supabaseProvider);
            auto storing = saveProjectContractSettings(*client, *ids->planningProjectId, settings);
            co_await std::move(storing);
        }
        if (write.stage == QStringLiteral("Tender Submitted")) {
            Json values = Json::object();
            values["status"] = "submitted";
            values["progress"] = 1.0;
            auto submitting = records->updateTender(*ids->tenderId, values);
            co_await std::move(submitting);
        }
    }
    // Either one is enough: a next action of "Call client" without a date gives an entry with no
    // due date. It is marked as not contacted because it describes something still to be done.
    if (write.followUpDate || !write.nextAction.isEmpty()) {
        LeadActionJournalRequest entry;
        entry.contacted = false;
        entry.followUpDueAt = write.followUpDate;
        entry.leadId = *ids->leadId;
        entry.summary = write.nextAction;
        entry.workspaceId = write.workspaceId;
        entry.recordedAt = DateTime::fromQDateTime(QDateTime::currentDateTime());
        auto adding = records->addLeadActionJournalEntry(entry);
        co_await std::move(adding);
    }
    if (write.lastContactDate) {
        LeadActionJournalRequest entry;
        entry.contacted = true;
        entry.leadId = *ids->leadId;
        entry.summary = QStringLiteral("Client contact recorded during project setup.");
        entry.workspaceId = write.workspaceId;
        entry.contactName = write.contactName;
        // Dated with the day the user entered rather than the present moment, since this entry
        // records a past contact.
        entry.recordedAt = write.lastContactDate;
        auto adding = records->addLeadActionJournalEntry(entry);
        co_await std::move(adding);
    }
}

} // namespace

QCoro::Task<void> savePipelineProject(ProviderContainer& container, QPointer<ProjectFormSheet> sheet,
                                      std::shared_ptr<ProjectPipelineIds> ids) {
    auto reading = container.future(permissions::currentWorkspaceMemberProvider);
    std::optional<permissions::WorkspaceMember> member;
    // A member that fails to load is treated like having no member, and the check below ends the
    // save.
    try {
        member = co_await std::move(reading);
    } catch (...) {
        member.reset();
    }
    // The user may have closed the sheet during the wait, so its controller is fetched only after
    // this check.
    if (!sheet) {
        co_return;
    }
    ProjectFormController& form = sheet->controller();
    const QString notes = projectFormLeadNotes(form);
    const QString workspaceId = form.options().workspaceId.value_or(QString()).trimmed();
    // Stops before the saving mark is set, so there is nothing to undo on this way out.
    if (workspaceId.isEmpty() || !member) {
        co_return;
    }
    form.setSaving(true);
    PipelineWrite write = pipelineWriteOf(form, member->id, notes);
    // Copied out because the write is moved into writePipeline below, while the closing message
    // still needs the stage.
    const QString stage = write.stage;
    // Taken while the sheet exists: the closing message is shown on the parent, as the sheet
    // itself is closed by then.
    QPointer<QWidget> host = sheet->parentWidget();

    bool failed = false;
    try {
        auto writing = writePipeline(container, std::move(write), ids);
        co_await std::move(writing);
    } catch (...) {
        failed = true;
    }
    // Rows already written stay; with the sheet gone there is no form left to update or close.
    if (!sheet) {
        co_return;
    }
    // The sheet stays open with its entries, and the ids gathered so far remain in the shared
    // object for the next attempt.
    if (failed) {
        sheet->controller().setSaving(false);
        showCorvaneSnackBar(sheet, kPipelineRetryText);
        co_return;
    }
    sheet->controller().setSaving(false);
    sheet->accept();
    const QString closing =
        QStringLiteral("Project added to desktop as %1. Its lead and contact details have been retained.")
            .arg(stage);
    if (host) {
        showCorvaneSnackBar(host, closing);
    }
}

} // namespace corvane::projects
