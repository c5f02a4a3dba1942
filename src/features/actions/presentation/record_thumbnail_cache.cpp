/*
 * Serves scaled pictures from one process-wide cache, decoding on a miss. A picture is known by
 * the address and length of its buffer plus the width, so its bytes are not read on a hit. The
 * cache has no lock, so calls must come from one thread.
 */
#include "features/actions/presentation/record_thumbnail_cache.h"

#include <QBuffer>
#include <QCache>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace corvane::actions {

namespace {

struct ThumbnailEntry {
    // Holds the buffer, so its address cannot be reused for other bytes while the entry lives.
    QByteArray bytes;
    QImage image;
};

// Equality compares the pointer, not the bytes behind it: equal pictures in two buffers are two
// entries, and so are two widths of one picture.
struct ThumbnailKey {
    const char* data;
    qsizetype size;
    int width;
    friend bool operator==(const ThumbnailKey&, const ThumbnailKey&) = default;
};

size_t qHash(const ThumbnailKey& key, size_t seed = 0) {
    return ::qHash(quintptr(key.data), seed) ^ ::qHash(key.size, seed) ^ ::qHash(key.width, seed);
}

// In kilobytes of decoded pixels: about 96 MB.
QCache<ThumbnailKey, ThumbnailEntry>& thumbnailCache() {
    static QCache<ThumbnailKey, ThumbnailEntry> cache(96 * 1024);
    return cache;
}

int& thumbnailDecodeCount() {
    static int count = 0;
    return count;
}

QImage decodeAtWidth(const QByteArray& bytes, int width) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (stored.isValid() && stored.width() > 0 && stored.height() > 0) {
        // Scaling happens before the stored rotation is applied, so a turned picture needs its
        // target swapped. Stored 4000x3000 and turned, it is 3000x4000 upright; width 300 gives
        // height 400, and the reader is asked for 400x300.
        const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
        const QSize upright = turned ? stored.transposed() : stored;
        const int height = std::max(1, int(std::lround(double(width) * upright.height() / upright.width())));
        const QSize target(width, height);
        reader.setScaledSize(turned ? target.transposed() : target);
    }
    return reader.read();
}

} // namespace

QImage recordThumbnail(const QByteArray& bytes, int width) {
    if (bytes.isEmpty() || width <= 0) {
        return {};
    }
    auto& cache = thumbnailCache();
    const ThumbnailKey key{bytes.constData(), bytes.size(), width};
    if (ThumbnailEntry* entry = cache.object(key); entry && entry->bytes.constData() == bytes.constData()) {
        return entry->image;
    }
    ++thumbnailDecodeCount();
    auto* entry = new ThumbnailEntry{bytes, decodeAtWidth(bytes, width)};
    // At least 1, so a failed decode is kept as a null image and not tried again while it stays
    // cached. A 300x400 picture at 4 bytes a pixel costs 468.
    const qsizetype cost = std::max<qsizetype>(1, entry->image.sizeInBytes() / 1024);
    // Copied before the insert, because QCache owns the entry from then on and deletes it at once
    // if its cost exceeds the whole budget.
    const QImage image = entry->image;
    cache.insert(key, entry, cost);
    return image;
}

int recordThumbnailDecodeCount() { return thumbnailDecodeCount(); }

} // namespace corvane::actions
