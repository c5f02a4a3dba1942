#include "features/actions/presentation/pdf/shared_project_record_pdfs/record_pdf_image_bytes.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace corvane::actions {

namespace {

struct ImageLimits {
    qsizetype keptBytes;
    int longerSide;
    int jpegQuality;
};

constexpr ImageLimits kNormalLimits{512000, 1100, 62};
constexpr ImageLimits kPhotoLogLimits{56320, 900, 52};

QImage decodedPicture(const QByteArray& data) {
    QImage picture;
    if (!picture.loadFromData(data) || picture.width() <= 0 || picture.height() <= 0) {
        return {};
    }
    return picture;
}

} // namespace

std::optional<QByteArray> recordPdfImageBytes(const QString& photo, bool compactForPhotoLog) {
    const QString text = photo.trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    QString payload = text;
    if (text.startsWith(QStringLiteral("data:"))) {
        const qsizetype comma = text.indexOf(u',');
        if (comma < 0) {
            return std::nullopt;
        }
        payload = text.mid(comma + 1);
    }
    const auto decoded = QByteArray::fromBase64Encoding(payload.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) {
        return std::nullopt;
    }
    const ImageLimits limits = compactForPhotoLog ? kPhotoLogLimits : kNormalLimits;
    const QByteArray& data = decoded.decoded;
    if (data.size() <= limits.keptBytes) {
        // Kept as they are only when they are a picture: a small broken payload would otherwise
        // reach the PDF writer and could fail the whole document.
        if (decodedPicture(data).isNull()) {
            return std::nullopt;
        }
        return data;
    }
    QImage picture = decodedPicture(data);
    if (picture.isNull()) {
        return std::nullopt;
    }
    if (std::max(picture.width(), picture.height()) > limits.longerSide) {
        picture = picture.scaled(limits.longerSide, limits.longerSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", limits.jpegQuality)) {
        return std::nullopt;
    }
    return jpeg;
}

bool isPortraitPhoto(const std::optional<QByteArray>& bytes) {
    if (!bytes) {
        return false;
    }
    const QImage picture = decodedPicture(*bytes);
    return !picture.isNull() && picture.width() < picture.height();
}

} // namespace corvane::actions
