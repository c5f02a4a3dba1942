/*
 * Adds, renames and deletes drawings as coroutines that wait first on the user, then on the
 * repository, and report in a snack bar. While they wait the page or the container may go, so each
 * takes a guarded pointer and a weak handle before its first wait and checks both afterwards.
 * Repository errors become text for the user rather than exceptions for the caller. After a change
 * the project's records provider is invalidated so that the list is read again.
 */
#include "features/actions/presentation/action_drawing_operations.h"

#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/domain/drawing_links.h"
#include "features/actions/presentation/action_drawing_picker.h"
#include "features/actions/presentation/rename_drawing_dialog.h"
#include "shared/widgets/confirmation_dialog.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace corvane::actions {

namespace {

// What the user reads for each kind of drawing.
struct DrawingWording {
    // The parts are joined without separators, so their leading and trailing spaces belong to the
    // text: "plan.png" and " added to Project drawings." make one sentence.
    QString added;        // after the file name
    QString uploadFailed; // before the reason
    QString renameFailed; // before the reason
    QString renameTitle;
    QString deleteTitle;
    QString usingRecord;  // after the count: " snag", " survey record"
    QString notInUse;     // after the reference when no record uses the drawing
    QString deleted;      // after the title
    QString deleteFailed; // before the reason
    QString unlinkFailed; // after the deleted text, before the reason
};

// The reference points to a static, so the coroutines below can keep it across their waits. A kind
// other than Snag gets the survey wording.
const DrawingWording& wordingFor(ActionDrawingKind kind) {
    static const DrawingWording snag{
        QStringLiteral(" added to Project drawings."),  QStringLiteral("Drawing upload failed: "),
        QStringLiteral("Drawing rename failed: "),      QStringLiteral("Rename plan drawing"),
        QStringLiteral("Delete project drawing?"),      QStringLiteral(" snag"),
        QStringLiteral(" from Project drawings."),      QStringLiteral(" deleted from Project drawings."),
        QStringLiteral("Drawing delete failed: "),      QStringLiteral(" Some snags still name it: "),
    };
    static const DrawingWording survey{
        QStringLiteral(" added to Site Survey drawings."), QStringLiteral("Survey drawing upload failed: "),
        QStringLiteral("Survey drawing rename failed: "),  QStringLiteral("Rename survey drawing"),
        QStringLiteral("Delete site survey drawing?"),     QStringLiteral(" survey record"),
        QStringLiteral(" from Site Survey drawings."),     QStringLiteral(" deleted from Site Survey."),
        QStringLiteral("Survey drawing delete failed: "),  QStringLiteral(" Some survey records still name it: "),
    };
    return kind == ActionDrawingKind::Snag ? snag : survey;
}

// The colour that marks the destructive answer.
const QString kDrawingDeleteColour = QStringLiteral("#E11D48");

const QString kUnknownDrawingFailure = QStringLiteral("Unknown error");

// The count picks the sentence: with the snag wording, 0 users ends in "from Project drawings.", 1
// in "unlinks it from 1 snag." and 3 in "unlinks it from 3 snags."
QString deleteQuestion(const DrawingWording& wording, const ProjectActionItem& drawing, qsizetype users) {
    if (users == 0) {
        return QStringLiteral("This removes ") + drawing.displayReference() + wording.notInUse;
    }
    return QStringLiteral("This removes ") + drawing.displayReference() + QStringLiteral(" and unlinks it from ") +
           QString::number(users) + wording.usingRecord + (users == 1 ? QString() : QStringLiteral("s")) + QLatin1Char('.');
}

// Waits hold the container's life, not the container: it may be gone when they end. Neither
// keeps the lock past the call.
std::shared_ptr<ProjectActionItemsRepository> drawingRepository(const std::weak_ptr<ProviderContainer*>& life) {
    // Null when the container has gone, which callers treat like a cancelled action. The shared
    // pointer returned keeps the repository itself alive through the following wait, whatever
    // happens to the container.
    const auto container = life.lock();
    return container ? (*container)->read(projectActionItemsRepositoryProvider) : nullptr;
}

void refetchProjectRecords(const std::weak_ptr<ProviderContainer*>& life, const QString& projectId) {
    // With the container gone there is no provider left to refresh, so this does nothing.
    if (const auto container = life.lock()) {
        (*container)->invalidate(projectActionItemsProvider(projectId));
    }
}

} // namespace

// Project and records are taken by value because a coroutine keeps its own copies of such
// parameters, while referenced objects could end during a wait. For that reason `container` is
// used only before the first wait.
QCoro::Task<std::optional<ProjectActionItem>> addActionDrawing(QWidget* context, ProviderContainer& container,
                                                               ActionDrawingKind kind, projects::Project project,
                                                               QList<ProjectActionItem> records) {
    QPointer<QWidget> shown(context);
    const DrawingWording& wording = wordingFor(kind);
    const std::weak_ptr<ProviderContainer*> life = container.life();
    std::optional<ProjectActionItem> created;
    QString fileName;
    std::optional<QString> failure;
    try {
        const std::optional<PickedActionDrawing> picked = co_await pickActionDrawingImageDataUrl();
        const std::shared_ptr<ProjectActionItemsRepository> repository = drawingRepository(life);
        // Nothing picked, a closed page or a lost container ends here without a message and before
        // anything is created.
        if (!picked || !shown || !repository) {
            co_return std::nullopt;
        }
        fileName = picked->name;
        const ProjectActionItem drawing = newActionDrawingRecord(kind, project.id, project.workspaceId, records, picked->name,
                                                                 picked->imageDataUrl, Clock::instance().now());
        created = co_await repository->create(drawing);
        refetchProjectRecords(life, project.id);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = kUnknownDrawingFailure;
    }
    // Success is announced too, with the picked file's name. A page closed during the save misses
    // the message, but the created record is still returned.
    if (shown) {
        showCorvaneSnackBar(shown, failure ? wording.uploadFailed + *failure : fileName + wording.added,
                            std::chrono::seconds(4));
    }
    if (failure) {
        co_return std::nullopt;
    }
    // `created` is set here: a path that skips its assignment has either returned or filled
    // `failure`.
    const ProjectActionItem result = *created;
    co_return result;
}

