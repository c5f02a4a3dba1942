#include "features/actions/media/media_decoders.h"

#include "core/input/photos/preparation/photo_preparation.h"

namespace corvane::actions {

namespace {

std::optional<QByteArray> decodeStandardBase64(QByteArrayView base64) {
    // Qt accepts unpadded and even one-character input; stored pictures are always padded, so
    // anything else is a cut-off text.
    if (base64.size() % 4 != 0) {
        return std::nullopt;
    }
    auto decoded = QByteArray::fromBase64Encoding(base64.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return decoded.decoded;
}

} // namespace

MediaDecoders defaultMediaDecoders() { return {decodeStandardBase64, decodeUprightPhoto, decodeUprightPhotoToFit}; }

MediaDecoders& mediaDecoders() {
    static MediaDecoders decoders = defaultMediaDecoders();
    return decoders;
}

} // namespace corvane::actions
