/*
 * Turns a project's commercial statement into client submissions and records that an answer has
 * been reviewed. The provider fetches through a coroutine that shares a busy flag with the
 * background pulse listener, so a pulse restarts the read only when none is running. Marking goes
 * in a fixed order: the device's key, then the site record, then the statement lines. The steps
 * that change shared data invalidate the providers that show it, so watchers read again.
 */
#include "features/mobile/data/mobile_client_submissions.h"

#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "core/sync/sync_pulses.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/mobile/data/mobile_variations.h"

#include <memory>

namespace corvane::mobile {
namespace {

// Clears the flag from a destructor so that it is cleared on a normal return and on an exception
// alike; a flag left true would make the pulse listener skip its refresh for good.
struct SubmissionsFetchDone {
    std::shared_ptr<bool> busy;
    ~SubmissionsFetchDone() { *busy = false; }
};

QCoro::Task<QList<MobileClientSubmission>> fetchCommercialSubmissions(QString projectId,
                                                                      std::shared_ptr<bool> busy) {
    const SubmissionsFetchDone done{busy};
    co_return co_await mobileCommercialClientSubmissionsForProject(std::move(projectId));
}

// Stamps every line of `key` the submission covers; true when any was.
bool stampReviewedLines(Json& document, const char* key, const MobileClientSubmission& submission,
                        const QString& now) {
    // The key is looked up with contains first because operator[] on a mutable document would
    // insert a null under a missing key, and the caller may save that document.
    Json* lines = document.contains(key) ? &document[key] : nullptr;
    if (!lines || !lines->is_array()) {
        return false;
    }
    bool changed = false;
    for (Json& line : *lines) {
        if (line.is_object() && mobileCommercialLineMatchesSubmission(line, submission)) {
            Json stamped = line;
            stamped["contractor_reviewed_at"] = now.toStdString();
            line = std::move(stamped);
            changed = true;
        }
    }
    return changed;
}

} // namespace

QCoro::Task<QList<MobileClientSubmission>> mobileCommercialClientSubmissionsForProject(QString projectId) {
    try {
        QCoro::Task<std::optional<QString>> reading = commercial::loadCommercialStatementJson(projectId);
        const std::optional<QString> text = co_await std::move(reading);
        if (!text || text->trimmed().isEmpty()) {
            co_return QList<MobileClientSubmission>();
        }
        const Json document = json::tryParse(text->toUtf8());
        if (document.is_discarded()) {
            co_return QList<MobileClientSubmission>();
        }
        co_return mobileCommercialClientSubmissionsFromDocument(document);
    } catch (...) {
        co_return QList<MobileClientSubmission>();
    }
}

const Family<AsyncProvider<QList<MobileClientSubmission>>, QString> mobileCommercialClientSubmissionsProvider(
    [](Ref ref, QString projectId) {
        // True before the fetch starts, and new for each build, so an earlier fetch that ends late
        // clears its own flag and not that of its successor. A pulse that comes during a fetch is
        // dropped, not queued; the next one after it refreshes.
        auto busy = std::make_shared<bool>(true);
        ref.listen(backgroundSyncPulseProvider, [ref, busy](const int&) {
            if (!*busy && ref.isAlive()) {
                ref.invalidateSelf();
            }
        });
        return fetchCommercialSubmissions(std::move(projectId), busy);
    },
    {.name = QStringLiteral("mobileCommercialClientSubmissionsProvider")});

QSet<QString> mobileReviewedClientSubmissionKeys() {
    return mobileReviewedKeysFromText(
        readAppSetting(QString::fromLatin1(kMobileReviewedClientSubmissionsKey)));
}

QCoro::Task<void> markMobileClientSubmissionReviewed(ProviderContainer& container, QString projectId,
                                                     MobileClientSubmission submission) {
    ProviderContainer* owner = &container;
    // The stored set is read, extended and written back whole, so keys marked earlier are kept and
    // marking the same answer twice adds nothing.
    QSet<QString> keys = mobileReviewedClientSubmissionKeys();
    keys.insert(mobileClientSubmissionReviewKey(projectId, mobileClientSubmissionGroupKey(submission),
                                                submission.respondedAt));
    QCoro::Task<void> writing = writeAppSetting(QString::fromLatin1(kMobileReviewedClientSubmissionsKey),
                                                mobileReviewedKeysText(keys));
    co_await std::move(writing);

    if (submission.record && !submission.record->isClientSubmissionReviewed()) {
        try {
            const std::shared_ptr<actions::ProjectActionItemsRepository> repository =
                owner->read(actions::projectActionItemsRepositoryProvider);
            QCoro::Task<void> marking = repository->markClientSubmissionReviewed(
                submission.record->id, projectId, submission.record->clientRespondedAt);
            co_await std::move(marking);
            // Reached only when the marking call succeeded, so a failed one leaves both lists as
            // they are.
            owner->invalidate(actions::projectActionItemSummariesProvider(projectId));
            owner->invalidate(actions::projectActionItemsProvider(projectId));
        } catch (...) {
            // The device's key already hides the answer.
        }
    }

    if (submission.commercial) {
        QCoro::Task<Json> loading = loadCommercialStatementMap(projectId);
        Json document = co_await std::move(loading);
        const QString now = Clock::instance().nowUtc().toUtcIsoString();
        // Both lists are stamped before the results are combined: calling the second inside the ||
        // would skip the variations whenever a provisional sum matched. With no match in either,
        // nothing is saved or invalidated.
        const bool sums = stampReviewedLines(document, "provisional_sums", submission, now);
        const bool variations = stampReviewedLines(document, "variations", submission, now);
        if (sums || variations) {
            QCoro::Task<std::optional<QString>> saving =
                commercial::saveCommercialStatementJson(projectId, json::dump(document));
            co_await std::move(saving);
            owner->invalidate(mobileCommercialClientSubmissionsProvider(projectId));
        }
    }
}

} // namespace corvane::mobile
