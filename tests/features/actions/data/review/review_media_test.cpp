// Turning a review payload's stored photo references into data addresses.
#include "features/actions/data/review/review_media.h"
#include "features/actions/data/review/review_state_error.h"

#include "core/async/run_to_completion.h"

#include <QMap>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

// The hydration tests compare messages in full, so a change to this wording in the loader has to
// be made here as well. It covers photos refused before a fetch starts; a fetch that fails and a
// fetch that brings no bytes each have a text of their own.
const QString kUnavailable = QStringLiteral("A snag photo is unavailable. Please reopen the link or contact the project team.");

std::string stored(const QString& path) {
    return (QStringLiteral("storage://project-media/") + path).toStdString();
}

// Serves photos from a table after a short wait, counting calls and the most running at once;
// an address it does not know answers as the HTTP fetch does for a 404.
struct FakeMedia {
    QMap<QString, QByteArray> photos;
    QMap<QString, int> calls;
    int running = 0;
    int mostRunning = 0;

    // The returned callable holds a bare pointer to this object, so the FakeMedia must stay alive
    // and in place until the hydration has ended.
    ReviewMediaFetch fetch() {
        // The lambda is not a coroutine itself; it hands the pointer and the address to serve,
        // whose frame keeps its own copies across the wait. A coroutine lambda would read its
        // capture through the closure object, which may be gone by then.
        return [this](QUrl address) -> QCoro::Task<QByteArray> { return serve(this, address.toString()); };
    }
    static QCoro::Task<QByteArray> serve(FakeMedia* self, QString address) {
        ++self->calls[address];
        // Counted before the wait so that overlapping calls see each other: with three waiting, a
        // fourth raises running to 4 and mostRunning with it.
        self->mostRunning = std::max(self->mostRunning, ++self->running);
        // The wait gives control back to the event loop so that other fetches can start. Without
        // it each call would finish before the next began and mostRunning would stay at 1.
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        // Lowered before the lookup, so a fetch that ends in the throw below gives its place back
        // too.
        --self->running;
        if (!self->photos.contains(address)) {
            throw ReviewStateError(QStringLiteral("A snag photo could not be loaded. Please reopen the link and try again."));
        }
        co_return self->photos.value(address);
    }
};

Json hydrate(const Json& payload, FakeMedia& media) {
    return async::runToCompletion(hydrateReviewMedia(payload, media.fetch()), std::chrono::seconds(10));
}

