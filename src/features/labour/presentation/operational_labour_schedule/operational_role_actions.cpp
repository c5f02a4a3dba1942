/*
 * Runs renaming and deleting a labour type as coroutines that suspend while a dialog is open.
 * editRole passes on to deleteRole when its dialog gives the delete answer, and deleteRole erases
 * only after confirmLabourTypeDeletion returns true. The controller, its model and the roles may
 * all change during a wait, so both carry the role's id instead of a reference and test everything
 * again on resuming. The controller's changed() comes last, after the roles have been altered.
 */
#include "features/labour/presentation/operational_labour_schedule/operational_role_actions.h"

#include "core/async/completion.h"
#include "core/theme/corvane_theme.h"
#include "features/labour/presentation/labour_dialogs.h"
#include "features/labour/presentation/labour_model_controller.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace corvane::labour {

namespace {

// Gives nothing both when no model is loaded and when the id is unknown, so callers stop before
// opening a dialog; a role with an empty name still counts as found. The name is a copy and stays
// valid across the caller's wait.
std::optional<QString> operationalRoleName(const LabourModelController& controller, const QString& roleId) {
    if (!controller.model()) {
        return std::nullopt;
    }
    const std::vector<LabourRolePlan>& roles = controller.model()->roles;
    const auto found = std::find_if(roles.cbegin(), roles.cend(),
                                    [&](const LabourRolePlan& role) { return role.id == roleId; });
    return found == roles.cend() ? std::nullopt : std::optional<QString>(found->name);
}

QPushButton* labourTypeDeletionButton(QDialog* dialog, const char* objectName, const QString& text,
                                      const char* kind) {
    auto* button = new QPushButton(text, dialog);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setProperty("buttonKind", QString::fromLatin1(kind));
    // Dialog buttons are auto-default unless told otherwise, and Enter would then press one. With
    // this off Enter presses neither, so deletion takes a click or the space bar on the focused
    // button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

QCoro::Task<bool> confirmLabourTypeDeletion(QWidget* parent, QString roleName) {
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("labourTypeDeletionDialog"));
    const QString title = QStringLiteral("Delete labour type?");
    dialog->setWindowTitle(title);
    CorvaneTheme::apply(dialog, CorvaneTheme::light());
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(12);
    auto* heading = new QLabel(title, dialog);
    heading->setObjectName(QStringLiteral("labourTypeDeletionTitle"));
    heading->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    layout->addWidget(heading);
    auto* message = new QLabel(
        QStringLiteral("Delete ") + roleName +
            QStringLiteral(
                " and all of its weekly allowances and commercial pricing? This cannot be undone."),
        dialog);
    message->setObjectName(QStringLiteral("labourTypeDeletionMessage"));
    // The name is user text: one containing "<b>" is shown as typed instead of being read as
    // markup.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setMinimumWidth(380);
    layout->addWidget(message);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    QPushButton* cancel =
        labourTypeDeletionButton(dialog, "labourTypeDeletionCancel", QStringLiteral("Cancel"), "text");
    QPushButton* confirm = labourTypeDeletionButton(dialog, "labourTypeDeletionConfirm",
                                                    QStringLiteral("Delete labour type"), "filled");
    confirm->setIcon(glyphIcon(QStringLiteral("\u2715"), Qt::white));
    confirm->setStyleSheet(
        QStringLiteral("QPushButton { background: #DC2626; color: white; border: none; border-radius: 8px; "
                       "padding: 8px 16px; font-weight: 600; }"));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);

    // Every way the dialog can end reports here, and some report twice. Confirming sets true and
    // then closes, which makes finished report false, so the result depends on the first value
    // being the one that counts and on true being set before close().
    Completion<bool> answered;
    QObject::connect(confirm, &QPushButton::clicked, dialog, [answered, dialog] {
        answered.setValue(true);
        dialog->close();
    });
    // Rejecting emits finished, so Cancel, Escape and the window's close button all arrive as
    // false through the next connection.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(dialog, &QDialog::finished, dialog, [answered](int) { answered.setValue(false); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // Covers a dialog destroyed along with its parent, which could otherwise leave the wait below
    // without an answer.
    QObject::connect(dialog, &QObject::destroyed, [answered, gone]() {
        *gone = true;
        answered.setValue(false);
    });
    dialog->setModal(true);
    // Returns at once instead of running a nested event loop; the coroutine suspends on the next
    // line.
    dialog->open();
    const bool confirmed = co_await answered;
    // Deletion is deferred because this may be resumed from inside one of the dialog's own
    // signals.
    if (!*gone && dialog) {
        dialog->deleteLater();
    }
    co_return confirmed;
}

QCoro::Task<void> editRole(QPointer<LabourModelController> controller, QPointer<QWidget> parent,
                           QString roleId) {
    const std::optional<QString> name = controller ? operationalRoleName(*controller, roleId) : std::nullopt;
    if (!name) {
        co_return;
    }
    const QString title = QStringLiteral("Edit labour type");
    const std::optional<QString> answer = co_await askLabourTypeName(parent, title, *name, true);
    // The controller is tested again, and before it is dereferenced, because it may have gone
    // while the dialog was open.
    if (!controller || !answer || !controller->editableModel()) {
        co_return;
    }
    // The delete answer arrives in the same string as a typed name, so it has to be recognised
    // before the rename below or it would be stored as the name.
    if (*answer == kLabourTypeDeleteAnswer) {
        co_await deleteRole(controller, parent, roleId);
        co_return;
    }
    // An empty answer skips the rename but still reaches changed().
    if (!answer->isEmpty()) {
        // The role is looked up afresh by id, since the list may have changed during the wait; if
        // it has gone, nothing is renamed.
        for (LabourRolePlan& role : controller->editableModel()->roles) {
            if (role.id == roleId) {
                role.name = *answer;
            }
        }
    }
    controller->changed();
}

QCoro::Task<void> deleteRole(QPointer<LabourModelController> controller, QPointer<QWidget> parent,
                             QString roleId) {
    // Looked up again even when coming from editRole, so the question shows the stored name and
    // not anything typed there.
    const std::optional<QString> name = controller ? operationalRoleName(*controller, roleId) : std::nullopt;
    if (!name) {
        co_return;
    }
    const bool confirmed = co_await confirmLabourTypeDeletion(parent, *name);
    if (!confirmed || !controller || !controller->editableModel()) {
        co_return;
    }
    // Fetched only after the wait: a reference taken before it could dangle. An id that is no
    // longer present erases nothing.
    std::vector<LabourRolePlan>& roles = controller->editableModel()->roles;
    std::erase_if(roles, [&](const LabourRolePlan& role) { return role.id == roleId; });
    controller->changed();
}

} // namespace corvane::labour
