/*
 * Runs the sign-out as one coroutine: load the offline queue, ask if writes are waiting, sign out,
 * then navigate or report the failure. It can be suspended at each await while the window closes,
 * so the widget is checked again before it is used.
 */
#include "features/mobile/presentation/mobile_sign_out.h"

#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/data/auth_repository.h"
#include "shared/widgets/question_dialog.h"

#include <QPointer>
#include <QWidget>

namespace corvane::mobile {

QCoro::Task<void> mobileSignOut(QWidget* context, ProviderContainer& container, std::function<void(const QString&)> navigate) {
    QPointer<QWidget> guard(context);
    ProviderContainer* owner = &container;
    // The shared pointer keeps the queue alive across the awaits below.
    const std::shared_ptr<actions::OfflineActionQueue> queue = owner->read(actions::offlineActionQueueProvider);
    try {
        // Loading comes first so that pendingCount() also covers writes saved earlier on the
        // device.
        co_await queue->initialise();
    } catch (...) {
        // A queue that cannot load holds nothing this sign-out could warn about.
    }
    if (!guard) {
        co_return;
    }
    if (queue->pendingCount() > 0) {
        QuestionOptions question;
        question.objectName = QStringLiteral("mobileSignOutWarning");
        question.title = QStringLiteral("Updates waiting to sync");
        question.message =
            QStringLiteral("Some updates are saved on this device and have not synced yet. Log back in to finish syncing them.");
        question.buttons = {
            QuestionButton{QStringLiteral("Stay signed in"), QStringLiteral("mobileSignOutStay"), QStringLiteral("text"), {}, {}, {}},
            QuestionButton{QStringLiteral("Log out"), QStringLiteral("mobileSignOutConfirm"), QStringLiteral("filled"), {}, {}, {}},
        };
        QWidget* parent = guard.data();
        const std::optional<int> answer = co_await askQuestion(parent, question);
        // The answer is the button's index: 0 stays, 1 logs out. A dismissal gives no value, which
        // also differs from 1. Changing the order of the buttons means changing this number.
        if (answer != 1 || !guard) {
            co_return;
        }
    }
    const std::shared_ptr<auth::AuthRepository> repository = owner->read(auth::authRepositoryProvider);
    bool failed = false;
    try {
        co_await repository->signOut();
    } catch (...) {
        // Kept in a flag so that one guard check serves both outcomes.
        failed = true;
    }
    if (!guard) {
        co_return;
    }
    if (failed) {
        showCorvaneSnackBar(guard, QStringLiteral("Could not log out. Please try again."), std::chrono::seconds(4));
        co_return;
    }
    if (navigate) {
        navigate(QStringLiteral("/login"));
    }
}

} // namespace corvane::mobile
