#include "features/actions/presentation/daily_diary_entry.h"

#include "core/state/provider_container.h"
#include "core/storage/form_draft.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/domain/daily_diary_record.h"
#include "features/actions/domain/record_references.h"
#include "features/actions/presentation/daily_diary_dialog.h"
#include "features/projects/domain/project_team_display.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>

namespace corvane::actions {

namespace {

// The site manager, else the project manager; placeholders such as "TBC" count as no one.
std::optional<QString> diaryOwnerFor(const projects::Project& project) {
    if (const std::optional<QString> site = projects::externalProjectTeamNullable(project.siteManagerName)) {
        return site;
    }
    return projects::externalProjectTeamNullable(project.projectManagerName);
}

} // namespace

QCoro::Task<bool> addDailyDiaryEntry(QWidget* page, ProviderContainer& container, projects::Project project,
                                     QList<ProjectActionItem> items, std::optional<ProjectActionItem> editing,
                                     QString quickTitle) {
    QPointer<QWidget> mounted(page);
    // The container can go (a sign-out) while the dialog is open or the record is written.
    const std::weak_ptr<ProviderContainer*> life = container.life();
    const DailyDiaryDraft start = dailyDiaryDraftFor(editing, quickTitle, Clock::instance().now());
    const bool isEdit = editing.has_value();
    // What is typed is kept on the device per record (or per project for a new entry) until saved.
    const QString typingKey = QStringLiteral("site-diary:") + (editing ? editing->id : QStringLiteral("new:") + project.id);
    const std::optional<DailyDiaryDraft> draft = co_await showDailyDiaryDialog(page, start, isEdit, typingKey);
    if (!draft || !mounted) {
        co_return false;
    }
    if (!dailyDiaryDraftHasContent(*draft)) {
        showCorvaneSnackBar(mounted, QStringLiteral("Answer at least one prompt or add evidence."), std::chrono::seconds(4));
        co_return false;
    }
    const DateTime now = Clock::instance().now();
    std::shared_ptr<ProjectActionItemsRepository> repository;
    if (const std::shared_ptr<ProviderContainer*> held = life.lock()) {
        repository = (**held).read(projectActionItemsRepositoryProvider);
    }
    if (!repository) {
        co_return false;
    }
    bool failed = false;
    try {
        if (editing) {
            const ProjectActionItem edited = editedDailyDiaryRecord(*editing, *draft, now);
            co_await repository->update(edited);
        } else {
            DailyDiaryRecordPlace place;
            place.projectId = project.id;
            place.workspaceId = project.workspaceId;
            // Numbered over every record of the project, not the list the page shows (the photo
            // log holds only records with photos).
            QList<ProjectActionItem> numbered = items;
            if (const std::shared_ptr<ProviderContainer*> held = life.lock()) {
                auto reading = (**held).future(projectActionItemsProvider(project.id));
                numbered = co_await std::move(reading);
            }
            place.reference = nextReference(numbered, kDailyDiaryCategory);
            place.ownerName = diaryOwnerFor(project);
            const ProjectActionItem created = newDailyDiaryRecord(*draft, place, now);
            co_await repository->create(created);
        }
    } catch (...) {
        failed = true;
    }
    if (failed) {
        // The dialog has closed already; without this the answers would be gone unannounced.
        if (mounted) {
            showCorvaneSnackBar(mounted, QStringLiteral("The record could not be saved. Please try again."), std::chrono::seconds(4));
        }
        co_return false;
    }
    FormDraftKeeper::discard(typingKey);
    if (const std::shared_ptr<ProviderContainer*> held = life.lock()) {
        (**held).invalidate(projectActionItemsProvider(project.id));
    }
    co_return true;
}

} // namespace corvane::actions
