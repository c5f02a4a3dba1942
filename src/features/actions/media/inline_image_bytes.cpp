#include "features/actions/media/inline_image_bytes.h"

#include "features/actions/domain/record_text_readers.h"
#include "features/actions/media/media_decoders.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QHash>
#include <QImage>

#include <algorithm>

namespace corvane::actions {

namespace {

// An absent value marks a text that did not decode.
QHash<QString, std::optional<QByteArray>>& bytesCache() {
    static QHash<QString, std::optional<QByteArray>> cache;
    return cache;
}

QHash<QString, bool>& validityCache() {
    static QHash<QString, bool> cache;
    return cache;
}

// Digesting a picture's text costs milliseconds per megabyte, and one text is asked for again and
// again (a drawing behind every snag on it, every photo of a report at each export), so texts
// digested are remembered by their buffer. While held here a buffer cannot change (Qt copies a
// shared string before writing to it), so the same buffer of the same length is the same text.
// Strings over foreign memory (fromRawData) could change under us and are always digested.
// A text nobody but the memo holds can never be asked for again: such texts are let go together
// whenever the memo has grown by a quarter (at least 64 texts) since the last time, so however
// many photos a report holds none is digested twice while its records live, and few texts are
// kept for nobody.
struct KnownDigest {
    QString text;
    QString key;
};
constexpr qsizetype kDigestSweepStep = 64;

struct DigestMemo {
    QHash<const QChar*, KnownDigest> texts;
    qsizetype sweepAt = kDigestSweepStep;
};

DigestMemo& digestMemo() {
    static DigestMemo memo;
    return memo;
}

// BLAKE2b rather than SHA-256: as safe against two texts sharing a digest, and Qt's SHA-256 reads
// its input a byte at a time (under 100 MB/s here, BLAKE2b over 600). Each newly loaded photo is
// digested once, so this cost grows with the photos of a report.
QString digestKey(const QString& text) {
    const QByteArrayView units(reinterpret_cast<const char*>(text.utf16()),
                               text.size() * qsizetype(sizeof(char16_t)));
    return QString::number(text.size()) + QLatin1Char(':') +
           QString::fromLatin1(QCryptographicHash::hash(units, QCryptographicHash::Blake2b_256).toHex());
}

std::optional<QByteArray> decodeDataUrl(const QString& text) {
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0 || comma == text.size() - 1) {
        return std::nullopt;
    }
    // A character outside Latin-1 becomes "?", which no Base64 text holds, so it still fails.
    return mediaDecoders().base64(QStringView(text).mid(comma + 1).toLatin1());
}

std::optional<QByteArray> bytesForKey(const QString& text, const QString& key) {
    auto& cache = bytesCache();
    if (const auto it = cache.constFind(key); it != cache.cend()) {
        return *it;
    }
    const std::optional<QByteArray> bytes = decodeDataUrl(text);
    cache.insert(key, bytes);
    return bytes;
}

} // namespace

QString inlineImageKey(const QString& text) {
    const bool ownsBuffer = text.data_ptr().isMutable();
    if (!ownsBuffer || text.isEmpty()) {
        return digestKey(text);
    }
    DigestMemo& memo = digestMemo();
    if (const auto found = memo.texts.constFind(text.constData());
        found != memo.texts.cend() && found->text.size() == text.size()) {
        return found->key;
    }
    if (memo.texts.size() >= memo.sweepAt) {
        memo.texts.removeIf(
            [](QHash<const QChar*, KnownDigest>::iterator entry) { return entry->text.isDetached(); });
        memo.sweepAt = memo.texts.size() + std::max(kDigestSweepStep, memo.texts.size() / 4);
    }
    const QString key = digestKey(text);
    memo.texts.insert(text.constData(), KnownDigest{text, key});
    return key;
}

std::optional<QByteArray> inlineImageBytes(const QString& text) {
    if (!isInlineImage(text)) {
        return std::nullopt;
    }
    return bytesForKey(text, inlineImageKey(text));
}

std::optional<QByteArray> safeInlineImageBytes(const QString& text) {
    if (!isInlineImage(text)) {
        return std::nullopt;
    }
    const QString key = inlineImageKey(text);
    const std::optional<QByteArray> bytes = bytesForKey(text, key);
    if (!bytes || bytes->isEmpty()) {
        return std::nullopt;
    }
    auto& verdicts = validityCache();
    auto it = verdicts.constFind(key);
    if (it == verdicts.cend()) {
        const QImage image = mediaDecoders().image(*bytes);
        it = verdicts.insert(key, !image.isNull() && image.width() > 0 && image.height() > 0);
    }
    return *it ? bytes : std::nullopt;
}

QString blankSketchDataUrl() {
    static const QString dataUrl = [] {
        QImage canvas(1000, 1400, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QByteArray png;
        QBuffer output(&png);
        output.open(QIODevice::WriteOnly);
        canvas.save(&output, "PNG");
        return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    }();
    return dataUrl;
}

} // namespace corvane::actions