// Turns a ReviewStateError into its text; another kind of exception passes through and fails the
// test. The fallback matches none of the expected messages, so a load that wrongly succeeds shows
// up in the comparison.
QString hydrationError(const Json& payload, FakeMedia& media) {
    try {
        hydrate(payload, media);
    } catch (const ReviewStateError& error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

TEST(ReviewMediaTest, aSharedReferenceIsFetchedOnceAndReplacedEverywhereInsideActionsOnly) {
    const std::string photo = stored(QStringLiteral("p1/a.jpg"));
    FakeMedia media;
    media.photos[QStringLiteral("https://cdn.example/a")] = QByteArray("jpeg");
    // The same reference stands at three depths inside "actions" and once under "project", so one
    // payload shows both the replacing and the leaving alone.
    const Json payload = {
        {"ok", true},
        {"project", {{"cover", photo}}},
        {"actions", Json::array({Json{{"photo_urls", Json::array({photo})}},
                                 Json{{"client_journal", Json::array({Json{{"photos", Json::array({photo})}}})}},
                                 Json{{"photo", photo}, {"n", 3}}})},
        {"media", {{photo, "https://cdn.example/a"}}}};

    const Json hydrated = hydrate(payload, media);

    // The ".jpg" ending gives image/jpeg, and the four bytes "jpeg" encode to "anBlZw==".
    const std::string dataAddress = "data:image/jpeg;base64," + QByteArray("jpeg").toBase64().toStdString();
    EXPECT_EQ(media.calls.value(QStringLiteral("https://cdn.example/a")), 1);
    EXPECT_EQ(hydrated["actions"][0]["photo_urls"][0], Json(dataAddress));
    EXPECT_EQ(hydrated["actions"][1]["client_journal"][0]["photos"][0], Json(dataAddress));
    EXPECT_EQ(hydrated["actions"][2]["photo"], Json(dataAddress));
    EXPECT_EQ(hydrated["actions"][2]["n"], Json(3));
    EXPECT_EQ(hydrated["project"]["cover"], Json(photo)) << "texts outside the records stay";
    EXPECT_FALSE(hydrated.contains("media"));
}

TEST(ReviewMediaTest, theMimeTypeFollowsTheReferencesEndingInAnyCase) {
    const struct {
        const char* path;
        const char* mime;
    } cases[] = {{"p/A.PNG", "image/png"}, {"p/b.webp", "image/webp"}, {"p/c.jpeg", "image/jpeg"}, {"p/noext", "image/jpeg"}};
    for (const auto& row : cases) {
        FakeMedia media;
        media.photos[QStringLiteral("https://cdn.example/x")] = QByteArray("bytes");
        const std::string reference = stored(QString::fromLatin1(row.path));
        // The reference is a direct element of "actions" here, not the value of a field, so bare
        // strings are replaced too. The fetch address has no ending, which leaves the reference as
        // the source of the type.
        const Json hydrated = hydrate({{"actions", Json::array({reference})}, {"media", {{reference, "https://cdn.example/x"}}}}, media);
        // rfind with position 0 can match at the start alone, so a result of 0 means the text
        // begins with this prefix.
        EXPECT_EQ(hydrated["actions"][0].get<std::string>().rfind(std::string("data:") + row.mime + ";base64,", 0), 0u) << row.path;
    }
}

TEST(ReviewMediaTest, tenPhotosUseFourFetchesAtOnceAndOneMissingPhotoFailsTheLoad) {
    FakeMedia media;
    Json actions = Json::array();
    Json addresses = Json::object();
    for (int index = 0; index < 10; ++index) {
        const std::string reference = stored(QStringLiteral("p/%1.jpg").arg(index));
        const QString address = QStringLiteral("https://cdn.example/%1").arg(index);
        actions.push_back({{"photo_urls", Json::array({reference})}});
        addresses[reference] = address.toStdString();
        // Each photo has its own bytes, so a result attached to the wrong reference would show:
        // photo 9 must come back as "OQ==".
        media.photos[address] = QByteArray::number(index);
    }
    const Json payload = {{"actions", actions}, {"media", addresses}};
    const Json hydrated = hydrate(payload, media);
    EXPECT_EQ(media.mostRunning, 4);
    EXPECT_EQ(media.calls.size(), 10);
    EXPECT_EQ(hydrated["actions"][9]["photo_urls"][0], Json("data:image/jpeg;base64," + QByteArray("9").toBase64().toStdString()));

    // The copy brings the photo table along, and hydrationError takes its fetch from the copy, so
    // the calls land there and not in the first object.
    FakeMedia missingOne = media;
    missingOne.calls.clear();
    missingOne.photos.remove(QStringLiteral("https://cdn.example/6"));
    EXPECT_EQ(hydrationError(payload, missingOne), QStringLiteral("A snag photo could not be loaded. Please reopen the link and try again."));
}

TEST(ReviewMediaTest, photosWithoutAUsableHttpsAddressOrBytesFailTheLoad) {
    const std::string reference = stored(QStringLiteral("p/a.jpg"));
    const struct {
        const char* name;
        Json media;
        QString expected;
    } cases[] = {
        {"no media at all", nullptr, kUnavailable},
        {"no address for the photo", Json::object(), kUnavailable},
        {"a plain http address", {{reference, "http://cdn.example/a"}}, kUnavailable},
        {"an address without a host", {{reference, "https:///a"}}, kUnavailable},
        {"an empty photo", {{reference, "https://cdn.example/empty"}}, QStringLiteral("A snag photo could not be loaded. Please try again.")},
    };
    for (const auto& row : cases) {
        FakeMedia media;
        // The address is known but its value is empty, so the fake returns no bytes instead of
        // throwing. That is why this row expects a different message from a failed fetch.
        media.photos[QStringLiteral("https://cdn.example/empty")] = QByteArray();
        Json payload = {{"actions", Json::array({Json{{"photo_urls", Json::array({reference})}}})}};
        if (!row.media.is_null()) {
            payload["media"] = row.media;
        }
        EXPECT_EQ(hydrationError(payload, media), row.expected) << row.name;
        // An empty photo can be recognised only after it has been fetched, so this row is left out
        // of the check that no call was made.
        if (QString::fromLatin1(row.name) != QStringLiteral("an empty photo")) {
            EXPECT_TRUE(media.calls.isEmpty()) << row.name << ": nothing is fetched from an unusable address";
        }
    }
}

TEST(ReviewMediaTest, aPayloadWithoutStoredReferencesLoadsWithoutAFetch) {
    FakeMedia media;
    const Json payload = {{"ok", true}, {"actions", Json::array({Json{{"photo_urls", Json::array({"data:image/png;base64,AA=="})}}})}};
    const Json hydrated = hydrate(payload, media);
    EXPECT_TRUE(media.calls.isEmpty());
    // The payload has no "media" object, which is no error when nothing refers to a stored photo,
    // and it comes back unchanged.
    EXPECT_EQ(hydrated, payload);
}

// The local backend signs its photo addresses on its own http origin: those load, as the service the
// client talks to; http elsewhere (another port, another host) stays refused.
TEST(ReviewMediaTest, anHttpPhotoAddressLoadsOnlyFromTheBackendsOwnOrigin) {
    const std::string reference = stored(QStringLiteral("p/a.jpg"));
    const QUrl backend(QStringLiteral("http://127.0.0.1:54321"));
    const struct {
        const char* address;
        bool loads;
    } cases[] = {
        {"http://127.0.0.1:54321/storage/v1/object/sign/project-media/p/a.jpg?token=t", true},
        {"http://127.0.0.1:54322/storage/v1/object/sign/project-media/p/a.jpg?token=t", false},
        {"http://127.0.0.2:54321/storage/v1/object/sign/project-media/p/a.jpg?token=t", false},
        {"http://cdn.example/a", false},
    };
    for (const auto& row : cases) {
        FakeMedia media;
        // The fake knows the address in every row, so a failed load comes from the loader refusing
        // it and not from an unknown photo.
        media.photos[QString::fromLatin1(row.address)] = QByteArray("jpeg");
        const Json payload = {{"actions", Json::array({Json{{"photo_urls", Json::array({reference})}}})}, {"media", {{reference, row.address}}}};
        QString error;
        try {
            async::runToCompletion(hydrateReviewMedia(payload, media.fetch(), backend), std::chrono::seconds(10));
        } catch (const ReviewStateError& failure) {
            error = failure.message();
        }
        EXPECT_EQ(error.isEmpty(), row.loads) << row.address << ": " << error.toStdString();
        // The count is looked up by the whole address, so the query must reach the fetch
        // unchanged, and a refused address must not be requested at all.
        EXPECT_EQ(media.calls.value(QString::fromLatin1(row.address)), row.loads ? 1 : 0) << row.address;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
