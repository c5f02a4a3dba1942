/*
 * Opens a bottom sheet for one project and carries out what is chosen there: a new status, a
 * verbal sign-off or deletion. The tiles and the delete row write nothing themselves; they finish
 * the sheet with a QVariant, a number for a status or a word for deletion, and the coroutine that
 * opened the sheet resumes and acts on it. The verbal sign-off works the other way round, running
 * its dialog over the open sheet and then finishing it with an empty answer. Widgets may die
 * during any wait, so they are held through QPointer and tested again before use.
 */
#include "features/mobile/presentation/hub/mobile_project_status_sheet.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/mobile/data/mobile_defects_workflow.h"
#include "features/mobile/data/mobile_project_status.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/projects/data/project_write_errors.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/presentation/project_completion_signoff_history.h"
#include "features/projects/presentation/verbal_completion_dialog.h"
#include "shared/widgets/question_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace corvane::mobile {

using projects::ProjectStatus;

namespace {

// Shares the answer channel with the status numbers, so it must never read as a number: a status
// answer turns into text such as "2" and cannot match it.
const QString kDeleteChoice = QStringLiteral("delete");

// Changes the wording on the tiles only; the message after a write takes its text straight from
// projectStatusLabel().
QString statusTileLabel(ProjectStatus status) {
    return status == ProjectStatus::Completed ? QStringLiteral("Closed") : projects::projectStatusLabel(status);
}

// Alpha runs from 0 to 255 here, as Qt style sheets accept it, so 30 is roughly 12% opaque.
QString statusSheetRgba(const QColor& colour, int alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(alpha);
}

// The button has no text of its own: dot, label and check mark are child labels in a layout, which
// is why the accessible name is set by hand. The current status stands out by tint, thicker border
// and check mark.
QPushButton* statusTile(ProjectStatus status, bool current, QWidget* parent) {
    const QColor colour = QColor::fromRgba(projects::projectStatusColour(status));
    auto* tile = new QPushButton(parent);
    tile->setObjectName(QStringLiteral("mobile-status-tile-") + projects::projectStatusName(status));
    tile->setAccessibleName(statusTileLabel(status));
    tile->setCursor(Qt::PointingHandCursor);
    tile->setCheckable(false);
    tile->setProperty("current", current);
    tile->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: %2; border-radius: 14px; min-height: 50px; padding: 0; } "
                                       "QPushButton:hover { background: #1D2746; }")
                            .arg(current ? statusSheetRgba(colour, 30) : QStringLiteral("#151D36"),
                                 current ? QStringLiteral("2px solid ") + colour.name()
                                         : QStringLiteral("1px solid rgba(255,255,255,20)")));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(12);
    auto* dot = new QLabel(tile);
    dot->setFixedSize(12, 12);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;").arg(colour.name()));
    auto* label = new QLabel(statusTileLabel(status), tile);
    label->setObjectName(QStringLiteral("mobile-status-tile-label"));
    label->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 15px; font-weight: 800; background: transparent;"));
    row->addWidget(dot);
    row->addWidget(label, 1);
    if (current) {
        auto* check = new QLabel(QStringLiteral("✓"), tile);
        check->setObjectName(QStringLiteral("mobile-status-tile-check"));
        check->setStyleSheet(QStringLiteral("color: %1; font-size: 18px; font-weight: 900; background: transparent;").arg(colour.name()));
        row->addWidget(check);
    }
    // Lets a press on the dot or the text fall through to the button. It has to come after the
    // last label is added, because findChildren() sees only the children that exist by then.
    for (QWidget* child : tile->findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return tile;
}

QPushButton* extraAction(const QString& icon, const QString& text, const QString& name, const QString& colour, QWidget* parent) {
    auto* button = new QPushButton(icon + QStringLiteral("   ") + text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: 15px; font-weight: 800; text-align: left; background: transparent; "
                                         "border: none; padding: 12px 8px; min-height: 0; } QPushButton:hover { background: #151D36; border-radius: 12px; }")
                              .arg(colour));
    return button;
}

