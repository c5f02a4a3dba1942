#pragma once

#include "core/state/family.h"
#include "core/state/provider.h"

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <stdexcept>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane {

inline constexpr const char* kTrainingVideosBucket = "training-videos";

// A signed address that is not https; it is never opened.
class InsecureTrainingUrlError : public std::runtime_error {
public:
    InsecureTrainingUrlError()
        : std::runtime_error("Training requires a secure video URL.") {}
};

// Asks storage for an address of `videoFile` in "training-videos" that is valid for 3600 s,
// waiting at most 15 s. Throws the storage or network error.
QCoro::Task<QUrl> fetchTrainingVideoUrl(backend::SupabaseClient* client, QString videoFile);

// `address` when its scheme is https; throws InsecureTrainingUrlError otherwise.
QUrl requireSecureTrainingUrl(const QUrl& address);

// The signed address of a video file, by file name: fetched over backend::supabaseProvider's client
// and checked to be https. Dropped when the last watcher leaves, so each opening of a lesson
// after that fetches a fresh one.
extern const Family<AsyncProvider<QUrl>, QString> trainingVideoUrlProvider;

} // namespace corvane
