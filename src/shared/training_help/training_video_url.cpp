/*
 * Turns a video's file name into a signed https address. The provider passes the current client to
 * loadSecureUrl(), which awaits the signed address and then checks its scheme, so a failure of
 * either step becomes the provider's error.
 */
#include "shared/training_help/training_video_url.h"

#include "core/backend/supabase_client.h"
#include "core/backend/supabase_provider.h"

namespace corvane {

namespace {

QCoro::Task<QUrl> loadSecureUrl(backend::SupabaseClient* client, QString videoFile) {
    const QUrl address = co_await fetchTrainingVideoUrl(client, std::move(videoFile));
    co_return requireSecureTrainingUrl(address);
}

} // namespace

QCoro::Task<QUrl> fetchTrainingVideoUrl(backend::SupabaseClient* client, QString videoFile) {
    if (!client) {
        throw std::runtime_error("The backend is not connected.");
    }
    const backend::StorageBucket bucket = client->storage(QString::fromLatin1(kTrainingVideosBucket));
    backend::TransferOptions transfer;
    transfer.timeout = std::chrono::seconds(15);
    co_return co_await bucket.createSignedUrl(std::move(videoFile), std::chrono::seconds(3600), transfer);
}

QUrl requireSecureTrainingUrl(const QUrl& address) {
    if (address.scheme() != QLatin1String("https")) {
        throw InsecureTrainingUrlError();
    }
    return address;
}

const Family<AsyncProvider<QUrl>, QString> trainingVideoUrlProvider(
    [](Ref ref, QString videoFile) {
        return loadSecureUrl(ref.watch(backend::supabaseProvider), std::move(videoFile));
    },
    {.name = QStringLiteral("trainingVideoUrlProvider")});

} // namespace corvane
