#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

#include <functional>
#include <optional>

// The two costly decoding steps behind the records workspace's picture caches. The caches call
// them through here so a test can count how often they really run; nothing else replaces them.
namespace corvane::actions {

struct MediaDecoders {
    // Standard Base64 (RFC 4648, padded); none for any other text.
    std::function<std::optional<QByteArray>(QByteArrayView base64)> base64;
    // The picture upright, or null (decodeUprightPhoto).
    std::function<QImage(const QByteArray& bytes)> image;
    // The same, decoded at the size that fits maxWidth × maxHeight (decodeUprightPhotoToFit).
    std::function<QImage(const QByteArray& bytes, int maxWidth, int maxHeight)> imageToFit;
};

// The process's decoders. UI thread only, like the caches that use them.
MediaDecoders& mediaDecoders();
// The decoders the process starts with.
MediaDecoders defaultMediaDecoders();

} // namespace corvane::actions
