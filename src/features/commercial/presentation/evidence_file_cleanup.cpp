/*
 * Works out which evidence files a change has left behind and deletes them in a detached task. The
 * path helpers only compare paths, while the deletion removes whatever it is given, so a list has
 * to be narrowed before it gets there.
 */
#include "features/commercial/presentation/evidence_file_cleanup.h"

#include "core/async/tasks.h"
#include "features/actions/data/commercial_breakdown_attachment_repository.h"

namespace corvane::commercial {

void deleteUnreferencedEvidence(QStringList storagePaths) {
    if (storagePaths.isEmpty()) {
        return;
    }
    // The paths go in as a parameter, not a capture: parameters live in the coroutine's frame,
    // while captures would die with this temporary lambda at the first suspension.
    fireAndForget([](QStringList paths) -> QCoro::Task<void> {
        try {
            co_await CommercialBreakdownAttachmentRepository().deleteFiles(std::move(paths));
        } catch (...) {
            // The file stays unreferenced in storage; no line points at a missing one.
        }
    }(std::move(storagePaths)));
}

QStringList storagePathsOf(const std::vector<CommercialBreakdownAttachment>& attachments) {
    QStringList paths;
    for (const CommercialBreakdownAttachment& attachment : attachments) {
        paths.append(attachment.storagePath);
    }
    return paths;
}

QStringList pathsAddedTo(const QStringList& before, const QStringList& after) {
    QStringList added;
    for (const QString& path : after) {
        if (!before.contains(path)) {
            added.append(path);
        }
    }
    return added;
}

QStringList pathsNoLongerStored(const QStringList& removed, const QString& storedText) {
    QStringList gone;
    for (const QString& path : removed) {
        // A plain substring search, which errs towards keeping: "a/1" is held back while the text
        // still names "a/10".
        if (!path.trimmed().isEmpty() && !storedText.contains(path)) {
            gone.append(path);
        }
    }
    return gone;
}

} // namespace corvane::commercial
