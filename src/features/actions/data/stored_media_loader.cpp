/*
 * Runs each photo download as a coroutine that takes a slot, checks the pauses, downloads under a
 * time limit and records the outcome before it hands the slot on. load() either joins the running
 * load of the same path or starts runLoad(), whose pauses and failure sets steer the loads after
 * it. All of this lives in one State held by shared pointer, which the coroutines keep alive once
 * the loader is gone. There are no locks, so everything must stay on one thread.
 */
#include "features/actions/data/stored_media_loader.h"

#include "core/async/completion.h"
#include "core/async/shared_future.h"
#include "core/async/timeout.h"
#include "core/backend/backend_error.h"
#include "core/time/clock.h"

#include <QHash>

#include <deque>

namespace corvane::actions {

struct StoredMediaLoader::State {
    Download download;
    QHash<QString, SharedFuture<std::optional<QByteArray>>> inFlight;
    QSet<QString> failed;
    // Always a subset of `failed`: the two are updated together on each outcome.
    QSet<QString> unanswered;
    // Filled only while `active` stands at kMaxDownloads, and `active` falls only once this is
    // empty, so a newcomer cannot overtake the line.
    std::deque<Completion<void>> waiting;
    int active = 0;
    std::optional<DateTime> globalPauseUntil;
    // Whether the failure that began the global pause got no answer.
    bool globalPauseUnanswered = false;
    QHash<QString, DateTime> pathPauseUntil;

    void releaseSlot() {
        if (!waiting.empty()) {
            // The slot passes straight to the first in line; the active count stays.
            Completion<void> next = waiting.front();
            waiting.pop_front();
            next.setValue();
        } else {
            --active;
        }
    }
};

namespace {

// Missing or forbidden photos are skipped alone; anything else is taken for the network.
bool isMissingOrForbidden(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const backend::StorageError& storage) {
        return storage.statusCode() == QLatin1String("404") || storage.statusCode() == QLatin1String("403")
            || storage.message() == QLatin1String("Object not found");
    } catch (...) {
        return false;
    }
}

QCoro::Task<std::optional<QByteArray>> runLoad(std::shared_ptr<StoredMediaLoader::State> state, QString path) {
    if (state->active < StoredMediaLoader::kMaxDownloads) {
        ++state->active;
    } else {
        Completion<void> turn;
        state->waiting.push_back(turn);
        co_await turn;
    }

    std::optional<QByteArray> result;
    // The pauses are read after the wait for a slot, not before. With ten photos and no network,
    // four time out after 4 s; the first of them begins the pause, and the six in line then end at
    // once instead of waiting 4 s each.
    const DateTime now = Clock::instance().now();
    const auto pathPause = state->pathPauseUntil.constFind(path);
    const bool pathPaused = pathPause != state->pathPauseUntil.constEnd() && *pathPause > now;
    const bool globallyPaused = state->globalPauseUntil && *state->globalPauseUntil > now;
    if (pathPaused || globallyPaused) {
        state->failed.insert(path);
        // A path's own pause came from an answer, so it outranks a global pause that began without
        // one.
        if (!pathPaused && state->globalPauseUnanswered) {
            state->unanswered.insert(path);
        } else {
            state->unanswered.remove(path);
        }
    } else {
        std::exception_ptr failure;
        try {
            QCoro::Task<QByteArray> download = state->download(path);
            QCoro::Task<QByteArray> limited =
                withTimeout(std::move(download), StoredMediaLoader::kTimeout, QStringLiteral("Loading a stored photo"));
            result = co_await limited;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            state->failed.insert(path);
            const bool unanswered = backend::gotNoAnswer(failure);
            if (unanswered) {
                state->unanswered.insert(path);
            } else {
                state->unanswered.remove(path);
            }
            // Counted from the failure, not from the start: a download begun at 0 s that times out
            // at 4 s pauses until 34 s.
            const DateTime pauseEnd = Clock::instance().now().addMicroseconds(
                std::chrono::duration_cast<std::chrono::microseconds>(StoredMediaLoader::kPause).count());
            if (isMissingOrForbidden(failure)) {
                state->pathPauseUntil.insert(path, pauseEnd);
            } else {
                state->globalPauseUntil = pauseEnd;
                state->globalPauseUnanswered = unanswered;
            }
        } else {
            state->failed.remove(path);
            state->unanswered.remove(path);
            state->pathPauseUntil.remove(path);
        }
    }
    state->releaseSlot();
    state->inFlight.remove(path);
    co_return result;
}

} // namespace

StoredMediaLoader::StoredMediaLoader(Download download) : m_state(std::make_shared<State>()) {
    m_state->download = std::move(download);
}

StoredMediaLoader::~StoredMediaLoader() = default;

QCoro::Task<std::optional<QByteArray>> StoredMediaLoader::load(QString storagePath) {
    std::shared_ptr<State> state = m_state;
    SharedFuture<std::optional<QByteArray>> future;
    const auto running = state->inFlight.constFind(storagePath);
    if (running != state->inFlight.constEnd()) {
        future = *running;
    } else {
        future = SharedFuture<std::optional<QByteArray>>(runLoad(state, storagePath));
        // A load that ended at once (a paused path) has nothing left to share.
        if (!future.isReady()) {
            // A finished load has already run its own removal, so an entry added for it would stay
            // and give every later call that old result.
            state->inFlight.insert(storagePath, future);
        }
    }
    co_return co_await future;
}

// Loads already running are not stopped, and one that fails after this begins a new pause.
void StoredMediaLoader::retry() {
    m_state->globalPauseUntil.reset();
    m_state->pathPauseUntil.clear();
    m_state->failed.clear();
    m_state->unanswered.clear();
}

// The set itself, not a copy: it changes as loads finish, so copy it before relying on it across
// an await.
const QSet<QString>& StoredMediaLoader::failedPaths() const {
    return m_state->failed;
}

const QSet<QString>& StoredMediaLoader::unansweredPaths() const {
    return m_state->unanswered;
}

} // namespace corvane::actions