QCoro::Task<std::optional<ProjectActionItem>> renameActionDrawing(QWidget* context, ProviderContainer& container,
                                                                  ActionDrawingKind kind, projects::Project project,
                                                                  ProjectActionItem drawing) {
    QPointer<QWidget> shown(context);
    const DrawingWording& wording = wordingFor(kind);
    const std::weak_ptr<ProviderContainer*> life = container.life();
    const std::optional<QString> name = co_await askForDrawingName(context, wording.renameTitle, drawing.title);
    const std::shared_ptr<ProjectActionItemsRepository> repository = drawingRepository(life);
    // The comparison is exact, so a change of case alone is saved, while an unchanged or empty
    // name writes nothing.
    if (!name || name->isEmpty() || *name == drawing.title || !shown || !repository) {
        co_return std::nullopt;
    }
    ProjectActionItemChanges changes;
    changes.title = *name;
    changes.updatedAt = Clock::instance().now();
    const ProjectActionItem renamed = drawing.copyWith(changes);
    std::optional<ProjectActionItem> saved;
    std::optional<QString> failure;
    try {
        saved = co_await repository->update(renamed);
        refetchProjectRecords(life, project.id);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = kUnknownDrawingFailure;
    }
    // A successful rename shows no message; only a failure speaks, and only while the page exists.
    if (failure) {
        if (shown) {
            showCorvaneSnackBar(shown, wording.renameFailed + *failure, std::chrono::seconds(4));
        }
        co_return std::nullopt;
    }
    const ProjectActionItem result = *saved;
    co_return result;
}

QCoro::Task<bool> deleteActionDrawing(QWidget* context, ProviderContainer& container, ActionDrawingKind kind,
                                      projects::Project project, ProjectActionItem drawing,
                                      QList<ProjectActionItem> records) {
    QPointer<QWidget> shown(context);
    const DrawingWording& wording = wordingFor(kind);
    // Taken once, before the question, so the number the user confirms and the records unlinked
    // later come from the same list.
    const QList<ProjectActionItem> users = recordsUsingDrawing(records, drawing, kind);
    const std::weak_ptr<ProviderContainer*> life = container.life();

    ConfirmationDialogOptions options;
    options.objectName = QStringLiteral("deleteDrawing");
    options.title = wording.deleteTitle;
    options.message = deleteQuestion(wording, drawing, users.size());
    options.confirmLabel = QStringLiteral("Delete");
    options.confirmKind = QStringLiteral("text");
    options.confirmStyleSheet = QStringLiteral("color: ") + kDrawingDeleteColour + QLatin1Char(';');
    options.roomy = false;
    const bool yes = co_await askForConfirmation(context, options);
    const std::shared_ptr<ProjectActionItemsRepository> repository = drawingRepository(life);
    if (!yes || !shown || !repository) {
        co_return false;
    }

    // The drawing goes first and its records are unlinked only once that has landed: a delete
    // refused or made offline then leaves every record on its drawing and in its place. Once
    // confirmed the unlinking runs to its end even if the page closes.
    bool deleted = false;
    std::optional<QString> failure;
    try {
        co_await repository->deleteForProject(drawing.id, project.id);
        // Marks which half failed: an exception before this line is reported as a failed delete,
        // one after it as a failed unlink from a drawing already gone.
        deleted = true;
        // Records are updated one after another, and the first failure ends the loop, so those
        // after it are not written.
        for (const ProjectActionItem& user : users) {
            const ProjectActionItem unlinked = kind == ActionDrawingKind::Snag
                                                   ? snagWithoutDrawing(user, Clock::instance().now())
                                                   : siteSurveyWithoutDrawing(user, Clock::instance().now());
            co_await repository->update(unlinked);
        }
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = kUnknownDrawingFailure;
    }
    // Runs after a failure too, unlike in adding and renaming, because the delete and some of the
    // unlinks may already have landed.
    refetchProjectRecords(life, project.id);
    if (shown) {
        QString said;
        if (!deleted) {
            said = wording.deleteFailed + failure.value_or(kUnknownDrawingFailure);
        } else {
            // For a snag drawing titled Level 2 and the error "timeout" this reads "Level 2
            // deleted from Project drawings. Some snags still name it: timeout".
            said = drawing.title + wording.deleted;
            if (failure) {
                said += wording.unlinkFailed + *failure;
            }
        }
        showCorvaneSnackBar(shown, said, std::chrono::seconds(4));
    }
    // True once the drawing itself is gone, even when unlinking stopped early.
    co_return deleted;
}

} // namespace corvane::actions
