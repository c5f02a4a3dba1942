/*
 * Runs the storage deletion as a coroutine that turns a standard exception into a snack bar
 * message instead of passing it on to the awaiting caller.
 */
#include "features/actions/presentation/removed_evidence_cleanup.h"

#include "core/theme/corvane_snack_bar.h"
#include "features/actions/data/commercial_breakdown_attachment_repository.h"

#include <chrono>
#include <exception>
#include <optional>

namespace corvane::actions {

QCoro::Task<void> deleteRemovedEvidence(QPointer<QWidget> context, QStringList storagePaths) {
    if (storagePaths.isEmpty()) {
        co_return;
    }
    const commercial::CommercialBreakdownAttachmentRepository repository;
    std::optional<QString> failure;
    try {
        co_await repository.deleteFiles(storagePaths);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // The guard is read after the await because the widget may have gone while the deletion ran;
    // the error is then dropped.
    if (failure && context) {
        showCorvaneSnackBar(context, QStringLiteral("The RFI evidence could not be removed. ") + *failure,
                            std::chrono::seconds(4));
    }
}

} // namespace corvane::actions
