/*
 * Replaces the storage references inside a review payload's "actions" with data URLs built from
 * the photo bytes. The distinct references are collected first, then up to four workers take them
 * from one cursor in a shared Hydration and store their results there. The replacement starts only
 * when every worker has ended without an error; otherwise the first recorded error is thrown. The
 * shared state has no lock, so the workers must all be resumed on one thread.
 */
#include "features/actions/data/review/review_media.h"

#include "features/actions/data/review/review_state_error.h"

#include "core/backend/http_transport.h"

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <exception>
#include <map>
#include <vector>

namespace corvane::actions {
namespace {

constexpr char kStoredPrefix[] = "storage://project-media/";
constexpr int kMaxFetches = 4;

QString unavailableText() {
    return QStringLiteral("A snag photo is unavailable. Please reopen the link or contact the project team.");
}

// Only a text that begins with the prefix counts; a reference in the middle of a sentence is not
// collected. The duplicate check ensures that a photo used in several records is fetched once.
void collectReferences(const Json& value, QStringList& references) {
    if (value.is_string()) {
        const QString text = QString::fromStdString(value.get<std::string>());
        if (text.startsWith(QLatin1String(kStoredPrefix)) && !references.contains(text)) {
            references.append(text);
        }
    } else if (value.is_array() || value.is_object()) {
        for (const Json& member : value) {
            collectReferences(member, references);
        }
    }
}

// The type comes from the ending of the reference, not from the bytes: "a/B.PNG" gives image/png,
// and an unknown or absent ending gives image/jpeg.
QString mimeTypeFor(const QString& reference) {
    const QString lower = reference.toLower();
    if (lower.endsWith(QLatin1String(".png"))) {
        return QStringLiteral("image/png");
    }
    if (lower.endsWith(QLatin1String(".webp"))) {
        return QStringLiteral("image/webp");
    }
    return QStringLiteral("image/jpeg");
}

// Builds a new tree and leaves its input unchanged. A string is replaced only when the whole of it
// is a key in the map, and object keys are copied as they are.
Json replaceReferences(const Json& value, const std::map<std::string, std::string>& addresses) {
    if (value.is_string()) {
        const auto found = addresses.find(value.get_ref<const std::string&>());
        return found == addresses.end() ? value : Json(found->second);
    }
    if (value.is_array()) {
        Json copy = Json::array();
        for (const Json& element : value) {
            copy.push_back(replaceReferences(element, addresses));
        }
        return copy;
    }
    if (value.is_object()) {
        Json copy = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            copy[it.key()] = replaceReferences(it.value(), addresses);
        }
        return copy;
    }
    return value;
}

// Each worker holds a share of this, so it outlives every wait. The cursor is the index of the
// next reference to take, and addresses maps a reference to its finished data URL.
struct Hydration {
    Json media;
    QStringList references;
    int cursor = 0;
    std::map<std::string, std::string> addresses;
    std::exception_ptr firstError;
    ReviewMediaFetch fetch;
    QUrl backend;
};

QCoro::Task<void> hydrateOne(std::shared_ptr<Hydration> work, QString reference) {
    const QString addressText = json::text(json::member(work->media, reference.toStdString())).value_or(QString());
    const QUrl address(addressText, QUrl::StrictMode);
    const bool ownBackend = address.scheme() == QLatin1String("http") && !work->backend.host().isEmpty() &&
                            work->backend.scheme() == QLatin1String("http") &&
                            address.host().compare(work->backend.host(), Qt::CaseInsensitive) == 0 &&
                            address.port(80) == work->backend.port(80);
    // A reference with no entry in "media" arrives here as an empty text and fails like a
    // malformed address.
    if (addressText.isEmpty() || !address.isValid() || (address.scheme() != QLatin1String("https") && !ownBackend) ||
        address.host().isEmpty()) {
        throw ReviewStateError(unavailableText());
    }
    const QByteArray bytes = co_await work->fetch(address);
    // An empty body would otherwise become a data URL with no picture in it.
    if (bytes.isEmpty()) {
        throw ReviewStateError(QStringLiteral("A snag photo could not be loaded. Please try again."));
    }
    work->addresses[reference.toStdString()] =
        (QStringLiteral("data:") + mimeTypeFor(reference) + QStringLiteral(";base64,") + QString::fromLatin1(bytes.toBase64()))
            .toStdString();
}

// One of the workers sharing the cursor: it takes references until none is left or one fails.
QCoro::Task<void> worker(std::shared_ptr<Hydration> work) {
    while (work->cursor < work->references.size()) {
        // The cursor moves on before the first wait, so no two workers can take the same
        // reference.
        const QString reference = work->references.at(work->cursor++);
        std::exception_ptr failure;
        try {
            co_await hydrateOne(work, reference);
        } catch (...) {
            failure = std::current_exception();
        }
        // The error is stored instead of thrown, which lets the caller wait for every worker. A
        // failure ends this worker only; the others carry on with the remaining references.
        if (failure) {
            if (!work->firstError) {
                work->firstError = failure;
            }
            co_return;
        }
    }
}

} // namespace

ReviewMediaFetcher::ReviewMediaFetcher() : m_transport(std::make_unique<backend::HttpTransport>()) {}

// Defined here because destroying the unique_ptr needs the full HttpTransport type, which the
// header only declares.
ReviewMediaFetcher::~ReviewMediaFetcher() = default;

QCoro::Task<QByteArray> ReviewMediaFetcher::fetch(QUrl address) {
    backend::HttpRequest request;
    request.method = "GET";
    request.url = address;
    request.timeout = std::chrono::seconds(20);
    const backend::HttpReply reply = co_await m_transport->send(request);
    if (reply.status != 200) {
        throw ReviewStateError(QStringLiteral("A snag photo could not be loaded. Please reopen the link and try again."));
    }
    co_return reply.body;
}

ReviewMediaFetch ReviewMediaFetcher::asFetch() {
    return [this](QUrl address) { return fetch(std::move(address)); };
}

QCoro::Task<Json> hydrateReviewMedia(Json payload, ReviewMediaFetch fetch, QUrl backend) {
    auto work = std::make_shared<Hydration>();
    work->media = json::object(json::member(payload, "media"));
    work->fetch = std::move(fetch);
    work->backend = std::move(backend);
    collectReferences(json::member(payload, "actions"), work->references);

    std::vector<QCoro::Task<void>> workers;
    // Nine references give four workers and two give two. With none, no worker starts and the
    // payload only loses its "media".
    const int count = std::min<int>(kMaxFetches, int(work->references.size()));
    for (int index = 0; index < count; ++index) {
        // A QCoro task starts running when it is created, so the fetches overlap although the
        // tasks are awaited one after another below.
        workers.push_back(worker(work));
    }
    for (auto& running : workers) {
        co_await running;
    }
    if (work->firstError) {
        std::rethrow_exception(work->firstError);
    }

    // A payload that is not an object comes back as an empty object.
    Json hydrated = payload.is_object() ? payload : Json::object();
    if (hydrated.contains("actions")) {
        hydrated["actions"] = replaceReferences(hydrated["actions"], work->addresses);
    }
    hydrated.erase("media");
    co_return hydrated;
}

} // namespace corvane::actions
