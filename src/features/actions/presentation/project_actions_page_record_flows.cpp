// The records page's ways of making and editing records: quick add from the command bar, the
// hand-off to the record editor and the company template import.

#include "features/actions/presentation/project_actions_page.h"

#include "core/async/resume_guard.h"
#include "core/input/photos/site_photo_picker.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/storage/form_draft.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/domain/daily_diary_record.h"
#include "features/actions/domain/desktop_new_records.h"
#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/record_references.h"
#include "features/actions/domain/record_sections.h"
#include "features/actions/presentation/action_edit_dialog.h"
#include "features/actions/presentation/company_template_import.h"
#include "features/actions/presentation/quick_capture_form.h"
#include "features/actions/presentation/quick_capture_wording.h"
#include "features/actions/presentation/record_editor_programme_tasks.h"
#include "features/actions/presentation/register_chrome.h"
#include "features/actions/presentation/removed_evidence_cleanup.h"
#include "features/checklist_templates/presentation/company_checklist_templates.h"

#include <QLineEdit>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace corvane::actions {

QCoro::Task<void> ProjectActionsPage::addQuickItem() {
    if (m_quickCategory == kDailyDiaryCategory) {
        co_await addDailyDiaryEntry();
        co_return;
    }
    const QString title = m_quickTitle.trimmed();
    if (m_quickSaving || !m_project.hasData() || !m_records.hasData()) {
        co_return;
    }
    if (title.isEmpty()) {
        // Nothing is added, and the user is told why and put where the title goes.
        if (ActionCommandBar* bar = findChild<ActionCommandBar*>()) {
            bar->quickCaptureForm()->titleField()->setFocus();
        }
        showCorvaneSnackBar(this, QStringLiteral("Enter a title first."), std::chrono::seconds(4));
        co_return;
    }
    ResumeGuard<ProjectActionsPage> alive(this);
    QPointer<PageNavigator> navigator = m_navigator;
    // Photo evidence without a photo is shown nowhere: the photo comes first, as in the diary.
    QStringList photos;
    if (m_quickCategory == u"Photo evidence") {
        photos = co_await pickSitePhotoDataUrls(this);
        if (!alive) {
            co_return;
        }
        if (photos.isEmpty()) {
            showCorvaneSnackBar(this, QStringLiteral("Choose a photo to save photo evidence."), std::chrono::seconds(4));
            co_return;
        }
        if (m_quickSaving || !m_project.hasData() || !m_records.hasData()) {
            co_return;
        }
    }
    // The container can go with the page while the record is written.
    const std::weak_ptr<ProviderContainer*> life = m_container.life();
    const std::shared_ptr<ProjectActionItemsRepository> repository =
        m_container.read(projectActionItemsRepositoryProvider);
    const projects::Project project = m_project.value();
    QuickAddDraft draft;
    draft.category = m_quickCategory;
    draft.title = title;
    draft.owner = m_quickOwner;
    draft.rag = m_quickRag;
    draft.dueDate = m_quickDueDate;
    setQuickSaving(true);

    bool failed = false;
    try {
        // Numbered over every record of the project: in Photo Evidence the page lists only the
        // photo log, and a number taken from it is one another record already shows.
        QList<ProjectActionItem> numbered = m_records.value();
        if (section().label == u"Photo Evidence") {
            auto reading = m_container.future(projectActionItemsProvider(project.id));
            numbered = co_await std::move(reading);
        }
        const QString reference = nextReference(numbered, draft.category);
        ProjectActionItem record = newQuickAddRecord(
            draft, NewRecordPlace{project.id, project.workspaceId}, reference, Clock::instance().now());
        record.photoUrls = photos;
        co_await repository->create(record);
        if (alive) {
            alive->tellWhereTheRecordWent(draft.category, reference);
        }
        if (alive) {
            m_quickTitle.clear();
            m_quickOwner.clear();
            // The next record is of the section's own type, as the label and button go on saying.
            const RecordSection& shown = section();
            m_quickCategory = shown.categories.size() == 1 ? shown.categories.front() : QStringLiteral("Action");
            m_quickRag = QStringLiteral("Amber");
            m_quickDueDate = quickDueDateFor(m_quickCategory, Clock::instance().now());
        }
        if (const std::shared_ptr<ProviderContainer*> held = life.lock()) {
            (**held).invalidate(projectActionItemsProvider(project.id));
        }
        if (draft.category == u"Early warning" && alive && navigator) {
            navigator->go(QStringLiteral("/projects/") + project.id + QStringLiteral("/delay-log"));
        }
    } catch (...) {
        failed = true;
    }
    if (!alive) {
        co_return;
    }
    if (failed) {
        showCorvaneSnackBar(this, QStringLiteral("This action could not be saved."), std::chrono::seconds(4));
    }
    setQuickSaving(false);
}

