#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace corvane::actions {

// Turns stored photo references into bytes for lists and documents without letting a slow or
// absent network stall a page of many photos: one download per path however many ask, at most
// four at once (the rest wait in arrival order), 4 s each, and after a failure a 30 s pause: for
// that photo alone when the storage answered it is missing or forbidden, for every photo when the
// failure looks like the network. Failures are reported as no bytes and kept in failedPaths();
// those that got no answer from the backend (or waited out a pause one began) also in
// unansweredPaths(), so a copy kept elsewhere may stand in for them. UI thread only. Loads still
// running when the loader goes finish on their own.
class StoredMediaLoader {
public:
    using Download = std::function<QCoro::Task<QByteArray>(QString storagePath)>;

    static constexpr int kMaxDownloads = 4;
    static constexpr std::chrono::milliseconds kTimeout = std::chrono::seconds(4);
    static constexpr std::chrono::milliseconds kPause = std::chrono::seconds(30);

    explicit StoredMediaLoader(Download download);
    ~StoredMediaLoader();

    // The photo's bytes, or none when it is not available now.
    QCoro::Task<std::optional<QByteArray>> load(QString storagePath);
    // Lifts every pause and forgets every failure, so the next loads try again.
    void retry();
    // Paths whose last load gave no bytes.
    const QSet<QString>& failedPaths() const;
    // Paths whose last load gave no bytes because the backend did not answer.
    const QSet<QString>& unansweredPaths() const;

    // Shared with the loads still running; opaque outside the loader's source.
    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace corvane::actions
