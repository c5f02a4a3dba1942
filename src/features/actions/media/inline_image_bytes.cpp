#include "features/actions/media/inline_image_bytes.h"

#include "features/actions/domain/record_text_readers.h"
#include "features/actions/media/media_decoders.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QHash>
#include <QImage>

#include <array>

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
// again (a drawing behind every snag on it), so the last texts digested are remembered by their
// buffer. While held here a buffer cannot change (Qt copies a shared string before writing to
// it), so the same buffer of the same length is the same text. Strings over foreign memory
// (fromRawData) could change under us and are always digested.
struct RecentDigest {
    QString text;
    QString key;
};
constexpr qsizetype kRecentDigests = 64;

std::array<RecentDigest, kRecentDigests>& recentDigests() {
    static std::array<RecentDigest, kRecentDigests> recent;
    return recent;
}

QString digestKey(const QString& text) {
    const QByteArrayView units(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
    return QString::number(text.size()) + QLatin1Char(':') +
           QString::fromLatin1(QCryptographicHash::hash(units, QCryptographicHash::Sha256).toHex());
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
    auto& recent = recentDigests();
    for (const RecentDigest& entry : recent) {
        if (entry.text.constData() == text.constData() && entry.text.size() == text.size()) {
            return entry.key;
        }
    }
    static qsizetype next = 0;
    RecentDigest& slot = recent[size_t(next)];
    next = (next + 1) % kRecentDigests;
    slot = RecentDigest{text, digestKey(text)};
    return slot.key;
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