// Runs detached from the click that starts it, so its arguments are taken by value and live in the
// coroutine frame. The container is a plain pointer and must outlive the dialog.
QCoro::Task<void> recordVerbalSignoff(QPointer<QWidget> sheetBody, ProviderContainer* container, QString projectId) {
    if (!sheetBody) {
        co_return;
    }
    QWidget* over = sheetBody.data();
    const bool recorded = co_await projects::showVerbalCompletionDialog(over, *container, projectId);
    if (!recorded || !sheetBody) {
        co_return;
    }
    // The sign-off affects the project list, the project and its defects workflow, so all three
    // are invalidated before the sheet closes.
    container->invalidate(projects::projectsProvider);
    container->invalidate(projects::projectProvider(projectId));
    container->invalidate(mobileDefectsWorkflowProvider(projectId));
    // An invalid QVariant tells the waiting opener that there is nothing left to write.
    finishMobileBottomSheet(sheetBody, QVariant());
}

// A refused completion carries its own message; other errors give what(), which may be empty, a
// case the caller handles.
QString errorText(const std::exception& error) {
    if (const auto* refused = dynamic_cast<const projects::ProjectCompletionException*>(&error)) {
        return refused->message();
    }
    return QString::fromStdString(error.what());
}

} // namespace

// Joined with + rather than arg(), so a project name containing "%1" is shown as it is.
QString mobileProjectDeleteQuestion(const QString& projectName) {
    return QStringLiteral("Delete “") + projectName + QStringLiteral("” and its linked project records? This cannot be undone.");
}