void ProjectActionsPage::tellWhereTheRecordWent(const QString& category, const QString& reference) {
    // Kinds no Site Notes tab lists are kept elsewhere: the user is told where (and, for a
    // variation, taken to the section that lists it).
    const QString shownIn = section().label;
    if (category == u"Photo evidence" && shownIn != u"Photo Evidence") {
        showCorvaneSnackBar(this, reference + QStringLiteral(" was saved to the Photo Log."), std::chrono::seconds(4));
    } else if (category == u"Weather") {
        showCorvaneSnackBar(this, reference + QStringLiteral(" was saved. Weather records are listed in the Delay Log."),
                            std::chrono::seconds(5));
    } else if (category == u"Variation" && shownIn != u"Variations") {
        selectSection(recordSectionForLabel(QStringLiteral("Variations")));
        showCorvaneSnackBar(this, reference + QStringLiteral(" was saved under Variations."), std::chrono::seconds(4));
    }
}

QCoro::Task<void> ProjectActionsPage::showEditDialog(ProjectActionItem item) {
    if (isDailyDiaryItem(item)) {
        co_await addDailyDiaryEntry(item);
        co_return;
    }
    if (!m_records.hasData()) {
        co_return;
    }
    ResumeGuard<ProjectActionsPage> alive(this);
    // The container can go with the page while the editor is open or the record is written.
    const std::weak_ptr<ProviderContainer*> life = m_container.life();
    const QString projectId = m_opening.projectId;
    const QList<ProjectActionItem> records = m_records.value();
    QList<programme::ProgrammeTask> tasks = co_await recordEditorProgrammeTasks(m_container, projectId);
    if (!alive) {
        co_return;
    }
    ActionEditInputs inputs;
    inputs.item = item;
    inputs.programmeTasks = std::move(tasks);
    inputs.drawings = siteSurveySelectableDrawingItems(records);
    inputs.dateFormat = QStringLiteral("dd/MM/yy");
    // pickDate stays unset: the editor then opens the page's date chooser (pickRecordDate) over
    // itself, so the chooser stacks above the modal editor.
    const std::optional<ActionEditResult> result = co_await showActionEditDialog(this, std::move(inputs));
    if (!result) {
        co_return;
    }
    if (result->deleteRequested) {
        FormDraftKeeper::discard(ActionEditDialog::draftKey(item));
        // What this edit uploaded was never saved on the record.
        const QStringList uploaded = result->uploadedEvidencePaths;
        if (alive) {
            co_await deleteItem(item);
        }
        const QPointer<QWidget> context(alive.data());
        co_await deleteRemovedEvidence(context, uploaded);
        co_return;
    }
    if (!result->item) {
        co_return;
    }
    // Saved even when the page has closed meanwhile: the edit is the user's, the list the source's.
    bool failed = false;
    try {
        std::shared_ptr<ProjectActionItemsRepository> repository;
        if (const std::shared_ptr<ProviderContainer*> held = life.lock()) {
            repository = (**held).read(projectActionItemsRepositoryProvider);
        }
        if (!repository) {
            throw std::runtime_error("The session has ended.");
        }
        const ProjectActionItem edited = *result->item;
        co_await repository->update(edited);
        // Saved or queued: the typing kept on the device has done its work.
        FormDraftKeeper::discard(ActionEditDialog::draftKey(item));
        if (const std::shared_ptr<ProviderContainer*> held = life.lock()) {
            (**held).invalidate(projectActionItemsProvider(projectId));
        }
    } catch (...) {
        failed = true;
    }
    if (failed) {
        if (alive) {
            showCorvaneSnackBar(this, QStringLiteral("The record could not be saved. Please try again."),
                                std::chrono::seconds(4));
        }
        // The record was not saved, so nothing lists what this edit uploaded.
        const QStringList uploaded = result->uploadedEvidencePaths;
        const QPointer<QWidget> context(alive.data());
        co_await deleteRemovedEvidence(context, uploaded);
        co_return;
    }
    const QStringList removedEvidence = result->removedEvidencePaths;
    const QPointer<QWidget> context(alive.data());
    co_await deleteRemovedEvidence(context, removedEvidence);
}

QCoro::Task<void> ProjectActionsPage::importTemplateEntries(QList<Json> entries) {
    if (!m_project.hasData()) {
        throw std::runtime_error("The project is not loaded yet.");
    }
    co_await importCompanyTemplateEntries(m_container, m_project.value(), std::move(entries));
}

QWidget* ProjectActionsPage::templatesControl(const projects::Project& project, const RecordSection& current,
                                              QList<Json> entries) {
    const QString sheet =
        project.workspaceId.value_or(QString()) + u'\n' + QStringLiteral("records:") + current.label;
    if (auto* kept = qobject_cast<checklist_templates::CompanyChecklistTemplates*>(m_templates.data());
        kept && m_templatesSheet == sheet) {
        kept->setEntries(std::move(entries));
        return kept;
    }
    const checklist_templates::ApplyChecklistItems apply = [this](QList<Json> chosen) {
        return importTemplateEntries(std::move(chosen));
    };
    m_templates = new checklist_templates::CompanyChecklistTemplates(
        m_container, project.workspaceId, QStringLiteral("records:") + current.label, std::move(entries),
        apply, false);
    m_templatesSheet = sheet;
    return m_templates;
}

} // namespace corvane::actions