// The project is copied into the coroutine frame, but the container is a reference that must
// outlive the whole flow. The context must be alive at the call, since the sheet opens over it
// before any guard is tested.
QCoro::Task<void> showMobileProjectStatusSheet(QWidget* context, ProviderContainer& container, projects::Project project,
                                               std::function<void()> afterDelete) {
    QPointer<QWidget> hub(context);
    ProviderContainer* owner = &container;
    // Read once, as the sheet opens.
    const AsyncValue<std::optional<permissions::WorkspaceMember>> memberValue =
        owner->read(permissions::currentWorkspaceMemberProvider);
    std::optional<permissions::WorkspaceMember> member;
    // With no loaded value the member stays empty and counts as no admin, so the delete row is not
    // offered.
    if (const auto* loaded = memberValue.valueIfAny()) {
        member = *loaded;
    }
    const bool admin = member && member->isCompanyAdmin();
    const QString projectId = project.id;
    // The status as the sheet opens; the chosen one is compared with this, not with a later value.
    const ProjectStatus current = project.status;

    const auto build = [owner, projectId, current, admin]() {
        auto* body = new QWidget();
        body->setObjectName(QStringLiteral("mobile-project-status-sheet"));
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        auto* history = new projects::ProjectCompletionSignoffHistory(*owner, projectId, body);
        history->setObjectName(QStringLiteral("mobile-project-signoff-history"));
        column->addWidget(history);
        for (ProjectStatus status : projects::allProjectStatuses()) {
            QPushButton* tile = statusTile(status, status == current, body);
            // Sent as a plain int so that it fits a QVariant and can be range checked on return.
            const int value = int(status);
            QObject::connect(tile, &QPushButton::clicked, tile, [tile, value] { finishMobileBottomSheet(tile, value); });
            column->addWidget(tile);
        }
        if (current != ProjectStatus::Completed) {
            QPushButton* verbal = extraAction(QStringLiteral("🎙"), QStringLiteral("Record verbal client sign-off…"),
                                              QStringLiteral("mobile-status-verbal-signoff"), QStringLiteral("#C9C5FF"), body);
            QPointer<QWidget> guard(body);
            QObject::connect(verbal, &QPushButton::clicked, verbal, [guard, owner, projectId] {
                fireAndForget(recordVerbalSignoff(guard, owner, projectId));
            });
            column->addWidget(verbal);
        }
        if (admin) {
            QPushButton* remove = extraAction(QStringLiteral("🗑"), QStringLiteral("Delete project"),
                                              QStringLiteral("mobile-status-delete"), QStringLiteral("#FF718B"), body);
            QObject::connect(remove, &QPushButton::clicked, remove, [remove] { finishMobileBottomSheet(remove, kDeleteChoice); });
            column->addWidget(remove);
        }
        return new MobileBottomSheetShell(QStringLiteral("◐"), site_app_palette::accent(), QStringLiteral("Change project status"), body);
    };
    QWidget* over = context;
    const std::optional<QVariant> answer = co_await showMobileBottomSheet(over, build);
    // No answer means a dismissal; an invalid one comes from the verbal sign-off.
    if (!answer || !answer->isValid()) {
        co_return;
    }
    if (answer->toString() == kDeleteChoice) {
        if (!hub) {
            co_return;
        }
        QuestionOptions question;
        question.objectName = QStringLiteral("mobileDeleteProject");
        question.title = QStringLiteral("Delete project permanently?");
        question.message = mobileProjectDeleteQuestion(project.projectName);
        question.buttons = {
            QuestionButton{QStringLiteral("Cancel"), QStringLiteral("mobileDeleteProjectCancel"), QStringLiteral("text"), {}, {}, {}},
            QuestionButton{QStringLiteral("Delete project"), QStringLiteral("mobileDeleteProjectConfirm"), QStringLiteral("filled"), {},
                           QStringLiteral("QPushButton { background: #E5484D; color: #FFFFFF; }"), {}},
        };
        QWidget* parent = hub.data();
        const std::optional<int> confirmed = co_await askQuestion(parent, question);
        // The answer is compared with the button's position counted from zero: Cancel is 0,
        // "Delete project" is 1. An empty optional also differs from 1, so a dismissal deletes
        // nothing. Reordering the buttons means changing this number.
        if (confirmed != 1) {
            co_return;
        }
        bool failed = false;
        // Any exception only sets a flag, so one hub test covers both outcomes: with the hub gone,
        // neither the message nor afterDelete runs.
        try {
            co_await deleteMobileProject(*owner, projectId, member);
        } catch (...) {
            failed = true;
        }
        if (!hub) {
            co_return;
        }
        if (failed) {
            showCorvaneSnackBar(hub, QStringLiteral("Project could not be deleted. Sync pending updates and check your connection "
                                                    "and permissions."),
                                std::chrono::seconds(4));
            co_return;
        }
        if (afterDelete) {
            afterDelete();
        }
        co_return;
    }
    bool isNumber = false;
    const int chosen = answer->toInt(&isNumber);
    // The range is checked before the value is used as a status. Completed is taken as the highest
    // value, so a status placed after it in the enum would be ignored here.
    if (!isNumber || chosen < 0 || chosen > int(ProjectStatus::Completed) || ProjectStatus(chosen) == current) {
        co_return;
    }
    const ProjectStatus status = ProjectStatus(chosen);
    QString failure;
    try {
        co_await updateMobileProjectStatus(*owner, projectId, status);
    } catch (const std::exception& error) {
        failure = errorText(error);
        if (failure.isEmpty()) {
            failure = QStringLiteral("Unknown error");
        }
    }
    // The write stands even if the hub has closed meanwhile; only the message is dropped.
    if (!hub) {
        co_return;
    }
    if (!failure.isEmpty()) {
        showCorvaneSnackBar(hub, QStringLiteral("Project status could not be updated. ") + failure);
        co_return;
    }
    showCorvaneSnackBar(hub, QStringLiteral("Project moved to ") + projects::projectStatusLabel(status) + QStringLiteral("."));
}

} // namespace corvane::mobile
